/*
 * Keeps two one-line guide texts alive while callers refresh them, and moves their fade and bar
 * values one step per update. SetText refills the hold timer and points the line's display slot at
 * its own buffer; UpdateGuideLines then runs a line until that timer is used up. The slot is
 * handed a pointer into the line, so both lines live in function-local statics.
 */
#include "TZSrc/Scene/Consumer/GuideLine.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/StaticWindows/GuideDisplay.h"

namespace {

bool AnyMessageWindowOpen()
{
    for (int32_t kind = 0; kind < 3; ++kind)
        if (MessageWindow::GetInstance(kind)->IsOpen())
            return true;
    return false;
}

} // namespace

GuideLine& GuideLine::GetA()
{
    static GuideLine line;
    return line;
}

GuideLine& GuideLine::GetB()
{
    static GuideLine line = [] {
        GuideLine b;
        b.channel = 1;
        return b;
    }();
    return line;
}

void GuideLine::SetText(int32_t ignored, const char text[64], const char* callerName)
{
    (void)ignored;
    // Refilled before the name check, so a caller that is not on top still keeps the line alive
    // but leaves its text as it was.
    holdTimer = kHoldFrames;
    if (std::strcmp(callerName ? callerName : "", GetTopUIExclusiveName()) != 0)
        return;
    const char* from = text ? text : "";
    const size_t n = strnlen(from, sizeof texts[0] - 1);
    std::memcpy(texts[0], from, n);
    texts[0][n] = 0;
    if (GuideDisplaySlot* slot = GetGuideDisplaySlot(channel)) {
        slot->on = 1;
        slot->text = texts[0];
    }
}

void GuideLine::Update()
{
    if (!showOverWindows && AnyMessageWindowOpen()) {
        if (alpha > 0.0f)
            alpha -= 0.2f;
    } else if (holdTimer > 0) {
        if (alpha < 1.0f)
            alpha += 0.2f;
    } else if (alpha > 0.0f) {
        alpha -= 0.2f;
    }
    if (holdTimer > 0)
        --holdTimer;

    for (int32_t i = 0; i < 2; ++i)
        ++frameCounters[i];
    fades[0] = std::clamp(fades[0] + 0.1f, 0.0f, 1.0f);
    fades[1] = std::clamp(fades[1] - 0.1f, 0.0f, 1.0f);

    float targetX = -200.0f, targetWidth = 1600.0f;
    if (widthValid[0]) {
        targetX = 1180.0f - textWidths[0];
        targetWidth = textWidths[0];
    }
    // Each update covers a fifth of the remaining distance: width 0 towards 1600 goes to 320, then
    // 576, and x 1400 towards -200 goes to 1080.
    width = int32_t(float(width) * 0.8f + targetWidth * 0.2f);
    x = int32_t(float(x) * 0.8f + targetX * 0.2f);
}

void GuideLine::Reset()
{
    // The channel is left alone, since it says which display slot belongs to the line.
    holdTimer = 0;
    alpha = 0.0f;
    for (int32_t i = 0; i < 2; ++i) {
        texts[i][0] = 0;
        frameCounters[i] = 0;
        fades[i] = 0.0f;
        textWidths[i] = 0.0f;
        widthValid[i] = 0;
    }
    x = 1400;
    width = 0;
    showOverWindows = 0;
    spare = 0;
    if (GuideDisplaySlot* slot = GetGuideDisplaySlot(channel))
        slot->on = 0;
}

void UpdateGuideLines()
{
    for (GuideLine* line : {&GuideLine::GetA(), &GuideLine::GetB()})
        if (line->holdTimer != 0)
            line->Update();
}

void ResetGuideLines()
{
    GuideLine::GetA().Reset();
    GuideLine::GetB().Reset();
    // The scrolling message goes with the scene, whoever showed it.
    GetGuideDisplaySlot(0)->on = 0;
}
