// The object transform (mirrors, pivot, parents, what children inherit, the save record's
// vertical offsets) and the body's command dispatch under each numbering.
#include "TZSrc/Scene/SceneTestSupport.h"

#include <cstring>
#include <memory>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "formats2d/JonWriter.h"

namespace {

using namespace scene_test;
using scene_tools::Command;

// Where the world matrix puts a point (row vector on the left).
std::pair<float, float> Place(const GAME_CETCObjParam& o, float x, float y)
{
    // The matrix is a row-major 4x4 with its translation in elements 12 and 13. The point is taken
    // at z 0 and w 1, so elements 8 and 9 have no part in the result.
    const float* m = o.world;
    return {x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13]};
}

class TransformTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        scene_tools::Script script;
        // Opcode 13 is Wait. A wait of 1000 frames outlasts what these tests run, so no script
        // command changes an object while a test sets its fields by hand.
        script.entries.push_back({"Hold", {Command(13, {1000})}});
        AttachScript(0, script);
    }
    // The parent is passed by id, not by pointer, and 0 stands for no parent. The manager makes
    // the object, and the tests do not delete what they get here.
    GAME_CETCObjParam* Make(int32_t parent = 0)
    {
        return GAME_CETCManager::GetInstance().CreateObjectByID(0, parent, 0);
    }
    static void Build(GAME_CETCObjParam* o)
    {
        // Clearing matrixBuilt marks the matrix as out of date. The tests write the fields
        // directly, so without this UpdateMatrix could keep a matrix made from the earlier values.
        o->matrixBuilt = 0;
        o->UpdateMatrix();
    }
};

// The rows fix the order: subtract the pivot, mirror, scale, turn, then move. In "pivot first" the
// point (5, 5) becomes (0, 0) before the scale of 2, so it lands exactly on the position, (100,
// 0). Scaling first would give 10 - 5 = 5 and land on (105, 5).
TEST_F(TransformTest, PivotMirrorsScaleRotationAndPositionComposeInOrder)
{
    const struct {
        const char* what;
        float pivot[2];
        int32_t mirrorX, mirrorY;
        float scale[2];
        float rotation;
        float position[2], offset[2];
        // Scales the position before it enters the matrix: with 2/3, a position of (30, 60) lands
        // on (20, 40). The rows with 1 leave the position as written.
        float positionScale;
        float in[2], out[2];
    } cases[] = {
        {"identity", {0, 0}, 0, 0, {1, 1}, 0, {0, 0}, {0, 0}, 1, {3, 4}, {3, 4}},
        {"position and offset", {0, 0}, 0, 0, {1, 1}, 0, {10, 20}, {1, 2}, 1, {0, 0}, {11, 22}},
        {"pivot first", {5, 5}, 0, 0, {2, 2}, 0, {100, 0}, {0, 0}, 1, {5, 5}, {100, 0}},
        {"mirror x about the pivot", {4, 0}, 1, 0, {1, 1}, 0, {0, 0}, {0, 0}, 1, {6, 1}, {-2, 1}},
        {"mirror y", {0, 0}, 0, 1, {1, 1}, 0, {0, 0}, {0, 0}, 1, {2, 3}, {2, -3}},
        {"quarter turn", {0, 0}, 0, 0, {1, 1}, 90, {0, 0}, {0, 0}, 1, {1, 0}, {0, 1}},
        {"scale after mirror", {0, 0}, 1, 0, {3, 1}, 0, {0, 0}, {0, 0}, 1, {1, 1}, {-3, 1}},
        {"two-thirds positions", {0, 0}, 0, 0, {1, 1}, 0, {30, 60}, {0, 0}, 2.0f / 3.0f, {0, 0}, {20, 40}},
    };
    for (const auto& c : cases) {
        GAME_CETCObjParam* o = Make();
        o->pivot[0] = c.pivot[0];
        o->pivot[1] = c.pivot[1];
        // Mirroring turns the point about the pivot, and the pivot itself lands on the position.
        // With pivot 4 and position 0, x = 6 becomes 6 - 4 = 2, then -2. It is not moved back by
        // the pivot, which would give 2.
        o->mirrorX = c.mirrorX;
        o->mirrorY = c.mirrorY;
        o->scale[0] = c.scale[0];
        o->scale[1] = c.scale[1];
        o->rotationZ = c.rotation;
        o->position[0] = c.position[0];
        o->position[1] = c.position[1];
        o->offset[0] = c.offset[0];
        o->offset[1] = c.offset[1];
        o->positionScale = c.positionScale;
        Build(o);
        const auto [x, y] = Place(*o, c.in[0], c.in[1]);
        // The tolerance is for the quarter turn and the 2/3 scale, whose float results are not
        // exact.
        EXPECT_NEAR(x, c.out[0], 1e-4) << c.what;
        EXPECT_NEAR(y, c.out[1], 1e-4) << c.what;
    }
}

// A child's transform depends on its parent's, so building the child has to build a stale parent
// as well. Otherwise the child would be placed by last frame's parent, or by one that was never
// built.
TEST_F(TransformTest, AnAttachedChildHangsOnItsParentsPivotAndWorld)
{
    GAME_CETCObjParam* parent = Make();
    parent->position[0] = 100;
    parent->position[1] = 50;
    parent->pivot[0] = 10;
    parent->rotationZ = 90;
    GAME_CETCObjParam* child = Make(parent->id);
    child->flags |= GAME_CETCObjParam::kFlagAttachToParent;
    child->position[0] = 5;
    // Both objects are out of date at this point. Only the child is built by the test, so the
    // check on the parent's matrixBuilt shows that the child's build reached up to it.
    parent->matrixBuilt = 0;
    Build(child); // brings the parent up to date first
    EXPECT_EQ(parent->matrixBuilt, 1);
    // Child origin: (5, 0) + parent pivot (10, 0) = (15, 0) in the parent's space, then the
    // parent: minus its pivot (5, 0), turned a quarter (0, 5), moved to (100, 55).
    const auto [x, y] = Place(*child, 0, 0);
    EXPECT_NEAR(x, 100.0f, 1e-3);
    EXPECT_NEAR(y, 55.0f, 1e-3);

    // Not attached, or the parent gone: the child stands alone.
    child->flags &= ~GAME_CETCObjParam::kFlagAttachToParent;
    // parentId still names the parent here, so the flag alone decides. The child then keeps its
    // own x of 5 and gets neither the parent's pivot nor its position.
    Build(child);
    EXPECT_NEAR(Place(*child, 0, 0).first, 5.0f, 1e-4);
    child->flags |= GAME_CETCObjParam::kFlagAttachToParent;
    // No object has this id. The lookup fails even though the attach flag is set, and the child
    // falls back to its own transform.
    child->parentId = 99999;
    Build(child);
    EXPECT_NEAR(Place(*child, 0, 0).first, 5.0f, 1e-4);
}

// Visibility comes down to any attached child, while alpha and colour each need their own inherit
// flag. That is why the first row, with neither flag, keeps alpha 1 and white although the parent
// has 0.5 and a colour.
TEST_F(TransformTest, ChildrenTakeTheParentsVisibilityAlphaAndColour)
{
    GAME_CETCObjParam* parent = Make();
    parent->alpha = 0.5f;
    parent->color = 0x00804020u;
    // The parent is hidden but carries another of the copied bits. The first row's child starts
    // visible and must end with 0x02000000 alone, which shows that the four bits are replaced by
    // the parent's and not merged with them.
    parent->flags = (parent->flags & ~GAME_CETCObjParam::kFlagVisible) | 0x02000000u;
    const struct {
        const char* what;
        uint32_t flags;
        // Chooses where the inherited alpha goes: with 0 the parent's 0.5 ends up in alpha, with 1
        // in secondAlpha, and the other factor stays at 1.
        int32_t alphaMode;
        uint32_t expectedFlagBits; // bits 24..27 after the transform
        float alpha, secondAlpha;
        uint32_t color;
    } cases[] = {
        {"flag bits copied, hidden with the parent", GAME_CETCObjParam::kFlagVisible, 0, 0x02000000u, 1.0f, 1.0f,
         0x00FFFFFFu},
        {"alpha taken", GAME_CETCObjParam::kFlagInheritAlpha, 0, 0x02000000u, 0.5f, 1.0f, 0x00FFFFFFu},
        {"alpha into the second factor", GAME_CETCObjParam::kFlagInheritAlpha, 1, 0x02000000u, 1.0f, 0.5f,
         0x00FFFFFFu},
        {"colour modulated", GAME_CETCObjParam::kFlagInheritColor, 0, 0x02000000u, 1.0f, 1.0f, 0x00804020u},
    };
    for (const auto& c : cases) {
        GAME_CETCObjParam* child = Make(parent->id);
        // The flags are assigned whole, not or-ed in, so bits a new object starts with cannot blur
        // what the row tests.
        child->flags = GAME_CETCObjParam::kFlagAttachToParent | c.flags;
        child->alphaMode = c.alphaMode;
        child->secondAlpha = 1.0f;
        // White is neutral under modulation, so the product must equal the parent's colour,
        // 0x804020.
        child->color = 0x00FFFFFFu;
        Build(child);
        EXPECT_EQ(child->flags & GAME_CETCObjParam::kFlagsFromParent, c.expectedFlagBits) << c.what;
        EXPECT_FLOAT_EQ(child->alpha, c.alpha) << c.what;
        EXPECT_FLOAT_EQ(child->secondAlpha, c.secondAlpha) << c.what;
        EXPECT_EQ(child->color, c.color) << c.what;
        if (c.flags & GAME_CETCObjParam::kFlagInheritColor) {
            // The child's own colour is kept in savedColor, because color now holds the product
            // with the parent's. Modulating color again each frame would darken it step by step.
            EXPECT_EQ(child->savedColor, 0x00FFFFFFu);
        }
    }
    // Flag 0x40 hides a child whenever it is attached, even to a visible parent.
    parent->flags |= GAME_CETCObjParam::kFlagVisible;
    GAME_CETCObjParam* hidden = Make(parent->id);
    hidden->flags = GAME_CETCObjParam::kFlagAttachToParent | GAME_CETCObjParam::kFlagHiddenUnderParent |
                    GAME_CETCObjParam::kFlagVisible;
    Build(hidden);
    EXPECT_EQ(hidden->flags & GAME_CETCObjParam::kFlagVisible, 0u);
}

TEST_F(TransformTest, TheSaveRecordsVerticalOffsetsMoveFlaggedObjects)
{
    SystemData& record = *GetSystemData();
    // The save record is shared by everything that calls GetSystemData, so both words are put back
    // at the end. The checks are EXPECTs, which do not leave the test early and skip the restore.
    const int32_t old44 = GetRecordWord(record, 44), old48 = GetRecordWord(record, 48);
    SetRecordWord(record, 44, 7);
    SetRecordWord(record, 48, -3);
    const struct {
        uint32_t flags;
        float y;
    } cases[] = {{0, 10}, {GAME_CETCObjParam::kFlagOffsetY44, 17}, {GAME_CETCObjParam::kFlagOffsetY48, 7},
                 {GAME_CETCObjParam::kFlagOffsetY44 | GAME_CETCObjParam::kFlagOffsetY48, 17}};
    // Word 44 holds 7 and word 48 holds -3, so y = 10 becomes 17 or 7. With both flags the result
    // is 17, not 14: the offset of word 44 wins and the two are not added.
    for (const auto& c : cases) {
        GAME_CETCObjParam* o = Make();
        o->position[1] = 10;
        o->flags |= c.flags;
        Build(o);
        EXPECT_NEAR(Place(*o, 0, 0).second, c.y, 1e-4) << std::hex << c.flags;
    }
    SetRecordWord(record, 44, old44);
    SetRecordWord(record, 48, old48);
}

TEST_F(TransformTest, TheStepClampsAndBlendsColoursAndSkipsTheStateUpdateOnTheLastFrame)
{
    GAME_CETCObjParam* o = Make();
    // Only the parameter moves; both end colours stay as set. After one frame red is 255 x 0.75 =
    // 191.25, cut to 0xBF, and green is 128 x 0.75 = 96, or 0x60. The 0xFF alpha bytes of the two
    // ends do not reach the result.
    o->colorFrom = 0xFF000000u;
    o->colorTo = 0xFFFF8000u;
    o->colorParamVelocity = 0.75f;
    // Alpha starts at 1, so this velocity would take it to 1.5 and then 2. The check after the
    // second frame shows that it is held at 1.
    o->alphaVelocity = 0.5f;
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_FLOAT_EQ(o->colorParam, 0.75f);
    EXPECT_EQ(o->color, 0x00BF6000u); // trunc(255 x 0.75), trunc(128 x 0.75), alpha byte 0
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_FLOAT_EQ(o->colorParam, 1.0f); // driven past 1, rests at the to-colour
    EXPECT_FLOAT_EQ(o->alpha, 1.0f);
    EXPECT_EQ(o->color, 0x00FF8000u);
}

// ---- Dispatch -------------------------------------------------------------------------------

// A body that records which slot each opcode reached.
class RecordingBody : public GAME_CETCObjectBase {
public:
    explicit RecordingBody(const Numbering& n) : GAME_CETCObjectBase(n) {}
    int32_t ExecClassCommand(int32_t slot, const int32_t*) override
    {
        slots.push_back(slot);
        // This value becomes ExecCommand's result, so a row that reaches a class slot expects 1. A
        // result of 0 means the numbering has no command for the opcode.
        return 1;
    }
    std::vector<int32_t> slots;
};

// A result of 1 without a recorded slot means that a common command ran. The rows sit at the ends
// of ranges and at gaps: for TitleLoop_CBase 292 is the last common opcode and 293 is unknown,
// while 10293 to 10306 map to slots 297 to 310. MyRoomTest_CBase is out of order, since 10304 goes
// back to slot 302, so a single offset cannot describe its numbering.
TEST(CommandDispatch, EachNumberingReachesItsCommonCommandsAndClassSlots)
{
    const struct {
        const char* body;
        int32_t opcode;
        int32_t result;
        int32_t classSlot; // -1: no class command ran
    } cases[] = {
        {"TitleLoop_CBase", 10293, 1, 297},
        {"TitleLoop_CBase", 10306, 1, 310},
        {"TitleLoop_CBase", 10307, 0, -1},
        {"TitleLoop_CBase", 292, 1, -1},
        {"TitleLoop_CBase", 293, 0, -1},
        {"MainGame_CBase", 293, 1, 297},
        {"MainGame_CBase", 10478, 1, 297 + 185},
        {"VantoCharSelect_CBase", 292, 0, -1}, // the common range ends at 291
        {"Ranking_CBase", 292, 0, -1},
        {"MyRoomTest_CBase", 292, 0, -1},
        {"MyRoomTest_CBase", 10296, 1, 301},
        {"MyRoomTest_CBase", 10297, 1, 303},
        {"MyRoomTest_CBase", 10303, 1, 309},
        {"MyRoomTest_CBase", 10304, 1, 302},
        {"Profile_CBase", 10290, 1, 297},
        {"Profile_CBase", 10291, 0, -1},
        {"Profile_CBase", 10292, 1, 298},
        {"Profile_CBase", 10293, 0, -1},
        {"Profile_CBase", 10298, 1, 303},
        {"Shop_CBase", 10294, 1, 297},
        {"Shop_CBase", 10295, 1, 298},
        {"Shop_CBase", 10299, 0, -1},
        {"StaffRoll_CBase", 262, 1, -1},
        {"StaffRoll_CBase", 263, 0, -1},
        {"StaffRoll_CBase", 10263, 1, 297},
        {"Gallery_CBase", 263, 1, 297},
        {"Lobby_CBase", 258, 1, -1},
        {"Lobby_CBase", 259, 0, -1},
        {"AdvMenu_CBase", 13, 0, -1},
        {"ETCObjectStatic_CBase", 10319, 1, 323},
    };
    for (const auto& c : cases) {
        const GAME_CETCObjectBase::Numbering* numbering = FindBodyNumbering(c.body);
        // ASSERT, not EXPECT, because the pointer is dereferenced on the next line.
        ASSERT_NE(numbering, nullptr) << c.body;
        RecordingBody body(*numbering);
        // The common commands work on a current object; a loose record serves here.
        auto object = std::make_unique<GAME_CETCObjParam>();
        body.current = object.get();
        // The commands get seven operand words; here they are all 0, as the test looks at where an
        // opcode goes and not at what it does.
        const int32_t operands[7] = {};
        EXPECT_EQ(body.ExecCommand(c.opcode, operands), c.result) << c.body << " " << c.opcode;
        if (c.classSlot < 0) {
            EXPECT_TRUE(body.slots.empty()) << c.body << " " << c.opcode;
        } else {
            // Compares the whole list, so a class command that ran twice would fail as well.
            EXPECT_EQ(body.slots, std::vector<int32_t>{c.classSlot}) << c.body << " " << c.opcode;
        }
    }
    EXPECT_EQ(FindBodyNumbering("Nobody_CBase"), nullptr);
}

// The shift grows with each inserted command, so the rows come in pairs around a step: in
// kFirstOlder 21 stays 21 but 22 becomes 25, and 200 becomes 206 but 201 becomes 208. Past the end
// of a list, or below 0, the answer is -1.
TEST(CommandDispatch, TheOlderNumberingsShiftOpcodesPastTheCommandsInsertedSince)
{
    using B = GAME_CETCObjectBase;
    const struct {
        B::CommonNumbering numbering;
        int32_t opcode;
        int32_t common;
    } cases[] = {
        {B::kFirstOlder, 0, 0},     {B::kFirstOlder, 21, 21},   {B::kFirstOlder, 22, 25},   {B::kFirstOlder, 86, 89},
        {B::kFirstOlder, 87, 91},   {B::kFirstOlder, 112, 117}, {B::kFirstOlder, 200, 206}, {B::kFirstOlder, 201, 208},
        {B::kFirstOlder, 262, 270}, {B::kFirstOlder, 263, -1},  {B::kSecondOlder, 20, 20},  {B::kSecondOlder, 21, 25},
        {B::kSecondOlder, 35, 40},  {B::kSecondOlder, 198, 206}, {B::kSecondOlder, 199, 208}, {B::kSecondOlder, 209, 220},
        {B::kSecondOlder, 258, 270}, {B::kSecondOlder, 259, -1}, {B::kCommon291, 292, -1},  {B::kCommon292, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(B::CommonCommandOf(c.numbering, c.opcode), c.common) << c.numbering << " " << c.opcode;
}

TEST_F(TransformTest, OlderNumberingsRunTheShiftedCommand)
{
    // Opcode 13 of the first older list is Wait (no shift below 22); its opcode 22 is
    // common command 25, so the current list's Wait is reached by the same 13.
    RecordingBody body(*FindBodyNumbering("StaffRoll_CBase"));
    GAME_CETCObjParam* o = Make();
    body.current = o;
    const int32_t wait[7] = {4};
    EXPECT_EQ(body.ExecCommand(13, wait), 1);
    // The operand arrives unchanged: only the opcode goes through the numbering.
    EXPECT_EQ(o->waitCounter, 4);
}

TEST_F(TransformTest, ALayoutFillsTheTextureSlotsOfItsImagesAndAnUnknownIndexEmptiesIt)
{
    formats2d_tools::JonLayout layout;
    // The names carry other extensions than the ones registered below, so "known.png" has to find
    // "known.hip": the match ignores the extension.
    layout.names = {"known.png", "missing.tga", "static.bmp"};
    std::vector<uint8_t> jon;
    ASSERT_TRUE(formats2d_tools::WriteJon(layout, jon, nullptr));
    GAME_CETCManager& m = GAME_CETCManager::GetInstance();
    const int32_t index = m.RegistCollision(jon.data(), uint32_t(jon.size()), 0);
    m.RegistTexture("known.hip", -1, 3, 4, 5);
    // A layout name is looked up among the static textures too, so slot 2 gets 6, 7 and 8 from
    // here.
    m.RegistStaticTexture("static.hip", -1, 6, 7, 8);
    GAME_CETCObjParam* o = Make();
    o->SetSpriteLayout(index);
    EXPECT_EQ(o->layout.GetNameCount(), 3);
    // The missing image leaves its slot without a texture (-1, as SetImage does), never
    // on handle 0, which is a real list.
    const int32_t expected[3][3] = {{3, 4, 5}, {0, -1, 0}, {6, 7, 8}};
    EXPECT_EQ(o->textures[1].handle, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o->textures[i].image, expected[i][0]) << i;
        EXPECT_EQ(o->textures[i].companionHandle, expected[i][1]) << i;
        EXPECT_EQ(o->textures[i].companionValue, expected[i][2]) << i;
    }
    // No layout is registered at this index. The object must drop the layout it had, so that it
    // does not go on drawing with the old one.
    o->SetSpriteLayout(index + 1);
    EXPECT_EQ(o->layout.GetNameCount(), 0);

    // The given value replaces the registered one: the image is still 3, but companionValue is 42
    // instead of 5.
    o->SetImageWithValue(1, "known.hip", 42);
    EXPECT_EQ(o->textures[1].image, 3);
    EXPECT_EQ(o->textures[1].companionValue, 42);
    // An unknown name clears what the slot held before, so the object does not keep showing the
    // earlier image.
    o->SetImage(1, "nothing.hip");
    EXPECT_EQ(o->textures[1].handle, -1);
    EXPECT_EQ(o->textures[1].companionHandle, -1);
}

// The flag is what tells that an effect is running. While it is set, a start is refused with 0; a
// name that is not found gives 1 and leaves the flag clear, so a later start can still go through.
TEST_F(TransformTest, AnObjectStartsOneEffectAtATime)
{
    GAME_CETCObjParam* o = Make();
    // No particle bank knows the name: answered 1, nothing attached.
    EXPECT_EQ(GAME_CETCManager::GetInstance().StartObjectEffect(o, "spark"), 1);
    EXPECT_EQ(o->flags & GAME_CETCObjParam::kFlagEffect, 0u);
    o->flags |= GAME_CETCObjParam::kFlagEffect;
    EXPECT_EQ(GAME_CETCManager::GetInstance().StartObjectEffect(o, "spark"), 0);
    // No effect was really attached, as the test set the flag by hand. Stopping must still clear
    // it, or the object could not start another.
    GAME_CETCManager::GetInstance().StopObjectEffect(o);
    EXPECT_EQ(o->flags & GAME_CETCObjParam::kFlagEffect, 0u);
}

TEST(TextHelpers, CopiesAndFormatsStayInsideTheTextBuffer)
{
    char buffer[GAME_CETCObjectBase::kTextBufferBytes];
    // Filling with a visible character makes a missing terminator show up in the string checks
    // below.
    std::memset(buffer, 'x', sizeof buffer);
    const char stream[] = "first\0second";
    // The result points just past the terminator of the copied string, which is how a caller walks
    // on to the next one in the stream.
    const char* next = GAME_CETCObjectBase::CopyStringFromStream(buffer, stream, 10);
    EXPECT_STREQ(buffer + 10, "first");
    EXPECT_STREQ(next, "second");
    const std::string longText(600, 'a');
    // From offset 500 the buffer has 12 bytes left, so 11 characters and the terminator fit.
    GAME_CETCObjectBase::CopyStringFromStream(buffer, longText.c_str(), 500);
    EXPECT_EQ(std::strlen(buffer + 500), 11u);

    EXPECT_EQ(GAME_CETCObjectBase::FormatTextAt(buffer, 4, "%d-%s", 12, "ab"), 5);
    EXPECT_STREQ(buffer + 4, "12-ab");
    // Four bytes are left: three characters and the terminator. The result is the 3 characters
    // written, not the 8 that snprintf would report.
    EXPECT_EQ(GAME_CETCObjectBase::FormatTextAt(buffer, 508, "%s", "abcdefgh"), 3);
    EXPECT_STREQ(buffer + 508, "abc");
    // Offset 512 is already the end, with no room even for a terminator, so the answer is -1.
    EXPECT_EQ(GAME_CETCObjectBase::FormatTextAt(buffer, 512, "%s", "a"), -1);

    char16_t wide[8] = {u'z', u'z', u'z', u'z', u'z', u'z', u'z', u'z'};
    // The third argument is the number of characters and the fourth the offset in the target. Two
    // characters go to 3 and 4 and the terminator to 5; reading the string back from 3 proves the
    // terminator, since the rest is 'z'.
    GAME_CETCObjectBase::CopyWideString(wide, u"hey", 2, 3);
    EXPECT_EQ(std::u16string(wide + 3), u"he");
    EXPECT_EQ(wide[2], u'z');
}

} // namespace
