#pragma once
// Whether the debug menus hold the running scene paused: never, since the system has no
// debug pause. The main menu scene asks it before its update, and the UI test menu before
// it reads input.
bool IsDebugPauseActive();
