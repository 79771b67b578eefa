// The "lan" back end under garbage and floods while a lobby runs: malformed datagrams to
// the discovery port and to the message port, connections that never finish (or never
// start) their handshake, more of them than the cap, and forged announcements. Afterwards
// the lobby still answers an honest peer, and searchers still find the honest lobby.
#include "support/LanRawPeer.h"
#include "platform/online/OnlineLobby.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

namespace online = plat::online;
namespace lan = plat::online::detail::lan;
using lan_raw::Connection;
using lan_raw::Identity;
using lan_raw::NewIdentity;
using lan_raw::RawPeer;
using lan_test::Deadline;
using lan_test::PumpUntil;
using namespace std::chrono_literals;

std::vector<uint8_t> Junk(std::mt19937& rng, size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = uint8_t(rng());
    return bytes;
}

// ---- garbage to both ports, and connections that never finish ------------------------------

int BusyHost(const lan_test::LanSettings& settings, online::UserId honest)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    Deadline deadline(25s);
    const online::LobbyId lobby = lan_test::CreateLobby(deadline, online::kLobbyPublic, 4);
    if (lobby == 0)
        return 2;
    online::SetLobbyData(lobby, "tag", "busy");
    // The honest peer's message is echoed.
    bool echoed = false;
    if (!PumpUntil(deadline, [&] {
            online::AcceptSessionWithUser(honest);
            online::NetworkingMessage* m = nullptr;
            while (online::ReceiveMessagesOnChannel(0, &m, 1) == 1) {
                if (m->sender == honest)
                    echoed = online::SendMessageToUser(honest, m->Data(), m->Size(), online::kSendReliable, 0) ==
                             online::kResultOk;
                m->Release();
            }
            return echoed;
        }))
        return 3;
    // Everything the strangers sent was seen and dropped.
    if (!PumpUntil(deadline, [&] {
            const lan::Counters c = lan::GetCounters();
            return c.badDatagrams >= 8 && c.badAnnouncements >= 2 && c.overCap >= 1 && c.timedOut >= 1 &&
                   c.protocolErrors >= 1 && c.refusedHandshakes >= 1;
        })) {
        const lan::Counters c = lan::GetCounters();
        std::fprintf(stderr, "counters: datagrams %llu announcements %llu cap %llu late %llu protocol %llu refused %llu\n",
                     (unsigned long long)c.badDatagrams, (unsigned long long)c.badAnnouncements,
                     (unsigned long long)c.overCap, (unsigned long long)c.timedOut,
                     (unsigned long long)c.protocolErrors, (unsigned long long)c.refusedHandshakes);
        return 4;
    }
    if (online::GetNumLobbyMembers(lobby) != 2)
        return 5;
    return 0;
}

int Strangers(const lan_test::LanSettings& settings, const Identity& honestIdentity)
{
    std::mt19937 rng(7);
    lan_raw::Discovery discovery(settings);
    const auto heard = discovery.NextAnnouncement(10s);
    if (!heard)
        return 21;

    // Malformed datagrams to the discovery port.
    const Identity stranger = NewIdentity();
    std::vector<uint8_t> goodAnnouncement = lan_raw::Announcement(stranger, 77, 1, 1000, 4, 1);
    std::vector<std::vector<uint8_t>> datagrams = {
        {},
        {'F', 'L', 'A'},
        Junk(rng, 40),
        Junk(rng, lan::kMaxDatagram),
    };
    auto withHeader = [&](uint16_t protocol, uint16_t kind, size_t extra) {
        lan::Writer w;
        w.Bytes(lan::kMagic, 4);
        w.U16(protocol);
        w.U16(kind);
        w.U64(stranger.User());
        w.Bytes(Junk(rng, extra).data(), extra);
        return w.Out();
    };
    datagrams.push_back(withHeader(lan::kProtocol + 1, lan::kAnnounce, 200)); // another protocol
    datagrams.push_back(withHeader(lan::kProtocol, 99, 10));                  // an unknown kind
    datagrams.push_back(withHeader(lan::kProtocol, lan::kQuery, 1));          // a query with a tail
    datagrams.push_back(withHeader(lan::kProtocol, lan::kAnnounce, 50));      // shorter than the signature
    datagrams.push_back(withHeader(lan::kProtocol, lan::kGone, 500));         // a body of junk
    std::vector<uint8_t> truncated(goodAnnouncement.begin(), goodAnnouncement.end() - 10);
    datagrams.push_back(truncated);
    std::vector<uint8_t> badSignature = goodAnnouncement;
    badSignature[badSignature.size() - 1] ^= 1;
    datagrams.push_back(badSignature);
    std::vector<uint8_t> otherSender = goodAnnouncement;
    otherSender[8] ^= 1; // the sender id is no longer the key's
    datagrams.push_back(otherSender);
    for (int round = 0; round < 3; ++round)
        for (const auto& d : datagrams)
            discovery.Send(d);

    // Junk to the message port, outside ENet's protocol.
    const int udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = heard->host;
    to.sin_port = htons(heard->port);
    for (size_t size : {size_t(1), size_t(4), size_t(64), size_t(1400), size_t(4000), size_t(60000)})
        for (int i = 0; i < 4; ++i) {
            const std::vector<uint8_t> j = Junk(rng, size);
            (void)::sendto(udp, j.data(), j.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
    ::close(udp);

    // Connections that never say a word (more than the cap), one that stops after the hellos,
    // one that sends a large message before any hello, one with a malformed hello.
    RawPeer flood(NewIdentity(), 40);
    std::vector<Connection*> silent;
    for (int i = 0; i < 20; ++i) {
        Connection& c = flood.Connect(heard->host, heard->port);
        c.sendHello = false;
        silent.push_back(&c);
    }
    Connection& half = flood.Connect(heard->host, heard->port);
    half.sendAuth = false;
    Connection& early = flood.Connect(heard->host, heard->port);
    early.sendHello = false;
    Connection& malformed = flood.Connect(heard->host, heard->port);
    malformed.changeHello = [](std::vector<uint8_t>& hello) { hello.resize(hello.size() / 2); };
    if (!flood.PumpUntil(5s, [&] { return early.connected || early.disconnected; }))
        return 22;
    flood.SendRaw(early, 0, std::vector<uint8_t>(10000, 0x55));
    flood.Pump(300ms);

    // An honest peer gets in while the silent ones still hang around.
    RawPeer honest(honestIdentity);
    Connection* c = nullptr;
    {
        Connection& h = honest.Connect(heard->host, heard->port);
        if (!honest.PumpUntil(5s, [&] {
                flood.Pump(1ms);
                return h.peerConfirmed || h.disconnected;
            }) ||
            !h.peerConfirmed)
            return 23;
        c = &h;
    }
    honest.SendSealed(*c, lan::kControlChannel, lan_raw::Control(lan::kJoin, heard->lobby));
    const std::vector<uint8_t> hello = {'h', 'e', 'l', 'l', 'o'};
    honest.SendSealed(*c, 0, hello);
    bool back = false;
    if (!honest.PumpUntil(8s, [&] {
            flood.Pump(1ms);
            for (const auto& [channel, m] : c->opened)
                back = back || (channel == 0 && m == hello);
            return back;
        }))
        return 24;
    // Every stranger's connection ends: refused, evicted or timed out.
    if (!flood.PumpUntil(8s, [&] {
            honest.Pump(1ms);
            for (Connection* s : silent)
                if (!s->disconnected)
                    return false;
            return half.disconnected && early.disconnected && malformed.disconnected;
        }))
        return 25;
    honest.PumpUntil(10s, [&] { return c->disconnected; });
    return 0;
}

TEST(OnlineLanFlood, GarbageAndStalledConnectionsAreDroppedAndHonestPeersStillServed)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    const Identity honest = NewIdentity();
    lan_test::ExpectBothPass({"host", [&] { return BusyHost(settings, honest.User()); }},
                             {"strangers", [&] { return Strangers(settings, honest); }}, 40s);
}

// ---- forged announcements ---------------------------------------------------------------

int Searcher(const lan_test::LanSettings& settings, online::UserId honest, online::UserId spammer)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    struct Listed {
        std::optional<online::LobbyMatchList> result;
        void On(const online::LobbyMatchList& r, bool) { result = r; }
    } listed;
    online::CallResult<Listed, online::LobbyMatchList> call;
    Deadline deadline(20s);
    bool foundHonest = false;
    int rounds = 0;
    while (rounds < 3 && !deadline.Passed()) {
        listed.result.reset();
        call.Set(online::RequestLobbyList(), &listed, &Listed::On);
        if (!PumpUntil(deadline, [&] { return listed.result.has_value(); }))
            return 2;
        size_t ofSpammer = 0;
        for (uint32_t i = 0; i < listed.result->lobbiesMatching; ++i) {
            const online::LobbyId id = online::GetLobbyByIndex(int32_t(i));
            const online::UserId owner = online::GetLobbyOwner(id);
            if (owner == honest && online::GetLobbyData(id, "tag") == "honest")
                foundHonest = true;
            else if (owner == spammer)
                ++ofSpammer;
            else
                return 3; // a forged announcement made it into the list
        }
        if (ofSpammer > 4)
            return 4;
        if (foundHonest)
            ++rounds;
    }
    if (!foundHonest)
        return 5;
    if (lan::GetCounters().badAnnouncements < 300)
        return 6;
    return 0;
}

int Forger(const lan_test::LanSettings& settings, const Identity& honest, const Identity& spammer)
{
    lan_raw::Discovery discovery(settings);
    std::mt19937 rng(11);
    const uint64_t honestLobby = plat::online::detail::MakeLobbyId(0x7777);
    uint64_t sequence = 1000;
    const Deadline deadline(6s);
    while (!deadline.Passed()) {
        ++sequence;
        discovery.Send(lan_raw::Announcement(honest, honestLobby, sequence, 1000, 4, 1, {{"tag", "honest"}}));
        // The honest lobby's id under another owner: ignored while the owner's stands.
        discovery.Send(lan_raw::Announcement(spammer, honestLobby, sequence + 5, 1000, 4, 1, {{"tag", "honest"}}));
        // One identity with many lobbies.
        for (uint32_t i = 0; i < 300; ++i)
            discovery.Send(lan_raw::Announcement(spammer, plat::online::detail::MakeLobbyId(0x10000 + i), sequence,
                                                 1000, 4, 1));
        // Signatures that do not hold, under made-up owners.
        for (uint32_t i = 0; i < 300; ++i) {
            std::vector<uint8_t> forged =
                lan_raw::Announcement(spammer, plat::online::detail::MakeLobbyId(0x20000 + i), sequence, 1000, 4, 1);
            const uint64_t owner = honest.User() + 1 + i;
            for (int b = 0; b < 8; ++b)
                forged[8 + size_t(b)] = uint8_t(owner >> (8 * b));
            forged[forged.size() - 1 - (rng() % 64)] ^= 1;
            discovery.Send(forged);
        }
        std::this_thread::sleep_for(150ms);
    }
    return 0;
}

TEST(OnlineLanFlood, ForgedAnnouncementsNeverFillTheList)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    const Identity honest = NewIdentity(), spammer = NewIdentity();
    lan_test::ExpectBothPass({"searcher", [&] { return Searcher(settings, honest.User(), spammer.User()); }},
                             {"forger", [&] { return Forger(settings, honest, spammer); }}, 30s);
}

} // namespace
