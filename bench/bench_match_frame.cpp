// The manager update of one match frame on the match rig: a four-player dodgeball match of
// the made-up characters from the test content set, the match's own key history,
// characters and skills, the rig's fakes for the sequence, camera, collision, effects,
// event items, sound and live commentary. Fast-forward repeats this update up to six times
// in one displayed frame, so one update must stay well under a sixth of a frame. Every
// allocation is counted.
//
// BM_ComputerMatchFrame is the same update in play of a four-computer match of each game
// type (grades 3, 2, 1, 0, or all four at one grade) with the match's own sequence, the game
// type's rule and computer players on the test content's packages (the rig's fakes for
// camera, collision, effects, event items and items). BM_ComputerMatchDrawVsSprites is the
// CPU side of drawing a frame of that match into the recording device.
// BM_ComputerMatchWholeFrameVsSprites is the whole frame without drawing: the same update with
// the match's own effects and event items, then the HUD's update;
// BM_ComputerMatchWholeFrameDrawVsSprites the CPU side of drawing that whole frame.
//
// BM_SurvivalFrameVsSprites is a survival run's own per-frame work on the character rig's
// runner: 64 active bullets of mixed kinds (refilled as they end), 128 falling pick-ups, 40
// registered enemies on the stage, the bullet pool's and the pick-ups' steps and the
// collision manager's bullet passes, against the same sprite frame ("survival_ratio", at most
// 0.45 like the whole update).
//
// Target: under 1 ms per update on one core, 0 allocations per update; on a busy machine the
// four-computer update at most 0.45 of the renderer's 10,000-sprite frame measured in the
// same run (BM_ComputerMatchFrameVsSprites), its draw at most 3 ms on one core and at most
// 1.3 of that sprite frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AIPackageBench.h"
#include "MatchHudBench.h"
#include "SpriteFrame.h"
#include "CountedAllocations.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "support/CharacterRig.h"
#include "support/KivtanFakes.h"
#include "support/SurvivalWeaponTable.h"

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

// A four-computer match of a game type in play on the match rig with the match's own sequence
// and the type's rule (and with `realEffects` its own effects and event items), after a first
// 600 updates of play (what the rules make once, such as a
// missing thrower's notice, is made there): grades 3, 2, 1, 0, or all four players at `grade`
// when it is 0..3. Null (with the benchmark's error set) when it does not load or reach play.
MainGameWork* StartComputerMatch(benchmark::State& state, std::unique_ptr<chara_rig::CharacterRig>& rig, int32_t type,
                                 int32_t grade = -1, bool realEffects = false)
{
    chara_rig::RigSetup setup;
    setup.gameType = type;
    setup.matchFrame = true;
    setup.realSequence = true;
    setup.realEffects = realEffects;
    for (bool& remote : setup.remote)
        remote = true;
    rig = std::make_unique<chara_rig::CharacterRig>(setup);
    MainGameWork* work = rig->Game() != nullptr ? rig->Game()->GetWork() : nullptr;
    if (!rig->Ok() || work == nullptr || work->ai == nullptr || !bench_ai::FillPackage(type)) {
        state.SkipWithError("the match rig or the computer players' package did not load");
        return nullptr;
    }
    for (int32_t p = 0; p < 4; ++p)
        GetGameState()->matchPlayers[p].computerGrade = grade >= 0 && grade <= 3 ? grade : 3 - p;
    work->ai->LoadData();
    rig->SetTracing(false);
    // Pad 0 skips the opening into play.
    std::string input;
    for (int32_t f = 1; f < 3000; f += 40)
        input += std::to_string(f) + " 0 a\n" + std::to_string(f + 1) + " 0\n";
    rig->SetInputScript(input);
    const MainGameSequenceState& sequence = *rig->MatchSequence()->GetState();
    for (int32_t f = 0; f < 3000 && sequence.subPhase != kSubPlay; ++f)
        rig->Step();
    if (sequence.subPhase != kSubPlay) {
        state.SkipWithError("the match did not reach play");
        return nullptr;
    }
    for (int frame = 0; frame < 600; ++frame)
        work->UpdateManagers();
    return work;
}

void BM_ComputerMatchFrame(benchmark::State& state)
{
    std::unique_ptr<chara_rig::CharacterRig> rig;
    MainGameWork* work =
        StartComputerMatch(state, rig, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    if (work == nullptr) {
        bench_ai::FreePackage();
        return;
    }
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        const long before = CountedAllocations().load();
        for (int frame = 0; frame < kFrames; ++frame)
            work->UpdateManagers();
        allocations += CountedAllocations().load() - before;
    }
    state.counters["s_per_update"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    bench_ai::FreePackage();
    if (allocations != 0)
        state.SkipWithError("the manager updates allocated");
}
// One batch each: the match moves on while it is measured. Range 1 is the grade of all four
// players (0 "OP" .. 3 "G1"), -1 the mixed grades 3, 2, 1, 0: the grades think differently
// often and widely, and so cost differently.
BENCHMARK(BM_ComputerMatchFrame)
    ->ArgsProduct({{kGameTypeRun, kGameTypeRedorore, kGameTypeBasket, kGameTypeDidaz}, {-1, 0, 1, 2, 3}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// The same update set against the renderer's 10,000-sprite frame in the same run, for a busy
// machine: "update_us" over "sprite_frame_us" is "update_ratio" (target at most 0.45).
void BM_ComputerMatchFrameVsSprites(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    QX_CRenderController controller(sprites.renderer);
    std::unique_ptr<chara_rig::CharacterRig> rig;
    MainGameWork* work = StartComputerMatch(state, rig, static_cast<int32_t>(state.range(0)));
    if (work != nullptr)
        sprite_frame::MeasureAgainstSpriteFrame(
            state, sprites, controller, [&] { work->UpdateManagers(); }, "update_us", "update_ratio");
    bench_ai::FreePackage();
}
BENCHMARK(BM_ComputerMatchFrameVsSprites)
    ->DenseRange(kGameTypeRun, kGameTypeDidaz)  // Run, Redorore, Basket, Didaz
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The whole frame of a four-computer match without its drawing: the match's managers with its
// own items, effects and event items (the effects on the test content's table), the stage,
// the rules and the computer players, then the HUD's update on the test content's scripts,
// against the renderer's 10,000-sprite frame of the same run ("frame_us" over
// "sprite_frame_us" is "frame_ratio", target at most 0.45 on a busy machine, at most 1 ms per
// frame on one core). The rig's fakes stand for the camera and the collision.
// The whole match of those benchmarks: the mixed grades with the match's own effects and event
// items, and the HUD started for the type (ended by bench_hud::EndHud). Null, the error set,
// when either does not start.
MainGameWork* StartWholeComputerMatch(benchmark::State& state, std::unique_ptr<chara_rig::CharacterRig>& rig,
                                      int32_t type)
{
    MainGameWork* work = StartComputerMatch(state, rig, type, -1, true);
    std::string why;
    if (work != nullptr && !bench_hud::StartHud(type, why)) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    return work;
}

void BM_ComputerMatchWholeFrameVsSprites(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    QX_CRenderController controller(sprites.renderer);
    const int32_t type = static_cast<int32_t>(state.range(0));
    {
        std::unique_ptr<chara_rig::CharacterRig> rig;
        if (MainGameWork* work = StartWholeComputerMatch(state, rig, type)) {
            sprite_frame::MeasureAgainstSpriteFrame(
                state, sprites, controller,
                [&] {
                    work->UpdateManagers();
                    bench_hud::UpdateHud();
                },
                "frame_us", "frame_ratio");
            bench_hud::EndHud();
        }
        bench_ai::FreePackage();
    }
}
BENCHMARK(BM_ComputerMatchWholeFrameVsSprites)
    ->DenseRange(kGameTypeRun, kGameTypeDidaz)  // Run, Redorore, Basket, Didaz
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The CPU side of drawing a frame of the same four-computer match into the recording device,
// against the renderer's 10,000-sprite frame of the same run: each iteration updates the match
// untimed, then draws it (`MainGameWork::DrawManagers` with the match's own character sprites
// over real texture lists on the recording device) and submits the frame. "draw_us" over
// "sprite_frame_us" is "draw_ratio" (target at most 1.3 on a busy machine, at most 3 ms per
// frame on one core); "bytes" is the frame's render commands and "allocs" the allocations of
// the draws. The rig's fakes for the camera, effects, event items and items draw nothing.
void BM_ComputerMatchDrawVsSprites(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 1024))
        return;
    // The characters' images go to texture lists of the recording device, as in the game.
    const sprite_frame::DeviceTextureLists lists;
    QX_CRenderController controller(sprites.renderer);
    {
        std::unique_ptr<chara_rig::CharacterRig> rig;
        MainGameWork* work = StartComputerMatch(state, rig, static_cast<int32_t>(state.range(0)));
        if (work != nullptr) {
            rig->SetRenderer(&InGameCharacterSprites());
            long allocations = 0;
            double bytes = 0.0;
            sprite_frame::MeasureAgainstSpriteFrameAfter(
                state, sprites, controller, [&] { work->UpdateManagers(); },
                [&] {
                    const long before = CountedAllocations().load();
                    work->DrawManagers();
                    allocations += CountedAllocations().load() - before;
                    bytes = double(RenderCommandBuffer::GetInstance()->GetWriteOffset());
                    controller.Update();
                },
                "draw_us", "draw_ratio");
            state.counters["bytes"] = bytes;
            state.counters["allocs"] = double(allocations);
            if (bytes == 0.0)
                state.SkipWithError("the match drew nothing");
            else if (allocations != 0)
                state.SkipWithError("the match's draw allocated");
        }
        bench_ai::FreePackage();
    }
}
BENCHMARK(BM_ComputerMatchDrawVsSprites)
    ->DenseRange(kGameTypeRun, kGameTypeDidaz)  // Run, Redorore, Basket, Didaz
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The CPU side of drawing the whole frame of a four-computer match into the recording device:
// the match as in BM_ComputerMatchWholeFrameVsSprites (its own effects and event items, the
// HUD on the test content's scripts), each iteration's update untimed, then the timed draw:
// the match's managers (`MainGameWork::DrawManagers`: the stage, the characters' sprites over
// real texture lists, the items, the effects, the event items), the HUD's objects and the
// frame's submission. "draw_us" over "sprite_frame_us" is "draw_ratio" (target at most 1.3 on
// a busy machine, at most 3 ms per frame on one core); "bytes" is the frame's render commands.
// The rig's fakes stand for the camera and the collision.
void BM_ComputerMatchWholeFrameDrawVsSprites(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 1024))
        return;
    FontManager::GetInstance()->Init(1024, 4);
    const sprite_frame::DeviceTextureLists lists;
    QX_CRenderController controller(sprites.renderer);
    const int32_t type = static_cast<int32_t>(state.range(0));
    {
        std::unique_ptr<chara_rig::CharacterRig> rig;
        if (MainGameWork* work = StartWholeComputerMatch(state, rig, type)) {
            rig->SetRenderer(&InGameCharacterSprites());
            GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
            double bytes = 0.0;
            sprite_frame::MeasureAgainstSpriteFrameAfter(
                state, sprites, controller,
                [&] {
                    work->UpdateManagers();
                    bench_hud::UpdateHud();
                },
                [&] {
                    work->DrawManagers();
                    objects.DrawObjects(0);
                    bytes = double(RenderCommandBuffer::GetInstance()->GetWriteOffset());
                    controller.Update();
                    FontManager::GetInstance()->ClearText();
                },
                "draw_us", "draw_ratio");
            state.counters["bytes"] = bytes;
            if (bytes == 0.0)
                state.SkipWithError("the match drew nothing");
            bench_hud::EndHud();
        }
        bench_ai::FreePackage();
    }
}
BENCHMARK(BM_ComputerMatchWholeFrameDrawVsSprites)
    ->DenseRange(kGameTypeRun, kGameTypeDidaz)  // Run, Redorore, Basket, Didaz
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_SurvivalFrameVsSprites(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    QX_CRenderController controller(sprites.renderer);
    chara_rig::CharacterRig rig(kivtan_test::SurvivalRig());
    if (!rig.Ok()) {
        state.SkipWithError("the rig's runner did not load");
        return;
    }
    rig.SetTracing(false);
    rig.sequence.subPhase = kSubPlay;
    kivtan_test::KivtanScope scope;
    game_KivtanInherentManager& run = scope.run;
    run.Weapons().Load(survival_test::SmallWeaponTable().c_str());
    run.Bullets().Reset();
    run.Pickups().Init();
    // 40 robots and obstacles ahead of the runner on the four lanes.
    const int32_t kinds[] = {kKivtanRobotZako, kKivtanRobotFly, kKivtanStone, kKivtanHurdle, kKivtanRobotHard};
    for (int32_t i = 0; i < 40; ++i) {
        const float at[3] = {4.0f + 0.5f * static_cast<float>(i), 0.0f, game_StageObjectEnemy::kLanes[i % 4]};
        game_StageObject* object = scope.Objects().CreateObjectAt(kinds[i % 5], nullptr, at);
        auto* enemy = dynamic_cast<game_StageObjectEnemy*>(object);
        if (enemy == nullptr || !enemy->InitFromData(kinds[i % 5], 1)) {
            state.SkipWithError("an enemy could not be made");
            return;
        }
        scope.Objects().AddObject(object, true, true);
        run.Enemies().RegisterEnemy(enemy);
    }
    const int32_t mix[] = {1, 2, 4, 7, 9, 10, 15, 17};
    int32_t next = 0;
    auto refill = [&] {
        while (game_BulletObject* b = run.Bullets().AcquireFree()) {
            const int32_t kind = mix[next++ % 8];
            b->SetPosition(static_cast<float>(next % 20), 0.5f, game_StageObjectEnemy::kLanes[next % 4]);
            b->SetSize(0.4f, 0.3f, 0.3f);
            b->SetSpeed(20);
            b->SetAttack(1);
            b->SetLife(120);
            b->Fire(kind, 1 + next % 15, kind >= 15 ? 1 : 0, 1 + next % 3);
        }
        for (int32_t i = 0; i < SurvivalPickupPool::kCount; ++i) {
            const SurvivalPickupItem* item = run.Pickups().GetItem(i);
            if (item != nullptr && item->IsActive())
                continue;
            const float at[3] = {static_cast<float>(i % 30), 40.0f, game_StageObjectEnemy::kLanes[i % 4]};
            run.Pickups().SpawnItem(i % 11, at, 0.0f);
        }
    };
    gameCollisionManager collision;
    sprite_frame::MeasureAgainstSpriteFrameAfter(
        state, sprites, controller, refill,
        [&] {
            run.Bullets().Update();
            run.Pickups().Update();
            collision.CollideEnemyBulletsPlayer();
            collision.CollidePlayerBulletsEnemies();
            collision.CollideBulletsBullets();
        },
        "survival_us", "survival_ratio");
    run.Bullets().RemoveAll(0);
    for (int32_t i = 0; i < static_cast<int32_t>(scope.Objects().GetCapacity()); ++i)
        if (auto* enemy = dynamic_cast<game_StageObjectEnemy*>(scope.Objects().GetObject(i)))
            run.Enemies().UnregisterEnemy(enemy);
}
BENCHMARK(BM_SurvivalFrameVsSprites)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
