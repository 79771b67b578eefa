#pragma once
// Whether input to the debug menus, and the match frame, must stand still this frame: in
// network game mode while the battle key record's session word is 1, while the training
// menu is open, while the training quick-change window is open in the training mode, while
// the match is paused offline, and while an online battle's controller has not reached (or
// has left) its running state. Nothing in the game opens the training menus.
#include <cstdint>

int32_t IsDebugInputBlocked();
// The match's name for the same test: true when the match must not advance this frame.
bool IsMatchFrameHeld();
