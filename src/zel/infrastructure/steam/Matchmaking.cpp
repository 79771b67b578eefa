/*
 * Runs lobby hosting, searching and joining as asynchronous calls whose progress lives in
 * MatchLobby and FindLobby entities. A request stores its entity as pending, keeps the id in
 * currentLobby_, currentSearch_ or pendingJoin_, and fills the caller's out parameter; the handler
 * of the answer looks the entity up by that id and stores it as done or failed, so callers follow
 * progress through the Find methods. A handler whose entity is gone does nothing. Apart from this,
 * requestedLobby_, knownOwner_ and state_ follow one invitation from the join request to the lobby
 * data that answer it. The helpers at the top turn a LobbyDataRecord into text keys and back, so
 * writer and reader must agree on key names, counts and number bases.
 */
#include "zel/infrastructure/steam/Matchmaking.h"

#include <charconv>
#include <climits>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/arithmetic/RoomPassword.h"
#include "zel/arithmetic/StringEncoder.h"
#include "zel/domain/factory/Factory.h"
#include "zel/domain/service/Online.h"
#include "zel/infrastructure/steam/SteamId.h"

namespace zel::infrastructure::steam {

namespace online = plat::online;
using domain::entity::EntityId;
using domain::entity::FindLobby;
using domain::entity::LobbyDataRecord;
using domain::entity::LobbySearchParams;
using domain::entity::MatchLobby;

namespace {

domain::repository::MatchLobby* Lobbies() { return GetRepositories().matchLobby.get(); }
domain::repository::FindLobby* Searches() { return GetRepositories().findLobby.get(); }

// Does nothing when the repositories are not set up or the entity does not verify, so callers can
// store without checking first.
void Store(const MatchLobby& lobby)
{
    if (auto* repo = Lobbies(); repo && lobby.Verify())
        repo->Store(lobby);
}

void Store(const FindLobby& search)
{
    if (auto* repo = Searches(); repo && search.Verify())
        repo->Store(search);
}

// A miss gives a default MatchLobby, which callers tell from a hit with Verify(). The result is a
// local object: a caller that changes it has to Store it again for the change to be seen by later
// lookups.
MatchLobby Lookup(const EntityId& id)
{
    MatchLobby lobby;
    if (auto* repo = Lobbies(); repo && id.Verify())
        repo->Find(lobby, id);
    return lobby;
}

FindLobby LookupSearch(const EntityId& id)
{
    FindLobby search;
    if (auto* repo = Searches(); repo && id.Verify())
        repo->Find(search, id);
    return search;
}

// ---- writing keys ----

void SetInt(uint64_t lobby, const char* key, int32_t v)
{
    char text[128];
    std::snprintf(text, sizeof text, "%d", v);
    online::SetLobbyData(lobby, key, text);
}

void SetUnsigned(uint64_t lobby, const char* key, uint32_t v)
{
    char text[128];
    std::snprintf(text, sizeof text, "%u", v);
    online::SetLobbyData(lobby, key, text);
}

// Names are UTF-16 inside the game and UTF-8 in lobby data; GetName makes the way back.
void SetText(uint64_t lobby, const char* key, std::u16string_view v)
{
    online::SetLobbyData(lobby, key, arithmetic::ToUtf8(v));
}

// ---- reading keys (a key that is missing or does not parse reads as 0) ----

int32_t GetInt(uint64_t lobby, const char* key)
{
    // sscanf accepts text after the number, so "12abc" reads as 12. The join path does not use
    // this lenient reading but ReadNumber, which refuses such text.
    const std::string text = online::GetLobbyData(lobby, key);
    int v = 0;
    return std::sscanf(text.c_str(), "%d", &v) == 1 ? int32_t(v) : 0;
}

uint32_t GetUnsigned(uint64_t lobby, const char* key)
{
    const std::string text = online::GetLobbyData(lobby, key);
    unsigned v = 0;
    return std::sscanf(text.c_str(), "%u", &v) == 1 ? uint32_t(v) : 0;
}

uint64_t GetU64(uint64_t lobby, const char* key)
{
    const std::string text = online::GetLobbyData(lobby, key);
    unsigned long long v = 0;
    return std::sscanf(text.c_str(), "%llu", &v) == 1 ? uint64_t(v) : 0;
}

// The name is cleared first, so nothing of an earlier value stays in it whatever the key holds.
void GetName(uint64_t lobby, const char* key, arithmetic::FixedName& out)
{
    out = arithmetic::FixedName();
    arithmetic::MakeFixedName(out, std::string_view(online::GetLobbyData(lobby, key)));
}

// Leaves the values alone when the key is missing, and fills only a part when the text is short.
// Callers zero the array first, so that entries not sent read as 0.
void GetArray(uint64_t lobby, const char* key, int32_t* values, size_t count, int base)
{
    const std::string text = online::GetLobbyData(lobby, key);
    if (!text.empty())
        Matchmaking::ParseIntArray(text, values, count, base);
}

// The room state the host publishes (both at creation and with every update).
void WriteRoomStateKeys(uint64_t lobby, const LobbyDataRecord& r)
{
    SetUnsigned(lobby, "roomstatus", r.roomStatus);
    SetInt(lobby, "roommode", r.roomMode);
    SetUnsigned(lobby, "modeword", r.modeWord);
    SetUnsigned(lobby, "modeword2", r.modeWord2);
}

// Every key of the record, in the order the lobby publishes them.
void WriteAllKeys(uint64_t lobby, const LobbyDataRecord& r)
{
    WriteRoomStateKeys(lobby, r);
    SetUnsigned(lobby, "sessionvalue", r.sessionValue);
    SetUnsigned(lobby, "sessionflag", r.sessionFlags);
    SetInt(lobby, "battleversion", r.battleVersion);
    SetUnsigned(lobby, "roombgsize", r.roomBgSize);
    SetUnsigned(lobby, "roomwallid", r.roomWallId);
    SetUnsigned(lobby, "roomfloorid", r.roomFloorId);
    online::SetLobbyData(lobby, "roomfloordata", Matchmaking::FormatIntArray(r.roomFloorData, 9, 10));
    SetUnsigned(lobby, "roombgm", r.roomBgm);
    SetUnsigned(lobby, "roombgid", r.roomBgId);
    online::SetLobbyData(lobby, "roomobjidarray", Matchmaking::FormatIntArray(r.roomObjIds, 48, 16));
    SetUnsigned(lobby, "ownerfavoritechara", r.ownerFavoriteChara);
    SetUnsigned(lobby, "ownerfannum", r.ownerFanCount);
    SetInt(lobby, "customteam", r.customTeam);
    SetInt(lobby, "purpose", r.purpose);
    SetInt(lobby, "roomstate", r.roomState);
    SetInt(lobby, "areafilter", r.areaFilter);
    SetInt(lobby, "area", r.area);
    SetInt(lobby, "dnffilter", r.dnfFilter);
    SetInt(lobby, "highdnf", r.highDnf);
    // In place of the password: only whether there is one.
    SetInt(lobby, "haspassword", r.password.empty() ? 0 : 1);
    SetInt(lobby, "ownerrank", r.ownerRank);
    SetInt(lobby, "rankmax", r.rankMax);
    SetInt(lobby, "rankmin", r.rankMin);
    SetInt(lobby, "ownercolor", r.ownerColor);
    SetInt(lobby, "battletype", r.battleType);
    SetInt(lobby, "privatemax", r.privateSlots);
    SetText(lobby, "lobbyname", r.lobbyName.View());
    SetText(lobby, "hostplayername", r.hostPlayerName.View());
    SetInt(lobby, "matchtype", r.matchType);
    SetInt(lobby, "version", r.version);
    SetText(lobby, "ownername", r.ownerName.View());
    // "ownerid" is the last key set. OnLobbyMatchList skips a lobby in which it is missing, so a
    // room without it is not offered to searchers.
    char id[128];
    std::snprintf(id, sizeof id, "%llu", static_cast<unsigned long long>(r.ownerId));
    online::SetLobbyData(lobby, "ownerid", id);
}

// Every key but "privatenum", "ownerid" and "ownername" (which the search reads first) and
// the member limit.
void ReadRecordKeys(uint64_t lobby, LobbyDataRecord& r)
{
    r.version = GetInt(lobby, "version");
    r.matchType = GetInt(lobby, "matchtype");
    r.privateSlots = GetInt(lobby, "privatemax");
    GetName(lobby, "lobbyname", r.lobbyName);
    GetName(lobby, "hostplayername", r.hostPlayerName);
    r.battleType = GetInt(lobby, "battletype");
    r.ownerColor = GetInt(lobby, "ownercolor");
    r.rankMin = GetInt(lobby, "rankmin");
    r.rankMax = GetInt(lobby, "rankmax");
    r.ownerRank = GetInt(lobby, "ownerrank");
    // Lobby data do not carry the password, only whether there is one; OnLobbyMatchList fills the
    // text in afterwards from what the searcher typed.
    r.password.clear();
    r.hasPassword = GetInt(lobby, "haspassword") != 0;
    // The cast keeps the low eight bits, so a published 256 would read as 0 and 1 stays 1.
    r.dnfFilter = uint8_t(GetInt(lobby, "dnffilter"));
    r.highDnf = uint8_t(GetInt(lobby, "highdnf"));
    r.area = GetInt(lobby, "area");
    r.areaFilter = GetInt(lobby, "areafilter");
    r.roomState = GetInt(lobby, "roomstate");
    r.purpose = GetInt(lobby, "purpose");
    r.customTeam = GetInt(lobby, "customteam");
    r.ownerFanCount = GetUnsigned(lobby, "ownerfannum");
    r.ownerFavoriteChara = GetUnsigned(lobby, "ownerfavoritechara");
    r.roomBgSize = GetUnsigned(lobby, "roombgsize");
    r.roomWallId = GetUnsigned(lobby, "roomwallid");
    r.roomFloorId = GetUnsigned(lobby, "roomfloorid");
    // Zeroed before reading because ParseIntArray leaves the entries it does not reach as they
    // are: "4 7" gives 4, 7 and seven zeros.
    for (int32_t& v : r.roomFloorData)
        v = 0;
    GetArray(lobby, "roomfloordata", r.roomFloorData, 9, 10);
    r.roomBgm = GetUnsigned(lobby, "roombgm");
    r.roomBgId = GetUnsigned(lobby, "roombgid");
    for (int32_t& v : r.roomObjIds)
        v = 0;
    GetArray(lobby, "roomobjidarray", r.roomObjIds, 48, 16);
    r.battleVersion = GetInt(lobby, "battleversion");
    r.sessionFlags = GetUnsigned(lobby, "sessionflag");
    r.sessionValue = GetUnsigned(lobby, "sessionvalue");
    r.roomStatus = GetUnsigned(lobby, "roomstatus");
    r.roomMode = GetInt(lobby, "roommode");
    r.modeWord = GetUnsigned(lobby, "modeword");
    r.modeWord2 = GetUnsigned(lobby, "modeword2");
}

void CacheOwnerName(const LobbyDataRecord& r)
{
    if (auto* o = GetServices().Online())
        o->CacheUserName(r.ownerId, r.ownerName);
}

// The room's password against the searcher's, as far as lobby data tell: both empty, or
// both set (whether they are the same only the host can tell, when the searcher joins).
bool SamePassword(const LobbyDataRecord& room, std::u16string_view typed) { return room.hasPassword == !typed.empty(); }

// Whether a search keeps a found lobby (the filters of a search in order).
bool Accepts(const LobbyDataRecord& r, int32_t oneTimeMatch, const LobbySearchParams& p)
{
    // Drops rooms marked with SetOneTimeMatch, rooms in state 1 and the searcher's own room.
    if (oneTimeMatch != 0 || r.roomState == 1 || r.ownerId == p.searcherId)
        return false;
    if (r.version != p.version || r.matchType != p.matchType)
        return false;
    if (r.matchType == 1) {
        if (!SamePassword(r, p.password))
            return false;
        // 1 asks for a room with at least one private slot, 2 for a room with none; other values
        // do not restrict.
        if (p.privateSlotFilter == 1 && !(r.privateSlots > 0))
            return false;
        if (p.privateSlotFilter == 2 && !(r.privateSlots < 1))
            return false;
        // Either side can demand the same area: the searcher through sameAreaOnly or the room
        // through its own areaFilter.
        if ((p.sameAreaOnly != 0 || r.areaFilter != 0) && r.area != p.area)
            return false;
    } else {
        // The ranks must suit both sides. First the room's limits against the searcher, both ends
        // included: a room for ranks 5 to 10 takes 10 and refuses 11. Then the searcher's limits
        // against the owner's rank.
        if (!(r.rankMin <= p.searcherRank && p.searcherRank <= r.rankMax))
            return false;
        if (!(p.minOwnerRank <= r.ownerRank && r.ownerRank <= p.maxOwnerRank))
            return false;
        // Works in both directions: a room with the filter refuses a flagged searcher, and a
        // searcher with the filter refuses a flagged room.
        if (r.dnfFilter != 0 && p.searcherHighDnf != 0)
            return false;
        if (p.dnfFilter != 0 && r.highDnf != 0)
            return false;
        // 0 means no filter; 1 to 5 stand for battle types 0 to 4, so a filter of 3 keeps rooms of
        // type 2. A value outside that range keeps no room.
        if (p.battleTypeFilter != 0 &&
            !(p.battleTypeFilter >= 1 && p.battleTypeFilter <= 5 && r.battleType == p.battleTypeFilter - 1))
            return false;
    }
    // 0 means no filter; 2 to 5 stand for purposes 1 to 4, so a filter of 4 keeps purpose 3. Other
    // values keep no room.
    if (p.purposeFilter != 0 && !(p.purposeFilter >= 2 && p.purposeFilter <= 5 && r.purpose == p.purposeFilter - 1))
        return false;
    // 1 keeps rooms whose customTeam is 0, 2 keeps those where it is 1, and 0 keeps both. An
    // unknown filter value keeps nothing.
    if (p.customTeamFilter == 1 && r.customTeam != 0)
        return false;
    if (p.customTeamFilter == 2 && r.customTeam != 1)
        return false;
    if (p.customTeamFilter != 0 && p.customTeamFilter != 1 && p.customTeamFilter != 2)
        return false;
    return true;
}

} // namespace

// For example {-1, 16} gives "ffffffff 10" in base 16 and "-1 16" in base 10. Any base but 16 is
// written as decimal.
std::string Matchmaking::FormatIntArray(const int32_t* values, size_t count, int base)
{
    std::string out;
    // Room for the longest item: "-2147483648 " is 12 characters and the terminator.
    char item[16];
    for (size_t i = 0; i < count; ++i) {
        if (base == 16)
            std::snprintf(item, sizeof item, "%x ", static_cast<unsigned>(uint32_t(values[i])));
        else
            std::snprintf(item, sizeof item, "%d ", values[i]);
        out += item;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

void Matchmaking::ParseIntArray(std::string_view text, int32_t* values, size_t count, int base)
{
    // strtoll needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    const char* p = copy.c_str();
    for (size_t i = 0; i < count; ++i) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (*p == '\0')
            return;
        char* end = nullptr;
        // Parsed in 64 bits and then cut to 32, so that "ffffffff" is read as 4294967295 and
        // becomes -1 again instead of being clamped to the largest signed value.
        const long long v = std::strtoll(p, &end, base);
        if (end == p)
            return; // a token that is not a number ends the reading
        values[i] = int32_t(uint32_t(static_cast<unsigned long long>(v)));
        p = end;
    }
}

namespace {

// Strict counterpart of GetInt and its siblings: the whole text has to be one decimal number that
// fits T and is at least min. "12 ", "+5" and an empty text fail, as does "-1" for an unsigned
// type. out is written only on success.
template <typename T>
bool ReadNumber(const std::string& text, T min, T& out)
{
    T v{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end || v < min)
        return false;
    out = v;
    return true;
}

} // namespace

bool Matchmaking::ParseJoinValues(const JoinValueTexts& texts, domain::service::LobbyJoinState& out)
{
    // The values are collected in locals and copied once all five have parsed, which is what keeps
    // out untouched on failure.
    int32_t version = 0, battleVersion = 0, matchType = 0;
    uint32_t sessionFlags = 0;
    uint64_t owner = 0;
    constexpr int32_t kAnyInt = INT32_MIN;
    if (!ReadNumber(texts.version, kAnyInt, version) || !ReadNumber(texts.battleVersion, kAnyInt, battleVersion) ||
        !ReadNumber(texts.sessionFlag, uint32_t(0), sessionFlags) || !ReadNumber(texts.matchType, kAnyInt, matchType) ||
        !ReadNumber(texts.ownerId, uint64_t(1), owner))
        return false;
    out.version = version;
    out.battleVersion = battleVersion;
    out.sessionFlags = sessionFlags;
    out.roomMatch = matchType == 1;
    out.ownerId = owner;
    return true;
}

Matchmaking::Matchmaking()
{
    dataUpdate_.Register(this, &Matchmaking::OnLobbyDataUpdate);
    joinRequested_.Register(this, &Matchmaking::OnGameLobbyJoinRequested);
    chatUpdate_.Register(this, &Matchmaking::OnLobbyChatUpdate);
}

Matchmaking::~Matchmaking()
{
    // The callbacks and call results hold this object's address, so they are dropped before its
    // members go; a later answer would otherwise be delivered to a destroyed object.
    dataUpdate_.Unregister();
    joinRequested_.Unregister();
    chatUpdate_.Unregister();
    created_.Cancel();
    matchList_.Cancel();
    entered_.Cancel();
}

// Only one lobby is hosted at a time, so the current one is left first. The new lobby is returned
// as pending, or as failed when the call could not be started; its Steam id and its published keys
// come with OnLobbyCreated.
void Matchmaking::CreateLobby(MatchLobby& out, const LobbyDataRecord& record)
{
    LeaveLobby(currentLobby_);
    MatchLobby lobby = domain::factory::GetFactories().matchLobby.Create(record);
    lobby.state = domain::entity::kEntityPending;
    lobby.record.hasPassword = !record.password.empty();
    // Stored, and its id remembered, before the request goes out, because OnLobbyCreated finds the
    // lobby through currentLobby_.
    Store(lobby);
    currentLobby_ = lobby.id;
    created_.Set(online::CreateLobby(online::kLobbyPublic, record.memberLimit), this, &Matchmaking::OnLobbyCreated);
    if (!created_.IsActive()) {
        lobby.state = domain::entity::kEntityFailed;
        Store(lobby);
    }
    out = lobby;
}

// The keys can be written only now, since the Steam lobby id is first known from this answer. They
// come from the stored record, not from the one the caller passed.
void Matchmaking::OnLobbyCreated(const online::LobbyCreated& result, bool ioFailure)
{
    MatchLobby lobby = Lookup(currentLobby_);
    if (!lobby.Verify())
        return;
    if (!ioFailure && result.result == online::kResultOk) {
        WriteAllKeys(result.lobby, lobby.record);
        lobby.steamLobbyId = result.lobby;
        lobby.state = domain::entity::kEntityDone;
    } else {
        lobby.state = domain::entity::kEntityFailed;
    }
    Store(lobby);
}

void Matchmaking::LeaveLobby(const EntityId& id)
{
    const MatchLobby lobby = Lookup(id);
    if (!lobby.Verify())
        return;
    online::LeaveLobby(lobby.steamLobbyId);
    // The entity outlives the membership while the current search lists it, so that
    // JoinSearchResult can still resolve that index. RequestLobbyList removes such entities with
    // the search, except the one in currentLobby_.
    const FindLobby search = LookupSearch(currentSearch_);
    for (const EntityId& result : search.results)
        if (result == id)
            return; // still listed by the current search
    if (auto* repo = Lobbies())
        repo->RemoveById(id);
}

void Matchmaking::RequestLobbyList(FindLobby& out, const LobbySearchParams& params)
{
    // The previous search goes, with its lobbies (but the one being hosted or joined).
    const FindLobby previous = LookupSearch(currentSearch_);
    if (previous.Verify()) {
        for (const EntityId& id : previous.results)
            if (!(id == currentLobby_) && Lobbies())
                Lobbies()->RemoveById(id);
        if (auto* repo = Searches())
            repo->RemoveById(previous.id);
    }
    FindLobby search = domain::factory::GetFactories().findLobby.Create(params);
    search.state = domain::entity::kEntityPending;
    Store(search);
    currentSearch_ = search.id;
    // The filters apply to the list requested next, so they have to be added before
    // RequestLobbyList. They narrow what the service sends; the finer conditions are tested in
    // Accepts when the list arrives.
    online::AddRequestLobbyListDistanceFilter(params.sameAreaOnly != 0 ? online::kDistanceDefault
                                                                        : online::kDistanceWorldwide);
    online::AddRequestLobbyListNumericalFilter("version", params.version, online::kCompareEqual);
    online::AddRequestLobbyListNumericalFilter("matchtype", params.matchType, online::kCompareEqual);
    matchList_.Set(online::RequestLobbyList(), this, &Matchmaking::OnLobbyMatchList);
    if (!matchList_.IsActive()) {
        search.state = domain::entity::kEntityFailed;
        Store(search);
    }
    out = search;
}

// Turns the lobbies found into stored MatchLobby entities and lists their ids in the search, in
// the order the client gives them. A search in which no lobby passes still ends as done, with
// empty results; failed is kept for a call that did not go through.
void Matchmaking::OnLobbyMatchList(const online::LobbyMatchList& result, bool ioFailure)
{
    FindLobby search = LookupSearch(currentSearch_);
    if (!search.Verify())
        return;
    if (ioFailure) {
        search.state = domain::entity::kEntityFailed;
        Store(search);
        return;
    }
    for (uint32_t i = 0; i < result.lobbiesMatching; ++i) {
        const uint64_t id = online::GetLobbyByIndex(int32_t(i));
        LobbyDataRecord record;
        record.privateMemberCount = GetInt(id, "privatenum");
        record.ownerId = GetU64(id, "ownerid");
        GetName(id, "ownername", record.ownerName);
        // A lobby can be listed before its host has published the keys, for instance between its
        // creation and OnLobbyCreated. Without owner id and name there is no usable room, so the
        // other keys are not read.
        if (record.ownerId == 0 || record.ownerName.View().empty())
            continue;
        ReadRecordKeys(id, record);
        record.memberLimit = online::GetLobbyMemberLimit(id);
        const int32_t oneTimeMatch = GetInt(id, "onetimematch");
        // The search's own parameters are used, as stored with the request, so the caller need not
        // keep them until the answer.
        if (!Accepts(record, oneTimeMatch, search.params))
            continue;
        // The searcher typed this room's password (or neither has one).
        record.password = record.hasPassword ? search.params.password : std::u16string();
        CacheOwnerName(record);
        MatchLobby lobby = domain::factory::GetFactories().matchLobby.Create(record);
        lobby.steamLobbyId = id;
        lobby.state = domain::entity::kEntityDone;
        lobby.memberCount = online::GetNumLobbyMembers(id);
        Store(lobby);
        search.results.push_back(lobby.id);
    }
    search.state = domain::entity::kEntityDone;
    Store(search);
}

// The index counts within search.results, not within the client's list, as filtered lobbies are
// not in it. The record read by the search is kept as it is; entering the lobby only changes the
// state.
void Matchmaking::JoinSearchResult(MatchLobby& out, const EntityId& searchId, int32_t index)
{
    const FindLobby search = LookupSearch(searchId);
    MatchLobby lobby;
    if (search.Verify() && index >= 0 && size_t(index) < search.results.size())
        lobby = Lookup(search.results[size_t(index)]);
    // An unknown search, an index out of range and a lobby no longer stored all end as not found,
    // and no join is started.
    if (!search.Verify() || !lobby.Verify()) {
        out = MatchLobby();
        out.state = domain::entity::kEntityNotFound;
        return;
    }
    lobby.state = domain::entity::kEntityPending;
    Store(lobby);
    pendingJoin_ = lobby.id;
    entered_.Set(online::JoinLobby(lobby.steamLobbyId), this, &Matchmaking::OnSearchResultEntered);
    if (!entered_.IsActive()) {
        lobby.state = domain::entity::kEntityFailed;
        Store(lobby);
        pendingJoin_ = EntityId{};
    }
    out = lobby;
}

void Matchmaking::OnSearchResultEntered(const online::LobbyEnter& result, bool ioFailure)
{
    MatchLobby lobby = Lookup(pendingJoin_);
    if (!lobby.Verify())
        return;
    // The lobby id is compared as well, so an answer for some other lobby does not mark this one
    // as joined.
    lobby.state = !ioFailure && result.response == online::kEnterSuccess && result.lobby == lobby.steamLobbyId
                      ? domain::entity::kEntityDone
                      : domain::entity::kEntityFailed;
    Store(lobby);
    pendingJoin_ = EntityId{};
}

// Joins by Steam id, without a search: the entity starts with an empty record, which ReadLobbyData
// fills once the lobby is entered. It shares entered_ and pendingJoin_ with JoinSearchResult, and
// a join still pending loses its entity here.
void Matchmaking::JoinLobby(MatchLobby& out, uint64_t steamLobbyId)
{
    if (auto* repo = Lobbies(); repo && pendingJoin_.Verify())
        repo->RemoveById(pendingJoin_);
    MatchLobby lobby = domain::factory::GetFactories().matchLobby.Create(LobbyDataRecord());
    lobby.state = domain::entity::kEntityPending;
    lobby.steamLobbyId = steamLobbyId;
    Store(lobby);
    pendingJoin_ = lobby.id;
    entered_.Set(online::JoinLobby(steamLobbyId), this, &Matchmaking::ReadLobbyData);
    if (!entered_.IsActive()) {
        lobby.state = domain::entity::kEntityFailed;
        Store(lobby);
        pendingJoin_ = EntityId{};
    }
    out = lobby;
}

void Matchmaking::ReadLobbyData(const online::LobbyEnter& result, bool ioFailure)
{
    MatchLobby lobby = Lookup(pendingJoin_);
    if (!lobby.Verify())
        return;
    if (!ioFailure && result.response == online::kEnterSuccess && result.lobby == lobby.steamLobbyId) {
        LobbyDataRecord record;
        const uint64_t id = lobby.steamLobbyId;
        record.ownerId = GetU64(id, "ownerid");
        GetName(id, "ownername", record.ownerName);
        ReadRecordKeys(id, record);
        // Unlike in a search, these two are not asked of the lobby: a joined lobby is taken as one
        // for two members with no private ones.
        record.memberLimit = 2;
        record.privateMemberCount = 0;
        CacheOwnerName(record);
        lobby.record = record;
        lobby.state = domain::entity::kEntityDone;
    } else {
        lobby.state = domain::entity::kEntityFailed;
    }
    Store(lobby);
    pendingJoin_ = EntityId{};
}

void Matchmaking::FindMatchLobby(MatchLobby& out, const EntityId& id) { out = Lookup(id); }

// Finds by Steam lobby id. out is reset first, so a miss leaves a default lobby and not the
// caller's old one.
void Matchmaking::FindMatchLobbyByPredicateA(MatchLobby& out, uint64_t steamLobbyId)
{
    out = MatchLobby();
    if (auto* repo = Lobbies())
        repo->FindByLobbyId(out, steamLobbyId);
}

// The same lookup by the owner's user id.
void Matchmaking::FindMatchLobbyByPredicateB(MatchLobby& out, uint64_t ownerId)
{
    out = MatchLobby();
    if (auto* repo = Lobbies())
        repo->FindByOwnerId(out, ownerId);
}

void Matchmaking::FindSearch(FindLobby& out, const EntityId& id) { out = LookupSearch(id); }

int32_t Matchmaking::GetMemberCount(const EntityId& id)
{
    const MatchLobby lobby = Lookup(id);
    return lobby.Verify() ? online::GetNumLobbyMembers(lobby.steamLobbyId) : 0;
}

// Asks the client for the members at the time of the call, so lobby.memberCount, which a search
// filled, plays no part.
bool Matchmaking::IsMember(const MatchLobby& lobby, uint64_t user)
{
    if (!lobby.Verify())
        return false;
    const int32_t count = online::GetNumLobbyMembers(lobby.steamLobbyId);
    for (int32_t i = 0; i < count; ++i)
        if (online::GetLobbyMemberByIndex(lobby.steamLobbyId, i) == user)
            return true;
    return false;
}

// Takes the room out of searches: OnLobbyMatchList reads the key and Accepts refuses any value but
// 0. Nothing in this class sets it back.
void Matchmaking::SetOneTimeMatch(uint64_t steamLobbyId) { online::SetLobbyData(steamLobbyId, "onetimematch", "1"); }

const domain::service::LobbyJoinState* Matchmaking::GetState() { return &state_; }

void Matchmaking::ResetState()
{
    requestedLobby_ = 0;
    knownOwner_ = 0;
    state_ = domain::service::LobbyJoinState();
}

bool Matchmaking::RequestLobbyData(uint64_t steamLobbyId)
{
    if (steamLobbyId == 0)
        return false;
    // Also forgets knownOwner_ from an earlier invitation, so the friend check for this lobby
    // starts afresh. requestedLobby_ is set before the call because OnLobbyDataUpdate ignores data
    // of other lobbies.
    ResetState();
    requestedLobby_ = steamLobbyId;
    if (!online::RequestLobbyData(steamLobbyId)) {
        ResetState();
        return false;
    }
    return true;
}

// True only while the data of the requested lobby are awaited: OnLobbyDataUpdate sets
// state_.lobbyId when they arrive, even malformed ones, and from then on this is false.
bool Matchmaking::IsCurrentLobby(uint64_t steamLobbyId)
{
    return steamLobbyId != 0 && steamLobbyId == requestedLobby_ && state_.lobbyId == 0;
}

// Sets the flag on the local user's own member data. The lobby's owner learns of it through
// OnLobbyDataUpdate and counts it in UpdatePrivateNum.
void Matchmaking::SetPrivateMember(uint64_t steamLobbyId, int32_t flag)
{
    if (steamLobbyId == 0)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", flag);
    online::SetLobbyMemberData(steamLobbyId, "privatemember", text);
}

// Concerns the lobby in currentLobby_, which a join does not set. The local record takes the new
// values, but only the keys below are published again; the others keep the text written at
// creation.
void Matchmaking::UpdateLobbyData(const LobbyDataRecord& record)
{
    MatchLobby lobby = Lookup(currentLobby_);
    if (!lobby.Verify())
        return;
    // The password and the lobby's limits do not change with an update.
    const std::u16string password = lobby.record.password;
    const bool hasPassword = lobby.record.hasPassword;
    lobby.record = record;
    lobby.record.password = password;
    lobby.record.hasPassword = hasPassword;
    const uint64_t id = lobby.steamLobbyId;
    SetInt(id, "battletype", record.battleType);
    SetText(id, "lobbyname", record.lobbyName.View());
    SetInt(id, "roomstate", record.roomState);
    SetUnsigned(id, "ownerfavoritechara", record.ownerFavoriteChara);
    SetUnsigned(id, "ownerfannum", record.ownerFanCount);
    SetUnsigned(id, "sessionflag", record.sessionFlags);
    SetUnsigned(id, "sessionvalue", record.sessionValue);
    WriteRoomStateKeys(id, record);
    Store(lobby);
}

bool Matchmaking::IsInvited(uint64_t steamLobbyId, uint64_t user)
{
    return online::IsInvitedToLobby(steamLobbyId, user);
}

bool Matchmaking::GetSessionBinding(uint64_t user, std::array<uint8_t, 32>& out)
{
    return online::GetSessionBinding(user, out);
}

void Matchmaking::OnLobbyDataUpdate(const online::LobbyDataUpdate& event)
{
    if (!event.success) {
        if (event.lobby != requestedLobby_)
            ResetState();
        return;
    }
    // For a change of the lobby's own data the client reports the lobby id as the member; a
    // different id means that a member's data changed, perhaps "privatemember", so the private
    // members are counted again.
    if (event.member != event.lobby) {
        UpdatePrivateNum(event.lobby);
        return;
    }
    if (event.lobby != requestedLobby_ || requestedLobby_ == 0)
        return;
    // Another player's lobby data: a value that is missing or malformed leaves a record
    // that names the lobby but cannot be accepted, never a join to an unknown owner.
    const JoinValueTexts texts{online::GetLobbyData(event.lobby, "version"),
                               online::GetLobbyData(event.lobby, "battleversion"),
                               online::GetLobbyData(event.lobby, "sessionflag"),
                               online::GetLobbyData(event.lobby, "matchtype"),
                               online::GetLobbyData(event.lobby, "ownerid")};
    state_ = domain::service::LobbyJoinState();
    // Set before parsing, so that malformed data also end the wait that IsCurrentLobby reports.
    state_.lobbyId = requestedLobby_;
    if (!ParseJoinValues(texts, state_)) {
        state_.malformed = true;
        return;
    }
    const uint64_t owner = state_.ownerId;
    // After an invitation knownOwner_ is the friend who sent it, and the owner counts as a friend
    // only if it is that user. Without one the friend list decides, and a friend found there is
    // remembered. Once knownOwner_ is set, no other owner is looked up.
    if (knownOwner_ != 0 && owner == knownOwner_) {
        state_.ownerIsFriend = true;
    } else if (knownOwner_ == 0 && online::GetFriendRelationship(owner) == online::kRelationshipFriend) {
        state_.ownerIsFriend = true;
        knownOwner_ = owner;
    } else {
        state_.ownerIsFriend = false;
    }
}

void Matchmaking::OnGameLobbyJoinRequested(const online::GameLobbyJoinRequested& event)
{
    if (!IsValidSteamId(event.lobby))
        return;
    // Prepared before the data are requested, so the answer meets the new lobby and friend. state_
    // is cleared so that the answer to an earlier invitation cannot be taken for this one.
    requestedLobby_ = event.lobby;
    knownOwner_ = event.friendId;
    state_ = domain::service::LobbyJoinState();
    if (!online::RequestLobbyData(event.lobby))
        ResetState();
}

void Matchmaking::OnLobbyChatUpdate(const online::LobbyChatUpdate& event)
{
    // Entering needs no count here: a private member announces itself through member data, which
    // reach OnLobbyDataUpdate. Leaving brings no such data, so the count is made here.
    if (event.stateChange != online::kMemberEntered)
        UpdatePrivateNum(event.lobby);
}

void Matchmaking::UpdatePrivateNum(uint64_t steamLobbyId)
{
    const online::UserId self = online::GetUserId();
    // Only a lobby's owner may write its data, so the other members leave the count to the owner.
    if (self == 0 || online::GetLobbyOwner(steamLobbyId) != self)
        return;
    int32_t count = 0;
    const int32_t members = online::GetNumLobbyMembers(steamLobbyId);
    for (int32_t i = 0; i < members; ++i) {
        const online::UserId member = online::GetLobbyMemberByIndex(steamLobbyId, i);
        const std::string text = online::GetLobbyMemberData(steamLobbyId, member, "privatemember");
        int v = 0;
        if (std::sscanf(text.c_str(), "%d", &v) == 1 && v != 0)
            ++count;
    }
    // Counted anew each time instead of adjusted by one, so a repeated or lost event does not
    // leave a lasting error. The data update this causes names the lobby itself as the member and
    // so does not lead back here.
    SetInt(steamLobbyId, "privatenum", count);
}

} // namespace zel::infrastructure::steam
