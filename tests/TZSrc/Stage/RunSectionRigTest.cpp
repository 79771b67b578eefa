// A made-up race section on the character rig: amber runs right over three coins, a
// hurdle, a speed floor and a check point, with the match's own collision manager calling
// the stage objects after the characters each frame. The trace shows the points, the boost
// and the passed check point; two runs trace the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectObstacle.h"
#include "support/CharacterRig.h"

namespace {

using namespace collision_test;

// The run has to last until the runner has crossed the check point at x = 22; cut short before
// that, passed stays false and the 100 points are missing.
constexpr int32_t kFrames = 300;

// What one run leaves behind. The three flags latch, so an event seen in a single frame still
// counts at the end, and score is the gain over the run, not the character's total.
struct Outcome {
    int32_t score = 0;
    bool boosted = false;
    bool passed = false;
    bool hurdleFlew = false;
    int32_t coinsLeft = 0;
};

CollisionMesh FlatStage()
{
    CollisionMeshSource s;
    AddFloor(s, -16, 64, -16, 16, 0);
    return Build(s);
}

// Sets the sphere before the object is added and keeps z at 0, on the runner's line. ASSERT leaves
// only this helper, so after a failed placement RunSection still goes on with the remaining
// objects.
void Place(game_StageObjectManager& objects, int32_t type, float x, float y, float radius)
{
    const float p[3] = {x, y, 0.0f};
    game_StageObject* object = objects.CreateObjectAt(type, nullptr, p);
    ASSERT_NE(object, nullptr) << type;
    object->SetCollisionSphere(radius);
    ASSERT_EQ(objects.AddObject(object, true, true), 0);
}

// Plays the whole section once and returns its trace. It swaps local managers into the shared hub,
// so everything it installs is put back before the locals die. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::string RunSection(Outcome& out)
{
    RegisterRunStageObjectKinds();
    // Seeding on every call gives both runs the same random draws; without it the second run would
    // go on from where the first left the generator and the traces could differ.
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 51);
    chara_rig::RigSetup setup;
    setup.codes[1] = setup.codes[2] = setup.codes[3] = "";
    chara_rig::CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameBGManager background;
    background.GetStageObjectSet()->Init(kGameTypeRun);
    gameBGManager* savedBackground = hub->GetBGManager();
    hub->SetBGManager(&background);
    game_StageObjectManager& objects = *background.GetStageObjectManager();
    Place(objects, kStageCoinIron, 3.0f, 0.5f, 0.5f);
    Place(objects, kStageCoinGold, 5.0f, 0.5f, 0.5f);
    Place(objects, kStageCoinRainbow, 7.0f, 0.5f, 0.5f);
    Place(objects, kStageHurdle, 11.0f, 0.5f, 0.6f);
    Place(objects, kStageSpeedFloor, 15.0f, 0.0f, 1.0f);
    Place(objects, kStageCheckPoint, 22.0f, 0.0f, 1.5f);
    CollisionMesh stage = FlatStage();
    gameCollisionManager collision;
    collision.SetStageMesh(&stage);
    collision.SetManagers(&rig.Manager(), &background, nullptr, nullptr);
    hub->SetCollisionManager(&collision);
    EXPECT_TRUE(rig.SetInputScript("1 0 right\n")) << rig.Error();
    // Taken before the first frame, so that the result holds only what the section paid.
    const int32_t start = rig.Character(0)->GetScore();
    // Advances the objects first and tests contacts afterwards, so a touch meets each object in
    // its state for this frame. The captured locals all outlive the Run call below.
    rig.AddContactHook([&](chara_rig::CharacterRig& r, int32_t) {
        objects.Update();
        collision.Update();
        const gameCharacter* c = r.Character(0);
        // The boost can end before the run does, so once seen it is kept by the or.
        out.boosted = out.boosted || c->HasBuff(kBuffSpeedFloor);
        out.passed = out.passed || c->IsStatus(0x20000000u);
        // Slots can be empty; dynamic_cast turns a null pointer into null, so one test covers
        // empty slots and other kinds.
        for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot) {
            auto* hurdle = dynamic_cast<game_StageObjectHurdle*>(objects.GetObject(slot));
            if (hurdle != nullptr && hurdle->GetFlight().flying)
                out.hurdleFlew = true;
        }
    });
    // Adds score, boost and passed mark to the trace text, so the byte comparison also catches a
    // pick-up that happens in a different frame with the same final score.
    rig.AddTraceField([](const gameCharacter& c, std::string& line) {
        line += " score " + std::to_string(c.GetScore());
        line += c.HasBuff(kBuffSpeedFloor) ? " boost" : "";
        line += c.IsStatus(0x20000000u) ? " passed" : "";
    });
    rig.Run(kFrames);
    out.score = rig.Character(0)->GetScore() - start;
    for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot) {
        const game_StageObject* o = objects.GetObject(slot);
        // Categories 9 to 11 count as coins. A taken coin may still sit in its slot marked dead,
        // so both the null and the dead test are needed.
        if (o != nullptr && !o->IsObjectDead() && o->GetCategory() >= 9 && o->GetCategory() <= 11)
            ++out.coinsLeft;
    }
    // The hub must let go of the local collision manager and background before this function
    // returns and destroys them.
    hub->SetCollisionManager(&rig.collision);
    hub->SetBGManager(savedBackground);
    // The result record is shared between runs; clearing it keeps contacts of this run out of the
    // next one.
    GetCollisionResultRecord() = CollisionResultRecord{};
    UnregisterRunStageObjectKinds();
    return rig.Trace();
}

TEST(RunSectionRig, ARunnerTakesCoinsHurdleFloorAndCheckPoint)
{
    Outcome first;
    const std::string trace = RunSection(first);
    EXPECT_TRUE(first.hurdleFlew) << "the hurdle was knocked away";
    EXPECT_TRUE(first.boosted) << "the speed floor boosts";
    EXPECT_TRUE(first.passed) << "the check point marks the runner";
    // 1 + 5 + 10 for the coins and 100 for crossing first.
    EXPECT_EQ(first.score, 116);
    EXPECT_EQ(first.coinsLeft, 1) << "the rainbow coin comes back";

    Outcome second;
    // The second outcome is only a place to write to; equal traces already cover score, boost and
    // passed mark.
    EXPECT_EQ(trace, RunSection(second)) << "two runs trace the same bytes";
}

}  // namespace
