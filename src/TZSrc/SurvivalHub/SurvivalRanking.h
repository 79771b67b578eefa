#pragma once
// The local ranking of finished survival runs: ten run records in the save record (slots not
// kept in order; a play time of 0 or less marks a free slot), the rule by which a finished
// run enters, and the ranking screen (sub-scene 4): the best run in a header, ranks 2 to 10
// in the survival scroll view, five rows shown, scrolled by up and down; back returns to the
// title.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"
#include "TZSrc/SurvivalHub/SurvivalScrollView.h"
#include "TZSrc/UI/game_ElementList.h"

class game_EquipmentData;
class SurvivalFooterGuide;
class Survival_KeyManager;

namespace SurvivalRanking {
constexpr int32_t kSlots = 10;
// The record of slot i (0..9) in the save record, and a record into it.
SurvivalRunRecord ReadSlot(int32_t i);
void WriteSlot(int32_t i, const SurvivalRunRecord& record);
int64_t EndTimeOf(const SurvivalRunRecord& record);
// Stores the record when it qualifies (true): the first free slot, or in a full ranking
// (first reordered oldest first) the oldest of the smallest distances, which a distance at
// least as large replaces.
bool Enter(const SurvivalRunRecord& record);
// The used records: largest distance first, equal distances newest first, full ties in slot
// order.
std::vector<SurvivalRunRecord> SortedRuns();
} // namespace SurvivalRanking

// One record as the ranking screen shows it (a play time of 0 marks an empty row).
struct RankingRow {
    int32_t playTime = 0;
    int32_t distance = 0;
    char icons[5][32] = {};
    std::u16string date;

    static RankingRow From(const SurvivalRunRecord& record, const game_EquipmentData& tables);
    // "  5min  7sec" and "1234m".
    std::u16string TimeText() const;
    std::u16string DistanceText() const;
};

// One visible row of the ranking list: its own copy of the rows, drawing the one at its
// index (which the scroll view rebinds while scrolling).
class RankingScrollElement : public Scene::Common::UI::game_ElementBase {
public:
    RankingScrollElement(int32_t index, std::vector<RankingRow> rows, float rowHeight);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool on) override { selected = on; }

    int32_t index;
    bool selected = false;
    std::vector<RankingRow> rows;
};

// Ranks 2 to 10: nine rows in the survival scroll view, five shown, scrolled by whole rows.
class RankingListView {
public:
    static constexpr int32_t kVisible = 5;
    static constexpr float kX = 66.6667f, kY = 186.6667f, kWidth = 1160.0f, kHeight = 449.3336f;

    RankingListView() = default;
    ~RankingListView() { Release(); }
    RankingListView(const RankingListView&) = delete;
    RankingListView& operator=(const RankingListView&) = delete;

    void SetRows(std::vector<RankingRow> rows);
    void UpdateInput() { m_view.UpdateInput(SurvivalScrollView::kMainPad); }
    void Draw(float depth, int32_t layer) { m_view.Draw(depth, layer); }
    void Release();
    bool HasRows() const { return m_set; }
    int32_t GetTop() const { return m_view.cursor; }
    const std::vector<RankingRow>& GetRows() const { return m_rows; }

private:
    SurvivalScrollView m_view;
    std::vector<RankingRow> m_rows;
    bool m_set = false;
};

class Survival_RankingScene : public Survival_ISceneBase {
public:
    Survival_RankingScene(SurvivalSceneManager& manager, const game_EquipmentData& tables, SurvivalFooterGuide& footer,
                          Survival_KeyManager& keys);
    ~Survival_RankingScene() override;

    bool IsResident() const override { return false; }
    void SetActive(bool active) override { m_active = active; }
    void Build() override;
    void Release() override;
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;
    void OnEnter() override;

    const RankingRow& GetHeader() const { return m_header; }
    const RankingListView& GetList() const { return m_list; }

private:
    SurvivalSceneManager& m_manager;
    const game_EquipmentData& m_tables;
    SurvivalFooterGuide& m_footer;
    Survival_KeyManager& m_keys;
    RankingListView m_list;
    RankingRow m_header;
    bool m_active = false;
    std::vector<std::pair<const char*, int32_t>> m_created;
};

// Draws a row's equipment icon ("<name>.hip", or the empty mark without a name).
void DrawSurvivalEquipIcon(const char* iconName, float x, float y, float depth, int32_t layer);
