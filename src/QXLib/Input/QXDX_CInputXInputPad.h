#pragma once
// One pad slot (0-3). Each frame it reads the slot's state and derives three words:
// the raw button bits (plus trigger bits), the direction word (stick directions beyond the
// dead zone and the D-pad) and the button word. A pad object exists for each slot whether
// or not a pad is plugged in; connection is tracked per frame, and each disconnection is
// announced once.
#include "QXLib/Input/QX_CInput.h"

#include <cstdint>

// Controller types.
enum : int32_t {
    QX_PADTYPE_STEAM = 0,
    QX_PADTYPE_XBOX = 2,         // every other make (the default)
    QX_PADTYPE_PLAYSTATION = 4,
    QX_PADTYPE_SWITCH_PRO = 6,
    QX_PADTYPE_UNKNOWN = 8,      // make not known yet
    QX_PADTYPE_NONE = 9,         // no pad
};

// Device codes for IsPress / IsTrigger: 0-32 test bit (code mod 32) of the button word,
// 33 and above bit (code - 33) of the direction word.
enum : int32_t {
    QX_PADCODE_A = 0, QX_PADCODE_B = 1, QX_PADCODE_X = 2, QX_PADCODE_Y = 3,
    QX_PADCODE_LSHOULDER = 4, QX_PADCODE_RSHOULDER = 5, QX_PADCODE_LTRIGGER = 6, QX_PADCODE_RTRIGGER = 7,
    QX_PADCODE_START = 8, QX_PADCODE_BACK = 9, QX_PADCODE_LTHUMB = 10, QX_PADCODE_RTHUMB = 11,
    QX_PADCODE_NONE = 32,
    QX_PADCODE_UP = 33, QX_PADCODE_RIGHT = 34, QX_PADCODE_DOWN = 35, QX_PADCODE_LEFT = 36,
    QX_PADCODE_RS_DOWN = 37, QX_PADCODE_RS_RIGHT = 38, QX_PADCODE_RS_UP = 39, QX_PADCODE_RS_LEFT = 40,
};

// The pad's state record, as last taken from a new packet.
struct QX_PadGamepad {
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

class QXDX_CInputXInputPad : public QX_CInput {
public:
    ~QXDX_CInputXInputPad() override;

    void Release() override {}
    int32_t Update() override;
    bool IsPress(int32_t code) override;
    bool IsAnyPress() override;
    bool IsTrigger(int32_t code) override;
    bool IsConnected() override { return (connectionFlags & 1) != 0; }

    // Clears the slot's disconnect notice, keeps the slot and, when a pad is there, marks
    // it connected and determines its type. Returns 1.
    int32_t Initialize(int32_t index);
    // Asks the platform for the pad's make and applies it (with the waiting period for an
    // unknown make).
    void DetermineControllerType();

    // Trigger pulls above this count as pressed.
    static constexpr int32_t kTriggerThreshold = 30;
    // Frames an unknown make is ignored before it is taken as the default type.
    static constexpr int32_t kUnknownTypeWait = 180;

    // Shared by all pads.
    static int32_t s_disconnectNotice[4];   // one per slot: announce the next disconnection
    static float s_deadZonePercent;
    static int32_t s_stickThreshold;        // in stick units

    QX_PadGamepad gamepad;
    int32_t userIndex = 0;
    int32_t connectionFlags = 0;   // bit 0 connected, bit 1 disconnected this frame, bit 2 connected this frame
    uint32_t rawWord = 0;
    uint32_t directionWord = 0;
    uint32_t buttonWord = 0;
    uint32_t prevRawWord = 0;
    uint32_t prevDirectionWord = 0;
    uint32_t prevButtonWord = 0;
    int32_t controllerType = QX_PADTYPE_NONE;
    int32_t disconnectedMark = 0;
    int32_t typeSettled = 0;
    int32_t waitCounter = 0;
    uint32_t lastPacket = 0;

private:
    void ZeroWords();
    bool ReadWord(int32_t code, bool previous) const;
};

class QXDX_CInputXInputPadFactory : public QX_CInputFactory {
public:
    QX_CInput* Create() override { return new QXDX_CInputXInputPad; }
    int32_t GetKind() override { return 1; }
};

// Stores the dead zone and sets the stick threshold to percent x 327.68 (whole units).
void SetPadDeadZone(float percent);
