// libFuzzer target: the live commentary's lines ("Live.json" of the live commentary package,
// read by the match and by the result scenes) as the commentary loads them, then every cue
// the file names asked for and played through, and every word looked up.
#include "FuzzHarness.h"

#include <nlohmann/json.hpp>
#include <set>

#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    game_LiveManagerRemake live;
    live.Init();
    uint64_t sum = 0;
    if (live.LoadLines(reinterpret_cast<const char*>(bytes.get()), size)) {
        live.SetMode(1);
        // The cues are the entries' IDs, as the file spells them (an object of entries reads
        // the same as an array).
        std::set<int32_t> cues = {0, 2500};
        const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
        for (const nlohmann::json& entry : document)
            if (entry.is_object() && entry.contains("ID") && entry["ID"].is_number_integer() && cues.size() < 24)
                cues.insert(entry["ID"].get<int32_t>());
        for (int32_t cue : cues)
            for (int32_t player = -1; player < 4; ++player) {
                live.RequestCue(cue, player, 30, 0);
                for (int32_t frame = 0; frame < 40; ++frame)
                    live.Update();
                live.ShowWholeText();
                sum += live.GetTextLength() + uint32_t(live.GetCurrent().line.ID);
                live.Stop();
            }
        for (int32_t kind = 9; kind <= 62; ++kind)
            for (int32_t value = -1; value <= 4; ++value)
                sum += uint32_t(live.FindWord(kind, value));
    }
    sum += live.GetLineCount();
    live.Release();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
