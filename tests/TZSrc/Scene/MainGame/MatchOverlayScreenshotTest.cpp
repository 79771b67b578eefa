// The match's overlays on OpenGL, drawn by the match rig through the real match screen: the
// introduction's four spotlight panels over the dimmed frame, the follow view's monitor
// picture (texture 9) shown on a monitor rectangle, and the region view's blurred picture
// (texture 10). The frame under them is painted here: a dark backdrop with one coloured
// square where each player's focus point lands (the rig's camera puts the world point
// (x, y) at the screen point (x, -y), in 0..1). The pictures are left in the artifact folder
// ("spotlight-mode1.png", "follow-view.png", "region-view.png"); the checks probe each panel,
// the dimmed frame and the pictures' colours, derived from the painted squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "support/CharacterRig.h"
#include "support/ImageCheck.h"

namespace {

namespace gpu = plat::gpu;
using chara_rig::CharacterRig;
using chara_rig::RigSetup;

constexpr uint32_t kBackdrop = 0xFF303030u;
constexpr uint32_t kColours[4] = {0xFFE04040u, 0xFF40C040u, 0xFF4060E0u, 0xFFE0C040u};
// Where each player's focus lands (0..1 of the screen) and the painted squares' half side.
constexpr float kFocus[4][2] = {{0.2f, 0.3f}, {0.4f, 0.6f}, {0.65f, 0.35f}, {0.85f, 0.65f}};
constexpr float kSquareHalf = 0.08f;
// The 1280 x 720 screen space on the 1920 x 1080 target.
constexpr float kToTarget = 1.5f;

int32_t Channel(uint32_t c, int shift) { return int32_t((c >> shift) & 0xFF); }

// Whether `c` is within `tolerance` of `expected` in red, green and blue.
bool Near(uint32_t c, uint32_t expected, int32_t tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(c, shift) - Channel(expected, shift)) > tolerance)
            return false;
    return true;
}

// A colour's red, green and blue scaled by f (alpha kept opaque).
uint32_t Scaled(uint32_t c, float f)
{
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16})
        out |= uint32_t(std::lround(float(Channel(c, shift)) * f)) << shift;
    return out;
}

std::string Hex(uint32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", c);
    return text;
}

// A back object standing at a fixed point: the region view's object.
class StandingObject : public game_BackObject {
public:
    StandingObject() : game_BackObject(Placement{}) {}
    const float* GetDrawPosition() const override { return at; }
    // With the camera's 1/20 scale the region's corners fall on screen x 0.125 and 0.875, y
    // 0.5 and 0.6.
    float at[3] = {10.0f, -12.0f, 0.0f};
};

class MatchOverlayScreenshot : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        GameScreenshotSuite::SetUp();
        if (HasFatalFailure())
            return;
        // The match's targets as its preparation makes them, and the renderer's capture.
        QXDX_CRenderer* r = Renderer();
        ASSERT_EQ(r->CreatePostEffectTexture(MainGameWork::kCaptureTexture, 1920, 1080, 32, 1), 1);
        ASSERT_EQ(r->CreatePostEffectTexture(MainGameWork::kFollowTexture, 1110, 750, 32, 1), 1);
        ASSERT_EQ(r->CreatePostEffectTexture(MainGameWork::kRegionTexture, 1110, 360, 32, 1), 1);
        ASSERT_EQ(r->CreatePostEffectTexture(MainGameWork::kSpotlightTexture, 1280, 720, 32, 1), 1);
        RigSetup setup;
        setup.gameType = kGameTypeRun;
        setup.matchFrame = true;
        rig = std::make_unique<CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        rig->Step();
        work = rig->Game()->GetWork();
        state = rig->MatchSequence()->GetState();
        ASSERT_NE(state, nullptr);
    }
    void TearDown() override
    {
        if (state != nullptr)
            state->eventObject = nullptr;
        rig.reset();
        GAME_CETCManager::GetInstance().Clear();
        GameScreenshotSuite::TearDown();
    }
    void Place(int32_t player, float x, float y)
    {
        CharacterVec3* p = rig->Character(player)->GetPosition();
        p->x = x, p->y = y, p->z = 0.0f;
    }
    // The backdrop with each player's square, under everything the overlays draw.
    static void PaintFrame()
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0.0f, kBackdrop, QX_INSERT_FRONT);
        for (int32_t p = 0; p < 4; ++p) {
            const float x = (kFocus[p][0] - kSquareHalf) * 1280.0f, y = (kFocus[p][1] - kSquareHalf) * 720.0f;
            DrawRectAt(x, y, 2.0f * kSquareHalf * 1280.0f, 2.0f * kSquareHalf * 720.0f, 0.5f, kColours[p], 0, 5, 1, 1);
        }
    }
    static uint32_t At(const gpu::Image& image, float x, float y)
    {
        return image.Pixel(uint32_t(x * kToTarget), uint32_t(y * kToTarget)) | 0xFF000000u;
    }
    // An overlay's two frames over the painted frame: the capture (an even count), then the
    // draw into its picture; the picture's window then shown in `rect` over a screen cleared
    // on the next frame in `rect` over a cleared screen. The picture's own frame as drawn goes
    // to `own`.
    gpu::Image TwoFrames(void (*paint)(), void (MainGameWork::*overlay)(), int32_t picture, const float rect[4],
                         const float window[4], gpu::Image* own = nullptr)
    {
        for (int32_t frame = 0; frame < 2; ++frame) {
            work->overlayFrames = frame;
            paint();
            (work->*overlay)();
            const gpu::Image shot = DrawFrame();
            if (frame == 1 && own != nullptr)
                *own = shot;
        }
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(100, 0.0f, kBackdrop, QX_INSERT_FRONT);
        GetMainGameScreen().DrawTexture(picture, 101, rect, window, 0.5f, 0xFFFFFFFFu, 0x20000u);
        return DrawFrame();
    }
    // A scene texture of one colour under the name (the scan lines' images).
    static void AddNamedImage(const char* name, int32_t w, int32_t h, uint32_t argb)
    {
        const int32_t handle = AddImage(w, h, [argb](int32_t, int32_t) { return argb; });
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
    }

    std::unique_ptr<CharacterRig> rig;
    MainGameWork* work = nullptr;
    MainGameSequenceState* state = nullptr;
};

}  // namespace

// The race's introduction of four runners: a row of four quarter-wide panels over the frame
// dimmed to 0.3, each showing its runner's close-up from the captured frame.
TEST_F(MatchOverlayScreenshot, TheIntroductionShowsFourRunnersInARowOfPanels)
{
    // The race's panel offsets for four (zoom factor b, then x and y): the focus point is
    // the runner's position + (x, 0.65 b + y); the runners are placed so that it lands on
    // their squares.
    constexpr float kOffsets[4][3] = {{1.0f, 0.0f, 0.17f}, {1.025f, 0.0f, -0.08f}, {1.0f, 0.01f, -0.34f},
                                      {1.0f, -0.01f, -0.54f}};
    for (int32_t p = 0; p < 4; ++p)
        Place(p, kFocus[p][0] - kOffsets[p][1], -kFocus[p][1] - (0.65f * kOffsets[p][0] + kOffsets[p][2]));
    state->presentedPlayer = 4;
    for (uint8_t i = 0; i < 4; ++i)
        state->playerOrder[i] = i;
    PaintFrame();
    work->DrawSpotlightMode1();
    const gpu::Image shot = DrawFrame();
    const std::string where = (test_support::ArtifactFolder() / "spotlight-mode1.png").string();
    ASSERT_TRUE(gpu::WritePng(where, shot));

    for (int32_t i = 0; i < 4; ++i) {
        // Panel i: x from 320 i, 320 wide, 633.6 high; the runner's square fills its middle.
        const float centreX = 320.0f * float(i) + 160.0f, centreY = 0.44f * 720.0f;
        EXPECT_TRUE(Near(At(shot, centreX, centreY), kColours[i], 6))
            << "panel " << i << ": " << Hex(At(shot, centreX, centreY)) << " " << where;
        EXPECT_TRUE(Near(At(shot, centreX + 40.0f, centreY - 40.0f), kColours[i], 6)) << "panel " << i << " " << where;
        // Its black frame, a pixel wide, at the panel's left edge below the picture's top.
        if (i > 0) {
            EXPECT_TRUE(Near(At(shot, 320.0f * float(i) + 0.3f, centreY), 0xFF000000u, 12))
                << "panel " << i << "'s frame: " << Hex(At(shot, 320.0f * float(i), centreY)) << " " << where;
        }
    }
    // Below the row the frame is dimmed by the 0.7 black panel.
    EXPECT_TRUE(Near(At(shot, 640.0f, 690.0f), Scaled(kBackdrop, 0.3f), 4)) << Hex(At(shot, 640.0f, 690.0f)) << " "
                                                                               << where;
}

// The follow view on a monitor: a capture frame copies the screen; the next frame draws the
// window around the leader (player 2) tinted 0.79 with the scan lines into the monitor picture
// (texture 9), which a monitor rectangle then shows.
TEST_F(MatchOverlayScreenshot, TheMonitorShowsTheLeaderThroughTheFollowView)
{
    // Transparent scan lines: the picture keeps the window's colours.
    AddNamedImage("tz15scrl2.hip", 8, 64, 0x00FFFFFFu);
    AddNamedImage("UI_scanningline.hip", 8, 4, 0x00000000u);
    for (int32_t p = 0; p < 4; ++p) {
        rig->Character(p)->GetWork()->secondOrdinal = static_cast<uint8_t>(p == 2 ? 0 : p + 5);
        // The view looks 2.5 below the leader's position.
        Place(p, kFocus[p][0], -kFocus[p][1] + 2.5f);
    }
    // The monitor: the canvas's part of texture 9 (the screen copy's left 1110 of 1280
    // units).
    constexpr float kMonitor[4] = {700.0f, 360.0f, 444.0f, 300.0f};
    const float canvas[4] = {0.0f, 0.0f, 1110.0f / 1280.0f, 1.0f};
    gpu::Image own;
    const gpu::Image shot = TwoFrames(PaintFrame, &MainGameWork::DrawFollowView, MainGameWork::kFollowTexture,
                                      kMonitor, canvas, &own);
    const std::string where = (test_support::ArtifactFolder() / "follow-view.png").string();
    ASSERT_TRUE(gpu::WritePng(where, shot));
    // The frame that draws the picture shows the world untouched: the canvas went into the
    // texture, not over the screen.
    EXPECT_TRUE(Near(At(own, 640.0f, 108.0f), kBackdrop, 4)) << Hex(At(own, 640.0f, 108.0f));
    for (int32_t p = 0; p < 4; ++p) {
        const float x = kFocus[p][0] * 1280.0f, y = kFocus[p][1] * 720.0f;
        EXPECT_TRUE(Near(At(own, x, y), kColours[p], 4)) << "player " << p << ": " << Hex(At(own, x, y));
    }

    // The canvas shows the window u 0.4..0.9, v -0.025..0.725 of the captured frame (half
    // wide and three quarters high, centred on the leader), tinted 0.79: where a screen
    // point (x, y) of that frame lands on the monitor.
    const auto onMonitor = [&](float x, float y) {
        const float cx = (x - 0.4f) / 0.5f * 1110.0f, cy = (y + 0.025f) / 0.75f * 750.0f;
        return At(shot, kMonitor[0] + kMonitor[2] * cx / 1110.0f, kMonitor[1] + kMonitor[3] * cy / 720.0f);
    };
    const float tint = 201.0f / 255.0f;
    const struct {
        float x, y;
        uint32_t colour;
        const char* what;
    } probes[] = {
        {kFocus[2][0], kFocus[2][1], Scaled(kColours[2], tint), "the leader's square in the middle"},
        {kFocus[1][0] + 0.05f, kFocus[1][1], Scaled(kColours[1], tint), "player 1's square at the left edge"},
        {0.5f, 0.15f, Scaled(kBackdrop, tint), "the backdrop"},
    };
    for (const auto& probe : probes)
        EXPECT_TRUE(Near(onMonitor(probe.x, probe.y), probe.colour, 8))
            << probe.what << ": " << Hex(onMonitor(probe.x, probe.y)) << " " << where;
    // Player 0's square (x 0.12..0.28) lies left of the window: nowhere on the monitor.
    for (float fx = 0.02f; fx < 1.0f; fx += 0.04f)
        for (float fy = 0.02f; fy < 1.0f; fy += 0.04f)
            ASSERT_FALSE(Near(At(shot, kMonitor[0] + kMonitor[2] * fx, kMonitor[1] + kMonitor[3] * fy),
                              Scaled(kColours[0], tint), 30))
                << fx << "," << fy << " " << where;
}

// The region view: a capture frame, then the region around the event object (15 wide, 2 high,
// from its position up) blurred across by the Gaussian taps into its picture (texture 10),
// shown here over a cleared screen: a hard edge of the frame comes out as a ramp.
TEST_F(MatchOverlayScreenshot, TheRegionViewBlursTheObjectsRegionIntoItsPicture)
{
    // The rig's camera scales the world 1:1 onto the screen; the region's corners are 7.5
    // to either side of the object: a 1/20 scale keeps them on the screen.
    StandingObject object;
    const int32_t savedEvent = GetGameState()->match.lineUpEvent;
    GetGameState()->match.lineUpEvent = 8;   // a stage with the event object
    state->subPhase = kSubPlay;
    state->eventObject = &object;
    rig->camera.scale = 1.0f / 20.0f;
    // The frame: a left half dark, a right half white, meeting at the object's x.
    const auto paint = [] {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0.0f, kBackdrop, QX_INSERT_FRONT);
        DrawRectAt(640.0f, 0.0f, 640.0f, 720.0f, 0.5f, 0xFFFFFFFFu, 0, 5, 1, 1);
    };
    constexpr float kPicture[4] = {100.0f, 400.0f, 1110.0f, 300.0f};
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    gpu::Image own;
    const gpu::Image shot =
        TwoFrames(paint, &MainGameWork::DrawRegionView, MainGameWork::kRegionTexture, kPicture, whole, &own);
    GetGameState()->match.lineUpEvent = savedEvent;
    const std::string where = (test_support::ArtifactFolder() / "region-view.png").string();
    ASSERT_TRUE(gpu::WritePng(where, shot));
    // Its own frame keeps the hard edge where the canvas would lie: the picture is the texture's.
    EXPECT_TRUE(Near(At(own, 600.0f, 72.0f), kBackdrop, 4)) << Hex(At(own, 600.0f, 72.0f));
    EXPECT_TRUE(Near(At(own, 680.0f, 72.0f), 0xFFFFFFFFu, 4)) << Hex(At(own, 680.0f, 72.0f));

    // Along a row through the picture's drawn part the brightness rises from dark to white
    // with steps in between, never in one jump.
    const float rowY = kPicture[1] + kPicture[3] * 0.15f;
    int32_t least = 255, most = 0, between = 0;
    for (float x = kPicture[0]; x < kPicture[0] + kPicture[2] * 0.86f; x += 1.0f / kToTarget) {
        const int32_t red = Channel(At(shot, x, rowY), 16);
        least = std::min(least, red);
        most = std::max(most, red);
        between += red > Channel(kBackdrop, 16) + 12 && red < 255 - 12;
    }
    EXPECT_LE(least, Channel(kBackdrop, 16) + 6) << where;
    EXPECT_GE(most, 240) << where;
    EXPECT_GE(between, 4) << "the edge is blurred: " << where;
}
