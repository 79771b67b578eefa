/*
 * Each page fills m_handlers in Enter and leaves its key presses to them, while its window moves
 * the list in Update. Anything that must come later goes through the shared wait state: a frame
 * count or a condition on the store's jobs, then a lambda that stays on the page or pops it.
 * enterFlag is raised while such a step is pending and is passed to the window with each update.
 * Named objects that a menu bound before opening a page are released in that page's closing step,
 * so binding and release sit in different classes.
 */
#include "TZSrc/Profile/Screen/ProfileListStates.h"

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/ProfileStore.h"
#include <cstdio>

#include "QXLib/Core/QX_UserID.h"
#include "TZSrc/Profile/Screen/CharacterListWindow.h"
#include "TZSrc/Profile/Screen/MatchHistoryWindow.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/Profile/Screen/ProfilePopups.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"
#include "TZSrc/Profile/Title/TitleListWindow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Profile {

namespace {

// Gives 0 when the window has no list, so a caller must still check the index against the number
// of titles.
uint32_t TitleCursorIndex(const TitleListWindow& window)
{
    return window.List() ? window.List()->GetCursorIndex() : 0;
}

} // namespace

// ---- The title list ------------------------------------------------------------------------

TitleListState::TitleListState(ControllerService& controller)
    : State(controller), m_window(std::make_unique<TitleListWindow>())
{
    // The window is built before its counts are read. Flag 0 needs an exact match, flag 1 only
    // that the earned bonus count is not above the stored one: with 5 stored and 4 earned, flag 0
    // would be 0 but flag 1 would be 1.
    m_window->Build();
    const SaveProfileSection& seen = *m_model.profile;
    m_model.titleListFlags[0] = seen.titleListByte == m_window->EarnedCount() ? 1 : 0;
    m_model.titleListFlags[1] = m_window->EarnedBonusCount() <= seen.titleListValue ? 1 : 0;
}

TitleListState::~TitleListState()
{
    if (m_window)
        m_window->Release();
}

bool TitleListState::IsEditWay() const { return m_model.titleListEditable != 0; }

// Order matters here: the difference to the last visit is taken first, then the tab is selected,
// and only then are the new counts recorded.
void TitleListState::Enter()
{
    State::Enter();
    Store& store = m_controller.GetStore();
    SaveProfileSection& profile = *m_model.profile;
    if (m_model.titleListFlags[0] == 0) {
        // Only titles earned since the last visit count; a count that went down (a title
        // lost) adds nothing, so that the same titles are not counted again when regained.
        const int32_t d = int32_t(m_window->EarnedCount()) - int32_t(profile.titleListByte);
        // With 10 recorded and 13 earned, d is 3 and each of the three achievements advances by 3.
        // The signed casts turn 13 recorded and 10 earned into -3, which is skipped.
        if (d > 0)
            for (const int32_t n : kTitleAchievements)
                CSaveDataManager::GetInstance()->AddAchievementProgress(n, d);
    }
    // The two ways keep separate cursors and tabs, written by Close, so leaving the list from one
    // menu does not move the position remembered for the other.
    if (IsEditWay())
        m_window->SelectTab(profile.titleId, editWayCursor, editWayTab, true);
    else
        m_window->SelectTab(profile.titleId, viewWayCursor, viewWayTab, false);
    // Recorded only now, because the old count was the base of the difference above. Setting both
    // flags afterwards keeps a second Enter on this object from adding the same titles again.
    store.SetTitleListByte(m_window->EarnedCount());
    store.SetTitleListValue(m_window->EarnedBonusCount());
    m_model.titleListFlags[0] = m_model.titleListFlags[1] = 1;
    // Keys stay off until the store's job queue is empty. The wait's exit is what turns them on
    // again, so the two must be kept together.
    m_handlers.disabled = 1;
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitWhile([&store] { return !store.GetJobs().empty(); });
    wait.ExitStay([this] { m_handlers.disabled = 0; });
    m_handlers.onDecide = [this] { OnDecide(); };
    // The list moves its own cursor; the objects only hear of it.
    m_handlers.onVertical = [this](int16_t, bool) { m_controller.SetEvent(ProfileEvent::kClosing, 0); };
    m_handlers.onKey11 = [this] { m_window->OpenTabPopup(); };
    m_controller.SetEvent(ProfileEvent::kSubPage, 0);
}

void TitleListState::Update()
{
    // While the tab popup or the confirm popup is up the base update is skipped, so the page does
    // not react as well. The window is still updated below, since it drives its own popup.
    if (!m_window->IsPopupOpen() && !m_controller.GetStates().GetConfirm().IsPopupActive())
        State::Update();
    if (m_window->UpdateInput(enterFlag != 0))
        m_controller.SetEvent(ProfileEvent::kSubPage, 0);
}

int32_t TitleListState::GetListMode() const { return m_window->CurrentTab(); }

void TitleListState::OnDecide()
{
    if (!m_window->TryDecide()) {
        m_controller.PlaySound(ControllerService::kSoundRefused);
        return;
    }
    // On the edit way the row is marked at once. On the other way the mark waits for the answer to
    // the question in Choose.
    if (IsEditWay())
        m_window->ChooseCurrentRow();
    enterFlag = 1;
    m_controller.PlaySound(ControllerService::kSoundDecide);
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kDecideFrames);
    wait.ExitStay([this] { Choose(); });
}

// Runs kDecideFrames after the decision. Offline it ends in a notice, on the edit way it sets the
// title and closes, otherwise it asks first.
void TitleListState::Choose()
{
    ConfirmPopupState& confirm = m_controller.GetStates().GetConfirm();
    if (!m_controller.IsOnline()) {
        confirm.Open(ConfirmPopupState::kKindNotice, [](int32_t) {}, "Common_Offline_NotEditing");
        m_window->SelectCurrentRow();
        // Lowered again because the page stays open after the notice; left at 1, the window would
        // go on being updated as if a step were pending.
        enterFlag = 0;
        return;
    }
    const std::vector<uint16_t>& ids = m_window->TitleIds();
    const uint32_t index = TitleCursorIndex(*m_window);
    // An index outside the list becomes -1. An empty list, for instance, gives index 0 against
    // size 0.
    const int32_t title = index < ids.size() ? int32_t(ids[index]) : -1;
    if (IsEditWay()) {
        m_controller.SetTitleId(title);
        Close();
        return;
    }
    // The title is captured by value, so the answer applies to the row that was asked about,
    // whatever the cursor does meanwhile.
    confirm.Open(ConfirmPopupState::kKindYesNo,
                 [this, title](int32_t answer) {
                     Store& store = m_controller.GetStore();
                     if (answer == 1) {
                         m_controller.SetTitleId(title);
                         store.CommitWithTimestamp(false);
                         m_window->ChooseCurrentRow();
                     }
                     // Reached for every answer: a refusal changes no title but still has to
                     // select the row again and lower enterFlag. After a yes, this also holds the
                     // list until the commit's jobs are done.
                     WaitState& wait = m_controller.GetStates().GetWait();
                     wait.WaitWhile([&store] { return !store.GetJobs().empty(); });
                     wait.ExitStay([this] {
                         m_window->SelectCurrentRow();
                         enterFlag = 0;
                     });
                 },
                 "Profile_confirm_title");
}

void TitleListState::OnBack()
{
    Close();
    enterFlag = 1;
    m_controller.PlaySound(ControllerService::kSoundBack);
}

// An open popup takes the interrupt for itself: it is released, the page stays and the result is
// false. Without a popup the page starts to close and the result is true.
bool TitleListState::Interrupt(int32_t)
{
    if (m_window->IsPopupOpen()) {
        m_window->ReleasePopupWindow();
        return false;
    }
    Close();
    return true;
}

// Stores cursor and tab under the way the page was opened, so titleListEditable must still hold
// the value it had in Enter.
void TitleListState::Close()
{
    const uint16_t cursor = uint16_t(TitleCursorIndex(*m_window));
    if (IsEditWay()) {
        editWayCursor = cursor;
        editWayTab = m_window->CurrentTab();
    } else {
        viewWayCursor = cursor;
        viewWayTab = m_window->CurrentTab();
    }
    ProfileScreenHost& host = m_controller.GetHost();
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kCloseFrames);
    // The lambda captures the host alone and so touches no member of this page when it is being
    // popped.
    wait.ExitPop([&host] { host.ReleaseNamedObject(ProfileSlot::kTitleList); });
    m_controller.SetEvent(ProfileEvent::kSubPage, 4);
}

} // namespace Scene::Profile

namespace Scene::Profile {

// ---- The favourite character list ------------------------------------------------------

FerroluneListState::FerroluneListState(ControllerService& controller)
    : State(controller), m_window(std::make_unique<CharacterListWindow>())
{
    m_window->Init(m_model.profile->favouriteCharacter);
}

FerroluneListState::~FerroluneListState()
{
    if (m_window)
        m_window->Release();
}

void FerroluneListState::Enter()
{
    State::Enter();
    // Marks left from a visit that was not confirmed go: the saved favourite is ticked.
    m_window->FocusFavourite(m_model.profile->favouriteCharacter);
    // Key 5 confirms whatever is ticked now, while a decision first ticks the row under the
    // cursor.
    m_handlers.onKey5 = [this] { Confirm(); };
    m_handlers.onShoulder = [this](int16_t direction, bool newlyPressed) {
        // A tab change that the window turns down gives neither sound nor event.
        if (!m_window->ChangeTab(direction, newlyPressed))
            return;
        m_controller.SetEvent(ProfileEvent::kSubPage, 0);
        m_controller.PlaySound(ControllerService::kSoundCursor);
    };
    m_handlers.onKey11 = [this] { m_window->OpenSortPopup(); };
    m_handlers.onDecide = [this] { OnDecide(); };
    m_handlers.onVertical = [this](int16_t, bool) { m_model.previousCursor = 0; };
}

void FerroluneListState::Update()
{
    if (!m_window->IsSortPopupOpen())
        State::Update();
    if (m_window->Update(enterFlag != 0))
        m_controller.SetEvent(ProfileEvent::kSubPage, 0);
}

int32_t FerroluneListState::GetListMode() const
{
    // Direction is the low part and the sort key counts double: name order going down gives 1 + 2
    // * 1 = 3.
    return (m_window->Ascending() ? 0 : 1) + 2 * m_window->SortByName();
}

void FerroluneListState::OnDecide()
{
    if (!m_window->ChooseCurrent()) {
        m_controller.PlaySound(ControllerService::kSoundRefused);
        return;
    }
    if (game_FerroluneListElement* row = m_window->CurrentRow())
        row->OnCancel();
    Confirm();
}

// Takes the ticked character into the model's profile; nothing is committed to the store here.
// Close runs from this wait's exit and starts a wait of its own, so the page leaves after 15 and
// then 7 frames.
void FerroluneListState::Confirm()
{
    m_model.profile->favouriteCharacter = m_window->Favourite();
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kConfirmFrames);
    wait.ExitStay([this] { Close(); });
    m_controller.SetEvent(ProfileEvent::kClosing, 2);
    enterFlag = 1;
    m_controller.PlaySound(ControllerService::kSoundDecide);
}

void FerroluneListState::Close()
{
    ProfileScreenHost& host = m_controller.GetHost();
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kCloseFrames);
    wait.ExitPop([&host] { host.ReleaseNamedObject(ProfileSlot::kCharacterList); });
    m_controller.SetEvent(ProfileEvent::kCard, 0);
    m_controller.SetEvent(ProfileEvent::kSubPage, 4);
    enterFlag = 1;
}

void FerroluneListState::OnBack()
{
    // The profile's favourite is not written on this path, so a tick made without confirming has
    // no effect.
    Close();
    m_controller.PlaySound(ControllerService::kSoundBack);
}

bool FerroluneListState::Interrupt(int32_t)
{
    if (m_window->IsSortPopupOpen()) {
        m_window->ReleasePopupWindow();
        return false;
    }
    Close();
    return true;
}

} // namespace Scene::Profile

namespace Scene::Profile {

// ---- The match history -----------------------------------------------------------------

MatchHistoryState::MatchHistoryState(ControllerService& controller)
    : State(controller), m_window(std::make_unique<MatchHistoryWindow>())
{
    m_window->Init(m_model.useProfileNames != 0);
}

MatchHistoryState::~MatchHistoryState()
{
    if (m_window)
        m_window->Release();
}

void MatchHistoryState::Enter()
{
    State::Enter();
    m_handlers.onDecide = [this] { OnDecide(); };
    m_handlers.onKey11 = [this] { m_window->OpenFilter(); };
    // A direction of -1 asks for a move of -100 rows; staying inside the list is left to the
    // window.
    m_handlers.onJump = [this](int32_t direction) { m_window->MoveCursorBy(direction * kJumpRows); };
    // Coming back from a player card only selects the row again. Reloading here would lose the
    // list the player was in; clearing the flag lets the next ordinary Enter reload.
    if (returning) {
        if (game_MatchHistoryElement* row = m_window->CurrentRow())
            row->SetSelect(true);
        returning = 0;
        return;
    }
    ProfileScreenHost& host = m_controller.GetHost();
    // The flag keeps pushes and pops of the header paired, even if Enter runs again before OnBack
    // has popped it.
    if (!m_headerPushed) {
        host.PushHeaderImage("Profile_HeaderSubText_01.hip");
        m_headerPushed = 1;
    }
    m_controller.SetFooterGuides(
        {{"GB_JumpUp100", 24}, {"GB_JumpDown100", 26}, {"GB_Return", 2}, {"GB_Decide", 0}});
    m_window->Reload();
    // Reset with each reload, so that a new failure is told again.
    m_errorShown = 0;
    host.ReleaseNamedObject(ProfileSlot::kUserResource);
    m_controller.SetEvent(ProfileEvent::kSubPage, 0);
}

void MatchHistoryState::Update()
{
    if (!m_window->IsFilterOpen())
        State::Update();
    if (m_window->Update(enterFlag != 0))
        m_controller.SetEvent(ProfileEvent::kSubPage, 0);
    // Checked on each update, as the text can appear after Enter; without the flag the notice
    // would be pushed again every frame.
    if (m_window->GetErrorText()[0] != '\0' && !m_errorShown) {
        // Told once; its answer unwinds the screen to the top menu.
        m_errorShown = 1;
        // Copied into the model's fixed buffer, cut to its size if longer, so the notice does not
        // depend on the window keeping its text.
        std::snprintf(m_model.noticeMessage, sizeof m_model.noticeMessage, "%s", m_window->GetErrorText());
        std::snprintf(m_model.noticeButtonText, sizeof m_model.noticeButtonText, "%s", "MSGW_OK");
        ControllerService& c = m_controller;
        m_model.noticeCallback = [&c] { c.RequestReturnToTop(); };
        if (m_controller.PushPage(ControllerService::kPageNotice))
            m_controller.ActivatePage();
    }
}

int32_t MatchHistoryState::GetListMode() const { return m_window->GetFilter(); }

bool MatchHistoryState::Interrupt(int32_t)
{
    if (m_window->IsFilterOpen()) {
        m_window->ReleasePopupWindow();
        return false;
    }
    OnBack();
    return true;
}

void MatchHistoryState::OnDecide()
{
    game_MatchHistoryElement* row = m_window->CurrentRow();
    // There is no current row, as in an empty list: nothing is opened and the flag stays down.
    if (row == nullptr) {
        m_controller.PlaySound(ControllerService::kSoundRefused);
        return;
    }
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kDecideFrames);
    wait.ExitStay([this] {
        // By value: the history may be read again under a reference while the card is up.
        const QX_UserID* id = m_window->CurrentUserId();
        // A row without a user id is passed on as 0.
        m_model.selectedUserId = id ? id->ToU64() : 0;
        if (m_controller.PushPage(ControllerService::kPagePlayerInfo)) {
            m_controller.ActivatePage();
            returning = 1;
        }
    });
    row->OnCancel();
    enterFlag = 1;
    m_controller.PlaySound(ControllerService::kSoundDecide);
}

// The menu's objects are bound at once but the history's object goes only after kBackFrames, so
// both exist during the change. The base OnBack is also held until then.
void MatchHistoryState::OnBack()
{
    ProfileScreenHost& host = m_controller.GetHost();
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kBackFrames);
    wait.ExitStay([this, &host] {
        State::OnBack();
        if (m_headerPushed)
            host.PopHeaderImage();
        m_headerPushed = 0;
        // Undoes the release made in Enter.
        host.BindNamedObject(ProfileSlot::kUserResource, "UserResource");
        host.ReleaseNamedObject(ProfileSlot::kHistory);
    });
    host.BindNamedObject(ProfileSlot::kMenu, "ProfileMenu");
    host.BindNamedObject(ProfileSlot::kWindow, "ProfileWindow");
    m_controller.SetEvent(ProfileEvent::kSubPage, 4);
    enterFlag = 1;
}

} // namespace Scene::Profile
