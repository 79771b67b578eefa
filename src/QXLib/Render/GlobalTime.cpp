/*
 * Keeps one shared float of seconds that each advance moves by 1/60.
 */
#include "QXLib/Render/GlobalTime.h"

namespace {
float g_globalTime = 0.0f;
constexpr float kGlobalTimeStep = 1.0f / 60.0f;
constexpr float kGlobalTimeWrap = 1000.0f;
}  // namespace

float AdvanceGlobalTime()
{
    g_globalTime += kGlobalTimeStep;
    // Subtracting keeps the remainder: 1000.01 becomes about 0.01, not 0.
    if (g_globalTime >= kGlobalTimeWrap)
        g_globalTime -= kGlobalTimeWrap;
    return g_globalTime;
}

float GetGlobalTime() { return g_globalTime; }
void SetGlobalTime(float seconds) { g_globalTime = seconds; }
