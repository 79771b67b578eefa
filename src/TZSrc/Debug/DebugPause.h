#pragma once
// Whether the debug menu holds the running scene paused. Scenes that honour the pause skip
// their update (and their objects' update) while it is active and keep drawing. The debug
// menu sets it; nothing else does.
bool IsDebugPauseActive();
void SetDebugPauseActive(bool active);
