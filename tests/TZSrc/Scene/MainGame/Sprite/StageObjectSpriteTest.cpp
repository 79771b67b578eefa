// Stage and background object draws: the leaning sprite, the facing overlay, the stage
// object's colour and activity, the models' layers, frames and screen test.
#include "SpriteTestSupport.h"

#include <algorithm>
#include <memory>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/StageObjectSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "formats3d/Samples.h"

namespace {

using namespace sprite_test;

// Tests fill an ObjectSprite with At(), pass it to a draw function and read back what was recorded
// with Sprites(). The draw functions return 1 when something was drawn and 0 when not; the 1 is
// not a count, as a sprite with its overlay also gives 1.
class StageObjectSpriteTest : public SpriteTest {
protected:
    // Reads every pending command as a 3D sprite, so it fits only after sprite draws; the model
    // tests take their commands themselves. It also empties the buffer, so a result that is
    // checked more than once has to be stored.
    std::vector<RC_Sprite3D> Sprites()
    {
        std::vector<RC_Sprite3D> out;
        for (const RecordedCommand& c : TakeCommands())
            out.push_back(c.As<RC_Sprite3D>());
        return out;
    }
    // The sprite keeps the two pointers, not copies, so the caller's position and image handle
    // must live until the last draw that uses them.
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
    // The tests' projection passes z through unchanged, so the depth can be compared in world
    // units: 0.25 + 0.625 = 0.875.
    EXPECT_FLOAT_EQ(q.head.depth, 0.25f + 0.625f) << "the anchor measured 0.625 further";
    // Each corner keeps its own projected depth (the quad stands at the position).
    EXPECT_FLOAT_EQ(q.corners[2], 0.25f);
    EXPECT_NEAR(q.corners[7], ScreenY(0), 1e-3f);
    // Corners are x, y, z triples, so 1 and 7 are the y values of the first and third corner. The
    // 32-pixel image stands 32 world units high with its foot on the position: from 360 up to 360
    // - 0.55 x 32 = 342.4 on the screen.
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
    // On the screen the rows lie at 346.8 and 355.6, where the upright sprite has 342.4 and 360.
    // The lower row therefore no longer touches the position.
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
    // 32 pixels x 2 = 64 world units across, each 0.55 virtual pixels.
    EXPECT_NEAR(q.corners[3] - q.corners[0], 0.55f * 64, 1e-3f);
    EXPECT_FLOAT_EQ(q.uv[2], 64.0f / 128) << "ku = 1";
    // The height is 16 x 4 = 64 texels, 0.125 of the texture, repeated four times: -0.5. The v
    // coordinate runs negative.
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
    // The switch is global state and affects later draws until it is cleared. The fixture clears
    // it too, so a failed ASSERT here does not carry it into the next test.
    SetSpriteDepthOff();
    ASSERT_EQ(DrawObjectSprite(s), 1);
    ClearSpriteDepthOff();
    const RC_Sprite3D q = Sprites().at(0);
    // The plain sprite has 0x10000; the depth switch and the palette together add 0x20007.
    EXPECT_EQ(q.head.flags, 0x30007u);
    EXPECT_EQ(q.head.index2, 3u);
}

TEST_F(StageObjectSpriteTest, FacingOverlayFollowsTheFlip)
{
    TextureHandleList names;
    const int32_t body = AddList(64, 64, {{64, 32}});
    const int32_t left = AddList(64, 64, {{64, 32}});
    const int32_t right = AddList(64, 64, {{64, 32}});
    // The overlay's name is the body's name with "l" or "r" before the extension. The draw gets
    // only the body's handle and this table, so the body has to be registered as well.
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
    // The main sprite is recorded first and the overlay second, on the same four corners.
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
    // This handle is not in the name table, so there is no name to build an overlay name from. The
    // call still succeeds with the main sprite.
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
    // The alpha set on the object takes the place of the colour's own top byte: 128 is 0x80, so
    // 0xFF102030 becomes 0x80102030.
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
    // The cases stand on both sides of the alpha limit, which lies above 192 and not above 200.
    // Below it the see-through layer 55 replaces even a requested layer; from it on the requested
    // layer stays and the alpha is raised to 0xFF. A layer of -1 means the default, 15.
    const Case cases[] = {{0xC0FFFFFFu, 20, 55, 0xC0FFFFFFu},   // alpha 192: see-through layer, colour kept
                          {0xC8FFFFFFu, 20, 20, 0xFFFFFFFFu},   // alpha 200: drawn opaque
                          {0xFF123456u, 20, 20, 0xFF123456u},
                          {0xFFFFFFFFu, -1, 15, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        // ObjectModelLayer rewrites the colour through the pointer, so it works on a copy and the
        // case keeps its input.
        uint32_t colour = c.colour;
        EXPECT_EQ(ObjectModelLayer(c.layer, &colour), c.wantLayer) << std::hex << c.colour;
        EXPECT_EQ(colour, c.wantColour) << std::hex << c.colour;
    }
    EXPECT_EQ(ObjectModelFrame(17, 5), 2);
    // A length of 0 gives frame 0 in place of a division by zero.
    EXPECT_EQ(ObjectModelFrame(17, 0), 0);
    EXPECT_EQ(ObjectModelFrame(-3, 5), -3 % 5) << "the signed remainder";
}

TEST_F(StageObjectSpriteTest, AModelFarOffTheScreenIsSkippedAndMissingModelsDrawNothing)
{
    game_StageObject object;
    // Screen x 2.6 is world x (2.6 - 0.5) x 2 / kA.
    object.GetPosition()[0] = (2.6f - 0.5f) * 2.0f / kA;
    // With kA = 0.55 / 640 the position is about 4887 world units to the right, far beyond the
    // screen's range of 0 to 1.
    EXPECT_EQ(DrawStageObjectModel(&object, &camera_manager_), 0);
    object.GetPosition()[0] = 0;
    EXPECT_EQ(DrawStageObjectModel(&object, &camera_manager_), 0) << "no model";
    // A handle no model was registered under: the draw returns 0 and records no command.
    const int32_t none = 12345;
    ObjectModel m;
    const float p[3] = {0, 0, 0};
    m.position = p;
    m.model = &none;
    m.instance = &none;
    EXPECT_EQ(DrawObjectModel(m), 0);
    EXPECT_TRUE(TakeCommands().empty());
}

// A camera object of no mode: only its projections and its unprojection are used.
class OwnCamera : public game_AvatarCamera {
public:
    // The mode functions are empty, so the matrix given to SetUnprojection() is the only thing the
    // tests change in this camera.
    void Init() override {}
    void Update(AvatarCameraInput*) override {}
    void OnHistoryReset() override {}
    void Reserved6(int32_t) override {}
};

// The inverse of the tests' projection diag(kA, kB, 1, 1), times `k` in x and y: a camera
// whose unprojection is k times the reference camera's sizes its sprites k times as large.
const float* Unprojection(float k)
{
    // Static so that the returned pointer stays valid after the return. There is one buffer for
    // all calls, and the next call overwrites the matrix returned before.
    static float m[16];
    const float values[16] = {k / kA, 0, 0, 0, 0, k / kB, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(values, values + 16, m);
    return m;
}

TEST_F(StageObjectSpriteTest, AnOwnCameraSpriteIsSizedThroughItsCamerasUnprojection)
{
    const int32_t list = AddList(64, 64, {{64, 32}});
    const float p[3] = {10, 20, 0.25f};
    ObjectSprite s = At(p, &list);
    // No name table is set, so this records the main sprite alone; its corners are the reference
    // for the own-camera draws below.
    ASSERT_EQ(DrawObjectSpriteFacing(s), 1);
    const RC_Sprite3D match = Sprites().at(0);

    OwnCamera camera;
    s.camera = nullptr;
    s.ownCamera = &camera;
    // The camera object exists but SetUnprojection() has not been called yet. Both own-camera
    // draws must refuse, since the sprite's size comes from that matrix.
    EXPECT_EQ(DrawObjectSprite_OwnCamera(s), 0) << "a camera without its matrix sizes nothing";
    EXPECT_EQ(DrawObjectSpriteFacing_OwnCamera(s), 0);
    EXPECT_TRUE(TakeCommands().empty());

    camera.SetUnprojection(Unprojection(1.0f));
    ASSERT_EQ(DrawObjectSprite_OwnCamera(s), 1);
    const RC_Sprite3D own = Sprites().at(0);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(own.corners[i], match.corners[i], 1e-3f) << "the same matrix, the same quad: " << i;
    EXPECT_EQ(own.head.shader, kSpriteShaderTiled);
    EXPECT_EQ(own.head.flags, 0x10000u);
    // The match camera's upright sprite adds 0.625 to this depth; the own-camera one does not.
    EXPECT_FLOAT_EQ(own.head.depth, 0.25f) << "measured at the position, no lean";

    camera.SetUnprojection(Unprojection(2.0f));
    ASSERT_EQ(DrawObjectSprite_OwnCamera(s), 1);
    const RC_Sprite3D twice = Sprites().at(0);
    EXPECT_NEAR(twice.corners[3] - twice.corners[0], 2.0f * (match.corners[3] - match.corners[0]), 1e-3f);
    // The size grows upward and sideways from the foot, so the lower row keeps its height when the
    // unprojection doubles.
    EXPECT_NEAR(twice.corners[7], match.corners[7], 1e-3f) << "still standing on its position";
    s.ownCamera = nullptr;
    EXPECT_EQ(DrawObjectSprite_OwnCamera(s), 0) << "no camera object";
}

TEST_F(StageObjectSpriteTest, OwnCameraSpritesRepeatByTheLargerScaleAndTheFacingOneAddsItsOverlay)
{
    TextureHandleList names;
    const int32_t body = AddList(128, 512, {{32, 16}});
    // Only the "r" overlay is registered, which is the one a flipped sprite asks for.
    const int32_t right = AddList(128, 512, {{32, 16}});
    drawtest::Register(names, "gate.hip", body);
    drawtest::Register(names, "gater.hip", right);
    names.Finalize();
    OwnCamera camera;
    camera.SetUnprojection(Unprojection(1.0f));
    const float p[3] = {0, 0, 0};
    const float scale[2] = {2, 4};
    ObjectSprite s = At(p, &body);
    s.camera = nullptr;
    s.ownCamera = &camera;
    s.scale = scale;
    s.names = &names;
    s.flip = true;
    // The name table and the flip are already set here, so the single sprite shows that the plain
    // draw ignores them.
    ASSERT_EQ(DrawObjectSprite_OwnCamera(s), 1);
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u) << "no overlay on the plain one";
    EXPECT_FLOAT_EQ(sprites[0].uv[5], -(64.0f / 512) * 4) << "kv = 4, not the ratio 2";
    ASSERT_EQ(DrawObjectSpriteFacing_OwnCamera(s), 1);
    sprites = Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].head.texture, uint32_t(right)) << "flipped: the \"r\" overlay";
    EXPECT_FLOAT_EQ(sprites[0].uv[5], -(64.0f / 512) * 4);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(sprites[1].corners[i], sprites[0].corners[i]) << i;
    // The match camera's facing sprite repeats by the ratio.
    s.camera = &camera_manager_;
    ASSERT_EQ(DrawObjectSpriteFacing(s), 1);
    // The ratio is 4 / 2 = 2, which gives -0.25 where the own-camera sprites have -0.5. The main
    // sprite is at index 0; its overlay follows it.
    EXPECT_FLOAT_EQ(Sprites().at(0).uv[5], -(64.0f / 512) * 2);
}

// A model of the format writers' sample, bound as the stage binds its props.
class ModelProp {
public:
    // Builds the whole resource chain in memory and binds it in the order the object needs:
    // packages, resource entry, its ID, then the model. The constructor checks no result, because
    // gtest's ASSERT macros cannot be used in one; each test asserts IsCreated() first.
    ModelProp()
    {
        using namespace formats3d_tools;
        MuaModel m = SampleModel();
        // These names tie the parts together: the model names its event file, which lies in
        // scr.pac, and the event file names body.dds, which lies in the image package.
        m.extras = {"prop.evt"};
        Evt0File e = SampleEvent();
        e.names[0] = {"body.dds"};
        e.names[1] = {};
        pack_ = std::make_unique<object3d_test::OpenPackage>(object3d_test::Package(
            {{"mdl.pac", object3d_test::Package({{"prop.mua", WriteMua(m)}})},
             {"mot.pac", object3d_test::Package({{"sway_000.mot", WriteMmot(SampleMotion())}})},
             {"scr.pac", object3d_test::Package({{"prop.evt", WriteEvt0(e)}})}}));
        images_ = std::make_unique<object3d_test::OpenPackage>(
            object3d_test::Package({{"body.dds", object3d_test::WhiteDds()}}));
        // The manager is given pointers into the two packages, so both have to outlive it.
        manager_.AddResource("props", &pack_->package, &images_->package, 1);
        int32_t id = 0;
        manager_.FindResourceID(&id, "props");
        id_ = id;
        // Init() gets an address, so the ID is first copied from the local variable to a member
        // that lives as long as the object.
        object_.Init(&id_);
        object_.CreateModel(&manager_, "prop");
    }
    game_3DObject& Object() { return object_; }

private:
    // The order of the members matters: they are destroyed from the last to the first, so the
    // object goes before the manager, and the manager before the packages and tables.
    object3d_test::ResourceTables tables_;
    std::unique_ptr<object3d_test::OpenPackage> pack_, images_;
    game_3DObjectResourceManager manager_;
    int32_t id_ = 0;
    game_3DObject object_;
};

TEST_F(StageObjectSpriteTest, ModelsCarryTheirShaderRecordFlagsAndScale)
{
    ModelProp prop;
    ASSERT_EQ(prop.Object().IsCreated(), 1);
    const float p[3] = {1, 2, 3};
    const float scale[3] = {2, 3, 4};
    ObjectModel m;
    m.position = p;
    m.scale = scale;
    m.model = prop.Object().GetModelHandle();
    m.instance = prop.Object().GetInstanceHandle();
    // Time 17 at length 5 is frame 17 % 5 = 2.
    m.time = 17;
    m.length = 5;
    m.colour = 0xC0FFFFFFu;
    m.outline = true;
    m.option = 9;
    ASSERT_EQ(DrawObjectModel(m), 1);
    auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    RC_ModelHead h = cmds[0].As<RC_ModelHead>();
    // Outline values come from the x scale of 2 alone: 1 / 2 = 0.5 twice, then 0.05 x 2 = 0.1. The
    // y scale of 3 and z scale of 4 play no part.
    EXPECT_FLOAT_EQ(h.exPosition[0], 0.5f);
    EXPECT_FLOAT_EQ(h.exPosition[1], 0.5f) << "1 / sx";
    EXPECT_FLOAT_EQ(h.exPosition[2], 0.1f) << "0.05 sx";
    EXPECT_FLOAT_EQ(h.exPosition[3], 0.0f);
    EXPECT_EQ(h.shader, 65);
    EXPECT_EQ(h.drawFlags, 0u);
    EXPECT_EQ(h.word116, 9u);
    EXPECT_EQ(h.layer, uint32_t(kSpriteLayerFadedModel)) << "alpha 192 is see-through";
    EXPECT_EQ(h.extraColours[0], 0xC0FFFFFFu);
    EXPECT_EQ(h.frame, 2u);
    EXPECT_FLOAT_EQ(h.scale[2], 4.0f);

    // Only the colour and the layer change. The outline and the option 9 stay set, so the shader
    // of -1 and the zero in word116 below show that the own-camera draw ignores both.
    m.colour = 0xC8FFFFFFu;
    m.layer = 20;
    ASSERT_EQ(DrawObjectModel_OwnCamera(m), 1);
    cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    h = cmds[0].As<RC_ModelHead>();
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(h.exPosition[i], 0.0f) << i;
    EXPECT_EQ(h.shader, -1) << "no outline";
    EXPECT_EQ(h.drawFlags, 0x8000000u);
    EXPECT_EQ(h.word116, 0u);
    EXPECT_FLOAT_EQ(h.scale[0], 2.0f);
    EXPECT_FLOAT_EQ(h.scale[1], 3.0f);
    // The z scale of 4 is dropped for the x scale here, while the match camera's draw above kept
    // it.
    EXPECT_FLOAT_EQ(h.scale[2], 2.0f) << "(sx, sy, sx)";
    EXPECT_EQ(h.layer, 20u);
    EXPECT_EQ(h.extraColours[0], 0xFFFFFFFFu) << "alpha 200 drawn opaque";
}

} // namespace

// A back object's model: the object's colour multiplies the colour the model's events gave
// its material, channel by channel; it does not replace it.
TEST_F(StageObjectSpriteTest, AModelPropsColourMultipliesItsMaterialColour)
{
    ModelProp prop;
    ASSERT_EQ(prop.Object().IsCreated(), 1);
    // Asserted because the next line writes through the pointer.
    ASSERT_NE(prop.Object().GetDrawParam(), nullptr);
    // Written directly, in place of an event. It has to come after the model is created, since the
    // draw parameter belongs to the created object.
    prop.Object().GetDrawParam()->colour = 0xFF3C8C3Cu;   // (60, 140, 60), opaque
    const float p[3] = {0, 0, 0};
    const float rotation[3] = {};
    const float scale[3] = {1, 1, 1};
    InGameModelDraw draw;
    draw.position = p;
    draw.rotation = rotation;
    draw.scale = scale;
    draw.model = &prop.Object();

    InGameCharacterSprites().DrawModel(draw);   // an untouched prop: white
    auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    // The colour was left at its default, white, and each channel times 0xFF / 0xFF is itself.
    EXPECT_EQ(cmds[0].As<RC_ModelHead>().extraColours[0], 0xFF3C8C3Cu) << std::hex << "the material's own colour";

    draw.colour = 0x80FF8000u;   // half faded, red kept, green halved, blue gone
    InGameCharacterSprites().DrawModel(draw);
    cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    // 0x3C x 0xFF / 0xFF, 0x8C x 0x80 / 0xFF (70.27 → 0x46), 0x3C x 0 / 0xFF; alpha 0x80.
    EXPECT_EQ(cmds[0].As<RC_ModelHead>().extraColours[0], 0x803C4600u) << std::hex;

    // With no model there is no material colour to multiply by, so the colour comes back
    // unchanged, alpha included.
    EXPECT_EQ(ObjectModelColour(nullptr, 0x12345678u), 0x12345678u) << "no model: the object's colour";
}
