// The draws of a story object: an image object becomes one screen sprite per shown image
// slot, placed in 2D screen space or projected through the story camera; the bloom object
// becomes the capture, downsample, blur and composite passes of the bloom.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/object/AdvObject.h"
#include "AdvSrc/AdvLib/object/CAdvObjectList.h"
#include "AdvSrc/AdvLib/object/CAdvScreenEffect.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"

namespace advlib {

namespace {

using plat::math::Matrix;
using plat::math::Vec3;
using plat::math::Vec4;

constexpr float kHighResolutionScale = 0.666667f;
constexpr const char* kWindowImage = "story_window_def00";
constexpr int32_t kShaderImage = 50;
constexpr int32_t kShaderImageWrap = 61;
constexpr uint32_t kModeImage = 0x120000;
constexpr uint32_t kModeImageTwoTextures = 0x120007;
constexpr uint32_t kAtLayerFront = 0x1000000;
constexpr uint32_t kAtLayerEnd = 0x2000000;
constexpr float kWholeUV[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 1.0f, -1.0f};

uint32_t Channel(float c) { return uint32_t(std::clamp(c, 0.0f, 1.0f) * 255.0f); }

uint32_t PackColor(float c0, float c1, float c2, float c3)
{
    return Channel(c0) << 24 | Channel(c1) << 16 | Channel(c2) << 8 | Channel(c3);
}

// The size an image is drawn at: its texture's, by 2/3 for a high-resolution list; false
// when the list or its texture is missing.
bool TextureSize(int32_t handle, float* width, float* height)
{
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    if (list == nullptr)
        return false;
    float w = 0.0f;
    float h = 0.0f;
    if (const QX_CTexture* texture = list->GetTexture(0)) {
        w = float(texture->GetWidth());
        h = float(texture->GetHeight());
    } else {
        // A render target's list holds no image of its own, only its size.
        w = float(list->GetWidth());
        h = float(list->GetHeight());
    }
    if (w <= 0.0f || h <= 0.0f)
        return false;
    if (list->IsHighResolution() != 0) {
        w *= kHighResolutionScale;
        h *= kHighResolutionScale;
    }
    *width = w;
    *height = h;
    return true;
}

// ---- bloom ------------------------------------------------------------------------------

constexpr uint32_t kBloomCopyLayer = 24;
constexpr uint32_t kBloomSourceLayer = 25;
constexpr uint32_t kBloomSourceEndLayer = 26;
constexpr uint32_t kBloomBlurLayer = 27;
constexpr uint32_t kBloomCompositeLayer = 95;
constexpr int32_t kBloomSource = 4;
constexpr int32_t kBloomWorkA = 5;
constexpr int32_t kBloomBright = 6;
constexpr int32_t kBloomWorkB = 7;
constexpr int32_t kShaderBrightPass = 47;
constexpr int32_t kShaderBlurAcross = 48;
constexpr int32_t kShaderBlurDown = 49;
constexpr int32_t kShaderComposite = 58;
constexpr uint32_t kModeBlur = 0x20000;
constexpr uint32_t kModeComposite = 0x120001;
constexpr float kBlurWidth = 768.0f;
constexpr float kBlurHeight = 384.0f;
constexpr float kBlurCorners[8] = {0.0f, 0.0f, kBlurWidth, 0.0f, 0.0f, kBlurHeight, kBlurWidth, kBlurHeight};
constexpr float kCompositeCorners[8] = {0.0f, 0.0f, 1280.0006f, 0.0f, 0.0f, 720.0004f, 1280.0006f, 720.0004f};

// The blur layer sorts its requests by depth, descending, and ties in any order: each
// request of the pass takes the next lower depth, so the layer runs them as issued.
class BlurOrder {
public:
    float Next() { return 1.0f - kStep * float(++count_); }

private:
    static constexpr float kStep = 1.0f / 32.0f;
    int32_t count_ = 0;
};

void BlurBatch(BlurOrder& order, const float (&weights)[16], int32_t shader, int32_t from, int32_t into)
{
    SetRenderTargetTexture(kBloomBlurLayer, order.Next(), uint32_t(into), 0);
    ClearDepth(kBloomBlurLayer, order.Next(), 0);
    const int32_t handle = CAdvEngine::GetRenderTargetHandle(from);
    SpriteBatchRequest batch;
    batch.depth = order.Next();
    batch.shader = &shader;
    batch.colour = 0xFFFFFFFFu;
    batch.flags = kModeBlur;
    batch.layer = kBloomBlurLayer;
    std::copy(std::begin(kBlurCorners), std::end(kBlurCorners), batch.corners);
    std::copy(std::begin(kWholeUV), std::end(kWholeUV), batch.uv);
    batch.world = weights;
    // The blur programs step by the texel of the area they are given: the work area's size.
    batch.exPosition[0] = batch.exPosition[2] = kBlurWidth;
    batch.exPosition[1] = batch.exPosition[3] = kBlurHeight;
    const uint32_t index = 0, type = 1, white = 0xFFFFFFFFu;
    const float uv0[2] = {0.0f, 0.0f}, uv1[2] = {1.0f, 1.0f};
    batch.bindingCount = 1;
    batch.bindingTextures = &handle;
    batch.bindingIndices = &index;
    batch.bindingTypes = &type;
    batch.bindingColours = &white;
    batch.bindingUV0 = uv0;
    batch.bindingUV1 = uv1;
    DrawSpriteBatch(batch);
}

void DrawBloom(const AdvObject& object)
{
    const CAdvEngine* engine = GetAdvEngine();
    if (engine == nullptr)
        return;
    const float a = engine->bloomParams[0];
    // A negative second value would make the spread 0 or less, and the weights divide by
    // zero or swell without bound: it counts as 0.
    const float b = std::max(engine->bloomParams[1], 0.0f);
    const float strength = engine->bloomStrength;
    const uint32_t alpha =
        uint32_t(std::clamp(strength * (object.base[kParamColorA].value / 255.0f), 0.0f, 1.0f) * 255.0f);
    const float spread = b * 20.0f + 0.1f;
    float w[4];
    float sum = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        const float x = float(1 + 2 * i);
        w[i] = std::exp(-0.5f * x * x / spread);
        sum += w[i];
    }
    sum *= 2.0f;
    // The blur programs read their four weights down the matrix's first column (rows 0-3),
    // as the stage's light bloom gives them: laid along the first row, every pass used w0
    // alone and kept about half of what it spread, and after four passes no glow was left.
    float weights[16] = {};
    for (int32_t i = 0; i < 4; ++i)
        weights[4 * i] = w[i] / sum;

    CopyScreenToTexture(kBloomCopyLayer, 0.0f, uint32_t(kBloomSource), kAtLayerFront);
    RenderLayerToTexture(kBloomSourceEndLayer, 0.0f, uint32_t(kBloomSource));
    RenderLayerToTexture(kBloomSourceLayer, 0.0f, uint32_t(kBloomSource));
    // The darkening rectangle: the rectangle command takes no shader number, so it goes with
    // the rectangle's own.
    RC_Rect rect{};
    rect.layer = kBloomSourceLayer;
    rect.size[0] = 1280.0f;
    rect.size[1] = 720.0f;
    rect.z = 1.0f;
    rect.colour = 0xC0000000u;
    for (uint32_t& corner : rect.cornerColours)
        corner = 0xFFFFFFFFu;
    rect.blend = 4;
    rect.flags = QX_RECT_FILLED;
    DrawRect(rect);

    ClearDepth(kBloomSourceEndLayer, 0.0f, kAtLayerFront);
    SetRenderTargetTexture(kBloomBlurLayer, 0.0f, uint32_t(kBloomBright), kAtLayerFront);
    ClearDepth(kBloomBlurLayer, 0.0f, kAtLayerFront);
    const int32_t source = CAdvEngine::GetRenderTargetHandle(kBloomSource);
    const float params[4] = {kBlurWidth, kBlurHeight, a, 0.0f};
    BlurOrder order;
    DrawScreenSprite(&source, 0, nullptr, 0, &kShaderBrightPass, order.Next(), 0xFFFFFFFFu, 0, 0, kModeBlur,
                     kBloomBlurLayer, kBlurCorners, kWholeUV, params, nullptr, nullptr, 0, nullptr, 0);

    BlurBatch(order, weights, kShaderBlurAcross, kBloomBright, kBloomSource);
    BlurBatch(order, weights, kShaderBlurDown, kBloomSource, kBloomBright);
    BlurBatch(order, weights, kShaderBlurAcross, kBloomBright, kBloomWorkA);
    BlurBatch(order, weights, kShaderBlurDown, kBloomWorkA, kBloomWorkB);
    ResetRenderTarget(kBloomBlurLayer, 0.0f, kAtLayerEnd);

    const int32_t bright = CAdvEngine::GetRenderTargetHandle(kBloomBright);
    const int32_t second = CAdvEngine::GetRenderTargetHandle(kBloomWorkB);
    DrawScreenSprite(&bright, 0, &second, 0, &kShaderComposite, 0.0f, alpha * 0x1000000u + 0xFFFFFFu, 0, 2,
                     kModeComposite, kBloomCompositeLayer, kCompositeCorners, kWholeUV, nullptr, nullptr, nullptr, 0,
                     nullptr, 0);
}

}  // namespace

Matrix AdvObject::GetWorldMatrix(bool mirror) const
{
    Matrix m = plat::math::Identity();
    if (mirror)
        m = plat::math::Scaling(-1.0f, 1.0f, 1.0f);
    m = m * plat::math::Translation(-centre.x, -centre.y, -centre.z) * plat::math::Scaling(scale.x, scale.y, scale.z) *
        plat::math::RotationZ(rotation.z) * plat::math::Translation(centre.x, centre.y, centre.z);
    if (Is3D()) {
        if (const CAdvEngine* engine = GetAdvEngine(); engine != nullptr && engine->GetObjectList() != nullptr) {
            Vec3 eye, at;
            engine->GetObjectList()->GetCameraPoints(&eye, &at);
            // The camera's orientation only: the picture turns to face the eye and stays
            // where its position puts it.
            Matrix facing = plat::math::LookAtLH(eye, at, Vec3{0.0f, 1.0f, 0.0f});
            facing(3, 0) = facing(3, 1) = facing(3, 2) = 0.0f;
            Matrix inverse;
            if (plat::math::Inverse(facing, inverse))
                m = m * inverse;
        }
    }
    return m * plat::math::Translation(position.x, position.y, position.z);
}

void AdvObject::Draw()
{
    CAdvEngine* engine = GetAdvEngine();
    if (layerNumber == 1 && engine != nullptr && engine->GetScreenEffect() != nullptr)
        engine->GetScreenEffect()->RequestCaptures(CAdvScreenEffect::kCaptureMaskA | CAdvScreenEffect::kCaptureMaskB);
    if (kind == kObjectPostEffect)
        DrawPostEffect();
    else
        DrawImageObject();
}

void AdvObject::DrawImageObject()
{
    if (slotB.shown != 0)
        DrawImage(slotB, GetWorldMatrix(slotB.mirror != 0), 0.0f);
    if (slotA.shown != 0)
        DrawImage(slotA, GetWorldMatrix(slotA.mirror != 0), 0.0f);
}

void AdvObject::DrawImage(const AdvImageSlot& slot, const Matrix& world, float depthOffset)
{
    const CAdvEngine* engine = GetAdvEngine();
    if (engine == nullptr)
        return;
    const uint32_t blend = blendMode == -1 ? 1u : uint32_t(blendMode);
    const uint32_t layer = GetRenderLayer();
    if (std::strcmp(slot.image, kWindowImage) == 0 && GetAdvGameServices().GetStorySkipMode() != 0)
        return;
    int32_t texture = -1;
    int32_t second = -1;
    if (!engine->FindImage(slot.image, &texture, &second))
        return;
    float w = 0.0f;
    float h = 0.0f;
    if (!TextureSize(texture, &w, &h))
        return;

    const bool placed3D = Is3D();
    const float flip = placed3D ? -1.0f : 1.0f;   // 3D space has y upwards
    const Vec3 local[4] = {{-w / 2, -h / 2 * flip, 0.0f},
                           {w / 2, -h / 2 * flip, 0.0f},
                           {-w / 2, h / 2 * flip, 0.0f},
                           {w / 2, h / 2 * flip, 0.0f}};
    const float uv[8] = {texLeft, texTop, texRight, texTop, texLeft, texBottom, texRight, texBottom};
    Matrix viewProjection;
    if (placed3D && engine->GetObjectList() != nullptr)
        engine->GetObjectList()->GetViewProjection(viewProjection);
    float corners[8];
    for (int32_t i = 0; i < 4; ++i) {
        const Vec4 p = plat::math::Transform(local[i], world);
        if (!placed3D) {
            corners[2 * i] = p.x;
            corners[2 * i + 1] = p.y;
            continue;
        }
        const Vec4 q = plat::math::Transform(p, viewProjection);
        // A corner at or behind the eye has no place on the screen (its position would be
        // infinite or mirrored): the slot is not drawn this frame.
        if (!(q.w > 0.0f))
            return;
        corners[2 * i] = 640.0f + q.x / q.w * 640.0f;
        corners[2 * i + 1] = 360.0f - q.y / q.w * 360.0f;
    }
    const float depth = placed3D ? plat::math::Transform(Vec3{}, world).z + priority + depthOffset
                                 : (priority + depthOffset + 1000.0f) / 2000.0f;

    const bool twoTextures = second >= 0;
    const int32_t shader = (flags & kObjectWrap) != 0 ? kShaderImageWrap : kShaderImage;
    const bool defaultShader = (flags & kObjectNonLinear) != 0 || twoTextures;
    DrawScreenSprite(&texture, 0, twoTextures ? &second : nullptr, 0, defaultShader ? nullptr : &shader, depth,
                     PackColor(colorA, colorR, colorG, colorB),
                     PackColor(addColor[0], addColor[1], addColor[2], addColor[3]), blend,
                     twoTextures ? kModeImageTwoTextures : kModeImage, layer, corners, uv, nullptr, nullptr, nullptr,
                     0, nullptr, 0);
}

void AdvObject::DrawPostEffect()
{
    if (subType == kPostEffectBloom)
        DrawBloom(*this);
}

}  // namespace advlib
