// The match HUD of a four-player match of each ball and race type: one frame is the HUD
// controller's update (slots, gauge table, per-player words), the scene group's script step
// and the draw of every HUD object with its draw callbacks into the recording device. The
// HUD runs on the test content's scripts (content/test/src/scene/maingame.fls) with the main
// element, score, live, countdown and result board requested, over the rig's made-up
// characters.
//
// Target: at most 1 ms per frame on one core ("s_per_frame").
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MatchHudBench.h"
#include "SpriteFrame.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "scene/ScriptCompiler.h"
#include "support/CharacterRig.h"

namespace {

void BM_MatchHudFrame(benchmark::State& state)
{
    const int32_t type = static_cast<int32_t>(state.range(0));
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    FontManager::GetInstance()->Init(1024, 4);
    QX_CRenderController controller(sprites.renderer);
    chara_rig::RigSetup setup;
    setup.gameType = type;
    chara_rig::CharacterRig rig(setup);
    if (!rig.Ok()) {
        state.SkipWithError("the rig's characters did not load");
        return;
    }
    rig.SetTracing(false);
    std::string why;
    if (!bench_hud::StartHud(type, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    MainGameHud& hud = MainGameHud::GetInstance();
    auto frame = [&] {
        hud.Update();
        objects.UpdateObjects(0);
        objects.DrawObjects(0);
        controller.Update();
        FontManager::GetInstance()->ClearText();
    };
    frame();
    constexpr int kFrames = 120;
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i)
            frame();
    state.counters["s_per_frame"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    bench_hud::EndHud();
}
BENCHMARK(BM_MatchHudFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
