#pragma once
// Internal to the platform layer: the two back ends behind plat::input.
#include "platform/Input.h"

namespace plat::input::headless {
bool GetPadState(int slot, PadState& out);
PadType GetPadType(int slot);
bool GetKeyboardState(uint8_t out[256]);
uint32_t GetKeyboardLayoutId();
} // namespace plat::input::headless

namespace plat::input::sdl {
bool Open();
bool GetPadState(int slot, PadState& out);
PadType GetPadType(int slot);
bool GetKeyboardState(uint8_t out[256]);
uint32_t GetKeyboardLayoutId();
} // namespace plat::input::sdl
