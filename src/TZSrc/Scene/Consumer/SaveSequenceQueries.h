#pragma once
// The save sequence's two questions as free functions, for code that reaches the sequence
// through the scene framework's seam (which names its own SaveSequenceState).
bool IsSaveSequenceRunning();
bool IsSaveSequenceBusy();
