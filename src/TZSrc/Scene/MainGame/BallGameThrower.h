#pragma once
// The ball games' non-player throwers: a back object of the stage's definitions, placed
// where the next ball comes from. Both rules build the definition's name and call this.
#include <cstdint>

class gameBGManager;

// Places the back object defined as `name` (the 3D definitions first, then the 2D ones) at
// the position, rotation 0, scale 1, facing +x or -x, with its "first_in" action when
// `firstIn`. Its id, or -1 when the stage defines no such thrower (named once on stderr;
// the ball is thrown all the same) or the background refuses it.
int32_t PlaceBallThrower(gameBGManager* background, const char* name, const float position[3], bool facingPositiveX,
                         bool firstIn);
