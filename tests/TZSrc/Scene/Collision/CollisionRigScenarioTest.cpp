// A made-up stage on the character rig: amber runs right over a speed strip into a step,
// then is put in front of a wall and runs into it, with the match's own collision manager
// (the real characters' reactions) stepping after the characters each frame. The trace
// shows the boost, the stops at the step and the wall; two runs trace the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "support/CharacterRig.h"

namespace {

using namespace collision_test;

constexpr int32_t kFrames = 240;
constexpr int32_t kWallFrame = 120;
constexpr float kStepX = 12.0f;
constexpr float kWallX = 30.0f;
constexpr float kWallStartX = 27.0f;

// The made-up stage, world x -16..48, z -16..16: a floor at y 0, a speed strip (surface 6)
// rising from y 0 at x 3 to 0.15 at x 6 (a runner keeps its height, so the strip comes up to
// meet it), a step 0.3 high at x 12 (the step wall, surface 3) with its top floor, and a
// basic wall (surface 1) at x 30 beyond it.
CollisionMesh MadeUpStage()
{
    CollisionMeshSource s;
    AddFloor(s, -16, 3, -16, 16, 0);
    const int32_t base = int32_t(s.vertices.size());
    s.vertices.push_back({3, 0, -16});
    s.vertices.push_back({3, 0, 16});
    s.vertices.push_back({6, 0.15f, 16});
    s.vertices.push_back({6, 0.15f, -16});
    s.triangles.push_back({base, base + 1, base + 2});
    s.triangles.push_back({base, base + 2, base + 3});
    s.attributes.push_back(6);
    s.attributes.push_back(6);
    AddFloor(s, 6, kStepX, -16, 16, 0);
    AddWall(s, kStepX, -16, 16, -1, 0.3f, 3);
    AddFloor(s, kStepX, 48, -16, 16, 0.3f);
    AddWall(s, kWallX, -16, 16, -1, 6, 1);
    return Build(s);
}

struct Outcome {
    float beforeWallFrame = -100.0f, afterWallFrame = -100.0f;
    bool boosted = false, metStep = false, throughStep = false;
};

std::string RunOnRig(Outcome& out)
{
    chara_rig::RigSetup setup;
    setup.codes[1] = setup.codes[2] = setup.codes[3] = "";
    chara_rig::CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    CollisionMesh stage = MadeUpStage();
    gameCollisionManager collision;
    collision.SetStageMesh(&stage);
    collision.SetManagers(&rig.Manager(), nullptr, nullptr, nullptr);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetCollisionManager(&collision);
    EXPECT_TRUE(rig.SetInputScript("1 0 right\n")) << rig.Error();
    rig.AddFrameHook([](chara_rig::CharacterRig& r, int32_t frame) {
        // Put in front of the wall, on the step's top, still running right.
        if (frame == kWallFrame && r.Character(0) != nullptr) {
            CharacterWork* w = r.Character(0)->GetWork();
            w->position = w->previousPosition = CharacterVec3{kWallStartX, 0.3f, w->position.z};
        }
    });
    rig.AddContactHook([&](chara_rig::CharacterRig& r, int32_t frame) {
        collision.Update();
        const gameCharacter* c = r.Character(0);
        if (c == nullptr || c->GetWork() == nullptr)
            return;
        const CharacterVec3& p = c->GetWork()->position;
        if (frame < kWallFrame) {
            out.beforeWallFrame = std::max(out.beforeWallFrame, p.x);
            out.metStep = out.metStep || (c->GetLogic()->contactFlags & 0x8u) != 0;
            out.throughStep = out.throughStep || (p.x > kStepX + 0.05f && p.y < 0.29f);
        } else {
            out.afterWallFrame = std::max(out.afterWallFrame, p.x);
        }
        out.boosted = out.boosted || c->HasBuff(kBuffSpeedFloor);
    });
    rig.AddTraceField([](const gameCharacter& c, std::string& line) {
        line += c.HasBuff(kBuffSpeedFloor) ? " boost" : "";
        line += " contact " + std::to_string(c.GetLogic()->contactFlags);
    });
    rig.Run(kFrames);
    hub->SetCollisionManager(&rig.collision);
    GetCollisionResultRecord() = CollisionResultRecord{};
    return rig.Trace();
}

TEST(CollisionRigScenario, ACharacterMeetsTheStripTheStepAndTheWall)
{
    Outcome first;
    const std::string trace = RunOnRig(first);
    EXPECT_TRUE(first.boosted) << "the speed strip boosts";
    EXPECT_TRUE(first.metStep) << "the step wall reached the character";
    EXPECT_FALSE(first.throughStep) << "never past the step below its top";
    EXPECT_LT(first.afterWallFrame, kWallX) << "the wall stops it";
    EXPECT_GT(first.afterWallFrame, kWallStartX + 0.5f) << "it ran towards the wall";

    Outcome second;
    EXPECT_EQ(trace, RunOnRig(second)) << "two runs trace the same bytes";
}

} // namespace
