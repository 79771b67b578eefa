// The room lobby's view of the session over a fake session and network server: the fixed
// answers without a session, the rule words read and compared, the rules written into the
// match settings (bad game type codes and rule values from the host included), the owner's
// data for the host and a guest, the members' records, the flow's ready and room-exit words
// and the close of the member card.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyController.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"
#include "support/FakeNetworkServer.h"

// A namespace of its own: the folder's tests are compiled as one unit.
namespace room_lobby_controller_test {
namespace {

using Ctl = RoomLobbyController;

class RoomLobbyControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameState* game = GetGameState();
        // The game state is shared by the whole test program. The three values kept here are those
        // that the tests below change by applying room rules.
        keptRules = game->eventRules[0];
        keptSeries = game->match.seriesKind;
        keptStyle = game->match.playStyle;
        // The control gets the session and the server, and the server gets the control back. It is
        // made the current one last, when both sides are connected, because the static accessors
        // under test take no session and have to find it from there.
        ctrl.Bind(&session, nullptr, &server);
        server.ctrl = &ctrl;
        SetNetworkCtrl(&ctrl);
    }
    void TearDown() override
    {
        // The current control is a member of this fixture and is about to be destroyed, so the
        // global pointer has to be cleared first.
        SetNetworkCtrl(nullptr);
        NetworkFlow::ResetForTests();
        GameState* game = GetGameState();
        game->eventRules[0] = keptRules;
        game->match.seriesKind = keptSeries;
        game->match.playStyle = keptStyle;
    }
    // A room with the two rule words, the local member in slot `me` and the host in slot 0.
    void Room(uint32_t word1, uint32_t word2, int8_t me = 0)
    {
        // Fills in the block without clearing it. A second call in one test keeps slots and counts
        // from the first, and replaces the rule words and the local member's slot.
        NetMemberBlock& b = session.memberBlock;
        b.state = NetMemberBlock::kInSession;
        b.header.SetModeWord(word1);
        b.header.SetRoomWord(word2);
        b.slots[0].inUse = 1;
        // The host's user id. A joined room's owner id is compared with it, so the owner tests
        // have to use the same 0x1000.
        b.slots[0].param.userId = 0x1000;
        b.slots[0].host.flags = kMemberSessionHost;
        b.leader = 0;
        // With me at 0 the local member is the host. With another slot it is a guest, and slot 0
        // stays the host.
        b.myself = me;
        b.slots[me].inUse = 1;
    }

    NetSession session;
    test_support::FakeNetworkServer server;
    GAME_CNetworkCtrl ctrl;
    GameEventRules keptRules{};
    int32_t keptSeries = 0;
    int32_t keptStyle = 0;
};

// The control is in place but Room() was not called, so the member block is not in a session. The
// fixed answers are not all zero: the game type is -1, while custom search, the purpose and the
// member and friend counts are 1.
TEST_F(RoomLobbyControllerTest, WithoutASessionEveryAccessorGivesItsFixedAnswer)
{
    Ctl lobby;
    EXPECT_EQ(Ctl::GetRoomGameType(), -1);
    EXPECT_EQ(Ctl::GetCustomSearch(), 1);
    EXPECT_EQ(Ctl::GetWorldSearch(), 0);
    EXPECT_EQ(Ctl::GetOwnerFanCount(), 0u);
    EXPECT_EQ(Ctl::GetOwnerCharacter(), 0);
    EXPECT_EQ(Ctl::GetRoomText(), nullptr);
    EXPECT_EQ(Ctl::GetMemberCount(), 1);
    EXPECT_EQ(Ctl::GetFriendSlots(), 1);
    EXPECT_EQ(Ctl::GetFriendMembers(), 1);
    EXPECT_EQ(Ctl::GetRoomPurpose(), 1);
    // Covers the six rule indices and one on either side of them.
    for (int32_t i = -1; i <= 6; ++i)
        EXPECT_EQ(Ctl::GetRuleValue(i), 0) << i;
    EXPECT_EQ(Ctl::GetCustomRules(), 0);
    EXPECT_FALSE(Ctl::IsLeaving());
    EXPECT_FALSE(Ctl::IsReady());
    EXPECT_EQ(lobby.GetOwnerName(), nullptr);
    EXPECT_FALSE(lobby.IsRuleChanged());

    // Nothing is applied without a room.
    GameState* game = GetGameState();
    // Two marker values that must still be there after ApplyRoomRules(), which shows that it
    // returned without writing.
    game->eventRules[0].gameTypes[0] = 4;
    game->match.seriesKind = 7;
    Ctl::ApplyRoomRules();
    EXPECT_EQ(game->eventRules[0].gameTypes[0], 4);
    EXPECT_EQ(game->match.seriesKind, 7);
}

TEST_F(RoomLobbyControllerTest, TheRuleWordsAreReadFieldByField)
{
    // In the first word, bits 4 to 7 hold the game type code, here 4, which is room game type 2.
    // Bits 12 to 15 hold the purpose, and bits 25 and 27 are the two search flags, already
    // contained in 0x0A000000. In the second word each rule value takes four bits from the lowest
    // up, so 0x654321 reads as 1 to 6, and the B above them is the custom rules field.
    Room(0x0A005000u | (1u << 25) | (1u << 27) | 0x240, 0x0B654321u);
    session.memberBlock.TotalMember = 3;
    session.memberBlock.privateCount = 1;
    // The friend slots come from a header byte, while the friends present come from the block's
    // private count.
    session.memberBlock.header.bytes[1] = 2;
    EXPECT_EQ(Ctl::GetRoomGameType(), 2);
    EXPECT_EQ(Ctl::GetCustomSearch(), 1);
    EXPECT_EQ(Ctl::GetWorldSearch(), 1);
    EXPECT_EQ(Ctl::GetRoomPurpose(), 0x5000);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Ctl::GetRuleValue(i), i + 1) << i;
    EXPECT_EQ(Ctl::GetRuleValue0(), 1);
    EXPECT_EQ(Ctl::GetRuleValue5(), 6);
    EXPECT_EQ(Ctl::GetCustomRules(), 0xB);
    EXPECT_EQ(Ctl::GetMemberCount(), 3);
    EXPECT_EQ(Ctl::GetFriendSlots(), 2);
    EXPECT_EQ(Ctl::GetFriendMembers(), 1);

    // With the word cleared both searches read 0. For custom search this differs from its answer
    // without a session, which is 1.
    session.memberBlock.header.SetModeWord(0);
    EXPECT_EQ(Ctl::GetCustomSearch(), 0);
    EXPECT_EQ(Ctl::GetWorldSearch(), 0);
}

TEST_F(RoomLobbyControllerTest, GameTypeCodesOutsideTheTableAreNoGameType)
{
    // There are two numberings. The code gives the room's game type and that gives the played one,
    // with 2 and 3 swapped between them: 0x30 is room type 3 and plays 2, while 0x40 is room type
    // 2 and plays 3. The last case sets the other bits to show that bits 4 to 7 alone decide.
    const struct {
        uint32_t word;
        int32_t room, played;
    } cases[] = {
        {0x00, -1, 0}, {0x10, 0, 0}, {0x20, 1, 1}, {0x30, 3, 2}, {0x40, 2, 3},
        {0x50, 4, 4},  {0x60, -1, 0}, {0xF0, -1, 0}, {0xFFFFFF3Fu, 3, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ctl::RoomGameTypeOfWord(c.word), c.room) << std::hex << c.word;
        EXPECT_EQ(Ctl::PlayedGameType(c.room), c.played) << std::hex << c.word;
    }
}

TEST_F(RoomLobbyControllerTest, OnlyTheModeBitsOfRuleWordOneMayChangeUnnoticed)
{
    Room(0x1234, 0x00111111);
    Ctl lobby;
    EXPECT_TRUE(lobby.IsRuleChanged()); // nothing remembered yet
    lobby.RememberRules();
    EXPECT_FALSE(lobby.IsRuleChanged());
    // From 0x1234 to 0x1F34 only bits 8 to 11 change, and the comparison leaves those out.
    session.memberBlock.header.SetModeWord(0x1F34);
    EXPECT_FALSE(lobby.IsRuleChanged());
    // Now bits 4 to 7 differ from the remembered word, 4 instead of 3. That is the game type code,
    // so it counts as a change.
    session.memberBlock.header.SetModeWord(0x1F44);
    EXPECT_TRUE(lobby.IsRuleChanged());
    // The first word goes back to its remembered value, so the change seen next can come from the
    // second word alone.
    session.memberBlock.header.SetModeWord(0x1234);
    session.memberBlock.header.SetRoomWord(0x00111112);
    EXPECT_TRUE(lobby.IsRuleChanged());
    lobby.RememberRules();
    EXPECT_FALSE(lobby.IsRuleChanged());
}

TEST_F(RoomLobbyControllerTest, TheRoomsRulesBecomeTheMatchSettings)
{
    GameState* game = GetGameState();
    // Collects the default values of a game type from the game's own table, so the expectations
    // follow the table when it changes.
    auto defaults = [](int32_t type) {
        std::vector<int32_t> v;
        for (int32_t r = 0; r < GameState::GetRuleCount(type); ++r)
            v.push_back(GameState::GetDefaultMatchRule(type, r));
        return v;
    };

    // One game type without custom rules: its defaults, rule mode 1, no further event.
    Room(0x30, 0x00654321);
    // Leftovers of an earlier setting, a second event and a play style, which applying the rules
    // has to clear. The room word above carries the values 1 to 6 but has no custom rules bit, so
    // they must be ignored.
    game->eventRules[0].gameTypes[1] = 3;
    game->match.playStyle = 2;
    Ctl::ApplyRoomRules();
    EXPECT_EQ(game->eventRules[0].gameTypes[0], 2); // Redorore
    for (int32_t e = 1; e < 4; ++e)
        EXPECT_EQ(game->eventRules[0].gameTypes[e], 0);
    EXPECT_EQ(game->match.seriesKind, 1);
    EXPECT_EQ(game->match.playStyle, 0);
    const std::vector<int32_t> redorore = defaults(2);
    for (size_t r = 0; r < redorore.size(); ++r)
        EXPECT_EQ(game->eventRules[0].rules[0][r], redorore[r]) << r;

    // The series of all four, each with its defaults, rule mode 2.
    session.memberBlock.header.SetModeWord(0x10);
    Ctl::ApplyRoomRules();
    // The order in which the series plays its four game types, one for each event.
    const int32_t all[4] = {3, 2, 4, 1};
    for (int32_t e = 0; e < 4; ++e) {
        EXPECT_EQ(game->eventRules[0].gameTypes[e], all[e]);
        const std::vector<int32_t> d = defaults(all[e]);
        for (size_t r = 0; r < d.size(); ++r)
            EXPECT_EQ(game->eventRules[0].rules[e][r], d[r]) << e << " " << r;
    }
    EXPECT_EQ(game->match.seriesKind, 2);

    // A code outside the table applies nothing.
    session.memberBlock.header.SetModeWord(0x70);
    Ctl::ApplyRoomRules();
    // The last event still holds the 1 from the series and the series kind is still 2, so the
    // unknown code changed neither.
    EXPECT_EQ(game->eventRules[0].gameTypes[3], 1);
    EXPECT_EQ(game->match.seriesKind, 2);
}

TEST_F(RoomLobbyControllerTest, CustomRulesTakeTheRoomsValuesAndDefaultsForValuesOutsideTheirLists)
{
    // Builds, for each game type, a room word with custom rules on and compares the applied rules
    // with the values worked out alongside it.
    GameState* game = GetGameState();
    for (const int32_t roomType : {1, 2, 3, 4}) {
        const int32_t type = Ctl::PlayedGameType(roomType);
        SCOPED_TRACE(type);
        // The reverse of the code table: room types 2 and 3 have the codes 0x40 and 0x30, not the
        // other way round.
        const int32_t code = roomType == 1 ? 0x20 : roomType == 2 ? 0x40 : roomType == 3 ? 0x30 : 0x50;
        const int32_t rules = GameState::GetRuleCount(type);
        // Each rule on its last key, and rule 0 on a key of none of the lists (15).
        uint32_t word = 1u << 24;
        std::vector<int32_t> expected;
        for (int32_t r = 0; r < rules; ++r) {
            const MatchRuleValues v = GetMatchRuleValues(type, r);
            ASSERT_FALSE(v.keys.empty());
            const int32_t key = r == 0 ? 15 : v.keys.back();
            // A key has four bits in the room word, so a larger one would spill into the next
            // rule's place.
            ASSERT_LT(key, 16);
            if (r == 0) {
                // Makes sure that 15 really is missing from rule 0's list. If it were a valid key,
                // the fall-back to the default would not be tested at all.
                ASSERT_LT(FindMatchRuleKey(type, 0, 15), 0);
            }
            // Rule r goes four bits higher than the rule before it: key 3 for rule 2 adds 0x300.
            // The bit set at the start, 24, lies above the six values and turns custom rules on.
            word |= uint32_t(key) << (4 * r);
            expected.push_back(r == 0 ? GameState::GetDefaultMatchRule(type, 0) : key);
        }
        if (rules == 5)
            word |= 0x7u << 20; // a sixth value the five-rule types never read
        Room(uint32_t(code), word);
        // Fills the rules with a pattern that is not zero, so the zeros expected below, in the
        // unused events and the sixth value, must have been written by ApplyRoomRules().
        std::memset(&game->eventRules[0], 0x7F, sizeof game->eventRules[0]);
        Ctl::ApplyRoomRules();
        EXPECT_EQ(game->eventRules[0].gameTypes[0], type);
        for (int32_t e = 1; e < 4; ++e)
            EXPECT_EQ(game->eventRules[0].gameTypes[e], 0);
        for (int32_t r = 0; r < rules; ++r)
            EXPECT_EQ(game->eventRules[0].rules[0][r], expected[size_t(r)]) << r;
        if (rules == 5) {
            EXPECT_EQ(game->eventRules[0].rules[0][5], 0);
        }
        // Custom rules give series kind 3, where the defaults give 1 for a single game type and 2
        // for the series.
        EXPECT_EQ(game->match.seriesKind, 3);
    }
}

TEST_F(RoomLobbyControllerTest, TheOwnersDataComesFromTheHostsRecordOrTheJoinedRoom)
{
    // The host: its own creation record.
    Room(0x20, 0, 0);
    // With the local member as host the values come from the creation record. The character 0x107
    // reads as 7, so the bit above the low byte is not part of it.
    server.HostInfo().room.fanCount = 4321;
    server.HostInfo().room.favouriteChara = 0x107;
    EXPECT_EQ(Ctl::GetOwnerFanCount(), 4321u);
    EXPECT_EQ(Ctl::GetOwnerCharacter(), 7);

    // A guest: the found room it joined, while it names the session host as its owner.
    Room(0x20, 0, 1);
    // Three results make index 2 the last valid one. The node is used because its owner id is the
    // same 0x1000 that Room() gives the host.
    server.AddSearchResults(3);
    server.JoinInfo().resultIndex = 2;
    auto* node = static_cast<GAMESTEAM_SearchResultNode*>(server.GetSearchResult(2));
    node->ownerId = 0x1000;
    node->ownerFanCount = 99;
    node->ownerFavouriteChara = 12;
    EXPECT_EQ(Ctl::GetOwnerFanCount(), 99u);
    EXPECT_EQ(Ctl::GetOwnerCharacter(), 12);
    // The joined room now names another owner, so its data does not belong to this host and both
    // answers fall back to 0.
    node->ownerId = 0x2000;
    EXPECT_EQ(Ctl::GetOwnerFanCount(), 0u);
    EXPECT_EQ(Ctl::GetOwnerCharacter(), 0);
    // The id is right again, so the 0 that follows comes from the result index alone: 5 is past
    // the three results.
    node->ownerId = 0x1000;
    server.JoinInfo().resultIndex = 5;
    EXPECT_EQ(Ctl::GetOwnerFanCount(), 0u);

    Ctl lobby;
    EXPECT_NE(lobby.GetOwnerName(), nullptr);
    // With no leader there is no slot to take a name from, and the answer is null.
    session.memberBlock.leader = -1;
    EXPECT_EQ(lobby.GetOwnerName(), nullptr);
}

TEST_F(RoomLobbyControllerTest, TheMyselfSlotTellsLeavingAndReady)
{
    Room(0x20, 0, 2);
    MemberSlot& me = session.memberBlock.slots[2];
    // Steps 25 and 26 mean leaving. The list includes 27, just above them, and two lower steps to
    // show where the range ends.
    for (const uint8_t step : {uint8_t(0), uint8_t(22), uint8_t(25), uint8_t(26), uint8_t(27)}) {
        me.pear.m_BattleStep = step;
        EXPECT_EQ(Ctl::IsLeaving(), step == 25 || step == 26) << int(step);
    }
    me.pear.m_BattleStep = 25;
    EXPECT_TRUE(Ctl::IsLeaving());
    EXPECT_FALSE(Ctl::IsReady());
    // Readiness is read from the flags of the local member's slot and not from its step, which is
    // still 25. The extra bit shows that the ready bit is tested alone and not the whole value.
    me.host.flags = kMemberReady | 1;
    EXPECT_TRUE(Ctl::IsReady());
}

TEST_F(RoomLobbyControllerTest, APeerRecordIsTheNameBlockWithTheCheckedProfileBlock)
{
    Room(0x20, 0, 0);
    MemberSlot& m = session.memberBlock.slots[1];
    // Fills the name block to its end. The record has to add the terminator itself, which leaves
    // 31 units of the name.
    for (char16_t& u : m.param.name)
        u = u'n'; // no terminator in the block
    uint8_t profile[Scene::Common::Online::kProfileBlockBytes] = {};
    Scene::Common::Online::ProfileFields f;
    f.changeTime = 1;
    f.favourite = 5;
    f.titleId = 9;
    // Larger than 32 bits can hold, so a narrower copy on the way to the record would show.
    f.amount = 123456789012LL;
    Scene::Common::Online::WriteProfileBlock(profile, f);
    const RoomPeerRecord r = Ctl::ReadPeerRecord(session, 1, profile);
    EXPECT_EQ(std::u16string(r.name), std::u16string(31, u'n'));
    EXPECT_EQ(r.character, 5);
    EXPECT_EQ(r.titleId, 9);
    EXPECT_EQ(r.fans, 123456789012LL);

    // A received character above the table and a title outside it read as none.
    f.favourite = 200;
    f.titleId = 300;
    Scene::Common::Online::WriteProfileBlock(profile, f);
    const RoomPeerRecord bad = Ctl::ReadPeerRecord(session, 1, profile);
    EXPECT_EQ(bad.character, 127);
    EXPECT_EQ(bad.titleId, -1);

    // A missing profile gives the same values for none, character 127 and title -1, with 0 fans.
    const RoomPeerRecord noProfile = Ctl::ReadPeerRecord(session, 1, nullptr);
    EXPECT_EQ(noProfile.character, 127);
    EXPECT_EQ(noProfile.titleId, -1);
    EXPECT_EQ(noProfile.fans, 0);
    // Slot numbers that no member has are accepted: 4 gives an empty name and -1 the character for
    // none.
    EXPECT_EQ(Ctl::ReadPeerRecord(session, 4, profile).name[0], 0);
    EXPECT_EQ(Ctl::ReadPeerRecord(session, -1, profile).character, 127);
}

TEST_F(RoomLobbyControllerTest, OnlyTheHostWritesTheReadyStateAndARunningMatchKeepsWhatWasSent)
{
    // The local member is a guest in slot 1: SetReady() returns 0 and the server's ready word
    // stays as it was.
    Room(0x20, 0, 1);
    EXPECT_EQ(NetworkFlow::SetReady(true), 0);
    EXPECT_EQ(server.RoomReady().ready, 0);

    // The same room seen from slot 0, so the local member is now the host and the call is carried
    // out.
    Room(0x20, 0, 0);
    EXPECT_EQ(NetworkFlow::SetReady(true), 1);
    EXPECT_EQ(server.RoomReady().ready, 1);
    EXPECT_EQ(server.RoomReady().sent, 1);
    EXPECT_EQ(server.RoomReady().value, 1);
    // With this match state the call still returns 1 and the ready word follows it down to 0, but
    // the value sent before stays at 1.
    session.matchState = 0x21;
    EXPECT_EQ(NetworkFlow::SetReady(false), 1);
    EXPECT_EQ(server.RoomReady().ready, 0);
    EXPECT_EQ(server.RoomReady().value, 1);

    NetworkFlow::SetRoomExit(1);
    EXPECT_EQ(NetworkFlow::GetInstance().m_RoomLeft, 1);
    NetworkFlow::SetRoomExit(0);
    EXPECT_EQ(NetworkFlow::GetInstance().m_RoomLeft, 0);
}

TEST_F(RoomLobbyControllerTest, AnOpenMemberCardIsClosed)
{
    // Counts the hide calls and clears the shown flag as a real window would, so the test can tell
    // a call that was made from one that was not needed.
    struct Windows : ILobbyWindows {
        bool shown = false;
        int32_t hides = 0;
        bool IsPlayerCardShown() override { return shown; }
        void HidePlayerCard() override { ++hides, shown = false; }
    } windows;
    Ctl::CloseCardWindows(windows);
    // With no card shown, nothing is hidden.
    EXPECT_EQ(windows.hides, 0);
    windows.shown = true;
    Ctl::CloseCardWindows(windows);
    EXPECT_EQ(windows.hides, 1);
    EXPECT_FALSE(windows.shown);
}

} // namespace
} // namespace room_lobby_controller_test
