#pragma once
// Internal to the platform layer: facilities that want a turn whenever the message
// queue is pumped (the single-instance listener), and access to the SDL window for the
// other platform back ends.
#include "platform/Messages.h"

struct SDL_Window;

namespace plat::detail {

void AddPoller(void (*fn)(void*), void* ctx);
void RemovePoller(void (*fn)(void*), void* ctx);
SDL_Window* SdlWindowOf(WindowHandle window);

// Headless window state, for tests of the single-instance hand-over.
void SetIconicForTests(WindowHandle window, bool iconic);
int RaiseCountForTests(WindowHandle window);

} // namespace plat::detail
