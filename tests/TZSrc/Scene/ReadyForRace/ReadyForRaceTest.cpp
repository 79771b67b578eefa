// The ready-for-race developer scene's name plate: its keys in each state (one acts per
// frame), the one-frame states, the way back from the sub-list, and what it draws.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TZSrc/Scene/ReadyForRace/ReadyForRaceNamePlate.h"

namespace {

using Plate = ReadyForRaceNamePlate;

// Keys pressed this frame, and the key configuration requests.
class ScriptedKeys final : public ReadyForRacePlateInput {
public:
    // Answers for one pad alone, so a plate that asks about the wrong pad sees no keys at all.
    bool IsTrigger(int32_t pad, int32_t key) override { return pad == expectedPad && keys.count(key) != 0; }
    void OpenKeyConfig(int32_t pad) override { keyConfigPads.push_back(pad); }
    std::set<int32_t> keys;
    int32_t expectedPad = 2;
    std::vector<int32_t> keyConfigPads;
};

// One frame with these keys held down fresh.
bool Frame(Plate& plate, ScriptedKeys& input, std::set<int32_t> keys)
{
    // Replaces the whole set, so keys from the previous frame do not linger.
    input.keys = std::move(keys);
    // Passes the pad the input answers for, whatever number the plate was built with. The result
    // tells whether the plate is drawn this frame.
    return plate.Update(input.expectedPad, input);
}

TEST(ReadyForRacePlate, BrowsesTheFiveMembersWithOneKeyAFrame)
{
    Plate plate(2);
    plate.memberCount = 5;
    ScriptedKeys input;
    EXPECT_TRUE(Frame(plate, input, {Plate::kKeyLeft}));
    EXPECT_EQ(plate.cursor, 0) << "not below the first member";
    // Six presses for four possible moves: the cursor goes 0, 1, 2, 3, 4 and the last two presses
    // leave it at 4.
    for (int32_t i = 0; i < 6; ++i)
        Frame(plate, input, {Plate::kKeyRight});
    EXPECT_EQ(plate.cursor, 4) << "not past the last";
    // Left comes first in the table, so 4 becomes 3; right would have kept it at 4, and the
    // sub-list key would have changed the state.
    Frame(plate, input, {Plate::kKeyLeft, Plate::kKeyRight, Plate::kKeySubList});
    EXPECT_EQ(plate.cursor, 3) << "only the first key of the table acts";
    EXPECT_EQ(plate.state, Plate::kBrowse);
    Frame(plate, input, {Plate::kKeyKeyConfig});
    EXPECT_EQ(input.keyConfigPads, std::vector<int32_t>{2});
    input.expectedPad = 1;   // another pad's presses
    // Called directly, because Frame would pass expectedPad and the two pads would agree again.
    plate.Update(2, input);
    EXPECT_EQ(plate.cursor, 3);
}

TEST(ReadyForRacePlate, DecidingTakesAFrameAndThenItIsDone)
{
    Plate plate(0);
    plate.memberCount = 5;
    ScriptedKeys input;
    // The decide key is handled apart from the one-key rule, after the move, so the decision is
    // taken on member 1.
    EXPECT_TRUE(Frame(plate, input, {Plate::kKeyRight, Plate::kKeyDecide}));
    EXPECT_EQ(plate.cursor, 1) << "a move and the decide in the same frame";
    EXPECT_EQ(plate.state, Plate::kDecided);
    EXPECT_EQ(plate.previousState, Plate::kBrowse) << "the decide leaves the previous state";
    EXPECT_FALSE(Frame(plate, input, {})) << "nothing drawn in the decided frame";
    EXPECT_EQ(plate.state, Plate::kDone);
    EXPECT_EQ(plate.previousState, Plate::kDecided);
    // The plate is drawn again once done, although its keys are dead.
    EXPECT_TRUE(Frame(plate, input, {Plate::kKeyRight, Plate::kKeyDecide}));
    EXPECT_EQ(plate.state, Plate::kDone);
    EXPECT_EQ(plate.cursor, 1) << "done: no key acts";

    Plate started(1, 1);
    EXPECT_EQ(started.state, Plate::kDone) << "a plate started done";
}

TEST(ReadyForRacePlate, TheSubListAndTheWayBackTwice)
{
    Plate plate(0);
    plate.memberCount = 5;
    ScriptedKeys input;
    // Moves off member 0 first, so that the cursor's reset on entering the sub-list can be seen.
    Frame(plate, input, {Plate::kKeyRight});
    Frame(plate, input, {Plate::kKeySubList});
    EXPECT_EQ(plate.state, Plate::kSubList);
    EXPECT_EQ(plate.cursor, 0);
    Frame(plate, input, {Plate::kKeyDown});
    EXPECT_EQ(plate.cursor, 0) << "an empty sub-list keeps the cursor at 0";
    Frame(plate, input, {Plate::kKeyUp});
    EXPECT_EQ(plate.cursor, 0);
    // With three entries the cursor stops at 2: the three presses give 1, 2, 2.
    plate.subCount = 3;
    Frame(plate, input, {Plate::kKeyDown});
    Frame(plate, input, {Plate::kKeyDown});
    Frame(plate, input, {Plate::kKeyDown});
    EXPECT_EQ(plate.cursor, 2);

    // The second round shows that the first trip back left nothing behind that would block
    // another.
    for (int32_t round = 0; round < 2; ++round) {
        Frame(plate, input, {Plate::kKeyDecide});
        ASSERT_EQ(plate.state, Plate::kBackFromSubList) << round;
        // The way back lasts one undrawn frame, and that same update already switches to browsing.
        EXPECT_FALSE(Frame(plate, input, {})) << round;
        EXPECT_EQ(plate.state, Plate::kBrowse) << "back to browsing, round " << round;
        EXPECT_EQ(plate.cursor, 0);
        EXPECT_EQ(plate.previousState, Plate::kBackFromSubList);
        // Returns to the sub-list, where the next round's decide has to start.
        Frame(plate, input, {Plate::kKeySubList});
        ASSERT_EQ(plate.state, Plate::kSubList);
    }
}

} // namespace
