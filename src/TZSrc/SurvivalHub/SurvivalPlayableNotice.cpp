/*
 * Keeps one installed maker function and builds each notice through it, null without one.
 */
#include "TZSrc/SurvivalHub/SurvivalPlayableNotice.h"

namespace {
SurvivalPlayableNotice* (*g_maker)() = nullptr;
}

SurvivalPlayableNotice* CreateSurvivalPlayableNotice() { return g_maker ? g_maker() : nullptr; }

void SetSurvivalPlayableNoticeMaker(SurvivalPlayableNotice* (*maker)()) { g_maker = maker; }
