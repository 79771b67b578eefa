#pragma once
// The draws of the in-game effects: screen-space effects, 3D model frames, and every other
// effect as a camera-facing palette quad (three quads for a bonded effect: the image name
// followed by 0, 1 and 2). Each draw reads only the effect's state block and pushes its
// render commands; nothing is kept.
#include <cstdint>

class game_EffectObject;
class game_MainCameraManager;

// Corner offsets (x, y, 0), corners in the sprite order (0, 1 first row), of an a x b quad
// placed by the central axis (0 centre, 1 bottom centre, 2 bottom left, 3 bottom right,
// 4 top centre, 5 top left, 6 top right; 7 and above: every corner at 0, nothing visible).
void BuildEffectQuad(float corners[4][3], int32_t axis, float a, float b);
// Turns each corner's (x, y) by the angle.
void RotateEffectQuad(float degrees, float corners[4][3]);
// The UV window of a clamped or spotlight effect scaled about its axis; returns the scale S.
float ScaleEffectUVWindow(float& uR, float& uL, const game_EffectObject& effect, float& vB, float& vT);

void DrawEffectSprite(game_EffectObject& effect, const game_MainCameraManager* camera);
void DrawEffectScreen(game_EffectObject& effect);
void DrawEffectModel(game_EffectObject& effect);
