#pragma once
// Two small services the match's sprite draws share with the results screens: the world
// half size of a pixel size at a world position, and an object's palette number.
#include <cstdint>

class game_MainCameraManager;
class gameCharacter;

// The world half extents of a quad of (w, h) virtual pixels as the reference camera sees it
// at the world origin, and the anchor of the position: normalised x, y (y down), depth z/w
// and w through the renderer's camera 0 (the one the camera manager drives). The origin is
// projected through camera 1 and the pixel offset taken back through the inverse of camera
// 1's view-projection. False (outputs untouched) without a camera manager, without either
// camera, when a point lies on the eye plane or the matrix has no inverse.
bool CalcBillboardHalfExtent(float w, float h, const float position[3], const game_MainCameraManager* camera,
                             float half[2], float anchor[4]);

// The same with a given unprojection matrix (4 x 4, row vectors) in place of the inverse of
// camera 1's view-projection: for sprites drawn through a camera object that keeps its own.
// False (outputs untouched) without the matrix, without either renderer camera or when a
// point lies on the eye plane.
bool CalcBillboardHalfExtentWith(float w, float h, const float position[3], const float* unprojection,
                                 float half[2], float anchor[4]);

// The palette number a character's frame is drawn with (its index in the palette list the
// action chose); 0 without a character or work record.
int32_t GetImplPaletteNumber(const gameCharacter* character);
