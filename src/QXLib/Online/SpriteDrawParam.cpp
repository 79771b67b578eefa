/*
 * Gives every field a neutral starting value, since the struct has no initialisers.
 */
#include "QXLib/Online/SpriteDrawParam.h"

void SpriteDrawParam::Init()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix[r][c] = r == c ? 1.0f : 0.0f;
    for (float& v : color)
        v = 1.0f;
    words[0] = words[1] = 0;
}
