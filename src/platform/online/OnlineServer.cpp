// The "server" back end: this installation's network identity (the "lan" key file), lobbies
// and peer messages through the online service (server/, docs/server.md). The framework's
// own protocol: a seat reservation over HTTP(S), then the room's WebSocket, its frames
// carrying msgpack messages. Network work runs on the link's thread; everything here runs
// on the main thread inside RunCallbacks.
#include "platform/online/OnlineBackend.h"
#include "platform/online/OnlineIdentity.h"
#include "platform/online/OnlineLobbyBackend.h"
#include "platform/online/OnlineServer.h"
#include "platform/online/OnlineServerLink.h"

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <set>

namespace plat::online::detail {

namespace server {

namespace {

constexpr uint8_t kRoomData = 13;
constexpr uint8_t kError = 11;
constexpr char kTranscriptDomain[] = "ferrolune server auth 1";

// Bounds for what a room may send us: the largest message and its framing.
msgpack::unpack_limit Limits() { return msgpack::unpack_limit(4096, 20000, 0x80000 + 64, 0x80000 + 64, 512, 16); }

} // namespace

Field Field::Text(std::string name, std::string value)
{
    Field f;
    f.kind = kText;
    f.name = std::move(name);
    f.text = std::move(value);
    return f;
}

Field Field::Data(std::string name, std::vector<uint8_t> value)
{
    Field f;
    f.kind = kBytes;
    f.name = std::move(name);
    f.bytes = std::move(value);
    return f;
}

Field Field::Number(std::string name, int64_t value)
{
    Field f;
    f.kind = kNumber;
    f.name = std::move(name);
    f.number = value;
    return f;
}

Field Field::Bool(std::string name, bool value)
{
    Field f = Number(std::move(name), value ? 1 : 0);
    f.kind = kBool;
    return f;
}

Field Field::FilterList(std::string name, std::vector<NumericFilter> value)
{
    Field f;
    f.kind = kFilters;
    f.name = std::move(name);
    f.filters = std::move(value);
    return f;
}

Field Field::Numbers(std::string name, std::vector<int64_t> value)
{
    Field f;
    f.kind = kNumbers;
    f.name = std::move(name);
    f.numbers = std::move(value);
    return f;
}

Field Field::Texts(std::string name, std::vector<std::string> value)
{
    Field f;
    f.kind = kTexts;
    f.name = std::move(name);
    f.texts = std::move(value);
    return f;
}

Field Field::NumberMap(std::string name, const std::map<std::string, int32_t>& value)
{
    Field f;
    f.kind = kNumberMap;
    f.name = std::move(name);
    for (const auto& [key, number] : value) {
        f.texts.push_back(key);
        f.numbers.push_back(number);
    }
    return f;
}

std::vector<uint8_t> EncodeFrame(std::string_view type, const Fields& fields)
{
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pack(buffer);
    buffer.write(reinterpret_cast<const char*>(&kRoomData), 1);
    pack.pack(type);
    pack.pack_map(uint32_t(fields.size()));
    for (const Field& f : fields) {
        pack.pack(f.name);
        switch (f.kind) {
        case Field::kText:
            pack.pack(f.text);
            break;
        case Field::kBytes:
            pack.pack_bin(uint32_t(f.bytes.size()));
            pack.pack_bin_body(reinterpret_cast<const char*>(f.bytes.data()), uint32_t(f.bytes.size()));
            break;
        case Field::kNumber:
            pack.pack(f.number);
            break;
        case Field::kBool:
            if (f.number)
                pack.pack_true();
            else
                pack.pack_false();
            break;
        case Field::kFilters:
            pack.pack_array(uint32_t(f.filters.size()));
            for (const NumericFilter& nf : f.filters) {
                pack.pack_map(3);
                pack.pack(std::string_view("key"));
                pack.pack(nf.key);
                pack.pack(std::string_view("value"));
                pack.pack(nf.value);
                pack.pack(std::string_view("comparison"));
                pack.pack(nf.comparison);
            }
            break;
        case Field::kNumbers:
            pack.pack_array(uint32_t(f.numbers.size()));
            for (int64_t n : f.numbers)
                pack.pack(n);
            break;
        case Field::kTexts:
            pack.pack_array(uint32_t(f.texts.size()));
            for (const std::string& t : f.texts)
                pack.pack(t);
            break;
        case Field::kNumberMap:
            pack.pack_map(uint32_t(f.texts.size()));
            for (size_t i = 0; i < f.texts.size(); ++i) {
                pack.pack(f.texts[i]);
                pack.pack(f.numbers[i]);
            }
            break;
        }
    }
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(buffer.data()),
                                reinterpret_cast<const uint8_t*>(buffer.data()) + buffer.size());
}

namespace {

// A decoded room message: its type and payload (kept alive by the handle).
struct Decoded {
    std::string type;
    msgpack::object_handle payload;
};

bool DecodeFrame(const std::vector<uint8_t>& frame, Decoded& out)
{
    if (frame.size() < 2 || frame[0] != kRoomData)
        return false;
    try {
        std::size_t offset = 1;
        const char* data = reinterpret_cast<const char*>(frame.data());
        msgpack::object_handle type = msgpack::unpack(data, frame.size(), offset, nullptr, nullptr, Limits());
        if (type.get().type != msgpack::type::STR)
            return false;
        out.type = type.get().as<std::string>();
        if (offset >= frame.size())
            return false;
        out.payload = msgpack::unpack(data, frame.size(), offset, nullptr, nullptr, Limits());
        return offset == frame.size() && out.payload.get().type == msgpack::type::MAP;
    } catch (const std::exception&) {
        return false;
    }
}

// Field lookups in a decoded map; a missing or mistyped field reads as absent.
const msgpack::object* Find(const msgpack::object& map, std::string_view name)
{
    if (map.type != msgpack::type::MAP)
        return nullptr;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& kv = map.via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == name)
            return &kv.val;
    }
    return nullptr;
}

bool Text(const msgpack::object& map, std::string_view name, std::string& out, size_t most = 0x80000)
{
    const msgpack::object* o = Find(map, name);
    if (!o || o->type != msgpack::type::STR || o->via.str.size > most)
        return false;
    out.assign(o->via.str.ptr, o->via.str.size);
    return true;
}

bool Bytes(const msgpack::object& map, std::string_view name, std::vector<uint8_t>& out)
{
    const msgpack::object* o = Find(map, name);
    if (!o || o->type != msgpack::type::BIN)
        return false;
    out.assign(reinterpret_cast<const uint8_t*>(o->via.bin.ptr), reinterpret_cast<const uint8_t*>(o->via.bin.ptr) + o->via.bin.size);
    return true;
}

bool Number(const msgpack::object& map, std::string_view name, int64_t& out)
{
    const msgpack::object* o = Find(map, name);
    if (!o)
        return false;
    if (o->type == msgpack::type::POSITIVE_INTEGER && o->via.u64 <= uint64_t(INT64_MAX)) {
        out = int64_t(o->via.u64);
        return true;
    }
    if (o->type == msgpack::type::NEGATIVE_INTEGER) {
        out = o->via.i64;
        return true;
    }
    return false;
}

bool Flag(const msgpack::object& map, std::string_view name, bool& out)
{
    const msgpack::object* o = Find(map, name);
    if (!o || o->type != msgpack::type::BOOLEAN)
        return false;
    out = o->via.boolean;
    return true;
}

// Ids travel as decimal text.
bool IdFromText(std::string_view text, uint64_t& out)
{
    uint64_t v = 0;
    if (text.empty() || text.size() > 20)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9' || v > (UINT64_MAX - uint64_t(c - '0')) / 10)
            return false;
        v = v * 10 + uint64_t(c - '0');
    }
    out = v;
    return v != 0;
}

bool Id(const msgpack::object& map, std::string_view name, uint64_t& out)
{
    std::string text;
    return Text(map, name, text, 20) && IdFromText(text, out);
}

bool ReadData(const msgpack::object* o, LobbyData& out)
{
    if (!o || o->type != msgpack::type::MAP)
        return false;
    out.clear();
    for (uint32_t i = 0; i < o->via.map.size; ++i) {
        const msgpack::object_kv& kv = o->via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR || kv.val.type != msgpack::type::STR)
            return false;
        std::string key(kv.key.via.str.ptr, kv.key.via.str.size);
        std::string value(kv.val.via.str.ptr, kv.val.via.str.size);
        if (!LobbyDataAllows(out, key, value))
            return false;
        out[std::move(key)] = std::move(value);
    }
    return true;
}

bool ReadLobbyView(const msgpack::object& map, LobbyView& out)
{
    LobbyView v;
    int64_t type = 0, limit = 0;
    bool joinable = false;
    if (!Id(map, "lobby", v.id) || !Id(map, "owner", v.owner) || !Number(map, "type", type) ||
        !Number(map, "limit", limit) || !Flag(map, "joinable", joinable) || limit < 1 || limit > kMaxLobbyMembers ||
        type < 0 || type > 3 || !ReadData(Find(map, "data"), v.data))
        return false;
    v.type = int32_t(type);
    v.limit = int32_t(limit);
    v.joinable = joinable;
    const msgpack::object* members = Find(map, "members");
    if (!members || members->type != msgpack::type::ARRAY || members->via.array.size > uint32_t(kMaxLobbyMembers))
        return false;
    for (uint32_t i = 0; i < members->via.array.size; ++i) {
        const msgpack::object& m = members->via.array.ptr[i];
        uint64_t id = 0;
        if (m.type != msgpack::type::STR || !IdFromText(std::string_view(m.via.str.ptr, m.via.str.size), id) ||
            std::find(v.members.begin(), v.members.end(), id) != v.members.end())
            return false;
        v.members.push_back(id);
    }
    const msgpack::object* memberData = Find(map, "memberData");
    if (!memberData || memberData->type != msgpack::type::MAP)
        return false;
    for (uint32_t i = 0; i < memberData->via.map.size; ++i) {
        const msgpack::object_kv& kv = memberData->via.map.ptr[i];
        uint64_t id = 0;
        LobbyData data;
        if (kv.key.type != msgpack::type::STR || !IdFromText(std::string_view(kv.key.via.str.ptr, kv.key.via.str.size), id) ||
            std::find(v.members.begin(), v.members.end(), id) == v.members.end() || !ReadData(&kv.val, data))
            return false;
        v.memberData[id] = std::move(data);
    }
    out = std::move(v);
    return true;
}

// A board and a board's row as storage answers carry them.
bool ReadBoardView(const msgpack::object* o, StoreApi::Board& out)
{
    int64_t id = 0, sort = 0, display = 0;
    std::string name;
    if (!o || !Number(*o, "id", id) || id <= 0 || id > INT32_MAX ||
        !Text(*o, "name", name, 128) || !Number(*o, "sort", sort) ||
        !Number(*o, "display", display))
        return false;
    out.id = LeaderboardHandle(id);
    out.name = std::move(name);
    out.sortMethod = int32_t(sort);
    out.displayType = int32_t(display);
    return true;
}

bool Int32(const msgpack::object& o, int32_t& out)
{
    if (o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= uint64_t(INT32_MAX)) {
        out = int32_t(o.via.u64);
        return true;
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER && o.via.i64 >= INT32_MIN) {
        out = int32_t(o.via.i64);
        return true;
    }
    return false;
}

bool ReadRowView(const msgpack::object& o, StoreApi::Row& out)
{
    StoreApi::Row row;
    int64_t rank = 0, score = 0;
    std::string ugc;
    const msgpack::object* details = Find(o, "details");
    if (!Id(o, "user", row.user) || !Number(o, "rank", rank) || rank < 1 || rank > INT32_MAX ||
        !Number(o, "score", score) || score < INT32_MIN || score > INT32_MAX ||
        !Text(o, "ugc", ugc, 20) || !details || details->type != msgpack::type::ARRAY ||
        details->via.array.size > 64)
        return false;
    row.rank = int32_t(rank);
    row.score = int32_t(score);
    for (uint32_t i = 0; i < details->via.array.size; ++i) {
        int32_t d = 0;
        if (!Int32(details->via.array.ptr[i], d))
            return false;
        row.details.push_back(d);
    }
    if (!ugc.empty() && !IdFromText(ugc, row.ugc))
        return false;
    out = std::move(row);
    return true;
}

// The names the back end below reads fields by.
const msgpack::object* FindField(const msgpack::object& map, std::string_view name) { return Find(map, name); }
bool TextField(const msgpack::object& map, std::string_view name, std::string& out, size_t most)
{
    return Text(map, name, out, most);
}
bool BytesField(const msgpack::object& map, std::string_view name, std::vector<uint8_t>& out)
{
    return Bytes(map, name, out);
}
bool NumberField(const msgpack::object& map, std::string_view name, int64_t& out) { return Number(map, name, out); }
bool FlagField(const msgpack::object& map, std::string_view name, bool& out) { return Flag(map, name, out); }
bool IdField(const msgpack::object& map, std::string_view name, uint64_t& out) { return Id(map, name, out); }

bool IsToken(const std::string& s)
{
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsRoomId(const std::string& s)
{
    return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace

bool DecodeStateFrame(const std::vector<uint8_t>& frame, LobbyView& out)
{
    Decoded m;
    return DecodeFrame(frame, m) && m.type == "state" && ReadLobbyView(m.payload.get(), out);
}

bool DecodeChallengeFrame(const std::vector<uint8_t>& frame, std::string& serverName, std::vector<uint8_t>& challenge)
{
    Decoded m;
    return DecodeFrame(frame, m) && m.type == "challenge" && Text(m.payload.get(), "server", serverName, 255) &&
           Bytes(m.payload.get(), "challenge", challenge) && challenge.size() == 32;
}

bool DecodeWelcomeFrame(const std::vector<uint8_t>& frame, UserId& user, int64_t& serverTime)
{
    Decoded m;
    return DecodeFrame(frame, m) && m.type == "welcome" && Id(m.payload.get(), "user", user) &&
           Number(m.payload.get(), "time", serverTime);
}

bool DecodeMessageFrame(const std::vector<uint8_t>& frame, PeerMessage& out)
{
    Decoded m;
    int64_t channel = -1;
    PeerMessage r;
    if (!DecodeFrame(frame, m) || m.type != "message")
        return false;
    const msgpack::object& p = m.payload.get();
    if (!Id(p, "from", r.from) || !Number(p, "channel", channel) || channel < 0 || channel >= kMessageChannels ||
        !Flag(p, "reliable", r.reliable) || !Bytes(p, "data", r.data) || r.data.size() > kMaxMessageSize)
        return false;
    r.channel = int32_t(channel);
    out = std::move(r);
    return true;
}

bool DecodeRowsReply(const std::vector<uint8_t>& frame, std::vector<StoreApi::Row>& rows)
{
    Decoded m;
    if (!DecodeFrame(frame, m) || m.type != "reply")
        return false;
    const msgpack::object* list = Find(m.payload.get(), "rows");
    if (!list || list->type != msgpack::type::ARRAY)
        return false;
    rows.clear();
    for (uint32_t i = 0; i < list->via.array.size; ++i) {
        StoreApi::Row row;
        if (!ReadRowView(list->via.array.ptr[i], row))
            return false;
        rows.push_back(std::move(row));
    }
    return true;
}

bool DecodeBoardReply(const std::vector<uint8_t>& frame, StoreApi::Board& board)
{
    Decoded m;
    return DecodeFrame(frame, m) && m.type == "reply" && ReadBoardView(Find(m.payload.get(), "board"), board);
}

std::vector<uint8_t> ProveFrame(const Identity& identity, std::string_view serverName,
                                const std::vector<uint8_t>& challenge)
{
    const std::vector<uint8_t> transcript = ProofTranscript(serverName, challenge, identity.Public());
    const Signature signature = identity.Sign(transcript.data(), transcript.size());
    return EncodeFrame("prove", {Field::Data("key", {identity.Public().begin(), identity.Public().end()}),
                                 Field::Data("signature", {signature.begin(), signature.end()})});
}

std::vector<uint8_t> ProofTranscript(std::string_view serverName, const std::vector<uint8_t>& challenge,
                                     const PublicKey& key)
{
    std::vector<uint8_t> out(kTranscriptDomain, kTranscriptDomain + sizeof kTranscriptDomain - 1);
    out.push_back(uint8_t(serverName.size() & 0xff));
    out.push_back(uint8_t(serverName.size() >> 8));
    out.insert(out.end(), serverName.begin(), serverName.end());
    out.insert(out.end(), challenge.begin(), challenge.end());
    out.insert(out.end(), key.begin(), key.end());
    return out;
}

} // namespace server

namespace {

using server::Field;
using server::Fields;
using server::LobbyView;
using Clock = std::chrono::steady_clock;

// What the base half asks the lobby half: whether the server took our proof, its clock.
struct ServerStatus {
    bool loggedOn = false;
    int64_t clockOffset = 0; // server seconds minus ours
};

ServerStatus& Status()
{
    static ServerStatus status;
    return status;
}

Identity& StartingIdentity()
{
    static Identity identity;
    return identity;
}

// The base half: this machine's user under the identity's id, the server's clock and log-on.
class ServerBase final : public Backend {
public:
    explicit ServerBase(std::unique_ptr<Backend> local) : local_(std::move(local)) {}
    const char* Name() const override { return "server"; }
    bool IsLoggedOn() override { return Status().loggedOn; }
    UserId GetUserId() override { return local_->GetUserId(); }
    std::string GetPersonaName() override { return local_->GetPersonaName(); }
    std::string GetFriendPersonaName(UserId user) override { return local_->GetFriendPersonaName(user); }
    void SetPlayedWith(UserId user) override { local_->SetPlayedWith(user); }
    std::string GetIpCountry() override { return local_->GetIpCountry(); }
    uint32_t GetServerRealTime() override { return uint32_t(int64_t(std::time(nullptr)) + Status().clockOffset); }
    std::string GetCurrentGameLanguage() override { return local_->GetCurrentGameLanguage(); }
    std::string GetCurrentBetaName() override { return local_->GetCurrentBetaName(); }
    bool IsInBigPictureMode() override { return local_->IsInBigPictureMode(); }
    bool ShowGamepadTextInput(int32_t inputMode, int32_t lineMode, std::string_view description, uint32_t charMax,
                              std::string_view existingText) override
    {
        return local_->ShowGamepadTextInput(inputMode, lineMode, description, charMax, existingText);
    }
    bool GetEnteredGamepadText(std::string& text) override { return local_->GetEnteredGamepadText(text); }
    int32_t FilterText(int32_t context, UserId source, std::string_view input, std::string& out) override
    {
        return local_->FilterText(context, source, input, out);
    }

private:
    std::unique_ptr<Backend> local_;
};

class ServerLobbies;

// What the store reaches the service through: the lobby half, which owns the link; cleared
// when the lobby half goes, so the store's calls then fail.
struct StorageLink {
    ServerLobbies* lobbies = nullptr;
};

// Stats, leaderboards and remote files in the service's database. The service acts for the
// proven user only, so writes for anybody else are refused here already. Files travel in
// pieces that fit a frame.
class RemoteStore final : public StoreApi {
public:
    RemoteStore(std::shared_ptr<StorageLink> link, UserId self) : link_(std::move(link)), self_(self) {}
    bool InMemory() const override { return false; }
    bool ReadStats(UserId user, std::map<std::string, int32_t>& out) override;
    bool ReadAchievements(UserId user, std::set<std::string>& out) override;
    bool WriteStats(UserId user, const std::map<std::string, int32_t>& values, const std::vector<std::string>& unlock,
                    int64_t unlockTime) override;
    bool FindBoard(std::string_view name, Board& out, bool& found) override;
    bool CreateBoard(std::string_view name, int32_t sortMethod, int32_t displayType, Board& out) override;
    bool GetBoard(LeaderboardHandle id, Board& out, bool& found) override;
    int32_t CountRows(LeaderboardHandle board) override;
    bool RowsByRank(const Board& board, int32_t first, int32_t last, std::vector<Row>& out) override;
    bool RowOf(const Board& board, UserId user, Row& out, bool& found) override;
    bool PutRow(LeaderboardHandle board, UserId user, int32_t score, const int32_t* details,
                int32_t detailCount) override;
    bool SetRowUgc(LeaderboardHandle board, UserId user, UgcHandle ugc) override;
    bool ReadFile(UserId user, std::string_view name, std::vector<uint8_t>& out, bool& found) override;
    bool WriteFile(UserId user, std::string_view name, const uint8_t* data, size_t size) override;
    UgcHandle AddShare(UserId owner, const std::vector<uint8_t>& data) override;
    bool ReadShare(UgcHandle handle, UserId& owner, std::vector<uint8_t>& data, bool& found) override;

private:
    bool Ask(const char* type, Fields fields, msgpack::object_handle& reply);
    // A whole file or shared file, piece by piece; found false when there is none.
    bool Download(const char* type, Field which, std::vector<uint8_t>& out, bool& found, std::string* owner);
    // Sends the bytes piece by piece; the last piece's answer in reply.
    bool Upload(const char* type, const Fields& which, const uint8_t* data, size_t size, msgpack::object_handle& reply);

    std::shared_ptr<StorageLink> link_;
    UserId self_;
};

// A lobby we are in: its room on the service and its last state.
struct Joined {
    int room = 0;
    CallHandle call = 0;
    bool creating = false;
    bool entered = false;
    bool closedByServer = false;
    LobbyView view;
};

class ServerLobbies final : public LobbyBackend {
public:
    ServerLobbies(const Identity& identity, server::Url url) : identity_(identity), self_(identity.User()), link_(url)
    {
        storage_->lobbies = this;
    }

    ~ServerLobbies() override
    {
        storage_->lobbies = nullptr;
        Status() = ServerStatus();
    }

    // Connects and proves the identity; false (said on stderr) when that fails in time.
    bool Open(const std::string& address)
    {
        std::string why;
        if (!link_.Start(why)) {
            std::fprintf(stderr, "online server: %s\n", why.c_str());
            return false;
        }
        link_.Open(server::kUserRoomId, "create", "user", "{}");
        const Clock::time_point until = Clock::now() + server::kStartWaitTime;
        while (!Status().loggedOn && !userClosed_ && Clock::now() < until) {
            link_.Wait(std::chrono::milliseconds(50));
            Pump();
        }
        if (!Status().loggedOn) {
            std::fprintf(stderr, "online server: cannot go online at %s: %s\n", address.c_str(),
                         userWhy_.empty() ? "no answer in time" : userWhy_.c_str());
            return false;
        }
        return true;
    }

    void Poll() override { Pump(); }

    CallHandle CreateLobby(int32_t lobbyType, int32_t maxMembers) override
    {
        const CallHandle call = NewCallHandle();
        if (!Status().loggedOn) {
            FailCreate(call);
            return call;
        }
        Call("createLobby", {Field::Number("type", lobbyType), Field::Number("limit", maxMembers)},
             [this, call](const msgpack::object& reply, bool ok) {
                 if (!ok || !Enter(reply, call, true))
                     FailCreate(call);
             });
        return call;
    }

    CallHandle JoinLobby(LobbyId lobby) override
    {
        const CallHandle call = NewCallHandle();
        if (auto it = FindJoined(lobby); it != joined_.end() && it->second.entered) {
            PostEnter(call, lobby, kEnterSuccess);
            return call;
        }
        if (!Status().loggedOn) {
            PostEnter(call, lobby, kEnterError);
            return call;
        }
        Call("joinTicket", {Field::Text("lobby", std::to_string(lobby))},
             [this, call, lobby](const msgpack::object& reply, bool ok) {
                 if (!ok || !Enter(reply, call, false))
                     PostEnter(call, lobby, ok ? kEnterError : kEnterDoesntExist);
             });
        return call;
    }

    void LeaveLobby(LobbyId lobby) override
    {
        auto it = FindJoined(lobby);
        if (it == joined_.end())
            return;
        link_.Close(it->first);
        joined_.erase(it);
    }

    void AddDistanceFilter(int32_t) override {} // one service: every distance is the same

    void AddNumericalFilter(std::string_view key, int32_t value, int32_t comparison) override
    {
        filters_.push_back(NumericFilter{std::string(key), value, comparison});
    }

    CallHandle RequestLobbyList() override
    {
        const CallHandle call = NewCallHandle();
        std::vector<NumericFilter> filters = std::move(filters_);
        filters_.clear();
        if (!Status().loggedOn) {
            QueueEvent(LobbyMatchList::kKind, call, std::make_shared<LobbyMatchList>(), true);
            return call;
        }
        Call("search",
             {Field::Number("slots", 1), Field::Number("max", 256), Field::FilterList("filters", std::move(filters))},
             [this, call](const msgpack::object& reply, bool ok) {
                 results_.clear();
                 const msgpack::object* list = ok ? server::FindField(reply, "lobbies") : nullptr;
                 if (list && list->type == msgpack::type::ARRAY) {
                     for (uint32_t i = 0; i < list->via.array.size && results_.size() < 256; ++i) {
                         LobbyView v;
                         if (server::ReadLobbyView(list->via.array.ptr[i], v)) {
                             results_.push_back(v.id);
                             known_[v.id] = std::move(v);
                         } else {
                             ++malformed_;
                         }
                     }
                 }
                 LobbyMatchList answer;
                 answer.lobbiesMatching = uint32_t(results_.size());
                 PostResult(call, answer, !ok);
             });
        return call;
    }

    LobbyId GetLobbyByIndex(int32_t index) override
    {
        return index >= 0 && size_t(index) < results_.size() ? results_[size_t(index)] : 0;
    }

    std::string GetLobbyData(LobbyId lobby, std::string_view key) override
    {
        const LobbyView* v = View(lobby);
        if (!v)
            return {};
        auto it = v->data.find(key);
        return it != v->data.end() ? it->second : std::string();
    }

    bool SetLobbyData(LobbyId lobby, std::string_view key, std::string_view value) override
    {
        auto it = FindJoined(lobby);
        if (it == joined_.end() || !it->second.entered || it->second.view.owner != self_ ||
            !LobbyDataAllows(it->second.view.data, key, value))
            return false;
        // The service's new state, echoed to every member, brings the change event.
        link_.Send(it->first, server::EncodeFrame("setData", {Field::Text("key", std::string(key)),
                                                              Field::Text("value", std::string(value))}));
        return true;
    }

    std::string GetLobbyMemberData(LobbyId lobby, UserId member, std::string_view key) override
    {
        auto it = FindJoined(lobby);
        if (it == joined_.end())
            return {};
        auto data = it->second.view.memberData.find(member);
        if (data == it->second.view.memberData.end())
            return {};
        auto v = data->second.find(key);
        return v != data->second.end() ? v->second : std::string();
    }

    void SetLobbyMemberData(LobbyId lobby, std::string_view key, std::string_view value) override
    {
        auto it = FindJoined(lobby);
        if (it == joined_.end() || !it->second.entered || !LobbyDataAllows(it->second.view.memberData[self_], key, value))
            return;
        link_.Send(it->first, server::EncodeFrame("setMemberData", {Field::Text("key", std::string(key)),
                                                                    Field::Text("value", std::string(value))}));
    }

    int32_t GetNumLobbyMembers(LobbyId lobby) override
    {
        const LobbyView* v = View(lobby);
        return v ? int32_t(v->members.size()) : 0;
    }

    UserId GetLobbyMemberByIndex(LobbyId lobby, int32_t index) override
    {
        auto it = FindJoined(lobby);
        if (it == joined_.end() || index < 0 || size_t(index) >= it->second.view.members.size())
            return 0;
        return it->second.view.members[size_t(index)];
    }

    int32_t GetLobbyMemberLimit(LobbyId lobby) override
    {
        const LobbyView* v = View(lobby);
        return v ? v->limit : 0;
    }

    UserId GetLobbyOwner(LobbyId lobby) override
    {
        const LobbyView* v = View(lobby);
        return v ? v->owner : 0;
    }

    bool RequestLobbyData(LobbyId lobby) override
    {
        if (!Status().loggedOn)
            return false;
        Call("lobbyData", {Field::Text("lobby", std::to_string(lobby))}, [this, lobby](const msgpack::object& reply, bool ok) {
            LobbyView v;
            const msgpack::object* view = ok ? server::FindField(reply, "lobby") : nullptr;
            const bool read = view && server::ReadLobbyView(*view, v) && v.id == lobby;
            if (read && FindJoined(lobby) == joined_.end())
                known_[lobby] = std::move(v);
            LobbyDataUpdate update;
            update.lobby = lobby;
            update.member = lobby;
            update.success = read ? 1 : 0;
            PostEvent(update);
        });
        return true;
    }

    // The service has no friends list and no overlay.
    int32_t GetFriendRelationship(UserId) override { return kRelationshipNone; }
    bool ActivateOverlayToUser(std::string_view, UserId) override { return false; }
    bool ActivateInviteDialog(LobbyId) override { return false; }
    bool InviteUserToLobby(LobbyId, UserId) override { return false; }
    bool IsInvitedToLobby(LobbyId lobby, UserId invitee) override { return invited_.count({lobby, invitee}) != 0; }

    int32_t SendMessageToUser(UserId user, const void* data, uint32_t size, int32_t flags, int32_t channel) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        std::vector<uint8_t> bytes(p, p + size);
        mailbox_.Accept(user);
        if (user == self_) {
            mailbox_.Deliver(self_, true, channel, std::move(bytes));
            return kResultOk;
        }
        if (!Status().loggedOn)
            return kResultNoConnection;
        link_.Send(server::kUserRoomId,
                   server::EncodeFrame("send", {Field::Text("to", std::to_string(user)), Field::Number("channel", channel),
                                                Field::Bool("reliable", (flags & kSendReliable) != 0),
                                                Field::Data("data", std::move(bytes))}));
        AskBinding(user);
        return kResultOk;
    }

    int32_t ReceiveMessagesOnChannel(int32_t channel, NetworkingMessage** out, int32_t max) override
    {
        return mailbox_.Receive(channel, out, max);
    }

    bool AcceptSessionWithUser(UserId user) override
    {
        mailbox_.Accept(user);
        AskBinding(user);
        return true;
    }

    // Every user is reached through the service: up while we are online.
    int32_t ConnectToUser(UserId user) override
    {
        if (user == self_ || !Status().loggedOn)
            return kConnectionNone;
        AskBinding(user);
        return kConnectionUp;
    }
    int32_t GetConnectionState(UserId user) override
    {
        return user != self_ && Status().loggedOn ? kConnectionUp : kConnectionNone;
    }

    bool GetSessionBinding(UserId user, std::array<uint8_t, 32>& out) override
    {
        auto it = bindings_.find(user);
        if (it == bindings_.end() || !it->second.known)
            return false;
        out = it->second.value;
        return true;
    }

    size_t Malformed() const { return malformed_; }

    std::unique_ptr<StoreApi> OpenStore() override { return std::make_unique<RemoteStore>(storage_, self_); }

    // A storage call, answered before it returns; what else arrives meanwhile is handled as
    // usual. False when the service refused it, did not answer in time or the link closed.
    bool CallAndWait(const char* type, Fields fields, msgpack::object_handle& reply)
    {
        if (!Status().loggedOn)
            return false;
        bool answered = false, ok = false;
        const uint32_t request = Call(type, std::move(fields), [&](const msgpack::object& r, bool good) {
            answered = true;
            ok = good;
            if (good)
                reply = msgpack::clone(r);
        });
        const Clock::time_point until = Clock::now() + server::kStorageWaitTime;
        while (!answered && Clock::now() < until) {
            link_.Wait(std::chrono::milliseconds(10));
            Pump();
        }
        if (!answered) {
            pending_.erase(request);
            std::fprintf(stderr, "online server: the service did not answer a %s call in time\n", type);
        }
        return answered && ok;
    }

private:
    struct Binding {
        bool known = false;
        std::array<uint8_t, 32> value{};
    };
    using Handler = std::function<void(const msgpack::object&, bool)>;

    uint32_t Call(const char* type, Fields fields, Handler handler)
    {
        const uint32_t request = nextRequest_++;
        fields.push_back(Field::Number("request", request));
        pending_[request] = std::move(handler);
        link_.Send(server::kUserRoomId, server::EncodeFrame(type, fields));
        return request;
    }

    void AskBinding(UserId user)
    {
        if (user == self_ || user == 0 || bindings_.count(user) || !Status().loggedOn)
            return;
        bindings_[user];
        Call("binding", {Field::Text("peer", std::to_string(user))}, [this, user](const msgpack::object& reply, bool ok) {
            std::vector<uint8_t> value;
            if (ok && server::BytesField(reply, "binding", value) && value.size() == 32) {
                std::copy(value.begin(), value.end(), bindings_[user].value.begin());
                bindings_[user].known = true;
            } else {
                bindings_.erase(user);
            }
        });
    }

    void FailCreate(CallHandle call)
    {
        LobbyCreated result;
        result.result = kResultFail;
        PostResult(call, result, true);
    }

    void PostEnter(CallHandle call, LobbyId lobby, uint32_t response)
    {
        LobbyEnter result;
        result.lobby = lobby;
        result.response = response;
        PostResult(call, result, response == kEnterError);
    }

    // A ticket to a lobby's room: its socket opens; the first state enters us.
    bool Enter(const msgpack::object& reply, CallHandle call, bool creating)
    {
        std::string roomId, ticket;
        uint64_t lobby = 0;
        if (!server::IdField(reply, "lobby", lobby) || !server::TextField(reply, "roomId", roomId, 64) ||
            !server::TextField(reply, "ticket", ticket, 64))
            return false;
        // One lobby at a time: the service keeps an identity in one.
        for (auto it = joined_.begin(); it != joined_.end();) {
            link_.Close(it->first);
            it = joined_.erase(it);
        }
        if (!server::IsToken(ticket) || !server::IsRoomId(roomId))
            return false;
        const int room = nextRoom_++;
        Joined& j = joined_[room];
        j.room = room;
        j.call = call;
        j.creating = creating;
        j.view.id = lobby;
        link_.Open(room, "joinById", roomId, "{\"ticket\":\"" + ticket + "\"}");
        return true;
    }

    std::map<int, Joined>::iterator FindJoined(LobbyId lobby)
    {
        for (auto it = joined_.begin(); it != joined_.end(); ++it)
            if (it->second.view.id == lobby)
                return it;
        return joined_.end();
    }

    const LobbyView* View(LobbyId lobby)
    {
        if (auto it = FindJoined(lobby); it != joined_.end() && it->second.entered)
            return &it->second.view;
        auto k = known_.find(lobby);
        return k != known_.end() ? &k->second : nullptr;
    }

    // A data frame's message; false for other events and for malformed frames (counted).
    bool Decode(const server::Link::Event& e, server::Decoded& m)
    {
        if (e.what != server::Link::What::kData)
            return false;
        if (server::DecodeFrame(e.bytes, m))
            return true;
        ++malformed_;
        return false;
    }

    void Pump()
    {
        for (server::Link::Event& e : link_.Take()) {
            if (e.room == server::kUserRoomId)
                UserRoomEvent(e);
            else
                LobbyRoomEvent(e);
        }
    }

    void UserRoomEvent(server::Link::Event& e)
    {
        if (e.what == server::Link::What::kClosed) {
            if (Status().loggedOn)
                std::fprintf(stderr, "online server: the connection to the service closed (%s, code %d)\n", e.why.c_str(),
                             e.code);
            userClosed_ = true;
            userWhy_ = e.why + (e.code ? " (code " + std::to_string(e.code) + ")" : "");
            Status().loggedOn = false;
            // Calls waiting for an answer get none: each fails as an I/O failure.
            auto pending = std::move(pending_);
            pending_.clear();
            const msgpack::object none;
            for (auto& [request, handler] : pending)
                handler(none, false);
            return;
        }
        if (e.what != server::Link::What::kData)
            return;
        std::string name;
        std::vector<uint8_t> challenge;
        UserId user = 0;
        int64_t time = 0;
        server::PeerMessage message;
        if (server::DecodeChallengeFrame(e.bytes, name, challenge)) {
            link_.Send(server::kUserRoomId, server::ProveFrame(identity_, name, challenge));
            return;
        }
        if (server::DecodeWelcomeFrame(e.bytes, user, time)) {
            if (user != self_) {
                // The service derives ids as we do; another answer is not our identity.
                userWhy_ = "the service named another user id";
                link_.Close(server::kUserRoomId);
                return;
            }
            Status().loggedOn = true;
            Status().clockOffset = time - int64_t(std::time(nullptr));
            return;
        }
        if (server::DecodeMessageFrame(e.bytes, message)) {
            if (mailbox_.Deliver(message.from, true, message.channel, std::move(message.data)) ==
                Mailbox::Arrival::HeldFirst) {
                SessionRequest request;
                request.remote = message.from;
                PostEvent(request);
            }
            return;
        }
        server::Decoded m;
        if (!Decode(e, m))
            return;
        const msgpack::object& p = m.payload.get();
        if (m.type == "reply") {
            int64_t request = 0;
            bool ok = false;
            if (!server::NumberField(p, "request", request) || !server::FlagField(p, "ok", ok)) {
                ++malformed_;
                return;
            }
            auto it = pending_.find(uint32_t(request));
            if (it == pending_.end())
                return;
            Handler handler = std::move(it->second);
            pending_.erase(it);
            if (int64_t now = 0; server::NumberField(p, "time", now))
                Status().clockOffset = now - int64_t(std::time(nullptr));
            handler(p, ok);
        } else {
            ++malformed_;
        }
    }

    void LobbyRoomEvent(server::Link::Event& e)
    {
        auto it = joined_.find(e.room);
        if (it == joined_.end())
            return;
        Joined& j = it->second;
        if (e.what == server::Link::What::kClosed) {
            if (!j.entered) {
                if (j.creating)
                    FailCreate(j.call);
                else
                    PostEnter(j.call, j.view.id, kEnterError);
            } else if (!j.closedByServer) {
                std::fprintf(stderr, "online server: lobby %llu lost with its server process\n",
                             static_cast<unsigned long long>(j.view.id));
                PostLobbyChat(j.view.id, j.view.owner, kMemberDisconnected);
            }
            joined_.erase(it);
            return;
        }
        server::Decoded m;
        if (!Decode(e, m))
            return;
        const msgpack::object& p = m.payload.get();
        if (m.type == "state") {
            LobbyView next;
            if (!server::ReadLobbyView(p, next) || next.id != j.view.id ||
                std::find(next.members.begin(), next.members.end(), self_) == next.members.end()) {
                ++malformed_;
                return;
            }
            if (!j.entered) {
                j.entered = true;
                j.view = std::move(next);
                known_.erase(j.view.id);
                if (j.creating) {
                    LobbyCreated created;
                    created.result = kResultOk;
                    created.lobby = j.view.id;
                    PostResult(j.call, created);
                }
                LobbyEnter enter;
                enter.lobby = j.view.id;
                enter.response = kEnterSuccess;
                if (j.creating)
                    PostEvent(enter);
                else
                    PostResult(j.call, enter);
                return;
            }
            PostLobbyChanges(j.view.id, j.view, next);
            j.view = std::move(next);
        } else if (m.type == "closed") {
            j.closedByServer = true;
            PostLobbyChat(j.view.id, j.view.owner, kMemberLeft);
            link_.Close(e.room);
            joined_.erase(it);
        }
    }

    Identity identity_;
    UserId self_;
    server::Link link_;
    bool userClosed_ = false;
    std::string userWhy_;
    uint32_t nextRequest_ = 1;
    int nextRoom_ = server::kUserRoomId + 1;
    std::map<uint32_t, Handler> pending_;
    std::map<int, Joined> joined_;
    std::map<LobbyId, LobbyView> known_;
    std::vector<LobbyId> results_;
    std::vector<NumericFilter> filters_;
    std::set<std::pair<LobbyId, UserId>> invited_;
    std::map<UserId, Binding> bindings_;
    Mailbox mailbox_;
    size_t malformed_ = 0;
    std::shared_ptr<StorageLink> storage_ = std::make_shared<StorageLink>();
};

// ---- The service's storage --------------------------------------------------------------

// Files travel in pieces of this size; the service keeps files of up to kMaxRemoteFile.
constexpr size_t kFilePiece = size_t(256) << 10;
constexpr size_t kMaxRemoteFile = size_t(100) << 20;
constexpr int32_t kMaxRowsAsked = 10000;

bool RemoteStore::Ask(const char* type, Fields fields, msgpack::object_handle& reply)
{
    return link_->lobbies && link_->lobbies->CallAndWait(type, std::move(fields), reply);
}

bool RemoteStore::ReadStats(UserId user, std::map<std::string, int32_t>& out)
{
    msgpack::object_handle reply;
    if (user != self_ || !Ask("readStats", {}, reply))
        return false;
    const msgpack::object* stats = server::FindField(reply.get(), "stats");
    if (!stats || stats->type != msgpack::type::MAP)
        return false;
    out.clear();
    for (uint32_t i = 0; i < stats->via.map.size; ++i) {
        const msgpack::object_kv& kv = stats->via.map.ptr[i];
        int32_t value = 0;
        if (kv.key.type != msgpack::type::STR || kv.key.via.str.size > 128 || !server::Int32(kv.val, value))
            return false;
        out[std::string(kv.key.via.str.ptr, kv.key.via.str.size)] = value;
    }
    return true;
}

bool RemoteStore::ReadAchievements(UserId user, std::set<std::string>& out)
{
    msgpack::object_handle reply;
    if (user != self_ || !Ask("readStats", {}, reply))
        return false;
    const msgpack::object* names = server::FindField(reply.get(), "achievements");
    if (!names || names->type != msgpack::type::ARRAY)
        return false;
    out.clear();
    for (uint32_t i = 0; i < names->via.array.size; ++i) {
        const msgpack::object& n = names->via.array.ptr[i];
        if (n.type != msgpack::type::STR || n.via.str.size > 128)
            return false;
        out.insert(std::string(n.via.str.ptr, n.via.str.size));
    }
    return true;
}

// The service stamps unlocks with its own clock.
bool RemoteStore::WriteStats(UserId user, const std::map<std::string, int32_t>& values,
                             const std::vector<std::string>& unlock, int64_t)
{
    msgpack::object_handle reply;
    return user == self_ && Ask("writeStats", {Field::NumberMap("values", values), Field::Texts("unlock", unlock)}, reply);
}

bool RemoteStore::FindBoard(std::string_view name, Board& out, bool& found)
{
    msgpack::object_handle reply;
    if (!Ask("findBoard", {Field::Text("name", std::string(name))}, reply) ||
        !server::FlagField(reply.get(), "found", found))
        return false;
    return !found || server::ReadBoardView(server::FindField(reply.get(), "board"), out);
}

bool RemoteStore::CreateBoard(std::string_view name, int32_t sortMethod, int32_t displayType, Board& out)
{
    msgpack::object_handle reply;
    return Ask("createBoard",
               {Field::Text("name", std::string(name)), Field::Number("sort", sortMethod), Field::Number("display", displayType)},
               reply) &&
           server::ReadBoardView(server::FindField(reply.get(), "board"), out);
}

bool RemoteStore::GetBoard(LeaderboardHandle id, Board& out, bool& found)
{
    found = false;
    if (id == 0 || id > uint64_t(INT32_MAX))
        return true; // the service numbers its boards within 32 bits: no such board
    msgpack::object_handle reply;
    if (!Ask("getBoard", {Field::Number("board", int64_t(id))}, reply) || !server::FlagField(reply.get(), "found", found))
        return false;
    return !found || server::ReadBoardView(server::FindField(reply.get(), "board"), out);
}

int32_t RemoteStore::CountRows(LeaderboardHandle board)
{
    msgpack::object_handle reply;
    int64_t count = 0;
    if (board == 0 || board > uint64_t(INT32_MAX) || !Ask("countRows", {Field::Number("board", int64_t(board))}, reply) ||
        !server::NumberField(reply.get(), "count", count) || count > INT32_MAX)
        return 0;
    return int32_t(count);
}

bool RemoteStore::RowsByRank(const Board& board, int32_t first, int32_t last, std::vector<Row>& out)
{
    out.clear();
    // The service answers a page at a time.
    int64_t from = std::max(first, 1);
    while (from <= last && out.size() < size_t(kMaxRowsAsked)) {
        msgpack::object_handle reply;
        if (!Ask("rowsByRank",
                 {Field::Number("board", int64_t(board.id)), Field::Number("first", from), Field::Number("last", last)},
                 reply))
            return false;
        const msgpack::object* rows = server::FindField(reply.get(), "rows");
        if (!rows || rows->type != msgpack::type::ARRAY)
            return false;
        if (rows->via.array.size == 0)
            break;
        for (uint32_t i = 0; i < rows->via.array.size; ++i) {
            Row row;
            // In rank order, within what was asked.
            if (!server::ReadRowView(rows->via.array.ptr[i], row) || row.rank < from || row.rank > last ||
                (!out.empty() && row.rank <= out.back().rank))
                return false;
            out.push_back(std::move(row));
        }
        from = int64_t(out.back().rank) + 1;
    }
    return true;
}

bool RemoteStore::RowOf(const Board& board, UserId user, Row& out, bool& found)
{
    msgpack::object_handle reply;
    if (!Ask("rowOf", {Field::Number("board", int64_t(board.id)), Field::Text("user", std::to_string(user))}, reply) ||
        !server::FlagField(reply.get(), "found", found))
        return false;
    const msgpack::object* row = server::FindField(reply.get(), "row");
    return !found || (row && server::ReadRowView(*row, out) && out.user == user);
}

bool RemoteStore::PutRow(LeaderboardHandle board, UserId user, int32_t score, const int32_t* details, int32_t detailCount)
{
    msgpack::object_handle reply;
    return user == self_ && Ask("putRow",
                                {Field::Number("board", int64_t(board)), Field::Number("score", score),
                                 Field::Numbers("details", std::vector<int64_t>(details, details + std::max(detailCount, 0)))},
                                reply);
}

bool RemoteStore::SetRowUgc(LeaderboardHandle board, UserId user, UgcHandle ugc)
{
    msgpack::object_handle reply;
    return user == self_ && ugc != kUgcNone &&
           Ask("setRowUgc", {Field::Number("board", int64_t(board)), Field::Text("handle", std::to_string(ugc))}, reply);
}

bool RemoteStore::Download(const char* type, Field which, std::vector<uint8_t>& out, bool& found, std::string* owner)
{
    out.clear();
    found = false;
    int64_t total = -1;
    do {
        msgpack::object_handle reply;
        int64_t size = 0;
        std::vector<uint8_t> piece;
        if (!Ask(type, {which, Field::Number("offset", int64_t(out.size())), Field::Number("size", int64_t(kFilePiece))}, reply) ||
            !server::FlagField(reply.get(), "found", found))
            return false;
        if (!found)
            return true;
        // The same file from the first piece to the last, never beyond what it said.
        if (!server::NumberField(reply.get(), "total", size) || size < 0 || uint64_t(size) > kMaxRemoteFile ||
            (total >= 0 && size != total) || !server::BytesField(reply.get(), "data", piece) ||
            piece.size() != std::min<uint64_t>(kFilePiece, uint64_t(size) - out.size()))
            return false;
        if (owner && !server::TextField(reply.get(), "owner", *owner, 20))
            return false;
        total = size;
        out.insert(out.end(), piece.begin(), piece.end());
    } while (out.size() < uint64_t(total));
    return true;
}

bool RemoteStore::Upload(const char* type, const Fields& which, const uint8_t* data, size_t size,
                         msgpack::object_handle& reply)
{
    if (size > kMaxRemoteFile)
        return false;
    size_t offset = 0;
    do {
        const size_t n = std::min(kFilePiece, size - offset);
        Fields fields = which;
        fields.push_back(Field::Number("offset", int64_t(offset)));
        fields.push_back(Field::Number("total", int64_t(size)));
        fields.push_back(Field::Data("data", std::vector<uint8_t>(data + offset, data + offset + n)));
        if (!Ask(type, std::move(fields), reply))
            return false;
        offset += n;
    } while (offset < size);
    bool done = false;
    return server::FlagField(reply.get(), "done", done) && done;
}

bool RemoteStore::ReadFile(UserId user, std::string_view name, std::vector<uint8_t>& out, bool& found)
{
    return user == self_ && Download("fileRead", Field::Text("name", std::string(name)), out, found, nullptr);
}

bool RemoteStore::WriteFile(UserId user, std::string_view name, const uint8_t* data, size_t size)
{
    msgpack::object_handle reply;
    return user == self_ && Upload("fileWrite", {Field::Text("name", std::string(name))}, data, size, reply);
}

UgcHandle RemoteStore::AddShare(UserId owner, const std::vector<uint8_t>& data)
{
    msgpack::object_handle reply;
    std::string text;
    UgcHandle handle = kUgcNone;
    if (owner != self_ || !Upload("addShare", {}, data.data(), data.size(), reply) ||
        !server::TextField(reply.get(), "handle", text, 20) || !server::IdFromText(text, handle))
        return kUgcNone;
    return handle;
}

bool RemoteStore::ReadShare(UgcHandle handle, UserId& owner, std::vector<uint8_t>& data, bool& found)
{
    std::string ownerText;
    if (!Download("readShare", Field::Text("handle", std::to_string(handle)), data, found, &ownerText))
        return false;
    return !found || server::IdFromText(ownerText, owner);
}

std::string ServerAddress(const StartOptions& options)
{
    if (!options.serverUrl.empty())
        return options.serverUrl;
    const char* env = std::getenv("FERROLUNE_SERVER");
    return env ? env : "";
}

} // namespace

std::unique_ptr<Backend> MakeServerBackend(const StartOptions& options)
{
    const std::string address = ServerAddress(options);
    server::Url url;
    std::string why;
    if (address.empty()) {
        std::fprintf(stderr, "online server: no service address (FERROLUNE_SERVER=wss://host[:port]); not starting\n");
        return nullptr;
    }
    if (!server::ParseUrl(address, url, why)) {
        std::fprintf(stderr, "online server: FERROLUNE_SERVER \"%s\" is not usable: %s; not starting\n",
                     std::string(CutUtf8(address, 200)).c_str(), why.c_str());
        return nullptr;
    }
    Identity& identity = StartingIdentity();
    if (!LoadOrMakeIdentity(OnlineFolder(options), identity))
        return nullptr;
    return std::make_unique<ServerBase>(MakeLocalBackendNamed("server", options, identity.User()));
}

std::unique_ptr<LobbyBackend> MakeServerLobbies(const StartOptions& options, Backend& base)
{
    Identity& identity = StartingIdentity();
    const std::string address = ServerAddress(options);
    server::Url url;
    std::string why;
    if (!identity.Valid() || identity.User() != base.GetUserId() || !server::ParseUrl(address, url, why))
        return nullptr;
    auto lobbies = std::make_unique<ServerLobbies>(identity, url);
    identity = Identity();
    if (!lobbies->Open(address))
        return nullptr;
    return lobbies;
}

} // namespace plat::online::detail
