#pragma once
// Functions that act on every loaded sound bank object at once or ask the front end about
// its music slots; called from scene changes, the title and ranking screens, the gallery,
// the result screens and the window's shutdown.
#include <cstdint>

// Passes `value` to every bank object's mute flag. 1.
int SetAllSoundBanksFlag(int32_t value);
// Every bank object releases its cues at once (cues marked to keep playing through a
// stop-all go on). 1.
int StopAllSound();
// Whether slot 5, 2 or 3 (asked in that order) holds a bank object with a playing cue.
bool IsBgmPlaying();
// The same for slot 6 alone.
bool IsSubBgmPlaying();
// The age in frames of cue slot 0 of the slot's bank object; the first object of the
// sound-bank table is asked when the slot is out of range or empty. 0 without any.
int64_t GetSlotCueValue(int32_t slot);
// The cue slot's length in frames, 0 when the handle names no bank object.
int32_t GetSoundCueLength(int32_t bankHandle, int32_t cue);
// Whether the cue slot still plays; false when the handle names no bank object.
bool IsSoundCuePlaying(int32_t bankHandle, int32_t cue);
// Releases the bank object of slot 1 (when loaded), then frees file buffer 11 where its
// package lives. 1.
int ReleaseSlot1Bank();
