#pragma once
// The match's own per-frame trace line, shared by the game's trace switch
// (FERROLUNE_TRACE_MATCH=<file>) and the tests' match rig: "F match phase M S rules R0 .. R9
// draws C0 C1 ran N speed K" (docs/match.md, "The match rig").
#include <cstdint>
#include <string>

struct MainGameWork;

// Appends the line of frame `frame` (no newline): the sequence's main phase and sub-phase
// (-1 -1 without a sequence), the current event's ten rule words, the draws so far of random
// streams 0 and 1, whether the frame ran (0: held) and the fast-forward speed index.
void AppendMainGameTraceLine(std::string& out, int32_t frame, const MainGameWork& work);

// With FERROLUNE_TRACE_MATCH set, writes the frame's line to that file (opened, emptied, on
// the first frame of the run); nothing otherwise.
void TraceMainGameFrame(int32_t frame, const MainGameWork& work);
