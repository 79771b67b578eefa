// The debug menus the top menu opens: battle set-up, the camera and particle overlays, the
// input history, scene select, story start, the network pages on a fake flow, ranking and
// the sound test, driven by headless pads.
#include "TZSrc/System/WiringTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/Online/CNetworkLobbyData.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Debug/DEBUG_CAdv.h"
#include "TZSrc/Debug/DEBUG_CBattle.h"
#include "TZSrc/Debug/DEBUG_CCamera.h"
#include "TZSrc/Debug/DEBUG_CETCScene.h"
#include "TZSrc/Debug/DEBUG_CInput.h"
#include "TZSrc/Debug/DEBUG_CNetwork.h"
#include "TZSrc/Debug/DEBUG_CRanking.h"
#include "TZSrc/Debug/DEBUG_CSoundTest.h"
#include "TZSrc/Debug/DEBUG_CTopMenu.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/TrainingMenus.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/SceneIds.h"
#include "support/RecordingFlowRequests.h"

// A named namespace: the test binary's unity batches put this file beside the top menu's.
namespace debug_sub_menu_test {

using wiring_test::WiredGameTest;
namespace pi = plat::input;

constexpr uint16_t kUp = pi::kPadDpadUp;
constexpr uint16_t kDown = pi::kPadDpadDown;
constexpr uint16_t kLeft = pi::kPadDpadLeft;
constexpr uint16_t kRight = pi::kPadDpadRight;
constexpr uint16_t kDecide = pi::kPadA;
constexpr uint16_t kStart = pi::kPadStart;

// The menus keep choices and flow state in process-wide statics, so this fixture resets them both
// before and after each test. Without that, a choice kept by one test would be the starting point
// of the next.
class DebugSubMenuTest : public WiredGameTest {
protected:
    void SetUp() override
    {
        WiredGameTest::SetUp();
        // Tests compare against kNoScene to tell a menu that merely ended from one that requested
        // a scene.
        GetGameState()->nextScene = GameState::kNoScene;
        // Open adds tasks to tasks_ directly while MainMenu looks them up through FindDebugTask,
        // so both must work on the same list.
        SetDebugTaskList(tasks_.get());
        NetworkFlow::ResetForTests();
        DEBUG_CBattle::GetKept() = DEBUG_CBattle::Kept();
        DEBUG_CETCScene::GetKept() = DEBUG_CETCScene::Kept();
    }
    void TearDown() override
    {
        // The menus go first, while the task list is still registered. The kept choices are
        // cleared after that, so anything a menu writes on its way out is wiped as well.
        const QX_TaskSerchEngine_PriorityMask debug(kDebugPriorityBand);
        tasks_->DeleteTask(&debug);
        SetNetworkFlowRequests(nullptr);
        NetworkFlow::ResetForTests();
        DEBUG_CBattle::GetKept() = DEBUG_CBattle::Kept();
        DEBUG_CETCScene::GetKept() = DEBUG_CETCScene::Kept();
        // Undoes the record that the missing-archive test writes into the shared character table.
        GetCharaDataTable()->ResetToBuiltIn();
        SetDebugTaskList(nullptr);
        WiredGameTest::TearDown();
    }

    template <class Menu, class Factory>
    Menu* Open(uint32_t priority = QX_TASKPRI_DEBUG_MENU)
    {
        // The caller must pair Menu with the factory that creates it, because the static_cast
        // below checks nothing.
        Factory factory;
        return static_cast<Menu*>(tasks_->AddTask(&factory, priority));
    }
    // One press on a pad: down for a frame, then up for a frame.
    void Press(int pad, uint16_t bit)
    {
        // This takes two frames, and the released one makes the next press of the same button a
        // new press. A menu that ends on the press may already be gone or replaced on return, so
        // tests that look at the state in between use Pad and Frame directly.
        Pad(pad, bit);
        Frame();
        Pad(pad, 0);
        Frame();
    }
    template <class Menu>
    Menu* MainMenu()
    {
        // The result is null both when no task has the menu priority and when another kind of menu
        // holds it, so a non-null result also proves which menu is open.
        return dynamic_cast<Menu*>(FindDebugTask(QX_TASKPRI_DEBUG_MENU));
    }
};

// ---- Battle ----------------------------------------------------------------------------

TEST_F(DebugSubMenuTest, BattlePadsChooseTheirOwnPlayersAndTheStageWaitsForBoth)
{
    // Pad 0 chooses for players 0 and 2, pad 1 for players 1 and 3, each pad one player after the
    // other. Pad 1 moves player 1 from 0 to 1 and player 3 from 0 back to 125, which gives {0, 1,
    // 0, 125}.
    auto* menu = Open<DEBUG_CBattle, DEBUG_CBattleFactory>();
    Press(1, kDown);   // player 1
    Press(1, kDecide);
    Press(1, kUp);     // player 3, wrapping below 0
    Press(1, kDecide);
    EXPECT_EQ(menu->done[1], 1);
    EXPECT_EQ(menu->phase, DEBUG_CBattle::kPhaseCharacters) << "pad 0 has not decided";
    // Pad 0 needs two decides, one for each of its players. Only the second one, with pad 1
    // already done, moves the menu to the stage phase.
    Press(0, kDecide);
    EXPECT_EQ(menu->phase, DEBUG_CBattle::kPhaseCharacters);
    Press(0, kDecide);
    EXPECT_EQ(menu->phase, DEBUG_CBattle::kPhaseStage);
    EXPECT_EQ((std::vector<int32_t>(menu->character, menu->character + 4)), (std::vector<int32_t>{0, 1, 0, 125}));

    // The music choice wraps in both directions over 0 to 8: left from 0 gives 8, and right from 8
    // gives 0. The last step leaves it at 4, which the music id and the reopened menu are checked
    // against below.
    const struct {
        uint16_t key;
        int32_t bgm;
    } steps[] = {{kLeft, 8}, {kRight, 0}, {kRight, 1}, {kRight, 2}, {kRight, 3}, {kRight, 4}};
    for (const auto& s : steps) {
        Press(0, s.key);
        EXPECT_EQ(menu->bgm, s.bgm);
    }
    EXPECT_EQ(menu->background, 0) << "one background: up and down keep it";
    Press(1, kDown);
    EXPECT_EQ(menu->background, 0);

    // Set to a non-zero value so that the 0 read after the start shows that starting the match
    // clears it.
    SetDebugParam(kDbgMeter, 2);
    // The first frame only changes the phase and the second starts the match, with the button held
    // through both.
    Pad(0, kDecide);
    Frame();   // start set: phase 2
    Frame();   // the match starts
    Pad(0, 0);
    GameState& game = *GetGameState();
    EXPECT_EQ(game.nextScene, kSceneMainGame);
    EXPECT_EQ(game.battleDebugReturn, 1);
    EXPECT_EQ(GetDebugParam(kDbgMeter), 0);
    EXPECT_EQ(game.GetPlayerCharaId(3), 125);
    EXPECT_EQ(game.GetPlayerChara(2)->settings[0], 1) << "member kinds 0, 2, 1, 3";
    // The menu's indexes are not the ids handed to the game: music choice 4 becomes 27 and
    // background choice 0 becomes 1.
    EXPECT_EQ(DEBUG_CBattle::MusicId(), 27) << "bgm 4";
    EXPECT_EQ(DEBUG_CBattle::BackgroundId(), 1);
    EXPECT_EQ(FindDebugTask(QX_TASKPRI_DEBUG_MENU), nullptr);

    // The next entry goes straight to the battle menu with the last choices.
    OpenDebugTopMenu(*tasks_);
    // battleDebugReturn is still 1 from the match start at this point. The choices come back but
    // the phase does not: the menu begins again with the characters.
    Frame();
    Frame();
    auto* again = MainMenu<DEBUG_CBattle>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->character[3], 125);
    EXPECT_EQ(again->bgm, 4);
    EXPECT_EQ(again->phase, DEBUG_CBattle::kPhaseCharacters);
    // The fixture's own TearDown touches neither this parameter nor the return flag, so the test
    // puts both back itself.
    SetDebugParam(kDbgMeter, 0);
    game.battleDebugReturn = 0;
}

TEST_F(DebugSubMenuTest, BattleCharactersTakeNoInputWhileTheDebugInputIsBlocked)
{
    auto* menu = Open<DEBUG_CBattle, DEBUG_CBattleFactory>();
    // While this flag is set, both the move and the decide are dropped, so character and step stay
    // at 0. The same press after it is cleared moves the character to 1, which shows that the menu
    // was only blocked.
    GetTrainingGeneral().active = 1;
    Press(0, kDown);
    Press(0, kDecide);
    GetTrainingGeneral().active = 0;
    EXPECT_EQ(menu->character[0], 0);
    EXPECT_EQ(menu->step[0], 0);
    Press(0, kDown);
    EXPECT_EQ(menu->character[0], 1);
}

// ---- Camera, particles and input -------------------------------------------------------

TEST_F(DebugSubMenuTest, TheCameraGridIsFortyTwoLinesAndAMarker)
{
    RenderCommandBuffer* buffer = RenderCommandBuffer::GetInstance();
    // The buffer is shared, so it is only enlarged when too small. The reset that follows drops
    // earlier commands, leaving the camera's own output to be walked.
    if (buffer->GetCapacity() < 0x10000)
        buffer->Init(0x10000);
    buffer->Reset();
    DEBUG_CCamera camera;
    camera.readOutOn = 0;
    camera.Run();
    std::vector<RC_Line3D> lines;
    // Each command begins with a 4-byte id and a 4-byte size, and its payload starts at byte 8.
    // The size counts from the start of the command, header included, so adding it lands on the
    // next one. Commands that are not lines are skipped.
    for (uint32_t at = 0; at < buffer->GetWriteOffset();) {
        const uint8_t* command = buffer->GetCommand(at);
        ASSERT_NE(command, nullptr);
        uint32_t id = 0, size = 0;
        std::memcpy(&id, command, 4);
        std::memcpy(&size, command + 4, 4);
        if (id == QX_RC_LINE3D) {
            RC_Line3D line;
            std::memcpy(&line, command + 8, sizeof line);
            lines.push_back(line);
        }
        at += size;
    }
    buffer->Reset();
    ASSERT_EQ(lines.size(), 43u);
    int32_t alongZ = 0, alongX = 0;
    for (size_t i = 0; i < 42; ++i) {
        const RC_Line3D& l = lines[i];
        EXPECT_EQ(l.startColour, DEBUG_CCamera::kGridColour);
        EXPECT_EQ(l.start[1], 0.0f);
        EXPECT_EQ(l.end[1], 0.0f);
        // A line counts only if it is straight along one axis and runs from exactly 500 to -500 on
        // the other. No line can meet both conditions, so 21 and 21 account for all 42 and leave
        // no misplaced one.
        if (l.start[0] == l.end[0] && l.start[2] == 500.0f && l.end[2] == -500.0f)
            ++alongZ;
        if (l.start[2] == l.end[2] && l.start[0] == 500.0f && l.end[0] == -500.0f)
            ++alongX;
    }
    EXPECT_EQ(alongZ, 21);
    EXPECT_EQ(alongX, 21);
    // An x of -50 fits a spacing of 50 units, which over the 1000-unit width gives 1000 / 50 + 1 =
    // 21 lines in each direction.
    EXPECT_EQ(lines[2].start[0], -50.0f) << "the second pair's left line";
    const RC_Line3D& marker = lines[42];
    EXPECT_EQ(marker.startColour, DEBUG_CCamera::kMarkerColour);
    EXPECT_EQ(marker.start[1], 62.5f);
    EXPECT_EQ(marker.end[2], -62.5f);
}

TEST_F(DebugSubMenuTest, OpeningAnOverlayAgainReplacesIt)
{
    const struct {
        int32_t row;
        uint32_t priority;
    } cases[] = {{4, kDebugPriorityCamera}, {5, kDebugPriorityParticle}};
    for (const auto& c : cases) {
        OpenDebugTopMenu(*tasks_);
        Frame();
        // The second decide on the same row would leave two tasks at the overlay's priority if the
        // first were not replaced. The cursor is set again each time, which also requires the top
        // menu to be open still.
        for (int i = 0; i < 2; ++i) {
            MainMenu<DEBUG_CTopMenu>()->cursor = c.row;
            Press(0, kDecide);
        }
        int32_t overlays = 0;
        for (QX_ListNode* n = tasks_->list.head; n; n = n->next)
            overlays += static_cast<QX_TaskNode*>(n)->priority == c.priority ? 1 : 0;
        EXPECT_EQ(overlays, 1) << "row " << c.row;
        EXPECT_NE(MainMenu<DEBUG_CTopMenu>(), nullptr) << "the top menu stays";
    }
}

TEST_F(DebugSubMenuTest, AdvancingTheHistoryMovesTheRingFiftyEntries)
{
    GAME_KeyControler keys;
    // Seven entries are used because 50 is not a multiple of 7: fifty steps end 50 % 7 = 1 entry
    // further on. In a ring of 50 the same move would end where it began and prove nothing.
    std::vector<GAME_CKeyRingBuffer> entries(7);
    for (auto& e : entries)
        keys.ring.Add(&e);
    QX_ListNode* start = keys.ring.current;
    keys.AdvanceHistory();
    QX_ListNode* expected = start;
    for (int i = 0; i < 50 % 7; ++i)
        expected = expected->next;
    EXPECT_EQ(keys.ring.current, expected);
    // The entries are declared after keys and so are destroyed before it. Emptying the ring first
    // keeps it from holding pointers to entries that no longer exist.
    while (keys.ring.RemoveCurrent()) {
    }

    // The input menu moves every pad's ring (a whole turn of its 50 entries) and pad 0's
    // keyboard's with it.
    GAME_KeyControler* pad0 = GetGameState()->GetKeyControler(0);
    ASSERT_NE(pad0, nullptr);
    EXPECT_EQ(pad0->ring.count, GAME_KeyControler::kRingSize);
    DEBUG_CInput input;
    // Moving the ring only changes which entry is current, so the count must still be the full
    // ring size.
    EXPECT_EQ(pad0->ring.count, GAME_KeyControler::kRingSize);
}

// ---- Scene select and story ------------------------------------------------------------

TEST_F(DebugSubMenuTest, SceneSelectKeepsRowsValuesAndPairsButNotLevelsKindsOrTheExtra)
{
    auto* menu = Open<DEBUG_CETCScene, DEBUG_CETCSceneFactory>();
    menu->row = 15;
    // On column 3 up and down change the row's value, and the two directions wrap differently:
    // from 2 going up it returns to 0, but from 0 going down it becomes 1. Both pads drive the
    // menu.
    menu->column = 3;
    menu->value[15] = 2;
    Press(0, kDown);
    EXPECT_EQ(menu->value[15], 0) << "row 15's value tops at 2 going up";
    Press(1, kUp);
    EXPECT_EQ(menu->value[15], 1) << "and wraps to 1 going down";
    Press(0, kRight);
    Press(0, kRight);
    EXPECT_EQ(menu->column, 5) << "row 15 has five columns";
    // The columns do not wrap: a further right on the last column leaves the cursor there.
    Press(0, kRight);
    EXPECT_EQ(menu->column, 5);
    Press(0, kUp);
    EXPECT_EQ(menu->kind[15], 2) << "the kind wraps below 0 to 2";
    // These are given non-zero values, as kind already has, so that the zeros in the reopened menu
    // show that they are not kept rather than that they were never changed.
    menu->level[15] = 3;
    menu->extra = 4;
    menu->pair[3][1] = 7;
    Press(0, kStart);
    EXPECT_EQ(FindDebugTask(QX_TASKPRI_DEBUG_MENU), nullptr) << "ends one frame after decide";
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene) << "opens nothing";

    auto* again = Open<DEBUG_CETCScene, DEBUG_CETCSceneFactory>();
    EXPECT_EQ(again->row, 15);
    EXPECT_EQ(again->column, 5);
    EXPECT_EQ(again->value[15], 1);
    EXPECT_EQ(again->pair[3][1], 7);
    EXPECT_EQ(again->level[15], 0);
    EXPECT_EQ(again->kind[15], 0);
    EXPECT_EQ(again->extra, 0);
}

TEST_F(DebugSubMenuTest, TheStoryMenuStartsOnItsLabelAndQueuesTheChosenPackage)
{
    Open<DEBUG_CAdv, DEBUG_CAdvFactory>();
    Press(0, kDecide);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene) << "the cursor is on the label row";
    Press(0, kDown);
    Press(0, kDown);
    // One frame is enough here: the scene request, the queued package and the end of the menu are
    // all checked after the same frame.
    Pad(0, kDecide);
    Frame();
    EXPECT_EQ(GetGameState()->nextScene, kSceneAdvPlay);
    EXPECT_STREQ(CPlaySceneQueue::GetInstance().sceneName, "sample");
    EXPECT_EQ(FindDebugTask(QX_TASKPRI_DEBUG_MENU), nullptr);
    // The queue is a singleton that this fixture does not reset, so the chosen package would
    // otherwise remain for later tests.
    CPlaySceneQueue::GetInstance().Reset();
}

// ---- Network ---------------------------------------------------------------------------

// The flow's requests: what was pushed, refused while `refuse` is set; offline at first.
struct FakeFlow : test_support::RecordingFlowRequests {
    FakeFlow() { online = false; }
};

TEST_F(DebugSubMenuTest, TheNetworkMenuPushesOnlyWhileTheFlowIsReadyAndFollowsItsKind)
{
    FakeFlow flow;
    NetworkFlow::State& s = NetworkFlow::GetInstance();
    auto* menu = Open<DEBUG_CNetwork, DEBUG_CNetworkFactory>();
    Frame();
    EXPECT_EQ(flow.pushed, (std::vector<int32_t>{3})) << "the first frame's request";

    // The first frame has already pushed a request and the ready word is 0, so the decide is
    // dropped and the list stays at one entry.
    Press(0, kDecide);
    EXPECT_EQ(flow.pushed.size(), 1u) << "decide with the ready word 0 does nothing";

    // No real flow runs behind the fake, so the test raises the ready word itself before each
    // decide that should get through. The menu lowers it before it pushes, and it stays lowered
    // even when the push is refused.
    s.ready = 1;
    flow.refuse = true;
    Press(0, kDecide);
    EXPECT_EQ(s.ready, 0) << "cleared before the push";
    EXPECT_EQ(NetworkFlow::GetFlowKind(), 0);
    EXPECT_EQ(menu->cursor, 0);
    EXPECT_EQ(MainMenu<DEBUG_CNetwork>(), menu) << "a refused push keeps the page";

    s.ready = 1;
    flow.refuse = false;
    Press(0, kDecide);
    EXPECT_EQ(flow.pushed.back(), 5) << "offline: NetworkMode";

    // Online, the menu page; the cursor is reset when the kind changes.
    flow.online = true;
    NetworkFlow::SetFlowKind(DEBUG_CNetwork::kKindPlayerMenu);
    s.ready = 1;
    // Up from row 0 wraps to row 3, the last of this page. Moving pushes nothing, so the ready
    // word set above still serves the decide that follows.
    Press(0, kUp);
    EXPECT_EQ(menu->cursor, 3);
    Pad(0, kDecide);
    Frame();
    // Released before the kind changes, so the held decide is not carried into the lobby menu.
    Pad(0, 0);
    EXPECT_EQ(flow.pushed.back(), 2) << "Return";

    // Kind 14 opens the lobby menu, and the lobby left (kind no longer 14) reopens the
    // network menu at cursor 0.
    NetworkFlow::SetFlowKind(DEBUG_CNetwork::kKindLobby);
    // Two frames cover the handover to the lobby menu and that menu's own first frame, which
    // pushes request 4.
    Frame();
    Frame();
    auto* lobby = MainMenu<DEBUG_CNetworkLobby>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(flow.pushed.back(), 4);
    NetworkFlow::SetFlowKind(DEBUG_CNetwork::kKindMenu);
    Frame();
    Frame();
    auto* back = MainMenu<DEBUG_CNetwork>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cursor, 0);

    // Kind 6 requests the room scene and ends the menu.
    NetworkFlow::SetFlowKind(DEBUG_CNetwork::kKindRoom);
    Frame();
    EXPECT_EQ(GetGameState()->nextScene, kSceneRoomMatch);
    EXPECT_EQ(FindDebugTask(QX_TASKPRI_DEBUG_MENU), nullptr);
}

TEST_F(DebugSubMenuTest, TheNetworkMenuEndsOnTheQuietLeave)
{
    FakeFlow flow;
    Open<DEBUG_CNetwork, DEBUG_CNetworkFactory>();
    // Unlike the room kind, which requests a scene as it ends the menu, this kind ends it and
    // leaves nextScene alone.
    NetworkFlow::SetFlowKind(DEBUG_CNetwork::kKindLeave);
    Frame();
    EXPECT_EQ(FindDebugTask(QX_TASKPRI_DEBUG_MENU), nullptr);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
}

TEST_F(DebugSubMenuTest, TheLobbyMenuPlacesSeatedMembersAndAsksForTheSeatedTable)
{
    FakeFlow flow;
    CNetworkLobbyData* lobby = CDummyNetworkLobbyData::GetInstance();
    lobby->ClearMembers();
    // The own member and user 77 sit side by side at cabinet 1. The third member has a cabinet and
    // a side outside the valid range, to show that its position is clamped.
    const struct {
        int32_t own, cabinet, side;
        uint64_t user;
    } members[] = {{1, 1, 0, 5}, {0, 1, 1, 77}, {0, 9999, -3, 88}};   // the last one's seat is out of range
    for (int32_t k = 0; k < 3; ++k) {
        LobbyMemberRecord& m = *lobby->GetMember(k);
        m.present = 1;
        m.own = members[k].own;
        m.memberKey = 10 + k;
        m.user = QX_UserID::FromU64(members[k].user);
        m.flags = LobbyMemberRecord::kFlagSeated;
        m.cabinet = members[k].cabinet;
        m.side = members[k].side;
    }
    // The cabinet's seats are stored apart from the members' own cabinet and side, so the test
    // fills both to agree. The seats hold 0 and 1, matching the members' indexes and not their
    // keys 10 and 11.
    lobby->GetCabinet(1)->seat[0] = 0;
    lobby->GetCabinet(1)->seat[1] = 1;
    NetworkFlow::SetFlowKind(DEBUG_CNetwork::kKindLobby);
    NetworkFlow::State& s = NetworkFlow::GetInstance();
    auto* menu = Open<DEBUG_CNetworkLobby, DEBUG_CNetworkLobbyFactory>();
    Frame();
    EXPECT_EQ(flow.pushed, (std::vector<int32_t>{4}));
    EXPECT_EQ(menu->views[0].x, 32);
    // The row is 3 * cabinet + side, at 16 units a row from 200. Cabinet 1 gives 248 for side 0
    // and 264 for side 1, while cabinet 9999 and side -3 are clamped to 9 and 0, giving 200 + 16 *
    // 27 = 632.
    EXPECT_EQ(menu->views[0].y, 200 + 16 * 3);
    EXPECT_EQ(menu->views[1].y, 200 + 16 * 4);
    EXPECT_EQ(menu->views[2].y, 200 + 16 * (3 * 9 + 0)) << "a seat only places the member, within the rows";
    EXPECT_EQ(menu->views[3].occupied, 0);

    // Seated: "TargetChat" names the member beside, "OK" waits while the own member plays.
    menu->cursor = 3;
    s.ready = 1;
    Press(0, kDecide);
    EXPECT_EQ(flow.pushed.back(), 56);
    // The 64-bit user id is stored as two 32-bit words with the low one first, so 77 is {77, 0}.
    EXPECT_EQ((uint64_t(s.chatTarget[1]) << 32) | s.chatTarget[0], 77u);
    lobby->GetMember(0)->flags |= LobbyMemberRecord::kFlagPlaying;
    menu->cursor = 0;
    s.ready = 1;
    Press(0, kDecide);
    EXPECT_EQ(flow.pushed.back(), 56) << "OK pushes nothing while playing";
    // Playing holds back only the OK row here: with the flag still set, row 1 pushes its request.
    menu->cursor = 1;
    s.ready = 1;
    Press(0, kDecide);
    EXPECT_EQ(flow.pushed.back(), 54);
    lobby->ClearMembers();
}

// ---- Ranking ---------------------------------------------------------------------------

TEST_F(DebugSubMenuTest, ReturnTopEndsTheRankingMenuAndTheTopMenuOpensAtZero)
{
    auto* menu = Open<DEBUG_CRanking, DEBUG_CRankingFactory>();
    ASSERT_NE(menu->ranking, nullptr);
    EXPECT_EQ(menu->readResult, DEBUG_CRanking::kNoResult);
    // Row 6 is the one that returns to the top menu. The cursor is placed there directly, and the
    // frame after the release gives the new menu time to appear.
    menu->cursor = 6;
    Pad(0, kDecide);
    Frame();
    Pad(0, 0);
    Frame();
    auto* top = MainMenu<DEBUG_CTopMenu>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->cursor, 0);

    // After WriteScore the menu takes no more input.
    const QX_TaskSerchEngine_PriorityMask debug(kDebugPriorityBand);
    // The top menu opened above has the same priority as the ranking menu, so it is removed before
    // another one is added.
    tasks_->DeleteTask(&debug);
    auto* again = Open<DEBUG_CRanking, DEBUG_CRankingFactory>();
    again->cursor = 1;
    Press(0, kDecide);
    EXPECT_EQ(again->page, DEBUG_CRanking::kPageWrite);
    Press(0, kDown);
    Press(0, kDecide);
    EXPECT_EQ(again->page, DEBUG_CRanking::kPageWrite);
    // The cursor went from 1 to 0 when the page opened, and the Down after it did not move it.
    EXPECT_EQ(again->cursor, 0);
}

// ---- Sound test ------------------------------------------------------------------------

TEST_F(DebugSubMenuTest, SoundTestRowsWrapAtTheirBoundsAndSayEachChange)
{
    auto* menu = Open<DEBUG_CSoundTest, DEBUG_CSoundTestFactory>();
    // Setting the phase directly skips the loading of archives, so the bounds have to be filled by
    // hand. Rows 0, 2, 4 and 6 get 0, as if they had no cues, and the other rows get the percent
    // bound.
    menu->phase = DEBUG_CSoundTest::kPhasePlaying;
    for (int32_t i = 0; i < DEBUG_CSoundTest::kRows; ++i)
        menu->bound[i] = i % 2 == 0 && i < 8 ? 0 : DEBUG_CSoundTest::kPercentBound;
    menu->value[8] = 1;
    testing::internal::CaptureStderr();
    // Only a changed value is reported. Right on row 0 leaves 0 at 0 and prints nothing, and
    // neither does the refused Start at -1 nor the move to row 8, so five presses on values and
    // Start give just three lines.
    Press(0, kRight);
    EXPECT_EQ(menu->value[0], 0) << "a row without cues: right gives 0";
    Press(0, kLeft);
    EXPECT_EQ(menu->value[0], -1) << "and left gives -1";
    Press(0, kStart);   // -1 is refused by the front end
    Press(0, kUp);      // to row 8: moving alone changes nothing
    EXPECT_EQ(menu->row, 8);
    Press(0, kLeft);
    EXPECT_EQ(menu->value[8], 0);
    Press(0, kLeft);
    EXPECT_EQ(menu->value[8], 100) << "percent rows wrap to 100";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "debug menu: sound test: CharaVoice[-1]\n"
                    "debug menu: sound test: BGMVol[0]\n"
                    "debug menu: sound test: BGMVol[100]\n");
}

TEST_F(DebugSubMenuTest, SoundTestNamesAMissingArchiveAndStaysInItsChoice)
{
    // The code "zz" becomes part of the archive's file name, and no such archive exists. Init runs
    // after the record is written so that the table takes it in before the menu opens.
    CharaRecord& record = GetCharaDataTable()->records[0];
    std::strcpy(record.code, "zz");
    std::strcpy(record.name, "Nobody");
    record.filled = 1;
    GetCharaDataTable()->Init();
    auto* menu = Open<DEBUG_CSoundTest, DEBUG_CSoundTestFactory>();
    testing::internal::CaptureStderr();
    Press(0, kStart);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(menu->phase, DEBUG_CSoundTest::kPhaseChoice);
    EXPECT_NE(said.find("debug menu: sound test: data/sound/Voice/vbtl_zz_0.pac is missing or empty; sound slot 7 "
                        "is not loaded"),
              std::string::npos)
        << said;
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(DEBUG_CSoundTest::kVoiceBuffer), nullptr);
    // The music row wraps from 0 to 97.
    Press(0, kDown);
    Press(0, kLeft);
    EXPECT_EQ(menu->music, 97);
    Press(0, kRight);
    EXPECT_EQ(menu->music, 0);
}

TEST_F(DebugSubMenuTest, TheSoundTestsArchivesStayUntilTheMenuEnds)
{
    FileBufferTable& files = FileBufferTable::GetInstance();
    const uint32_t buffers[] = {DEBUG_CSoundTest::kVoiceBuffer, DEBUG_CSoundTest::kSeBuffer,
                                DEBUG_CSoundTest::kMusicBuffer};
    // Small allocations take the place of loaded archives. The menu did not load them itself, yet
    // deleting it empties all three slots, so it frees by slot number.
    for (const uint32_t b : buffers)
        ASSERT_EQ(files.Alloc(b, 16), 1);
    auto* menu = Open<DEBUG_CSoundTest, DEBUG_CSoundTestFactory>();
    menu->phase = DEBUG_CSoundTest::kPhasePlaying;
    // Input during the playing phase must leave the buffers in place; only the end of the menu
    // frees them.
    Press(0, kDown);
    Press(0, kRight);
    for (const uint32_t b : buffers)
        EXPECT_NE(files.GetBuffer(b), nullptr) << b;
    const QX_TaskSerchEngine_PriorityMask debug(kDebugPriorityBand);
    tasks_->DeleteTask(&debug);
    for (const uint32_t b : buffers)
        EXPECT_EQ(files.GetBuffer(b), nullptr) << "freed with the menu: " << b;
}

} // namespace debug_sub_menu_test
