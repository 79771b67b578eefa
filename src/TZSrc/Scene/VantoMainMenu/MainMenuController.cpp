/*
 * Runs the main menu as a state machine that Update advances by one step a frame, with drawing,
 * sound, input and scene changes going through a MainMenuHost. Setup builds the view and starts a
 * visit; once the fade is over, CheckVisitSteps works through registration, tutorial and rewards
 * before HandleInput takes the pad. A decided entry either leaves at once or goes through the
 * network flow and a profile sync, whose stored callback performs the leave. Update returns true
 * when the closing fade has finished, and Release gives back what the visit created.
 */
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Scene/SceneIds.h"

namespace Scene::VantoMainMenu {

namespace {

// The fallback is a plain MainMenuHost, built on first use and kept until the program ends.
MainMenuHost& DefaultHost()
{
    static MainMenuHost host;
    return host;
}

} // namespace

struct MainMenuController::Impl {
    using PopupHandler = int32_t (MainMenuController::*)();

    MainMenuCursor cursor;
    int32_t state = kStateEnter;
    // Run once when kStateProfileSync completes; it is moved out before the call, so it cannot
    // fire twice.
    std::function<void()> onSynced;
    // Counts frames of kStateProfileSync after the queue has emptied; the state ends when it
    // reaches waitLimit.
    int32_t waitCount = 0;
    int32_t waitLimit = 0;
    int32_t menuObjectId = 0;
    int32_t resourceObjectId = 0;
    bool viewBuilt = false;
    // The id of the popup on screen, -1 for none. Its handler is called after it closes and
    // returns the next state.
    int32_t popup = -1;
    PopupHandler popupHandler = nullptr;
    // Held only for a registration or a sync and released when either ends, or at the latest by
    // Release.
    std::unique_ptr<Scene::Profile::Store> profileStore;
    std::vector<int32_t> rewardCharacters;
    // Borrowed, not owned: a host that was set must outlive its use here. Null selects the default
    // host.
    MainMenuHost* host = nullptr;
    // The connect request of states 11 and 12 still to be posted (the ring refused it), and
    // whether the flow was seen away from flow 0 since it was posted.
    bool connectPending = false;
    bool flowSeenAway = false;
    // The unbuilt scene last named on stderr in this visit: choosing it again says nothing
    // more (a player, or a script, pressing decide on it again and again).
    int32_t unbuiltNamed = -1;

    MainMenuHost& H() { return host ? *host : DefaultHost(); }
};

MainMenuHost::~MainMenuHost() = default;

MainMenuController::MainMenuController() : m_impl(std::make_unique<Impl>()) {}

MainMenuController::~MainMenuController() = default;

void MainMenuController::SetHost(MainMenuHost* host) { m_impl->host = host; }
MainMenuCursor& MainMenuController::GetCursor() { return m_impl->cursor; }
int32_t MainMenuController::GetState() const { return m_impl->state; }
const std::vector<int32_t>& MainMenuController::GetRewardCharacters() const { return m_impl->rewardCharacters; }
// Null outside a registration or sync. The pointer is invalid once that work ends, so callers
// should not keep it.
Scene::Profile::Store* MainMenuController::GetProfileStore() const { return m_impl->profileStore.get(); }
int32_t MainMenuController::GetMenuObjectId() const { return m_impl->menuObjectId; }
int32_t MainMenuController::GetResourceObjectId() const { return m_impl->resourceObjectId; }
int32_t MainMenuController::GetWaitLimit() const { return m_impl->waitLimit; }
MainMenuView* MainMenuController::GetView() { return m_impl->H().GetView(); }

void MainMenuController::ResetCursor() { m_impl->cursor.Reset(); }

// Starts a visit by resetting the fields left from the last one. The object ids are overwritten
// without deleting anything, so Release has to end the previous visit first.
void MainMenuController::Setup()
{
    Impl& m = *m_impl;
    MainMenuHost& h = m.H();
    m.menuObjectId = m.resourceObjectId = 0;
    m.rewardCharacters.clear();
    m.popup = -1;
    m.popupHandler = nullptr;
    m.onSynced = nullptr;
    m.connectPending = m.flowSeenAway = false;
    m.unbuiltNamed = -1;
    // The fan reward: the bit goes on before the presentation, so it is offered once.
    if (h.GetFanCount() > kFanRewardThreshold && h.GetProgressByte(1) == 0) {
        h.SetProgressBit(1, 0);
        m.rewardCharacters.push_back(kFanRewardCharacter);
    }
    m.menuObjectId = h.CreateSceneObject("Menu", kMenuLayer);
    m.resourceObjectId = h.CreateSceneObject("UserResource", kResourceLayer);
    // Comes after the reward check because the view is told whether a reward is due in this visit.
    h.BuildView(!m.rewardCharacters.empty());
    m.viewBuilt = true;
    h.SetPopupBaseLayer(kPopupBaseLayer);
    // The normal start. The online branch further down replaces this state, and so goes past the
    // visit checks.
    m.state = kStateEnter;

    MainMenuCursor& c = m.cursor;
    c.Rebuild();
    h.SelectTab(c.tab);
    h.LayoutButtons(c.GetList(c.tab), c.GetEntry());
    h.PlayButtonAnim(c.GetEntry(), kAnimIn);
    h.ShowImage(c.GetEntry());
    h.FadeInAll(20);
    h.PlayMenuMusic();
    h.SetMainMenuReached();

    // Back from an online flow: straight on towards the online match.
    if (NetworkFlow::GetFlowKind() != 0) {
        // The cursor is moved as if the player had chosen the online match, because
        // kStateWaitOnlineEntry takes its target scene from the entry under the cursor.
        c.SelectTabAndButton(0, kEntryOnlineMatch);
        h.SelectTab(c.tab);
        h.LayoutButtons(c.GetList(c.tab), c.GetEntry());
        h.PlayButtonAnim(c.GetEntry(), kAnimIn);
        h.SpeakGuide(GetMainMenuEntry(c.GetEntry()).guideText);
        h.ShowImage(c.GetEntry());
        if (NetworkFlow::IsOnline())
            StartProfileSync([this] { GoToSceneLater(kSceneOnlineMatch); });
        else {
            // No connect request is posted here and connectPending stays false, so the wait
            // follows the flow that is already running.
            m.state = kStateWaitOnlineEntry;
            m.flowSeenAway = false;
        }
        NetworkFlow::PushRequest(3);
    }
    h.ResetOnlineMatchMenuMode();
}

// May be called twice: ids are zeroed, viewBuilt is cleared and the store is reset, so a second
// call finds nothing to give back.
void MainMenuController::Release()
{
    Impl& m = *m_impl;
    MainMenuHost& h = m.H();
    for (int32_t* id : {&m.menuObjectId, &m.resourceObjectId}) {
        if (*id != 0)
            h.DeleteSceneObject(*id);
        *id = 0;
    }
    m.rewardCharacters.clear();
    // clear() alone keeps the vector's storage; this asks for it to be given up between visits.
    m.rewardCharacters.shrink_to_fit();
    if (m.viewBuilt)
        h.ReleaseView();
    m.viewBuilt = false;
    if (m.profileStore) {
        m.profileStore->Release();
        m.profileStore.reset();
    }
}

bool MainMenuController::Update()
{
    Impl& m = *m_impl;
    MainMenuHost& h = m.H();
    // Becomes true only in kStateLeave, so the caller learns that the scene may change once the
    // fade is done.
    bool finished = false;
    switch (m.state) {
    case kStateEnter:
        if (h.IsFadeFinished())
            CheckVisitSteps();
        break;
    case kStateVisitChecks:
        CheckVisitSteps();
        break;
    case kStateInput:
        HandleInput();
        break;
    case kStateDecided:
        // The state waits for the select animation started by HandleInput, so the button finishes
        // moving before any fade or connection begins.
        if (!h.IsButtonAnimating()) {
            const int32_t entry = m.cursor.GetEntry();
            const MainMenuEntry& e = GetMainMenuEntry(entry);
            if (e.kind == MainMenuEntry::kOffline) {
                h.SetLoadingStyle(e.loadingStyle);
                GoToScene(e.sceneId, e.loadingStyle == 1 ? kFadeSub : kFadeLoading);
            } else if (NetworkFlow::IsOnline()) {
                RequestOnlineScene(e.sceneId, kOnlineWait);
            } else {
                // PushRequest returning 0 means the request was not taken; ProceedWhenOnline then
                // posts it again.
                m.connectPending = NetworkFlow::PushRequest(NetworkFlow::kRequestConnect) == 0;
                m.flowSeenAway = false;
                m.state = kStateWaitOnlineEntry;
            }
        }
        break;
    case kStateNews:
        if (h.IsNewsActive()) {
            h.UpdateNews();
        } else {
            h.Note("news closed");
            m.state = kStateInput;
        }
        break;
    case kStatePopup:
        h.UpdatePopup(m.popup);
        if (!h.IsPopupShowing(m.popup)) {
            // The handler is copied and the fields cleared before the call, so a handler that
            // opened another popup would not have its new id and handler wiped afterwards.
            const Impl::PopupHandler handler = m.popupHandler;
            m.popup = -1;
            m.popupHandler = nullptr;
            if (handler)
                m.state = (this->*handler)();
            else
                m.state = kStateInput;
        }
        break;
    case kStateTutorial:
        h.UpdateTutorial();
        // Back to the checks and not to input, so that steps still due, such as a reward, follow
        // the tutorial.
        if (!h.IsTutorialActive())
            m.state = kStateVisitChecks;
        break;
    case kStateReward:
        h.UpdateReward();
        if (!h.IsRewardBusy())
            m.state = kStateVisitChecks;
        break;
    case kStateRegister: {
        // Already online on a first run: the store this state runs is made here, as the
        // wait for the connection makes it.
        if (!m.profileStore) {
            m.profileStore = h.CreateProfileStore();
            m.profileStore->Prepare();
        }
        const int32_t result = m.profileStore->RunRegistration();
        // Any other result means registration is still running, and it is called again next frame
        // with the same store.
        if (result == Scene::Profile::Store::kRegisteredOnline || result == Scene::Profile::Store::kRegisterOffline) {
            if (result == Scene::Profile::Store::kRegisterOffline) {
                h.CreateDefaultProfile();
                h.Note("registered offline with the default name");
            }
            m.profileStore->Release();
            m.profileStore.reset();
            m.state = kStateVisitChecks;
        }
        break;
    }
    case kStateLeave:
        finished = h.IsFadeFinished();
        break;
    case kStateWaitOnlineEntry:
        ProceedWhenOnline(GetMainMenuEntry(m.cursor.GetEntry()).sceneId);
        break;
    case kStateWaitOnlineRegister:
        ProceedWhenOnline(kRegistrationCode);
        break;
    case kStateProfileSync: {
        Scene::Profile::Store* store = m.profileStore.get();
        // Queued steps and an open common popup both hold the sync. The frame count below starts
        // only when neither is left.
        if ((store && store->GetQueuedStepCount() > 0) || NetworkFlow::IsCommonPopupOpen()) {
            if (store)
                store->StepQueue();
            break;
        }
        // With a limit of 3 the first two frames break out and the third goes on to the callback;
        // with a limit of 0 the callback runs on the first frame.
        if (m.waitCount < m.waitLimit) {
            ++m.waitCount;
            if (m.waitCount < m.waitLimit)
                break;
        }
        std::function<void()> callback = std::move(m.onSynced);
        m.onSynced = nullptr;
        // The store goes before the callback runs, since the callback changes the state and may
        // leave the scene.
        if (m.profileStore) {
            m.profileStore->Release();
            m.profileStore.reset();
        }
        if (callback)
            callback();
        break;
    }
    default:
        break;
    }
    h.UpdateFooter();
    return finished;
}

void MainMenuController::Draw() { m_impl->H().DrawView(); }

// Does nothing unless a store exists and its registration popup is present.
void MainMenuController::ForwardRegistrationObject(GAME_CETCObjParam* object)
{
    if (!m_impl->profileStore)
        return;
    if (Scene::Profile::PlayerNamePopup* popup = m_impl->profileStore->GetRegistrationPopup())
        popup->UpdateObject(object);
}

// Starts at most one step per call, in a fixed order. Each step's state leads back here, and a
// step is passed only when its own condition no longer holds, so the input state is reached after
// all of them are settled.
int32_t MainMenuController::CheckVisitSteps()
{
    Impl& m = *m_impl;
    MainMenuHost& h = m.H();
    if (h.GetRegistrationTime() == 0) {
        if (NetworkFlow::IsOnline()) {
            m.state = kStateRegister;
        } else {
            // Registration is tried online first; ProceedWhenOnline falls back to a default
            // profile if the flow ends offline.
            m.connectPending = NetworkFlow::PushRequest(NetworkFlow::kRequestConnect) == 0;
            m.flowSeenAway = false;
            m.state = kStateWaitOnlineRegister;
        }
        h.Note("first run: registration");
        return 0;
    }
    if (!h.IsSaveFlagSet(kTutorialMask) && !h.IsTutorialSkipped()) {
        h.StartTutorial();
        h.Note("tutorial");
        m.state = kStateTutorial;
        return 0;
    }
    if (!m.rewardCharacters.empty()) {
        const int32_t character = m.rewardCharacters.front();
        // Taken off the list before the presentation, so the next check moves on to the following
        // character or to input.
        m.rewardCharacters.erase(m.rewardCharacters.begin());
        h.StartReward(character);
        h.Note("reward character");
        m.state = kStateReward;
        return 0;
    }
    // Old and new entry are the same here, so the guide speaks but no button animates and the
    // image stays.
    SetCursorGuide(m.cursor.GetEntry(), true);
    h.Note("input");
    m.state = kStateInput;
    if (h.IsAutoSaveOn())
        h.RequestAutoSave();
    return 0;
}

// Handles one action per frame, in the order decide, cancel, news, movement. Nothing is read while
// the network flow is busy.
void MainMenuController::HandleInput()
{
    Impl& m = *m_impl;
    MainMenuHost& h = m.H();
    MainMenuCursor& c = m.cursor;
    // Must precede the moves: the comparisons below detect a change by checking the cursor against
    // these saved values.
    c.MarkPrevious();
    const int32_t oldEntry = c.GetEntry();
    if (NetworkFlow::IsBusy())
        return;
    if (h.IsKeyTrigger(kKeyDecide)) {
        // A locked entry ignores the decision, except survival, which offers its unlock popup
        // instead.
        if (h.IsEntryAvailable(oldEntry)) {
            h.PlaySe("se000.wav");
            h.PlayButtonAnim(oldEntry, kAnimSelect);
            m.state = kStateDecided;
        } else if (oldEntry == kEntrySurvival) {
            OpenPopup(MainMenuHost::kPopupSurvivalUnlock);
        }
        return;
    }
    if (h.IsKeyTrigger(kKeyCancel)) {
        h.PlaySe("se001.wav");
        OpenPopup(MainMenuHost::kPopupReturnTitle);
        return;
    }
    // The news, from its button's West glyph: the view's news controller shows it.
    if (h.IsKeyTrigger(kKeyNews)) {
        h.PlaySe("se000.wav");
        h.StartNews();
        h.Note("news");
        m.state = kStateNews;
        return;
    }
    struct Move {
        int32_t key;
        bool tab;
        int32_t step;
    };
    static constexpr Move kMoves[] = {
        {kKeyUp, false, -1}, {kKeyDown, false, 1}, {kKeyPrevTab, true, -1}, {kKeyNextTab, true, 1}};
    for (const Move& move : kMoves) {
        if (!h.IsKeyRepeat(move.key))
            continue;
        // True only on the frame of a new press. A held key repeats with wrap false, so a long
        // hold and a fresh press can be treated differently at the ends of a list.
        const bool wrap = h.IsKeyTrigger(move.key);
        if (move.tab)
            c.MoveTab(move.step, wrap);
        else
            c.MoveButton(move.step, wrap);
        // One move per frame: when several keys repeat together, the first in the table wins.
        break;
    }
    if (c.tab != c.prevTab) {
        h.PlaySe("se002.wav");
        RefreshTab();
    } else if (c.button != c.prevButton) {
        h.PlaySe("se002.wav");
    }
    // Compares entries and not button positions, because a tab change can bring another entry
    // under the same position.
    if (c.GetEntry() != oldEntry)
        SetCursorGuide(oldEntry, true);
}

void MainMenuController::RefreshTab()
{
    MainMenuHost& h = m_impl->H();
    MainMenuCursor& c = m_impl->cursor;
    h.SelectTab(c.tab);
    h.LayoutButtons(c.GetList(c.tab), c.GetEntry());
}

void MainMenuController::SetCursorGuide(int32_t oldEntry, bool speak)
{
    MainMenuHost& h = m_impl->H();
    const int32_t entry = m_impl->cursor.GetEntry();
    // Animations and image depend on a real change; speech does not, so passing the current entry
    // repeats only its text.
    const bool changed = entry != oldEntry;
    if (changed) {
        h.PlayButtonAnim(entry, kAnimIn);
        h.PlayButtonAnim(oldEntry, kAnimOut);
    }
    if (speak) {
        const MainMenuEntry& e = GetMainMenuEntry(entry);
        h.SpeakGuide(h.IsEntryAvailable(entry) ? e.guideText : e.lockedGuideText);
    }
    if (changed)
        h.ShowImage(entry);
}

// Knows two popups: every id other than kPopupReturnTitle gets the survival unlock handler.
void MainMenuController::OpenPopup(int32_t popup)
{
    Impl& m = *m_impl;
    MainMenuHost& h = m.H();
    const bool returnTitle = popup == MainMenuHost::kPopupReturnTitle;
    h.OpenPopup(popup);
    h.Note(returnTitle ? "popup MM_YNPOPUP_ReturnTitle" : "popup MM_DUNEXunlock");
    m.popup = popup;
    m.popupHandler = returnTitle ? &MainMenuController::OnReturnTitleAnswer : &MainMenuController::OnSurvivalUnlockAnswer;
    h.PlayButtonAnim(m.cursor.GetEntry(), kAnimPickNoneCursor);
    m.state = kStatePopup;
}

// True means the request was dealt with here: the state is input again, the button is back in and
// the caller must not set a next scene.
bool MainMenuController::StayIfUnbuilt(int32_t scene)
{
    MainMenuHost& h = m_impl->H();
    if (h.IsSceneBuilt(scene))
        return false;
    // Only the last scene is remembered, so choosing A, A, B, A writes three notes.
    if (m_impl->unbuiltNamed != scene) {
        char text[128];
        const char* name = GetSceneClassName(scene);
        std::snprintf(text, sizeof text, "scene %d (%s) has no screen yet; the menu stays", scene, name ? name : "none");
        h.Note(text);
        m_impl->unbuiltNamed = scene;
    }
    m_impl->state = kStateInput;
    h.PlayButtonAnim(m_impl->cursor.GetEntry(), kAnimIn);
    return true;
}

// Names the next scene and starts the chosen fade; Update reports the end when that fade finishes.
// A fade value outside the three cases starts none.
void MainMenuController::GoToScene(int32_t scene, int32_t fade)
{
    MainMenuHost& h = m_impl->H();
    if (StayIfUnbuilt(scene))
        return;
    if (scene == kSceneLocalMatchMenu)
        h.ResetLocalMatchStyle();
    else if (scene == kSceneFerroluneMenu)
        h.ResetCharaMenuPlace();
    h.SetNextScene(scene);
    m_impl->state = kStateLeave;
    switch (fade) {
    case kFadeOut:
        h.FadeOut(20);
        break;
    case kFadeSub:
        h.FadeOutSub(20);
        break;
    case kFadeLoading:
        h.ShowLoadingFade();
        break;
    default:
        break;
    }
}

void MainMenuController::RequestOnlineScene(int32_t scene, int32_t wait)
{
    // The profile scene leaves without a sync. Other scenes sync first and meet the unbuilt check
    // only in GoToScene, after the sync.
    if (scene == kSceneProfile) {
        MainMenuHost& h = m_impl->H();
        if (StayIfUnbuilt(kSceneProfile))
            return;
        h.SetNextScene(kSceneProfile);
        m_impl->state = kStateLeave;
        h.ShowLoadingFade();
        return;
    }
    StartProfileSyncWithWait([this, scene] { GoToSceneLater(scene); }, wait);
}

// Polled each frame by both online wait states. `code` is the scene to open, or kRegistrationCode
// for a first run. The state is left alone while the flow is undecided.
int32_t MainMenuController::ProceedWhenOnline(int32_t code)
{
    Impl& m = *m_impl;
    MainMenuHost& h = m.H();
    const NetworkFlow::State& flow = NetworkFlow::GetInstance();
    if (flow.flow != NetworkFlow::kFlowNone)
        m.flowSeenAway = true;
    // The flow ended offline: its leave's end step, or (a leave can pass that step within
    // one update) flow 0 again after it was seen away from it.
    const bool endedOffline = flow.step == NetworkFlow::kStepLeaveEnd ||
                              (m.flowSeenAway && flow.flow == NetworkFlow::kFlowNone);
    // Just after a request is posted the flow may still be kFlowNone. flowSeenAway is false then,
    // so this does not count as a failure; the same value after another flow has been seen does.
    if (endedOffline) {
        m.connectPending = m.flowSeenAway = false;
        // The profile scene is opened even offline; other entries return to input with their
        // button restored.
        if (code == kSceneProfile) {
            GoToScene(kSceneProfile, kFadeLoading);
        } else if (code == kRegistrationCode) {
            h.CreateDefaultProfile();
            h.Note("registered offline with the default name");
            m.state = kStateVisitChecks;
        } else {
            m.state = kStateInput;
            h.PlayButtonAnim(m.cursor.GetEntry(), kAnimIn);
        }
        return 0;
    }
    if (NetworkFlow::IsOnline()) {
        m.connectPending = m.flowSeenAway = false;
        if (code == kRegistrationCode) {
            m.profileStore = h.CreateProfileStore();
            m.profileStore->Prepare();
            // The checks run again, find the player unregistered but online, and enter
            // kStateRegister, which uses this prepared store.
            m.state = kStateVisitChecks;
        } else {
            RequestOnlineScene(code, kOnlineWait);
        }
        return 0;
    }
    // The ring refused the connect request: post it again until it is taken.
    if (m.connectPending && flow.flow == NetworkFlow::kFlowNone)
        m.connectPending = NetworkFlow::PushRequest(NetworkFlow::kRequestConnect) == 0;
    return 0;
}

// Makes a store if none is held, queues the sync and hands control to kStateProfileSync, which
// calls `callback` at the end.
void MainMenuController::StartProfileSync(std::function<void()> callback)
{
    Impl& m = *m_impl;
    if (!m.profileStore) {
        m.profileStore = m.H().CreateProfileStore();
        m.profileStore->Prepare();
    }
    m.profileStore->BeginSync();
    m.state = kStateProfileSync;
    m.onSynced = std::move(callback);
    m.waitCount = 0;
    // Read after BeginSync, which may have queued steps. With nothing queued there is no wait.
    m.waitLimit = m.profileStore->GetQueuedStepCount() > 0 ? kOnlineWait : 0;
}

void MainMenuController::StartProfileSyncWithWait(std::function<void()> callback, int32_t wait)
{
    StartProfileSync(std::move(callback));
    Impl& m = *m_impl;
    if (m.profileStore->GetQueuedStepCount() > 0) {
        // Replaces the default limit only when steps are queued; a negative wait counts as 0.
        m.waitLimit = std::max(wait, 0);
        m.waitCount = 0;
    }
}

// The callback the online gate stores: the same leave as an offline entry's.
void MainMenuController::GoToSceneLater(int32_t scene) { GoToScene(scene, kFadeLoading); }

int32_t MainMenuController::OnReturnTitleAnswer()
{
    MainMenuHost& h = m_impl->H();
    // Answer 0 stays in the menu; any other answer leaves for the title.
    if (h.GetPopupAnswer(MainMenuHost::kPopupReturnTitle) != 0) {
        h.PresetTitleScreen();
        h.Note("back to the title");
        h.SetNextScene(kSceneTitleLoop5);
        h.FadeOutSub(20);
        return kStateLeave;
    }
    h.PlayButtonAnim(m_impl->cursor.GetEntry(), kAnimIn);
    return kStateInput;
}

int32_t MainMenuController::OnSurvivalUnlockAnswer()
{
    MainMenuHost& h = m_impl->H();
    const int32_t answer = h.GetPopupAnswer(MainMenuHost::kPopupSurvivalUnlock);
    // Answer 0 leads to kSceneShop and 1 to kSceneTestMyRoom; any other answer just closes the
    // popup.
    if (answer == 0 || answer == 1) {
        const int32_t scene = answer == 0 ? kSceneShop : kSceneTestMyRoom;
        if (StayIfUnbuilt(scene))
            return kStateInput;
        h.SetNextScene(scene);
        h.ShowLoadingFade();
        return kStateLeave;
    }
    h.PlayButtonAnim(m_impl->cursor.GetEntry(), kAnimIn);
    return kStateInput;
}

MainMenuController& GetMainMenuController()
{
    // One instance serves all visits, so the cursor and the host setting carry over from one Setup
    // to the next.
    static MainMenuController controller;
    return controller;
}

} // namespace Scene::VantoMainMenu
