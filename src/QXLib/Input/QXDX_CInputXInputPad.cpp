/*
 * Turns one pad slot's state into three bit words and answers held and newly pressed queries from
 * them. Update reads the slot, tracks connection changes, settles the pad's type, moves the
 * current words into the previous ones and rebuilds them when the packet number has changed.
 * IsPress and IsTrigger look up their bits through ReadWord, so their answers rest on the last
 * Update. The stick threshold and the disconnect notices are static and shared between pad
 * objects.
 */
#include "QXLib/Input/QXDX_CInputXInputPad.h"

#include "QXLib/Input/QX_InputEnvironment.h"
#include "platform/Input.h"

int32_t QXDX_CInputXInputPad::s_disconnectNotice[4] = {};
float QXDX_CInputXInputPad::s_deadZonePercent = 20.0f;
int32_t QXDX_CInputXInputPad::s_stickThreshold = 6553;

void SetPadDeadZone(float percent)
{
    QXDX_CInputXInputPad::s_deadZonePercent = percent;
    // One percent is 327.68 units, a hundredth of 32768: 20 percent gives 6553.6, cut to 6553. At
    // the upper limit of 32768 no 16-bit stick value passes the threshold, so the sticks are off.
    const float units = percent * 327.68f;
    // Kept within what a stick can report beyond, so the conversion is always defined.
    QXDX_CInputXInputPad::s_stickThreshold =
        units <= 0.0f ? 0 : (units >= 32768.0f ? 32768 : static_cast<int32_t>(units));
}

QXDX_CInputXInputPad::~QXDX_CInputXInputPad() { Release(); }

namespace {
bool ValidSlot(int32_t index) { return index >= 0 && index < plat::input::kPadSlots; }
} // namespace

void QXDX_CInputXInputPad::ZeroWords()
{
    rawWord = directionWord = buttonWord = 0;
    prevRawWord = prevDirectionWord = prevButtonWord = 0;
}

int32_t QXDX_CInputXInputPad::Initialize(int32_t index)
{
    if (ValidSlot(index))
        s_disconnectNotice[index] = 0;
    userIndex = index;
    plat::input::PadState state;
    if (plat::input::GetPadState(userIndex, state)) {
        // Connected without the just-connected bit, so the first Update carries on with this pad
        // instead of handling it as a new arrival.
        connectionFlags = 1;
        DetermineControllerType();
    }
    return 1;
}

void QXDX_CInputXInputPad::DetermineControllerType()
{
    using plat::input::PadType;
    switch (plat::input::GetPadType(userIndex)) {
    case PadType::None:
        controllerType = QX_PADTYPE_XBOX;
        break;
    case PadType::SteamController:
        controllerType = QX_PADTYPE_STEAM;
        typeSettled = 0;
        break;
    case PadType::NotKnownYet:
        // typeSettled is set when the wait in Update has run out. Without it, a make that stays
        // unknown would start the wait again on the next frame.
        controllerType = typeSettled ? QX_PADTYPE_XBOX : QX_PADTYPE_UNKNOWN;
        break;
    case PadType::PlayStation:
        controllerType = QX_PADTYPE_PLAYSTATION;
        typeSettled = 0;
        break;
    case PadType::SwitchPro:
        controllerType = QX_PADTYPE_SWITCH_PRO;
        typeSettled = 0;
        break;
    default:
        controllerType = QX_PADTYPE_XBOX;
        typeSettled = 0;
        break;
    }
    if (controllerType != QX_PADTYPE_UNKNOWN)
        waitCounter = 0;
}

int32_t QXDX_CInputXInputPad::Update()
{
    // While the overlay covers the game, and while the window is inactive, the pad reads
    // as untouched; the state is taken afresh afterwards.
    if (QX_IsOverlayShowing() || !QX_IsInputWindowActive()) {
        ZeroWords();
        // Zero makes an unchanged nonzero packet number count as new later, so a button still held
        // is read again. As the previous words are zero too, it then reads as newly pressed.
        lastPacket = 0;
        return 0;
    }

    plat::input::PadState state;
    const bool was = (connectionFlags & 1) != 0;
    const bool now = plat::input::GetPadState(userIndex, state);
    // A pad plugged in gives 5 (connected, just connected), one pulled out gives 2, and a steady
    // pad gives 1 or 0.
    connectionFlags = (now ? 1 : 0) | (!was && now ? 4 : 0) | (was && !now ? 2 : 0);

    if (!now) {
        if (connectionFlags & 2) {
            rawWord = directionWord = buttonWord = 0;
            prevRawWord = prevDirectionWord = prevButtonWord = 0;
            controllerType = QX_PADTYPE_NONE;
            lastPacket = 0;
            disconnectedMark = 1;
            if (ValidSlot(userIndex))
                s_disconnectNotice[userIndex] = 1;
        }
        // The mark is set only after a connected pad was lost, so a slot that never had one stays
        // silent. Clearing the notice keeps it to one message per loss.
        if (disconnectedMark && ValidSlot(userIndex) && s_disconnectNotice[userIndex]) {
            QX_RequestSystemMessage("Controller_Disconnect", 0, userIndex + 1);
            s_disconnectNotice[userIndex] = 0;
        }
        return 0;
    }

    if (connectionFlags & 4) {
        if (ValidSlot(userIndex))
            s_disconnectNotice[userIndex] = 0;
        if (plat::input::GetPadState(userIndex, state)) {
            connectionFlags = 1;
            DetermineControllerType();
        }
        disconnectedMark = 0;
        lastPacket = 0;
    }

    DetermineControllerType();
    if (controllerType == QX_PADTYPE_UNKNOWN) {
        // The first frame with an unknown make starts the count at 180 and reads nothing. The
        // 180th frame after it brings the count to 0, takes the default type and goes on to read
        // the pad.
        if (waitCounter == 0) {
            waitCounter = kUnknownTypeWait;
            ZeroWords();
            lastPacket = 0;
            return 0;
        }
        if (--waitCounter != 0)
            return 0;
        controllerType = QX_PADTYPE_XBOX;
        typeSettled = 1;
    }

    // This must come before the packet check: with an unchanged packet, previous and current words
    // become equal and IsTrigger drops back to false after one frame.
    prevRawWord = rawWord;
    prevDirectionWord = directionWord;
    prevButtonWord = buttonWord;
    if (state.packet == lastPacket)
        return 1;

    lastPacket = state.packet;
    gamepad.buttons = state.buttons;
    gamepad.leftTrigger = state.leftTrigger;
    gamepad.rightTrigger = state.rightTrigger;
    gamepad.thumbLX = state.thumbLX;
    gamepad.thumbLY = state.thumbLY;
    gamepad.thumbRX = state.thumbRX;
    gamepad.thumbRY = state.thumbRY;

    const bool lt = gamepad.leftTrigger > kTriggerThreshold;
    const bool rt = gamepad.rightTrigger > kTriggerThreshold;
    // The trigger bits sit at 24 and 25, clear of the 16 button bits.
    rawWord = gamepad.buttons | (lt ? 0x1000000u : 0u) | (rt ? 0x2000000u : 0u);

    const int32_t t = s_stickThreshold;
    uint32_t dir = 0;
    // Bit n answers device code 33 + n: the right stick pushed up sets 0x40, bit 6, which is code
    // 39. The D-pad below shares bits 0-3 with the left stick.
    if (gamepad.thumbLY > t) dir |= 0x01;
    if (gamepad.thumbLX > t) dir |= 0x02;
    if (gamepad.thumbLY < -t) dir |= 0x04;
    if (gamepad.thumbLX < -t) dir |= 0x08;
    if (gamepad.thumbRY < -t) dir |= 0x10;
    if (gamepad.thumbRX > t) dir |= 0x20;
    if (gamepad.thumbRY > t) dir |= 0x40;
    if (gamepad.thumbRX < -t) dir |= 0x80;
    using namespace plat::input;
    if (gamepad.buttons & kPadDpadUp) dir |= 0x01;
    if (gamepad.buttons & kPadDpadRight) dir |= 0x02;
    if (gamepad.buttons & kPadDpadDown) dir |= 0x04;
    if (gamepad.buttons & kPadDpadLeft) dir |= 0x08;
    directionWord = dir;

    uint32_t b = 0;
    if (gamepad.buttons & kPadA) b |= 1u << 0;
    if (gamepad.buttons & kPadB) b |= 1u << 1;
    if (gamepad.buttons & kPadX) b |= 1u << 2;
    if (gamepad.buttons & kPadY) b |= 1u << 3;
    if (gamepad.buttons & kPadLeftShoulder) b |= 1u << 4;
    if (gamepad.buttons & kPadRightShoulder) b |= 1u << 5;
    if (lt) b |= 1u << 6;
    if (rt) b |= 1u << 7;
    if (gamepad.buttons & kPadStart) b |= 1u << 8;
    if (gamepad.buttons & kPadBack) b |= 1u << 9;
    if (gamepad.buttons & kPadLeftThumb) b |= 1u << 10;
    if (gamepad.buttons & kPadRightThumb) b |= 1u << 11;
    buttonWord = b;
    return 1;
}

bool QXDX_CInputXInputPad::ReadWord(int32_t code, bool previous) const
{
    if (code < 0)
        return false;
    if (code <= 32)
        return ((previous ? prevButtonWord : buttonWord) >> (code & 31)) & 1u;
    // Codes 33-64 map to bits 0-31. Larger ones are refused because shifting a 32-bit word by 32
    // or more is undefined.
    if (code - 33 >= 32)
        return false;
    return ((previous ? prevDirectionWord : directionWord) >> (code - 33)) & 1u;
}

bool QXDX_CInputXInputPad::IsPress(int32_t code)
{
    // Update clears the words only while the overlay shows; this test also holds presses back just
    // after it has closed.
    if (QX_IsOverlayRecentlyActive() || !IsConnected())
        return false;
    return ReadWord(code, false);
}

bool QXDX_CInputXInputPad::IsTrigger(int32_t code)
{
    return IsConnected() && ReadWord(code, false) && !ReadWord(code, true);
}

bool QXDX_CInputXInputPad::IsAnyPress()
{
    return IsConnected() && (rawWord | directionWord | buttonWord) != 0;
}
