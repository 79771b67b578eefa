/*
 * Checks the quads that the sprite drawers push as render commands: their corners, UVs, head
 * fields and number. A test registers a texture list, sets up a drawer, draws, and compares the
 * taken commands with literal numbers or with corners from the fixture's own projection. World
 * drawers are given a camera and a scale camera first, while the UI drawers place their corners
 * straight in screen pixels. Taking the commands also empties the stream, so a later count covers
 * just the draws since then. Settings persist on a drawer between draws, so loops build a new
 * drawer or change only what they test.
 */
#include "DrawTestSupport.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/Draw/CharacterDrawer.h"
#include "TZSrc/Scene/Draw/SpriteEffectDrawer.h"
#include "TZSrc/Scene/Draw/SpriteObjectDrawer.h"
#include "TZSrc/Scene/Draw/UISpriteDrawer.h"

namespace {

using namespace Scene::Common::ObjectDraw;
using Scene::Common::ResourceManagement::ITextureHandleProvider;
using Scene::Common::ResourceManagement::TextureRef;
using drawtest::TakeCommands;

// A provider over a name table; it remembers every name asked for.
class FakeProvider : public ITextureHandleProvider {
public:
    // Records the name before looking it up, so misses are listed in asked as well. An unknown
    // name gives an empty TextureRef, which is how the tests stand in for an overlay or cell that
    // does not exist.
    TextureRef GetTextureHandle(const char* name) const override
    {
        asked.push_back(name);
        auto it = names.find(name);
        return it == names.end() ? TextureRef{} : it->second;
    }
    // Indices below 4 answer with the palette list and that same index, so palette 2 becomes
    // {palette, 2}. This lookup is not recorded in asked, which therefore holds cell and overlay
    // names alone.
    TextureRef GetHandleByIndex(int32_t index) const override { return index < 4 ? TextureRef{palette, index} : TextureRef{}; }

    std::map<std::string, TextureRef> names;
    int32_t palette = 0;
    // Mutable because the interface's lookup is const and still has to note the name.
    mutable std::vector<std::string> asked;
};

// The corners in got are packed with a stride of dims, while expected has a fixed stride of 3:
// with dims 3, corner 2's y is got[7] and expected[2][1]. dims must not exceed 3. The tolerance
// absorbs float rounding between the drawer's arithmetic and the test's.
void ExpectCorners(const float* got, const float expected[4][3], int dims, const char* what)
{
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < dims; ++k)
            EXPECT_NEAR(got[i * dims + k], expected[i][k], 1e-3f) << what << " corner " << i << " axis " << k;
}

// Quads are given as four world offsets from a position, with y up, in the order top left, top
// right, bottom left, bottom right. Expected values must keep this order, because the comparison
// goes corner by corner.
class SpriteDrawerTest : public drawtest::DrawTest {
protected:
    // World corners of a quad at the position, projected by the test's own formula.
    void Expected(const float local[4][2], const float p[3], float out[4][3])
    {
        // The position's z goes in unchanged for all four corners, so an expected quad always
        // faces the camera at one depth.
        for (int i = 0; i < 4; ++i)
            Screen(p[0] + local[i][0], p[1] + local[i][1], p[2], out[i]);
    }
};

TEST_F(SpriteDrawerTest, ASpritePushesItsProjectedQuadUVsAndParameters)
{
    // A 40 x 20 image in a 64 x 32 texture: u runs to 40/64 and v from 0 down to -20/32.
    const int32_t list = drawtest::AddList(64, 32, {{40, 20}});
    Sprite3DDrawer d;
    d.SetTextureList(list);
    d.SetCamera(camera_[0]);
    d.SetScaleCamera(camera_[0]);
    d.SetColour(0x80FF8040u);
    // The image list doubles as the palette here. Only the handle and index 3 arriving in texture2
    // and index2 matter, and having some palette keeps the low flag bits set.
    d.SetPaletteHandle(list, 3);
    const float p[3] = {100, 50, 0.25f};
    d.Draw(p, kFacingLeft);

    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].id, uint32_t(QX_RC_SPRITE3D));
    const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    EXPECT_EQ(s.head.texture, uint32_t(list));
    EXPECT_EQ(s.head.index, 0u);
    EXPECT_EQ(s.head.texture2, uint32_t(list));
    EXPECT_EQ(s.head.index2, 3u);
    // Shader 6, layer 46, blend 1 and flags 0x10007 are never set above, so these lines pin the
    // drawer's defaults. Changing a default in the drawer shows up here first.
    EXPECT_EQ(s.head.shader, 6);
    EXPECT_EQ(s.head.layer, 46u);
    // The head's depth is the position's z, 0.25, taken over as it is.
    EXPECT_FLOAT_EQ(s.head.depth, 0.25f);
    EXPECT_EQ(s.head.colour0, 0x80FF8040u);
    EXPECT_EQ(s.head.addColour, 0u);
    EXPECT_EQ(s.head.blend, 1u);
    EXPECT_EQ(s.head.flags, 0x10007u);
    // Half size 20 x 10 world units; corner 0 is the screen's top left.
    const float local[4][2] = {{-20, 10}, {20, 10}, {-20, -10}, {20, -10}};
    float expected[4][3];
    Expected(local, p, expected);
    ExpectCorners(s.corners, expected, 3, "sprite");
    // Corner 0 lies at world x 100 - 20 = 80, which gives 640 + 44 = 684. A mistake shared by the
    // drawer and the projection helper would still be caught by this number.
    EXPECT_FLOAT_EQ(s.corners[0], 640 + 0.55f * 80);   // a known answer beside the formula
    const float uv[8] = {0, 0, 40.0f / 64, 0, 0, -20.0f / 32, 40.0f / 64, -20.0f / 32};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(s.uv[i], uv[i]) << i;
}

TEST_F(SpriteDrawerTest, FacingRightSwapsTheUs)
{
    const int32_t list = drawtest::AddList(64, 32, {{40, 20}});
    Sprite3DDrawer d;
    d.SetTextureList(list);
    d.SetCamera(camera_[0]);
    d.SetScaleCamera(camera_[0]);
    const float p[3] = {0, 0, 0};
    d.Draw(p, kFacingRight);
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    // Only the u values trade places: the left corners now take 40/64 and the right ones 0. The v
    // values stay as they are for facing left, so the image is mirrored and not turned.
    const float uv[8] = {40.0f / 64, 0, 0, 0, 40.0f / 64, -20.0f / 32, 0, -20.0f / 32};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(s.uv[i], uv[i]) << i;
}

// Every sprite drawer kind, made drawable, then switched off one way or another.
struct Kind {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. They
    // spell out their return type so that a pointer to a derived drawer converts to the common
    // base.
    std::unique_ptr<SpriteDrawer> (*make)(int32_t camera);
};
// The two UI kinds ignore the camera argument. The character kinds get a null provider, which is
// fine here because the test hands them a texture list directly and never sets a cell.
const Kind kKinds[] = {
    {"3D", [](int32_t c) -> std::unique_ptr<SpriteDrawer> {
         auto d = std::make_unique<Sprite3DDrawer>();
         d->SetCamera(c);
         d->SetScaleCamera(c);
         return d;
     }},
    {"character", [](int32_t c) -> std::unique_ptr<SpriteDrawer> {
         auto d = std::make_unique<CharacterDrawer>(nullptr);
         d->SetCamera(c);
         d->SetScaleCamera(c);
         return d;
     }},
    {"effect", [](int32_t c) -> std::unique_ptr<SpriteDrawer> {
         auto d = std::make_unique<SpriteEffectDrawer>();
         d->SetCamera(c);
         d->SetScaleCamera(c);
         return d;
     }},
    {"ui", [](int32_t) -> std::unique_ptr<SpriteDrawer> { return std::make_unique<UISpriteDrawer>(); }},
    {"ui character", [](int32_t) -> std::unique_ptr<SpriteDrawer> { return std::make_unique<UICharacterDrawer>(nullptr); }},
};

TEST_F(SpriteDrawerTest, NoListOrInvisibleDrawsNothing)
{
    const int32_t list = drawtest::AddList(32, 32, {{16, 16}});
    // The depth has to be in front of the camera, since a character with a negative depth would be
    // skipped and the drawable case would fail for the wrong reason.
    const float p[3] = {0, 0, 0.5f};
    for (const Kind& k : kKinds) {
        struct Case {
            const char* what;
            int32_t texture;
            bool visible;
            size_t pushed;
        } cases[] = {{"drawable", list, true, 1}, {"handle 0", 0, true, 0}, {"handle -1", -1, true, 0},
                     {"invisible", list, false, 0}};
        for (const Case& c : cases) {
            // A new drawer for each case keeps a handle or visibility from the case before out of
            // this one.
            auto d = k.make(camera_[0]);
            d->SetTextureList(c.texture);
            d->SetVisible(c.visible);
            d->Draw(p, kFacingLeft);
            EXPECT_EQ(TakeCommands().size(), c.pushed) << k.name << ": " << c.what;
        }
    }
}

// The low three flag bits survive only with a palette: 0x10007 becomes 0x10000 without one. A UI
// character also sets bit 0x100000, giving 0x110000, and setting it when it is already there
// changes nothing, so 0x100005 becomes 0x100000.
TEST_F(SpriteDrawerTest, WithoutAPaletteThePaletteBitsAreCleared)
{
    const int32_t list = drawtest::AddList(32, 32, {{16, 16}});
    const float p[3] = {0, 0, 0.5f};
    struct Case {
        const char* what;
        bool ui;
        uint32_t flags;
        int32_t palette;
        uint32_t expected;
    } cases[] = {
        {"3D, no palette", false, 0x10007u, -1, 0x10000u},
        {"3D, palette", false, 0x10007u, 5, 0x10007u},
        {"UI character, no palette", true, 0x10007u, -1, 0x110000u},
        {"UI character, palette", true, 0x10007u, 5, 0x110007u},
        {"UI character, screen bit already set, no palette", true, 0x100005u, -1, 0x100000u},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SpriteDrawer> d;
        if (c.ui) {
            d = std::make_unique<UICharacterDrawer>(nullptr);
        } else {
            auto s = std::make_unique<Sprite3DDrawer>();
            s->SetCamera(camera_[0]);
            s->SetScaleCamera(camera_[0]);
            // The cameras are set while the pointer still has its concrete type, and the drawer
            // then moves into the base pointer that the shared steps below use.
            d = std::move(s);
        }
        d->SetTextureList(list);
        d->SetRenderFlags(c.flags);
        d->SetPaletteHandle(c.palette, 0);
        d->Draw(p, kFacingLeft);
        const auto cmds = TakeCommands();
        ASSERT_EQ(cmds.size(), 1u) << c.what;
        // The two drawers push different commands, a world sprite and a screen sprite. Reading
        // just the head from the start of the parameters serves both, which relies on the head
        // coming first in each.
        const RC_SpriteHead& h = *reinterpret_cast<const RC_SpriteHead*>(cmds[0].params.data());
        EXPECT_EQ(h.flags, c.expected) << c.what;
        // Without a palette the handle -1 is still written, so the command carries 0xFFFFFFFF and
        // the cleared flag bits are what tell the cases apart.
        EXPECT_EQ(h.texture2, uint32_t(c.palette)) << c.what;
    }
}

TEST_F(SpriteDrawerTest, ACharacterStandsOnItsPositionAndTurnsAboutItsCentre)
{
    const int32_t list = drawtest::AddList(64, 64, {{40, 20}});
    const float p[3] = {30, -10, 0.5f};
    // hx = 20, hy = -10 (world y up, screen y down): standing, the bottom edge (corners 2
    // and 3) is at the position and the top edge 20 units above it.
    const float upright[4][2] = {{-20, 20}, {20, 20}, {-20, 0}, {20, 0}};
    // A quarter turn about the centre (0, 10): (x, y) -> (-y, x) around it, so corner 0
    // (-20, 10 from the centre) goes to (-10, -20 from it).
    const float turned[4][2] = {{-10, -10}, {-10, 30}, {10, -10}, {10, 30}};
    struct Case {
        float angle;
        // Points at rows of two floats, so either quad above can be used without copying it.
        // Checking corner 3 of the turned one: (20, -10) from the centre becomes (10, 20), and
        // adding the centre (0, 10) gives (10, 30).
        const float (*local)[2];
    } cases[] = {{0, upright}, {90, turned}};
    for (const Case& c : cases) {
        CharacterDrawer d(nullptr);
        d.SetTextureList(list);
        d.SetCamera(camera_[0]);
        d.SetScaleCamera(camera_[0]);
        d.SetAngle(c.angle);
        d.Draw(p, kFacingLeft);
        const auto cmds = TakeCommands();
        ASSERT_EQ(cmds.size(), 1u) << c.angle;
        float expected[4][3];
        Expected(c.local, p, expected);
        ExpectCorners(cmds[0].As<RC_Sprite3D>().corners, expected, 3, c.angle == 0 ? "upright" : "turned");
    }
}

TEST_F(SpriteDrawerTest, ACharacterBehindTheCameraIsNotDrawn)
{
    const int32_t list = drawtest::AddList(32, 32, {{16, 16}});
    const float behind[3] = {0, 0, -0.01f};
    CharacterDrawer c(nullptr);
    Sprite3DDrawer s;
    // The cast gives both list entries the same pointer type, without which the loop's list could
    // not be deduced. The character is drawn first, then the plain sprite, with identical
    // settings.
    for (Sprite3DDrawer* d : {static_cast<Sprite3DDrawer*>(&c), &s}) {
        d->SetTextureList(list);
        d->SetCamera(camera_[0]);
        d->SetScaleCamera(camera_[0]);
        d->Draw(behind, kFacingLeft);
    }
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u) << "only the plain sprite draws behind the camera";
}

TEST_F(SpriteDrawerTest, CellsLookUpTheirOverlaysAndTheFacingPicksOne)
{
    // Image 0 has the same size in the three lists while image 1 differs, so the index that was
    // drawn can be told from the width of the quad.
    const int32_t base = drawtest::AddList(32, 32, {{16, 16}, {20, 20}});
    const int32_t left = drawtest::AddList(32, 32, {{16, 16}, {8, 8}});
    const int32_t right = drawtest::AddList(32, 32, {{16, 16}, {12, 12}});
    const int32_t palettes = drawtest::AddList(256, 1, {{256, 1}});
    FakeProvider provider;
    // The cell entry points at image 1 on purpose. DrawIndexed must use that index, whereas Draw
    // must ignore it and take image 0.
    provider.names = {{"walk0", {base, 1}}, {"walk0l", {left, 1}}, {"walk0r", {right, 1}}};
    provider.palette = palettes;
    CharacterDrawer d(&provider);
    d.SetCamera(camera_[0]);
    d.SetScaleCamera(camera_[0]);
    d.SetCell("walk0");
    d.SetPalette(2);
    // The names were asked for by SetCell, before any drawing, in the order base, left, right. The
    // facing therefore only picks between handles that are already resolved, and SetPalette adds
    // no name.
    EXPECT_EQ(provider.asked, (std::vector<std::string>{"walk0", "walk0l", "walk0r"}));
    EXPECT_EQ(d.GetTextureList(), base);
    const float p[3] = {0, 0, 0.5f};
    struct Case {
        int32_t facing;
        bool indexed;
        int32_t overlay;
        uint32_t index, overlayIndex;
    } cases[] = {{kFacingLeft, false, left, 0, 0},
                 {kFacingRight, false, right, 0, 0},
                 {kFacingLeft, true, left, 1, 1},
                 {kFacingRight, true, right, 1, 1}};
    for (const Case& c : cases) {
        if (c.indexed)
            d.DrawIndexed(p, c.facing);
        else
            d.Draw(p, c.facing);
        const auto cmds = TakeCommands();
        const std::string what = "facing " + std::to_string(c.facing) + (c.indexed ? " indexed" : "");
        // One base and one overlay: the overlay for the other facing is resolved too but must not
        // be pushed. The base comes first, so the overlay lands on top of it in command order.
        ASSERT_EQ(cmds.size(), 2u) << what;
        const RC_Sprite3D b = cmds[0].As<RC_Sprite3D>(), o = cmds[1].As<RC_Sprite3D>();
        EXPECT_EQ(b.head.texture, uint32_t(base)) << what;
        EXPECT_EQ(b.head.index, c.index) << what;
        EXPECT_EQ(b.head.texture2, uint32_t(palettes)) << what;
        EXPECT_EQ(b.head.index2, 2u) << what;
        EXPECT_EQ(o.head.texture, uint32_t(c.overlay)) << what;
        EXPECT_EQ(o.head.index, c.overlayIndex) << what;
        EXPECT_EQ(o.head.index2, 0u) << what << ": overlays take palette 0";
        // The indexed cell draws image 1's own size (20 wide, 8 or 12 for the overlays).
        const float baseWidth = c.indexed ? 20.0f : 16.0f;
        // corners[3] and corners[0] are the x of the top right and top left corners. A width of 16
        // gives 8.8 on the screen and 20 gives 11, so the tolerance cannot confuse them.
        EXPECT_NEAR(b.corners[3] - b.corners[0], 0.55f * baseWidth, 1e-3f) << what;
    }
}

TEST_F(SpriteDrawerTest, AMissingOverlayOrCellDrawsOnlyWhatExists)
{
    const int32_t base = drawtest::AddList(32, 32, {{16, 16}});
    FakeProvider provider;
    // Neither "standl" nor "standr" is in the table, so both overlay lookups come back empty and
    // the base has to draw without them.
    provider.names = {{"stand", {base, 0}}};
    CharacterDrawer d(&provider);
    d.SetCamera(camera_[0]);
    d.SetScaleCamera(camera_[0]);
    const float p[3] = {0, 0, 0.5f};
    d.SetCell("stand");
    d.Draw(p, kFacingRight);
    EXPECT_EQ(TakeCommands().size(), 1u) << "no overlay";
    // An unknown cell must replace the earlier handle. If SetCell kept the old one on a miss, the
    // drawer would go on showing "stand".
    d.SetCell("nothing");
    d.Draw(p, kFacingRight);
    EXPECT_EQ(TakeCommands().size(), 0u) << "no cell";
    // A long name is cut to 31 characters before its overlays' letters are added, so the
    // three lookups of a 40-character name all ask for the same cut name.
    provider.asked.clear();
    d.SetCell(std::string(40, 'x').c_str());
    EXPECT_EQ(provider.asked, std::vector<std::string>(3, std::string(31, 'x')));
}

TEST_F(SpriteDrawerTest, EffectAnchorsPlaceTheQuadAroundThePosition)
{
    const int32_t list = drawtest::AddList(64, 64, {{40, 20}});
    // unit is in multiples of (a, b), and b is negative, so a unit y of -1 lies 20 above the
    // position. For anchor 1, corner 0 is (-0.5 * 40, -1 * -20) = (-20, 20) and the lower corners
    // are at height 0, which puts the position in the middle of the bottom edge. Anchor 2 puts it
    // at the bottom left, 3 at the top right and 5 at the top left. Anchors 4 and 6 repeat 1 and
    // 3.
    const float p[3] = {0, 0, 0.5f};
    // Half size (20, -10) times the scale 2: a = 40, b = -20.
    struct Case {
        uint8_t anchor;
        float unit[4][2];
    } cases[] = {
        {0, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}},
        {1, {{-0.5f, -1}, {0.5f, -1}, {-0.5f, 0}, {0.5f, 0}}},
        {2, {{0, -1}, {1, -1}, {0, 0}, {1, 0}}},
        {3, {{-1, 0}, {0, 0}, {-1, 1}, {0, 1}}},
        {4, {{-0.5f, -1}, {0.5f, -1}, {-0.5f, 0}, {0.5f, 0}}},
        {5, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {6, {{-1, 0}, {0, 0}, {-1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SpriteEffectDrawer d;
        d.SetTextureList(list);
        d.SetCamera(camera_[0]);
        d.SetScaleCamera(camera_[0]);
        d.SetScale(2.0f);
        d.SetAnchorType(c.anchor);
        d.Draw(p, kFacingLeft);
        const auto cmds = TakeCommands();
        ASSERT_EQ(cmds.size(), 1u) << int(c.anchor);
        float local[4][2], expected[4][3];
        for (int i = 0; i < 4; ++i) {
            local[i][0] = c.unit[i][0] * 40.0f;
            local[i][1] = c.unit[i][1] * -20.0f;
        }
        Expected(local, p, expected);
        // The temporary string lives until the end of the whole call, so its character pointer
        // stays valid while the corners are compared.
        ExpectCorners(cmds[0].As<RC_Sprite3D>().corners, expected, 3, ("anchor " + std::to_string(c.anchor)).c_str());
        EXPECT_EQ(cmds[0].As<RC_Sprite3D>().head.flags, 0u) << "render flags 7 without a palette";
    }
}

// With 10 x 30 the width 10 is used, but if either value is 0 the image's own 40 x 20 applies. A
// lone width does not take effect, nor does a lone height.
TEST_F(SpriteDrawerTest, AnEffectSizeOverrideNeedsBothValues)
{
    const int32_t list = drawtest::AddList(64, 64, {{40, 20}});
    const float p[3] = {0, 0, 0.5f};
    struct Case {
        int16_t w, h;
        float width;
    } cases[] = {{10, 30, 10}, {10, 0, 40}, {0, 30, 40}};
    for (const Case& c : cases) {
        SpriteEffectDrawer d;
        d.SetTextureList(list);
        d.SetCamera(camera_[0]);
        d.SetScaleCamera(camera_[0]);
        d.SetSizeOverride(c.w, c.h);
        d.Draw(p, kFacingLeft);
        const auto cmds = TakeCommands();
        ASSERT_EQ(cmds.size(), 1u);
        // The expected spans are 0.55 * 10 * 0.5 = 2.75 with the override and 11 without it.
        const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
        // Anchor 0 spans one half size: 0.55 x half the width on the screen.
        EXPECT_NEAR(s.corners[3] - s.corners[0], 0.55f * c.width * 0.5f, 1e-3f) << c.w << " x " << c.h;
    }
    SpriteEffectDrawer none;
    // Naming an image before a registry is set must leave the handle at -1, which the drawers
    // treat as nothing to draw.
    none.SetImage("spark");
    EXPECT_EQ(none.GetTextureList(), -1) << "no registry yet";
}

TEST_F(SpriteDrawerTest, StageObjectsStandScaledAndAnchorMode1KeepsEdgesVertical)
{
    const int32_t list = drawtest::AddList(64, 64, {{40, 20}});
    const float p[3] = {10, 0, 0.5f};
    SpriteObjectDrawer d(nullptr);
    d.SetTextureList(list);
    d.SetCamera(camera_[0]);
    d.SetScaleCamera(camera_[0]);
    d.SetScale(0.5f, 2.0f);
    d.Draw(p, kFacingLeft);
    // (c, d) = (20 * 0.5, -10 * 2): corners (-c, -2d), (c, -2d), (-c, 0), (c, 0).
    const float local[4][2] = {{-10, 40}, {10, 40}, {-10, 0}, {10, 0}};
    float expected[4][3];
    Expected(local, p, expected);
    auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    ExpectCorners(cmds[0].As<RC_Sprite3D>().corners, expected, 3, "standing");

    // Through a camera that leans screen x with world y the side edges slant; anchor mode 1
    // stands them up at the mean of their ends.
    SetProjection(camera_[1], 0.001f);
    // Only the drawing camera is replaced. The scale camera stays camera_[0], and the upright
    // corners computed above remain the base for the checks below.
    d.SetCamera(camera_[1]);
    for (int32_t mode : {0, SpriteObjectDrawer::kAnchorVerticalEdges}) {
        d.SetAnchorMode(mode);
        d.Draw(p, kFacingLeft);
        cmds = TakeCommands();
        ASSERT_EQ(cmds.size(), 1u);
        const RC_Sprite3D sprite = cmds[0].As<RC_Sprite3D>();
        const float* c = sprite.corners;
        // The top edge is 40 units up, so the lean moves it 0.001 * 40 * 0.5 * 1280 = 25.6 pixels.
        // The bottom edge is at world y 0 and does not move.
        const float shift = 0.001f * 40 * 0.5f * 1280;   // screen x of the top edge moves right
        if (mode == 0) {
            // c[0] and c[6] are the x of the top left and bottom left corners, so their difference
            // is the slant of the left edge.
            EXPECT_NEAR(c[0] - c[6], shift, 1e-2f);
        } else {
            EXPECT_FLOAT_EQ(c[0], c[6]);
            EXPECT_FLOAT_EQ(c[3], c[9]);
            // Top and bottom are 25.6 apart, and their mean is half of that, 12.8, right of the
            // upright x. The edge is neither snapped to the top nor to the bottom.
            EXPECT_NEAR(c[0], expected[0][0] + shift * 0.5f, 1e-2f);
        }
    }
}

TEST_F(SpriteDrawerTest, AScreenSpriteCutsItsScaledSizeToWholePixels)
{
    // 101 pixels at scale 0.5 is 50.5, drawn 50 wide.
    const int32_t list = drawtest::AddList(128, 64, {{101, 40}});
    UISpriteDrawer d;
    d.SetTextureList(list);
    d.SetScale(0.5f, 0.5f);
    const float p[3] = {200, 100, 0};
    d.Draw(p, kFacingRight);
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].id, uint32_t(QX_RC_SCREEN_SPRITE));
    const RC_ScreenSprite s = cmds[0].As<RC_ScreenSprite>();
    // The height, 40 * 0.5 = 20, is whole already, so only the width shows the cut. The position
    // is the top left corner and y runs down the screen, unlike in the world sprites.
    const float corners[8] = {200, 100, 250, 100, 200, 120, 250, 120};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(s.corners[i], corners[i]) << i;
    EXPECT_FLOAT_EQ(s.uv[0], 101.0f / 128) << "facing right";
    // Screen corners are x, y pairs. uv[5] is the v of corner 2, the bottom left, and uses the
    // full 40 rows of the image even though it is drawn 20 high.
    EXPECT_FLOAT_EQ(s.uv[5], -40.0f / 64);
    EXPECT_FLOAT_EQ(s.head.depth, 0.0f);
    EXPECT_EQ(s.head.layer, 46u);
}

TEST_F(SpriteDrawerTest, AUICharacterDrawsBaseOverlayAndHighlight)
{
    const int32_t base = drawtest::AddList(64, 64, {{32, 48}, {30, 30}});
    const int32_t right = drawtest::AddList(64, 64, {{32, 48}, {10, 10}});
    TextureHandleList registry;
    char stored[32];
    TextureHandleList::StoredName(stored, "idle");
    registry.AddName(stored, {base, 1});
    TextureHandleList::StoredName(stored, "idler");
    registry.AddName(stored, {right, 1});
    // The registry is finalized after its last name and before the drawer looks up a cell in it.
    // Only the overlay for facing right is registered, so the draws below must face right to get
    // one.
    registry.Finalize();

    UICharacterDrawer d(&registry);
    d.SetCell("idle");
    d.SetDepth(0.75f);
    d.SetLastWord(9);
    d.SetColour(0xFF204060u);
    // The z of 0 differs from SetDepth's 0.75 so that the depth check can tell which of them
    // reaches the command.
    const float p[3] = {300, 200, 0};
    struct Case {
        bool highlight, indexed;
        // Base plus overlay makes two commands, and the highlight adds a third.
        size_t count;
    } cases[] = {{false, false, 2}, {true, false, 3}, {true, true, 3}};
    for (const Case& c : cases) {
        d.SetHighlight(c.highlight ? 1 : 0);
        if (c.indexed)
            d.DrawIndexed(p, kFacingRight);
        else
            d.Draw(p, kFacingRight);
        const auto cmds = TakeCommands();
        ASSERT_EQ(cmds.size(), c.count);
        for (size_t i = 0; i < cmds.size(); ++i) {
            const RC_ScreenSprite s = cmds[i].As<RC_ScreenSprite>();
            // The position in the stream decides what a command is: the base, then the overlay,
            // then the highlight. The highlight repeats the base image, not the overlay, with its
            // own colour and blend 2, while SetColour's value applies to the first two.
            const bool overlay = i == 1, highlight = i == 2;
            EXPECT_EQ(s.head.texture, uint32_t(overlay ? right : base)) << i;
            EXPECT_EQ(s.head.index, c.indexed ? 1u : 0u) << i;
            EXPECT_EQ(s.head.layer, 30u);
            EXPECT_FLOAT_EQ(s.head.depth, 0.75f);
            EXPECT_EQ(s.stencil, 9u) << "the last word";
            EXPECT_EQ(s.head.flags, 0x100000u);
            EXPECT_EQ(s.head.colour0, highlight ? 0x7FFFFFFFu : 0xFF204060u) << i;
            EXPECT_EQ(s.head.blend, highlight ? 2u : 1u) << i;
        }
        if (c.indexed) {
            // corners[2] is the x of the top right corner: 300 plus the overlay's image 1 width of
            // 10. Using the base's width of 30 would give 330.
            EXPECT_FLOAT_EQ(cmds[1].As<RC_ScreenSprite>().corners[2], 310.0f) << "the overlay's own size";
        }
    }
}

} // namespace
