// A scene object's draw read back as render requests: the gate, colours and alphas, the
// element sequence of both modes, stencil writers and masks, the extra passes, texts, the
// icon glyph, the localized line and the model.
#include "TZSrc/Scene/SceneTestSupport.h"

#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <memory>

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneObjectRequests.h"
#include "formats2d/JonWriter.h"
#include "scene/ScriptCompiler.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "support/RenderCommands.h"
#include "support/SourcePaths.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

using namespace scene_test;
using fltest::RecordedCommand;
using fltest::TakeCommands;
using Obj = GAME_CETCObjParam;

// Draws scene objects into a recording command buffer and compares the resulting requests field by
// field. A typical test gets an object from Make, edits its public fields or runs script commands
// on it through a GAME_CETCObjectBase whose current points at it, then calls DrawOf and picks out
// what it needs with Sprites. The managers, the command buffer and the installed draw functions
// are shared by the whole process, so SetUp must prepare them before an object is made and
// TearDown must put them back. Objects stay owned by the manager; the layout bytes belong to the
// fixture.
class ObjectDrawTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RenderCommandBuffer::GetInstance()->Init(0x80000);
        TextureListManager::GetInstance()->Init(16);
        scene_tools::Script script;
        script.entries.push_back({"Hold", {scene_tools::Command(13, {1000})}});
        // Make creates entry 0 of script slot 0, so this has to be attached before the first Make.
        // The script has just the one entry, which leaves the drawn state to what the test itself
        // sets.
        AttachScript(0, script);
        image = consdraw::AddImage(64, 32, false);
    }
    void TearDown() override
    {
        // The control word and the localized line function are set by single tests but outlive
        // them. Resetting them here also covers a test that left early through a failed ASSERT.
        BattleInputRecord::GetInstance().SetControlWord(2, 0);
        SetLocalizedLineFunction(nullptr);
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        SceneFixture::TearDown();
    }
    Obj* Make(int32_t parent = 0)
    {
        Obj* o = GAME_CETCManager::GetInstance().CreateObjectByID(0, parent, 0);
        // Slot 0 gets the 64 x 32 image, the size behind the texture coordinates expected later: a
        // source 10 wide ends at u = 10 / 64.
        o->SetTextureSlot(0, image, 0, -1, 0);
        return o;
    }
    // The world matrix rebuilt, then the draw; its requests.
    static std::vector<RecordedCommand> DrawOf(Obj* o, int32_t* result = nullptr)
    {
        // Without clearing this mark, a position, scale or rotation the test has just edited might
        // not reach the world matrix.
        o->matrixBuilt = 0;
        o->UpdateMatrix();
        // Throws away whatever was recorded before, so the list returned holds the requests of
        // this one draw and their count can be compared exactly.
        TakeCommands();
        const int32_t r = o->Draw(0, 0.0f);
        if (result)
            *result = r;
        return TakeCommands();
    }
    // Keeps the draw order but drops the other kinds of request. A test that must prove nothing
    // else was drawn has to check the size of the full list instead.
    static std::vector<RC_ScreenSprite> Sprites(const std::vector<RecordedCommand>& c)
    {
        std::vector<RC_ScreenSprite> out;
        for (const RecordedCommand& x : c)
            if (x.id == QX_RC_SCREEN_SPRITE)
                out.push_back(x.As<RC_ScreenSprite>());
        return out;
    }
    // A layout of `n` parts, 10 wide each, side by side, on texture slot `slot`, naming
    // the images `names`.
    int32_t Layout(int32_t n, int32_t slot = 0, float alpha = 1.0f, int32_t blend = 0,
                   std::vector<std::string> names = {})
    {
        formats2d_tools::JonLayout layout;
        layout.names = std::move(names);
        // Part i takes both its source and its destination from x = i x 10, so a sprite's left
        // edge tells which part it came from: part 2 starts at 20.
        for (int32_t i = 0; i < n; ++i) {
            formats2d_tools::JonPart p;
            p.source[0] = float(i) * 10.0f;
            p.source[2] = p.source[3] = 10.0f;
            p.destination[0] = float(i) * 10.0f;
            p.destination[2] = p.destination[3] = 10.0f;
            p.texture = slot;
            p.alpha = alpha;
            p.blend = blend;
            layout.parts.push_back(p);
        }
        // The bytes are written into the fixture's own list because RegistCollision is handed a
        // bare pointer to them. Adding further layouts moves the inner vectors but not their
        // buffers, so earlier pointers stay valid until the fixture goes.
        layouts.emplace_back();
        EXPECT_TRUE(formats2d_tools::WriteJon(layout, layouts.back(), nullptr));
        return GAME_CETCManager::GetInstance().RegistCollision(layouts.back().data(), uint32_t(layouts.back().size()), 0);
    }

    int32_t image = -1;
    std::vector<std::vector<uint8_t>> layouts;
};

TEST_F(ObjectDrawTest, TheGateHidesAndTheSpecialModesHoldBack)
{
    // Result and request count are checked apart because they tell two refusals from each other: a
    // hidden object draws nothing yet returns 1, while one held back by a special mode draws
    // nothing and returns 0. Mode 11 holds back only with the record word set; mode 12 needs no
    // word.
    const struct {
        const char* what;
        uint32_t set, clear;
        int32_t mode, holdWord;
        uint32_t managerFlags;
        int32_t result;
        size_t requests;
    } cases[] = {
        {"visible", 0, 0, 0, 0, 0, 1, 1},
        {"not visible", 0, Obj::kFlagVisible, 0, 0, 0, 1, 0},
        {"hidden 0x20", Obj::kFlagHidden, 0, 0, 0, 0, 1, 0},
        {"hidden 0x40", Obj::kFlagHiddenUnderParent, 0, 0, 0, 0, 1, 0},
        {"marked, title loop mode", Obj::kFlagHideInSpecialModes, 0, 12, 0, 0, 0, 0},
        {"marked, online with the record word", Obj::kFlagHideInSpecialModes, 0, 11, 1, 0, 0, 0},
        {"marked, online without the word", Obj::kFlagHideInSpecialModes, 0, 11, 0, 0, 1, 1},
        {"marked, manager bit 1", Obj::kFlagHideInSpecialModes, 0, 0, 0, 2, 0, 0},
        {"unmarked, title loop mode", 0, 0, 12, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        // Each case starts from a cleared manager, and the script is attached again before Make
        // creates an object from it.
        GAME_CETCManager::GetInstance().Clear();
        AttachScript(0, [] {
            scene_tools::Script s;
            s.entries.push_back({"Hold", {scene_tools::Command(13, {1000})}});
            return s;
        }());
        Obj* o = Make();
        // The clear mask is applied last, so it wins over the flags being set. Entry mode lets an
        // object without a layout draw its main image, which is the single request of the visible
        // cases.
        o->flags = (o->flags | c.set | Obj::kFlagEntryMode) & ~c.clear;
        GetGameState()->matchMode = c.mode;
        BattleInputRecord::GetInstance().SetControlWord(2, c.holdWord);
        GAME_CETCManager::GetInstance().flags = c.managerFlags;
        int32_t result = -1;
        // This call also fills result, so it has to stay ahead of the check on the next line.
        EXPECT_EQ(DrawOf(o, &result).size(), c.requests) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
    GAME_CETCManager::GetInstance().flags = 0;
}

// A layout whose image no archive holds draws nothing for its parts and says so once, however
// often the layout is set, and an object's slots start empty; neither ever draws another
// list in its place (handle 0 is a real list, here the test's image).
TEST_F(ObjectDrawTest, AMissingOrUnsetImageDrawsNothingAndAMissingOneIsNamedOnce)
{
    ASSERT_EQ(image, 0) << "the fixture's image must take handle 0 for this test to mean anything";
    const int32_t missing = Layout(2, 0, 1.0f, 0, {"nowhere_to_be_found.png"});
    // Make puts the fixture's image in slot 0. The -1 expected below therefore shows that setting
    // the layout emptied the slot, not that it was empty from the start.
    Obj* o = Make();
    ::testing::internal::CaptureStderr();
    o->SetSpriteLayout(missing);
    o->SetSpriteLayout(missing);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(o->textures[0].handle, -1);
    EXPECT_EQ(o->textures[0].companionHandle, -1);
    EXPECT_TRUE(Sprites(DrawOf(o)).empty()) << "a sprite was drawn from another texture";
    const std::string name = "\"nowhere_to_be_found.png\"";
    ASSERT_NE(err.find(name), std::string::npos) << err;
    // The second search starts one character after the first hit, so finding nothing means the
    // name was printed exactly once for two calls.
    EXPECT_EQ(err.find(name, err.find(name) + 1), std::string::npos) << "named more than once:\n" << err;

    // A slot nobody filled is empty too: the scoreboard's tens digit, which asks for no image
    // while the score is below ten, drew list 0 across the screen.
    Obj* fresh = GAME_CETCManager::GetInstance().CreateObjectByID(0, 0, 0);
    for (const Obj::TextureSlot& slot : fresh->textures)
        EXPECT_EQ(slot.handle, -1);
    fresh->flags |= Obj::kFlagEntryMode;
    EXPECT_TRUE(Sprites(DrawOf(fresh)).empty()) << "an empty slot drew another texture";
    fresh->SetTextureSlot(0, image, 0, -1, 0);
    EXPECT_EQ(Sprites(DrawOf(fresh)).size(), 1u) << "given its image, the same object draws";

    // The same layout with its image in place draws both parts.
    GAME_CETCManager::GetInstance().RegistTexture("nowhere_to_be_found.hip", image, 0, -1, 0);
    // The layout asks for the .png name while the texture was registered as .hip, so the two must
    // match in spite of the extension. Setting the layout again is what looks the image up anew.
    o->SetSpriteLayout(missing);
    EXPECT_EQ(Sprites(DrawOf(o)).size(), 2u);
}

TEST_F(ObjectDrawTest, PartAlphaColoursAndTheTwoThirdsSlot)
{
    const int32_t half = Layout(1, 0, 0.5f, 1);
    Obj* o = Make();
    o->SetSpriteLayout(half);
    // The slot is filled after the layout, here and below, because setting a layout can rewrite
    // the slots, as the missing-image test shows.
    o->SetTextureSlot(0, image, 0, -1, 0);
    o->alpha = 0.5f;
    // The top byte is zero on purpose: the alpha expected below comes from the object's and the
    // part's alpha, and only the RGB is taken from here.
    o->color = 0x00804020u;
    auto s = Sprites(DrawOf(o));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].head.colour0, 0x3F804020u); // trunc(trunc(127.5) x 0.5) = 63
    o->SetSpriteLayout(Layout(1));
    o->SetTextureSlot(0, image, 0, -1, 0);
    s = Sprites(DrawOf(o));
    ASSERT_EQ(s.size(), 1u);
    // With a part alpha of 1 just the object's alpha is left: 0.5 x 255 = 127.5, cut down to 127.
    EXPECT_EQ(s[0].head.colour0 >> 24, 127u);

    // A two-thirds slot keeps the source; the destination takes the part scale.
    o->alpha = 1.0f;
    // The part scale normally shrinks source and destination alike, so a source 10 wide becomes 5.
    // The kTwoThirds mark exempts the source alone, and putting the slot's scale back to 1 brings
    // the 5 / 64 back.
    o->partScale = 0.5f;
    o->textureScales[0] = Obj::kTwoThirds;
    s = Sprites(DrawOf(o));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FLOAT_EQ(s[0].corners[2], 5.0f);          // destination 10 x 0.5
    EXPECT_FLOAT_EQ(s[0].uv[2], 10.0f / 64.0f);       // source 10, unscaled
    o->textureScales[0] = 1.0f;
    s = Sprites(DrawOf(o));
    EXPECT_FLOAT_EQ(s[0].uv[2], 5.0f / 64.0f);
}

TEST_F(ObjectDrawTest, EntryColoursModulateReplaceAndSaturate)
{
    // In the second row the add colours sum per channel and stop at the top: 0x80 + 0xC0 = 0x140
    // becomes 0xFF. In the replacing row the object's 0xC0 is dropped and the entry's RGB add
    // stands, but the top bytes of both still combine, 0x01 with 0x02 giving 0x03.
    const struct {
        const char* what;
        int32_t mode;
        uint32_t entryColour, entryAdd, objectAdd;
        uint32_t colour, add;
    } cases[] = {
        {"modulate keeps the object's RGB", 1, 0x80FFFFFFu, 0, 0, 0x80804020u, 0},
        {"modulated add saturates", 1, 0xFFFFFFFFu, 0x00800000u, 0x00C00000u, 0xFF804020u, 0x00FF0000u},
        {"replace takes the entry's RGB", 0, 0x4000FF00u, 0x01000010u, 0x02C00000u, 0x4000FF00u, 0x03000010u},
    };
    for (const auto& c : cases) {
        Obj* o = Make();
        o->color = 0x00804020u;
        o->addColor = c.objectAdd;
        const int32_t img[7] = {0, 0, 0, 8, 8};
        GAME_CETCObjectBase body;
        body.current = o;
        body.ExecCommand(203, img);
        // Set after the command has created entry 0, and directly on the entry, so that each row
        // controls the mode and both colours by itself.
        o->entries[0].colorMode = c.mode;
        o->entries[0].color = c.entryColour;
        o->entries[0].addColor = c.entryAdd;
        const auto s = Sprites(DrawOf(o));
        ASSERT_EQ(s.size(), 1u) << c.what;
        EXPECT_EQ(s[0].head.colour0, c.colour) << c.what;
        EXPECT_EQ(s[0].head.addColour, c.add) << c.what;
        GAME_CETCManager::GetInstance().DeleteObjectByID(o->id);
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
}

TEST_F(ObjectDrawTest, TheElementSequenceOfBothModes)
{
    GAME_CETCObjectBase body;
    const int32_t img[7] = {0, 0, 0, 4, 4};
    // Entry mode with twelve entries: the main image and entries 0..10.
    Obj* o = Make();
    body.current = o;
    // Thirteen commands are run on purpose: the count stays at 12, so the one too many is refused
    // without disturbing the entries already there.
    for (int32_t i = 0; i < 13; ++i)
        body.ExecCommand(203, img);
    EXPECT_EQ(o->entryCount, 12);
    o->flags |= Obj::kFlagEntryMode;
    EXPECT_EQ(Sprites(DrawOf(o)).size(), 12u);
    // In entry mode this flag takes away one element, 12 becoming 11. In part mode, at the end of
    // this test, the same flag removes all ten parts and leaves the two entries.
    o->flags |= Obj::kFlagSkipFirst;
    EXPECT_EQ(Sprites(DrawOf(o)).size(), 11u);

    // Part mode, 10 parts, 2 entries, a part limit of 3: parts 0..2, then both entries.
    Obj* p = Make();
    body.current = p;
    p->SetSpriteLayout(Layout(10));
    p->SetTextureSlot(0, image, 0, -1, 0);
    body.ExecCommand(203, img);
    body.ExecCommand(203, img);
    // The limit counts parts only: 3 parts and 2 entries make 5 sprites. A limit of 0 means no
    // limit, giving 10 + 2 = 12.
    p->partLimit = 3;
    const auto s = Sprites(DrawOf(p));
    ASSERT_EQ(s.size(), 5u);
    EXPECT_FLOAT_EQ(s[2].corners[0], 20.0f); // part 2
    // An entry is centred on its position, so one 4 wide at x 0 starts at -2, whereas a part
    // starts at its own left edge.
    EXPECT_FLOAT_EQ(s[3].corners[0], -2.0f); // entry 0, centred
    p->partLimit = 0;
    EXPECT_EQ(Sprites(DrawOf(p)).size(), 12u);
    p->flags |= Obj::kFlagSkipFirst;
    EXPECT_EQ(Sprites(DrawOf(p)).size(), 2u);
}

TEST_F(ObjectDrawTest, MissingAndEmptyTexturesSkipTheirElementOnly)
{
    const int32_t empty = consdraw::AddImage(0, 16, false);
    GAME_CETCObjectBase body;
    Obj* o = Make();
    body.current = o;
    o->SetTextureSlot(1, empty, 0, -1, 0);
    // Slot 1 holds a real image of zero width, and slot 2 a handle far beyond the 16 lists the
    // texture manager was set up with.
    o->SetTextureSlot(2, 999, 0, -1, 0);
    // The bad slots stand between two good ones, so a draw that gave up at the first bad element
    // would miss the last one.
    for (int32_t slot : {0, 1, 2, 0}) {
        const int32_t img[7] = {slot, 0, 0, 4, 4};
        body.ExecCommand(203, img);
    }
    EXPECT_EQ(Sprites(DrawOf(o)).size(), 2u);
}

TEST_F(ObjectDrawTest, ShapesAndMasksWriteTheStencilAndClippedObjectsTestIt)
{
    // A shape of three vertices: the fourth corner is the slot's old content.
    Obj* shape = Make();
    GAME_CETCObjectBase body;
    body.current = shape;
    // The second value is the stencil reference: it comes back as the low byte of 0x30705, just as
    // the mask's 9 does in 0x30709 further down.
    const int32_t writer[7] = {1, 5};
    body.ExecCommand(248, writer);
    for (const auto& v : {std::pair{0, 0}, {10, 0}, {0, 10}}) {
        const int32_t vertex[7] = {v.first, v.second};
        body.ExecCommand(250, vertex);
    }
    auto c = DrawOf(shape);
    ASSERT_EQ(c.size(), 1u);
    ASSERT_EQ(c[0].id, uint32_t(QX_RC_RECT));
    RC_Rect r = c[0].As<RC_Rect>();
    EXPECT_EQ(r.stencil, 0x30705u);
    EXPECT_EQ(r.flags, 47u);
    EXPECT_EQ(r.colour, 0x7FFF0000u);
    // The request keeps corners in these fields, whatever their names: size[0] is the x of vertex
    // 1, and corners23 holds vertex 3 before vertex 2. Index 0 is thus the bottom right x and
    // index 3 the bottom left y.
    EXPECT_FLOAT_EQ(r.size[0], 10.0f);        // top-right
    EXPECT_FLOAT_EQ(r.corners23[0], 0.0f);    // bottom-right: vertex 3, never set
    EXPECT_FLOAT_EQ(r.corners23[3], 10.0f);   // bottom-left

    // A mask writer: its parent names it; the render bit shows from its next draw.
    Obj* parent = Make();
    parent->stencilSetReference = 0;
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    Obj* child = GAME_CETCManager::GetInstance().CreateObjectByID(0, parent->id, 0);
    child->SetTextureSlot(0, image, 0, -1, 0);
    child->flags |= Obj::kFlagEntryMode;
    body.current = child;
    const int32_t mask[7] = {9};
    // The command runs on the child, but its effect is recorded on the parent, whose maskTargetId
    // then names the child.
    body.ExecCommand(251, mask);
    EXPECT_EQ(parent->maskTargetId, child->id);
    auto s = Sprites(DrawOf(child));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].stencil, 0x30709u); // the writer's plain quad replaces the stencil value
    EXPECT_EQ(s[0].head.flags & Obj::kRenderBitMaskWriter, 0u);
    // Drawn again with nothing changed by the test. The bit missing from the first request has to
    // appear now, so the first draw must have left it behind for the second.
    s = Sprites(DrawOf(child));
    EXPECT_NE(s[0].head.flags & Obj::kRenderBitMaskWriter, 0u);

    // A clipped object tests its reference.
    Obj* clipped = Make();
    clipped->flags |= Obj::kFlagEntryMode;
    // The same reference as the mask's 9, but on an object that writes no mask. The low byte
    // agrees while the rest of the stencil value differs from the writer's 0x30709.
    clipped->stencilSetReference = 9;
    s = Sprites(DrawOf(clipped));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].stencil, 0x10209u);
}

TEST_F(ObjectDrawTest, TheScrollStageLeavesNoStageCountAndShadowsNeedAlphaTwo)
{
    Obj* o = Make();
    o->flags |= Obj::kFlagEntryMode;
    o->shaderId = 46;
    // The count is checked again after the draw. The scroll shader turns the sprite into a batch,
    // but a count left on the object would carry over into its later draws.
    o->stageCount = 0;
    auto c = DrawOf(o);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].id, uint32_t(QX_RC_SPRITE_BATCH));
    EXPECT_EQ(o->stageCount, 0);

    const struct {
        float alpha;
        int32_t layer;
        size_t sprites;
    } cases[] = {
        {1.0f / 255.0f, 30, 1},  // alpha byte 1: no shadow
        {2.0f / 255.0f, 30, 2},  // alpha byte 2: a shadow
        {1.0f, 55, 1},           // layer 55 has none
    };
    for (const auto& k : cases) {
        Obj* s = Make();
        s->flags |= Obj::kFlagEntryMode | Obj::kFlagShadow;
        // The small addition keeps the cut to a byte from landing one too low: 2 / 255 in floating
        // point could give 1.99 and lose the shadow, while 2.03 still gives 2.
        s->alpha = k.alpha + 0.0001f;
        s->renderLayer = k.layer;
        const auto sprites = Sprites(DrawOf(s));
        ASSERT_EQ(sprites.size(), k.sprites) << k.alpha;
        if (k.sprites == 2) {
            // The shadow follows its sprite. It is full black even though the object's alpha byte
            // is only 2, and it goes to layer 26 instead of the object's 30.
            EXPECT_EQ(sprites[1].head.colour0, 0xFF000000u);
            EXPECT_EQ(sprites[1].head.layer, 26u);
        }
    }
}

TEST_F(ObjectDrawTest, TheIconGlyphSitsThreeRightAndFiveDownWhateverTheTransform)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    const struct {
        float scale, rotation;
    } cases[] = {{1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 90.0f}};
    const int32_t icon = GetIconIndexByName(MakeName32("South"));
    int32_t width = 0, yOffset = 0, xOffset = 0;
    // The vertical offset is filled before the horizontal one. Both are plain int32_t pointers, so
    // swapping them would compile without a word.
    GetIconGlyphMetrics(icon, &width, &yOffset, &xOffset);
    for (const auto& c : cases) {
        Obj* o = Make();
        o->position[0] = 100.0f;
        o->position[1] = 50.0f;
        o->scale[0] = o->scale[1] = c.scale;
        o->rotationZ = c.rotation;
        o->flags |= Obj::kFlagIconGlyph;
        o->texts[0].text = "South";
        const auto s = Sprites(DrawOf(o));
        ASSERT_EQ(s.size(), 1u) << c.scale;
        // The glyph's top-left corner (its offsets from (0, 0)) goes through the world
        // matrix, then 3 right and 5 down on screen.
        const float* w = o->world;
        const float x = float(xOffset), y = float(yOffset);
        EXPECT_NEAR(s[0].corners[0], x * w[0] + y * w[4] + w[12] + 3.0f, 1e-3f) << c.scale;
        EXPECT_NEAR(s[0].corners[1], x * w[1] + y * w[5] + w[13] + 5.0f, 1e-3f) << c.scale;
        GAME_CETCManager::GetInstance().DeleteObjectByID(o->id);
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
}

TEST_F(ObjectDrawTest, ALocalizedLineIsOneRequestFromTheFirstEntry)
{
    // The lambda captures nothing, so what it records has to live in a static. That outlasts the
    // test, hence the clear before use.
    static std::vector<std::pair<LocalizedLineRequest, std::array<float, 3>>> lines;
    lines.clear();
    SetLocalizedLineFunction([](const LocalizedLineRequest& r, float h, int32_t w, int32_t a) {
        lines.push_back({r, {h, float(w), float(a)}});
    });
    Obj* o = Make();
    o->flags &= ~Obj::kFlagEntryMode;
    o->alpha = 0.5f;
    GAME_CETCObjectBase body;
    body.current = o;
    scene_tools::Script script;
    script.entries.push_back({"Hold", {scene_tools::Command(13, {1000})}});
    script.strings = {"GB_Decide"};
    // Attached after the object was made but before the command runs, because the command takes
    // its text from the strings of this script.
    AttachScript(0, script);
    const int32_t line[7] = {0, 0, 30, int32_t(0xFF102030u), 400, 1};
    body.ExecCommand(273, line);
    // Three texts are claimed, yet exactly one line may come out. Its alpha is the line's 0xFF
    // times the object's 0.5, cut down to 0x7F.
    o->textCount = 3;
    DrawOf(o);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_STREQ(lines[0].first.textId, "GB_Decide");
    EXPECT_EQ(lines[0].first.colour >> 24, 0x7Fu);
    EXPECT_EQ(lines[0].second[0], 30.0f);
    EXPECT_EQ(lines[0].second[1], 400.0f);
    EXPECT_EQ(lines[0].second[2], 1.0f);
}

TEST_F(ObjectDrawTest, ModelsDrawInPassTwentyThreeOrTwoForTheVariant)
{
    Obj* o = Make();
    o->flags &= ~Obj::kFlagEntryMode;
    o->flags |= Obj::kFlagModel;
    o->modelHandle = 4;
    o->modelInstance = 6;
    o->mirrorX = 1;
    o->matrixBuilt = 0;
    auto c = DrawOf(o);
    ASSERT_EQ(c.size(), 1u);
    ASSERT_EQ(c[0].id, uint32_t(QX_RC_MODEL));
    RC_ModelHead h;
    std::memcpy(&h, c[0].params.data(), sizeof h);
    EXPECT_EQ(h.layer, 23u);
    EXPECT_EQ(h.drawFlags, 0x30001000u);
    // The same object is drawn a second time with kFlagModel still set, so this flag alone
    // accounts for the change of layer and draw flags.
    o->flags |= Obj::kFlagModelVariant;
    c = DrawOf(o);
    std::memcpy(&h, c[0].params.data(), sizeof h);
    EXPECT_EQ(h.layer, 2u);
    EXPECT_EQ(h.drawFlags, 0x08001000u);
}

TEST_F(ObjectDrawTest, DistortionDrawsCarryTheirSecondTexturePointsAndFlag400ChoosesTheirShader)
{
    // The main image (64 x 32) in entry mode: its own points are (0, 0) .. (1, -1).
    const float own[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    // The override holds just two u and two v values, spread over the corners in the order top
    // left, top right, bottom left, bottom right. The top right corner, for example, takes uR 0.75
    // and vT -0.5.
    const float rect[8] = {0.25f, -0.5f, 0.75f, -0.5f, 0.25f, -1.0f, 0.75f, -1.0f};
    // What the shader reads from the extra values: the gradation mask takes the wave as its
    // position and the scales as its scale; the distortion (strength, phase) as its pair; the
    // fluctuation ripples about (scale 1, scale 2) with (strength, value, phase).
    enum Extra { kMask, kPair, kRipple };
    const struct {
        const char* what;
        uint32_t flags;
        int32_t override;
        int32_t shader;
        const float* points;
        Extra extra;
        uint32_t bindings;   // the fluctuation binds the image alone
    } cases[] = {
        {"gradation mask, override rectangle", Obj::kFlagWave, 1, 52, rect, kMask, 2},
        {"gradation mask, the element's points", Obj::kFlagWave, 0, 52, own, kMask, 2},
        {"gradation mask with 0x400: bilinear", Obj::kFlagWave | Obj::kFlagShader50, 0, 53, own, kMask, 2},
        {"distortion, override rectangle", Obj::kFlagWaveAlt, 1, 20, rect, kPair, 2},
        {"distortion, the element's points", Obj::kFlagWaveAlt, 0, 20, own, kPair, 2},
        {"distortion with 0x400: the fluctuation", Obj::kFlagWaveAlt | Obj::kFlagShader50, 1, 64, rect, kRipple, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Obj* o = Make();
        o->flags |= c.flags | Obj::kFlagEntryMode;
        o->distortion.texture = image;
        // The five values from here on are all different, so a field written to the wrong place in
        // the extra values shows up as a mismatch.
        o->distortion.strength = 0.5f;
        o->distortion.phase = 0.25f;
        o->distortion.scales[0] = 2.0f;
        o->distortion.scales[1] = 3.0f;
        o->distortion.value = 4.0f;
        o->distortion.overrideFlag = c.override;
        const float overrides[4] = {0.25f, -0.5f, 0.75f, -1.0f};   // uL, vT, uR, vB
        std::copy(overrides, overrides + 4, o->distortion.overrides);
        const auto commands = DrawOf(o);
        ASSERT_EQ(commands.size(), 1u);
        ASSERT_EQ(commands[0].id, uint32_t(QX_RC_SPRITE_BATCH));
        RC_SpriteBatchHead h;
        std::memcpy(&h, commands[0].params.data(), sizeof h);
        EXPECT_EQ(h.shader, c.shader);
        EXPECT_EQ(h.bindingCount, c.bindings);
        // The first set of points stays the image's own in every case; an override may only touch
        // the second set.
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(h.uv[i], own[i]) << i;
        for (int32_t corner = 0; corner < 4; ++corner) {
            // Each corner has six further floats, of which the first two are its second texture
            // point, so corner 3 is read from indices 18 and 19.
            EXPECT_FLOAT_EQ(h.further[6 * corner], c.points[2 * corner]) << "corner " << corner;
            EXPECT_FLOAT_EQ(h.further[6 * corner + 1], c.points[2 * corner + 1]) << "corner " << corner;
        }
        // The twelve extra floats are three groups of four. The pair case compares only the first
        // two of them, since the rest is not part of what it checks.
        const std::vector<float> position(h.extra, h.extra + 4), angle(h.extra + 4, h.extra + 8),
            scale(h.extra + 8, h.extra + 12);
        switch (c.extra) {
        case kMask:
            EXPECT_EQ(position, (std::vector<float>{0.5f, 0.25f, 0, 0}));
            EXPECT_EQ(scale, (std::vector<float>{2, 3, 4, 0}));
            break;
        case kPair:
            EXPECT_EQ(std::vector<float>(position.begin(), position.begin() + 2), (std::vector<float>{0.5f, 0.25f}));
            break;
        case kRipple:
            EXPECT_EQ(position, (std::vector<float>{2, 3, 0, 0}));
            EXPECT_EQ(angle, (std::vector<float>{0.5f, 4, 0.25f, 0}));
            break;
        }
        GAME_CETCManager::GetInstance().DeleteObjectByID(o->id);
    }
}

TEST_F(ObjectDrawTest, AnAttachedTextEffectIsDrawnThroughTheInstalledEffectDraw)
{
    struct Call {
        int32_t handle;
        float x, y, depth;
        uint32_t flags;
        int32_t layer;
    };
    static std::vector<Call> calls;
    calls.clear();
    SetEffectDrawFunction([](int32_t handle, float x, float y, float depth, uint32_t flags, int32_t layer) {
        calls.push_back({handle, x, y, depth, flags, layer});
    });
    Obj* o = Make();
    o->flags = (o->flags | Obj::kFlagTextEffect) & ~Obj::kFlagEntryMode;
    o->textEffect = 7;
    o->position[0] = 120.0f;
    o->position[1] = 80.0f;
    o->priority1 = 200.0f;
    // Given a value of its own so that using it would show: the depth must be (200 + 20000) /
    // 40000 = 0.505, from priority 1 alone.
    o->priority2 = 50.0f;
    o->renderLayer = 44;
    DrawOf(o);
    // Removed before the checks, because a failing ASSERT leaves the test at once and would keep
    // the recorder installed for later draws.
    SetEffectDrawFunction(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handle, 7);
    EXPECT_FLOAT_EQ(calls[0].x, 120.0f);
    EXPECT_FLOAT_EQ(calls[0].y, 80.0f);
    EXPECT_FLOAT_EQ(calls[0].depth, (200.0f + 20000.0f) / 40000.0f) << "priority 2 is not used";
    EXPECT_EQ(calls[0].flags, 0x30100000u);
    EXPECT_EQ(calls[0].layer, 44);
    o->flags &= ~Obj::kFlagTextEffect;   // the manager would release the effect
}

TEST_F(ObjectDrawTest, TextsSkipMissingEntriesAndResolveTheirFontSelectors)
{
    FontManager* fonts = FontManager::GetInstance();
    fonts->Init(16, 4);
    struct ToolFonts : QX_CResourceFactory {
        QX_CResourceItem* Create() override { return new QX_CFont_Tool; }
    } factory;
    int32_t systemFont = -1;
    ASSERT_EQ(fonts->AddFont(&factory, &systemFont), 1);
    ASSERT_TRUE(GAME_CETCManager::GetInstance().RegistFont(3, &factory, 0));
    int32_t sceneFont = -1;
    GAME_CETCManager::GetInstance().GetSceneFont(3, &sceneFont);
    // If both selectors led to the same font, the handle checks below could not tell selector 16
    // from selector 3.
    ASSERT_NE(sceneFont, systemFont);

    Obj* o = Make();
    o->color = 0x00804020u;
    o->addColor = 0x00C00000u;
    o->flags |= Obj::kFlagShadow;
    const struct {
        const char* text;
        int32_t font;
    } entries[] = {{"at once", 0xffff}, {nullptr, 16}, {"system", 16}, {"scene", 3}};
    for (int32_t i = 0; i < 4; ++i) {
        o->texts[i].text = entries[i].text;
        o->texts[i].fontSelector = entries[i].font;
        o->texts[i].color = 0x80FFFFFFu;
        o->texts[i].addColor = 0x00800000u;
    }
    o->textCount = 4;
    DrawOf(o);
    // 0xffff is laid out at once; the missing text is skipped; each queued text is followed
    // by its shadow.
    ASSERT_EQ(fonts->GetQueuedCount(), 4);
    const FontDrawRequest& system = fonts->GetRequest(0)->params;
    EXPECT_EQ(system.fontHandle, systemFont);
    EXPECT_EQ(system.color, 0x80804020u);   // alpha 255 x 128 / 255, the object's RGB
    EXPECT_EQ(system.addColor, 0x00FF0000u); // 0xC0 + 0x80 stops at 255
    const FontDrawRequest& shadow = fonts->GetRequest(1)->params;
    // The shadow is opaque black although its text has an alpha of only 0x80.
    EXPECT_EQ(shadow.color, 0xFF000000u);
    EXPECT_EQ(shadow.layer, 26);
    EXPECT_EQ(fonts->GetRequest(2)->params.fontHandle, sceneFont);
    // Empties the shared manager for later tests. It has to come last, as system and shadow refer
    // to requests held by that manager.
    fonts->Init(0, 0);
}

} // namespace

namespace {

// The test scene's own script (content/test/src/scene), every command family at once:
// it runs, creates its children and draws without a fault.
TEST_F(ObjectDrawTest, TheTestScenesFamilyShowcaseRunsAndDraws)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/scene/fltest_a.fls");
    std::stringstream text;
    text << in.rdbuf();
    scene_tools::Script script;
    std::string why;
    ASSERT_TRUE(scene_tools::CompileScript(text.str(), "fltest_a.fls", script, &why)) << why;
    GAME_CETCManager& m = GAME_CETCManager::GetInstance();
    m.Clear();
    AttachScript(0, script);
    // Both names lead to the fixture's image, which is enough because the test looks at the kinds
    // of request and not at what they show.
    m.RegistTexture("fl_red.hip", image, 0, -1, 0);
    m.RegistTexture("fl_green.hip", image, 0, -1, 0);
    Obj* root = m.CreateObjectByName("ShowFamilies", 0, 0);
    ASSERT_NE(root, nullptr);
    // Collected over all the frames, so a kind passes if it was drawn at least once; a set counts
    // it as 1 however often it came.
    std::set<uint32_t> kinds;
    for (int32_t frame = 0; frame < 40; ++frame) {
        m.UpdateObjects(0);
        m.DrawObjects(0);
        // Taking the requests every frame also empties the buffer, so the 40 frames do not have to
        // fit into it together.
        for (const RecordedCommand& c : TakeCommands())
            kinds.insert(c.id);
    }
    // These values are the state the script reaches after 40 updates, so a change to fltest_a.fls
    // may need a matching change here.
    EXPECT_EQ(root->childCount, 3);
    EXPECT_EQ(root->commandLimitReported, 0);
    EXPECT_FLOAT_EQ(root->position[0], 700.0f);
    EXPECT_EQ(root->stageCount, 1);
    // The stage-composited image, the rectangle, the line and the icon glyph's quad.
    for (uint32_t id : {uint32_t(QX_RC_SPRITE_BATCH), uint32_t(QX_RC_RECT), uint32_t(QX_RC_LINE2D),
                        uint32_t(QX_RC_SCREEN_SPRITE)})
        EXPECT_EQ(kinds.count(id), 1u) << id;
}

} // namespace
