/*
 * Forwards each getter and setter to the one battle pause menu object and keeps no copy, so a
 * write here changes the menu's own state and a change made by the menu shows at the next read.
 */
#include "TZSrc/Legacy/BattlePauseWords.h"

#include "TZSrc/Scene/Consumer/BattlePauseMenu.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"

// The words are the pause menu's own base words.
int32_t IsGamePaused() { return GetBattlePauseMenu().active; }
void SetGamePaused(int32_t paused) { GetBattlePauseMenu().active = paused; }
int32_t GetPausePad() { return GetBattlePauseMenu().pad; }
void SetPausePad(int32_t pad) { GetBattlePauseMenu().pad = pad; }
int32_t GetRetireRequest() { return GetBattlePauseMenu().userWords[3]; }
void SetRetireRequest(int32_t request) { GetBattlePauseMenu().userWords[3] = request; }
int32_t GetStoryBranchFlag() { return GetBattlePauseMenu().userWords[4]; }
void SetStoryBranchFlag(int32_t flag) { GetBattlePauseMenu().userWords[4] = flag; }
