// libFuzzer target: the "lan" back end's sealing as whole messages arrive (DetachedLan,
// LanHarness.h): the peer's packets as ENet hands them over, before and after the handshake.
// The first byte: bit 0 the handshake ran whole (else the packets are the peer's part of the
// handshake), bit 1 who dialled, bit 2 the peer's honest hello goes first (so that its auth
// is what the input says). Then packets, each [op][channel][length, 2 bytes][bytes]: after
// the handshake op 0 delivers the bytes as they are; 1 seals them with the peer's session;
// 2 delivers the last sealed message again (a replay); 3 seals them and changes one byte on
// the way; ops 4-7 do the same after sealing (and losing) op / 4 further messages, which
// moves the counters past the receive window.
#include "LanHarness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_lan::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_lan;
    if (size == 0)
        return 0;
    const bool connected = data[0] & 1;
    const bool dialled = data[0] & 2;
    lan::DetachedLan link(Own(), Peer());
    if (connected) {
        if (!link.Connect(dialled))
            std::abort();
    } else {
        link.Begin(dialled);
        if (data[0] & 4) {
            const std::vector<uint8_t> hello = link.PeerHello();
            link.Packet(lan::kControlChannel, hello.data(), hello.size());
        }
    }
    std::vector<uint8_t> last;
    for (size_t at = 1; at + 4 <= size;) {
        const uint8_t op = data[at];
        const uint8_t channel = data[at + 1];
        const size_t length = std::min<size_t>(data[at + 2] | size_t(data[at + 3]) << 8, size - at - 4);
        std::vector<uint8_t> bytes(data + at + 4, data + at + 4 + length);
        at += 4 + length;
        if (!connected || (op & 3) == 0) {
            link.Packet(channel, bytes.data(), bytes.size());
            continue;
        }
        for (uint8_t skipped = 0; skipped < op / 4 && skipped < 64; ++skipped)
            link.Seal(channel, bytes.data(), bytes.size());
        if ((op & 3) != 2)
            last = link.Seal(channel, bytes.data(), bytes.size());
        std::vector<uint8_t> sent = last;
        if ((op & 3) == 3 && !sent.empty())
            sent[(bytes.empty() ? 0 : bytes[0]) % sent.size()] ^= 0x20;
        link.Packet(channel % 4, sent.data(), sent.size());
    }
    link.Poll();
    const lan::Counters counters = link.GetCounters();
    fuzz_harness::Sink(counters.unopened + counters.replayed + counters.refusedHandshakes + counters.protocolErrors +
                       uint64_t(link.IsConnected()));
    fuzz_harness::EndInput();
    return 0;
}
