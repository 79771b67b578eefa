#pragma once
// The sort and filter window of the owned-equipment lists: two panes shown one at a time and
// switched with the shoulder keys. The sort pane offers seven sort keys as radio cells in four
// two-cell rows, the order as a radio pair under them and OK and Cancel; the filter pane 46
// check boxes (the four rarities, then techniques 1-42) in a scrolling list of 23 two-box rows
// and its own OK and Cancel. The host owns the panes while the window is open, remembers the
// last committed choice and hands it to its caller whenever the window closes (after Cancel the
// previous choice, so a caller applies the answer unconditionally).
//
// The panes and the host draw on the objects of the window's layout by draw-hook word: 5107
// the tab row, 5108 the list areas (user value 0 the key list, 1 the order row, 2 the filter
// list), 5109 the sort pane's group captions. Buttons are UI animation objects 26/27 (sort
// pane's OK/Cancel) and 28/29 (filter pane's), entries 2 normal, 3 highlighted, 4 pressed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalScrollView.h"
#include "TZSrc/UI/game_ElementList.h"

class GAME_CETCObjParam;
class SurvivalFooterGuide;
class Survival_KeyManager;
class UIAnimationPlayer;

class SortWindowIPopup {
public:
    virtual ~SortWindowIPopup() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Update() = 0;
    virtual void Draw(GAME_CETCObjParam* object) = 0;
};

namespace SortWindowObjects {
constexpr int32_t kWindow = 25;
constexpr int32_t kSortOk = 26, kSortCancel = 27, kFilterOk = 28, kFilterCancel = 29;
constexpr int32_t kButtonNormal = 2, kButtonHighlighted = 3, kButtonPressed = 4;
// The window's entries of object 25.
constexpr int32_t kOpen = 0, kCloseFromSort = 1, kToFilter = 2, kCloseFromFilter = 3, kToSort = 4;
constexpr int32_t kTabWord = 5107, kListWord = 5108, kGroupWord = 5109;
constexpr int32_t kKeyListValue = 0, kOrderRowValue = 1, kFilterListValue = 2;
constexpr char kLayoutObject[] = "VANTO_SortPopupWindow";
} // namespace SortWindowObjects

// The keys the panes read (menu key ids of the main pad).
namespace SortWindowKey {
constexpr int32_t kCancel = 2, kDecide = 3, kOk = 5, kUp = 7, kDown = 8, kLeft = 9, kRight = 10, kDefaults = 11,
                  kShoulderL = 15, kShoulderR = 16;
} // namespace SortWindowKey

// One cell of a two-cell row as the rows draw it: the background bar, the check box, the
// caption (orange when marked), the check mark and, under the cursor, the move icon.
struct SortWindowCellLook {
    bool marked = false;
    bool cursor = false;
    const char* caption = "";
};
void DrawSortWindowCell(const SortWindowCellLook& cell, float x, float y, float scale, float depth, int32_t layer,
                        uint8_t alpha, uint32_t flags);

struct SortCell {
    int32_t marked = 0;
    int32_t exists = 0;
    uint8_t key = 0;
    std::string caption;
    // The cell of sort key k with the current type t (key 7 has no cell).
    static SortCell For(int32_t key, int32_t currentType);
};

class EquipSortTwinElement : public Scene::Common::UI::game_ElementBase {
public:
    EquipSortTwinElement(SortCell leftCell, SortCell rightCell, int32_t* columnFlag);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override { column = nullptr; }
    // The cursor never rests on a missing right cell.
    void SetSelect(bool on) override;
    // The cell under the cursor becomes the row's one mark.
    void MarkCursorCell();
    void DrawCells(float x, float y, float depth, int32_t layer, uint32_t flags) const;

    SortCell left, right;
    int32_t selected = 0;
    int32_t* column = nullptr;  // the pane's: 1 the left cell, 0 the right one
};

class EquipSortPopup : public SortWindowIPopup {
public:
    using OnFinish = std::function<void(int32_t outcome)>;  // 0 commit, 1 cancel
    enum Area : int32_t { kKeyList = 0, kOrderRow = 1, kButtons = 2 };
    static constexpr int32_t kRows = 4;

    EquipSortPopup(UIAnimationPlayer& animations, Survival_KeyManager& keys, SortType type, SortOrder order,
                   OnFinish onFinish, std::function<void()> onSwitch);
    ~EquipSortPopup() override;
    EquipSortPopup(const EquipSortPopup&) = delete;
    EquipSortPopup& operator=(const EquipSortPopup&) = delete;

    void Activate() override { active = true; }
    void Deactivate() override { active = false; }
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;

    EquipSortTwinElement* Row(int32_t i) const;
    EquipSortTwinElement* CursorRow() const;
    EquipSortTwinElement& GetOrderRow() { return *orderRow; }

    bool active = false;
    int32_t column = 0;
    int32_t focus = kButtons;
    SurvivalScrollView view;
    std::unique_ptr<EquipSortTwinElement> orderRow;

private:
    void ToggleColumn();
    void HighlightButtons();
    void Press(int32_t button, int32_t other, int32_t outcome);

    UIAnimationPlayer& m_animations;
    OnFinish m_onFinish;
    std::function<void()> m_onSwitch;
    Survival_KeyManager* m_keys;
};

struct FilterCell {
    int32_t marked = 0;
    uint8_t slot = 0;
    std::string caption;
};

struct FilterRow {
    int32_t row = 0;
    FilterCell left, right;
};

class EquipNarrowingTwinElement : public Scene::Common::UI::game_ElementBase {
public:
    EquipNarrowingTwinElement(int32_t index, int32_t* columnFlag, std::vector<FilterRow*> records);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override { column = nullptr; }
    void SetSelect(bool on) override { selected = on ? 1 : 0; }
    // Flips the box under the cursor of the record shown.
    void ToggleCursorBox();

    int32_t rowIndex = 0;
    std::vector<FilterRow*> rows;
    int32_t selected = 0;
    int32_t* column = nullptr;
};

class EquipNarrowingPopup : public SortWindowIPopup {
public:
    using OnFinish = EquipSortPopup::OnFinish;
    using Marks = std::array<std::pair<int32_t, int32_t>, 23>;
    enum Area : int32_t { kList = 0, kButtons = 1 };
    static constexpr int32_t kRows = 23, kVisibleRows = 7;

    // The caption of a box slot: the four rarities, then "DUNEX_TECHNIQUE_0" and the technique
    // number of at least two digits.
    static std::string CaptionOf(int32_t slot);

    EquipNarrowingPopup(UIAnimationPlayer& animations, Survival_KeyManager& keys, const Marks& marks,
                        OnFinish onFinish, std::function<void()> onSwitch);
    ~EquipNarrowingPopup() override;
    EquipNarrowingPopup(const EquipNarrowingPopup&) = delete;
    EquipNarrowingPopup& operator=(const EquipNarrowingPopup&) = delete;

    void Activate() override { active = true; }
    void Deactivate() override { active = false; }
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;

    const std::vector<std::unique_ptr<FilterRow>>& GetRows() const { return m_rows; }
    EquipNarrowingTwinElement* CursorRow() const;

    bool active = false;
    int32_t column = 0;
    int32_t focus = kButtons;
    SurvivalScrollView view;

private:
    void ToggleColumn();

    UIAnimationPlayer& m_animations;
    OnFinish m_onFinish;
    std::function<void()> m_onSwitch;
    Survival_KeyManager* m_keys;
    std::vector<std::unique_ptr<FilterRow>> m_rows;
};

class SortWindowHost {
public:
    using OnResult =
        std::function<void(SortType, SortOrder, std::vector<EQ_RARITY> rarities, std::vector<EQ_ABILITY> abilities)>;
    enum State : int32_t { kSortPane = 0, kFilterPane = 1, kSwitching = 2 };

    SortWindowHost(UIAnimationPlayer& animations, SurvivalFooterGuide& footer, Survival_KeyManager& keys,
                   SortType type, SortOrder order);
    ~SortWindowHost();
    SortWindowHost(const SortWindowHost&) = delete;
    SortWindowHost& operator=(const SortWindowHost&) = delete;

    // Opens the window; onResult runs when it has closed, after OK and Cancel alike.
    void Open(OnResult onResult);
    void Update();
    void Draw(GAME_CETCObjParam* object);
    // Drops the narrowing (the sort type and order stay).
    void ResetFilter();

    bool IsOpen() const { return m_open; }
    int32_t GetState() const { return m_state; }
    SortType GetSortType() const { return m_type; }
    SortOrder GetSortOrder() const { return m_order; }
    const std::vector<EQ_RARITY>& GetRarities() const { return m_rarities; }
    const std::vector<EQ_ABILITY>& GetAbilities() const { return m_abilities; }
    const EquipNarrowingPopup::Marks& GetMarks() const { return m_marks; }
    // The defaults: acquisition order ascending, no narrowing.
    bool IsDefault() const
    {
        return m_type == kSortAcquired && m_order == kSortAscending && m_rarities.empty() && m_abilities.empty();
    }
    EquipSortPopup* GetSortPane() const { return m_sort.get(); }
    EquipNarrowingPopup* GetFilterPane() const { return m_filter.get(); }

private:
    void SwitchPane();
    void Finish(int32_t outcome);
    void Close();
    void RebuildLists();
    void ReadSortSelection();

    int32_t m_state = kSortPane;
    std::vector<std::pair<const char*, int32_t>> m_objects;
    OnResult m_onResult;
    bool m_open = false;
    std::unique_ptr<EquipSortPopup> m_sort;
    std::unique_ptr<EquipNarrowingPopup> m_filter;
    UIAnimationPlayer& m_animations;
    SurvivalFooterGuide& m_footer;
    Survival_KeyManager& m_keys;
    SortType m_type;
    SortOrder m_order;
    std::vector<EQ_RARITY> m_rarities;
    std::vector<EQ_ABILITY> m_abilities;
    EquipNarrowingPopup::Marks m_marks{};
};
