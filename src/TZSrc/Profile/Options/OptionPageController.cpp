/*
 * Runs the option pages: builds their rows from the page tables, routes pad input between the row
 * list and the save button, and commits, resets or reverts the rows' values. Update is the
 * per-frame entry; it dispatches on m_state and returns the state left behind, which is how
 * requests reach the caller. Setup has to come first, then SelectPage picks the page and
 * SetActive(true, ...) hands it the input. Saves pass through kStateSavePress, where m_nextState
 * holds what follows once the button's press has run. Changes to the display words take a detour
 * through apply and confirm before they are committed.
 */
#include "TZSrc/Profile/Options/OptionPageController.h"

#include <cstdio>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/OptionServices.h"
#include "TZSrc/Profile/Options/game_SaveButtonElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/System/QX_PreloadTask.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace Scene::Options {

namespace {

constexpr int32_t kDisplayBlock = 211804;   // the record's display block: five words
constexpr int32_t kActionReturn = 2;
constexpr int32_t kActionDecide = 0;


// Turns a record word into its place in the display block, or -1 outside it: 211812 gives 8 / 4 =
// 2, 211824 gives 5 and so -1. The test against kDisplayBlock is needed because division truncates
// towards zero: 211801 would otherwise give -3 / 4 = 0 and pass as the first word.
int32_t DisplayIndex(int32_t word)
{
    const int32_t index = (word - kDisplayBlock) / 4;
    return word >= kDisplayBlock && index >= 0 && index < 5 ? index : -1;
}

} // namespace

// Word 0 is left out; the renderer's settings depend on words 1 to 4 alone.
DisplaySettings BuildOptionDisplaySettings(const OptionDisplayWords& w)
{
    return GAME_BuildDisplaySettingsFromWords(w.words[1], w.words[2], w.words[3], w.words[4]);
}

OptionPageController::OptionPageController() = default;
OptionPageController::~OptionPageController() { ReleasePages(); }

void OptionPageController::Setup(Common::UI::game_MenuFooter* footer)
{
    // Lets Setup run again on a controller that already holds pages; the rows of the earlier run
    // are deleted before new ones are made.
    ReleasePages();
    m_footer = footer;
    m_volumes = OptionVolumeRows{};
    for (int32_t page = 0; page < kOptionPageCount; ++page)
        BuildPage(page);
    SetFooterGuides();
    m_page = 0;
    m_item = 0;
    m_pageActive = 0;
    m_state = kStateIdle;
    m_nextState = kStateIdle;
    m_lists[0].ResetCursor();
    m_lists[0].SetCurrentSelected(false);
    SetFooterGuides();
    m_saveFocused = 0;
    m_saveAnim.Init();
    m_saveAnim.ConfigureEx(14.0f, 0.85f, 16.0f, -4.0f);
    // Created anew on each Setup, because ReleasePages destroys the popup along with the rows.
    m_displayPopup = std::make_unique<Common::UI::YesNoPopupController>();
    m_displayTimer.Restart();
    m_lastGuide = "";
}

// Fills one page's list with a row per table entry. The rows are allocated here and handed to the
// list; ReleasePages frees them through DeleteElements.
void OptionPageController::BuildPage(int32_t page)
{
    const OptionPageTable& table = *GetOptionPageTable(page);
    Common::UI::game_ElementList& list = m_lists[page];
    SetupOptionList(list, 490.0f, 142.667f, 726.667f, 333.333f);
    for (int32_t i = 0; i < table.count; ++i) {
        const OptionItem& item = table.items[i];
        game_SettingElement* row = item.kind == OptionItemKind::kSaveButton ? new game_SaveButtonElement(item.label)
                                                                            : new game_SettingElement(item.kind, item.label);
        row->Initialize();
        if (item.languageMode)
            row->SetLanguageMode(true);
        // A negative save word marks a row with no value in the record, so it gets no limits and
        // no changed word.
        if (item.saveWord >= 0) {
            const SaveOptionLimits limits = GetDefaultMaxMin(item.saveWord);
            // The row is given the address of this page's changed word, one more reason why the
            // controller must stay where it was built; its copy operations are deleted.
            row->Setup(item.saveWord, limits.def, limits.max, limits.min, &m_changed[page], &item);
        }
        // Sliders from every page join the one m_volumes set, and each also gets a pointer to that
        // set.
        if (item.kind == OptionItemKind::kSlider) {
            m_volumes.Add(row);
            row->SetVolumeRows(&m_volumes);
        }
        list.AddElement(row);
    }
    list.SetCurrentSelected(false);
    // Cleared last, so that nothing noted while the rows were being set up counts as an edit by
    // the player.
    m_changed[page] = 0;
}

// Called from Setup, the destructor and the screen's teardown, so it has to cope with lists that
// were not built and with a popup already gone.
void OptionPageController::ReleasePages()
{
    for (Common::UI::game_ElementList& list : m_lists) {
        if (!list.HasBlock())
            continue;
        list.DeleteElements();
        list.Destroy();
    }
    // The set was filled with pointers to rows that have just been deleted, so it is emptied with
    // them.
    m_volumes = OptionVolumeRows{};
    if (m_displayPopup)
        m_displayPopup->ReleaseWindow();
    m_displayPopup.reset();
}

// Returns null for a bad page and for an index past the last row. The row loops in this file rely
// on that null to stop. The cast holds because BuildPage adds nothing but game_SettingElement
// rows, the save button's class included.
game_SettingElement* OptionPageController::GetElement(int32_t page, int32_t index) const
{
    if (page < 0 || page >= kOptionPageCount)
        return nullptr;
    const std::vector<Common::UI::game_ElementBase*>* items = m_lists[page].GetElements();
    if (!items || index < 0 || index >= int32_t(items->size()))
        return nullptr;
    return static_cast<game_SettingElement*>((*items)[size_t(index)]);
}

game_SettingElement* OptionPageController::GetCurrentElement() const
{
    return static_cast<game_SettingElement*>(m_lists[m_page].GetCurrentElement());
}

void OptionPageController::Speak(const char* textId)
{
    // Keeps the pointer, not a copy of the text, so textId must outlive the call. It is recorded
    // even when there is no footer to speak it.
    m_lastGuide = textId;
    if (m_footer)
        m_footer->GetGuideCharacter().Speak(textId, 0);
}

void OptionPageController::SpeakItemGuide()
{
    if (m_saveFocused) {
        Speak(kSaveButtonGuide);
        return;
    }
    const OptionPageTable& table = *GetOptionPageTable(m_page);
    // An item index outside the table falls back to the first row's guide.
    const int32_t item = m_item >= 0 && m_item < table.count ? m_item : 0;
    Speak(table.items[item].guide);
}

// Reads m_state and m_page, so callers set those first. On an active editable page the return
// guide means going back to the category list; otherwise it names the main menu.
void OptionPageController::SetFooterGuides()
{
    if (!m_footer)
        return;
    m_footer->ClearGuides();
    m_footer->AddGuide(m_state == kStateActive && m_page < kEditablePageCount ? "GB_Return" : "GB_ReturnMainMenu",
                       kActionReturn);
    m_footer->AddGuide("GB_Decide", kActionDecide);
    m_footer->LayoutGuides();
}

// Overwrites m_state with active or idle; a caller that wants another state has to set it
// afterwards. With resetCursor false the row stays where it was, which is how the page resumes
// after the save question.
void OptionPageController::SetActive(bool active, bool resetCursor)
{
    m_pageActive = active ? 1 : 0;
    m_state = active ? kStateActive : kStateIdle;
    if (resetCursor) {
        m_lists[m_page].ResetCursor();
        m_item = 0;
    }
    m_lists[m_page].SetCurrentSelected(active);
    if (active)
        SpeakItemGuide();
    SetFooterGuides();
}

// Leaves the list's own cursor alone; SetActive with resetCursor brings it into line with m_item.
// A category out of range changes nothing.
void OptionPageController::SelectPage(int32_t category)
{
    if (category < 0 || category >= kOptionPageCount)
        return;
    m_page = category;
    m_item = 0;
}

// Ends a finished save: until this runs, m_state stays on the saved state and the save button
// still counts as focused.
void OptionPageController::ResetState()
{
    m_state = kStateIdle;
    m_saveFocused = 0;
}

int32_t OptionPageController::GetPageChangedWord(int32_t page) const
{
    return page >= 0 && page < kOptionPageCount ? m_changed[page] : 0;
}

bool OptionPageController::AnyPageChanged() const
{
    for (const int32_t changed : m_changed)
        if (changed != 0)
            return true;
    return false;
}

// Drops the focus but neither commits nor reverts the rows. Edits and the page's changed word
// survive, so AnyPageChanged can still report them from the category list.
void OptionPageController::LeavePage()
{
    m_pageActive = 0;
    m_state = kStateIdle;
    m_lists[m_page].ResetCursor();
    m_lists[m_page].SetCurrentSelected(false);
    m_item = 0;
    SetFooterGuides();
    m_saveFocused = 0;
    m_saveAnim.SetFocused(false);
}

// Moves the focus from the save button back to the rows: to the last one when coming upwards, to
// the first when going down. An empty list just has its cursor reset.
void OptionPageController::FocusList(bool last)
{
    PlaySeCursor();
    m_saveFocused = 0;
    Common::UI::game_ElementList& list = m_lists[m_page];
    const std::vector<Common::UI::game_ElementBase*>* items = list.GetElements();
    const uint32_t count = items ? uint32_t(items->size()) : 0;
    if (last && count > 0)
        list.SetCursor(count - 1, false);
    else
        list.ResetCursor();
    list.SetCurrentSelected(true);
    // Brought level with the list's cursor here, so that HandleListInput does not see a move next
    // frame and speak the guide a second time.
    m_item = int32_t(list.GetCursorIndex());
    SpeakItemGuide();
    m_saveAnim.SetFocused(false);
}

void OptionPageController::HandleListInput()
{
    Common::UI::game_ElementList& list = m_lists[m_page];
    game_SettingElement* current = GetCurrentElement();
    // While a row is pressed or decided, the elements alone are updated; the cursor and the save
    // button's focus wait until it is done.
    if (current && (current->IsPressed() || current->IsDecided())) {
        list.UpdateElements();
        return;
    }
    const KeyConfigInput& in = GetKeyConfigInput();
    const int32_t pad = GetOptionServices().mainPad();
    const std::vector<Common::UI::game_ElementBase*>* items = list.GetElements();
    const uint32_t count = items ? uint32_t(items->size()) : 0;
    const uint32_t cursor = list.GetCursorIndex();
    // Going down accepts key repeat, so holding the key runs through the rows onto the save
    // button: with 3 rows it happens at cursor 2. Going up from the first row needs a fresh press.
    // count is unsigned, hence the zero test before count - 1.
    const bool downFromLast = count > 0 && cursor == count - 1 && in.repeat(pad, kCodeDown);
    const bool upFromFirst = cursor == 0 && in.trigger(pad, kCodeUp);
    if ((downFromLast || upFromFirst) && m_page < kEditablePageCount) {
        m_saveFocused = 1;
        if (current)
            current->SetSelect(false);
        PlaySeCursor();
        Speak(kSaveButtonGuide);
        m_saveAnim.SetFocused(true);
        return;
    }
    // The rows hold this word's address, so it is zeroed right before they update; a flag from an
    // earlier frame would otherwise outlive a value that was put back.
    m_changed[m_page] = 0;
    list.Update(pad);
    if (int32_t(list.GetCursorIndex()) != m_item) {
        m_item = int32_t(list.GetCursorIndex());
        SpeakItemGuide();
    }
}

void OptionPageController::UpdateActive()
{
    if (m_page >= kEditablePageCount) {
        // LeavePage sets the state to idle, so the request state has to be written after it.
        LeavePage();
        m_state = m_page == kPageActionKeys ? kStateActionKeys
                  : m_page == kPageMenuKeys ? kStateMenuKeys
                  : m_page == kPagePrivacy  ? kStatePrivacy
                                            : kStateLicence;
        return;
    }
    const KeyConfigInput& in = GetKeyConfigInput();
    const int32_t pad = GetOptionServices().mainPad();
    // Taken before the input is handled, since FocusList may clear m_saveFocused during this same
    // frame.
    const bool onSaveButton = m_saveFocused != 0;
    if (onSaveButton) {
        m_saveAnim.Update();
        if (in.repeat(pad, kCodeUp)) {
            FocusList(true);
        } else if (in.trigger(pad, kCodeDown)) {
            FocusList(false);
        } else if (in.trigger(pad, kCodeDecide)) {
            PlaySeConfirm();
            if (m_page == kPageDisplay && IsDisplayChanged()) {
                m_saveAnim.Press();
                m_state = kStateDisplayApply;
                return;
            }
            // SavePage takes the focus off the animation, so Press comes after it; kStateSavePress
            // then waits for as long as the animation reports kPressed.
            SavePage(m_page);
            m_saveAnim.Press();
        }
    } else {
        HandleListInput();
    }
    // The input above may already have started a save; cancel, North and Start must not act on top
    // of it in the same frame.
    if (m_state != kStateActive)
        return;
    if (in.trigger(pad, kCodeCancel)) {
        // Leaving with an edited display mode also asks for confirmation first, instead of keeping
        // the edit as other pages do.
        if (m_page == kPageDisplay && IsDisplayChanged()) {
            PlaySeDecide();
            m_state = kStateDisplayApply;
            return;
        }
        LeavePage();
        PlaySeDecide();
        return;
    }
    if (in.trigger(pad, kCodeNorth)) {
        PlaySeConfirm();
        // Rebuilt from the rows: the page counts as changed if a default differs from the
        // committed value, so resetting a page already saved with its defaults leaves 0.
        m_changed[m_page] = 0;
        for (int32_t i = 0; game_SettingElement* row = GetElement(m_page, i); ++i) {
            row->ResetToDefault();
            m_changed[m_page] |= row->GetWorkingValue() != row->GetCommitted() ? 1 : 0;
        }
        return;
    }
    if (in.trigger(pad, kCodeStart)) {
        PlaySeConfirm();
        if (m_page == kPageDisplay && IsDisplayChanged()) {
            m_state = kStateDisplayApply;
            return;
        }
        // Start saves from any row; the focus is moved to the button so that the press is seen
        // there.
        m_saveFocused = 1;
        SavePage(m_page);
        m_saveAnim.Press();
        m_lists[m_page].SetCurrentSelected(false);
        return;
    }
    // A decided row on the System page asks for the whole-record save. The value of onSaveButton
    // from the start of the frame keeps a press on the button from counting as one on the row.
    if (m_page == kPageSystem && !onSaveButton) {
        game_SettingElement* current = GetCurrentElement();
        if (current && current->IsDecided()) {
            m_state = kStateSavePress;
            m_nextState = kStateConfirmSave;
        }
    }
}

void OptionPageController::SavePage(int32_t page)
{
    // Read before the rows commit, because the comparison below needs the language from before the
    // save.
    const int32_t language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
    for (int32_t i = 0; game_SettingElement* row = GetElement(page, i); ++i)
        row->Commit();
    GetOptionServices().startSave();
    std::fprintf(stderr, "option: page %d saved\n", page);
    m_state = kStateSavePress;
    m_saveAnim.SetFocused(false);
    const bool languageChanged = GetRecordWord(*GetSystemData(), SaveOption::kLanguage) != language;
    if (!languageChanged)
        m_nextState = kStateSaved;
    else if (m_pageActive)
        m_nextState = kStateSavedLanguage;
    else
        m_state = kStateSavedLanguage;
}

// Each call to SavePage sets m_state again, so afterwards the state reflects the last page alone.
void OptionPageController::SaveAll()
{
    for (int32_t page = 0; page < kEditablePageCount; ++page)
        SavePage(page);
}

void OptionPageController::RestoreAll()
{
    for (int32_t page = 0; page < kOptionPageCount; ++page)
        for (int32_t i = 0; game_SettingElement* row = GetElement(page, i); ++i)
            row->Revert();
}

OptionDisplayWords OptionPageController::SavedDisplay() const
{
    OptionDisplayWords w;
    for (int32_t i = 0; i < 5; ++i)
        w.words[i] = GetRecordWord(*GetSystemData(), kDisplayBlock + 4 * i);
    return w;
}

// Starts from the saved words and lays the Display page's rows over them, so a word without a row
// keeps its saved value. Word 0 and rows outside the block, index -1, are skipped.
OptionDisplayWords OptionPageController::CollectDisplayValues() const
{
    OptionDisplayWords w = SavedDisplay();
    for (int32_t i = 0; const game_SettingElement* row = GetElement(kPageDisplay, i); ++i) {
        const int32_t index = DisplayIndex(row->GetSaveWord());
        if (index >= 1)
            w.words[index] = row->GetStoredValue();
    }
    return w;
}

// Compares words 1 to 4; an edit to word 0 alone needs no confirmation and is saved directly.
bool OptionPageController::IsDisplayChanged() const
{
    const OptionDisplayWords saved = SavedDisplay(), current = CollectDisplayValues();
    for (int32_t i = 1; i < 5; ++i)
        if (saved.words[i] != current.words[i])
            return true;
    return false;
}

void OptionPageController::ApplyDisplayMode(const OptionDisplayWords& words)
{
    GetOptionServices().applyDisplay(BuildOptionDisplaySettings(words));
}

// Works because trying a mode commits nothing: the record still holds the old words while the
// popup is open.
void OptionPageController::RevertDisplay()
{
    ApplyDisplayMode(SavedDisplay());
    for (int32_t i = 0; game_SettingElement* row = GetElement(kPageDisplay, i); ++i)
        row->SetWorkingValue(row->GetCommitted());
    std::fprintf(stderr, "option: display reverted\n");
}

void OptionPageController::UpdateDisplayConfirm()
{
    m_displayPopup->Update();
    if (m_displayPopup->IsShowing()) {
        // Counted from the popup's opening: at 10,999 ms it still waits, at 11,000 ms the old mode
        // returns.
        if (m_displayTimer.GetElapsed() >= kDisplayTimeoutMs) {
            m_displayPopup->ReleaseWindow();
            m_state = kStateActive;
            RevertDisplay();
        }
        return;
    }
    if (m_displayPopup->GetAnswer() == 1) {
        SavePage(m_page);
        return;
    }
    m_state = kStateActive;
    RevertDisplay();
}

int32_t OptionPageController::Update()
{
    switch (m_state) {
    case kStateActive:
        UpdateActive();
        break;
    case kStateSavePress:
        m_saveAnim.Update();
        if (m_saveAnim.GetState() != SelectFocusAnim::kPressed) {
            // SetActive writes idle into m_state, so the next state is stored after it. The cursor
            // is kept for the save question alone, since the player comes back to that row.
            SetActive(false, m_nextState != kStateConfirmSave);
            m_state = m_nextState;
        }
        break;
    case kStateDisplayApply: {
        ApplyDisplayMode(CollectDisplayValues());
        m_displayPopup->SetMessage("Option_Display_Apply", "GB_Yes", "GB_No", 0);
        m_displayPopup->Open();
        m_displayTimer.Restart();
        m_state = kStateDisplayConfirm;
        break;
    }
    case kStateDisplayConfirm:
        UpdateDisplayConfirm();
        break;
    default:
        break;
    }
    return m_state;
}

} // namespace Scene::Options
