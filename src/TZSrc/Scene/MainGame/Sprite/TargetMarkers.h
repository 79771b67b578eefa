#pragma once
// The dodgeball's screen markers over a character: the rotating target scope and the
// target mark while another player aims at it, and the countdown digit (3, 2, 1) of a
// character in its special state during its last 180 frames. Drawn in layer 47 right after
// the character's sprite. docs/sprites.md.
#include <cstdint>

class gameCharacter;

// The anchor is the character's position through camera 0, normalised (x, y in 0..1).
void DrawCharacterMarkers(const gameCharacter* character, float anchorX, float anchorY);

// The scope's scale at aim counter t (1.5 before the aim, 1 down to 0.5 over 16 frames),
// the scope's turn in degrees, and the mark's scale (small, pops to 1.5, settles at 1).
float TargetScopeScale(int32_t t);
float TargetScopeDegrees(int32_t t);
float TargetMarkScale(int32_t t);
// The digit image of special counter n ("font_3.hip" for 120..179, 2 and 1 below); null
// from 180 on and for negative counters.
const char* CountdownDigitImage(int32_t n);
