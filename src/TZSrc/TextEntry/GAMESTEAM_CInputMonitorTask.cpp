/*
 * Polls the pads and the keyboard once per Update and keeps the answer in one static record, which
 * the static getters and the online query read without needing the task itself. The record
 * outlives any single task.
 */
#include "TZSrc/TextEntry/GAMESTEAM_CInputMonitorTask.h"

#include "QXLib/Input/QX_CInput.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "zel/application/Online.h"

namespace {

struct Devices {
    int32_t last = 0;
    int32_t current = 0;
};

Devices& D()
{
    static Devices d;
    return d;
}

} // namespace

GAMESTEAM_CInputMonitorTask::GAMESTEAM_CInputMonitorTask()
{
    zel::application::Online::SetLastInputDeviceQuery(&GAMESTEAM_CInputMonitorTask::GetLastUsedDevice);
}

int32_t GAMESTEAM_CInputMonitorTask::Update()
{
    QX_CInputManager& m = QX_CInputManager::GetInstance();
    int32_t current = kDeviceNone;
    // One pressed pad is enough; empty slots are skipped.
    for (QX_CInput* pad : m.pads)
        if (pad && pad->IsAnyPress()) {
            current = kDevicePad;
            break;
        }
    // firstKind2 stands in when no keyboard is set.
    QX_CInput* keyboard = m.keyboard ? m.keyboard : m.firstKind2;
    if (keyboard && keyboard->IsAnyPress())
        current = kDeviceKeyboard;
    D().current = current;
    if (current != kDeviceNone)
        D().last = current;
    return 0;
}

int32_t GAMESTEAM_CInputMonitorTask::GetLastUsedDevice() { return D().last; }
int32_t GAMESTEAM_CInputMonitorTask::GetCurrentDevice() { return D().current; }
void GAMESTEAM_CInputMonitorTask::ResetDevices() { D() = Devices{}; }
