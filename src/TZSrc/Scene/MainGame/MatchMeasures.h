#pragma once
// The match's fixed measures and the scale of the match speed option, as the characters and
// the items read them (game_MainGameCommon.cpp).

// The value x 0.9 or x 1.1 under the slow and fast match speed options, unchanged otherwise.
float ScaleBySpeedOption(float value);
// The dodgeball court's half width (x, 9) and half depth (z, 3).
float GetCourtHalfWidth();
float GetCourtHalfDepth();
