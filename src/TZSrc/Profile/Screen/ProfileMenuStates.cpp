/*
 * Moves a cursor through the top menu and the edit menu and opens the page that belongs to the
 * chosen item. Both cursors live in the shared model, and the pages and guide lines are arrays
 * indexed by them. A decision first waits some frames, then Act checks the item and opens its
 * page, either at once by a push or after a closing wait. The edit menu works on the store's
 * uncommitted data: each way out either commits it, reverts it or has found it unchanged, and all
 * end in Close.
 */
#include "TZSrc/Profile/Screen/ProfileMenuStates.h"

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/Profile/Screen/ProfileInfoStates.h"
#include "TZSrc/Profile/Screen/ProfilePopups.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"

namespace Scene::Profile {

namespace {

using C = ControllerService;

// Parameters of the kCursor event. The value 0 is sent as well, to bring the current item back to
// its focused state.
constexpr int32_t kParamMoved = 1, kParamDecided = 2;
// The footer's glyphs.
constexpr int32_t kGlyphDecide = 0, kGlyphBack = 2;
// Positions in MenuState's pages and guideLines, so a change of order there has to be made here
// too. The history has no name and is the default case in Act.
constexpr int32_t kTopEdit = 0, kTopTitles = 1;

WaitState& Wait(C& c) { return c.GetStates().GetWait(); }

// Up and down: no wrap on an auto-repeat at either end.
bool MoveMenuCursor(C& c, uint8_t& cursor, int32_t last, int16_t direction, bool newlyPressed)
{
    // With last at 2, holding down on item 2 stops here without sound or event, while a fresh
    // press goes on to MoveCursor. The result tells the caller whether to speak the new item's
    // guide line.
    if (!newlyPressed && ((cursor == 0 && direction < 0) || (cursor >= last && direction > 0)))
        return false;
    cursor = c.MoveCursor(cursor, direction, 0, last);
    c.SetEvent(ProfileEvent::kCursor, kParamMoved);
    c.PlaySound(C::kSoundCursor);
    return true;
}

// A refused item puts its focus animation back.
void Refuse(C& c, int32_t page)
{
    c.RefuseUnbuiltPage(page);
    c.SetEvent(ProfileEvent::kCursor, 0);
}

} // namespace

// ---- The top menu ------------------------------------------------------------------------

MenuState::MenuState(ControllerService& controller)
    : State(controller), pages{C::kPageEdit, C::kPageTitles, C::kPageHistory},
      guideLines{"GC_Profile_0", "GC_Profile_1", "GC_Profile_2"}, selectedPage(pages[0])
{
}

int32_t MenuState::GetCursor() const { return m_model.topCursor; }

void MenuState::Enter()
{
    State::Enter();
    ProfileScreenHost& host = m_controller.GetHost();
    host.BindNamedObject(ProfileSlot::kMenu, "ProfileMenu");
    host.BindNamedObject(ProfileSlot::kWindow, "ProfileWindow");
    m_controller.SetFooterGuides({{"GB_ReturnMainMenu", kGlyphBack}, {"GB_Decide", kGlyphDecide}});
    m_handlers.onDecide = [this] { OnDecide(); };
    m_handlers.onVertical = [this](int16_t direction, bool newlyPressed) {
        if (!MoveMenuCursor(m_controller, m_model.topCursor, kItems - 1, direction, newlyPressed))
            return;
        m_controller.Speak(guideLines[m_model.topCursor]);
        selectedPage = pages[m_model.topCursor];
    };
    // Cleared here and set to 1 in the edit menu's Enter, so it tells which of the two menus was
    // entered last.
    m_model.editMenuCursor = 0;
    m_model.menuActive = 1;
    // Makes the first Update after each Enter send the cursor and card events, once the objects
    // bound above are in place.
    firstFrame = 1;
    // A tutorial whose images could not be loaded is skipped for this visit: pushing it
    // again would only pop it again the next frame.
    if (!host.IsProfileTutorialFlagSet() && m_controller.GetStates().GetTutorial().IsAvailable()) {
        if (m_controller.PushPage(C::kPageTutorial))
            m_controller.ActivatePage();
    } else if (m_controller.GetPreviousPage() != C::kPageNone) {
        // Spoken only when another page came before; on the very first opening the menu stays
        // silent.
        m_controller.Speak(guideLines[m_model.topCursor]);
    }
}

void MenuState::Update()
{
    if (firstFrame) {
        firstFrame = 0;
        m_controller.SetEvent(ProfileEvent::kCursor, 0);
        m_controller.SetEvent(ProfileEvent::kCard, 0);
    }
    // The modulo keeps the index inside the array. Set before the base update, so that it sees the
    // page under the cursor in the same frame.
    nextPage = pages[m_model.topCursor % kItems];
    State::Update();
}

// Act reads the cursor again when the wait ends, not the item at the time of the key press.
void MenuState::OnDecide()
{
    WaitState& wait = Wait(m_controller);
    wait.WaitFrames(kDecideFrames);
    wait.ExitStay([this] { Act(); });
    m_controller.SetEvent(ProfileEvent::kCursor, kParamDecided);
    m_controller.PlaySound(C::kSoundDecide);
}

void MenuState::Act()
{
    const int32_t item = m_model.topCursor % kItems;
    ProfileScreenHost& host = m_controller.GetHost();
    // The title list can be looked at offline; it shows its own notice when a title is chosen
    // there. The other two items stop here, and the notice's callback refocuses the item.
    if (!m_controller.IsOnline() && item != kTopTitles) {
        ControllerService& c = m_controller;
        c.GetStates().GetConfirm().Open(
            ConfirmPopupState::kKindNotice, [&c](int32_t) { c.SetEvent(ProfileEvent::kCursor, 0); },
            item == kTopEdit ? "Common_Offline_NotEditing" : "Common_Offline_NotChecked");
        return;
    }
    if (!m_controller.IsPageBuilt(pages[item])) {
        Refuse(m_controller, pages[item]);
        return;
    }
    WaitState& wait = Wait(m_controller);
    switch (item) {
    case kTopEdit:
        // Popped again in SubMenuState::Close, so each opening of the edit menu needs exactly one
        // close.
        host.PushHeaderImage("Profile_HeaderSubText_00.hip");
        wait.WaitFrames(kCloseFrames);
        // The edit page is pushed at once below, while the old menu object is kept for
        // kCloseFrames so that its closing can still be seen.
        wait.ExitStay([&host] { host.ReleaseNamedObject(ProfileSlot::kMenu); });
        m_controller.SetEvent(ProfileEvent::kOpen, 5);
        if (m_controller.PushPage(pages[item]))
            m_controller.ActivatePage();
        break;
    case kTopTitles:
        m_controller.SetEvent(ProfileEvent::kSubPage, 3);
        wait.WaitFrames(kCloseFrames);
        // Unlike the edit menu, this page is entered only when the wait ends. Until then the lines
        // below have bound its object and set the way it is opened.
        wait.ExitToPage(pages[item], nullptr);
        host.BindNamedObject(ProfileSlot::kTitleList, "TitleList");
        // Must be set before the list is entered: TitleListState reads it to choose the remembered
        // cursor and to decide between asking and closing at once.
        m_model.titleListEditable = 0;
        m_model.menuActive = 0;
        m_controller.PlaySound(C::kSoundWindow);
        break;
    default:
        wait.WaitFrames(kCloseFrames);
        // Both objects are bound again by MatchHistoryState::OnBack, which also releases the
        // history object bound below.
        wait.ExitStay([&host] {
            host.ReleaseNamedObject(ProfileSlot::kMenu);
            host.ReleaseNamedObject(ProfileSlot::kWindow);
        });
        host.BindNamedObject(ProfileSlot::kHistory, "MatchingHistoryWindow");
        m_controller.SetEvent(ProfileEvent::kOpen, 0);
        m_controller.SetEvent(ProfileEvent::kCard, 6);
        if (m_controller.PushPage(pages[item]))
            m_controller.ActivatePage();
        break;
    }
}

// ---- The edit menu -----------------------------------------------------------------------

SubMenuState::SubMenuState(ControllerService& controller)
    : State(controller), pages{C::kPageNone, C::kPageCharacters, C::kPageTitles, C::kPagePlayTime, C::kPageTags,
                               C::kPageNone},
      guideLines{"GC_ProfileEdit_0", "GC_ProfileEdit_1", "GC_ProfileEdit_2",
                 "GC_ProfileEdit_3", "GC_ProfileEdit_4", "GC_Setting_Save"}
{
}

int32_t SubMenuState::GetCursor() const { return m_model.editCursor; }

void SubMenuState::OnFirstEnter()
{
    m_controller.Speak("GC_ProfileEdit_Default");
    // Reset here and not in Enter, so returning from a sub-page keeps the item the player was on.
    m_model.editCursor = 0;
}

void SubMenuState::Enter()
{
    State::Enter();
    m_controller.GetHost().BindNamedObject(ProfileSlot::kEditMenu, "EditMenu");
    m_controller.SetFooterGuides({{"GB_Return", kGlyphBack}, {"GB_Decide", kGlyphDecide}});
    m_handlers.onDecide = [this] { OnDecide(); };
    m_handlers.onVertical = [this](int16_t direction, bool newlyPressed) {
        if (MoveMenuCursor(m_controller, m_model.editCursor, kItems - 1, direction, newlyPressed))
            m_controller.Speak(guideLines[m_model.editCursor]);
    };
    // Start saves from any item: the cursor jumps to the save item, which is then decided.
    m_handlers.onKey5 = [this] {
        // MoveCursor takes a step, not a target: from item 1 the step is kItemSave - 1, and from
        // the save item itself it is 0.
        m_model.editCursor = m_controller.MoveCursor(m_model.editCursor, kItemSave - m_model.editCursor, 0, kItemSave);
        m_controller.SetEvent(ProfileEvent::kCursor, kParamMoved);
        m_controller.PlaySound(C::kSoundCursor);
        m_controller.Speak("GC_Setting_Save");
        WaitState& wait = Wait(m_controller);
        // One frame lies between the jump and the decision, so the moved event is not followed by
        // the decided event in the same frame.
        wait.WaitFrames(1);
        wait.ExitStay([this] { OnDecide(); });
    };
    m_controller.SetEvent(ProfileEvent::kCursor, 0);
    m_model.editMenuCursor = 1;
    m_model.menuActive = 1;
}

void SubMenuState::Update()
{
    nextPage = pages[m_model.editCursor % kItems];
    State::Update();
}

// Drops unsaved changes without asking, unlike OnBack, as an interrupt does not wait for an
// answer.
bool SubMenuState::Interrupt(int32_t)
{
    Discard();
    return true;
}

void SubMenuState::OnDecide()
{
    WaitState& wait = Wait(m_controller);
    wait.WaitFrames(MenuState::kDecideFrames);
    wait.ExitStay([this] { Act(); });
    m_controller.SetEvent(ProfileEvent::kCursor, kParamDecided);
    m_controller.PlaySound(C::kSoundDecide);
}

void SubMenuState::Act()
{
    const int32_t item = m_model.editCursor % kItems;
    // Handled before the page checks, because saving has no page of its own.
    if (item == kItemSave) {
        Save();
        return;
    }
    // The name's entry in pages is kPageNone, so its real page is put in here; nextPage in Update
    // still gets the array's value.
    const int32_t page = item == kItemName ? int32_t(C::kPageNameEdit) : pages[item];
    if (!m_controller.IsPageBuilt(page)) {
        Refuse(m_controller, page);
        return;
    }
    ProfileScreenHost& host = m_controller.GetHost();
    WaitState& wait = Wait(m_controller);
    switch (item) {
    // Both lists open after the closing wait. The objects bound here are released by the Close of
    // the list's own state.
    case kItemFavourite:
    case kItemTitle:
        m_controller.SetEvent(ProfileEvent::kSubPage, 3);
        wait.WaitFrames(MenuState::kCloseFrames);
        wait.ExitToPage(page, nullptr);
        if (item == kItemFavourite) {
            host.BindNamedObject(ProfileSlot::kCharacterList, "FerroluneList");
        } else {
            host.BindNamedObject(ProfileSlot::kTitleList, "TitleList");
            m_model.titleListEditable = 1;
        }
        m_controller.PlaySound(C::kSoundWindow);
        break;
    default:
        if (m_controller.PushPage(page))
            m_controller.ActivatePage();
        break;
    }
    // Reached only when the item was neither the save item nor refused. Enter sets menuActive
    // again on the way back.
    m_model.menuActive = 0;
    resume = 1;
}

// Commits, redraws the plate and card, and closes only when the store's job queue is empty, so the
// menu stays up during the save.
void SubMenuState::Save()
{
    Store& store = m_controller.GetStore();
    store.SetAutoSaveMode(0);
    store.CommitWithTimestamp(false);
    m_controller.RefreshTitlePlate();
    m_controller.SetEvent(ProfileEvent::kCard, 0);
    WaitState& wait = Wait(m_controller);
    wait.WaitWhile([&store] { return !store.GetJobs().empty(); });
    wait.ExitStay([this] {
        m_controller.GetHost().Note("saved");
        Close();
    });
}

void SubMenuState::Discard()
{
    // Reverted first, so that the title plate and the card are refreshed from the restored values.
    m_controller.GetStore().Revert();
    m_controller.RefreshTitlePlate();
    m_controller.SetEvent(ProfileEvent::kCard, 0);
    Close();
}

// The page below is activated straight away; only the release of the edit menu's object waits for
// kCloseFrames. The wait's lambda holds the host alone and needs nothing of this popped page.
void SubMenuState::Close()
{
    m_controller.PopPage();
    m_controller.ActivatePage();
    ProfileScreenHost& host = m_controller.GetHost();
    host.PopHeaderImage();
    WaitState& wait = Wait(m_controller);
    wait.WaitFrames(MenuState::kCloseFrames);
    wait.ExitStay([&host] { host.ReleaseNamedObject(ProfileSlot::kEditMenu); });
    m_controller.SetEvent(ProfileEvent::kClose, 5);
}

void SubMenuState::OnBack()
{
    // With nothing changed there is nothing to ask.
    if (m_controller.GetStore().IsUnchanged()) {
        Close();
    } else {
        m_controller.GetStates().GetConfirm().Open(ConfirmPopupState::kKindSaveQuestion,
                                                   [this](int32_t answer) {
                                                       // An answer other than save or discard does nothing,
                                                       // so the edit menu stays open with its changes.
                                                       if (answer == ConfirmPopupState::kAnswerSave)
                                                           Save();
                                                       else if (answer == ConfirmPopupState::kAnswerDiscard)
                                                           Discard();
                                                   },
                                                   "Profile_confirm");
    }
    m_controller.PlaySound(C::kSoundBack);
}

} // namespace Scene::Profile
