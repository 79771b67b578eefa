// Effects attached to a player's character: attach kind 8 mirrors its x offset for a
// character facing left (not flipped), so the offset points the way the character faces;
// in screen space the kinds 5, 7, 8 and 9 stand at the character's projected point, its x
// kept within -128..1408 of the 1280-wide screen before the offset is added. A model effect
// following a point (kind 14) turns toward where it moves, and keeps its heading while it
// moves no more than 0.1 between draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/Effect/EffectDraw.h"
#include "TZSrc/Scene/MainGame/Effect/EffectState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;

constexpr uint32_t kTableBuffer = 160;
constexpr const char* kTable = R"({"PaletteItemOffset": 0, "EffectList": [
    {"EffectName": "mark", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 30}]}]})";

// A match camera that projects every point to one screen point (x and y as fractions of
// the screen).
class FixedProjection : public game_MainCameraManager {
public:
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    bool WorldToScreen(const float[3], float screen[3]) const override
    {
        screen[0] = x, screen[1] = y, screen[2] = 0.5f;
        return true;
    }
    float x = 0.5f, y = 0.5f;
};

class EffectAttach : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        const size_t n = std::strlen(kTable);
        ASSERT_EQ(buffers.Alloc(kTableBuffer, static_cast<int32_t>(n)), 1);
        std::memcpy(buffers.GetBuffer(kTableBuffer), kTable, n);
        effects_.Setup(nullptr, &camera_);
        rig_.Character(1)->SetPosition(CharacterVec3{2.0f, 0.5f, -1.0f});
    }
    void TearDown() override
    {
        effects_.Release();
        FileBufferTable::GetInstance().Free(kTableBuffer);
    }
    game_EffectObject* Play(int32_t kind, int32_t player, float x, float y, int32_t screen)
    {
        const float at[3] = {x, y, 0.25f};
        const int32_t serial = effects_.Play("mark", at, 0, kind, player, nullptr, screen, 1.0f, 0, 0);
        EXPECT_NE(serial, 0);
        return effects_.FindEffectOf(serial);
    }

    CharacterRig rig_;
    FixedProjection camera_;
    game_EffectManager effects_;
};

TEST_F(EffectAttach, KindEightTurnsItsOffsetTheWayTheCharacterFaces)
{
    gameCharacter* c = rig_.Character(1);
    c->FaceLeft(0.0f);
    ASSERT_FALSE(c->IsFlipped());
    game_EffectObject* effect = Play(kAttachPlayerFacing, 1, 0.5f, 1.0f, 0);
    ASSERT_NE(effect, nullptr);
    float at[3];
    effect->GetPosition(at, true);
    EXPECT_FLOAT_EQ(at[0], 1.5f) << "character x - 0.5";
    EXPECT_FLOAT_EQ(at[1], 1.5f);
    EXPECT_FLOAT_EQ(at[2], -0.75f);
    c->FaceRight(0.0f);
    ASSERT_TRUE(c->IsFlipped());
    effect->GetPosition(at, true);
    EXPECT_FLOAT_EQ(at[0], 2.5f) << "character x + 0.5";
    // Kind 5 keeps the offset as given whichever way the character faces.
    c->FaceLeft(0.0f);
    game_EffectObject* plain = Play(kAttachPlayerFirst, 1, 0.5f, 1.0f, 0);
    ASSERT_NE(plain, nullptr);
    plain->GetPosition(at, true);
    EXPECT_FLOAT_EQ(at[0], 2.5f);
}

TEST_F(EffectAttach, OnTheScreenThePlayersKindsStandAtTheProjectedPointWithinItsBounds)
{
    struct Case {
        int32_t kind;
        float projectedX, x;
    };
    const Case cases[] = {
        {kAttachPlayerFirst, 1.2f, 1408.0f + 10.0f},   // 1536 kept at 1408
        {kAttachPlayerShown, 0.5f, 640.0f + 10.0f},
        {kAttachPlayerFacing, -0.2f, -128.0f + 10.0f},  // -256 kept at -128
        {kAttachPlayerLast, 1.0f, 1280.0f + 10.0f},
    };
    for (const Case& k : cases) {
        camera_.x = k.projectedX;
        camera_.y = 0.25f;
        game_EffectObject* effect = Play(k.kind, 1, 10.0f, 20.0f, 1);
        ASSERT_NE(effect, nullptr) << "kind " << k.kind;
        float at[3];
        effect->GetPosition(at, false);
        EXPECT_FLOAT_EQ(at[0], k.x) << "kind " << k.kind << " at " << k.projectedX;
        EXPECT_FLOAT_EQ(at[1], 20.0f + 0.25f * 720.0f) << "kind " << k.kind;
        EXPECT_FLOAT_EQ(at[2], 0.25f) << "kind " << k.kind;
    }
}

TEST(EffectFollowingModel, KindFourteenTurnsWhereItMovesAndKeepsItsHeadingForSmallSteps)
{
    float target[3] = {0.0f, 0.0f, 0.0f};
    game_3DObject model;   // no model bound: the draw stops after the heading
    EffectState state{};
    state.attachKind = kAttachTargetTilted;
    state.attachTarget = target;
    state.model3D = &model;
    state.rendererWord = 1.0f;
    game_EffectObject effect;
    effect.Bind(&state, nullptr);
    struct Step {
        float to[3];
        float heading;
    };
    const Step steps[] = {
        {{0.05f, 0.0f, 0.05f}, 1.0f},                      // 0.07 from the drawn point: kept
        {{0.0f, 0.0f, 0.0f}, 1.0f},                        // back at it
        {{-1.0f, 0.0f, 1.0f}, std::atan2(1.0f, 1.0f)},     // atan2(dz, -dx)
        {{-1.0f, 0.09f, 1.0f}, std::atan2(1.0f, 1.0f)},    // 0.09 up: kept
        {{2.0f, 0.0f, 1.0f}, std::atan2(0.0f, -3.0f)},     // toward +x: pi
    };
    for (const Step& step : steps) {
        std::memcpy(target, step.to, sizeof target);
        DrawEffectModel(effect);
        EXPECT_FLOAT_EQ(state.rendererWord, step.heading) << step.to[0] << ", " << step.to[1] << ", " << step.to[2];
        // The manager notes the drawn position after each draw.
        effect.GetPosition(state.drawnPosition, true);
    }
    effect.Bind(nullptr, nullptr);
}

} // namespace
