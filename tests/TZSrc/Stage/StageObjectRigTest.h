#pragma once
// The common ground of the stage-object tests on the character rig: the objects live in a
// manager of the test's own, installed for the test with the object kinds the test
// registers; the rig of a game type starts on demand, and before it ends the hub's
// sequence, effects and main camera go back to the rig's own (a test may have lent the hub
// its own).
#include <memory>

#include <gtest/gtest.h>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "support/CharacterRig.h"

namespace stage_test {

class StageObjectRigTest : public ::testing::Test {
protected:
    using KindsStep = void (*)();
    StageObjectRigTest(KindsStep registerKinds, KindsStep unregisterKinds)
        : registerKinds_(registerKinds), unregisterKinds_(unregisterKinds)
    {
    }

    void SetUp() override
    {
        registerKinds_();
        saved_ = GetStageObjectManager();
        SetStageObjectManager(&objects);
    }
    void TearDown() override
    {
        objects.Destroy();
        if (rig != nullptr) {
            game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
            hub->SetSequenceManager(&rig->sequence);
            hub->SetEffectManager(&rig->effects);
            hub->SetMainCameraManager(&rig->camera);
        }
        rig.reset();
        SetStageObjectManager(saved_);
        unregisterKinds_();
    }

    // The rig of that game type, the hub's game type set to it.
    void StartRig(int32_t gameType)
    {
        chara_rig::RigSetup setup;
        setup.gameType = gameType;
        rig = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        game_MainGameCommon::GetInstance()->SetGameType(gameType);
    }
    // An object of that type made at the point and added to the test's manager.
    game_StageObject* Add(int32_t type, float x, float y, float z)
    {
        const float p[3] = {x, y, z};
        game_StageObject* object = objects.CreateObjectAt(type, nullptr, p);
        if (object != nullptr) {
            EXPECT_EQ(objects.AddObject(object, true, true), 0);
        }
        return object;
    }
    // A player's character put at the point with that velocity.
    void Place(int32_t player, float x, float y, float z, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f)
    {
        gameCharacter* c = rig->Character(player);
        *c->GetPosition() = CharacterVec3{x, y, z};
        *c->GetVelocity() = CharacterVec3{vx, vy, vz};
    }

    game_StageObjectManager objects;
    std::unique_ptr<chara_rig::CharacterRig> rig;

private:
    KindsStep registerKinds_;
    KindsStep unregisterKinds_;
    game_StageObjectManager* saved_ = nullptr;
};

} // namespace stage_test
