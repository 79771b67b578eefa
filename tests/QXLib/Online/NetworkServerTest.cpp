// The network server on the "test" back end: hosting with the join handshake, joining
// with resends and time-outs, room texts, and what it refuses.
#include "NetworkServerTestSupport.h"

#include "zel/arithmetic/StringEncoder.h"

namespace {

using namespace server_test;

// ---- the host side: the server hosts as user 0 (HostingServer) ----

TEST_F(HostingServer, TheRightPasswordGetsASlotAndTheReply)
{
    Enter(1);
    // The arguments after the user id are the slot type, 0 for public and 1 for private, then the
    // online version and the password proof.
    const std::vector<Received> replies = Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw")));
    ASSERT_EQ(control.joins.size(), 1u);
    EXPECT_EQ(control.joins[0].user, Id(1));
    EXPECT_FALSE(control.joins[0].privateMember);
    ASSERT_EQ(replies.size(), 1u) << "the slot's holder gets the reply to its repeated request";
    const std::vector<uint8_t>& reply = replies[0].data;
    EXPECT_EQ(replies[0].sender, Id(0));
    ASSERT_EQ(reply.size(), size_t(kJoinReplySize));
    // A reply that grants the slot carries 0 here.
    EXPECT_EQ(Get32(reply, 4), 0u);
    EXPECT_EQ(reply[8], 4) << "the session block's member limit";
    EXPECT_EQ(reply[108], 2) << "the member count";
    EXPECT_EQ(Get32(reply, 112), 1u) << "the reply counter";
    // The member slots as the member block holds them, in the member records' wire form.
    EXPECT_EQ(Get64(reply, 128 + 96 * 0), Id(0));
    // Member entries are 96 bytes apart from offset 128, so four of them end at 128 + 384 = 512,
    // where the table of 100-byte entries checked next begins. A change to either size moves what
    // follows.
    EXPECT_EQ(Get64(reply, 128 + 96 * 1), Id(1));
    EXPECT_EQ(Get32(reply, 512 + 100 * 0), kMemberSessionHost | 1u);
    EXPECT_EQ(Get32(reply, 512 + 100 * 1), uint32_t(kMemberJoined));
    EXPECT_EQ(online::GetLobbyData(lobby, "password"), "");
}

TEST_F(HostingServer, EveryRepeatedRequestOfAJoinedMemberGetsTheNextCounterNeverSetBack)
{
    // The match kind of the mode word is 0; the counter still only grows, so the other
    // guests keep taking the host's member lists.
    control.session.memberBlock.infoCounter = 40;
    Enter(1);
    const std::vector<Received> first = Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw")));
    // The same request again. The first call brought one reply, as the delivery that took the slot
    // was not itself answered; now the slot is held from the start, so two replies come.
    const std::vector<Received> second = Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw")));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 2u);
    // The counter is raised before it is written: from 40 the three replies carry 41, 42 and 43.
    EXPECT_EQ(Get32(first[0].data, 112), 41u);
    EXPECT_EQ(Get32(second[0].data, 112), 42u);
    EXPECT_EQ(Get32(second[1].data, 112), 43u);
    EXPECT_EQ(control.joins.size(), 1u) << "the repeat takes no second slot";
}

TEST_F(HostingServer, AMemberWithoutTheJoinedMarkGetsNoReply)
{
    // A side in the slot's low bits is no longer what lets a reply go: only the session
    // host's joined mark does.
    NetMemberBlock& block = control.session.memberBlock;
    // Slot 1 is filled by hand as if user 1 already held it, with a flag value that lacks
    // kMemberJoined. TotalMember is raised with it, so that the count agrees with the slots in
    // use.
    block.slots[1].inUse = 1;
    block.slots[1].param.userId = Id(1);
    block.slots[1].host.flags = 2;
    block.TotalMember = 2;
    Enter(1);
    // The proof is right, so the missing mark is what holds the reply back. The user is already in
    // a slot, so no second join is made either.
    EXPECT_TRUE(Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw"))).empty());
    EXPECT_TRUE(control.joins.empty());
}

TEST_F(HostingServer, AWrongOrMissingPasswordGetsNoSlot)
{
    Enter(1);
    // A proof is made from the password, the lobby and the user's id, so a change in any one of
    // them gives a different proof.
    EXPECT_TRUE(Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"px"))).empty());
    EXPECT_TRUE(Request(1, JoinRequest(Id(1), 0, 1, zel::arithmetic::JoinProof{})).empty());
    // A proof made for another user is worth nothing to this one.
    EXPECT_TRUE(Request(1, JoinRequest(Id(1), 0, 1, Proof(2, u"pw"))).empty());
    EXPECT_TRUE(control.joins.empty());
}

TEST_F(HostingServer, RequestsThatAreNotWhatTheyClaimAreRefused)
{
    // Users 1 and 3 are in the lobby for the table's cases; user 2 stays outside for the last
    // check.
    Enter(1);
    Enter(3);
    struct Case {
        const char* name;
        size_t from;
        std::vector<uint8_t> request;
    };
    std::vector<uint8_t> truncated = JoinRequest(Id(1), 0, 1, Proof(1, u"pw"));
    truncated.pop_back(); // 55 bytes arrive, 56 declared
    std::vector<uint8_t> overlong = JoinRequest(Id(1), 0, 1, Proof(1, u"pw"));
    // The length word still says 56 while 57 bytes arrive.
    overlong.push_back(0);
    std::vector<uint8_t> oldSize = JoinRequest(Id(1), 0, 1, Proof(1, u"pw"));
    oldSize.resize(24);
    // The length word is rewritten to match the 24 bytes, so the request is consistent in itself
    // and only the absent proof is left as a reason to refuse it.
    Put16(oldSize, 0, 24); // the shape without a proof
    // Each case breaks one thing and keeps the rest valid, so a refusal points at that one check.
    // User 3 sends user 1's otherwise good request, for example.
    const Case cases[] = {
        {"another user's id in the payload", 3, JoinRequest(Id(1), 0, 1, Proof(1, u"pw"))},
        {"truncated", 1, truncated},
        {"over-long", 1, overlong},
        {"no proof field", 1, oldSize},
        {"other online version", 1, JoinRequest(Id(1), 0, 2, Proof(1, u"pw"))},
        {"private slot without an invitation", 1, JoinRequest(Id(1), 1, 1, Proof(1, u"pw"))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Request(c.from, c.request).empty()) << c.name;
        EXPECT_TRUE(control.joins.empty()) << c.name;
    }
    // Not in the Steam lobby: nothing either.
    EXPECT_TRUE(Request(2, JoinRequest(Id(2), 0, 1, Proof(2, u"pw"))).empty());
    EXPECT_TRUE(control.joins.empty());
}

TEST_F(HostingServer, OnlyInvitedUsersGetPrivateSlotsAndNeedNoPassword)
{
    // The invitation has to come from inside the lobby, so it is sent as the host, user 0, before
    // user 2 enters.
    As(0, [&] { ASSERT_TRUE(online::InviteUserToLobby(lobby, Id(2))); });
    Enter(2);
    const std::vector<Received> replies = Request(2, JoinRequest(Id(2), 1, 1, zel::arithmetic::JoinProof{}));
    // The request asks for a private slot, and the invitation alone is enough: the join is
    // recorded as private without a proof of the password.
    ASSERT_EQ(control.joins.size(), 1u);
    EXPECT_TRUE(control.joins[0].privateMember);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(HostingServer, SlotLimitsDecidePublicAndPrivateRequests)
{
    // Four places, one of them private, three members none private: a private request
    // fits, a public one does not (4 - 1 is not greater than 3 - 0).
    NetMemberBlock& block = control.session.memberBlock;
    // The host and two placeholder slots make three members; the count is kept equal to the slots
    // in use because the limits are worked out from it.
    block.TotalMember = 3;
    for (int i = 1; i < 3; ++i) {
        block.slots[i].inUse = 1;
        block.slots[i].param.userId = uint64_t(i); // placeholders the server does not check against the lobby
    }
    As(0, [&] { online::InviteUserToLobby(lobby, Id(2)); });
    Enter(1);
    Enter(2);
    EXPECT_TRUE(Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw"))).empty());
    EXPECT_TRUE(control.joins.empty());
    // The refused public request left the room as it was, so the one private place is still free
    // and the invited user gets it.
    Request(2, JoinRequest(Id(2), 1, 1, Proof(2, u"pw")));
    ASSERT_EQ(control.joins.size(), 1u);
    EXPECT_EQ(control.joins[0].user, Id(2));
}

TEST_F(HostingServer, AClosedRoomTakesNobodyAndTheSharedFlagsDoNotCloseIt)
{
    // The host's own slot in a battle (0x1000 of the flags the peers read) is not the
    // server's closed state: that is the server's own.
    control.session.memberBlock.slots[0].host.flags |= kMemberBattle;
    Enter(1);
    Enter(2);
    // The battle flag is set on the host's slot and the request is still granted and answered.
    EXPECT_EQ(Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw"))).size(), 1u);
    // From here on the same kind of request, with a right proof from a user in the lobby, is
    // refused, so the closed state alone makes the difference.
    server.SetJoinClosed(true);
    EXPECT_TRUE(Request(2, JoinRequest(Id(2), 0, 1, Proof(2, u"pw"))).empty());
    EXPECT_EQ(control.joins.size(), 1u);
}

TEST_F(HostingServer, RoomTextCountsOnlyFromSessionMembers)
{
    Enter(1);
    // Goes through the real handshake, so that user 1 holds a session slot; being in the lobby is
    // not enough for its texts to count.
    Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw")));
    ASSERT_EQ(control.joins.size(), 1u);
    Enter(2); // in the Steam lobby, but not in the session
    SendAs(2, 0, RoomText(Id(2), u"spam"));
    SendAs(1, 0, RoomText(Id(2), u"forged")); // a member claiming to be somebody else
    auto wrongSize = RoomText(Id(1), u"short");
    wrongSize.resize(60);
    // The declared length is set to the 60 bytes sent, so the message is consistent and fails only
    // because it is not the size of a room text record.
    Put16(wrongSize, 0, 60);
    SendAs(1, 0, wrongSize);
    SendAs(1, 0, RoomText(Id(1), u"hello"));
    // One frame takes all four texts, and only the last one may reach the history: the others fail
    // on membership, on the sender's id and on size.
    Frame();
    ASSERT_EQ(networker.GetHistoryCount(), 1u);
    EXPECT_EQ(std::u16string(networker.GetHistoryEntry(0).text), u"hello");
    EXPECT_EQ(networker.GetHistoryEntry(0).sender.ToU64(), Id(1));

    // The host's own text goes to every member, itself included.
    ASSERT_EQ(server.SendRoomText(u"welcome"), kNetDone);
    const std::vector<Received> got = OfKind(AsPeer(1), kMsgRoomText);
    ASSERT_EQ(got.size(), 1u);
    // The sender's id is at offset 8 and the text starts at 16 in 16-bit units, so the first
    // letter can be read as one word.
    EXPECT_EQ(Get64(got[0].data, 8), Id(0));
    EXPECT_EQ(Get16(got[0].data, 16), u'w');
}

TEST_F(HostingServer, AMemberWhoLeftTheLobbyLosesItsSlot)
{
    Enter(1);
    Request(1, JoinRequest(Id(1), 0, 1, Proof(1, u"pw")));
    ASSERT_EQ(control.joins.size(), 1u);
    Frame();
    // A listed user can have a ping of -1, so the value does not tell whether the user is in the
    // table. The count in Users does.
    EXPECT_EQ(zel::application::PeerPingTable::GetInstance().GetPing(Id(1)), -1);
    EXPECT_EQ(zel::application::PeerPingTable::GetInstance().Users().count(Id(1)), 1u);
    As(1, [&] { online::LeaveLobby(lobby); });
    Frame();
    ASSERT_EQ(control.leaves.size(), 1u);
    // The control is told the slot, here the first one after the host's own.
    EXPECT_EQ(control.leaves[0], 1);
    EXPECT_EQ(zel::application::PeerPingTable::GetInstance().Users().count(Id(1)), 0u);
}

TEST_F(HostingServer, TheFirstRoomUpdateWritesTheLobbyDataAgainAndEndsOnce)
{
    const std::string before = online::GetLobbyData(lobby, "lobbyname");
    // Changes only the server's own copy of the room; the lobby data follow when an update is
    // started.
    zel::arithmetic::MakeFixedName(server.HostInfo().room.lobbyName, std::string_view("Renamed"));
    Frame();
    EXPECT_EQ(online::GetLobbyData(lobby, "lobbyname"), before) << "nothing writes it without an update";
    EXPECT_EQ(server.PollRoomUpdate(0), kNetIdle);
    // kNetDone here means that the update was accepted, not that it was written. The writing is
    // done in a later frame, so the poll first answers kNetBusy.
    EXPECT_EQ(server.StartRoomUpdate(0), kNetDone);
    EXPECT_EQ(server.PollRoomUpdate(0), kNetBusy);
    Frame();
    EXPECT_NE(online::GetLobbyData(lobby, "lobbyname"), before);
    // Reading the result also resets it, so a caller must act on the first kNetDone it gets.
    EXPECT_EQ(server.PollRoomUpdate(0), kNetDone);
    EXPECT_EQ(server.PollRoomUpdate(0), kNetIdle) << "its end is reported once";
    EXPECT_EQ(server.StartRoomUpdate(1), kNetIdle) << "no request starts the second one";
    EXPECT_EQ(server.PollRoomUpdate(1), kNetIdle);
}

TEST_F(HostingServer, APublishedRoomStateReachesTheLobbyDataOnceAndAFreshRoomStartsWithoutIt)
{
    EXPECT_EQ(online::GetLobbyData(lobby, "roomstatus"), "0");
    EXPECT_EQ(online::GetLobbyData(lobby, "roommode"), "1");
    GAME_NetLobbyState& state = server.LobbyState();
    state.roomStatus = GAME_NetLobbyState::kFreePlaces | 3;
    state.roomModeIndex = 1;
    state.modeWord = 0x231;
    state.modeWord2 = 0x7654321;
    Frame();
    EXPECT_EQ(online::GetLobbyData(lobby, "roomstatus"), "0") << "written only once published";
    // The flag is the signal to write: fields may be changed one by one over several frames, and
    // nothing goes out until it is set. The server puts it back to 0 once it has written them.
    state.publish = 1;
    Frame();
    EXPECT_EQ(state.publish, 0);
    // Three in the low bits together with kFreePlaces gives 0x20003; lobby data are text, so the
    // number is published in decimal.
    EXPECT_EQ(online::GetLobbyData(lobby, "roomstatus"), std::to_string(0x20003));
    // The mode is published one above its index: index 1 reads as 2.
    EXPECT_EQ(online::GetLobbyData(lobby, "roommode"), "2");
    EXPECT_EQ(online::GetLobbyData(lobby, "modeword"), std::to_string(0x231));
    EXPECT_EQ(online::GetLobbyData(lobby, "modeword2"), std::to_string(0x7654321));
    // A member in the lobby reads the same.
    As(1, [&] {
        // Joining finishes only when the callbacks run, so they run before the data are read as a
        // member.
        online::JoinLobby(lobby);
        online::RunCallbacks();
        EXPECT_EQ(online::GetLobbyData(lobby, "roomstatus"), std::to_string(0x20003));
    });
    server.CloseLobby(server.HostInfo());
    server.RequestCreate();
    // The poll comes first and a frame runs only while it is busy, for five frames at most, so a
    // creation that never ends cannot hang the test.
    for (int i = 0; i < 5 && server.ForwardPollCreateLobby() == kNetBusy; ++i)
        Frame();
    EXPECT_EQ(server.LobbyState().roomStatus, 0u) << "nothing of the last room's state";
}

TEST(NetworkServerRoomUpdate, OutsideARoomTheFirstRoomUpdateFails)
{
    GAMESTEAM_CNetworkServer server;
    // Starting is accepted even without a room; the failure shows only after Update has tried the
    // write, so a caller has to poll to learn of it.
    EXPECT_EQ(server.StartRoomUpdate(0), kNetDone);
    server.Update();
    EXPECT_EQ(server.PollRoomUpdate(0), kNetFailed);
    // The failure, like a success, is reported once and leaves the update idle.
    EXPECT_EQ(server.GetRoomUpdateState(0), kNetIdle);
}

// ---- the guest side: the server joins as user 1 ----

class JoiningServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // Tells the fixture which user the server acts as. The room is made as user 0 first, and
        // the active user is switched to this one at the end of the setup.
        serverUser = 1;
        // User 0 hosts a room match with a password, published as a host would.
        online::test::SetActiveUser(0);
        // Takes the lobby id out of the creation result. It is declared before the CallResult that
        // points to it and so is destroyed after it.
        struct Listener {
            online::LobbyId id = 0;
            void On(const online::LobbyCreated& r, bool) { id = r.lobby; }
        } l;
        online::CallResult<Listener, online::LobbyCreated> created;
        created.Set(online::CreateLobby(online::kLobbyPublic, 4), &l, &Listener::On);
        // Delivers the creation result; until then the listener's id is 0.
        online::RunCallbacks();
        lobby = l.id;
        ASSERT_NE(lobby, 0u);
        // The data a guest finds in a search. They say that the room has a password but not which
        // one, and the tests below rely on the owner id and the versions given here.
        const std::pair<const char*, std::string> keys[] = {
            {"ownerid", std::to_string(Id(0))},
            {"ownername", "Host"},
            {"lobbyname", "Room"},
            {"version", "1"},
            {"battleversion", "0"},
            {"sessionflag", "0"},
            {"matchtype", "1"},
            {"privatemax", "1"},
            {"roomobjidarray", "ff 1"},
            {"haspassword", "1"},
        };
        for (const auto& [k, v] : keys)
            ASSERT_TRUE(online::SetLobbyData(lobby, k, v));
        // Back to the joining user before any server code runs, or the search and the join would
        // be made as the host.
        online::test::SetActiveUser(serverUser);
    }

    // The server searches rooms with the password and asks for the first result.
    void SearchAndJoin(const std::u16string& password)
    {
        // The search settings are read by the request, so they are filled in before it.
        server.SearchInfo().kind = 1;
        server.SearchInfo().search.password = password;
        server.RequestSearch();
        int32_t r = kNetBusy;
        for (int i = 0; i < 5 && r == kNetBusy; ++i) {
            Frame();
            r = server.ForwardPollSearch();
        }
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_EQ(r, kNetDone);
        ASSERT_EQ(server.GetSearchResultCount(), 1);
        GAME_SearchResultNode* node = server.GetSearchResult(0);
        EXPECT_EQ(node->GetLobbyId(), lobby);
        EXPECT_EQ(std::u16string(node->GetLobbyName()), u"Room");
        // The object ids are published as hexadecimal text, so "ff 1" gives 255 for the first. An
        // index without an entry, such as 48, reads as -1.
        EXPECT_EQ(node->GetRoomObjectId(0), 255);
        EXPECT_EQ(node->GetRoomObjectId(48), -1);
        // Bit 0 is expected although sessionflag was published as 0, so the node's flags are not a
        // plain copy of that key.
        EXPECT_EQ(node->GetSessionFlags() & 0x1, 1u);
        server.JoinInfo().resultIndex = 0;
        server.RequestJoin();
        // RequestJoin takes the room's layout over from the chosen search result, before the host
        // has answered anything.
        EXPECT_EQ(server.JoinInfo().layout.objectIds[0], 255);
    }

    // Frames of the server until its poll leaves -100 or the frames run out.
    int32_t PollJoinFor(int frames)
    {
        // A frame runs before each poll, and the loop ends at the first answer. A returned
        // kNetBusy therefore means that the join was still pending after all the given frames.
        int32_t r = kNetBusy;
        for (int i = 0; i < frames && r == kNetBusy; ++i) {
            Frame();
            r = server.ForwardPollJoin();
        }
        return r;
    }

    // The room that user 0 made in SetUp; its id also goes into the expected proofs.
    uint64_t lobby = 0;
};

TEST_F(JoiningServer, AFoundRoomIsJoinedWithTheProofOfItsPassword)
{
    SearchAndJoin(u"pw");
    EXPECT_EQ(PollJoinFor(3), kNetBusy);
    const std::vector<Received> requests = OfKind(AsPeer(0), kMsgJoinRequest);
    // Three frames are fewer than the ten between repeats, so exactly one request is waiting.
    ASSERT_EQ(requests.size(), 1u);
    const std::vector<uint8_t>& m = requests[0].data;
    ASSERT_EQ(m.size(), size_t(kJoinRequestSize));
    EXPECT_EQ(requests[0].sender, Id(1));
    EXPECT_EQ(Get64(m, 8), Id(1));
    EXPECT_EQ(m[20], 1) << "online version";
    const zel::arithmetic::JoinProof expected = zel::arithmetic::MakeJoinProof(u"pw", lobby, Id(1), zel::arithmetic::SessionBinding{});
    // The proof starts at offset 24, after the fields of the request, and is compared over its
    // full length.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m.begin() + 24));

    // The first number is the sender and the second the receiver: the host answers the guest with
    // a result of 0.
    SendAs(0, 1, JoinReply(0));
    EXPECT_EQ(PollJoinFor(5), kNetDone);
    EXPECT_EQ(server.GetJoinState(), GAMESTEAM_CNetworkServer::kJoined);
    // These values come from the host's reply: the member limit at the start of the session block,
    // and the first object id.
    EXPECT_EQ(server.GetHostReply().session[0], 4);
    EXPECT_EQ(server.GetHostReply().clubObjects[0], 255);
    EXPECT_EQ(NetMessageBuffer::GetInstance().RepeatInterval(GAMESTEAM_CNetworkServer::kJoinRepeatSlot), 0)
        << "the request stops repeating once answered";
}

TEST_F(JoiningServer, ALobbyWhoseDataNamesAnotherOwnerIsNotJoined)
{
    // The lobby's real owner is still user 0; only the published id is changed, so the two
    // disagree.
    As(0, [&] { online::SetLobbyData(lobby, "ownerid", std::to_string(Id(2))); });
    SearchAndJoin(u"pw");
    // The search itself still finds the room. The disagreement shows during the join, which fails
    // before a request goes to either user.
    EXPECT_EQ(PollJoinFor(5), kNetFailed);
    EXPECT_TRUE(OfKind(AsPeer(2), kMsgJoinRequest).empty()) << "no request goes to the named user";
    EXPECT_TRUE(OfKind(AsPeer(0), kMsgJoinRequest).empty());
    EXPECT_EQ(online::GetNumLobbyMembers(lobby), 1);
}

TEST_F(JoiningServer, FoundLobbyNamesAreShownFilteredInAtMost20Characters)
{
    As(0, [&] { online::SetLobbyData(lobby, "lobbyname", "a rude room for everybody here"); });
    online::test::SetFilteredWords({"rude"});
    server.SearchInfo().kind = 1;
    server.SearchInfo().search.password = u"pw";
    server.RequestSearch();
    Frame();
    ASSERT_EQ(server.ForwardPollSearch(), kNetDone);
    ASSERT_EQ(server.GetSearchResultCount(), 1);
    // The word is masked with stars of the same length and the name then ends after 20 characters:
    // "a **** room for " is 16 and "ever" makes 20.
    EXPECT_EQ(std::u16string(server.GetSearchResult(0)->GetLobbyName()), u"a **** room for ever");
}

TEST_F(JoiningServer, ASearchWithoutAPasswordFindsNoRoomWithOne)
{
    server.SearchInfo().kind = 1;
    server.SearchInfo().search.password = u"";
    server.RequestSearch();
    Frame();
    // Finding no room is a completed search with a count of 0, not a failure.
    EXPECT_EQ(server.ForwardPollSearch(), kNetDone);
    EXPECT_EQ(server.GetSearchResultCount(), 0);
}

// Lobby data do not tell which password a room has: a wrong one finds the room, and its
// join request carries a proof the host refuses.
TEST_F(JoiningServer, AWrongPasswordFindsTheRoomButProvesNothing)
{
    SearchAndJoin(u"nope");
    // Being refused looks like waiting: the host does not answer, so the guest stays busy until
    // its own time-out.
    EXPECT_EQ(PollJoinFor(3), kNetBusy);
    const std::vector<Received> requests = OfKind(AsPeer(0), kMsgJoinRequest);
    ASSERT_EQ(requests.size(), 1u);
    const zel::arithmetic::JoinProof right =
        zel::arithmetic::MakeJoinProof(u"pw", lobby, Id(1), zel::arithmetic::SessionBinding{});
    EXPECT_FALSE(std::equal(right.begin(), right.end(), requests[0].data.begin() + 24));
}

TEST_F(JoiningServer, RepliesFromAnyoneButTheOwnerAreIgnored)
{
    SearchAndJoin(u"pw");
    EXPECT_EQ(PollJoinFor(3), kNetBusy);
    // User 2 becomes a real member of the lobby, so its reply is ignored because it is not the
    // owner and not because it is a stranger.
    As(2, [&] { online::JoinLobby(lobby); });
    SendAs(2, 1, JoinReply(0));
    EXPECT_EQ(PollJoinFor(5), kNetBusy);
    EXPECT_EQ(server.GetJoinState(), GAMESTEAM_CNetworkServer::kRequestSent);
    // Nor is a reply whose length word lies.
    std::vector<uint8_t> truncated = JoinReply(0);
    // The length word still declares the full reply while only 1000 bytes are sent.
    truncated.resize(1000);
    SendAs(0, 1, truncated);
    EXPECT_EQ(PollJoinFor(5), kNetBusy);
    // The same reply from the owner, now whole, completes the join, which shows that the ignored
    // ones did not disturb the waiting state.
    SendAs(0, 1, JoinReply(0));
    EXPECT_EQ(PollJoinFor(5), kNetDone);
}

TEST_F(JoiningServer, ARefusingReplyFailsTheJoinAndLeaves)
{
    SearchAndJoin(u"pw");
    PollJoinFor(2);
    // Any result other than 0 would be a refusal to this test's reader; 3 stands for one here.
    SendAs(0, 1, JoinReply(3));
    EXPECT_EQ(PollJoinFor(5), kNetFailed);
    EXPECT_EQ(online::GetNumLobbyMembers(lobby), 1) << "the guest left the lobby";
}

TEST_F(JoiningServer, TheRequestIsResentEveryTenFramesUntilAnswered)
{
    // The first two requests are lost; the third arrives, and so does every tenth frame's.
    SearchAndJoin(u"pw");
    // Set after the join was asked for but before a frame has sent anything, so the two lost
    // messages are the first two requests.
    online::test::DropNextMessages(2);
    std::vector<int> arrivals;
    for (int frame = 0; frame < 45; ++frame) {
        Frame();
        EXPECT_EQ(server.ForwardPollJoin(), kNetBusy);
        // Reading the host's messages takes them out, so each request is counted only in the frame
        // it arrives in.
        if (!OfKind(AsPeer(0), kMsgJoinRequest).empty())
            arrivals.push_back(frame);
    }
    // At one request every ten frames and with two lost, 45 frames still leave at least the two
    // arrivals needed to measure the interval.
    ASSERT_GE(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1] - arrivals[0], 10);
    int lost = 0, sent = 0;
    for (const auto& m : online::test::SentMessages()) {
        // The log holds messages of all users, so the guest's requests are picked out by sender
        // and size.
        if (m.from == Id(1) && m.size == kJoinRequestSize) {
            ++sent;
            lost += m.lost ? 1 : 0;
        }
    }
    EXPECT_EQ(lost, 2);
    // Every request was either dropped or seen by the host; a different sum would mean that one
    // was lost on the way or sent twice.
    EXPECT_EQ(sent, 2 + int(arrivals.size()));
    SendAs(0, 1, JoinReply(0));
    EXPECT_EQ(PollJoinFor(5), kNetDone);
    const size_t before = online::test::SentMessages().size();
    // 25 frames cover two more repeat intervals, so a slot that was still running would show.
    for (int frame = 0; frame < 25; ++frame)
        Frame();
    EXPECT_EQ(online::test::SentMessages().size(), before) << "nothing more once answered";
}

TEST_F(JoiningServer, AJoinWithoutAReplyTimesOutAfter300Frames)
{
    SearchAndJoin(u"pw");
    int frames = 0;
    int32_t r = kNetBusy;
    // The cap of 400 ends the loop if the time-out never comes, and the checks below then fail.
    while (r == kNetBusy && frames < 400) {
        Frame();
        r = server.ForwardPollJoin();
        ++frames;
    }
    EXPECT_EQ(r, kNetFailed);
    EXPECT_EQ(frames, 302) << "300 frames of waiting, the one that passes the limit, the one that answers";
    EXPECT_EQ(online::GetNumLobbyMembers(lobby), 1) << "the guest left the lobby";
    // The time-out must also stop the repeat slot, or requests would go on after the guest had
    // left.
    EXPECT_EQ(NetMessageBuffer::GetInstance().RepeatInterval(GAMESTEAM_CNetworkServer::kJoinRepeatSlot), 0);
}

TEST_F(JoiningServer, TheHostLeavingEndsTheSession)
{
    SearchAndJoin(u"pw");
    PollJoinFor(2);
    SendAs(0, 1, JoinReply(0));
    ASSERT_EQ(PollJoinFor(5), kNetDone);
    // The member block is filled by hand here with what a running session holds: the host in slot
    // 0 as leader and this user in slot 1. myself and leader are slot numbers, not user ids.
    NetMemberBlock& block = control.session.memberBlock;
    block.state = NetMemberBlock::kInSession;
    block.myself = 1;
    block.leader = 0;
    block.slots[0].inUse = 1;
    block.slots[0].param.userId = Id(0);
    block.slots[1].inUse = 1;
    block.slots[1].param.userId = Id(1);
    block.TotalMember = 2;
    // A frame with the host still in the lobby must change nothing; it proves that the next result
    // is due to the host leaving.
    Frame();
    EXPECT_EQ(server.GetJoinState(), GAMESTEAM_CNetworkServer::kJoined);
    As(0, [&] { online::LeaveLobby(lobby); });
    Frame();
    EXPECT_EQ(server.GetJoinState(), GAMESTEAM_CNetworkServer::kJoinIdle);
    EXPECT_FALSE(block.slots[0].InUse());
    // The whole block is emptied, the guest's own slot included, so the count goes to 0 and not to
    // 1.
    EXPECT_EQ(block.TotalMember, 0);
}

TEST_F(JoiningServer, AnInvitedJoinAsksForAPrivateSlotAndFallsBackToAPublicOne)
{
    As(0, [&] { ASSERT_TRUE(online::InviteUserToLobby(lobby, Id(1))); });
    Frame(); // the invitation: the lobby's data is asked for
    Frame(); // the data arrives
    ASSERT_EQ(server.CheckInvitation(), kNetDone);
    GAME_NetLobbyInfo& info = server.JoinInfo();
    // The versions have to equal those the room published, "1" and "0", or the invited join fails
    // as in the next test.
    info.onlineVersion = 1;
    info.battleVersion = 0;
    int32_t r = kNetBusy;
    for (int i = 0; i < 3; ++i) {
        Frame();
        r = server.ForwardPollInvitationJoin();
    }
    ASSERT_EQ(r, kNetBusy);
    std::vector<Received> requests = OfKind(AsPeer(0), kMsgJoinRequest);
    // Ten frames have not passed yet, so only the first request is there. Its word at offset 16 is
    // 1 for a private slot and 0 for a public one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Get32(requests[0].data, 16), 1u) << "a private request to the inviting owner";
    EXPECT_EQ(online::GetLobbyMemberData(lobby, Id(1), "privatemember"), "1");
    // No answer: after the time-out the request is repeated as a public one.
    bool publicSeen = false;
    // The wait for a reply takes a little over 300 frames, so 320 leave room for the second
    // request to go out.
    for (int i = 0; i < 320 && !publicSeen; ++i) {
        Frame();
        r = server.ForwardPollInvitationJoin();
        for (const Received& m : OfKind(AsPeer(0), kMsgJoinRequest))
            publicSeen = publicSeen || Get32(m.data, 16) == 0;
    }
    ASSERT_TRUE(publicSeen);
    SendAs(0, 1, JoinReply(0));
    // r is still kNetBusy from the loop above, which means that the failed private attempt was
    // never reported to the caller: the whole fallback counts as one join.
    for (int i = 0; i < 5 && r == kNetBusy; ++i) {
        Frame();
        r = server.ForwardPollInvitationJoin();
    }
    EXPECT_EQ(r, kNetDone);
    EXPECT_EQ(server.GetJoinState(), GAMESTEAM_CNetworkServer::kJoined);
}

TEST_F(JoiningServer, AnInvitationForAnotherVersionFails)
{
    As(0, [&] { ASSERT_TRUE(online::InviteUserToLobby(lobby, Id(1))); });
    Frame();
    Frame();
    ASSERT_EQ(server.CheckInvitation(), kNetDone);
    // The room was published with version "1", so this one cannot match.
    server.JoinInfo().onlineVersion = 2;
    Frame();
    EXPECT_EQ(server.ForwardPollInvitationJoin(), kNetBusy);
    // The failure comes on the second poll without a frame in between, so a caller must keep
    // polling after the first kNetBusy.
    EXPECT_EQ(server.ForwardPollInvitationJoin(), kNetFailed);
    EXPECT_EQ(server.GetErrorCode(), 6);
    EXPECT_EQ(server.CheckInvitation(), kNetFailed) << "the invitation was used up";
}

TEST_F(JoiningServer, MessagesOfTheWrongSizeAreDroppedBeforeAnyFieldIsRead)
{
    SearchAndJoin(u"pw");
    PollJoinFor(2);
    const std::vector<uint8_t> reply = JoinReply(0);
    // Declared and received sizes must agree, and match the kind's size.
    EXPECT_EQ(server.OnMessage(reply.data(), 1127, NetMessageHeader::ForUser(Id(0))), 0);
    // Three bytes do not hold the length and kind words, so neither may be read.
    EXPECT_EQ(server.OnMessage(reply.data(), 3, NetMessageHeader::ForUser(Id(0))), 0);
    EXPECT_EQ(server.OnMessage(nullptr, 0, NetMessageHeader::ForUser(Id(0))), 0);
    std::vector<uint8_t> small = JoinReply(0);
    small.resize(100);
    // Declared and received sizes now agree at 100, which leaves the size required for the kind as
    // the only check that can refuse it.
    Put16(small, 0, 100);
    server.OnMessage(small.data(), 100, NetMessageHeader::ForUser(Id(0)));
    EXPECT_EQ(server.GetJoinState(), GAMESTEAM_CNetworkServer::kRequestSent);
    server.OnMessage(reply.data(), kJoinReplySize, NetMessageHeader::ForUser(Id(0)));
    // The message was handed over directly and no frame has run since, so the reply is stored but
    // the join has not yet moved on to kJoined.
    EXPECT_EQ(server.GetJoinState(), GAMESTEAM_CNetworkServer::kReplyReceived);
}

} // namespace
