// One match frame of the characters: the four made-up characters and their four partners
// (the eating race, so every update variant but the survival run's runs), loaded in the
// character rig from the built test content set and updated 600 frames with pads pressed
// by the bench. Every allocation is counted: the updates must make none.
//
// Target: under 0.25 ms per frame on one core, 0 allocations per frame.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "platform/Input.h"
#include "support/CharacterRig.h"

namespace {

// Pads 0 and 2 move and press buttons, in a pattern that repeats every 60 frames.
void SetPads(int frame)
{
    using namespace plat::input;
    const int t = frame % 60;
    PadState first, second;
    first.buttons = t < 50 ? kPadDpadRight : 0;
    if (t < 10)
        first.buttons |= kPadA;
    if (t >= 20 && t < 40)
        second.buttons = kPadDpadLeft | kPadB | kPadLeftShoulder;
    SetHeadlessPad(0, first);
    SetHeadlessPad(2, second);
}

void BM_MatchCharacterFrames(benchmark::State& state)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    chara_rig::CharacterRig rig(setup);
    if (!rig.Ok() || rig.Manager().GetCharacterCount() != 4 || rig.Partner(3) == nullptr) {
        state.SkipWithError("the four characters and partners did not load");
        return;
    }
    rig.SetTracing(false);
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            SetPads(frame);
            const long before = CountedAllocations().load();
            rig.Manager().Update();
            allocations += CountedAllocations().load() - before;
        }
    }
    state.counters["s_per_frame"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the character updates allocated");
}
BENCHMARK(BM_MatchCharacterFrames)->Unit(benchmark::kMillisecond);

// The movement scenario of the character tests, four runners in the race on the rig's
// floor: pad 0 runs, dashes (A at 20), guards (X 45..59), jumps (B at 70), air-dashes (A at
// 74) and changes lane (down at 130); pads 1 and 2 run and jump or dash, pad 3 runs left.
// The pads are set headless (a script's steps would allocate). Same target: under 0.25 ms
// per frame, no allocation in the frames.
void SetMovementPads(int frame)
{
    using namespace plat::input;
    auto within = [frame](int from, int to) { return frame >= from && frame < to; };
    PadState pads[4];
    pads[0].buttons = kPadDpadRight;
    if (within(20, 22) || within(74, 76))
        pads[0].buttons |= kPadA;
    if (within(45, 60))
        pads[0].buttons |= kPadX;
    if (within(70, 72))
        pads[0].buttons |= kPadB;
    if (within(130, 132))
        pads[0].buttons |= kPadDpadDown;
    pads[1].buttons = kPadDpadRight | (within(40, 42) ? kPadB : 0);
    pads[2].buttons = kPadDpadRight | (within(90, 92) ? kPadA : 0);
    pads[3].buttons = kPadDpadLeft;
    for (int pad = 0; pad < 4; ++pad)
        SetHeadlessPad(pad, pads[pad]);
}

void BM_MovementScenarioFrames(benchmark::State& state)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRun;
    chara_rig::CharacterRig rig(setup);
    if (!rig.Ok() || rig.Manager().GetCharacterCount() != 4) {
        state.SkipWithError("the four characters did not load");
        return;
    }
    rig.AddFloorContact();
    rig.SetTracing(false);
    constexpr int kFrames = 180;
    long allocations = 0;
    for (auto _ : state) {
        for (int frame = 1; frame <= kFrames; ++frame) {
            SetMovementPads(frame);
            const long before = CountedAllocations().load();
            rig.Step();
            allocations += CountedAllocations().load() - before;
        }
    }
    state.counters["s_per_frame"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the movement frames allocated");
}
BENCHMARK(BM_MovementScenarioFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
