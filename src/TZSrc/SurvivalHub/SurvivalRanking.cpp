/*
 * Keeps finished survival runs as raw byte records inside the system data and turns them into the
 * rows of a ranking screen. Enter fills the slots and SortedRuns reads them back in rank order;
 * Build converts the sorted runs to display rows, the first for the header and the rest for the
 * scroll list. The list's elements carry copies of the rows, so scrolling changes just the index
 * an element draws. The scene's Draw handles one layout object per call and picks what to paint
 * from a number in that object's parameters.
 */
#include "TZSrc/SurvivalHub/SurvivalRanking.h"

#include <algorithm>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace SurvivalRanking {

namespace {
// Returns an address inside the live system data, so a write through it changes that data in
// place. The index is not checked here; callers keep it within 0 to kSlots - 1.
uint8_t* RankingSlot(int32_t i)
{
    return reinterpret_cast<uint8_t*>(GetSystemData()) + SurvivalSave::kRunRecordsOffset +
           size_t(i) * SurvivalRunRecord::kSize;
}
} // namespace

// Hands back a copy, so a change to it reaches the slot only through WriteSlot.
SurvivalRunRecord ReadSlot(int32_t i)
{
    SurvivalRunRecord r;
    std::memcpy(r.bytes, RankingSlot(i), sizeof r.bytes);
    return r;
}

void WriteSlot(int32_t i, const SurvivalRunRecord& record) { std::memcpy(RankingSlot(i), record.bytes, sizeof record.bytes); }

// The end time is the first eight bytes of the record; memcpy reads them without asking the byte
// array to be aligned for an int64_t.
int64_t EndTimeOf(const SurvivalRunRecord& record)
{
    int64_t t = 0;
    std::memcpy(&t, record.bytes, sizeof t);
    return t;
}

// A full ranking is rewritten in end-time order even when the new record is then turned away, so a
// slot number does not stay tied to one run across calls.
bool Enter(const SurvivalRunRecord& record)
{
    int32_t slot = -1;
    // Stays 0 when a free slot is found, so in that case a distance of 0 or more gets in and a
    // negative one is refused.
    int32_t worst = 0;
    for (int32_t i = 0; i < kSlots && slot < 0; ++i)
        if (ReadSlot(i).GetPlayTime() <= 0)
            slot = i;
    if (slot < 0) {
        std::vector<SurvivalRunRecord> all;
        for (int32_t i = 0; i < kSlots; ++i)
            all.push_back(ReadSlot(i));
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return EndTimeOf(a) < EndTimeOf(b); });
        for (int32_t i = 0; i < kSlots; ++i)
            WriteSlot(i, all[size_t(i)]);
        slot = 0;
        // The strict compare keeps the earlier, and so older, slot on a tie. With distances 300,
        // 120, 120 and the rest above 120, slot 1 is chosen; a new 120 then replaces it, while 119
        // is refused.
        for (int32_t i = 1; i < kSlots; ++i)
            if (all[size_t(i)].GetDistance() < all[size_t(slot)].GetDistance())
                slot = i;
        worst = all[size_t(slot)].GetDistance();
    }
    if (record.GetDistance() < worst)
        return false;
    WriteSlot(slot, record);
    return true;
}

std::vector<SurvivalRunRecord> SortedRuns()
{
    std::vector<SurvivalRunRecord> runs;
    for (int32_t i = 0; i < kSlots; ++i)
        if (SurvivalRunRecord r = ReadSlot(i); r.GetPlayTime() > 0)
            runs.push_back(r);
    // The less important key is sorted first, and the stable distance sort below keeps that order
    // among equals. Runs (500, time 10), (800, time 5), (500, time 20) become 500/20, 500/10,
    // 800/5 and then 800/5, 500/20, 500/10.
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
        return uint64_t(EndTimeOf(a)) > uint64_t(EndTimeOf(b));
    });
    std::stable_sort(runs.begin(), runs.end(),
                     [](const auto& a, const auto& b) { return a.GetDistance() > b.GetDistance(); });
    return runs;
}

} // namespace SurvivalRanking

namespace {

// Scales the offsets within a row to screen units: 75 becomes 50.
constexpr float kRankingDesign = 0.666667f;
constexpr uint32_t kRankingWhite = 0xFFFFFFFFu;
// One less than kSlots, because the best run goes to the header instead of the list.
constexpr int32_t kRankingRows = 9;

int32_t RankingTexture(const char* name)
{
    int32_t handle = -1;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        return -1;
    return handle;
}

void DrawRankingText(const char* textId, const std::u16string& value, float x, float y, int32_t layer, int32_t v, int32_t h)
{
    HudTextParam p;
    p.x = x, p.y = y;
    p.layer = layer;
    p.textId = textId;
    // The parameter holds a bare pointer into value, so the string must outlive the draw call.
    // Temporaries passed by the callers last until their whole statement ends.
    p.replacement = value.c_str();
    p.size = 40.0f;
    p.colour = kRankingWhite;
    p.verticalAlign = v, p.horizontalAlign = h;
    DrawHudTextPlain(p);
}

} // namespace

void DrawSurvivalEquipIcon(const char* iconName, float x, float y, float depth, int32_t layer)
{
    const std::string name = iconName[0] != '\0' ? std::string(iconName) + ".hip" : "Survival_EquipIcon_None.hip";
    const int32_t handle = RankingTexture(name.c_str());
    // A name without a loaded texture draws nothing.
    if (handle != -1)
        DrawImageScaled(handle, x, y, depth, kRankingWhite, 1, layer, 0, 5.0f, 5.0f, nullptr, 0, 0, 0);
}

RankingRow RankingRow::From(const SurvivalRunRecord& record, const game_EquipmentData& tables)
{
    RankingRow row;
    row.playTime = record.GetPlayTime();
    row.distance = record.GetDistance();
    for (int32_t i = 0; i < 5; ++i) {
        uint32_t id = 0;
        std::memcpy(&id, record.bytes + SurvivalRunRecord::kEquipmentOffset + 4 * i, sizeof id);
        // The id is stored in 32 bits but looked up in 16. Without the range check 0x10001 would
        // be cut to 1 and show the wrong item. An id that is not found leaves the icon name empty,
        // which draws the empty mark.
        if (const EquipmentParam* param = id <= 0xFFFF ? tables.FindEquipment(uint16_t(id)) : nullptr)
            std::memcpy(row.icons[i], param->icon_image_name, sizeof row.icons[i]);
    }
    const int64_t end = SurvivalRanking::EndTimeOf(record);
    FormatMatchDate(row.date, &end);
    return row;
}

// Play time counts sixtieths of a second: 18420 gives 18420 / 3600 = 5 minutes and 307 % 60 = 7
// seconds. Minutes do not roll over into hours.
std::u16string RankingRow::TimeText() const
{
    std::u16string minutes, seconds;
    FormatNumberWidth(minutes, playTime / 3600, 3, false);
    FormatNumberWidth(seconds, (playTime / 60) % 60, 3, false);
    return minutes + u"min" + seconds + u"sec";
}

std::u16string RankingRow::DistanceText() const
{
    std::u16string text;
    FormatNumber(text, distance, false);
    return text + u"m";
}

RankingScrollElement::RankingScrollElement(int32_t rowIndex, std::vector<RankingRow> list, float rowHeight)
    : index(rowIndex), rows(std::move(list))
{
    height = rowHeight;
}

void RankingScrollElement::Draw(float x, float y, float depth, int32_t layer)
{
    if (index < 0 || index >= int32_t(rows.size()))
        return;
    const RankingRow& row = rows[size_t(index)];
    auto at = [&](float dx, float dy, float* ox, float* oy) { *ox = x + dx * kRankingDesign, *oy = y + dy * kRankingDesign; };
    float tx = 0.0f, ty = 0.0f;
    std::u16string rank;
    // Element index 0 is the second-best run, hence the 2 added to get the rank.
    FormatNumber(rank, index + 2, false);
    at(70, 75, &tx, &ty);
    DrawRankingText("Common_String_Value", rank, tx, ty, layer, 1, 1);
    // An empty row still shows its rank and separator; just the run's details give way to a single
    // text.
    if (row.playTime > 0) {
        at(147, 46, &tx, &ty);
        DrawRankingText("DUNEX_SCORE_002", row.date, tx, ty, layer, 1, 0);
        at(147, 104, &tx, &ty);
        DrawRankingText("DUNEX_SCORE_003", row.TimeText(), tx, ty, layer, 1, 0);
        at(966, 75, &tx, &ty);
        DrawRankingText("Common_String_Value", row.DistanceText(), tx, ty, layer, 1, 1);
        for (int32_t k = 0; k < 5; ++k) {
            at(1209.7f + 110.0f * float(k), 75, &tx, &ty);
            DrawSurvivalEquipIcon(row.icons[k], tx, ty, depth, layer);
        }
    } else {
        at(147, 75, &tx, &ty);
        DrawRankingText("DUNEX_SCORE_004", u"", tx, ty, layer, 1, 0);
    }
    struct Piece {
        float x, scaleX;
    };
    // The separator under the row is drawn as four stretched pieces, each with its own position
    // and horizontal scale.
    for (const Piece& piece : {Piece{70, 1.484375f}, Piece{462.3f, 10.21875f}, Piece{968, 5.0f}, Piece{1426, 8.59375f}}) {
        at(piece.x, 139, &tx, &ty);
        DrawWhiteRect(tx, ty, depth, layer, 0xFF464646u, false, piece.scaleX, 0.0625f);
    }
}

void RankingListView::SetRows(std::vector<RankingRow> rows)
{
    // Setup does not empty the pool, and SetItems numbers new elements from the pool's size, so
    // the old elements must go first.
    m_view.Clear();
    // Must come before SetItems, whose factory copies m_rows into each element.
    m_rows = std::move(rows);
    m_view.Setup(ElementListLayout::Make(kX, kY, kWidth, kHeight, 1, 0.0f, 0, 5, 0), kVisible,
                 [](SurvivalScrollView::Element* e, int32_t i) { static_cast<RankingScrollElement*>(e)->index = i; },
                 SurvivalScrollView::kRowMode);
    m_view.SetItems([this](int32_t i) { return new RankingScrollElement(i, m_rows, kHeight / float(kVisible)); },
                    int32_t(m_rows.size()));
    // Null when the list is empty. SetItems has already selected this element, and switching it
    // off and on leaves it selected.
    if (SurvivalScrollView::Element* first = m_view.FindElement(0)) {
        first->SetSelect(false);
        first->SetSelect(true);
    }
    m_set = true;
}

// May run twice, once from the scene and again from the destructor; the second call finds an empty
// pool. m_rows keeps its contents.
void RankingListView::Release()
{
    m_view.Clear();
    m_set = false;
}

Survival_RankingScene::Survival_RankingScene(SurvivalSceneManager& manager, const game_EquipmentData& tables,
                                             SurvivalFooterGuide& footer, Survival_KeyManager& keys)
    : m_manager(manager), m_tables(tables), m_footer(footer), m_keys(keys)
{
}

Survival_RankingScene::~Survival_RankingScene() = default;

void Survival_RankingScene::Build()
{
    // Static, because m_created keeps the bare pointer to this name after Build returns.
    static constexpr char kLayout[] = "VANTO_SurvivalRanking";
    if (GAME_CETCObjParam* layout = GAME_CETCManager::GetInstance().CreateObjectByName(kLayout, 0, 0))
        m_created.emplace_back(kLayout, layout->id);
    const std::vector<SurvivalRunRecord> runs = SurvivalRanking::SortedRuns();
    std::vector<RankingRow> rows;
    // Starts at 1 since runs[0] is the header; with no runs or one run the loop adds nothing and
    // the padding below supplies all nine rows.
    for (size_t i = 1; i < runs.size(); ++i)
        rows.push_back(RankingRow::From(runs[i], m_tables));
    while (int32_t(rows.size()) < kRankingRows)
        rows.emplace_back();
    m_list.SetRows(std::move(rows));
    m_header = runs.empty() ? RankingRow{} : RankingRow::From(runs[0], m_tables);
    // Paired with the Pop in Update that precedes the change back to the title.
    m_footer.Push({{1, "GB_Return"}});
}

void Survival_RankingScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
    m_list.Release();
}

void Survival_RankingScene::Update()
{
    if (!m_active)
        return;
    if (m_keys.IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        m_footer.Pop();
        // This screen is not resident, so entering the title releases and deletes it before the
        // call returns. Nothing after this line may touch a member.
        m_manager.ChangeScene(kSurvivalTitle);
    } else if (m_list.HasRows()) {
        m_list.UpdateInput();
    }
}

void Survival_RankingScene::Draw(GAME_CETCObjParam* object)
{
    if (!m_active || object == nullptr)
        return;
    const GAME_CETCObjParam& o = *object;
    const float x = o.world[12], y = o.world[13];
    // A default header has play time 0, so without runs the details in cases 303 to 306 stay blank
    // and case 307 shows its text instead.
    const bool run = m_header.playTime > 0;
    switch (o.paramWords[kSurvivalDrawHookWord]) {
    case 300: DrawBoxedTextAtObject(o, "DUNEX_TITLE_005", 0.0f, 0.0f, 0, u"", kRankingWhite); break;
    case 301:
        if (m_list.HasRows())
            m_list.Draw(o.GetDepth(), o.renderLayer);
        break;
    case 302: DrawRankingText("Common_String_Value", u"1", x, y, o.renderLayer, 1, 1); break;
    case 303:
        if (run)
            DrawRankingText("DUNEX_SCORE_002", m_header.date, x, y, o.renderLayer, 1, 0);
        break;
    case 304:
        if (run)
            DrawRankingText("DUNEX_SCORE_003", m_header.TimeText(), x, y, o.renderLayer, 1, 0);
        break;
    case 305:
        if (run)
            DrawRankingText("Common_String_Value", m_header.DistanceText(), x, y, o.renderLayer, 1, 1);
        break;
    case 306:
        // The layout object itself says which of the five icons it stands for; the range check
        // keeps a bad value from indexing outside the array.
        if (const int32_t k = o.paramWords[kSurvivalUserValueWord]; run && k >= 0 && k < 5)
            DrawSurvivalEquipIcon(m_header.icons[k], x, y, o.GetDepth(), o.renderLayer);
        break;
    case 307:
        if (!run)
            DrawRankingText("DUNEX_SCORE_004", u"", x, y, o.renderLayer, 1, 0);
        break;
    default: break;
    }
}

// Runs after Build and SetActive, while the screen being left still exists.
void Survival_RankingScene::OnEnter()
{
    FadeBgmVolume(0, 0);
    PlaySubBgmById(0, nullptr, nullptr, 0, 100);
    FadeSubBgmVolume(100, 0);
}
