#pragma once
// A story picture object's 32 animated parameters. Each parameter is three layers: a base
// channel (SetParam, the scripts' "param"), an effect channel added on top (SetParamEffect,
// "offset") and a key track, which multiplies for scale and colour and adds for the rest.
// Update steps every layer once and folds them into the derived values that drawing reads.
// Parameters are addressed by keyword; "priority" and "zoom" are both number 20 (the zoom
// on the object list's camera), number 28 has no keyword. Unknown keywords, modes and
// numbers outside 0..31 do nothing.
//
// Besides its parameters an object has a kind (how it is drawn), flags, a lifetime after
// which the object list deletes it, a layer number, a blend mode and two image slots: A,
// the picture shown now, and B, the previous picture while it fades out under A.
#include <cstdint>

#include "AdvSrc/AdvLib/object/AdvParam.h"
#include "platform/Math.h"

namespace advlib {

enum AdvParamNumber : int32_t {
    kParamPosX = 0,
    kParamPosY = 1,
    kParamPosZ = 2,
    kParamScaleX = 3,
    kParamScaleY = 4,
    kParamScaleZ = 5,
    kParamRotX = 6,
    kParamRotY = 7,
    kParamRot = 8,
    kParamColorA = 9,
    kParamColorR = 10,
    kParamColorG = 11,
    kParamColorB = 12,
    kParamAddColorA = 13,
    kParamAddColorB = 16,
    kParamCenterX = 17,
    kParamPriority = 20,   // the zoom on the camera (1000 = neutral)
    kParamTexLeft = 24,
    kParamTexRight = 25,
    kParamTexTop = 26,
    kParamTexBottom = 27,
    kParamUnnamed = 28,    // no keyword: never set
    kParamCount = 32,
};

// The kinds the story makes: 1 an image placed in 3D, 4 the full-screen picture "cg",
// 9 a 2D sprite, 11 a post effect (sub-type 10: the bloom).
enum AdvObjectKind : int32_t { kObjectImage3D = 1, kObjectCg = 4, kObjectSprite2D = 9, kObjectPostEffect = 11 };
constexpr int32_t kPostEffectBloom = 10;

enum AdvObjectFlags : uint32_t {
    kObjectReverse = 0x1,
    kObjectForce2D = 0x20,
    kObjectForce3D = 0x40,
    kObjectNonLinear = 0x80,
    kObjectWrap = 0x100,
    kObjectEyeOff = 0x400,
    kObjectRenderFront = 0x800,
    kObjectRenderBack = 0x1000,
};

struct AdvImageSlot {
    char image[32] = {};      // a story image, or "capture"; empty: nothing to draw
    int32_t shown = 0;        // A: counts up to fadeLength; B: frames of the fade-out left
    int32_t fadeLength = 0;
    int32_t mirror = 0;
};

class AdvObject {
public:
    static constexpr int32_t kNameSize = 32;
    static constexpr int32_t kHistoryCount = 4;

    char name[kNameSize] = {};
    int32_t kind = kObjectImage3D;
    uint32_t flags = 0;
    int32_t alive = 0;
    int32_t lifetime = -1;     // -1 unlimited; deleted by the list when it reaches 0
    int32_t layerNumber = 0;   // 0, 1 or 2 (GetRenderLayer); 1 also asks for the mask captures
    int32_t blendMode = -1;    // -1 draws as 1 ("normal")
    int32_t subType = 0;
    // Set by the object list on its fixed camera, whose zoom moves it along z; kept by Reset.
    uint8_t isCamera = 0;

    AdvParamChannel base[kParamCount];
    AdvParamChannel effect[kParamCount];
    AdvKeyTrack tracks[kParamCount];

    // Derived values (ComputeDerived).
    plat::math::Vec3 position;
    plat::math::Vec3 scale;
    plat::math::Vec3 rotation;   // radians
    float colorA = 1.0f, colorR = 1.0f, colorG = 1.0f, colorB = 1.0f;   // 0..1
    float addColor[4] = {};                                              // 0..1
    plat::math::Vec3 centre;
    float priority = 0.0f;
    plat::math::Vec3 history[kHistoryCount];   // the last positions, newest first
    float texLeft = 0.0f, texRight = 1.0f;
    float texTop = 0.0f, texBottom = -1.0f;    // the renderer's v runs from 0 down to -1

    AdvImageSlot slotA;
    AdvImageSlot slotB;
    // A second name the message window finds its speaker's picture by; nothing sets it yet.
    char resourceName[kNameSize] = {};

    AdvObject() { Reset(); }

    // Names emptied, not alive, kind 1, no flags, unlimited lifetime, layer 0, blend -1,
    // every channel and track back to its value after a reset, the history zeroed and the
    // derived values recomputed (the position held before the reset becomes history entry
    // 0), both image slots cleared.
    void Reset();
    // One frame: for each number in ascending order the base channel, the effect channel and
    // the key track; then ComputeDerived; then slot A's counter up towards its fade length,
    // slot B's down towards 0, and the lifetime down while above 0.
    void Update();
    // Sets or clears the reverse flag and slot A's mirror; answers the new state.
    int32_t SetReverse(int32_t on);
    // Placed in 3D space (projected through the story camera) or in 2D screen space.
    bool Is3D() const;
    // The render layer of the object's pictures.
    uint32_t GetRenderLayer() const;
    // Mirror, centre, scale, roll, centre back, the camera's facing for a 3D object, then
    // the position.
    plat::math::Matrix GetWorldMatrix(bool mirror) const;
    // Asks for the screen effect's mask captures when on layer 1, then draws the object as
    // a post effect (kind 11) or as an image object.
    void Draw();
    // Slot B, then slot A, each while its counter is not 0.
    void DrawImageObject();
    // One slot as one screen sprite; an unknown image or missing texture draws nothing.
    void DrawImage(const AdvImageSlot& slot, const plat::math::Matrix& world, float depthOffset);
    // Kind 11: sub-type 10 draws the bloom; others nothing.
    void DrawPostEffect();
    // Shifts the position history (entry 0 takes the position derived last time), then
    // derives every value from the three layers.
    void ComputeDerived();

    // Base layer: a tween of `frames` frames along `curve` from the present value, or the
    // value at once when frames is 0 or less. "color" sets the three colours, "scale" x, y, z.
    void SetParam(const char* keyword, int32_t value, int32_t frames, int32_t curve);
    void SetParamByIndex(int32_t number, int32_t value, int32_t frames, int32_t curve);
    // Effect layer, mode "set", "wave", "random", "loop", "loop_ex" or "stop"; "scale" sets
    // x and y only; "all" with "clear" zeroes every effect channel.
    void SetParamEffect(const char* keyword, const char* mode, int32_t a, int32_t frames, int32_t period, int32_t e,
                        int32_t f);
    void SetParamEffectByIndex(int32_t number, const char* mode, int32_t a, int32_t frames, int32_t period,
                               int32_t e, int32_t f);

    // 1 while the base or effect channel of the parameter runs (0 for an unknown keyword).
    int32_t IsParamUpdate(const char* keyword) const;
    // 1 while any base or effect channel runs.
    int32_t IsAnyParamUpdate() const;
    // The value the base channel is heading for or holds; 0 for an unknown keyword.
    float GetParamTarget(const char* keyword) const;
    // History entry 0..3. Callers use 0..3 only: an index above 3 is said on stderr and
    // answers the oldest entry, one below 0 the newest.
    plat::math::Vec3 GetPrevPos(int32_t index) const;
};

}  // namespace advlib
