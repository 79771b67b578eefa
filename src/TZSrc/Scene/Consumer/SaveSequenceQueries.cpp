/*
 * Passes both questions on to the one SaveSequenceState and keeps nothing itself.
 */
#include "TZSrc/Scene/Consumer/SaveSequenceQueries.h"

#include "TZSrc/Scene/Consumer/SaveSequenceState.h"

bool IsSaveSequenceRunning() { return SaveSequenceState::GetInstance().IsRunning(); }
bool IsSaveSequenceBusy() { return SaveSequenceState::GetInstance().IsBusy(); }
