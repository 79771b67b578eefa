// The item pool through busy frames: 32 dodgeballs in flight on special shots that weave and
// lay afterimage trails, each with its attack effect handed out by a recording effect pool,
// updated once per frame during play. Every allocation is counted: a frame must make none.
//
// Target: at most 0.1 ms per frame on one core, 0 allocations per frame.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterFakes.h"

namespace {

// A weaving shot for every thrower: one long Data step, a wide swing.
bool WeavingShot(int32_t, int32_t, ItemShotRecord* out)
{
    *out = ItemShotRecord{};
    out->stepCount = 1;
    out->steps[0] = {ItemShotRecord::kWallXY, 100, 1, 30000, 2, ItemShotRecord::kNoAim};
    out->exParams[0] = 50;
    out->exParams[1] = 200;
    out->buyoBuyoMin = 128;
    out->buyoBuyoRate = 64;
    return true;
}

// Effects handed out without drawing anything: the items keep and stop their handles.
class QuietEffects : public game_EffectManager {
public:
    EffectObjectBase* PlayEffect(const EffectPlayRequest&) override
    {
        return reinterpret_cast<EffectObjectBase*>(&handles[(next++) % 64]);
    }
    void StopEffect(EffectObjectBase*) override {}
    void ChangeEffectAnim(EffectObjectBase*, const char*, int32_t) override {}
    char handles[64] = {};
    int next = 0;
};

void BM_ItemsInFlight(benchmark::State& state)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const int32_t savedType = hub->GetMatchGameType();
    hub->SetGameType(kGameTypeRedorore);
    chara_test::FakeSequence sequence;
    QuietEffects effects;
    hub->SetSequenceManager(&sequence);
    hub->SetEffectManager(&effects);
    SetItemShotRecordSource(WeavingShot);
    game_ItemManager items;
    items.Init();
    hub->SetItemManager(&items);
    auto launchAll = [&] {
        for (int32_t i = 0; i < game_ItemManager::kSlots; ++i) {
            gameItemSlot* ball = static_cast<gameItemSlot*>(items.GetItemAt(i));
            if (ball == nullptr)
                continue;
            ball->SetHolder(i & 3);
            const float at[3] = {-6.0f + 0.3f * static_cast<float>(i), 1.0f, -2.0f + 0.1f * static_cast<float>(i)};
            const float v[3] = {0.02f, 0.0f, 0.01f};
            ball->Launch(9, at, v, 30000, 1, 0, 0);
            ball->SetTarget(-1);
            ball->SetShotPower(80.0f);
            ball->StartAfterimages();
        }
    };
    for (int32_t i = 0; i < game_ItemManager::kSlots; ++i) {
        const float at[3] = {};
        items.CreateItem(item_dodgeball, at);
    }
    launchAll();
    int64_t frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = CountedAllocations().load();
        items.Update();
        allocations += CountedAllocations().load() - before;
        if (++frames % 1000 == 0) {
            state.PauseTiming();
            launchAll();
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("a frame allocated");
    items.Release();
    hub->SetItemManager(nullptr);
    hub->SetSequenceManager(nullptr);
    hub->SetEffectManager(nullptr);
    SetItemShotRecordSource(nullptr);
    hub->SetGameType(savedType);
}
BENCHMARK(BM_ItemsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
