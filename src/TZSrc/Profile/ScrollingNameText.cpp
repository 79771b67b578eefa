/*
 * Draws a name clipped to a window and scrolls it when it is too long. Prepare measures the text
 * once and records the alignment that Draw and Step use, so it belongs before the first Draw. Draw
 * and DrawForObject put the text at the current offset and pass its drawn width to Step, which
 * moves phase, counter and offset on for the next frame. All drawing goes through the g_draws
 * table.
 */
#include "TZSrc/Profile/ScrollingNameText.h"

#include <algorithm>
#include <cstring>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Profile {

namespace {

constexpr float kLayoutToScreen = 0.666667f;
constexpr uint32_t kTextFlags = 256;
constexpr uint32_t kObjectTextStencil = 0x10206u;
constexpr uint8_t kObjectMask = 6;
constexpr uint32_t kEllipsisStencil = 0x10300u;
constexpr float kCentreShift = 13.33334f;
constexpr float kRightShift = 26.66668f;
constexpr float kWindowMargin = 40.0f;
constexpr float kEndAllowance = 15.0f;
constexpr float kEllipsisGap = 8.0f;

float EngineText(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth, uint32_t colour,
                 float scale, uint32_t stencil)
{
    return DrawFontTextEx(text, x, y, layer, flags, depth, colour, scale, 0, int32_t(stencil), nullptr, 1,
                          QX_TEXT_NO_LIMIT);
}

void EngineMask(float x, float y, float w, float h, uint32_t stencilWord, int32_t layer)
{
    Common::UI::DrawListMask(x, y, w, h, stencilWord & 0xFFu, 0xFFFFFFFFu, layer);
}

float EngineMeasure(const char16_t* text, int32_t layer)
{
    FontDrawRequest request{};
    request.fontHandle = 0xFFFF;
    request.color = 0xFFFFFFFFu;
    request.scale = 1.0f;
    request.glyphScale = 1.0f;
    request.layer = layer;
    request.textFlags = kTextFlags;
    request.shader = -1;
    return MeasureFontText(text, request, 1);
}

constexpr ScrollingNameDraws kEngineDraws = {EngineText, EngineMask, EngineMeasure};
const ScrollingNameDraws* g_draws = &kEngineDraws;

} // namespace

// The table is kept by pointer, so it must outlive its installation.
void SetScrollingNameDraws(const ScrollingNameDraws* draws) { g_draws = draws != nullptr ? draws : &kEngineDraws; }

void ScrollingNameText::Construct(float width)
{
    *this = ScrollingNameText();
    windowWidth = width;
}

void ScrollingNameText::SetPaused(bool paused)
{
    if (paused) {
        offset = 0.0f;
        // The rest at the far end starts from whatever the counter holds, so it has to be 0 here
        // for that rest to keep its full length after unpausing.
        counter = 0;
        phase = kPaused;
    } else {
        phase = kScrolling;
    }
}

void ScrollingNameText::Prepare(int32_t layer, int32_t align, const char16_t* text)
{
    // While measured is set, a new text or alignment is ignored; a null text also counts as
    // measured, with width 0.
    if (measured)
        return;
    const float w = text != nullptr ? g_draws->measure(text, layer) : 0.0f;
    alignment = align;
    // With a 200 unit window the limit is (200 + 40) x 2/3 = 160, so a 180 wide text is 20 over:
    // anchor 10 centred, 20 right-aligned, 0 left-aligned.
    const float over = std::max(0.0f, w - (windowWidth + kWindowMargin) * kLayoutToScreen);
    anchorOffset = align == kCentre ? over / 2.0f : align == kRight ? over : 0.0f;
    measured = 1;
}

void ScrollingNameText::Step(float textWidth, float x, float y, float depth, float scaleX, float scaleY,
                             int32_t layer, uint32_t colour, uint32_t flags)
{
    const float visible = scaleX * windowWidth;
    // At scale 2/3 a 200 unit window shows 133.3; a drawn width of 180 less 10 gives 170, so the
    // scroll runs 36.7, about 184 frames. A text that fits leaves below with no ellipsis and no
    // change of phase.
    const float overflow = textWidth - kEndAllowance * scaleX;
    if (visible >= overflow)
        return;
    switch (phase) {
    case kWaitStart:
        if (counter < kRestFrames) {
            ++counter;
        } else {
            phase = kScrolling;
            counter = 0;
        }
        break;
    case kScrolling: {
        const float d = overflow - visible;
        // The last step is cut to exactly d, which is what lets the float equality below detect
        // the end.
        offset = d > offset + kSpeed ? offset + kSpeed : d;
        if (offset == d)
            phase = kWaitEnd;
        break;
    }
    case kWaitEnd:
        if (counter < kRestFrames) {
            ++counter;
        } else {
            offset = 0.0f;
            phase = kWaitStart;
            counter = 0;
        }
        // Returning here skips the ellipsis, since the end of the text is in view; the other
        // phases, kPaused included, go on to draw it.
        return;
    default:
        break;
    }
    // The centred and right-aligned shifts match those in DrawRowMask, so the ellipsis stays
    // beside the moved mask.
    float ex = x + visible + kEllipsisGap * scaleX;
    if (alignment == kCentre)
        ex = x + visible / 2.0f + kEllipsisGap * scaleX - kCentreShift;
    else if (alignment == kRight)
        ex = x + kEllipsisGap * scaleX - kRightShift;
    g_draws->text(u"...", ex, y + 4.0f * scaleY, layer, kTextFlags, depth, colour, scaleX,
                  flags != 0 ? (flags | kEllipsisStencil) : 0u);
}

float ScrollingNameText::Draw(const char16_t* text, float x, float y, float depth, float scale, int32_t layer,
                              uint32_t colour, uint32_t flags)
{
    if (text == nullptr)
        return 0.0f;
    const float width = g_draws->text(text, x - offset, y, layer, kTextFlags | uint32_t(alignment), depth, colour,
                                      scale, flags);
    Step(width, x, y, depth, scale, scale, layer, colour, flags);
    return width;
}

void ScrollingNameText::DrawForObject(const GAME_CETCObjParam& object, const char16_t* text, uint32_t colour)
{
    if (text == nullptr)
        return;
    const ObjectPlacement p = GetObjectPlacement(object);
    const float x = p.x * kLayoutToScreen, y = p.y * kLayoutToScreen;
    const float depth = GetObjectDepth(object);
    const uint32_t a = uint32_t(int32_t(object.GetDrawAlpha() * 255.0f)) & 0xFFu;
    const uint32_t tinted = (a << 24) | (colour & 0xFFFFFFu);
    const float width = g_draws->text(text, x - offset, y, object.renderLayer, kTextFlags, depth, tinted, 1.0f,
                                      kObjectTextStencil);
    g_draws->mask(x, y - 10.000005f, windowWidth * kLayoutToScreen, 26.666681f, 0x30700u | kObjectMask,
                  object.renderLayer);
    // Step multiplies windowWidth by the scale it is given, so 2/3 here yields the same width as
    // the mask above.
    Step(width, x, y, depth, kLayoutToScreen, kLayoutToScreen, object.renderLayer, tinted, kObjectTextStencil);
}

void ScrollingNameText::DrawRowMask(float x, float y, float height, int32_t align, int32_t layer, uint8_t mask,
                                    float width)
{
    if (align == kCentre)
        x -= kCentreShift;
    else if (align == kRight)
        x -= kRightShift;
    g_draws->mask(x, y, width * kLayoutToScreen, height, 0x30700u | mask, layer);
}

} // namespace Scene::Profile
