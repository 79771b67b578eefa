// What the final result decides besides its show: the next scene offline and online, the
// reward's placing, the next award slot, who decides the show online and whose leave byte a
// watching peer follows; and the sound packages of its three extra sound slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Result/ResultSoundResourceManager.h"
#include "TZSrc/Result/VantoResultChoices.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "content/PackageWriter.h"
#include "support/FakeOnlineSession.h"
#include "support/ResultStateGuard.h"
#include "support/SessionNetworkControl.h"
#include "xactwriter/XactWriter.h"

namespace {

// The no-scene marker of the match words. The cases use it both for "no next scene asked for yet"
// and for "no return pending".
constexpr int32_t kNone = GameMatchWords::kNone;

// Reports a network flow in progress, one of the three pieces GoOnline installs before it expects
// IsOnlineBattle to hold.
struct OnlineFlow : INetworkFlowStatus {
    bool IsInProgress() override { return true; }
};

// The battle controller as the final result sees it: the session's state byte, the own
// member slot, and the return signals sent.
struct ResultControl : GAME_CNetworkCtrl {
    int32_t GetSessionStateByte() const override { return stateByte; }
    int32_t GetOwnMemberSlot() const override { return ownSlot; }
    void SignalReturn() override { ++returns; }
    // The cases treat 0x10 as state 0 and 0x21 as state 1, so the upper hex digit does not change
    // the state.
    int32_t stateByte = 0;
    // Counted from 1, unlike the session's member index: member 0 owns slot 1, and 0 stands for no
    // own slot.
    int32_t ownSlot = 0;
    int32_t returns = 0;
};

// Tests start offline, and those about online play call GoOnline, which points the network globals
// at this fixture's members. Be then chooses which member this machine is, and Pending sets the
// return a menu would have left behind. The functions under test are free functions that read
// these globals and the game state, so each test sets its inputs there first.
class FinalResultChoices : public ::testing::Test {
protected:
    // The session is filled only after the globals point at it. The final ASSERT leaves just this
    // helper when it fails, not the calling test, which still runs on with the failure recorded.
    void GoOnline()
    {
        SetNetworkFlowStatus(&flow_);
        SetNetworkControl(&session_);
        SetNetworkCtrl(&control_);
        test_support::MakeHostAndGuest(session_.session);
        ASSERT_TRUE(IsOnlineBattle());
    }
    // Member slot `slot` of the session is this machine's.
    void Be(int32_t slot)
    {
        // Both views of the own slot have to move together: Be(2) gives myself 2 and ownSlot 3,
        // Be(-1) gives -1 and 0.
        session_.session.memberBlock.myself = int8_t(slot);
        control_.ownSlot = slot + 1;
    }
    // The globals hold the addresses of fixture members, so they are cleared before those members
    // are destroyed. This also puts the next test offline again.
    void TearDown() override
    {
        SetNetworkCtrl(nullptr);
        SetNetworkControl(nullptr);
        SetNetworkFlowStatus(nullptr);
    }
    // Sets the flag and the scene as a pair; kNone clears the flag, so a flag without a scene has
    // to be written by hand.
    static void Pending(int32_t scene)
    {
        GameMatchWords& match = GetGameState()->match;
        match.pendingOverride = scene == kNone ? 0 : 1;
        match.overrideScene = scene;
    }

    // Declared first and therefore destroyed last, after TearDown and after the network doubles
    // are gone.
    ResultStateGuard guard_;
    OnlineFlow flow_;
    test_support::SessionNetworkControl session_;
    ResultControl control_;
};

TEST_F(FinalResultChoices, OfflineTheStoryTheSceneAlreadyAskedForThePendingReturnOrTheMainMenu)
{
    // Together the rows fix the order of the rules: a story series wins over everything, then a
    // scene already asked for, then the pending return, then the main menu (7). Only the rule that
    // takes the pending return clears its flag: with 8 pending, the plain row ends at 8 with flag
    // 0, while the row that already has 12 keeps 12 and flag 1.
    const struct Case {
        const char* name;
        int32_t story, next, pending, expected, pendingAfter;
    } cases[] = {
        {"nothing pending: the main menu", 0, kNone, kNone, 7, 0},
        {"the menu's match select", 0, kNone, 8, 8, 0},
        {"the menu's team select", 0, kNone, 10, 10, 0},
        {"a scene already asked for stays, the return stays pending", 0, 12, 8, 12, 1},
        {"a story series goes to the story branch even with a return pending", 1, kNone, 8, 30, 1},
        {"a story series over a scene already asked for", 1, 12, kNone, 30, 0},
    };
    for (const Case& c : cases) {
        GameState* state = GetGameState();
        state->match.storyFlag = c.story;
        // Written for every row, because the scene chosen by the row before would otherwise count
        // as already asked for.
        state->nextScene = c.next;
        Pending(c.pending);
        ChooseVantoResultNextScene();
        EXPECT_EQ(state->nextScene, c.expected) << c.name;
        EXPECT_EQ(state->match.pendingOverride, c.pendingAfter) << c.name;
    }
    // A pending flag with no scene behind it still ends on the main menu.
    GetGameState()->match.storyFlag = 0;
    GetGameState()->nextScene = kNone;
    // Set directly, since Pending(kNone) would clear the flag too.
    GetGameState()->match.pendingOverride = 1;
    GetGameState()->match.overrideScene = kNone;
    ChooseVantoResultNextScene();
    EXPECT_EQ(GetGameState()->nextScene, 7);
}

TEST_F(FinalResultChoices, OnlineTheConnectionStateDecidesTheReturnSignalAndTheReturnWord)
{
    GoOnline();
    // In state 0 the signal goes out and the pending flag is consumed even when the scene has no
    // word of its own: scene 12 leaves -5 but still ends with flag 0. Scenes 10, 8 and 7 give the
    // words 2, 3 and 4. State 1 sends the signal and keeps the pending return for later; state 2
    // touches neither.
    const struct Case {
        const char* name;
        int32_t stateByte, pending, word, returns, pendingAfter;
    } cases[] = {
        {"state 0, team select", 0x00, 10, 2, 1, 0},
        {"state 0, match select", 0x00, 8, 3, 1, 0},
        {"state 0, main menu", 0x10, 7, 4, 1, 0},
        {"state 0, another scene leaves the word", 0x00, 12, -5, 1, 0},
        {"state 0, nothing pending", 0x00, kNone, -5, 1, 0},
        {"state 1: the signal only", 0x21, 8, -5, 1, 1},
        {"state 2: nothing", 0x02, 8, -5, 0, 1},
    };
    for (const Case& c : cases) {
        GameState* state = GetGameState();
        // A value no row expects to be written, so an untouched word can be told from a written
        // one.
        state->match.onlineResult = -5;
        state->match.storyFlag = 1;   // online, the story rule does not apply
        state->nextScene = kNone;
        Pending(c.pending);
        control_.stateByte = c.stateByte;
        // The double counts up across calls, so each row starts from zero.
        control_.returns = 0;
        ChooseVantoResultNextScene();
        EXPECT_EQ(state->match.onlineResult, c.word) << c.name;
        EXPECT_EQ(control_.returns, c.returns) << c.name;
        EXPECT_EQ(state->match.pendingOverride, c.pendingAfter) << c.name;
        EXPECT_EQ(state->nextScene, kNone) << c.name << ": the online flow chooses the scene";
    }
}

TEST_F(FinalResultChoices, TheRewardPlacing)
{
    ResultRanking ranking;
    // Indexed by side and counted from 0: side 1 is first, side 2 second, side 0 third and side 3
    // last.
    const int32_t ranks[4] = {2, 0, 1, 3};
    for (int32_t side = 0; side < 4; ++side)
        ranking.sides[side].rank = ranks[side];
    // Clears the first member's person word on all four sides before setting the listed ones, so
    // no call inherits people from the one before. Sides 0 and 3 have ranks 2 and 3, and the
    // smaller, 2, is the expected placing.
    const auto people = [](std::vector<int32_t> sides) {
        for (int32_t side = 0; side < 4; ++side)
            GetGameState()->GetTeamMember(side, 0)->settings[GameCharaEntry::kPersonWord] = 0;
        for (int32_t side : sides)
            GetGameState()->GetTeamMember(side, 0)->settings[GameCharaEntry::kPersonWord] = 1;
    };
    people({0, 3});
    EXPECT_EQ(VantoResultRewardPlacing(ranking, false), 2) << "the better of the people's sides";
    people({1, 3});
    EXPECT_EQ(VantoResultRewardPlacing(ranking, false), 0);
    people({});
    EXPECT_EQ(VantoResultRewardPlacing(ranking, false), 3) << "no person: the last placing";
    // A person only in a later member slot is no person's side.
    GetGameState()->GetTeamMember(1, 2)->settings[GameCharaEntry::kPersonWord] = 1;
    // Side 1 has rank 0, so looking at the later member slots as well would give 0 here instead of
    // 3.
    EXPECT_EQ(VantoResultRewardPlacing(ranking, false), 3);

    GoOnline();
    // Member index and side index coincide: member 2 gets the rank of side 2, which is 1. No first
    // member slot holds a person at this point, so the answer cannot come from the offline rule.
    Be(2);
    EXPECT_EQ(VantoResultRewardPlacing(ranking, true), 1) << "the own side's rank, whoever plays the others";
    Be(-1);
    EXPECT_EQ(VantoResultRewardPlacing(ranking, true), -1) << "without an own slot no reward";
}

// A room match's series of four counts each connected member's placing in its player
// record; a member whose peer is gone, a quick match, a single match and an offline series
// count nothing.
TEST_F(FinalResultChoices, ARoomMatchSeriesCountsTheConnectedMembersPlacings)
{
    ResultRanking ranking;
    const int32_t ranks[4] = {1, 0, 1, 3};   // two sides share the second place
    for (int32_t side = 0; side < 4; ++side)
        ranking.sides[side].rank = ranks[side];
    GameState* state = GetGameState();
    // Copies the counters into one table so that a single comparison covers all of them: a row for
    // each player, a column for each placing.
    const auto counts = [&] {
        std::vector<std::vector<int32_t>> out;
        for (int32_t p = 0; p < 4; ++p) {
            const int32_t* c = state->GetPlayer(p)->placingCounts;
            out.push_back({c[0], c[1], c[2], c[3]});
        }
        return out;
    };
    // The counters add up from call to call, so they are zeroed before a check that expects
    // nothing to be counted.
    const auto clear = [&] {
        for (int32_t p = 0; p < 4; ++p)
            std::memset(state->GetPlayer(p)->placingCounts, 0, sizeof state->GetPlayer(p)->placingCounts);
    };
    clear();
    // Kind 2 is the series of four. It is set before the offline call, so being offline is the
    // only reason left for counting nothing.
    state->match.seriesKind = 2;
    CountRoomMatchPlacings(ranking);
    const std::vector<std::vector<int32_t>> none = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(counts(), none) << "offline";

    // Only the flow status comes from the fixture here; the scoped match below supplies the rest
    // of the online state for its own block.
    SetNetworkFlowStatus(&flow_);
    {
        test_support::ScopedOnlineMatch online(4, 0, true, true);
        // Member 2 keeps its rank and loses only its connection, so an empty row for it is due to
        // the connection alone.
        online.network.connections[2] = 0;
        // Called twice to show that a placing is added to its counter and not just set to 1.
        CountRoomMatchPlacings(ranking);
        CountRoomMatchPlacings(ranking);
        // Member 0 has rank 1 and gets 2 in the second column; member 1 has rank 0 and gets 2 in
        // the first. The shared second place moves nobody else: member 3 still counts in the last
        // column.
        const std::vector<std::vector<int32_t>> twice = {{0, 2, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}};
        EXPECT_EQ(counts(), twice) << "member 2's peer is gone";
        clear();
        state->match.seriesKind = 0;
        CountRoomMatchPlacings(ranking);
        EXPECT_EQ(counts(), none) << "a single match";
    }
    {
        // Differs from the match above only in the last argument, which makes it a quick match;
        // the series kind goes back to 2 so that it cannot be the reason for the zeros.
        test_support::ScopedOnlineMatch online(4, 0, true, false);
        state->match.seriesKind = 2;
        CountRoomMatchPlacings(ranking);
        EXPECT_EQ(counts(), none) << "a quick match";
    }
}

TEST_F(FinalResultChoices, NextAwardSlotSkipsSlotsNobodyWon)
{
    ResultAwards::Table awards;
    // Every entry starts as "nobody", so just the slots filled below count as won.
    for (auto& slot : awards)
        for (int32_t& side : slot)
            side = ResultAwards::kNone;
    // Slot 0 has two entries filled, slots 3 and 9 one each, in different columns: one filled
    // entry anywhere in a slot is enough.
    awards[0][0] = 1;
    awards[0][2] = 0;
    awards[3][1] = 4;
    awards[9][3] = 2;
    // The search starts behind the current slot, so -1 finds slot 0 itself. From 3 it passes the
    // empty slots 4 to 8 and stops at 9; from 9 nothing is left and the answer is 10, the end
    // value, which then stays 10.
    const struct Case {
        int32_t current, expected;
    } cases[] = {{-1, 0}, {0, 3}, {1, 3}, {3, 9}, {8, 9}, {9, 10}, {10, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(NextAwardSlot(awards, c.current), c.expected) << "after " << c.current;
    awards[9][3] = ResultAwards::kNone;
    EXPECT_EQ(NextAwardSlot(awards, 3), 10) << "none left";
}

TEST_F(FinalResultChoices, OnlineOnlyTheHostDecidesAndAWatcherFollowsOnlyTheHostsLeaveByte)
{
    EXPECT_TRUE(MayDecideResultShow()) << "offline";
    EXPECT_FALSE(HasHostLeaveSignal()) << "offline";
    GoOnline();
    Be(1);
    EXPECT_FALSE(MayDecideResultShow()) << "a guest";
    NetBattleRecord& record = session_.session.battleRecord;
    // Set on guests' sides first: if any side's byte were enough, the next check would already
    // fail.
    record.sides[1].allSkipFixed = 1;
    record.sides[2].allSkipFixed = 1;
    EXPECT_FALSE(HasHostLeaveSignal()) << "guests' sides";
    record.sides[0].allSkipFixed = 1;
    EXPECT_TRUE(HasHostLeaveSignal()) << "the host's";
    // Side 0's byte is still set, so the false answer shows that the byte is found through the
    // leader's index and not always on side 0.
    session_.session.memberBlock.leader = -1;
    EXPECT_FALSE(HasHostLeaveSignal()) << "no host";
    // The leader has to be back before Be(0), because being host means that the own member is the
    // leader.
    session_.session.memberBlock.leader = 0;
    Be(0);
    EXPECT_TRUE(MayDecideResultShow()) << "the host";
}

// ---- Sound packages ------------------------------------------------------------------------

class ResultSoundResources : public ::testing::Test {
protected:
    // File-buffer slots the test fills (no scene uses them while it runs).
    static constexpr uint32_t kBuffers[3] = {2900, 2901, 2902};

    // Builds one small package with a sound bank and its wave bank and copies it into each of the
    // three file buffers, as if the files had been loaded. The manager then finds its data by
    // buffer id alone.
    void SetUp() override
    {
        ASSERT_TRUE(engine_.Start(8));
        // Starts from an empty table, so a slot marked loaded later was loaded by the test's own
        // manager.
        GetSoundSlotTable() = SoundSlotTable{};
        std::vector<std::string> cues = {"se9000"};
        // One tone for each cue name; both vectors have to keep the same length.
        std::vector<xact_tools::PcmWave> waves(cues.size(), xact_tools::MakeToneWave(8000, 800));
        std::string error;
        ASSERT_TRUE(xact_tools::WriteSimpleBankSet("extra", cues, waves, &sets_, &error)) << error;
        std::vector<content_tools::PackageEntry> entries = {{"sounds", sets_.soundBank}, {"waves", sets_.waveBank}};
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, package_, &error)) << error;
        for (uint32_t id : kBuffers) {
            // Alloc answers 1 on success, and the copy below needs that buffer at the package's
            // full size.
            ASSERT_EQ(FileBufferTable::GetInstance().Alloc(id, int32_t(package_.size())), 1);
            std::memcpy(FileBufferTable::GetInstance().GetBuffer(id), package_.data(), package_.size());
        }
    }
    void TearDown() override
    {
        // Runs over all three ids, including those the manager has already released during the
        // test.
        for (uint32_t id : kBuffers)
            FileBufferTable::GetInstance().Free(id);
        GetSoundSlotTable() = SoundSlotTable{};
        engine_.Stop();
    }

    sound_test::HeadlessSoundEngine engine_;
    xact_tools::BankSet sets_;
    std::vector<uint8_t> package_;
};

TEST_F(ResultSoundResources, EachListWithEntriesMakesItsSlotsBankAndItsReleaseFreesTheBuffers)
{
    {
        // Lives in its own block so that its destructor runs before the checks at the end of the
        // test.
        ResultSoundResourceManager manager;
        EXPECT_EQ(manager.SetUp(), 0) << "empty lists set nothing up";
        EXPECT_EQ(GetSoundSlotTable().slots[5].loaded, 0);

        ASSERT_TRUE(manager.AddPackage(0, "a.pac", int32_t(kBuffers[0])));
        // An entry without a buffer (-1) is accepted and does not keep the rest of its list from
        // being set up.
        ASSERT_TRUE(manager.AddPackage(0, "not loaded", -1));
        ASSERT_TRUE(manager.AddPackage(2, "c.pac", int32_t(kBuffers[2])));
        // The lists are 0 to 2. The refused entry does not hand over its buffer either, which the
        // last check of the test relies on.
        EXPECT_FALSE(manager.AddPackage(3, "d.pac", int32_t(kBuffers[1])));
        const std::string longName(300, 'n');
        ASSERT_TRUE(manager.AddPackage(2, longName.c_str(), -1));
        EXPECT_EQ(std::strlen(manager.GetList(2).back().name), 259u) << "the name is cut to its field";

        // Counts the lists set up, not the entries: lists 0 and 2 hold two entries each and give
        // 2. List 0 fills slot 5 and list 2 slot 22, while list 1, which would fill slot 21, is
        // empty.
        EXPECT_EQ(manager.SetUp(), 2);
        EXPECT_EQ(GetSoundSlotTable().slots[5].loaded, 1);
        EXPECT_EQ(GetSoundSlotTable().slots[21].loaded, 0) << "the empty list's slot";
        EXPECT_EQ(GetSoundSlotTable().slots[22].loaded, 1);

        manager.ReleaseList(0);
        EXPECT_TRUE(manager.GetList(0).empty());
        EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(kBuffers[0]), nullptr);
        EXPECT_NE(FileBufferTable::GetInstance().GetBuffer(kBuffers[2]), nullptr) << "another list's buffer";
    }
    // The manager's end releases the lists left.
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(kBuffers[2]), nullptr);
    EXPECT_NE(FileBufferTable::GetInstance().GetBuffer(kBuffers[1]), nullptr) << "never added";
}

} // namespace
