// libFuzzer target: the peer messages of each channel as the "lan" back end receives them
// once opened (DetachedLan, LanHarness.h), in a scene the first byte picks (no lobby, the
// back end's lobby the peer joined, the peer's lobby the back end joined). Then messages,
// each [channel][length, 2 bytes][bytes]: on channel 3 the lobby protocol (a lobby id of 0
// is the scene's lobby), on channels 0-2 the game's messages, which go on as the game takes
// them: into the message buffer and to the online service's own messages. After each
// message the back end polls; at the end the lobby is read as the game reads it.
#include "LanHarness.h"

#include "QXLib/Online/NetMessageBuffer.h"
#include "zel/application/Online.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_lan::Initialize();
    NetMessageBuffer::GetInstance().Initialize(0x80000, 0x80000, 0);
    return 0;
}

namespace {

// What the game does with the messages the back end received on the game channels.
uint64_t TakeGameMessages(plat::online::detail::LobbyBackend& lobbies)
{
    static uint8_t out[0x80000];
    uint64_t sum = 0;
    NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
    for (int32_t channel = 0; channel < 3; ++channel) {
        plat::online::NetworkingMessage* messages[16];
        for (int32_t n; (n = lobbies.ReceiveMessagesOnChannel(channel, messages, 16)) > 0;) {
            for (int32_t i = 0; i < n; ++i) {
                plat::online::NetworkingMessage* m = messages[i];
                buffer.PushArrived(m->Data(), m->Size(), NetMessageHeader::ForUser(m->sender));
                sum += zel::application::HandlePeerMessage(m->sender, m->Data(), m->Size());
                m->Release();
            }
        }
    }
    NetMessageHeader header;
    while (uint32_t length = buffer.PopReceive(out, sizeof out, header))
        sum += length + NetMessageBuffer::DataKind(out);
    buffer.ClearReceive();
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_lan;
    if (size == 0)
        return 0;
    Scene scene(Lobby(data[0] % 3));
    auto& lobbies = scene.Lan().Lobbies();
    lobbies.AcceptSessionWithUser(scene.Lan().Peer());
    uint64_t sum = 0;
    for (size_t at = 1; at + 3 <= size;) {
        const uint8_t channel = data[at] % 4;
        const size_t length = std::min<size_t>(data[at + 1] | size_t(data[at + 2]) << 8, size - at - 3);
        scene.Message(channel, std::vector<uint8_t>(data + at + 3, data + at + 3 + length));
        at += 3 + length;
        scene.Lan().Poll();
        sum += TakeGameMessages(lobbies);
    }
    sum += scene.ReadLobby({"name", "privatemember", "version", ""});
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
