// The story's sound object pool: lifetimes, extra passes, and the volume and angle that
// the parameter sums give.
#include "AdvSrc/AdvLib/CAdvSoundObjectList.h"

#include <gtest/gtest.h>

#include "AdvSrc/AdvLib/FakeAdvServices.h"

namespace {

using advlib::AdvSoundObject;
using advlib::CAdvSoundObjectList;

// Counting by walking `next` also checks the chain itself: the loop ends only if the last free
// object points to null, and a lost link would make the count fall short of kObjectCount.
TEST(CAdvSoundObjectList, ANewListHasEightFreeObjectsAtFullVolume)
{
    CAdvSoundObjectList list;
    EXPECT_EQ(list.ActiveCount(), 0);
    int32_t free = 0;
    for (const AdvSoundObject* object = list.FirstFree(); object != nullptr; object = object->next) {
        EXPECT_EQ(object->volume, 100);
        EXPECT_EQ(object->lifetime, -1);
        EXPECT_EQ(object->channels[0].value, 100.0f);
        EXPECT_EQ(object->channels[1].value, 0.0f);
        ++free;
    }
    EXPECT_EQ(free, CAdvSoundObjectList::kObjectCount);
}

TEST(CAdvSoundObjectList, ALifetimeOfOneIsSteppedOnceMoreAndFreedInThatUpdate)
{
    // Declared before the list so that it is installed before the first Update and is destroyed
    // after the list.
    advtest::FakeAdvServices services;
    CAdvSoundObjectList list;
    AdvSoundObject* once = list.Alloc("once", 7, 2);
    AdvSoundObject* kept = list.Alloc("kept", 7, 3);
    ASSERT_NE(once, nullptr);
    once->lifetime = 1;
    list.Update();
    EXPECT_EQ(list.ActiveCount(), 1);
    EXPECT_EQ(list.FirstActive(), kept);
    EXPECT_EQ(kept->frameCount, 1);
    // The pointer may still be read after the free because the object goes back to the list's own
    // free chain, as the walk below confirms.
    EXPECT_STREQ(once->name, "") << "reset when freed";
    EXPECT_EQ(once->frameCount, 0);
    // Freed objects go to the end of the free list.
    const AdvSoundObject* last = list.FirstFree();
    // The walk needs a first free object to start from; two of the eight were taken, so six are
    // there even before `once` returns.
    while (last->next != nullptr)
        last = last->next;
    EXPECT_EQ(last, once);
    EXPECT_TRUE(services.calls.empty()) << "the volume never changed";
}

TEST(CAdvSoundObjectList, ExtraPassesStepTheUnflaggedObjectsAgainOnce)
{
    CAdvSoundObjectList list;
    AdvSoundObject* plain = list.Alloc("plain", 0, 0);
    AdvSoundObject* flagged = list.Alloc("flagged", 0, 1);
    flagged->flags = AdvSoundObject::kFlagNoExtraPass;
    list.extraPasses = 2;
    list.Update();
    // One normal step plus two extra passes gives 3, while the flagged object gets the normal step
    // alone.
    EXPECT_EQ(plain->frameCount, 3);
    EXPECT_EQ(flagged->frameCount, 1);
    EXPECT_EQ(list.extraPasses, 0);
    // The first Update used up extraPasses, so this one adds a single step, from 3 to 4.
    list.Update();
    EXPECT_EQ(plain->frameCount, 4);
}

TEST(CAdvSoundObjectList, AllEightInUseRefuseANinthAndInitFreesThemAll)
{
    CAdvSoundObjectList list;
    for (int32_t i = 0; i < CAdvSoundObjectList::kObjectCount; ++i)
        ASSERT_NE(list.Alloc("s", 0, i), nullptr);
    EXPECT_EQ(list.Alloc("ninth", 0, 9), nullptr);
    list.Init();
    EXPECT_EQ(list.ActiveCount(), 0);
    EXPECT_NE(list.Alloc("again", 0, 0), nullptr);
    // Unlike Init, which refills the free list, Clear leaves both lists empty, even though one
    // object was in use here.
    list.Clear();
    EXPECT_EQ(list.FirstFree(), nullptr);
    EXPECT_EQ(list.FirstActive(), nullptr);
}

TEST(CAdvSoundObjectList, TheSumsGiveAClampedVolumeAndAWrappedAngle)
{
    advtest::FakeAdvServices services;
    CAdvSoundObjectList list;
    AdvSoundObject* sound = list.Alloc("voice", 4, 5);
    // Fractions are cut, not rounded: 50.9 gives 50. Volume is held to 0..100 and the angle wraps
    // into 0..359, so -361 gives 359 and 725.5 gives 725 - 720 = 5.
    const struct {
        float volume, angle;
        int32_t expectedVolume, expectedAngle;
    } cases[] = {
        {50.9f, 0, 50, 0},    {150, 359, 100, 359}, {-20, 360, 0, 0},  {0, -1, 0, 359},
        {0, -360, 0, 0},      {0, -361, 0, 359},    {0, 725.5f, 0, 5}, {100, 90, 100, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " " + std::to_string(c.angle));
        // The object carries its volume from row to row, so the order of the table matters: the
        // four rows after -20 stay at 0 and expect no call.
        const int32_t before = sound->volume;
        services.calls.clear();
        sound->channels[0].value = c.volume;
        sound->channels[4].value = c.angle;
        // Channels and tracks both feed the result: channels[1] reaches position[0] and tracks[3]
        // reaches position[2].
        sound->channels[1].value = 1.5f;
        sound->tracks[3].value = -2.0f;
        list.Update();
        EXPECT_EQ(sound->volume, c.expectedVolume);
        EXPECT_EQ(sound->angle, c.expectedAngle);
        EXPECT_EQ(sound->position[0], 1.5f);
        EXPECT_EQ(sound->position[2], -2.0f);
        // The cue is told of a volume only when it changes. The text holds the 4 and 5 given to
        // Alloc, the new volume and a fade of 0 frames, such as "SetCueVolume 4 5 50 0" for the
        // first row.
        if (c.expectedVolume == before)
            EXPECT_TRUE(services.calls.empty());
        else
            EXPECT_EQ(services.calls, std::vector<std::string>{"SetCueVolume 4 5 " + std::to_string(c.expectedVolume) + " 0"});
    }
}

}  // namespace
