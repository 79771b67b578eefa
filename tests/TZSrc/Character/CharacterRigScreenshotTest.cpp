// The character rig on OpenGL: the four made-up characters of the test content set stand
// side by side, a scripted rule and a scripted pad move one of them through its key event,
// and the rig's draw fake draws them with the character drawer. The expected frame is
// painted here from the content's own description: which cell each character shows (its
// band tells cells apart), the facing overlay of the first cell, the palette its action
// chose, mirrored when facing right.
//
// Cameras 0 and 1 are set so that one world unit is 40 target pixels and a sprite's image
// is drawn texel for texel; the characters stand on whole pixels, so each pixel centre
// falls on a texel centre. The outermost ring of each sprite may take either side and is
// not compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Image/TextureListFactories.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/MatchCharacterContent.h"
#include "platform/Gpu.h"
#include "support/CharacterRig.h"
#include "support/CharacterRigDrawer.h"
#include "support/ScreenshotSuite.h"
#include "support/SpriteCameras.h"
#include "support/MatchSpriteCamera.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"

namespace {

namespace gpu = plat::gpu;
using chara_rig::CharacterRig;
using content_tools::CellSource;

constexpr uint32_t kBackground = 0xFF203040u;
constexpr float kPixelsPerUnit = 40.0f;
// The world point drawn at the target's centre: the characters' feet stand on row 540.
constexpr float kCentreX = 0.0f, kCentreY = 0.02f;
constexpr int32_t kCellWidth = 24, kCellHeight = 32;

std::string ReadText(const std::string& relative)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::ReadWholeFile(std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/" + relative,
                                             bytes, &error))
        << error;
    return std::string(bytes.begin(), bytes.end());
}

// The cell as the content tool drew it: its band by first use, overlays on the first.
CellSource MatchCell(const std::string& code, const std::string& cellName)
{
    std::vector<std::string> cells;
    std::string error;
    EXPECT_TRUE(content_tools::CollectMatchCells(ReadText("char/char_" + code + "_anim.json"),
                                                 ReadText("char/default_anim.json"), &cells, &error))
        << error;
    CellSource cell;
    cell.name = cellName;
    cell.width = kCellWidth;
    cell.height = kCellHeight;
    const auto at = std::find(cells.begin(), cells.end(), cellName);
    EXPECT_NE(at, cells.end()) << code << cellName;
    const size_t i = static_cast<size_t>(at - cells.begin());
    cell.band = static_cast<int32_t>(i % 4);
    if (i == 0)
        cell.overlays = {"l", "r"};
    return cell;
}

// The expected frame: each sprite painted texel for texel; its outer ring left to the
// drawn frame.
struct Painter {
    gpu::Image image = test_support::SolidImage(test_support::ScreenshotSuite::kWidth,
                                                test_support::ScreenshotSuite::kHeight, kBackground);
    std::vector<uint8_t> unsure = std::vector<uint8_t>(size_t(image.width) * image.height, 0);

    // The overlay is drawn with the list's palette 0, as the character drawer draws it.
    void Cell(const CellSource& cell, const std::vector<uint32_t>& colours, const std::vector<uint32_t>& overlayColours,
              int32_t left, int32_t top, bool right)
    {
        const char side = right ? 'r' : 'l';
        const bool overlay = std::find(cell.overlays.begin(), cell.overlays.end(), std::string(1, side)) !=
                             cell.overlays.end();
        for (int32_t y = 0; y < cell.height; ++y) {
            for (int32_t x = 0; x < cell.width; ++x) {
                const uint32_t px = uint32_t(left + x), py = uint32_t(top + y);
                if (x == 0 || y == 0 || x == cell.width - 1 || y == cell.height - 1) {
                    unsure[size_t(py) * image.width + px] = 1;
                    continue;
                }
                // Facing right draws the image mirrored.
                const int32_t tx = right ? cell.width - 1 - x : x;
                uint8_t index = content_tools::CellTexel(cell, tx, y);
                const std::vector<uint32_t>* palette = &colours;
                if (overlay) {
                    const uint8_t mark = content_tools::OverlayTexel(cell, side, tx, y);
                    if (mark != 0) {
                        index = mark;
                        palette = &overlayColours;
                    }
                }
                if (index == 0 || index > palette->size())
                    continue;
                image.SetPixel(px, py, (*palette)[index - 1] | 0xFF000000u);
            }
        }
    }
    gpu::Image Expected(const gpu::Image& actual) const
    {
        gpu::Image e = image;
        for (uint32_t y = 0; y < e.height; ++y)
            for (uint32_t x = 0; x < e.width; ++x)
                if (unsure[size_t(y) * e.width + x])
                    e.SetPixel(x, y, actual.Pixel(x, y));
        return e;
    }
};

// The scripted rule's first frame: the characters stand two units apart, player 2 faces left.
void StandApart(CharacterRig& r)
{
    for (int32_t i = 0; i < 4; ++i) {
        CharacterWork* work = r.Character(i)->GetWork();
        work->position.x = work->previousPosition.x = -3.0f + 2.0f * float(i);
    }
    r.Character(2)->GetData()->ClearStatusBits(kStatusFacesRight);
}

class CharacterRigScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        UseDeviceTextureLists();
        cameras_ = std::make_unique<test_support::SpriteCameras>(kPixelsPerUnit, kCentreX, kCentreY);
        std::string error;
        std::vector<uint8_t> text;
        ASSERT_TRUE(content_tools::ReadWholeFile(
            std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/char/outgame_characters.json", text, &error))
            << error;
        ASSERT_TRUE(content_tools::ReadOutGameSource(std::string(text.begin(), text.end()), &source_, &error)) << error;
    }
    void TearDown() override
    {
        cameras_.reset();
        ScreenshotSuite::TearDown();
    }
    const std::vector<uint32_t>& Palette(const std::string& code, int32_t number)
    {
        for (const content_tools::OutGameCharacter& c : source_.characters) {
            if (c.code == code && number >= 0 && size_t(number) < c.palettes.size())
                return c.palettes[size_t(number)];
        }
        ADD_FAILURE() << code << " has no palette " << number;
        static const std::vector<uint32_t> none;
        return none;
    }

    content_tools::OutGameSource source_;
    std::unique_ptr<test_support::SpriteCameras> cameras_;
};

TEST_F(CharacterRigScreenshot, FourCharactersAfterAScriptedPadShowTheirCells)
{
    CharacterRig rig;
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    // The scripted rule: the characters stand apart; player 1 starts "200" on frame 2 and
    // player 2 turns to face left.
    rig.AddFrameHook([](CharacterRig& r, int32_t frame) {
        if (frame == 1)
            StandApart(r);
        if (frame == 2)
            r.sequence.requestPlayer = 1, r.sequence.requestedAction = 46;
    });
    // Pad 1 presses A on frame 7, once "200" has shown its first cell and listed its key
    // event: the event sets "201".
    ASSERT_TRUE(rig.SetInputScript("6 1 a\n9 1\n")) << rig.Error();
    rig.Run(8);
    chara_rig::RigDrawer drawer(rig);
    rig.SetRenderer(&drawer);
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    rig.Step();
    const gpu::Image drawn = DrawFrame();

    // Frame 9: the stands still show their first cell (ten frames), with the facing's
    // overlay; basil went from "200" into "201" on the press and rises while it winds up;
    // cobalt faces left.
    struct Shown {
        const char* cell;
        int32_t palette;
        bool right;
    };
    const Shown shown[4] = {{"100_00", 1, true}, {"201_00", 1, true}, {"100_00", 0, false}, {"100_00", 0, true}};
    Painter painter;
    for (int32_t i = 0; i < 4; ++i) {
        const std::string& code = chara_rig::Codes()[size_t(i)];
        SCOPED_TRACE(code);
        const CharacterWork& work = *rig.Character(i)->GetWork();
        EXPECT_EQ(std::string(work.text), code + shown[i].cell);
        if (i == 1)
            EXPECT_GT(work.position.y, 0.0f) << "the aerial throw rises while it winds up";
        else
            EXPECT_EQ(work.position.y, 0.0f) << "the stand holds it on the floor";
        const int32_t centre = 960 + int32_t(work.position.x * kPixelsPerUnit);
        const int32_t feet = 540 - int32_t(std::lround((work.position.y - kCentreY) * kPixelsPerUnit));
        painter.Cell(MatchCell(code, shown[i].cell), Palette(code, shown[i].palette), Palette(code, 0),
                     centre - kCellWidth / 2, feet - kCellHeight, shown[i].right);
    }
    EXPECT_EQ(rig.Character(1)->GetWork()->action, 47) << "the key event fired";
    EXPECT_NE(drawer.Log().find("9 draw main 1 basil201_00.hip pal 1 right"), std::string::npos) << drawer.Log();
    EXPECT_TRUE(test_support::ImagesMatch(drawn, painter.Expected(drawn), 2)) << drawer.Log();
}


// The same four characters drawn by the match's own sprites: each stands on its position as
// the drawer drew it, its facing overlay in its own palette, its dark pass hidden behind it;
// a fifth draw, of a character off the left edge, shows its bubble at the edge.
TEST_F(CharacterRigScreenshot, TheMatchSpritesDrawTheCharactersAndTheBubble)
{
    CharacterRig rig;
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.AddFrameHook([](CharacterRig& r, int32_t frame) {
        if (frame == 1)
            StandApart(r);
    });
    rig.Run(2);
    ASSERT_EQ(CreateCaptureTexture(), 1);
    ResetCaptureLayerPrepared();
    ResetOffScreenMarkers();
    test_support::MatchSpriteCamera camera;
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    const int32_t palettes[4] = {1, 1, 0, 0};
    for (int32_t i = 0; i < 4; ++i)
        DrawCharacterSprite(rig.Character(i), rig.Character(i)->GetLogic()->textureList, &camera);
    const gpu::Image drawn = DrawFrame();
    Painter painter;
    for (int32_t i = 0; i < 4; ++i) {
        const std::string& code = chara_rig::Codes()[size_t(i)];
        SCOPED_TRACE(code);
        const CharacterWork& work = *rig.Character(i)->GetWork();
        const std::string cell = std::string(work.text).substr(code.size());
        const int32_t palette = chara_rig::PaletteNumber(*rig.Character(i), rig.Character(i)->GetLogic()->textureList);
        EXPECT_EQ(palette, palettes[i]);
        const int32_t centre = 960 + int32_t(work.position.x * kPixelsPerUnit);
        const int32_t feet = 540 - int32_t(std::lround((work.position.y - kCentreY) * kPixelsPerUnit));
        painter.Cell(MatchCell(code, cell), Palette(code, palette), Palette(code, palette), centre - kCellWidth / 2,
                     feet - kCellHeight, (work.status & kStatusFacesRight) != 0);
        // Never the white of an unbound texture.
        EXPECT_NE(drawn.Pixel(uint32_t(centre), uint32_t(feet - kCellHeight / 2)), 0xFFFFFFFFu);
    }
    EXPECT_TRUE(test_support::ImagesMatch(drawn, painter.Expected(drawn), 2));

    // Player 3 far off the left edge during play: its bubble, 2.5 percent in from the edge.
    CharacterWork* work = rig.Character(3)->GetWork();
    work->position.x = -40.0f;
    rig.sequence.subPhase = 5;
    ResetCaptureLayerPrepared();
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    DrawCharacterSprite(rig.Character(3), rig.Character(3)->GetLogic()->textureList, &camera);
    const gpu::Image bubble = DrawFrame();
    const OffScreenMarker& marker = GetOffScreenMarker(3);
    ASSERT_FLOAT_EQ(marker.shown, 1.0f);
    // The marker is in 1920 x 1080 HUD pixels, the target's own.
    const uint32_t bx = uint32_t(marker.x), by = uint32_t(marker.y);
    int32_t figure = 0;
    for (int32_t dy = -12; dy <= 12; ++dy)
        for (int32_t dx = -8; dx <= 8; ++dx) {
            const uint32_t c = bubble.Pixel(bx + uint32_t(dx), by + uint32_t(dy));
            EXPECT_NE(c, 0xFFFFFFFFu) << dx << "," << dy;
            figure += c != kBackground ? 1 : 0;
        }
    EXPECT_GT(figure, 50) << "the captured character shows in the bubble";
    for (uint32_t x = 400; x < 1920; x += 40)
        EXPECT_EQ(bubble.Pixel(x, 540 - 16), kBackground) << "nothing else on the screen, x " << x;
    ResetOffScreenMarkers();
}

// Redorore's balls drawn by the match sprites from the shared character set: one lying on the
// floor (standing on its point), one thrown (centred on its point), and one shown by its
// motion effect, of which only the trail is drawn, in its owner's colour at the entries'
// alpha.
TEST_F(CharacterRigScreenshot, TheMatchSpritesDrawBallsLyingThrownAndTheirTrails)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.Run(1);
    test_support::MatchSpriteCamera camera;
    game_ItemManager items;
    items.Init();
    items.SetTextureList(rig.Manager().GetSharedTextureList());
    items.SetCameraManager(&camera);
    auto make = [&](float x, float y) {
        const float at[3] = {x, y, 0.0f};
        return static_cast<gameItemSlot*>(items.FindItemById(items.CreateItem(item_dodgeball, at)));
    };
    gameItemSlot* lying = make(-6.0f, 0.0f);
    gameItemSlot* thrown = make(0.0f, 3.0f);
    gameItemSlot* trail = make(6.0f, 3.0f);
    ASSERT_TRUE(lying != nullptr && thrown != nullptr && trail != nullptr);
    ASSERT_GT(lying->GetImage()[0], 0) << "the ball's first frame is in the shared set";
    thrown->SetHolder(1);
    thrown->SetHolderByte(5);
    trail->SetHolder(2);
    trail->SetHolderByte(6);
    trail->SetMotionEffect(1);
    for (int32_t n = 0; n < 3; ++n) {
        ItemAfterimage* a = trail->GetAfterimage(n);
        a->age = 1;
        a->alpha = 255;
        a->image = static_cast<uint32_t>(trail->GetImage()[0]);
        a->position[0] = 6.0f - 1.0f * float(n);
        a->position[1] = 3.0f;
    }
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    items.Draw();
    const gpu::Image drawn = DrawFrame();

    content_tools::CellSource ball;
    for (const content_tools::CellSource& c : source_.sharedImages)
        if (c.name == "item_ball00")
            ball = c;
    ASSERT_EQ(ball.name, "item_ball00");
    const std::vector<uint32_t> colours = content_tools::SharedPaletteColours(item_dodgeball - 1);
    Painter painter;
    auto at = [](float x, float y, int32_t* left, int32_t* top, bool centred, const content_tools::CellSource& c) {
        *left = 960 + int32_t(x * kPixelsPerUnit) - c.width / 2;
        const int32_t feet = 540 - int32_t(std::lround((y - kCentreY) * kPixelsPerUnit));
        *top = centred ? feet - c.height / 2 : feet - c.height;
    };
    int32_t left = 0, top = 0;
    at(-6.0f, 0.0f, &left, &top, false, ball);
    painter.Cell(ball, colours, colours, left, top, false);
    at(0.0f, 3.0f, &left, &top, true, ball);
    painter.Cell(ball, colours, colours, left, top, false);
    // The trail's entries: each the ball's image in the owner's colour (the palette's colours
    // multiplied by it); left to the drawn frame here, checked below.
    for (int32_t n = 0; n < 3; ++n) {
        at(6.0f - float(n), 3.0f, &left, &top, false, ball);
        for (int32_t y = top; y < top + ball.height; ++y)
            for (int32_t x = left; x < left + ball.width; ++x)
                painter.unsure[size_t(y) * painter.image.width + size_t(x)] = 1;
    }
    const gpu::Image expected = painter.Expected(drawn);
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 2)) << "lying and thrown balls";
    for (int32_t n = 0; n < 3; ++n) {
        const uint32_t x = uint32_t(960 + int32_t((6.0f - float(n)) * kPixelsPerUnit));
        const uint32_t y = uint32_t(540 - int32_t(std::lround((3.0f - kCentreY) * kPixelsPerUnit)) - 8);
        const uint32_t c = drawn.Pixel(x, y);
        EXPECT_NE(c, kBackground) << "trail entry " << n;
        EXPECT_NE(c, 0xFFFFFFFFu) << "trail entry " << n;
    }
    items.Release();
}

}  // namespace
