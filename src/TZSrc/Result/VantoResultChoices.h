#pragma once
// What the final result decides besides its show: where the program goes when the scene
// ends, the placing the competition reward is given for, and which award the show presents
// next.
#include <cstdint>

#include "TZSrc/Result/ResultAwards.h"

// The next scene when the final result ends (an online abort skips this: the online flow
// decides). Offline: a series started from a story chapter goes to the story branch (30);
// otherwise a next scene another part already asked for stays, and an unset one takes the
// result menu's pending return scene, or the main menu (7) when there is none. Online, by
// the session's connection state (the low four bits of its state byte): 0 sends the return
// signal and turns a pending return scene into the online return request word (10 gives 2,
// 8 gives 3, 7 gives 4, another leaves the word); 1 sends the return signal only; any other
// state does nothing.
void ChooseVantoResultNextScene();

// The placing the competition reward is given for, or -1 when none is given. Online: the
// own side's rank (the own member slot 1..4 names the side; without one, none). Offline: the
// best rank among the sides whose leader is a person, 3 when no side has one.
int32_t VantoResultRewardPlacing(const ResultRanking& ranking, bool online);

// An online room match's series of four: the player record of every member slot whose peer
// is connected counts one more of the placing (rank 0..3) its side reached. Nothing
// happens offline, outside a room match or in another kind of series.
void CountRoomMatchPlacings(const ResultRanking& ranking);

// Whether this peer decides the live show: offline always, online only the host.
bool MayDecideResultShow();
// Online, for a peer that does not decide: whether the host has left the live show. Only
// the host's leave byte counts (a guest's byte is no reason to leave).
bool HasHostLeaveSignal();

// From the slot after `current` up to the last, the first slot some side won; kSlots (10)
// when none is left.
int32_t NextAwardSlot(const ResultAwards::Table awards, int32_t current);
