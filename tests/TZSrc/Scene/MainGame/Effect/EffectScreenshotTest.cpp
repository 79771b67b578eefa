// The in-game effects on OpenGL: sprite effects placed by each central axis, a bonded beam of
// three images, a rotated effect and screen-space effects on both screen layers, drawn by
// the effect pool over a plain background; and one effect per attach kind at its anchor on
// the character rig's players. Cameras 0 and 1 make one world unit 40 target pixels. The
// pictures are left in the artifact folder ("effects.png", "effect_attach_kinds.png"); the
// checks probe the middle of each effect and the background around them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Effect/EffectDraw.h"
#include "TZSrc/Scene/MainGame/Effect/EffectState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"
#include "support/ImageCheck.h"
#include "support/MatchSpriteCamera.h"
#include "support/ScreenshotSuite.h"
#include "support/SpriteCameras.h"

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kTableBuffer = 160;
constexpr uint32_t kBackground = 0xFF203040u;
constexpr float kPixelsPerUnit = 40.0f;
constexpr uint32_t kOrange = 0xFFFF8000u, kRed = 0xFFE02020u, kGreen = 0xFF20E020u, kBlue = 0xFF2020E0u;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kGrey = 0xFF909090u;

constexpr const char* kTable = R"({
  "PaletteItemOffset": 0,
  "EffectList": [
    {"EffectName": "axis_c", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "axis_b", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100}]},
    {"EffectName": "axis_bl", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "BottomLeft"}]},
    {"EffectName": "axis_t", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "TopCenter"}]},
    {"EffectName": "turned", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "beam", "PaletteID": -1, "AnimData": [{"Image": "beam", "Frame": 100, "CentralAxis": "BottomLeft", "Bond": 1, "Size": {"x": 20000, "y": 0}}]},
    {"EffectName": "screen", "PaletteID": -1, "AnimData": [{"Image": "fx_s", "Frame": 100, "ScreenTex": true}]}
  ]
})";

// One record per attach kind, each with its own image, centred on its point; the screen
// ones in screen space.
constexpr const char* kKindTable = R"({
  "PaletteItemOffset": 0,
  "EffectList": [
    {"EffectName": "anchor", "PaletteID": -1, "AnimData": [{"Image": "fx_dot", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k0", "PaletteID": -1, "AnimData": [{"Image": "fx_k0", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k5", "PaletteID": -1, "AnimData": [{"Image": "fx_k5", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k6", "PaletteID": -1, "AnimData": [{"Image": "fx_k6", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k7", "PaletteID": -1, "AnimData": [{"Image": "fx_k7", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k8", "PaletteID": -1, "AnimData": [{"Image": "fx_k8", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k9", "PaletteID": -1, "AnimData": [{"Image": "fx_k9", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k10", "PaletteID": -1, "AnimData": [{"Image": "fx_k10", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k11", "PaletteID": -1, "AnimData": [{"Image": "fx_k11", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k13", "PaletteID": -1, "AnimData": [{"Image": "fx_k13", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k14", "PaletteID": -1, "AnimData": [{"Image": "fx_k14", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "k15", "PaletteID": -1, "AnimData": [{"Image": "fx_k15", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "s0", "PaletteID": -1, "AnimData": [{"Image": "fx_s0", "Frame": 100, "ScreenTex": true}]},
    {"EffectName": "s2", "PaletteID": -1, "AnimData": [{"Image": "fx_s2", "Frame": 100, "ScreenTex": true}]},
    {"EffectName": "s5", "PaletteID": -1, "AnimData": [{"Image": "fx_s5", "Frame": 100, "ScreenTex": true}]}
  ]
})";

// The eating race's manager with one dish, id 7.
class OneDish : public game_DidazInherentManager {
public:
    bool GetDishPosition(int32_t dishId, float out[3]) const override
    {
        if (dishId != 7)
            return false;
        out[0] = at[0], out[1] = at[1], out[2] = at[2];
        return true;
    }
    float at[3] = {0.0f, 0.0f, 0.0f};
};

// Puts the hub's eating-race manager back when the scope ends.
class DidazManagerScope {
public:
    explicit DidazManagerScope(game_DidazInherentManager* manager)
        : saved_(game_MainGameCommon::GetInstance()->GetDidazManager())
    {
        game_MainGameCommon::GetInstance()->SetDidazManager(manager);
    }
    ~DidazManagerScope() { game_MainGameCommon::GetInstance()->SetDidazManager(saved_); }
    DidazManagerScope(const DidazManagerScope&) = delete;
    DidazManagerScope& operator=(const DidazManagerScope&) = delete;

private:
    game_DidazInherentManager* saved_;
};

class EffectScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        LoadTable(kTable);
    }
    // The effect table the pool's Setup reads.
    void LoadTable(const char* table)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Free(kTableBuffer);
        const size_t n = std::strlen(table);
        ASSERT_EQ(buffers.Alloc(kTableBuffer, static_cast<int32_t>(n)), 1);
        std::memcpy(buffers.GetBuffer(kTableBuffer), table, n);
    }
    void TearDown() override
    {
        effects_.Release();
        FileBufferTable::GetInstance().Free(kTableBuffer);
        ScreenshotSuite::TearDown();
    }
    // A w x h image of one colour with a white one-texel rim, under the name.
    void Image(const char* name, int32_t w, int32_t h, uint32_t colour)
    {
        const int32_t handle = AddImage(w, h, [=](int32_t x, int32_t y) {
            return x == 0 || y == 0 || x == w - 1 || y == h - 1 ? kWhite : colour;
        });
        char stored[32];
        TextureHandleList::StoredName(stored, name);
        names_.AddName(stored, {handle, 0});
    }
    // The target pixel of a world point (camera 0: 40 pixels a unit, the origin centred).
    uint32_t WorldPixel(const gpu::Image& image, float x, float y) const
    {
        const uint32_t px = uint32_t(std::lround(960.0f + x * kPixelsPerUnit));
        const uint32_t py = uint32_t(std::lround(540.0f - y * kPixelsPerUnit));
        return image.Pixel(px, py) | 0xFF000000u;
    }

    TextureHandleList names_;
    game_EffectManager effects_;
};

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

TEST_F(EffectScreenshot, AxesABondedBeamARotationAndScreenEffects)
{
    test_support::SpriteCameras cameras(kPixelsPerUnit, 0.0f, 0.0f);
    test_support::MatchSpriteCamera camera;
    // The first list may take handle 0, which the registry reads as "no image".
    Image("unused.hip", 1, 1, kWhite);
    Image("fx_a.hip", 32, 32, kOrange);
    Image("beam0.hip", 16, 16, kRed);
    Image("beam1.hip", 16, 16, kGreen);
    Image("beam2.hip", 16, 16, kBlue);
    Image("fx_s.hip", 64, 32, kGreen);
    names_.Finalize();
    effects_.Setup(&names_, &camera);

    const float row = 4.0f;
    const char* axes[] = {"axis_c", "axis_b", "axis_bl", "axis_t"};
    for (int32_t i = 0; i < 4; ++i) {
        const float at[3] = {-9.0f + 4.0f * float(i), row, 1.0f};
        ASSERT_NE(effects_.Play(axes[i], at, 1, 0, 0, nullptr, 0, 1.0f, 0, 0), 0) << axes[i];
    }
    const float turnedAt[3] = {7.0f, row, 1.0f};
    const int32_t turned = effects_.Play("turned", turnedAt, 1, 0, 0, nullptr, 0, 1.0f, 0, 0);
    effects_.SetRotationOf(turned, 45.0f);
    // A followed point (attach kind 13): the beam stands where the point is.
    const float anchor[3] = {-6.0f, -2.0f, 1.0f};
    const float beamOffset[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_NE(effects_.Play("beam", beamOffset, 1, kAttachTarget, 0, anchor, 0, 1.0f, 0, 0), 0);
    // Screen effects: kind 2 on the top layer, kind 0 on the lower one (1280 x 720 units).
    const float screenA[3] = {900.0f, 650.0f, 0.5f}, screenB[3] = {1100.0f, 650.0f, 0.5f};
    ASSERT_NE(effects_.Play("screen", screenA, 1, kAttachScreenTop, 0, nullptr, 0, 1.0f, 0, 0), 0);
    ASSERT_NE(effects_.Play("screen", screenB, 1, 0, 0, nullptr, 0, 1.0f, 0, 0), 0);

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    effects_.Draw();
    const gpu::Image actual = DrawFrame();
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "effects.png").string(), actual));

    // A 32-texel image without a draw size stands about 0.6 world units (24 target pixels)
    // on its point as its axis places it.
    EXPECT_TRUE(Near(WorldPixel(actual, -9.0f, row), kOrange)) << "centred on its point";
    EXPECT_TRUE(Near(WorldPixel(actual, -5.0f, row + 0.3f), kOrange)) << "standing on its point";
    EXPECT_TRUE(Near(WorldPixel(actual, -5.0f, row - 0.2f), kBackground)) << "nothing below the standing one";
    EXPECT_TRUE(Near(WorldPixel(actual, -1.0f + 0.3f, row + 0.3f), kOrange)) << "bottom left: right of its point";
    EXPECT_TRUE(Near(WorldPixel(actual, -1.0f - 0.2f, row + 0.3f), kBackground)) << "nothing left of it";
    EXPECT_TRUE(Near(WorldPixel(actual, 3.0f, row - 0.3f), kOrange)) << "top centre: below its point";
    EXPECT_TRUE(Near(WorldPixel(actual, 3.0f, row + 0.2f), kBackground)) << "nothing above it";
    EXPECT_TRUE(Near(WorldPixel(actual, 7.0f, row + 0.3f), kOrange)) << "turned: a corner reaches up";
    EXPECT_TRUE(Near(WorldPixel(actual, 7.28f, row + 0.28f), kBackground)) << "turned: the old corner is empty";
    // The beam: its segments' images (the second stretched to its given size) near the
    // followed point, none of them at the origin.
    int32_t green = 0, blue = 0;
    for (float x = -9.0f; x < -3.0f; x += 0.025f)
        for (float y = -2.5f; y < -1.5f; y += 0.025f) {
            const uint32_t p = WorldPixel(actual, x, y);
            green += Near(p, kGreen) ? 1 : 0;
            blue += Near(p, kBlue) ? 1 : 0;
        }
    EXPECT_GT(green, 0) << "the beam's middle segment";
    EXPECT_GT(blue, 0) << "the beam's last segment";
    EXPECT_TRUE(Near(WorldPixel(actual, 0.0f, 0.0f), kBackground));
    // Screen effects stand on their point in the 1280 x 720 screen (target x 1.5).
    EXPECT_TRUE(Near(actual.Pixel(1350, 960) | 0xFF000000u, kGreen)) << "the top-layer screen effect";
    EXPECT_TRUE(Near(actual.Pixel(1650, 960) | 0xFF000000u, kGreen)) << "the screen effect";
}

// One effect per attach kind at its anchor: the world, a followed point (13, and 14, which
// only the run side view tilts: not here), an eating-race dish (11), a player's character (5..9, kind 8's
// offset turned the way the character faces), a player's eater (10), and the screen kinds:
// the lower layer (0), the top layer (2) and a player's character projected past the right
// edge (5, kept at x 1408 of the 1280-wide screen). A grey dot marks each world anchor.
TEST_F(EffectScreenshot, EachAttachKindStandsAtItsAnchor)
{
    LoadTable(kKindTable);
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    chara_rig::CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    OneDish dish;
    DidazManagerScope dishes(&dish);
    test_support::SpriteCameras cameras(kPixelsPerUnit, 0.0f, 0.0f);
    test_support::MatchSpriteCamera camera;

    struct Look {
        const char* image;
        int32_t w, h;
        uint32_t colour;
    };
    const Look looks[] = {
        {"unused.hip", 1, 1, kWhite},           {"fx_dot.hip", 12, 12, kGrey},
        {"fx_k0.hip", 40, 40, kOrange},         {"fx_k5.hip", 40, 40, kRed},
        {"fx_k6.hip", 40, 40, kGreen},          {"fx_k7.hip", 40, 40, kBlue},
        {"fx_k8.hip", 40, 40, 0xFFE0E020u},     {"fx_k9.hip", 40, 40, 0xFF20E0E0u},
        {"fx_k10.hip", 40, 40, 0xFFE020E0u},    {"fx_k11.hip", 40, 40, 0xFF8040C0u},
        {"fx_k13.hip", 40, 40, 0xFF60A0FFu},    {"fx_k14.hip", 40, 40, 0xFFA0FF60u},
        {"fx_k15.hip", 40, 40, 0xFFFFA0E0u},
        {"fx_s0.hip", 64, 32, 0xFFFF6080u},     {"fx_s2.hip", 64, 32, 0xFF40FFB0u},
        {"fx_s5.hip", 64, 32, 0xFFB0B000u},
    };
    for (const Look& look : looks)
        Image(look.image, look.w, look.h, look.colour);
    names_.Finalize();
    effects_.Setup(&names_, &camera);

    const float up[3] = {0.0f, 1.5f, 0.0f}, down[3] = {0.0f, -1.5f, 0.0f};
    auto play = [&](const char* name, const float at[3], int32_t kind, int32_t index, const float* target,
                    int32_t attachId, int32_t linkedSerial = 0) {
        const int32_t serial = effects_.Play(name, at, 1, kind, index, target, 0, 1.0f, attachId, linkedSerial);
        EXPECT_NE(serial, 0) << name;
        return serial;
    };
    auto mark = [&](float x, float y) {
        const float at[3] = {x, y, 0.0f};
        play("anchor", at, kAttachTilted, 0, nullptr, 0);
    };
    // The top row: the world, two followed points, a dish and a player's eater.
    const float plain[3] = {-18.0f, 7.5f, 0.0f};
    play("k0", plain, kAttachTilted, 0, nullptr, 0);
    const float pointA[3] = {-12.0f, 6.0f, 0.0f}, pointB[3] = {-6.0f, 6.0f, 0.0f};
    play("k13", up, kAttachTarget, 0, pointA, 0);
    play("k14", up, kAttachTargetTilted, 0, pointB, 0);
    dish.at[0] = 0.0f, dish.at[1] = 6.0f;
    play("k11", up, kAttachDish, 0, nullptr, 7);
    ASSERT_NE(rig.Partner(1), nullptr);
    rig.Partner(1)->SetPosition(CharacterVec3{6.0f, 6.0f, 0.0f});
    play("k10", up, kAttachSecondCharacter, 1, nullptr, 0);
    // Kind 15 follows the point of a hit effect (an anchor dot following point C, whose
    // serial it is linked to); its own target is only a switch.
    const float pointC[3] = {12.0f, 6.0f, 0.0f}, origin[3] = {0.0f, 0.0f, 0.0f};
    const int32_t hit = play("anchor", origin, kAttachTarget, 0, pointC, 0);
    effects_.SetHitOf(hit, 1, pointC, 1000, 1, nullptr);
    play("k15", up, kAttachLinkedHit, 0, pointC, 0, hit);
    for (const float x : {-12.0f, -6.0f, 0.0f, 6.0f})
        mark(x, 6.0f);
    // The middle row: the players' characters.
    const float xs[4] = {-15.0f, -6.0f, 3.0f, 30.0f};
    for (int32_t p = 0; p < 4; ++p) {
        rig.Character(p)->SetPosition(CharacterVec3{xs[p], -2.0f, 0.0f});
        mark(xs[p], -2.0f);
    }
    play("k5", up, kAttachPlayerFirst, 0, nullptr, 0);
    play("k9", down, kAttachPlayerLast, 0, nullptr, 0);
    play("k6", up, kAttachPlayerProjected, 1, nullptr, 0);
    play("k7", down, kAttachPlayerShown, 1, nullptr, 0);
    rig.Character(2)->FaceLeft(0.0f);
    ASSERT_FALSE(rig.Character(2)->IsFlipped());
    const float right[3] = {1.5f, 0.0f, 0.0f};
    play("k8", right, kAttachPlayerFacing, 2, nullptr, 0);
    // The screen row (1280 x 720 units): player 3 stands off the right edge.
    const float lower[3] = {200.0f, 650.0f, 0.5f}, top[3] = {400.0f, 650.0f, 0.5f};
    play("s0", lower, kAttachTilted, 0, nullptr, 0);
    play("s2", top, kAttachScreenTop, 0, nullptr, 0);
    const float left[3] = {-250.0f, 200.0f, 0.5f};
    play("s5", left, kAttachPlayerFirst, 3, nullptr, 0);

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    effects_.Draw();
    const gpu::Image actual = DrawFrame();
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "effect_attach_kinds.png").string(), actual));

    // A 40-texel image stands 0.75 world units (30 target pixels) about its point.
    struct Probe {
        const char* what;
        float x, y;
        uint32_t colour;
    };
    const Probe onWorld[] = {
        {"kind 0: its own point", -18.0f, 7.5f, kOrange},
        {"kind 13: above its point", -12.0f, 7.5f, 0xFF60A0FFu},
        {"kind 14: above its point", -6.0f, 7.5f, 0xFFA0FF60u},
        {"kind 11: above the dish", 0.0f, 7.5f, 0xFF8040C0u},
        {"kind 10: above player 1's eater", 6.0f, 7.5f, 0xFFE020E0u},
        {"kind 15: above the point of the hit it follows", 12.0f, 7.5f, 0xFFFFA0E0u},
        {"the anchor of kind 15's hit", 12.0f, 6.0f, kGrey},
        {"kind 5: above player 0", -15.0f, -0.5f, kRed},
        {"kind 9: below player 0", -15.0f, -3.5f, 0xFF20E0E0u},
        {"kind 6: above player 1", -6.0f, -0.5f, kGreen},
        {"kind 7: below player 1", -6.0f, -3.5f, kBlue},
        {"kind 8: its offset turned to the left player 2 faces", 1.5f, -2.0f, 0xFFE0E020u},
        {"kind 8: nothing on the side it was given", 4.5f, -2.0f, kBackground},
        {"nothing where an unanchored offset up would stand", 0.0f, 1.5f, kBackground},
        {"nothing where an unanchored offset down would stand", 0.0f, -1.5f, kBackground},
        {"nothing where kind 8's offset alone would stand", 1.5f, 0.0f, kBackground},
        {"the anchor of kind 13", -12.0f, 6.0f, kGrey},
        {"the anchor of kind 10", 6.0f, 6.0f, kGrey},
        {"player 2", 3.0f, -2.0f, kGrey},
    };
    for (const Probe& p : onWorld)
        EXPECT_TRUE(Near(WorldPixel(actual, p.x, p.y), p.colour))
            << p.what << ": " << std::hex << WorldPixel(actual, p.x, p.y);
    // Screen effects stand on their point in the 1280 x 720 screen (target x 1.5). Player 3
    // projects to x 1440, kept at 1408: the effect stands at 1158 (1737 target pixels, 96
    // wide), not at 1190 (1785).
    const Probe screen[] = {
        {"kind 0 on the screen", 300.0f, 960.0f, 0xFFFF6080u},
        {"kind 2 on the top layer", 600.0f, 960.0f, 0xFF40FFB0u},
        {"kind 5 on the screen, from the kept point", 1700.0f, 900.0f, 0xFFB0B000u},
        {"kind 5 on the screen: not from the projected point", 1800.0f, 900.0f, kBackground},
    };
    for (const Probe& p : screen) {
        const uint32_t pixel = actual.Pixel(uint32_t(p.x), uint32_t(p.y)) | 0xFF000000u;
        EXPECT_TRUE(Near(pixel, p.colour)) << p.what << ": " << std::hex << pixel;
    }
}

} // namespace
