#pragma once
// The renderer's global animation time in seconds: screens that show the 3D stage outside a
// match advance it by one 60-Hz frame per stage update; it wraps at 1000 seconds.

float AdvanceGlobalTime();
float GetGlobalTime();
void SetGlobalTime(float seconds);
