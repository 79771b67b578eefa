/*
 * Drives the key controllers with simulated pads and keys and checks what they answer frame by
 * frame. Input set through Pad or Key is seen only after the next Frame, which updates the
 * controllers. Each pad has a battle and an option controller, and the keyboard has two system
 * controllers, 0 with the menu keys and 1 with the action keys. Pad 0's controllers also consult
 * the keyboard ones when queried, so several tests compare pad 0 with pad 1.
 */
#include "zel/configuration/GAME_KeyDefaults.h"

#include "KeyControlerTestSupport.h"

#include <vector>

namespace {

using input_test::KeyControlerTest;
namespace pi = plat::input;

TEST_F(KeyControlerTest, StartUpMakesTheControllerSetWithItsCodes)
{
    QX_CInputManager& m = QX_CInputManager::GetInstance();
    EXPECT_EQ(m.GetCount(), 5);
    EXPECT_EQ(m.keyboard, m.GetDevice(0));
    EXPECT_EQ(m.firstKind2, m.GetDevice(0));
    // The keyboard is device 0, so pad n is device n + 1; an index and a pad number are never
    // interchangeable here.
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(m.pads[n], m.GetDevice(n + 1));
        EXPECT_EQ(Battle(n)->priority, QX_TASKPRI_BATTLE_KEY + uint32_t(n));
        EXPECT_EQ(Option(n)->priority, QX_TASKPRI_OPTION_KEY + uint32_t(n));
        EXPECT_EQ(Battle(n)->padNumber, n);
        EXPECT_EQ(Battle(n)->deviceIndex, n + 1);
    }
    EXPECT_EQ(System(1)->priority, QX_TASKPRI_SYSTEM_KEY + 1);

    // Battle codes from the built-in pad row, option codes fixed, system codes from the key sets.
    const std::vector<int32_t> battle = {33, 34, 35, 36, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3, 1, 0,
                                         5,  4,  32, 32, 32, 32, 10, 11, 8, 9};
    const std::vector<int32_t> option = {33, 34, 35, 36, -1, -1, -1, -1, 39, 38, 37, 40, 2, 0, 3, 1,
                                         5,  4,  7,  6,  11, 10, 6,  7,  8,  9};
    const std::vector<int32_t> action = {22, 3, 18, 0, -1, -1, -1, -1, -1, -1, -1, -1, 9, 8, 11, 10,
                                         4,  16, 2, 25, -1, -1, -1, -1, 67, -1};
    const std::vector<int32_t> menu = {22, 3, 18, 0, -1, -1, -1, -1, -1, -1, -1, -1, 9, 11, 8, 10,
                                       4,  16, 2, 25, 57, -1, -1, -1, 67, -1};
    // The position in a list is the bit it sets and the value is the physical code, with -1 for
    // none. Code 0 of a pad stands at position 15 for battle and at 13 for options, so one button
    // sets different bits in the two. Among the key codes, letters count from A = 0: 22, 3, 18, 0
    // are W, D, S, A for up, right, down, left.
    EXPECT_EQ(Battle(2)->codes, battle);
    EXPECT_EQ(Option(2)->codes, option);
    EXPECT_EQ(System(1)->codes, action);
    EXPECT_EQ(System(0)->codes, menu);
}

TEST_F(KeyControlerTest, HoldingRepeatsOnFrames1_12_16_20)
{
    std::vector<int> repeats;
    Pad(1, pi::kPadA);
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        if (Option(1)->IsRepeat(GAME_BUTTON_A))
            repeats.push_back(frame);
    }
    // The press itself counts as the first repeat, the next comes at a hold count of 12, and then
    // one every 4 frames.
    EXPECT_EQ(repeats, (std::vector<int>{1, 12, 16, 20}));
    EXPECT_EQ(Option(1)->GetHoldCount(), 20u);
}

TEST_F(KeyControlerTest, ASecondButtonRestartsTheRepeatTiming)
{
    Pad(1, pi::kPadA);
    std::vector<int> repeats;
    for (int frame = 1; frame <= 24; ++frame) {
        // B changes the button word on frame 11, so the hold count starts again at 1 there. A is
        // not newly pressed and gives no repeat on that frame; it repeats when the count reaches
        // 12, on frame 22. The next would be frame 26, after the loop ends.
        if (frame == 11)
            Pad(1, pi::kPadA | pi::kPadB);
        Frame();
        if (Option(1)->IsRepeat(GAME_BUTTON_A))
            repeats.push_back(frame);
    }
    EXPECT_EQ(repeats, (std::vector<int>{1, 22}));
}

TEST_F(KeyControlerTest, RepeatMaskUsesItsOwnDelayAndInterval)
{
    Pad(1, pi::kPadA);
    std::vector<int> repeats;
    for (int frame = 1; frame <= 12; ++frame) {
        Frame();
        if (Option(1)->IsRepeatMask(1u << 13, 5, 3))
            repeats.push_back(frame);
        // An interval of 0 must give no repeats after the press. Frame 1 is left out of this check
        // because the press itself may answer there.
        EXPECT_FALSE(Option(1)->IsRepeatMask(1u << 13, 5, 0) && frame > 1);
    }
    // With delay 5 and interval 3, the first repeat after the press comes at 5 + 3 = 8 and the
    // next at 11.
    EXPECT_EQ(repeats, (std::vector<int>{1, 8, 11}));
}

TEST_F(KeyControlerTest, OppositeKeysCancelOnTheKeyboardOnly)
{
    Key('W', true);
    Key('S', true);
    Key('A', true);
    Frame();
    EXPECT_FALSE(System(0)->IsPress(GAME_BUTTON_UP));
    EXPECT_FALSE(System(0)->IsPress(GAME_BUTTON_DOWN));
    EXPECT_TRUE(System(0)->IsPress(GAME_BUTTON_LEFT));
    Key('D', true);
    Frame();
    // The low four bits are the directions. W and S are still held, so both pairs now cancel, in
    // the raw device bits as well as in the button word.
    EXPECT_EQ(System(0)->GetButtonWord() & 0xFu, 0u);
    EXPECT_EQ(System(0)->deviceBits & 0xFu, 0u);

    // A pad's D-pad and stick together may set both.
    Pad(1, pi::kPadDpadUp, 0, -20000);
    Frame();
    EXPECT_TRUE(Option(1)->IsPress(GAME_BUTTON_UP));
    EXPECT_TRUE(Option(1)->IsPress(GAME_BUTTON_DOWN));
}

TEST_F(KeyControlerTest, OnlyPadZeroSeesTheKeyboard)
{
    Key('J', true);   // action and menu position 4: bit 12
    Key('L', true);   // menu position 5 (bit 13), action position 6 (bit 14)
    Frame();
    EXPECT_TRUE(Option(0)->IsPress(GAME_BUTTON_X));
    EXPECT_TRUE(Option(0)->IsPress(GAME_BUTTON_A));   // menus read the menu keys
    EXPECT_FALSE(Option(0)->IsPress(GAME_BUTTON_Y));
    EXPECT_TRUE(Battle(0)->IsPress(GAME_BUTTON_X));
    EXPECT_TRUE(Battle(0)->IsPress(GAME_BUTTON_Y));   // battle reads the action keys
    EXPECT_FALSE(Battle(0)->IsPress(GAME_BUTTON_A));
    EXPECT_TRUE(Option(0)->IsTrigger(GAME_BUTTON_X));
    // The keyboard is consulted at query time and not merged into the pad's word, so code reading
    // the word directly misses keys.
    EXPECT_EQ(Option(0)->GetButtonWord(), 0u);         // the pad's own word is untouched
    for (int n = 1; n < 4; ++n) {
        EXPECT_FALSE(Option(n)->IsPress(GAME_BUTTON_X)) << n;
        EXPECT_FALSE(Battle(n)->IsPress(GAME_BUTTON_X)) << n;
    }
    EXPECT_TRUE(Option(0)->IsConnected());   // the keyboard counts for pad 0
    EXPECT_FALSE(Option(1)->IsConnected());
    Key('J', false);
    Frame();
    // The release comes through the keyboard link too, although pad 0's own word never changed.
    EXPECT_TRUE(Option(0)->IsRelease(GAME_BUTTON_X));
    EXPECT_FALSE(Option(1)->IsRelease(GAME_BUTTON_X));
}

TEST_F(KeyControlerTest, ButtonNumberAliasesAndEmptyNumbers)
{
    // Everything held at once.
    pi::PadState s;
    s.buttons = 0xF3FF;
    s.leftTrigger = s.rightTrigger = 255;
    // The right stick can point only one way on each axis, here up and right, which is why 22 and
    // 23 are the exceptions below.
    s.thumbRY = 20000;
    s.thumbRX = 20000;
    pi::SetHeadlessPad(1, s);
    Frame();
    GAME_KeyControler* c = Option(1);
    // These numbers have no button behind them, so they must stay false even with everything held,
    // including the out-of-range 31 and -1.
    for (int n : {0, 25, 26, 27, 28, 29, 31, -1})
        EXPECT_FALSE(c->IsPress(n)) << n;
    // Two numbers may share a bit: 1 and 3 both read bit 13, 2 and 4 both read bit 15.
    EXPECT_EQ(GAME_GetButtonMask(1), 1u << 13);
    EXPECT_EQ(GAME_GetButtonMask(3), 1u << 13);
    EXPECT_EQ(GAME_GetButtonMask(2), 1u << 15);
    EXPECT_EQ(GAME_GetButtonMask(4), 1u << 15);
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(c->IsPress(n), n != 22 && n != 23) << n;   // right stick down and left are not held
    EXPECT_TRUE(c->IsPress(30));
}

TEST_F(KeyControlerTest, CommandInputJoinsPadAndKeyboard)
{
    Pad(0, pi::kPadDpadUp | pi::kPadDpadLeft);
    Key('W', true);
    Key('A', true);
    Frame();
    // The low four bits hold the direction laid out like a numeric keypad: 7 is up-left, 5
    // neutral, 2 down and 3 down-right.
    EXPECT_EQ(Battle(0)->GetCombinedCommandInput() & 0xF, 7);   // the same direction counts once

    Pad(0, pi::kPadDpadLeft);
    Key('W', false);
    Key('A', false);
    Key('D', true);
    Frame();
    EXPECT_EQ(Battle(0)->GetCombinedCommandInput() & 0xF, 5);   // opposite directions cancel

    Key('D', false);
    Key('I', true);                       // action position 5: bit 13, group 1
    Pad(0, pi::kPadX | pi::kPadDpadDown); // X: battle bit 12, group 0
    Frame();
    EXPECT_EQ(Battle(0)->GetCommandInput(1), 0x10 | 2);
    EXPECT_EQ(Battle(0)->GetCombinedCommandInput(), 0x30 | 2);
    EXPECT_EQ(System(1)->GetCombinedCommandInput(), 0);        // keyboard controllers answer 0

    Pad(1, pi::kPadX | pi::kPadDpadDown | pi::kPadDpadRight);
    Frame();
    EXPECT_EQ(Battle(1)->GetCombinedCommandInput(), 0x10 | 3);  // no keyboard on pad 1
}

TEST_F(KeyControlerTest, HistoryRingKeepsTheLastChanges)
{
    Pad(1, pi::kPadA);
    Frame();
    // A frame with the same buttons adds no history entry; it only raises the current entry's hold
    // count, so A shows a count of 2 below.
    Frame();
    Pad(1, 0);
    Frame();
    Pad(1, pi::kPadB);
    Frame();
    GAME_KeyControler* c = Option(1);
    auto* now = c->Current();
    auto* before = static_cast<GAME_CKeyRingBuffer*>(now->GetPrev());
    auto* first = static_cast<GAME_CKeyRingBuffer*>(before->GetPrev());
    EXPECT_EQ(now->buttonWord, 1u << 15);
    EXPECT_EQ(before->buttonWord, 0u);
    EXPECT_EQ(first->buttonWord, 1u << 13);
    EXPECT_EQ(first->holdCount, 2u);
    // The ring has its full number of entries from the start and reuses them, so the count says
    // nothing about how much has happened.
    EXPECT_EQ(c->ring.count, GAME_KeyControler::kRingSize);

    // The word alternates between empty and A, so each of the 60 frames is a change and the ring
    // wraps round.
    for (int i = 0; i < 60; ++i) {   // more changes than the ring holds
        Pad(1, (i & 1) ? pi::kPadA : 0);
        Frame();
    }
    EXPECT_EQ(c->ring.count, GAME_KeyControler::kRingSize);

    c->ResetHistory();
    // The walk covers every entry, because a reset that cleared only the current one would leave
    // old presses to be found in the history.
    QX_ListNode* n = c->ring.current;
    for (int i = 0; i < c->ring.count; ++i, n = n->next) {
        EXPECT_EQ(static_cast<GAME_CKeyRingBuffer*>(n)->buttonWord, 0u);
        EXPECT_EQ(static_cast<GAME_CKeyRingBuffer*>(n)->holdCount, 0u);
    }
}

TEST_F(KeyControlerTest, ResetHistoryOnPadZeroClearsTheLinkedKeyboard)
{
    Key('J', true);
    Frame();
    EXPECT_NE(System(0)->GetButtonWord(), 0u);
    // J is still held; no Frame follows the reset, so the keyboard's word stays empty for the two
    // checks.
    Option(0)->ResetHistory();
    EXPECT_EQ(System(0)->GetButtonWord(), 0u);
    EXPECT_FALSE(Option(0)->IsPress(GAME_BUTTON_X));
}

TEST_F(KeyControlerTest, FrozenInjectedAndCountdown)
{
    GAME_KeyControler* c = Option(1);
    Pad(1, pi::kPadA);
    Frame();
    // While frozen the controller takes in no new input, so letting go of A goes unnoticed.
    c->frozen = 1;
    Pad(1, 0);
    Frame();
    EXPECT_TRUE(c->IsPress(GAME_BUTTON_A));   // the ring keeps its state
    c->frozen = 0;

    // Injected bits stand in for the device's answer in the next update. Bit 15 is B for an option
    // controller, and the pad itself holds nothing.
    c->injectedBits = 1u << 15;
    c->injectionActive = 1;
    c->holdCountdown = 2;
    Frame();
    EXPECT_TRUE(c->IsPress(GAME_BUTTON_B));
    EXPECT_FALSE(c->IsPress(GAME_BUTTON_A));
    EXPECT_EQ(c->deviceBits, 0u);             // the device's own answer
    EXPECT_EQ(c->injectionActive, 0);
    EXPECT_EQ(c->holdCountdown, 1);
    Frame();
    EXPECT_FALSE(c->IsPress(GAME_BUTTON_B));  // injection lasts one update
    Frame();
    Frame();
    // The countdown started at 2 and four updates have run, so it stops at 0 and does not go
    // negative.
    EXPECT_EQ(c->holdCountdown, 0);
}

TEST_F(KeyControlerTest, StartTriggerAndConnection)
{
    Pad(2, pi::kPadStart);
    Frame();
    EXPECT_TRUE(GAME_KeyControler::IsStartTrigger(2));
    EXPECT_FALSE(GAME_KeyControler::IsStartTrigger(1));
    // A pad number out of range answers false.
    EXPECT_FALSE(GAME_KeyControler::IsStartTrigger(9));
    Frame();
    EXPECT_FALSE(GAME_KeyControler::IsStartTrigger(2));
    EXPECT_TRUE(Battle(2)->IsConnected());
    EXPECT_TRUE(System(0)->IsConnected());
    // No pad 0 was ever plugged in, so its option controller counted as connected through the
    // keyboard alone and loses that here.
    pi::SetHeadlessKeyboardReadable(false);
    Frame();
    EXPECT_FALSE(System(0)->IsConnected());
    EXPECT_FALSE(Option(0)->IsConnected());
}

TEST_F(KeyControlerTest, SavedKeysComeThroughSetCode)
{
    // A rebinding (as the save record applies it): up on the menu keys becomes the Up arrow.
    System(0)->SetCode(0, 95);
    // A controller has 26 positions, 0 to 25.
    System(0)->SetCode(40, 1);   // out of range: ignored
    // 0x26 is the Windows virtual-key number of the Up arrow, which differs from the code 95
    // stored in the binding.
    Key(0x26, true);
    Frame();
    EXPECT_TRUE(Option(0)->IsPress(GAME_BUTTON_UP));
    EXPECT_FALSE(Option(1)->IsPress(GAME_BUTTON_UP));
}

} // namespace
