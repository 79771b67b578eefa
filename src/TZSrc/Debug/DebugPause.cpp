#include "TZSrc/Debug/DebugPause.h"

namespace {
bool g_paused = false;
}

bool IsDebugPauseActive() { return g_paused; }
void SetDebugPauseActive(bool active) { g_paused = active; }
