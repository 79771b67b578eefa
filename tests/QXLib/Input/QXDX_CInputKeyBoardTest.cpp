/*
 * Drives the keyboard device with headless key states and checks the path from virtual-key code
 * through KeyIndexOf to the bits that IsPress reads. Update samples the keys, while IsPress also
 * hides them as long as the overlay's recent flag is set. A key held down must still read as
 * released under suppression, an overlay, an inactive window or a failed read. KeyIndexOf is
 * static, so a layout found by one keyboard's Update changes the mapping for all keyboard objects.
 */
#include "QXLib/Input/QXDX_CInputKeyBoard.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "platform/Messages.h"

#include "InputDeviceTestSupport.h"

#include <cstring>

namespace {

using input_test::DeviceTest;
namespace pi = plat::input;

class KeyboardTest : public DeviceTest {};

TEST_F(KeyboardTest, KeyIndexTableMapsTheListedKeys)
{
    QXDX_CInputKeyBoard kb;
    int mapped = 0;
    // The counter is an int because a uint8_t never reaches 256 and the loop would not end.
    for (int vk = 0; vk < 256; ++vk)
        mapped += QXDX_CInputKeyBoard::KeyIndexOf(uint8_t(vk)) != QX_KEY_INDEX_NONE;
    EXPECT_EQ(mapped, 110);
    // Letters and digits run in sequence: A (0x41) is 0 and Z (0x5A) is 25, then 1 (0x31) is 26
    // and 0 (0x30) comes last at 35.
    const struct {
        uint8_t vk;
        uint8_t index;
    } cases[] = {
        {0x41, 0}, {0x5A, 25}, {0x31, 26}, {0x30, 35}, {0x0D, 36}, {0x1B, 37}, {0x70, 38}, {0x7B, 49},
        {0xBA, 50}, {0xBB, 115}, {0xBD, 51}, {0xDE, 52}, {0xBF, 53}, {0x09, 57}, {0xA0, 59}, {0xA5, 62},
        {0x20, 66}, {0x08, 67}, {0xE2, 68}, {0xA1, 69}, {0xA3, 70}, {0x24, 75}, {0x22, 78}, {0x6E, 84},
        {0x60, 85}, {0x69, 94}, {0x26, 95}, {0x27, 96}, {0x28, 97}, {0x25, 98}, {0x19, 99}, {0x1D, 101},
        {0x15, 103}, {0xC0, 105}, {0xDF, 112}, {0x6C, 114},
        {0x10, 116}, {0x11, 116}, {0x12, 116},   // the generic modifiers are ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(QXDX_CInputKeyBoard::KeyIndexOf(c.vk), c.index) << std::hex << int(c.vk);
}

TEST_F(KeyboardTest, ReadsHeldKeysAsKeyBits)
{
    QXDX_CInputKeyBoard kb;
    EXPECT_FALSE(kb.IsConnected());
    pi::SetHeadlessKey(0x57, true);   // W
    pi::SetHeadlessKey(0xA4, true);   // left Alt
    pi::SetHeadlessKey(0x10, true);   // generic Shift: no key of its own
    EXPECT_EQ(kb.Update(), 1);
    EXPECT_TRUE(kb.IsConnected());
    // W is 0x57, and 0x57 - 0x41 = 22, so its index and its bit in the first key word are both 22.
    EXPECT_TRUE(kb.IsPress(22));
    EXPECT_TRUE(kb.IsPress(61));
    EXPECT_FALSE(kb.IsPress(62));
    EXPECT_FALSE(kb.IsPress(116));
    EXPECT_FALSE(kb.IsPress(-1));
    EXPECT_FALSE(kb.IsPress(255));
    EXPECT_TRUE(kb.IsAnyPress());
    EXPECT_FALSE(kb.IsTrigger(22));   // edges are the key controllers' work
    EXPECT_TRUE(kb.IsKind(6));
    EXPECT_FALSE(kb.IsKind(1));

    pi::ClearHeadlessKeys();
    kb.Update();
    EXPECT_FALSE(kb.IsAnyPress());
    // The second Update kept the earlier bits in prevKeyBits, so W still shows there although
    // nothing is held now.
    EXPECT_TRUE((kb.prevKeyBits[0] >> 22) & 1u);
}

TEST_F(KeyboardTest, NothingIsHeldWhileSuppressedOrUnderTheOverlay)
{
    QXDX_CInputKeyBoard kb;
    pi::SetHeadlessKey(0x41, true);
    kb.suppress = 1;
    kb.Update();
    EXPECT_FALSE(kb.IsPress(0));
    kb.suppress = 0;
    kb.Update();
    EXPECT_TRUE(kb.IsPress(0));

    input_test::g_overlayShowing = true;
    EXPECT_EQ(kb.Update(), 0);
    EXPECT_FALSE(kb.IsPress(0));
    input_test::g_overlayShowing = false;
    input_test::g_overlayRecent = true;   // closed, but still within its hold frames
    EXPECT_EQ(kb.Update(), 1);
    EXPECT_FALSE(kb.IsPress(0));
    input_test::g_overlayRecent = false;
    // No Update runs between clearing the flag and this check: the last Update did read the key,
    // and IsPress merely held it back.
    EXPECT_TRUE(kb.IsPress(0));
}

TEST_F(KeyboardTest, NothingIsHeldWhileTheWindowIsInactive)
{
    plat::ResetMessagesForTests();
    QXWin_CApplication app;
    QX_ApplicationParam param;
    std::strcpy(param.name, "keyboard test");
    param.width = 64;
    param.height = 64;
    ASSERT_EQ(app.Create(param), 1);

    QXDX_CInputKeyBoard kb;
    pi::SetHeadlessKey(0x41, true);
    kb.Update();
    EXPECT_TRUE(kb.IsPress(0));
    // Calling WndProc directly delivers the activation change at once, without a message loop. The
    // key stays down throughout, so only the window state can change the result.
    QXWin_CApplication::WndProc(app.GetWindow(), plat::kMsgActivate, plat::kActivateInactive, 0);
    EXPECT_EQ(kb.Update(), 0);
    EXPECT_FALSE(kb.IsPress(0));
    EXPECT_FALSE(kb.IsAnyPress());
    QXWin_CApplication::WndProc(app.GetWindow(), plat::kMsgActivate, plat::kActivateActive, 0);
    kb.Update();
    EXPECT_TRUE(kb.IsPress(0));
    app.Destroy();
    plat::ResetMessagesForTests();
}

TEST_F(KeyboardTest, AFailedReadReportsNotConnected)
{
    QXDX_CInputKeyBoard kb;
    pi::SetHeadlessKey(0x41, true);
    kb.Update();
    pi::SetHeadlessKeyboardReadable(false);
    EXPECT_EQ(kb.Update(), 0);
    EXPECT_FALSE(kb.IsConnected());
    // The key is still down; a failed read has to drop the bits of the last good one, or the key
    // would seem stuck.
    EXPECT_FALSE(kb.IsPress(0));
}

TEST_F(KeyboardTest, JapaneseLayoutIsReadOnTheFirstGoodRead)
{
    pi::SetHeadlessKeyboardLayout(pi::kLayoutJapanese);
    QXDX_CInputKeyBoard kb;
    pi::SetHeadlessKey(0xBA, true);   // the colon key on that layout
    kb.Update();
    EXPECT_EQ(kb.japanese, 1);
    EXPECT_EQ(QXDX_CInputKeyBoard::KeyIndexOf(0xBA), 106);
    // On the default layout 0xBA gives 50 and 0xBB gives 115. Here index 50 belongs to 0xBB, so
    // holding 0xBA must set 106 and leave 50 clear.
    EXPECT_EQ(QXDX_CInputKeyBoard::KeyIndexOf(0xBB), 50);
    EXPECT_TRUE(kb.IsPress(106));
    EXPECT_FALSE(kb.IsPress(50));

    // A later switch is noticed only when the keyboard is read afresh after a failed read.
    pi::SetHeadlessKeyboardLayout(pi::kLayoutUs);
    kb.Update();
    EXPECT_EQ(QXDX_CInputKeyBoard::KeyIndexOf(0xBA), 106);
    pi::SetHeadlessKeyboardReadable(false);
    kb.Update();
    pi::SetHeadlessKeyboardReadable(true);
    kb.Update();
    EXPECT_EQ(kb.japanese, 0);
    EXPECT_EQ(QXDX_CInputKeyBoard::KeyIndexOf(0xBA), 50);
    EXPECT_EQ(QXDX_CInputKeyBoard::KeyIndexOf(0xBB), 115);
    EXPECT_TRUE(kb.IsPress(50));
}

} // namespace
