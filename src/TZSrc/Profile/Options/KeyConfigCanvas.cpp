/*
 * Draws the key-configuration widgets' images, icons and texts with the engine's 2D calls, behind
 * a canvas that can be replaced. Widgets reach it through GetKeyConfigCanvas, which follows one
 * shared pointer that starts at the engine's canvas and is never null. Images are looked up by
 * name on each draw, so no handle is kept between frames.
 */
#include "TZSrc/Profile/Options/KeyConfigCanvas.h"

#include <cstdio>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Options {

namespace {

constexpr int32_t kDrawMode = 1;
constexpr float kLineHeight = 30.0f;
constexpr uint32_t kMiddle = 1;
// The description line's stencil value and the draw word that tests against it.
constexpr uint32_t kClipMask = 0x5B;
// Works out to 0x1025B: the test bits with the mask value in the low byte.
constexpr uint32_t kClipTest = 0x10200u | kClipMask;

// Writes the outputs only on success; after a miss the caller's values are unchanged.
bool FindImage(const char* name, int32_t* handle, int32_t* frame)
{
    int32_t found = -1, image = 0;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &found, &image, nullptr, nullptr))
        return false;
    *handle = found;
    *frame = image;
    return true;
}

class EngineCanvas : public IKeyConfigCanvas {
public:
    bool Image(const char* name, float x, float y, float w, float h, float scale, bool mirror,
               const KeyConfigDraw& draw) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindImage(name, &handle, &frame))
            return false;
        // Both sizes must be positive to stretch; w 100 with h 0 still draws the natural size.
        // `scale` and `mirror` have no effect in this branch.
        if (w > 0.0f && h > 0.0f) {
            const float rect[4] = {x, y, w, h};
            DrawSprite2DCentered(handle, rect[0], rect[1], rect[2], rect[3], draw.depth, draw.layer, draw.colour,
                                 kDrawMode, 0, nullptr, frame, int32_t(draw.flags), 0, 1.0f, 1.0f);
            return true;
        }
        // A negative horizontal scale does the mirroring: scale 0.5 becomes -0.5 across and stays
        // 0.5 down.
        DrawImageScaled(handle, x, y, draw.depth, draw.colour, kDrawMode, draw.layer, 0, mirror ? -scale : scale,
                        scale, nullptr, 0, frame, int32_t(draw.flags));
        return true;
    }

    void Icon(int32_t icon, float x, float y, float scale, const KeyConfigDraw& draw) override
    {
        if (icon <= 0)
            return;
        // The matrix carries both scale (0 and 5) and position (12 and 13), so the glyph itself is
        // drawn at 0, 0. Passing x and y there as well would apply the position twice.
        TextTransform t;
        t.matrix[0] = scale;
        t.matrix[5] = scale;
        t.matrix[12] = x;
        t.matrix[13] = y;
        DrawIconGlyph(nullptr, icon, 0.0f, 0.0f, draw.depth, draw.layer, draw.colour, 1, &t, kDrawMode,
                      int32_t(draw.flags), 0);
    }

    void Text(const char* textId, float x, float y, KeyConfigAlign align, float scale,
              const KeyConfigDraw& draw) override
    {
        if (!textId || !*textId)
            return;
        const float scales[2] = {scale, scale};
        cons_LocalizeText::DrawTextEx(x, y, draw.depth, draw.layer, textId, 0, kLineHeight, draw.colour, kMiddle,
                                      int32_t(align), draw.literal ? 1 : 0, int32_t(draw.flags), 0, draw.widthLimit,
                                      nullptr, 0, scales);
    }

    void ClippedText(const char* textId, float x, float y, const float clip[4], const KeyConfigDraw& draw) override
    {
        if (!textId || !*textId)
            return;
        const float scales[2] = {1.0f, 1.0f};
        cons_LocalizeText::DrawTextEx(x, y, draw.depth, draw.layer, textId, 0, kLineHeight, draw.colour, kMiddle, 0, 0,
                                      int32_t(kClipTest), 0, 0, nullptr, 0, scales);
        // The mask has to carry the value the text tests for, so both come from kClipMask;
        // changing one side alone would break the match.
        Common::UI::DrawListMask(clip[0], clip[1], clip[2], clip[3], kClipMask, 0xFFFFFFFFu, draw.layer);
    }

    float MeasureText(const char* textId) override
    {
        TextDrawParam request;
        request.textId = textId ? textId : "";
        cons_LocalizeText::MeasureText(&request);
        return float(request.textWidth);
    }
};

EngineCanvas g_engine;
// Not owned: an installed canvas must outlive its time as the current one.
IKeyConfigCanvas* g_canvas = &g_engine;

} // namespace

IKeyConfigCanvas& GetKeyConfigCanvas() { return *g_canvas; }

IKeyConfigCanvas* SetKeyConfigCanvas(IKeyConfigCanvas* canvas)
{
    // The engine's canvas is reported as null, so handing the answer back to this function
    // restores whichever canvas was there before.
    IKeyConfigCanvas* before = g_canvas == &g_engine ? nullptr : g_canvas;
    g_canvas = canvas ? canvas : &g_engine;
    return before;
}

const char* PlayerImageName(char (&out)[64], const char* stem, int32_t player, const char* const suffixes[4])
{
    // `out` is a reference to an array, so sizeof gives 64 and a longer name is cut to 63
    // characters. A player outside 0..3 gets the first suffix.
    std::snprintf(out, sizeof out, "%s%s", stem, suffixes[(player >= 0 && player < 4) ? player : 0]);
    return out;
}

} // namespace Scene::Options
