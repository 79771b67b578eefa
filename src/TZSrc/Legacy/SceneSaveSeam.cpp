/*
 * Keeps a pointer separate from SaveSequenceState's, so installing one leaves the other idle.
 */
#include "TZSrc/Legacy/SceneSaveSeam.h"

namespace {
ISaveSequenceState* g_state = nullptr;
}

bool SceneSaveSeam::IsRunning() { return g_state && g_state->IsRunning(); }
bool SceneSaveSeam::IsBusy() { return g_state && g_state->IsBusy(); }
void SceneSaveSeam::Install(ISaveSequenceState* state) { g_state = state; }
