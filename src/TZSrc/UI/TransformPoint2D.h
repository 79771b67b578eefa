#pragma once
// Screens place 2D points through the row-vector 4 x 4 matrices of their objects and
// requests: the point (x, y, 0, 1) times the matrix, x and y kept (no division by w).

// point[0], point[1] are replaced by the transformed x and y.
void TransformPoint2D(float point[2], const float matrix[16]);
