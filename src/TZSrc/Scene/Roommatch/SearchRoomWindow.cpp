/*
 * Builds the search window's rows from one table and turns the chosen values back into search
 * codes through that same table. Prepare creates and fills the window UI; Accept later reads its
 * rows, writes the codes into the online flow's parameters and then pushes the request. Index i
 * means the same choice in the table, the window's rows and the value array, so their order has to
 * change together.
 */
#include "TZSrc/Scene/Roommatch/SearchRoomWindow.h"

#include <algorithm>
#include <iterator>

namespace Scene::SearchRoom::UI {

using namespace Roommatch::UI;

// Unity builds merge the folder's files: helpers keep a namespace of their own.
namespace searchroom_detail {

using Search = NetworkFlow::State::SearchParameterBlock;

// Per row: its range and initial value, and the codes of its values.
struct SearchRowCodes {
    int32_t max, initial;
    int32_t codeIndex;
    int32_t codes[6];
};
// A row's value is an index into its codes, with max inclusive: value 2 of the first row gives
// code 12, and the second row starts at value 1, code 7.
constexpr SearchRowCodes kSearchRowCodes[] = {
    {5, 0, Search::kPurpose, {8, 9, 12, 11, 13, 10}},
    {1, 1, Search::kWorld, {6, 7}},
    {2, 0, Search::kCustomTeam, {14, 15, 16}},
    {1, 0, Search::kPrivatePlaces, {19, 20}},
};

} // namespace searchroom_detail
using namespace searchroom_detail;

void SearchRoomWindowUI::Setup(float width, float height, uint8_t listParam)
{
    SetupFrame(width, height, kListSpacing, listParam);
    for (int32_t i = 0; i < int32_t(std::size(kSearchRowCodes)); ++i) {
        auto* row = new Online_SearchRoomElement(i, kSearchRowCodes[i].initial);
        row->SetRange(0, kSearchRowCodes[i].max, kSearchRowCodes[i].initial);
        AddRow(row);
    }
    m_list->SetCursor(0, false);
    m_list->SetCurrentSelected(true);
    SetupTexts("Online_Search_Header");
    SetupButtons(280.0f);
    FinishSetup(width, height);
}

void CommitSearchOptions(Search& search, const int32_t values[4])
{
    search.codes[Search::kKind] = 0;
    for (int32_t i = 0; i < int32_t(std::size(kSearchRowCodes)); ++i) {
        const SearchRowCodes& row = kSearchRowCodes[i];
        // A value outside 0 to max falls back to the row's initial one, so the index stays within
        // the codes the row fills.
        const int32_t v = values[i] >= 0 && values[i] <= row.max ? values[i] : row.initial;
        search.codes[row.codeIndex] = row.codes[v];
    }
    // Only the keyword's own bytes: the block ends there.
    std::fill(std::begin(search.keyword), std::end(search.keyword), uint8_t(0));
}

gameSearchRoomWindowController::gameSearchRoomWindowController(Roommatch::UI::IRoomWindowMenu& menu)
    : RoomWindowController(menu, "SearchRoomPopup")
{
}

void gameSearchRoomWindowController::Prepare(const char* textId)
{
    auto* ui = new SearchRoomWindowUI;
    PrepareWindowUI(ui, textId);
    ui->Setup(kWidth, kHeight, 0);
    ui->SetPivot(0.5f, 0.0f);
}

void gameSearchRoomWindowController::CommitSearchOptions()
{
    const SearchRoomWindowUI* ui = GetSearchWindowUI();
    if (!ui)
        return;
    // One entry per table row: the free function reads as many values as the table has rows.
    int32_t values[4] = {};
    for (int32_t i = 0; i < 4; ++i)
        values[i] = ui->GetRow(i) ? ui->GetRow(i)->GetCurrentValue() : kSearchRowCodes[i].initial;
    // The qualified name is needed: unqualified, it would find this member, which takes no
    // arguments.
    SearchRoom::UI::CommitSearchOptions(NetworkFlow::GetInstance().SearchParameters, values);
}

void gameSearchRoomWindowController::Accept()
{
    // The codes are written first, so the request pushed next finds them in place.
    CommitSearchOptions();
    Menu().PushFlowRequest(kRoomRequestCommit);
    DecideCurrentItem();
}

void gameSearchRoomWindowController::NotifyClosed()
{
    if (m_result == kResultYes)
        Menu().NotifySearchStarted();
    else
        Menu().NotifySearchRoomClosed();
}

} // namespace Scene::SearchRoom::UI
