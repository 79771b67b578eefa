#pragma once
// The sale confirmation over the sell screen: a four-row list of the items to be sold, most
// valuable first, with the points and miles each pays, the number of items, the totals, a
// question and two buttons (confirm, cancel; cancel has the focus when it opens). The content
// (`SellConfirmListWindow`) reads its keys and answers through the owner's two functions; the
// hub-wide host (`SurvivalSellConfirmWindow`, input focus 3 while open) creates the window's
// scene object "VANTO_SellCheckWindow", plays its opening and closing (layout object 7) and
// keeps the footer guide in step. The buttons are layout objects 8 (confirm) and 9 (cancel):
// scripts 0 gain focus, 1 lose it, 2 shown without focus, 3 shown with it, 4 chosen.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalScrollView.h"
#include "TZSrc/UI/game_ElementList.h"

class EquipDataList;
class GAME_CETCObjParam;
class SurvivalFooterGuide;
class Survival_KeyManager;
class UIAnimationPlayer;
class game_EquipmentData;

struct SellConfirmRow {
    uint32_t serial = 0;
    char icon[32] = {};
    char name[32] = {};
    uint8_t rarity = 0;
    uint8_t level = 0;
    uint16_t spare = 0;
    uint32_t points = 0;
    uint32_t miles = 0;
};

// The points and miles the sale of one item pays: its kind's price plus the "selling_tp" of
// the power-up row of its level and rarity, and that row's "selling_mile" (the price alone
// and no miles without a row).
SellConfirmRow SellRowOf(const game_EquipmentData& tables, uint32_t serial, uint16_t equipmentId, uint16_t enhanceLevel,
                         uint8_t rarity);

class EquipmentSellConfirmationScrollElement : public Scene::Common::UI::game_ElementBase {
public:
    static constexpr uint32_t kRarityColours[4] = {0xFFFFFFu, 0x428CD6u, 0xFF61FFu, 0xFF9100u};

    EquipmentSellConfirmationScrollElement(int32_t index, float rowHeight, std::vector<SellConfirmRow> records);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool on) override { selected = on ? 1 : 0; }

    int32_t rowIndex = 0;
    int32_t selected = 0;
    std::vector<SellConfirmRow> rows;
};

class SellConfirmListWindow {
public:
    static constexpr int32_t kConfirmButton = 8, kCancelButton = 9;
    static constexpr int32_t kCountWord = 430, kListWord = 431, kQuestionWord = 432, kTotalsWord = 433;
    static constexpr int32_t kVisibleRows = 4;

    SellConfirmListWindow(UIAnimationPlayer& animations, const game_EquipmentData& tables, Survival_KeyManager& keys,
                          SurvivalFooterGuide& footer, std::function<void()> onConfirm, std::function<void()> onCancel,
                          const EquipDataList& entries);
    ~SellConfirmListWindow();
    SellConfirmListWindow(const SellConfirmListWindow&) = delete;
    SellConfirmListWindow& operator=(const SellConfirmListWindow&) = delete;

    void ShowButtons();
    void Update();
    void Draw(GAME_CETCObjParam* object);

    int32_t GetState() const { return m_state; }
    bool IsCancelFocused() const { return m_cancelFocused != 0; }
    int32_t GetItemCount() const { return m_itemCount; }
    int32_t GetPointsTotal() const { return m_pointsTotal; }
    uint32_t GetMilesTotal() const { return m_milesTotal; }
    const std::vector<SellConfirmRow>& GetRows() const { return m_rows; }
    SurvivalScrollView& GetView() { return m_view; }

private:
    void Toggle();
    void GoToButtons();
    void GoToList();
    void Deselect();
    void Select();

    int32_t m_state = 1;
    std::function<void()> m_onConfirm;
    std::function<void()> m_onCancel;
    UIAnimationPlayer& m_animations;
    Survival_KeyManager& m_keys;
    SurvivalFooterGuide& m_footer;
    const game_EquipmentData& m_tables;
    SurvivalScrollView m_view;
    int32_t m_cancelFocused = 1;
    int32_t m_itemCount = 0;
    int32_t m_pointsTotal = 0;
    uint32_t m_milesTotal = 0;
    std::vector<SellConfirmRow> m_rows;
};

class SurvivalSellConfirmWindow {
public:
    static constexpr int32_t kWindowObject = 7;
    static constexpr char kWindowName[] = "VANTO_SellCheckWindow";

    SurvivalSellConfirmWindow(std::function<void()> onShown, std::function<void()> onClosed,
                              UIAnimationPlayer& animations, Survival_KeyManager& keys, const game_EquipmentData& tables,
                              SurvivalFooterGuide& footer);
    ~SurvivalSellConfirmWindow();
    SurvivalSellConfirmWindow(const SurvivalSellConfirmWindow&) = delete;
    SurvivalSellConfirmWindow& operator=(const SurvivalSellConfirmWindow&) = delete;

    // Nothing while open.
    void Open(const EquipDataList& entries, std::function<void()> onConfirm, std::function<void()> onCancel);
    // The closing animation; when it ends the focus goes back and the content goes.
    void Close();
    // The content's input while no animation plays and no save runs or is pending.
    void Update();
    void Draw(GAME_CETCObjParam* object);
    bool IsOpen() const { return m_open; }
    SellConfirmListWindow* GetContent() const { return m_content.get(); }

private:
    std::vector<std::pair<const char*, int32_t>> m_created;
    std::function<void()> m_onShown;
    std::function<void()> m_onClosed;
    bool m_open = false;
    std::unique_ptr<SellConfirmListWindow> m_content;
    UIAnimationPlayer& m_animations;
    SurvivalFooterGuide& m_footer;
    const game_EquipmentData& m_tables;
    Survival_KeyManager& m_keys;
};
