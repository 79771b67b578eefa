// The HUD's blink and motion curves.
#include "TZSrc/Scene/MainGame/Hud/HudCurves.h"

#include "QXLib/Core/QX_Util.h"

namespace hud_curves {

namespace {

// (1 - t) x base + t x flash in each channel; t = 0 keeps the base colour exactly.
uint32_t Mix(uint32_t base, uint32_t flash, float t)
{
    // Skipping the conversion to float and back keeps truncation from lowering a channel of the
    // resting colour.
    if (t == 0.0f)
        return base;
    float a0, r0, g0, b0, a1, r1, g1, b1;
    ColorToFloat(base, a0, r0, g0, b0);
    ColorToFloat(flash, a1, r1, g1, b1);
    const float u = 1.0f - t;
    return FloatToColor(u * a0 + t * a1, u * r0 + t * r1, u * g0 + t * g1, u * b0 + t * b1);
}

} // namespace

uint32_t BlinkColour40(int32_t frame, uint32_t base, uint32_t flash)
{
    if (frame >= 40 || frame < 0)
        return base;
    // A double triangle from 0 to 10: frame 5 gives 5, frame 10 gives 20 - 10 = 10, frame 20 gives
    // 0 and frame 35 gives 40 - 35 = 5, a half mix.
    const int32_t d = frame <= 9 ? frame : frame <= 19 ? 20 - frame : frame <= 29 ? frame - 20 : 40 - frame;
    return Mix(base, flash, static_cast<float>(d) / 10.0f);
}

uint32_t PulseColour60(int32_t frame, uint32_t base, uint32_t flash)
{
    // The remainder of a negative frame is negative in C++, so -10 is lifted to 50 and the pulse
    // runs on unbroken below 0.
    int32_t f = frame % 60;
    if (f < 0)
        f += 60;
    // Rises over 30 frames and falls over the next 30: frame 45 gives (60 - 45) / 30 = 0.5.
    return Mix(base, flash, static_cast<float>(f >= 30 ? 60 - f : f) / 30.0f);
}

bool PopScaleCurve(int32_t frame, float* offset, float* scale)
{
    if (frame <= 30) {
        *offset = 0.0f, *scale = 1.0f;
        return false;
    }
    // The offset blends from 7, not from the resting 0: frame 31 already gives 6.6 with scale 0.9,
    // and frame 33 gives 5.8 with scale 0.7.
    if (frame <= 35) {
        const float x = static_cast<float>(frame - 30) / 5.0f;
        *offset = 7.0f * (1.0f - x) + 5.0f * x;
        *scale = (1.0f - x) + 0.5f * x;
        return false;
    }
    *offset = 5.0f, *scale = 0.5f;
    return true;
}

bool SlideFadeCurve(int32_t frame, float* position, int32_t* alpha)
{
    if (frame <= 10) {
        // Halfway, at frame 5, the position is 202 and the alpha 127, truncated from 127.5.
        const float b = static_cast<float>(frame) / 10.0f;
        *position = 252.0f * (1.0f - b) + 152.0f * b;
        *alpha = static_cast<int32_t>(255.0f * b);
        return false;
    }
    if (frame <= 50) {
        const float b = static_cast<float>(frame - 10) / 40.0f;
        *position = 152.0f * (1.0f - b) + 122.0f * b;
        *alpha = 255;
        return false;
    }
    // Each segment starts where the one before it ended, here at 122. Frame 55 gives 117 with
    // alpha 127; frame 60 reaches alpha 0 but still answers false, so the end is reported from
    // frame 61.
    if (frame <= 60) {
        const float b = static_cast<float>(frame - 50) / 10.0f;
        *position = 122.0f * (1.0f - b) + 112.0f * b;
        *alpha = static_cast<int32_t>(255.0f * (1.0f - b));
        return false;
    }
    *alpha = 0;
    return true;
}

void ShakeCurve(int32_t frame, float* size, float* offset)
{
    int32_t f = frame % 40;
    if (f < 0)
        f += 40;
    // The strong middle (17..23) lies between two weaker stretches, and the other frames rest.
    // Frame 50 wraps to 10 and gives size 7, offset 5.
    if ((f >= 7 && f <= 16) || (f >= 24 && f <= 32))
        *size = 7.0f, *offset = 5.0f;
    else if (f >= 17 && f <= 23)
        *size = 8.0f, *offset = 12.0f;
    else
        *size = 5.0f, *offset = 0.0f;
}

} // namespace hud_curves
