// libFuzzer target: lobby data as the "lan" back end receives them (DetachedLan,
// LanHarness.h). The input is a lobby's data section as the wire carries it (a count, then
// keys and values). It arrives in the peer's signed announcement (then every key is read,
// and the search filters of each comparison read its values as numbers), and as the data
// of the peer's lobby in the state its owner sends the back end (the join's reply and a
// later state).
#include "LanHarness.h"

#include "platform/online/OnlineLobbyBackend.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_lan::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_lan;
    using plat::online::detail::NumericFilter;
    // The keys the section names, as the back end's own reader takes them.
    std::vector<std::string> keys{"", "name"};
    LobbyData read;
    lan::Reader reader(data, size);
    const bool whole = reader.Data(read) && reader.AtEnd();
    for (const auto& [key, value] : read)
        keys.push_back(key);
    uint64_t sum = whole;

    Scene scene(Lobby::kPeers);
    auto& lobbies = scene.Lan().Lobbies();
    const std::vector<uint8_t> body = AnnouncementBody(2, data, size, 2);
    const std::vector<uint8_t> datagram = scene.Lan().PeerDatagram(lan::kAnnounce, body.data(), body.size());
    scene.Lan().Datagram(datagram.data(), datagram.size());
    for (const std::string& key : keys) {
        const std::string value = lobbies.GetLobbyData(PeersLobby(), key);
        const int32_t number = plat::online::detail::LobbyValueAsInt(value);
        for (int32_t comparison = -2; comparison <= 3; ++comparison)
            sum += plat::online::detail::PassesFilters(read, {NumericFilter{key, number, comparison}}) +
                   plat::online::detail::PassesFilters(read, {NumericFilter{key, 7, comparison}});
    }
    // The owner's state with these data (the join was answered with other data).
    scene.Control(lan::kState, scene.GetLobby(), PeersState(std::vector<uint8_t>(data, data + size), {}));
    scene.Lan().Poll();
    sum += scene.ReadLobby(keys);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
