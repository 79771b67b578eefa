/*
 * Moves one point in place, copying both inputs before either is overwritten.
 */
#include "TZSrc/UI/TransformPoint2D.h"

void TransformPoint2D(float point[2], const float matrix[16])
{
    const float x = point[0];
    const float y = point[1];
    point[0] = x * matrix[0] + y * matrix[4] + matrix[12];
    point[1] = x * matrix[1] + y * matrix[5] + matrix[13];
}
