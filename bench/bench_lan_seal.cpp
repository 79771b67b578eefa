// The cost of the LAN back end's sealing and handshake.
//
// - Traffic: 60 frames of four peers' traffic (each peer sends one 1,200-byte message to each
//   of the other three every frame: 720 messages) through ENet over loopback, unsealed and
//   sealed (seal before sending, open after receiving). The sealed run should cost less than
//   1.1 times the unsealed one.
// - SealOpen: the same 720 messages sealed and opened without the network.
// - Handshake: two ENet hosts on loopback from the connect to both sides' confirms, with the
//   slow digest of the peer's id on each side (a peer met for the first time); under 50 ms.
#include <benchmark/benchmark.h>

#include <enet/enet.h>

#include "platform/online/OnlineHandshake.h"
#include "platform/online/OnlineIdentity.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using plat::online::detail::Handshake;
using plat::online::detail::Identity;
using plat::online::detail::Session;
using plat::online::detail::UserIdOfKey;

constexpr int kFrames = 60;
// Four senders with three receivers each make 12 messages a frame, 720 an iteration and 864,000
// bytes before sealing. The traffic runs send them all over the one link from a to b.
constexpr int kMessagesPerFrame = 4 * 3;
constexpr size_t kMessageSize = 1200;

// Ties ENet's start and shutdown to a scope. Declared ahead of the hosts, it starts before they
// are made and stops after they are destroyed.
struct Enet {
    Enet() { enet_initialize(); }
    ~Enet() { enet_deinitialize(); }
};

ENetHost* MakeHost()
{
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system pick a free one, which ENet then writes into the host's address, so
    // the other side can connect to &host->address. The host takes 4 peers and 4 channels without
    // bandwidth limits.
    address.port = 0;
    return enet_host_create(&address, 4, 4, 0, 0);
}

// Services both hosts until `until` holds.
template <class F>
void PumpBoth(ENetHost* a, ENetHost* b, F&& handle, const std::function<bool()>& until)
{
    // The zero timeouts make this spin instead of sleep, so no idle wait is added to the measured
    // time. The condition is tested only after both queues are drained. The handler owns each
    // received packet and must destroy it.
    while (!until()) {
        ENetEvent event;
        while (enet_host_service(a, &event, 0) > 0)
            handle(a, event);
        while (enet_host_service(b, &event, 0) > 0)
            handle(b, event);
    }
}

// Two connected hosts with a session per side (made without the wire: the traffic
// benchmarks measure messages, not the handshake).
struct Pair {
    Enet enet;
    ENetHost* a = MakeHost();
    ENetHost* b = MakeHost();
    ENetPeer* aToB = nullptr;
    Session sa, sb;

    Pair()
    {
        Identity ia, ib;
        ia.Generate();
        ib.Generate();
        // Each side takes the other's hello before TakeSession; the auth step is left out. The two
        // sessions then belong together: what sa seals, sb opens.
        Handshake ha(ia, true, 1), hb(ib, false, 2);
        hb.TakeHello(ha.Hello().data(), ha.Hello().size());
        ha.TakeHello(hb.Hello().data(), hb.Hello().size());
        sa = ha.TakeSession();
        sb = hb.TakeSession();
        aToB = enet_host_connect(a, &b->address, 4, 0);
        bool up = false;
        PumpBoth(
            a, b,
            [&](ENetHost* h, const ENetEvent& e) {
                if (e.type == ENET_EVENT_TYPE_CONNECT && h == a)
                    up = true;
            },
            [&] { return up; });
    }
    ~Pair()
    {
        enet_host_destroy(a);
        enet_host_destroy(b);
    }
};

void Traffic(benchmark::State& state, bool sealed)
{
    Pair pair;
    const std::vector<uint8_t> message(kMessageSize, 0x5A);
    std::vector<uint8_t> opened;
    int64_t received = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (int m = 0; m < kMessagesPerFrame; ++m) {
                // The unsealed run copies the message into a fresh vector too, so both runs pay
                // for building one.
                const std::vector<uint8_t> bytes = sealed ? pair.sa.Seal(0, message.data(), message.size()) : message;
                // ENet copies the bytes into the packet, so the vector may go at the end of the
                // pass; once queued, the packet is ENet's to free.
                ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
                enet_peer_send(pair.aToB, 0, packet);
            }
            enet_host_flush(pair.a);
            int got = 0;
            PumpBoth(
                pair.a, pair.b,
                [&](ENetHost*, const ENetEvent& e) {
                    if (e.type != ENET_EVENT_TYPE_RECEIVE)
                        return;
                    // Reliable packets on one channel arrive in the order they were sealed, and
                    // Open gets the same channel number, 0, that Seal was given.
                    if (sealed)
                        pair.sb.Open(e.channelID, e.packet->data, e.packet->dataLength, opened);
                    benchmark::DoNotOptimize(e.packet->data[0]);
                    enet_packet_destroy(e.packet);
                    ++got;
                },
                [&] { return got == kMessagesPerFrame; });
            received += got;
        }
    }
    state.SetItemsProcessed(received);
}

void BM_TrafficUnsealed(benchmark::State& state) { Traffic(state, false); }
void BM_TrafficSealed(benchmark::State& state) { Traffic(state, true); }
BENCHMARK(BM_TrafficUnsealed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrafficSealed)->Unit(benchmark::kMillisecond);

void BM_SealOpen(benchmark::State& state)
{
    Pair pair;
    const std::vector<uint8_t> message(kMessageSize, 0x5A);
    std::vector<uint8_t> opened;
    for (auto _ : state) {
        for (int i = 0; i < kFrames * kMessagesPerFrame; ++i) {
            const std::vector<uint8_t> sealed = pair.sa.Seal(0, message.data(), message.size());
            pair.sb.Open(0, sealed.data(), sealed.size(), opened);
        }
        benchmark::DoNotOptimize(opened.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames * kMessagesPerFrame);
}
BENCHMARK(BM_SealOpen)->Unit(benchmark::kMillisecond);

void BM_Handshake(benchmark::State& state)
{
    Enet enet;
    // The identities are made once, outside the loop, so generating them is not timed.
    Identity ia, ib;
    ia.Generate();
    ib.Generate();
    ENetHost* a = MakeHost();
    ENetHost* b = MakeHost();
    for (auto _ : state) {
        std::unique_ptr<Handshake> ha, hb;
        std::unique_ptr<Session> sa, sb;
        bool confirmedA = false, confirmedB = false;
        ENetPeer* peer = enet_host_connect(a, &b->address, 4, 0);
        auto send = [](ENetPeer* p, const std::vector<uint8_t>& bytes) {
            enet_peer_send(p, 3, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        };
        ENetPeer* bPeer = nullptr;
        PumpBoth(
            a, b,
            [&](ENetHost* h, const ENetEvent& e) {
                const bool isA = h == a;
                auto& hs = isA ? ha : hb;
                auto& session = isA ? sa : sb;
                // ENet reports the connection before any packet from it, so the handshake exists
                // by the time the receive branch uses it.
                if (e.type == ENET_EVENT_TYPE_CONNECT) {
                    if (!isA)
                        bPeer = e.peer;
                    hs = std::make_unique<Handshake>(isA ? ia : ib, isA, 1);
                    send(e.peer, hs->Hello());
                } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    // A side tells its packets apart by order alone: the first is the hello,
                    // answered with auth; the second is the auth, answered with a sealed confirm;
                    // the third marks the side confirmed. Reliable sending on channel 3, the
                    // highest of the four, keeps that order.
                    if (!hs->HasPeerHello()) {
                        hs->TakeHello(e.packet->data, e.packet->dataLength);
                        send(e.peer, hs->Auth());
                    } else if (!session) {
                        // The digest runs only after the auth is accepted, and comparing its
                        // result with 0 keeps its cost in the round.
                        if (hs->TakeAuth(e.packet->data, e.packet->dataLength) && UserIdOfKey(hs->PeerKey()) != 0) {
                            session = std::make_unique<Session>(hs->TakeSession());
                            const uint8_t confirm = 10;
                            send(e.peer, session->Seal(3, &confirm, 1));
                        }
                    } else {
                        (isA ? confirmedA : confirmedB) = true;
                    }
                    enet_packet_destroy(e.packet);
                }
            },
            [&] { return confirmedA && confirmedB; });
        // Drops the link on both sides without waiting for events, so each round starts with free
        // peer slots; a host has only four.
        enet_peer_disconnect_now(peer, 0);
        if (bPeer)
            enet_peer_reset(bPeer);
    }
    enet_host_destroy(a);
    enet_host_destroy(b);
}
BENCHMARK(BM_Handshake)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
