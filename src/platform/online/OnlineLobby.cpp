/*
 * Holds the process's one running lobby back end and puts the public lobby and message functions
 * in front of it. StartLobbies picks the back end by name; until that succeeds, and again after
 * StopLobbies, the public wrappers do nothing or answer with a neutral value or error code. The
 * wrappers turn away plainly bad arguments, such as a zero lobby id, and forward the rest. The
 * detail functions hold the shared rules: size limits on lobby data, numeric search filters, and a
 * mailbox that queues messages per channel and holds back those of users not yet accepted. The
 * digest and random helpers need no back end.
 */
#include "platform/online/OnlineLobby.h"

#include "platform/online/OnlineLobbyBackend.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace plat::online {

namespace detail {

namespace {

std::unique_ptr<LobbyBackend>& Lobbies()
{
    // Never destroyed, for the same reason as the client state: receivers unregister from
    // static destructors.
    static auto* lobbies = new std::unique_ptr<LobbyBackend>;
    return *lobbies;
}

} // namespace

LobbyBackend* ActiveLobbies() { return Lobbies().get(); }

bool StartLobbies(const StartOptions& options, Backend& base)
{
    // The old back end is destroyed before the new one is built. With the assignment alone, both
    // would exist at once, since the right side is constructed first.
    Lobbies().reset();
    Lobbies() = MakeLobbyBackend(options, base);
    return Lobbies() != nullptr;
}

void StopLobbies() { Lobbies().reset(); }

void PollLobbies()
{
    if (Lobbies())
        Lobbies()->Poll();
}

// "test" and "local" share the simulated back end, which gets the options as well. An unknown name
// gives null, which StartLobbies reports as false.
std::unique_ptr<LobbyBackend> MakeLobbyBackend(const StartOptions& options, Backend& base)
{
    if (options.backend == "lan")
        return MakeLanLobbies(options, base);
    if (options.backend == "server")
        return MakeServerLobbies(options, base);
    if (options.backend == "test" || options.backend == "local")
        return MakeSimulatedLobbies(options, base);
    return nullptr;
}

// Returns a raw pointer that the caller must own; the mailbox wraps it at once. The message's
// destructor is private, so it ends through Release rather than a plain delete. For an identity
// that is not a user the sender is stored as 0, so its id can't be taken for a user's.
NetworkingMessage* NewMessage(UserId sender, bool senderIsUser, int32_t channel, std::vector<uint8_t> data)
{
    auto* m = new NetworkingMessage;
    m->sender = senderIsUser ? sender : 0;
    m->senderIsUser = senderIsUser;
    m->channel = channel;
    m->data = std::move(data);
    return m;
}

// Account 1 gives 0x0182000000000001. Account 0 is mapped to 1, so accounts 0 and 1 share an id
// and the account part is never zero.
LobbyId MakeLobbyId(uint32_t account)
{
    // Universe 1, account type 8 (chat room), the lobby instance flag.
    return (uint64_t(1) << 56) | (uint64_t(8) << 52) | (uint64_t(0x20000) << 32) | (account == 0 ? 1u : account);
}

size_t LobbyDataBytes(const LobbyData& data)
{
    size_t n = 0;
    for (const auto& [k, v] : data)
        n += k.size() + v.size();
    return n;
}

// Tells whether setting key to value would keep the data within its limits; it changes nothing. An
// empty value is allowed, an empty key is not. The wire reader asks this for each pair it
// receives, so peers are held to the same limits.
bool LobbyDataAllows(const LobbyData& data, std::string_view key, std::string_view value)
{
    if (key.empty() || key.size() > kMaxLobbyKey || value.size() > kMaxLobbyValue)
        return false;
    if (key.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos)
        return false;
    size_t total = LobbyDataBytes(data);
    // A replaced entry gives its bytes back first. With 16384 bytes stored, changing "map" from
    // "a" to "b" counts 16384 - 4 + 4 and still fits; a new key would not.
    if (auto it = data.find(key); it != data.end())
        total -= it->first.size() + it->second.size();
    return total + key.size() + value.size() <= kMaxLobbyData;
}

// Reads an optional sign and the digits after it, and stops at the first other character: "12abc"
// gives 12, "-5" gives -5, while " 7", "abc" and "" give 0. A number outside the int32 range also
// gives 0 instead of being clamped.
int32_t LobbyValueAsInt(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t v = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        v = v * 10 + (text[i] - '0');
        // The bound is one above INT32_MAX so that "-2147483648" gets through; the check after the
        // sign is applied then refuses "2147483648". Stopping here also keeps v small enough that
        // the next multiplication can't overflow, however long the text.
        if (v > int64_t(INT32_MAX) + 1)
            return 0;
    }
    if (digits == 0)
        return 0;
    v = negative ? -v : v;
    if (v > INT32_MAX || v < INT32_MIN)
        return 0;
    return static_cast<int32_t>(v);
}

// A lobby must pass every filter, so an empty list lets it through. A missing key counts as 0:
// "equal to 0" or "less than 5" also matches lobbies that never set the key.
bool PassesFilters(const LobbyData& data, const std::vector<NumericFilter>& filters)
{
    for (const NumericFilter& f : filters) {
        auto it = data.find(f.key);
        const int32_t v = it == data.end() ? 0 : LobbyValueAsInt(it->second);
        bool ok = true;
        switch (f.comparison) {
        case kCompareEqualOrLess:
            ok = v <= f.value;
            break;
        case kCompareLess:
            ok = v < f.value;
            break;
        case kCompareEqual:
            ok = v == f.value;
            break;
        case kCompareGreater:
            ok = v > f.value;
            break;
        case kCompareEqualOrGreater:
            ok = v >= f.value;
            break;
        case kCompareNotEqual:
            ok = v != f.value;
            break;
        default:
            // AddRequestLobbyListNumericalFilter doesn't check the comparison, so an unknown one
            // may arrive here; it matches no lobby.
            ok = false;
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Queues a message as ready or held, or drops it when a limit is reached. bytes_ covers ready and
// held messages together, and each path that removes one must subtract its size. The result
// HeldFirst marks the message that starts a user's held queue, so one session request can be told
// from later held messages.
Mailbox::Arrival Mailbox::Deliver(UserId sender, bool senderIsUser, int32_t channel, std::vector<uint8_t> data)
{
    if (channel < 0 || channel >= kMessageChannels)
        return Arrival::Dropped;
    if (bytes_ + data.size() > kMaxQueuedBytes)
        return Arrival::Dropped;
    // Identities that are not users have no session to accept.
    const bool ready = !senderIsUser || IsAccepted(sender);
    if (ready) {
        if (ready_[channel].size() >= kMaxReadyPerChannel)
            return Arrival::Dropped;
        // The size is added before the data is moved away; afterwards it would no longer be there
        // to read.
        bytes_ += data.size();
        ready_[channel].emplace_back(NewMessage(sender, senderIsUser, channel, std::move(data)));
        return Arrival::Ready;
    }
    auto& held = held_[sender];
    if (held.size() >= kMaxHeldPerUser)
        return Arrival::Dropped;
    const bool first = held.empty();
    bytes_ += data.size();
    held.emplace_back(NewMessage(sender, true, channel, std::move(data)));
    return first ? Arrival::HeldFirst : Arrival::Held;
}

// The user is marked as accepted even with nothing held, so later messages go straight to ready.
// Held messages move over in arrival order, to the channel Deliver already checked.
void Mailbox::Accept(UserId user)
{
    accepted_.insert(user);
    auto it = held_.find(user);
    if (it == held_.end())
        return;
    for (Owned& m : it->second) {
        const int32_t channel = m->channel;
        if (ready_[channel].size() >= kMaxReadyPerChannel) {
            // This channel is full, so the message is not moved and dies with the erase below; its
            // bytes are given back here.
            bytes_ -= m->Size();
            continue;
        }
        ready_[channel].push_back(std::move(m));
    }
    held_.erase(it);
}

// Ends the acceptance and discards held messages. Messages already in a ready queue stay
// receivable, and the user's next message is held again as a first one.
void Mailbox::Forget(UserId user)
{
    accepted_.erase(user);
    auto it = held_.find(user);
    if (it == held_.end())
        return;
    for (const Owned& m : it->second)
        bytes_ -= m->Size();
    held_.erase(it);
}

// Ownership passes to the caller, who must Release each message. out needs room for max pointers,
// and only the returned number of them is written. Messages handed out no longer count towards the
// byte limit.
int32_t Mailbox::Receive(int32_t channel, NetworkingMessage** out, int32_t max)
{
    if (channel < 0 || channel >= kMessageChannels || out == nullptr || max <= 0)
        return 0;
    int32_t n = 0;
    auto& queue = ready_[channel];
    while (n < max && !queue.empty()) {
        NetworkingMessage* m = queue.front().release();
        queue.pop_front();
        bytes_ -= m->Size();
        out[n++] = m;
    }
    return n;
}

void Mailbox::Clear()
{
    for (auto& q : ready_)
        q.clear();
    held_.clear();
    accepted_.clear();
    bytes_ = 0;
}

} // namespace detail

namespace {
// Null while no back end runs, which is why each wrapper tests it before the call.
detail::LobbyBackend* L() { return detail::ActiveLobbies(); }
} // namespace

CallHandle CreateLobby(int32_t lobbyType, int32_t maxMembers)
{
    if (!L() || maxMembers < 1 || maxMembers > kMaxLobbyMembers || lobbyType < kLobbyPrivate ||
        lobbyType > kLobbyInvisible)
        return 0;
    return L()->CreateLobby(lobbyType, maxMembers);
}

CallHandle JoinLobby(LobbyId lobby) { return L() && lobby != 0 ? L()->JoinLobby(lobby) : 0; }

void LeaveLobby(LobbyId lobby)
{
    if (L() && lobby != 0)
        L()->LeaveLobby(lobby);
}

void AddRequestLobbyListDistanceFilter(int32_t distance)
{
    if (L())
        L()->AddDistanceFilter(distance);
}

void AddRequestLobbyListNumericalFilter(std::string_view key, int32_t value, int32_t comparison)
{
    if (L() && !key.empty() && key.size() <= kMaxLobbyKey)
        L()->AddNumericalFilter(key, value, comparison);
}

CallHandle RequestLobbyList() { return L() ? L()->RequestLobbyList() : 0; }
LobbyId GetLobbyByIndex(int32_t index) { return L() && index >= 0 ? L()->GetLobbyByIndex(index) : 0; }

std::string GetLobbyData(LobbyId lobby, std::string_view key)
{
    return L() && lobby != 0 ? L()->GetLobbyData(lobby, key) : std::string();
}

bool SetLobbyData(LobbyId lobby, std::string_view key, std::string_view value)
{
    return L() && lobby != 0 && L()->SetLobbyData(lobby, key, value);
}

std::string GetLobbyMemberData(LobbyId lobby, UserId member, std::string_view key)
{
    return L() && lobby != 0 ? L()->GetLobbyMemberData(lobby, member, key) : std::string();
}

void SetLobbyMemberData(LobbyId lobby, std::string_view key, std::string_view value)
{
    if (L() && lobby != 0)
        L()->SetLobbyMemberData(lobby, key, value);
}

int32_t GetNumLobbyMembers(LobbyId lobby) { return L() && lobby != 0 ? L()->GetNumLobbyMembers(lobby) : 0; }

UserId GetLobbyMemberByIndex(LobbyId lobby, int32_t index)
{
    return L() && lobby != 0 && index >= 0 ? L()->GetLobbyMemberByIndex(lobby, index) : 0;
}

int32_t GetLobbyMemberLimit(LobbyId lobby) { return L() && lobby != 0 ? L()->GetLobbyMemberLimit(lobby) : 0; }
UserId GetLobbyOwner(LobbyId lobby) { return L() && lobby != 0 ? L()->GetLobbyOwner(lobby) : 0; }
bool RequestLobbyData(LobbyId lobby) { return L() && lobby != 0 && L()->RequestLobbyData(lobby); }

int32_t GetFriendRelationship(UserId user) { return L() ? L()->GetFriendRelationship(user) : kRelationshipNone; }

bool ActivateGameOverlayToUser(std::string_view dialog, UserId user)
{
    return L() && L()->ActivateOverlayToUser(dialog, user);
}

bool ActivateGameOverlayInviteDialog(LobbyId lobby) { return L() && lobby != 0 && L()->ActivateInviteDialog(lobby); }

bool InviteUserToLobby(LobbyId lobby, UserId invitee)
{
    return L() && lobby != 0 && invitee != 0 && L()->InviteUserToLobby(lobby, invitee);
}

bool IsInvitedToLobby(LobbyId lobby, UserId invitee)
{
    return L() && lobby != 0 && invitee != 0 && L()->IsInvitedToLobby(lobby, invitee);
}

// The back end is tested before the arguments, so without one even a bad channel answers
// kResultNoConnection.
int32_t SendMessageToUser(UserId user, const void* data, uint32_t size, int32_t flags, int32_t channel)
{
    if (!L())
        return kResultNoConnection;
    if (user == 0 || data == nullptr || size == 0 || size > kMaxMessageSize || channel < 0 ||
        channel >= kMessageChannels)
        return kResultInvalidParam;
    return L()->SendMessageToUser(user, data, size, flags, channel);
}

int32_t ReceiveMessagesOnChannel(int32_t channel, NetworkingMessage** out, int32_t max)
{
    if (!L() || out == nullptr || max <= 0 || channel < 0 || channel >= kMessageChannels)
        return 0;
    return L()->ReceiveMessagesOnChannel(channel, out, max);
}

bool AcceptSessionWithUser(UserId user) { return L() && user != 0 && L()->AcceptSessionWithUser(user); }

bool GetSessionBinding(UserId user, std::array<uint8_t, 32>& out)
{
    return L() && user != 0 && L()->GetSessionBinding(user, out);
}

int32_t ConnectToUser(UserId user) { return L() && user != 0 ? L()->ConnectToUser(user) : kConnectionNone; }

int32_t GetConnectionState(UserId user)
{
    return L() && user != 0 ? L()->GetConnectionState(user) : kConnectionNone;
}

std::vector<uint8_t> KeyedDigest(const void* key, size_t keySize, const void* data, size_t dataSize)
{
    // Stands in for a null key or data, so the library gets a valid pointer. It is a single byte,
    // so null may be passed only with size 0.
    static const unsigned char empty = 0;
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key ? key : &empty, static_cast<int>(keySize),
             static_cast<const unsigned char*>(data ? data : &empty), dataSize, out.data(), &length) == nullptr)
        throw std::runtime_error("keyed digest unavailable from the crypto library");
    // The buffer has room for the library's largest digest; SHA-256 fills 32 bytes, and the rest
    // is cut off.
    out.resize(length);
    return out;
}

std::vector<uint8_t> RandomBytes(size_t count)
{
    std::vector<uint8_t> out(count);
    // A failure throws, so a caller can't mistake the zero-filled buffer for random bytes. A count
    // of 0 returns an empty vector without asking the library.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("secure random bytes unavailable from the crypto library");
    return out;
}

} // namespace plat::online
