#pragma once
// The stage's glow as a list of render commands: the screen is copied into render target
// 4, its bright parts are cut out at 768 x 384 into target 6 (shader 47), blurred across
// and down once (shaders 48 and 49 through targets 4 and 6) and a second time from that
// result (through 5 and 7), and one or both results are added back over the screen on
// layer 29 (shader 50 for one, 58 for both). The bright pass is counted (target 6 cleared
// to opaque black, the pass discarding what is not bright): the blurs and the composite
// take effect only when it found something; otherwise all the composite would add is its
// alpha (both results opaque black), which a black rectangle of that alpha adds instead.
// The plan is built first and pushed second, so tests read what a frame would draw; an
// installed hook takes the plan instead of the renderer.
#include <cstdint>

class LightBloomSettings;

struct LightBloomCommand {
    enum Kind : int32_t {
        kCopyScreen = 0,   // the screen into `target`
        kSetTarget = 1,    // draw the layer into `target` from here on
        kResetTarget = 2,  // back to the back buffer
        kClearDepth = 3,
        kRect = 4,         // untextured rectangle `corners` 0, 1 (x, y) and 2, 3 (width, height)
        kSprite = 5,       // screen sprite of `source` (and `source2`) with `shader`
        kBatch = 6,        // sprite batch of `source` with `shader` and the blur table
        kClearColour = 7,  // the target to `colour`
        kBeginCount = 8,   // occlusion count of query slot `target`
        kEndCount = 9,
        kIfAny = 10,       // what follows takes effect only when slot `target` counted samples
        kIfNone = 11,      // ... only when it counted none
        kEndIf = 12,
    };
    Kind kind = kCopyScreen;
    uint32_t layer = 0;
    // QX_INSERT_FRONT, QX_INSERT_TAIL or 0 (in order); a block on the composite's layer
    // QX_INSERT_BY_DEPTH with the composite's blend, so that it sorts as the sprite does.
    uint32_t insert = 0;
    int32_t target = -1;   // a post-effect slot, or the query slot of a count or block
    int32_t shader = -1;
    int32_t source = -1;
    int32_t source2 = -1;
    float corners[8] = {};
    float uv[8] = {};
    float params[4] = {};
    uint32_t colour = 0;
    uint32_t blend = 0;
    uint32_t flags = 0;
    // The command's depth word: on the blur layer it falls from command to command, so the
    // renderer's depth sort keeps the switches and draws in the order given.
    float depth = 0.0f;
};

struct LightBloomPlan {
    static constexpr int32_t kMaxCommands = 32;
    // The query slot the bright pass is counted in.
    static constexpr int32_t kQuerySlot = 0;
    // Render targets and shaders of the pass.
    static constexpr int32_t kSourceTarget = 4;
    static constexpr int32_t kBrightTarget = 6;
    static constexpr int32_t kShaderBrightPass = 47;
    static constexpr int32_t kShaderBlurAcross = 48;
    static constexpr int32_t kShaderBlurDown = 49;
    static constexpr int32_t kShaderAddOne = 50;
    static constexpr int32_t kShaderAddTwo = 58;
    // Layers: the copy, the source rectangle's two, the blurs, the composite.
    static constexpr uint32_t kLayerCopy = 24;
    static constexpr uint32_t kLayerSource = 25;
    static constexpr uint32_t kLayerSourceEnd = 26;
    static constexpr uint32_t kLayerBlur = 27;
    static constexpr uint32_t kLayerComposite = 29;

    int32_t count = 0;
    LightBloomCommand commands[kMaxCommands];
    // The blur weights w0..w3 (normalised so that twice their sum is 1) and the matrix the
    // blur shaders take them in: our GL programs read weight i from element 4i (the first
    // column), every other element is zero.
    float weights[4] = {};
    float blurTable[16] = {};
    // The levels added back (1 or 2) and the source rectangle's blend word.
    int32_t composited = 0;
    uint32_t rectBlend = 0;
};

// The pass for these settings; when no level is on, level 1 counts as on.
void PlanLightBloom(const LightBloomSettings& settings, LightBloomPlan* plan);
// Pushes the plan's commands to the renderer (or hands them to the installed hook).
void PushLightBloom(const LightBloomPlan& plan);
// Plans and pushes the pass of a background's settings; nothing without settings.
void DrawLightBloom(const LightBloomSettings* settings);
// Tests take the plan here; null restores the renderer.
void SetLightBloomHook(void (*hook)(const LightBloomPlan& plan));
