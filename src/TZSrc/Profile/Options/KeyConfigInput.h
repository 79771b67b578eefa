#pragma once
// What the key-configuration panels read: the menu-code queries of a pad's key controller,
// whether a pad is there, a pad's device buttons and the keyboard's keys (newly pressed),
// and which device this frame's and the last input came from. The engine's answers until a
// test installs its own.
#include <cstdint>

namespace Scene::Options {

struct KeyConfigInput {
    bool (*trigger)(int32_t pad, int32_t code);
    bool (*repeat)(int32_t pad, int32_t code);
    bool (*padConnected)(int32_t pad);
    // Pad code (0..30) newly pressed on pad `pad`'s device.
    bool (*padCodeTriggered)(int32_t pad, int32_t code);
    // Keyboard key index newly pressed (down now, up in the previous frame).
    bool (*keyTriggered)(int32_t key);
    int32_t (*frameDevice)();   // 0 none, 1 pad, 2 keyboard
    int32_t (*lastDevice)();    // 1 pad, 2 keyboard
    bool (*press)(int32_t pad, int32_t code);   // held this frame
};

// Null restores the engine's.
void SetKeyConfigInput(const KeyConfigInput* input);
const KeyConfigInput& GetKeyConfigInput();

// The menu codes the panels read.
enum KeyConfigCode : int32_t {
    kCodeDecide = 3,
    kCodeCancel = 4,
    kCodeStart = 5,
    kCodeUp = 7,
    kCodeDown = 8,
    kCodeLeft = 9,
    kCodeRight = 10,
    kCodeNorth = 11,
    kCodeWest = 14,
    kCodeR2 = 18,
};

} // namespace Scene::Options
