// The small stage objects on the character rig: the cannon taking a player in (and who it
// refuses), the carrot going when touched, the skills' shout (its flight, hits, trail and
// ends) and whirlwind (its catches, status and wind-down), and the title airship's drift.
// The objects live in a manager of the test's own, installed for the test.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageGimmickKinds.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Stage/game_StageObjectGimmick.h"
#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObjectCannon.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Stage/game_StageObjectHyperShout.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Stage/game_StageObjectShowTex.h"
#include "TZSrc/Stage/game_StageObjectTitleAirship.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "content/PackageWriter.h"
#include "StageObjectRigTest.h"
#include "support/CharacterRig.h"
#include "support/FakeItems.h"
#include "support/ReportFolder.h"

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

namespace {

// The rig's sequence with a side flag and a field of x 0..32, z -4..6.
class FieldSequence : public chara_rig::RigSequence {
public:
    bool GetBasketFlag() const override { return side; }
    float GetFieldMinX() const override { return 0.0f; }
    float GetFieldMaxX() const override { return 32.0f; }
    float GetFieldMinZ() const override { return -4.0f; }
    float GetFieldMaxZ() const override { return 6.0f; }
    bool side = true;
};

class StageGimmickObjects : public stage_test::StageObjectRigTest {
protected:
    StageGimmickObjects() : StageObjectRigTest(RegisterStageGimmickKinds, UnregisterStageGimmickKinds) {}
    void StartRig(int32_t gameType)
    {
        StageObjectRigTest::StartRig(gameType);
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        hub->SetSequenceManager(&sequence);
        hub->SetEffectManager(&effects);
    }
    // The player's character at the point, moving slowly along +x.
    void Place(int32_t player, float x, float y, float z) { StageObjectRigTest::Place(player, x, y, z, 0.1f); }
    std::vector<std::string> EffectLines(const std::string& head) const
    {
        std::vector<std::string> out;
        for (const std::string& line : effects.lines)
            if (line.rfind(head, 0) == 0)
                out.push_back(line);
        return out;
    }

    FieldSequence sequence;
    chara_test::LiveEffects effects;
};

}  // namespace

// ---- Cannon and carrot ------------------------------------------------------------------

TEST_F(StageGimmickObjects, TheCannonTakesAPlayerInAtItsMouthAndPlaysItsLaunch)
{
    StartRig(kGameTypeRun);
    auto* cannon = static_cast<game_StageObjectCannon*>(Add(kStageCannon, 10.0f, 0.0f, 1.0f));
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->GetCategory(), 21);
    EXPECT_EQ(cannon->GetData()->PauseWithMatch, 1);
    Place(0, 9.0f, 0.0f, 1.0f);
    EXPECT_EQ(cannon->IsTouchable(0), 1);
    cannon->TryTouch(0);
    gameCharacter* c = rig->Character(0);
    EXPECT_FLOAT_EQ(c->GetPosition()->x, 11.75f);
    EXPECT_FLOAT_EQ(c->GetPosition()->y, 0.8f);
    EXPECT_FLOAT_EQ(c->GetPosition()->z, 1.0f);
    EXPECT_EQ(c->GetActionNo(), 29);
    EXPECT_FLOAT_EQ(c->GetVelocity()->x, 0.0f) << "the movement stops";
    EXPECT_EQ(cannon->GetData()->StopAtMotionEnd, 1) << "the launch plays once";
    // Nobody, or an index without a character, does nothing.
    EXPECT_EQ(cannon->IsTouchable(7), 0);
    EXPECT_EQ(cannon->OnTouch(7), 0);
}

TEST_F(StageGimmickObjects, ACannonRefusesADebuffedPlayerAndLeavesAShieldedOneOutside)
{
    StartRig(kGameTypeRun);
    auto* cannon = static_cast<game_StageObjectCannon*>(Add(kStageCannon, 10.0f, 0.0f, 1.0f));
    ASSERT_NE(cannon, nullptr);
    gameCharacter* c = rig->Character(1);
    c->AddDebuff(kDebuffOutOfPlay, 60, 0, 0);
    ASSERT_TRUE(c->HasDebuff(kDebuffOutOfPlay));
    EXPECT_EQ(cannon->IsTouchable(1), 0);
    gameCharacter* d = rig->Character(2);
    d->AddBuff(kBuffRunSpeedModel, 60, 0, 0, 0);
    ASSERT_TRUE(d->HasBuff(kBuffRunSpeedModel));
    Place(2, 3.0f, 0.0f, 2.0f);
    EXPECT_EQ(cannon->IsTouchable(2), 1);
    cannon->OnTouch(2);
    EXPECT_FLOAT_EQ(d->GetPosition()->x, 3.0f) << "the shield keeps the player out";
    EXPECT_NE(d->GetActionNo(), 29);
}

TEST_F(StageGimmickObjects, InTheBallGameTheCannonsMouthFollowsTheAttackSide)
{
    StartRig(kGameTypeBasket);
    auto* cannon = static_cast<game_StageObjectCannon*>(Add(kStageCannon, 10.0f, 0.5f, 1.0f));
    ASSERT_NE(cannon, nullptr);
    float point[3];
    sequence.side = true;
    cannon->GetLaunchPoint(point);
    EXPECT_FLOAT_EQ(point[0], 10.4f);
    EXPECT_FLOAT_EQ(point[1], 0.9f);
    sequence.side = false;
    cannon->GetLaunchPoint(point);
    EXPECT_FLOAT_EQ(point[0], 9.6f);
    cannon->OnTouch(3);
    EXPECT_FLOAT_EQ(rig->Character(3)->GetPosition()->x, 9.6f);
}

TEST_F(StageGimmickObjects, ACarrotGoesWhenAPlayerTouchesIt)
{
    StartRig(kGameTypeRun);
    game_StageObject* carrot = Add(kStageCarrot, 4.0f, 0.0f, 0.0f);
    ASSERT_NE(carrot, nullptr);
    EXPECT_EQ(carrot->GetCategory(), 7);
    EXPECT_EQ(carrot->GetAnimNo(), 0);
    carrot->OnTouch(6);
    EXPECT_FALSE(carrot->IsObjectDead()) << "no character, no pick-up";
    carrot->OnTouch(0);
    EXPECT_TRUE(carrot->IsObjectDead());
}

// ---- Shout --------------------------------------------------------------------------------

TEST_F(StageGimmickObjects, AShoutFliesWithItsFrontAheadAndRecordsTheOthersItHits)
{
    StartRig(kGameTypeBasket);
    auto* shout = static_cast<game_StageObjectHyperShout*>(Add(kStageHyperShout, 10.0f, 1.0f, 1.0f));
    ASSERT_NE(shout, nullptr);
    EXPECT_EQ(shout->GetCategory(), 37);
    EXPECT_EQ(shout->GetData()->PauseWithMatch, 1);
    shout->GetScale()[0] = 4.0f;
    const float rotation[3] = {0.0f, 0.5f, 0.0f};
    const float launch[3] = {0.2f, 0.0f, 0.0f};
    shout->Launch(0, rotation, launch, 0.5f, 30, 7, 1, 2);
    EXPECT_FLOAT_EQ(shout->GetAnchor()[0], 12.0f) << "half its length ahead";
    EXPECT_FLOAT_EQ(shout->GetRotation()[1], 0.5f);
    EXPECT_EQ(shout->GetShapeKind(), game_StageObject::kShapeOrientedBox);
    EXPECT_FLOAT_EQ(shout->GetCollisionSize()[0], 4.0f);
    EXPECT_EQ(EffectLines("play"), std::vector<std::string>{"play BskSkl_amber"});
    EXPECT_GT(shout->GetSpeed(), 0.0f);

    // The owner is never hit; another player is, once per frame's mask.
    EXPECT_EQ(shout->IsTouchable(0), 0);
    EXPECT_EQ(shout->IsTouchable(1), 1);
    shout->OnTouch(0);
    shout->OnTouch(1);
    shout->OnTouch(3);
    EXPECT_EQ(shout->GetHitMask(), 0x0A);
    shout->StepUpdate();
    EXPECT_EQ(shout->GetPreviousHitMask(), 0x0A);
    EXPECT_EQ(shout->GetHitMask(), 0);
    EXPECT_EQ(shout->GetFramesLeft(), 29);
    // Position and front moved by the first velocity; the velocity grew by half the launch.
    EXPECT_FLOAT_EQ(shout->GetPositionConst()[0], 10.2f);
    EXPECT_FLOAT_EQ(shout->GetAnchor()[0], 12.2f);
    EXPECT_FLOAT_EQ(shout->GetVelocity()[0], 0.3f);
    // A trail every sixth frame of the flight.
    for (int i = 0; i < 11; ++i)
        shout->StepUpdate();
    EXPECT_EQ(EffectLines("play BskSkl_amber_ptc").size(), 2u);
}

TEST_F(StageGimmickObjects, APlayerDodgingOrAfterTheFlightIsNotHit)
{
    StartRig(kGameTypeBasket);
    auto* shout = static_cast<game_StageObjectHyperShout*>(Add(kStageHyperShout, 10.0f, 1.0f, 1.0f));
    ASSERT_NE(shout, nullptr);
    const float rotation[3] = {};
    const float launch[3] = {0.01f, 0.0f, 0.0f};
    shout->Launch(1, rotation, launch, 0.0f, 3, 0, 1, 0);
    rig->Character(2)->SetAction(160);
    if (rig->Character(2)->GetActionNo() == 160) {
        EXPECT_EQ(shout->IsTouchable(2), 0);
    }
    EXPECT_EQ(shout->IsTouchable(7), 0) << "no character";
    for (int i = 0; i < 3; ++i)
        shout->StepUpdate();
    EXPECT_FALSE(shout->IsFinished());
    shout->StepUpdate();
    EXPECT_TRUE(shout->IsFinished()) << "its frames ran out";
    EXPECT_EQ(shout->IsTouchable(3), 0);
    shout->OnTouch(3);
    EXPECT_EQ(shout->GetHitMask(), 0);
    shout->StepUpdate();
    EXPECT_TRUE(shout->IsObjectDead());
}

TEST_F(StageGimmickObjects, AShoutLeavingSidewaysFliesOnHarmlesslyAndOneLeavingInDepthGoesAtOnce)
{
    StartRig(kGameTypeBasket);
    const float rotation[3] = {};
    auto* side = static_cast<game_StageObjectHyperShout*>(Add(kStageHyperShout, 31.9f, 1.0f, 1.0f));
    ASSERT_NE(side, nullptr);
    const float east[3] = {0.2f, 0.0f, 0.0f};
    side->Launch(0, rotation, east, 0.0f, 20, 0, 1, 0);
    side->StepUpdate();
    EXPECT_TRUE(side->IsFinished());
    EXPECT_FALSE(side->IsObjectDead());
    EXPECT_EQ(side->GetFramesLeft(), 20);
    int32_t frames = 0;
    while (!side->IsObjectDead() && frames < 100) {
        side->StepUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 21) << "counts its frames down, then goes";
    EXPECT_GT(side->GetPositionConst()[0], 32.0f) << "still flying outward";

    auto* deep = static_cast<game_StageObjectHyperShout*>(Add(kStageHyperShout, 10.0f, 1.0f, 5.9f));
    ASSERT_NE(deep, nullptr);
    const float south[3] = {0.1f, 0.0f, 0.2f};
    deep->Launch(0, rotation, south, 0.0f, 20, 0, 0, 0);
    EXPECT_FLOAT_EQ(deep->GetAnchor()[0], 10.0f - deep->GetScale()[0] / 2.0f) << "facing 0: behind";
    EXPECT_NE(std::find(effects.lines.begin(), effects.lines.end(), "play BskSkl_amber mirrored"),
              effects.lines.end());
    deep->StepUpdate();
    EXPECT_TRUE(deep->IsObjectDead());
    effects.lines.clear();
    objects.Destroy();
    EXPECT_EQ(EffectLines("stop").size(), 2u) << "both effects stopped with their objects";
}

// A shout or whirlwind whose effect the content does not hold (the match's own effect
// manager, with no effects, makes none) still flies, catches and ends on its frames,
// unseen: before, it stood where it was launched and struck every passer for the match.
TEST_F(StageGimmickObjects, AShoutOrWhirlwindWithoutItsEffectStillFliesCatchesAndEnds)
{
    StartRig(kGameTypeBasket);
    game_EffectManager none;
    game_MainGameCommon::GetInstance()->SetEffectManager(&none);
    const float rotation[3] = {};
    const float launch[3] = {0.2f, 0.0f, 0.0f};
    for (const int32_t owner : {0, 6}) {   // a character's shout, and one whose owner has none
        auto* shout = static_cast<game_StageObjectHyperShout*>(Add(kStageHyperShout, 10.0f, 1.0f, 1.0f));
        ASSERT_NE(shout, nullptr);
        shout->Launch(owner, rotation, launch, 0.0f, 5, 0, 1, 0);
        EXPECT_EQ(shout->GetEffect(), nullptr) << owner;
        shout->OnTouch(2);
        shout->StepUpdate();
        EXPECT_FLOAT_EQ(shout->GetPositionConst()[0], 10.2f) << "it flies; owner " << owner;
        EXPECT_EQ(shout->GetHitMask(), 0) << "a new frame, a new mask; owner " << owner;
        int32_t frames = 1;
        while (!shout->IsObjectDead() && frames < 100) {
            shout->StepUpdate();
            ++frames;
        }
        EXPECT_EQ(frames, 7) << "its five frames, the end of its flight, then it goes; owner " << owner;
    }

    auto* wind = static_cast<game_StageObjectWhirlWind*>(Add(kStageWhirlWind, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(wind, nullptr);
    Place(0, 5.0f, 0.0f, 1.0f);
    wind->Launch(0, 1.0f, 3);
    EXPECT_EQ(wind->GetEffect(), nullptr);
    wind->StepUpdate();
    EXPECT_FLOAT_EQ(wind->GetPositionConst()[0], 5.0f) << "on its owner";
    Place(1, 5.5f, 0.0f, 1.0f);
    wind->OnTouch(1);
    EXPECT_TRUE(wind->IsCaught(1));
    wind->StepUpdate();
    EXPECT_FALSE(wind->IsCaught(1)) << "caught only for the frame it touched";
    int32_t frames = 2;
    while (!wind->IsObjectDead() && frames < 100) {
        wind->StepUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 15) << "three frames, ten to wind down, then it goes";
    // The objects go with the effect manager they were made under.
    objects.Destroy();
    game_MainGameCommon::GetInstance()->SetEffectManager(&effects);
}

// The ball game's barrier and five-way shot skills put a whirlwind and a shout on the stage
// through the objects' manager: made at the point, scaled to the skill's size and launched
// for the player (before, the manager made nothing).
TEST_F(StageGimmickObjects, TheBarrierAndTheFiveWayShotLaunchAWhirlwindAndAShout)
{
    StartRig(kGameTypeBasket);
    const auto find = [&](int32_t kind) -> game_StageObject* {
        for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot)
            if (game_StageObject* object = objects.GetObject(slot);
                object != nullptr && object->GetCategory() == game_StageObjectManager::GetKindCategory(kind))
                return object;
        return nullptr;
    };
    Place(2, 5.0f, 0.0f, 1.0f);
    const float at[3] = {5.0f, 0.0f, 1.0f};
    const float size[3] = {1.5f, 0.5f, 1.5f};
    objects.AddBarrier(at, size, 2, 1.25f, 40, 1.5f);
    auto* barrier = dynamic_cast<game_StageObjectWhirlWind*>(find(kStageWhirlWind));
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->GetOwner(), 2);
    EXPECT_FLOAT_EQ(barrier->GetStrength(), 1.25f);
    EXPECT_EQ(barrier->GetCounter(), 40);
    EXPECT_EQ(barrier->GetShapeKind(), game_StageObject::kShapeSphere);
    EXPECT_FLOAT_EQ(barrier->GetRadius(), 1.5f);
    EXPECT_FLOAT_EQ(barrier->GetScale()[2], 1.5f);
    EXPECT_NE(barrier->GetEffect(), nullptr) << "the owner's skill effect";

    FiveWayShotRequest shot;
    shot.size[0] = 2.5f, shot.size[1] = 1.0f, shot.size[2] = 0.8f;
    shot.player = 2;
    shot.velocity[0] = -0.3f;
    shot.angle = 180.0f;
    shot.scale = 0.01f;
    shot.frames = 24;
    shot.level = 3;
    shot.skill = 5;
    objects.AddFiveWayShot(at, shot);
    auto* wave = dynamic_cast<game_StageObjectHyperShout*>(find(kStageHyperShout));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->GetOwner(), 2);
    EXPECT_EQ(wave->GetFramesLeft(), 24);
    EXPECT_EQ(wave->GetEffectValue(), 3);
    EXPECT_EQ(wave->GetShoutKind(), 5);
    EXPECT_FLOAT_EQ(wave->GetVelocity()[0], -0.3f);
    EXPECT_FLOAT_EQ(wave->GetAnchor()[0], 5.0f - 1.25f) << "running toward -x: its front half its length behind";
    EXPECT_NEAR(wave->GetRotation()[1], 3.14159265f, 1e-5f);
    EXPECT_EQ(wave->GetShapeKind(), game_StageObject::kShapeOrientedBox);
    EXPECT_FLOAT_EQ(wave->GetCollisionSize()[2], 0.8f);
    wave->StepUpdate();
    EXPECT_LT(wave->GetPositionConst()[0], 5.0f) << "it flies";
}

// ---- Whirlwind ----------------------------------------------------------------------------

TEST_F(StageGimmickObjects, AWhirlwindFollowsItsOwnerAndCatchesOthersNearIt)
{
    StartRig(kGameTypeBasket);
    auto* wind = static_cast<game_StageObjectWhirlWind*>(Add(kStageWhirlWind, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->GetCategory(), 38);
    const float box[3] = {4.0f, 2.0f, 4.0f};
    wind->SetCollisionBox(box);
    Place(0, 5.0f, 0.0f, 1.0f);
    wind->Launch(0, 1.5f, 3);
    EXPECT_FLOAT_EQ(wind->GetStrength(), 1.5f);
    EXPECT_EQ(EffectLines("play"), std::vector<std::string>{"play BskSkl_amber"});
    wind->StepUpdate();
    EXPECT_FLOAT_EQ(wind->GetPositionConst()[0], 5.0f) << "on its owner";
    EXPECT_EQ(wind->GetCounter(), 2);

    // Inside the circle of half the box's width: caught, with buff 22 for the frame.
    EXPECT_EQ(wind->IsTouchable(0), 0) << "never its owner";
    Place(1, 6.5f, 0.0f, 1.5f);
    EXPECT_EQ(wind->IsTouchable(1), 1);
    wind->OnTouch(1);
    EXPECT_TRUE(wind->IsCaught(1));
    EXPECT_TRUE(rig->Character(1)->HasBuff(kBuffInvincible2));
    // In the box's corner but outside the circle: not caught.
    Place(2, 6.9f, 0.0f, 2.9f);
    wind->OnTouch(2);
    EXPECT_FALSE(wind->IsCaught(2));
    wind->OnTouch(0);
    EXPECT_FALSE(wind->IsCaught(0));
    wind->StepUpdate();
    EXPECT_FALSE(wind->IsCaught(1)) << "a new frame, a new mask";
    EXPECT_EQ(wind->GetPreviousCatchMask(), 0x02);
}

TEST_F(StageGimmickObjects, APlayerWithTheGuardStatusIsNotCaught)
{
    StartRig(kGameTypeBasket);
    auto* wind = static_cast<game_StageObjectWhirlWind*>(Add(kStageWhirlWind, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(wind, nullptr);
    wind->Launch(0, 1.0f, 30);
    rig->Character(3)->SetStatus(kStatusHolding);
    EXPECT_EQ(wind->IsTouchable(3), 0);
    rig->Character(3)->ClearStatus(kStatusHolding);
    EXPECT_EQ(wind->IsTouchable(3), 1);
    EXPECT_EQ(wind->IsTouchable(6), 1) << "no character: the touch itself does nothing";
    wind->OnTouch(6);
    EXPECT_EQ(wind->GetCatchMask(), 0);
}

TEST_F(StageGimmickObjects, AWhirlwindWindsDownForTenFramesAtItsEnd)
{
    StartRig(kGameTypeBasket);
    auto* wind = static_cast<game_StageObjectWhirlWind*>(Add(kStageWhirlWind, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(wind, nullptr);
    wind->Launch(0, 1.0f, 2);
    rig->sound.lines.clear();
    wind->StepUpdate();
    wind->StepUpdate();
    EXPECT_FALSE(wind->IsFinishing());
    wind->StepUpdate();
    EXPECT_TRUE(wind->IsFinishing());
    EXPECT_EQ(wind->GetCounter(), 10);
    EXPECT_EQ(EffectLines("anim"), std::vector<std::string>{"anim BskSkl_amber3"});
    EXPECT_EQ(wind->IsTouchable(1), 0) << "no catching while winding down";
    int32_t frames = 0;
    while (!wind->IsObjectDead() && frames < 50) {
        wind->StepUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 11);
}

// ---- Title airship ------------------------------------------------------------------------

TEST_F(StageGimmickObjects, TheAirshipDriftsAtItsPlacedScaleAndWraps)
{
    const float p[3] = {-100.0f, 20.0f, 50.0f};
    game_StageObject* ship = objects.CreateObjectAt(kStageTitleAirship, nullptr, p);
    ASSERT_NE(ship, nullptr);
    ship->GetScale()[0] = 0.05f;
    ASSERT_EQ(objects.AddObject(ship, true, true), 0);
    EXPECT_FLOAT_EQ(ship->GetSpeed(), 0.05f);
    EXPECT_FLOAT_EQ(ship->GetScale()[0], 1.0f);
    EXPECT_FLOAT_EQ(ship->GetScale()[1], 1.0f);
    int32_t frames = 0;
    float last = ship->GetPositionConst()[0];
    while (frames < 6000) {
        ship->StepUpdate();
        ++frames;
        const float x = ship->GetPositionConst()[0];
        if (x < last)
            break;
        last = x;
    }
    // Float steps of 0.05 reach 150 within a frame of 5,000.
    EXPECT_NEAR(frames, 5000, 1);
    EXPECT_FLOAT_EQ(ship->GetPositionConst()[0], -100.0f);
    ship->ReInit();
    EXPECT_FLOAT_EQ(ship->GetSpeed(), 0.05f) << "a restart keeps the speed";
}

// ---- Texture show and belt conveyor ------------------------------------------------------------

namespace {

// A stage whose 2D pack holds sprite sets: "<name>.pac" entries with their action lists.
class SpriteStage {
public:
    SpriteStage(const std::string& name, const std::string& anim)
    {
        std::vector<content_tools::PackageEntry> outer;
        {
            std::vector<uint8_t> inner;
            std::string error;
            content_tools::PackageEntry entry{"obj_" + name + "_anim.json",
                                              std::vector<uint8_t>(anim.begin(), anim.end())};
            EXPECT_TRUE(content_tools::BuildPackage({entry}, content_tools::PackageOptions(), inner, &error)) << error;
            outer.push_back({name + ".pac", inner});
        }
        std::vector<uint8_t> pack;
        std::string error;
        EXPECT_TRUE(content_tools::BuildPackage(outer, content_tools::PackageOptions(), pack, &error)) << error;
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Alloc(gameBGManager::kSlot2DAll, static_cast<int32_t>(pack.size()));
        std::memcpy(buffers.GetBuffer(gameBGManager::kSlot2DAll), pack.data(), pack.size());
        savedObjects_ = GetStageObjectManager();
        savedBackground_ = game_MainGameCommon::GetInstance()->GetBGManager();
        background.Init();
        background.Load(gameBGManager::kLoadFirst);
        SetStageObjectManager(savedObjects_);
        game_MainGameCommon::GetInstance()->SetBGManager(&background);
    }
    ~SpriteStage()
    {
        background.Release();
        SetStageObjectManager(savedObjects_);
        game_MainGameCommon::GetInstance()->SetBGManager(savedBackground_);
        FileBufferTable::GetInstance().Free(gameBGManager::kSlot2DAll);
    }
    gameBGManager background;

private:
    test_support::ReportFolder report_;
    game_StageObjectManager* savedObjects_ = nullptr;
    gameBGManager* savedBackground_ = nullptr;
};

const char* const kPanelAnim = R"({"ObjList": [
    {"Name": "normal", "Loop": "2", "AnimData": [{"Image": "pa", "Frame": 2}, {"Image": "", "Frame": 1},
                                                {"Image": "pb", "Frame": 0}], "NextAction": "after"},
    {"Name": "reverse", "Loop": "0", "AnimData": [{"Image": "ra", "Frame": 1}]},
    {"Name": "after", "Loop": "TRUE", "AnimData": [{"Image": "aa", "Frame": 3}]}]})";

const char* const kBeltAnim = R"({"ObjList": [
    {"Name": "stage1", "Loop": "TRUE", "AnimData": [{"Image": "belt1a", "Frame": 1}, {"Image": "belt1b", "Frame": 1}]},
    {"Name": "normal", "Loop": "TRUE", "AnimData": [{"Image": "beltn", "Frame": 1}]},
    {"Name": "stage3", "Loop": "TRUE", "AnimData": [{"Image": "belt3", "Frame": 1}]}]})";

chara_test::FakeEventItem* SquareOf(CharacterRig& rig, const game_StageObject* object)
{
    return rig.events.FindOf(game_StageObjectShowTex::kSquareKind, object);
}

}  // namespace

TEST_F(StageGimmickObjects, ATextureShowPlaysItsSequenceLoopsAndGoesOn)
{
    StartRig(kGameTypeBasket);
    SpriteStage stage("panel", kPanelAnim);
    auto* show = static_cast<game_StageObjectShowTex*>(Add(kStageShowTex, 2.0f, 0.0f, 3.0f));
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetCategory(), 36);
    show->SetAnimation("panel", "normal");
    EXPECT_EQ(show->GetSetIndex(), 0);
    chara_test::FakeEventItem* square = SquareOf(*rig, show);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->phase, 1);
    EXPECT_EQ(square->layer, 29) << "the court's layer";
    EXPECT_EQ(square->attached, "pa.hip");
    // Frames last their count + 1 updates: pa 3, the unnamed frame 2, pb 1; three plays.
    std::vector<std::string> shown;
    for (int i = 0; i < 3 * 6 + 2; ++i) {
        show->StepUpdate();
        shown.push_back(square->attached);
    }
    const std::vector<std::string> once = {"pa.hip", "pa.hip", "pa.hip", "", "", "pb.hip"};
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k)
        expected.insert(expected.end(), once.begin(), once.end());
    expected.push_back("aa.hip");
    expected.push_back("aa.hip");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(show->GetCurrentSequence(), 2) << "went on with \"after\"";
    // Selecting what is playing does not restart it; an unknown name changes nothing.
    show->StepUpdate();
    const int32_t timer = show->GetFrameTimer();
    EXPECT_TRUE(show->SelectSequence("after"));
    EXPECT_EQ(show->GetFrameTimer(), timer);
    EXPECT_FALSE(show->SelectSequence("nothing"));
    EXPECT_EQ(show->GetCurrentSequence(), 2);
    objects.Destroy();
    EXPECT_EQ(SquareOf(*rig, show), nullptr) << "the square goes with its show";
}

TEST_F(StageGimmickObjects, ASequenceWithoutANextOneStaysOnItsLastFrame)
{
    StartRig(kGameTypeBasket);
    SpriteStage stage("panel", kPanelAnim);
    auto* show = static_cast<game_StageObjectShowTex*>(Add(kStageShowTex, 2.0f, 0.0f, 3.0f));
    ASSERT_NE(show, nullptr);
    show->SetAnimation("panel", "reverse");
    EXPECT_EQ(show->GetCurrentSequence(), 1);
    for (int i = 0; i < 10; ++i)
        show->StepUpdate();
    EXPECT_EQ(show->GetFrameIndex(), 0);
    EXPECT_EQ(SquareOf(*rig, show)->attached, "ra.hip");
}

TEST_F(StageGimmickObjects, AnUnknownSequenceFallsBackToNormalAndAnUnknownSetDrawsNothing)
{
    StartRig(kGameTypeBasket);
    SpriteStage stage("panel", kPanelAnim);
    auto* show = static_cast<game_StageObjectShowTex*>(Add(kStageShowTex, 2.0f, 0.0f, 3.0f));
    ASSERT_NE(show, nullptr);
    show->SelectSequence("after");   // no set yet: nothing
    show->SetAnimation("panel", "sparkle");
    EXPECT_EQ(show->GetCurrentSequence(), 0);
    show->SelectSequence("after");
    show->SetAnimation("panel", "sparkle");
    EXPECT_EQ(show->GetCurrentSequence(), 0) << "\"normal\" again";

    auto* none = static_cast<game_StageObjectShowTex*>(Add(kStageShowTex, 6.0f, 0.0f, 3.0f));
    ASSERT_NE(none, nullptr);
    none->SetAnimation("no_such_set", "normal");
    EXPECT_EQ(none->GetSetIndex(), -1);
    for (int i = 0; i < 5; ++i)
        none->StepUpdate();
    EXPECT_EQ(SquareOf(*rig, none), nullptr);
}

TEST_F(StageGimmickObjects, OutsideTheCourtAShowsSquareTakesLayer40)
{
    StartRig(kGameTypeRun);
    SpriteStage stage("panel", kPanelAnim);
    auto* show = static_cast<game_StageObjectShowTex*>(Add(kStageShowTex, 2.0f, 0.0f, 3.0f));
    ASSERT_NE(show, nullptr);
    show->SetAnimation("panel", "normal");
    ASSERT_NE(SquareOf(*rig, show), nullptr);
    EXPECT_EQ(SquareOf(*rig, show)->layer, 40);
}

TEST_F(StageGimmickObjects, OnItsTurnAShowPlaysReverseOnTheSecondPlacement)
{
    StartRig(kGameTypeBasket);
    SpriteStage stage("panel", kPanelAnim);
    auto* show = static_cast<game_StageObjectShowTex*>(Add(kStageShowTex, 2.0f, 0.0f, 3.0f));
    ASSERT_NE(show, nullptr);
    show->SetAnimation("panel", "normal");
    const float a[3] = {2.0f, 0.0f, 3.0f}, b[3] = {20.0f, 0.0f, 3.0f};
    const float boxA[3] = {2.0f, 0.2f, 2.0f}, boxB[3] = {4.0f, 0.2f, 1.0f};
    show->SetPlacementA(a);
    show->SetPlacementB(b);
    show->SetBoxA(boxA);
    show->SetBoxB(boxB);
    // The first turn takes it to the second placement, the next one back.
    show->Turn();
    EXPECT_EQ(show->GetCurrentSequence(), 1);
    EXPECT_FLOAT_EQ(show->GetPositionConst()[0], 20.0f);
    EXPECT_FLOAT_EQ(show->GetCollisionSize()[0], 4.0f);
    // The turn's Init fits the square to the box, flat.
    chara_test::FakeEventItem* square = SquareOf(*rig, show);
    EXPECT_FLOAT_EQ(square->scale[0], 4.0f);
    EXPECT_FLOAT_EQ(square->drawX, 0.001f);
    show->Turn();
    EXPECT_EQ(show->GetCurrentSequence(), 0);
    EXPECT_FLOAT_EQ(show->GetPositionConst()[0], 2.0f);
    EXPECT_FLOAT_EQ(square->scale[0], 2.0f);
    EXPECT_FLOAT_EQ(square->drawY, 0.2f);
}

TEST_F(StageGimmickObjects, ABeltCarriesThePlayersStandingOnItAlongItsDirection)
{
    StartRig(kGameTypeBasket);
    GetGameState()->match.stageId = 1;
    SpriteStage stage("BeltConveyor", kBeltAnim);
    auto* belt = static_cast<game_StageObjectBeltConveyor*>(Add(kStageBeltConveyor, 10.0f, 0.0f, 1.0f));
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->GetCategory(), 29);
    EXPECT_EQ(belt->GetData()->PauseWithMatch, 1);
    EXPECT_FLOAT_EQ(belt->GetSpeed(), 0.046f);
    EXPECT_EQ(belt->GetCurrentSequence(), 0) << "the first stages' pictures";
    chara_test::FakeEventItem* square = SquareOf(*rig, belt);
    ASSERT_NE(square, nullptr);
    EXPECT_FLOAT_EQ(square->rotation[1], 1.5707964f);
    const float box[3] = {4.0f, 0.2f, 2.0f};
    belt->SetCollisionBox(box);
    belt->StepUpdate();
    EXPECT_TRUE(belt->IsSetUp());
    float direction[3];
    belt->GetDirection(direction);
    EXPECT_FLOAT_EQ(direction[0], 1.0f);
    EXPECT_NEAR(direction[2], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(square->rotation[1], 0.0f);
    EXPECT_NEAR(square->offset[2], -0.75f, 1e-6f);
    EXPECT_EQ(square->layer, 15) << "the floor panels' layer once set up";
    EXPECT_FLOAT_EQ(belt->GetCollisionSize()[0], 4.0f) << "along x the box stays";

    // Standing on it: carried. Jumping or above 0.2: not.
    Place(0, 10.0f, 0.1f, 1.0f);
    Place(1, 10.5f, 0.5f, 1.0f);
    Place(2, 9.5f, 0.0f, 1.0f);
    rig->Character(2)->SetStatus(kStatusAirborne);
    for (int32_t p = 0; p < 3; ++p)
        belt->OnTouch(p);
    EXPECT_TRUE(belt->IsCarrying(0));
    EXPECT_TRUE(belt->AffectsPlayer(0));
    EXPECT_FALSE(belt->IsCarrying(1));
    EXPECT_FALSE(belt->IsCarrying(2));
    EXPECT_FALSE(belt->IsCarrying(8));
    belt->StepUpdate();
    EXPECT_FALSE(belt->IsCarrying(0)) << "each frame's touches are its own";
    EXPECT_EQ(belt->GetPreviousTouchMask(), 0x01);
    rig->Character(2)->ClearStatus(kStatusAirborne);
    // A belt about to go (its kill timer running) carries nobody.
    belt->KillAfter(30);
    belt->OnTouch(0);
    EXPECT_FALSE(belt->IsCarrying(0));
}

TEST_F(StageGimmickObjects, AMirroredBeltRunsBackAndATurnedOneSwapsItsBoxOnce)
{
    StartRig(kGameTypeBasket);
    GetGameState()->match.stageId = 22;
    SpriteStage stage("BeltConveyor", kBeltAnim);
    const float p[3] = {10.0f, 0.0f, 1.0f};
    game_StageObject* object = objects.CreateObjectAt(kStageBeltConveyor, nullptr, p);
    ASSERT_NE(object, nullptr);
    auto* mirrored = static_cast<game_StageObjectBeltConveyor*>(object);
    mirrored->GetScale()[0] = -1.0f;
    ASSERT_EQ(objects.AddObject(mirrored, true, true), 0);
    EXPECT_EQ(mirrored->GetCurrentSequence(), 2) << "stage 22 shows \"stage3\"";
    mirrored->StepUpdate();
    float direction[3];
    mirrored->GetDirection(direction);
    EXPECT_NEAR(direction[0], -1.0f, 1e-6f);
    EXPECT_NEAR(mirrored->GetRotation()[1], 3.1415927f, 1e-5f);

    auto* turned = static_cast<game_StageObjectBeltConveyor*>(Add(kStageBeltConveyor, 4.0f, 0.0f, 1.0f));
    ASSERT_NE(turned, nullptr);
    turned->GetRotation()[1] = 1.5707964f;
    const float box[3] = {4.0f, 0.2f, 2.0f};
    turned->SetCollisionBox(box);
    turned->StepUpdate();
    EXPECT_FLOAT_EQ(turned->GetCollisionSize()[0], 2.0f);
    EXPECT_FLOAT_EQ(turned->GetCollisionSize()[2], 4.0f);
    turned->GetDirection(direction);
    EXPECT_NEAR(direction[0], 0.0f, 1e-6f);
    EXPECT_NEAR(direction[2], -1.0f, 1e-6f);
    turned->StepUpdate();
    EXPECT_FLOAT_EQ(turned->GetCollisionSize()[0], 2.0f) << "only on the first update";
    GetGameState()->match.stageId = 0;
}

namespace {

// A belt (placed at x 10, z 1, with a 4 x 0.2 x 2 box) and a ball put beside or on it.
struct BeltPushCase {
    const char* name;
    float turn;      // rotation about y, radians
    float scaleX;    // negative: mirrored
    float ballX, ballY;
    bool landed;     // the ball came down this frame
    float moveX, moveZ;
};

const BeltPushCase kBeltPushCases[] = {
    {"along x", 0.0f, 1.0f, 10.5f, 0.1f, true, 0.046f, 0.0f},
    {"mirrored", 0.0f, -1.0f, 10.5f, 0.1f, true, -0.046f, 0.0f},
    {"turned", 1.5707964f, 1.0f, 10.5f, 0.1f, true, 0.0f, -0.046f},
    {"in the air", 0.0f, 1.0f, 10.5f, 0.1f, false, 0.0f, 0.0f},
    {"beside it", 0.0f, 1.0f, 14.0f, 0.1f, true, 0.0f, 0.0f},
};

}  // namespace

// The match's collision step pushes a ball that landed on a belt by the belt's direction
// times its speed; a ball in the air or off the belt stays where it is.
TEST_F(StageGimmickObjects, ABallLandingOnABeltIsPushedAlongItsDirection)
{
    StartRig(kGameTypeBasket);
    GetGameState()->match.stageId = 1;
    SpriteStage stage("BeltConveyor", kBeltAnim);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    game_ItemManager balls;
    ASSERT_EQ(balls.Init(), 1);
    game_ItemManager* const savedItems = hub->GetItemManager();
    struct Restore {
        ~Restore()
        {
            hub->SetItemManager(saved);
            balls->Release();
            GetGameState()->match.stageId = 0;
        }
        game_MainGameCommon* hub;
        game_ItemManager* saved;
        game_ItemManager* balls;
    } restore{hub, savedItems, &balls};
    hub->SetItemManager(&balls);
    // The match reads its stage objects through the background's own manager.
    game_StageObjectManager& stageObjects = *stage.background.GetStageObjectManager();
    gameCollisionManager collision;
    for (const BeltPushCase& c : kBeltPushCases) {
        SCOPED_TRACE(c.name);
        const float p[3] = {10.0f, 0.0f, 1.0f};
        game_StageObject* belt = stageObjects.CreateObjectAt(kStageBeltConveyor, nullptr, p);
        ASSERT_NE(belt, nullptr);
        belt->GetScale()[0] = c.scaleX;
        belt->GetRotation()[1] = c.turn;
        ASSERT_EQ(stageObjects.AddObject(belt, true, true), 0);
        const float box[3] = {4.0f, 0.2f, 2.0f};
        belt->SetCollisionBox(box);
        belt->StepUpdate();
        const float at[3] = {c.ballX, c.ballY, 1.0f};
        const int32_t id = balls.CreateItem(item_basketball, at);
        auto* ball = static_cast<gameItemSlot*>(balls.FindItemById(id));
        ASSERT_NE(ball, nullptr);
        ball->SetHolderByte(kItemHolderFree);
        ball->SetGrounded(c.landed ? 1 : 0);
        collision.CollideItemsStageObjects();
        EXPECT_NEAR(ball->GetPositionPtr()[0] - c.ballX, c.moveX, 1e-6f);
        EXPECT_NEAR(ball->GetPositionPtr()[1], c.ballY, 1e-6f);
        EXPECT_NEAR(ball->GetPositionPtr()[2] - 1.0f, c.moveZ, 1e-6f);
        balls.Release();
        balls.Init();
        stageObjects.RemoveObject(belt);
    }
}

TEST(BeltConveyorRotation, RotatesAboutY)
{
    const float in[3] = {1.0f, 2.0f, 0.0f};
    float out[3];
    game_StageObjectBeltConveyor::RotateAroundY(out, in, 1.5707964f);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(out[1], 2.0f);
    EXPECT_NEAR(out[2], -1.0f, 1e-6f);
}

// ---- Secret panel ----------------------------------------------------------------------------

namespace {

// Items the hub can make: each kind spawned is a fake item with its lines.
class SpawningItems : public chara_test::FakeItems {
public:
    int32_t SpawnItemOfKind(int32_t kind, int32_t) override { return CreateItem(kind, nullptr); }
};

class SecretPanel : public StageGimmickObjects {
protected:
    void SetUp() override
    {
        StageGimmickObjects::SetUp();
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 58);
    }
    void TearDown() override
    {
        if (rig != nullptr)
            game_MainGameCommon::GetInstance()->SetItemManager(&rig->items);
        StageGimmickObjects::TearDown();
        QX_CRandom::GetInstance()->Init(streams_);
    }
    // A panel with that surprise: panels are made (each draws its surprise) until one shows
    // it; the others are removed again.
    game_StageObjectGimmickSecret* PanelWith(int32_t surprise, float x = 10.0f)
    {
        for (int32_t attempt = 0; attempt < 200; ++attempt) {
            auto* panel = static_cast<game_StageObjectGimmickSecret*>(Add(kStageGimmickSecret, x, 0.0f, 1.0f));
            if (panel == nullptr)
                return nullptr;
            if (panel->GetSurprise() == surprise)
                return panel;
            objects.RemoveObject(panel);
        }
        ADD_FAILURE() << "no panel drew surprise " << surprise;
        return nullptr;
    }
    int32_t Coins(int32_t type) const
    {
        int32_t n = 0;
        for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot) {
            const game_StageObject* o = objects.GetObject(slot);
            n += o != nullptr && !o->IsObjectDead() && o->GetCategory() == game_StageObjectManager::GetKindCategory(type);
        }
        return n;
    }
    SpawningItems items;

private:
    int32_t streams_ = 0;
};

}  // namespace

TEST_F(SecretPanel, APanelShowsItsQuestionMarkAndRevealsItsSurpriseToTheFirstPlayerOnly)
{
    StartRig(kGameTypeBasket);
    chara_test::SpawnLogEffects spawned;
    game_MainGameCommon::GetInstance()->SetEffectManager(&spawned);
    auto* panel = PanelWith(6);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCategory(), 24);
    chara_test::FakeEventItem* square = rig->events.FindOf(game_StageObjectGimmick::kSquareKind, panel);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->attached, "gmk_secret00.hip");
    EXPECT_EQ(square->phase, 1);
    EXPECT_FLOAT_EQ(square->scale[0], 2.0f);
    EXPECT_FLOAT_EQ(square->scale[1], 1.0f);
    EXPECT_FLOAT_EQ(square->area1, 0.01f);
    EXPECT_FLOAT_EQ(panel->GetCollisionSize()[1], 0.2f);
    EXPECT_EQ(panel->GetDelay(), 20);

    panel->OnTouch(2);
    EXPECT_EQ(panel->GetTriggerPlayer(), 2);
    EXPECT_EQ(square->attached, "gmk_coin_gold00.hip");
    EXPECT_EQ(spawned.lines, std::vector<std::string>{"play eskill_magic_s mirrored"});
    panel->OnTouch(1);
    EXPECT_EQ(panel->GetTriggerPlayer(), 2) << "only the first step counts";
    // The pattern manager's nearest-gimmick search reads the state word.
    int32_t state = 0;
    std::memcpy(&state, panel->GetData()->KindWork, sizeof state);
    EXPECT_NE(state, 0);
    game_MainGameCommon::GetInstance()->SetEffectManager(&effects);
}

// The step marks the panel on the match HUD: its handle and the gimmick effect's request.
TEST_F(SecretPanel, TheStepMarksThePanelOnTheHud)
{
    StartRig(kGameTypeBasket);
    class Hud : public InGameHudServices {
    public:
        int32_t GetPlayerFlag(int32_t) const override { return 0; }
        void HoldCourseDisplay(int32_t) override {}
        void SetDefeatMark(int32_t, bool) override {}
        void SetLowGutsWarning(bool) override {}
        void SetGimmickMark(int32_t handle) override { marks.push_back(handle); }
        std::vector<int32_t> marks;
    } hud;
    InGameHudServices* saved = GetInGameHudServices();
    SetInGameHudServices(&hud);
    auto* panel = PanelWith(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(hud.marks.empty()) << "nothing before the step";
    panel->OnTouch(3);
    panel->OnTouch(1);
    SetInGameHudServices(saved);
    EXPECT_EQ(hud.marks, std::vector<int32_t>{panel->GetHandle()}) << "the first step only";
}

// The match HUD keeps the mark as its gimmick object and requests the effect.
TEST(MainGameHudGimmick, AMarkSetsTheObjectAndTheEffectRequest)
{
    MainGameHud& hud = MainGameHud::GetInstance();
    const int32_t savedObject = hud.gimmickObject, savedRequest = hud.gimmickEffect.request;
    hud.SetGimmickMark(0x1234);
    EXPECT_EQ(hud.gimmickObject, 0x1234);
    EXPECT_EQ(hud.gimmickEffect.request, 1);
    hud.gimmickObject = savedObject;
    hud.gimmickEffect.request = savedRequest;
}

TEST_F(SecretPanel, ACoinRingFires20FramesLaterAndHopsInRingsOfFive)
{
    StartRig(kGameTypeBasket);
    RegisterRunStageObjectKinds();
    auto* panel = PanelWith(5);
    ASSERT_NE(panel, nullptr);
    panel->OnTouch(0);
    for (int32_t frame = 1; frame < 20; ++frame)
        panel->StepUpdate();
    EXPECT_TRUE(panel->IsArmed());
    EXPECT_EQ(Coins(kStageCoinIron), 0);
    panel->StepUpdate();
    EXPECT_FALSE(panel->IsArmed()) << "fired on the 20th frame, wherever the player went";
    EXPECT_EQ(rig->events.FindOf(game_StageObjectGimmick::kSquareKind, panel)->colour, 0xFF666666u);
    ASSERT_EQ(Coins(kStageCoinIron), 30);
    const std::vector<game_StageObjectGimmickSecret::Hop>& hops = panel->GetHops();
    ASSERT_EQ(hops.size(), 30u);
    for (size_t i = 0; i < hops.size(); ++i) {
        const float dx = hops[i].target[0] - hops[i].start[0], dz = hops[i].target[2] - hops[i].start[2];
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 2.0f + 0.5f * float(i / 5), 1e-4f) << i;
    }
    // Hopping: not collectable; after 60 frames they land where they were going and can be had.
    panel->StepUpdate();
    game_StageObject* coin = objects.FindByHandle(hops[7].handle);
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->IsNotBroken());
    EXPECT_GT(coin->GetPositionConst()[1], 0.1f) << "in the air";
    const float target[3] = {hops[7].target[0], hops[7].target[1], hops[7].target[2]};
    for (int32_t frame = 0; frame < 60; ++frame)
        panel->StepUpdate();
    EXPECT_TRUE(panel->GetHops().empty());
    EXPECT_TRUE(coin->IsNotBroken());
    EXPECT_NEAR(coin->GetPositionConst()[0], target[0], 0.1f);
    EXPECT_NEAR(coin->GetPositionConst()[2], target[2], 0.1f);
    UnregisterRunStageObjectKinds();
}

TEST_F(SecretPanel, RemovingThePanelWhileItsCoinsHopRemovesThemAndAFullManagerMakesFewer)
{
    StartRig(kGameTypeBasket);
    RegisterRunStageObjectKinds();
    auto* panel = PanelWith(7);
    ASSERT_NE(panel, nullptr);
    panel->OnTouch(0);
    for (int32_t frame = 0; frame < 21; ++frame)
        panel->StepUpdate();
    EXPECT_EQ(Coins(kStageCoinRainbow), 5);
    objects.RemoveObject(panel);
    EXPECT_EQ(Coins(kStageCoinRainbow), 0) << "the hopping coins go with their panel";

    // Fill the manager up to three free slots: three coins are made of the ring of ten.
    auto* gold = PanelWith(6, 4.0f);
    ASSERT_NE(gold, nullptr);
    int32_t free = 0;
    for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot)
        free += objects.GetObject(slot) == nullptr ? 1 : 0;
    for (int32_t n = 0; n < free - 3; ++n)
        ASSERT_NE(Add(kStageCarrot, 50.0f, 0.0f, 0.0f), nullptr);
    gold->OnTouch(1);
    for (int32_t frame = 0; frame < 20; ++frame)
        gold->StepUpdate();
    EXPECT_EQ(Coins(kStageCoinGold), 3);
    EXPECT_EQ(gold->GetHops().size(), 3u) << "the refused coins are not made";
    UnregisterRunStageObjectKinds();
}

TEST_F(SecretPanel, ItemSurprisesThrowSixItemsOutOfThePanel)
{
    StartRig(kGameTypeBasket);
    game_MainGameCommon::GetInstance()->SetItemManager(&items);
    auto* burst = PanelWith(0);
    ASSERT_NE(burst, nullptr);
    burst->OnTouch(3);
    for (int32_t frame = 0; frame < 20; ++frame)
        burst->StepUpdate();
    int32_t created = 0, launched = 0;
    for (const std::string& line : items.lines) {
        created += line.rfind("create ", 0) == 0 && line.find(" kind 4") != std::string::npos;
        launched += line.rfind("launch ", 0) == 0 && line.find(" frames 1200") != std::string::npos;
    }
    EXPECT_EQ(created, 6);
    EXPECT_EQ(launched, 6);
    items.lines.clear();
    auto* ring = PanelWith(3, 20.0f);
    ASSERT_NE(ring, nullptr);
    ring->OnTouch(0);
    for (int32_t frame = 0; frame < 20; ++frame)
        ring->StepUpdate();
    launched = 0;
    for (const std::string& line : items.lines)
        launched += line.rfind("launch ", 0) == 0 && line.find(" frames 40") != std::string::npos;
    EXPECT_EQ(launched, 6);
}

namespace {

// What each surprise shows and throws 20 frames after the step: an item burst or ring
// (kind, horizontal and vertical speed, the launch's frames) or a coin ring (type, count).
struct SurpriseCase {
    int32_t surprise;
    const char* revealed;
    const char* fired;
    int32_t itemKind;   // 0: a coin ring
    float horizontal, vertical;
    int32_t frames;
    bool burst;         // the burst's items take the trigger player's airborne image
    int32_t coinType, coins;
};

const SurpriseCase kSurpriseCases[] = {
    {0, "gmk_banana00.hip", "gmk_banana01.hip", 4, 0.15f, 0.2f, 1200, true, 0, 0},
    {1, "gmk_balloon00.hip", "gmk_balloon01.hip", 7, 0.15f, 0.2f, 1200, true, 0, 0},
    {2, "gmk_penguin00.hip", "gmk_penguin01.hip", 2, 0.2f, 0.0f, 40, false, 0, 0},
    {3, "gmk_slime00.hip", "gmk_slime01.hip", 3, 0.2f, 0.0f, 40, false, 0, 0},
    {4, "gmk_snowman00.hip", "gmk_snowman01.hip", 16, 0.12f, 0.16f, 1200, true, 0, 0},
    {5, "gmk_coin_iron00.hip", "gmk_coin_iron01.hip", 0, 0, 0, 0, false, kStageCoinIron, 30},
    {6, "gmk_coin_gold00.hip", "gmk_coin_gold01.hip", 0, 0, 0, 0, false, kStageCoinGold, 10},
    {7, "gmk_coin_rainbow00.hip", "gmk_coin_rainbow01.hip", 0, 0, 0, 0, false, kStageCoinRainbow, 5},
};

}  // namespace

// Every surprise: its revealed face at the step, nothing before the 20th frame, then its
// fired face and its payload: six items out of the panel's point 0.1 up at 0, 60 .. 300
// degrees, or its coins hopping out in rings of five (every other ring turned by 36 degrees).
TEST_F(SecretPanel, EachSurpriseFires20FramesAfterTheStep)
{
    StartRig(kGameTypeBasket);
    RegisterRunStageObjectKinds();
    game_MainGameCommon::GetInstance()->SetItemManager(&items);
    struct Textures {
        ~Textures()
        {
            GAME_CETCManager::GetInstance().Clear();
            UnregisterRunStageObjectKinds();
        }
    } textures;
    int32_t handle = 500;
    for (const SurpriseCase& c : kSurpriseCases)
        GAME_CETCManager::GetInstance().RegistTexture(c.fired, handle++, 0, -1, 0);
    constexpr float kPi = 3.14159265f;
    for (const SurpriseCase& c : kSurpriseCases) {
        SCOPED_TRACE(c.surprise);
        items.lines.clear();
        auto* panel = PanelWith(c.surprise, 12.0f);
        ASSERT_NE(panel, nullptr);
        chara_test::FakeEventItem* square = rig->events.FindOf(game_StageObjectGimmick::kSquareKind, panel);
        ASSERT_NE(square, nullptr);
        panel->OnTouch(2);
        EXPECT_EQ(square->attached, c.revealed);
        for (int32_t frame = 1; frame < 20; ++frame)
            panel->StepUpdate();
        EXPECT_TRUE(items.lines.empty()) << "nothing before the 20th frame";
        EXPECT_EQ(square->attached, c.revealed);
        const size_t before = items.items.size();
        panel->StepUpdate();
        EXPECT_EQ(square->attached, c.fired);
        const float* at = panel->GetPositionConst();
        if (c.itemKind != 0) {
            ASSERT_EQ(items.items.size(), before + 6);
            for (size_t i = 0; i < 6; ++i) {
                const chara_test::FakeItem& item = items.items[before + i];
                const float a = float(60 * i) * kPi / 180.0f;
                EXPECT_EQ(item.kind, c.itemKind);
                EXPECT_EQ(item.airImagePlayer, c.burst ? 2 : -1) << i;
                EXPECT_FLOAT_EQ(item.launchedFrom[0], at[0]);
                EXPECT_FLOAT_EQ(item.launchedFrom[1], at[1] + 0.1f);
                EXPECT_FLOAT_EQ(item.launchedFrom[2], at[2]);
                EXPECT_NEAR(item.launchedVelocity[0], c.horizontal * std::cos(a), 1e-6f) << i;
                EXPECT_FLOAT_EQ(item.launchedVelocity[1], c.vertical) << i;
                EXPECT_NEAR(item.launchedVelocity[2], c.horizontal * std::sin(a), 1e-6f) << i;
            }
            int32_t launched = 0;
            for (const std::string& line : items.lines)
                launched += line.rfind("launch ", 0) == 0 &&
                            line.find(" frames " + std::to_string(c.frames)) != std::string::npos;
            EXPECT_EQ(launched, 6);
        } else {
            EXPECT_EQ(items.items.size(), before) << "no items";
            EXPECT_EQ(Coins(c.coinType), c.coins);
            const std::vector<game_StageObjectGimmickSecret::Hop>& hops = panel->GetHops();
            ASSERT_EQ(hops.size(), size_t(c.coins));
            for (size_t i = 0; i < hops.size(); ++i) {
                const float radius = 2.0f + 0.5f * float(i / 5);
                const float a = ((i / 5) % 2 == 1 ? 36.0f : 0.0f) + float(72 * i);
                EXPECT_FLOAT_EQ(hops[i].start[1], at[1] + 0.1f);
                EXPECT_NEAR(hops[i].target[0] - hops[i].start[0], radius * std::cos(a * kPi / 180.0f), 1e-4f) << i;
                EXPECT_NEAR(hops[i].target[2] - hops[i].start[2], radius * std::sin(a * kPi / 180.0f), 1e-4f) << i;
                EXPECT_FLOAT_EQ(hops[i].arc, 2.0f);
            }
        }
        objects.RemoveObject(panel);
        if (c.coins > 0) {
            EXPECT_EQ(Coins(c.coinType), 0) << "gone with their panel";
        }
    }
}
