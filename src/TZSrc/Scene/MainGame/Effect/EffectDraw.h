#pragma once
// The draws of the in-game effects: screen-space effects, 3D model frames, and every other
// effect as a camera-facing palette quad (three quads for a bonded effect: the image name
// followed by 0, 1 and 2). Each draw reads only the effect's state block and pushes its
// render commands; nothing is kept.
#include <cstdint>

class game_EffectObject;
class game_MainCameraManager;

// Where the stages outside the match (result, title) draw the same effects by other values.
struct EffectDrawRules {
    // Characters, the side-view tilt, facing, layer flags and spotlights take part.
    bool matchWorld;
    // A bonded effect's pieces step against its flip, and the Size step is scaled by the
    // effect's scale (outside the match: half the Size, whatever the flip).
    bool mirroredBondSteps;
    // WrapRepeat draws with the tiling shader.
    bool wrapRepeat;
    // The bottom-centre clamp scales u and v about the middle (outside the match it trims
    // from the edges, as the bottom-left and top-centre anchors do).
    bool clampBottomCentreAboutMiddle;
    // A screen effect's V runs negative before the clamp; outside the match it is clamped
    // positive and negated after.
    bool screenClampNegativeV;
    // A screen effect takes a fixed rotation before the frame's swing; outside the match
    // only the swing turns screen effects.
    bool screenFixedRotation;
};
inline constexpr EffectDrawRules kMatchEffectDrawRules{true, true, true, true, true, true};
inline constexpr EffectDrawRules kStageEffectDrawRules{false, false, false, false, false, false};

// Corner offsets (x, y, 0), corners in the sprite order (0, 1 first row), of an a x b quad
// placed by the central axis (0 centre, 1 bottom centre, 2 bottom left, 3 bottom right,
// 4 top centre, 5 top left, 6 top right; 7 and above: every corner at 0, nothing visible).
void BuildEffectQuad(float corners[4][3], int32_t axis, float a, float b);
// Turns each corner's (x, y) by the angle.
void RotateEffectQuad(float degrees, float corners[4][3]);
// The UV window of a clamped or spotlight effect scaled about its axis; returns the scale S.
float ScaleEffectUVWindow(float& uR, float& uL, const game_EffectObject& effect, float& vB, float& vT,
                          const EffectDrawRules& rules = kMatchEffectDrawRules);

void DrawEffectSprite(game_EffectObject& effect, const game_MainCameraManager* camera,
                      const EffectDrawRules& rules = kMatchEffectDrawRules);
void DrawEffectScreen(game_EffectObject& effect, const EffectDrawRules& rules = kMatchEffectDrawRules);
void DrawEffectModel(game_EffectObject& effect);
