/*
 * Forwards the two save queries to the installed object, and answers false while none is
 * installed.
 */
#include "TZSrc/Legacy/SaveSequenceState.h"

namespace {
ISaveSequenceState* g_state = nullptr;
}

bool SaveSequenceState::IsRunning() { return g_state && g_state->IsRunning(); }
bool SaveSequenceState::IsBusy() { return g_state && g_state->IsBusy(); }
void SaveSequenceState::Install(ISaveSequenceState* state) { g_state = state; }
