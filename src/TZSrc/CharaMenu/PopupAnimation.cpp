/*
 * Drives a popup's opening and closing from two countdowns, where a negative counter means idle.
 * Each Step advances the counters, then derives scale, alphas and slide from them, so the drawing
 * code only reads finished values.
 */
#include "TZSrc/CharaMenu/PopupAnimation.h"

#include "TZSrc/CharaMenu/CharaMenuCanvas.h"

namespace Scene::CharaMenu {

void PopupAnimation::Open()
{
    closeCounter = -1;
    opened = closed = 0;
    openCounter = kOpenUpdates;
}

void PopupAnimation::Step()
{
    if (openCounter >= 0)
        --openCounter;
    if (closeCounter >= 0)
        --closeCounter;
    // True for a single update: the next Step takes the counter from 0 to -1.
    opened = openCounter == 0 ? 1 : 0;
    closed = closeCounter == 0 ? 1 : 0;

    const int32_t c = openCounter;
    if (c < 0) {
        scale = 1.0f;
        openAlpha = 255;
        shadeOpenAlpha = 255;
    } else {
        // 31, 62, .. 248 for c = 7 down to 0: the low byte of -31c - 8.
        shadeOpenAlpha = uint8_t(-31 * c - 8);
        if (c == kOpenUpdates - 1) {
            scale = 0.5f;
            openAlpha = 0;
        } else if (c >= 1) {
            // Grows evenly from 0.5: with c = 6 the scale is about 0.587, with c = 1 it is 1.02,
            // slightly past full size before c = 0 settles at 1.
            scale = 0.5f + float(kOpenUpdates - 1 - c) * 13.0f / 150.0f;
            openAlpha = c == 1 ? 128 : 0;
        } else {
            scale = 1.0f;
            openAlpha = 255;
        }
    }

    const int32_t b = closeCounter;
    if (b < 0) {
        slide = 0.0f;
        closeAlpha = shadeCloseAlpha = 255;
    } else {
        closeAlpha = shadeCloseAlpha = uint8_t(36 * b);
        // As b falls to 0 the slide reaches kSlide while the alpha reaches 0.
        slide = kSlide - float(b) * (kSlide / float(kCloseUpdates));
    }
}

void DrawPopupShade(const PopupAnimation& anim, float depth, int32_t layer)
{
    static constexpr float kShadeSlices[4] = {4, 4, 24, 24};
    GetCharaMenuCanvas().NineSlice("Common_BlackBg.hip", 0.0f, 0.0f, 1280.0f, 720.0f, kShadeSlices, 1.0f, 1.0f,
                                   MakeStyle(depth + 0.001f, layer, WithAlpha(kCanvasWhite, anim.ShadeAlpha())));
}

} // namespace Scene::CharaMenu
