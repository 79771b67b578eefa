// The story object list: the pool and its free order, the reserved names, the draw order,
// the lifetime sweep, the fixed objects' reset in place, the story camera and the suspend
// section.
#include "AdvSrc/AdvLib/object/CAdvObjectList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AdvSrc/AdvLib/AdvRecordWriter.h"
#include "AdvSrc/AdvLib/AdvSuspendRecord.h"
#include "AdvSrc/AdvLib/object/StoryObjectSupport.h"

namespace {

using advlib::AdvObject;
using advlib::CAdvObjectList;
using advtest::StoryObjectTest;

using ObjectListTest = StoryObjectTest;

// Three handles are taken before the pool fills: a, b and c. If released objects were preferred, c
// would come back as a, so the first check fixes the order in which free objects are picked.
TEST_F(ObjectListTest, AFullPoolRefusesAndHandsFreedObjectsOutInReleaseOrderAfterUnusedOnes)
{
    AdvObject* a = list->CreateObject("a");
    AdvObject* b = list->CreateObject("b");
    ASSERT_NE(a, nullptr);
    list->DeleteObject("a");
    AdvObject* c = list->CreateObject("c");
    EXPECT_NE(c, a) << "never-used objects come before a released one";
    EXPECT_NE(c, b);

    // The released a is left out on purpose. With b and c at indexes 0 and 1, the object named
    // "oN" lands at made[N - 1], which the lookups further down rely on.
    std::vector<AdvObject*> made = {b, c};
    // This makes kPoolSize - 2 more objects while only kPoolSize - 3 have never been used, so the
    // last call has to fall back on a.
    for (int32_t i = 3; i <= CAdvObjectList::kPoolSize; ++i)
        made.push_back(list->CreateObject(("o" + std::to_string(i)).c_str()));
    EXPECT_EQ(made.back(), a) << "the released one is the last handed out";
    EXPECT_EQ(list->GetActiveCount(), CAdvObjectList::kPoolSize);
    EXPECT_EQ(list->CreateObject("one too many"), nullptr);

    // With the pool full, these two are the only free objects. o10 goes first although it sits
    // later in the pool, so x getting made[9] and y getting made[4] shows that release order
    // counts, not position.
    list->DeleteObject("o10");
    list->DeleteObject("o5");
    AdvObject* x = list->CreateObject("x");
    AdvObject* y = list->CreateObject("y");
    EXPECT_EQ(x, made[10 - 1]);
    EXPECT_EQ(y, made[5 - 1]);
    EXPECT_STREQ(x->name, "x");
    EXPECT_EQ(x->alive, 1);
    EXPECT_EQ(list->FindObject("o10"), nullptr);
}

TEST_F(ObjectListTest, ReservedNamesGiveTheFixedObjectsAndAreNeverPooled)
{
    // For each reserved name, creation must fail while all three lookups return the address of the
    // same fixed object, whether or not it is alive.
    for (int32_t f = 0; f < CAdvObjectList::kFixedCount; ++f) {
        const char* name = CAdvObjectList::kFixedNames[f];
        SCOPED_TRACE(name);
        EXPECT_EQ(list->CreateObject(name), nullptr);
        AdvObject& fixed = list->GetFixed(CAdvObjectList::FixedObject(f));
        EXPECT_EQ(list->FindObject(name), &fixed);
        EXPECT_EQ(list->FindFixedObject(name), &fixed);
        EXPECT_EQ(list->FindObjectByResource(name), &fixed);
    }
    EXPECT_EQ(list->CreateObject(""), nullptr);
    EXPECT_EQ(list->CreateObject(nullptr), nullptr);
    EXPECT_EQ(list->FindFixedObject("sprite"), nullptr);
    EXPECT_EQ(list->FindObject("Cg"), nullptr) << "names compare case-sensitively";
    // None of the refused calls above may have used up a pool entry.
    EXPECT_EQ(list->GetActiveCount(), 0);

    // A stored name keeps 31 characters. The lookup does not shorten its argument, so the full 40
    // letters match nothing while the first 31 find the object.
    const std::string longName(40, 'n');
    AdvObject* cut = list->CreateObject(longName.c_str());
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(list->FindObject(longName.c_str()), nullptr);
    EXPECT_EQ(list->FindObject(longName.substr(0, 31).c_str()), cut);
}

TEST_F(ObjectListTest, ObjectsDrawInCreationOrderAndTheCgLast)
{
    const int32_t first = Image("first", 64, 32);
    const int32_t second = Image("second", 64, 32);
    const int32_t cg = Image("picture", 64, 32);
    AdvObject& fixedCg = list->GetFixed(CAdvObjectList::kFixedCg);
    // The cg is made ready before either sprite exists, so its last place in the frame cannot come
    // from the order of set-up.
    fixedCg.alive = 1;
    fixedCg.kind = advlib::kObjectCg;
    CopyString32(fixedCg.slotA.image, "picture");
    fixedCg.slotA.shown = fixedCg.slotA.fadeLength = 1;
    Sprite("one", "first");
    Sprite("two", "second");

    // Each object gives one screen sprite, and the recorded order is the draw order, so the
    // texture handles tell which object came when.
    const std::vector<RC_ScreenSprite> sprites = advtest::Sprites(Frame());
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(int32_t(sprites[0].head.texture), first);
    EXPECT_EQ(int32_t(sprites[1].head.texture), second);
    EXPECT_EQ(int32_t(sprites[2].head.texture), cg);
}

TEST_F(ObjectListTest, AnObjectDeletedOverThirtyFramesIsDrawnInTwentyNine)
{
    Image("face", 16, 16);
    AdvObject* object = Sprite("face", "face");
    // The delete command with 30 frames.
    object->lifetime = 30;
    // The fade of colora runs alongside the lifetime but does not end the object; the lifetime
    // does that.
    object->SetParam("colora", 0, 30, 0);
    int32_t drawn = 0;
    // Update counts the lifetime down before the draw. Frames 1 to 29 leave 29 to 1 and draw, and
    // frame 30 reaches 0 and frees the object first. The ten extra frames would show an object
    // that stayed too long.
    for (int32_t frame = 0; frame < 40; ++frame)
        drawn += int32_t(advtest::Sprites(Frame()).size());
    EXPECT_EQ(drawn, 29);
    EXPECT_EQ(list->FindObject("face"), nullptr);
    EXPECT_EQ(list->GetActiveCount(), 0);
}

TEST_F(ObjectListTest, AFixedObjectIsResetInPlaceByDeleteAndByItsLifetime)
{
    AdvObject& cg = list->GetFixed(CAdvObjectList::kFixedCg);
    cg.alive = 1;
    cg.kind = advlib::kObjectCg;
    cg.SetParam("posx", 640, 0, 0);
    // A fixed object has no pool entry to give back. Deleting it puts its fields back to their
    // starting values, and the name still finds the same address, so references such as cg stay
    // valid.
    list->DeleteObject("cg");
    EXPECT_EQ(list->FindObject("cg"), &cg);
    EXPECT_EQ(cg.alive, 0);
    EXPECT_EQ(cg.kind, advlib::kObjectImage3D);
    EXPECT_EQ(cg.base[advlib::kParamPosX].value, 0.0f);

    cg.alive = 1;
    // The first update takes the lifetime from 2 to 1 and leaves the object alone; the second
    // reaches 0 and resets it. Afterwards it reads -1, the value of an object without a lifetime,
    // so later updates do not end it again.
    cg.lifetime = 2;
    list->Update();
    EXPECT_EQ(cg.alive, 1);
    list->Update();
    EXPECT_EQ(cg.alive, 0) << "its lifetime ended: reset, no longer alive";
    EXPECT_EQ(cg.lifetime, -1);
}

TEST_F(ObjectListTest, ReverseBeforeThePictureMirrorsThePictureSetLater)
{
    Image("face", 100, 50);
    AdvObject* object = list->CreateObject("face");
    object->kind = advlib::kObjectSprite2D;
    // Any nonzero argument counts as on and comes back as 1. The slot has no picture yet, so the
    // request has to be kept in the object's flags until one is set.
    EXPECT_EQ(object->SetReverse(7), 1);
    EXPECT_EQ(object->flags & advlib::kObjectReverse, uint32_t(advlib::kObjectReverse));
    CopyString32(object->slotA.image, "face");
    object->slotA.shown = object->slotA.fadeLength = 1;
    const std::vector<RC_ScreenSprite> sprites = advtest::Sprites(Frame());
    ASSERT_EQ(sprites.size(), 1u);
    // The 100 wide picture is centred on x 0, so its edges lie at -50 and 50. Corners are x, y
    // pairs starting at the top left, so mirroring puts 50 in corners[0] and -50 in corners[2].
    EXPECT_EQ(sprites[0].corners[0], 50.0f) << "the top-left corner is on the right";
    EXPECT_EQ(sprites[0].corners[2], -50.0f);
    EXPECT_EQ(object->SetReverse(0), 0);
    EXPECT_EQ(object->slotA.mirror, 0);
}

TEST_F(ObjectListTest, TheStoryCameraLooksAlongZFromSevenHundredTwentyInFront)
{
    list->Update();
    EXPECT_GE(cameras.views, 1);
    EXPECT_EQ(cameras.view.eye[0], 0.0f);
    EXPECT_EQ(cameras.view.eye[1], 0.0f);
    // The target lies one unit further along z than the eye, -719 against -720, so the view
    // direction is straight towards positive z.
    EXPECT_FLOAT_EQ(cameras.view.eye[2], -720.0f);
    EXPECT_FLOAT_EQ(cameras.view.target[2], -719.0f);
    EXPECT_FLOAT_EQ(cameras.view.fieldOfView, 1.5707964f);
    EXPECT_FLOAT_EQ(cameras.view.aspect, 1.7777778f);
    EXPECT_EQ(list->GetFixed(CAdvObjectList::kFixedCamera).base[advlib::kParamPriority].value, 1000.0f);

    // The origin projects to the middle; a point 720 up and 720 ahead of the eye to the
    // top edge (90 degrees of view).
    plat::math::Matrix vp;
    list->GetViewProjection(vp);
    // Transform returns homogeneous coordinates; dividing by w gives screen positions from -1 to
    // 1, where 0 is the middle and y 1 the top edge.
    const plat::math::Vec4 centre = plat::math::Transform(plat::math::Vec3{0, 0, 0}, vp);
    EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-6);
    EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-6);
    const plat::math::Vec4 top = plat::math::Transform(plat::math::Vec3{0, 720, 0}, vp);
    EXPECT_NEAR(top.y / top.w, 1.0f, 1e-5);

    // A camera that is alive follows its zoom (1000 is neutral).
    AdvObject& camera = list->GetFixed(CAdvObjectList::kFixedCamera);
    camera.alive = 1;
    list->Update();
    // At 360 units and 90 degrees of view, the plane z = 0 shows 360 units above and below the
    // middle, so 720 units fill the height. While the camera is not alive the distance is twice
    // that.
    EXPECT_FLOAT_EQ(cameras.view.eye[2], -360.0f);
}

TEST_F(ObjectListTest, InitFreesEveryObjectAndClearAllKeepsTheFixedOnes)
{
    Sprite("a", "none");
    Sprite("b", "none");
    list->GetFixed(CAdvObjectList::kFixedCg).alive = 1;
    // ClearAll empties the pool only; Init, further down, also resets the fixed objects, which is
    // why the cg is alive after one and not after the other.
    list->ClearAll();
    EXPECT_EQ(list->GetActiveCount(), 0);
    EXPECT_EQ(list->GetFixed(CAdvObjectList::kFixedCg).alive, 1);
    Sprite("c", "none");
    list->Init();
    EXPECT_EQ(list->GetActiveCount(), 0);
    EXPECT_EQ(list->GetFixed(CAdvObjectList::kFixedCg).alive, 0);
    int32_t made = 0;
    // Creating until the first refusal counts the entries that can really be handed out. A pool
    // entry lost by ClearAll or Init would make the total fall short of kPoolSize.
    while (list->CreateObject(("n" + std::to_string(made)).c_str()) != nullptr)
        ++made;
    EXPECT_EQ(made, CAdvObjectList::kPoolSize);
}

TEST_F(ObjectListTest, TheSuspendSectionHoldsTheFixedObjectsThenTheActiveOnesByName)
{
    AdvObject* hero = Sprite("hero", "face");
    hero->SetParam("posx", 300, 0, 0);
    Sprite("extra", "cloud");
    list->DeleteObject("extra");
    advlib::AdvRecordWriter writer;
    list->SaveState(writer);
    const std::vector<uint8_t>& section = writer.bytes;
    // Five fixed objects and hero give six records, followed by a four-byte count. The deleted
    // "extra" leaves no record behind.
    ASSERT_EQ(section.size(), 6 * advlib::kSuspendObjectSize + 4);
    const uint8_t* sixth = section.data() + 5 * advlib::kSuspendObjectSize;
    EXPECT_STREQ(reinterpret_cast<const char*>(sixth), "hero");
    // The name takes the first 32 bytes and these eight words the next 32, so the base channels
    // begin at byte 64 of the record.
    int32_t words[8];
    std::memcpy(words, sixth + 32, sizeof words);
    EXPECT_EQ(words[0], advlib::kObjectSprite2D);
    EXPECT_EQ(words[2], 1) << "alive";
    EXPECT_EQ(words[3], -1) << "lifetime";
    float posx = 0.0f;
    std::memcpy(&posx, sixth + 64, sizeof posx);
    EXPECT_EQ(posx, 300.0f) << "base channel 0's value";
    // Counted from the record's end: 32 closing bytes and two slots of 44 each, so slot A starts
    // 120 bytes before the end.
    const uint8_t* slotA = sixth + advlib::kSuspendObjectSize - 32 - 2 * 44;
    EXPECT_STREQ(reinterpret_cast<const char*>(slotA), "face");
    int32_t count = 0;
    // The count covers the pooled objects only, 1 here, since the number of fixed records does not
    // vary.
    std::memcpy(&count, section.data() + section.size() - 4, 4);
    EXPECT_EQ(count, 1);
    int32_t cameraMark = 0;
    // Index 4 is the fifth record; skipping its name and seven words reads the last of the eight
    // words, at byte 60.
    std::memcpy(&cameraMark, section.data() + 4 * advlib::kSuspendObjectSize + 32 + 7 * 4, 4);
    EXPECT_EQ(cameraMark, 1) << "the fifth fixed object is the camera";
}

}  // namespace
