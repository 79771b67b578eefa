#pragma once
// The render requests a scene object's draw makes beyond the plain ones of RenderDraw.h:
// the 3D-placed quad, the strip-cut quad, the two distortion draws, the stage and scroll
// submissions, the centred legacy sprite, and the two services other layers install (the
// effect draw of an attached text effect) and the localized-text layer's line draw. Each
// builds one or more render commands and keeps nothing.
#include <cstdint>

// What every textured quad of an object carries.
struct SceneQuad {
    int32_t texture = -1;
    int32_t image = 0;
    int32_t companion = -1;      // -1: none
    int32_t companionValue = 0;
    int32_t shader = -1;         // -1: the request's default
    float depth = 0.0f;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t addColour = 0;
    int32_t blend = 1;
    uint32_t flags = 0;
    int32_t layer = 0;
    float corners[8] = {};       // top-left, top-right, bottom-left, bottom-right
    float uv[8] = {};
    uint32_t stencil = 0;
};

// A quad request of the screen-sprite kind; 1 when pushed.
int DrawSceneQuad(const SceneQuad& quad);

// A quad placed in 3D: corners relative to `origin`, which is passed separately.
int DrawSprite3DQuad(int32_t texture, int32_t image, const float corners[8], const float uv[8],
                     const float origin[2], uint32_t colour, int32_t blend, int32_t layer, float depth,
                     uint32_t flags);

// The quad cut into `strips` vertical strips (corners and texture points interpolated
// linearly), drawn as one sprite list; no shader and no stencil.
int DrawStripSprite(const SceneQuad& quad, int32_t strips);

// The distortion draws: the quad offset by the distortion texture. `wave` is (strength,
// phase, 0, 0), `scales` (scale 1, scale 2, value, 0), `uv2` the distortion's texture
// points. The plain draw picks one of two shaders by `option`: without it the distortion
// texture (20) offsets the image by the distortion image with (strength, phase) as its pair;
// with it the fluctuating texture (64) ripples the image about (scale 1, scale 2) with
// (strength, value, phase) as reach, frequency and phase. The alternative picks one of four
// (52 to 55) by `option` and `further`.
int DrawWaveSprite(const SceneQuad& quad, int32_t distortion, const float wave[4], const float scales[4],
                   const float uv2[8], int32_t option);
int DrawWaveSpriteAlt(const SceneQuad& quad, int32_t distortion, const float wave[4], const float scales[4],
                      const float uv2[8], int32_t option, int32_t further);

// One extra texture stage of a quad.
struct StageRecord {
    int32_t texture = 0;
    int32_t image = 0;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t mode = 1;
    float uv[8] = {};
};

// The quad with up to three stages over it (more are ignored).
int SubmitStageSprite(const SceneQuad& quad, const StageRecord* stages, int32_t count);
// The quad masked by the first stage.
int SubmitSpriteWithStages(const SceneQuad& quad, const StageRecord* stages, int32_t count);
// The scrolling-stage quad (shader 46): the quad, with the one stage scrolled over it.
int SubmitScrollSprite(const SceneQuad& quad, const StageRecord& stage);

// The image centred on (x, y), position and size rounded to whole pixels, under the matrix.
int DrawSprite2DCentered(int32_t texture, float x, float y, float width, float height, float depth, int32_t layer,
                         uint32_t colour, int32_t blend, const float matrix[16]);

// The draw of an attached text effect at a screen position; installed by the text-effect
// layer, until then nothing is drawn.
using EffectDrawFunction = void (*)(int32_t handle, float x, float y, float depth, uint32_t flags, int32_t layer);
void SetEffectDrawFunction(EffectDrawFunction draw);
void DrawEffectAt(int32_t handle, float x, float y, float depth, uint32_t flags, int32_t layer);

// One localized line: what cons_LocalizeText::DrawTextInLine takes.
struct LocalizedLineRequest {
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint32_t colour = 0xFFFFFFFFu;
    const char* textId = nullptr;
    float depth = 0.0f;
    int32_t layer = 0;
    int32_t lineOption = 0;
    int32_t fontSelector = 0;
    int32_t shaderSelector = -1;
    float size = 36.0f;          // fixed values of the request
    float wrap = -1.0f;
    uint32_t options = 0;        // 0x10: a background under the line
    float backgroundScale = 1.0f;
    uint32_t backgroundColour = 0xFF000000u;
};
// The localized-text layer's line draw: the text placed vertically in a line of
// `lineHeight`, in a box of `width` aligned by `alignment` (0 left, 1 centre, 2 right).
using LocalizedLineFunction = void (*)(const LocalizedLineRequest& request, float lineHeight, int32_t width,
                                       int32_t alignment);
// Replaces the line draw (tests record it); null puts back the localized-text layer's
// cons_LocalizeText::DrawTextInLine.
void SetLocalizedLineFunction(LocalizedLineFunction draw);
void DrawTextInLine(const LocalizedLineRequest& request, float lineHeight, int32_t width, int32_t alignment);
