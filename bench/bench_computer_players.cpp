// Four computer players thinking, one frame at a time, on the four made-up characters of the
// character rig with the test content's packages (content/test/src/AI): the race's rule while
// the runners run along the course, and the ball games' rules while the players walk about a
// court and a ball is held, thrown and lies free in turn. Every allocation is counted: the
// frames must make none.
//
// Target: under 0.1 ms per frame (the four players' thinking) on one core, 0 allocations per
// frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AIPackageBench.h"
#include "CountedAllocations.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Basket.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

// The per-frame counters of a benchmark over kFrames frames.
void Report(benchmark::State& state, int frames, long allocations)
{
    state.counters["s_per_frame"] = benchmark::Counter(double(state.iterations()) * frames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the computer players allocated");
}

void BM_RaceComputerPlayers(benchmark::State& state)
{
    chara_rig::RigSetup setup;
    for (bool& remote : setup.remote)
        remote = true;
    chara_rig::CharacterRig rig(setup);
    if (!rig.Ok() || !bench_ai::FillPackage(kGameTypeRun)) {
        state.SkipWithError("the rig or the race's package did not load");
        return;
    }
    for (int32_t p = 0; p < 4; ++p)
        GetGameState()->matchPlayers[p].computerGrade = p;
    rig.SetTracing(false);
    game_AIRule_Run rule;
    rule.LoadRuleData();
    rule.LoadParam();
    rule.Reset();
    for (int32_t p = 0; p < 4; ++p) {
        rig.Character(p)->SetRunStatus(1);
        rig.Character(p)->SetPosition(CharacterVec3{-6.0f, 0.0f, -1.875f + 1.25f * static_cast<float>(p)});
    }
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            // The runners move on along the course as if they ran.
            for (int32_t p = 0; p < 4; ++p) {
                CharacterVec3 at = *rig.Character(p)->GetPosition();
                at.x = -6.0f + 0.13f * static_cast<float>(frame);
                rig.Character(p)->SetPosition(at);
            }
            const long before = CountedAllocations().load();
            rule.UpdatePlayers();
            allocations += CountedAllocations().load() - before;
        }
    }
    Report(state, kFrames, allocations);
    bench_ai::FreePackage();
}
BENCHMARK(BM_RaceComputerPlayers)->Unit(benchmark::kMillisecond);

// A ball as the ball games' rules read it, moved by the benchmark.
class BenchBall : public gameItem {
public:
    void SetActive(int32_t) override {}
    int32_t GetKind() const override { return kind; }
    bool IsHeld() const override { return holder < 4; }
    bool IsThrown() const override { return holder >= 4 && holder < 8; }
    int32_t GetOwnerPlayer() const override { return holder < 8 ? holder & 3 : -1; }
    int32_t GetState() const override { return holder >= 4 && holder < 8 ? 26 : 0; }
    int32_t GetThrowTarget() const override { return IsThrown() ? (holder + 1) & 3 : -1; }
    bool GetPosition(float out[3]) const override
    {
        out[0] = position[0], out[1] = position[1], out[2] = position[2];
        return true;
    }
    float* GetMoveVector() override { return velocity; }
    void GetSize(float out[3]) const override { out[0] = out[1] = out[2] = 0.6f; }
    int32_t kind = 12, holder = 8;
    float position[3] = {}, velocity[3] = {0.1f, 0.0f, 0.0f};
};

// The ball games' rules (range 0: the game type) over 600 frames in which the players walk
// circles about the court while the ball goes from free to held to thrown every 50 frames.
void BM_BallGameComputerPlayers(benchmark::State& state)
{
    const int32_t type = static_cast<int32_t>(state.range(0));
    chara_rig::RigSetup setup;
    setup.gameType = type;
    for (bool& remote : setup.remote)
        remote = true;
    chara_rig::CharacterRig rig(setup);
    if (!rig.Ok() || !bench_ai::FillPackage(type)) {
        state.SkipWithError("the rig or the package did not load");
        return;
    }
    for (int32_t p = 0; p < 4; ++p)
        GetGameState()->matchPlayers[p].computerGrade = p;
    rig.SetTracing(false);
    std::unique_ptr<game_AIRule_Base> rule;
    if (type == kGameTypeBasket)
        rule = std::make_unique<game_AIRule_Basket>();
    else
        rule = std::make_unique<game_AIRule_Dodge>();
    rule->Reset();
    rule->LoadRuleData();
    rule->LoadParam();
    BenchBall balls[2];
    balls[1].kind = 11;
    rig.sequence.ball = &balls[0];
    rig.sequence.dodgeBalls = {&balls[0], &balls[1]};
    rig.sequence.phaseFrame = 10;
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            rig.sequence.GetState()->subPhaseFrames = frame;
            const float t = 0.01f * static_cast<float>(frame);
            for (int32_t p = 0; p < 4; ++p) {
                const float a = t + 1.57f * static_cast<float>(p);
                rig.Character(p)->SetPosition(CharacterVec3{4.0f * std::cos(a), 0.0f, 2.0f * std::sin(a)});
            }
            for (BenchBall& b : balls) {
                b.holder = (frame / 50) % 3 == 0 ? 8 : ((frame / 50) % 3 == 1 ? frame / 150 % 4 : 4 + frame / 150 % 4);
                b.position[0] = std::cos(t * 3.0f) * 5.0f;
            }
            const long before = CountedAllocations().load();
            rule->UpdatePlayers();
            allocations += CountedAllocations().load() - before;
        }
    }
    Report(state, kFrames, allocations);
    bench_ai::FreePackage();
}
BENCHMARK(BM_BallGameComputerPlayers)->Arg(kGameTypeRedorore)->Arg(kGameTypeBasket)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
