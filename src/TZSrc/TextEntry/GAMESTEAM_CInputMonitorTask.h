#pragma once
// Records each frame whether the player last used a pad or the keyboard; screens choose
// keyboard or pad button glyphs from it, and the on-screen keyboard opens only for a pad
// player.
#include "QXLib/Core/QX_TaskList.h"

#include <cstdint>

class GAMESTEAM_CInputMonitorTask : public QX_TaskNode {
public:
    enum : int32_t { kDeviceNone = 0, kDevicePad = 1, kDeviceKeyboard = 2 };

    // Installs the last-used-device query of the online facade.
    GAMESTEAM_CInputMonitorTask();
    // Current: 1 when any pad is pressed, 2 when the keyboard is (the keyboard wins), else
    // 0; the last used device follows the current one whenever that is not 0.
    int32_t Update() override;

    static int32_t GetLastUsedDevice();
    static int32_t GetCurrentDevice();
    // Both back to 0 (tests).
    static void ResetDevices();
};

class GAMESTEAM_CInputMonitorTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAMESTEAM_CInputMonitorTask; }
};
