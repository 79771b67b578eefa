#pragma once
// Internal to the platform layer: the two back ends behind plat::input.
#include "platform/Input.h"

namespace plat::input::headless {
bool GetPadState(int slot, PadState& out);
PadType GetPadType(int slot);
// The connection number of the pad in the slot (new at each plug), 0 when none is there.
uint32_t GetPadConnection(int slot);
bool GetKeyboardState(uint8_t out[256]);
uint32_t GetKeyboardLayoutId();
} // namespace plat::input::headless

namespace plat::input::sdl {
bool Open();
bool GetPadState(int slot, PadState& out);
PadType GetPadType(int slot);
// SDL's instance id of the pad in the slot (one per connection), -1 when none is there.
int32_t GetPadInstance(int slot);
bool GetKeyboardState(uint8_t out[256]);
uint32_t GetKeyboardLayoutId();
} // namespace plat::input::sdl
