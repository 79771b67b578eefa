#pragma once
// The game-wide pause words that the battle pause menu keeps and the match code, the popups
// and the static body read. Only the pause pad is here so far: the pad of the player who
// paused (-1 nobody; 0 at program start). The static body's popup backgrounds take their
// player colour from it (1, 2, 3: the second to fourth player).
#include <cstdint>

int32_t GetPausePad();
void SetPausePad(int32_t pad);
