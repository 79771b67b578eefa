// The character sprites as recorded commands: the main quad with its dark pass and facing
// overlay, the glow ring, the off-screen bubble with its capture pass and marker record, the
// survival run's and the screen sprite's draws.
#include "SpriteTestSupport.h"

#include <cstring>

#include "../../../Character/CharacterMoveFixture.h"
#include "../../../Character/RecordedTextures.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "support/CharacterRig.h"

namespace {

using namespace sprite_test;

// Each test alters one input of a character that would otherwise draw plainly, calls Draw and
// reads the recorded commands in push order. The marker and the capture flag live outside the
// fixture, so they are cleared on both sides of a test.
class CharacterSpriteTest : public chara_test::CharacterMoveTest {
protected:
    void SetUp() override
    {
        CharacterMoveTest::SetUp();
        Make();
        stage_ = std::make_unique<RenderStage>();
        body_ = AddList(64, 64, {{32, 64}});
        // The same frame size as the body, so that the overlay's corners can be compared one to
        // one with the main quad's.
        facing_ = AddList(64, 64, {{32, 64}});
        // The overlay is looked up by the text of the character's work plus a facing suffix:
        // "amberstand" and "l.hip" give this name. No "r.hip" is registered, and the mirrored test
        // relies on that.
        drawtest::Register(names_, "amberstandl.hip", facing_);
        names_.Finalize();
        CharacterWork& w = Work();
        w.cellIndex = body_;
        w.cellSubIndex = 0;
        // The whole buffer is cleared first, so nothing of a longer earlier text stays behind the
        // terminator.
        std::memset(w.text, 0, sizeof w.text);
        std::strcpy(w.text, "amberstand");
        w.position = CharacterVec3{0, 0, 0.25f};
        w.tintColour = 0xFFFFFFFFu;
        w.addColour = 0;
        w.status &= ~kStatusFacesRight;
        Logic().glowAngle = -2.0f;   // no glow
        // Both states outlast a draw. A flag left set would suppress the capture set-up, and an
        // old marker would read as shown.
        ResetCaptureLayerPrepared();
        ResetOffScreenMarkers();
    }
    void TearDown() override
    {
        ResetCaptureLayerPrepared();
        ResetOffScreenMarkers();
        stage_.reset();
        CharacterMoveTest::TearDown();
    }
    // Taking the commands also empties the record, so a second Draw in the same test counts its
    // own commands only.
    std::vector<RecordedCommand> Draw()
    {
        DrawCharacterSprite(&character_, &names_, &camera_);
        return TakeCommands();
    }

    std::unique_ptr<RenderStage> stage_;
    ProjectingCamera camera_;
    TextureHandleList names_;
    int32_t body_ = 0, facing_ = 0;
};

TEST_F(CharacterSpriteTest, AlonePlainCharacterIsItsSpriteItsDarkPassAndItsOverlay)
{
    const auto cmds = Draw();
    // The order is fixed: the main quad, its dark pass, then the facing overlay. The tests below
    // find the commands by these positions.
    ASSERT_EQ(cmds.size(), 3u);
    const RC_Sprite3D main = cmds[0].As<RC_Sprite3D>();
    const RC_Sprite3D dark = cmds[1].As<RC_Sprite3D>();
    const RC_Sprite3D overlay = cmds[2].As<RC_Sprite3D>();
    EXPECT_EQ(main.head.texture, uint32_t(body_));
    EXPECT_EQ(main.head.shader, kSpriteShaderCharacter);
    EXPECT_EQ(main.head.flags, 0x10007u);
    EXPECT_EQ(main.head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_FLOAT_EQ(main.head.depth, 0.25f);
    EXPECT_EQ(main.head.index2, uint32_t(GetImplPaletteNumber(&character_)));
    // A 32 x 64 frame stands on the position: 32 x 64 world units.
    EXPECT_NEAR(main.corners[7], ScreenY(0), 1e-3f);
    // A corner is three floats, x, y and depth, in the order top left, top right, bottom left,
    // bottom right. So index 1 is the top edge's y, 7 the bottom edge's y and 0 the left edge's x.
    // The 64 units of height come to 64 x 0.55 = 35.2 pixels.
    EXPECT_NEAR(main.corners[1], ScreenY(64), 1e-3f);
    EXPECT_NEAR(main.corners[0], ScreenX(-16), 1e-3f);
    EXPECT_EQ(dark.head.layer, uint32_t(kSpriteLayerDark));
    EXPECT_EQ(dark.head.colour0, 0xFF000000u);
    EXPECT_EQ(dark.head.addColour, 0u);
    EXPECT_EQ(overlay.head.texture, uint32_t(facing_)) << "the unmirrored frame takes \"l.hip\"";
    // Four corners of three floats: the overlay has to cover the main quad exactly, depth
    // included.
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(overlay.corners[i], main.corners[i]) << i;
    // A shown value of -1 means that no bubble is up for this player; 1 means that it is.
    EXPECT_FLOAT_EQ(GetOffScreenMarker(0).shown, -1.0f);
}

TEST_F(CharacterSpriteTest, FacingRightMirrorsAndAsksForTheRightOverlay)
{
    const auto plain = Draw();
    Work().status |= kStatusFacesRight;
    const auto mirrored = Draw();
    // The main quad and its dark pass remain. A missing overlay image drops the overlay alone, not
    // the character.
    ASSERT_EQ(mirrored.size(), 2u) << "no \"r.hip\" registered";
    const RC_Sprite3D a = plain[0].As<RC_Sprite3D>(), b = mirrored[0].As<RC_Sprite3D>();
    // Indices 0 and 2 are the u of the left and the right corner; mirroring exchanges them while
    // the texture stays the same.
    EXPECT_FLOAT_EQ(b.uv[0], a.uv[2]);
    EXPECT_FLOAT_EQ(b.uv[2], a.uv[0]);
}

TEST_F(CharacterSpriteTest, TheStagesMirrorDrawsTheCharacterAgainInItsLayer)
{
    MirrorSequence sequence;
    // The mirror is reached through the hub's sequence manager, so a sequence that owns one is put
    // in for this single draw.
    game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    const auto cmds = Draw();
    // Put back before the first assertion: a failed ASSERT leaves the function at once, and the
    // hub would keep a pointer to a local that is gone.
    game_MainGameCommon::GetInstance()->SetSequenceManager(&hub_.sequence);
    // The sprite, its dark pass and overlay, then the reflection and its overlay.
    ASSERT_EQ(cmds.size(), 5u);
    const RC_Sprite3D main = cmds[0].As<RC_Sprite3D>();
    const RC_Sprite3D copy = cmds[3].As<RC_Sprite3D>();
    const RC_Sprite3D overlay = cmds[4].As<RC_Sprite3D>();
    // The reflection gets an overlay but no dark pass, which makes 3 + 2 commands.
    EXPECT_EQ(copy.head.layer, uint32_t(kSpriteLayerMirror));
    EXPECT_EQ(copy.head.texture, uint32_t(body_));
    // The reflection turns the sign of z, 0.25 to -0.25, and leaves the height alone, so the
    // bottom edges agree.
    EXPECT_FLOAT_EQ(copy.head.depth, -0.25f) << "drawn at the reflected point";
    EXPECT_NEAR(copy.corners[7], main.corners[7], 1e-3f);
    EXPECT_EQ(overlay.head.layer, uint32_t(kSpriteLayerMirror));
    EXPECT_EQ(overlay.head.texture, uint32_t(facing_));
    // One draw asks the mirror once; the overlay's copy goes by the same answer. The fake keeps
    // the sum of the three box sizes it was given.
    ASSERT_EQ(sequence.mirror.boxes.size(), 1u);
    const float* body = gameCharacter::GetBodySize();
    EXPECT_FLOAT_EQ(sequence.mirror.boxes[0], body[0] + body[1] + body[2]) << "asked with the body size";
}

TEST_F(CharacterSpriteTest, NoFrameImageDrawsNothing)
{
    // Zero and -1 both stand for no image list, and neither may leave even a dark pass behind.
    for (int32_t handle : {0, -1}) {
        Work().cellIndex = handle;
        EXPECT_TRUE(Draw().empty()) << handle;
    }
    // The valid list is restored so that the negative sub index alone is what stops the draw.
    Work().cellIndex = body_;
    Work().cellSubIndex = -1;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(CharacterSpriteTest, GlowRingCopiesSitTwoPointThreeThreePixelsOut)
{
    Logic().glowAngle = 1.0f;
    const auto cmds = Draw();
    ASSERT_GT(cmds.size(), 3u);
    // The ring copies are pushed before the sprite they surround, so the main quad is third from
    // the end, ahead of its dark pass and overlay.
    const RC_Sprite3D main = cmds[cmds.size() - 3].As<RC_Sprite3D>();
    const RC_Sprite3D first = cmds[0].As<RC_Sprite3D>();
    // One image pixel is 0.55 virtual pixels here: radius 0.55 x 2.33, first copy at 15 degrees.
    const float r = 0.55f * 2.33f;
    // The angle runs clockwise from straight up, with y growing downwards. With r = 1.2815 the
    // first copy is shifted by about +0.332 in x and -1.238 in y.
    EXPECT_NEAR(first.corners[0] - main.corners[0], std::sin(15.0f * 3.14159265f / 180) * r, 1e-3f);
    EXPECT_NEAR(first.corners[1] - main.corners[1], -std::cos(15.0f * 3.14159265f / 180) * r, 1e-3f);
    EXPECT_EQ(first.head.index2, 1u) << "palette number 1";
    // The mask leaves the lowest byte out of the comparison; the three bytes above it have to be
    // full.
    EXPECT_EQ(first.head.colour0 & 0xFFFFFF00u, 0xFFFFFF00u);
    // During the end phases no glow.
    hub_.sequence.subPhase = 8;
    EXPECT_EQ(Draw().size(), 3u);
}

TEST_F(CharacterSpriteTest, OffTheLeftEdgeTheBubbleShowsTheCaptureAndTheMarker)
{
    // Screen x below 0 for the whole quad: world x beyond -640 / 0.55 - 16.
    Work().position.x = -1200.0f;
    Logic().blinkCounter = 100;
    const auto cmds = Draw();
    ASSERT_GE(cmds.size(), 3u);
    // The target is switched before anything is drawn into the capture.
    EXPECT_EQ(cmds[0].id, uint32_t(QX_RC_SET_TARGET_TEXTURE));
    size_t captures = 0;
    for (const RecordedCommand& c : cmds) {
        // The id decides which record a command holds, so it is checked before the command is read
        // as a screen sprite.
        if (c.id != uint32_t(QX_RC_SCREEN_SPRITE))
            continue;
        const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
        if (s.head.layer == uint32_t(kSpriteLayerCapture)) {
            ++captures;
            EXPECT_EQ(s.head.flags, 0xA0007u);
            // Player 0's column starts at the capture texture's left: x from 4.
            EXPECT_NEAR(s.corners[0], 4.0f, 1e-3f);
            // The 32 pixel frame is stretched by 1280 / 512 = 2.5 to 80 pixels, which puts its
            // right edge at 84.
            EXPECT_NEAR(s.corners[2], 32.0f / 512 * 1280 + 4, 1e-3f);
        }
    }
    EXPECT_EQ(captures, 2u) << "the character and its facing overlay";
    // The flag stays set after the draw, and the second draw below depends on it.
    EXPECT_TRUE(IsCaptureLayerPrepared());
    const OffScreenMarker& marker = GetOffScreenMarker(0);
    EXPECT_FLOAT_EQ(marker.shown, 1.0f);
    // The bubble's centre: 2.5 percent in from the left edge, in HUD pixels.
    EXPECT_NEAR(marker.x, std::trunc(0.025f * 1280 * kSpriteToHud), 1.0f);
    // The bubble is moved inwards in x only: its y is the middle between the quad's top and bottom
    // edges.
    EXPECT_FLOAT_EQ(Logic().indicatorState[1], (ScreenY(0) + ScreenY(64)) / 2) << "centre y kept";

    // The second character of the pass finds the layer prepared: no second set-up.
    const auto again = Draw();
    for (const RecordedCommand& c : again)
        EXPECT_NE(c.id, uint32_t(QX_RC_SET_TARGET_TEXTURE));
}

TEST_F(CharacterSpriteTest, OffTheRightEdgeOfTheRaceThereIsNoBubble)
{
    // The centre is at 640 + 660 = 1300 pixels and the left edge at 1291.2, so the quad is wholly
    // past 1280.
    Work().position.x = 1200.0f;
    const auto cmds = Draw();
    for (const RecordedCommand& c : cmds)
        EXPECT_EQ(c.id, uint32_t(QX_RC_SPRITE3D));
    EXPECT_FLOAT_EQ(GetOffScreenMarker(0).shown, -1.0f);
    // With no bubble the stored y becomes -100 rather than keeping an older value.
    EXPECT_FLOAT_EQ(Logic().indicatorState[1], -100.0f);
    // In Basket the right edge counts.
    gameType.Set(kGameTypeBasket);
    Draw();
    EXPECT_FLOAT_EQ(GetOffScreenMarker(0).shown, 1.0f);
    // Outside play (sub-phase 5) the bubble waits.
    hub_.sequence.subPhase = 3;
    Draw();
    EXPECT_FLOAT_EQ(GetOffScreenMarker(0).shown, -1.0f);
}

TEST(CharacterIndicatorTest, ANewTargetIsTakenAfterSixFramesAndEasedInAtTenPercent)
{
    // Element 2 is the target in use and element 3 counts the frames for which a different target
    // has been asked for.
    float state[4] = {0.0f, 300.0f, 0.0f, 0.0f};
    for (int frame = 1; frame <= 5; ++frame) {
        // While the count runs, the value still eases towards the old target 0, so it does not
        // move.
        EXPECT_FLOAT_EQ(EaseCharacterIndicator(state, 16.0f), 0.0f) << frame;
        EXPECT_FLOAT_EQ(state[3], static_cast<float>(frame));
    }
    // The sixth request makes 16 the target and eases in the same call: 0.9 x 0 + 0.1 x 16 = 1.6.
    EXPECT_NEAR(EaseCharacterIndicator(state, 16.0f), 1.6f, 1e-5f) << "frame 6";
    EXPECT_FLOAT_EQ(state[2], 16.0f);
    // The next step starts from the eased value: 1.6 + 1.44 = 3.04.
    EXPECT_NEAR(EaseCharacterIndicator(state, 16.0f), 0.1f * 16 + 0.9f * 1.6f, 1e-5f);
    EXPECT_FLOAT_EQ(state[3], 0.0f) << "the target reached: the count starts again";
}

TEST_F(CharacterSpriteTest, TheSurvivalRunDrawsTheMainSpriteOnly)
{
    // This angle gives a ring in the ordinary draw, so a single command shows that the ring is
    // left out here, along with the dark pass and the overlay.
    Logic().glowAngle = 1.0f;
    DrawCharacterSpriteKivtan(&character_, &names_, &camera_);
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    EXPECT_EQ(s.head.layer, uint32_t(kSpriteLayerDefault));
    EXPECT_EQ(s.head.flags, 0x10007u);
}

TEST_F(CharacterSpriteTest, TheScreenSpriteIsOnePointEightUnitsHigh)
{
    DrawCharacterScreenSprite(&character_, &names_, &camera_);
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 2u) << "the sprite and its \"l.hip\" overlay";
    const RC_ScreenSprite s = cmds[0].As<RC_ScreenSprite>();
    EXPECT_EQ(s.head.shader, kSpriteShaderPlain);
    EXPECT_EQ(s.head.flags, 7u);
    EXPECT_FLOAT_EQ(s.head.depth, 0.0f);
    // 1.8 world units are 0.99 pixels. The width follows from the frame's 32 to 64 proportion:
    // 0.495 pixels.
    const float height = ScreenY(0) - ScreenY(1.8f);
    // Screen sprite corners are two floats each, without depth, so the bottom left y is at index 5
    // and not 7.
    EXPECT_NEAR(s.corners[5] - s.corners[1], height, 1e-3f);
    EXPECT_NEAR(s.corners[2] - s.corners[0], height * 32 / 64, 1e-3f);
    EXPECT_EQ(cmds[1].As<RC_ScreenSprite>().head.texture, uint32_t(facing_));
}

} // namespace

namespace {

// Player rings tell alike characters apart: four of one kind close together in the rig.
class AlikeCharacters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game type goes into the setup before the rig is built from it; later changes go
        // through the hub.
        setup_.gameType = kGameTypeRun;
        for (std::string& code : setup_.codes)
            code = "amber";
        rig_ = std::make_unique<chara_rig::CharacterRig>(setup_);
        // A fatal failure in SetUp makes the framework skip the test body, so no test touches a
        // rig that did not load.
        ASSERT_TRUE(rig_->Ok()) << rig_->Error();
        rig_->Run(2);
        for (int32_t i = 0; i < 4; ++i) {
            CharacterWork* work = rig_->Character(i)->GetWork();
            // Set after the rig has run, so that its frames cannot move the characters again. They
            // stand at x = 0, 0.3, 0.6 and 0.9.
            work->position = CharacterVec3{0.3f * float(i), 0.0f, 0.5f};
            // Glow copies carry palette number 1 too, so the glow is switched off to keep it out
            // of the ring count.
            rig_->Character(i)->GetLogic()->glowAngle = -2.0f;
        }
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        CameraManager::GetInstance()->Init(2);
        // A plain scale without perspective: z passes through unchanged and w stays 1, so the
        // depth has no effect on size.
        const float m[16] = {kA, 0, 0, 0, 0, kB, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // Both cameras get the same matrix, so the result does not depend on which of them a draw
        // uses.
        for (int i = 0; i < 2; ++i) {
            int32_t handle = -1;
            ASSERT_EQ(CameraManager::GetInstance()->AddItem(&cameras_, &handle), 1);
            std::copy(m, m + 16, CameraManager::GetInstance()->GetCamera(handle)->viewProjection);
        }
    }
    void TearDown() override
    {
        // The camera manager and the command buffer are shared by the whole program, so they are
        // initialized again here rather than left with this test's contents.
        CameraManager::GetInstance()->Init(2);
        RenderCommandBuffer::GetInstance()->Init(0);
        rig_.reset();
    }
    // The ring copies of player 0's draw: its colour with palette number 1.
    int32_t RingCopies()
    {
        gameCharacter* c = rig_->Character(0);
        DrawCharacterSprite(c, c->GetLogic()->textureList, &camera_);
        int32_t rings = 0;
        for (const RecordedCommand& cmd : TakeCommands()) {
            const RC_Sprite3D s = cmd.As<RC_Sprite3D>();
            // Both conditions are needed: the colour ties the copy to player 0, and the palette
            // number tells it from the player's other quads.
            rings += s.head.colour0 == PlayerColorTable[0] && s.head.index2 == 1u ? 1 : 0;
        }
        return rings;
    }

    chara_test::RecordedTextures textures_;
    chara_rig::RigSetup setup_;
    std::unique_ptr<chara_rig::CharacterRig> rig_;
    QXDX_CCameraFactory cameras_;
    ProjectingCamera camera_;
};

TEST_F(AlikeCharacters, RingsShowInTheRaceButNeverInBasket)
{
    EXPECT_GT(RingCopies(), 0);
    // The four still stand close together, so the game type alone removes the rings.
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    EXPECT_EQ(RingCopies(), 0);
    // Back to the race, so that the distance is the only thing that differs from the first count.
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    // Apart, no ring either.
    for (int32_t i = 1; i < 4; ++i)
        rig_->Character(i)->GetWork()->position.x = 10.0f * float(i);
    EXPECT_EQ(RingCopies(), 0);
}

} // namespace
