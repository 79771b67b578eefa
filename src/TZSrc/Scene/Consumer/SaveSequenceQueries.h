#pragma once
// The save sequence's two questions as free functions, for code that reaches the sequence
// through the scene framework's seam (SceneSaveSeam) without the sequence's whole header.
bool IsSaveSequenceRunning();
bool IsSaveSequenceBusy();
