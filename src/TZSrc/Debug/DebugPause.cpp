/*
 * Answers a constant false, so callers never hold for a pause.
 */
#include "TZSrc/Debug/DebugPause.h"

bool IsDebugPauseActive() { return false; }
