/*
 * Checks how a player steps through lists of animation keys, and what the keys built for a button
 * press contain. A player refers to a set it does not own, Select picks one of the set's
 * sequences, and each Advance moves one frame. A key of n frames takes n + 1 advances to leave,
 * and most expected numbers below follow from that. At the end a sequence either loops to its
 * first key or stops on its last key and frame.
 */
#include "TZSrc/UI/UIAnimSequence.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Scene::Common::UI;

namespace {

// The builder returns a raw pointer, which is owned here. Tests keep the result in a local
// declared before the player, because the player works on the set's own keys.
std::unique_ptr<UIAnimSequenceSet> AnimPressSet()
{
    return std::unique_ptr<UIAnimSequenceSet>(
        BuildPressSequences(1.01f, 1.06f, 0.992f, 0.992f, 0.95f, 0.95f, 1.01f, 1.06f, 0.997f, 0.984f));
}

void AdvanceAnim(UIAnimSequence& player, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        player.Advance();
}

} // namespace

TEST(UIAnimSequence, KeyValuesRunFromStartToEnd)
{
    // The arguments run start x, y, end x, y, start a, b, end a, b, start and end alpha, frames.
    // So a goes from 10 to 0 in 4 frames, a step of -2.5, and is 5 at frame 2.
    const UIAnimKey key(1, 2, 3, 6, 10, 20, 0, 0, 1, 0, 4);
    EXPECT_FLOAT_EQ(key.XAt(0), 1);
    EXPECT_FLOAT_EQ(key.XAt(4), 3);
    EXPECT_FLOAT_EQ(key.YAt(4), 6);
    EXPECT_FLOAT_EQ(key.AAt(2), 5);
    EXPECT_FLOAT_EQ(key.BAt(4), 0);
    EXPECT_FLOAT_EQ(key.AlphaAt(4), 0);
    // With 0 frames there is no length to divide by, so the step has to come out as 0.
    const UIAnimKey still(1, 1, 5, 5, 1, 1, 5, 5, 1, 0, 0);
    EXPECT_FLOAT_EQ(still.dx, 0) << "a key of 0 frames has no step";
}

TEST(UIAnimSequence, WalksThroughTheSequencesAsTheirLengthsSay)
{
    struct Case {
        const char* name;
        int32_t select;
        int32_t advances;
        int32_t key;
        int32_t frame;
        bool stopped;
    };
    // The press keys last 1, 1, 3, 2 and 3 frames. Leaving the first four takes 2 + 2 + 4 + 3 = 11
    // advances, three more reach frame 3 of key 4, and the 15th stops there. The pulse returns to
    // key 0 after 54 advances, so 108 is two full rounds.
    const Case cases[] = {
        {"rest: the one key holds one frame then stops", 0, 2, 0, 1, true},
        {"pulse: 20 + 1 advances leave the first key", 3, 21, 1, 0, false},
        {"pulse: back at key 0 after 54 advances", 3, 54, 0, 0, false},
        {"pulse: loops again after 108", 3, 108, 0, 0, false},
        {"press: still running after 14", 4, 14, 4, 3, false},
        {"press: stopped after 15", 4, 15, 4, 3, true},
        {"press: nothing changes after stopping", 4, 40, 4, 3, true},
        {"fade: an empty list counts as stopped", 5, 0, 0, 0, true},
        {"fade: advancing an empty list reads nothing", 5, 3, 0, 0, true},
    };
    const auto set = AnimPressSet();
    for (const Case& c : cases) {
        // A new player for each case, so that the advances count from a fresh selection.
        UIAnimSequence player(set.get());
        player.Select(c.select);
        AdvanceAnim(player, c.advances);
        EXPECT_EQ(player.KeyIndex(), c.key) << c.name;
        EXPECT_EQ(player.Frame(), c.frame) << c.name;
        EXPECT_EQ(player.IsStopped(), c.stopped) << c.name;
    }
}

TEST(UIAnimSequence, AStoppedPressKeepsTheLastKeysEndValues)
{
    const auto set = AnimPressSet();
    UIAnimSequence player(set.get());
    player.Select(4);
    AdvanceAnim(player, 15);
    // Stopping leaves the frame at the last key's length, 3, so reading the key at the player's
    // frame gives its end values. The comparison is near rather than exact because they are
    // reached by adding float steps.
    const UIAnimKey* key = player.CurrentKey();
    ASSERT_NE(key, nullptr);
    EXPECT_NEAR(key->AlphaAt(player.Frame()), 0.0f, 1e-6f);
    EXPECT_NEAR(key->XAt(player.Frame()), 1.0f, 1e-6f);
    EXPECT_NEAR(key->AAt(player.Frame()), 1.0f, 1e-6f);
}

TEST(UIAnimSequence, AKeyOfNoFramesIsLeftOnTheFirstAdvance)
{
    UIAnimSequenceSet set;
    // The first key has 0 frames, so by the n + 1 rule a single advance leaves it and lands on
    // frame 0 of the second.
    set.Sequence0() = {UIAnimKey(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0), UIAnimKey(2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 5)};
    UIAnimSequence player(&set);
    player.Select(0);
    player.Advance();
    EXPECT_EQ(player.KeyIndex(), 1);
    EXPECT_EQ(player.Frame(), 0);
}

TEST(UIAnimSequence, AnUnknownNumberRestartsTheSelectedSequence)
{
    const auto set = AnimPressSet();
    UIAnimSequence player(set.get());
    player.Select(3);
    // 21 advances leave the first key and one more goes a frame into the second, so both key and
    // frame are away from 0 before the restart.
    AdvanceAnim(player, 22);
    ASSERT_EQ(player.KeyIndex(), 1);
    player.Select(7);
    EXPECT_EQ(player.KeyIndex(), 0);
    EXPECT_EQ(player.Frame(), 0);
    EXPECT_TRUE(player.Loops()) << "the pulse stays selected with its loop flag";
    // Compares addresses: the player hands out the set's own key, not a copy.
    EXPECT_EQ(player.CurrentKey(), &set->Sequence3()[0]);

    player.Select(4);
    AdvanceAnim(player, 15);
    ASSERT_TRUE(player.IsStopped());
    player.Select(7);
    EXPECT_FALSE(player.IsStopped()) << "a stopped press starts again";
    EXPECT_FALSE(player.Loops());
}

TEST(UIAnimSequence, APlayerWithoutASetOrSelectionIsStopped)
{
    // Two ways to have nothing to play: first no set at all, then a set whose selected list is
    // empty. Both must get through Select and Advance.
    UIAnimSequence none;
    none.Select(3);
    none.Advance();
    EXPECT_TRUE(none.IsStopped());
    EXPECT_EQ(none.CurrentKey(), nullptr);

    UIAnimSequenceSet empty;
    UIAnimSequence player(&empty);
    player.Select(0);
    player.Advance();
    EXPECT_TRUE(player.IsStopped());
}

TEST(UIAnimSequence, PressSetKeysHoldTheGivenPoints)
{
    const auto set = AnimPressSet();
    // The sizes are asserted before the lists are indexed, so a short list ends the test instead
    // of being read past its end.
    ASSERT_EQ(set->Sequence0().size(), 1u);
    ASSERT_EQ(set->Sequence3().size(), 4u);
    ASSERT_EQ(set->Sequence4().size(), 5u);
    EXPECT_TRUE(set->Sequence5().empty());
    const UIAnimKey& rise = set->Sequence3()[0];
    EXPECT_EQ(rise.frames, 20);
    EXPECT_FLOAT_EQ(rise.AAt(20), 1.01f);
    EXPECT_FLOAT_EQ(rise.BAt(20), 1.06f);
    // Frame 0 gives the key's start and frame 3, its full length, gives its end.
    const UIAnimKey& dip = set->Sequence4()[2];
    EXPECT_FLOAT_EQ(dip.XAt(0), 0.992f);
    EXPECT_FLOAT_EQ(dip.XAt(3), 0.95f);
    EXPECT_FLOAT_EQ(dip.AAt(0), 0.997f);
    EXPECT_FLOAT_EQ(dip.BAt(3), 0.984f);
    const int16_t frames[] = {1, 1, 3, 2, 3};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(set->Sequence4()[i].frames, frames[i]) << "press key " << i;
}
