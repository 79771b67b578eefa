#pragma once
// Internal to the platform layer: the hooks through which the message pump hands key and
// text events to the text-input facility.
#include "platform/Messages.h"

#include <cstdint>

union SDL_Event;

namespace plat::text_input::detail {

// A key went down (not a system key): queues the key's control character, if it has one,
// as a character message behind the key message.
void OnKeyDown(WindowHandle window, uint32_t virtualKey);
// SDL's text-input and text-editing events; false for every other event.
bool OnSdlEvent(const SDL_Event& event);

} // namespace plat::text_input::detail
