#pragma once
// The matchmaking service on the online client: lobbies as entities of the in-memory
// repositories, the room description published as lobby data keys, client-side filters of
// search results, the join-request state of invitations and "+connect_lobby", and the count
// of private members of a hosted lobby.
//
// Lobby data keys: one key per field of the LobbyDataRecord ("ownerid", "ownername", ...),
// plus "onetimematch" and the per-member "privatemember". Nothing of the room password is
// published: in its place "haspassword" says whether there is one (see RoomPassword.h), and a
// search with a password lists the rooms that have one (the host checks the password).
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "zel/domain/service/Matchmaking.h"

namespace zel::infrastructure::steam {

class Matchmaking final : public domain::service::Matchmaking {
public:
    // Registers the lobby data, join request and member change callbacks.
    Matchmaking();
    // Unregisters the callbacks and every call result still pending.
    ~Matchmaking() override;

    void CreateLobby(domain::entity::MatchLobby& out, const domain::entity::LobbyDataRecord& record) override;
    void LeaveLobby(const domain::entity::EntityId& lobby) override;
    void RequestLobbyList(domain::entity::FindLobby& out, const domain::entity::LobbySearchParams& params) override;
    void JoinSearchResult(domain::entity::MatchLobby& out, const domain::entity::EntityId& search,
                          int32_t index) override;
    void JoinLobby(domain::entity::MatchLobby& out, uint64_t steamLobbyId) override;
    void FindMatchLobby(domain::entity::MatchLobby& out, const domain::entity::EntityId& id) override;
    void FindMatchLobbyByPredicateA(domain::entity::MatchLobby& out, uint64_t steamLobbyId) override;
    void FindMatchLobbyByPredicateB(domain::entity::MatchLobby& out, uint64_t ownerId) override;
    void FindSearch(domain::entity::FindLobby& out, const domain::entity::EntityId& id) override;
    int32_t GetMemberCount(const domain::entity::EntityId& lobby) override;
    bool IsMember(const domain::entity::MatchLobby& lobby, uint64_t user) override;
    void SetOneTimeMatch(uint64_t steamLobbyId) override;
    const domain::service::LobbyJoinState* GetState() override;
    void ResetState() override;
    bool RequestLobbyData(uint64_t steamLobbyId) override;
    bool IsCurrentLobby(uint64_t steamLobbyId) override;
    void SetPrivateMember(uint64_t steamLobbyId, int32_t flag) override;
    void UpdateLobbyData(const domain::entity::LobbyDataRecord& record) override;
    bool IsInvited(uint64_t steamLobbyId, uint64_t user) override;
    bool GetSessionBinding(uint64_t user, std::array<uint8_t, 32>& out) override;

    // The lobby data integer arrays: written as each entry in the base followed by one
    // space, without the last space; read until the text ends, a token does not parse or
    // the count is reached (entries not read keep their value). Base 10 or 16; hexadecimal
    // entries are the 32-bit pattern, so negative values survive the round trip.
    static std::string FormatIntArray(const int32_t* values, size_t count, int base);
    static void ParseIntArray(std::string_view text, int32_t* values, size_t count, int base);
    // The lobby values a join record is built from, as the lobby's data holds them.
    struct JoinValueTexts {
        std::string version, battleVersion, sessionFlag, matchType, ownerId;
    };
    // Fills the record's versions, session flags, match type and owner; false, and the
    // record untouched, when a value is missing or not a decimal number in its range (an
    // owner is never 0).
    static bool ParseJoinValues(const JoinValueTexts& texts, domain::service::LobbyJoinState& out);

private:
    void OnLobbyCreated(const plat::online::LobbyCreated& result, bool ioFailure);
    void OnLobbyMatchList(const plat::online::LobbyMatchList& result, bool ioFailure);
    void ReadLobbyData(const plat::online::LobbyEnter& result, bool ioFailure);
    void OnSearchResultEntered(const plat::online::LobbyEnter& result, bool ioFailure);
    void OnLobbyDataUpdate(const plat::online::LobbyDataUpdate& event);
    void OnGameLobbyJoinRequested(const plat::online::GameLobbyJoinRequested& event);
    void OnLobbyChatUpdate(const plat::online::LobbyChatUpdate& event);
    void UpdatePrivateNum(uint64_t steamLobbyId);

    domain::entity::EntityId currentLobby_;
    domain::entity::EntityId currentSearch_;
    domain::entity::EntityId pendingJoin_;
    uint64_t requestedLobby_ = 0;
    uint64_t knownOwner_ = 0;
    domain::service::LobbyJoinState state_;

    plat::online::CallResult<Matchmaking, plat::online::LobbyCreated> created_;
    plat::online::CallResult<Matchmaking, plat::online::LobbyMatchList> matchList_;
    plat::online::CallResult<Matchmaking, plat::online::LobbyEnter> entered_;
    plat::online::Callback<Matchmaking, plat::online::LobbyDataUpdate> dataUpdate_;
    plat::online::Callback<Matchmaking, plat::online::GameLobbyJoinRequested> joinRequested_;
    plat::online::Callback<Matchmaking, plat::online::LobbyChatUpdate> chatUpdate_;
};

} // namespace zel::infrastructure::steam
