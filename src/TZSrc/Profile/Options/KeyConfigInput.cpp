/*
 * Answers the panels' input questions through a table of function pointers, which defaults to the
 * engine's. Panels fetch the table by reference through GetKeyConfigInput, so a replacement counts
 * from the next fetch. The table is not copied and must stay alive while installed.
 */
#include "TZSrc/Profile/Options/KeyConfigInput.h"

#include "QXLib/Input/QX_CInput.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Input/QXDX_CInputKeyBoard.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/TextEntry/GAMESTEAM_CInputMonitorTask.h"
#include "zel/configuration/GAME_KeyDefaults.h"

namespace Scene::Options {

namespace {

QX_CInput* Pad(int32_t pad) { return (pad >= 0 && pad < 4) ? QX_CInputManager::GetInstance().pads[pad] : nullptr; }

// Entries are matched to the struct's fields by position, and several share a signature, so two
// swapped lambdas would still compile.
const KeyConfigInput kEngine = {
    [](int32_t pad, int32_t code) { return IsKeyTrigger(pad, code, ""); },
    [](int32_t pad, int32_t code) { return IsKeyRepeat(pad, code, ""); },
    [](int32_t pad) {
        QX_CInput* device = Pad(pad);
        return device != nullptr && device->IsConnected();
    },
    [](int32_t pad, int32_t code) {
        QX_CInput* device = Pad(pad);
        const int32_t button = GAME_GetPadCodeOfSetting(code);
        // A setting that maps to 32 is treated as not pressed and never reaches the device.
        return device != nullptr && button != 32 && device->IsTrigger(button);
    },
    [](int32_t key) {
        // The keyboard keeps this frame's and the previous frame's key bits.
        const auto* keyboard = dynamic_cast<const QXDX_CInputKeyBoard*>(QX_CInputManager::GetInstance().keyboard);
        // The cast yields null for a missing keyboard or one of another class, and no key then
        // counts as pressed.
        return keyboard != nullptr && keyboard->IsKeyBitSet(key) && !keyboard->WasKeyBitSet(key);
    },
    [] { return GAMESTEAM_CInputMonitorTask::GetCurrentDevice(); },
    [] { return GAMESTEAM_CInputMonitorTask::GetLastUsedDevice(); },
    [](int32_t pad, int32_t code) { return IsKeyPress(pad, code, ""); },
};

const KeyConfigInput* g_input = &kEngine;

} // namespace

void SetKeyConfigInput(const KeyConfigInput* input) { g_input = input ? input : &kEngine; }
const KeyConfigInput& GetKeyConfigInput() { return *g_input; }

} // namespace Scene::Options
