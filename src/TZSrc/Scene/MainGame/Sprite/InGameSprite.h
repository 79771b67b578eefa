#pragma once
// The core of the match's sprite draws: every flat image of the match world (characters,
// stage and background objects, items, dishes, markers) is a camera-facing quad cut from a
// palette-indexed image and finished in the 1280 x 720 virtual screen. Here: image metrics
// and UVs, the world size of a pixel size, the one side-view tilt, corner building and
// projection, the world billboard, the two process-wide switches and the capture texture.
// docs/sprites.md has the conventions (corner order, flags, layers, the name map).
//
// Everything is stateless per call and allocates nothing; a draw pushes its commands into
// the render command buffer and keeps nothing.
#include <cstdint>

class game_AvatarCamera;
class game_MainCameraManager;

// The virtual screen the quads are finished in.
constexpr float kSpriteScreenWidth = 1280.0f;
constexpr float kSpriteScreenHeight = 720.0f;
// The HUD's 1920 x 1080 space and back.
constexpr float kHudToSprite = 0.6666667f;
constexpr float kSpriteToHud = 1.4999993f;

// Shader numbers the sprite draws pass (their meaning is the renderer's).
enum SpriteShader : int32_t {
    kSpriteShaderPlain = 5,
    kSpriteShaderCharacter = 6,   // characters, items, dishes and effects
    kSpriteShaderTiled = 61,
};

// Flag bits of a sprite command.
enum SpriteFlag : uint32_t {
    kSpriteFlagPalette = 7,           // palette list bound, sampled in palette mode 3
    kSpriteFlagDepthTest = 0x10000,   // without it the sprite is never hidden by depth
    kSpriteFlagDepthOff = 0x20000,    // depth test and writes off
    kSpriteFlagAlphaTestOff = 0x80000,
};

// Layers of the match world's sprites.
enum SpriteLayer : int32_t {
    kSpriteLayerCapture = 11,     // the off-screen bubble's capture pass
    kSpriteLayerModel = 15,       // models without a layer of their own
    kSpriteLayerDark = 26,        // the characters' dark pass
    kSpriteLayerMirror = 43,      // copies seen in the stage's mirror
    kSpriteLayerBasketItem = 45,
    kSpriteLayerDefault = 46,
    kSpriteLayerMarker = 47,
    kSpriteLayerFadedModel = 55,
};

// The capture texture of the off-screen bubbles: post-effect slot 12, 512 x 512.
constexpr int32_t kCaptureTextureSlot = 12;
constexpr int32_t kCaptureTextureSize = 512;

// An image's pixel size (W, H: its image rectangle) and its list's texture size (TW, TH).
struct SpriteImage {
    int32_t list = 0;
    int32_t index = 0;
    uint32_t w = 0, h = 0;
    float tw = 0.0f, th = 0.0f;
};

// The metrics of image `index` of list `handle`. False (nothing to draw) for the handles 0
// and -1, a list or texture that does not exist, or an image of width or height 0.
bool GetSpriteImage(int32_t handle, int32_t index, SpriteImage* out);

// UVs in corner order (0 first row left, 1 first row right, 2 second row left, 3 second row
// right): u from 0 to W/TW (times ku), v from 0 down to -H/TH (times kv): the V axis of the
// match images runs negative.
void CalcSpriteUVRect(const SpriteImage& image, float uv[8], float ku = 1.0f, float kv = 1.0f);
// Swaps the whole (u, v) pairs of corners 0 and 1 and of corners 2 and 3 (a mirrored image).
void SwapSpriteUVColumns(float uv[8]);
// Keeps the V of the first row at or below -0.001 and of the second at or above -0.999.
void ClampSpriteUV(float uv[8]);

// Where a world position lands through camera 0: normalised x, y (y down), depth z/w, w.
struct SpriteAnchor {
    float x = 0.0f, y = 0.0f, depth = 0.0f, w = 0.0f;
};

// The world half size (hw, hh) of a quad of w x h pixels at the position, and the anchor.
// The pixel size is scaled by 0.55 x sizeFactor: a sprite standing at the world origin seen
// through the reference camera (1) covers 0.55 x its pixel size of the virtual screen.
// False when a camera is missing or the position lies on the eye plane.
bool CalcSpriteWorldHalfSize(float w, float h, const float position[3], const game_MainCameraManager* camera,
                             float sizeFactor, float half[2], SpriteAnchor* anchor);

// The same for a sprite drawn through a camera object of its own (the out-of-match screens'
// background objects): the projections through renderer cameras 0 and 1, the size taken back
// through the unprojection matrix the camera keeps. False without the camera or its matrix.
bool CalcSpriteWorldHalfSizeForCamera(float w, float h, const float position[3], const game_AvatarCamera* camera,
                                      float sizeFactor, float half[2], SpriteAnchor* anchor);

// The side-view tilt of the race: the point turned about the X axis by the tilt angle
// (GetSpriteTiltDegrees, -11), z first, then y from the turned z. Every world draw of the
// side view (sprites, models, shadows, effects, the mirror) uses this one function.
void TiltSpritePosition(float position[3]);
// The same, only while the race's side view is on (game_MainGameCommon::IsRunSideView).
void ApplySideViewTilt(float position[3]);

// Corner offsets of a quad of half size (hw, hh) turned by `rollDegrees` about its centre,
// then moved up by hh when `standing` (the anchor on the middle of the second row's edge).
// Third values are 0.
void BuildSpriteCorners(float hw, float hh, float rollDegrees, bool standing, float corners[4][3]);
// Each offset turned into world orientation (TransformToView), added to the position and
// projected (WorldToScreen): normalised x, y and the projected depth. False when the camera
// cannot project.
bool ProjectSpriteCorners(const game_MainCameraManager* camera, const float offsets[4][3], const float position[3],
                          float screen[4][3]);
// Multiplies the corners' x by 1280 and y by 720.
void ScaleSpriteCorners(float corners[4][3]);
// True when the quad lies wholly left or right of the virtual screen (corners in pixels).
bool IsSpriteOffScreen(const float corners[4][3]);

// Degrees to radians as the sprite draws convert them (2 pi / 360 in floats).
float SpriteRadians(float degrees);

// The world billboard of the survival run's stage objects and bullets. Returns 1 when a
// command was pushed, else 0. Scale (sx, sy) and rotation (3 floats, degrees) may be null;
// palette index and palette handle pointers may be null.
struct WorldBillboard {
    const float* position = nullptr;
    const int32_t* paletteIndex = nullptr;
    const int32_t* image = nullptr;
    int32_t imageIndex = 0;  // the image within its list (a list of shared images holds many)
    const int32_t* palette = nullptr;
    const game_MainCameraManager* camera = nullptr;
    const float* scale = nullptr;
    const float* rotation = nullptr;
    float sizeFactor = 1.0f;
    bool flip = false;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t colour2 = 0;
    float depthBias = 0.0f;
    int32_t layer = kSpriteLayerDefault;
};
int32_t DrawWorldBillboard(const WorldBillboard& billboard);

// The depth switch of object sprites: while on, object sprites draw without depth test.
// The stage-object draw turns it on before each object drawn without depth, off before the
// others and off again after the draw.
void SetSpriteDepthOff();
void ClearSpriteDepthOff();
bool IsSpriteDepthOff();
// Whether the bubble's capture layer has been prepared in this draw pass; every match draw
// pass clears it before the managers draw.
void ResetCaptureLayerPrepared();
bool IsCaptureLayerPrepared();
void SetCaptureLayerPrepared();
// Asks the renderer for the capture texture (post-effect slot 12, 512 x 512, 32 bits, 1
// level) and clears the prepared switch. The match set-up calls it once. 1 when made.
int32_t CreateCaptureTexture();
