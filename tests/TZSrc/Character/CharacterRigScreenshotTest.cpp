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
#include <utility>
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
#include "platform/gpu/Gpu.h"
#include "support/CharacterRig.h"
#include "support/CharacterRigDrawer.h"
#include "support/OutGameTestSource.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "support/SpriteCameras.h"
#include "support/MatchSpriteCamera.h"
#include "support/ImageCheck.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/TargetMarkers.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "QXLib/File/QX_CPackage.h"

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
    EXPECT_TRUE(content_tools::ReadWholeFile(test_support::SourceDir() + "/content/test/src/" + relative,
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

// The match's item pool with the rig's shared images, drawn through the camera.
void ReadyItems(game_ItemManager& items, CharacterRig& rig, game_MainCameraManager* camera)
{
    items.Init();
    items.SetTextureList(rig.Manager().GetSharedTextureList());
    items.SetCameraManager(camera);
}

class CharacterRigScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        UseDeviceTextureLists();
        cameras_ = std::make_unique<test_support::SpriteCameras>(kPixelsPerUnit, kCentreX, kCentreY);
        std::string error;
        ASSERT_TRUE(test_support::ReadOutGameTestSource(&source_, &error)) << error;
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
// floor and one held (both standing on their points), one thrown (centred on its point), and
// one shown by its motion effect, of which only the trail is drawn, in its owner's colour at
// the entries' alpha.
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
    ReadyItems(items, rig, &camera);
    auto make = [&](float x, float y) {
        const float at[3] = {x, y, 0.0f};
        return static_cast<gameItemSlot*>(items.FindItemById(items.CreateItem(item_dodgeball, at)));
    };
    gameItemSlot* lying = make(-6.0f, 0.0f);
    gameItemSlot* thrown = make(0.0f, 3.0f);
    gameItemSlot* trail = make(6.0f, 3.0f);
    gameItemSlot* held = make(-3.0f, 2.0f);
    ASSERT_TRUE(lying != nullptr && thrown != nullptr && trail != nullptr && held != nullptr);
    held->SetHolder(0);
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
    // Held, it stands on its holder's hand and, a dodgeball, carries no ring.
    float hand[3];
    held->GetHoldPosition(hand);
    at(hand[0], hand[1], &left, &top, false, ball);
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
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 2)) << "lying, held and thrown balls";
    for (int32_t n = 0; n < 3; ++n) {
        const uint32_t x = uint32_t(960 + int32_t((6.0f - float(n)) * kPixelsPerUnit));
        const uint32_t y = uint32_t(540 - int32_t(std::lround((3.0f - kCentreY) * kPixelsPerUnit)) - 8);
        const uint32_t c = drawn.Pixel(x, y);
        EXPECT_NE(c, kBackground) << "trail entry " << n;
        EXPECT_NE(c, 0xFFFFFFFFu) << "trail entry " << n;
    }
    items.Release();
}

// The match interface's images as the match loader registers them: every entry of the
// "fhd_ads.pac" of the test content set's interface archive, by name, in the scene's
// textures.
void RegisterInterfaceImages()
{
    static const std::vector<uint8_t> archive = menutest::Content().Read("data/ETC/maingame_simg.pac");
    ASSERT_FALSE(archive.empty()) << menutest::Content().error;
    QX_CPackage outer, images;
    ASSERT_TRUE(outer.Open(archive.data(), archive.size(), "maingame_simg.pac", nullptr));
    const QX_CPackage::SearchResult found = outer.SearchFile("fhd_ads.pac");
    ASSERT_TRUE(found.found);
    ASSERT_TRUE(images.Open(outer.GetFileData(found.index), outer.GetFileSize(found.index), "fhd_ads.pac", nullptr));
    for (uint32_t i = 0; i < images.GetFileNum(); ++i)
        ASSERT_TRUE(RegisterSceneImage(images.GetFileName(i), images.GetFileData(i), images.GetFileSize(i)))
            << images.GetFileName(i);
}

// The pixels of the target within `radius` of (x, y) that have exactly the colour.
int32_t CountColour(const gpu::Image& image, int32_t x, int32_t y, int32_t radius, uint32_t colour)
{
    int32_t n = 0;
    for (int32_t dy = -radius; dy <= radius; ++dy)
        for (int32_t dx = -radius; dx <= radius; ++dx) {
            const int32_t px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < int32_t(image.width) && py < int32_t(image.height) &&
                (image.Pixel(uint32_t(px), uint32_t(py)) | 0xFF000000u) == colour)
                ++n;
        }
    return n;
}

// A dodgeball court: a ball thrown by player 1 aims at player 2, who carries the turning
// scope and the mark above its head; player 0, in its special state with 130 frames left,
// shows the countdown's "3" over its plate point. The images are the test content set's,
// found by name in the scene's textures as the match registers them.
TEST_F(CharacterRigScreenshot, ACourtShowsTheScopeOverTheAimedCharacterAndTheCountdownDigit)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.AddFrameHook([](CharacterRig& r, int32_t frame) {
        if (frame == 1)
            StandApart(r);
    });
    rig.Run(2);
    GAME_CETCManager::GetInstance().Clear();
    RegisterInterfaceImages();
    test_support::MatchSpriteCamera camera;
    game_ItemManager items;
    ReadyItems(items, rig, &camera);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetItemManager(&items);
    // The plate point projects through the match camera, the one the sprites use.
    game_MainCameraManager* rigCamera = hub->GetMainCameraManager();
    hub->SetMainCameraManager(&camera);
    const float at[3] = {20.0f, 0.0f, 0.0f};   // off the screen: only its aim matters here
    auto* ball = static_cast<gameItemSlot*>(items.FindItemById(items.CreateItem(item_dodgeball, at)));
    ASSERT_NE(ball, nullptr);
    ball->SetTarget(2);
    ball->SetHolderByte(5);
    CharacterWork* special = rig.Character(0)->GetWork();
    special->status |= kStatusHolding;
    special->specialCounter = 130;
    ASSERT_TRUE(rig.Character(0)->IsDodgeSpecialState());

    ResetCaptureLayerPrepared();
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    for (int32_t i = 0; i < 4; ++i)
        DrawCharacterSprite(rig.Character(i), rig.Character(i)->GetLogic()->textureList, &camera);
    const gpu::Image drawn = DrawFrame();
    float plate[3];
    ASSERT_TRUE(rig.Character(0)->GetScreenPosition(plate, 0.0f, 1.35f));
    hub->SetMainCameraManager(rigCamera);
    hub->SetItemManager(nullptr);
    items.Release();

    // Positions are virtual pixels (1.5 target pixels each); the images are drawn a target
    // pixel per image pixel times their scale. The scope (64 pixels, a 4-pixel red ring) and
    // the mark (24 pixels, amber with a white rim) are centred 44 virtual pixels above player
    // 2's anchor, its feet on row 540.
    const uint32_t kScopeRed = 0xFFFF3030u, kMarkAmber = 0xFFFFB020u, kDigitYellow = 0xFFFFE040u;
    const CharacterWork& aimed = *rig.Character(2)->GetWork();
    const int32_t t = rig.Character(1)->GetAimCounter();
    SCOPED_TRACE("aim counter " + std::to_string(t));
    const float scope = TargetScopeScale(t), mark = TargetMarkScale(t);
    const int32_t cx = 960 + int32_t(std::lround(aimed.position.x * kPixelsPerUnit));
    const int32_t cy = 540 - int32_t(std::lround((aimed.position.y - kCentreY) * kPixelsPerUnit)) - 66;
    EXPECT_EQ(CountColour(drawn, cx, cy, 2, kMarkAmber), 25) << "the mark's middle, t " << t;
    // The ring's middle line is 30 image pixels out, its ticks' middles 25.
    const auto out = [&](float imagePixels) { return int32_t(std::lround(imagePixels * scope)); };
    EXPECT_LT(std::lround(12.0f * mark), out(18.0f)) << "the mark stays inside the ticks";
    for (const auto& [dx, dy] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
        EXPECT_GT(CountColour(drawn, cx + dx * out(30.0f), cy + dy * out(30.0f), 1, kScopeRed), 3)
            << "ring " << dx << "," << dy;
        EXPECT_GT(CountColour(drawn, cx + dx * out(25.0f), cy + dy * out(25.0f), 1, kScopeRed), 3)
            << "tick " << dx << "," << dy;
    }
    EXPECT_EQ(CountColour(drawn, cx + out(14.0f), cy - out(14.0f), 3, kScopeRed), 0)
        << "inside the ring, between its ticks";

    // The digit: a quarter of its 128 x 192 image (32 x 48 target pixels, 5-pixel bars)
    // centred on the plate point, a "3": its top, middle and bottom bars and its right side,
    // no left side.
    const int32_t dx0 = int32_t(std::lround((plate[0] * 1920.0f * 0.666667f - 6.000003f) * 1.5f));
    const int32_t dy0 = int32_t(std::lround((plate[1] * 1080.0f * 0.666667f - 25.333345f) * 1.5f));
    EXPECT_GT(CountColour(drawn, dx0, dy0 - 16, 1, kDigitYellow), 6) << "top bar";
    EXPECT_GT(CountColour(drawn, dx0, dy0, 1, kDigitYellow), 6) << "middle bar";
    EXPECT_GT(CountColour(drawn, dx0, dy0 + 16, 1, kDigitYellow), 6) << "bottom bar";
    EXPECT_GT(CountColour(drawn, dx0 + 8, dy0 - 9, 1, kDigitYellow), 6) << "upper right side";
    EXPECT_GT(CountColour(drawn, dx0 + 8, dy0 + 9, 1, kDigitYellow), 6) << "lower right side";
    EXPECT_EQ(CountColour(drawn, dx0 - 8, dy0 - 9, 1, kDigitYellow), 0) << "no upper left side";
    EXPECT_EQ(CountColour(drawn, dx0 - 8, dy0 + 9, 1, kDigitYellow), 0) << "no lower left side";
    GAME_CETCManager::GetInstance().Clear();
}

// The first and last rows of the target's column x that are not the background, or -1.
std::pair<int32_t, int32_t> DrawnRows(const gpu::Image& image, int32_t x)
{
    int32_t first = -1, last = -1;
    for (uint32_t y = 0; y < image.height; ++y) {
        if (image.Pixel(uint32_t(x), y) != kBackground) {
            if (first < 0)
                first = int32_t(y);
            last = int32_t(y);
        }
    }
    return {first, last};
}

// Run's side view: two players of one character standing close carry rings in their own
// colours (the other two, of characters of their own, none); a character in the air is drawn
// where the side view's tilt puts it; one far off the left edge during play shows in its
// bubble at the edge.
TEST_F(CharacterRigScreenshot, RunsSideViewShowsRingsTheTiltAndTheBubble)
{
    chara_rig::RigSetup setup;
    setup.codes[1] = "amber";
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.AddFrameHook([](CharacterRig& r, int32_t frame) {
        if (frame == 1) {
            StandApart(r);
            CharacterWork* second = r.Character(1)->GetWork();
            second->position.x = second->previousPosition.x = -2.5f;   // half a unit from player 0
        }
    });
    rig.Run(2);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetRunSideView(true);
    // On the course's middle line the tilt leaves a character on the floor where it is.
    for (int32_t i = 0; i < 4; ++i)
        rig.Character(i)->GetWork()->position.z = 0.0f;
    CharacterWork* flying = rig.Character(3)->GetWork();
    flying->position.y = 2.0f;
    ASSERT_EQ(CreateCaptureTexture(), 1);
    ResetCaptureLayerPrepared();
    ResetOffScreenMarkers();
    test_support::MatchSpriteCamera camera;
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    for (int32_t i = 0; i < 4; ++i)
        DrawCharacterSprite(rig.Character(i), rig.Character(i)->GetLogic()->textureList, &camera);
    const gpu::Image drawn = DrawFrame();

    // Cobalt, on the floor, stands where it would without the tilt.
    Painter painter;
    const CharacterWork& standing = *rig.Character(2)->GetWork();
    const std::string cobalt = chara_rig::Codes()[2];
    const int32_t palette = chara_rig::PaletteNumber(*rig.Character(2), rig.Character(2)->GetLogic()->textureList);
    const int32_t centre = 960 + int32_t(standing.position.x * kPixelsPerUnit);
    const int32_t feet = 540 - int32_t(std::lround((standing.position.y - kCentreY) * kPixelsPerUnit));
    painter.Cell(MatchCell(cobalt, std::string(standing.text).substr(cobalt.size())), Palette(cobalt, palette),
                 Palette(cobalt, palette), centre - kCellWidth / 2, feet - kCellHeight,
                 (standing.status & kStatusFacesRight) != 0);
    const gpu::Image expected = test_support::CropImage(painter.Expected(drawn), uint32_t(centre - 20), 480, 40, 80);
    EXPECT_TRUE(test_support::ImagesMatch(test_support::CropImage(drawn, uint32_t(centre - 20), 480, 40, 80), expected, 2));

    // Dune, two units up, is drawn at the tilted height.
    float tilted[3] = {flying->position.x, 2.0f, flying->position.z};
    TiltSpritePosition(tilted);
    ASSERT_LT(tilted[1], 1.95f);
    const int32_t duneX = 960 + int32_t(flying->position.x * kPixelsPerUnit);
    const auto [top, bottom] = DrawnRows(drawn, duneX);
    EXPECT_NEAR(bottom + 1, 540 - (tilted[1] - kCentreY) * kPixelsPerUnit, 1.5f) << "feet at the tilted height";
    EXPECT_NEAR(bottom + 1 - top, kCellHeight, 1.5f);

    // The rings: a pixel beyond each amber's outer side takes its ring, one in each player's
    // colour; cobalt, alone of its kind, has none.
    const auto beside = [&](int32_t player, int32_t side) {
        const CharacterWork& w = *rig.Character(player)->GetWork();
        const int32_t x = 960 + int32_t(w.position.x * kPixelsPerUnit) + side * (kCellWidth / 2 + (side > 0 ? 0 : 1));
        return drawn.Pixel(uint32_t(x), uint32_t(feet - kCellHeight / 2));
    };
    const uint32_t ring0 = beside(0, -1), ring1 = beside(1, 1);
    EXPECT_NE(ring0, kBackground);
    EXPECT_NE(ring1, kBackground);
    EXPECT_NE(ring0, ring1) << "each in its player's colour";
    EXPECT_EQ(beside(2, -1), kBackground);
    EXPECT_EQ(beside(2, 1), kBackground);

    // Cobalt far off the left edge during play: its bubble at the edge shows it.
    rig.Character(2)->GetWork()->position.x = -40.0f;
    rig.sequence.subPhase = 5;
    ResetCaptureLayerPrepared();
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    DrawCharacterSprite(rig.Character(2), rig.Character(2)->GetLogic()->textureList, &camera);
    const gpu::Image bubble = DrawFrame();
    const OffScreenMarker& marker = GetOffScreenMarker(2);
    ASSERT_FLOAT_EQ(marker.shown, 1.0f);
    EXPECT_LT(marker.x, 100.0f) << "at the left edge";
    int32_t figure = 0;
    for (int32_t dy = -12; dy <= 12; ++dy)
        for (int32_t dx = -8; dx <= 8; ++dx)
            figure += bubble.Pixel(uint32_t(int32_t(marker.x) + dx), uint32_t(int32_t(marker.y) + dy)) != kBackground;
    EXPECT_GT(figure, 50) << "the captured character shows in the bubble";
    ResetOffScreenMarkers();
    hub->SetRunSideView(false);
}

}  // namespace

// A special shot in flight from the real item update: the thrower's record splits the ball
// (two wobbling copies above and below it) and its power lays a trail of afterimages behind
// it (a dodgeball's trail is drawn by the match's trail pass, not by its sprite).
bool SplitShotRecord(int32_t, int32_t, ItemShotRecord* out)
{
    *out = ItemShotRecord{};
    out->stepCount = 1;
    out->steps[0] = {0, 100, 1, 600, 3, ItemShotRecord::kNoAim};
    return true;
}

TEST_F(CharacterRigScreenshot, ASpecialShotShowsItsWobbleCopiesAndDrawsItsTrail)
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.Run(1);
    test_support::MatchSpriteCamera camera;
    game_ItemManager items;
    ReadyItems(items, rig, &camera);
    SetItemShotRecordSource(SplitShotRecord);
    struct SourceBack {
        ~SourceBack() { SetItemShotRecordSource(nullptr); }
    } sourceBack;
    const float at[3] = {-6.0f, 3.0f, 0.0f};
    auto* ball = static_cast<gameItemSlot*>(items.FindItemById(items.CreateItem(item_dodgeball, at)));
    ASSERT_NE(ball, nullptr);
    ball->SetHolder(0);
    const float v[3] = {0.25f, 0.0f, 0.0f};
    ball->Launch(9, at, v, 600, 1, 0, 0);
    ball->SetTarget(-1);
    ball->SetShotPower(80.0f);
    ball->StartAfterimages();
    // Frame 25 of the weave: sin(150 degrees) spreads the copies by half their swing.
    for (int32_t frame = 0; frame < 25; ++frame)
        items.Update();
    ASSERT_EQ(ball->GetBallAnim(), 3);
    const float x = ball->GetPositionPtr()[0], y = ball->GetPositionPtr()[1];
    int32_t laid = 0;
    for (int32_t n = 0; n < 12; ++n) {
        const ItemAfterimage* a = ball->GetAfterimage(n);
        if (a->age == 0)
            continue;
        ++laid;
        EXPECT_LT(a->position[0], x) << "entry " << n << " lies behind the ball";
        EXPECT_FLOAT_EQ(a->position[1], y);
    }
    EXPECT_GE(laid, 4) << "the trail follows the ball";
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    items.Draw();
    const gpu::Image drawn = DrawFrame();
    gpu::WritePng((test_support::ArtifactFolder() / "special-shot.png").string(), drawn);
    // Down the ball's column: three separate figures, the ball between its two copies.
    const int32_t cx = 960 + int32_t(x * kPixelsPerUnit);
    int32_t figures = 0;
    bool inside = false;
    for (int32_t py = 200; py < 880; ++py) {
        const bool on = drawn.Pixel(uint32_t(cx), uint32_t(py)) != kBackground;
        figures += on && !inside ? 1 : 0;
        inside = on;
    }
    EXPECT_EQ(figures, 3) << "the ball and its two copies";
    // The trail is drawn behind the ball: the column of its oldest entry shows it.
    float oldest = x;
    for (int32_t n = 0; n < 12; ++n) {
        const ItemAfterimage* a = ball->GetAfterimage(n);
        if (a->age != 0)
            oldest = std::min(oldest, a->position[0]);
    }
    ASSERT_LT(oldest, x - 1.0f) << "the oldest entry lies clear of the ball";
    const int32_t tx = 960 + int32_t(oldest * kPixelsPerUnit);
    int32_t lit = 0;
    for (int32_t py = 200; py < 880; ++py)
        lit += drawn.Pixel(uint32_t(tx), uint32_t(py)) != kBackground ? 1 : 0;
    EXPECT_GT(lit, 0) << "the trail's oldest entry is drawn";
    items.Release();
}
