/*
 * Checks small rules of the consumer layer: a rate test, a pulse value, which pad may pause, the
 * input lock, the room match list and the setup of the virtual controllers. The first two are
 * functions run against tables of inputs. For the pause search the fixture itself takes the place
 * of the key controllers, the network status and the network control, and the tests steer it
 * through its fields. Much of the tested state is global, so the two fixtures save what they
 * change and put it back afterwards.
 */
#include "TZSrc/Scene/Consumer/CInputInfo.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Consumer/RoomMatchState.h"

#include "QXLib/Input/KeyControllerAccess.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Network/NetworkFlowStatus.h"

#include <gtest/gtest.h>

namespace {

// Both counts are raised by 10, and (part + 10) * 100 / (total + 10) must be at most 85. With 90
// and 75 that is 85 * 100 / 100 = 85, which passes; 76 gives 86 and fails. A total of -10 would
// divide by zero and gives 0 instead. INT32_MAX needs arithmetic wider than 32 bits.
TEST(ConsumerHelpers, RateTestUsesIntegerPercentOfTheShiftedCounts)
{
    struct Case {
        int32_t total, part, expected;
    } const cases[] = {
        {0, 0, 0},       // 10 * 100 / 10 = 100
        {90, 76, 0},     // 86
        {90, 75, 1},     // 85
        {90, 0, 1},      // 10
        {-10, 5, 0},     // nothing to divide by
        {INT32_MAX, INT32_MAX, 0},   // 100, without overflow
        {INT32_MAX, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRateAtMost85Percent(c.total, c.part), c.expected) << c.total << ", " << c.part;
}

// The level moves 70 percent of the way to a target that grows by 20 every 30 frames: at 31 the
// target is 20, so 0 becomes 14; at 271 it is 180, so 100 becomes 30 + 126 = 156. The counter goes
// up by 1 and is not wrapped itself: 600 becomes 601.
TEST(ConsumerHelpers, PulseSteppsItsTargetEveryThirtyFramesOfTheCycle)
{
    struct Case {
        int32_t counter;
        float level;
        float expected;
    } const cases[] = {
        {0, 0.0f, 0.0f},
        {30, 0.0f, 0.0f},      // "above 30" only from 31
        {31, 0.0f, 14.0f},     // target 20
        {299, 0.0f, 126.0f},   // target 180
        {271, 100.0f, 156.0f}, // 100 * 0.3 + 180 * 0.7
        {600, 50.0f, 15.0f},   // the cycle restarts at 300
    };
    for (const Case& c : cases) {
        int32_t counter = c.counter;
        float level = c.level;
        UpdatePulseLevel(&counter, &level);
        EXPECT_NEAR(level, c.expected, 1e-3f) << c.counter;
        EXPECT_EQ(counter, c.counter + 1);
    }
}

// Four option key controllers whose pause bit the tests set, a session and an online test.
class PauseRequest : public ::testing::Test, public IKeyControllerAccess, public INetworkFlowStatus,
                     public INetworkControl {
protected:
    void SetUp() override
    {
        SetKeyControllerAccess(this);
        SetNetworkFlowStatus(this);
        SetNetworkControl(this);
        GameState* game = GetGameState();
        for (int32_t seat = 0; seat < 4; ++seat) {
            savedPads_[seat] = game->pads[seat];
            savedFlags_[seat] = game->GetPlayerChara(seat)->settings[3];
            // Seats and pads run in opposite order, so a search that mixed up the two would return
            // the wrong number.
            game->pads[seat] = 3 - seat;   // seat 0 plays on pad 3 ...
            game->GetPlayerChara(seat)->settings[3] = 1;
        }
    }
    void TearDown() override
    {
        GameState* game = GetGameState();
        for (int32_t seat = 0; seat < 4; ++seat) {
            game->pads[seat] = savedPads_[seat];
            game->GetPlayerChara(seat)->settings[3] = savedFlags_[seat];
        }
        // The fixture registered itself, so the pointers have to be cleared before it is
        // destroyed.
        SetKeyControllerAccess(nullptr);
        SetNetworkFlowStatus(nullptr);
        SetNetworkControl(nullptr);
    }

    GAME_KeyControler* GetBattleKeyControler(int32_t) override { return nullptr; }
    GAME_KeyControler* GetSystemKeyControler(int32_t) override { return nullptr; }
    GAME_KeyControler* GetOptionKeyControler(int32_t pad) override
    {
        return pad >= 0 && pad < 4 ? &keys_[pad] : nullptr;
    }
    void SetCode(GAME_KeyControler*, int32_t, int32_t) override {}
    int32_t GetPadSettingCode(int32_t) override { return 32; }
    bool IsPadConnected(int32_t) override { return true; }

    bool IsInProgress() override { return online_; }

    NetSession* GetSession() override { return hasSession_ ? &session_ : nullptr; }
    int32_t SetData_JoinSlot(uint64_t, bool, const uint8_t*) override { return -1; }
    int32_t SetData_LeaveSlot(int32_t) override { return 0; }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t) override {}

    // Indexed by pad and not by seat: seat 0 reads keys_[3].
    GAME_KeyControler keys_[4];
    bool online_ = false;
    bool hasSession_ = true;
    NetSession session_;
    int32_t savedPads_[4] = {};
    int32_t savedFlags_[4] = {};
};

TEST_F(PauseRequest, TheFirstSeatInOrderWhosePadAsksAndWhoseFlagIsSetPauses)
{
    EXPECT_EQ(FindPauseRequestPad(), -1);
    keys_[1].triggerBits = 0x1000000;   // seat 2's pad
    keys_[0].triggerBits = 0x1000000;   // seat 3's pad
    // Both ask, and seat 2 comes before seat 3, so its pad 1 is returned although pad 0 has the
    // lower number.
    EXPECT_EQ(FindPauseRequestPad(), 1);
    // Seat 2's character entry without its flag word: seat 3 asks next.
    GetGameState()->GetPlayerChara(2)->settings[3] = 0;
    EXPECT_EQ(FindPauseRequestPad(), 0);
    // Other buttons do not ask.
    keys_[0].triggerBits = 0x0FFFFFF;
    EXPECT_EQ(FindPauseRequestPad(), -1);
}

// The low four bits of matchState decide: 0x21 counts as 1 and is refused, 0x12 counts as 2 and
// lets seat 0 pause.
TEST_F(PauseRequest, OnlineNobodyPausesBeforeTheMatchRuns)
{
    keys_[3].triggerBits = 0x1000000;   // seat 0
    online_ = true;
    struct Case {
        int32_t state;
        bool session;
        int32_t expected;
    } const cases[] = {
        {0, true, -1}, {1, true, -1}, {0x21, true, -1},   // only the low four bits count
        {2, true, 3},  {0x12, true, 3}, {2, false, -1},   // no session: no running match
    };
    for (const Case& c : cases) {
        session_.matchState = c.state;
        hasSession_ = c.session;
        EXPECT_EQ(FindPauseRequestPad(), c.expected) << c.state << " " << c.session;
    }
    // Offline the session plays no part: the last case left it out and matchState is 0, yet seat
    // 0's pad 3 is returned.
    online_ = false;
    session_.matchState = 0;
    EXPECT_EQ(FindPauseRequestPad(), 3);
}

TEST(ConsumerState, TheInputLockClosesEveryPadQueryAndPadLostClears)
{
    ConsLayerState& state = ConsLayerState::GetInstance();
    ResetUIExclusiveNames();
    EXPECT_TRUE(IsUIInputOpenFor(""));
    state.inputLock = 1;
    EXPECT_FALSE(IsUIInputOpenFor(""));
    EXPECT_EQ(IsUIInputLocked(), 1);
    // Resetting the names also lifts the lock.
    ResetUIExclusiveNames();
    EXPECT_EQ(state.inputLock, 0);
    EXPECT_TRUE(IsUIInputOpenFor(""));

    state.padLost[0] = state.padLost[3] = 1;
    state.ClearPadLost();
    for (int32_t lost : state.padLost)
        EXPECT_EQ(lost, 0);
}

class RoomMatch : public ::testing::Test {
protected:
    // The state is one shared object, so it is copied whole before a test and copied back after
    // it.
    void SetUp() override { saved_ = RoomMatchState::GetInstance(); }
    void TearDown() override { RoomMatchState::GetInstance() = saved_; }
    RoomMatchState saved_{};
};

TEST_F(RoomMatch, FourPressesOfTheViewButtonReturnToTheListAtItsTop)
{
    RoomMatchState& s = RoomMatchState::GetInstance();
    s.Init(7);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.listShown, 1);
    s.topRow = 5;
    // Picks the call by what is shown. RestartCycle leaves the list with both stages at 1,
    // StepCycle then clears stageA and next stageB, and the fourth press shows the list again.
    // Before that press topRow is set to 3, to show that it too goes back to 0.
    const auto press = [&s] { s.listShown ? s.RestartCycle() : s.StepCycle(); };
    press();
    EXPECT_EQ((std::vector<int32_t>{s.listShown, s.stageA, s.stageB, s.topRow}), (std::vector<int32_t>{0, 1, 1, 0}));
    press();
    EXPECT_EQ((std::vector<int32_t>{s.listShown, s.stageA, s.stageB}), (std::vector<int32_t>{0, 0, 1}));
    press();
    EXPECT_EQ((std::vector<int32_t>{s.listShown, s.stageA, s.stageB}), (std::vector<int32_t>{0, 0, 0}));
    s.topRow = 3;
    press();
    EXPECT_EQ(s.listShown, 1);
    EXPECT_EQ(s.topRow, 0);

    ZeroTwoWords(s);
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(s.listShown, 0);
    s.Init(0);
    EXPECT_EQ(s.listShown, 0);
}

// Fourteen rows fit, so the last top row is entries - 14 but not below 0: 15 entries give 1, 20
// give 6. The 40 calls are more than any case needs, which tests the stop at both ends.
TEST_F(RoomMatch, ScrollingStopsAtTheTopAndWhereTheLastRowShows)
{
    RoomMatchState& s = RoomMatchState::GetInstance();
    struct Case {
        int32_t entries;
        int32_t lastTop;
    } const cases[] = {{0, 0}, {14, 0}, {15, 1}, {20, 6}};
    for (const Case& c : cases) {
        s.Init(1);
        for (int i = 0; i < 40; ++i)
            s.ScrollDown(c.entries);
        EXPECT_EQ(s.topRow, c.lastTop) << c.entries << " entries";
        for (int i = 0; i < 40; ++i)
            s.ScrollUp();
        EXPECT_EQ(s.topRow, 0);
    }
}

TEST(InputInfo, ControllersAreMadeOnceResetAndNumbered)
{
    CInputInfo info;
    // Filled with other values first, so the zeros checked below must come from Init.
    info.playerWordA[2] = 9;
    info.bufferB[1][79] = 4;
    info.Init();
    EXPECT_EQ(info.playerWordA[2], 0);
    EXPECT_EQ(info.bufferB[1][79], 0);
    CVirtualController* first[4];
    for (int32_t p = 0; p < 4; ++p) {
        first[p] = info.GetController(p);
        ASSERT_NE(first[p], nullptr);
        const CVirtualController::Impl* s = first[p]->GetImpl();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->enabled, 1);
        EXPECT_EQ(s->playerIndex, p);
        EXPECT_EQ(s->centreX, 640);
        EXPECT_EQ(s->centreY, 384);
        EXPECT_EQ(s->extent, 144);
        EXPECT_EQ(s->buttons[5].scale, 1.0f);
        EXPECT_EQ(s->mode, 5);
    }
    // A second Init must keep the four controllers, or pointers taken earlier would no longer
    // match.
    info.Init();
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(info.GetController(p), first[p]);
    EXPECT_EQ(info.GetController(4), nullptr);
    EXPECT_EQ(info.GetController(-1), nullptr);
}

} // namespace
