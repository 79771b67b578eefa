// The profile's button table: which callback one frame of keys reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileScreenTestSupport.h"
#include "TZSrc/Network/NetworkFlow.h"

namespace {

using namespace profile_screen_test;
using H = ProfileButtonHandlers;

// One frame of input and the calls expected from it, in order. pressed feeds the fresh key presses
// and held the repeating ones, so a key in held alone is not a press. A requestResult of 0 stands
// for a request still outstanding.
struct DispatchCase {
    const char* name;
    std::set<int32_t> pressed;
    std::set<int32_t> held;
    uint8_t disabled;
    int32_t requestResult;
    std::vector<std::string> calls;
};

// gtest finds this by its name and prints the case's name in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class ProfileButtonDispatch : public ::testing::TestWithParam<DispatchCase> {
protected:
    void SetUp() override { SetProfileKeySource(&keys); }
    void TearDown() override
    {
        // Both the key source and the network flow are shared by the whole program. The source
        // points at a member of this fixture, and a requestResult left at 0 would block the input
        // of the next test.
        SetProfileKeySource(nullptr);
        NetworkFlow::ResetForTests();
    }
    // Every slot set, each recording its call.
    void FillAll(H& table)
    {
        table.onDecide = [this] { calls.push_back("decide"); };
        table.onBack = [this] { calls.push_back("back"); };
        table.onKey5 = [this] { calls.push_back("start"); };
        table.onKey11 = [this] { calls.push_back("north"); };
        // Makes a recorder for one direction group. It writes the sign of the step and adds "
        // repeat" when the call is not fresh, so a held Down gives "vertical+ repeat". The name is
        // captured as a pointer, which is fine for the string literals passed here.
        const auto direction = [this](const char* name) {
            return [this, name](int16_t d, bool fresh) {
                calls.push_back(std::string(name) + (d < 0 ? "-" : "+") + (fresh ? "" : " repeat"));
            };
        };
        table.onVertical = direction("vertical");
        table.onHorizontal = direction("horizontal");
        table.onShoulder = direction("shoulder");
        // The jump callback has no fresh flag because it is reached by a press alone; the held R2
        // row expects no call at all.
        table.onJump = [this](int32_t d) { calls.push_back(d < 0 ? "jump-" : "jump+"); };
    }

    FakeKeys keys;
    std::vector<std::string> calls;
};

TEST_P(ProfileButtonDispatch, OneFrameCallsWhatItsKeysReach)
{
    const DispatchCase& c = GetParam();
    H table;
    FillAll(table);
    table.disabled = c.disabled;
    NetworkFlow::GetInstance().requestResult = c.requestResult;
    keys.triggered = c.pressed;
    keys.repeating = c.held;
    table.Dispatch();
    EXPECT_EQ(calls, c.calls);
}

// The buttons exclude each other: Start comes before Decide and Decide before Back. North also
// counts while held, and then keeps the directions from running. The direction groups do not
// exclude each other, so one frame can call all four, in the order vertical, horizontal, shoulder,
// jump; within a group, opposite keys give one call, and Up wins over Down.
INSTANTIATE_TEST_SUITE_P(
    Keys, ProfileButtonDispatch,
    ::testing::Values(
        DispatchCase{"UpAndDownTogetherGiveUpOnce", {H::kKeyUp, H::kKeyDown}, {}, 0, 1, {"vertical-"}},
        DispatchCase{"DecideBeatsBack", {H::kKeyDecide, H::kKeyBack}, {}, 0, 1, {"decide"}},
        DispatchCase{"StartBeatsDecide", {H::kKeyStart, H::kKeyDecide}, {}, 0, 1, {"start"}},
        DispatchCase{"BackAlone", {H::kKeyBack}, {}, 0, 1, {"back"}},
        DispatchCase{"NorthHeldRepeatsAndBlocksTheDirections", {}, {H::kKeyNorth, H::kKeyDown, H::kKeyLeft}, 0, 1,
                     {"north"}},
        DispatchCase{"NorthPressed", {H::kKeyNorth}, {}, 0, 1, {"north"}},
        DispatchCase{"DecideHeldIsNotAPress", {}, {H::kKeyDecide}, 0, 1, {}},
        DispatchCase{"DownRepeating", {}, {H::kKeyDown}, 0, 1, {"vertical+ repeat"}},
        DispatchCase{"EveryDirectionGroupInOneFrame", {H::kKeyDown, H::kKeyLeft, H::kKeyR1, H::kKeyL2}, {}, 0, 1,
                     {"vertical+", "horizontal-", "shoulder+", "jump-"}},
        DispatchCase{"JumpOnlyOnAPress", {}, {H::kKeyR2}, 0, 1, {}},
        DispatchCase{"JumpRight", {H::kKeyR2}, {}, 0, 1, {"jump+"}},
        DispatchCase{"DisabledCallsNothing", {H::kKeyDecide, H::kKeyDown}, {}, 1, 1, {}},
        DispatchCase{"AnOutstandingRequestCallsNothing", {H::kKeyDecide, H::kKeyDown}, {}, 0, 0, {}}),
    [](const ::testing::TestParamInfo<DispatchCase>& param) { return std::string(param.param.name); });

TEST_F(ProfileButtonDispatch, ASlotNotSetIsSkippedAndClearAllLeavesTheSwitch)
{
    H table;
    FillAll(table);
    table.onDecide = nullptr;
    keys.triggered = {H::kKeyDecide, H::kKeyBack};
    table.Dispatch();
    EXPECT_EQ(calls, std::vector<std::string>{"back"}) << "decide is not set: back is the first match";

    calls.clear();
    table.disabled = 1;
    table.ClearAll();
    EXPECT_EQ(table.disabled, 1);
    // The table is switched on again before the keys are tried. While it is disabled it calls
    // nothing anyway, so the check would pass even if ClearAll had left the slots filled.
    table.disabled = 0;
    keys.triggered = {H::kKeyStart, H::kKeyDecide, H::kKeyBack, H::kKeyNorth, H::kKeyUp, H::kKeyLeft, H::kKeyL1,
                      H::kKeyL2};
    table.Dispatch();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProfileButtonDispatch, ACallbackThatChangesTheTableLeavesTheLaterGroupsToTheNewOne)
{
    H table;
    FillAll(table);
    // A page change inside the vertical callback empties the table: the horizontal group of
    // the old page does not run.
    table.onVertical = [&](int16_t, bool) {
        calls.push_back("vertical");
        table.ClearAll();
    };
    // Both keys are fresh presses, so an unchanged table would also call the horizontal group in
    // this frame, as the row with every direction group shows.
    keys.triggered = {H::kKeyDown, H::kKeyLeft};
    table.Dispatch();
    EXPECT_EQ(calls, std::vector<std::string>{"vertical"});
}

// The flow answers the request-result word for a request it drops: a screen that waits on
// the word never loses its input to a request the flow threw away.
TEST_F(ProfileButtonDispatch, ARequestTheFlowDropsGivesTheInputBack)
{
    H table;
    FillAll(table);
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    flow.requestResult = 0;
    // A result of 1 means the flow accepted the request. The word stays at 0 meanwhile, and that
    // is what blocks the first Dispatch.
    ASSERT_EQ(NetworkFlow::PushRecordRequest(NetworkFlow::kRequestPublishProfile), 1);
    keys.triggered = {H::kKeyDecide};
    table.Dispatch();
    EXPECT_TRUE(calls.empty()) << "the request is outstanding";
    // Dropping the request has to set the word again. Nothing else changes between the two
    // Dispatch calls: the table and the pressed key stay the same.
    NetworkFlow::ClearRequests();
    table.Dispatch();
    EXPECT_EQ(calls, std::vector<std::string>{"decide"});
}

} // namespace
