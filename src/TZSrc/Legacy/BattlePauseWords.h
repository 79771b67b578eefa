#pragma once
// The game-wide pause words, which are base words of the battle pause menu ("Pause Menu"):
// the paused flag (its active word), the pad of the player who paused (its pad word), the
// retire request (userWords[3]) and the story branch flag (userWords[4]). The in-game pause
// handling writes them every frame; the match, the key record, the debug tools, the popups
// and the static body's popup backgrounds read them. All four are 0 at program start.
#include <cstdint>

int32_t IsGamePaused();
void SetGamePaused(int32_t paused);
// -1 while nobody has paused.
int32_t GetPausePad();
void SetPausePad(int32_t pad);
// 1 when a pause or result popup confirmed leaving the match.
int32_t GetRetireRequest();
void SetRetireRequest(int32_t request);
// 1 when the match is to end as skipped.
int32_t GetStoryBranchFlag();
void SetStoryBranchFlag(int32_t flag);
