// The key-configuration panels and popups driven frame by frame with scripted pads and keys:
// rebinding, OK, Default and cancel, joining, the menu-key panel's immediate commits and
// cooldown, and the popups' zoom and fade.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/KeyConfigPage.h"
#include "TZSrc/Profile/Options/KeyBindingData.h"
#include "TZSrc/Profile/Options/KeyConfigPanel.h"
#include "TZSrc/Profile/Options/KeyConfigPopup.h"
#include "TZSrc/Profile/Options/KeyConfigPopupPage.h"
#include "TZSrc/Profile/Options/MenuKeyConfigPanel.h"
#include "TZSrc/Profile/Options/MenuKeyConfigPopup.h"
#include "TZSrc/Profile/Options/KeyConfigTestSupport.h"

namespace {

using namespace Scene::Options;
using keyconfig_test::g_script;
using keyconfig_test::KeyConfigFixture;

// Raw pad codes, as a panel takes them while it waits for a button. They are a separate input from
// the kCode values, which are menu actions, so a test scripts the two independently.
constexpr int32_t kSouth = 12, kEast = 13, kStartCode = 5;
constexpr int32_t kKeyEnter = 36, kKeyEsc = 37, kKeyK = 10, kKeyBackspace = 67;

class KeyConfigPanelsTest : public KeyConfigFixture {
protected:
    // Runs idle frames until the panel leaves `state` (at most 40).
    template <class Panel>
    static int RunWhile(Panel& panel, int32_t state)
    {
        // The count includes the frame that left the state. A result of 40 can also mean that the
        // panel never left it, so callers check the state afterwards.
        int frames = 0;
        while (panel.GetState() == state && frames < 40) {
            Idle();
            panel.Update();
            ++frames;
        }
        return frames;
    }
    template <class Panel>
    static void Frame(Panel& panel, int32_t pad, std::initializer_list<int32_t> codes)
    {
        Press(pad, codes);
        panel.Update();
    }
    // A pad-mode panel of pad 0, active, with the cursor on row `row` and waiting for a key.
    void WaitOnRow(KeyConfigPanel& panel, int32_t row)
    {
        // Init leaves the cursor on the buttons. The empty frame makes the panel active, the first
        // Down enters row 0 and further Downs go one row each, so row 5 takes six.
        panel.Init(0, 0, 0, 120, 140, 513.33f, 144);
        Frame(panel, 0, {});
        Frame(panel, 0, {kCodeDown});
        for (int32_t r = 0; r < row; ++r)
            Frame(panel, 0, {kCodeDown});
        ASSERT_EQ(panel.GetCursor(), row);
        Frame(panel, 0, {kCodeDecide});
        ASSERT_TRUE(panel.IsWaiting());
    }
    // Reads a slot's byte straight from the record, past the panel's working copy: slot 7 of pad 0
    // is padKeyRows[0][17].
    uint8_t PadByte(int32_t pad, int32_t slot) { return Record().padKeyRows[pad][key_binding::ActionSlotOf(slot).padIndex]; }
};

// A fresh panel stands on OK, so a single Decide confirms. The commit runs even though no binding
// was changed, and it reaches pad 0's battle controller.
TEST_F(KeyConfigPanelsTest, DecideAtOnceCommitsTheUnchangedBindings)
{
    KeyConfigPanel panel;
    panel.Init(0, 0, 0, 120, 140, 513.33f, 144);
    EXPECT_TRUE(panel.IsOnButtons());
    EXPECT_TRUE(panel.IsOkSelected());
    Frame(panel, 0, {});
    EXPECT_EQ(panel.GetState(), KeyConfigPanel::kActive);
    keys.calls.clear();
    Frame(panel, 0, {kCodeDecide});
    const int frames = RunWhile(panel, KeyConfigPanel::kActive);
    EXPECT_EQ(panel.GetState(), KeyConfigPanel::kFinishedOk);
    EXPECT_EQ(frames, 13);   // the press animation runs out first
    ASSERT_FALSE(keys.calls.empty());
    EXPECT_EQ(keys.calls[0].controller, keys.Battle(0));
}

// German's button labels, the longest, are squeezed into 266 units; no other language's is.
TEST_F(KeyConfigPanelsTest, OnlyGermanButtonLabelsHaveAWidthLimit)
{
    const int32_t before = GetRecordWord(Record(), SaveOption::kLanguage);
    KeyConfigPanel panel;
    panel.Init(0, 0, 0, 120, 140, 513.33f, 144);
    for (int32_t language = 0; language < 9; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        SetRecordWord(Record(), SaveOption::kLanguage, language);
        canvas.drawn.clear();
        panel.Draw(0.3f, 10);
        int labels = 0;
        for (const auto& d : canvas.drawn) {
            if (d.kind != "text")
                continue;
            const bool button = d.name == "GB_OK" || d.name == "Option_KYCF_InGame_02";
            labels += button ? 1 : 0;
            // Row labels and other texts are checked too, so a limit on one of them fails the
            // test. Language 7 is German.
            EXPECT_EQ(d.widthLimit, button && language == 7 ? 266 : 0) << d.name;
        }
        // Without this count the loop would also pass if the buttons were not drawn at all.
        EXPECT_EQ(labels, 2);
    }
    SetRecordWord(Record(), SaveOption::kLanguage, before);
}

// The rebind changes the working copy alone: slot 7 goes from 7 to 12, and slot 1, which held 12,
// takes the 7. Cancel depends on the cursor: on a row it is ignored, on the buttons it ends the
// panel, and the record still has the old pair.
TEST_F(KeyConfigPanelsTest, PadRebindSwapsCancelOnRowsDoesNothingCancelOnButtonsDiscards)
{
    KeyConfigPanel panel;
    WaitOnRow(panel, 0);   // row 0: up (slot 7)
    Frame(panel, 0, {});
    g_script.padCodes.insert({0, kSouth});   // South is jumping's button
    panel.Update();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(panel.GetWorkingCopy()[7], kSouth);
    EXPECT_EQ(panel.GetWorkingCopy()[1], 7);   // jumping takes the old up
    Frame(panel, 0, {kCodeCancel});
    EXPECT_EQ(panel.GetState(), KeyConfigPanel::kActive);
    EXPECT_FALSE(panel.IsOnButtons());
    Frame(panel, 0, {kCodeUp});   // row 0 -> the buttons
    ASSERT_TRUE(panel.IsOnButtons());
    Frame(panel, 0, {kCodeCancel});
    EXPECT_EQ(panel.GetState(), KeyConfigPanel::kFinishedCancel);
    EXPECT_EQ(PadByte(0, 7), 7);
    EXPECT_EQ(PadByte(0, 1), kSouth);
    panel.Reload();
    EXPECT_EQ(panel.GetWorkingCopy()[7], 7);
}

// One physical button arrives twice, as a menu action and as a raw pad code. During a wait the raw
// code wins: the cancel press binds 13 to jumping and does not end the panel.
TEST_F(KeyConfigPanelsTest, WhileWaitingCancelAndStartAreTakenAsButtons)
{
    const struct {
        const char* name;
        int32_t menuCode, padCode;
    } cases[] = {{"cancel", kCodeCancel, kEast}, {"Start", kCodeStart, kStartCode}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyConfigPanel panel;
        WaitOnRow(panel, 5);   // jumping
        Press(0, {c.menuCode});
        g_script.padCodes.insert({0, c.padCode});
        panel.Update();
        EXPECT_FALSE(panel.IsWaiting());
        EXPECT_EQ(panel.GetWorkingCopy()[1], c.padCode);
        EXPECT_EQ(panel.GetState(), KeyConfigPanel::kActive);
        EXPECT_FALSE(panel.IsOnButtons());
        // Lets 40 idle frames pass. The OK press animation needs 13, so a shortcut triggered by
        // Start would have finished the panel by then.
        RunWhile(panel, KeyConfigPanel::kActive);
        EXPECT_EQ(panel.GetState(), KeyConfigPanel::kActive) << "no OK shortcut was started";
    }
}

// In keyboard mode the copy holds key indices. Enter and Esc are not accepted, so the wait goes
// on; KeyJ ends it, and jumping's old 10 goes to dashing, which held 9.
TEST_F(KeyConfigPanelsTest, KeyboardWaitEndsOnlyWithAnAcceptedKey)
{
    KeyConfigPanel panel;
    panel.SetPadMode(false);
    panel.Init(0, 0, 0, 120, 140, 513.33f, 144);
    Frame(panel, 0, {});
    Frame(panel, 0, {kCodeDown});
    for (int r = 0; r < 5; ++r)
        Frame(panel, 0, {kCodeDown});
    Frame(panel, 0, {kCodeDecide});   // jumping, bound to KeyK
    ASSERT_TRUE(panel.IsWaiting());
    for (const int32_t key : {kKeyEnter, kKeyEsc}) {
        Idle();
        g_script.keys.insert(key);
        panel.Update();
        EXPECT_TRUE(panel.IsWaiting()) << key;
    }
    Idle();
    g_script.keys.insert(9);   // KeyJ, dashing's key
    panel.Update();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(panel.GetWorkingCopy()[1], 9);
    EXPECT_EQ(panel.GetWorkingCopy()[3], kKeyK);
}

// A lost pad ends the panel even in the middle of a wait, with the same result as a cancel.
TEST_F(KeyConfigPanelsTest, AnUnpluggedPadEndsItsPanelWithoutSaving)
{
    KeyConfigPanel panel;
    WaitOnRow(panel, 0);
    g_script.connected[0] = false;
    Idle();
    panel.Update();
    EXPECT_EQ(panel.GetState(), KeyConfigPanel::kFinishedCancel);
}

TEST_F(KeyConfigPanelsTest, DefaultThenCancelLeavesTheRecordUntouched)
{
    // Jumping and the slot at index 4 start with their defaults exchanged, 16 and 12 instead of 12
    // and 16, so loading the defaults has a visible effect.
    Record().padKeyRows[0][3] = 16;   // jumping on R1
    Record().padKeyRows[0][4] = 12;
    KeyConfigPanel panel;
    panel.Init(0, 0, 0, 120, 140, 513.33f, 144);
    Frame(panel, 0, {});
    Frame(panel, 0, {kCodeRight});
    EXPECT_FALSE(panel.IsOkSelected());
    Frame(panel, 0, {kCodeDecide});
    // Default does not finish the panel, so this runs the full 40 frames, long enough for the
    // press animation to end and the defaults to reach the working copy.
    RunWhile(panel, KeyConfigPanel::kActive);
    for (int i = 0; i < 14; ++i) {
        Idle();
        panel.Update();
    }
    EXPECT_EQ(panel.GetState(), KeyConfigPanel::kActive);
    EXPECT_EQ(panel.GetWorkingCopy()[1], kSouth);
    Frame(panel, 0, {kCodeCancel});
    EXPECT_EQ(panel.GetState(), KeyConfigPanel::kFinishedCancel);
    EXPECT_EQ(Record().padKeyRows[0][3], 16);
    EXPECT_EQ(Record().padKeyRows[0][4], 12);
}

// ---- The four-player popup ------------------------------------------------------------------

TEST_F(KeyConfigPanelsTest, PopupZoomAndFadeCurves)
{
    KeyConfigPopup popup;
    popup.Build();
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kClosed);
    EXPECT_EQ(popup.Update(), 0);
    popup.Open(0);
    // The zoom starts at 0, jumps to 0.5, climbs in six steps to 1.02 and settles at 1. Entry 4 is
    // 0.5 + 0.52 * 3 / 6 = 0.76.
    const float zoom[9] = {0.0f, 0.5f, 0.5f + 0.52f / 6, 0.5f + 0.52f * 2 / 6, 0.5f + 0.52f * 3 / 6,
                           0.5f + 0.52f * 4 / 6, 0.5f + 0.52f * 5 / 6, 1.02f, 1.0f};
    const int alpha[9] = {0, 0, 0, 0, 0, 0, 0, 127, 255};
    for (int c = 0; c < 9; ++c) {
        Idle();
        EXPECT_EQ(popup.Update(), 1);
        EXPECT_NEAR(popup.GetFade().zoom, zoom[c], 1e-5f) << c;
        EXPECT_EQ(popup.GetFade().alpha, alpha[c]) << c;
        EXPECT_NEAR(popup.GetPanel(0)->GetScale(), zoom[c], 1e-5f);
        EXPECT_EQ(popup.GetPanel(0)->GetAlpha(), alpha[c]);
    }
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kActive);
    // One press serves both updates below, because the script is not cleared between them.
    Press(0, {kCodeCancel});
    popup.Update();   // the panel goes from loaded to active
    popup.Update();   // cancel on the buttons ends it
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kClosing);
    // Alpha falls by 32 a frame from 255 to 31. The last step would give -1 and stops at 0, and in
    // that same update the popup returns 0 and is closed.
    const int closing[9] = {255, 223, 191, 159, 127, 95, 63, 31, 0};
    for (int c = 0; c < 9; ++c) {
        Idle();
        EXPECT_EQ(popup.Update(), c < 8 ? 1 : 0) << c;
        EXPECT_EQ(popup.GetFade().alpha, closing[c]) << c;
    }
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kClosed);
}

// Opens the popup for `slot` and runs it to the active state.
void OpenActive(KeyConfigPopup& popup, int32_t slot, bool padMode)
{
    // Nine updates without input are the length of the opening curve, so the popup is active as
    // soon as they are done.
    popup.Build();
    popup.OpenFor(slot, padMode);
    for (int i = 0; i < 9; ++i) {
        keyconfig_test::g_script.ClearFrame();
        popup.Update();
    }
    ASSERT_EQ(popup.GetState(), KeyConfigPopupFade::kActive);
}

TEST_F(KeyConfigPanelsTest, ASecondPlayerJoinsInPadModeAndKeepsThePopupOpen)
{
    KeyConfigPopup popup;
    OpenActive(popup, 0, false);
    EXPECT_FALSE(popup.GetPanel(0)->IsPadMode());
    // Device 2 stands for the keyboard, yet player 2 still joins in pad mode.
    g_script.frameDevice = 2;
    Press(1, {kCodeDecide});
    popup.Update();
    ASSERT_TRUE(popup.IsJoined(1));
    EXPECT_TRUE(popup.GetPanel(1)->IsPadMode());
    EXPECT_EQ(popup.GetPanel(1)->GetPad(), 1);
    Press(0, {kCodeDecide});   // player 1 presses OK
    popup.Update();
    // Twenty idle frames outlast the 13-frame press animation. Player 1's panel then finishes and
    // leaves, while player 2's keeps the popup open.
    for (int i = 0; i < 20; ++i) {
        Idle();
        popup.Update();
    }
    EXPECT_EQ(popup.GetPanel(0)->GetState(), KeyConfigPanel::kFinishedOk);
    EXPECT_FALSE(popup.IsJoined(0));
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kActive);
    // The first player comes back while the second is still there.
    g_script.frameDevice = 1;
    Press(0, {kCodeDecide});
    popup.Update();
    EXPECT_TRUE(popup.IsJoined(0));
    EXPECT_TRUE(popup.GetPanel(0)->IsPadMode());   // this frame's input came from a pad
    // Both leave: the popup closes.
    Press(1, {kCodeCancel});
    // Inserted next to player 2's press so that both cancel in the same frame. The presses stay in
    // force for two updates, so a panel that spends the first becoming active sees its cancel in
    // the second.
    g_script.triggered.insert({0, kCodeCancel});
    popup.Update();
    popup.Update();
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kClosing);
}

TEST_F(KeyConfigPanelsTest, FirstPlayerJoiningGetsTheKeyboardUnlessThisFrameCameFromAPad)
{
    for (const int32_t device : {1, 2}) {
        SCOPED_TRACE("device " + std::to_string(device));
        KeyConfigPopup popup;
        OpenActive(popup, 2, false);
        EXPECT_TRUE(popup.GetPanel(2)->IsPadMode());   // only panel 0 takes the mode
        // Player 1's mode is decided at the moment of joining: device 1 gives pad mode and device
        // 2 the keyboard, although the popup was opened with pad mode off both times.
        g_script.frameDevice = device;
        Press(0, {kCodeDecide});
        popup.Update();
        ASSERT_TRUE(popup.IsJoined(0));
        EXPECT_EQ(popup.GetPanel(0)->IsPadMode(), device == 1);
    }
}

TEST_F(KeyConfigPanelsTest, ThePausePageOpensForPlayerFourOnPadFourWhateverTheLastDevice)
{
    std::unique_ptr<KeyConfigPage> page(MakeKeyConfigPopupPage());
    g_script.lastDevice = 2;
    page->Reset();
    page->Start(3, 0);
    EXPECT_TRUE(page->Update());
    // With the update above this makes ten, one more than the nine opening frames, so the panel
    // itself is active when the first press comes.
    for (int i = 0; i < 9; ++i) {
        Idle();
        EXPECT_TRUE(page->Update());
    }
    // Player 4 rebinds on pad 3 in pad mode and leaves with OK.
    Press(3, {kCodeDown});
    page->Update();
    Press(3, {kCodeDecide});
    page->Update();
    Idle();
    g_script.padCodes.insert({3, kEast});
    page->Update();
    EXPECT_EQ(Record().padKeyRows[3][17], 7);   // nothing written before OK
    // Outside a wait, Start works as OK from a row too, so the cursor need not return to the
    // buttons first.
    Press(3, {kCodeStart});
    page->Update();
    bool open = true;
    for (int i = 0; i < 40 && open; ++i) {
        Idle();
        open = page->Update();
    }
    EXPECT_FALSE(open);
    EXPECT_EQ(Record().padKeyRows[3][17], kEast);   // up (row 0) now on East
    EXPECT_EQ(Record().padKeyRows[3][2], 7);        // blocking took the old up
    page->Shutdown();
}

TEST_F(KeyConfigPanelsTest, BuildingAgainReleasesTheOldPanels)
{
    KeyConfigPopup popup;
    OpenActive(popup, 0, true);
    Idle();
    popup.Update();
    Press(0, {kCodeRight});   // Default selected on the old panel
    popup.Update();
    ASSERT_FALSE(popup.GetPanel(0)->IsOkSelected());
    // Building while the popup is open resets it. The Default selection made above must be gone,
    // which shows that panel 0 starts anew instead of keeping its old state.
    popup.Build();
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kClosed);
    EXPECT_EQ(popup.GetResult(), 0);
    EXPECT_TRUE(popup.GetPanel(0)->IsOkSelected());
    for (int32_t slot = 0; slot < KeyConfigPopup::kSlots; ++slot)
        EXPECT_FALSE(popup.IsJoined(slot));
}

// ---- The menu-key panel and popup -----------------------------------------------------------

class MenuKeyPanelTest : public KeyConfigPanelsTest {
protected:
    // Takes the same steps as WaitOnRow, but the rows follow the menu key order: row 4 is menu
    // index 5.
    void WaitOnMenuRow(MenuKeyConfigPanel& panel, int32_t row)
    {
        panel.Init(0, 0, 120, 140, 513.33f, 144);
        Frame(panel, 0, {});
        Frame(panel, 0, {kCodeDown});
        for (int32_t r = 0; r < row; ++r)
            Frame(panel, 0, {kCodeDown});
        ASSERT_EQ(panel.GetCursor(), row);
        Frame(panel, 0, {kCodeDecide});
        ASSERT_TRUE(panel.IsWaiting());
    }
    // Scripts one frame in which raw keys and menu actions may arrive together. It does not update
    // the panel, so the caller does that next.
    static void Keys(std::initializer_list<int32_t> keysDown, std::initializer_list<int32_t> codes = {})
    {
        Press(0, codes);
        for (const int32_t k : keysDown)
            g_script.keys.insert(k);
    }
};

// A taken key goes straight to the record without OK. Indices 5 and 7 held 11 and 10 and are
// exchanged, and system controller 0 is told in the same update.
TEST_F(MenuKeyPanelTest, ATakenKeySwapsAndIsInForceAtOnce)
{
    MenuKeyConfigPanel panel;
    WaitOnMenuRow(panel, 4);   // "sA", menu index 5, KeyL
    keys.calls.clear();
    Keys({kKeyK});             // "sB"'s key
    panel.Update();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(Record().menuKeySet[5], kKeyK);
    EXPECT_EQ(Record().menuKeySet[7], 11);   // "sB" got KeyL
    EXPECT_EQ(Record().menuKeySet[12], 57);
    ASSERT_FALSE(keys.calls.empty());
    EXPECT_EQ(keys.calls[0].controller, keys.System(0));
}

TEST_F(MenuKeyPanelTest, WaitIgnoresUnacceptedKeysAndCancelLeavesIt)
{
    MenuKeyConfigPanel panel;
    WaitOnMenuRow(panel, 0);
    for (const int32_t key : {kKeyEnter, kKeyEsc, 38 /* F1 */}) {
        Keys({key});
        panel.Update();
        EXPECT_TRUE(panel.IsWaiting()) << key;
    }
    // Unlike the action panel, this one lets a cancel end the wait when no accepted key comes in
    // the same frame. The binding stays 22.
    Keys({}, {kCodeCancel});
    panel.Update();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(Record().menuKeySet[0], 22);
    // An accepted key that is also the cancel key is taken.
    Frame(panel, 0, {kCodeDecide});
    ASSERT_TRUE(panel.IsWaiting());
    // Backspace arrives as a key and as cancel at once, and the key takes precedence: index 0 gets
    // 67, and index 21, which held it, gets the old 22.
    Keys({kKeyBackspace}, {kCodeCancel});
    panel.Update();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(Record().menuKeySet[0], kKeyBackspace);
    EXPECT_EQ(Record().menuKeySet[21], 22);   // "sStart" took the old up key
}

TEST_F(MenuKeyPanelTest, TwoQuietFramesAfterATakenKey)
{
    MenuKeyConfigPanel panel;
    WaitOnMenuRow(panel, 0);
    Keys({kKeyK});
    panel.Update();
    ASSERT_FALSE(panel.IsWaiting());
    // For two frames after a taken key, menu input is ignored, though Decide would reopen the wait
    // and Up would move to the buttons. A wait left by cancel has no such pause: the test above
    // presses Decide in the very next frame and is waiting again.
    for (int frame = 1; frame <= 2; ++frame) {
        Frame(panel, 0, {kCodeDecide, kCodeUp, kCodeStart});
        EXPECT_FALSE(panel.IsWaiting()) << frame;
        EXPECT_FALSE(panel.IsOnButtons()) << frame;
    }
    Frame(panel, 0, {kCodeDecide});
    EXPECT_TRUE(panel.IsWaiting());
}

TEST_F(MenuKeyPanelTest, DefaultIsWrittenAtOnceAndCancelKeepsIt)
{
    Record().menuKeySet[5] = 30;
    MenuKeyConfigPopup popup;
    popup.Build();
    popup.Open();
    // Nine frames open the popup and the tenth makes its panel active.
    for (int i = 0; i < 10; ++i) {
        Idle();
        popup.Update();
    }
    Frame(popup, 0, {kCodeRight});
    Frame(popup, 0, {kCodeDecide});
    for (int i = 0; i < 20; ++i) {
        Idle();
        EXPECT_EQ(popup.Update(), 1);
    }
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kActive);   // Default keeps it open
    EXPECT_EQ(Record().menuKeySet[5], 11);
    // Cancel does not undo the defaults here: the 11 is already in the record and stays, where the
    // action panel would have dropped it with its working copy.
    Frame(popup, 0, {kCodeCancel});
    EXPECT_EQ(popup.GetState(), KeyConfigPopupFade::kClosing);
    EXPECT_EQ(Record().menuKeySet[5], 11);
    EXPECT_EQ(popup.GetPanel()->GetState(), MenuKeyConfigPanel::kFinishedCancel);
}

TEST_F(MenuKeyPanelTest, OkClosesThePopup)
{
    MenuKeyConfigPopup popup;
    popup.Build();
    popup.Open();
    for (int i = 0; i < 10; ++i) {
        Idle();
        popup.Update();
    }
    Frame(popup, 0, {kCodeDecide});
    // Starts at 1, the value of an open popup, so that the loop runs; Update returns 0 once the
    // closing fade is through.
    int32_t result = 1;
    for (int i = 0; i < 40 && result == 1; ++i) {
        Idle();
        result = popup.Update();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(popup.GetPanel()->GetState(), MenuKeyConfigPanel::kFinishedOk);
}

} // namespace
