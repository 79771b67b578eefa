// The online flow on the "test" back end with the real battle controller and a network
// server that answers the sign-in: the record's ring and predicates, the frame's order
// (request 5, the sign-in watch, the keyboard), the flow's popups and status popup, the
// connect, preparation and menu flows, the leave flows and the flow's services (ranking
// requests, the after-match upload job, the text check of the names).
#include "zel/ZelTestSupport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>

#include "../UI/Popup/PopupTestSupport.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "zel/application/LobbyRecords.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/OnlineMatchingWords.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Online/QXSTEAM_CRankingReader.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Online/QXSTEAM_CRankingWriter.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Entry.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowInvitation.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowServices.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Network/OnlineMatchControl.h"
#include "TZSrc/Scene/Roommatch/RoomWindowValues.h"
#include "TZSrc/Scene/Roommatch/SearchRoomWindow.h"
#include "TZSrc/Network/ProfileCardServices.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Online/GAMESTEAM_CRanking.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Online/ScoreUploadRequest.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "platform/online/OnlineTest.h"
#include "support/FakeNetworkServer.h"

namespace {

namespace online = plat::online;
using namespace NetworkFlow;
using Scene::Common::UI::CmnPopupController;
using Ctl = CmnPopupController;

// The text check's banned words of the tests: a text holding "Bad" is refused.
int32_t TestBannedWords(char16_t* text, size_t units)
{
    // The string is cut to `units` characters, so a banned word that lies beyond the given size is
    // not seen. The length itself is found by running to the terminator first, so the text must be
    // zero-terminated even when it is longer than `units`.
    const std::u16string s(text, std::char_traits<char16_t>::length(text) < units
                                     ? std::char_traits<char16_t>::length(text)
                                     : units);
    // 1 accepts and 0 refuses. The search is case-sensitive and finds the word anywhere, so
    // "BadTeam", "BadName" and "Bad room!" are refused while "Golds" passes.
    return s.find(u"Bad") == std::u16string::npos ? 1 : 0;
}

// The flow is given a plain function as its sign-in source, so the value that function reports has
// to live at file scope. 0 counts as signed in; the lost sign-in test writes 100. SetUp puts it
// back to 0, so a test that changed it does not affect the next.
int32_t g_signIn = 0;
int32_t SignInState() { return g_signIn; }

// The common fixture: it wires a real controller to a fake server, a session and a message buffer,
// installs them as the flow's globals, and gives the tests a frame to step. Tests drive the flow
// by pushing request codes, setting the fake server's answers and pressing scripted keys, then
// read the flow's record back. The record, the popup windows, the save manager and the game state
// outlive a single test, so SetUp and TearDown both reset or restore them.
class NetworkFlowTest : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The record is reset before the sign-in source is installed. Tests that reset the record
        // again part-way through follow the same order and install the source afresh; keep the two
        // calls together when adding such a test.
        ResetForTests();
        g_signIn = 0;
        SetSignInStateSource(&SignInState);
        popuptest::ResetPopupWindowPool();
        Scene::Common::UI::SetPopupKeySource(&keys);
        buffer.Initialize(0x10000, 0x10000, 0);
        buffer.InitializeRepeats(10, 2048);
        server.id = online::test::UserIdOf(0);
        server.ctrl = &ctrl;
        // The controller works on the addresses of the fixture's own session, buffer and server.
        // The buffer is therefore sized first, and the server has its user id and its way back to
        // the controller before the two are tied together.
        ctrl.Bind(&session, &buffer, &server);
        session.receiveLog.CreateReceiveLog(64);
        SetNetworkCtrl(&ctrl);
        SetProfileCardServices(&cards);
        GAME_CNetworkServer::SetBannedWordCheck(&TestBannedWords);
        GAMESTEAM_COnlineStorageTransfer::GetInstance()->ResetEnvironmentReadForTests();
        OnlineMatchingStatus::GetInstance().Reset();
        GameState* game = GetGameState();
        // The four words are restored by index in TearDown, so the order here (scene, next scene,
        // return reason, loading) must match the order there. sceneLoading is then cleared, so
        // that a value left by earlier code does not count as a scene change in progress.
        kept = {game->sceneId, game->nextScene, game->returnReason, game->sceneLoading};
        game->sceneLoading = 0;
        CSaveDataManager::GetInstance()->ResetManagerForTests();
    }
    void TearDown() override
    {
        // The hooks below hold addresses of fixture members or of functions in this file. They are
        // taken out before the members are destroyed, so nothing that runs later reaches into a
        // fixture that is gone.
        GAME_CNetworkServer::SetBannedWordCheck(nullptr);
        SetProfileCardServices(nullptr);
        SetNetworkCtrl(nullptr);
        Scene::Common::UI::SetPopupKeySource(nullptr);
        ResetForTests();
        popuptest::ResetPopupWindowPool();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        SaveSequenceState::ResetForTests();
        GameState* game = GetGameState();
        game->sceneId = kept[0];
        game->nextScene = kept[1];
        game->returnReason = kept[2];
        game->sceneLoading = kept[3];
        // The word list belongs to the platform's test back end and not to this fixture, so the
        // name a test had filtered would otherwise still be filtered in the next one.
        online::test::SetFilteredWords({});
        OnlineFixture::TearDown();
    }

    // One frame: the platform's callbacks and the ranking writer (the networker's frame),
    // the flow, the window host.
    void Frame()
    {
        // The order matters: the callbacks run first so the flow sees this frame's answers, and
        // the window host runs last so a popup the flow has just asked for gets its first step in
        // the same frame. Tests that call Update() alone leave the callbacks and the windows
        // standing still on purpose, for instance to keep a download busy.
        Pump();
        QXSTEAM_CRankingWriter::GetInstance()->Step();
        Update();
        popuptest::StepHost();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the flow is in `flow` at `step` (at most `limit`); whether it got there.
    testing::AssertionResult RunTo(int32_t flow, int32_t step, int32_t limit = 2000)
    {
        // The state is tested before each frame, so a flow that is already there runs no frame at
        // all, and once more after the loop, so that arriving in the very last frame counts. With
        // limit 3 at most three frames run. The pause makes the default 2000 frames last at least
        // one second of real time for the worker thread.
        for (int32_t i = 0; i < limit; ++i) {
            if (GetInstance().flow == flow && GetInstance().step == step)
                return testing::AssertionSuccess();
            Frame();
            // The text check's worker gets its time.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (GetInstance().flow == flow && GetInstance().step == step)
            return testing::AssertionSuccess();
        // The message names the flow, the step, the previous flow and the text on channel A,
        // because a run that misses its target has usually gone into a leave flow or stopped at a
        // notice, and those four words tell which.
        return testing::AssertionFailure() << "the flow is at " << GetInstance().flow << " step " << GetInstance().step
                                           << " (previous flow " << GetInstance().prevFlow << ", popup A "
                                           << GetInstance().m_PopupTextA.textId << ")";
    }
    // A key pressed for one frame.
    void Press(int32_t button)
    {
        // The keys are cleared after the frame, so one call is seen by exactly one frame. A key
        // left down would also reach the following popup or step.
        keys.Press(button);
        Frame();
        keys.Clear();
    }
    // Moves a two-button popup's cursor to its positive button and decides.
    void AnswerYes()
    {
        // A two-button popup opens with its cursor on the negative button, which is why the cursor
        // is moved first: a decide without the move answers 2. The waits let the opening and then
        // the cursor's move finish, each with one frame to spare. The popup is still closing on
        // return, so callers that need the answer run RunUntilClosed next.
        Frames(Ctl::kOpenFrames + 1);
        Press(Ctl::kButtonRight);
        Frames(Ctl::kMoveDelay + 1);
        Press(Ctl::kButtonDecide);
    }
    // Waits for a notice to open and dismisses it.
    void Dismiss()
    {
        // The decide key is pressed one frame after the opening has run its full length. The
        // notice has not finished closing on return; callers wait for that with RunUntilClosed or
        // with a RunTo for the next step.
        Frames(Ctl::kOpenFrames + 1);
        Press(Ctl::kButtonDecide);
    }
    // Frames until both channels are closed.
    void RunUntilClosed(int32_t limit = 40)
    {
        // Reaching the limit is not reported here. A popup that stays up shows itself in the
        // assertions that follow the call.
        for (int32_t i = 0; i < limit && IsBusy(); ++i)
            Frame();
    }
    SystemData& Save() { return *GetSystemData(); }
    // The own card published as the signed-in user's (a returning player).
    void PublishOwnCard()
    {
        // The card is built and sealed before the upload, so the stored bytes are those a later
        // download is checked against. It must be stored under the fake server's user id, since
        // that is the identity the preparation downloads for, and before Connect(), which runs on
        // to the download step.
        ProfileCardSlot card;
        card.CreateOwnCard();
        card.Seal();
        auto* storage = GAMESTEAM_COnlineStorageTransfer::GetInstance();
        // The ASSERT macros in this helper return from the helper and not from the test that
        // called it. A failure marks the test as failed, but the caller's next lines still run.
        ASSERT_EQ(storage->UploadUserFile(0, QX_UserID::FromU64(server.id), card.Card(),
                                          GAMESTEAM_COnlineStorageTransfer::kPlayerCardSize, 0),
                  QX_ONLINE_OK);
        // The storage answers through the platform's callbacks, so it has to be pumped until it is
        // idle; twenty rounds bound the wait. The result is read only afterwards, when it belongs
        // to this upload.
        for (int i = 0; i < 20 && storage->GetUserStorage()->IsBusy(); ++i)
            Pump();
        ASSERT_EQ(storage->GetUserStorageResult(0), QX_ONLINE_OK);
    }
    // Request 5 taken, signed in: the preparation's first step.
    void Connect()
    {
        // Stops as soon as the download step has been entered and before that step has run its own
        // first frame. Tests can therefore still arrange things, or count frames from the very
        // start of the download.
        PushRequest(kRequestConnect);
        ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_DOWNLOAD, 10));
    }

    // Members are destroyed in reverse order, so the controller goes before the server, the buffer
    // and the session it was bound to. Keep it declared after them.
    popuptest::ScriptedKeys keys;
    std::array<int32_t, 4> kept{};
    NetSession session;
    NetMessageBuffer buffer;
    test_support::FakeNetworkServer server;
    GAME_CNetworkCtrl ctrl;
    ProfileCardServices cards;
};

// ---- The record ----------------------------------------------------------------------------

TEST_F(NetworkFlowTest, TheRingHoldsThirtyTwoRequestsAndAChangeDropsTheUnread)
{
    // Codes 1 to 32 fill the ring and the 33rd is refused, not written over the oldest. Taking 1
    // frees one slot, which 33 then gets, and the reading order stays first in, first out: 2 to
    // 32, then 33. After that a read gives 0, the value for an empty ring, which is also why 0
    // cannot be pushed.
    for (int32_t code = 1; code <= kRequestRingSize; ++code)
        ASSERT_EQ(PushRequest(code), 1) << code;
    EXPECT_EQ(PushRequest(33), 0) << "the write index is back on an occupied slot";
    EXPECT_EQ(PopRequest(), 1);
    EXPECT_EQ(PushRequest(33), 1);
    for (int32_t code = 2; code <= kRequestRingSize; ++code)
        EXPECT_EQ(PopRequest(), code);
    EXPECT_EQ(PopRequest(), 33);
    EXPECT_EQ(PopRequest(), 0);
    EXPECT_EQ(PushRequest(0), 0) << "0 marks a free slot";
    // Both a change of flow and a change of step empty the ring: a request meant for one step
    // never reaches the next. Code that posts a request and then changes the step loses it, which
    // is the case the score upload has to recover from further down.
    PushRequest(7);
    ChangeFlow(NETFLOW_MENU);
    EXPECT_EQ(PopRequest(), 0);
    EXPECT_EQ(GetInstance().prevFlow, NETFLOW_NONE);
    PushRequest(7);
    SetStep(4);
    EXPECT_EQ(PopRequest(), 0);
    EXPECT_EQ(GetInstance().stepChanged, 1);
}

TEST_F(NetworkFlowTest, ThePredicatesByFlow)
{
    // The flow word is written straight into the record and no frame is run, so the two predicates
    // are tried on the bare number. Flows 3 and 4 are connecting and not online; 0, 14 and 16 are
    // neither; no case is both.
    const struct {
        int32_t flow;
        bool online, connecting;
    } cases[] = {{0, false, false}, {1, true, false}, {3, false, true},   {4, false, true},  {5, true, false},
                 {9, true, false},  {14, false, false}, {15, true, false}, {16, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        GetInstance().flow = c.flow;
        EXPECT_EQ(IsOnline(), c.online);
        EXPECT_EQ(IsConnecting(), c.connecting);
    }
    // Both sides of each limit are tried: 0 to 29 gives level 4, 30 to 59 gives 3, 60 to 89 gives
    // 2, 90 to 299 gives 1 and 300 or more gives 0. A negative value has no level and gives -1.
    const struct {
        int32_t value, level;
    } levels[] = {{-1, -1}, {INT32_MIN, -1}, {0, 4}, {29, 4}, {30, 3}, {59, 3}, {60, 2},
                  {89, 2},  {90, 1},         {299, 1}, {300, 0}, {INT32_MAX, 0}};
    for (const auto& c : levels)
        EXPECT_EQ(GetSignalLevel(c.value), c.level) << c.value;
}

TEST_F(NetworkFlowTest, RequestFiveRunsTheConnectStepInTheSameFrameOtherCodesAreDroppedOneAFrame)
{
    // Three codes are queued and one is taken in each frame, so the connect request is reached
    // only in the third. The two codes before it have no meaning without a flow: they are
    // consumed, not kept for later, and do not hold up the queue beyond their own frame.
    State& s = GetInstance();
    PushRequest(9);
    PushRequest(8);
    PushRequest(kRequestConnect);
    Frame();
    EXPECT_EQ(s.flow, NETFLOW_NONE) << "9 is taken and dropped";
    EXPECT_EQ(s.menuInputEnabled, 1);
    EXPECT_EQ(s.ready, 1) << "the ready word follows the input word";
    Frame();
    EXPECT_EQ(s.flow, NETFLOW_NONE) << "8 is taken and dropped";
    Frame();
    EXPECT_EQ(s.flow, NETFLOW_CONNECT);
    EXPECT_EQ(s.step, STEP_CONNECT_WAIT) << "the connect flow's first step ran in the frame of request 5";
    EXPECT_TRUE(IsStatusPopupOpen()) << "its status popup opened in the same frame";
    EXPECT_STREQ(s.m_StatusMessage.textId, "NTTSK_Initializing");
}

TEST_F(NetworkFlowTest, ALostSignInLeavesByTheFlowAndTheInvitation)
{
    // `leave` is the flow the lost sign-in must lead to. Where it equals `flow`, as when
    // connecting or with no flow at all, the sign-in watch must leave the flow alone. With an
    // invitation pending the menu signs out and the preparation shows an error; without one both
    // leave quietly, except for the menu inside the online match scene.
    const struct {
        const char* what;
        int32_t flow, invitation, scene, leave;
    } cases[] = {
        {"the menu with an invitation", NETFLOW_MENU, 1, kSceneVantoMainMenu, NETFLOW_SIGNOUT},
        {"the menu in the online match scene", NETFLOW_MENU, 0, kSceneOnlineMatch, NETFLOW_ERRORLEAVE},
        {"the menu elsewhere", NETFLOW_MENU, 0, kSceneVantoMainMenu, NETFLOW_QUIETLEAVE},
        {"the preparation with an invitation", NETFLOW_PREPARE, 1, kSceneVantoMainMenu, NETFLOW_ERRORLEAVE},
        {"the preparation", NETFLOW_PREPARE, 0, kSceneVantoMainMenu, NETFLOW_QUIETLEAVE},
        {"the rank match", NETFLOW_RANKMATCH, 0, kSceneOnlineMatch, NETFLOW_ERRORLEAVE},
        {"the room", NETFLOW_PLAYERROOM, 0, kSceneRoomMatch, NETFLOW_SIGNOUT},
        {"connecting", NETFLOW_CONNECT, 0, kSceneVantoMainMenu, NETFLOW_CONNECT},
        {"no flow", NETFLOW_NONE, 0, kSceneVantoMainMenu, NETFLOW_NONE},
    };
    for (const auto& c : cases) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        g_signIn = 100;
        GetGameState()->sceneId = c.scene;
        ChangeFlow(c.flow);
        SetStep(77);
        GetInstance().invitationState = c.invitation;
        Update();
        if (c.leave != c.flow) {
            EXPECT_EQ(GetInstance().prevFlow, c.flow) << c.what;
            EXPECT_TRUE(GetInstance().flow == c.leave || GetInstance().prevFlow == c.leave) << c.what;
        } else {
            EXPECT_EQ(GetInstance().flow, c.flow) << c.what;
        }
    }
}

TEST_F(NetworkFlowTest, AConfirmedOnlineKeyboardEntryInTheMenuIdleStepPostsTheTextCheck)
{
    // A keyboard that reports itself open and confirmed each time it is asked. The cases change
    // just its mode, so whether the text check is posted depends on the mode, the flow and the
    // step.
    class Keyboard final : public GAMESTEAM_VirtualKeyboard {
    public:
        int32_t Update() override { return status; }
        int32_t IsOpen() override { return 1; }
        int32_t GetMode() override { return mode; }
        int32_t status = kConfirmed, mode = GAME_VirtualKeyboard::kModeNameOnline;
    };
    // The flow reaches the keyboard through the class generator, so a whole generator is stood in
    // for. It gives null for everything but the keyboard, which limits what may run while it is
    // installed to code that asks for nothing else.
    class Generator final : public GAME_CClassGenerator {
    public:
        QX_CTextureListFactory* GetTextureListFactory(int32_t) override { return nullptr; }
        QX_CTextureFactory* GetTextureFactory(int32_t) override { return nullptr; }
        TZ_CEventFactory* GetEventFactory(int32_t) override { return nullptr; }
        TZ_CEventInstanceFactory* GetEventInstanceFactory(int32_t) override { return nullptr; }
        QX_CModelFactory* GetModelFactory(int32_t) override { return nullptr; }
        QX_CRenderer* GetRenderer() override { return nullptr; }
        QX_CNetworker* GetNetworker() override { return nullptr; }
        GAME_CNetworkServer* GetNetworkServer() override { return nullptr; }
        GAMESTEAM_VirtualKeyboard* GetVirtualKeyboard() override { return &keyboard; }
        Keyboard keyboard;
    } generator;
    texture_test::GeneratorFactory install(&generator);
    ClassGeneratorHolder::GetInstance().SetGenerator(install);
    // The generator is a local of this test, so it must be taken out of the holder however the
    // test ends. This guard is declared after the generator and is therefore destroyed before it,
    // while the generator still exists.
    struct Uninstall {
        ~Uninstall()
        {
            texture_test::GeneratorFactory none(nullptr);
            ClassGeneratorHolder::GetInstance().SetGenerator(none);
        }
    } uninstall;
    State& s = GetInstance();
    const struct {
        const char* what;
        int32_t flow, step, mode;
        int32_t pushed;
    } cases[] = {
        {"the menu's idle step", NETFLOW_MENU, STEP_MENU_IDLE, GAME_VirtualKeyboard::kModeNameOnline,
         kRequestCheckText},
        {"a local entry", NETFLOW_MENU, STEP_MENU_IDLE, GAME_VirtualKeyboard::kModeNameLocal, 0},
        {"a step without one", NETFLOW_MENU, 77, GAME_VirtualKeyboard::kModeNameOnline, 0},
        {"another flow", NETFLOW_ROOMENTRY, STEP_MENU_IDLE, GAME_VirtualKeyboard::kModeNameOnline, 0},
    };
    for (const auto& c : cases) {
        ChangeFlow(c.flow);
        // The step is written directly and its change mark cleared, so the flow stands in a step
        // it has already entered. SetStep would mark it as new, and the idle step treats its first
        // frame differently.
        s.step = c.step;
        s.stepChanged = 0;
        s.menuInputEnabled = 1;
        generator.keyboard.mode = c.mode;
        // -1 is not the confirmed status, so finding kConfirmed afterwards proves that this Update
        // asked the keyboard, also in the cases where no request follows.
        s.keyboardStatus = -1;
        Update();
        EXPECT_EQ(s.keyboardStatus, GAME_VirtualKeyboard::kConfirmed) << c.what;
        if (c.pushed != 0) {
            EXPECT_EQ(s.menuInputEnabled, 0) << c.what;
            EXPECT_EQ(PopRequest(), c.pushed) << c.what;
        } else {
            EXPECT_EQ(PopRequest(), 0) << c.what;
        }
        // A request the flow may have left in the ring would be read as the next case's result, so
        // each case starts from an empty one.
        ClearRequests();
    }
}

// ---- Popups --------------------------------------------------------------------------------

TEST_F(NetworkFlowTest, ChannelBAnswersByItsValuesAndCodeOneClosesAChannel)
{
    State& s = GetInstance();
    // The answers are 1 for yes and 2 for no. The first popup is answered after moving the cursor
    // to the right, the second by deciding at once, which takes the negative button the cursor
    // starts on.
    ShowYesNoB(kMessageAskCreate);
    Frame();
    EXPECT_EQ(s.m_PopupShownB, kMessageAskCreate);
    AnswerYes();
    RunUntilClosed();
    EXPECT_EQ(s.m_PopupAnswerB, 1);
    ShowYesNoB(kMessageAskCreate);
    Frames(Ctl::kOpenFrames + 1);
    Press(Ctl::kButtonDecide);
    RunUntilClosed();
    EXPECT_EQ(s.m_PopupAnswerB, 2) << "the negative button";
    ShowYesNoB(kMessageAskCreate);
    Frames(3);
    // The closing code is written into the channel's request word like any message code. It takes
    // effect in one frame, without the closing animation and without waiting for the opening to
    // finish: just three frames have passed since the question was asked.
    s.m_PopupRequestB = kMessageClose;
    Frame();
    EXPECT_EQ(s.m_PopupShownB, 0);
    EXPECT_FALSE(IsBusy());
    // Code 1 on channel A closes its notice and shows nothing.
    ShowNotice(kMessageCommonError);
    Frames(3);
    EXPECT_EQ(s.m_PopupShownA, kMessageCommonError);
    s.m_PopupRequestA = kMessageClose;
    Frame();
    EXPECT_EQ(s.m_PopupShownA, 0);
    EXPECT_EQ(s.m_PopupLayoutA, 0);
}

TEST_F(NetworkFlowTest, TheSelectsCancelItemAnswersTwo)
{
    State& s = GetInstance();
    // The last two arguments are the values of the two items. Deciding at once gives 1, the first
    // item's value. Cancel gives 2, which is neither 1 nor 3, so the caller can tell a cancelled
    // choice from either item.
    ShowSelect(kMessageAskRetry, GetMessageText(kMessageAskRetry), "MSGW_OK", GetMessageText(kMessageSelectCreateNew),
               1, 3);
    Frames(Ctl::kOpenFrames + 2);
    Press(Ctl::kButtonCancel);
    RunUntilClosed();
    EXPECT_EQ(s.m_PopupAnswerA, 2);
    ShowSelect(kMessageAskRetry, GetMessageText(kMessageAskRetry), "MSGW_OK", GetMessageText(kMessageSelectCreateNew),
               1, 3);
    Frames(Ctl::kOpenFrames + 2);
    Press(Ctl::kButtonDecide);
    RunUntilClosed();
    EXPECT_EQ(s.m_PopupAnswerA, 1) << "the first item's value";
}

TEST_F(NetworkFlowTest, WithoutAFreeWindowAPopupClosesAtOnceWithAClosedAnswer)
{
    // Every window of the pool taken.
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
        Scene::Common::UI::GetPopupWindow(i)->SetState(Scene::Common::UI::CmnPopupWindow::kStateOpen);
    State& s = GetInstance();
    // With no window to show it in, a popup has to end with an answer, since a flow step waiting
    // for one would otherwise wait for ever. The answer is the one a closed popup gives: 2, the
    // no, for a question, and 1 for a notice. Nothing is agreed to that the player never saw.
    ShowYesNo(kMessageAskCreate);
    Update();
    EXPECT_EQ(s.m_PopupShownA, 0) << "shown, then closed in the same input step";
    EXPECT_EQ(s.m_PopupAnswerA, 2) << "a closed yes/no gives its no value";
    ShowNotice(kMessageCommonError);
    Update();
    EXPECT_EQ(s.m_PopupAnswerA, 1);
    // A notice step never leaves in its own first frame, even so.
    ChangeFlow(NETFLOW_CONNECT);
    SetStep(STEP_FAILED);
    Update();
    EXPECT_EQ(s.flow, NETFLOW_CONNECT) << "first frame";
    Update();
    EXPECT_EQ(s.flow, NETFLOW_QUIETLEAVE) << "second frame: the popups are closed";
}

TEST_F(NetworkFlowTest, TheStatusPopupShowsWhileAskedForAndStaysAsItIsUnderTwoChannels)
{
    State& s = GetInstance();
    // The status popup has to be asked for anew in each frame it should stay up. The first frame
    // uses the request and opens it; the second finds none, its code reads 0, and the popup closes
    // over the following frames. Until it is gone it counts as busy, like the two channels.
    UpdateStatusPopup(kMessageChecking, kStatusTitle, GetMessageText(kMessageChecking), nullptr);
    Frame();
    EXPECT_TRUE(IsStatusPopupOpen());
    EXPECT_TRUE(IsBusy());
    Frame();
    EXPECT_EQ(GetInstance().m_StatusCode, 0);
    Frames(Ctl::kCloseFrames + 2);
    EXPECT_FALSE(IsStatusPopupOpen()) << "nobody asked any more: it closed";
    EXPECT_FALSE(IsBusy());
    // Both channels up: the status popup neither opens nor closes.
    ShowNotice(kMessageCommonError);
    // With notices on both A and B there is nothing the status popup may do, so the request leaves
    // it closed. Its code is still stored for the frame, which shows that the request was received
    // and held back rather than lost.
    ShowNoticeB(kMessageSignout);
    Frames(Ctl::kOpenFrames + 1);
    UpdateStatusPopup(kMessageChecking, kStatusTitle, GetMessageText(kMessageChecking), nullptr);
    Frame();
    EXPECT_FALSE(IsStatusPopupOpen());
    EXPECT_EQ(s.m_StatusCode, kMessageChecking) << "the frame's code is kept";
    // The wait tick of code 58.
    for (const auto& [frames, tick] : {std::pair{179, false}, {180, false}, {240, true}, {300, false}, {360, true},
                                       {480, true}, {481, false}})
        EXPECT_EQ(IsWaitTickFrame(frames), tick) << frames;
}

// ---- Connect -------------------------------------------------------------------------------

TEST_F(NetworkFlowTest, ASignInThatCannotStartFailsWithoutTheStatusPopup)
{
    // The server refuses to start the sign-in at all. Update is called alone so that the step can
    // be read right after the request was taken: the flow is already at its failed step and the
    // status popup, which a started sign-in opens in that frame, was never asked for.
    server.startSignIn = kNetFailed;
    PushRequest(kRequestConnect);
    Update();
    EXPECT_EQ(GetInstance().step, STEP_FAILED);
    EXPECT_FALSE(IsStatusPopupOpen());
    Frame();
    EXPECT_EQ(GetInstance().m_PopupShownA, kMessageCommonError);
    Dismiss();
    RunUntilClosed();
    // The notice closing ends the failed step, the quiet leave then runs its own steps, and the
    // flow ends at none. These take a frame each, so a few are run before looking; the previous
    // flow shows which way was taken.
    Frames(3);
    EXPECT_EQ(GetInstance().flow, NETFLOW_NONE) << "quietly back";
    EXPECT_EQ(GetInstance().prevFlow, NETFLOW_QUIETLEAVE);
}

TEST_F(NetworkFlowTest, AnAccountNotAllowedForItsAgeRatingSeesTheRatingNotice)
{
    // The value is the fake server's answer to the sign-in. It leads to a step of its own, with a
    // notice of its own, and not to the general failed step.
    server.signIn = 107;
    PushRequest(kRequestConnect);
    ASSERT_TRUE(RunTo(NETFLOW_CONNECT, STEP_CONNECT_AGELIMIT, 5));
    Frame();
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTER_RatingAge");
}

// ---- Prepare -------------------------------------------------------------------------------

TEST_F(NetworkFlowTest, AReturningPlayersCardIsKeptAndNothingIsUploaded)
{
    PublishOwnCard();
    // With the card in the storage and the save already marked as having been online, the
    // preparation has nothing to create and nothing to ask, so RunTo reaches the idle menu without
    // a key being pressed. Any question popup on the way would stop it there and fail the run.
    Save().onlineStarted = 1;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
    EXPECT_EQ(GetInstance().prevFlow, NETFLOW_PREPARE);
    EXPECT_EQ(GetInstance().connectionReady, 1);
    EXPECT_EQ(session.PtrMyProfileCard()->GetState(), ProfileCardSlot::kDownloaded) << "the downloaded card stays";
}

TEST_F(NetworkFlowTest, ANewPlayersFirstCardIsDownloadedAndKeptEvenWhenTheFlagIsStillZero)
{
    PublishOwnCard();
    // A save without the flag would normally stand for a player with no card. The stored card wins
    // over the flag: it is kept as downloaded, and the flag is set to 1 on the way to the menu, so
    // the two agree from then on.
    Save().onlineStarted = 0;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
    EXPECT_EQ(session.PtrMyProfileCard()->GetState(), ProfileCardSlot::kDownloaded)
        << "a card that downloaded valid is not replaced by a fresh one";
    EXPECT_EQ(Save().onlineStarted, 1);
}

TEST_F(NetworkFlowTest, ACardThatFailsToDownloadIsUploadedOnlyAfterThePlayerChoseToCreateIt)
{
    // No card was published, so the download finds nothing and the player is asked. The upload
    // step is reached only through the yes, and the storage is read back at the end to prove that
    // the file exists and not merely that the flow went on.
    Save().onlineStarted = 0;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_ASKCREATE));
    Frame();
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTTSK_UpdateDCodeAskCreate");
    AnswerYes();
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_UPLOAD, 40));
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
    // The card is in the storage now.
    ProfileCardSlot card;
    auto* storage = GAMESTEAM_COnlineStorageTransfer::GetInstance();
    // The download is given the same full card size the upload uses. The result is asked for after
    // the pump loop, because the call itself only reports that the request was taken.
    uint32_t size = 0;
    ASSERT_EQ(storage->DownloadUserFile(0, QX_UserID::FromU64(server.id), card.Card(),
                                        GAMESTEAM_COnlineStorageTransfer::kPlayerCardSize, 0, &size, 0),
              QX_ONLINE_OK);
    for (int i = 0; i < 20 && storage->GetUserStorage()->IsBusy(); ++i)
        Pump();
    EXPECT_EQ(storage->GetUserStorageResult(0), QX_ONLINE_OK);
}

TEST_F(NetworkFlowTest, AReturningPlayerWithoutACardUnderThisIdentityIsAskedToCreateOne)
{
    // The save was online before (under another back end's identity, say); this identity
    // never published a card: a retry could never fetch one.
    Save().onlineStarted = 1;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_ASKCREATE));
    Frame();
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTTSK_UpdateDCodeAskCreate");
    EXPECT_TRUE(session.PtrMyProfileCard()->IsMissing());
    AnswerYes();
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
}

TEST_F(NetworkFlowTest, AReturningPlayersCardThatCannotBeReadOffersTheRetry)
{
    // A card file of the wrong size is there: the read fails, and may work another time.
    const uint8_t shortCard[16] = {};
    auto* storage = GAMESTEAM_COnlineStorageTransfer::GetInstance();
    ASSERT_EQ(storage->UploadUserFile(0, QX_UserID::FromU64(server.id), shortCard, sizeof shortCard, 0), QX_ONLINE_OK);
    for (int i = 0; i < 20 && storage->GetUserStorage()->IsBusy(); ++i)
        Pump();
    Save().onlineStarted = 1;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_ASKRETRY));
    Frame();
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTTSK_UpdateDCodeAskRetry");
    EXPECT_FALSE(session.PtrMyProfileCard()->IsMissing());
}

TEST_F(NetworkFlowTest, ACardDownloadThatStaysBusyFailsOnTheThreeThousandAndFirstBusyAnswer)
{
    PublishOwnCard();
    Connect();
    State& s = GetInstance();
    Update(); // the step's first frame: the download starts
    // Without the platform's callbacks the storage never answers: every frame is busy.
    int32_t busyAnswers = 0;
    // The frame that started the download is not counted. From there 3000 busy answers are
    // tolerated and the next one fails the step, hence 3001. The bound of 4000 ends the loop if
    // the step never gives up, so that the assertions can report it.
    while (s.step == STEP_PREPARE_DOWNLOAD && busyAnswers < 4000) {
        Update();
        ++busyAnswers;
    }
    EXPECT_EQ(s.step, STEP_FAILED);
    EXPECT_EQ(busyAnswers, 3001);
    // The read ends, so the storage is free for the next one.
    for (int i = 0; i < 20 && session.PtrMyProfileCard()->IsBusy(); ++i) {
        Pump();
        session.PtrMyProfileCard()->Step();
    }
}

TEST_F(NetworkFlowTest, TheSettingsComeBeforeTheNamesAndARejectedFourthNameStillShowsNoticeTen)
{
    PublishOwnCard();
    Save().onlineStarted = 1;
    // With the pending mark set, the five team names are sent to the text check during the
    // preparation. The fourth, "BadTeam", holds the banned word; the other four pass.
    Save().userTeams.nameUploadPending = 1;
    const char16_t* names[5] = {u"Reds", u"Blues", u"Greens", u"BadTeam", u"Golds"};
    for (int32_t n = 0; n < 5; ++n) {
        std::memset(Save().userTeams.names[n], 0, sizeof Save().userTeams.names[n]);
        // Names are UTF-16, two bytes a character, and are copied without a terminator. The memset
        // before it supplies the terminator and removes what a longer old name would leave behind.
        std::memcpy(Save().userTeams.names[n], names[n], std::char_traits<char16_t>::length(names[n]) * 2);
    }
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_NEXT));
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PREPARE_NOTICE) << "the environment settings before any name is sent";
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_TEAMNAMEERROR));
    EXPECT_EQ(Save().userTeams.nameUploadPending, 0);
    // The rejected name is replaced by the default for the same place (index 3) in the current
    // language. A stored name can be shorter than the default's full text, so the default is cut
    // to 12 characters before the two are compared.
    EXPECT_EQ(std::u16string(Save().userTeams.names[3]),
              std::u16string(CSaveDataManager::GetDefaultTeamName(CSaveDataManager::GetInstance()->GetLanguage(), 3))
                  .substr(0, 12));
    EXPECT_EQ(std::u16string(Save().userTeams.names[4]), u"Golds") << "the fifth was accepted";
    Frame();
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTER_TeamNameVerifyError");
    Dismiss();
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
}

TEST_F(NetworkFlowTest, APlayerNameTheTextFilterChangesIsReplacedByTheDefaultWithNoticeNine)
{
    PublishOwnCard();
    Save().onlineStarted = 1;
    // The player name goes through the platform's text filter, set up here with the word list, and
    // not through the server's banned-word check used for the team names. A name the filter alters
    // counts as refused: the default takes its place, and the pending mark is cleared so that it
    // is not checked again at the next connection.
    Save().nameCheckPending = 1;
    CSaveDataManager::GetInstance()->SetProfileName(u"Mallory");
    online::test::SetFilteredWords({"Mallory"});
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_NAMEERROR));
    EXPECT_EQ(Save().nameCheckPending, 0);
    char16_t name[CSaveDataManager::kProfileNameUnits];
    CSaveDataManager::GetInstance()->GetProfileName(name);
    EXPECT_NE(std::u16string(name), u"Mallory");
    Frame();
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTER_PlayerNameVerifyError");
}

TEST_F(NetworkFlowTest, AnEarlierMonthsSurvivalScoreIsClearedNotUploadedToTheMonthlyBoard)
{
    PublishOwnCard();
    Save().onlineStarted = 1;
    Save().pendingSurvivalFlag = 1;
    Save().pendingSurvivalScore = 1234;
    // 62 days is longer than any month, so the score lies in an earlier month on whatever day the
    // test runs, also on the 31st.
    Save().pendingSurvivalTime = int64_t(std::time(nullptr)) - 62LL * 24 * 3600;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_UPLOADMONTHLY, 400));
    // One Update without the platform's callbacks: a real upload would have to wait in this step
    // for its answer, so moving on at once means that nothing was sent. The flag, score and time
    // are cleared together, or the stale score would be looked at again in the next preparation.
    Update();
    EXPECT_EQ(GetInstance().step, STEP_PREPARE_NEXT) << "not uploaded: the next step at once";
    EXPECT_EQ(Save().pendingSurvivalFlag, 0);
    EXPECT_EQ(Save().pendingSurvivalScore, 0u);
    EXPECT_EQ(Save().pendingSurvivalTime, 0);
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
}

TEST_F(NetworkFlowTest, AnUploadStepThatCannotStartFailsInItsFirstFrame)
{
    // UploadScoreStep is called directly here, so the test sets by hand what the flow's frame
    // would provide: stepEntered is 1 for the step's first frame and 0 after it. The two arguments
    // are the steps to go to on success and on failure.
    ChangeFlow(NETFLOW_MENU);
    SetStep(STEP_MENU_UPLOADSCORE);
    GetInstance().scoreKind = 7; // no board takes it
    GetInstance().stepEntered = 1;
    UploadScoreStep(STEP_MENU_IDLE, STEP_MENU_UPLOADFAILED);
    EXPECT_EQ(GetInstance().step, STEP_MENU_UPLOADFAILED);
    // One that is taken ends in a later frame.
    SetStep(STEP_MENU_UPLOADSCORE);
    GetInstance().scoreKind = 0;
    GetInstance().scoreValue = 4200;
    GetInstance().stepEntered = 1;
    UploadScoreStep(STEP_MENU_IDLE, STEP_MENU_UPLOADFAILED);
    EXPECT_EQ(GetInstance().step, STEP_MENU_UPLOADSCORE);
    // From here on the step only waits for its result. The pump and the writer's step do what
    // Frame does before the flow, since without them the upload would never be answered; 200
    // rounds bound the wait.
    GetInstance().stepEntered = 0;
    for (int i = 0; i < 200 && GetInstance().step == STEP_MENU_UPLOADSCORE; ++i) {
        Pump();
        QXSTEAM_CRankingWriter::GetInstance()->Step();
        UploadScoreStep(STEP_MENU_IDLE, STEP_MENU_UPLOADFAILED);
    }
    EXPECT_EQ(GetInstance().step, STEP_MENU_IDLE);
}

// ---- Menu ----------------------------------------------------------------------------------

TEST_F(NetworkFlowTest, AScoreUploadTheRingLostWithAStepChangeIsPostedAgainWhileTheMenuIdles)
{
    ChangeFlow(NETFLOW_MENU);
    SetStep(STEP_MENU_IDLE);
    GetInstance().stepChanged = 0;
    // The request stores the score and posts its code once. Asking whether it is done right
    // afterwards does not post a second one, because the first is still in the ring: one read
    // gives the code, the next gives 0.
    ASSERT_TRUE(ScoreUploadRequest(kScoreKindFans, 10));
    EXPECT_FALSE(IsScoreUploadDone());
    EXPECT_EQ(PopRequest(), kRequestScoreUpload) << "queued once";
    EXPECT_EQ(PopRequest(), 0);
    // The previous upload's step ended in the frame of the request: the ring was emptied.
    SetStep(STEP_MENU_UPLOADSCORE);
    SetStep(STEP_MENU_IDLE);
    EXPECT_FALSE(IsScoreUploadDone()) << "the idle step's first frame";
    EXPECT_EQ(PopRequest(), 0);
    // IsScoreUploadDone does more than answer: in an idle menu step that is past its first frame,
    // with no request queued, it posts the request again. In the first frame it holds back. A
    // caller that keeps asking therefore gets its upload even after the ring was emptied.
    GetInstance().stepChanged = 0;
    EXPECT_FALSE(IsScoreUploadDone());
    EXPECT_EQ(PopRequest(), kRequestScoreUpload) << "posted again";
    GetInstance().scoreUploadDone = 1;
    EXPECT_TRUE(IsScoreUploadDone());
}


TEST_F(NetworkFlowTest, AProfilePublishIsAcknowledgedAtOnceOfflineAndOnceTheMenuServedItOnline)
{
    State& s = GetInstance();
    EXPECT_EQ(s.requestResult, 1) << "nothing pending at the start";
    // Two separate words report the publish: the acknowledgement and the result of the request.
    // Both are cleared first, so that the ones found later were written by this request.
    s.profileUploadAck = 0;
    s.requestResult = 0;
    PushRequest(kRequestPublishProfile);
    Frame();
    EXPECT_EQ(s.flow, NETFLOW_NONE);
    EXPECT_EQ(s.profileUploadAck, 1) << "the offline flow answers at once, with nothing uploaded";
    EXPECT_EQ(s.requestResult, 1);

    // The menu flow is entered directly, with no sign-in and no preparation, which is enough for
    // it to reach its idle step. The extra frame takes it past the step's first one before the
    // request is posted.
    ChangeFlow(NETFLOW_MENU);
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE, 10));
    Frame();
    s.profileUploadAck = 0;
    s.requestResult = 0;
    PushRequest(kRequestPublishProfile);
    // Online the acknowledgement has to wait for the end of the upload step. It is therefore
    // checked twice: still 0 when that step is entered, and 1 once the flow is back at idle.
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_UPLOADPROFILE, 10));
    EXPECT_EQ(s.profileUploadAck, 0) << "not before the upload was served";
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
    EXPECT_EQ(s.profileUploadAck, 1);
    EXPECT_EQ(s.requestResult, 1);
}

TEST_F(NetworkFlowTest, AnEmptyTeamTextGoesBackToIdleWithoutACheckOrAPopup)
{
    PublishOwnCard();
    Save().onlineStarted = 1;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
    Frame();
    // The record keeps just a pointer to the text being edited, so the array must outlive the
    // steps that read it. Here it is all zero, which is an empty name.
    char16_t team[64] = {};
    GetInstance().nameText = team;
    PushRequest(kRequestCheckTeamText);
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_KEYBOARD, 3));
    Frame();
    // The same code is posted twice with different effect: in the idle step it opens the keyboard
    // step, and in the keyboard step it ends the entry and starts the check. The frame between the
    // two lets the keyboard step run its first frame.
    PushRequest(kRequestCheckTeamText);
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_CHECKTEAMTEXT, 3));
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_MENU_IDLE);
    EXPECT_FALSE(IsBusy());
}

TEST_F(NetworkFlowTest, TheNameCheckReportsAcceptedAndRefusedOncePerStartedCheck)
{
    PublishOwnCard();
    Save().onlineStarted = 1;
    Connect();
    ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_IDLE));
    Frame();
    const struct {
        const char16_t* text;
        int32_t result;
    } cases[] = {{u"Carol", kTextCheckAccepted}, {u"BadName", kTextCheckRejected}};
    for (const auto& c : cases) {
        // The flow reads the name through the pointer, and the check runs on a worker. The
        // iteration has to wait for the step to end before this array goes out of scope.
        char16_t name[32] = {};
        std::memcpy(name, c.text, std::char_traits<char16_t>::length(c.text) * 2);
        GetInstance().nameText = name;
        PushRequest(kRequestCheckName);
        ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_KEYBOARD, 3));
        Frame();
        PushRequest(kRequestCheckName);
        ASSERT_TRUE(RunTo(NETFLOW_MENU, STEP_MENU_CHECKNAME, 3));
        for (int i = 0; i < 200 && GetInstance().step == STEP_MENU_CHECKNAME; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // A refused name shows a notice, and the step is left only when that is closed. Without
        // the dismissal the flow would still be waiting there when the step is compared with idle.
        if (c.result == kTextCheckRejected) {
            Dismiss();
            RunUntilClosed();
            Frames(2);
        }
        EXPECT_EQ(GetInstance().step, STEP_MENU_IDLE);
        EXPECT_EQ(GetInstance().nameCheckResult, c.result);
    }
    // Nothing started: the server answers nothing.
    EXPECT_EQ(server.PollTextCheck(), kNetIdle);
}

// ---- Leaving -------------------------------------------------------------------------------

TEST_F(NetworkFlowTest, TheSignOutLeaveEndsOnTheMainMenuAfterItsNoticeWasDismissed)
{
    State& s = GetInstance();
    // The words that belong to an online session are given values other than their cleared ones
    // first, so that each assertion below shows the leave flow really wrote them: the invitation
    // and the return reason in its first frame, the online battle flag by the time the notice is
    // up.
    s.invitationState = 3;
    GetGameState()->returnReason = GameState::kReturnNeverHandled;
    s.onlineBattle = 1;
    ChangeFlow(NETFLOW_SIGNOUT);
    server.leaving = 3;
    Frame();
    EXPECT_EQ(s.invitationState, 0) << "a pending invitation is dropped";
    EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnNone);
    EXPECT_EQ(s.leaveFlag, 1);
    EXPECT_EQ(s.flowKind, 16);
    ASSERT_TRUE(RunTo(NETFLOW_SIGNOUT, STEP_LEAVE_END, 5));
    // The flow has already reached its end step, but it stays there while the notice is up,
    // however many frames pass. The way to the main menu is taken only after the decide key and
    // the closing.
    Frames(Ctl::kOpenFrames + 4);
    EXPECT_STREQ(s.m_PopupTextA.textId, "NTER_Signout");
    EXPECT_EQ(s.flow, NETFLOW_SIGNOUT) << "the notice is up";
    EXPECT_EQ(s.onlineBattle, 0);
    Press(Ctl::kButtonDecide);
    RunUntilClosed();
    Frames(2);
    EXPECT_EQ(s.flow, NETFLOW_NONE);
    EXPECT_EQ(GetGameState()->nextScene, kSceneVantoMainMenu);
}

TEST_F(NetworkFlowTest, TheErrorLeaveShowsTheCommonErrorAndStaysInTheScene)
{
    State& s = GetInstance();
    // 0 stands for no scene asked for. It is still 0 at the end, so the error leave, unlike the
    // sign-out leave above, asks for no change of scene.
    GetGameState()->nextScene = 0;
    ChangeFlow(NETFLOW_ERRORLEAVE);
    Frame();
    EXPECT_STREQ(s.m_PopupTextA.textId, "NTER_CommonError");
    Dismiss();
    RunUntilClosed();
    Frames(3);
    EXPECT_EQ(s.flow, NETFLOW_NONE);
    EXPECT_EQ(GetGameState()->nextScene, 0);
}

TEST_F(NetworkFlowTest, TheQuietLeaveShowsNoPopupAndItsSlideOnlyWhenAskedFor)
{
    for (int32_t slide : {0, 1}) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        // The sliding message is a single shared object, and its text stays after it was shown. A
        // fresh one is put in for each round, so that an empty text id can prove that nothing was
        // asked for.
        SlideMessage::GetInstance() = SlideMessage();
        State& s = GetInstance();
        ChangeFlow(NETFLOW_QUIETLEAVE);
        // Written after ChangeFlow and before the first frame, since the leave reads the word when
        // it runs. It holds for one leave: the first frame back without a flow clears it, so a
        // later quiet leave does not show the slide by mistake.
        s.showSignOutSlide = slide;
        Frame();
        EXPECT_EQ(s.step, STEP_LEAVE_END) << slide;
        EXPECT_STREQ(SlideMessage::GetInstance().textId, slide ? "NTER_Signout_Slide" : "") << slide;
        Frame();
        EXPECT_EQ(s.flow, NETFLOW_NONE) << slide;
        EXPECT_FALSE(IsBusy()) << slide;
        Frame();
        EXPECT_EQ(s.showSignOutSlide, 0) << "flow 0 clears the word every frame";
    }
    SlideMessage::GetInstance() = SlideMessage();
}

// ---- Services ------------------------------------------------------------------------------

TEST_F(NetworkFlowTest, RankingRequestsAskFortyRowsFromRankOneAndAfterARefreshOneAroundTheUser)
{
    QXSTEAM_CRankingReader& reader = *QXSTEAM_CRankingReader::GetInstance();
    // The reader handles one request at a time, so each is preceded by pumping until it is idle. A
    // request made while it is still busy would leave the ranges read below describing the
    // previous one.
    for (int i = 0; i < 20 && reader.IsBusy(); ++i)
        Pump();
    EXPECT_EQ(RequestRanking(5, 0, 0, false), 40);
    EXPECT_EQ(reader.GetRangeStart(), 1);
    EXPECT_EQ(reader.GetRangeEnd(), 40);
    EXPECT_EQ(reader.GetRequestFlags(), 0u);
    for (int i = 0; i < 20 && reader.IsBusy(); ++i)
        Pump();
    // The range moves with the place asked for. For 50 it starts at 31, so forty rows reach 70 and
    // hold that place; for 5 it starts at 1, as there is nothing above the first rank.
    EXPECT_EQ(RequestRanking(50, 1, 0, false), 40);
    EXPECT_EQ(reader.GetRangeStart(), 31);
    for (int i = 0; i < 20 && reader.IsBusy(); ++i)
        Pump();
    // The refresh mark changes the next request and no more than that one: a single row with the
    // around-the-user flag, whatever place was asked for. The mark is cleared when the reader
    // takes the request, so the request after it is an ordinary one again.
    RequestRankingRefresh();
    EXPECT_EQ(RequestRanking(50, 0, 0, false), 1);
    EXPECT_EQ(reader.GetRangeEnd(), 1);
    EXPECT_EQ(reader.GetRequestFlags(), uint32_t(RANKING_FLAG_AROUND_USER));
    EXPECT_EQ(GetInstance().m_RankingRefresh, 0) << "the reader took it";
}

TEST_F(NetworkFlowTest, TheUploadJobGoesZeroOneThreeFourAndResultBytesBecomeOutcomes)
{
    InitUploadJob(1);
    State::UploadJob& job = GetInstance().m_UploadJob;
    EXPECT_EQ(job.minusOne, -1);
    std::vector<int32_t> states{job.state};
    // The job advances by being called once a frame, and a state is noted only when it differs
    // from the last one noted. The list thus holds the path and not the time spent in each state:
    // 0, 1, 3, 4, with 2 never seen between two calls. 200 rounds bound the wait.
    for (int i = 0; i < 200 && job.state != 4; ++i) {
        Pump();
        RankingUploadJob();
        if (states.back() != job.state)
            states.push_back(job.state);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 3, 4}));
    EXPECT_EQ(GetInstance().m_UploadStarted, 1);
    EXPECT_EQ(RankingUploadJob(), 0);
    // 0, 1 and 2 stand for themselves. Other values tried, larger or negative, give 3, so a result
    // byte outside the known range cannot produce an outcome the callers have no case for.
    const struct {
        int32_t byte, outcome;
    } outcomes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {-1, 3}};
    for (const auto& c : outcomes)
        EXPECT_EQ(OutcomeOfResultByte(c.byte), c.outcome) << c.byte;
}

// ---- The room's rules and its lobby -------------------------------------------------------

class RoomRulesTest : public NetworkFlowTest {
protected:
    void SetUp() override
    {
        NetworkFlowTest::SetUp();
        // The creation is answered as done, and one update of the controller then makes this
        // machine the session host, as the rules below are the host's to publish. A fatal failure
        // in SetUp keeps the test body from running.
        server.create = kNetDone;
        ctrl.Update();
        ASSERT_TRUE(ctrl.IsHost());
    }
    // A room of `limit` places with `privatePlaces` of them kept, `members` in it (of whom
    // `privateMembers` took a private place), as the lobby showed it last.
    void Room(int32_t limit, int32_t privatePlaces, int32_t members, int32_t privateMembers)
    {
        NetMemberBlock& block = session.memberBlock;
        // The first three header bytes are the member limit, the private places and the status
        // byte; the 3 is found again in the low byte of the lobby's room status after a publish.
        // The pending mark is cleared last, so that a mark found later comes from the call under
        // test.
        block.header.bytes[0] = uint8_t(limit);
        block.header.bytes[1] = uint8_t(privatePlaces);
        block.header.bytes[2] = 3;
        block.TotalMember = uint8_t(members);
        block.privateCount = uint8_t(privateMembers);
        block.pendingChange = 0;
    }
    GAME_NetLobbyState& Lobby() { return server.LobbyState(); }
};

// The rule lock is the session host's: a guest's changes nothing; a room match publishes
// it, another match kind only keeps it.
TEST_F(RoomRulesTest, TheRuleLockIsKeptByTheHostAndPublishedInARoomMatch)
{
    // The two mode words used here differ in their lowest hex digit, which is the match kind: 0
    // publishes the lock, 1 keeps it in the session's own word. The 7 passed in comes out as 1, so
    // the lock is stored as a plain yes or no.
    Lobby().modeWord = 0x110;
    SetRoomRuleLock(7);
    EXPECT_EQ(Lobby().ruleLock, 1);
    EXPECT_EQ(Lobby().publish, 1);
    EXPECT_EQ(Lobby().publishedLock, 1);
    // The publish mark stays set until something takes it. It is cleared by hand, so that the 1
    // seen next is the unlock's own.
    Lobby().publish = 0;
    SetRoomRuleLock(0);
    EXPECT_EQ(Lobby().ruleLock, 0);
    EXPECT_EQ(Lobby().publishedLock, 0);
    EXPECT_EQ(Lobby().publish, 1);

    Lobby() = GAME_NetLobbyState();
    Lobby().modeWord = 0x111; // match kind 1
    SetRoomRuleLock(1);
    EXPECT_EQ(Lobby().ruleLock, 1);
    EXPECT_EQ(Lobby().publish, 0);
    EXPECT_EQ(Lobby().publishedLock, 0);

    Lobby() = GAME_NetLobbyState();
    session.memberBlock.PtrMyselfSlot()->host.flags &= ~kMemberSessionHost;
    SetRoomRuleLock(1);
    EXPECT_EQ(Lobby().ruleLock, 0) << "a guest";
    EXPECT_EQ(Lobby().publish, 0);
}

TEST_F(RoomRulesTest, TheRulesArePublishedAgainWhenTheFreePlacesOrThePrivateMembersChanged)
{
    // A place is free when the limit less the private places exceeds the members who hold no
    // private one. In the fifth row that is 4 - 2 = 2 places for 2 members, so the room is full
    // with two places empty. In the last, three members of whom one is private again fill the 2
    // public places.
    const struct {
        int32_t limit, privatePlaces, members, privateMembers;
        bool lobbyShowsFree;
        uint8_t lobbyPrivate;
        bool published;
        bool free;
    } cases[] = {
        {4, 0, 0, 0, false, 0, true, true},  // four free places, the lobby shows none
        {4, 0, 1, 0, true, 0, false, true},  // as shown
        {4, 0, 4, 0, true, 0, true, false},  // full, the lobby shows places
        {4, 0, 4, 0, false, 0, false, false},
        {4, 2, 2, 0, false, 0, false, false}, // the two left are private
        {4, 2, 3, 1, true, 0, true, false},   // a private member took the last place
    };
    for (const auto& c : cases) {
        Room(c.limit, c.privatePlaces, c.members, c.privateMembers);
        Lobby() = GAME_NetLobbyState{};
        Lobby().roomStatus = c.lobbyShowsFree ? GAME_NetLobbyState::kFreePlaces : 0;
        Lobby().privateMemberCount = c.lobbyPrivate;
        SyncRoomRules();
        EXPECT_EQ(Lobby().publish, c.published ? 1 : 0) << c.limit << " " << c.members << " " << c.privateMembers;
        // The member list is marked for sending along with the lobby and stays unmarked when
        // nothing changed. SyncRoomRules can therefore be called each frame without sending the
        // same state over and over.
        EXPECT_EQ(session.memberBlock.pendingChange, c.published ? 1u : 0u);
        if (c.published) {
            EXPECT_EQ(Lobby().HasFreePlaces(), c.free) << c.members;
            EXPECT_EQ(Lobby().roomStatus & 0xFF, 3u) << "the status byte with it";
            EXPECT_EQ(Lobby().privateMemberCount, uint8_t(c.privateMembers));
        }
    }
}

TEST_F(RoomRulesTest, PublishingWritesTheKindModeAndRulesIntoBothModeWordsKeepingTheRest)
{
    Room(4, 0, 1, 0);
    // In the mode word the kind's code goes into the second hex digit and the mode into the third:
    // 0x02003001 with code 3 and mode digit 2 gives 0x02003231. The lowest digit and all digits
    // above the third stay as they were.
    session.memberBlock.header.SetModeWord(0x02003001); // custom teams, sub-kind 3, match kind 1
    session.memberBlock.header.SetRoomWord(0xA0000000);
    State::RoomParameterBlock& room = GetInstance().RoomParameters;
    room.roomKind = 4;
    room.roomMode = 28;
    // The six rules fill the room word from the lowest hex digit upwards and the spare word takes
    // the seventh: 1 to 6 and 7 give 7654321. The top digit, A, was there before and is kept.
    const int32_t rules[6] = {1, 2, 3, 4, 5, 6};
    std::copy(std::begin(rules), std::end(rules), room.rules);
    room.spareWord = 7;
    PublishRoomRules();
    EXPECT_EQ(session.memberBlock.header.ModeWord(), 0x02003231u) << "kind 4 is code 3, mode 28 is 0x200";
    EXPECT_EQ(session.memberBlock.header.RoomWord(), 0xA7654321u);
    EXPECT_EQ(Lobby().modeWord, 0x02003231u);
    EXPECT_EQ(Lobby().modeWord2, 0xA7654321u);
    // The lobby's own fields do not count like the words. The mode digit 2 becomes index 1 while
    // Mode() gives 2, and sub-kind 3 becomes 4. Take care to use the right one of the two when
    // changing either side.
    EXPECT_EQ(Lobby().roomModeIndex, 1);
    EXPECT_EQ(Lobby().Mode(), 2);
    EXPECT_EQ(Lobby().subKindIndex, 4);
    EXPECT_EQ(Lobby().roomType, 1);
    EXPECT_EQ(Lobby().matchArea, 1);
    EXPECT_EQ(Lobby().ruleEditing, 0);
    // The kinds are not their own codes throughout: 3 and 4 change places. Kinds outside 1 to 5
    // give 0.
    const int32_t kinds[][2] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 5}, {0, 0}, {6, 0}};
    for (const auto& k : kinds)
        EXPECT_EQ(RoomKindCode(k[0]), uint32_t(k[1])) << k[0];
}

TEST_F(RoomRulesTest, AnAskedSecondModeIsPublishedAndTheUsualOneComesBackWhenNoLongerAsked)
{
    Room(4, 0, 1, 0);
    // The lobby already shows the free places the room has, so the free-place rule gives no reason
    // to publish. What is published below comes from the mode alone.
    Lobby().roomStatus = GAME_NetLobbyState::kFreePlaces;
    Lobby().modeTwoAsked = 1;
    SyncRoomRules();
    EXPECT_EQ(GetInstance().RoomParameters.roomMode, 28);
    EXPECT_EQ(Lobby().publish, 1);
    EXPECT_EQ(Lobby().Mode(), 2);
    Lobby().publish = 0;
    // A second call with the same wish publishes nothing, because the mode shown now agrees with
    // it. Taking the wish back is again a difference: the room mode goes from 28 to 27, the
    // lobby's mode from 2 to 1, and that is published.
    SyncRoomRules();
    EXPECT_EQ(Lobby().publish, 0) << "shown as asked: nothing to publish";
    Lobby().modeTwoAsked = 0;
    SyncRoomRules();
    EXPECT_EQ(GetInstance().RoomParameters.roomMode, 27);
    EXPECT_EQ(Lobby().publish, 1);
    EXPECT_EQ(Lobby().Mode(), 1);
}

TEST_F(RoomRulesTest, APendingRuleChangeIsTakenIntoTheSessionOnlyByTheHost)
{
    Room(4, 0, 1, 0);
    Lobby().roomStatus = GAME_NetLobbyState::kFreePlaces;
    Lobby().pendingRuleChange = 1;
    // The kind's code 2 replaces the second hex digit, so 0x301 becomes 0x321 and the mode digit 3
    // stays. Rule 9 lands in the lowest digit of the room word. Unlike a full publish, a pending
    // change does not raise the lobby's publish mark; it is the member list that carries it.
    session.memberBlock.header.SetModeWord(0x00000301);
    GetInstance().RoomParameters.roomKind = 2;
    GetInstance().RoomParameters.rules[0] = 9;
    SyncRoomRules();
    EXPECT_EQ(Lobby().publish, 0) << "nothing else changed";
    EXPECT_EQ(session.memberBlock.header.ModeWord(), 0x00000321u) << "only the kind's bits";
    EXPECT_EQ(session.memberBlock.header.RoomWord() & 0xF, 9u);
    EXPECT_EQ(Lobby().modeWord, 0x00000321u);
    EXPECT_EQ(Lobby().rulesSet, 1);
    EXPECT_EQ(Lobby().pendingRuleChange, 0);
    EXPECT_EQ(session.memberBlock.pendingChange, 1u) << "the member list goes out again";

    // A guest's controller publishes nothing and takes no change in.
    MemberSlot* me = session.memberBlock.PtrMyselfSlot();
    me->host.flags &= ~uint32_t(kMemberSessionHost);
    // The host part left the pending mark set, and this call clears it again. The guest's zero is
    // then a real result. The pending change itself stays 1 for a guest: it is not consumed, just
    // not acted on.
    Room(4, 0, 1, 0);
    Lobby() = GAME_NetLobbyState{};
    Lobby().pendingRuleChange = 1;
    SyncRoomRules();
    EXPECT_EQ(Lobby().publish, 0);
    EXPECT_EQ(Lobby().pendingRuleChange, 1);
    EXPECT_EQ(session.memberBlock.pendingChange, 0u);
    me->host.flags |= kMemberSessionHost;
}

TEST_F(RoomRulesTest, TheOwnSlotCarriesTheRankOptionsRoomByteEveryFrame)
{
    const MemberSlot* me = session.memberBlock.PtrMyselfSlot();
    ctrl.Update();
    EXPECT_EQ(me->pear.roomByte, 0xFF) << "none chosen";
    // The slot holds a single byte, so 0x135 goes out as 0x35. An option not chosen is -1, which
    // gives 0xFF in the same way. The controller copies it at each update, so a change in the
    // option needs no other call to reach the members.
    GetInstance().m_RankOptions[0] = 0x135;
    ctrl.Update();
    EXPECT_EQ(me->pear.roomByte, 0x35) << "the low byte";
}

// ---- Chat and the networker's words ----------------------------------------------------------

std::vector<QX_SystemEvent> g_systemEvents;
// The event handler is a plain function, so what it receives is gathered in a vector at file
// scope. The test clears that vector before each round and puts the previous handler back at the
// end.
void RecordSystemEvent(const QX_SystemEvent& event) { g_systemEvents.push_back(event); }

TEST_F(NetworkFlowTest, AChatLineGoesToTheRoomOnlyInARoomAndAlwaysRaisesTheChatEvent)
{
    g_systemEvents.clear();
    const QX_SystemEventHandler before = SetSystemEventHandler(&RecordSystemEvent);
    const char16_t line[] = u"Hello";
    // sizeof counts the terminator as well, so the line ends correctly in the shared text buffer.
    // The same text stays there for all three flows, and the buffer is wiped at the end for the
    // tests that follow.
    std::memcpy(GetOutgoingChatText(), line, sizeof line);
    for (const int32_t flow : {int32_t(NETFLOW_NONE), int32_t(NETFLOW_MENU), int32_t(NETFLOW_PLAYERROOM)}) {
        server.roomTexts.clear();
        g_systemEvents.clear();
        // The flow and step are written directly, as this is about what one frame does with the
        // pending line in each flow. The pending mark is cleared in all three, so a line typed
        // outside a room is not kept and sent when a room is entered later.
        GetInstance().flow = flow;
        GetInstance().step = flow == NETFLOW_MENU ? STEP_MENU_IDLE : 0;
        GetInstance().m_ChatSendPending = 1;
        Frame();
        EXPECT_EQ(GetInstance().m_ChatSendPending, 0) << flow;
        ASSERT_EQ(g_systemEvents.size(), 1u) << flow;
        EXPECT_EQ(g_systemEvents[0].code, kChatSystemEvent);
        EXPECT_EQ(g_systemEvents[0].value, 1);
        if (flow == NETFLOW_PLAYERROOM) {
            ASSERT_EQ(server.roomTexts.size(), 1u);
            EXPECT_EQ(server.roomTexts[0], u"Hello");
        } else {
            EXPECT_TRUE(server.roomTexts.empty()) << flow;
        }
    }
    Frame();
    EXPECT_TRUE(server.roomTexts.size() <= 1u) << "sent once";
    std::memset(GetOutgoingChatText(), 0, kChatTextSize);
    SetSystemEventHandler(before);
}

TEST_F(NetworkFlowTest, TheCardDownloadSaysConnectingWhileTheNetworkerStillJoinsAnAcceptedLobby)
{
    QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    ASSERT_NE(networker, nullptr);
    // The networker is shared by all tests, so its matching state is kept here and put back at the
    // end.
    const int32_t keptState = networker->GetMatchingState(0);
    networker->SetMatchingState(0, QXSTEAM_CNetworker::kMatchingServer);
    PushRequest(kRequestConnect);
    ASSERT_TRUE(RunTo(NETFLOW_PREPARE, STEP_PREPARE_DOWNLOAD, 10));
    Frame();
    EXPECT_STREQ(GetInstance().m_StatusMessage.textId, "NTTSK_Connecting");
    networker->SetMatchingState(0, QXSTEAM_CNetworker::kMatchingIdle);
    // The download may have ended in the frame before, and the flow then shows another step's
    // message. The second text is therefore compared only while the flow is still in the download
    // step.
    if (GetInstance().step == STEP_PREPARE_DOWNLOAD) {
        Frame();
        EXPECT_STREQ(GetInstance().m_StatusMessage.textId, "NTTSK_UpdateDCodeDown");
    }
    networker->SetMatchingState(0, keptState);
}

// ---- The room entry ------------------------------------------------------------------------

class RoomEntryTest : public NetworkFlowTest {
protected:
    void TearDown() override
    {
        // The accepted invitation is held by the shared networker, which the flow's own reset does
        // not touch, so it has to be dropped here.
        QXSTEAM_CNetworker::GetInstance()->ResetMatching(0);
        NetworkFlowTest::TearDown();
    }
    // The networker holds an accepted invitation to a lobby, as the invitation leaves it.
    void HoldInvitation()
    {
        // The steps follow the way an invitation takes in the game: the platform reports a lobby
        // and its owner, the networker's update picks them up, the request is accepted, and the
        // matching state says that the server has to join. The accept comes after the update
        // because before it the networker has nothing to accept.
        zel_test::FakeMatchmaking& mm = InstallMatchmaking();
        QXSTEAM_CNetworker& networker = *QXSTEAM_CNetworker::GetInstance();
        networker.ResetMatching(0);
        mm.state.lobbyId = 55;
        mm.state.ownerId = 66;
        networker.Update();
        networker.AcceptJoinRequest();
        networker.SetMatchingState(0, QXSTEAM_CNetworker::kMatchingServer);
    }
    // The room entry started and its room choice up.
    void Enter()
    {
        ChangeFlow(NETFLOW_ROOMENTRY);
        // One frame takes the flow from its start to the room choice, and the second is the
        // choice's own first frame, which sets the flow kind. After this the step is ready to take
        // requests.
        Frames(2);
        ASSERT_EQ(GetInstance().step, STEP_ROOMENTRY_CHOICE);
        ASSERT_EQ(GetInstance().flowKind, 1);
    }
    // A request taken in the next frame.
    void Post(int32_t code)
    {
        PushRequest(code);
        Frame();
    }
    // At the search results with `rows` found.
    void Found(int32_t rows)
    {
        Enter();
        // 31 opens the search settings and 1 starts the search from there; the frame between them
        // is the first one of the new step. The number of rooms is set before the search is
        // answered as done, because the flow reads it when it moves to the results.
        Post(31);
        Frame();
        Post(1);
        ASSERT_EQ(GetInstance().step, STEP_ROOMENTRY_SEARCH);
        Frame();
        server.results = rows;
        server.search = kNetDone;
        Frame();
        ASSERT_EQ(GetInstance().step, STEP_ROOMENTRY_RESULTS);
        Frame();
    }
    State::RoomParameterBlock& Room() { return GetInstance().RoomParameters; }
};

TEST_F(RoomEntryTest, LeavingTheSettingsRestartsTheFlowAtTheRoomChoice)
{
    Enter();
    // The same code, 2, means "back" in both steps but leads to different places. From the
    // settings it starts the room entry flow over, which ends at the choice again after two
    // frames; from the choice it leaves for the online menu.
    Post(30);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_SETTINGS);
    EXPECT_EQ(GetInstance().flowKind, 2);
    Post(2);
    EXPECT_EQ(GetInstance().flow, NETFLOW_ROOMENTRY);
    Frames(2);
    EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_CHOICE);
    EXPECT_EQ(GetInstance().flowKind, 1);
    Post(2);
    EXPECT_EQ(GetInstance().flow, NETFLOW_MENU) << "back to the online menu";
}

TEST_F(RoomEntryTest, TheCreationRecordTakesTheRoomsCodesAndEndsInTheRoomFlow)
{
    // The windows hand over item codes, not amounts: 6, 7 and 8 are two, three and four members,
    // and 9, 10 and 12 are no, one and three private places. The keyword is cut to eight
    // characters and ends at the first zero, so "AB\0CD" gives "AB". The third row keeps no place,
    // yet its room carries the private flag.
    struct Case {
        int32_t members, privatePlaces;
        std::string keyword;
        int32_t memberCount, placeCount;
        bool privateFlag;
        std::u16string password;
    } cases[] = {
        {6, 9, "", 2, 0, false, u""},
        {8, 12, "ABCDEFGHIJ", 4, 3, true, u"ABCDEFGH"},
        {5, 13, std::string("AB\0CD", 5), 2, 0, true, u"AB"},
        {7, 10, "k", 3, 1, true, u"k"},
    };
    for (const Case& c : cases) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        Room().memberLimit = c.members;
        Room().privatePlaces = c.privatePlaces;
        Room().roomKind = 4;
        Room().roomMode = 28;
        Room().purpose = 16;
        Room().customTeam = 20;
        Room().world = 18;
        // Copied without a terminator: the text ends at the zeroes the reset above left in the
        // record. Without that reset the last row's "k" would be followed by the rest of the row
        // before.
        std::memcpy(Room().keyword, c.keyword.data(), c.keyword.size());
        Enter();
        Post(30);
        Frame();
        Post(1);
        ASSERT_EQ(GetInstance().step, STEP_ROOMENTRY_CREATE);
        Frame();
        EXPECT_EQ(GetInstance().flowKind, 19);
        const GAME_NetLobbyInfo& info = server.HostInfo();
        EXPECT_EQ(info.room.memberLimit, c.memberCount) << c.members;
        EXPECT_EQ(info.room.privateSlots, c.placeCount) << c.privatePlaces;
        EXPECT_EQ((info.requestFlags >> 26) & 1u, c.privateFlag ? 1u : 0u) << c.privatePlaces;
        EXPECT_EQ(info.room.password, c.password) << c.keyword.size();
        EXPECT_EQ(info.requestFlags & 0xF, 1u) << "a room";
        EXPECT_EQ((info.requestFlags >> 4) & 0xF, 3u) << "room kind 4";
        EXPECT_EQ((info.requestFlags >> 8) & 0xF, 2u) << "the second room mode";
        EXPECT_EQ((info.requestFlags >> 12) & 0x7, 3u) << "purpose 16";
        EXPECT_NE(info.requestFlags & (1u << 25), 0u);
        EXPECT_NE(info.requestFlags & (1u << 27), 0u);
        EXPECT_EQ(info.room.roomMode, 1);
        EXPECT_EQ(info.room.dnfFilter, 0) << "worldwide";
        // One place is the host's own, hence the 1 subtracted. Four members with three private
        // places leave 4 - 3 - 1 = 0, so that room is published as having none free; two members
        // without private places leave one.
        const bool freePlace = c.memberCount - c.placeCount - 1 >= 1;
        EXPECT_EQ((info.room.roomStatus & GAME_NetLobbyState::kFreePlaces) != 0, freePlace) << c.members;
        Frame();
        EXPECT_STREQ(GetInstance().m_StatusMessage.textId, "NTTSK_Creating");
        server.create = kNetDone;
        Frame();
        EXPECT_EQ(GetInstance().flow, NETFLOW_PLAYERROOM);
        EXPECT_EQ(session.memberBlock.header.MemberLimit(), c.memberCount);
        EXPECT_EQ(session.memberBlock.header.MatchKind(), 1);
        // Resetting the flow's record does not touch the controller, so the session this row
        // created would still stand when the next row tries to create its own.
        ctrl.DropSession();
    }
}

TEST_F(RoomEntryTest, ACreationTheServerRefusesShowsTheCreateErrorAndGoesBackToTheSettings)
{
    // Two different refusals at the start of the creation, and both must end at the same notice.
    // After it the flow returns to the settings, not to the choice, so the player can change them
    // and try again.
    for (const int32_t answer : {200, 100}) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        server.startCreate = answer;
        Enter();
        Post(30);
        Frame();
        Post(1);
        Frames(2);
        EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_CREATEERROR) << answer;
        EXPECT_EQ(GetInstance().flowKind, 16);
        Dismiss();
        RunUntilClosed();
        Frame();
        EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_SETTINGS) << answer;
    }
    server.startCreate = 0;
}

TEST_F(RoomEntryTest, ARoomNameCheckReturnsToTheSettingsOrShowsTheVerifyError)
{
    Enter();
    Post(30);
    Frame();
    // Nine characters and the terminator at two bytes each make 20 bytes. The second name has the
    // same length, so it replaces the first one completely.
    std::memcpy(Room().name, u"Good room", 20);
    Post(64);
    ASSERT_EQ(GetInstance().step, STEP_ROOMENTRY_CHECKNAME);
    ASSERT_TRUE(RunTo(NETFLOW_ROOMENTRY, STEP_ROOMENTRY_SETTINGS, 400));
    std::memcpy(Room().name, u"Bad room!", 20);
    Frame();
    Post(64);
    ASSERT_TRUE(RunTo(NETFLOW_ROOMENTRY, STEP_ROOMENTRY_TEXTERROR, 400));
    Frames(Ctl::kOpenFrames + 2);
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTER_VerifyError");
    Press(Ctl::kButtonDecide);
    RunUntilClosed();
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_SETTINGS);
}

TEST_F(RoomEntryTest, TheResultsSearchAgainGoBackAndTheSearchRecordTakesTheCodes)
{
    State::SearchParameterBlock& p = GetInstance().SearchParameters;
    p.codes[1] = 7;
    p.codes[2] = 11;
    p.codes[3] = 16;
    p.codes[5] = 20;
    // The bytes are k, e, y, zero, z, z. The search must use "key" and ignore what stands after
    // the zero, as happens when a shorter keyword was typed over a longer one.
    std::memcpy(p.keyword, "key\0zz", 6);
    Found(3);
    EXPECT_EQ(GetInstance().flowKind, 4);
    EXPECT_EQ(server.searches, 1);
    const GAME_NetSearchInfo& info = server.SearchInfo();
    EXPECT_EQ(info.kind, 1);
    EXPECT_EQ(info.search.purposeFilter, 3) << "free rooms, as the lobby numbers the purpose";
    EXPECT_EQ(info.search.customTeamFilter, 2) << "custom teams off";
    EXPECT_EQ(info.search.privateSlotFilter, 2) << "rooms without private places";
    EXPECT_EQ(info.search.sameAreaOnly, 1) << "near players only";
    EXPECT_EQ(info.search.password, u"key");
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(server.SlotNumber(i), i);
    EXPECT_NE(GetSearchResult(2), nullptr);
    EXPECT_EQ(GetSearchResult(3), nullptr) << "past the count";
    // The entry is still inside the count of three, but its node is marked as no longer valid.
    // GetSearchResult gives null in both cases, so callers have to test the result even for an
    // index they know to be in range.
    static_cast<GAMESTEAM_SearchResultNode*>(server.GetSearchResult(1))->valid = 0;
    EXPECT_EQ(GetSearchResult(1), nullptr) << "no longer held by the lobby service";
    Post(32);
    EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_SEARCH);
    Frame();
    EXPECT_EQ(server.searches, 2) << "the same settings searched again";
    server.search = kNetDone;
    Frame();
    ASSERT_EQ(GetInstance().step, STEP_ROOMENTRY_RESULTS);
    Frame();
    Post(33);
    EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_CHOICE);
}

// The two windows' codes meet in the lobby: a room made with a choice of the create-room
// window is described so that the search window's same choice asks the lobby for exactly it.
TEST_F(RoomEntryTest, EachSearchChoiceAsksForTheRoomsTheSameCreateChoiceMakes)
{
    using Scene::Roommatch::CreateRoomChoices;
    // In the search window's rows 0 stands for no condition, so purpose and custom teams lie one
    // above the create window's choice: purpose 2 is searched as 3, custom teams off (1) as 2. The
    // world choice has the same number in both.
    struct Case {
        const char* what;
        CreateRoomChoices room;
        int32_t search[4];   // the search window's rows: purpose, world, custom teams, private places
    } cases[] = {
        {"anyone, worldwide, custom on, no private places", {u"r", u"", 0, 0, 0, 0}, {1, 0, 1, 1}},
        {"serious, near, custom off", {u"r", u"", 1, 1, 1, 0}, {2, 1, 2, 1}},
        {"free", {u"r", u"", 2, 1, 0, 0}, {3, 1, 1, 1}},
        {"practice", {u"r", u"", 3, 1, 0, 0}, {4, 1, 1, 1}},
        {"with friends", {u"r", u"", 4, 1, 0, 0}, {5, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetForTests();
        SetSignInStateSource(&SignInState);
        Scene::Roommatch::CommitRoomParameters(Room(), c.room);
        Enter();
        Post(30);
        Frame();
        Post(1);
        Frame();
        // This is what the lobby would show for the room just made, taken from the server's host
        // data. The flow's record is reset after it, so the search below starts without the create
        // window's values and the two halves meet only in the record.
        const zel::domain::entity::LobbyDataRecord record = zel::application::BuildLobbyRecord(server.HostInfo().room);
        ResetForTests();
        SetSignInStateSource(&SignInState);
        Scene::SearchRoom::UI::CommitSearchOptions(GetInstance().SearchParameters, c.search);
        Found(1);
        const zel::application::SearchDescription& d = server.SearchInfo().search;
        EXPECT_EQ(d.purposeFilter - 1, record.purpose) << "the lobby's purpose filter is its purpose + 1";
        EXPECT_EQ(d.customTeamFilter == 1, record.customTeam == 0) << "custom teams on";
        EXPECT_EQ(d.customTeamFilter == 2, record.customTeam == 1) << "custom teams off";
        EXPECT_EQ(d.privateSlotFilter, 2) << "rooms without private places";
        EXPECT_EQ(record.privateSlots, 0);
        EXPECT_EQ(d.sameAreaOnly, c.room.world) << "near players only";
    }
    // The initial conditions ask for everything near by.
    ResetForTests();
    SetSignInStateSource(&SignInState);
    // Three rows at 0 set no condition and must come out as filters of 0, so rooms of any purpose,
    // any team setting and with or without private places are found. Only the second row, near
    // players, narrows the search.
    const int32_t initial[4] = {0, 1, 0, 0};
    Scene::SearchRoom::UI::CommitSearchOptions(GetInstance().SearchParameters, initial);
    Found(1);
    const zel::application::SearchDescription& d = server.SearchInfo().search;
    EXPECT_EQ(d.purposeFilter, 0);
    EXPECT_EQ(d.customTeamFilter, 0);
    EXPECT_EQ(d.privateSlotFilter, 0);
    EXPECT_EQ(d.sameAreaOnly, 1);
    EXPECT_EQ(d.password, u"");
}

TEST_F(RoomEntryTest, AFailedJoinShowsTheNoticeOfItsErrorWordAndReturnsWhereItCameFrom)
{
    // Words 2 to 4 say the room is full, 6 and 7 that the versions differ, and 5 is a general
    // connection error. 10 shows nothing at all. The same word shows the connection error when the
    // invitation's own join fails, which is tested further down.
    struct Case {
        int32_t word;
        const char* notice; // null: none
    } cases[] = {{2, "NTER_PlayerMatch_MemberFull"}, {3, "NTER_PlayerMatch_MemberFull"},
                 {4, "NTER_PlayerMatch_MemberFull"}, {6, "NTER_PlayerMatch_AppVerDisagrError"},
                 {7, "NTER_PlayerMatch_AppVerDisagrError"}, {10, nullptr}, {5, "NTER_PlayerMatch_ConnectError"}};
    for (const bool invited : {false, true})
        for (const Case& c : cases) {
            ResetForTests();
            SetSignInStateSource(&SignInState);
            popuptest::ResetPopupWindowPool();
            if (invited) {
                HoldInvitation();
                Enter();
                Post(34);
                EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_JOININVITED);
                Frame();
                EXPECT_EQ(server.JoinInfo().kind, 15);
                EXPECT_EQ(server.JoinInfo().resultIndex, 0);
                server.invitation = kNetFailed;
            } else {
                Found(2);
                GetInstance().m_SelectedResult = 1;
                Post(1);
                EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_JOIN);
                Frame();
                EXPECT_EQ(server.JoinInfo().kind, 1);
                EXPECT_EQ(server.JoinInfo().resultIndex, 1);
                server.join = kNetFailed;
            }
            // The word gives the reason and is set together with the failed answer, before the
            // frames that read both. One frame takes the failure, the next enters the step that
            // shows the notice.
            server.SetStepWord(c.word);
            Frames(2);
            const int32_t back = invited ? STEP_ROOMENTRY_CHOICE : STEP_ROOMENTRY_RESULTS;
            // Without a notice the flow goes to the room choice at once, also for a join that was
            // started from the search results. The other words return to where the join began, but
            // not until their notice is closed.
            if (c.notice == nullptr) {
                EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_CHOICE) << c.word;
                EXPECT_EQ(GetInstance().m_PopupRequestA, 0) << "no notice";
                EXPECT_EQ(GetInstance().m_PopupShownA, 0) << "no notice";
                continue;
            }
            Frames(Ctl::kOpenFrames + 1);
            EXPECT_STREQ(GetInstance().m_PopupTextA.textId, c.notice) << c.word;
            EXPECT_NE(GetInstance().step, back) << "the notice is up";
            Press(Ctl::kButtonDecide);
            RunUntilClosed();
            Frame();
            EXPECT_EQ(GetInstance().step, back) << c.word << " invited " << invited;
        }
}

TEST_F(RoomEntryTest, AJoinedSearchResultAndAJoinedInvitedLobbyEnterTheRoomFlow)
{
    Found(1);
    Post(1);
    Frame();
    server.join = kNetDone;
    Frame();
    EXPECT_EQ(GetInstance().flow, NETFLOW_PLAYERROOM);
    ResetForTests();
    SetSignInStateSource(&SignInState);
    Enter();
    Post(34);
    Frames(2);
    EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_INVITEDERROR) << "the networker holds no accepted invitation";
    EXPECT_EQ(server.invitationJoins, 0);
    // The invitation is held by the networker, so it survives the record's resets below: one call
    // serves both the attempt the server refuses and the one that succeeds. The attempt before it
    // fails without the server being asked, as the count of zero joins shows.
    HoldInvitation();
    ResetForTests();
    SetSignInStateSource(&SignInState);
    server.startInvitation = 100;
    Enter();
    Post(34);
    Frames(2);
    EXPECT_EQ(GetInstance().step, STEP_ROOMENTRY_INVITEDERROR) << "nothing to join";
    ResetForTests();
    SetSignInStateSource(&SignInState);
    server.startInvitation = 0;
    Enter();
    Post(34);
    Frame();
    server.invitation = kNetDone;
    Frame();
    EXPECT_EQ(GetInstance().flow, NETFLOW_PLAYERROOM);
}

// ---- The player room -----------------------------------------------------------------------

bool g_sceneRunning = false;
// The flow asks through a plain function whether a scene is still running, so the answer sits at
// file scope and the tests switch it as a battle's scenes would.
bool SceneRunning() { return g_sceneRunning; }

class PlayerRoomTest : public RoomEntryTest {
protected:
    void SetUp() override
    {
        RoomEntryTest::SetUp();
        g_sceneRunning = false;
        SetSceneRunningSource(&SceneRunning);
        server.create = kNetDone;
        ctrl.Update();
        ASSERT_TRUE(ctrl.IsHost());
        // The save's online flag is written when a battle starts, and the save data outlives the
        // test. It is kept here and put back in TearDown.
        keptOnlineFlag = Save().onlineFlag;
    }
    void TearDown() override
    {
        Save().onlineFlag = keptOnlineFlag;
        SetSceneRunningSource(nullptr);
        RoomEntryTest::TearDown();
    }
    // The room flow at its lobby, input enabled.
    void Lobby()
    {
        ChangeFlow(NETFLOW_PLAYERROOM);
        Frames(2);
        ASSERT_EQ(GetInstance().step, STEP_PLAYERROOM_LOBBY);
        ASSERT_EQ(GetInstance().flowKind, 6);
    }
    MemberSlot& Me() { return *session.memberBlock.PtrMyselfSlot(); }
    // The own slot as a guest's: the session host elsewhere.
    void BecomeGuest() { Me().host.flags &= ~kMemberSessionHost; }
    uint32_t keptOnlineFlag = 0;
};

TEST_F(PlayerRoomTest, ALobbyWithARoomErrorShowsItBeforeAnyRequestAndLeavesToTheMainMenu)
{
    Lobby();
    // The session is gone and a request is waiting in the same frame. The room error has to be
    // looked at first: otherwise the player would be asked whether to leave a room that no longer
    // exists.
    ctrl.DropSession();
    PushRequest(2);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_ROOMERROR) << "not the exit question";
    EXPECT_EQ(GetInstance().m_RoomError, 25);
    Frame();
    EXPECT_EQ(GetInstance().flowKind, 19);
    Dismiss();
    Frames(Ctl::kOpenFrames);
    RunUntilClosed();
    Frames(2);
    EXPECT_EQ(GetInstance().flow, NETFLOW_MENU);
    EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnMainMenu);
    EXPECT_EQ(GetInstance().m_RoomLeft, 1);
}

TEST_F(PlayerRoomTest, AGuestWithoutASideSeesTheBattleFormedAndGoesBackToTheRoom)
{
    Lobby();
    BecomeGuest();
    // The member takes part in a battle but its side bits are empty, so it has nothing to play.
    // The battle step moves on from the entry, which tells the others, and the flow stays in the
    // lobby without counting as being in an online battle.
    Me().host.flags = (Me().host.flags & ~kMemberSideMask) | kMemberBattle;
    Me().pear.m_BattleStep = GAME_CNetworkCtrl::kStepEntry;
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_LOBBY);
    EXPECT_NE(Me().pear.m_BattleStep, GAME_CNetworkCtrl::kStepEntry) << "step 22 published, then left";
    EXPECT_EQ(GetInstance().onlineBattle, 0);
}

TEST_F(PlayerRoomTest, ABattleFormedUnderAnOpenQuestionClosesItAndStartsTheSequence)
{
    Lobby();
    Save().onlineFlag = 0;
    PushRequest(2);
    Frames(Ctl::kOpenFrames + 2);
    ASSERT_EQ(GetInstance().step, STEP_PLAYERROOM_ASKEXIT);
    ASSERT_TRUE(IsBusy());
    // The battle flag together with a side, unlike the test before. The battle wins over the open
    // exit question: the popup is removed with no answer, menu input is switched off and the flow
    // goes on to fetch the cards, all in one frame.
    Me().host.flags |= kMemberBattle | 1;
    Me().pear.m_BattleStep = GAME_CNetworkCtrl::kStepEntry;
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_GETCARDS);
    EXPECT_EQ(GetInstance().m_PopupShownA, 0) << "the question goes";
    EXPECT_EQ(GetInstance().onlineBattle, 1);
    EXPECT_EQ(GetInstance().flowKind, 19);
    EXPECT_EQ(GetInstance().menuInputEnabled, 0);
    EXPECT_EQ(Save().onlineFlag, 1u);
    EXPECT_TRUE(ctrl.IsBattleStep(NETBATTLESTEP_LOAD));
}

TEST_F(PlayerRoomTest, AKickNamingNoMemberReturnsToTheLobbyAndAGuestsKickRequestIsDropped)
{
    Lobby();
    // A user id that no member has, as when the member left while the question was on the screen.
    // The yes must then remove nobody and bring the menu's input back.
    GetInstance().m_TargetUserId = 0xABCDEF;
    const uint8_t members = session.memberBlock.TotalMember;
    PushRequest(46);
    Frame();
    ASSERT_EQ(GetInstance().step, STEP_PLAYERROOM_ASKKICK);
    AnswerYes();
    RunUntilClosed();
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_LOBBY);
    EXPECT_EQ(GetInstance().menuInputEnabled, 1);
    EXPECT_EQ(session.memberBlock.TotalMember, members);
    Frame();
    BecomeGuest();
    // The normal way back to the lobby switches the input on, so it is switched off beforehand.
    // Still finding 0 shows that the guest's request did not pass through the kick step at all,
    // while the empty ring shows that it was consumed.
    GetInstance().menuInputEnabled = 0;
    PushRequest(46);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_LOBBY);
    EXPECT_EQ(GetInstance().menuInputEnabled, 0) << "consumed without effect";
    EXPECT_EQ(PopRequest(), 0);
    PushRequest(41);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_LOBBY) << "a guest changes no rules";
}

TEST_F(PlayerRoomTest, ARoomErrorInTheBattleWaitsForTheScenesAndThenShowsItsNotice)
{
    Lobby();
    Me().host.flags |= kMemberBattle | 1;
    Me().pear.m_BattleStep = GAME_CNetworkCtrl::kStepEntry;
    Frame();
    ASSERT_EQ(GetInstance().step, STEP_PLAYERROOM_GETCARDS);
    SetStep(STEP_PLAYERROOM_INBATTLE);
    Frame();
    // The order matters: a scene is running when the session goes. The flow first tells the scenes
    // to leave and waits, showing nothing, because the notice belongs on the screen that follows
    // them. It appears once the source reports that no scene runs any more.
    g_sceneRunning = true;
    ctrl.DropSession();
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_WAITSCENEEND);
    EXPECT_EQ(GetInstance().leaveFlag, 1) << "the scenes are told to leave";
    Frames(5);
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_WAITSCENEEND) << "a scene still runs";
    EXPECT_FALSE(IsBusy()) << "nothing shown yet";
    g_sceneRunning = false;
    Frames(Ctl::kOpenFrames + 3);
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_BATTLEERROR);
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTER_CommonError");
    Press(Ctl::kButtonDecide);
    RunUntilClosed();
    Frames(2);
    EXPECT_EQ(GetInstance().flow, NETFLOW_MENU);
}

TEST_F(PlayerRoomTest, TheHostsRuleChangeHoldsBattlesAndPublishesTheRules)
{
    Lobby();
    GetInstance().RoomParameters.roomKind = 3;
    PushRequest(41);
    Frame();
    ASSERT_EQ(GetInstance().step, STEP_PLAYERROOM_RULECHANGE);
    // While the host edits the rules no battle may form, or it would start under rules that are
    // about to change. The flag is set on entering the step and must be cleared on the way out, or
    // the room could never form a battle again. Room kind 3 is published as code 4.
    EXPECT_NE(session.memberBlock.flags & NetMemberBlock::kNoBattleForming, 0);
    Frame();
    PushRequest(30);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_PLAYERROOM_LOBBY);
    EXPECT_EQ(session.memberBlock.flags & NetMemberBlock::kNoBattleForming, 0);
    EXPECT_EQ((session.memberBlock.header.ModeWord() >> 4) & 0xF, 4u) << "room kind 3";
}

// ---- The quick match's battle ---------------------------------------------------------------

class QuickMatchTest : public PlayerRoomTest {
protected:
    void SetUp() override
    {
        PlayerRoomTest::SetUp();
        // A quick match is tried from a guest's place with the battle flag and a side already set,
        // so the flow takes it for a formed battle as soon as the matching status hands it over.
        BecomeGuest();
        Me().host.flags |= kMemberBattle | 1;
    }
    void TearDown() override
    {
        OnlineMatchingStatus::GetInstance().Reset();
        OnlineMatchingWords::GetInstance().Reset();
        PlayerRoomTest::TearDown();
    }
    // The matching status hands the formed battle over: the flow's start step has run.
    void Enter()
    {
        // The menu flow is where the handover is noticed: it finds the matching status at its
        // taken-over step and changes to the quick match. The next frame runs that flow's start
        // step, which leads on to the cards.
        ChangeFlow(NETFLOW_MENU);
        OnlineMatchingStatus::GetInstance().step = OnlineMatchingStatus::kStepTakenOver;
        Frame();
        ASSERT_EQ(GetInstance().flow, NETFLOW_QUICKMATCH);
        Frame();
        ASSERT_EQ(GetInstance().step, STEP_QUICK_GETCARDS);
    }
    void At(int32_t step, int32_t battleStep)
    {
        // Puts the flow straight into a later step, with the battle step the members would have by
        // then. The battle flag is set by hand because the steps that would set it were skipped.
        SetStep(step);
        Me().pear.m_BattleStep = uint8_t(battleStep);
        GetInstance().onlineBattle = 1;
    }
};

TEST_F(QuickMatchTest, BattleStepNineRestartsTheSequenceOnlyAfterPlayStarted)
{
    Enter();
    EXPECT_NE(session.memberBlock.flags & 0x10, 0);
    // The load step is where a battle starts, so seeing it before play is normal and changes
    // nothing. Once play has been seen the same step means that another battle begins: the
    // sequence starts again at the cards, and the play mark is cleared so that the new load does
    // not restart it a second time.
    At(STEP_QUICK_INBATTLE, NETBATTLESTEP_LOAD);
    Frames(3);
    EXPECT_EQ(GetInstance().step, STEP_QUICK_INBATTLE) << "no error before play";
    Me().pear.m_BattleStep = NETBATTLESTEP_PLAY;
    Frame();
    EXPECT_EQ(GetInstance().m_PlayStarted, 1);
    Me().pear.m_BattleStep = NETBATTLESTEP_LOAD;
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_QUICK_GETCARDS);
    EXPECT_EQ(GetInstance().m_PlayStarted, 0);
}

TEST_F(QuickMatchTest, TheResultStepIsTestedBeforeTheErrors)
{
    for (const int32_t battleStep : {int32_t(NETBATTLESTEP_RESULT), int32_t(NETBATTLESTEP_PLAY)}) {
        Enter();
        At(STEP_QUICK_INBATTLE, battleStep);
        // Such a long load wait raises room error 5 in both rounds. With the result step reached
        // the battle is over and the flow simply leaves; during play the same error goes to the
        // wait for the scenes to end. The wait is zeroed afterwards because resetting the record
        // does not touch the session.
        session.loadWaitFrames = 4000;
        Frame();
        EXPECT_EQ(GetInstance().m_RoomError, 5);
        EXPECT_EQ(GetInstance().step, battleStep == NETBATTLESTEP_RESULT ? STEP_QUICK_LEAVE : STEP_QUICK_WAITSCENEEND)
            << battleStep;
        session.loadWaitFrames = 0;
        ResetForTests();
        SetSignInStateSource(&SignInState);
        SetSceneRunningSource(&SceneRunning);
    }
}

TEST_F(QuickMatchTest, ADroppedInvitationAsksForTheBrokenBattlesNoticeAgain)
{
    Enter();
    At(STEP_QUICK_ERROR, NETBATTLESTEP_PLAY);
    Frames(Ctl::kOpenFrames + 2);
    EXPECT_STREQ(GetInstance().m_PopupTextA.textId, "NTER_CommonError");
    // An invitation being handled takes the place of the notice. While it lasts, the step is
    // marked as entered again in the frame, so that when the invitation is dropped its first frame
    // asks for the notice once more. Otherwise the step would wait for a popup that is no longer
    // there.
    GetInstance().invitationState = 13;
    Frame();
    EXPECT_EQ(GetInstance().stepChanged, 1) << "the step entered again";
    GetInstance().invitationState = 0;
    Frame();
    EXPECT_EQ(GetInstance().m_PopupRequestA == kMessageCommonError || GetInstance().m_PopupShownA == kMessageCommonError,
              true);
    Frames(Ctl::kOpenFrames + 2);
    Press(Ctl::kButtonDecide);
    RunUntilClosed();
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_QUICK_LEAVE);
}

TEST_F(QuickMatchTest, TheEndGoesToTheMainMenuAndTheFormedBattleIsNotHandedOverAgain)
{
    Enter();
    At(STEP_QUICK_END, NETBATTLESTEP_RESULT);
    Frame();
    EXPECT_EQ(GetInstance().flow, NETFLOW_MENU);
    EXPECT_EQ(GetGameState()->nextScene, kSceneVantoMainMenu);
    // The menu flow takes up a formed battle whenever it finds the matching status at its
    // taken-over step. If the end left it there, these frames would start the finished quick match
    // again.
    Frames(2);
    EXPECT_EQ(GetInstance().flow, NETFLOW_MENU);
    EXPECT_NE(OnlineMatchingStatus::GetInstance().step, OnlineMatchingStatus::kStepTakenOver);
}

// Without the formed battle in the matching status any more, the end stops a search still
// held and goes to the main menu, whatever the return mode.
TEST_F(QuickMatchTest, AnEndWithoutTheFormedBattleStopsTheSearchAndGoesToTheMainMenu)
{
    Enter();
    OnlineMatchingStatus::GetInstance().step = OnlineMatchingStatus::kStepIdle;
    OnlineMatchingWords::GetInstance().SetState(OnlineMatchingWords::kStateMatching);
    // Return mode 2 would lead to the team selection after a formed battle. Here it must have no
    // effect, as the handed-over battle is gone, and the search that is still held is withdrawn so
    // that it cannot find a match while the player is in the main menu.
    OnlineMatchingWords::GetInstance().returnMode = 2;
    GetInstance().leaveFlag = 1;
    At(STEP_QUICK_END, NETBATTLESTEP_RESULT);
    Frame();
    EXPECT_EQ(GetInstance().flow, NETFLOW_MENU);
    EXPECT_EQ(GetGameState()->nextScene, kSceneVantoMainMenu);
    EXPECT_EQ(OnlineMatchingWords::GetInstance().state, OnlineMatchingWords::kStateWithdrawn);
    EXPECT_EQ(GetInstance().leaveFlag, 0);
}

// ---- The rank match ------------------------------------------------------------------------

// The game state's match set-up and its backup as a test found them, and its menu pad (the
// rank mode keeps the set-up, a quick match's end restores it, an invitation takes a pad).
class KeptMatchSetup {
public:
    KeptMatchSetup()
    {
        GameState& game = *GetGameState();
        // SaveMatchSetup writes over the game's backup, so the backup is copied first. It then
        // serves as the way to read the live set-up: after the save the backup holds exactly that.
        backup = game.backup;
        game.SaveMatchSetup();
        live = game.backup;
        menuPad = game.menuPad;
    }
    ~KeptMatchSetup()
    {
        GameState& game = *GetGameState();
        // The same way backwards: the live set-up goes through the backup, is restored from there,
        // and only then does the old backup return to its place. In any other order one of the two
        // would be lost.
        game.backup = live;
        game.RestoreMatchSetup();
        game.backup = backup;
        game.menuPad = menuPad;
    }
    KeptMatchSetup(const KeptMatchSetup&) = delete;
    KeptMatchSetup& operator=(const KeptMatchSetup&) = delete;

private:
    GameState::Backup backup{};
    GameState::Backup live{};
    int32_t menuPad = 0;
};

class RankMatchTest : public NetworkFlowTest {
protected:
    void SetUp() override
    {
        NetworkFlowTest::SetUp();
        // Taken after the base fixture is ready and before any test changes the match set-up;
        // TearDown gives it back first, while the rest of the fixture still stands. The matching
        // words are shared by all tests and are reset at both ends.
        keptGame = std::make_unique<KeptMatchSetup>();
        Words().Reset();
    }
    void TearDown() override
    {
        keptGame.reset();
        Words().Reset();
        OnlineMatchingStatus::GetInstance().Reset();
        NetworkFlowTest::TearDown();
    }
    static OnlineMatchingWords& Words() { return OnlineMatchingWords::GetInstance(); }
    // The rank match at its menu step, past the step's first frame.
    void Menu()
    {
        ChangeFlow(NETFLOW_RANKMATCH);
        // The first frame reaches the menu step, the second is that step's own first frame, which
        // takes no request, and the third leaves it ready. With fewer frames a Post right after
        // this would stay in the ring.
        Frames(3);
        ASSERT_EQ(GetInstance().step, STEP_RANK_MENU);
    }
    void Post(int32_t code)
    {
        PushRequest(code);
        Frame();
    }
    std::unique_ptr<KeptMatchSetup> keptGame;
};

TEST_F(RankMatchTest, TheMenuStepsFirstFrameTakesNoRequestAndEntersTheRankMode)
{
    ChangeFlow(NETFLOW_RANKMATCH);
    Frame();
    ASSERT_EQ(GetInstance().step, STEP_RANK_MENU);
    PushRequest(kRequestRankTeamDecided);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_RANK_MENU) << "the first frame leaves the request queued";
    EXPECT_EQ(Words().returnMode, 1);
    EXPECT_EQ(GetInstance().flowKind, 8);
    EXPECT_EQ(GetInstance().menuInputEnabled, 1);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_RANK_ENTRY) << "taken in the next frame";
    Frame();
    Post(kRequestRankNoSearch);
    EXPECT_EQ(GetInstance().step, STEP_RANK_MENU);
    Frame();
    Post(kRequestRankBack);
    EXPECT_EQ(GetInstance().flow, NETFLOW_MENU);
    EXPECT_EQ(Words().returnMode, 0) << "the rank mode is left";
}

// The requests of the menu step by the matching status: a search running locks the option
// screens and turns the team's confirmation into a stop.
TEST_F(RankMatchTest, TheMenuRequestsGoByWhetherASearchRuns)
{
    // The states tried are none, withdrawn and searching. A withdrawn search counts as no search,
    // so the first two share the middle column. The withdraw request leads to the stop step
    // whether or not anything runs.
    const struct {
        int32_t request;
        int32_t idleStep;
        int32_t searchingStep;
    } cases[] = {{kRequestRankTeamDecided, STEP_RANK_ENTRY, STEP_RANK_STOP},
                 {kRequestRankOptions3, STEP_RANK_OPTIONS3, STEP_RANK_LOCKED},
                 {kRequestRankOptions1, STEP_RANK_OPTIONS1, STEP_RANK_LOCKED},
                 {kRequestRankOptions2, STEP_RANK_OPTIONS2, STEP_RANK_LOCKED},
                 {kRequestRankWithdraw, STEP_RANK_STOP, STEP_RANK_STOP}};
    for (const auto& c : cases)
        for (const int32_t state : {0, int32_t(OnlineMatchingWords::kStateWithdrawn), int32_t(OnlineMatchingWords::kStateSearching)}) {
            ResetForTests();
            SetSignInStateSource(&SignInState);
            Menu();
            // The state is written after the menu has been reached, directly before the request.
            // Set earlier, the menu's own frames would already have acted on it.
            Words().SetState(state);
            Post(c.request);
            EXPECT_EQ(GetInstance().step, state == OnlineMatchingWords::kStateSearching ? c.searchingStep : c.idleStep)
                << c.request << " in state " << state;
        }
    // A stop writes the stop into the state word after its first frame and is back at the menu.
    Words().SetState(OnlineMatchingWords::kStateMatching);
    Frame();
    EXPECT_EQ(Words().state, OnlineMatchingWords::kStateMatching) << "the stop's first frame";
    Frame();
    EXPECT_EQ(Words().state, OnlineMatchingWords::kStateWithdrawn);
    EXPECT_EQ(GetInstance().step, STEP_RANK_MENU);
    // Request 29 stops a wait at once and offers the entry again.
    Words().SetState(OnlineMatchingWords::kStateMatching);
    Words().search = OnlineMatchingWords::kSearchRunning;
    Frame();
    Post(kRequestRankStopWaiting);
    EXPECT_EQ(Words().state, OnlineMatchingWords::kStateWithdrawn);
    EXPECT_EQ(Words().search, 0) << "the wait state is cleared";
    EXPECT_EQ(GetInstance().step, STEP_RANK_ENTRY);
}

TEST_F(RankMatchTest, TheLockedStepLastsOneFrameAndRequestsItsNotice)
{
    Menu();
    Words().SetState(OnlineMatchingWords::kStateSearching);
    Post(kRequestRankOptions1);
    ASSERT_EQ(GetInstance().step, STEP_RANK_LOCKED);
    Frame();
    EXPECT_EQ(GetInstance().step, STEP_RANK_MENU) << "back at the menu in the same frame";
    EXPECT_TRUE(GetInstance().m_PopupRequestA == kMessageRankSettingLocked ||
                GetInstance().m_PopupShownA == kMessageRankSettingLocked);
    EXPECT_STREQ(GetMessageText(kMessageRankSettingLocked), "NEER_RankMatch_SettingDesable");
}

// Request 20 changes the step before it writes the state word, 21 writes the word first and
// shows the search popup in the same frame; both end at the menu. While the entry step
// holds the matching status, a search start written into the state word waits.
TEST_F(RankMatchTest, TheEntrysSearchRequestsAndTheHoldWord)
{
    for (const int32_t request : {int32_t(kRequestRankSearchPrivate), int32_t(kRequestRankSearch)}) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        popuptest::ResetPopupWindowPool();
        OnlineMatchingStatus::GetInstance().Reset();
        Words().Reset();
        Menu();
        Post(kRequestRankTeamDecided);
        ASSERT_EQ(GetInstance().step, STEP_RANK_ENTRY);
        Frame();
        Words().SetState(OnlineMatchingWords::kStateMatching);
        Frame();
        EXPECT_FALSE(OnlineMatchingStatus::GetInstance().m_MatchingOK) << "held while away from the menu";
        EXPECT_EQ(OnlineMatchingStatus::GetInstance().step, OnlineMatchingStatus::kStepIdle);
        // The state is cleared before the request, so the value found afterwards is the one the
        // request wrote: matching for the ordinary search, searching for the private one.
        Words().SetState(0);
        Post(request);
        EXPECT_EQ(GetInstance().step, STEP_RANK_MENU) << request;
        const bool quick = request == kRequestRankSearch;
        EXPECT_EQ(Words().state, quick ? OnlineMatchingWords::kStateMatching : OnlineMatchingWords::kStateSearching);
        EXPECT_EQ(IsStatusPopupOpen(), quick) << "the search popup at once for " << request;
        // Which mark the matching status sets depends on the state word it finds: matching sets
        // the ordinary one, searching the invitation's. Both appear in the frame of the request,
        // since the flow is back at the menu step by the time the status looks.
        EXPECT_EQ(quick ? OnlineMatchingStatus::GetInstance().m_MatchingOK
                        : OnlineMatchingStatus::GetInstance().m_InviteQuickMatch,
                  true)
            << "the matching status takes the search at the menu";
        OnlineMatchingStatus::GetInstance().Reset();
    }
    // A search that ended offers the entry again (once past the menu step's first frame).
    Words().SetState(OnlineMatchingWords::kStateEnded);
    Frames(2);
    EXPECT_EQ(Words().state, 0);
    EXPECT_EQ(GetInstance().step, STEP_RANK_ENTRY);
}

// The matching step's notices reach the state word through the online match control: a
// search that ends while one is held becomes 3 (the entry is offered again), one the player
// withdrew stays withdrawn, and members not ready in time make it 4, which shows the
// synchronising popup and keeps the matching going as a fresh request.
TEST_F(RankMatchTest, TheMatchingWritesTheSearchsEndAndTheSynchronisationIntoTheStateWord)
{
    OnlineMatchControl control{ctrl};
    // Takes the control out again when the test ends, also when an ASSERT returns early. It is
    // declared after the control and so is destroyed first, which leaves no moment at which the
    // installed pointer names a dead object.
    struct Installed {
        explicit Installed(INetworkControl& c) { SetNetworkControl(&c); }
        ~Installed() { SetNetworkControl(nullptr); }
    } installed{control};
    OnlineMatchingStatus& matching = OnlineMatchingStatus::GetInstance();

    for (const int32_t held : {int32_t(OnlineMatchingWords::kStateMatching), int32_t(OnlineMatchingWords::kStateWithdrawn)}) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        matching.Reset();
        Menu();
        Words().SetState(held);
        matching.mode = OnlineMatchingStatus::kModeQuickMatch;
        matching.step = matching.previousStep = OnlineMatchingStatus::kStepLeave;
        Frame();
        EXPECT_EQ(matching.step, OnlineMatchingStatus::kStepEnded) << held;
        if (held == OnlineMatchingWords::kStateWithdrawn) {
            EXPECT_EQ(Words().state, OnlineMatchingWords::kStateWithdrawn) << "a withdrawal stays one";
            Frame();
            EXPECT_EQ(GetInstance().step, STEP_RANK_MENU);
            continue;
        }
        EXPECT_EQ(Words().state, OnlineMatchingWords::kStateEnded);
        Frame();
        EXPECT_EQ(Words().state, 0);
        EXPECT_EQ(GetInstance().step, STEP_RANK_ENTRY) << "the entry is offered again";
    }

    // A standing session of two whose members are not all ready when the timeout is armed.
    ResetForTests();
    SetSignInStateSource(&SignInState);
    matching.Reset();
    server.create = kNetDone;
    ctrl.Update();
    ASSERT_TRUE(ctrl.IsExistSession());
    // A second member is only claimed: the count is raised and no slot is filled. That is enough
    // for the ready check to find someone not ready, and the count goes back to 1 at the end
    // because TearDown works on the same session.
    session.memberBlock.TotalMember = 2;
    session.sessionFlags = 0;
    Menu();
    Words().SetState(OnlineMatchingWords::kStateMatching);
    matching.mode = OnlineMatchingStatus::kModeQuickMatch;
    matching.step = matching.previousStep = OnlineMatchingStatus::kStepSession;
    matching.phase = OnlineMatchingStatus::kPhaseReadyCheck;
    Frame();
    EXPECT_EQ(Words().state, OnlineMatchingWords::kStateSynchronising);
    Frame();
    EXPECT_TRUE(IsStatusPopupOpen()) << "the synchronising popup";
    EXPECT_STREQ(GetInstance().m_StatusMessage.textId, "NTTSK_Synchronizing");
    EXPECT_TRUE(matching.m_MatchingOK) << "the matching goes on";
    // The matching is not ended by the late members: the mode changes to a repeated quick match
    // and the step stays with the session. The state word moves back to a running search while the
    // popup tells the player to wait.
    EXPECT_EQ(matching.mode, OnlineMatchingStatus::kModeQuickMatchAgain);
    EXPECT_EQ(matching.step, OnlineMatchingStatus::kStepSession);
    EXPECT_EQ(GetInstance().step, STEP_RANK_MENU);
    session.memberBlock.TotalMember = 1;
}

// The matching step's popups are the flow's status popup (by the text's message code), its
// members not ready in time leave through the controller's server, and its wait before
// computer players are offered is the online environment's.
TEST_F(RankMatchTest, TheMatchingsPopupsAndDropsGoThroughTheOnlineMatchControl)
{
    OnlineMatchControl control{ctrl};
    struct Installed {
        explicit Installed(INetworkControl& c) { SetNetworkControl(&c); }
        ~Installed() { SetNetworkControl(nullptr); }
    } installed{control};
    OnlineMatchingStatus& matching = OnlineMatchingStatus::GetInstance();
    server.create = kNetDone;
    ctrl.Update();
    ASSERT_TRUE(ctrl.IsExistSession());
    Menu();
    Words().SetState(OnlineMatchingWords::kStateMatching);
    matching.mode = OnlineMatchingStatus::kModeQuickMatch;
    matching.step = matching.previousStep = OnlineMatchingStatus::kStepSession;
    matching.phase = OnlineMatchingStatus::kPhaseWaiting;
    session.memberBlock.TotalMember = 4;
    Frames(2);
    EXPECT_TRUE(IsStatusPopupOpen());
    EXPECT_STREQ(GetInstance().m_StatusMessage.textId, "Online_Pop_find") << "four members found";
    EXPECT_EQ(control.GetCpuTimeAddition(), OnlineEnvFile::GetInstance().GetAddCPUTime());
    GetInstance().selectedCompetition = 15;
    EXPECT_EQ(control.GetOnlineGameType(), 15);

    // Members 1 and 3 not ready when the ready check runs out, on the session host.
    session.sessionFlags = 0x10000;
    for (int32_t i = 0; i < 4; ++i)
        session.readyWords[i] = i == 1 || i == 3 ? 0 : 1;
    matching.phase = OnlineMatchingStatus::kPhaseReadyCheck;
    server.dropped.clear();
    Frame();
    EXPECT_EQ(server.dropped, (std::vector<int32_t>{1, 3}));
    session.memberBlock.TotalMember = 1;
}

TEST_F(RankMatchTest, TheOptionScreensSetTheirFlowKindAndTheFirstOptionWordIsNeverNegative)
{
    for (const auto& [request, kind] : {std::pair{kRequestRankOptions1, 9}, {kRequestRankOptions2, 10}, {kRequestRankOptions3, 11}}) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        Menu();
        Post(request);
        Frame();
        EXPECT_EQ(GetInstance().flowKind, kind);
        Post(kRequestRankOptionsDone);
        EXPECT_EQ(GetInstance().step, STEP_RANK_MENU);
        // An untouched option is -1. Confirming the first option screen turns its word into 0, so
        // a confirmed choice never reads as none; the other two screens do not touch that word and
        // leave the -1 of the reset.
        EXPECT_EQ(GetInstance().m_RankOptions[0], request == kRequestRankOptions1 ? 0 : -1) << request;
    }
    Frame();
    Post(kRequestRankRestart);
    // The restart goes back to the flow's start step without leaving the flow, and the following
    // frame is at the menu again.
    EXPECT_EQ(GetInstance().step, STEP_START);
    Frame();
    EXPECT_EQ(GetInstance().flow, NETFLOW_RANKMATCH);
    EXPECT_EQ(GetInstance().step, STEP_RANK_MENU) << "started again";
}

// The end of a formed quick match goes where the online return mode says.
TEST_F(RankMatchTest, AQuickMatchsEndReturnsByTheOnlineReturnMode)
{
    // Modes 1 and 4 end the online session's screens and go to the main menu; 2 and 3 keep the
    // player in the rank match, at the team selection or at the online match scene. The mode
    // counts here because the matching status still holds the formed battle.
    const struct {
        int32_t mode;
        int32_t scene;
        int32_t flow;
    } cases[] = {{1, kSceneVantoMainMenu, NETFLOW_MENU},
                 {4, kSceneVantoMainMenu, NETFLOW_MENU},
                 {2, kSceneTeamSelect, NETFLOW_RANKMATCH},
                 {3, kSceneOnlineMatch, NETFLOW_RANKMATCH}};
    for (const auto& c : cases) {
        ResetForTests();
        SetSignInStateSource(&SignInState);
        // Match mode 1 is saved as the offline set-up and 7 stands for what the online match left
        // in its place. Finding 1 at the end proves that the flow restored the backup and did not
        // merely leave the mode alone.
        GetGameState()->matchMode = 1;
        GetGameState()->SaveMatchSetup();
        GetGameState()->matchMode = 7;
        Words().returnMode = c.mode;
        GetInstance().leaveFlag = 1;
        OnlineMatchingStatus::GetInstance().step = OnlineMatchingStatus::kStepTakenOver;
        ChangeFlow(NETFLOW_QUICKMATCH);
        SetStep(STEP_QUICK_END);
        Frame();
        EXPECT_EQ(GetGameState()->nextScene, c.scene) << c.mode;
        EXPECT_EQ(GetInstance().flow, c.flow) << c.mode;
        EXPECT_EQ(GetGameState()->matchMode, 1) << "the offline set-up is back";
        EXPECT_EQ(GetInstance().leaveFlag, 0);
        EXPECT_EQ(Words().state, OnlineMatchingWords::kStateWithdrawn);
        EXPECT_NE(OnlineMatchingStatus::GetInstance().step, OnlineMatchingStatus::kStepTakenOver);
    }
}

// ---- Invitations ---------------------------------------------------------------------------

using JoinRecord = zel::domain::service::LobbyJoinState;

// Stands in for what the invitation asks of the rest of the game. As constructed nothing is in the
// way: the profile is ready, nothing is saved, all four pads are connected and no start key is
// pressed. A test changes just the condition it is about. Pads are numbered 0 to 3 and index the
// array directly.
class FakeInvitationServices final : public IInvitationServices {
public:
    bool IsProfileReady() override { return profileReady; }
    bool IsSaving() override { return saving; }
    bool IsSaveSequenceBusy() override { return sequenceBusy; }
    bool IsTextLanguageCurrent() override { return languageCurrent; }
    bool IsSceneChanging() override { return sceneChanging; }
    bool IsPadConnected(int32_t pad) override { return connected[pad]; }
    bool IsStartTriggered(int32_t pad) override { return pad == startPad; }

    bool profileReady = true;
    bool saving = false;
    bool sequenceBusy = false;
    bool languageCurrent = true;
    bool sceneChanging = false;
    bool connected[4] = {true, true, true, true};
    int32_t startPad = -1;
};

class InvitationTest : public NetworkFlowTest {
protected:
    void SetUp() override
    {
        NetworkFlowTest::SetUp();
        // The matchmaking is installed before the restart and stays for the whole test, so a test
        // can offer an invitation at any time by writing a record into its state.
        mm = &InstallMatchmaking();
        keptGame = std::make_unique<KeptMatchSetup>();
        Restart();
    }
    void TearDown() override
    {
        SetInvitationServices(nullptr);
        N().ResetMatching(0);
        ClearUIExclusiveOverride();
        // The command-line lobby is kept in globals, which no reset of the flow or of the
        // networker in this fixture clears. Left set, they could make a later test's start look
        // like a start with a lobby.
        g_QX_ConnectLobbyId = 0;
        g_QX_JoinLobbyAtStart = 0;
        OnlineMatchingWords::GetInstance().Reset();
        OnlineMatchingStatus::GetInstance().Reset();
        keptGame.reset();
        SetSceneRunningSource(nullptr);
        NetworkFlowTest::TearDown();
    }
    // A new record and networker, invitations handled, the scene running.
    void Restart()
    {
        // The loops call this between cases, so it has to bring back everything a case may change:
        // the record, the popup windows, the networker and the answers of the services. The
        // sources and the enable word are set after the record's reset, as they are in the base
        // fixture. It leaves the match set-up to the kept copy.
        ResetForTests();
        SetSignInStateSource(&SignInState);
        popuptest::ResetPopupWindowPool();
        N().ResetMatching(0);
        services = FakeInvitationServices();
        SetInvitationServices(&services);
        g_sceneRunning = true;
        SetSceneRunningSource(&SceneRunning);
        GetInstance().m_InviteEnabled = 1;
    }
    static QXSTEAM_CNetworker& N() { return *QXSTEAM_CNetworker::GetInstance(); }
    // A usable invitation: matching versions, a friend's lobby with an owner, and session flags.
    // With flags the join waits for a request from the screens; with 0 it starts by itself.
    static JoinRecord Room(uint32_t sessionFlags = 0x11)
    {
        JoinRecord r;
        r.version = 1;
        r.battleVersion = 1;
        r.ownerIsFriend = true;
        r.sessionFlags = sessionFlags;
        r.roomMatch = true;
        r.lobbyId = 55;
        r.ownerId = 66;
        return r;
    }
    // One frame of the networker and the flow.
    void Tick(int32_t n = 1)
    {
        for (int32_t i = 0; i < n; ++i) {
            // The networker goes first, so an invitation it picks up is seen by the flow in the
            // same frame, as in the game's own loop where the networker's frame comes before the
            // flow.
            N().Update();
            Frame();
        }
    }
    int32_t Invite() const { return GetInstance().invitationState; }
    // A popup code is first in the request word and moves to the shown word when the popup comes
    // up. Both are looked at, so the check does not depend on the exact frame.
    bool OnB(int32_t code) const { return GetInstance().m_PopupShownB == code || GetInstance().m_PopupRequestB == code; }
    // A platform invitation to `record` accepted in the menu flow and its pad taken: the
    // state after the connect step (9).
    void AcceptInto(const JoinRecord& record)
    {
        ChangeFlow(NETFLOW_MENU);
        Frame();
        mm->state = record;
        // Offering the record, two ticks and a yes bring the invitation from asking to accepted.
        // The next tick accepts it in the networker and sends the screens back, by way of the
        // return reason. The state then stays as it is for as long as no screen reports.
        Tick(2);
        ASSERT_EQ(Invite(), kInviteAsking);
        AnswerYes();
        RunUntilClosed();
        Tick();
        ASSERT_EQ(Invite(), kInviteAccepted);
        Tick();
        EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingServer);
        EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnOnline) << "the screens restart";
        EXPECT_EQ(GetInstance().invitationPending, 1);
        Tick(2);
        ASSERT_EQ(Invite(), kInviteAccepted) << "waits for the screens";
        // The screens' report is what moves the invitation on to the choice of a pad. Pad 0 is
        // connected by default, so the choice needs no key here, and two ticks later the
        // invitation waits to join.
        PushRequest(kRequestInviteScreensReady);
        Tick();
        ASSERT_EQ(Invite(), kInviteChoosePad);
        Tick(2);
        ASSERT_EQ(Invite(), kInviteWaitJoin);
    }

    void JoinAndHandOver(bool room);
    // Channel B's popup decided at its first button (a notice's OK, a question's no): the
    // invitation ends and the networker forgets it.
    void DecideAndEnd()
    {
        Frames(Ctl::kOpenFrames + 1);
        Press(Ctl::kButtonDecide);
        RunUntilClosed();
        Tick(2);
        EXPECT_EQ(Invite(), kInviteIdle);
        EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingIdle);
    }

    zel_test::FakeMatchmaking* mm = nullptr;
    FakeInvitationServices services;
    std::unique_ptr<KeptMatchSetup> keptGame;
};

// A platform invitation waits while a save sequence runs or the texts are in another
// language, is refused while a save is written or a scene changes, and is asked otherwise;
// every one that goes on stops a quick-match search.
TEST_F(InvitationTest, APlatformInvitationWaitsIsRefusedOrIsAskedByWhatTheGameDoes)
{
    // The first two rows leave the invitation with the networker, so it is taken up when the
    // condition passes. The next two refuse it with a notice. Whenever it goes beyond waiting,
    // whether refused or asked, a running search is withdrawn, and the exclusive name keeps input
    // from the screens below.
    const struct {
        const char* what;
        bool sequenceBusy, languageCurrent, saving, sceneChanging;
        int32_t state, code;
    } cases[] = {{"a save sequence runs", true, true, false, false, kInviteIdle, 0},
                 {"the texts in another language", false, false, false, false, kInviteIdle, 0},
                 {"a save is written", false, true, true, false, kInviteError, kMessageInviteError},
                 {"a scene changes", false, true, false, true, kInviteError, kMessageInviteError},
                 {"nothing in the way", false, true, false, false, kInviteAsking, kMessageAskGotoInvite}};
    for (const auto& c : cases) {
        Restart();
        services.sequenceBusy = c.sequenceBusy;
        services.languageCurrent = c.languageCurrent;
        services.saving = c.saving;
        services.sceneChanging = c.sceneChanging;
        OnlineMatchingWords::GetInstance().SetState(OnlineMatchingWords::kStateSearching);
        mm->state = Room();
        Tick(2);
        EXPECT_EQ(Invite(), c.state) << c.what;
        EXPECT_EQ(OnlineMatchingWords::GetInstance().state,
                  c.state == kInviteIdle ? OnlineMatchingWords::kStateSearching : OnlineMatchingWords::kStateWithdrawn)
            << c.what;
        if (c.code != 0) {
            EXPECT_TRUE(OnB(c.code)) << c.what;
        }
        EXPECT_EQ(std::strcmp(GetTopUIExclusiveName(), kInviteOwnerName) == 0, c.code != 0)
            << c.what << ": the screens below take no input while the invitation is handled";
    }
    // The refusal is dropped once its notice is gone, and the networker forgets it.
    Restart();
    services.saving = true;
    mm->state = Room();
    Tick(2);
    ASSERT_EQ(Invite(), kInviteError);
    DecideAndEnd();
    EXPECT_STRNE(GetTopUIExclusiveName(), kInviteOwnerName);
}

// A command-line lobby is accepted without a question; one whose data were missing or
// malformed shows the common error and is dropped when the notice closes.
TEST_F(InvitationTest, ACommandLineLobbyIsAcceptedAtOnceOrRefusedWithTheCommonError)
{
    for (const bool malformed : {false, true}) {
        Restart();
        JoinRecord record = Room();
        record.malformed = malformed;
        // Both globals are needed: the lobby's number and the mark that it came with the start.
        // They are set in each round and cleared in TearDown.
        g_QX_ConnectLobbyId = int64_t(record.lobbyId);
        g_QX_JoinLobbyAtStart = 1;
        mm->state = record;
        // The reason is kept to compare against: an invitation accepted in the menu sets it so
        // that the screens restart, while a start with a lobby has no screens to send back and
        // must leave it as it was.
        const int32_t reason = GetGameState()->returnReason;
        Tick(2);
        if (!malformed) {
            EXPECT_EQ(Invite(), kInviteAcceptedCommandLine);
            EXPECT_EQ(N().GetAcceptedJoinRequest().lobbyId, record.lobbyId);
            EXPECT_EQ(GetGameState()->returnReason, reason) << "no restart of the screens";
            continue;
        }
        EXPECT_EQ(Invite(), kInviteError);
        Frames(Ctl::kOpenFrames + 1);
        EXPECT_STREQ(GetInstance().m_PopupTextB.textId, "NTER_CommonError");
        EXPECT_EQ(Invite(), kInviteError) << "while the notice is up";
        Press(Ctl::kButtonDecide);
        RunUntilClosed();
        Tick(2);
        EXPECT_EQ(Invite(), kInviteIdle);
        EXPECT_EQ(GetInstance().m_InviteFromCommandLine, 0);
        EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingIdle);
    }
}

TEST_F(InvitationTest, AnsweringNoClearsTheInvitationAndANewOneIsAskedAgain)
{
    mm->state = Room();
    Tick(2);
    ASSERT_EQ(Invite(), kInviteAsking);
    EXPECT_EQ(OnlineMatchingWords::GetInstance().inviteAnswered, 1);
    DecideAndEnd();
    // The very same record is offered again. It is asked about a second time because the no made
    // the networker forget the lobby; had it been remembered, the offer would not count as new.
    mm->state = Room();
    Tick(2);
    EXPECT_EQ(Invite(), kInviteAsking) << "the next invitation";
}

// With a session in place only the sliding notice shows, and the invitation is dropped.
TEST_F(InvitationTest, AnInvitationDuringASessionIsDroppedWithTheSlidingNotice)
{
    server.create = kNetDone;
    ctrl.Update();
    ASSERT_TRUE(ctrl.IsExistSession());
    SlideMessage::GetInstance() = SlideMessage();
    mm->state = Room();
    Tick();
    // Dropped lasts one frame. The invitation is never asked about or shown on channel B, since
    // that would take input away from a session in progress; the next tick clears both the
    // invitation and the networker's record of it.
    EXPECT_EQ(Invite(), kInviteDropped);
    EXPECT_STREQ(SlideMessage::GetInstance().textId, "MSGW_InviteError");
    SlideMessage::GetInstance() = SlideMessage();
    EXPECT_FALSE(OnB(kMessageInviteError));
    EXPECT_FALSE(OnB(kMessageAskGotoInvite));
    Tick();
    EXPECT_EQ(Invite(), kInviteIdle);
    EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingIdle);
}

// Pad 0 always plays when connected; else the pad chosen before stays for a platform
// invitation, or the first connected pad whose start key is pressed is taken.
TEST_F(InvitationTest, ThePadOfTheOnlinePlayer)
{
    const struct {
        const char* what;
        bool padZero, chosenBefore;
        int32_t startPad, pad;
    } cases[] = {{"pad 0 connected", true, true, 3, 0},
                 {"a pad chosen before", false, true, 3, 2},
                 {"the start key of pad 3", false, false, 3, 3},
                 {"no start key", false, false, -1, -1}};
    for (const auto& c : cases) {
        Restart();
        services.connected[0] = c.padZero;
        services.startPad = c.startPad;
        // Pad 2 is the earlier choice, but it counts only when mainPadKnown says so. In the first
        // two rows the start key of pad 3 is down as well and must be ignored; in the third the
        // earlier pad is not known, so the key decides. With no key the invitation stays in the
        // choice.
        GetGameState()->menuPad = 2;
        GetInstance().mainPadKnown = c.chosenBefore ? 1 : 0;
        GetInstance().invitationState = kInviteChoosePad;
        Tick();
        if (c.pad < 0) {
            EXPECT_EQ(Invite(), kInviteChoosePad) << c.what;
            continue;
        }
        EXPECT_EQ(Invite(), kInviteConnect) << c.what;
        EXPECT_EQ(GetGameState()->menuPad, c.pad) << c.what;
        EXPECT_EQ(GetInstance().mainPadKnown, 1) << c.what;
    }
}

// A lobby without session flags is joined as soon as the wait is entered; one with flags
// waits for the screens' request.
TEST_F(InvitationTest, TheJoinStartsAtOnceWithoutSessionFlagsAndOnRequestWithThem)
{
    // Right after the accept no join has been made, and one more tick makes it without any
    // request. The record with flags stays in the wait through three ticks and joins only on the
    // request.
    AcceptInto(Room(0));
    EXPECT_EQ(server.invitationJoins, 0);
    Tick();
    EXPECT_EQ(Invite(), kInviteJoining) << "joined on entering the wait";
    EXPECT_EQ(server.JoinInfo().kind, 15);
    Restart();
    AcceptInto(Room(0x11));
    Tick(3);
    EXPECT_EQ(Invite(), kInviteWaitJoin) << "waits for the request";
    PushRequest(kRequestInviteJoin);
    Tick();
    EXPECT_EQ(Invite(), kInviteJoining);
}

TEST_F(InvitationTest, AFailedJoinShowsTheNoticeOfItsErrorWordAndGoesBackToTheOnlineMenu)
{
    const struct {
        int32_t word;
        const char* notice;
    } cases[] = {{2, "NTER_PlayerMatch_MemberFull"},       {3, "NTER_PlayerMatch_MemberFull"},
                 {4, "NTER_PlayerMatch_MemberFull"},       {6, "NTER_PlayerMatch_AppVerDisagrError"},
                 {7, "NTER_PlayerMatch_AppVerDisagrError"}, {10, "NTER_PlayerMatch_ConnectError"}};
    for (const auto& c : cases) {
        Restart();
        // Without session flags the join starts by itself, which saves a request in each round.
        // Word 10, silent when a room entry's join fails, shows the connection error here.
        AcceptInto(Room(0));
        Tick();
        ASSERT_EQ(Invite(), kInviteJoining);
        server.SetStepWord(c.word);
        server.invitation = kNetFailed;
        Tick(2);
        ASSERT_EQ(Invite(), kInviteJoinFailed) << c.word;
        Frames(Ctl::kOpenFrames + 1);
        EXPECT_STREQ(GetInstance().m_PopupTextB.textId, c.notice) << c.word;
        EXPECT_EQ(GetInstance().flowKind, 16);
        Press(Ctl::kButtonDecide);
        RunUntilClosed();
        Tick(2);
        EXPECT_EQ(Invite(), kInviteIdle) << c.word;
        EXPECT_EQ(GetInstance().flow, NETFLOW_MENU);
    }
}

// A joined room goes to the room flow, a joined quick match's lobby (with session flags, so
// its join waits for the request) to the matching.
void InvitationTest::JoinAndHandOver(bool room)
{
    // The room has no session flags, so it joins by itself. The quick match's lobby has them and
    // is joined on a request code of its own, not the one used for a room. In both cases the
    // invitation ends idle and the networker lets go of it, but only the quick match leaves a
    // running search behind.
    JoinRecord record = Room(room ? 0 : 0x11);
    record.roomMatch = room;
    AcceptInto(record);
    if (!room)
        PushRequest(kRequestInviteJoinOther);
    Tick();
    ASSERT_EQ(Invite(), kInviteJoining);
    server.invitation = kNetDone;
    Tick(3);
    EXPECT_EQ(Invite(), kInviteIdle);
    EXPECT_EQ(GetInstance().flow, room ? NETFLOW_PLAYERROOM : NETFLOW_RANKMATCH);
    EXPECT_EQ(OnlineMatchingWords::GetInstance().state, room ? 0 : OnlineMatchingWords::kStateMatching);
    EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingIdle);
}

TEST_F(InvitationTest, AJoinedRoomGoesToTheRoomFlow) { JoinAndHandOver(true); }

TEST_F(InvitationTest, AJoinedQuickMatchLobbyGoesToTheMatching) { JoinAndHandOver(false); }

TEST_F(InvitationTest, UnusableJoinRecords)
{
    EXPECT_FALSE(IsUnusableJoinRecord(Room()));
    JoinRecord empty;
    EXPECT_TRUE(IsUnusableJoinRecord(empty));
    // Each lambda has a type of its own, so they could not stand in one list. The plus sign turns
    // them into plain function pointers of the same type. Every change is made to a fresh usable
    // record, so each one alone must be enough to make it unusable.
    for (const auto& change : {+[](JoinRecord& r) { r.malformed = true; }, +[](JoinRecord& r) { r.lobbyId = 0; },
                               +[](JoinRecord& r) { r.ownerId = 0; }}) {
        JoinRecord r = Room();
        change(r);
        EXPECT_TRUE(IsUnusableJoinRecord(r));
    }
}

} // namespace
