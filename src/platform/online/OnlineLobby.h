#pragma once
// Lobbies and peer messages of the online client.
//
// A lobby is a room kept by its owner: a member limit, members, lobby data (text keys
// and values the owner sets, every client can read) and member data (each member sets its
// own keys). Searches list the public lobbies whose data pass numerical filters. Peer
// messages go to one user on one of three channels, reliable or unreliable; a user's
// first message opens a session that the receiver accepts (a session request event).
//
// As everywhere in plat::online, answers and events arrive only through RunCallbacks.
// Back ends: "test" (the simulated users of one process, with controllable loss and delay:
// OnlineTestNetwork.h), "local" (the same with this machine's user alone) and "lan" (real
// play between machines: lobbies announced by UDP multicast, messages over ENet; see
// docs/platform.md, "Lobbies and messages").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online/Online.h"

namespace plat::online {

// Lobby ids have the shape of chat-room accounts (universe 1, account type 8, the lobby
// instance flag, a non-zero account number), so they pass the usual id checks. 0 = none.
using LobbyId = uint64_t;

enum : int32_t {
    kLobbyPrivate = 0,
    kLobbyFriendsOnly = 1,
    kLobbyPublic = 2,
    kLobbyInvisible = 3,
};

// Distance filters of a search (the LAN back end finds only its own network anyway).
enum : int32_t {
    kDistanceClose = 0,
    kDistanceDefault = 1,
    kDistanceFar = 2,
    kDistanceWorldwide = 3,
};

// Numerical filter comparisons: the lobby's value compared with the filter's.
enum : int32_t {
    kCompareEqualOrLess = -2,
    kCompareLess = -1,
    kCompareEqual = 0,
    kCompareGreater = 1,
    kCompareEqualOrGreater = 2,
    kCompareNotEqual = 3,
};

// Responses of a lobby entry.
enum : uint32_t {
    kEnterSuccess = 1,
    kEnterDoesntExist = 2,
    kEnterNotAllowed = 3,
    kEnterFull = 4,
    kEnterError = 5,
};

// Member state changes.
enum : uint32_t {
    kMemberEntered = 0x1,
    kMemberLeft = 0x2,
    kMemberDisconnected = 0x4,
    kMemberKicked = 0x8,
    kMemberBanned = 0x10,
};

enum : int32_t {
    kRelationshipNone = 0,
    kRelationshipFriend = 3,
};

// Send flags (combined with |).
enum : int32_t {
    kSendUnreliable = 0,
    kSendNoNagle = 1,
    kSendNoDelay = 4,
    kSendReliable = 8,
    kSendAutoRestartBrokenSession = 32,
};

// Send results beyond those of Online.h.
enum : int32_t {
    kResultNoConnection = 3,
    kResultLimitExceeded = 25,
};

inline constexpr int32_t kMessageChannels = 3;      // channels 0, 1 and 2
inline constexpr uint32_t kMaxMessageSize = 0x80000; // bytes of one message
inline constexpr size_t kMaxLobbyKey = 255;          // bytes of a data key
inline constexpr size_t kMaxLobbyValue = 8192;       // bytes of a data value
inline constexpr size_t kMaxLobbyData = 16384;       // bytes of all keys and values of a lobby
inline constexpr int32_t kMaxLobbyMembers = 250;

// Event kinds of this header (values kept apart from those of Online.h).
inline constexpr EventKind kEventLobbyCreated = EventKind(100);
inline constexpr EventKind kEventLobbyMatchList = EventKind(101);
inline constexpr EventKind kEventLobbyEnter = EventKind(102);
inline constexpr EventKind kEventLobbyDataUpdate = EventKind(103);
inline constexpr EventKind kEventLobbyChatUpdate = EventKind(104);
inline constexpr EventKind kEventGameLobbyJoinRequested = EventKind(105);
inline constexpr EventKind kEventSessionRequest = EventKind(106);
inline constexpr EventKind kEventSessionFailed = EventKind(107);

// Answer of CreateLobby.
struct LobbyCreated {
    static constexpr EventKind kKind = kEventLobbyCreated;
    int32_t result = kResultFail;
    LobbyId lobby = 0;
};

// Answer of RequestLobbyList: the lobbies are then read with GetLobbyByIndex.
struct LobbyMatchList {
    static constexpr EventKind kKind = kEventLobbyMatchList;
    uint32_t lobbiesMatching = 0;
};

// Answer of JoinLobby.
struct LobbyEnter {
    static constexpr EventKind kKind = kEventLobbyEnter;
    LobbyId lobby = 0;
    uint32_t response = kEnterError;
};

// Broadcast: lobby data (member == lobby) or a member's data (member == that user) changed,
// or a RequestLobbyData answer (success 0 when the lobby could not be read).
struct LobbyDataUpdate {
    static constexpr EventKind kKind = kEventLobbyDataUpdate;
    LobbyId lobby = 0;
    uint64_t member = 0;
    uint8_t success = 0;
};

// Broadcast: a member of a lobby the user is in entered, left or was disconnected.
struct LobbyChatUpdate {
    static constexpr EventKind kKind = kEventLobbyChatUpdate;
    LobbyId lobby = 0;
    UserId changed = 0;
    UserId makingChange = 0;
    uint32_t stateChange = 0;
};

// Broadcast: the user accepted another user's invitation to a lobby.
struct GameLobbyJoinRequested {
    static constexpr EventKind kKind = kEventGameLobbyJoinRequested;
    LobbyId lobby = 0;
    UserId friendId = 0;
};

// Broadcast: a user who has no session with us sent a message; it is held until
// AcceptSessionWithUser.
struct SessionRequest {
    static constexpr EventKind kKind = kEventSessionRequest;
    UserId remote = 0;
};

// Broadcast: the connection to a user broke.
struct SessionFailed {
    static constexpr EventKind kKind = kEventSessionFailed;
    UserId remote = 0;
};

// A received message. The receiver owns it until Release.
class NetworkingMessage {
public:
    NetworkingMessage() = default;
    NetworkingMessage(const NetworkingMessage&) = delete;
    NetworkingMessage& operator=(const NetworkingMessage&) = delete;

    const uint8_t* Data() const { return data.data(); }
    uint32_t Size() const { return static_cast<uint32_t>(data.size()); }
    // Hands the message back to the client (it is destroyed).
    void Release() { delete this; }

    UserId sender = 0;         // the sender's user id when senderIsUser
    bool senderIsUser = true;  // false for an identity that is not a user
    int32_t channel = 0;
    std::vector<uint8_t> data;

private:
    ~NetworkingMessage() = default;
};

// ---- Lobbies ---------------------------------------------------------------------------
// Without a running back end: refused calls (0), empty texts, 0 counts, false.

// Creates a lobby owned by the local user, who is its first member. Answer: LobbyCreated.
// A member limit outside 1 to kMaxLobbyMembers is refused.
CallHandle CreateLobby(int32_t lobbyType, int32_t maxMembers);
// Answer: LobbyEnter. Joining a lobby the user is already in answers success.
CallHandle JoinLobby(LobbyId lobby);
// Leaves the lobby (an owner's leaving closes it: every member is put out).
void LeaveLobby(LobbyId lobby);

// Filters of the next RequestLobbyList (cleared by it).
void AddRequestLobbyListDistanceFilter(int32_t distance);
// Keeps lobbies whose value of `key`, read as an integer (0 when missing or not a number),
// compares with `value` as asked.
void AddRequestLobbyListNumericalFilter(std::string_view key, int32_t value, int32_t comparison);
// Answer: LobbyMatchList. Lists public lobbies that are not full.
CallHandle RequestLobbyList();
// The index-th lobby of the last search answer; 0 outside.
LobbyId GetLobbyByIndex(int32_t index);

// Lobby data of a lobby the user is in or found by a search; "" when the key is missing.
std::string GetLobbyData(LobbyId lobby, std::string_view key);
// Only the owner sets lobby data. False for anybody else, an empty or too long key, a too
// long value, or when the lobby's data would outgrow kMaxLobbyData.
bool SetLobbyData(LobbyId lobby, std::string_view key, std::string_view value);
std::string GetLobbyMemberData(LobbyId lobby, UserId member, std::string_view key);
// Sets the local user's own member data in a lobby it is in.
void SetLobbyMemberData(LobbyId lobby, std::string_view key, std::string_view value);
// For a lobby the user is in or found by a search; 0 otherwise.
int32_t GetNumLobbyMembers(LobbyId lobby);
// Members of a lobby the user is in, in the order they entered (the owner first); 0 outside.
UserId GetLobbyMemberByIndex(LobbyId lobby, int32_t index);
int32_t GetLobbyMemberLimit(LobbyId lobby);
UserId GetLobbyOwner(LobbyId lobby);
// Asks for a lobby's data without joining it. True when the request went out; the answer
// is a LobbyDataUpdate for the lobby (success 0 when it could not be found).
bool RequestLobbyData(LobbyId lobby);

// ---- Friends, overlay and invitations ---------------------------------------------------

int32_t GetFriendRelationship(UserId user);
// Opens the client's overlay on a user page ("steamid"); false when there is no overlay.
bool ActivateGameOverlayToUser(std::string_view dialog, UserId user);
// Opens the client's dialog that invites friends to the lobby; false when there is none.
bool ActivateGameOverlayInviteDialog(LobbyId lobby);
// Invites a user to a lobby the local user is in. The invitee's client shows the
// invitation; accepting it gives the invitee a GameLobbyJoinRequested.
bool InviteUserToLobby(LobbyId lobby, UserId invitee);
// True when the local user invited that user to the lobby (through InviteUserToLobby or
// the invite dialog) in this run.
bool IsInvitedToLobby(LobbyId lobby, UserId invitee);

// ---- Peer messages ----------------------------------------------------------------------

// Sends a message to a user on channel 0 to 2. kResultOk when it was queued for sending;
// kResultInvalidParam for a bad channel, size (0 or above kMaxMessageSize) or user;
// kResultNoConnection when the user cannot be reached.
int32_t SendMessageToUser(UserId user, const void* data, uint32_t size, int32_t flags, int32_t channel);
// Takes at most `max` received messages of the channel, oldest first, into out; returns
// how many. Messages of a user whose session was not accepted are held back.
int32_t ReceiveMessagesOnChannel(int32_t channel, NetworkingMessage** out, int32_t max);
// Accepts the session a user asked for: its held messages become receivable.
bool AcceptSessionWithUser(UserId user);
// The binding of the connection to a user: 32 bytes both ends of that one connection agree
// on (a digest of its handshake, both sides' challenges included). A proof that covers it is
// worth nothing on another connection. False (out untouched) when the back end seals no
// connections ("local", "test") or no confirmed connection to the user stands.
bool GetSessionBinding(UserId user, std::array<uint8_t, 32>& out);

// A connection to a user as the transport holds it, apart from the messages it carries.
enum : int32_t {
    kConnectionNone = 0,       // no connection, none on its way
    kConnectionConnecting = 1, // on its way: dialled, or its handshake not proven yet
    kConnectionUp = 2,         // the transport has a proven link to the user
};
// Starts a connection to the user unless one is up or on its way, and answers its state:
// kConnectionNone when the user cannot be reached (none, the local user, or a user the
// back end does not know). A connection that is on its way comes up, or goes back to
// kConnectionNone when it fails, in a later RunCallbacks.
int32_t ConnectToUser(UserId user);
// The state of the connection to the user; starts nothing.
int32_t GetConnectionState(UserId user);

// ---- Keyed digests (room password proofs) --------------------------------------------------

// HMAC-SHA-256 of data under key.
std::vector<uint8_t> KeyedDigest(const void* key, size_t keySize, const void* data, size_t dataSize);
// Bytes from the system's secure random source.
std::vector<uint8_t> RandomBytes(size_t count);

} // namespace plat::online
