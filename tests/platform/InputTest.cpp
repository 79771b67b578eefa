#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Messages.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace plat::input;

struct KeyCase {
    int scancode;
    uint8_t us;
    uint8_t jp;
};

// Scancodes are USB HID usage ids.
TEST(InputKeyMap, MapsPhysicalKeysToVirtualKeyCodes)
{
    const KeyCase cases[] = {
        {4, 0x41, 0x41},     // A
        {29, 0x5A, 0x5A},    // Z
        {30, 0x31, 0x31},    // 1
        {39, 0x30, 0x30},    // 0
        {40, 0x0D, 0x0D},    // Return
        {43, 0x09, 0x09},    // Tab
        {58, 0x70, 0x70},    // F1
        {69, 0x7B, 0x7B},    // F12
        {45, 0xBD, 0xBD},    // minus
        {46, 0xBB, 0xDE},    // US '=' / JP '^'
        {47, 0xDB, 0xC0},    // US '[' / JP '@'
        {51, 0xBA, 0xBB},    // US ';' / JP ';' (the key right of L)
        {52, 0xDE, 0xBA},    // US quote / JP ':'
        {53, 0xC0, 0x19},    // US grave / JP Hankaku-Zenkaku (Kanji)
        {56, 0xBF, 0xBF},    // slash
        {100, 0xE2, 0xE2},   // ISO extra key
        {135, 0xE2, 0xE2},   // JP ro
        {136, 0x15, 0x15},   // JP katakana/hiragana
        {137, 0xDC, 0xDC},   // JP yen
        {138, 0x1C, 0x1C},   // JP convert
        {139, 0x1D, 0x1D},   // JP non-convert
        {82, 0x26, 0x26},    // Up
        {80, 0x25, 0x25},    // Left
        {98, 0x60, 0x60},    // keypad 0
        {97, 0x69, 0x69},    // keypad 9
        {224, 0xA2, 0xA2},   // left Ctrl
        {225, 0xA0, 0xA0},   // left Shift
        {226, 0xA4, 0xA4},   // left Alt
        {228, 0xA3, 0xA3},   // right Ctrl
        {229, 0xA1, 0xA1},   // right Shift
        {230, 0xA5, 0xA5},   // right Alt
        {0, 0, 0},           // no key
        {511, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode, false), c.us) << "scancode " << c.scancode;
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode, true), c.jp) << "scancode " << c.scancode << " (jp)";
    }
}

TEST(InputPadConversion, FlipsStickYAndScalesTriggers)
{
    EXPECT_EQ(StickUpFromDown(0), 0);
    EXPECT_EQ(StickUpFromDown(100), -100);
    EXPECT_EQ(StickUpFromDown(-32768), 32767);   // pushed fully up stays fully up
    EXPECT_EQ(StickUpFromDown(32767), -32767);
    EXPECT_EQ(TriggerToByte(0), 0);
    EXPECT_EQ(TriggerToByte(-5), 0);
    EXPECT_EQ(TriggerToByte(32767), 255);
    EXPECT_EQ(TriggerToByte(128), 1);
    EXPECT_EQ(TriggerToByte(16384), 128);
}

TEST(PadSlotAssigner, KeepsSlotsAcrossReconnects)
{
    PadSlotAssigner a;
    EXPECT_EQ(a.Assign("pad-a"), 0);
    EXPECT_EQ(a.Assign("pad-b"), 1);
    a.Release(0);                       // pad a unplugged
    EXPECT_EQ(a.Assign("pad-c"), 2);    // a newcomer does not take a's slot
    EXPECT_EQ(a.Assign("pad-a"), 0);    // a comes back to its slot
    EXPECT_EQ(a.Assign("pad-d"), 3);
    EXPECT_EQ(a.Assign("pad-e"), -1);   // full
    a.Release(1);
    EXPECT_EQ(a.Assign("pad-e"), 1);    // every slot was used once: the first free one
    EXPECT_TRUE(a.IsUsed(1));
    a.Release(7);                       // out of range: ignored
}

class HeadlessInputTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHeadlessInput(); }
    void TearDown() override { ResetHeadlessInput(); }
};

TEST_F(HeadlessInputTest, PadPacketAdvancesOnlyOnChange)
{
    PadState s;
    EXPECT_FALSE(GetPadState(0, s));
    EXPECT_EQ(GetPadType(0), PadType::None);

    PadState in;
    in.buttons = kPadA;
    SetHeadlessPad(0, in, PadType::PlayStation);
    ASSERT_TRUE(GetPadState(0, s));
    EXPECT_EQ(s.buttons, kPadA);
    EXPECT_NE(s.packet, 0u);
    EXPECT_EQ(GetPadType(0), PadType::PlayStation);
    const uint32_t first = s.packet;

    SetHeadlessPad(0, in, PadType::PlayStation);   // same state again
    ASSERT_TRUE(GetPadState(0, s));
    EXPECT_EQ(s.packet, first);

    in.thumbLX = 100;
    SetHeadlessPad(0, in, PadType::PlayStation);
    ASSERT_TRUE(GetPadState(0, s));
    EXPECT_NE(s.packet, first);

    RemoveHeadlessPad(0);
    EXPECT_FALSE(GetPadState(0, s));
    EXPECT_FALSE(GetPadState(-1, s));
    EXPECT_FALSE(GetPadState(kPadSlots, s));
}

TEST_F(HeadlessInputTest, KeyboardSetsGenericModifiersAndCanFail)
{
    uint8_t keys[256];
    SetHeadlessKey(0xA1, true);   // right Shift
    SetHeadlessKey(0x41, true);
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(keys[0xA1], 0x80);
    EXPECT_EQ(keys[0x10], 0x80);
    EXPECT_EQ(keys[0x41], 0x80);
    EXPECT_EQ(keys[0x11], 0);
    SetHeadlessKeyboardReadable(false);
    EXPECT_FALSE(GetKeyboardState(keys));
    EXPECT_EQ(GetKeyboardLayoutId(), kLayoutUs);
    SetHeadlessKeyboardLayout(kLayoutJapanese);
    EXPECT_EQ(GetKeyboardLayoutId(), kLayoutJapanese);
}

} // namespace

namespace {

using namespace plat::input;

// The SDL back end on SDL's off-screen video driver: no keys are down and the layout
// override is honoured. Pads are not asserted on (a developer's machine may have one).
TEST(SdlInput, ReadsTheKeyboardThroughAWindow)
{
#if defined(__SANITIZE_ADDRESS__)
    // SDL's off-screen video driver keeps an allocation of a library it loads until the
    // process ends, which the leak checker reports; the sanitizer build skips this test.
    GTEST_SKIP() << "SDL video keeps allocations to process exit";
#endif
    plat::SetHeadless(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    plat::WindowDesc desc;
    desc.title = "input test";
    desc.clientWidth = 32;
    desc.clientHeight = 32;
    const plat::WindowHandle w = plat::CreateAppWindow(desc);
    if (w == 0) {
        plat::SetHeadless(true);
        GTEST_SKIP() << "no SDL video driver";
    }
    EXPECT_TRUE(Open());
    uint8_t keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    for (int vk = 0; vk < 256; ++vk)
        EXPECT_EQ(keys[vk], 0) << vk;
    PadState s;
    for (int slot = 0; slot < kPadSlots; ++slot)
        GetPadState(slot, s);   // must not fail hard without pads
    EXPECT_FALSE(GetPadState(kPadSlots, s));
    setenv("FERROLUNE_KEYBOARD_LAYOUT", "jp", 1);
    EXPECT_EQ(GetKeyboardLayoutId(), kLayoutJapanese);
    setenv("FERROLUNE_KEYBOARD_LAYOUT", "us", 1);
    EXPECT_EQ(GetKeyboardLayoutId(), kLayoutUs);
    unsetenv("FERROLUNE_KEYBOARD_LAYOUT");
    plat::DestroyWindow(w);
    plat::SetHeadless(true);
}

} // namespace

// The device list: pads in slot order, each identity kept while the pad stays plugged and new
// once it was pulled and plugged again; a scripted pad counts as its script plugs it.
TEST_F(HeadlessInputTest, ControllerIdentitiesLastForOneConnection)
{
    ControllerIdentity ids[kPadSlots];
    EXPECT_EQ(EnumerateControllers(ids), 0);
    PadState s;
    SetHeadlessPad(2, s);
    SetHeadlessPad(0, s);
    ASSERT_EQ(EnumerateControllers(ids), 2);
    const ControllerIdentity first = ids[0], second = ids[1];
    EXPECT_FALSE(first == second);
    s.buttons = kPadA;
    SetHeadlessPad(2, s);   // a new state is no new connection
    ASSERT_EQ(EnumerateControllers(ids), 2);
    EXPECT_TRUE(ids[0] == first);
    EXPECT_TRUE(ids[1] == second);
    RemoveHeadlessPad(2);
    SetHeadlessPad(2, s);
    ASSERT_EQ(EnumerateControllers(ids), 2);
    EXPECT_TRUE(ids[0] == first);
    EXPECT_FALSE(ids[1] == second) << "plugged again: a new identity";
    EXPECT_TRUE(ids[2] == ControllerIdentity{}) << "places past the count are empty";

    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseInputScript("1 1\n3 1 unplug\n5 1\n", steps, &error)) << error;
    InstallInputScript(std::move(steps));
    AdvanceInputScript(1);
    ASSERT_EQ(EnumerateControllers(ids), 3);
    const ControllerIdentity scripted = ids[1];
    AdvanceInputScript(3);
    EXPECT_EQ(EnumerateControllers(ids), 2);
    AdvanceInputScript(5);
    ASSERT_EQ(EnumerateControllers(ids), 3);
    EXPECT_FALSE(ids[1] == scripted);
    ClearInputScript();
}
