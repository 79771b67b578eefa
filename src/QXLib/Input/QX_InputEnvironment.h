#pragma once
// What the input devices ask of the rest of the program every frame: whether the game's
// window is the active one, and whether the online client's overlay covers the game.
// Keyboard and pads read nothing as held while the window is inactive or the overlay shows.
// Pads also announce their disconnection through the game's system messages.
#include <cstdint>

// True while the application window is active (its active flag); true when no application
// window exists (tools and tests without one).
bool QX_IsInputWindowActive();

// The application's overlay-active flag: the overlay shows right now.
bool QX_IsOverlayShowing();
// The networker's view: the overlay shows or closed only a few frames ago.
bool QX_IsOverlayRecentlyActive();

// Installs the overlay queries of the online layer (nullptr: never showing). The local
// online back end has no overlay, so both answer false until one is installed.
void QX_SetOverlayQueries(bool (*showing)(), bool (*recentlyActive)());

// How the game announces a pad's disconnection ("Controller_Disconnect", argument 0, the
// pad's number 1-4); the game installs its message request at start-up, until then
// nothing is shown. nullptr uninstalls.
void QX_SetSystemMessageRequest(void (*request)(const char* id, int32_t argument, int32_t number));
void QX_RequestSystemMessage(const char* id, int32_t argument, int32_t number);
