#include "AdvSrc/AdvLib/object/CAdvScreenEffect.h"

#include <cmath>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Render/RenderDraw.h"

namespace advlib {

namespace {

constexpr uint32_t kMaskALayer = 75;
constexpr uint32_t kMaskBLayer = 69;
constexpr int32_t kMaskATarget = 26;
constexpr int32_t kMaskBTarget = 27;
constexpr int32_t kFilterSource = 25;
constexpr uint32_t kFilterCopyLayer = 97;
constexpr uint32_t kFilterLayer = 98;
constexpr uint32_t kFilterAtLayerEnd = 0x2000000;
// The black rectangle ahead of the filter's copy is requested with a shader number outside
// the renderer's table, which drops it; drawn added, black would change no pixel anyway.
constexpr int32_t kBlackRectShader = 77;
constexpr int32_t kFilterShader = 5;
constexpr uint32_t kBlendNormal = 1;
constexpr uint32_t kBlendAdd = 2;

uint32_t ModeWord(int32_t filter)
{
    switch (filter) {
    case CAdvScreenEffect::kFilterMono:
        return 0x2120020;
    case CAdvScreenEffect::kFilterSepia:
        return 0x2120010;
    default:
        return 0x2120030;
    }
}

void CaptureMask(uint32_t layer, int32_t target)
{
    CopyScreenToTexture(layer, 0.0f, uint32_t(target), 0);
    ClearScreen(layer, 0.0f, 0, kFilterAtLayerEnd);
}

}  // namespace

void CAdvScreenEffect::Init()
{
    filter_ = previous_ = remaining_ = length_ = 0;
    requests_ = 0;
}

void CAdvScreenEffect::SetFilter(int32_t filter, int32_t frames)
{
    previous_ = filter_;
    filter_ = filter;
    length_ = remaining_ = frames > 0 ? frames : 0;
}

void CAdvScreenEffect::StepFilter()
{
    if (remaining_ > 0)
        --remaining_;
}

void CAdvScreenEffect::Draw()
{
    if ((requests_ & kCaptureMaskA) != 0)
        CaptureMask(kMaskALayer, kMaskATarget);
    if ((requests_ & kCaptureMaskB) != 0)
        CaptureMask(kMaskBLayer, kMaskBTarget);
    DrawFilter();
    requests_ = 0;
}

void CAdvScreenEffect::DrawFilter() const
{
    const float t = length_ != 0 ? float(remaining_) / float(length_) : 0.0f;
    // Nearest with halves to even, as the hardware's conversion does: 29/30 of 255 is 246.5
    // in single precision and gives 246.
    const uint32_t a = uint32_t(std::lrintf(t * 255.0f));
    struct Pass {
        int32_t filter;
        uint32_t alpha;
    } passes[2];
    int32_t count = 0;
    if (filter_ == kFilterNone) {
        if (remaining_ >= 1 && previous_ != kFilterNone)
            passes[count++] = {previous_, a};
    } else if (remaining_ < 1) {
        passes[count++] = {filter_, 255};
    } else {
        if (previous_ != kFilterNone)
            passes[count++] = {previous_, 255};
        passes[count++] = {filter_, 255 - a};
    }
    if (count == 0)
        return;

    // The rectangle command carries no shader number: the black rectangle goes as an
    // untextured screen sprite so that its shader number reaches the renderer as asked.
    static constexpr float kCorners[8] = {0.0f, 0.0f, 1280.0f, 0.0f, 0.0f, 720.0f, 1280.0f, 720.0f};
    static constexpr float kUV[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 1.0f, -1.0f};
    DrawScreenSprite(nullptr, 0, nullptr, 0, &kBlackRectShader, 0.0f, 0xFF000000u, 0, kBlendAdd, 0, kFilterCopyLayer,
                     kCorners, kUV, nullptr, nullptr, nullptr, 0, nullptr, 0);
    CopyScreenToTexture(kFilterCopyLayer, 0.0f, uint32_t(kFilterSource), kFilterAtLayerEnd);

    const int32_t source = CAdvEngine::GetRenderTargetHandle(kFilterSource);
    for (int32_t p = 0; p < count; ++p) {
        const uint32_t colour = passes[p].alpha * 0x1000000u + 0xFFFFFFu;
        DrawScreenSprite(&source, 0, nullptr, 0, &kFilterShader, 0.0f, colour, 0, kBlendNormal,
                         ModeWord(passes[p].filter), kFilterLayer, kCorners, kUV, nullptr, nullptr, nullptr, 0,
                         nullptr, 0);
    }
}

}  // namespace advlib
