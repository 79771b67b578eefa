#pragma once
// The match's own per-frame trace line, shared by the game's trace switch
// (FERROLUNE_TRACE_MATCH=<file>) and the tests' match rig: "F match phase M S rules R0 .. R9
// draws C0 C1 ran N speed K" (docs/match.md, "The match rig").
#include <cstdint>
#include <string>

struct MainGameWork;
struct MainGameSequenceState;
class game_LiveManagerRemake;

// Appends the line of frame `frame` (no newline): the sequence's main phase and sub-phase
// (-1 -1 without a sequence), the current event's ten rule words, the draws so far of random
// streams 0 and 1, whether the frame ran (0: held) and the fast-forward speed index; then
// the sequence record and the current live line (below).
void AppendMainGameTraceLine(std::string& out, int32_t frame, const MainGameWork& work);

// " seq F fade K D pending V S countdown C E play P held H finished X present N focus Q R":
// the sub-phase's frames, the fade kind and frames, the pending sub-phase, the countdown
// and end countdown, the play frames, the held and finished words, the presented player
// and the focus player with its frames; " seq -" without a sequence.
void AppendSequenceRecord(std::string& out, const MainGameSequenceState* state);
// " live ID UID player P text SHOWN/LENGTH voice NAME FRAMES/LENGTH" while a line plays,
// else " live -".
void AppendLiveLine(std::string& out, const game_LiveManagerRemake* live);

// The game's file only: " | pP x X z Z action A status S score C rank R y Y speed V top T
// guts G stamina M buffs B debuffs D" (bit k for each buff or debuff kind k carried) for
// each runner (each character of the match), so a scripted run shows where everyone is, how
// fast it runs, what it has left and what helps or hinders it.
void AppendRunnerFields(std::string& out, const MainGameWork& work);
// The game's file, eating race only: " | eat active A clock C event E field F serial S cart K
// plates P/G/A ..." (per player the plates eaten, the combo gauge and the amount left of the
// dish being eaten).
void AppendEatingRaceFields(std::string& out, const MainGameWork& work);
// The game's file, survival run only: " | run level L exp E time T elapsed F danger D area A
// enemies R near N target K" (the run level and experience, the time left and played, the
// danger level and area order, the registered and near enemies and the target's kind code,
// 0 without one), then " event E previous P chances C0/C1/C2 placed T:N ... pickups
// CODE@X,Y,Z ..." (the section's random event and the previous one, the lottery chances of
// the three groups, the count of each stage-object type the section builder placed, and each
// pick-up in play with its code and position, "L" after a landed one).
void AppendSurvivalRunFields(std::string& out, const MainGameWork& work);
// With FERROLUNE_TRACE_STAGE_OBJECTS set, writes "F stage N made K back M" to that file
// (opened, emptied, on the first frame of the run): the live objects of the stage's object
// set, the objects it has made so far and the objects of its background set, so a long run
// shows whether any of them only grows.
void TraceStageObjects(int32_t frame);
// With FERROLUNE_TRACE_MATCH set, writes the frame's line to that file (opened, emptied, on
// the first frame of the run), the runner fields after the line; nothing otherwise. Also
// writes the stage objects' line (above).
void TraceMainGameFrame(int32_t frame, const MainGameWork& work);
