/*
 * Checks the query functions that game and menu code use to read keys. A query passes through
 * several gates: the exclusive name on top of a stack, the input lock and the override, and then
 * the choice of pad, which may depend on the registered GAME_InputServices. That registration is a
 * global pointer to an object local to the test, so each test that sets it puts null back before
 * the object dies. The later tests cover the button assignments and the debug print task.
 */
#include "zel/configuration/GAME_KeyDefaults.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "QXLib/System/QX_Report.h"

#include "KeyControlerTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using input_test::KeyControlerTest;
namespace pi = plat::input;

// Fills the fixed-size name field without writing a terminator; a longer text is cut at the
// field's size.
UIExclusiveName NameRecord(const char* text)
{
    UIExclusiveName r;
    std::memcpy(r.name, text, std::min(std::strlen(text), sizeof r.name));
    return r;
}

TEST_F(KeyControlerTest, QueriesAnswerOnlyTheExclusiveNamesOwner)
{
    Pad(1, pi::kPadA);
    Frame();
    EXPECT_TRUE(IsKeyPress(1, GAME_BUTTON_A, ""));
    // A null name counts as the empty one, and the empty one is answered while no name is pushed.
    EXPECT_TRUE(IsKeyPress(1, GAME_BUTTON_A, nullptr));
    EXPECT_TRUE(IsKeyTrigger(1, GAME_BUTTON_A, ""));

    PushUIExclusiveName(NameRecord("Popup"));
    EXPECT_STREQ(GetTopUIExclusiveName(), "Popup");
    EXPECT_FALSE(IsKeyPress(1, GAME_BUTTON_A, ""));
    EXPECT_TRUE(IsKeyPress(1, GAME_BUTTON_A, "Popup"));

    // The lock comes before the names: even the owner on top gets no answer.
    SetUIInputLocked(1);
    EXPECT_FALSE(IsKeyPress(1, GAME_BUTTON_A, "Popup"));
    SetUIInputLocked(0);

    // The override outranks the stack without changing it, so "Popup" is the top again once it is
    // cleared.
    SetUIExclusiveOverride("Keyboard");
    EXPECT_FALSE(IsKeyPress(1, GAME_BUTTON_A, "Popup"));
    EXPECT_TRUE(IsKeyPress(1, GAME_BUTTON_A, "Keyboard"));
    ClearUIExclusiveOverride();

    PushUIExclusiveName(NameRecord("Other"));
    PushUIExclusiveName(NameRecord("Popup"));
    // The stack is now Popup, Other, Popup. Removing both leaves "Other"; removing just the newest
    // would leave the same top, and the older one would come back after "Other" goes.
    RemoveUIExclusiveName("Popup");   // every entry of that name
    EXPECT_STREQ(GetTopUIExclusiveName(), "Other");
    RemoveUIExclusiveName("");
    RemoveUIExclusiveName(nullptr);
    RemoveUIExclusiveName("Other");
    EXPECT_STREQ(GetTopUIExclusiveName(), "");
    EXPECT_TRUE(IsKeyPress(1, GAME_BUTTON_A, ""));
}

TEST_F(KeyControlerTest, QueriesReachTheMenuPadAndNamePadsThroughTheGameState)
{
    struct MenuPadOne : GAME_InputServices {
        int32_t GetMenuPad() override { return 1; }
    } services;
    Pad(1, pi::kPadB);
    Frame();
    EXPECT_FALSE(IsKeyPress(GAME_MENU_PAD, GAME_BUTTON_B, ""));   // default menu pad is 0
    GAME_SetInputServices(&services);
    EXPECT_TRUE(IsKeyPress(GAME_MENU_PAD, GAME_BUTTON_B, ""));
    // The cancel button is an alias that B answers to here.
    EXPECT_TRUE(IsKeyPress(GAME_MENU_PAD, GAME_BUTTON_CANCEL, ""));
    EXPECT_FALSE(IsKeyPress(-1, GAME_BUTTON_B, ""));
    // Pad 0 holds nothing, so reading it in place of pad 7 gives false although pad 1 holds B.
    EXPECT_FALSE(IsKeyPress(7, GAME_BUTTON_B, ""));               // high pads read pad 0

    int32_t dc[2], sb[2], face[4], shoulder[4], dirs[4];
    // The first value is decide and the second cancel. No pad is passed: the answer comes from the
    // menu pad, here pad 1.
    GetDecideCancelTriggers("", dc);
    EXPECT_EQ(dc[0], 0);
    EXPECT_EQ(dc[1], 1);
    GetFaceButtonTriggers(face);
    EXPECT_EQ(face[0], 0);
    EXPECT_EQ(face[1], 1);   // B

    PushUIExclusiveName(NameRecord("Menu"));
    GetFaceButtonTriggers(face);
    EXPECT_EQ(face[1], 0);   // face buttons answer only while no name is pushed
    // No Frame has run since B was pressed, so it still counts as a new press.
    GetDecideCancelTriggers("Menu", dc);
    EXPECT_EQ(dc[1], 1);
    RemoveUIExclusiveName("Menu");

    pi::PadState s;
    s.buttons = pi::kPadStart | pi::kPadRightShoulder | pi::kPadDpadLeft;
    // A pull of 200 is enough for the analogue trigger to count as a pressed button.
    s.leftTrigger = 200;
    pi::SetHeadlessPad(1, s);
    Frame();
    GetStartBackTriggers("", sb);
    EXPECT_EQ(sb[0], 1);
    EXPECT_EQ(sb[1], 0);
    GetShoulderTriggers("", shoulder);   // RT, RB, LT, LB
    EXPECT_EQ(shoulder[0], 0);
    EXPECT_EQ(shoulder[1], 1);
    EXPECT_EQ(shoulder[2], 1);
    EXPECT_EQ(shoulder[3], 0);
    GetDirectionRepeats("", dirs);       // right, left, down, up
    EXPECT_EQ(dirs[0], 0);
    EXPECT_EQ(dirs[1], 1);
    GetDirectionRepeats("someone else", dirs);
    EXPECT_EQ(dirs[1], 0);
    GAME_SetInputServices(nullptr);
}

TEST_F(KeyControlerTest, KeyReleaseIncludesTheKeyboardLink)
{
    Key('J', true);
    Frame();
    EXPECT_FALSE(IsKeyRelease(0, GAME_BUTTON_X, ""));
    Key('J', false);
    Frame();
    EXPECT_TRUE(IsKeyRelease(0, GAME_BUTTON_X, ""));
    EXPECT_FALSE(IsKeyRelease(1, GAME_BUTTON_X, ""));
    Frame();
    EXPECT_FALSE(IsKeyRelease(0, GAME_BUTTON_X, ""));
    Pad(1, pi::kPadA);
    // The loop ends on the twelfth frame of holding A, which is when the first repeat after the
    // press falls.
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_TRUE(IsKeyRepeat(1, GAME_BUTTON_A, ""));
}

struct FakeState : GAME_InputServices {
    bool online = false, network = false, mode6 = false;
    int32_t ownPad = 0, current = 2, mode = 0, claimed = -9;
    uint8_t row[32] = {};
    uint8_t keys[32] = {};
    bool IsOnlineBattle() override { return online; }
    bool IsOwnPad(int32_t pad) override { return pad == ownPad; }
    bool IsNetworkGameMode() override { return network; }
    bool IsMatchMode6() override { return mode6; }
    bool ClaimsPad(int32_t pad) override { return pad == claimed; }
    int32_t GetMode() override { return mode; }
    int32_t GetCurrentPad() override { return current; }
    const uint8_t* GetPadKeyRow(int32_t) override { return row; }
    const uint8_t* GetActionKeySet() override { return keys; }
};

TEST(ResolveQueryPad, FollowsOnlineAndLegacyMenuState)
{
    FakeState s;
    GAME_SetInputServices(&s);
    EXPECT_EQ(ResolveQueryPad(1), 1);
    s.online = true;
    EXPECT_EQ(ResolveQueryPad(1), -1);   // another machine's pad
    EXPECT_EQ(ResolveQueryPad(0), 0);    // our own
    s.online = false;
    s.network = true;
    EXPECT_EQ(ResolveQueryPad(0), -1);
    s.network = false;
    s.mode6 = true;
    s.claimed = 1;
    // Pad 1 is claimed, so the query is redirected to the current pad, which is 2.
    EXPECT_EQ(ResolveQueryPad(1), 2);    // the legacy menu takes it for the current pad
    s.claimed = -9;
    // With nothing claimed, mode 7 lets only the current pad through: 1 is refused and 2 stays.
    s.mode = 7;
    EXPECT_EQ(ResolveQueryPad(1), -1);
    EXPECT_EQ(ResolveQueryPad(2), 2);
    // Mode is still 7, so this shows that it counts only together with mode6.
    s.mode6 = false;
    EXPECT_EQ(ResolveQueryPad(1), 1);
    GAME_SetInputServices(nullptr);
}

TEST(AssignedBits, ReadSavedSettingsOrTheDefaults)
{
    FakeState s;
    // The defaults are copied before being changed, so the built-in tables stay intact for the
    // calls with pad -1.
    std::memcpy(s.row, GAME_DefaultPadKeyRow, 32);
    std::memcpy(s.keys, GAME_DefaultActionKeySet, 32);
    s.row[2] = 0;      // pad group 2 unassigned
    s.keys[7] = 255;   // key group 3 unassigned
    GAME_SetInputServices(&s);
    const int32_t groups[] = {0, 1, 2, 3, 4, 5, 40, -3};
    // Group g gives bit 12 + g. Groups 0, 1, 3, 4 and 5 remain, which is binary 111011 or 0x3B; 40
    // and -3 are ignored.
    EXPECT_EQ(GetPadAssignedBits(1, groups), 0x3Bu << 12);
    EXPECT_EQ(GetPadAssignedBits(-1, groups), 0x3Fu << 12);   // the built-in row
    const int32_t keyPositions[] = {4, 5, 6, 7, 8, 9, 12};
    // Key positions 4 to 9 stand for groups 0 to 5. Position 7 is unassigned, which drops group 3
    // and leaves 0x37; position 12 adds nothing.
    EXPECT_EQ(GetKeyAssignedBits(1, keyPositions), 0x37u << 12);
    EXPECT_EQ(GetKeyAssignedBits(-1, keyPositions), 0x3Fu << 12);
    // The second argument picks the source: 0 joins both, 1 is the pad and 2 the keyboard. Group 2
    // is bit 14.
    EXPECT_EQ(GetAssignedBits(1, 0, 2), 1u << 14);   // keyboard still has group 2
    EXPECT_EQ(GetAssignedBits(1, 1, 2), 0u);
    EXPECT_EQ(GetAssignedBits(1, 2, 3), 0u);
    EXPECT_EQ(GetAssignedBits(1, 1, 3), 1u << 15);
    EXPECT_EQ(GetAssignedBits(1, 0, 6), 0u);
    s.online = true;   // another machine's pad reads the built-in settings
    // The saved row still has group 2 unassigned, so getting bit 14 proves that the built-in row
    // was read.
    EXPECT_EQ(GetAssignedBits(1, 1, 2), 1u << 14);
    GAME_SetInputServices(nullptr);
}

TEST_F(KeyControlerTest, DebugPrintShowsPadZeroWords)
{
    setenv("FERROLUNE_INPUT_DEBUG", "1", 1);
    ASSERT_EQ(GAME_InputStartup::AddInputDebugPrint(*tasks_), 1);
    // The variable is read when the task is added, so clearing it here does not stop the print
    // that is already running; a further call just adds none.
    unsetenv("FERROLUNE_INPUT_DEBUG");
    EXPECT_EQ(GAME_InputStartup::AddInputDebugPrint(*tasks_), 0);
    testing::internal::CaptureStderr();
    Pad(0, pi::kPadA);
    Frame();
    Frame();   // unchanged: nothing new
    const std::string out = testing::internal::GetCapturedStderr();
    // One press of A shows as bit 15 (0x8000) in the battle word and bit 13 (0x2000) in the option
    // word. Exactly one line is expected, although two frames ran.
    EXPECT_EQ(out, "pad 0: battle 0x0008000 option 0x0002000 keyboard action 0x0000000 menu 0x0000000\n");
}

} // namespace
