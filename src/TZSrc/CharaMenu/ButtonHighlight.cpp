/*
 * Animates the selection frame of the character menu's widgets and places their elements on
 * screen. Update advances one phase per call, with decide taking precedence over pop and pop over
 * pulse, and leaves the sizes of the other phases at 0 so that the frame's size is a plain sum. A
 * table supplies the numbers for each kind of widget, and DrawHighlightFrame turns numbers and
 * state into one nine-slice on the installed canvas. WidgetPlacement converts design pixels to
 * drawing units and moves points about the widget's anchor.
 */
#include "TZSrc/CharaMenu/ButtonHighlight.h"

namespace Scene::CharaMenu {

namespace {

// The pop shows 8 frames with 7 steps between them, so a 16 pixel difference takes 16 / 7 a step:
// 522 - 7 x 2.2857 = 506.
constexpr float kStep16 = 16.0f / 7.0f;   // 2.2857144
constexpr float kStep18 = 18.0f / 7.0f;
// 20 growing steps of 0.8 and 18 shrinking steps of 0.8888889 both cover the 16 pixels between
// base and peak. A different peak needs different steps, or the size jumps where two phases meet.
constexpr float kGrow = 0.8f;
constexpr float kShrink = 0.8888889f;
constexpr const char* kFrame = "Common_SelectFrame.hip";
constexpr const char* kMiniFrame = "Common_SelectFrame_Mini.hip";

// The members in HighlightMember order.
const ButtonHighlightNumbers kMembers[kHighlightMemberCount] = {
    // team button
    {506, 128, 522, 144, kStep16, kStep16, kGrow, kGrow, kShrink, kShrink, true, 502, 124, 0.0375f, 0.85f, 0.05f, true,
     506, 128, kFrame, {42, 46, 44, 36}},
    // confirm button
    {320, 104, 336, 120, kStep16, kStep16, kGrow, kGrow, kShrink, kShrink, true, 316, 100, 0.05f, 0.8f, 0.0666667f,
     true, 320, 104, kFrame, {42, 46, 44, 36}},
    // skill icon
    {70, 70, 86, 86, kStep16, kStep16, kGrow, kGrow, kShrink, kShrink, true, 66, 66, 0.025f, 0.9f, 0.0333333f, true, 70,
     70, kMiniFrame, {27, 27, 10, 10}},
    // member slot: no decide animation, an opaque frame, the corner divided by 270 x 742
    {270, 740, 286, 758, kStep16, kStep18, kGrow, 0.9f, kShrink, 1.0f, false, 0, 0, 0, 1, 0, false, 270, 742, kFrame,
     {42, 46, 44, 36}},
    // character button
    {506, 104, 522, 120, kStep16, kStep16, kGrow, kGrow, kShrink, kShrink, true, 502, 100, 0.05f, 0.8f, 0.0666667f,
     true, 506, 104, kFrame, {42, 46, 44, 36}},
    // top menu button
    {566, 128, 582, 144, kStep16, kStep16, kGrow, kGrow, kShrink, kShrink, true, 562, 124, 0.0375f, 0.85f, 0.05f, true,
     566, 128, kFrame, {42, 46, 44, 36}},
    // skill button
    {596, 78, 612, 94, kStep16, kStep16, kGrow, kGrow, kShrink, kShrink, true, 592, 74, 0.0375f, 0.85f, 0.05f, true,
     596, 78, kMiniFrame, {27, 27, 10, 10}},
};

// Decide frames: the peak, four squashing, two held, three recovering while the frame
// fades, three with the frame hidden.
constexpr int32_t kLastSquash = 4;
constexpr int32_t kLastHeld = 6;
constexpr int32_t kLastRecovery = 9;
// Pulse frames: growing up to 20, the peak on 21 and 22, shrinking up to 40, then resting.
constexpr int32_t kLastGrow = 20;
constexpr int32_t kLastPeak = 22;
constexpr int32_t kLastShrink = 40;

} // namespace

// A value outside the enum gets the team button's numbers, so the reference is valid for any
// input.
const ButtonHighlightNumbers& GetButtonHighlightNumbers(HighlightMember member)
{
    const int32_t i = int32_t(member);
    return kMembers[i >= 0 && i < kHighlightMemberCount ? i : 0];
}

void ButtonHighlight::Update(const ButtonHighlightNumbers& n, bool selected)
{
    decided = 0;
    // A member without a decide animation takes the other branch, which puts a started counter
    // back to -1 without raising `decided`.
    if (n.hasDecide && decideCounter >= 0) {
        const int32_t e = decideCounter;
        frameAlpha = 1.0f;
        if (e == 0) {
            decideW = n.peakW, decideH = n.peakH;
            scaleX = scaleY = 1.0f;
        } else if (e <= kLastSquash) {
            decideW = n.squashedW, decideH = n.squashedH;
            scaleX = scaleY = 1.0f - n.squashStep * float(e);
        } else if (e <= kLastHeld) {
            decideW = n.squashedW, decideH = n.squashedH;
            scaleX = scaleY = n.heldScale;
        } else if (e <= kLastRecovery) {
            // t runs from 1 to 3, so the 4 pixels lost to the squash return in thirds: 502 becomes
            // 503.33, 504.67 and 506. For the team button the scale goes from 0.85 to 1 in steps
            // of 0.05, while the alpha falls to 0.
            const float t = float(e - kLastHeld);
            decideW = n.squashedW + t * 4.0f / 3.0f;
            decideH = n.squashedH + t * 4.0f / 3.0f;
            frameAlpha = 1.0f - t / 3.0f;
            scaleX = scaleY = n.heldScale + n.recoveryStep * t;
        } else {
            decideW = n.baseW, decideH = n.baseH;
            frameAlpha = 0.0f;
            scaleX = scaleY = 1.0f;
        }
        decideCounter = e + 1;
        // Dropping both counters ends a running pop and makes the pulse start again from frame 0,
        // at the base size, once the decide is over.
        popCounter = pulseCounter = -1;
        popW = popH = pulseW = pulseH = 0.0f;
        // Followed during the decide as well, so a widget that stays selected goes straight to the
        // pulse afterwards instead of popping again.
        wasSelected = selected ? 1 : 0;
    } else {
        decideCounter = -1;
        scaleX = scaleY = 1.0f;
        decideW = decideH = 0.0f;
        frameAlpha = 1.0f;
        // Only the change from unselected to selected starts a pop. Once started it plays to its
        // end, even if the selection is lost meanwhile.
        if (!wasSelected && selected)
            popCounter = 0;
        if (popCounter >= 0) {
            const int32_t p = popCounter;
            popW = n.peakW - float(p) * n.popStepW;
            popH = n.peakH - float(p) * n.popStepH;
            popCounter = p + 1 < kPopFrames ? p + 1 : -1;
            pulseCounter = -1;
            pulseW = pulseH = 0.0f;
        } else {
            popW = popH = 0.0f;
            // From -1, after a pop or a decide, this gives frame 0, whose base size matches the
            // pop's last frame; from 49 it wraps to 0.
            int32_t c = pulseCounter + 1;
            if (c >= kPulseFrames)
                c = 0;
            pulseCounter = c;
            if (c <= kLastGrow) {
                pulseW = n.baseW + n.growW * float(c);
                pulseH = n.baseH + n.growH * float(c);
            } else if (c <= kLastPeak) {
                pulseW = n.peakW, pulseH = n.peakH;
            } else if (c <= kLastShrink) {
                pulseW = n.peakW - n.shrinkW * float(c - kLastPeak);
                pulseH = n.peakH - n.shrinkH * float(c - kLastPeak);
            } else {
                pulseW = n.baseW, pulseH = n.baseH;
            }
        }
        wasSelected = selected ? 1 : 0;
    }
    // The frame with counter 12 has just been set up and the counter is now 13, so the owner sees
    // `decided` together with the last decide frame. The next Update clears it.
    if (decideCounter >= kDecideFrames) {
        decideCounter = -1;
        decided = 1;
    }
}

float ButtonHighlight::FrameFactorX(const ButtonHighlightNumbers& n) const
{
    const float w = FrameW();
    // For a team button at its peak this is 522 / 506, about 1.032. After a Reset the size is 0
    // until the first Update, and the plain scale is used instead.
    return w != 0.0f ? w / n.frameDivisorW * scaleX : scaleX;
}

float ButtonHighlight::FrameFactorY(const ButtonHighlightNumbers& n) const
{
    const float h = FrameH();
    return h != 0.0f ? h / n.frameDivisorH * scaleY : scaleY;
}

uint32_t ButtonHighlight::FrameColour(const ButtonHighlightNumbers& n) const
{
    if (!n.animatedAlpha)
        return 0xFFFFFFFFu;
    // frameAlpha has to stay within 0 to 1, as a larger value would not fit the top byte.
    return (uint32_t(frameAlpha * 255.0f) << 24) | 0x00FFFFFFu;
}

WidgetPlacement WidgetPlacement::At(float x, float y, float anchorDesignX, float anchorDesignY, float scaleX,
                                    float scaleY)
{
    WidgetPlacement p;
    p.x = x, p.y = y;
    // The origin is already in drawing units and only the anchor offset is converted: x = 100 with
    // an offset of 253 puts the anchor near 268.67.
    p.anchorX = x + anchorDesignX * kDesignScale;
    p.anchorY = y + anchorDesignY * kDesignScale;
    p.scaleX = scaleX, p.scaleY = scaleY;
    return p;
}

void WidgetPlacement::Slice(const char* name, float designX, float designY, float designW, float designH,
                            const float slices[4], const CanvasStyle& style) const
{
    // The scale moves the corner here, but the size is passed without it and the canvas gets the
    // scale separately.
    GetCharaMenuCanvas().NineSlice(name, PlaceX(designX), PlaceY(designY), designW * kDesignScale,
                                   designH * kDesignScale, slices, scaleX, scaleY, style);
}

bool WidgetPlacement::Image(const char* name, float designX, float designY, float imageScaleX, float imageScaleY,
                            const CanvasStyle& style) const
{
    return GetCharaMenuCanvas().Image(name, PlaceX(designX), PlaceY(designY), imageScaleX * scaleX,
                                      imageScaleY * scaleY, style);
}

void WidgetPlacement::Text(const char* textId, float designX, float designY, TextAlign align,
                           const CanvasStyle& style) const
{
    GetCharaMenuCanvas().Text(textId, false, PlaceX(designX), PlaceY(designY), align, scaleX, scaleY, style);
}

void WidgetPlacement::Glyph(const char* name, float designX, float designY, const CanvasStyle& style) const
{
    GetCharaMenuCanvas().Glyph(name, PlaceX(designX), PlaceY(designY), scaleX, scaleY, style);
}

void DrawHighlightFrame(const WidgetPlacement& at, const ButtonHighlightNumbers& n, const ButtonHighlight& h,
                        float cornerX, float cornerY, CanvasStyle style)
{
    style.colour = h.FrameColour(n);
    if ((style.colour >> 24) == 0)
        return;
    // The corner uses the frame's own factors so that the frame grows evenly about the anchor:
    // with the anchor 253 design pixels from the corner, the 522 / 506 peak moves the corner out
    // by 8, half of the 16 added. The size takes its scale from `at` and the corner from `h`, so
    // both must carry the same scale.
    GetCharaMenuCanvas().NineSlice(n.frameImage, at.PlaceX(cornerX, h.FrameFactorX(n)),
                                   at.PlaceY(cornerY, h.FrameFactorY(n)), h.FrameW() * kDesignScale,
                                   h.FrameH() * kDesignScale, n.frameSlices, at.scaleX, at.scaleY, style);
}

} // namespace Scene::CharaMenu
