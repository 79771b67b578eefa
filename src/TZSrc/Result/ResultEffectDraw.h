#pragma once
// The draws of the result and title stages' effects: a camera-facing quad for world effects,
// a flat screen quad for screen-space effects, and the model draw of effects that carry one.
// They are the match's effect draws (EffectDraw.h) run by the stage rules: no characters,
// no side-view tilt, bonded pieces stepping by half their Size whatever the flip, the
// bottom-centre clamp trimming from the edges, screen effects turned only by the frame's
// swing. docs/effects.md lists the differences. Sizes refer to the 1280 x 720 screen.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Effect/EffectDraw.h"
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"

class ResultEffectObject;
class game_EffectObject;
class game_MainCameraManager;

// The quad's corners by anchor (0 "Center" .. 6 "TopRight"; above 6 every corner at 0).
inline void BuildAnchoredQuad(float quad[4][3], int32_t anchor, float width, float height)
{
    BuildEffectQuad(quad, anchor, width, height);
}
// Turns the corners' x and y about the origin.
inline void RotateQuad2D(float quad[4][3], float degrees) { RotateEffectQuad(degrees, quad); }
// The view-space size of a pixel size at a world point, and its projection (x, y, depth, w).
inline bool ScreenSizeToView(float widthPx, float heightPx, const float world[3], const game_MainCameraManager* camera,
                             float out[2], float projected[4])
{
    return CalcBillboardHalfExtent(widthPx, heightPx, world, camera, out, projected);
}
// Trims the texture rectangle by the effect's scale about its anchor; the scale.
float ApplyEffectClamp(float& uR, float& uL, const game_EffectObject& effect, float& vB, float& vT);

void DrawEffectBillboard(ResultEffectObject& object, const game_MainCameraManager* camera);
void DrawEffectScreenSprite(ResultEffectObject& object);
void DrawEffectModel(ResultEffectObject& object, const game_MainCameraManager* camera);
