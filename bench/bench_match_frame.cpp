// The manager update of one match frame on the match rig: a four-player dodgeball match of
// the made-up characters from the test content set, the match's own key history,
// characters and skills, the rig's fakes for the sequence, camera, collision, effects,
// event items, sound and live commentary. Fast-forward repeats this update up to six times
// in one displayed frame, so one update must stay well under a sixth of a frame. Every
// allocation is counted.
//
// Target: under 1 ms per update on one core, 0 allocations per update.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

void BM_MatchManagerUpdate(benchmark::State& state)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    setup.matchFrame = true;
    chara_rig::CharacterRig rig(setup);
    MainGameWork* work = rig.Game() != nullptr ? rig.Game()->GetWork() : nullptr;
    if (!rig.Ok() || work == nullptr || work->characters == nullptr || work->characters->GetCharacterCount() != 4) {
        state.SkipWithError("the match rig's four characters did not load");
        return;
    }
    rig.SetTracing(false);
    rig.Step();
    for (int32_t player = 0; player < 4; ++player)
        work->keys->GetRecord(player)->enabled = 1;
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        const long before = CountedAllocations().load();
        for (int frame = 0; frame < kFrames; ++frame) {
            // A changing direction and button so the key history and actions work.
            for (int32_t player = 0; player < 4; ++player)
                work->keys->SetRawKey(player, static_cast<uint16_t>(frame % 30 < 15 ? 6 : 4 | 0x10));
            work->UpdateManagers();
        }
        allocations += CountedAllocations().load() - before;
    }
    state.counters["s_per_update"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the manager updates allocated");
}
BENCHMARK(BM_MatchManagerUpdate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
