#pragma once
// Internal to the platform layer: the pieces of the "server" back end its tests reach: the
// message encoder, the lobby state it reads, and the proof transcript.
#include "platform/online/OnlineIdentity.h"
#include "platform/online/OnlineLobbyBackend.h"
#include "platform/online/OnlineStore.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plat::online::detail::server {

// The user room's link number; lobby rooms take the numbers after it.
inline constexpr int kUserRoomId = 1;
// How long a start waits for the service to take our proof.
inline constexpr std::chrono::seconds kStartWaitTime{10};
// How long a storage call waits for the service's answer.
inline constexpr std::chrono::seconds kStorageWaitTime{10};

// One field of a message map.
struct Field {
    enum Kind { kText, kBytes, kNumber, kBool, kFilters, kNumbers, kTexts, kNumberMap };
    Kind kind = kText;
    std::string name;
    std::string text;
    std::vector<uint8_t> bytes;
    int64_t number = 0;
    std::vector<NumericFilter> filters;
    std::vector<int64_t> numbers;  // kNumbers; kNumberMap: the values
    std::vector<std::string> texts; // kTexts; kNumberMap: the keys

    static Field Text(std::string name, std::string value);
    static Field Data(std::string name, std::vector<uint8_t> value);
    static Field Number(std::string name, int64_t value);
    static Field Bool(std::string name, bool value);
    static Field FilterList(std::string name, std::vector<NumericFilter> value);
    static Field Numbers(std::string name, std::vector<int64_t> value);
    static Field Texts(std::string name, std::vector<std::string> value);
    static Field NumberMap(std::string name, const std::map<std::string, int32_t>& value);
};
using Fields = std::vector<Field>;

// A room message frame: the framework's ROOM_DATA code, the type, the fields as a map.
std::vector<uint8_t> EncodeFrame(std::string_view type, const Fields& fields);

// A lobby as the service describes it.
struct LobbyView {
    LobbyId id = 0;
    UserId owner = 0;
    int32_t type = 0;
    int32_t limit = 0;
    bool joinable = false;
    std::vector<UserId> members;
    LobbyData data;
    std::map<UserId, LobbyData> memberData;
};
// Reads a "state" frame (false when malformed: every field typed, ids decimal, data within
// the lobby limits, member data only of members).
bool DecodeStateFrame(const std::vector<uint8_t>& frame, LobbyView& out);

// The user room's messages to us, read as the back end reads them (false when malformed).
bool DecodeChallengeFrame(const std::vector<uint8_t>& frame, std::string& serverName, std::vector<uint8_t>& challenge);
bool DecodeWelcomeFrame(const std::vector<uint8_t>& frame, UserId& user, int64_t& serverTime);
struct PeerMessage {
    UserId from = 0;
    int32_t channel = 0;
    bool reliable = false;
    std::vector<uint8_t> data;
};
bool DecodeMessageFrame(const std::vector<uint8_t>& frame, PeerMessage& out);
// Storage answers ("reply" frames) as the back end reads them (false when malformed): a
// page of a board's rows, and a board.
bool DecodeRowsReply(const std::vector<uint8_t>& frame, std::vector<StoreApi::Row>& rows);
bool DecodeBoardReply(const std::vector<uint8_t>& frame, StoreApi::Board& board);
// The proof of our key for a challenge: the "prove" frame.
std::vector<uint8_t> ProveFrame(const Identity& identity, std::string_view serverName,
                                const std::vector<uint8_t>& challenge);

// What the client signs to prove its key: the domain, the server's name (u16 length, then
// its bytes), the challenge and the key.
std::vector<uint8_t> ProofTranscript(std::string_view serverName, const std::vector<uint8_t>& challenge,
                                     const PublicKey& key);

} // namespace plat::online::detail::server
