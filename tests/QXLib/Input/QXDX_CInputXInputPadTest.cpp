/*
 * Feeds headless pad states into slot 1 and checks how Update turns them into one word of held
 * codes, first-frame triggers, connection edges and a controller type. IsPress and IsTrigger
 * answer from the last Update, but the overlay's recent flag masks IsPress at query time. The
 * stick threshold is static and shared by all pads, so a test that changes it has to put it back.
 * Disconnection notices arrive through the recorder that the fixture installs.
 */
#include "QXLib/Input/QXDX_CInputXInputPad.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "platform/Messages.h"

#include "InputDeviceTestSupport.h"

#include <cstring>

namespace {

using input_test::DeviceTest;
namespace pi = plat::input;

class PadTest : public DeviceTest {
protected:
    // Slot 1 is the one the tests pass to Initialize; plugging again replaces the state already
    // there.
    void Plug(const pi::PadState& s, pi::PadType type = pi::PadType::Xbox) { pi::SetHeadlessPad(1, s, type); }
    QXDX_CInputXInputPad pad;
};

TEST_F(PadTest, SticksAndTriggersCountOnlyBeyondTheirThresholds)
{
    EXPECT_EQ(QXDX_CInputXInputPad::s_stickThreshold, 6553);
    pad.Initialize(1);
    // The cases sit on both sides of each limit, which itself does not count: a stick at 6553 is
    // idle and at 6554 held, a trigger at 30 is idle and at 31 held.
    const struct {
        int16_t lx, ly, rx, ry;
        uint8_t lt, rt;
        int32_t code;      // the code that must read as held (-1: none)
    } cases[] = {
        {0, 6553, 0, 0, 0, 0, -1},
        {0, 6554, 0, 0, 0, 0, QX_PADCODE_UP},
        {6554, 0, 0, 0, 0, 0, QX_PADCODE_RIGHT},
        {0, -6554, 0, 0, 0, 0, QX_PADCODE_DOWN},
        {-6553, 0, 0, 0, 0, 0, -1},
        {-6554, 0, 0, 0, 0, 0, QX_PADCODE_LEFT},
        {0, 0, 0, -6554, 0, 0, QX_PADCODE_RS_DOWN},   // pulled toward the player: bit 4
        {0, 0, 0, 6554, 0, 0, QX_PADCODE_RS_UP},      // pushed away: bit 6
        {0, 0, 6554, 0, 0, 0, QX_PADCODE_RS_RIGHT},
        {0, 0, -6554, 0, 0, 0, QX_PADCODE_RS_LEFT},
        {0, 0, 0, 0, 30, 30, -1},
        {0, 0, 0, 0, 31, 0, QX_PADCODE_LTRIGGER},
        {0, 0, 0, 0, 0, 31, QX_PADCODE_RTRIGGER},
    };
    for (const auto& c : cases) {
        pi::PadState s;
        s.thumbLX = c.lx;
        s.thumbLY = c.ly;
        s.thumbRX = c.rx;
        s.thumbRY = c.ry;
        s.leftTrigger = c.lt;
        s.rightTrigger = c.rt;
        Plug(s);
        pad.Update();
        // Checking the whole range shows that the expected code is held and no other is. As one
        // pad serves all cases, it also shows that the previous case's direction was released.
        for (int32_t code = 0; code <= 40; ++code) {
            if (code == QX_PADCODE_NONE)
                continue;   // code 32 reads bit 0 again (A)
            EXPECT_EQ(pad.IsPress(code), code == c.code) << "code " << code << " case lx " << c.lx << " ly " << c.ly
                                                         << " rx " << c.rx << " ry " << c.ry;
        }
    }
    pi::PadState s;
    s.leftTrigger = 31;
    Plug(s);
    pad.Update();
    // 0x1000000 is bit 24 alone: a pulled left trigger leaves no other bit in the raw word.
    EXPECT_EQ(pad.rawWord, 0x1000000u);
}

TEST_F(PadTest, ButtonsMapToTheButtonWordAndDpadToDirections)
{
    pad.Initialize(1);
    const struct {
        uint16_t button;
        int32_t code;
    } cases[] = {
        {pi::kPadA, QX_PADCODE_A}, {pi::kPadB, QX_PADCODE_B}, {pi::kPadX, QX_PADCODE_X}, {pi::kPadY, QX_PADCODE_Y},
        {pi::kPadLeftShoulder, QX_PADCODE_LSHOULDER}, {pi::kPadRightShoulder, QX_PADCODE_RSHOULDER},
        {pi::kPadStart, QX_PADCODE_START}, {pi::kPadBack, QX_PADCODE_BACK},
        {pi::kPadLeftThumb, QX_PADCODE_LTHUMB}, {pi::kPadRightThumb, QX_PADCODE_RTHUMB},
        {pi::kPadDpadUp, QX_PADCODE_UP}, {pi::kPadDpadRight, QX_PADCODE_RIGHT},
        {pi::kPadDpadDown, QX_PADCODE_DOWN}, {pi::kPadDpadLeft, QX_PADCODE_LEFT},
    };
    for (const auto& c : cases) {
        pi::PadState s;
        s.buttons = c.button;
        Plug(s);
        pad.Update();
        for (int32_t code = 0; code <= 40; ++code) {
            // With A held, bit 0 is set and code 32 would read as held too, failing the A case.
            if (code == QX_PADCODE_NONE)
                continue;
            EXPECT_EQ(pad.IsPress(code), code == c.code) << "button " << c.button << " code " << code;
        }
    }
    // Codes outside the word must read as not held, at both ends.
    EXPECT_FALSE(pad.IsPress(-1));
    EXPECT_FALSE(pad.IsPress(100));
}

TEST_F(PadTest, TriggerIsTheFirstFrameOfAPress)
{
    pad.Initialize(1);
    pi::PadState s;
    s.buttons = pi::kPadA;
    Plug(s);
    pad.Update();
    EXPECT_TRUE(pad.IsTrigger(QX_PADCODE_A));
    pad.Update();   // same packet: nothing new
    EXPECT_TRUE(pad.IsPress(QX_PADCODE_A));
    EXPECT_FALSE(pad.IsTrigger(QX_PADCODE_A));
    s.buttons = pi::kPadA | pi::kPadB;
    Plug(s);
    pad.Update();
    // A is held across both packets, so only B, which is new in the second, counts as a trigger.
    EXPECT_FALSE(pad.IsTrigger(QX_PADCODE_A));
    EXPECT_TRUE(pad.IsTrigger(QX_PADCODE_B));
    EXPECT_TRUE(pad.IsAnyPress());
}

TEST_F(PadTest, OverlayReadsAsUntouched)
{
    pad.Initialize(1);
    pi::PadState s;
    s.buttons = pi::kPadA;
    Plug(s);
    pad.Update();
    input_test::g_overlayShowing = true;
    EXPECT_EQ(pad.Update(), 0);
    EXPECT_FALSE(pad.IsPress(QX_PADCODE_A));
    EXPECT_FALSE(pad.IsAnyPress());
    input_test::g_overlayShowing = false;
    input_test::g_overlayRecent = true;
    pad.Update();
    // Just after the overlay closes presses stay hidden but new presses already trigger.
    EXPECT_FALSE(pad.IsPress(QX_PADCODE_A));
    // A was down the whole time, but the Update under the overlay read the pad as untouched.
    // Against that empty state the held button looks like a new press.
    EXPECT_TRUE(pad.IsTrigger(QX_PADCODE_A));
    input_test::g_overlayRecent = false;
    // The flag is asked inside IsPress, so the press shows again without another Update.
    EXPECT_TRUE(pad.IsPress(QX_PADCODE_A));
}

TEST_F(PadTest, InactiveWindowReadsAsUntouched)
{
    plat::ResetMessagesForTests();
    QXWin_CApplication app;
    QX_ApplicationParam param;
    std::strcpy(param.name, "pad test");
    param.width = 64;
    param.height = 64;
    ASSERT_EQ(app.Create(param), 1);
    pad.Initialize(1);
    pi::PadState s;
    s.buttons = pi::kPadStart;
    Plug(s);
    pad.Update();
    EXPECT_TRUE(pad.IsPress(QX_PADCODE_START));
    // The button stays down in the headless state, so the 0 from Update and the released reading
    // come from the window's state alone.
    QXWin_CApplication::WndProc(app.GetWindow(), plat::kMsgActivate, plat::kActivateInactive, 0);
    EXPECT_EQ(pad.Update(), 0);
    EXPECT_FALSE(pad.IsPress(QX_PADCODE_START));
    EXPECT_FALSE(pad.IsAnyPress());
    QXWin_CApplication::WndProc(app.GetWindow(), plat::kMsgActivate, plat::kActivateActive, 0);
    pad.Update();   // the same packet is taken afresh
    EXPECT_TRUE(pad.IsPress(QX_PADCODE_START));
    app.Destroy();
    plat::ResetMessagesForTests();
}

TEST_F(PadTest, ConnectionEdgesAndOneNoticePerDisconnection)
{
    pad.Initialize(1);
    EXPECT_FALSE(pad.IsConnected());
    EXPECT_EQ(pad.controllerType, QX_PADTYPE_NONE);
    pad.Update();
    EXPECT_EQ(input_test::g_notices.count, 0);   // never connected: nothing to announce

    pi::PadState s;
    s.buttons = pi::kPadX;
    Plug(s, pi::PadType::PlayStation);
    EXPECT_EQ(pad.Update(), 1);
    // The flags describe the last Update only: 1 for a pad that just appeared, 2 for one that just
    // went, 0 when nothing changed.
    EXPECT_EQ(pad.connectionFlags, 1);
    EXPECT_TRUE(pad.IsConnected());
    EXPECT_EQ(pad.controllerType, QX_PADTYPE_PLAYSTATION);
    EXPECT_TRUE(pad.IsPress(QX_PADCODE_X));

    pi::RemoveHeadlessPad(1);
    EXPECT_EQ(pad.Update(), 0);
    EXPECT_EQ(pad.connectionFlags, 2);
    EXPECT_FALSE(pad.IsPress(QX_PADCODE_X));
    EXPECT_EQ(pad.controllerType, QX_PADTYPE_NONE);
    // A reference, not a copy, so the later checks see the count as it grows.
    const input_test::Notices& r = input_test::g_notices;
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.textId, "Controller_Disconnect");
    EXPECT_EQ(r.number, 2);   // slot 1 is pad number 2
    EXPECT_EQ(r.argument, 0);
    pad.Update();
    pad.Update();
    EXPECT_EQ(r.count, 1);    // announced once
    EXPECT_EQ(pad.connectionFlags, 0);

    Plug(s);
    pad.Update();
    EXPECT_TRUE(pad.IsConnected());
    // Reconnecting leaves the mark at 0, and the removal that follows is announced once more,
    // which takes the count from 1 to 2.
    EXPECT_EQ(pad.disconnectedMark, 0);
    pi::RemoveHeadlessPad(1);
    pad.Update();
    EXPECT_EQ(r.count, 2);    // the next disconnection is announced again
}

TEST_F(PadTest, ControllerTypeFollowsTheMake)
{
    const struct {
        pi::PadType make;
        int32_t type;
    } cases[] = {
        {pi::PadType::Xbox, QX_PADTYPE_XBOX},           {pi::PadType::PlayStation, QX_PADTYPE_PLAYSTATION},
        {pi::PadType::SwitchPro, QX_PADTYPE_SWITCH_PRO}, {pi::PadType::SteamController, QX_PADTYPE_STEAM},
        {pi::PadType::Other, QX_PADTYPE_XBOX},
    };
    for (const auto& c : cases) {
        pi::PadState s;
        Plug(s, c.make);
        // A new pad for each make keeps a type settled by the previous case out of the result. The
        // type is already known after Initialize, and Update must not change it.
        QXDX_CInputXInputPad p;
        p.Initialize(1);
        EXPECT_EQ(p.controllerType, c.type);
        p.Update();
        EXPECT_EQ(p.controllerType, c.type);
    }
}

TEST_F(PadTest, AnUnknownMakeIsIgnoredFor180UpdatesThenTakenAsTheDefault)
{
    pi::PadState s;
    s.buttons = pi::kPadA;
    Plug(s, pi::PadType::NotKnownYet);
    pad.Initialize(1);
    EXPECT_EQ(pad.controllerType, QX_PADTYPE_UNKNOWN);
    // While the make is unknown, Update returns 0 and the held A stays hidden, although the pad is
    // plugged in. Updates 1 to 180 wait; the 181st, after the loop, accepts the pad.
    for (int i = 1; i <= 180; ++i) {
        ASSERT_EQ(pad.Update(), 0) << "update " << i;
        ASSERT_FALSE(pad.IsPress(QX_PADCODE_A));
    }
    EXPECT_EQ(pad.Update(), 1);
    EXPECT_EQ(pad.controllerType, QX_PADTYPE_XBOX);
    EXPECT_TRUE(pad.IsPress(QX_PADCODE_A));
    pad.Update();
    EXPECT_EQ(pad.controllerType, QX_PADTYPE_XBOX);

    // After a reconnection the settled type stays without a new wait.
    pi::RemoveHeadlessPad(1);
    pad.Update();
    Plug(s, pi::PadType::NotKnownYet);
    // The make is again not known yet, but the very first Update accepts the pad instead of
    // waiting another 180.
    EXPECT_EQ(pad.Update(), 1);
    EXPECT_TRUE(pad.IsPress(QX_PADCODE_A));
}

TEST(PadDeadZone, PercentToStickUnits)
{
    // The percentage is taken of 32768 and the fraction dropped: 20 percent is 6553.6 and gives
    // 6553, 50 percent gives 16384.
    SetPadDeadZone(20.0f);
    EXPECT_EQ(QXDX_CInputXInputPad::s_stickThreshold, 6553);
    SetPadDeadZone(50.0f);
    EXPECT_EQ(QXDX_CInputXInputPad::s_stickThreshold, 16384);
    // Input above 100 percent is capped at 32768. As a reading must exceed the threshold, no
    // int16_t stick value can then count. Negative input ends at 0.
    SetPadDeadZone(1000.0f);
    EXPECT_EQ(QXDX_CInputXInputPad::s_stickThreshold, 32768);
    SetPadDeadZone(-5.0f);
    EXPECT_EQ(QXDX_CInputXInputPad::s_stickThreshold, 0);
    // This test has no fixture, so it restores the shared threshold itself.
    SetPadDeadZone(20.0f);
}

} // namespace
