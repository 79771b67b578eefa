// The "lan" back end between two processes of this machine: discovery by multicast over
// the loopback interface, lobby data and member data kept by the owner, messages over ENet
// on three channels.
#include "support/LanPair.h"
#include "platform/online/OnlineLobby.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace online = plat::online;
using lan_test::Deadline;
using lan_test::PumpUntil;
using lan_test::TakeOne;
using namespace std::chrono_literals;

namespace {

// What one process's client told it.
struct Listener {
    // Empty until a join's result arrives through OnEnter, so has_value() is what the waits test.
    // ClosedGuest resets it before its second join.
    std::optional<online::LobbyEnter> entered;
    std::vector<online::LobbyChatUpdate> chat;
    std::vector<online::LobbyDataUpdate> data;
    std::vector<online::GameLobbyJoinRequested> invitations;

    online::CallResult<Listener, online::LobbyEnter> enterResult;
    online::Callback<Listener, online::LobbyChatUpdate> chatCallback;
    online::Callback<Listener, online::LobbyDataUpdate> dataCallback;
    online::Callback<Listener, online::SessionRequest> sessionCallback;
    online::Callback<Listener, online::GameLobbyJoinRequested> inviteCallback;

    // Registers this object's own address for the four callbacks, so a Listener has to stay where
    // it was built. The tests create it after the client has started and before their lobby work,
    // so that no early chat event is lost.
    Listener()
    {
        chatCallback.Register(this, &Listener::OnChat);
        dataCallback.Register(this, &Listener::OnData);
        sessionCallback.Register(this, &Listener::OnSession);
        inviteCallback.Register(this, &Listener::OnInvite);
    }
    void OnEnter(const online::LobbyEnter& r, bool) { entered = r; }
    void OnChat(const online::LobbyChatUpdate& e) { chat.push_back(e); }
    void OnData(const online::LobbyDataUpdate& e) { data.push_back(e); }
    void OnSession(const online::SessionRequest& e) { online::AcceptSessionWithUser(e.remote); }
    void OnInvite(const online::GameLobbyJoinRequested& e) { invitations.push_back(e); }
};

// Byte i is tag + i * 7 cut to eight bits: tag 1 gives 1, 8, 15, and at i = 37 the sum 260 wraps
// to 4. As 7 is odd the run repeats only after 256 bytes, so most misplaced pieces would show.
// Tags 1 to 3 differ at every position.
std::vector<uint8_t> Payload(uint8_t tag, size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(tag + i * 7);
    return bytes;
}

// Indexed by channel, and used by both sides so that an echo travels as its original did. Only
// channel 1 is reliable; since each message is sent once, the waits also count on the unreliable
// ones arriving.
constexpr int32_t kChannelFlags[3] = {
    online::kSendUnreliable | online::kSendNoNagle | online::kSendAutoRestartBrokenSession,
    online::kSendReliable | online::kSendNoNagle | online::kSendAutoRestartBrokenSession,
    online::kSendUnreliable | online::kSendNoNagle | online::kSendNoDelay | online::kSendAutoRestartBrokenSession,
};
// 5000 bytes is more than ENet's largest MTU of 4096, so the reliable message cannot travel in a
// single datagram, while 24 and 80 are small enough for one.
constexpr size_t kChannelSizes[3] = {24, 5000, 80};

// The owner: creates a lobby with data, waits for the guest, echoes one message per
// channel, checks the guest's member data and waits for it to leave.
int Host(const lan_test::LanSettings& settings)
{
    // The client is built before the Listener and so destroyed after it, which keeps the client
    // alive while callbacks are still registered. Failure codes are 1 to 10 here and 21 to 30 in
    // Guest, so a number tells both the side and the step.
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    Listener l;
    // One deadline covers all the waits below together. Its 15 seconds end before the 20 given to
    // ExpectBothPass, so a stuck step can still return its own code.
    Deadline deadline(15s);
    const online::LobbyId lobby = lan_test::CreateLobby(deadline, online::kLobbyPublic, 4);
    if (lobby == 0)
        return 2;
    if (!online::SetLobbyData(lobby, "version", "7") || !online::SetLobbyData(lobby, "lobbyname", "Room A"))
        return 3;
    online::UserId guest = 0;
    if (!PumpUntil(deadline, [&] {
            for (const auto& c : l.chat)
                if (c.lobby == lobby && c.stateChange == online::kMemberEntered)
                    guest = c.changed;
            return guest != 0;
        }))
        return 4;
    if (online::GetNumLobbyMembers(lobby) != 2 || online::GetLobbyMemberByIndex(lobby, 1) != guest)
        return 5;
    // One message per channel; each is echoed on its channel with its channel's flags.
    bool echoed[3] = {false, false, false};
    // Each round takes at most one message per channel. A wrong first message on a channel ends
    // the wait at once with that channel's flag still false, which gives 7 below, while silence
    // until the deadline gives 6.
    if (!PumpUntil(deadline, [&] {
            for (int32_t ch = 0; ch < 3; ++ch) {
                if (auto m = TakeOne(ch)) {
                    if (m->first != guest || m->second != Payload(uint8_t(ch + 1), kChannelSizes[ch]))
                        return true; // checked below
                    online::SendMessageToUser(guest, m->second.data(), uint32_t(m->second.size()), kChannelFlags[ch],
                                              ch);
                    echoed[ch] = true;
                }
            }
            return echoed[0] && echoed[1] && echoed[2];
        }))
        return 6;
    if (!(echoed[0] && echoed[1] && echoed[2]))
        return 7;
    // The guest's member data reaches the owner, who keeps it.
    if (!PumpUntil(deadline, [&] { return online::GetLobbyMemberData(lobby, guest, "privatemember") == "1"; }))
        return 8;
    // The leave may already be recorded when this wait starts, so the list is searched from its
    // beginning and not just for new entries.
    if (!PumpUntil(deadline, [&] {
            for (const auto& c : l.chat)
                if (c.lobby == lobby && c.changed == guest && c.stateChange == online::kMemberLeft)
                    return true;
            return false;
        }))
        return 9;
    if (online::GetNumLobbyMembers(lobby) != 1)
        return 10;
    return 0;
}

// The guest: finds the lobby by a filter, joins, sends one message per channel and waits
// for the echoes, sets member data, leaves.
int Guest(const lan_test::LanSettings& settings)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 21;
    Listener l;
    Deadline deadline(15s);
    // Search through the filter until the owner's lobby (with its data) shows up.
    const online::LobbyId lobby = lan_test::FindLobby(deadline, "lobbyname", "Room A", [] {
        online::AddRequestLobbyListNumericalFilter("version", 7, online::kCompareEqual);
    });
    if (lobby == 0)
        return 23;
    const online::UserId owner = online::GetLobbyOwner(lobby);
    if (owner == 0 || owner == online::GetUserId() || online::GetLobbyMemberLimit(lobby) != 4)
        return 24;
    l.enterResult.Set(online::JoinLobby(lobby), &l, &Listener::OnEnter);
    // The order of the two tests matters: entered is dereferenced only when the wait succeeded,
    // since after a timeout it is empty.
    if (!PumpUntil(deadline, [&] { return l.entered.has_value(); }) || l.entered->response != online::kEnterSuccess)
        return 25;
    if (online::GetNumLobbyMembers(lobby) != 2 || online::GetLobbyMemberByIndex(lobby, 0) != owner ||
        online::GetLobbyMemberByIndex(lobby, 1) != online::GetUserId())
        return 26;
    for (int32_t ch = 0; ch < 3; ++ch) {
        // Tag ch + 1 makes the first byte 1, 2 or 3, so a message delivered on the wrong channel
        // fails by content as well as by length.
        const std::vector<uint8_t> payload = Payload(uint8_t(ch + 1), kChannelSizes[ch]);
        if (online::SendMessageToUser(owner, payload.data(), uint32_t(payload.size()), kChannelFlags[ch], ch) !=
            online::kResultOk)
            return 27;
    }
    bool back[3] = {false, false, false};
    int bad = 0;
    // The wait's result is dropped because the flags tell the same. A wrong echo still sets its
    // flag, so the loop goes on for the other channels, and 28 is then reported ahead of 29.
    PumpUntil(deadline, [&] {
        for (int32_t ch = 0; ch < 3; ++ch) {
            if (auto m = TakeOne(ch)) {
                if (m->first != owner || m->second != Payload(uint8_t(ch + 1), kChannelSizes[ch]))
                    bad = 28;
                back[ch] = true;
            }
        }
        return back[0] && back[1] && back[2];
    });
    if (bad != 0)
        return bad;
    if (!(back[0] && back[1] && back[2]))
        return 29;
    // The guest leaves only once it can read its own value back, because Host looks up the same
    // key under the guest's id before it waits for the leave.
    online::SetLobbyMemberData(lobby, "privatemember", "1");
    if (!PumpUntil(deadline, [&] {
            return online::GetLobbyMemberData(lobby, online::GetUserId(), "privatemember") == "1";
        }))
        return 30;
    online::LeaveLobby(lobby);
    // Give the leave a few frames to go out.
    for (int i = 0; i < 10; ++i)
        lan_test::Frame();
    return 0;
}

TEST(OnlineLan, TwoProcessesFindJoinAndExchangeMessagesOnEveryChannel)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    lan_test::ExpectBothPass({"guest", [&] { return Guest(settings); }}, {"host", [&] { return Host(settings); }}, 20s);
}

// The owner closing the lobby puts the member out; a lobby that nobody announces any more
// cannot be joined.
int ClosingHost(const lan_test::LanSettings& settings)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    Listener l;
    Deadline deadline(15s);
    const online::LobbyId lobby = lan_test::CreateLobby(deadline, online::kLobbyPublic, 2);
    if (lobby == 0)
        return 2;
    online::SetLobbyData(lobby, "tag", "closing");
    // Counts members instead of listening for a chat event, and closes as soon as the count is
    // seen to be 2, so ClosedGuest must cope with a lobby that goes away right after its join.
    if (!PumpUntil(deadline, [&] { return online::GetNumLobbyMembers(lobby) == 2; }))
        return 3;
    online::LeaveLobby(lobby);
    for (int i = 0; i < 10; ++i)
        lan_test::Frame();
    return 0;
}

int ClosedGuest(const lan_test::LanSettings& settings)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 21;
    Listener l;
    Deadline deadline(15s);
    const online::LobbyId lobby = lan_test::FindLobby(deadline, "tag", "closing");
    if (lobby == 0)
        return 23;
    // The owner may close the lobby as soon as we are in, so it is read from the search.
    const online::UserId owner = online::GetLobbyOwner(lobby);
    l.enterResult.Set(online::JoinLobby(lobby), &l, &Listener::OnEnter);
    if (!PumpUntil(deadline, [&] { return l.entered.has_value(); }) || l.entered->response != online::kEnterSuccess)
        return 24;
    // Any change of the owner other than entering counts, so the test does not depend on whether
    // the close is reported as a leave or a disconnect.
    if (!PumpUntil(deadline, [&] {
            for (const auto& c : l.chat)
                if (c.lobby == lobby && c.changed == owner && c.stateChange != online::kMemberEntered)
                    return true;
            return false;
        }))
        return 25;
    if (online::GetNumLobbyMembers(lobby) != 0 || online::GetLobbyMemberByIndex(lobby, 0) != 0)
        return 26;
    // Without the reset the next wait would end at once on the first join's success and return 27.
    l.entered.reset();
    l.enterResult.Set(online::JoinLobby(lobby), &l, &Listener::OnEnter);
    // The join has to be answered and the answer has to be a refusal; no answer before the
    // deadline gives 27 too.
    if (!PumpUntil(deadline, [&] { return l.entered.has_value(); }) || l.entered->response == online::kEnterSuccess)
        return 27;
    return 0;
}

TEST(OnlineLan, AnOwnerLeavingClosesTheLobbyForItsMembers)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    lan_test::ExpectBothPass({"guest", [&] { return ClosedGuest(settings); }},
                             {"host", [&] { return ClosingHost(settings); }}, 20s);
}

// A connection asked for outside any message: the guest dials the owner it found, both see
// it up once the handshake is proven.
int LinkedHost(const lan_test::LanSettings& settings)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    Deadline deadline(15s);
    const online::LobbyId lobby = lan_test::CreateLobby(deadline, online::kLobbyPublic, 2);
    if (lobby == 0)
        return 2;
    online::SetLobbyData(lobby, "tag", "link");
    if (!PumpUntil(deadline, [&] { return online::GetNumLobbyMembers(lobby) == 2; }))
        return 3;
    const online::UserId guest = online::GetLobbyMemberByIndex(lobby, 1);
    // This side has not dialled; it polls until the guest's connection is up. The id comes from
    // the member list, so the join has to be seen first.
    if (!PumpUntil(deadline, [&] { return online::GetConnectionState(guest) == online::kConnectionUp; }))
        return 4;
    if (online::ConnectToUser(guest) != online::kConnectionUp)
        return 5;
    // Stay until the guest has left.
    if (!PumpUntil(deadline, [&] { return online::GetNumLobbyMembers(lobby) == 1; }))
        return 6;
    return 0;
}

int LinkedGuest(const lan_test::LanSettings& settings)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 21;
    Listener l;
    Deadline deadline(15s);
    const online::LobbyId lobby = lan_test::FindLobby(deadline, "tag", "link");
    if (lobby == 0)
        return 22;
    const online::UserId owner = online::GetLobbyOwner(lobby);
    // 12345 stands for a user this client has not heard of, and the second call names the client
    // itself; neither may start a connection.
    if (online::ConnectToUser(12345) != online::kConnectionNone || online::ConnectToUser(online::GetUserId()) != 0)
        return 23;
    // The search alone makes the owner reachable, with no join needed. No frame runs between the
    // call and its answer, so connecting is the state to expect; the pumping below brings it up.
    if (online::ConnectToUser(owner) != online::kConnectionConnecting)
        return 24;
    if (!PumpUntil(deadline, [&] { return online::GetConnectionState(owner) == online::kConnectionUp; }))
        return 25;
    l.enterResult.Set(online::JoinLobby(lobby), &l, &Listener::OnEnter);
    if (!PumpUntil(deadline, [&] { return l.entered.has_value(); }) || l.entered->response != online::kEnterSuccess)
        return 26;
    // The owner sees the connection too before we go.
    for (int i = 0; i < 60; ++i)
        lan_test::Frame();
    online::LeaveLobby(lobby);
    for (int i = 0; i < 10; ++i)
        lan_test::Frame();
    return 0;
}

TEST(OnlineLan, AConnectionAskedForComesUpOnBothSides)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    lan_test::ExpectBothPass({"guest", [&] { return LinkedGuest(settings); }},
                             {"host", [&] { return LinkedHost(settings); }}, 20s);
}

TEST(OnlineLan, UnusableDiscoverySettingsRefuseToStart)
{
    lan_test::TempDir save;
    lan_test::LanSettings settings = lan_test::PickSettings();
    // IPv4 multicast groups have a first number from 224 to 239. The other settings stay as
    // picked, so the group is the one thing changed that can make the start fail.
    settings.group = "10.1.2.3"; // not a multicast group
    EXPECT_FALSE(online::Start(lan_test::Options(settings, save.Str())));
    EXPECT_FALSE(online::IsStarted());
}

TEST(OnlineLan, SendingToTheOwnIdLoopsBackWithoutTheNetwork)
{
    lan_test::LanClient client(lan_test::PickSettings());
    ASSERT_TRUE(client.Started());
    EXPECT_STREQ(online::BackendName(), "lan");
    const uint8_t data[4] = {4, 0, 9, 9};
    EXPECT_EQ(online::SendMessageToUser(online::GetUserId(), data, 4, online::kSendReliable, 2), online::kResultOk);
    // No frame is pumped between the send and this read: a message to the own id has to be in the
    // channel's queue as soon as the send returns.
    auto m = TakeOne(2);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->first, online::GetUserId());
    EXPECT_EQ(m->second, std::vector<uint8_t>(data, data + 4));
    EXPECT_EQ(online::SendMessageToUser(12345, data, 4, online::kSendReliable, 0), online::kResultNoConnection)
        << "a user never heard of cannot be reached";
}

} // namespace
