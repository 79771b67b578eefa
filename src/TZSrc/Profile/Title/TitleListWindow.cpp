/*
 * Runs the list of titles and the popup that picks which tab of them is shown. Build creates the
 * list, the popup and the query; the list stays empty until SelectTab, which ends in Rebuild.
 * Rebuild asks the query for the row of each title id and keeps m_titleIds in step with the list,
 * so that a cursor index can be turned back into an id. UpdateInput drives either the popup or the
 * list, depending on m_popupOpen.
 */
#include "TZSrc/Profile/Title/TitleListWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TZSrc/Profile/ListWithPopup.h"
#include "TZSrc/Profile/Title/TitleQuery.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TZSrc/Profile/Title/game_TitleElement.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Profile {

namespace {

using Common::UI::UIAnimKey;

constexpr int32_t kMainPad = -100;
constexpr float kListShiftX = 960.0f;
constexpr float kListShiftY = 560.0f;
constexpr int32_t kTabCount = 3;
constexpr uint8_t kNoTitle = 255;

Common::UI::ScrollViewParam TitleListLayout()
{
    Common::UI::ScrollViewParam p;
    p.originX = 93.333374f;
    p.originY = 141.3334f;
    p.viewWidth = 1120.0005f;
    p.viewHeight = 462.6669f;
    p.mode = Common::UI::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.barOffsetX = -22.0f;
    p.barOffsetY = 0.0f;
    p.rightStick = 0;
    p.unused = 0;
    p.scrollStep = 0.0f;
    p.cursorSound = 1;
    p.maskValue = game_TitleElement::kMaskValue;
    p.wrap = 1;
    p.paging = 1;
    return p;
}

} // namespace

TitleListWindow::TitleListWindow() { m_titleIds.reserve(TitleCount); }

TitleListWindow::~TitleListWindow() { Release(); }

void TitleListWindow::Build()
{
    m_list = std::make_unique<Common::UI::game_ElementList>();
    m_list->Create();
    m_list->Setup(TitleListLayout());
    m_tabPopup = std::make_unique<Common::UI::ToggleButtonPopupController>();
    SetupTabs();
    // The query is given the address of m_sequences; BuildSequences fills that same member in
    // place further down.
    m_query = std::make_unique<TitleQuery>(&m_sequences);
    m_query->Refresh();
    for (int32_t id = 0; id < TitleCount; ++id)
        m_query->Build(id, kTitleQueryCountEarned);
    BuildSequences();
}

// The press set of the buttons with the row's points, and a fade of the frame for the
// moment the tab popup opens.
void TitleListWindow::BuildSequences()
{
    std::unique_ptr<Common::UI::UIAnimSequenceSet> press(
        Common::UI::BuildPressSequences(1.01f, 1.06f, 0.992f, 0.992f, 0.95f, 0.95f, 1.01f, 1.06f, 0.997f, 0.984f));
    // The whole set is copied first, as doing it after the next line would overwrite the fade.
    m_sequences = *press;
    m_sequences.Sequence5() = {UIAnimKey(1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 3)};
}

void TitleListWindow::SetupTabs()
{
    if (!m_tabPopup)
        return;
    m_tabPopup->SetText("Profile_Match_form_Header", "", "GB_OK", "GB_Close");
    Common::UI::ToggleGroupDesc group;
    group.kind = Common::UI::kToggleRadio;
    group.m_LineButtonNum = 3;
    for (int32_t i = 1; i <= kTabCount; ++i) {
        Common::UI::ToggleButtonDesc button;
        std::snprintf(button.label, sizeof button.label, "Profile_Tab_%02d", int(i));
        std::snprintf(button.description, sizeof button.description, "Profile_TabText_%02d", int(i));
        button.initialOn = i == 1;
        button.defaultOn = i == 1;
        group.buttons.push_back(button);
    }
    Common::UI::ToggleTabDesc tab;
    tab.kind = 0;
    tab.groups.push_back(group);
    m_tabPopup->SetupGroups({tab}, 0, 10);
}

void TitleListWindow::MovePopupToTab(uint8_t tab)
{
    if (!m_tabPopup)
        return;
    Common::UI::CmnPopupScrollView& view = m_tabPopup->View();
    // A button that is already selected is not pressed again, and a tab the view refuses changes
    // nothing.
    if (view.SelectElement(0, tab) && !view.GetCurrentMarks().selected)
        view.PressCurrent();
}

void TitleListWindow::SelectTab(int32_t chosenTitle, uint16_t cursor, uint8_t tab, bool keepChosen)
{
    // A chosenTitle of -1 is stored as 255; UpdateInput later hands that 255 back to Rebuild,
    // where the same narrowing again yields none.
    m_chosenTitle = uint8_t(chosenTitle);
    m_cursor = cursor;
    m_tab = tab;
    m_keepChosen = keepChosen ? 1 : 0;
    MovePopupToTab(tab);
    Rebuild(chosenTitle, cursor, tab, keepChosen);
}

void TitleListWindow::Rebuild(int32_t chosenTitle, uint16_t cursor, uint8_t tab, bool keepChosen)
{
    if (!m_list || !m_query)
        return;
    m_list->Clear();
    // m_chosenRow points at one of the old rows, so it is dropped along with them.
    m_chosenRow = nullptr;
    m_list->ResetScroll();
    m_titleIds.clear();
    const int32_t group = GetLanguageFontGroup();
    // The chosen title as its stored byte: -1 (none) is 255, which no row has.
    const uint8_t chosen = uint8_t(chosenTitle);
    int32_t chosenPosition = -1;
    for (int32_t id = 0; id < TitleCount; ++id) {
        game_TitleElement* row = m_query->Build(id, tab);
        if (row == nullptr)
            continue;
        if (chosen != kNoTitle && id == chosen) {
            row->SetChosen(true);
            m_chosenRow = row;
            chosenPosition = int32_t(m_titleIds.size());
        }
        row->SetFontGroup(group);
        m_list->AddElement(row);
        m_titleIds.push_back(uint16_t(id));
    }
    // If the tab holds ids 3, 7 and 12 and 7 is chosen, keepChosen puts the cursor on position 1
    // and ignores the cursor argument; a chosen title that is not in this tab gives position 0.
    const uint32_t target = keepChosen ? uint32_t(std::max(chosenPosition, 0)) : cursor;
    const uint32_t n = uint32_t(m_titleIds.size());
    // This also stops an empty tab, where n - 1 below would wrap round.
    if (target >= n)
        return;
    // The row after the cursor first, so that it is scrolled into view too.
    m_list->SetCursor(std::min(target + 1, n - 1), false);
    m_list->SetCursor(target, false);
}

// While the popup is open the list gets no input, and the flag stays set until the popup has
// stopped showing. Answer 1 with a button on rebuilds the list for that tab; any other answer puts
// the popup back on the tab in use. True is returned only on the frame an answer of 1 is taken.
bool TitleListWindow::UpdateInput(bool noListInput)
{
    if (m_popupOpen) {
        if (!m_tabPopup)
            return false;
        m_tabPopup->Update();
        if (m_tabPopup->IsShowing())
            return false;
        bool result = false;
        if (m_tabPopup->GetAnswer() == 1) {
            if (const int32_t on = FirstOnInGroup(*m_tabPopup, 0); on >= 0) {
                m_cursor = 0;
                m_tab = uint8_t(on);
                Rebuild(m_chosenTitle, 0, m_tab, m_keepChosen != 0);
            }
            result = true;
        } else {
            MovePopupToTab(m_tab);
        }
        m_popupOpen = 0;
        SelectCurrentRow();
        return result;
    }
    if (!noListInput && m_list)
        m_list->Update(kMainPad);
    return false;
}

void TitleListWindow::OpenTabPopup()
{
    m_popupOpen = 1;
    if (m_tabPopup)
        m_tabPopup->Open();
    if (game_TitleElement* row = CurrentRow())
        row->PlayFade();
}

void TitleListWindow::ReleasePopupWindow()
{
    if (m_tabPopup)
        m_tabPopup->ReleaseWindow();
}

game_TitleElement* TitleListWindow::CurrentRow() const
{
    // The cast holds because Rebuild fills the list with game_TitleElement rows only.
    return m_list ? static_cast<game_TitleElement*>(m_list->GetCurrentElement()) : nullptr;
}

void TitleListWindow::SelectCurrentRow()
{
    if (game_TitleElement* row = CurrentRow())
        row->SetSelect(true);
}

bool TitleListWindow::TryDecide()
{
    game_TitleElement* row = CurrentRow();
    if (row == nullptr || row->IsLocked())
        return false;
    row->OnCancel();
    return true;
}

game_TitleElement* TitleListWindow::ChooseCurrentRow()
{
    game_TitleElement* row = CurrentRow();
    if (row == nullptr)
        return nullptr;
    // Clearing the old mark before setting the new one matters when both are the same row: the
    // other order would leave it unmarked.
    if (m_chosenRow != nullptr)
        m_chosenRow->SetChosen(false);
    const uint32_t index = m_list->GetCursorIndex();
    if (index < m_titleIds.size())
        m_chosenTitle = uint8_t(m_titleIds[index]);
    m_chosenRow = row;
    row->SetChosen(true);
    return row;
}

bool TitleListWindow::IsCurrentRowLocked() const
{
    const game_TitleElement* row = CurrentRow();
    // Having no current row counts as locked.
    return row == nullptr || row->IsLocked() != 0;
}

void TitleListWindow::Draw(float x, float y, float z, float alpha, int32_t layer)
{
    if (!m_list)
        return;
    m_list->SetAlpha(uint8_t(uint32_t(int32_t(alpha * 255.0f)) & 0xFFu));
    // At x 960 and y 560 the shift is zero and the list stands where TitleListLayout puts it; an
    // alpha of 0.5 becomes 127 above.
    m_list->DrawOffset(x - kListShiftX, y - kListShiftY, z, layer);
}

uint8_t TitleListWindow::EarnedCount() const { return m_query ? m_query->EarnedCount() : 0; }

int32_t TitleListWindow::EarnedBonusCount() const { return m_query ? m_query->EarnedBonusCount() : 0; }

void TitleListWindow::Release()
{
    if (m_list) {
        m_list->DeleteElements();
        m_list->Destroy();
        m_list.reset();
    }
    // The rows went with the list, so the pointer to one of them must not outlive it.
    m_chosenRow = nullptr;
    m_tabPopup.reset();
    m_query.reset();
}

} // namespace Scene::Profile
