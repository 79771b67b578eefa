#pragma once
// The power-up window over the sell screen: one item (icon, name, level, its four stats now
// and after), the number of levels to add (1 up to the cap 9), their mile cost (white when the
// saved miles cover it, red when not) and the confirmation. It only reports the decision: the
// screen that opened it applies the power-up and closes it. The hub-wide host
// (`SurvivalEquipDetailWindow`, input focus 2 while shown) creates the scene object
// "VANTO_PowerUpWindow" and plays its opening and closing (layout object 30). Layout objects:
// 31 the stepper row's highlight, 32 and 33 its right and left arrows, 34 and 35 the power-up
// button's faces (34 when the miles suffice), 36 the cancel button, 20 the window's layout.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"

class GAME_CETCObjParam;
class SurvivalFooterGuide;
class Survival_KeyManager;
class UIAnimationPlayer;
class game_EquipmentData;
struct Survival_Equipment;

struct PowerUpItemBlock {
    uint32_t serial = 0;
    char icon[32] = {};
    char name[32] = {};
    uint8_t rarity = 0;
    uint8_t equipped = 0;
    uint8_t level = 0;
    SurvivalUI::Status current;  // with the bonus of the current level
};

// The levels a power-up grants and what it costs: min(asked, 9 - level, the levels up to the
// first missing eq_enhance row), and exactly the summed "requiring_mile" of those levels.
struct PowerUpCost {
    uint8_t levels = 0;
    uint32_t miles = 0;
    uint16_t bonus = 0;  // the "enhance_status" of the last granted level
};
PowerUpCost ComputePowerUpCost(const game_EquipmentData& tables, uint8_t level, uint8_t rarity, uint8_t asked);

class SurvivalPowerUpWindow {
public:
    static constexpr int32_t kLevelCap = 9;
    static constexpr int32_t kLayout = 20, kWindow = 30, kStepperRow = 31, kRightArrow = 32, kLeftArrow = 33,
                             kPowerUpFace = 34, kRefusedFace = 35, kCancelButton = 36;
    using OnDecide = std::function<void(int32_t levels, int32_t cost)>;

    SurvivalPowerUpWindow(UIAnimationPlayer& animations, SurvivalFooterGuide& footer, Survival_KeyManager& keys,
                          const Survival_Equipment& item, const game_EquipmentData& tables,
                          const PowerUpItemBlock& block, OnDecide onDecide, std::function<void()> onClose);
    ~SurvivalPowerUpWindow();

    void Build();
    void Update();
    void DrawTexts(GAME_CETCObjParam* object);
    void Recompute();

    int32_t GetFocusRow() const { return m_focusRow; }
    uint8_t GetLevels() const { return m_levels; }
    uint32_t GetCost() const { return m_cost; }
    bool IsAffordable() const { return m_affordable; }
    uint8_t GetAnswer() const { return m_answer; }
    const SurvivalUI::Status& GetAfter() const { return m_after; }

private:
    int32_t Used() const { return m_affordable ? kPowerUpFace : kRefusedFace; }
    int32_t Other() const { return m_affordable ? kRefusedFace : kPowerUpFace; }
    void Refresh();
    void SetAnswer(uint8_t answer);
    void StepperFaces();

    int32_t m_focusRow = 1;
    OnDecide m_onDecide;
    std::function<void()> m_onClose;
    const game_EquipmentData& m_tables;
    const Survival_Equipment& m_item;
    PowerUpItemBlock m_block;
    UIAnimationPlayer& m_animations;
    SurvivalFooterGuide& m_footer;
    Survival_KeyManager& m_keys;
    bool m_affordable = false;
    uint8_t m_levels = 1;  // asked for
    uint8_t m_granted = 0;
    uint8_t m_answer = 1;  // 0 power up, 1 cancel
    uint32_t m_cost = 0;
    uint16_t m_bonus = 0;
    SurvivalUI::Status m_after;
};

class SurvivalEquipDetailWindow {
public:
    static constexpr char kWindowName[] = "VANTO_PowerUpWindow";

    SurvivalEquipDetailWindow(std::function<void()> onShown, std::function<void()> onClosed,
                              const game_EquipmentData& tables, UIAnimationPlayer& animations,
                              SurvivalFooterGuide& footer, Survival_KeyManager& keys);
    ~SurvivalEquipDetailWindow();
    SurvivalEquipDetailWindow(const SurvivalEquipDetailWindow&) = delete;
    SurvivalEquipDetailWindow& operator=(const SurvivalEquipDetailWindow&) = delete;

    // Nothing while shown. The item must outlive the window.
    void Open(const Survival_Equipment& item, const PowerUpItemBlock& block, SurvivalPowerUpWindow::OnDecide onDecide,
              std::function<void()> onClose);
    void Close();
    void Update();
    void DrawTexts(GAME_CETCObjParam* object);
    bool IsShown() const { return m_shown; }
    SurvivalPowerUpWindow* GetWindow() const { return m_window.get(); }

private:
    std::vector<std::pair<const char*, int32_t>> m_created;
    std::function<void()> m_onShown;
    std::function<void()> m_onClosed;
    bool m_shown = false;
    std::unique_ptr<SurvivalPowerUpWindow> m_window;
    const game_EquipmentData& m_tables;
    UIAnimationPlayer& m_animations;
    SurvivalFooterGuide& m_footer;
    Survival_KeyManager& m_keys;
};
