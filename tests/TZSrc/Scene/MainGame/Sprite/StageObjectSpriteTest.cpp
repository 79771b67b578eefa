// Stage and background object draws: the leaning sprite, the facing overlay, the stage
// object's colour and activity, the models' layers, frames and screen test.
#include "SpriteTestSupport.h"

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/MainGame/Sprite/StageObjectSprite.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObject.h"

namespace {

using namespace sprite_test;

class StageObjectSpriteTest : public SpriteTest {
protected:
    std::vector<RC_Sprite3D> Sprites()
    {
        std::vector<RC_Sprite3D> out;
        for (const RecordedCommand& c : TakeCommands())
            out.push_back(c.As<RC_Sprite3D>());
        return out;
    }
    ObjectSprite At(const float position[3], const int32_t* image)
    {
        ObjectSprite s;
        s.position = position;
        s.image = image;
        s.camera = &camera_manager_;
        return s;
    }
};

TEST_F(StageObjectSpriteTest, AnUprightObjectSpriteIsMeasuredAFurtherZ)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    const float p[3] = {0, 0, 0.25f};
    ObjectSprite s = At(p, &list);
    ASSERT_EQ(DrawObjectSprite(s), 1);
    const auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    const RC_Sprite3D& q = sprites[0];
    EXPECT_EQ(q.head.shader, kSpriteShaderTiled);
    EXPECT_EQ(q.head.flags, 0x10000u) << "depth test, no palette";
    EXPECT_EQ(q.head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_EQ(q.head.addColour, 0u);
    EXPECT_FLOAT_EQ(q.head.depth, 0.25f + 0.625f) << "the anchor measured 0.625 further";
    // Each corner keeps its own projected depth (the quad stands at the position).
    EXPECT_FLOAT_EQ(q.corners[2], 0.25f);
    EXPECT_NEAR(q.corners[7], ScreenY(0), 1e-3f);
    EXPECT_NEAR(q.corners[1], ScreenY(32), 1e-3f);
}

TEST_F(StageObjectSpriteTest, LeaningSquashesTheRows)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    const float p[3] = {0, 0, 0};
    const float rotation[3] = {60, 0, 0};
    ObjectSprite s = At(p, &list);
    s.rotation = rotation;
    ASSERT_EQ(DrawObjectSprite(s), 1);
    const RC_Sprite3D q = Sprites().at(0);
    // Half (32, -16); cos 60 = 0.5 halves the rows' spread about the centre, which stays
    // 16 above the position: rows at 16 + 8 and 16 - 8.
    EXPECT_NEAR(q.corners[1], ScreenY(24), 1e-3f);
    EXPECT_NEAR(q.corners[7], ScreenY(8), 1e-3f);
}

TEST_F(StageObjectSpriteTest, ScaleTwoByFourRepeatsFourTimesDown)
{
    const int32_t list = AddList(128, 512, {{32, 16}});
    const float p[3] = {0, 0, 0};
    const float scale[2] = {2, 4};
    ObjectSprite s = At(p, &list);
    s.scale = scale;
    ASSERT_EQ(DrawObjectSprite(s), 1);
    const RC_Sprite3D q = Sprites().at(0);
    EXPECT_NEAR(q.corners[3] - q.corners[0], 0.55f * 64, 1e-3f);
    EXPECT_FLOAT_EQ(q.uv[2], 64.0f / 128) << "ku = 1";
    EXPECT_FLOAT_EQ(q.uv[5], -(64.0f / 512) * 4) << "kv = 4";
}

TEST_F(StageObjectSpriteTest, DepthSwitchAndPaletteAddTheirFlags)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    const int32_t palette = AddList(16, 16, {{16, 1}});
    const int32_t row = 3;
    const float p[3] = {0, 0, 0};
    ObjectSprite s = At(p, &list);
    s.palette = &palette;
    s.paletteIndex = &row;
    SetSpriteDepthOff();
    ASSERT_EQ(DrawObjectSprite(s), 1);
    ClearSpriteDepthOff();
    const RC_Sprite3D q = Sprites().at(0);
    EXPECT_EQ(q.head.flags, 0x30007u);
    EXPECT_EQ(q.head.index2, 3u);
}

TEST_F(StageObjectSpriteTest, FacingOverlayFollowsTheFlip)
{
    TextureHandleList names;
    const int32_t body = AddList(64, 64, {{64, 32}});
    const int32_t left = AddList(64, 64, {{64, 32}});
    const int32_t right = AddList(64, 64, {{64, 32}});
    drawtest::Register(names, "sign.hip", body);
    drawtest::Register(names, "signl.hip", left);
    drawtest::Register(names, "signr.hip", right);
    names.Finalize();
    const float p[3] = {0, 0, 0};
    ObjectSprite s = At(p, &body);
    s.names = &names;
    ASSERT_EQ(DrawObjectSpriteFacing(s), 1);
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].head.texture, uint32_t(left));
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(sprites[1].corners[i], sprites[0].corners[i]) << i;
    s.flip = true;
    ASSERT_EQ(DrawObjectSpriteFacing(s), 1);
    sprites = Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].head.texture, uint32_t(right));
    // Without an overlay image the main sprite stays alone.
    const int32_t plain = AddList(64, 64, {{64, 32}});
    s.image = &plain;
    ASSERT_EQ(DrawObjectSpriteFacing(s), 1);
    EXPECT_EQ(Sprites().size(), 1u);
}

TEST_F(StageObjectSpriteTest, AStageObjectTakesItsAlphaAndColour)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    game_StageObject object;
    object.GetData()->SpriteHandles[0] = list;
    object.SetAlpha(128);
    object.SetColour(0xFF102030u);
    ASSERT_EQ(DrawStageObjectSprite(&object, &camera_manager_), 1);
    const RC_Sprite3D q = Sprites().at(0);
    EXPECT_EQ(q.head.colour0, 0x80102030u);
    EXPECT_EQ(q.head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_EQ(q.head.flags, 0x10000u) << "palette handle -1: no palette";
    object.Hide();
    EXPECT_EQ(DrawStageObjectSprite(&object, &camera_manager_), 0);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(StageObjectSpriteTest, ModelLayersAndFrames)
{
    struct Case {
        uint32_t colour;
        int32_t layer;
        int32_t wantLayer;
        uint32_t wantColour;
    };
    const Case cases[] = {{0xC0FFFFFFu, 20, 55, 0xC0FFFFFFu},   // alpha 192: see-through layer, colour kept
                          {0xC8FFFFFFu, 20, 20, 0xFFFFFFFFu},   // alpha 200: drawn opaque
                          {0xFF123456u, 20, 20, 0xFF123456u},
                          {0xFFFFFFFFu, -1, 15, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        uint32_t colour = c.colour;
        EXPECT_EQ(ObjectModelLayer(c.layer, &colour), c.wantLayer) << std::hex << c.colour;
        EXPECT_EQ(colour, c.wantColour) << std::hex << c.colour;
    }
    EXPECT_EQ(ObjectModelFrame(17, 5), 2);
    EXPECT_EQ(ObjectModelFrame(17, 0), 0);
    EXPECT_EQ(ObjectModelFrame(-3, 5), -3 % 5) << "the signed remainder";
}

TEST_F(StageObjectSpriteTest, AModelFarOffTheScreenIsSkippedAndMissingModelsDrawNothing)
{
    game_StageObject object;
    // Screen x 2.6 is world x (2.6 - 0.5) x 2 / kA.
    object.GetPosition()[0] = (2.6f - 0.5f) * 2.0f / kA;
    EXPECT_EQ(DrawStageObjectModel(&object, &camera_manager_), 0);
    object.GetPosition()[0] = 0;
    EXPECT_EQ(DrawStageObjectModel(&object, &camera_manager_), 0) << "no model";
    const int32_t none = 12345;
    ObjectModel m;
    const float p[3] = {0, 0, 0};
    m.position = p;
    m.model = &none;
    m.instance = &none;
    EXPECT_EQ(DrawObjectModel(m), 0);
    EXPECT_TRUE(TakeCommands().empty());
}

} // namespace
