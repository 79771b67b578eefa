/*
 * Holds the pointer to the installed story engine without owning it.
 */
#include "TZSrc/Legacy/AdvEngine.h"

namespace {
AdvEngineState* g_engine = nullptr;
} // namespace

AdvEngineState* GetAdvEngine() { return g_engine; }

void SetAdvEngine(AdvEngineState* engine) { g_engine = engine; }
