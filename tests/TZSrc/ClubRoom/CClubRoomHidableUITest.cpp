// The club room's sliding edge widgets and the cost displays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

using Scene::ClubRoom::CClubRoomCostDisplay;
using Scene::ClubRoom::CClubRoomHidableUI;
using Scene::ClubRoom::GetClubRoomHideState;
using Scene::ClubRoom::UpdateHideState;

// The hide state is one global shared by all widgets, so it is reset on both sides of a test. Its
// states, as the tests walk through them: 2 shown, 3 sliding out, 0 hidden, 1 sliding in. A
// default state is shown.
class HideStateTest : public ::testing::Test {
protected:
    void SetUp() override { GetClubRoomHideState() = {}; }
    void TearDown() override { GetClubRoomHideState() = {}; }
};

TEST_F(HideStateTest, OneFrameOfTheButtonSlidesOutAndBackAtOnce)
{
    CClubRoomHidableUI ui;
    ui.side = 1;
    ui.distance = 20.0f;
    EXPECT_FLOAT_EQ(ui.GetHideVisibility(), 1.0f);
    EXPECT_FLOAT_EQ(ui.GetHideOffset(), 0.0f);
    // The press only enters state 3; the counter first moves on the next update. Two more updates
    // therefore give 2 of 6 frames: visibility 0.667 and an offset of 20 * 2 / 6 = 6.67.
    UpdateHideState(true, false);
    EXPECT_EQ(GetClubRoomHideState().state, 3);
    UpdateHideState(false, false);
    UpdateHideState(false, false);
    EXPECT_FLOAT_EQ(ui.GetHideVisibility(), 1.0f - 2.0f / 6.0f);
    EXPECT_FLOAT_EQ(ui.GetHideOffset(), 20.0f * 2.0f / 6.0f);
    // Released before the six frames end: straight into showing, from where it was.
    UpdateHideState(false, true);
    EXPECT_EQ(GetClubRoomHideState().state, 1);
    EXPECT_EQ(GetClubRoomHideState().counter, 0);
    // Sliding in takes 12 frames, twice as long as sliding out. Visibility is the counter over 12,
    // so 11 updates give 11/12 and the twelfth ends in state 2.
    for (int32_t i = 0; i < 11; ++i)
        UpdateHideState(false, false);
    EXPECT_EQ(GetClubRoomHideState().state, 1);
    EXPECT_FLOAT_EQ(ui.GetHideVisibility(), 11.0f / 12.0f);
    UpdateHideState(false, false);
    EXPECT_EQ(GetClubRoomHideState().state, 2);
}

TEST_F(HideStateTest, HeldSlidesFullyOutAndStays)
{
    CClubRoomHidableUI left;
    left.side = 0;
    left.distance = 100.0f;
    UpdateHideState(true, false);
    // One update for the press and six for the slide: the sixth reaches 6/6 and changes the state
    // to hidden.
    for (int32_t i = 0; i < 6; ++i)
        UpdateHideState(false, false);
    EXPECT_EQ(GetClubRoomHideState().state, 0);
    for (int32_t i = 0; i < 30; ++i)
        UpdateHideState(true, false); // a hidden state does not count
    EXPECT_EQ(GetClubRoomHideState().state, 0);
    EXPECT_FLOAT_EQ(left.GetHideVisibility(), 0.0f);
    EXPECT_EQ(left.GetHideAlphaMask(), 0u);
    // Side 0 moves towards negative x and side 1 towards positive x, each by its full distance
    // when hidden.
    EXPECT_FLOAT_EQ(left.GetHideOffset(), -100.0f);
    // The release starts the slide in with the counter at 0, so the widget has not moved yet.
    UpdateHideState(false, true);
    EXPECT_FLOAT_EQ(left.GetHideOffset(), -100.0f);
    // Shown: a release alone changes nothing.
    GetClubRoomHideState() = {};
    UpdateHideState(false, true);
    EXPECT_EQ(GetClubRoomHideState().state, 2);
    // The mask holds the visibility in the top byte, the alpha: 0xFF when shown, 0 when hidden.
    EXPECT_EQ(left.GetHideAlphaMask(), 0xFF000000u);
}

class CostDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (CLobbyObject& o : work.floorObjects)
            o.Init();
        for (CLobbyWallObject& o : work.wallObjects)
            o.Init();
    }
    // The pieces sit in the ClubRoomWork singleton, so the same emptying runs afterwards to keep
    // them out of later tests.
    void TearDown() override { SetUp(); }

    // Pieces of size type 7 cost 20, size type 1 cost 9.
    void Floor(int32_t index, int32_t sizeType, int32_t category = 0)
    {
        CLobbyObject& o = work.floorObjects[size_t(index)];
        o.category = category;
        o.sizeType = sizeType;
        o.SetInUse(index);
    }
    void Wall(int32_t index, int32_t id, int32_t sizeType)
    {
        CLobbyWallObject& o = work.wallObjects[size_t(index)];
        o.category = 2;
        o.id = id;
        o.sizeType = sizeType;
        o.SetInUse(index);
    }

    ClubRoomWork& work = ClubRoomWork::GetInstance();
};

TEST_F(CostDisplayTest, BrownUpToTheLimitOrangeRedPastIt)
{
    CClubRoomCostDisplay floor(work);
    floor.SetUp(0, 1440, 888, true);
    EXPECT_EQ(floor.side, 1);
    EXPECT_FLOAT_EQ(floor.distance, 20.0f);
    // 12 * 20 = 240, and the piece of size type 10 brings 247. An extra cost of 3 lands exactly on
    // the limit of 250, which still counts as within it; 4 gives 251 and the other colour.
    for (int32_t i = 1; i <= 12; ++i)
        Floor(i, 7); // 240
    Floor(13, 10);   // 7
    Floor(14, 3, 3); // a floor kind costs nothing
    floor.extraCost = 3;
    floor.Recount();
    EXPECT_EQ(floor.cost, 250);
    EXPECT_EQ(floor.GetLimit(), 250);
    EXPECT_EQ(floor.GetCostColour(), CClubRoomCostDisplay::kBrown);
    floor.extraCost = 4;
    // A changed extraCost shows in the cost, and so in the colour, only after a recount.
    floor.Recount();
    EXPECT_EQ(floor.cost, 251);
    EXPECT_EQ(floor.GetCostColour(), CClubRoomCostDisplay::kOverLimit);
}

TEST_F(CostDisplayTest, WallsLeaveTheDoorOutAndOtherKindsCountNothing)
{
    CClubRoomCostDisplay walls(work);
    walls.SetUp(1, 1440, 944, true);
    // Id 250 is the door. Counted, its size type 7 would add 20 and make 38; without it the two
    // other pieces give 9 + 9 = 18.
    Wall(0, 250, 7);
    Wall(1, 3, 1);
    Wall(2, 4, 2);
    walls.Recount();
    EXPECT_EQ(walls.cost, 18);
    EXPECT_EQ(walls.GetLimit(), 50);

    CClubRoomCostDisplay other(work);
    other.SetUp(2, 0, 0, false);
    // Values that a recount would change, to show that kind 2 leaves both the cost and the shake
    // alone.
    other.cost = 5;
    other.shakeFrame = 3;
    other.Recount();
    EXPECT_EQ(other.cost, 5);
    EXPECT_EQ(other.shakeFrame, 3);
    EXPECT_EQ(other.GetLimit(), 999);
    EXPECT_EQ(other.side, 0);
}

TEST_F(CostDisplayTest, ShakeLastsTwelveFramesAndRestarts)
{
    CClubRoomCostDisplay d(work);
    d.SetUp(0, 0, 0, false);
    // A new display shakes once from frame 0.
    std::vector<float> xs;
    // The shake has frames 0 to 11. One recount handles one frame, and after the last of them
    // shakeFrame is -1, which means no shake.
    for (int32_t i = 0; i < 13; ++i) {
        d.Recount();
        xs.push_back(d.shakeX);
    }
    EXPECT_EQ(d.shakeFrame, -1);
    EXPECT_FLOAT_EQ(xs[0], 0.0f);
    // The direction is picked as 1 or -1, so only the size of the swing can be checked.
    EXPECT_NEAR(std::abs(xs[2]), 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(xs[11], 0.0f);
    d.StartShake();
    d.Recount();
    d.Recount();
    d.Recount();
    EXPECT_EQ(d.shakeFrame, 3);
    // Starting again in mid-shake goes back to frame 0 instead of carrying on from 3.
    d.StartShake();
    EXPECT_EQ(d.shakeFrame, 0);
    d.Recount();
    EXPECT_EQ(d.shakeFrame, 1);
    EXPECT_TRUE(d.shakeSign == 1 || d.shakeSign == -1);
}

} // namespace

namespace {

class CostDisplayDrawTest : public consdraw::DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        Scene::ClubRoom::GetClubRoomHideState() = {};
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        DrawTest::TearDown();
    }
};

// The cost and limit are drawn where the display stands (right of its plates' left edge),
// not at the screen's corner; shaken, they move with the shake.
TEST_F(CostDisplayDrawTest, NumbersStandOnTheDisplayAndShakeWithIt)
{
    GAME_CETCManager::GetInstance().RegistTexture("num_UserResource.hip", consdraw::AddImage(128, 128, false), 0, -1,
                                                  0);
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    CClubRoomCostDisplay d(work);
    d.SetUp(0, 1440, 888, true);
    d.extraCost = 7;
    // A new display is already shaking, but its frame 0 has offset 0, so the first draw shows the
    // resting place.
    d.Recount();
    // Leftmost x of the sprite lists drawn since the last call. Commands must be gone once taken:
    // the shake goes right, so a leftover first draw would win the minimum and hide it. With
    // nothing drawn the result stays 1e9 and fails the upper bound.
    const auto numberLeft = [&] {
        float left = 1e9f;
        for (const consdraw::Command& c : consdraw::TakeCommands())
            if (c.id == uint32_t(QX_RC_SPRITE_LIST))
                for (const RC_SpriteListVertex& v : c.Vertices())
                    left = std::min(left, v.x);
        return left;
    };
    d.DrawAt(0.5f, 142);
    const float still = numberLeft();
    // Layout positions are drawn at two thirds: 1440 becomes 960, and 1440 + 230 becomes about
    // 1113.3.
    EXPECT_GT(still, 1440.0f * 2.0f / 3.0f);
    EXPECT_LE(still, (1440.0f + 230.0f) * 2.0f / 3.0f + 0.01f);
    d.StartShake();
    // Set after StartShake, which picks the sign itself. The third recount handles frame 2, where
    // the swing is 4.
    d.shakeSign = 1;
    d.Recount();
    d.Recount();
    d.Recount();
    d.DrawAt(0.5f, 142);
    // The numbers move by shakeX itself, so the shake is added in drawn units and not scaled by
    // two thirds.
    EXPECT_NEAR(numberLeft() - still, d.shakeX, 1e-3f);
    EXPECT_GT(d.shakeX, 0.0f);
}

} // namespace
