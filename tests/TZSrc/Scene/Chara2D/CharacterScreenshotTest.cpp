// Title characters, a UI character and effects drawn on OpenGL from the out-game character
// content (content/test/src/char, written by its tool): the three title characters after
// walking 120 frames with their items, a UI character with its overlay and highlight, and
// an effect at every anchor. The expected frames are painted here from the content's own
// description: where each sprite stands, which cell its action shows at that frame, which
// palette colours it.
//
// Cameras 0 and 1 (which the title characters and effects use) are set so that one world
// unit is 40 target pixels and a sprite's image is drawn texel for texel; a pixel whose
// centre lies within half a texel of a change of colour (or of a sprite's edge) may take
// either side, and is not compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Item/ItemNameTable.h"
#include "TZSrc/Scene/Chara2D/TitleCharacter.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "TZSrc/Scene/Draw/UISpriteDrawer.h"
#include "TZSrc/Scene/Effect/EffectObjectBase.h"
#include "TZSrc/Scene/Effect/EffectObjectManager.h"
#include "TZSrc/Scene/MainGame/FoodImageTable.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "support/SpriteCameras.h"
#include "support/TestFolders.h"

namespace {

namespace gpu = plat::gpu;
using namespace content_tools;
using namespace Scene::Common::Object::Character;
using Scene::Common::ObjectDraw::RegistryProvider;
using Scene::Common::ObjectDraw::UICharacterDrawer;
using test_support::ImagesMatch;
using test_support::SolidImage;

// Opaque colour used twice: Draw clears the target to it and Painter starts from it, so the two
// must stay the same for uncovered pixels to match.
constexpr uint32_t kBackground = 0xFF203040u;
// Given both to the cameras in SetUp and to PixelX and PixelY, so the game and the reference scale
// together. At 40, a cell 40 texels wide covers one world unit.
constexpr float kPixelsPerUnit = 40.0f;
// The world point drawn at the target's centre.
constexpr float kCentreX = 22.0f, kCentreY = 1.0f;

// ---- the reference painter ----

struct Painter {
    // Sprites are painted onto this in call order, so calls must follow the order in which the
    // game draws.
    gpu::Image image = SolidImage(test_support::ScreenshotSuite::kWidth, test_support::ScreenshotSuite::kHeight,
                                  kBackground);
    // One byte per pixel, row by row. It must stay declared after image, because members are
    // initialised in declaration order and this one reads image's size. A flag once set is not
    // cleared by a sprite painted over it later.
    std::vector<uint8_t> unsure = std::vector<uint8_t>(size_t(image.width) * image.height, 0);

    // An indexed image of w x h texels drawn over [x0, x1) x [y0, y1) target pixels
    // (mirrored when `mirror`), its indices coloured by `colours` (index 0 transparent),
    // times `vertex`, with blend kind 1 (alpha) or 2 (added at alpha).
    void Sprite(float x0, float y0, float x1, float y1, int32_t w, int32_t h,
                const std::function<uint8_t(int32_t, int32_t)>& texel, const std::vector<uint32_t>& colours,
                bool mirror, uint32_t vertex = 0xFFFFFFFFu, int blend = 1)
    {
        // Outside the image counts as colour 0, the same as a transparent texel, so an image with
        // a transparent border has no uncertain edge.
        auto colourAt = [&](int32_t tx, int32_t ty) -> uint32_t {
            if (tx < 0 || ty < 0 || tx >= w || ty >= h)
                return 0;
            // Mirroring happens only in the lookup and the rectangle stays put: with w = 10,
            // column 0 reads column 9.
            const uint8_t i = texel(mirror ? w - 1 - tx : tx, ty);
            // The palette vector leaves out index 0, so index 1 is colours[0]. With three colours,
            // index 3 reads colours[2] and index 4 is transparent.
            return i == 0 || i >= colours.size() + 1 ? 0 : colours[i - 1];
        };
        // One pixel more on each side, so that pixels just outside the edge can be flagged too,
        // then clipped to the target.
        const int32_t px0 = std::max(0, int32_t(std::floor(x0)) - 1), px1 = std::min(int32_t(image.width), int32_t(std::ceil(x1)) + 1);
        const int32_t py0 = std::max(0, int32_t(std::floor(y0)) - 1), py1 = std::min(int32_t(image.height), int32_t(std::ceil(y1)) + 1);
        for (int32_t py = py0; py < py1; ++py)
            for (int32_t px = px0; px < px1; ++px) {
                // Sampling is at pixel centres. For a sprite from x0 = 100 to x1 = 140 with w =
                // 40, pixel 100 has its centre at 100.5 and tx = 0.5, the middle of texel 0.
                const float cx = float(px) + 0.5f, cy = float(py) + 0.5f;
                const float tx = (cx - x0) / (x1 - x0) * float(w), ty = (cy - y0) / (y1 - y0) * float(h);
                // The texels a sample here may read: its own and, within half a texel, the next.
                const int32_t ax = int32_t(std::floor(tx - 0.5f)), bx = int32_t(std::floor(tx + 0.5f));
                // The window is one texel wide, so a centre at 5.5 gives texels 5 and 6, and one
                // at 5.2 gives 4 and 5. In a 10-texel image drawn at scale 1, the last coloured
                // column (9.5) reaches the outside and is left uncompared, while the first (0.5)
                // is compared.
                const int32_t ay = int32_t(std::floor(ty - 0.5f)), by = int32_t(std::floor(ty + 0.5f));
                const uint32_t c = colourAt(int32_t(std::floor(tx)), int32_t(std::floor(ty)));
                const bool inside = tx >= 0 && ty >= 0 && tx < float(w) && ty < float(h);
                bool same = true;
                // All four neighbour combinations must agree with the sample, so changes across a
                // corner count as well as those along x or y. A centre outside the sprite is
                // certain only if its neighbours are colour 0.
                for (int32_t sx : {ax, bx})
                    for (int32_t sy : {ay, by})
                        same = same && colourAt(sx, sy) == (inside ? c : 0u);
                const size_t at = size_t(py) * image.width + size_t(px);
                // Nothing is painted here: the flag alone decides this pixel, as Expected replaces
                // it whatever image holds.
                if (!same) {
                    unsure[at] = 1;
                    continue;
                }
                // A certain transparent texel leaves what earlier sprites painted and raises no
                // flag.
                if (!inside || (c >> 24) == 0)
                    continue;
                // The vertex colour scales the texel, alpha included, before blending, so a
                // translucent vertex colour also weakens the blend.
                image.SetPixel(uint32_t(px), uint32_t(py), Blend(image.Pixel(uint32_t(px), uint32_t(py)), Modulate(c, vertex), blend));
            }
    }

    // Multiplies channel by channel, with 0xFF standing for one and 127 added to round to nearest:
    // 128 times 128 gives 16511 / 255 = 64. A vertex of 0xFFFFFFFF returns the colour unchanged.
    static uint32_t Modulate(uint32_t a, uint32_t b)
    {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= ((((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) + 127) / 255) << shift;
        return out;
    }
    // Any kind but 2 is treated as alpha blending. With source alpha 128, a source channel of 200
    // over 100 becomes 150 for kind 1 and 200 for kind 2. The alpha channel goes through the same
    // sum, so alpha 128 over an opaque pixel leaves 191 for kind 1.
    static uint32_t Blend(uint32_t dst, uint32_t src, int kind)
    {
        const float a = float(src >> 24) / 255.0f;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const float s = float((src >> shift) & 0xFF), d = float((dst >> shift) & 0xFF);
            // Only the additive sum can pass 255, which would spill into the next channel when
            // shifted. The alpha blend is a weighted mean and stays in range.
            const float v = kind == 2 ? std::min(255.0f, s * a + d) : s * a + d * (1.0f - a);
            out |= uint32_t(std::lround(v)) << shift;
        }
        return out;
    }

    // The actual pixels stand where the reference cannot tell.
    gpu::Image Expected(const gpu::Image& actual) const
    {
        // Works on a copy, so the painter itself keeps its own pixels. The actual image is read at
        // this image's coordinates and has to be at least as large.
        gpu::Image e = image;
        for (uint32_t y = 0; y < e.height; ++y)
            for (uint32_t x = 0; x < e.width; ++x)
                if (unsure[size_t(y) * e.width + x])
                    e.SetPixel(x, y, actual.Pixel(x, y));
        return e;
    }
};

// Target pixel of a world point through the test's camera 0.
float PixelX(float x) { return 960.0f + (x - kCentreX) * kPixelsPerUnit; }
// World y points up and target y down, hence the minus: the ground line y = 0 falls on row 540 +
// 40 = 580.
float PixelY(float y) { return 540.0f - (y - kCentreY) * kPixelsPerUnit; }

// The cell an action shows after `updates` updates (its cells loop).
std::string CellAfter(const ActionSource& action, int32_t updates)
{
    // The action needs at least one cell with a positive frame count, as this total is the divisor
    // below.
    int32_t period = 0;
    for (const auto& c : action.cells)
        period += c.second;
    // The first update shows frame 0, hence the minus one. With cells of 10 and 20 frames, 120
    // updates give 119 % 30 = 29; taking off the first 10 leaves 19, which lies in the second
    // cell.
    int32_t phase = (updates - 1) % period;
    for (const auto& [cell, frames] : action.cells) {
        if (phase < frames)
            return cell;
        phase -= frames;
    }
    // For one or more updates phase is less than the sum of all frames, so the loop has already
    // returned; this only completes the function.
    return action.cells.back().first;
}

// The result points into the caller's vector and lives as long as it does. Null means no such
// name, which the walking test uses to fall back to the common actions; with duplicates the first
// one wins.
const ActionSource* FindAction(const std::vector<ActionSource>& actions, const std::string& name)
{
    for (const ActionSource& a : actions)
        if (a.name == name)
            return &a;
    return nullptr;
}

// ---- the suite ----

class CharacterScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        UseDeviceTextureLists();
        std::string error;
        // Writes the archives and documents into this test's own temporary folder, so it must come
        // before any Read.
        ASSERT_TRUE(WriteOutGameCharacterSources(folder_.Str(), test_support::SourceDir() + "/content/test/src",
                                                 &error))
            << error;
        std::vector<uint8_t> text;
        ASSERT_TRUE(ReadWholeFile(test_support::SourceDir() + "/content/test/src/char/outgame_characters.json",
                                  text, &error))
            << error;
        // The same description also feeds the painter, so expected cells, palettes and attachment
        // points come from source_ and not from the generated archives.
        ASSERT_TRUE(ReadOutGameSource(std::string(text.begin(), text.end()), &source_, &error)) << error;
        // Title ids index this shared table, so the test codes are put in its first four records,
        // and the old records are kept for TearDown. The description must therefore hold at least
        // four characters.
        for (int i = 0; i < 4; ++i) {
            saved_[i] = GetCharaDataTable()->records[i];
            // Clears the rest of the old code as well. The new one must fit in 32 bytes with its
            // terminator.
            std::memset(GetCharaDataTable()->records[i].code, 0, 32);
            std::strcpy(GetCharaDataTable()->records[i].code, source_.characters[size_t(i)].code.c_str());
        }
        cameras_ = std::make_unique<test_support::SpriteCameras>(kPixelsPerUnit, kCentreX, kCentreY);
    }
    // Undoes SetUp and the tests' own additions while the base suite is still up, and calls the
    // base last.
    void TearDown() override
    {
        cameras_.reset();
        for (int i = 0; i < 4; ++i)
            GetCharaDataTable()->records[i] = saved_[i];
        for (int32_t slot : slots_)
            FileBufferTable::GetInstance().Free(uint32_t(slot));
        registries_.clear();
        ScreenshotSuite::TearDown();
    }
    // Uses EXPECT because a gtest ASSERT cannot return from a function with a result. After a
    // failed read the test is marked failed but goes on with whatever bytes holds.
    std::vector<uint8_t> Read(const std::string& name)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(ReadWholeFile(folder_.File(name), bytes, &error)) << error;
        return bytes;
    }
    // A registry of the images and palettes of two archives.
    TextureHandleList* Registry(const std::vector<uint8_t>& images, const std::vector<uint8_t>& palettes)
    {
        // The fixture owns each list until TearDown, so callers may keep the raw pointer. Holding
        // unique_ptr keeps earlier lists in place when the vector grows.
        registries_.push_back(std::make_unique<TextureHandleList>());
        TextureHandleList* list = registries_.back().get();
        // The helpers below pass temporaries, so both byte vectors are only sure to exist until
        // this function returns.
        EXPECT_TRUE(Scene::Common::ResourceManagement::CreateTextureListFromPac(list, images.data(), uint32_t(images.size())));
        EXPECT_TRUE(Scene::Common::ResourceManagement::CreatePaletteListFromPac(list, palettes.data(),
                                                                                 uint32_t(palettes.size())));
        return list;
    }
    // Each call reads the files and builds a new registry, even for a code already loaded.
    TextureHandleList* CharacterRegistry(const std::string& code)
    {
        return Registry(Read("gen/title/" + code + "_img.pac"), Read("gen/title/" + code + "_pal.pac"));
    }
    TextureHandleList* SharedRegistry() { return Registry(Read("gen/char/char_e0_img.pac"), Read("gen/char/char_e0_pal.pac")); }
    // A failed allocation returns from here only, not from the calling test. The slot is noted
    // after the allocation succeeds, so TearDown frees just the slots filled here.
    void Fill(int32_t slot, const std::vector<uint8_t>& bytes)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        ASSERT_TRUE(buffers.Alloc(uint32_t(slot), int32_t(bytes.size())));
        std::memcpy(buffers.GetBuffer(uint32_t(slot)), bytes.data(), bytes.size());
        slots_.push_back(slot);
    }
    // A missing name fails the test but still has to return a reference, so the first cell stands
    // in; cells must not be empty.
    const CellSource& Cell(const std::string& name, const std::vector<CellSource>& cells)
    {
        for (const CellSource& c : cells)
            if (c.name == name)
                return c;
        ADD_FAILURE() << "no cell " << name;
        return cells.front();
    }
    // A character cell and the overlay its facing picks, standing on (x, y).
    void PaintCell(Painter& p, const CellSource& cell, const std::vector<uint32_t>& colours, float x, float y,
                   bool right, uint32_t vertex = 0xFFFFFFFFu, int blend = 1, bool overlay = true)
    {
        // The point is the middle of the feet: a 40 x 60 cell at (960, 580) covers x 940 to 980
        // and y 520 to 580.
        const float left = x - float(cell.width) / 2, top = y - float(cell.height);
        auto body = [&](int32_t tx, int32_t ty) { return CellTexel(cell, tx, ty); };
        // Images are drawn as stored when facing left, so facing right is passed on as the mirror
        // flag.
        p.Sprite(left, top, left + float(cell.width), y, cell.width, cell.height, body, colours, right, vertex, blend);
        const char side = right ? 'r' : 'l';
        // The overlay is painted second, over the same rectangle and mirrored in the same way, so
        // it lands on the body. A cell that does not list this side has nothing more to paint.
        if (overlay && std::find(cell.overlays.begin(), cell.overlays.end(), std::string(1, side)) != cell.overlays.end())
            p.Sprite(left, top, left + float(cell.width), y, cell.width, cell.height,
                     [&](int32_t tx, int32_t ty) { return OverlayTexel(cell, side, tx, ty); }, colours, right, vertex,
                     blend);
    }
    // Commands left from earlier work are dropped first, and the clear is recorded ahead of the
    // sprites so that it cannot wipe them.
    gpu::Image Draw(const std::function<void()>& draw)
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, kBackground, 0x1000000);
        draw();
        return DrawFrame();
    }

    test_support::TempDir folder_{"fl_chara_shots_"};
    OutGameSource source_;
    CharaRecord saved_[4]{};
    std::unique_ptr<test_support::SpriteCameras> cameras_;
    std::vector<std::unique_ptr<TextureHandleList>> registries_;
    std::vector<int32_t> slots_;
};

TEST_F(CharacterScreenshot, ThreeTitleCharactersWalk120FramesCarryingTheirItems)
{
    // The title scene's action archive in its slot; the common actions.
    std::vector<PackageEntry> documents;
    // The entries keep their document names inside the archive.
    for (const char* name : {"char_amber_anim_title.json", "char_basil_anim_title.json", "char_cobalt_anim_title.json"})
        documents.push_back({name, Read(std::string("gen/title/") + name)});
    std::vector<uint8_t> archive;
    ASSERT_TRUE(BuildPackage(documents, PackageOptions(), archive, nullptr));
    Fill(TitleCharacter::kActionArchiveSlot, archive);
    const std::vector<uint8_t> commonText = Read("gen/title/default_anim_title.json");
    gameCharacterActionManager common;
    // The file bytes carry no terminator; going through std::string supplies the one that a C
    // string needs.
    common.Load(std::string(commonText.begin(), commonText.end()).c_str(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(common.IsLoaded());
    TextureHandleList* shared = SharedRegistry();

    // action and actionName must mean the same action: the number drives the game, while the name
    // finds the description for the painter. rate is the distance in world units per update before
    // the slot's factor.
    struct Walker {
        int32_t id, action;   // the title id is also the position slot here
        const char* actionName;
        bool food;
        int32_t item;
        float rate;
    } walkers[3] = {{0, 2, "102", false, 1, 0.078f}, {1, 183, "901_d1", false, 12, 0.052f}, {2, 1, "101", true, 1, 0.052f}};
    // Declared before characters, so the providers are destroyed after the characters that were
    // given pointers to them. The unique_ptr elements also keep those pointers valid as the
    // vectors grow.
    std::vector<std::unique_ptr<RegistryProvider>> providers;
    std::vector<std::unique_ptr<TitleCharacter>> characters;
    for (const Walker& w : walkers) {
        providers.push_back(std::make_unique<RegistryProvider>(CharacterRegistry(source_.characters[size_t(w.id)].code)));
        characters.push_back(std::make_unique<TitleCharacter>());
        TitleCharacter& t = *characters.back();
        t.SetPositionSlot(w.id);
        t.Setup(w.id, providers.back().get(), &common);
        t.LoadCharacter(w.id, providers.back().get());
        t.SetItemTextures(shared);
        t.PlayActionNumber(w.action);
        if (w.food)
            t.SetFood(shared, w.item);
        else
            t.SetItem(shared, w.item);
        // Checked before the walk, so a missing item is reported by title id and not as a
        // difference between images.
        ASSERT_TRUE(t.IsItemVisible()) << w.id;
    }
    // Every character gets exactly 120 updates; the position and cell computed below use the same
    // number and must change with it.
    for (int frame = 0; frame < 120; ++frame)
        for (auto& t : characters)
            t->Update();
    const gpu::Image actual = Draw([&] {
        for (auto& t : characters)
            t->Draw();
    });

    Painter p;
    for (const Walker& w : walkers) {
        const OutGameCharacter& chara = source_.characters[size_t(w.id)];
        // Its own action when it has one of that name, else the common one.
        const ActionSource* action = FindAction(chara.titleActions, w.actionName);
        if (!action)
            action = FindAction(source_.titleActions, w.actionName);
        ASSERT_NE(action, nullptr) << w.actionName;
        const float slot = float(w.id);
        // Each slot starts 1.8 units further left and walks 5 % faster than the one before. Slot 0
        // ends at 17.5 + 9.36 = 26.86, slot 1 at 15.7 + 6.552 = 22.252 and slot 2 at 13.9 + 6.864
        // = 20.764, which are target x of about 1154, 970 and 911.
        const float x = 17.5f - 1.8f * slot + 120.0f * (1.0f + 0.05f * slot) * w.rate;
        const CellSource& cell = Cell(CellAfter(*action, 120), source_.cells);
        PaintCell(p, cell, chara.palettes[0], PixelX(x), PixelY(0), true);
        // The item stands on the cell's attachment point, in front of the character.
        const bool carry = w.action == 183;
        // Action 183 shifts the item by 0.04 right and 0.01 down, which is 1.6 and 0.4 target
        // pixels.
        const float ix = x + action->itemPos[0] + (carry ? 0.04f : 0.0f);
        const float iy = action->itemPos[1] - (carry ? 0.01f : 0.0f);
        // Item names get their extension added here and food names are used as they come, because
        // the lookup below cuts the last four characters from either.
        const std::string image = w.food ? std::string(GetFoodImageName(w.item)) : std::string(GetItemImageName(w.item)) + ".hip";
        const CellSource& item = Cell(image.substr(0, image.size() - 4), source_.sharedImages);
        // Item palettes count from the start, so item 12 uses palette 11. Food palettes are
        // counted back from the end of the registry: food 1 uses the count less 53.
        const int32_t palette = w.food ? shared->GetPaletteCount() - 54 + w.item : w.item - 1;
        // Like a character, the item stands on its bottom centre, but it is not mirrored.
        const float left = PixelX(ix) - float(item.width) / 2, bottom = PixelY(iy);
        p.Sprite(left, bottom - float(item.height), left + float(item.width), bottom, item.width, item.height,
                 [&](int32_t tx, int32_t ty) { return CellTexel(item, tx, ty); }, SharedPaletteColours(palette), false);
    }
    EXPECT_TRUE(ImagesMatch(actual, p.Expected(actual), 3));
}

TEST_F(CharacterScreenshot, AUICharacterWithItsOverlayAndHighlight)
{
    const std::vector<uint8_t> commonText = Read("gen/title/default_anim_title.json");
    gameCharacterActionManager common;
    common.Load(std::string(commonText.begin(), commonText.end()).c_str(), nullptr, nullptr, nullptr, nullptr);
    TextureHandleList* amber = CharacterRegistry("amber");
    TextureHandleList* basil = CharacterRegistry("basil");
    // Amber faces right with the highlight on its second palette, drawn first of the frame;
    // basil faces left without, on its first palette.
    UICharacter a, b;
    a.Setup(0, amber, &common);
    b.Setup(1, basil, &common);
    a.SelectPalette(1);
    b.SelectPalette(0);
    a.SetPosition(300, 200, 0);
    b.SetPosition(400, 200, 0);
    // Only a is given a facing and a highlight; b relies on what a new UICharacter has after
    // Setup, which the painter expects to be left and unlit.
    a.SetFacing(1);
    a.SetHighlight(1);
    // One update after PlayAction is enough to show a cell. The painter uses "_hop" directly, so
    // action 113 has to begin with that cell.
    for (UICharacter* c : {&a, &b}) {
        c->PlayAction("113");
        c->Update();
    }
    ASSERT_TRUE(a.IsVisible());
    const gpu::Image actual = Draw([&] {
        a.Draw();
        b.Draw();
    });

    // Screen positions are in 1280 x 720 units: 1.5 target pixels each, sizes too.
    Painter p;
    const CellSource& hop = Cell("_hop", source_.cells);
    auto paint = [&](float x, float y, const std::vector<uint32_t>& colours, bool right, uint32_t vertex, int blend,
                     bool overlay) {
        // Here the position is the top left corner with y down, unlike PaintCell: (300, 200)
        // becomes pixel (450, 300). At 1.5 pixels per texel the first centre falls at tx = 0.33,
        // near enough to the edge to be uncertain.
        const float x0 = x * 1.5f, y0 = y * 1.5f, x1 = x0 + float(hop.width) * 1.5f, y1 = y0 + float(hop.height) * 1.5f;
        p.Sprite(x0, y0, x1, y1, hop.width, hop.height, [&](int32_t tx, int32_t ty) { return CellTexel(hop, tx, ty); },
                 colours, right, vertex, blend);
        const char side = right ? 'r' : 'l';
        // The caller decides on the overlay and the cell's list is not consulted, so "_hop" must
        // carry both sides for this picture to hold.
        if (overlay)
            p.Sprite(x0, y0, x1, y1, hop.width, hop.height,
                     [&](int32_t tx, int32_t ty) { return OverlayTexel(hop, side, tx, ty); }, colours, right, vertex,
                     blend);
    };
    paint(300, 200, source_.characters[0].palettes[1], true, 0xFFFFFFFFu, 1, true);
    // The highlight is the body once more, without the overlay, tinted and blended over the
    // finished character. It comes before basil because a draws completely before b.
    paint(300, 200, source_.characters[0].palettes[1], true, UICharacterDrawer::kHighlightColour,
          int(UICharacterDrawer::kHighlightBlend), false);
    paint(400, 200, source_.characters[1].palettes[0], false, 0xFFFFFFFFu, 1, true);
    EXPECT_TRUE(ImagesMatch(actual, p.Expected(actual), 3));
}

// The smallest concrete manager: its hooks do nothing except supply effect objects, so what
// appears on screen comes from the base classes.
class Effects : public Scene::Common::Object::Effect::EffectObjectManager {
public:
    Effects() : EffectObjectManager(0, 1, 1) {}

private:
    class Plain : public Scene::Common::Object::Effect::EffectObjectBase {
        void OnSetup() override {}
        void OnUpdate() override {}
        void OnDraw() override {}
        void OnRelease() override {}
        void OnCallEffect(const char*, const char*) override {}
    };
    int OnInit() override { return 1; }
    void OnRelease() override {}
    void OnEffectCreated(Scene::Common::Object::Effect::EffectObjectBase*,
                         Scene::Common::Object::Effect::IEffectObjectInitializer*) override
    {
    }
    Scene::Common::Object::Effect::EffectObjectBase* CreateEffectObject() override
    {
        // Objects are owned here and handed out as raw pointers. Nothing removes them when an
        // effect finishes, so they last as long as the manager.
        made_.push_back(std::make_unique<Plain>());
        return made_.back().get();
    }
    void OnEffectFinished(Scene::Common::Object::Effect::EffectObjectBase*) override {}
    std::vector<std::unique_ptr<Plain>> made_;
};

TEST_F(CharacterScreenshot, AnEffectAtEveryAnchorAroundItsPoint)
{
    constexpr int32_t kData = 2620, kImages = 2621, kPalettes = 2622;
    std::vector<uint8_t> table;
    std::string error;
    // The effect table is read straight from the source folder, whereas the image and palette
    // archives are the generated ones.
    ASSERT_TRUE(ReadWholeFile(test_support::SourceDir() + "/content/test/src/char/effect_anim.json", table, &error));
    Fill(kData, table);
    Fill(kImages, Read("gen/char/char_e0_img.pac"));
    Fill(kPalettes, Read("gen/char/char_e0_pal.pac"));
    Effects effects;
    ASSERT_TRUE(effects.AddEffectResource(kData, kImages, kPalettes));

    // Unit corners of the anchors (x right, y up, in half sizes): the quad of anchor k.
    struct Anchor {
        const char* name;
        float x0, x1, y0, y1;   // world units of the half size, y up
    } anchors[] = {{"anchor_center", -0.5f, 0.5f, -0.5f, 0.5f}, {"anchor_bottom", -0.5f, 0.5f, 0, 1},
                   {"anchor_bl", 0, 1, 0, 1},                    {"anchor_br", -1, 0, -1, 0},
                   {"anchor_top", -0.5f, 0.5f, 0, 1},          {"anchor_tl", 0, 1, -1, 0},
                   {"anchor_tr", -1, 0, -1, 0}};
    // The effects stand in a row 2 units, or 80 pixels, apart: the first is at target x 720, the
    // fourth at the centre 960 and the seventh at 1200.
    for (size_t i = 0; i < std::size(anchors); ++i) {
        Scene::Common::Object::Effect::EffectObjectInitializer init;
        init.position[0] = kCentreX - 6.0f + 2.0f * float(i);
        init.position[1] = kCentreY;
        init.position[2] = 0.5f;
        init.camera = 0;
        init.scaleCamera = 1;
        ASSERT_NE(effects.CreateEffect(anchors[i].name, &init, anchors[i].name), nullptr) << anchors[i].name;
    }
    effects.Update();
    const gpu::Image actual = Draw([&] { effects.Draw(); });

    Painter p;
    const CellSource& star = Cell("fx_star", source_.sharedImages);
    for (size_t i = 0; i < std::size(anchors); ++i) {
        const Anchor& a = anchors[i];
        // The half size of the image: an effect spans its unit corners times that.
        const float hw = float(star.width) / 2, hh = float(star.height) / 2;
        // Repeats the position given to init above, so the two must change together.
        const float cx = PixelX(kCentreX - 6.0f + 2.0f * float(i)), cy = PixelY(kCentreY);
        // y is flipped, so the upper corner y1 gives the top edge: a quad from 0 to 1 in y covers
        // cy - hh to cy, just above the point. The palettes run from 60 for the first effect to 66
        // for the seventh, so each has its own.
        p.Sprite(cx + a.x0 * hw, cy - a.y1 * hh, cx + a.x1 * hw, cy - a.y0 * hh, star.width, star.height,
                 [&](int32_t tx, int32_t ty) { return CellTexel(star, tx, ty); }, SharedPaletteColours(50 + int32_t(i) + 10),
                 false);
    }
    EXPECT_TRUE(ImagesMatch(actual, p.Expected(actual), 3));
    // Called while made_ still holds the objects: members of Effects are destroyed before the base
    // class destructor runs.
    effects.Release();
}

} // namespace
