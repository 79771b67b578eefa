// Lobbies and messages of the online client's "test" back end, as the services below them
// rely on: per-user events, lobby data rules, search filters, sessions, loss and delay.
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTest.h"
#include "platform/online/OnlineTestNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace online = plat::online;

namespace {

// Collects what the client delivers. Answers to a single call go into the optionals, which hold
// the latest one; events go into the vectors, which grow until they are cleared. The callbacks
// keep a pointer to this object, so it must stay in place while they are registered. One listener
// serves all the users of a test, and whose events it receives depends on who is active during the
// pump.
struct Listener {
    std::optional<online::LobbyCreated> created;
    std::optional<online::LobbyMatchList> list;
    std::optional<online::LobbyEnter> entered;
    std::vector<online::LobbyChatUpdate> chat;
    std::vector<online::LobbyDataUpdate> data;
    std::vector<online::SessionRequest> sessions;
    std::vector<online::GameLobbyJoinRequested> invitations;

    // These are tied to one call at a time by the fixture's helpers, while the callbacks below are
    // registered once and hear every event of their type.
    online::CallResult<Listener, online::LobbyCreated> createResult;
    online::CallResult<Listener, online::LobbyMatchList> listResult;
    online::CallResult<Listener, online::LobbyEnter> enterResult;
    online::Callback<Listener, online::LobbyChatUpdate> chatCallback;
    online::Callback<Listener, online::LobbyDataUpdate> dataCallback;
    online::Callback<Listener, online::SessionRequest> sessionCallback;
    online::Callback<Listener, online::GameLobbyJoinRequested> inviteCallback;

    Listener()
    {
        chatCallback.Register(this, &Listener::OnChat);
        dataCallback.Register(this, &Listener::OnData);
        sessionCallback.Register(this, &Listener::OnSession);
        inviteCallback.Register(this, &Listener::OnInvite);
    }
    void OnCreated(const online::LobbyCreated& r, bool) { created = r; }
    void OnList(const online::LobbyMatchList& r, bool) { list = r; }
    void OnEnter(const online::LobbyEnter& r, bool) { entered = r; }
    void OnChat(const online::LobbyChatUpdate& e) { chat.push_back(e); }
    void OnData(const online::LobbyDataUpdate& e) { data.push_back(e); }
    void OnSession(const online::SessionRequest& e) { sessions.push_back(e); }
    void OnInvite(const online::GameLobbyJoinRequested& e) { invitations.push_back(e); }
    // Leaves the optionals alone, because Create, Join and Search reset their own before each
    // call.
    void Clear()
    {
        chat.clear();
        data.clear();
        sessions.clear();
        invitations.clear();
    }
};

class LobbyClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        online::test::SetUsers({});
        online::StartOptions options;
        options.backend = "test";
        ASSERT_TRUE(online::Start(options));
    }
    // Ends the client after each test, so the next one starts it anew.
    void TearDown() override { online::Shutdown(); }

    // Acts as the user and pumps once.
    static void As(size_t user)
    {
        // The pump delivers the events of the active user, so the order of these two lines decides
        // whose queue is emptied.
        online::test::SetActiveUser(user);
        online::RunCallbacks();
    }

    // Creates a lobby as the active user and returns its id, or 0 if no answer came or the answer
    // was a failure.
    online::LobbyId Create(Listener& l, int32_t type = online::kLobbyPublic, int32_t limit = 4)
    {
        // Without the reset, an answer from an earlier call could pass for this one.
        l.created.reset();
        // The handler must be attached before the pump, which is when the answer arrives.
        l.createResult.Set(online::CreateLobby(type, limit), &l, &Listener::OnCreated);
        online::RunCallbacks();
        return l.created && l.created->result == online::kResultOk ? l.created->lobby : 0;
    }

    // Returns the response code of the attempt as the active user, or 0 if no answer came. A
    // refusal is a normal answer with its own code.
    uint32_t Join(Listener& l, online::LobbyId lobby)
    {
        l.entered.reset();
        l.enterResult.Set(online::JoinLobby(lobby), &l, &Listener::OnEnter);
        online::RunCallbacks();
        return l.entered ? l.entered->response : 0;
    }

    // Filters added before this call apply to it. The answer carries just a count, so the ids are
    // fetched one by one by index, straight after the pump that brought the list.
    std::vector<online::LobbyId> Search(Listener& l)
    {
        l.list.reset();
        l.listResult.Set(online::RequestLobbyList(), &l, &Listener::OnList);
        online::RunCallbacks();
        std::vector<online::LobbyId> ids;
        if (l.list)
            for (uint32_t i = 0; i < l.list->lobbiesMatching; ++i)
                ids.push_back(online::GetLobbyByIndex(int32_t(i)));
        return ids;
    }

    // Takes every message the active user can receive on the channel.
    static std::vector<std::vector<uint8_t>> Drain(int32_t channel)
    {
        std::vector<std::vector<uint8_t>> out;
        online::NetworkingMessage* batch[8];
        for (;;) {
            const int32_t n = online::ReceiveMessagesOnChannel(channel, batch, 8);
            for (int32_t i = 0; i < n; ++i) {
                // The bytes are copied first, because Release gives the message back and its data
                // must not be touched afterwards.
                out.emplace_back(batch[i]->Data(), batch[i]->Data() + batch[i]->Size());
                batch[i]->Release();
            }
            // A batch that is not full means the queue is empty. With exactly 8 messages waiting,
            // a second round returns 0 and ends the loop.
            if (n < 8)
                return out;
        }
    }
};

TEST_F(LobbyClient, EachUsersEventsWaitUntilTheProcessActsAsThatUser)
{
    Listener l;
    const online::LobbyId lobby = Create(l);
    ASSERT_NE(lobby, 0u);
    EXPECT_EQ(online::GetLobbyOwner(lobby), online::test::UserIdOf(0));

    online::test::SetActiveUser(1);
    // Join pumps as user 1. The owner's event already exists at that point but stays in the
    // owner's queue, which the next check shows.
    EXPECT_EQ(Join(l, lobby), online::kEnterSuccess);
    EXPECT_TRUE(l.chat.empty()) << "the owner's event must not reach the joining user";
    EXPECT_EQ(online::GetNumLobbyMembers(lobby), 2);

    As(0);
    ASSERT_EQ(l.chat.size(), 1u);
    EXPECT_EQ(l.chat[0].changed, online::test::UserIdOf(1));
    EXPECT_EQ(l.chat[0].stateChange, online::kMemberEntered);
    // Members are listed in the order they entered, the owner first.
    EXPECT_EQ(online::GetLobbyMemberByIndex(lobby, 0), online::test::UserIdOf(0));
    EXPECT_EQ(online::GetLobbyMemberByIndex(lobby, 1), online::test::UserIdOf(1));
}

TEST_F(LobbyClient, OnlyTheOwnerSetsLobbyDataWithinTheLimits)
{
    Listener l;
    const online::LobbyId lobby = Create(l);
    online::test::SetActiveUser(1);
    Join(l, lobby);
    EXPECT_FALSE(online::SetLobbyData(lobby, "name", "guest")) << "a member may not set lobby data";

    online::test::SetActiveUser(0);
    // Drops the events of the join, so that the check at the end sees those of the changes below.
    l.Clear();
    EXPECT_TRUE(online::SetLobbyData(lobby, "name", "room"));
    EXPECT_FALSE(online::SetLobbyData(lobby, "", "x"));
    // One character over the key limit; the next line does the same for a value. A refused write
    // stores nothing, so these do not count towards the total tested below.
    EXPECT_FALSE(online::SetLobbyData(lobby, std::string(online::kMaxLobbyKey + 1, 'k'), "x"));
    EXPECT_FALSE(online::SetLobbyData(lobby, "big", std::string(online::kMaxLobbyValue + 1, 'v')));
    EXPECT_TRUE(online::SetLobbyData(lobby, "a", std::string(online::kMaxLobbyValue, 'v')));
    EXPECT_TRUE(online::SetLobbyData(lobby, "b", std::string(online::kMaxLobbyValue - 100, 'v')));
    // Refused because of the total: "a" and "b" have used up nearly all the room, and 200
    // characters more no longer fit.
    EXPECT_FALSE(online::SetLobbyData(lobby, "c", std::string(200, 'v'))) << "the lobby's whole data is bounded";
    EXPECT_EQ(online::GetLobbyData(lobby, "name"), "room");
    EXPECT_EQ(online::GetLobbyData(lobby, "missing"), "");

    // Both members hear of the change, each in its own turn.
    As(1);
    ASSERT_FALSE(l.data.empty());
    // In a change to the lobby's own data the member field holds the lobby id. For member data it
    // holds the user's id instead.
    EXPECT_EQ(l.data[0].member, lobby);
    EXPECT_EQ(l.data[0].success, 1);
}

TEST_F(LobbyClient, SearchesListPublicLobbiesThatPassTheFiltersAndAreNotFull)
{
    struct Case {
        int32_t value;
        int32_t comparison;
        bool kept; // the lobby's "version" is 5
    };
    // The lobby's value stands on the left of the comparison: with filter value 4, "greater" keeps
    // the lobby because 5 > 4. Each comparison appears once kept and once refused.
    const Case cases[] = {
        {5, online::kCompareEqual, true},         {4, online::kCompareEqual, false},
        {4, online::kCompareGreater, true},       {5, online::kCompareGreater, false},
        {5, online::kCompareEqualOrGreater, true}, {6, online::kCompareEqualOrGreater, false},
        {6, online::kCompareLess, true},          {5, online::kCompareLess, false},
        {5, online::kCompareEqualOrLess, true},   {4, online::kCompareEqualOrLess, false},
        {4, online::kCompareNotEqual, true},      {5, online::kCompareNotEqual, false},
    };
    Listener l;
    const online::LobbyId open = Create(l);
    online::SetLobbyData(open, "version", "5");
    // The private lobby and the full one carry the same version, so the filter cannot be what
    // hides them.
    const online::LobbyId hidden = Create(l, online::kLobbyPrivate);
    online::SetLobbyData(hidden, "version", "5");
    // With a limit of 1 the creator alone fills the lobby.
    const online::LobbyId full = Create(l, online::kLobbyPublic, 1);
    online::SetLobbyData(full, "version", "5");
    online::test::SetActiveUser(2);
    for (const Case& c : cases) {
        // Added again for each search. If filters lasted, the second case would go on refusing the
        // lobby and every later case that expects it would fail.
        online::AddRequestLobbyListNumericalFilter("version", c.value, c.comparison);
        const std::vector<online::LobbyId> found = Search(l);
        EXPECT_EQ(found, c.kept ? std::vector<online::LobbyId>{open} : std::vector<online::LobbyId>{})
            << "value " << c.value << " comparison " << c.comparison;
    }
    // A missing or unreadable value reads as 0; filters last for one search only.
    online::AddRequestLobbyListNumericalFilter("absent", 0, online::kCompareEqual);
    // The lobby has no such key, so its value reads as 0 and equals the filter's 0.
    EXPECT_EQ(Search(l).size(), 1u);
    EXPECT_EQ(Search(l).size(), 1u);
}

TEST_F(LobbyClient, AnOwnerLeavingClosesTheLobby)
{
    Listener l;
    const online::LobbyId lobby = Create(l);
    online::test::SetActiveUser(1);
    Join(l, lobby);
    online::test::SetActiveUser(0);
    online::LeaveLobby(lobby);
    // The lobby is gone as soon as the owner leaves, before any pump and although a member was
    // still in it.
    EXPECT_EQ(online::GetNumLobbyMembers(lobby), 0);
    EXPECT_EQ(online::test::LobbyCount(), 0u);
    l.Clear();
    // The remaining member learns of the closing from the owner's leave event, which waited in
    // that member's queue.
    As(1);
    ASSERT_EQ(l.chat.size(), 1u);
    EXPECT_EQ(l.chat[0].changed, online::test::UserIdOf(0));
    EXPECT_EQ(l.chat[0].stateChange, online::kMemberLeft);
    // Joining a lobby that is gone still gets an answer, with a code of its own.
    EXPECT_EQ(Join(l, lobby), online::kEnterDoesntExist);
}

TEST_F(LobbyClient, MessagesOfANewPeerWaitForTheAcceptedSession)
{
    const uint8_t data[4] = {4, 0, 1, 2};
    Listener l;
    // User 1 sends first, so user 0 has not yet agreed to a session when the message arrives.
    online::test::SetActiveUser(1);
    ASSERT_EQ(online::SendMessageToUser(online::test::UserIdOf(0), data, 4, online::kSendReliable, 1),
              online::kResultOk);
    // The pump brings the request for a session but not the message itself.
    As(0);
    ASSERT_EQ(l.sessions.size(), 1u);
    EXPECT_EQ(l.sessions[0].remote, online::test::UserIdOf(1));
    EXPECT_TRUE(Drain(1).empty()) << "held until the session is accepted";
    ASSERT_TRUE(online::AcceptSessionWithUser(online::test::UserIdOf(1)));
    // Held, not lost: the message sent before the acceptance can now be received, with no need to
    // send it again.
    EXPECT_EQ(Drain(1), std::vector<std::vector<uint8_t>>{std::vector<uint8_t>(data, data + 4)});

    // The answer needs no new session: sending opened ours.
    ASSERT_EQ(online::SendMessageToUser(online::test::UserIdOf(1), data, 4, online::kSendReliable, 0),
              online::kResultOk);
    l.Clear();
    // User 1 gets no session request, because its own first message had already opened the session
    // on its side.
    As(1);
    EXPECT_TRUE(l.sessions.empty());
    EXPECT_EQ(Drain(0).size(), 1u);
}

TEST_F(LobbyClient, DelayAndLossApplyAsConfigured)
{
    const uint8_t data[4] = {4, 0, 7, 7};
    online::test::SetActiveUser(0);
    // Both sides accept in advance, so a message missing below is missing because of delay or
    // loss, not because it is held.
    online::AcceptSessionWithUser(online::test::UserIdOf(1));
    online::test::SetActiveUser(1);
    online::AcceptSessionWithUser(online::test::UserIdOf(0));

    online::test::SetMessageDelay(2);
    online::SendMessageToUser(online::test::UserIdOf(0), data, 4, online::kSendUnreliable, 0);
    // Counts pumps: after the first and the second nothing can be received, and the third makes
    // the message available.
    As(0);
    EXPECT_TRUE(Drain(0).empty());
    As(0);
    EXPECT_TRUE(Drain(0).empty());
    As(0);
    EXPECT_EQ(Drain(0).size(), 1u) << "receivable after the pump plus two";

    // Ends the delay, so that the loss checks need a single pump.
    online::test::SetMessageDelay(0);
    online::test::SetActiveUser(1);
    // The count is used up by unreliable messages alone. Of the four sends below, the first is
    // lost, the reliable one passes without being counted, the third is lost and the fourth
    // arrives.
    online::test::DropNextMessages(2);
    online::SendMessageToUser(online::test::UserIdOf(0), data, 4, online::kSendUnreliable, 0);
    online::SendMessageToUser(online::test::UserIdOf(0), data, 4, online::kSendReliable, 1);
    online::SendMessageToUser(online::test::UserIdOf(0), data, 4, online::kSendUnreliable, 2);
    online::SendMessageToUser(online::test::UserIdOf(0), data, 4, online::kSendUnreliable, 2);
    As(0);
    EXPECT_TRUE(Drain(0).empty());
    EXPECT_EQ(Drain(1).size(), 1u) << "reliable messages are never lost";
    EXPECT_EQ(Drain(2).size(), 1u) << "only the next two unreliable ones are lost";

    // A percentage loses the same messages for the same seed.
    auto lostPattern = [&](uint32_t seed) {
        online::test::SetActiveUser(1);
        // The record of sent messages grows, so it is emptied for the pattern to cover exactly the
        // forty sends below.
        online::test::ClearSentMessages();
        // Setting the seed again restarts the sequence, which makes two runs comparable.
        online::test::SetMessageLoss(50, seed);
        for (int i = 0; i < 40; ++i)
            online::SendMessageToUser(online::test::UserIdOf(0), data, 4, online::kSendUnreliable, 0);
        std::vector<bool> lost;
        for (const auto& s : online::test::SentMessages())
            lost.push_back(s.lost);
        As(0);
        // Compares the record with what really arrived. It also empties the channel, so the next
        // run does not count these messages.
        EXPECT_EQ(Drain(0).size(), size_t(std::count(lost.begin(), lost.end(), false)));
        return lost;
    };
    const std::vector<bool> first = lostPattern(17);
    EXPECT_EQ(lostPattern(17), first);
    const auto lostCount = std::count(first.begin(), first.end(), true);
    // About 20 of 40 are expected to be lost. The wide bounds only rule out a pattern that loses
    // nearly nothing or nearly everything, for which the comparison of two runs would prove
    // little.
    EXPECT_GT(lostCount, 5);
    EXPECT_LT(lostCount, 35);
}

TEST_F(LobbyClient, InvitationsReachTheInviteeAndAreRemembered)
{
    Listener l;
    const online::LobbyId lobby = Create(l);
    EXPECT_FALSE(online::IsInvitedToLobby(lobby, online::test::UserIdOf(2)));
    ASSERT_TRUE(online::ActivateGameOverlayInviteDialog(lobby));
    EXPECT_EQ(online::test::InviteDialogLobby(), lobby);
    // Choosing sends the invitation and closes the dialog, which then reports lobby 0.
    ASSERT_TRUE(online::test::ChooseInvitee(2));
    EXPECT_EQ(online::test::InviteDialogLobby(), 0u);
    EXPECT_TRUE(online::IsInvitedToLobby(lobby, online::test::UserIdOf(2)));
    EXPECT_FALSE(online::IsInvitedToLobby(lobby, online::test::UserIdOf(1)));
    As(2);
    ASSERT_EQ(l.invitations.size(), 1u);
    EXPECT_EQ(l.invitations[0].lobby, lobby);
    // For the invitee, the friend in the event is the one who sent the invitation.
    EXPECT_EQ(l.invitations[0].friendId, online::test::UserIdOf(0));
    // User 2 is active now, so the same question gets another answer: it depends on who asks.
    EXPECT_FALSE(online::IsInvitedToLobby(lobby, online::test::UserIdOf(2))) << "only the inviter remembers it";
}

TEST_F(LobbyClient, MemberDataAndDataRequests)
{
    Listener l;
    const online::LobbyId lobby = Create(l);
    online::test::SetActiveUser(1);
    Join(l, lobby);
    // Unlike lobby data, this can be set by a member who is not the owner. Its value can be read
    // back by that member at once.
    online::SetLobbyMemberData(lobby, "privatemember", "1");
    EXPECT_EQ(online::GetLobbyMemberData(lobby, online::test::UserIdOf(1), "privatemember"), "1");
    l.Clear();
    As(0);
    ASSERT_FALSE(l.data.empty());
    // The user's id in the member field marks a change to that member's data.
    EXPECT_EQ(l.data.back().member, online::test::UserIdOf(1));
    EXPECT_EQ(online::GetLobbyMemberData(lobby, online::test::UserIdOf(1), "privatemember"), "1");

    // A lobby's data can be asked for without joining; a lobby that does not exist answers
    // with success 0.
    online::test::SetActiveUser(3);
    l.Clear();
    // User 3 is not a member. The answer comes as a data event, with success 1 if the lobby was
    // found.
    ASSERT_TRUE(online::RequestLobbyData(lobby));
    // Accepted as well, although no lobby has this id. The return value tells only that the
    // request was sent, so callers must wait for the event.
    ASSERT_TRUE(online::RequestLobbyData(lobby + 1));
    As(3);
    // One event for each request, in the order they were made.
    ASSERT_EQ(l.data.size(), 2u);
    EXPECT_EQ(l.data[0].success, 1);
    EXPECT_EQ(l.data[1].success, 0);
}

} // namespace
