/*
 * Builds the menu backdrop from up to three draws, issued in a fixed order at one depth and layer:
 * base picture, tilted band, mask. Load turns image names into handles and sets the starting mask,
 * Update moves the band's scroll on by one frame, and Draw reads that state without changing it.
 * Load selects the left mask itself, so a caller that wants another mode sets it afterwards.
 */
#include "TZSrc/UI/game_MenuBackground.h"

#include <cmath>
#include <utility>

#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/UI/game_Sprite.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kScreenCentreX = 640.0003f, kScreenCentreY = 360.00018f;
constexpr float kScreenWidth = 1280.0006f, kScreenHeight = 720.00037f;
// Larger than the screen because the band is tilted: at 30 degrees the screen spans about 1280 x
// 0.866 + 720 x 0.5 = 1468 along the band and 1280 x 0.5 + 720 x 0.866 = 1264 across it. A band
// smaller than that would leave screen corners bare.
constexpr float kBandWidth = 1666.6675f, kBandHeight = 1466.6674f;
constexpr float kBandAngle = -0.5235988f;   // -30 degrees
constexpr float kDepth = 1.0f;

int32_t Find(const char* name)
{
    int32_t handle = -1;
    return FindUIImage(name, &handle) ? handle : -1;
}

} // namespace

void DrawImagePartStretched(int32_t image, const float source[4], const float destination[4], float depth,
                            int32_t layer, uint32_t colour, bool mirrored)
{
    if (IsMissingImage(image))
        return;
    bool highResolution = false;
    const QX_CTexture* texture = FindDrawTexture(image, 0, &highResolution);
    // The texture and source sizes are divisors below, so zero or negative ones are turned away
    // here.
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0 || source[2] <= 0.0f ||
        source[3] <= 0.0f)
        return;
    const float texW = float(texture->GetWidth()), texH = float(texture->GetHeight());
    // The request sizes the quad as the source's pixels times the scale (times 2/3 for a
    // high-resolution list), so the scale undoes both.
    const float shown = highResolution ? float(kHighResolutionScale) : 1.0f;
    ImageDrawRequest q;
    q.texture = image;
    q.x = destination[0];
    q.y = destination[1];
    q.depth = depth;
    q.mode = 1;
    q.renderLayer = layer;
    q.colour = colour;
    q.uMin = source[0] / texW;
    q.vMin = source[1] / texH;
    q.uMax = (source[0] + source[2]) / texW;
    q.vMax = (source[1] + source[3]) / texH;
    // A source 24 pixels wide stretched over 1280 units gives a scale of 53.3, or 80 for a
    // high-resolution list, where the same pixels count as 16.
    q.scaleX = destination[2] / (source[2] * shown);
    q.scaleY = destination[3] / (source[3] * shown);
    // Mirrored, the texture runs from its right edge to its left; the negative scale keeps
    // the quad's width positive, so the image stays on its rectangle.
    if (mirrored) {
        std::swap(q.uMin, q.uMax);
        q.scaleX = -q.scaleX;
    }
    q.renderFlags = 0x100000u;
    DrawImageRequest(q);
}

void game_MenuBackground::Load(uint8_t maskAlpha)
{
    m_baseImage = Find("MenuBg.hip");
    m_bandImage = Find("MenuBg_Scroll.hip");
    m_whiteImage = Find("cmn_white.hip");
    m_blackImage = Find("cmn_black.hip");
    m_leftMaskImage = Find("Common_MenuBg_LeftMask.hip");
    if (!IsMissingImage(m_bandImage)) {
        // The texture's own pixels: the band's draw scrolls by texels, so one period moves
        // it exactly one image width whatever the list's resolution.
        const QX_CTexture* band = FindDrawTexture(m_bandImage, 0, nullptr);
        m_bandWidth = band ? float(band->GetWidth()) : 0.0f;
        m_bandHeight = band ? float(band->GetHeight()) : 0.0f;
        m_period = kScrollPeriod;
        m_counter = 0;
        m_bandU = m_bandV = 0.0f;
    }
    m_maskAlpha = maskAlpha;
    m_maskMode = kMaskLeft;
}

void game_MenuBackground::Update()
{
    if (IsMissingImage(m_bandImage))
        return;
    // The counter runs from 0 to m_period - 1, so the offset stays below one image width. With a
    // band 1,024 texels wide, count 255 of 1,020 gives 256, and the update after count 1,019
    // returns to 0.
    if (++m_counter >= m_period)
        m_counter = 0;
    m_bandU = m_period == 0 ? 0.0f : float(m_counter) / float(m_period) * m_bandWidth;
    m_bandV = 0.0f;
}

void game_MenuBackground::Draw(int32_t layer)
{
    if (!IsMissingImage(m_baseImage))
        DrawImageScaled(m_baseImage, kScreenCentreX, kScreenCentreY, kDepth, kWhite, 1, layer, 1, 2.0f, 2.0f, nullptr,
                        0, 0, 0);

    if (!IsMissingImage(m_bandImage)) {
        namespace pm = plat::math;
        // Brings the quad's centre to the origin, turns it there, then moves it to the screen's
        // centre. Turning before the first shift would swing the band about its corner.
        const pm::Matrix m = pm::Translation(-kBandWidth / 2.0f, -kBandHeight / 2.0f, 0.0f) *
                             pm::RotationZ(kBandAngle) *
                             pm::Translation(kScreenCentreX, kScreenCentreY, 0.0f);
        TextTransform transform;
        for (int i = 0; i < 16; ++i)
            transform.matrix[i] = m.data()[i];
        DrawImageRotated(m_bandImage, 0.0f, 0.0f, kBandWidth, kBandHeight, kDepth, layer, kWhite, 1, m_bandU, m_bandV,
                         1.0f, 1.0f, &transform, 0);
    }

    const float screen[4] = {0.0f, 0.0f, kScreenWidth, kScreenHeight};
    switch (m_maskMode) {
    case kMaskWhite:
    case kMaskBlack: {
        const float source[4] = {4.0f, 4.0f, 24.0f, 24.0f};
        // The alpha goes in the top byte over a white tint: 128 gives 0x80FFFFFF. White or black
        // comes from the image chosen, not from this colour.
        const uint32_t colour = uint32_t(m_maskAlpha) << 24 | 0xFFFFFFu;
        DrawImagePartStretched(m_maskMode == kMaskWhite ? m_whiteImage : m_blackImage, source, screen, kDepth, layer,
                               colour);
        break;
    }
    case kMaskLeft: {
        const float source[4] = {1.0f, 0.0f, 1.0f, 32.0f};
        const float area[4] = {0.0f, 0.0f, 482.6669f, kScreenHeight};
        DrawImagePartStretched(m_leftMaskImage, source, area, kDepth, layer, kWhite);
        break;
    }
    // kMaskNone ends here, as does a value outside the enum, since SetMode stores what it is
    // given.
    default: break;
    }
}

} // namespace Scene::Common::UI
