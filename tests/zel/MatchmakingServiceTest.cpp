// The matchmaking service on the "test" back end: lobby data keys and their round trip,
// the client-side search filters, the join-request state, the private member count.
#include "ZelTestSupport.h"

#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTestNetwork.h"
#include "zel/arithmetic/StringEncoder.h"
#include "zel/domain/service/Matchmaking.h"
#include "zel/infrastructure/steam/Matchmaking.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

namespace online = plat::online;
using zel::domain::entity::EntityId;
using zel::domain::entity::FindLobby;
using zel::domain::entity::LobbyDataRecord;
using zel::domain::entity::LobbySearchParams;
using zel::domain::entity::MatchLobby;

// Looks the service up on every call instead of keeping a reference, so a call reaches whatever
// the registry holds at that moment.
zel::domain::service::Matchmaking& Service() { return *zel::GetServices().Matchmaking(); }

// A room match record with a value in every field.
LobbyDataRecord RoomRecord(size_t owner)
{
    LobbyDataRecord r;
    r.ownerId = online::test::UserIdOf(owner);
    zel::arithmetic::MakeFixedName(r.ownerName, std::string_view("Owner"));
    r.version = 3;
    r.matchType = 1;
    // The published limit. A search result reads it back as 4, while a lobby entered by id reports
    // 2, so the two ways of reading a limit can be told apart.
    r.memberLimit = 4;
    r.privateSlots = 1;
    zel::arithmetic::MakeFixedName(r.lobbyName, std::string_view("Room"));
    zel::arithmetic::MakeFixedName(r.hostPlayerName, std::string_view("Host"));
    r.battleType = 2;
    r.ownerColor = 5;
    r.rankMin = 0;
    r.rankMax = 99;
    r.ownerRank = 0;
    r.dnfFilter = 0;
    r.highDnf = 1;
    r.area = 2;
    r.areaFilter = 0;
    r.roomState = 0;
    r.purpose = 3;
    r.customTeam = 1;
    // Above 2147483647, the largest signed 32-bit value, so a signed conversion anywhere on the
    // way would show up as a negative number.
    r.ownerFanCount = 4000000000u;
    r.ownerFavoriteChara = 11;
    r.roomBgSize = 2;
    r.roomWallId = 200;
    r.roomFloorId = 201;
    for (int i = 0; i < 9; ++i)
        r.roomFloorData[i] = i + 1;
    r.roomBgm = 7;
    r.roomBgId = 9;
    // Gives 15, 20, 25 and so on up to 245 at index 46. In base 16 these start "f 14 19 1e", so
    // the text mixes tokens of one and two digits.
    for (int i = 0; i < 48; ++i)
        r.roomObjIds[i] = i * 5 + 15;
    // Replaces the 250 from the loop, so that the published list ends in the largest two-digit
    // hexadecimal value.
    r.roomObjIds[47] = 255;
    r.battleVersion = 12;
    r.sessionFlags = 0x2003421;
    r.sessionValue = 77;
    return r;
}

// Builds a search that agrees with the room on version, match type, password and area and leaves
// the other filters at their defaults. The values are copied at the time of the call: a password
// given to the room afterwards does not reach the search. The searcher must not be the room's
// owner, since a search drops the searcher's own lobby.
LobbySearchParams RoomSearch(size_t searcher, const LobbyDataRecord& room)
{
    LobbySearchParams p;
    p.version = room.version;
    p.matchType = room.matchType;
    p.searcherId = online::test::UserIdOf(searcher);
    p.password = room.password;
    p.area = room.area;
    return p;
}

class MatchmakingService : public zel_test::OnlineFixture {
protected:
    // Events wait in a queue for each user, so the user must be made active before the pump. The
    // user stays active afterwards.
    static void As(size_t user)
    {
        online::test::SetActiveUser(user);
        Pump();
    }

    // The lobby a user creates through the service, pumped until created.
    MatchLobby Host(size_t user, const LobbyDataRecord& record)
    {
        // The host is still the active user when this helper returns. Tests rely on that when they
        // write lobby data or send an invitation straight after hosting.
        online::test::SetActiveUser(user);
        MatchLobby lobby;
        Service().CreateLobby(lobby, record);
        // Creation is asynchronous: the call hands back a pending entity at once, and the result
        // arrives with the pump.
        EXPECT_EQ(lobby.state, zel::domain::entity::kEntityPending);
        Pump();
        // Reads the entity back by its id, so the check and the returned lobby show the state
        // after the pump and not the pending one.
        Service().FindMatchLobby(lobby, lobby.id);
        EXPECT_EQ(lobby.state, zel::domain::entity::kEntityDone);
        return lobby;
    }

    // Works like Host: request, pump, then read the entity back by id. The searcher stays active,
    // so a join that follows is made as that user.
    FindLobby SearchAs(size_t user, const LobbySearchParams& params)
    {
        online::test::SetActiveUser(user);
        FindLobby search;
        Service().RequestLobbyList(search, params);
        Pump();
        Service().FindSearch(search, search.id);
        EXPECT_EQ(search.state, zel::domain::entity::kEntityDone);
        return search;
    }
};

TEST_F(MatchmakingService, TheRecordRoundTripsThroughLobbyData)
{
    LobbyDataRecord record = RoomRecord(0);
    // Set before hosting, because the key that tells of a password is expected in the data
    // published at creation.
    record.password = u"pw";
    const MatchLobby hosted = Host(0, record);
    const uint64_t id = hosted.steamLobbyId;
    // Stops the test here on failure, since every read below needs a real lobby id.
    ASSERT_NE(id, 0u);

    EXPECT_EQ(online::GetLobbyData(id, "roomfloordata"), "1 2 3 4 5 6 7 8 9");
    // Object ids are published in base 16, unlike the floor data, which are decimal.
    const std::string objects = online::GetLobbyData(id, "roomobjidarray");
    // The nine characters cover 15, 20 and 25 as f, 14 and 19, then the first digit of 1e, which
    // is 30.
    EXPECT_EQ(objects.substr(0, 9), "f 14 19 1");
    EXPECT_EQ(objects.substr(objects.size() - 3), " ff") << "object id 255 is the two digits ff";
    // Printed as an unsigned number; read as signed 32-bit it would come out as -294967296.
    EXPECT_EQ(online::GetLobbyData(id, "ownerfannum"), "4000000000");
    EXPECT_EQ(online::GetLobbyData(id, "ownerid"), std::to_string(online::test::UserIdOf(0)));
    EXPECT_EQ(online::GetLobbyData(id, "password"), "") << "the password is never published";
    EXPECT_EQ(online::GetLobbyData(id, "haspassword"), "1") << "only that there is one";
    for (const auto& key : {"passworddigest", "passwordsalt"})
        EXPECT_EQ(online::GetLobbyData(id, key), "") << key << ": nothing derived from the password";
    EXPECT_EQ(online::GetLobbyData(id, "privatenum"), "") << "written only when membership changes";

    // Joined by id, the record reads back whole, with member limit 2 and no private members.
    online::test::SetActiveUser(1);
    MatchLobby joined;
    // The second user knows nothing but the lobby id, so every field checked below has travelled
    // through the lobby's data.
    Service().JoinLobby(joined, id);
    Pump();
    Service().FindMatchLobby(joined, joined.id);
    ASSERT_EQ(joined.state, zel::domain::entity::kEntityDone);
    const LobbyDataRecord& r = joined.record;
    EXPECT_EQ(r.ownerId, record.ownerId);
    EXPECT_EQ(r.ownerName.View(), u"Owner");
    EXPECT_EQ(r.lobbyName.View(), u"Room");
    EXPECT_EQ(r.hostPlayerName.View(), u"Host");
    EXPECT_EQ(r.memberLimit, 2);
    EXPECT_EQ(r.privateMemberCount, 0);
    EXPECT_EQ(r.privateSlots, 1);
    EXPECT_EQ(r.ownerFanCount, 4000000000u);
    EXPECT_EQ(r.highDnf, 1);
    EXPECT_EQ(r.purpose, 3);
    EXPECT_EQ(r.sessionFlags, 0x2003421u);
    EXPECT_EQ(r.battleVersion, 12);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.roomFloorData[i], record.roomFloorData[i]);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(r.roomObjIds[i], record.roomObjIds[i]) << i;
    // The joiner learns that a password exists but gets none of its text. Code on the joining side
    // must test hasPassword, not whether the password field is empty.
    EXPECT_TRUE(r.password.empty());
    EXPECT_TRUE(r.hasPassword);
    // The owner's name went to the user-name cache.
    EXPECT_EQ(zel::GetServices().Online()->GetUserName(record.ownerId).View(), u"Owner");
}

TEST_F(MatchmakingService, IntegerArraysKeepEveryValueAndStopAtTheFirstBadToken)
{
    // Covers a negative number, zero, the largest byte and a number that needs more than 16 bits.
    const int32_t values[4] = {-1, 0, 255, 70000};
    using zel::infrastructure::steam::Matchmaking;
    EXPECT_EQ(Matchmaking::FormatIntArray(values, 4, 10), "-1 0 255 70000");
    // In base 16 a negative number is written as its unsigned 32-bit pattern, so -1 becomes
    // ffffffff and no sign appears. 70000 is 11170.
    EXPECT_EQ(Matchmaking::FormatIntArray(values, 4, 16), "ffffffff 0 ff 11170");
    int32_t back[4] = {9, 9, 9, 9};
    // The token ffffffff is larger than the largest signed 32-bit number, yet it has to come back
    // as -1. A parser that refused it as out of range would break the round trip.
    Matchmaking::ParseIntArray("ffffffff 0 ff 11170", back, 4, 16);
    EXPECT_EQ(std::vector<int32_t>(back, back + 4), std::vector<int32_t>(values, values + 4));
    // The nines mark the slots that the parser leaves alone.
    int32_t partial[4] = {9, 9, 9, 9};
    Matchmaking::ParseIntArray("1 2 x 4", partial, 4, 10);
    // Parsing ends at x, so the valid 4 after it is not taken, and the last two slots keep their
    // old values and are not zeroed.
    EXPECT_EQ(std::vector<int32_t>(partial, partial + 4), (std::vector<int32_t>{1, 2, 9, 9}));
    int32_t capped[2] = {0, 0};
    // The count limits the writes: the third number has no slot and is ignored, so longer text
    // cannot run past the array.
    Matchmaking::ParseIntArray("5 6 7", capped, 2, 10);
    EXPECT_EQ(capped[1], 6);
}

TEST_F(MatchmakingService, ALongLobbyNameIsCutTo37UnitsAndAnEllipsis)
{
    LobbyDataRecord record = RoomRecord(0);
    // One unit more than the 40 passed as the limit. The ellipsis counts towards it: 37 letters
    // and 3 dots make 40.
    zel::arithmetic::MakeFixedName(record.lobbyName, std::u16string(41, u'x'), 40);
    const MatchLobby hosted = Host(0, record);
    online::test::SetActiveUser(1);
    MatchLobby joined;
    Service().JoinLobby(joined, hosted.steamLobbyId);
    Pump();
    Service().FindMatchLobby(joined, joined.id);
    EXPECT_EQ(joined.record.lobbyName.View(), std::u16string(37, u'x') + u"...");
}

// Each case starts from a room and a search that match, changes one condition, hosts the room as
// user 0 and searches as user 1. A room that goes missing can therefore be blamed on the condition
// in the case's name.
TEST_F(MatchmakingService, SearchFiltersKeepOnlyMatchingRooms)
{
    struct Case {
        const char* name;
        // Receives both the room and the search, because a case may need to change either side or
        // both.
        std::function<void(LobbyDataRecord&, LobbySearchParams&)> change;
        bool found;
    };
    // The purpose and custom team filters are shifted by one: filter n asks for value n - 1, and
    // purpose filter 0 lets every purpose pass. With purpose 3, filter 4 keeps the room and filter
    // 3 drops it; with team 1, filter 2 keeps it. The private slot filter works differently: 1
    // wants a room with private slots, 2 a room without.
    const Case cases[] = {
        {"plain room", [](LobbyDataRecord&, LobbySearchParams&) {}, true},
        {"one-time match", [](LobbyDataRecord&, LobbySearchParams&) {}, false}, // marked below
        {"room state 1", [](LobbyDataRecord& r, LobbySearchParams&) { r.roomState = 1; }, false},
        {"own lobby", [](LobbyDataRecord&, LobbySearchParams& p) { p.searcherId = online::test::UserIdOf(0); },
         false},
        {"other version", [](LobbyDataRecord&, LobbySearchParams& p) { p.version = 4; }, false},
        {"right password", [](LobbyDataRecord& r, LobbySearchParams& p) { r.password = p.password = u"abc"; }, true},
        // Lobby data say only that a room has a password; the host checks which one.
        {"another password",
         [](LobbyDataRecord& r, LobbySearchParams& p) {
             // Both sides have a password but not the same one. The search can compare only
             // whether each side has one, so the room is still listed.
             r.password = u"abc";
             p.password = u"abd";
         },
         true},
        {"password not typed", [](LobbyDataRecord& r, LobbySearchParams&) { r.password = u"abc"; }, false},
        {"password typed for an open room", [](LobbyDataRecord&, LobbySearchParams& p) { p.password = u"abc"; },
         false},
        {"private filter 1 with slots", [](LobbyDataRecord&, LobbySearchParams& p) { p.privateSlotFilter = 1; },
         true},
        {"private filter 2 with a slot", [](LobbyDataRecord&, LobbySearchParams& p) { p.privateSlotFilter = 2; },
         false},
        {"private filter 2 without slots",
         [](LobbyDataRecord& r, LobbySearchParams& p) {
             // The room record has one private slot by default, which filter 2 would refuse.
             r.privateSlots = 0;
             p.privateSlotFilter = 2;
         },
         true},
        {"purpose filter 0", [](LobbyDataRecord&, LobbySearchParams& p) { p.purposeFilter = 0; }, true},
        {"purpose filter 1", [](LobbyDataRecord&, LobbySearchParams& p) { p.purposeFilter = 1; }, false},
        {"purpose filter 4 (purpose 3)", [](LobbyDataRecord&, LobbySearchParams& p) { p.purposeFilter = 4; }, true},
        {"purpose filter 3", [](LobbyDataRecord&, LobbySearchParams& p) { p.purposeFilter = 3; }, false},
        {"custom team filter 2 (team 1)", [](LobbyDataRecord&, LobbySearchParams& p) { p.customTeamFilter = 2; },
         true},
        {"custom team filter 1", [](LobbyDataRecord&, LobbySearchParams& p) { p.customTeamFilter = 1; }, false},
        {"custom team filter 3", [](LobbyDataRecord&, LobbySearchParams& p) { p.customTeamFilter = 3; }, false},
        {"same area wanted, other area",
         [](LobbyDataRecord&, LobbySearchParams& p) {
             // Here the searcher insists on the area: the room is in area 2 and the search says 1.
             p.sameAreaOnly = 1;
             p.area = 1;
         },
         false},
        {"room's area filter, other area",
         [](LobbyDataRecord& r, LobbySearchParams& p) {
             // Here the room insists on the area. Either side alone is enough to drop the room,
             // while the last case shows that differing areas pass when neither side asks.
             r.areaFilter = 1;
             p.area = 1;
         },
         false},
        {"no area filters, other area", [](LobbyDataRecord&, LobbySearchParams& p) { p.area = 1; }, true},
    };
    // Goes by index because the one-time match is not a change to the record or the search. It is
    // tied to index 1, so a case inserted above it would move the mark to the wrong room.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        LobbyDataRecord record = RoomRecord(0);
        // Built before the change is applied. That is how "password not typed" gets a locked room
        // and a search without a password.
        LobbySearchParams params = RoomSearch(1, record);
        c.change(record, params);
        // User 0 hosts again on every pass. Expecting exactly one result also requires that rooms
        // from earlier passes are no longer listed: the plain room of the first pass would match
        // several later searches.
        const MatchLobby hosted = Host(0, record);
        // The mark needs the lobby's id, so it can be set only once the lobby exists, and it must
        // be set before the search.
        if (i == 1)
            Service().SetOneTimeMatch(hosted.steamLobbyId);
        const FindLobby search = SearchAs(1, params);
        EXPECT_EQ(search.results.size(), c.found ? 1u : 0u) << c.name;
    }
}

// Ranks are checked in both directions: the searcher's rank must lie in the room's window, and the
// owner's rank in the searcher's window. The DNF rule is mutual in the same way, each side having
// its own filter and its own flag.
TEST_F(MatchmakingService, QuickMatchFiltersCompareRanksDnfAndBattleType)
{
    struct Case {
        const char* name;
        std::function<void(LobbyDataRecord&, LobbySearchParams&)> change;
        bool found;
    };
    // The battle type filter is shifted by one too: type 2 is kept by filter 3, while filters 2
    // and 6 ask for types 1 and 5. The rank cases step just outside a bound: 4 under the room's
    // minimum of 5, and 31 over the searcher's maximum of 30.
    const Case cases[] = {
        {"inside both windows", [](LobbyDataRecord&, LobbySearchParams&) {}, true},
        {"searcher below the room's window", [](LobbyDataRecord&, LobbySearchParams& p) { p.searcherRank = 4; },
         false},
        {"owner above the searcher's window", [](LobbyDataRecord& r, LobbySearchParams&) { r.ownerRank = 31; },
         false},
        {"room refuses high DNF", [](LobbyDataRecord& r, LobbySearchParams&) { r.dnfFilter = 1; }, false},
        {"searcher refuses a high-DNF owner",
         [](LobbyDataRecord& r, LobbySearchParams& p) {
             // Both are needed, because the common setup below clears the owner's flag and a
             // filter with nothing to refuse would keep the room.
             p.dnfFilter = 1;
             r.highDnf = 1;
         },
         false},
        {"battle type filter 3 (type 2)", [](LobbyDataRecord&, LobbySearchParams& p) { p.battleTypeFilter = 3; },
         true},
        {"battle type filter 2", [](LobbyDataRecord&, LobbySearchParams& p) { p.battleTypeFilter = 2; }, false},
        {"battle type filter 6", [](LobbyDataRecord&, LobbySearchParams& p) { p.battleTypeFilter = 6; }, false},
    };
    for (const Case& c : cases) {
        LobbyDataRecord record = RoomRecord(0);
        // Must be set before RoomSearch, which copies the match type into the search.
        record.matchType = 0;
        // With the values below every check passes: searcher rank 10 lies in 5 to 20, and owner
        // rank 15 lies in 10 to 30. A case has to break only one of them.
        record.rankMin = 5;
        record.rankMax = 20;
        record.ownerRank = 15;
        // Clears the flag that RoomRecord sets.
        record.highDnf = 0;
        LobbySearchParams params = RoomSearch(1, record);
        params.searcherRank = 10;
        params.minOwnerRank = 10;
        params.maxOwnerRank = 30;
        // Does no harm while the room's own DNF filter is 0. It lets the "room refuses high DNF"
        // case switch on that one filter and nothing else.
        params.searcherHighDnf = 1;
        c.change(record, params);
        Host(0, record);
        EXPECT_EQ(SearchAs(1, params).results.size(), c.found ? 1u : 0u) << c.name;
    }
}

TEST_F(MatchmakingService, AFoundLobbyCarriesTheLimitAndPrivateCountTheHostPublished)
{
    LobbyDataRecord record = RoomRecord(0);
    record.password = u"key";
    const MatchLobby hosted = Host(0, record);
    // Written by hand, since creating a lobby does not publish this key. The host is still the
    // active user, as writing lobby data requires.
    online::SetLobbyData(hosted.steamLobbyId, "privatenum", "1");
    LobbySearchParams params = RoomSearch(1, record);
    const FindLobby search = SearchAs(1, params);
    ASSERT_EQ(search.results.size(), 1u);
    MatchLobby found;
    // A search result holds the ids of match lobbies, so a found lobby is read with the same call
    // as a hosted or joined one.
    Service().FindMatchLobby(found, search.results[0]);
    // Before joining, the published limit is reported as it stands.
    EXPECT_EQ(found.record.memberLimit, 4);
    EXPECT_EQ(found.record.privateMemberCount, 1);
    // Just the host; finding a lobby does not enter it.
    EXPECT_EQ(found.memberCount, 1);
    EXPECT_EQ(found.steamLobbyId, hosted.steamLobbyId);
    // Lobby data never carry the password, so this text comes from the search itself. It is what
    // was typed and no proof that the host will agree.
    EXPECT_EQ(found.record.password, u"key") << "the searcher typed the room's password";

    MatchLobby none;
    // The single result has index 0, so index 1 is past the end. That is answered at once with a
    // not-found state, without a pump.
    Service().JoinSearchResult(none, search.id, 1);
    EXPECT_EQ(none.state, zel::domain::entity::kEntityNotFound);
    EXPECT_FALSE(none.Verify());

    MatchLobby joining;
    // SearchAs left user 1 active, so this is the searcher joining.
    Service().JoinSearchResult(joining, search.id, 0);
    EXPECT_EQ(joining.state, zel::domain::entity::kEntityPending);
    Pump();
    Service().FindMatchLobby(joining, joining.id);
    EXPECT_EQ(joining.state, zel::domain::entity::kEntityDone);
    EXPECT_TRUE(Service().IsMember(joining, online::test::UserIdOf(1)));
    // The host and the searcher. The count is asked for by the entity id, not by the lobby id.
    EXPECT_EQ(Service().GetMemberCount(joining.id), 2);
}

TEST_F(MatchmakingService, AnUpdateRewritesExactlyTheSevenChangeableKeys)
{
    const LobbyDataRecord record = RoomRecord(0);
    const MatchLobby hosted = Host(0, record);
    // Starts as a full copy, so whatever changes in the lobby data can come only from the fields
    // set below.
    LobbyDataRecord changed = record;
    changed.battleType = 4;
    zel::arithmetic::MakeFixedName(changed.lobbyName, std::string_view("Renamed"));
    changed.roomState = 1;
    changed.ownerFavoriteChara = 3;
    changed.ownerFanCount = 8;
    changed.sessionFlags = 0x100;
    changed.sessionValue = 9;
    // These three differ from the published values on purpose: if the update wrote them, the last
    // three checks would see it.
    changed.purpose = 1;     // not changeable
    changed.area = 0;        // not changeable
    changed.rankMax = 50;    // not changeable
    // Takes no lobby id; the reads below show that it wrote to the lobby just hosted. They also
    // follow without a pump, so the new values can be read as soon as the call returns.
    Service().UpdateLobbyData(changed);
    const uint64_t id = hosted.steamLobbyId;
    EXPECT_EQ(online::GetLobbyData(id, "battletype"), "4");
    EXPECT_EQ(online::GetLobbyData(id, "lobbyname"), "Renamed");
    EXPECT_EQ(online::GetLobbyData(id, "roomstate"), "1");
    EXPECT_EQ(online::GetLobbyData(id, "ownerfavoritechara"), "3");
    EXPECT_EQ(online::GetLobbyData(id, "ownerfannum"), "8");
    // Published in decimal: 0x100 is 256.
    EXPECT_EQ(online::GetLobbyData(id, "sessionflag"), "256");
    EXPECT_EQ(online::GetLobbyData(id, "sessionvalue"), "9");
    EXPECT_EQ(online::GetLobbyData(id, "purpose"), "3");
    EXPECT_EQ(online::GetLobbyData(id, "area"), "2");
    EXPECT_EQ(online::GetLobbyData(id, "rankmax"), "99");
}

// A member can mark itself but cannot write lobby data, so the count depends on the owner. The
// owner must be active and pumped after each change before the published number is right.
TEST_F(MatchmakingService, TheOwnerCountsPrivateMembers)
{
    const MatchLobby hosted = Host(0, RoomRecord(0));
    const uint64_t id = hosted.steamLobbyId;
    online::test::SetActiveUser(1);
    MatchLobby joined;
    Service().JoinLobby(joined, id);
    Pump();
    Service().SetPrivateMember(id, 1);
    As(0); // the owner hears of the member data and counts
    EXPECT_EQ(online::GetLobbyData(id, "privatenum"), "1");
    online::test::SetActiveUser(2);
    // The same local object is used again, now for the third user's join.
    Service().JoinLobby(joined, id);
    Pump();
    // An explicit 0 does not count as private, so the total stays at 1 with three members in the
    // lobby.
    Service().SetPrivateMember(id, 0);
    As(0);
    EXPECT_EQ(online::GetLobbyData(id, "privatenum"), "1");
    online::test::SetActiveUser(1);
    // The private member leaves without clearing its mark. The owner's new count must therefore
    // look at the members still present, or the number would stay at 1.
    online::LeaveLobby(id);
    As(0);
    EXPECT_EQ(online::GetLobbyData(id, "privatenum"), "0");
}

TEST_F(MatchmakingService, AnInvitationFillsTheJoinStateWithTheFriendAsOwner)
{
    // Set before the invitation, so that the friend flag in the join state can come out true.
    online::test::SetFriends(0, 1, true);
    const MatchLobby hosted = Host(0, RoomRecord(0));
    ASSERT_TRUE(online::InviteUserToLobby(hosted.steamLobbyId, online::test::UserIdOf(1)));
    // Two pumps are needed. The first delivers the invitation, and the service answers by asking
    // for the lobby's data; the second delivers the data. The join state is complete only after
    // that.
    As(1); // the invitation: the lobby's data is asked for
    EXPECT_TRUE(Service().IsCurrentLobby(hosted.steamLobbyId)) << "the data request is still open";
    As(1); // the data arrives
    const auto* state = Service().GetState();
    // Having the data closes the request: the same question that was true one pump earlier is now
    // false, although the state still names the lobby.
    EXPECT_FALSE(Service().IsCurrentLobby(hosted.steamLobbyId));
    EXPECT_EQ(state->lobbyId, hosted.steamLobbyId);
    EXPECT_EQ(state->ownerId, online::test::UserIdOf(0));
    EXPECT_TRUE(state->ownerIsFriend);
    // Follows from match type 1 in the room record.
    EXPECT_TRUE(state->roomMatch);
    EXPECT_EQ(state->version, 3);
    EXPECT_EQ(state->battleVersion, 12);
    EXPECT_EQ(state->sessionFlags, 0x2003421u);
    // The state stays until it is reset, so it must be cleared once it has been dealt with.
    Service().ResetState();
    EXPECT_EQ(Service().GetState()->lobbyId, 0u);
}

// Another player's lobby data: a value missing or not a number in its range leaves a record
// that names the lobby and cannot be accepted, with nothing of the values taken.
TEST_F(MatchmakingService, AnInvitationToALobbyWithABadValueIsMarkedMalformed)
{
    // The rows differ in how they fail: letters after the digits, no digits at all, a sign on an
    // unsigned value, and a number past 32 bits.
    for (const auto& [key, value] : {std::pair{"version", "3x"}, {"ownerid", ""}, {"sessionflag", "-1"},
                                     {"battleversion", "99999999999"}}) {
        online::test::SetFriends(0, 1, true);
        const MatchLobby hosted = Host(0, RoomRecord(0));
        // Overwrites one good value after hosting, so the other keys keep valid text and the bad
        // one alone must spoil the record.
        ASSERT_TRUE(online::SetLobbyData(hosted.steamLobbyId, key, value));
        ASSERT_TRUE(online::InviteUserToLobby(hosted.steamLobbyId, online::test::UserIdOf(1)));
        As(1);
        As(1);
        const auto* state = Service().GetState();
        EXPECT_EQ(state->lobbyId, hosted.steamLobbyId) << key;
        EXPECT_TRUE(state->malformed) << key;
        // Zero even in the rows where the owner id was valid: one bad value keeps all of them out.
        EXPECT_EQ(state->ownerId, 0u) << key;
        EXPECT_EQ(state->version, 0) << key;
        // Clears the state so that the next row cannot pass on what this one left behind.
        Service().ResetState();
        // The host must be active again to leave its own lobby. An owner's leaving closes the
        // lobby, and the next row starts with a new one.
        As(0);
        online::LeaveLobby(hosted.steamLobbyId);
    }
}

TEST_F(MatchmakingService, JoinValuesAreDecimalNumbersInTheirRanges)
{
    using zel::infrastructure::steam::Matchmaking;
    using Texts = Matchmaking::JoinValueTexts;
    // The order is version, battle version, session flags, match type, owner. The version may be
    // negative, while the flags and the owner stand at the top of the unsigned 32-bit and 64-bit
    // ranges.
    const Texts good{"-3", "12", "4294967295", "1", "18446744073709551615"};
    zel::domain::service::LobbyJoinState record;
    ASSERT_TRUE(Matchmaking::ParseJoinValues(good, record));
    EXPECT_EQ(record.version, -3);
    EXPECT_EQ(record.battleVersion, 12);
    EXPECT_EQ(record.sessionFlags, 0xFFFFFFFFu);
    EXPECT_TRUE(record.roomMatch);
    EXPECT_EQ(record.ownerId, UINT64_MAX);
    // Each row spoils one of the five texts and keeps the others valid, so a refusal points to
    // that text. 2147483648 is one more than a signed 32-bit number can hold, and the last owner
    // is one past 64 bits.
    const struct {
        const char* what;
        Texts texts;
    } bad[] = {{"an empty version", {"", "12", "1", "1", "5"}},
               {"a version past 32 bits", {"2147483648", "12", "1", "1", "5"}},
               {"a sign on the session flags", {"3", "12", "-1", "1", "5"}},
               {"a space after the match type", {"3", "12", "1", "1 ", "5"}},
               {"hexadecimal battle version", {"3", "0x1", "1", "1", "5"}},
               {"owner 0", {"3", "12", "1", "1", "0"}},
               {"an owner past 64 bits", {"3", "12", "1", "1", "18446744073709551616"}}};
    for (const auto& c : bad) {
        // A fresh record for each row. In the owner rows the version text is a valid 3, yet the
        // record must still say 0: nothing is stored until all five texts have passed.
        zel::domain::service::LobbyJoinState untouched;
        EXPECT_FALSE(Matchmaking::ParseJoinValues(c.texts, untouched)) << c.what;
        EXPECT_EQ(untouched.ownerId, 0u) << c.what;
        EXPECT_EQ(untouched.version, 0) << c.what;
    }
}

TEST_F(MatchmakingService, AFailedDataRequestKeepsTheRequestedLobbyPending)
{
    online::test::SetActiveUser(1);
    // The exclusive or always gives a number other than the user's own id.
    const uint64_t missing = online::GetUserId() ^ 0x1234; // no such lobby
    // True means only that the request was sent. That the lobby does not exist is learned from the
    // event in the pump.
    ASSERT_TRUE(Service().RequestLobbyData(missing));
    Pump();
    EXPECT_TRUE(Service().IsCurrentLobby(missing)) << "a failure for the requested lobby changes nothing";
    // A failure for another lobby clears the state.
    ASSERT_TRUE(online::RequestLobbyData(missing + 1));
    // This request went to the online client directly, so the service receives an answer for a
    // lobby that it did not ask about.
    Pump();
    EXPECT_FALSE(Service().IsCurrentLobby(missing));
    // Id 0 names no lobby and is refused at once, without a request.
    EXPECT_FALSE(Service().RequestLobbyData(0));
}

} // namespace
