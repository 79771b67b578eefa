#pragma once
// The scrolling item list of the after-run screens (obtained equipment and sell): one row per
// entry with its icon, its name in the rarity's colour, its power-up level and the marks for
// favourite, worn, new kind and marked. The list reads its keys itself and reports every
// action to the screen through nine functions, naming the item under the cursor by its
// serial; the screen decides what each does.
#include <cstdint>
#include <functional>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalScrollView.h"
#include "TZSrc/UI/game_ElementList.h"

class EquipDataList;
class Survival_KeyManager;
class game_EquipmentData;

struct ResultEquipRow {
    uint32_t serial = 0;
    char icon[32] = {};
    char name[32] = {};
    uint8_t favourite = 0;
    uint8_t rarity = 0;
    uint8_t isNew = 0;
    uint8_t firstObtained = 0;
    uint8_t marked = 0;
    uint8_t equipped = 0;
    uint8_t level = 0;
    uint8_t spare = 0;
};

// What the list reports; the serial is the item under the cursor (0 on an empty list's row).
struct ResultListCallbacks {
    std::function<void(uint32_t)> onCursor;   // the cursor reached a row
    std::function<void(uint32_t)> onDecide;   // key 3
    std::function<void()> onSort;             // key 11
    std::function<void(uint32_t)> onDetail;   // key 14
    std::function<void()> onBack;             // key 2
    std::function<void()> onKey5;             // key 5
    std::function<void(uint32_t)> onKey17;    // key 17
    std::function<void()> onKey16;            // key 16
    std::function<void(uint32_t)> onKey18;    // key 18
};

class ResultEquipScrollElement : public Scene::Common::UI::game_ElementBase {
public:
    static constexpr uint32_t kRarityColours[4] = {0xFFFFFFFFu, 0xFF428CD6u, 0xFFFF61FFu, 0xFFFF9100u};

    // Row mode 0: the get mark shows a marked row; any other mode: a new item.
    ResultEquipScrollElement(int32_t index, float rowHeight, std::vector<ResultEquipRow> records, int32_t rowMode,
                             std::function<void(uint32_t)> onRow);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    // Selecting reports the serial of the row shown.
    void SetSelect(bool on) override;
    // The first row of that serial takes the flag.
    void SetFavourite(uint8_t flag, uint32_t serial);
    void SetMarked(uint8_t flag, uint32_t serial);
    // The serial of the row shown (0 past the rows).
    uint32_t Serial() const;

    int32_t rowIndex = 0;
    int32_t selected = 0;
    std::vector<ResultEquipRow> rows;
    std::function<void(uint32_t)> onRow;
    int32_t mode = 0;
};

class ResultEquipListView {
public:
    static constexpr int32_t kKey5 = 5, kSortKey = 11, kDetailKey = 14, kKey16 = 16, kKey17 = 17, kKey18 = 18;

    ResultEquipListView(const game_EquipmentData& tables, float x, float y, float width, float height,
                        int32_t visibleRows);
    ~ResultEquipListView();
    ResultEquipListView(const ResultEquipListView&) = delete;
    ResultEquipListView& operator=(const ResultEquipListView&) = delete;

    // The rows of the entries in their order (one empty row for none), the cursor at the top,
    // then on the saved position; the first row's serial is reported at once.
    void Setup(const EquipDataList& entries, ResultListCallbacks callbacks, SurvivalScrollView::Position position,
               Survival_KeyManager* keys, int32_t rowMode);
    // Keys while shown and no save runs or is pending: the cursor keys, then the first of
    // 5, 3, 11, 14, 2, 17, 16, 18 newly pressed.
    void Update();
    void Draw(float depth, int32_t layer);
    // Hidden, the rows deleted, the cursor at 0; the cursor and decide and sort functions go.
    void Close();
    bool IsAtEnd() const { return m_view.IsAtEnd(); }
    bool IsAtTop() const { return m_view.IsAtTop(); }
    bool IsShown() const { return m_shown; }
    // Every row element's copy changes (rows out of view show it when they scroll in).
    void SetFavourite(uint32_t serial, uint8_t flag);
    void SetMarked(uint32_t serial, uint8_t flag);
    void SetCurrentSelected(bool on);
    void MoveToLast();
    // The cursor advances to the last entry of that serial when the rows match the entries.
    void MoveCursorToSerial(const EquipDataList& entries, uint32_t serial);
    SurvivalScrollView::Position GetPosition() const { return m_view.GetPosition(); }
    // The serial under the cursor, false when no element shows the cursor.
    bool CursorSerial(uint32_t* serial) const;
    SurvivalScrollView& GetView() { return m_view; }
    const std::vector<ResultEquipRow>& GetRows() const { return m_rows; }

private:
    int32_t m_visibleRows;
    const game_EquipmentData& m_tables;
    SurvivalScrollView m_view;
    Survival_KeyManager* m_keys = nullptr;
    bool m_shown = false;
    ResultListCallbacks m_callbacks;
    std::vector<ResultEquipRow> m_rows;
};
