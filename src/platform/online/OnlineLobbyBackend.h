#pragma once
// Internal to the platform layer: the lobby and message half of an online back end, and the
// pieces the simulated and LAN back ends share (lobby data rules, filters, the mailbox of
// received messages).
#include "platform/online/OnlineBackend.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineStore.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plat::online::detail {

class LobbyBackend {
public:
    virtual ~LobbyBackend() = default;

    // Once per RunCallbacks, before anything is delivered: network input, timers, messages
    // whose delay ran out, events of the user the process acts as.
    virtual void Poll() = 0;

    virtual CallHandle CreateLobby(int32_t lobbyType, int32_t maxMembers) = 0;
    virtual CallHandle JoinLobby(LobbyId lobby) = 0;
    virtual void LeaveLobby(LobbyId lobby) = 0;
    virtual void AddDistanceFilter(int32_t distance) = 0;
    virtual void AddNumericalFilter(std::string_view key, int32_t value, int32_t comparison) = 0;
    virtual CallHandle RequestLobbyList() = 0;
    virtual LobbyId GetLobbyByIndex(int32_t index) = 0;
    virtual std::string GetLobbyData(LobbyId lobby, std::string_view key) = 0;
    virtual bool SetLobbyData(LobbyId lobby, std::string_view key, std::string_view value) = 0;
    virtual std::string GetLobbyMemberData(LobbyId lobby, UserId member, std::string_view key) = 0;
    virtual void SetLobbyMemberData(LobbyId lobby, std::string_view key, std::string_view value) = 0;
    virtual int32_t GetNumLobbyMembers(LobbyId lobby) = 0;
    virtual UserId GetLobbyMemberByIndex(LobbyId lobby, int32_t index) = 0;
    virtual int32_t GetLobbyMemberLimit(LobbyId lobby) = 0;
    virtual UserId GetLobbyOwner(LobbyId lobby) = 0;
    virtual bool RequestLobbyData(LobbyId lobby) = 0;

    virtual int32_t GetFriendRelationship(UserId user) = 0;
    virtual bool ActivateOverlayToUser(std::string_view dialog, UserId user) = 0;
    virtual bool ActivateInviteDialog(LobbyId lobby) = 0;
    virtual bool InviteUserToLobby(LobbyId lobby, UserId invitee) = 0;
    virtual bool IsInvitedToLobby(LobbyId lobby, UserId invitee) = 0;

    // Called with arguments already checked (channel 0-2, size 1 to kMaxMessageSize, data set).
    virtual int32_t SendMessageToUser(UserId user, const void* data, uint32_t size, int32_t flags,
                                      int32_t channel) = 0;
    virtual int32_t ReceiveMessagesOnChannel(int32_t channel, NetworkingMessage** out, int32_t max) = 0;
    virtual bool AcceptSessionWithUser(UserId user) = 0;

    // The binding of the connection that carries our messages to the user (GetSessionBinding
    // in OnlineLobby.h); false for back ends without sealed connections.
    virtual bool GetSessionBinding(UserId, std::array<uint8_t, 32>&) { return false; }
    // ConnectToUser and GetConnectionState of OnlineLobby.h (user not 0).
    virtual int32_t ConnectToUser(UserId user) = 0;
    virtual int32_t GetConnectionState(UserId user) = 0;

    // Where the storage half keeps its data when this back end's service holds them; null
    // for this machine's database.
    virtual std::unique_ptr<StoreApi> OpenStore() { return nullptr; }
};

// The lobby half for the named back end ("test", "local" or "lan"); the base half is made
// first and passed in. Null when the back end has none or it cannot run.
std::unique_ptr<LobbyBackend> MakeLobbyBackend(const StartOptions& options, Backend& base);
std::unique_ptr<LobbyBackend> MakeSimulatedLobbies(const StartOptions& options, Backend& base);
std::unique_ptr<LobbyBackend> MakeLanLobbies(const StartOptions& options, Backend& base);
// The "server" back end: its base half (this installation's network identity, the service's
// clock) and its lobby half (which connects and proves the identity; null when it cannot).
std::unique_ptr<Backend> MakeServerBackend(const StartOptions& options);
std::unique_ptr<LobbyBackend> MakeServerLobbies(const StartOptions& options, Backend& base);
// The "lan" back end's settings of the environment that are set but unusable, as a
// message naming the switch and its value; empty when every one is usable.
std::string CheckLanSwitches();
// The "lan" back end's base half: this machine's user, as in "local".
std::unique_ptr<Backend> MakeLanBackend(const StartOptions& options);
// The "local" back end's base half under another name; a non-zero id replaces the one kept
// in "online/user.id".
std::unique_ptr<Backend> MakeLocalBackendNamed(const char* name, const StartOptions& options, UserId id = 0);
// The online folder of the save folder the options name (or the default save folder);
// empty when there is none (no data home): nothing is then kept on disk.
std::string OnlineFolder(const StartOptions& options);

// The running lobby half, or nullptr.
LobbyBackend* ActiveLobbies();
// Called by Start, Shutdown and RunCallbacks: StartLobbies makes the lobby half of the back
// end just made (false when it cannot run), StopLobbies ends it, PollLobbies polls it.
bool StartLobbies(const StartOptions& options, Backend& base);
void StopLobbies();
void PollLobbies();

// A new message object owned by the caller until handed out (and then by the receiver
// until Release).
NetworkingMessage* NewMessage(UserId sender, bool senderIsUser, int32_t channel, std::vector<uint8_t> data);

// ---- Lobby data rules -------------------------------------------------------------------

using LobbyData = std::map<std::string, std::string, std::less<>>;

// A lobby id from an account number (made non-zero).
LobbyId MakeLobbyId(uint32_t account);
// Bytes of all keys and values.
size_t LobbyDataBytes(const LobbyData& data);
// Whether setting key to value keeps within the limits of OnlineLobby.h.
bool LobbyDataAllows(const LobbyData& data, std::string_view key, std::string_view value);
// A value read as a filter reads it: optional sign and decimal digits at the start; 0 when
// there are none or the number does not fit 32 bits.
int32_t LobbyValueAsInt(std::string_view text);

struct NumericFilter {
    std::string key;
    int32_t value = 0;
    int32_t comparison = kCompareEqual;
};
bool PassesFilters(const LobbyData& data, const std::vector<NumericFilter>& filters);

// A LobbyChatUpdate: `who` entered, left, was disconnected... (their own doing).
inline void PostLobbyChat(LobbyId lobby, UserId who, uint32_t how)
{
    LobbyChatUpdate update;
    update.lobby = lobby;
    update.changed = who;
    update.makingChange = who;
    update.stateChange = how;
    PostEvent(update);
}

// A member's view of a lobby's new state (`before` and `after` have members, data and
// memberData): members who entered or left and changed lobby or member data become events.
template <class Lobby>
void PostLobbyChanges(LobbyId lobby, const Lobby& before, const Lobby& after)
{
    auto has = [](const Lobby& l, UserId m) {
        for (UserId x : l.members)
            if (x == m)
                return true;
        return false;
    };
    auto data = [lobby](uint64_t member) {
        LobbyDataUpdate update;
        update.lobby = lobby;
        update.member = member;
        update.success = 1;
        PostEvent(update);
    };
    for (UserId m : after.members)
        if (!has(before, m))
            PostLobbyChat(lobby, m, kMemberEntered);
    for (UserId m : before.members)
        if (!has(after, m))
            PostLobbyChat(lobby, m, kMemberLeft);
    if (after.data != before.data)
        data(lobby);
    for (UserId m : after.members) {
        const auto a = before.memberData.find(m);
        const auto b = after.memberData.find(m);
        const bool same = (a == before.memberData.end() && b == after.memberData.end()) ||
                          (a != before.memberData.end() && b != after.memberData.end() && a->second == b->second);
        if (!same)
            data(m);
    }
}

// ---- Received messages of one user --------------------------------------------------------

class Mailbox {
public:
    enum class Arrival {
        Ready,     // receivable now
        HeldFirst, // held: the first held message of this sender (post a session request)
        Held,      // held behind earlier ones of the same sender
        Dropped,   // over the bounds
    };

    Mailbox() = default;
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;
    Mailbox(Mailbox&&) = default;
    Mailbox& operator=(Mailbox&&) = default;
    ~Mailbox() { Clear(); }

    Arrival Deliver(UserId sender, bool senderIsUser, int32_t channel, std::vector<uint8_t> data);
    // Opens the session with a user: its held messages become receivable, in order.
    void Accept(UserId user);
    bool IsAccepted(UserId user) const { return accepted_.count(user) != 0; }
    // Ends the session with a user: held messages are dropped, and the next message asks again.
    void Forget(UserId user);
    int32_t Receive(int32_t channel, NetworkingMessage** out, int32_t max);
    void Clear();

    // Bounds that keep a flood from exhausting memory.
    static constexpr size_t kMaxReadyPerChannel = 16384;
    static constexpr size_t kMaxHeldPerUser = 512;
    static constexpr size_t kMaxQueuedBytes = 64u << 20;

private:
    struct Freer {
        void operator()(NetworkingMessage* m) const
        {
            if (m)
                m->Release();
        }
    };
    using Owned = std::unique_ptr<NetworkingMessage, Freer>;

    std::set<UserId> accepted_;
    std::map<UserId, std::deque<Owned>> held_;
    std::deque<Owned> ready_[kMessageChannels];
    size_t bytes_ = 0;
};

} // namespace plat::online::detail
