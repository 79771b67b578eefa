// Story object drawing: where an image lands in 2D and through the story camera, its
// texture rectangle, shader and mode words, the skip-mode window image, a slot behind the
// eye, and the bloom's weights, alpha and request list.
#include <gtest/gtest.h>

#include <cmath>

#include "AdvSrc/AdvLib/object/StoryObjectSupport.h"

namespace {

using advlib::AdvObject;
using advtest::StoryObjectTest;

using ObjectDrawTest = StoryObjectTest;

// Corners are x, y pairs in the order top left, top right, bottom left, bottom right. The expected
// list must hold eight values, and the default tolerance of 0 asks for exact equality.
void ExpectCorners(const RC_ScreenSprite& s, const std::vector<float>& expected, float tolerance = 0.0f)
{
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(s.corners[i], expected[size_t(i)], tolerance) << "coordinate " << i;
}

// A sprite is centred on its position. At 640, 360 the plain 300 by 120 image runs from 640 - 150
// = 490 and 360 - 60 = 300. The high resolution one is drawn at 200 by 80, so it starts at 540 and
// 320.
TEST_F(ObjectDrawTest, ASpriteInTheMiddleCoversItsTextureAndTwoThirdsOfAHighResolutionOne)
{
    Image("plain", 300, 120);
    Image("fine", 300, 120, true);
    const struct {
        const char* image;
        std::vector<float> corners;
    } cases[] = {
        {"plain", {490, 300, 790, 300, 490, 420, 790, 420}},
        {"fine", {540.0f - 0.0001f, 320, 740, 320, 540, 400, 740, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        AdvObject* sprite = Sprite("s", c.image);
        sprite->SetParam("posx", 640, 0, 0);
        sprite->SetParam("posy", 360, 0, 0);
        const std::vector<RC_ScreenSprite> sprites = advtest::Sprites(Frame());
        // A fatal check, since the lines below index the first sprite.
        ASSERT_EQ(sprites.size(), 1u);
        ExpectCorners(sprites[0], c.corners, 0.01f);
        EXPECT_EQ(sprites[0].head.layer, 86u);
        EXPECT_EQ(sprites[0].head.shader, 50);
        EXPECT_EQ(sprites[0].head.flags, 0x120000u);
        EXPECT_EQ(sprites[0].head.blend, 1u) << "blend -1 draws as normal";
        EXPECT_FLOAT_EQ(sprites[0].head.depth, 0.5f);
        EXPECT_EQ(sprites[0].head.colour0, 0xFFFFFFFFu);
        EXPECT_EQ(sprites[0].head.addColour, 0u);
        // Without this the next case would reuse the name and find the earlier sprite still in the
        // list.
        list->DeleteObject("s");
    }
}

// The visible height at the picture is 1440 for a screen of 720, so things appear at half size:
// 200 by 100 becomes 100 by 50 around the middle, 590 to 690 and 335 to 385.
TEST_F(ObjectDrawTest, AForcedThreeDSpriteIsProjectedThroughTheStoryCamera)
{
    Image("card", 200, 100);
    AdvObject* sprite = Sprite("card", "card");
    // Sets one bit and keeps the flags the sprite was created with.
    sprite->flags |= advlib::kObjectForce3D;
    // At z 0 the picture is 720 in front of the eye: 90 degrees show 1440 of height there.
    std::vector<RC_ScreenSprite> sprites = advtest::Sprites(Frame());
    ASSERT_EQ(sprites.size(), 1u);
    ExpectCorners(sprites[0], {590, 335, 690, 335, 590, 385, 690, 385}, 0.01f);
    EXPECT_EQ(sprites[0].head.layer, 86u) << "still a sprite's layer";

    // y runs upwards in 3D: posy 360 lifts the picture to a quarter of the screen height.
    sprite->SetParam("posy", 360, 0, 0);
    // At half size the 360 units become 180 pixels, so the top edge moves from 335 to 155.
    sprites = advtest::Sprites(Frame());
    ASSERT_EQ(sprites.size(), 1u);
    ExpectCorners(sprites[0], {590, 155, 690, 155, 590, 205, 690, 205}, 0.01f);
    EXPECT_FLOAT_EQ(sprites[0].head.depth, 0.0f) << "the world origin's z plus the priority";

    // At or behind the eye a corner has no screen position: the slot draws nothing.
    sprite->SetParam("posz", -720, 0, 0);
    // A second sprite shows that the list goes on after the slot that was left out. It is 10 wide
    // and centred on 0, so its first corner is at -5.
    Image("other", 10, 10);
    Sprite("other", "other");
    sprites = advtest::Sprites(Frame());
    ASSERT_EQ(sprites.size(), 1u) << "the other sprite is drawn";
    EXPECT_EQ(sprites[0].corners[0], -5.0f) << "the other sprite, at the origin";
}

TEST_F(ObjectDrawTest, TextureRectangleShaderAndModeFollowTheFlagsAndTheSecondTexture)
{
    const int32_t plain = Image("plain", 64, 64);
    // Registering the same picture again under a new name, this time with a second image, is what
    // gives the "paletted" sprite its second texture.
    const int32_t palette = test_support::AddMemoryImageList(64, 64, false);
    engine->RegisterImage(plain, palette, "paletted");
    // Wrapping alone picks shader 61, but together with the non-linear flag the shader is -1, as
    // it is with a second texture. The second texture also adds 7 to the mode word; the flags
    // leave it as it is.
    const struct {
        const char* image;
        uint32_t flags;
        int32_t shader;
        uint32_t mode;
        bool second;
    } cases[] = {
        {"plain", 0, 50, 0x120000, false},
        {"plain", advlib::kObjectWrap, 61, 0x120000, false},
        {"plain", advlib::kObjectNonLinear | advlib::kObjectWrap, -1, 0x120000, false},
        {"paletted", 0, -1, 0x120007, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + std::to_string(c.flags));
        AdvObject* sprite = Sprite("s", c.image);
        // Assigned rather than combined, so the case decides the whole flag word.
        sprite->flags = c.flags;
        const std::vector<RC_ScreenSprite> sprites = advtest::Sprites(Frame());
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].head.shader, c.shader);
        EXPECT_EQ(sprites[0].head.flags, c.mode);
        // A sprite without a second texture carries 0 here.
        EXPECT_EQ(int32_t(sprites[0].head.texture2), c.second ? palette : 0);
        list->DeleteObject("s");
    }

    AdvObject* half = Sprite("half", "plain");
    // Texture edges are given in thousandths, so 500 puts the right edge at 0.5. Colours run to
    // 255: the alpha 128 lands in the top byte as 0x80, and the added red fills the third byte
    // while the added alpha stays 0.
    half->SetParam("tex_uv_r", 500, 0, 0);
    half->SetParam("colora", 128, 0, 0);
    half->SetParam("addcolorr", 255, 0, 0);
    const std::vector<RC_ScreenSprite> sprites = advtest::Sprites(Frame());
    ASSERT_EQ(sprites.size(), 1u);
    // The v coordinate runs downwards from 0 to -1.
    const float uv[8] = {0, 0, 0.5f, 0, 0, -1, 0.5f, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sprites[0].uv[i], uv[i]) << i;
    EXPECT_EQ(sprites[0].head.colour0, 0x80FFFFFFu);
    EXPECT_EQ(sprites[0].head.addColour, 0x00FF0000u);
}

// The ghost has no registered image and does not count, so the number of sprites is that of the
// window alone: 1, then 0 in skip mode, then 1 again. Skip mode is looked at when drawing, and the
// object itself survives it.
TEST_F(ObjectDrawTest, TheWindowImageHidesInSkipModeAndUnknownPicturesDrawNothing)
{
    Image("story_window_def00", 32, 32);
    Sprite("window", "story_window_def00");
    Sprite("ghost", "never registered");
    EXPECT_EQ(advtest::Sprites(Frame()).size(), 1u);
    services.skipMode = 1;
    EXPECT_EQ(advtest::Sprites(Frame()).size(), 0u);
    services.skipMode = 0;
    EXPECT_EQ(advtest::Sprites(Frame()).size(), 1u);
}

// The bloom object as "set_bloom" makes it.
AdvObject* Bloom(advlib::CAdvEngine& engine, float a, float b)
{
    // The two values have separate uses: the first reaches the shrinking sprite as its third extra
    // value, the second sets how wide the blur spreads. The strength multiplies the alpha and is 1
    // here, so a test that needs another must set it after this call.
    engine.bloomParams[0] = a;
    engine.bloomParams[1] = b;
    engine.bloomStrength = 1.0f;
    // The object belongs to the engine's list, and the returned pointer is good until "bloom" is
    // deleted there.
    AdvObject* bloom = engine.GetObjectList()->CreateObject("bloom");
    bloom->kind = advlib::kObjectPostEffect;
    bloom->blendMode = 1;
    bloom->subType = advlib::kPostEffectBloom;
    return bloom;
}

// The whole frame is compared as text, so a missing, extra or moved request fails. The picture is
// copied and darkened, shrunk into target 6, blurred by four batches that alternate shaders 48 and
// 49, and finally laid over the screen with the object's alpha of 128.
TEST_F(ObjectDrawTest, TheBloomFramesRequestList)
{
    Bloom(*engine, 0.4f, 0.0f)->SetParam("colora", 128, 0, 0);
    const std::vector<fltest::RecordedCommand> commands = Frame();
    const std::vector<std::string> expected = {
        "copy L24 front into 4",
        "target L26 front into 4",
        "reset L26 tail",
        "target L25 front into 4",
        "reset L25 tail",
        "rect L25 colour C0000000 blend 4",
        "depth L26 front",
        "target L27 front into 6",
        "depth L27 front",
        "sprite L27 shader 47 mode 20000 blend 0 alpha 255",
        "target L27 sorted into 4",
        "depth L27 sorted",
        "batch L27 shader 48 mode 20000",
        "target L27 sorted into 6",
        "depth L27 sorted",
        "batch L27 shader 49 mode 20000",
        "target L27 sorted into 5",
        "depth L27 sorted",
        "batch L27 shader 48 mode 20000",
        "target L27 sorted into 7",
        "depth L27 sorted",
        "batch L27 shader 49 mode 20000",
        "reset L27 tail",
        "sprite L95 shader 58 mode 120001 blend 2 alpha 128",
    };
    EXPECT_EQ(advtest::DescribeAll(commands), expected);

    // The blur layer sorts by depth, descending, ties in any order: its sorted requests go
    // down in depth as issued.
    float last = 2.0f;
    // Covers requests 9 to 21 of the 24. The first nine lie before the shrinking sprite, and the
    // last two, the reset at the tail and the sprite on layer 95, take no part in the sorting.
    for (size_t i = 9; i + 2 < commands.size(); ++i) {
        const fltest::RecordedCommand& c = commands[i];
        float depth = 0.0f;
        // The depth sits in a different place for each kind of command. A batch head is copied out
        // of the raw parameter bytes first.
        if (c.id == QX_RC_SCREEN_SPRITE)
            depth = c.As<RC_ScreenSprite>().head.depth;
        else if (c.id == QX_RC_SPRITE_BATCH) {
            RC_SpriteBatchHead head{};
            std::memcpy(&head, c.params.data(), sizeof head);
            depth = head.depth;
            EXPECT_EQ(head.extra[0], 768.0f) << "the work area's size";
            EXPECT_EQ(head.extra[1], 384.0f);
        } else {
            depth = c.As<RC_Layer>().depth;
        }
        EXPECT_LT(depth, last) << i << ": " << advtest::Describe(c);
        last = depth;
    }

    // Request 9 is the shrinking sprite: it fills the 768 by 384 work area and passes on the 0.4
    // given to Bloom.
    const RC_ScreenSprite down = commands[9].As<RC_ScreenSprite>();
    ExpectCorners(down, {0, 0, 768, 0, 0, 384, 768, 384});
    EXPECT_EQ(down.extra[0], 768.0f);
    EXPECT_EQ(down.extra[1], 384.0f);
    EXPECT_FLOAT_EQ(down.extra[2], 0.4f);
    // The last request covers the 1280 by 720 screen. The comparison is exact, so the small
    // fractions in the expected corners are part of the result.
    const RC_ScreenSprite composite = commands.back().As<RC_ScreenSprite>();
    ExpectCorners(composite, {0, 0, 1280.0006f, 0, 0, 720.0004f, 1280.0006f, 720.0004f});
}

TEST_F(ObjectDrawTest, BloomWeightsSpreadFromTheSecondValueAndANegativeOneCountsAsZero)
{
    // Renders a frame with a new bloom and returns the 16 floats of the first batch's matrix, or
    // an empty list if there was no batch. The old object is deleted first; on the first call
    // there is none yet, which does no harm.
    const auto weights = [&](float b) {
        list->DeleteObject("bloom");
        Bloom(*engine, 0.0f, b);
        std::vector<float> out;
        for (const fltest::RecordedCommand& c : Frame())
            if (c.id == QX_RC_SPRITE_BATCH) {
                RC_SpriteBatchHead head{};
                std::memcpy(&head, c.params.data(), sizeof head);
                out.assign(head.world, head.world + 16);
                break;
            }
        return out;
    };
    const std::vector<float> zero = weights(0.0f);
    // Also catches a frame without a batch, which gives an empty list.
    ASSERT_EQ(zero.size(), 16u);
    // The weights go down the first column, where the blur programs read them.
    EXPECT_NEAR(zero[0], 0.5f, 1e-6) << "spread 0.1: the sum counts each weight twice";
    EXPECT_LT(zero[4], 1e-12f);
    // Indices 0, 4, 8 and 12 hold weights; the other twelve entries must be exactly 0.
    for (int i = 0; i < 16; ++i) {
        if (i % 4 != 0) {
            EXPECT_EQ(zero[size_t(i)], 0.0f) << i;
        }
    }
    // Spreads of 0.1 for 0 and 20.1 for 1 fit 0.1 plus 20 times the value. By that rule -0.005
    // would give a spread of 0 and a division by zero, and the other two a negative spread, whose
    // weights grow with distance.
    for (float negative : {-0.005f, -0.5f, -100.0f}) {
        SCOPED_TRACE(negative);
        EXPECT_EQ(weights(negative), zero);
    }
    const std::vector<float> wide = weights(1.0f);   // spread 20.1
    // The exponents are half the squares of 1, 3, 5 and 7: 0.5, 4.5, 12.5 and 24.5.
    const float w0 = std::exp(-0.5f / 20.1f), w1 = std::exp(-4.5f / 20.1f);
    const float w2 = std::exp(-12.5f / 20.1f), w3 = std::exp(-24.5f / 20.1f);
    // The four weights are about 0.975, 0.799, 0.537 and 0.296. Twice their sum is 5.215, so the
    // first comes out near 0.187.
    EXPECT_NEAR(wide[0], w0 / (2 * (w0 + w1 + w2 + w3)), 1e-6);
    EXPECT_NEAR(wide[4], w1 / (2 * (w0 + w1 + w2 + w3)), 1e-6);
    EXPECT_NEAR(wide[12], w3 / (2 * (w0 + w1 + w2 + w3)), 1e-6);
    EXPECT_EQ(wide[3], 0.0f);
}

// The product is cut to a whole number and limited to 255: 0.5 times 255 is 127.5 and gives 127,
// while 3 times 200 is 600 and gives 255.
TEST_F(ObjectDrawTest, TheBloomsAlphaIsItsStrengthTimesItsBaseColourA)
{
    const struct {
        float strength;
        int32_t colora;
        uint32_t alpha;
    } cases[] = {{1.0f, 255, 255}, {1.0f, 128, 128}, {0.5f, 255, 127}, {3.0f, 200, 255}, {1.0f, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.strength) + " " + std::to_string(c.colora));
        list->DeleteObject("bloom");
        Bloom(*engine, 0.0f, 0.0f)->SetParam("colora", c.colora, 0, 0);
        // Has to follow Bloom, which sets the strength back to 1.
        engine->bloomStrength = c.strength;
        const std::vector<RC_ScreenSprite> sprites = advtest::Sprites(Frame());
        ASSERT_FALSE(sprites.empty());
        // The shrinking sprite is in the list too, so the last one is taken. It is drawn even with
        // an alpha of 0, as the last case shows.
        EXPECT_EQ(sprites.back().head.colour0, c.alpha << 24 | 0xFFFFFFu);
    }
}

}  // namespace
