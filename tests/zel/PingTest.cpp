/*
 * Checks the two ways of measuring ping, for the owners of found lobbies and for the users in the
 * peer table, together with the message format both share. A fake P2P service records what is
 * sent, the tests feed answers back through HandlePeerMessage, and a hand-driven clock decides
 * every delay. A first measurement takes two exchanges: a warm-up whose time is ignored, then a
 * real request whose stamp is subtracted from the time of the answer. Search pings advance when
 * UpdateSearchPing is called and keep their results in the lobby repository. A last group checks
 * how lobby states turn into status words.
 */
#include "zel/application/Matchmaking.h"

#include "ZelTestSupport.h"
#include "zel/application/PeerMessages.h"
#include "zel/application/PeerPingTable.h"
#include "zel/application/SearchRow.h"
#include "zel/domain/entity/FindLobby.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::online::test::UserIdOf;
using zel::application::Matchmaking;
using zel::application::PeerPingTable;
using zel::application::PingMessage;
namespace app = zel::application;
namespace entity = zel::domain::entity;

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed
// decode the caller goes on with whatever p holds.
PingMessage Decode(const zel_test::SentMessage& m, uint16_t type)
{
    PingMessage p;
    EXPECT_TRUE(app::DecodePing(m.data.data(), uint32_t(m.data.size()), type, p));
    return p;
}

// Hands a message in as if the sender had sent it. The ASSERT leaves this helper only; the calling
// test carries on.
void Deliver(uint64_t sender, const std::vector<uint8_t>& message)
{
    ASSERT_TRUE(app::HandlePeerMessage(sender, message.data(), uint32_t(message.size())));
}

class SearchPingTest : public zel_test::OnlineFixture {
protected:
    // The order matters: the base fixture first, then the fakes, then the stored lobbies, and the
    // search last, because SearchLobbies needs the prepared result in place.
    void SetUp() override
    {
        OnlineFixture::SetUp();
        p2p = &InstallP2P();
        mm = &InstallMatchmaking();
        // A finished search that accepted three lobbies, owned by users 1, 2 and 3.
        entity::FindLobby search;
        search.id = entity::NewEntityId();
        search.state = entity::kEntityDone;
        for (uint32_t i = 1; i <= 3; ++i) {
            entity::MatchLobby lobby;
            lobby.id = entity::NewEntityId();
            lobby.state = entity::kEntityDone;
            // Lobbies 1001, 1002 and 1003 belong to users 1, 2 and 3, while LobbyOf counts from 0,
            // so LobbyOf(0) is lobby 1001.
            lobby.steamLobbyId = 1000 + i;
            lobby.record.ownerId = UserIdOf(i);
            zel::GetRepositories().matchLobby->Store(lobby);
            search.results.push_back(lobby.id);
            lobbies.push_back(lobby.id);
        }
        mm->prepared = search;
        Matchmaking::GetInstance().SearchLobbies(entity::LobbySearchParams{});
    }

    // Reads the repository anew on each call and returns a copy, so tests see the latest state but
    // must Store a changed lobby themselves.
    entity::MatchLobby LobbyOf(size_t i)
    {
        entity::MatchLobby lobby;
        zel::GetRepositories().matchLobby->Find(lobby, lobbies[i]);
        return lobby;
    }

    zel_test::FakeP2P* p2p = nullptr;
    zel_test::FakeMatchmaking* mm = nullptr;
    std::vector<entity::EntityId> lobbies;
};

TEST_F(SearchPingTest, StartNeedsAFinishedSearch)
{
    Matchmaking& m = Matchmaking::GetInstance();
    EXPECT_EQ(m.GetSearchStatus(), 0);
    // Starting returns -100, the same word the status then gives while the cycle runs, and puts
    // the finished lobbies back to pending. A second start during the cycle returns 0.
    EXPECT_EQ(m.StartSearchPing(), -100);
    EXPECT_EQ(m.GetSearchStatus(), -100);
    EXPECT_EQ(LobbyOf(0).state, entity::kEntityPending);
    EXPECT_EQ(LobbyOf(0).pingPhase, entity::kPingNotSent);
    EXPECT_EQ(m.StartSearchPing(), 0) << "the running cycle is not restarted";
}

TEST_F(SearchPingTest, SearchRowsAreFilledInOrderUntilTheRowsRunOut)
{
    // The second lobby is a room match with private slots; its private member count is
    // above its slots and is shown clipped.
    entity::MatchLobby second = LobbyOf(1);
    second.record.matchType = 1;
    second.record.battleType = 2;
    second.record.privateSlots = 1;
    second.record.privateMemberCount = 3;
    zel::GetRepositories().matchLobby->Store(second);

    app::SearchRow rows[2];
    app::SearchRow* slots[2] = {&rows[0], &rows[1]};
    EXPECT_EQ(Matchmaking::GetInstance().FillSearchRows(slots, 2), 2u) << "three results, two rows";
    EXPECT_EQ(rows[0].valid, 1);
    EXPECT_EQ(rows[0].lobbyId, 1001u);
    EXPECT_EQ(rows[1].lobbyId, 1002u);
    EXPECT_EQ(rows[1].ownerId, UserIdOf(2));
    // Three private members against one private slot are shown as 1.
    EXPECT_EQ(rows[1].privateMemberCount, 1);
    EXPECT_EQ(rows[1].sessionFlags, app::RebuildSessionFlags(second.record));
    // Requires both bits of the mask to be set; comparing with RebuildSessionFlags alone would not
    // show which bits this lobby has.
    EXPECT_EQ(rows[1].sessionFlags & 0x4000001u, 0x4000001u);
    EXPECT_EQ(rows[1].ping, -1);

    app::SearchRow more[4];
    app::SearchRow* all[4] = {&more[0], &more[1], &more[2], &more[3]};
    EXPECT_EQ(Matchmaking::GetInstance().FillSearchRows(all, 4), 3u) << "the results run out first";
    EXPECT_EQ(more[3].valid, 0) << "an unwritten row stays unused";
}

TEST_F(SearchPingTest, FirstMeasurementTakesAWarmUpExchangeAndTwoRequestsLeavePerFrame)
{
    Matchmaking& m = Matchmaking::GetInstance();
    ASSERT_EQ(m.StartSearchPing(), -100);
    app::SearchPingRow rows[3] = {{1001, 0, -1}, {1002, 0, -1}, {1003, 0, -1}};
    // Each call stands for one frame and sends at most two requests, so users 1 and 2 are asked
    // now and user 3 has to wait for the next call.
    EXPECT_EQ(m.UpdateSearchPing(rows, 3), -100);
    ASSERT_EQ(p2p->sent.size(), 2u);
    EXPECT_EQ(p2p->sent[0].to, UserIdOf(1));
    EXPECT_EQ(p2p->sent[1].to, UserIdOf(2));
    const PingMessage first = Decode(p2p->sent[0], app::kMsgPingRequest);
    EXPECT_EQ(first.warmUp, 1u);
    EXPECT_EQ(first.kind, app::kPingKindLobby);
    EXPECT_EQ(first.stamp, uint64_t(clock.NowMs()));

    clock.Advance(16);
    EXPECT_EQ(m.UpdateSearchPing(rows, 3), -100);
    ASSERT_EQ(p2p->sent.size(), 3u);
    EXPECT_EQ(p2p->sent[2].to, UserIdOf(3));

    // Owner 1 answers the warm-up: a second request goes out, nothing is measured yet.
    PingMessage answer = first;
    Deliver(UserIdOf(1), app::EncodeLobbyPingAnswer(answer));
    // The second request leaves while the answer is being handled, without waiting for another
    // UpdateSearchPing.
    ASSERT_EQ(p2p->sent.size(), 4u);
    const PingMessage second = Decode(p2p->sent[3], app::kMsgPingRequest);
    EXPECT_EQ(second.warmUp, 0u);
    EXPECT_EQ(LobbyOf(0).ping, -1);

    // The real answer arrives 40 ms later.
    clock.Advance(40);
    // The answer carries the stamp of the second request, taken before the clock moved by 40, so
    // the ping is 40. The 16 ms before that belong to the warm-up and don't count.
    Deliver(UserIdOf(1), app::EncodeLobbyPingAnswer(second));
    const entity::MatchLobby measured = LobbyOf(0);
    EXPECT_EQ(measured.ping, 40);
    EXPECT_EQ(measured.state, entity::kEntityDone);
    EXPECT_EQ(measured.memberCount, 3);

    // This call copies the measured ping and member count from the repository into the row with
    // the same lobby id.
    EXPECT_EQ(m.UpdateSearchPing(rows, 3), -100);
    EXPECT_EQ(rows[0].ping, 40);
    EXPECT_EQ(rows[0].memberCount, 3);
    EXPECT_EQ(rows[1].ping, -1) << "not measured: the row keeps its value";
}

TEST_F(SearchPingTest, SilentOwnerTimesOutAfterTenSecondsAndTheCycleEnds)
{
    Matchmaking& m = Matchmaking::GetInstance();
    ASSERT_EQ(m.StartSearchPing(), -100);
    app::SearchPingRow rows[3] = {{1001, 0, -1}, {1002, 0, -1}, {1003, 0, -1}};
    m.UpdateSearchPing(rows, 3);
    clock.Advance(16);
    m.UpdateSearchPing(rows, 3);
    // Lands exactly 10,000 ms after the first two requests. The third left 16 ms later and has
    // waited 9,984 ms.
    clock.Advance(10000 - 16);
    EXPECT_EQ(m.UpdateSearchPing(rows, 3), -100);
    EXPECT_EQ(LobbyOf(0).state, entity::kEntityPending) << "exactly 10,000 ms is not yet too late";
    clock.Advance(1);
    EXPECT_EQ(m.UpdateSearchPing(rows, 3), -100);
    EXPECT_EQ(LobbyOf(0).ping, entity::kPingNoAnswer);
    EXPECT_EQ(LobbyOf(0).pingPhase, entity::kPingTimedOut);
    EXPECT_EQ(LobbyOf(2).state, entity::kEntityPending) << "sent one frame later";
    // The third request is now 10,005 ms old: 10,000 + 1 + 20 - 16.
    clock.Advance(20);
    EXPECT_EQ(m.UpdateSearchPing(rows, 3), -100) << "the frame that times the last one out";
    // The end is reported one call after the last timeout, so callers must keep updating until
    // they get 0.
    EXPECT_EQ(m.UpdateSearchPing(rows, 3), 0);
    EXPECT_EQ(rows[2].ping, 2147483647);
    EXPECT_EQ(m.GetSearchStatus(), 0);
    // Ending the cycle moves a lobby that timed out on from kPingTimedOut to this phase.
    EXPECT_EQ(LobbyOf(1).pingPhase, entity::kPingFinishedUnmeasured);

    // A second cycle sends real requests at once to lobbies measured before.
    const size_t before = p2p->sent.size();
    ASSERT_EQ(m.StartSearchPing(), -100);
    m.UpdateSearchPing(rows, 3);
    ASSERT_EQ(p2p->sent.size(), before + 2);
    // These owners stayed silent throughout the first cycle, yet the warm-up is skipped: having
    // been through a cycle is enough.
    EXPECT_EQ(Decode(p2p->sent[before], app::kMsgPingRequest).warmUp, 0u);
}

TEST_F(SearchPingTest, AnswerFromSomebodyWhoOwnsNoPendingLobbyChangesNothing)
{
    Matchmaking::GetInstance().StartSearchPing();
    PingMessage answer;
    answer.stamp = uint64_t(clock.NowMs());
    answer.kind = 1;
    // The stamp is current and the message well formed, so it is the sender, who owns none of the
    // lobbies, that makes it count for nothing.
    Deliver(UserIdOf(7), app::EncodeLobbyPingAnswer(answer));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(LobbyOf(i).ping, -1);
}

TEST_F(SearchPingTest, PingRequestsAreAnsweredAtOnceWithStampAndFlagCopied)
{
    struct Case {
        uint32_t kind;
        uint16_t answerType;
        size_t answerSize;
    };
    // The kind in the request selects the answer: 1 gives the 24-byte lobby answer, 0 the 16-byte
    // peer answer.
    const Case cases[] = {{1, app::kMsgLobbyPingAnswer, 24}, {0, app::kMsgPeerPingAnswer, 16}};
    for (const Case& c : cases) {
        p2p->sent.clear();
        PingMessage request;
        request.warmUp = 1;
        // All eight bytes differ, so a stamp that was shortened or had its bytes swapped would not
        // compare equal.
        request.stamp = 0x1122334455667788ull;
        request.kind = c.kind;
        Deliver(UserIdOf(5), app::EncodePingRequest(request));
        ASSERT_EQ(p2p->sent.size(), 1u);
        EXPECT_EQ(p2p->sent[0].to, UserIdOf(5));
        EXPECT_EQ(p2p->sent[0].data.size(), c.answerSize);
        const PingMessage answer = Decode(p2p->sent[0], c.answerType);
        EXPECT_EQ(answer.warmUp, 1u);
        EXPECT_EQ(answer.stamp, request.stamp);
    }
}

TEST(PeerMessages, MessagesOfTheWrongShapeAreDropped)
{
    PingMessage ping;
    ping.stamp = 5;
    const std::vector<uint8_t> good = app::EncodePingRequest(ping);
    PingMessage out;
    // Shows that the unchanged message decodes, so each refusal below is due to the one thing that
    // was altered.
    ASSERT_TRUE(app::DecodePing(good.data(), 24, app::kMsgPingRequest, out));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint16_t type;
    };
    std::vector<uint8_t> shortOne(good.begin(), good.end() - 1);
    std::vector<uint8_t> longOne = good;
    longOne.push_back(0);
    std::vector<uint8_t> badSizeField = good;
    // The message keeps its 24 bytes but now claims 16.
    badSizeField[0] = 16;
    const Case cases[] = {
        {"short", shortOne, app::kMsgPingRequest},
        {"long", longOne, app::kMsgPingRequest},
        {"size field", badSizeField, app::kMsgPingRequest},
        {"other type", good, app::kMsgLobbyPingAnswer},
        {"empty", {}, app::kMsgPingRequest},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(app::DecodePing(c.bytes.data(), uint32_t(c.bytes.size()), c.type, out)) << c.what;
    EXPECT_FALSE(app::HandlePeerMessage(1, good.data(), 3)) << "too short to have a type";
    // The first byte gives the true length of 4, so the message is refused for its type and not
    // for its size.
    const uint8_t other[4] = {4, 0, 63, 0};
    EXPECT_FALSE(app::HandlePeerMessage(1, other, 4)) << "not a message of the online service";
}

class PeerPingTableTest : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        p2p = &InstallP2P();
    }
    zel_test::FakeP2P* p2p = nullptr;
};

TEST_F(PeerPingTableTest, MeasuresEveryUserEveryFiveSeconds)
{
    PeerPingTable& table = PeerPingTable::GetInstance();
    EXPECT_TRUE(table.AddUser(UserIdOf(1)));
    // A duplicate is refused and must not lead to a second request; the Update below sends one.
    EXPECT_FALSE(table.AddUser(UserIdOf(1)));
    EXPECT_EQ(table.GetPing(UserIdOf(1)), -1);
    // -1 stands both for a user not measured yet and for one who isn't in the table.
    EXPECT_EQ(table.GetPing(UserIdOf(2)), -1);

    table.Update();
    ASSERT_EQ(p2p->sent.size(), 1u);
    PingMessage request = Decode(p2p->sent[0], app::kMsgPingRequest);
    EXPECT_EQ(request.warmUp, 1u);
    EXPECT_EQ(request.kind, app::kPingKindPeer);

    // Warm-up answer: asked again at once.
    Deliver(UserIdOf(1), app::EncodePeerPingAnswer(request));
    ASSERT_EQ(p2p->sent.size(), 2u);
    request = Decode(p2p->sent[1], app::kMsgPingRequest);
    EXPECT_EQ(request.warmUp, 0u);
    clock.Advance(25);
    Deliver(UserIdOf(1), app::EncodePeerPingAnswer(request));
    EXPECT_EQ(table.GetPing(UserIdOf(1)), 25);

    // The interval runs from the Update that began the cycle, not from the answer: 25 + 4975 makes
    // exactly 5000, which is still too early, and one more millisecond sends the next request.
    clock.Advance(5000 - 25);
    table.Update();
    EXPECT_EQ(p2p->sent.size(), 2u) << "at most 5000 ms since the last cycle";
    clock.Advance(1);
    table.Update();
    ASSERT_EQ(p2p->sent.size(), 3u);
    EXPECT_EQ(Decode(p2p->sent[2], app::kMsgPingRequest).warmUp, 0u) << "measured users skip the warm-up";
}

TEST_F(PeerPingTableTest, AnswersFromUsersOutsideTheTableAreIgnored)
{
    PeerPingTable& table = PeerPingTable::GetInstance();
    PingMessage answer;
    // With the current time as stamp, an accepted answer would give a ping of 0, so the -1 below
    // shows that it was ignored.
    answer.stamp = uint64_t(clock.NowMs());
    Deliver(UserIdOf(3), app::EncodePeerPingAnswer(answer));
    EXPECT_TRUE(p2p->sent.empty());
    EXPECT_EQ(table.GetPing(UserIdOf(3)), -1);
    table.AddUser(UserIdOf(3));
    table.Clear();
    EXPECT_TRUE(table.Users().empty());
}

} // namespace

namespace {

class LobbyStatusTest : public zel_test::OnlineFixture {};

TEST_F(LobbyStatusTest, StateWordsBecomeStatusWordsAndAFailureIsReportedOnce)
{
    zel_test::FakeMatchmaking& mm = InstallMatchmaking();
    Matchmaking& m = Matchmaking::GetInstance();
    EXPECT_EQ(m.GetLobbyStatus(), -1) << "no lobby";
    EXPECT_EQ(m.TakeLobbyStatus(), -1);
    EXPECT_EQ(m.JoinLobby(77), 100) << "the service returned no lobby";

    struct Case {
        int32_t state;
        int32_t status;
        uint64_t steamId;
    };
    // State 1 gives -100, state 2 gives 0 and state 4 gives 100. The Steam id is handed out in
    // state 2 alone and reads as 0 otherwise, while the version is available in all three. State 4
    // must stay last, because the checks after the loop use its failure.
    const Case cases[] = {{1, -100, 0}, {2, 0, 4242}, {4, 100, 0}};
    for (const Case& c : cases) {
        mm.joined = entity::MatchLobby();
        mm.joined.id = entity::NewEntityId();
        mm.joined.state = c.state;
        mm.joined.steamLobbyId = 4242;
        mm.joined.record.version = 9;
        ASSERT_EQ(m.JoinLobby(4242), 0);
        EXPECT_EQ(m.GetLobbyStatus(), c.status) << c.state;
        EXPECT_EQ(m.GetLobbySteamId(), c.steamId) << c.state;
        EXPECT_EQ(m.GetLobbyVersion(), 9);
    }
    // GetLobbyStatus already returned this failure inside the loop without using it up;
    // TakeLobbyStatus is the call that clears it.
    EXPECT_EQ(m.TakeLobbyStatus(), 100);
    EXPECT_EQ(m.TakeLobbyStatus(), 0) << "a failure is reported once";
    EXPECT_EQ(m.LeaveLobby(), 0);
    EXPECT_EQ(m.GetLobbyStatus(), -1);
    EXPECT_EQ(m.GetOwnerId(), 0u);
}

} // namespace
