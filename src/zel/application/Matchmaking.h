#pragma once
// The lobby facade over the matchmaking service: the current lobby and the current search
// (entity ids), their status words, joins, and the ping cycle that measures the lobbies of
// a search. Status words: -100 pending, 0 done, 100 failed, -1 nothing there.
#include <cstddef>
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"
#include <vector>

#include "zel/application/LobbyRecords.h"
#include "zel/arithmetic/RoomPassword.h"
#include "zel/design_patterns/Singleton.h"
#include "zel/domain/entity/MatchLobby.h"
#include "zel/domain/entity/Entity.h"
#include "zel/domain/entity/LobbyDataRecord.h"
#include "zel/domain/entity/LobbySearchParams.h"

namespace zel::domain::service {
struct LobbyJoinState;
}

namespace zel::application {

enum : int32_t {
    kStatusBusy = -100,
    kStatusDone = 0,
    kStatusFailed = 100,
    kStatusNone = -1,
};

struct SearchRow;

// A row of a search-result list that the ping cycle keeps up to date.
struct SearchPingRow {
    uint64_t steamLobbyId = 0;
    int32_t memberCount = 0;
    int32_t ping = -1;
};

class Matchmaking : public design_patterns::Singleton<Matchmaking> {
public:
    // Leaves the current lobby, then creates one from the record; it becomes current.
    void CreateLobby(const domain::entity::LobbyDataRecord& record);
    // Starts a search; it becomes current. Returns 0.
    int32_t SearchLobbies(const domain::entity::LobbySearchParams& params);
    // A returned lobby becomes current; 0 when a current lobby exists afterwards, else 100.
    int32_t JoinLobby(uint64_t steamLobbyId);
    int32_t JoinSearchResult(int32_t index);
    // Leaves the current lobby and forgets it; 0.
    int32_t LeaveLobby();

    int32_t GetLobbyStatus();
    int32_t GetSearchStatus();
    // As GetLobbyStatus; a failed lobby is then marked done, so a failure is reported once.
    int8_t TakeLobbyStatus();
    // The current lobby's id when it exists and is neither pending nor failed, else 0.
    uint64_t GetLobbySteamId();
    int32_t GetLobbyVersion();
    uint64_t GetOwnerId();
    bool IsMember(uint64_t user);
    void SetPrivateMember(int32_t flag);
    void SetOneTimeMatch();
    void ResetJoinState();
    const domain::service::LobbyJoinState* GetJoinState();
    bool RequestLobbyData(uint64_t steamLobbyId);
    bool IsRequestedLobby(uint64_t steamLobbyId);

    // The ping cycle of the current search. Start: -1 without a search, 0 while the search
    // is not done, else every found lobby is marked for a new ping and -100.
    int32_t StartSearchPing();
    // Once a frame while it answers -100: sends at most two ping requests per call, times
    // out owners that do not answer within 10,000 ms, and copies the measured pings and
    // member counts into the rows. 0 when every lobby is measured.
    int32_t UpdateSearchPing(SearchPingRow* rows, size_t rowCount);

    // The local user's id; returns 0.
    int32_t GetOwnUserId(QX_UserID& out);

    // Leaves the current lobby and creates the one the room description asks for (a room
    // or a quick match; see LobbyRecords.h); it becomes current.
    void CreateRoom(const RoomDescription& room);
    // Rewrites the changeable lobby data of the hosted lobby from the room description.
    void UpdateRoom(const RoomDescription& room);
    // A room search or a quick search; it becomes current. Returns 0.
    int32_t SearchRooms(const SearchDescription& search);
    // The accepted lobbies of the current search, in order (at most maxCount).
    std::vector<domain::entity::MatchLobby> SearchResults(size_t maxCount);
    // Writes one row per accepted lobby of the current search, in order, until the results
    // or the rows run out; each written row is marked valid. Returns the rows written.
    size_t FillSearchRows(SearchRow* const* rows, size_t rowCount);
    // The current lobby's Steam lobby id, whatever its state (0 without one).
    uint64_t GetCurrentSteamId();
    // The proof of the room password a join request to the current lobby carries (all zero
    // without a password).
    arithmetic::JoinProof MakeJoinProof(uint64_t requester);
    // On the host: whether a join request's proof is right for the hosted lobby (always
    // true for a lobby without a password).
    bool CheckJoinProof(uint64_t requester, const arithmetic::JoinProof& proof);
    // On the host: whether the local user invited the user to the hosted lobby.
    bool IsInvited(uint64_t user);

    // Received peer messages go into the engine's message buffer with their sender; one
    // whose received size differs from its own length word (or is below 4 bytes) is dropped.
    void ReceiveMessages();
    // Every queued outgoing message of the engine's message buffer: addressed to 0, the
    // loopback id (0x7F000001) or the own id it goes straight into the incoming buffer; any
    // other user gets it through the peer-to-peer service.
    void SendQueued();
    // The per-frame hooks of the online and peer-to-peer services.
    void Update();

    // Ping request (0x41) from any peer: answered at once (a lobby ping with 0x42, a peer
    // ping with 0x43), warm-up flag and stamp copied.
    void OnPingRequest(uint64_t sender, const uint8_t* data, uint32_t size);
    // Lobby ping answer (0x42): a warm-up answer asks again; a real one measures the lobby
    // whose owner sent it.
    void OnLobbyPingAnswer(uint64_t sender, const uint8_t* data, uint32_t size);

    const domain::entity::EntityId& CurrentLobby() const { return currentLobby_; }
    const domain::entity::EntityId& CurrentSearch() const { return currentSearch_; }

protected:
    friend class design_patterns::Singleton<Matchmaking>;
    Matchmaking() = default;

private:
    domain::entity::EntityId currentLobby_;
    domain::entity::EntityId currentSearch_;
};

// The loopback target of the message buffer: delivered locally.
inline constexpr uint64_t kLoopbackUserId = 0x7F000001;

// The milliseconds after which a lobby that does not answer its ping counts as done.
inline constexpr int64_t kLobbyPingTimeoutMs = 10000;

} // namespace zel::application
