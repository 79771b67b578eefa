#pragma once
// Input devices. Each physical device (the keyboard, each pad slot) is a QX_CInput that
// reads its state once per frame and answers questions about its own raw codes: key
// indices on the keyboard, device codes on a pad. Turning codes into the game's buttons is
// the key controllers' work.
#include <cstdint>

class QX_CInput {
public:
    virtual ~QX_CInput() = default;
    // Frees what the device holds of the platform.
    virtual void Release() = 0;
    // Reads the device for this frame: 1 when it could be read, 0 when not.
    virtual int32_t Update() = 0;
    // The code is held now.
    virtual bool IsPress(int32_t code) = 0;
    // Any code is held now.
    virtual bool IsAnyPress() { return false; }
    // The code is held now and was not in the previous frame.
    virtual bool IsTrigger(int32_t) { return false; }
    virtual bool IsConnected() { return true; }
    virtual bool IsKind(int32_t) { return false; }
    virtual bool IsKindEx(int32_t) { return false; }
};

// Base of every keyboard device.
class QX_CInputKeyboardBase : public QX_CInput {};

// Makes devices for the input manager; the kind tells keyboards (2) from pads (1).
class QX_CInputFactory {
public:
    virtual ~QX_CInputFactory() = default;
    virtual QX_CInput* Create() = 0;
    virtual int32_t GetKind() = 0;
};

constexpr int32_t QX_INPUT_KIND_PAD = 1;
constexpr int32_t QX_INPUT_KIND_KEYBOARD = 2;
