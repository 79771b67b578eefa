// The main menu's flow with a recording host and a scripted profile store: the first-run
// steps offline and online, the online gate's waits and its offline ends (the leave that
// passes its end step within one update, a refused connect request), the fan reward, the
// two popups, the profile sync's wait, the online re-entry, the news key and entries whose
// scenes are not built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"

namespace {

using namespace Scene::VantoMainMenu;
using C = MainMenuController;

// What the store was asked, and what it answers.
struct StoreScript {
    // Registration stays unfinished until a test changes this, so the store can be inspected in
    // between.
    int32_t registration = Scene::Profile::Store::kRegistering;
    // StepQueue takes one off per call. A test sets it before entering, since the menu's waiting
    // limit depends on whether steps are queued.
    int32_t queuedSteps = 0;
    // These counts add up over the stores made from one script, because they live here and not in
    // the store.
    int prepared = 0, synced = 0, released = 0, made = 0;
};

// A store whose answers and counts live in the script it refers to. The menu destroys its store
// when it is done with it, and the counts can still be read afterwards.
class ScriptedStore : public Scene::Profile::Store {
public:
    // Making a store is counted as well, separately from preparing or syncing it.
    explicit ScriptedStore(StoreScript& s) : m_s(s) { ++m_s.made; }
    void Prepare() override { ++m_s.prepared; }
    void BeginSync() override { ++m_s.synced; }
    int32_t GetQueuedStepCount() const override { return m_s.queuedSteps; }
    void StepQueue() override
    {
        // The check keeps the count at 0 when the queue is stepped once more, so
        // GetQueuedStepCount is not driven negative.
        if (m_s.queuedSteps > 0)
            --m_s.queuedSteps;
    }
    void Release() override { ++m_s.released; }
    int32_t RunRegistration() override { return m_s.registration; }

private:
    // The script has to outlive the store. It is a member of the host, which the fixture destroys
    // after the menu.
    StoreScript& m_s;
};

// The menu's whole outside, answered from plain fields. A test sets a field, runs one update and
// reads what was recorded; nothing changes by itself between updates, so popups, the tutorial and
// the news stay open until the test clears their flags.
class RecordingHost : public MainMenuHost {
public:
    int32_t CreateSceneObject(const char*, int32_t) override { return ++objects; }
    void DeleteSceneObject(int32_t) override {}
    // Fades are over at once, so no state is held up by one and updates can be counted exactly.
    bool IsFadeFinished() override { return true; }
    void FadeInAll(int32_t) override {}
    void FadeOut(int32_t) override { fades.push_back("out"); }
    void FadeOutSub(int32_t) override { fades.push_back("sub"); }
    void ShowLoadingFade() override { fades.push_back("loading"); }
    // Only one key can be triggered at a time; the default of -1 stands for no key.
    bool IsKeyTrigger(int32_t key) override { return key == trigger; }
    // A triggered key also counts as repeating, while a held key repeats without a trigger. That
    // difference is what the wrap test relies on.
    bool IsKeyRepeat(int32_t key) override { return key == trigger || key == held; }
    void PlaySe(const char* wave) override { sounds.push_back(wave); }
    void PlayMenuMusic() override {}
    void SetNextScene(int32_t scene) override { nextScene = scene; }
    // With the default of -1 the scenes the menu leads to all count as built; a test names one
    // scene to take it away.
    bool IsSceneBuilt(int32_t scene) override { return scene != unbuilt; }
    void Note(const char* text) override { notes.push_back(text); }
    void SetLoadingStyle(int32_t) override {}
    void PresetTitleScreen() override { ++titlePresets; }
    void SetPopupBaseLayer(int32_t) override {}
    void ResetLocalMatchStyle() override { ++localStyleResets; }
    void ResetCharaMenuPlace() override {}
    void ResetOnlineMatchMenuMode() override {}
    int64_t GetRegistrationTime() override { return registrationTime; }
    uint64_t GetFanCount() override { return fans; }
    // Only byte 1 is kept. The others read as 0, and SetProgressBit drops writes to them.
    uint8_t GetProgressByte(int32_t n) override { return n == 1 ? progress1 : 0; }
    void SetProgressBit(int32_t n, int32_t bit) override
    {
        if (n == 1)
            progress1 = uint8_t(progress1 | (1u << bit));
    }
    // One matching bit is enough when the mask holds several.
    bool IsSaveFlagSet(int32_t mask) override { return (flags & mask) != 0; }
    bool IsAutoSaveOn() override { return true; }
    void RequestAutoSave() override { ++autoSaves; }
    void SetMainMenuReached() override {}
    // Setting the time matters as much as the count: a time of 0 is what makes a visit a first
    // run, so leaving it at 0 would send the visit checks back to registration.
    void CreateDefaultProfile() override
    {
        ++defaultProfiles;
        registrationTime = 1;
    }
    // Survival is the one entry that can be locked here.
    bool IsEntryAvailable(int32_t entry) override { return entry != kEntrySurvival || survivalUnlocked; }
    // Keeps whether a reward was already pending when the view was built, which happens before the
    // reward itself starts.
    void BuildView(bool pending) override { rewardsAtBuild = pending; }
    void ReleaseView() override {}
    // The menu runs without a view here, so its flow is tested apart from drawing.
    MainMenuView* GetView() override { return nullptr; }
    void SelectTab(int32_t) override {}
    void LayoutButtons(const std::vector<int32_t>&, int32_t) override {}
    void PlayButtonAnim(int32_t entry, int32_t kind) override { anims.push_back({entry, kind}); }
    bool IsButtonAnimating() override { return animating; }
    void ShowImage(int32_t) override {}
    void SpeakGuide(const char* text) override { spoken = text; }
    void UpdateFooter() override {}
    void DrawView() override {}
    void OpenPopup(int32_t popup) override { openPopup = popup; }
    void UpdatePopup(int32_t) override {}
    bool IsPopupShowing(int32_t) override { return popupShowing; }
    // The same answer is given whichever popup asks, so a test sets it for the popup it has just
    // opened.
    int32_t GetPopupAnswer(int32_t) override { return popupAnswer; }
    void StartTutorial() override { tutorialActive = true; }
    void UpdateTutorial() override {}
    bool IsTutorialActive() override { return tutorialActive; }
    // Tells a tutorial that gave up from one that was read to its end; both report themselves as
    // no longer active.
    bool IsTutorialSkipped() override { return tutorialSkipped; }
    void StartReward(int32_t character) override { rewards.push_back(character); }
    void UpdateReward() override {}
    // A reward is over as soon as it has started, so the visit goes straight on.
    bool IsRewardBusy() override { return false; }
    void StartNews() override
    {
        ++newsStarts;
        newsActive = true;
    }
    // Stays true after the first start even when the news has closed, unlike IsNewsActive.
    bool HasNews() override { return newsStarts > 0; }
    bool IsNewsActive() override { return newsActive; }
    void UpdateNews() override { ++newsUpdates; }
    // Each new store gets the same script, so a test can set the answers before the menu has made
    // its store.
    std::unique_ptr<Scene::Profile::Store> CreateProfileStore() override
    {
        return std::make_unique<ScriptedStore>(store);
    }

    int32_t objects = 0;
    int32_t trigger = -1, held = -1;
    int32_t nextScene = -1, unbuilt = -1;
    int64_t registrationTime = 100;
    uint64_t fans = 0;
    uint8_t progress1 = 0;
    // The tutorial counts as seen by default, which lets Enter reach the input without passing
    // through it.
    int32_t flags = C::kTutorialMask;
    bool survivalUnlocked = true, animating = false, popupShowing = false, tutorialActive = false;
    bool tutorialSkipped = false;
    bool newsActive = false, rewardsAtBuild = false;
    int32_t popupAnswer = 0, openPopup = -1, titlePresets = 0, localStyleResets = 0, autoSaves = 0;
    int32_t defaultProfiles = 0, newsStarts = 0, newsUpdates = 0;
    std::string spoken;
    std::vector<std::string> fades, sounds, notes;
    std::vector<std::pair<int32_t, int32_t>> anims;
    std::vector<int32_t> rewards;
    StoreScript store;
};

// An online flow: the record's words stay the menu's view of it, the predicates answer
// from here.
class OnlineFlow : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return chat; }
    // Accepts the request and only notes it. No connection is started, so what the menu sees of
    // the network changes only when the test changes it.
    int32_t PushRequest(int32_t code) override
    {
        pushed.push_back(code);
        return 1;
    }
    bool IsOnline() override { return online; }
    bool IsCommonPopupOpen() override { return popupOpen; }

    char chat[NetworkFlow::kChatTextSize] = {};
    bool online = true, popupOpen = false;
    std::vector<int32_t> pushed;
};

// Runs the real menu against the recording host. Without an OnlineFlow the real network flow
// answers, and it can only end offline here; with one, the test decides whether the menu is
// online. Network state and the popup pool are global, so both are put back after each test.
class MainMenuFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Requests or a flow left by an earlier test would otherwise be seen by the menu's first
        // update.
        NetworkFlow::ResetForTests();
        // No network server: the connection fails; and no popup window is free, so its
        // notice closes at once and the flow leaves quietly (ends offline) by itself.
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            Scene::Common::UI::GetPopupWindow(i)->SetState(Scene::Common::UI::CmnPopupWindow::kStateOpen);
        menu_ = std::make_unique<C>();
        menu_->SetHost(&host_);
    }
    void TearDown() override
    {
        // The menu is released while the host still exists, then destroyed.
        menu_->Release();
        menu_.reset();
        // Tests register a flow that lives on their own stack, so the global pointer must not be
        // carried into the next test.
        SetNetworkFlowRequests(nullptr);
        NetworkFlow::ResetForTests();
        // SetUp marked the windows as open; other tests need them free again.
        Scene::Common::UI::ResetPopupWindowPool();
    }
    // Setup, then updates until the menu takes input (at most `frames`).
    void Enter(int frames = 10)
    {
        // Reaching the input is not checked here. A stuck menu just uses up the frames, and the
        // test's own expectations then fail.
        menu_->Setup();
        for (int i = 0; i < frames && menu_->GetState() != C::kStateInput; ++i)
            menu_->Update();
    }
    // One frame with the network task first, as the task list orders them.
    bool Frame()
    {
        // The network goes first so that the menu sees this frame's step and not the one before.
        // Enter and Press leave the network standing still.
        NetworkFlow::Update();
        return menu_->Update();
    }
    void Press(int32_t key)
    {
        // The key is down for exactly one update. Left set, it would count as a fresh press in the
        // following updates too.
        host_.trigger = key;
        menu_->Update();
        host_.trigger = -1;
    }
    // Decides the entry at (tab, button) from input.
    void Decide(int32_t tab, int32_t button)
    {
        // The cursor is placed directly, without keys, so no move or tab change comes before the
        // decision.
        menu_->GetCursor().SelectTabAndButton(tab, button);
        Press(C::kKeyDecide);
    }

    RecordingHost host_;
    std::unique_ptr<C> menu_;
};

// Both first-run steps in one visit: the failed connection leads to the default profile, the visit
// checks run again and find the tutorial unseen, and a last check lets the menu through to the
// input.
TEST_F(MainMenuFlow, AFirstRunOfflineRegistersTheDefaultNameThenShowsTheTutorial)
{
    // Time 0 asks for registration and cleared flags leave the tutorial unseen, so both steps are
    // due.
    host_.registrationTime = 0;
    host_.flags = 0;
    menu_->Setup();
    menu_->Update();   // entering: the fade is over, the visit checks run
    EXPECT_EQ(menu_->GetState(), C::kStateWaitOnlineRegister);
    // The flow takes request 5, fails its connection and leaves quietly.
    for (int i = 0; i < 10 && host_.defaultProfiles == 0; ++i)
        Frame();
    // The loop stops on the frame that makes the profile; the next frame is the one that runs the
    // checks again and opens the tutorial.
    EXPECT_EQ(host_.defaultProfiles, 1);
    Frame();
    EXPECT_EQ(menu_->GetState(), C::kStateTutorial);
    // The tutorial marks itself seen when it closes.
    host_.tutorialActive = false;
    // The mark has to be set before the next frame, or the checks would find the tutorial still
    // unseen.
    host_.flags = C::kTutorialMask;
    Frame();
    Frame();
    EXPECT_EQ(menu_->GetState(), C::kStateInput);
    // The whole first run asks for a single automatic save, not one per step.
    EXPECT_EQ(host_.autoSaves, 1);
}

// A tutorial whose images could not be loaded closes without marking itself seen and skips
// itself: the visit goes on to the input instead of opening it again at every check.
TEST_F(MainMenuFlow, ATutorialThatCouldNotLoadIsSkippedAndTheVisitReachesTheInput)
{
    // The registration time keeps its default of 100, so the tutorial is the only step due.
    host_.flags = 0;
    menu_->Setup();
    for (int i = 0; i < 10 && menu_->GetState() != C::kStateTutorial; ++i)
        Frame();
    ASSERT_EQ(menu_->GetState(), C::kStateTutorial);
    // Closed with its flag still clear: only the skipped answer can keep the checks from opening
    // it again.
    host_.tutorialActive = false;
    host_.tutorialSkipped = true;
    for (int i = 0; i < 10 && menu_->GetState() != C::kStateInput; ++i) {
        Frame();
        // Checked on each frame, since the final state alone would not show a tutorial that opened
        // and closed on the way.
        EXPECT_NE(menu_->GetState(), C::kStateTutorial);
    }
    EXPECT_EQ(menu_->GetState(), C::kStateInput);
    EXPECT_FALSE(host_.tutorialActive) << "not opened again";
}

// The network flow is moved by hand and NetworkFlow::Update is not called, so the menu sees
// exactly the states set here, one per update.
TEST_F(MainMenuFlow, ALeaveThatPassesItsEndStepWithinOneUpdateStillEndsOffline)
{
    host_.registrationTime = 0;
    menu_->Setup();
    menu_->Update();
    ASSERT_EQ(menu_->GetState(), C::kStateWaitOnlineRegister);
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    // The menu sees the flow away from 0, never at step 126, then back at 0.
    NetworkFlow::ClearRequests();
    // With the menu's own request cleared, the quiet leave is the only thing it can see.
    NetworkFlow::ChangeFlow(NetworkFlow::kFlowQuietLeave);
    // This update lets the menu notice that the flow has begun. Without it, the return to none
    // below would look the same as a request that has not been taken yet.
    menu_->Update();
    EXPECT_EQ(menu_->GetState(), C::kStateWaitOnlineRegister);
    NetworkFlow::ChangeFlow(NetworkFlow::kFlowNone);
    // Makes sure the menu cannot have recognised the end by the leave's last step; the return to
    // none is the only sign left.
    ASSERT_NE(flow.step, NetworkFlow::kStepLeaveEnd);
    menu_->Update();
    EXPECT_EQ(host_.defaultProfiles, 1);
    EXPECT_EQ(menu_->GetState(), C::kStateVisitChecks);
}

// An idle flow has two meanings for the waiting menu: the connection has ended, or it has not
// begun. Here it has not begun, and the menu must neither give up nor make a profile.
TEST_F(MainMenuFlow, ARefusedConnectRequestIsPostedAgainUntilTheRingTakesIt)
{
    // Every slot of the ring is taken: the request is refused.
    for (int32_t i = 0; i < NetworkFlow::kRequestRingSize; ++i)
        ASSERT_EQ(NetworkFlow::PushRecordRequest(99), 1);
    // The ring is already full before the menu asks for the first time.
    host_.registrationTime = 0;
    menu_->Setup();
    menu_->Update();
    ASSERT_EQ(menu_->GetState(), C::kStateWaitOnlineRegister);
    menu_->Update();
    // Two menu updates without a network step: nothing has started, and the menu is still waiting.
    EXPECT_EQ(NetworkFlow::GetInstance().flow, NetworkFlow::kFlowNone);
    // The flow drains the ring one code a frame; the menu's request gets in and starts the
    // connection, which ends offline.
    for (int i = 0; i < 60 && host_.defaultProfiles == 0; ++i)
        Frame();
    // The limit of 60 frames leaves room to drain the ring first and then to run the connection to
    // its offline end.
    EXPECT_EQ(host_.defaultProfiles, 1);
}

// Online, registration belongs to the profile store. The menu makes the store on its first update
// in the register state, asks it again on each update and drops it once it reports success.
TEST_F(MainMenuFlow, AnOnlineFirstRunMakesTheStoreThatRegistrationRuns)
{
    OnlineFlow flow;
    SetNetworkFlowRequests(&flow);
    host_.registrationTime = 0;
    // Keeps the registration open, so that the update below leaves the store in place to be looked
    // at.
    host_.store.registration = Scene::Profile::Store::kRegistering;
    menu_->Setup();
    menu_->Update();
    ASSERT_EQ(menu_->GetState(), C::kStateRegister);
    menu_->Update();
    ASSERT_NE(menu_->GetProfileStore(), nullptr);
    EXPECT_EQ(host_.store.prepared, 1);
    EXPECT_EQ(menu_->GetState(), C::kStateRegister);
    host_.store.registration = Scene::Profile::Store::kRegisteredOnline;
    // Stands for the time a finished registration leaves behind; at 0 the visit checks would take
    // this for a first run again.
    host_.registrationTime = 5;
    menu_->Update();
    EXPECT_EQ(menu_->GetState(), C::kStateVisitChecks);
    EXPECT_EQ(menu_->GetProfileStore(), nullptr);
    // Giving up the store includes releasing it, and only once.
    EXPECT_EQ(host_.store.released, 1);
    // The default profile belongs to the offline path.
    EXPECT_EQ(host_.defaultProfiles, 0);
}

TEST_F(MainMenuFlow, TheFanRewardComesAboveFiftyThousandFansOnce)
{
    // The limit itself earns nothing: 50000 gives no reward, 50001 does, and 50001 with bit 0
    // already set does not.
    const struct {
        uint64_t fans;
        uint8_t progress;
        bool reward;
    } cases[] = {{50000, 0, false}, {50001, 0, true}, {50001, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fans);
        host_.fans = c.fans;
        host_.progress1 = c.progress;
        host_.rewards.clear();
        Enter();
        // The view is told about the reward before it is shown, so the pending state is worked out
        // ahead of building.
        EXPECT_EQ(host_.rewardsAtBuild, c.reward);
        EXPECT_EQ(host_.rewards, c.reward ? std::vector<int32_t>{C::kFanRewardCharacter} : std::vector<int32_t>{});
        // The bit ends up as 0, 1 and 1 for the three rows: untouched, set by the reward, and set
        // beforehand.
        EXPECT_EQ(host_.progress1 & 1, c.reward || c.progress ? 1 : 0);
        menu_->Release();
        // A second visit: the bit is set, nothing more.
        host_.rewards.clear();
        // In the first row the bit is still clear, and it is the 50000 fans that keep this visit
        // without a reward.
        Enter();
        EXPECT_TRUE(host_.rewards.empty());
        menu_->Release();
    }
}

// Deciding the locked entry opens a popup instead of leaving. Answer 0 leads to the shop, 1 to
// kSceneTestMyRoom, and 2 back to the input.
TEST_F(MainMenuFlow, TheSurvivalUnlockPopupAnswers)
{
    host_.survivalUnlocked = false;
    const struct {
        int32_t answer;
        int32_t state;
        int32_t scene;
    } cases[] = {{0, C::kStateLeave, kSceneShop}, {1, C::kStateLeave, kSceneTestMyRoom}, {2, C::kStateInput, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Cleared for each row, so the last row's -1 proves that no scene was set and is not
        // hidden by the row before.
        host_.nextScene = -1;
        host_.anims.clear();
        Enter();
        // Set before the decision so that the popup is still up on the next update; otherwise its
        // answer would be read straight away.
        host_.popupShowing = true;
        Decide(0, 3);
        EXPECT_EQ(menu_->GetState(), C::kStatePopup);
        EXPECT_EQ(host_.openPopup, MainMenuHost::kPopupSurvivalUnlock);
        menu_->Update();
        EXPECT_EQ(menu_->GetState(), C::kStatePopup);
        host_.popupShowing = false;
        host_.popupAnswer = c.answer;
        menu_->Update();
        EXPECT_EQ(menu_->GetState(), c.state);
        EXPECT_EQ(host_.nextScene, c.scene);
        if (c.state == C::kStateInput) {
            // Staying brings the button back with its in animation, since deciding had changed how
            // it looks.
            EXPECT_EQ(host_.anims.back(), std::make_pair(kEntrySurvival, int32_t(kAnimIn)));
        }
        menu_->Release();
    }
}

// Cancel from the input opens the popup. As popupShowing stays false, the answer is read on the
// very next update.
TEST_F(MainMenuFlow, ReturningToTheTitleAsksFirst)
{
    for (int32_t answer : {0, 1}) {
        SCOPED_TRACE(answer);
        host_.nextScene = -1;
        host_.fades.clear();
        Enter();
        Press(C::kKeyCancel);
        ASSERT_EQ(menu_->GetState(), C::kStatePopup);
        EXPECT_EQ(host_.openPopup, MainMenuHost::kPopupReturnTitle);
        host_.popupAnswer = answer;
        menu_->Update();
        if (answer == 0) {
            EXPECT_EQ(menu_->GetState(), C::kStateInput);
            EXPECT_EQ(host_.nextScene, -1);
        } else {
            EXPECT_EQ(menu_->GetState(), C::kStateLeave);
            EXPECT_EQ(host_.nextScene, kSceneTitleLoop5);
            // One preset in total over both passes, so answering 0 did not prepare the title.
            EXPECT_EQ(host_.titlePresets, 1);
            EXPECT_EQ(host_.fades, std::vector<std::string>{"sub"});
            // A true result tells the caller that the menu is finished; it comes at once because
            // fades here are always over.
            EXPECT_TRUE(menu_->Update());
        }
        menu_->Release();
    }
}

// The profile is synced before the ranking opens. With an empty queue the menu leaves on its first
// sync update; with queued steps it runs them one per update and then waits out kOnlineWait.
TEST_F(MainMenuFlow, TheRankingLeavesAtOnceOrTenFramesAfterTheSync)
{
    OnlineFlow flow;
    SetNetworkFlowRequests(&flow);
    for (int32_t queued : {0, 2}) {
        SCOPED_TRACE(queued);
        // Set again for each pass, because stepping the queue uses the count up.
        host_.store.queuedSteps = queued;
        host_.nextScene = -1;
        Enter();
        Decide(2, 0);   // the ranking
        ASSERT_EQ(menu_->GetState(), C::kStateDecided);
        menu_->Update();
        ASSERT_EQ(menu_->GetState(), C::kStateProfileSync);
        EXPECT_EQ(menu_->GetWaitLimit(), queued > 0 ? C::kOnlineWait : 0);
        int frames = 0;
        // The limit of 50 stops the loop if the menu never leaves; the frame count below then
        // fails.
        while (menu_->GetState() == C::kStateProfileSync && frames < 50) {
            menu_->Update();
            ++frames;
        }
        EXPECT_EQ(host_.nextScene, kSceneRanking);
        // The queue's steps, then the wait (its last frame included), then the leave.
        EXPECT_EQ(frames, queued > 0 ? queued + C::kOnlineWait : 1);
        EXPECT_EQ(menu_->GetProfileStore(), nullptr);
        menu_->Release();
    }
}

// The profile can be used without a connection, so an offline end opens it instead of returning to
// the input.
TEST_F(MainMenuFlow, TheProfileOpensOfflineWhenTheConnectionEndsOffline)
{
    Enter();
    Decide(1, 3);   // the profile
    menu_->Update();
    ASSERT_EQ(menu_->GetState(), C::kStateWaitOnlineEntry);
    // Frame is needed here: the connection fails only when the network is stepped along with the
    // menu.
    for (int i = 0; i < 10 && menu_->GetState() == C::kStateWaitOnlineEntry; ++i)
        Frame();
    EXPECT_EQ(menu_->GetState(), C::kStateLeave);
    EXPECT_EQ(host_.nextScene, kSceneProfile);
}

// The same wait as for the profile but the opposite outcome, since this entry cannot go on
// offline.
TEST_F(MainMenuFlow, AnOnlineMatchEndingOfflineReturnsToInput)
{
    Enter();
    Decide(0, 2);
    menu_->Update();
    ASSERT_EQ(menu_->GetState(), C::kStateWaitOnlineEntry);
    for (int i = 0; i < 10 && menu_->GetState() == C::kStateWaitOnlineEntry; ++i)
        Frame();
    EXPECT_EQ(menu_->GetState(), C::kStateInput);
    // The button plays its in animation again, as it does when the survival popup is declined.
    EXPECT_EQ(host_.anims.back(), std::make_pair(kEntryOnlineMatch, int32_t(kAnimIn)));
}

// A flow kind left set by an online scene makes Setup skip the usual entrance and go for the
// online match: straight to the sync when still connected, to the waiting state when not.
TEST_F(MainMenuFlow, BackFromAnOnlineFlowTheMenuHeadsForTheOnlineMatch)
{
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        OnlineFlow flow;
        flow.online = online;
        SetNetworkFlowRequests(&flow);
        NetworkFlow::SetFlowKind(1);
        // Starts on entry 9, so finding the online match afterwards shows that Setup moved the
        // cursor.
        menu_->GetCursor().SelectTabAndButton(2, 1);
        menu_->Setup();
        EXPECT_EQ(menu_->GetCursor().GetEntry(), kEntryOnlineMatch);
        EXPECT_EQ(menu_->GetState(), online ? C::kStateProfileSync : C::kStateWaitOnlineEntry);
        // Exactly one request, code 3, is posted whether the menu is online or not.
        EXPECT_EQ(flow.pushed, std::vector<int32_t>{3});
        menu_->Release();
        // The flow object ends with this pass, so the global pointer is cleared first.
        SetNetworkFlowRequests(nullptr);
        NetworkFlow::SetFlowKind(0);
    }
}

// While the news is up the menu hands its updates on to it, and notices on the update after
// closing that it is no longer active.
TEST_F(MainMenuFlow, TheNewsKeyShowsTheNewsUntilItCloses)
{
    Enter();
    Press(C::kKeyNews);
    EXPECT_EQ(menu_->GetState(), C::kStateNews);
    EXPECT_EQ(host_.newsStarts, 1);
    menu_->Update();
    EXPECT_EQ(host_.newsUpdates, 1);
    host_.newsActive = false;
    menu_->Update();
    EXPECT_EQ(menu_->GetState(), C::kStateInput);
}

// A decided entry is held until its button animation has ended; only then are the scene and the
// fade set.
TEST_F(MainMenuFlow, AnEntryWaitsForTheButtonsAndLeavesForItsScene)
{
    Enter();
    host_.animating = true;
    Decide(0, 1);   // the local match
    menu_->Update();
    EXPECT_EQ(menu_->GetState(), C::kStateDecided);
    host_.animating = false;
    menu_->Update();
    EXPECT_EQ(menu_->GetState(), C::kStateLeave);
    EXPECT_EQ(host_.nextScene, kSceneLocalMatchMenu);
    // The local match style is reset on the way out to that menu.
    EXPECT_EQ(host_.localStyleResets, 1);
    EXPECT_EQ(host_.fades, std::vector<std::string>{"loading"});
}

// The menu stays and says so once a visit: deciding the same entry again and again (a script
// that presses decide every few frames) keeps the menu without another line; the next visit
// says it again.
TEST_F(MainMenuFlow, AnEntryWhoseSceneIsNotBuiltKeepsTheMenuAndSaysSoOnceAVisit)
{
    host_.unbuilt = kSceneLocalMatchMenu;
    // Counts the matching lines over the whole test. The notes are not cleared between visits, so
    // the second visit must bring the total to 2.
    const auto said = [&] {
        return std::count_if(host_.notes.begin(), host_.notes.end(), [](const std::string& note) {
            return note.find("scene 8 (SCENE_CLocalMatchMenu) has no screen yet") != std::string::npos;
        });
    };
    Enter();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("decide " + std::to_string(i));
        Decide(0, 1);
        menu_->Update();
        EXPECT_EQ(menu_->GetState(), C::kStateInput);
        // Neither a scene nor a fade may be set, or the menu would be on its way out with nowhere
        // to go.
        EXPECT_EQ(host_.nextScene, -1);
        EXPECT_TRUE(host_.fades.empty());
        EXPECT_EQ(said(), 1);
    }
    // Reading the last note below needs at least one to exist.
    ASSERT_FALSE(host_.notes.empty());
    EXPECT_NE(host_.notes.back().find("scene 8 (SCENE_CLocalMatchMenu) has no screen yet"), std::string::npos);
    menu_->Release();
    Enter();
    Decide(0, 1);
    menu_->Update();
    EXPECT_EQ(said(), 2) << "a new visit says it again";
}

// Wrapping needs a trigger. A key that merely repeats moves the cursor up to the end of the list
// and stops there, so holding it does not run round and round.
TEST_F(MainMenuFlow, AFreshPressWrapsAndAHeldKeyStops)
{
    Enter();
    menu_->GetCursor().SelectTabAndButton(2, 2);   // entry 10, the last of tab 2
    host_.held = C::kKeyDown;
    menu_->Update();
    // Held only: entry 10 stays.
    EXPECT_EQ(menu_->GetCursor().GetEntry(), 10);
    host_.held = -1;
    Press(C::kKeyDown);
    // The same key as a fresh press goes from 10 round to 7, the first of the tab.
    EXPECT_EQ(menu_->GetCursor().GetEntry(), 7);
    EXPECT_EQ(host_.sounds.back(), "se002.wav");
    menu_->GetCursor().SelectTabAndButton(0, 1);
    host_.held = C::kKeyPrevTab;
    menu_->Update();
    // The tabs follow the same rule: held on tab 0 the cursor stays, pressed it wraps to tab 2.
    EXPECT_EQ(menu_->GetCursor().tab, 0);
    host_.held = -1;
    Press(C::kKeyPrevTab);
    EXPECT_EQ(menu_->GetCursor().tab, 2);
    // Changing the tab also goes back to its first button, from button 1 to entry 7.
    EXPECT_EQ(menu_->GetCursor().GetEntry(), 7);
}

} // namespace
