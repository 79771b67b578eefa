// libFuzzer target: member data as the "lan" back end receives them (DetachedLan,
// LanHarness.h). The input is a member's data section as the wire carries it (a count, then
// keys and values). As the owner of a lobby the peer joined, the back end takes the peer's
// changes of its member data (each key and value of the section sent as its own change); as
// a member of the peer's lobby, it takes the section as the peer's member data in the state
// the owner sends. Then every member's data of every key is read.
#include "LanHarness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_lan::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_lan;
    std::vector<std::string> keys{"", "privatemember"};
    LobbyData read;
    lan::Reader reader(data, size);
    reader.Data(read);
    for (const auto& [key, value] : read)
        keys.push_back(key);
    uint64_t sum = 0;
    {
        Scene owned(Lobby::kOwned);
        for (const auto& [key, value] : read) {
            lan::Writer change;
            change.Text8(key);
            change.Text16(value);
            owned.Control(lan::kSetMemberData, owned.GetLobby(), change.Out());
        }
        // And the section's bytes as one change: key and value read from them as they lie.
        owned.Control(lan::kSetMemberData, owned.GetLobby(), std::vector<uint8_t>(data, data + size));
        owned.Lan().Poll();
        sum += owned.ReadLobby(keys);
    }
    Scene member(Lobby::kPeers);
    lan::Writer name;
    name.Data(LobbyData{{"name", "peer"}});
    member.Control(lan::kState, member.GetLobby(), PeersState(name.Out(), std::vector<uint8_t>(data, data + size)));
    member.Lan().Poll();
    sum += member.ReadLobby(keys);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
