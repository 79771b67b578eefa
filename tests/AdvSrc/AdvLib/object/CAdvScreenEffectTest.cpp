// The screen effect: the filter's cross-fade alphas frame by frame, the request list of a
// filter frame, and the mask captures of layer-1 objects.
#include "AdvSrc/AdvLib/object/CAdvScreenEffect.h"

#include <gtest/gtest.h>

#include "AdvSrc/AdvLib/object/StoryObjectSupport.h"

namespace {

using advlib::CAdvScreenEffect;
using advtest::StoryObjectTest;

using ScreenEffectTest = StoryObjectTest;

// The filter passes of one frame: (mode word, alpha) of each layer-98 sprite.
std::vector<std::pair<uint32_t, uint32_t>> Passes(const std::vector<fltest::RecordedCommand>& commands)
{
    std::vector<std::pair<uint32_t, uint32_t>> out;
    // Layer 98 carries the filter passes, so the layer 97 sprite drawn before them is left out.
    // The alpha is the top byte of colour0, and the shift by 24 gives it as 0 to 255.
    for (const RC_ScreenSprite& s : advtest::Sprites(commands))
        if (s.head.layer == 98)
            out.emplace_back(s.head.flags, s.head.colour0 >> 24);
    return out;
}

constexpr uint32_t kMono = 0x2120020, kSepia = 0x2120010, kNega = 0x2120030;

TEST_F(ScreenEffectTest, SepiaFadesInFromAlphaNineInTheCommandsFrame)
{
    CAdvScreenEffect& effect = *engine->GetScreenEffect();
    effect.SetFilter(CAdvScreenEffect::kFilterSepia, 30);
    using Passes_t = std::vector<std::pair<uint32_t, uint32_t>>;
    // The filter steps before it draws, so 29 of 30 frames remain here. 29/30 x 255 is 246.5,
    // which comes out as 246, and 255 - 246 gives 9.
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kSepia, 9}}));
    // Frames 2 to 29 bring the remaining count down to 1, and the thirtieth frame takes it to 0
    // and full alpha.
    for (int32_t frame = 2; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(effect.GetRemaining(), 1);
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kSepia, 255}}));
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kSepia, 255}})) << "the filter stays";
}

TEST_F(ScreenEffectTest, MonoFadesInOverAFullSepiaAndAnUnknownFilterFadesMonoOut)
{
    using Passes_t = std::vector<std::pair<uint32_t, uint32_t>>;
    CAdvScreenEffect& effect = *engine->GetScreenEffect();
    // A length of 0 puts sepia up at full strength at once, which gives mono something to fade in
    // over.
    effect.SetFilter(CAdvScreenEffect::kFilterSepia, 0);
    effect.SetFilter(CAdvScreenEffect::kFilterMono, 20);
    // remaining 19 of 20: 255 - round(19/20 x 255) = 13.
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kSepia, 255}, {kMono, 13}}));
    // This completes mono's twenty frames. With nothing remaining the old filter is no longer
    // drawn, so the next frame has a single pass.
    for (int32_t frame = 2; frame <= 20; ++frame)
        Frame();
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kMono, 255}}));

    // Fading to no filter works the other way round: the old filter's alpha is the remaining share
    // itself, not 255 less that share.
    effect.SetFilter(CAdvScreenEffect::kFilterNone, 10);
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kMono, 230}}));   // round(9/10 x 255)
    for (int32_t frame = 2; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(Passes(Frame()), Passes_t{}) << "remaining 0";
    EXPECT_TRUE(Frame().empty()) << "no filter: target 25 is left alone";

    effect.SetFilter(CAdvScreenEffect::kFilterNega, -5);
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kNega, 255}})) << "a negative length switches at once";
    effect.SetFilter(7, 0);
    EXPECT_EQ(Passes(Frame()), (Passes_t{{kNega, 255}})) << "other numbers draw as nega";
}

TEST_F(ScreenEffectTest, AFilterFramesRequestList)
{
    engine->GetScreenEffect()->SetFilter(CAdvScreenEffect::kFilterSepia, 0);
    const std::vector<std::string> expected = {
        "sprite L97 shader 77 mode 0 blend 2 alpha 255",
        "copy L97 tail into 25",
        "sprite L98 shader 5 mode 2120010 blend 1 alpha 255",
    };
    EXPECT_EQ(advtest::DescribeAll(Frame()), expected);
    // One of two frames remains at the draw: 127.5 rounds to 128, and 255 - 128 gives the 127
    // expected below. The outgoing sepia stays at 255 underneath.
    engine->GetScreenEffect()->SetFilter(CAdvScreenEffect::kFilterMono, 2);
    const std::vector<std::string> crossFade = {
        "sprite L97 shader 77 mode 0 blend 2 alpha 255",
        "copy L97 tail into 25",
        "sprite L98 shader 5 mode 2120010 blend 1 alpha 255",
        "sprite L98 shader 5 mode 2120020 blend 1 alpha 127",
    };
    EXPECT_EQ(advtest::DescribeAll(Frame()), crossFade);
    engine->GetScreenEffect()->SetFilter(CAdvScreenEffect::kFilterNega, 0);
    EXPECT_EQ(advtest::DescribeAll(Frame()).back(), "sprite L98 shader 5 mode 2120030 blend 1 alpha 255");
    const RC_ScreenSprite pass = advtest::Sprites(Frame()).back();
    // The pass covers the whole 1280 x 720 screen, its corners running top left, top right, bottom
    // left, bottom right. The v coordinate goes from 0 to -1 down the screen.
    const float corners[8] = {0, 0, 1280, 0, 0, 720, 1280, 720};
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pass.corners[i], corners[i]);
        EXPECT_EQ(pass.uv[i], uv[i]);
    }
    // The colour itself stays white, so only the alpha byte changes the strength of the pass.
    EXPECT_EQ(pass.head.colour0 & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(ScreenEffectTest, ALayerOneObjectCapturesTheMasksOnlyWhileDrawn)
{
    // No picture is registered under this image name, so the object adds no sprite of its own and
    // the frame holds nothing but the captures.
    advlib::AdvObject* object = Sprite("masked", "nothing registered");
    object->layerNumber = 1;
    const std::vector<std::string> captures = {
        "copy L75 sorted into 26",
        "clear L75 tail",
        "copy L69 sorted into 27",
        "clear L69 tail",
    };
    EXPECT_EQ(advtest::DescribeAll(Frame()), captures);
    // The requests last for one frame; drawing the effect uses them up, so an object has to ask
    // again in each frame.
    EXPECT_EQ(engine->GetScreenEffect()->GetRequests(), 0u);
    object->layerNumber = 2;
    EXPECT_TRUE(Frame().empty());
    // The layer is put back to 1 before the delete, so the empty frame can only be due to the
    // object being gone.
    object->layerNumber = 1;
    list->DeleteObject("masked");
    EXPECT_TRUE(Frame().empty()) << "deleted, not drawn";
}

}  // namespace
