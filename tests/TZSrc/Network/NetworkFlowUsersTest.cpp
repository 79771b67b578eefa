// Room battles walked by two to four simulated users on the "test" back end: each user has
// its own battle controller, session record, message buffer, network server and online
// flow record, the messages travel through the back end's peer-to-peer channel, and the
// scenes a battle runs are stubs that publish what the real scenes would (the eyecatch's
// movie, the member selection's fixed player, the match's load, play and end steps, the
// final result's step, the room scene's request once it is up).
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../UI/Popup/PopupTestSupport.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/OnlineMatchingWords.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/GameMessages.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowRecord.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Network/OnlineMatchControl.h"
#include "TZSrc/Network/ProfileCardServices.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineTest.h"
#include "support/FakeNetworkServer.h"
#include "support/TestBackendPeers.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Platform.h"

namespace flow_users {
namespace {

namespace online = plat::online;
using namespace NetworkFlow;
using Ctrl = GAME_CNetworkCtrl;
using Ctl = Scene::Common::UI::CmnPopupController;

// One simulated player: its online side and the scenes its battle runs, as stubs.
struct User {
    explicit User(size_t i) : index(i), id(online::test::UserIdOf(i)), control(ctrl)
    {
        buffer.Initialize(0x10000, 0x10000, 0);
        buffer.InitializeRepeats(10, 2048);
        server.id = id;
        server.ctrl = &ctrl;
        server.leavesEnd = true;
        ctrl.Bind(&session, &buffer, &server);
        session.receiveLog.CreateReceiveLog(64);
    }
    NetMemberBlock& Block() { return session.memberBlock; }
    MemberSlot* Me() { return Block().PtrMyselfSlot(); }
    State& Flow() { return flow.state; }
    int32_t BattleStep() { return Me() != nullptr ? Me()->pear.m_BattleStep : -1; }

    size_t index;
    uint64_t id;
    NetSession session;
    NetMessageBuffer buffer;
    test_support::FakeNetworkServer server;
    Ctrl ctrl;
    OnlineMatchControl control;
    Record flow;
    bool gone = false; // the program stopped: it runs nothing, sends and hears nothing

    // The stub scenes: a battle scene is up, the decisions sent, the play frames run.
    bool scene = false;
    bool movieSent = false;
    bool playerSent = false;
    bool keysStarted = false;
    int32_t loadFrames = 0;
    int32_t played = 0;
    int32_t resultFrames = 0;
    std::vector<int32_t> steps; // every battle step the user published, in order
};

// What a battle's set-up writes into the game state (its players, their characters and
// teams, the sides' numbers and team data, the scene words), as a test found it.
struct KeptGame {
    static constexpr int32_t kPlayers = GameState::kPlayerCount;
    GamePlayer players[kPlayers];
    GameMatchPlayer matchPlayers[kPlayers];
    GameCharaEntry charas[kPlayers], seconds[kPlayers], members[kPlayers][5];
    int64_t playClockStart;
    int32_t mainPlayer, sceneId, nextScene, returnReason, sceneLoading;
    int32_t numbers[kPlayers];
    uint8_t teamData[kPlayers][GameState::kTeamDataBytes];
    KeptGame()
    {
        GameState* g = GetGameState();
        for (int32_t p = 0; p < kPlayers; ++p) {
            players[p] = *g->GetPlayer(p);
            matchPlayers[p] = g->matchPlayers[p];
            charas[p] = *g->GetPlayerChara(p);
            seconds[p] = *g->GetPlayerSecondChara(p);
            for (int32_t m = 0; m < 5; ++m)
                members[p][m] = *g->GetTeamMember(p, m);
        }
        playClockStart = g->playClockStart;
        mainPlayer = g->mainPlayer;
        sceneId = g->sceneId, nextScene = g->nextScene, returnReason = g->returnReason;
        sceneLoading = g->sceneLoading;
        std::memcpy(numbers, g->sidePlayerNumbers, sizeof numbers);
        std::memcpy(teamData, g->sideTeamData, sizeof teamData);
    }
    ~KeptGame()
    {
        GameState* g = GetGameState();
        for (int32_t p = 0; p < kPlayers; ++p) {
            *g->GetPlayer(p) = players[p];
            g->matchPlayers[p] = matchPlayers[p];
            *g->GetPlayerChara(p) = charas[p];
            *g->GetPlayerSecondChara(p) = seconds[p];
            for (int32_t m = 0; m < 5; ++m)
                *g->GetTeamMember(p, m) = members[p][m];
        }
        g->playClockStart = playClockStart;
        g->mainPlayer = mainPlayer;
        g->sceneId = sceneId, g->nextScene = nextScene, g->returnReason = returnReason;
        g->sceneLoading = sceneLoading;
        std::memcpy(g->sidePlayerNumbers, numbers, sizeof numbers);
        std::memcpy(g->sideTeamData, teamData, sizeof teamData);
    }
};

User* g_current = nullptr;
bool CurrentSceneRunning() { return g_current != nullptr && g_current->scene; }
int32_t SignedIn() { return 0; }

class NetworkFlowUsers : public ::testing::Test {
public:
    void SetUp() override
    {
        online::test::SetUsers({});
        zel::CreateServices();
        zel::CreateRepositories();
        online::StartOptions options;
        options.backend = "test";
        ASSERT_TRUE(online::Start(options));
        popuptest::ResetPopupWindowPool();
        Scene::Common::UI::SetPopupKeySource(&keys);
        SetSignInStateSource(&SignedIn);
        SetSceneRunningSource(&CurrentSceneRunning);
        SetProfileCardServices(&cards);
        OnlineEnvFile::GetInstance().Clear();
        OnlineMatchingStatus::GetInstance().Reset();
        OnlineMatchingWords::GetInstance().Reset();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        // The battles set up the game state's players, teams and scenes: all of it goes back.
        keptGame = std::make_unique<KeptGame>();
        GetGameState()->sceneLoading = 0;
        keptOnlineFlag = GetSystemData()->onlineFlag;
    }
    void TearDown() override
    {
        Deselect();
        users.clear();
        SetSignInStateSource(nullptr);
        SetSceneRunningSource(nullptr);
        SetProfileCardServices(nullptr);
        Scene::Common::UI::SetPopupKeySource(nullptr);
        popuptest::ResetPopupWindowPool();
        OnlineMatchingStatus::GetInstance().Reset();
        OnlineMatchingWords::GetInstance().Reset();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GetSystemData()->onlineFlag = keptOnlineFlag;
        keptGame.reset();
        zel::GetServices().Clear();
        online::Shutdown();
    }

    void Users(size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            users.push_back(std::make_unique<User>(i));
        for (auto& from : users)
            for (auto& to : users)
                if (from != to) {
                    online::test::SetActiveUser(from->index);
                    online::AcceptSessionWithUser(to->id);
                }
        online::test::SetActiveUser(0);
    }
    User& U(size_t i) { return *users[i]; }

    // Whose frame, screens and requests run now: its back-end user, its controller, its
    // matching control and its flow record.
    static void Select(User& u)
    {
        online::test::SetActiveUser(u.index);
        SetNetworkCtrl(&u.ctrl);
        SetNetworkControl(&u.control);
        SelectRecord(&u.flow);
        g_current = &u;
    }
    static void Deselect()
    {
        online::test::SetActiveUser(0);
        SetNetworkCtrl(nullptr);
        SetNetworkControl(nullptr);
        SelectRecord(nullptr);
        g_current = nullptr;
    }
    // A request of user u's screens.
    void Post(User& u, int32_t code)
    {
        Select(u);
        PushRequest(code);
        Deselect();
    }

    // One frame of every user that still runs: what arrived, its flow (which runs its
    // controller), its stub scenes, its repeats and its sends; then the popup windows' host.
    void Frame()
    {
        for (auto& u : users) {
            Select(*u);
            // The platform task's frame: the callbacks and the online storage's transfers.
            zel::GetServices().Platform()->Update();
            test_support::TakeArrived(u->buffer, u->gone);
        }
        for (auto& u : users) {
            if (u->gone)
                continue;
            Select(*u);
            Update();
            StepScenes(*u);
            if (u->steps.empty() || u->steps.back() != u->BattleStep())
                u->steps.push_back(u->BattleStep());
            test_support::FlushSends(u->buffer, u->id, false);
        }
        Deselect();
        popuptest::StepHost();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // Frames until `done` holds (at most `limit`); whether it did.
    template <class F>
    testing::AssertionResult RunUntil(F done, int32_t limit, const char* what)
    {
        for (int32_t i = 0; i < limit; ++i) {
            if (done())
                return testing::AssertionSuccess();
            Frame();
        }
        if (done())
            return testing::AssertionSuccess();
        std::string where;
        for (auto& u : users)
            where += " user " + std::to_string(u->index) + ": flow " + std::to_string(u->Flow().flow) + " step " +
                     std::to_string(u->Flow().step) + " battle step " + std::to_string(u->BattleStep()) + ";";
        return testing::AssertionFailure() << what << " within " << limit << " frames:" << where;
    }
    static bool At(User& u, int32_t flow, int32_t step) { return u.Flow().flow == flow && u.Flow().step == step; }

    // The stub scenes of one user's battle, driven by its flow step and battle step as the
    // team select, the eyecatch, the match and the result scenes drive the real ones.
    void StepScenes(User& u)
    {
        const State& s = u.Flow();
        // A broken-off battle's scenes leave at once.
        if (s.leaveFlag != 0)
            u.scene = false;
        MemberSlot* me = u.Me();
        if (me == nullptr)
            return;
        Ctrl& c = u.ctrl;
        const int32_t side = int32_t(me->host.Side()) - 1;
        // A decision waits for the battle host's acknowledgement of the one before.
        const bool decisionFree = u.buffer.RepeatInterval(Ctrl::kDecisionSlot) == 0;
        switch (s.step) {
        case STEP_PLAYERROOM_WAITEYECATCH:
            u.scene = true;
            if (!u.movieSent && decisionFree) {
                c.SendFixEyeCatchMovie(side, 0);
                u.movieSent = true;
            }
            break;
        case STEP_PLAYERROOM_WAITPLAYER:
            if (!u.playerSent && decisionFree) {
                const int32_t decision[12] = {side, 1, 2};
                c.SendFixedPlayer(decision);
                u.playerSent = true;
            }
            break;
        case STEP_PLAYERROOM_INBATTLE:
            PlayStub(u);
            break;
        case STEP_PLAYERROOM_RETURNROOM:
            // The room scene is up: it tells the flow so.
            if (s.stepEntered == 0 && GetGameState()->nextScene == kSceneRoomMatch)
                PushRequest(3);
            break;
        default:
            break;
        }
    }
    // The match: loaded, started by the battle host once every member loaded, 120 frames
    // of play with the key exchange, the end of a single game, the final result.
    void PlayStub(User& u)
    {
        Ctrl& c = u.ctrl;
        switch (u.BattleStep()) {
        case Ctrl::kStepReadyToLoad:
            if (++u.loadFrames >= 5)
                c.EnterLoadStep();
            break;
        case Ctrl::kStepLoading:
            if ((u.Me()->host.flags & kMemberBattleHost) != 0 && c.IsEveryMemberSynchronised())
                c.StartBattle();
            break;
        case Ctrl::kStepPlaying: {
            if (!u.keysStarted) {
                c.InitKeyBuffers(0, 2);
                u.keysStarted = true;
            }
            c.CheckKeyFrame(1);
            const int32_t side = c.GetMyPlayerNumber() - 1;
            if (side >= 0 && side < 4)
                c.AddLocalKey(side, uint16_t(side + 1));
            if (c.GetFrameStalled() == 0) {
                c.StepKeyFrame();
                ++u.played;
            }
            if (u.played >= 120)
                c.SetBattleStep12(false);
            break;
        }
        case Ctrl::NETBATTLESTEP_BATTLE_RESULT:
            c.SetBattleStep13();
            break;
        case 13:
            if (++u.resultFrames == 10)
                c.SetBattleStep21();
            break;
        case Ctrl::kStepResult:
            if (++u.resultFrames >= 20)
                u.scene = false;
            break;
        default:
            break;
        }
    }

    // The host creates a room from the room windows; every guest searches and joins the
    // result the host's room is; the member list settles.
    void MakeRoom()
    {
        User& host = U(0);
        for (auto& u : users) {
            Select(*u);
            ChangeFlow(NETFLOW_ROOMENTRY);
        }
        Deselect();
        Frames(2);
        Post(host, 30);
        Frames(2);
        Post(host, 1);
        Frame();
        ASSERT_TRUE(At(host, NETFLOW_ROOMENTRY, STEP_ROOMENTRY_CREATE));
        Frame(); // the creation starts
        host.server.create = kNetDone;
        ASSERT_TRUE(RunUntil([&] { return host.Flow().flow == NETFLOW_PLAYERROOM; }, 5, "the host's room"));
        for (size_t g = 1; g < users.size(); ++g) {
            User& guest = U(g);
            Post(guest, 31);
            Frames(2);
            Post(guest, 1);
            Frame();
            ASSERT_TRUE(At(guest, NETFLOW_ROOMENTRY, STEP_ROOMENTRY_SEARCH));
            Frame(); // the search starts
            guest.server.results = 1;
            guest.server.search = kNetDone;
            ASSERT_TRUE(RunUntil([&] { return At(guest, NETFLOW_ROOMENTRY, STEP_ROOMENTRY_RESULTS); }, 5, "results"));
            Frame();
            guest.Flow().m_SelectedResult = 0;
            Post(guest, 1);
            Frame();
            ASSERT_TRUE(At(guest, NETFLOW_ROOMENTRY, STEP_ROOMENTRY_JOIN));
            Frame(); // the join starts
            ASSERT_NO_FATAL_FAILURE(Join(guest));
            ASSERT_TRUE(RunUntil([&] { return guest.Flow().flow == NETFLOW_PLAYERROOM; }, 5, "the guest's room"));
        }
        Frames(int32_t(Ctrl::kSignalFrames) + 4);
        for (auto& u : users) {
            ASSERT_TRUE(At(*u, NETFLOW_PLAYERROOM, STEP_PLAYERROOM_LOBBY)) << u->index;
            ASSERT_EQ(u->Block().TotalMember, users.size()) << u->index;
            EXPECT_EQ(u->Flow().flowKind, 6);
        }
    }
    // The host takes the guest in (as its network server does on a join request) and the
    // guest's server reports the join with the host's answer.
    void Join(User& guest)
    {
        User& host = U(0);
        Select(host);
        ASSERT_GE(host.ctrl.SetData_JoinSlot(guest.id, false, NetMessageHeader::ForUser(guest.id).bytes), 0);
        Deselect();
        test_support::AnswerJoin(guest.server, host.id, host.Block());
    }
    // The host's room screen gives the empty slots to the computer; every member takes its
    // side's entry and declares itself ready from the lobby; the session host forms the
    // battle and every member's flow starts its sequence.
    void StartBattle()
    {
        User& host = U(0);
        Select(host);
        for (int32_t slot = int32_t(users.size()); slot < 4; ++slot)
            ASSERT_EQ(host.ctrl.Send_SetCPU(slot), 1) << slot;
        Deselect();
        Frames(3);
        for (auto& u : users) {
            ASSERT_NE(u->Me()->host.Side(), 0) << u->index;
            Post(*u, 39); // the entry mark
        }
        Frames(4);
        for (auto& u : users)
            Post(*u, 36); // ready
        ASSERT_TRUE(RunUntil(
            [&] {
                for (auto& u : users)
                    if (u->Flow().onlineBattle == 0)
                        return false;
                return true;
            },
            30, "every member's battle"));
        for (auto& u : users) {
            EXPECT_EQ(u->Flow().flowKind, 19) << u->index;
            EXPECT_EQ(u->Flow().menuInputEnabled, 0) << u->index;
        }
    }

    // Every user's profile card published in the online storage under its id, as its first
    // visit online left it (the name is the save's, the same for every simulated user).
    void PublishCards()
    {
        auto* storage = GAMESTEAM_COnlineStorageTransfer::GetInstance();
        for (auto& u : users) {
            Select(*u);
            ProfileCardSlot card;
            card.CreateOwnCard();
            card.Seal();
            cardNames.emplace_back(reinterpret_cast<const char16_t*>(card.Card() + ProfileCardSlot::kNameAt));
            ASSERT_EQ(storage->UploadUserFile(1, QX_UserID::FromU64(u->id), card.Card(),
                                              GAMESTEAM_COnlineStorageTransfer::kPlayerCardSize, 0),
                      QX_ONLINE_OK);
            for (int i = 0; i < 20 && storage->GetUserStorage()->IsBusy(); ++i)
                online::RunCallbacks();
            ASSERT_EQ(storage->GetUserStorageResult(0), QX_ONLINE_OK);
        }
        Deselect();
    }

    popuptest::ScriptedKeys keys;
    ProfileCardServices cards;
    std::vector<std::u16string> cardNames;
    std::vector<std::unique_ptr<User>> users;
    std::unique_ptr<KeptGame> keptGame;
    uint32_t keptOnlineFlag = 0;
};

bool Contains(const std::vector<int32_t>& steps, std::initializer_list<int32_t> order)
{
    auto it = steps.begin();
    for (const int32_t step : order) {
        it = std::find(it, steps.end(), step);
        if (it == steps.end())
            return false;
    }
    return true;
}

// `n` players: the host creates the room, the others search and join it, the host gives the
// empty places to the computer, everyone gets ready, the battle runs its steps 2 to 25 with
// the stub scenes, and every member is back in the lobby with the room as it was.
void WalkRoomBattle(NetworkFlowUsers& t, size_t n)
{
    t.Users(n);
    ASSERT_NO_FATAL_FAILURE(t.PublishCards());
    ASSERT_NO_FATAL_FAILURE(t.MakeRoom());
    ASSERT_NO_FATAL_FAILURE(t.StartBattle());
    User& host = t.U(0);
    ASSERT_TRUE(t.RunUntil([&] { return t.At(host, NETFLOW_PLAYERROOM, STEP_PLAYERROOM_SENDTEAM); }, 1300, "the cards"));
    // The simulated users share the process's one online storage transfer, so their card
    // reads can collide: a card that did not come shows "PLAYER" once 1200 frames passed.
    for (size_t slot = 0; slot < n; ++slot) {
        const std::u16string name(host.Block().slots[slot].param.name);
        EXPECT_TRUE(name == t.cardNames[slot] || (name == u"PLAYER" && host.Flow().m_MultiTimer > 1200))
            << "slot " << slot;
    }
    ASSERT_TRUE(t.RunUntil(
        [&] {
            for (auto& u : t.users)
                if (!t.At(*u, NETFLOW_PLAYERROOM, STEP_PLAYERROOM_LOBBY))
                    return false;
            return true;
        },
        4000, "every member back in the lobby"));
    t.Frames(2);
    for (auto& u : t.users) {
        SCOPED_TRACE(u->index);
        // The entry (2) lasts no frame: the flow that sees it publishes 9 in the same one.
        EXPECT_TRUE(Contains(u->steps, {Ctrl::kStepNone, Ctrl::kStepReadyToLoad, Ctrl::kStepEyecatch,
                                        Ctrl::kStepReadyToLoad, Ctrl::kStepLoading, Ctrl::kStepPlaying,
                                        Ctrl::NETBATTLESTEP_BATTLE_RESULT, 13, Ctrl::kStepResult,
                                        Ctrl::kStepLeftAfterResult}))
            << "the battle steps 2 to 25";
        EXPECT_GE(u->played, 120);
        EXPECT_EQ(u->Flow().onlineBattle, 0);
        EXPECT_EQ(u->Flow().menuInputEnabled, 1);
        EXPECT_EQ(u->Flow().flowKind, 6);
        EXPECT_EQ(u->Flow().m_RoomError, 0);
        EXPECT_EQ(u->Flow().m_BattleError, 0);
        EXPECT_EQ(u->Block().TotalMember, n);
        const NetBattleSide* sides = u->session.battleRecord.sides;
        for (int32_t side = 0; side < 4; ++side)
            EXPECT_EQ(sides[side].teamFixed, 1) << "side " << side;
        for (size_t slot = n; slot < 4; ++slot)
            EXPECT_NE(u->Block().slots[slot].host.flags & kMemberComputer, 0u) << "slot " << slot;
    }
    EXPECT_EQ(GetGameState()->nextScene, kSceneRoomMatch) << "the room scene was asked for";
}

TEST_F(NetworkFlowUsers, TwoPlayersCreateAndJoinARoomPlayABattleWithTwoComputersAndAreBackInTheLobby)
{
    WalkRoomBattle(*this, 2);
}

TEST_F(NetworkFlowUsers, FourPlayersFillTheRoomPlayABattleAndAreBackInTheLobby) { WalkRoomBattle(*this, 4); }

// The host's program stops: its guest hears nothing more, is told the host left once the
// silence lasted, and leaves through the common error to the main menu, in the lobby and in
// the middle of play alike.
TEST_F(NetworkFlowUsers, TwoPlayersLoseTheHostAndTheGuestSeesTheCommonErrorAndGoesToTheMainMenu)
{
    for (const bool inPlay : {false, true}) {
        SCOPED_TRACE(inPlay ? "in play" : "in the lobby");
        Deselect();
        users.clear();
        popuptest::ResetPopupWindowPool();
        GetGameState()->returnReason = GameState::kReturnNone;
        Users(2);
        ASSERT_NO_FATAL_FAILURE(MakeRoom());
        User& guest = U(1);
        if (inPlay) {
            ASSERT_NO_FATAL_FAILURE(StartBattle());
            ASSERT_TRUE(RunUntil([&] { return U(0).played >= 30 && guest.played >= 30; }, 2000, "play"));
        }
        U(0).gone = true;
        ASSERT_TRUE(RunUntil([&] { return guest.Flow().m_RoomError != 0; }, int32_t(Ctrl::kSilenceFrames) + 120,
                             "the guest's room error"));
        EXPECT_EQ(guest.Flow().m_RoomError, 26) << "the host went";
        ASSERT_TRUE(RunUntil(
            [&] {
                return guest.Flow().m_PopupShownA == kMessageCommonError;
            },
            40, "the notice"));
        EXPECT_STREQ(guest.Flow().m_PopupTextA.textId, "NTER_CommonError");
        EXPECT_FALSE(guest.scene) << "the scenes left before the notice";
        EXPECT_EQ(guest.Flow().step, inPlay ? STEP_PLAYERROOM_BATTLEERROR : STEP_PLAYERROOM_ROOMERROR);
        Frames(Ctl::kOpenFrames + 1);
        keys.Press(Ctl::kButtonDecide);
        Frame();
        keys.Clear();
        ASSERT_TRUE(RunUntil([&] { return guest.Flow().flow == NETFLOW_MENU; }, 60, "the menu flow"));
        EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnMainMenu);
        EXPECT_EQ(guest.Flow().m_RoomLeft, 1);
        EXPECT_EQ(guest.Flow().onlineBattle, 0);
        EXPECT_FALSE(guest.ctrl.IsExistSession());
    }
}

// Three players, and the third one's program stops in the middle of play: the battle host
// hands its side to the computer and the other two play the battle to its end and are back
// in the lobby, without a notice.
TEST_F(NetworkFlowUsers, ThreePlayersLoseOneInPlayItsSideGoesToTheComputerAndTheBattleGoesOn)
{
    Users(3);
    ASSERT_NO_FATAL_FAILURE(MakeRoom());
    ASSERT_NO_FATAL_FAILURE(StartBattle());
    ASSERT_TRUE(RunUntil([&] { return U(0).played >= 20 && U(1).played >= 20; }, 2000, "play"));
    const int32_t lostSide = int32_t(U(2).Me()->host.Side()) - 1;
    U(2).gone = true;
    for (size_t u : {size_t(0), size_t(1)})
        U(u).played = -int32_t(Ctrl::kSilenceFrames) * 2; // play on well past the loss
    ASSERT_TRUE(RunUntil(
        [&] {
            return At(U(0), NETFLOW_PLAYERROOM, STEP_PLAYERROOM_LOBBY) &&
                   At(U(1), NETFLOW_PLAYERROOM, STEP_PLAYERROOM_LOBBY);
        },
        8000, "both players back in the lobby"));
    Frames(2);
    for (size_t i : {size_t(0), size_t(1)}) {
        User& u = U(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(u.Flow().m_BattleError, 0);
        EXPECT_EQ(u.Flow().m_RoomError, 0);
        EXPECT_EQ(u.Flow().m_PopupShownA, 0) << "no notice";
        EXPECT_TRUE(Contains(u.steps, {Ctrl::kStepPlaying, Ctrl::NETBATTLESTEP_BATTLE_RESULT, 13, Ctrl::kStepResult,
                                       Ctrl::kStepLeftAfterResult}));
        EXPECT_EQ(u.Block().TotalMember, 2) << "the lost member left the room";
    }
    EXPECT_NE(U(0).Me()->link.takeoverFrames[lostSide], 0) << "the battle host handed the side over";
}

// The host's kick, asked from its room screen and confirmed: the guest is told by the host
// only, hears that it was kicked (not that the room broke up, though its leave ends the
// session) and goes to the main menu; the host's room holds only the host again.
TEST_F(NetworkFlowUsers, AKickedGuestSeesTheCommonErrorAndTheHostsRoomGoesOn)
{
    Users(2);
    ASSERT_NO_FATAL_FAILURE(MakeRoom());
    User& host = U(0);
    User& guest = U(1);
    host.Flow().m_TargetUserId = guest.id;
    Post(host, 46);
    Frame();
    ASSERT_EQ(host.Flow().step, STEP_PLAYERROOM_ASKKICK);
    Frames(Ctl::kOpenFrames + 1);
    keys.Press(Ctl::kButtonRight);
    Frame();
    keys.Clear();
    Frames(Ctl::kMoveDelay + 1);
    keys.Press(Ctl::kButtonDecide);
    Frame();
    keys.Clear();
    ASSERT_TRUE(RunUntil([&] { return guest.Flow().m_RoomError != 0; }, 60, "the guest's room error"));
    EXPECT_EQ(guest.Flow().m_RoomError, 27) << "kicked";
    ASSERT_TRUE(RunUntil([&] { return guest.Flow().m_PopupShownA == kMessageCommonError; }, 40, "the notice"));
    EXPECT_EQ(guest.Flow().m_RoomError, 27) << "still the kick once the session ended";
    EXPECT_FALSE(guest.ctrl.IsExistSession());
    Frames(Ctl::kOpenFrames + 1);
    keys.Press(Ctl::kButtonDecide);
    Frame();
    keys.Clear();
    ASSERT_TRUE(RunUntil([&] { return guest.Flow().flow == NETFLOW_MENU; }, 60, "the guest's menu flow"));
    EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnMainMenu);
    EXPECT_TRUE(At(host, NETFLOW_PLAYERROOM, STEP_PLAYERROOM_LOBBY));
    EXPECT_EQ(host.Flow().menuInputEnabled, 1);
    EXPECT_EQ(host.Block().TotalMember, 1);
    EXPECT_EQ(host.Flow().m_RoomError, 0);
}

} // namespace
} // namespace flow_users
