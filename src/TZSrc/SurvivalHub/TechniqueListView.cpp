/*
 * Keeps a scrolling list of techniques and reports the one the player decides on. Both ways of
 * opening go through SetList, which rebuilds the view's elements: OpenForPlayer first gathers the
 * rows with BuildRows, while Open takes them ready-made. Update and Draw do nothing until one of
 * the two has set the active flag; Close clears the flag, the elements and the callback.
 */
#include "TZSrc/SurvivalHub/TechniqueListView.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

constexpr int32_t kTechniqueDecideKey = 3;
constexpr int32_t kTechniqueDecideLock = 5;
constexpr int32_t kTechniqueReserve = 15;

} // namespace

TechniqueListView::TechniqueListView(float x, float y, float w, float h, int32_t rows, float marksX)
    : visibleRows(rows), markX(marksX)
{
    const ElementListLayout layout = ElementListLayout::Make(x, y, w, h, 1, 0.0f, 0, 5, 0);
    view.Setup(
        layout, rows,
        [](SurvivalScrollView::Element* element, int32_t index) {
            // The view hands elements over as their base type; the cast holds because SetList
            // creates no other kind of element.
            static_cast<TechniqueScrollElement*>(element)->rowIndex = index;
        },
        SurvivalScrollView::kCursorMode);
}

TechniqueListView::~TechniqueListView()
{
    view.Clear();
    view.Destroy();
}

std::vector<TechniqueListRow> TechniqueListView::BuildRows(const Holds& holds, const game_EquipmentData& table)
{
    std::vector<TechniqueListRow> rows;
    rows.reserve(kTechniqueReserve);
    for (int32_t i = 1; i <= kTechniqueCount; ++i) {
        int32_t level = 0;
        if (!holds(i, &level))
            continue;
        const TechniqueParam* row = table.GetTechniqueRow(i);
        if (row == nullptr)
            continue;
        TechniqueListRow r;
        // Copies the full width of the field whatever the length of the text, so the last byte is
        // then forced to zero to keep the name terminated.
        std::memcpy(r.name, row->name_text_id, sizeof r.name);
        r.name[sizeof r.name - 1] = '\0';
        r.techniqueId = static_cast<uint8_t>(i);
        r.levelBefore = static_cast<uint8_t>(level);
        r.maxLevel = static_cast<uint8_t>(row->max_lv & 0xFFu);
        // Before and after start out equal, so a row built here previews no level change.
        r.levelAfter = static_cast<int8_t>(level);
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TechniqueListRow& a, const TechniqueListRow& b) {
        // Levels compare after capping: level 7 with a maximum of 5 counts as 5, ties with a
        // technique truly at 5, and the lower id goes first.
        const int32_t ka = std::min(a.levelBefore, a.maxLevel), kb = std::min(b.levelBefore, b.maxLevel);
        return ka != kb ? ka > kb : a.techniqueId < b.techniqueId;
    });
    return rows;
}

void TechniqueListView::SetList(const std::vector<TechniqueListRow>& rows)
{
    view.Clear();
    const std::vector<TechniqueListRow> placeholder(1);
    // An empty list still yields one element, so the view is not left without a current row.
    const std::vector<TechniqueListRow>* shown = rows.empty() ? &placeholder : &rows;
    const float rowHeight = static_cast<float>(visibleRows);
    const float marks = markX;
    view.SetItems(
        [shown, rowHeight, marks](int32_t index) -> SurvivalScrollView::Element* {
            return new TechniqueScrollElement(index, rowHeight, marks, shown, [](uint32_t) {});
        },
        static_cast<int32_t>(shown->size()));
    view.ResetScroll();
    // Done after the reset, so that the row losing its highlight is the one the cursor now stands
    // on.
    if (SurvivalScrollView::Element* current = view.GetCurrentElement())
        current->SetSelect(false);
}

void TechniqueListView::OpenForPlayer(int32_t player, OnDecide decide, Survival_KeyManager* keys)
{
    // Stays empty when there is no running match or no character for that player; the list opens
    // all the same, with the placeholder row.
    std::vector<TechniqueListRow> rows;
    game_MainGameCommon* common = game_MainGameCommon::GetInstance();
    gameCharacterManager* characters = common != nullptr ? common->GetCharacterManager() : nullptr;
    const gameCharacter* c = characters != nullptr ? characters->GetCharacter(player) : nullptr;
    const game_KivtanInherentManager* run = common != nullptr ? common->GetKivtanManager() : nullptr;
    if (c != nullptr && run != nullptr)
        rows = BuildRows(
            [c](int32_t technique, int32_t* level) {
                // GetTechnique also returns a value through its third argument, which the list has
                // no use for.
                int32_t value = 0;
                return c->GetTechnique(technique, level, &value);
            },
            run->Equipment());
    SetList(rows);
    active = true;
    onDecide = std::move(decide);
    keyManager = keys;
}

void TechniqueListView::Open(const std::vector<TechniqueListRow>& rows, OnDecide decide, Survival_KeyManager* keys)
{
    SetList(rows);
    active = true;
    onDecide = std::move(decide);
    keyManager = keys;
}

void TechniqueListView::Close()
{
    active = false;
    view.Clear();
    // Dropping the callback also releases whatever it captured.
    onDecide = nullptr;
}

void TechniqueListView::Update()
{
    if (!active)
        return;
    // Runs before the decide key is read, so a press in the same frame as a cursor move applies to
    // the new row.
    view.UpdateInput(SurvivalScrollView::kMainPad);
    // The key manager adds a lock of 5 to the press; without a manager the shared list input is
    // asked directly.
    const bool decided = keyManager != nullptr ? keyManager->IsTrigger(kTechniqueDecideKey, kTechniqueDecideLock)
                                               : GetSurvivalListInput().trigger(0, kTechniqueDecideKey);
    if (!decided)
        return;
    auto* row = static_cast<TechniqueScrollElement*>(view.GetCurrentElement());
    if (row == nullptr || row->rowIndex < 0 || static_cast<size_t>(row->rowIndex) >= row->rows.size())
        return;
    const TechniqueListRow& r = row->rows[static_cast<size_t>(row->rowIndex)];
    // BuildRows numbers techniques from 1, which leaves id 0 to mark a row without one: it only
    // gets a sound, and the callback is not run.
    if (r.techniqueId != 0)
        onDecide(r.techniqueId, static_cast<uint8_t>(r.levelAfter));
    else
        GetSurvivalListInput().playSe("se416.wav");
}

void TechniqueListView::Draw(float depth, int32_t layer, float alpha)
{
    if (!active)
        return;
    view.SetAlpha(alpha);
    view.Draw(depth, layer);
}

void TechniqueListView::SetCursorVisible(bool on)
{
    if (SurvivalScrollView::Element* current = view.GetCurrentElement())
        current->SetSelect(on);
}
