#include "TZSrc/Stage/LightBloomPass.h"

#include <cmath>

#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
#include "TZSrc/Stage/LightBloomSettings.h"

namespace {

using Plan = LightBloomPlan;
using Command = LightBloomCommand;

constexpr float kTargetWidth = 768.0f;
constexpr float kTargetHeight = 384.0f;
// The composite reaches a hair past the screen's edges so its last row and column are
// covered.
constexpr float kCompositeWidth = 1280.0006f;
constexpr float kCompositeHeight = 720.0004f;
constexpr uint32_t kBlack = 0xFF000000u;
// How far the blurs' quads reach above their targets (in the 768 x 384 units they are laid
// out in): more than the rasteriser's sub-pixel step.
constexpr float kBlurReach = 1.0f / 64.0f;
// The source rectangle: filled, neither writing nor testing depth.
constexpr uint32_t kRectFlags = QX_RECT_FILLED | QX_RECT_NO_DEPTH_WRITE | QX_RECT_NO_DEPTH_TEST;
constexpr uint32_t kRectBlendAdd = 2;
constexpr uint32_t kRectBlendAllOff = 4;
// The bright pass and the blurs replace their targets' pixels (blend mode 0: a blended node
// would be sorted behind every switch of the layer); the composite adds the glow over the
// screen, weighted by its alpha (the power): our renderer's blend mode 2 (source alpha, one)
// for one result and for two.
constexpr uint32_t kBrightBlend = 0;
constexpr uint32_t kCompositeBlend = 2;
// The pass's quads neither test nor write depth: a full-screen quad at depth 0 would hide
// every depth-tested sprite drawn after it.
constexpr uint32_t kQuadFlags = QX_SPRITE_NO_DEPTH;
// Blur spread: s = weight x 20 + 0.1, so a weight of 0 still divides by something.
constexpr float kSpreadScale = 20.0f;
constexpr float kSpreadFloor = 0.1f;

void (*g_hook)(const LightBloomPlan&) = nullptr;

// Depth words of the blur layer's commands: from 1 down in steps, so that the layer's
// depth sort (opaque nodes in descending depth, ties in any order) keeps them in order.
constexpr float kBlurDepthStep = 1.0f / 32.0f;

Command& Add(Plan* plan, Command::Kind kind, uint32_t layer, uint32_t insert = 0)
{
    Command& c = plan->commands[plan->count++];
    c = Command{};
    c.kind = kind;
    c.layer = layer;
    c.insert = insert;
    if (layer == Plan::kLayerBlur)
        c.depth = 1.0f - kBlurDepthStep * static_cast<float>(plan->count);
    return c;
}

void Rect(float out[8], float width, float height)
{
    const float c[8] = {0, 0, width, 0, 0, height, width, height};
    for (int i = 0; i < 8; ++i)
        out[i] = c[i];
}

void WholeUV(float out[8])
{
    const float c[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    for (int i = 0; i < 8; ++i)
        out[i] = c[i];
}

void AddBlur(Plan* plan, int32_t shader, int32_t source, int32_t target)
{
    Add(plan, Command::kSetTarget, Plan::kLayerBlur).target = target;
    Add(plan, Command::kClearDepth, Plan::kLayerBlur);
    Command& c = Add(plan, Command::kBatch, Plan::kLayerBlur);
    c.shader = shader;
    c.source = source;
    Rect(c.corners, kTargetWidth, kTargetHeight);
    WholeUV(c.uv);
    // The blur programs place their quad half a pixel down and to the right (their taps
    // rely on it), which puts the top row's pixel centres of a 768 x 384 target on the
    // quad's edge, where the rasteriser leaves them out: that row kept what the target held
    // before (the screen's copy, an earlier frame's blur) and fed it into the glow. The quad
    // reaches a little above the target, its texture points along the same line.
    c.corners[1] = c.corners[3] = -kBlurReach;
    c.uv[1] = c.uv[3] = kBlurReach / kTargetHeight;
    c.params[0] = c.params[2] = kTargetWidth;
    c.params[1] = c.params[3] = kTargetHeight;
    c.colour = 0xFFFFFFFFu;
    c.flags = kQuadFlags;
}

void PushCommand(const Plan& plan, const Command& c)
{
    switch (c.kind) {
    case Command::kCopyScreen:
        CopyScreenToTexture(c.layer, c.depth, static_cast<uint32_t>(c.target), c.insert);
        break;
    case Command::kSetTarget:
        SetRenderTargetTexture(c.layer, c.depth, static_cast<uint32_t>(c.target), c.insert);
        break;
    case Command::kResetTarget:
        ResetRenderTarget(c.layer, c.depth, c.insert);
        break;
    case Command::kClearDepth:
        ClearDepth(c.layer, c.depth, c.insert);
        break;
    case Command::kClearColour:
        ClearScreen(c.layer, c.depth, c.colour, c.insert);
        break;
    case Command::kBeginCount:
        BeginOcclusionQuery(c.layer, c.depth, static_cast<uint32_t>(c.target), c.insert);
        break;
    case Command::kEndCount:
        EndOcclusionQuery(c.layer, c.depth, c.insert);
        break;
    case Command::kIfAny:
    case Command::kIfNone:
        BeginDrawsIf(c.layer, c.depth, static_cast<uint32_t>(c.target), c.kind == Command::kIfAny, c.insert, c.blend);
        break;
    case Command::kEndIf:
        EndDrawsIf(c.layer, c.depth, c.insert, c.blend);
        break;
    case Command::kRect: {
        RC_Rect r{};
        r.layer = c.layer;
        r.xy[0] = c.corners[0];
        r.xy[1] = c.corners[1];
        r.size[0] = c.corners[2];
        r.size[1] = c.corners[3];
        r.colour = c.colour;
        for (uint32_t& corner : r.cornerColours)
            corner = 0xFFFFFFFFu;
        r.blend = c.blend;
        r.flags = c.flags;
        DrawRect(r);
        break;
    }
    case Command::kSprite: {
        int32_t first = -1, second = -1;
        if (!GetCameraHandle(&first, c.source) || first < 0)
            return;
        const bool two = c.source2 >= 0;
        if (two && (!GetCameraHandle(&second, c.source2) || second < 0))
            return;
        DrawScreenSprite(&first, 0, two ? &second : nullptr, 0, &c.shader, c.depth, c.colour, 0, c.blend, c.flags, c.layer,
                         c.corners, c.uv, c.params, nullptr, nullptr, 0, nullptr, 0);
        break;
    }
    case Command::kBatch: {
        int32_t handle = -1;
        if (!GetCameraHandle(&handle, c.source) || handle < 0)
            return;
        SpriteBatchRequest r;
        r.shader = &c.shader;
        r.depth = c.depth;
        r.colour = c.colour;
        r.flags = c.flags;
        r.layer = c.layer;
        for (int i = 0; i < 8; ++i) {
            r.corners[i] = c.corners[i];
            r.uv[i] = c.uv[i];
        }
        for (int i = 0; i < 4; ++i)
            r.exPosition[i] = c.params[i];
        r.world = plan.blurTable;
        const uint32_t index = 0, type = 1, white = 0xFFFFFFFFu;
        const float uv0[2] = {0.0f, 0.0f}, uv1[2] = {1.0f, 1.0f};
        r.bindingCount = 1;
        r.bindingTextures = &handle;
        r.bindingIndices = &index;
        r.bindingTypes = &type;
        r.bindingColours = &white;
        r.bindingUV0 = uv0;
        r.bindingUV1 = uv1;
        DrawSpriteBatch(r);
        break;
    }
    }
}

}  // namespace

void PlanLightBloom(const LightBloomSettings& settings, LightBloomPlan* plan)
{
    *plan = LightBloomPlan{};
    const float threshold = settings.GetThreshold();
    const float weight = settings.GetWeight();
    const uint32_t power = static_cast<uint32_t>(settings.GetPower()) & 0xFFu;
    const bool allOff = settings.GetLevelFlags() == 0;
    const bool level1 = allOff || settings.IsLevel1On();

    const float spread = weight * kSpreadScale + kSpreadFloor;
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(2 * i + 1);
        plan->weights[i] = std::exp(-0.5f * x * x / spread);
        sum += plan->weights[i];
    }
    for (int i = 0; i < 4; ++i) {
        plan->weights[i] /= 2.0f * sum;
        plan->blurTable[4 * i] = plan->weights[i];
    }

    // The source picture: the screen, then layers 25 and 26 drawn into it.
    Add(plan, Command::kCopyScreen, Plan::kLayerCopy, QX_INSERT_FRONT).target = Plan::kSourceTarget;
    Add(plan, Command::kSetTarget, Plan::kLayerSource, QX_INSERT_FRONT).target = Plan::kSourceTarget;
    Add(plan, Command::kResetTarget, Plan::kLayerSourceEnd, QX_INSERT_TAIL);
    plan->rectBlend = allOff ? kRectBlendAllOff : kRectBlendAdd;
    Command& rect = Add(plan, Command::kRect, Plan::kLayerSource);
    rect.corners[2] = 1280.0f;
    rect.corners[3] = 720.0f;
    rect.colour = kBlack;
    rect.blend = plan->rectBlend;
    rect.flags = kRectFlags;
    Add(plan, Command::kClearDepth, Plan::kLayerSourceEnd, QX_INSERT_FRONT);

    // The bright pass, counted: over its target cleared to opaque black it discards what is
    // not bright, which leaves the pixels it would have written black. The clear follows
    // the switch directly, so the idle frames' digest sees the target covered.
    Add(plan, Command::kSetTarget, Plan::kLayerBlur, QX_INSERT_FRONT).target = Plan::kBrightTarget;
    Add(plan, Command::kClearColour, Plan::kLayerBlur).colour = kBlack;
    Add(plan, Command::kClearDepth, Plan::kLayerBlur);
    Add(plan, Command::kBeginCount, Plan::kLayerBlur).target = Plan::kQuerySlot;
    Command& bright = Add(plan, Command::kSprite, Plan::kLayerBlur);
    bright.shader = Plan::kShaderBrightPass;
    bright.source = Plan::kSourceTarget;
    Rect(bright.corners, kTargetWidth, kTargetHeight);
    WholeUV(bright.uv);
    bright.params[0] = kTargetWidth;
    bright.params[1] = kTargetHeight;
    bright.params[2] = threshold;
    bright.params[3] = 1.0f;   // discard below the threshold
    bright.colour = 0xFFFFFFFFu;
    bright.blend = kBrightBlend;
    bright.flags = kQuadFlags;
    Add(plan, Command::kEndCount, Plan::kLayerBlur);

    // Two levels: the second blurs the first one's result again. Only when something was
    // bright: blurring opaque black gives opaque black. The switches stay unconditional (a
    // block holds back clears, draws and copies), and the target is restored after it.
    Add(plan, Command::kIfAny, Plan::kLayerBlur).target = Plan::kQuerySlot;
    for (int32_t k = 0; k < 2; ++k) {
        AddBlur(plan, Plan::kShaderBlurAcross, Plan::kBrightTarget, Plan::kSourceTarget + k);
        AddBlur(plan, Plan::kShaderBlurDown, Plan::kSourceTarget + k, Plan::kBrightTarget + k);
    }
    Add(plan, Command::kEndIf, Plan::kLayerBlur);
    Add(plan, Command::kResetTarget, Plan::kLayerBlur, QX_INSERT_TAIL);

    // The composite's blocks take its keys (depth 0, its blend, placed by depth as the
    // sprite is), so that whatever else the layer holds sorts around them as around it.
    const auto block = [plan](Command::Kind kind) {
        Command& c = Add(plan, kind, Plan::kLayerComposite, QX_INSERT_BY_DEPTH);
        c.target = Plan::kQuerySlot;
        c.blend = kCompositeBlend;
    };
    block(Command::kIfAny);
    Command& add = Add(plan, Command::kSprite, Plan::kLayerComposite);
    Rect(add.corners, kCompositeWidth, kCompositeHeight);
    WholeUV(add.uv);
    add.colour = (power << 24) | 0xFFFFFFu;
    add.flags = kQuadFlags;
    add.source = Plan::kBrightTarget;
    if (level1) {
        plan->composited = 2;
        add.shader = Plan::kShaderAddTwo;
        // The second result is the sprite's second binding (the shader's second texture).
        add.flags |= QX_SPRITE_PALETTE;
        add.source2 = Plan::kBrightTarget + 1;
        add.blend = kCompositeBlend;
    } else {
        plan->composited = 1;
        add.shader = Plan::kShaderAddOne;
        add.blend = kCompositeBlend;
    }
    block(Command::kEndIf);
    // Nothing bright: each result is opaque black, so the composite adds no colour and its
    // alpha (the power's) squared to the target's alpha, as this black rectangle of the same
    // alpha over the same pixels does with the same blend. It changes the alpha alone, so the
    // renderer leaves it out of a frame where nothing after it reads the target's alpha.
    block(Command::kIfNone);
    Command& alpha = Add(plan, Command::kRect, Plan::kLayerComposite);
    alpha.corners[2] = kCompositeWidth;
    alpha.corners[3] = kCompositeHeight;
    alpha.colour = power << 24;
    alpha.blend = kCompositeBlend;
    alpha.flags = kRectFlags | QX_RECT_LESS | QX_RECT_ALPHA_ONLY;
    block(Command::kEndIf);
}

void PushLightBloom(const LightBloomPlan& plan)
{
    if (g_hook != nullptr) {
        g_hook(plan);
        return;
    }
    for (int32_t i = 0; i < plan.count; ++i)
        PushCommand(plan, plan.commands[i]);
}

void SetLightBloomHook(void (*hook)(const LightBloomPlan& plan)) { g_hook = hook; }

void DrawLightBloom(const LightBloomSettings* settings)
{
    if (settings == nullptr)
        return;
    LightBloomPlan plan;
    PlanLightBloom(*settings, &plan);
    PushLightBloom(plan);
}
