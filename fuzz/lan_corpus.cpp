// lan-corpus OUT: writes the seed corpora of the "lan" and "server" back ends' harnesses and
// of the game messages harness into OUT/<harness> (the harness's name without "fuzz_"): what
// the back ends, the online service and the game say on the wire, written with the back end's own wire writer
// (OnlineLanWire.h), the online service's message encoders and the game's message encoders,
// in each harness's framing (LanHarness.h and the harnesses).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "LanHarness.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "content/ContentFolderWriter.h"
#include "TZSrc/Network/GameMessages.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"
#include "zel/application/PeerMessages.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using namespace fuzz_lan;

namespace {

// The lobby data the game publishes of a room (every key of its record), and a little less.
LobbyData GameLobbyData()
{
    LobbyData data;
    for (const char* key : {"sessionvalue", "sessionflag", "battleversion", "roombgsize", "roomwallid", "roomfloorid",
                            "roombgm", "roombgid", "ownerfavoritechara", "ownerfannum", "customteam", "purpose",
                            "roomstate", "areafilter", "area", "dnffilter", "highdnf", "haspassword", "ownerrank",
                            "rankmax", "rankmin", "ownercolor", "battletype", "privatemax", "matchtype", "version"})
        data[key] = "1";
    data["roomfloordata"] = "1 2 3 4 5 6 7 8 9";
    data["roomobjidarray"] = "a ff 0 -1 7fffffff";
    data["lobbyname"] = "room";
    data["hostplayername"] = "host";
    data["ownername"] = "owner";
    data["ownerid"] = "76561190000000001";
    data["privatenum"] = "-2147483648";
    return data;
}

Bytes Section(const LobbyData& data)
{
    lan::Writer w;
    w.Data(data);
    return std::move(w.Out());
}

// A message of the messages harness: [channel][length, 2 bytes][bytes].
void Add(Bytes& input, uint8_t channel, const Bytes& message)
{
    input.push_back(channel);
    input.push_back(uint8_t(message.size()));
    input.push_back(uint8_t(message.size() >> 8));
    input.insert(input.end(), message.begin(), message.end());
}

// What the online service sends: msgpack, written out by hand (its encoder is the service's).
struct Pack {
    Bytes b;
    Pack& Head(uint8_t code, size_t n)
    {
        b.push_back(code);
        b.push_back(uint8_t(n >> 8));
        b.push_back(uint8_t(n));
        return *this;
    }
    Pack& Map(size_t n) { return Head(0xde, n); }
    Pack& Array(size_t n) { return Head(0xdc, n); }
    Pack& Str(std::string_view s)
    {
        Head(0xda, s.size());
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Pack& Bin(const Bytes& bytes)
    {
        Head(0xc5, bytes.size());
        b.insert(b.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Pack& Int(int64_t v)
    {
        b.push_back(0xd3);
        for (int i = 7; i >= 0; --i)
            b.push_back(uint8_t(uint64_t(v) >> (8 * i)));
        return *this;
    }
    Pack& Bool(bool v)
    {
        b.push_back(v ? 0xc3 : 0xc2);
        return *this;
    }
};

// A seed of the service frames harness: the reader's byte, then a room message frame (the
// framework's ROOM_DATA code, the type, the fields).
Bytes ServerFrame(uint8_t reader, std::string_view type, const Pack& fields)
{
    Pack p;
    p.b = {reader, 13};
    p.Str(type);
    p.b.insert(p.b.end(), fields.b.begin(), fields.b.end());
    return std::move(p.b);
}

// A message of the game messages harness: [sender][length, 2 bytes][bytes].
void AddGame(Bytes& input, uint8_t sender, const GameMessage& message)
{
    input.push_back(sender);
    input.push_back(uint8_t(message.Size()));
    input.push_back(uint8_t(message.Size() >> 8));
    input.insert(input.end(), message.bytes, message.bytes + message.Size());
}

// A control message of the scene's lobby (id 0 stands for it).
Bytes Control(uint8_t kind, const Bytes& fields = {})
{
    lan::Writer w;
    w.U8(kind);
    w.U64(0);
    w.Bytes(fields.data(), fields.size());
    return std::move(w.Out());
}

Bytes State(const LobbyData& data, const LobbyData& memberData)
{
    lan::Writer w;
    WriteState(w, Peer().User(), {Peer().User(), Own().User()}, data, memberData);
    return std::move(w.Out());
}

Bytes MemberChange(const std::string& key, const std::string& value)
{
    lan::Writer w;
    w.Text8(key);
    w.Text16(value);
    return std::move(w.Out());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lan-corpus OUT\n", stderr);
        return 2;
    }
    const fs::path out = argv[1];
    std::string error;
    bool ok = true;
    auto write = [&](const char* harness, const std::string& name, const Bytes& bytes) {
        std::error_code ec;
        fs::create_directories(out / harness, ec);
        ok = ok && content_tools::WriteWholeFile((out / harness / name).string(), bytes, &error);
    };
    using namespace zel::application;
    const Bytes ping = EncodePingRequest(PingMessage{1, 123456, kPingKindLobby});
    const Bytes name = EncodeNameRequest();
    Bytes gameMessage(64, 0);
    gameMessage[0] = 64;   // a message of the match's buffer: its length, then its kind
    gameMessage[2] = 3;

    {
        const char* owner = "76561202099536312";
        const char* guest = "76561202099536313";
        const std::string seat = R"({"sessionId":"s1","roomId":"r_1","processId":"p-1","publicAddress":"127.0.0.1:2568"})";
        Bytes seatSeed{0};
        seatSeed.insert(seatSeed.end(), seat.begin(), seat.end());
        write("server_frames", "seat.bin", seatSeed);
        Pack state;
        state.Map(8).Str("lobby").Str("109775240917123073").Str("owner").Str(owner).Str("type").Int(2);
        state.Str("limit").Int(4).Str("joinable").Bool(true).Str("members").Array(2).Str(owner).Str(guest);
        state.Str("data").Map(2).Str("mark").Str("12").Str("name").Str("room");
        state.Str("memberData").Map(1).Str(guest).Map(1).Str("slot").Str("2");
        write("server_frames", "state.bin", ServerFrame(1, "state", state));
        Pack message;
        message.Map(4).Str("from").Str(guest).Str("channel").Int(2).Str("reliable").Bool(false).Str("data").Bin(ping);
        write("server_frames", "message.bin", ServerFrame(2, "message", message));
        Pack challenge;
        challenge.Map(2).Str("server").Str("ferrolune-test").Str("challenge").Bin(Bytes(32, 7));
        write("server_frames", "challenge.bin", ServerFrame(3, "challenge", challenge));
        Pack welcome;
        welcome.Map(2).Str("user").Str(owner).Str("time").Int(1767000000);
        write("server_frames", "welcome.bin", ServerFrame(3, "welcome", welcome));
        Pack rows;
        rows.Map(3).Str("request").Int(5).Str("ok").Bool(true).Str("rows").Array(2);
        rows.Map(5).Str("user").Str(owner).Str("rank").Int(1).Str("score").Int(50).Str("details").Array(2).Int(7).Int(-8);
        rows.Str("ugc").Str("12");
        rows.Map(5).Str("user").Str(guest).Str("rank").Int(2).Str("score").Int(-2147483648).Str("details").Array(0);
        rows.Str("ugc").Str("");
        write("server_frames", "rows.bin", ServerFrame(4, "reply", rows));
        Pack board;
        board.Map(4).Str("request").Int(6).Str("ok").Bool(true).Str("found").Bool(true).Str("board").Map(4);
        board.Str("id").Int(3).Str("name").Str("TOTAL_FAN").Str("sort").Int(2).Str("display").Int(1);
        write("server_frames", "board.bin", ServerFrame(4, "reply", board));
    }
    write("lan_lobby_data", "game.bin", Section(GameLobbyData()));
    write("lan_lobby_data", "empty.bin", Section({}));
    write("lan_lobby_data", "name.bin", Section({{"name", "peer"}}));
    write("lan_member_data", "private.bin", Section({{"privatemember", "1"}}));
    // The join record's values of an invitation: a room's, and one with a value that is
    // not a number.
    auto text = [](const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); };
    write("lobby_join_values", "room.txt", text("3\n12\n33563681\n1\n76561197960265729\n"));
    write("lobby_join_values", "bad.txt", text("3x\n12\n-1\n1\n0\n"));
    // A room member's stock message (UTF-16 little-endian): one of the list, and one that is not.
    auto wide = [](const char* s) {
        Bytes b;
        for (size_t i = 0; s[i] != 0; ++i)
            b.insert(b.end(), {uint8_t(s[i]), 0});
        return b;
    };
    write("room_stock_message", "listed.bin", wide("^t:020"));
    write("room_stock_message", "other.bin", wide("^t:009 and more"));
    write("lan_member_data", "two.bin", Section({{"privatemember", "0"}, {"slot", "2"}}));

    {
        Bytes owned{uint8_t(Lobby::kOwned)};
        Add(owned, lan::kControlChannel, Control(lan::kSetMemberData, MemberChange("privatemember", "1")));
        Add(owned, 0, ping);
        Add(owned, 1, name);
        Add(owned, 2, gameMessage);
        Add(owned, lan::kControlChannel, Control(lan::kJoin));
        Add(owned, lan::kControlChannel, Control(lan::kInvite));
        Add(owned, lan::kControlChannel, Control(lan::kLeave));
        write("lan_messages", "owned.bin", owned);
        Bytes peers{uint8_t(Lobby::kPeers)};
        Add(peers, lan::kControlChannel, Control(lan::kState, State(GameLobbyData(), {{"privatemember", "1"}})));
        Add(peers, 0, EncodeNameAnswer(zel::arithmetic::FixedName()));
        Add(peers, lan::kControlChannel, Control(lan::kClosed));
        write("lan_messages", "peers.bin", peers);
        Bytes none{uint8_t(Lobby::kNone)};
        Add(none, lan::kControlChannel, Control(lan::kInvite));
        Add(none, 0, ping);
        write("lan_messages", "none.bin", none);
    }
    {
        // [op][channel][length, 2 bytes][bytes]: sealed, replayed, changed, late, as they are.
        Bytes sealed{1};
        for (uint8_t op : {1, 2, 3, 5, 0}) {
            sealed.push_back(op);
            Add(sealed, op == 5 ? 1 : 0, ping);
        }
        write("lan_sealed", "connected.bin", sealed);
        Bytes handshake{4};
        handshake.push_back(0);
        Add(handshake, lan::kControlChannel, Bytes(65, 9));
        write("lan_sealed", "auth.bin", handshake);
        Bytes hello{0};
        hello.push_back(0);
        Add(hello, lan::kControlChannel, Bytes(100, 1));
        write("lan_sealed", "hello.bin", hello);
    }
    {
        // The game's messages: senders 0 and 1 this machine, 2 the host, 3 and 4 the guests.
        NetMemberBlock room;
        room.infoCounter = 5;
        room.slots[0].inUse = 1;
        room.slots[0].param.userId = 1001;
        room.slots[0].host.flags = kMemberSessionHost;
        Bytes atHost{0};
        AddGame(atHost, 3, BuildPearInfo(0, MemberParamPear()));
        AddGame(atHost, 3, BuildWordMessage(kMsgMemberValue, 0xFF));
        AddGame(atHost, 4, BuildWordMessage(kMsgHostRequest, 1));
        AddGame(atHost, 1, BuildKick());
        write("game_messages", "host.bin", atHost);
        Bytes atGuest{1};
        AddGame(atGuest, 2, BuildSessionInfo(room));
        AddGame(atGuest, 4, BuildSessionInfo(room));
        AddGame(atGuest, 2, BuildBattleInfo(1, NetBattleRecord()));
        AddGame(atGuest, 2, BuildSetCPU(2));
        AddGame(atGuest, 4, BuildKick());
        AddGame(atGuest, 2, BuildRTTCheckResponse(0, 9));
        AddGame(atGuest, 2, BuildAck(kMsgFixedInterimSkipAck, 1));
        write("game_messages", "guest.bin", atGuest);
        // A profile asked for and sent in parts by the stranger (5) the listener is connected
        // to, a part from the host, whom it is not.
        Bytes profile{0};
        std::vector<uint8_t> block(NetSession::LobbyInfo::kProfileBytes, 7);
        AddGame(profile, 5, BuildProfileRequest());
        AddGame(profile, 5, BuildProfilePart(block.data(), block.size(), 0));
        AddGame(profile, 5, BuildProfilePart(block.data(), block.size(), uint32_t(block.size() / 1024 * 1024)));
        AddGame(profile, 2, BuildProfilePart(block.data(), block.size(), 1024));
        write("game_messages", "profile.bin", profile);
    }
    {
        // The profile blocks: a block, then 84-byte history records.
        namespace online = Scene::Common::Online;
        Bytes good(online::kProfileBlockBytes, 0);
        online::ProfileFields f;
        f.changeTime = 1700000000;
        std::memcpy(f.name, u"Peer", sizeof u"Peer");
        f.favourite = 12;
        f.titleId = 40;
        f.dayOfWeek = 3;
        f.timeFrom = 9;
        f.timeTo = 1;
        f.tags[0] = 0;
        f.tags[1] = 5;
        f.tags[2] = 136;
        online::WriteProfileBlock(good.data(), f);
        for (uint8_t i = 0; i < 3; ++i) {
            Bytes record(84, 0);
            record[0] = i & 1;
            record[1] = uint8_t(20 + i);
            record[11] = uint8_t(1 + i);
            record[19] = i != 1;
            record[20] = 'N';
            good.insert(good.end(), record.begin(), record.end());
        }
        write("profile_blocks", "good.bin", good);
        Bytes bad(online::kProfileBlockBytes + 84, 0xFF);
        write("profile_blocks", "bad.bin", bad);
    }
    if (!ok) {
        std::fprintf(stderr, "lan-corpus: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
