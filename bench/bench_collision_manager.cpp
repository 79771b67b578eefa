// One frame of the match's collision manager: 4 characters, 32 items and 64 stage objects
// against a 64 x 64-cell stage mesh of 16,000 triangles (a rolling floor 1024 units
// square), with the pair tests between them, and the ground snaps of 128 back objects
// (segment queries on the same mesh). The bodies are plain records that log nothing.
//
// Target: under 0.3 ms per frame on one core, nothing allocated.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "CountedAllocations.h"
#include "CollisionBenchMesh.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/StageMeshQueries.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Scene/Collision/FakeCollisionBodies.h"

namespace {

using plat::math::Vec3;
using collision_test::FakeCollisionBodies;

void BM_CollisionManagerFrame(benchmark::State& state)
{
    std::vector<uint8_t> file;
    CollisionMesh mesh;
    if (!BuildRollingFloor(file, mesh)) {
        state.SkipWithError("the mesh did not build as planned");
        return;
    }
    FakeCollisionBodies bodies;
    bodies.quiet = true;
    bodies.stage = &mesh;
    bodies.gameType = 1;
    // World z is mesh z negated: the floor lies over world x 0..1024, z 0..1024.
    for (int32_t i = 0; i < 4; ++i) {
        FakeCollisionBodies::Character& c = bodies.characters[size_t(i)];
        c.exists = true;
        c.position = {100.0f + 0.7f * float(i), -0.2f, 200.0f + 0.3f * float(i)};
        c.previous = {c.position.x - 0.1f, 0.3f, c.position.z};
        c.shadow = true;
        c.heading = 90.0f * float(i);
    }
    for (int32_t i = 0; i < 32; ++i) {
        FakeCollisionBodies::Item item;
        item.position = {40.0f + 29.0f * float(i), -0.1f, 60.0f + 27.0f * float(i)};
        item.previous = {item.position.x, 0.2f, item.position.z};
        item.inPlay = true;
        item.shadow = i % 2 == 0;
        bodies.items.push_back(item);
    }
    for (int32_t i = 0; i < 64; ++i) {
        FakeCollisionBodies::Object object;
        object.category = i % 4 == 0 ? 23 : 9;
        object.shapeKind = i % 3 == 2 ? 3 : i % 3;
        object.position = {100.0f + 1.5f * float(i % 8), 0.5f, 200.0f + 1.5f * float(i / 8)};
        object.previous = object.position;
        bodies.objects.push_back(object);
    }
    for (int32_t i = 0; i < 8; ++i) {
        FakeCollisionBodies::Effect effect;
        effect.flags = 0x80u | (i % 2 ? (1u << 8) : (1u << 10));
        effect.centre = {100.0f + float(i), 0.5f, 200.0f};
        bodies.effects.push_back(effect);
    }
    std::vector<Vec3> backObjects;
    for (int32_t i = 0; i < 128; ++i)
        backObjects.push_back({8.0f + 7.9f * float(i), 0.0f, 12.0f + 7.7f * float(i)});

    gameCharacterManager characters(false);
    gameBGManager background;
    game_ItemManager items;
    collision_test::NoHitEffects effects;
    gameCollisionManager manager;
    manager.SetBodies(&bodies);
    manager.SetManagers(&characters, &background, &items, &effects);

    const long before = CountedAllocations().load();
    int64_t frames = 0;
    for (auto _ : state) {
        manager.Update();
        int32_t hits = 0;
        for (const Vec3& p : backObjects) {
            uint32_t flags = 0;
            Vec3 hit;
            hits += HitCheckStageSegment({p.x, p.y - 1.0f, p.z + 0.1f}, {p.x, p.y + 1.0f, p.z - 0.1f}, nullptr, &mesh,
                                         &flags, &hit);
        }
        for (FakeCollisionBodies::Effect& effect : bodies.effects)
            effect.flags &= ~(0xfu << 11); // hit again next frame
        benchmark::DoNotOptimize(hits);
        ++frames;
    }
    const long allocated = CountedAllocations().load() - before;
    state.counters["allocations per frame"] = frames > 0 ? double(allocated) / double(frames) : 0.0;
    if (allocated != 0)
        state.SkipWithError("the collision frame allocated");
}
BENCHMARK(BM_CollisionManagerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
