/*
 * Draws the help screen's pictures, glyphs and texts through the game's 2D draw calls, and keeps
 * the pointer that says which canvas is in use. The engine's canvas holds no state: each call
 * looks up its image or builds its text request afresh. SetHelpCanvas swaps the pointer, and
 * GetHelpCanvas hands out whatever it points to at that moment.
 */
#include "TZSrc/Scene/Help/HelpCanvas.h"

#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_MenuBackground.h"

namespace Scene::Help {

namespace {

// The font's own glyph height: a text drawn at this size keeps scale 1.
constexpr float kFontSize = 30.0f;

int32_t FindImage(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

class EngineCanvas : public IHelpCanvas {
public:
    void Image(const char* name, float x, float y, float w, float h, uint32_t colour, bool mirrored, float depth,
               int32_t layer) override
    {
        const int32_t handle = FindImage(name);
        // A handle of 0 is skipped just like -1, the answer for a name that is not found.
        if (handle == -1 || handle == 0)
            return;
        const QX_CTexture* texture = FindDrawTexture(handle, 0, nullptr);
        if (!texture)
            return;
        // The source rectangle is the whole texture in texels, which is why the texture itself is
        // looked up here and not in NineSlice.
        const float whole[4] = {0.0f, 0.0f, float(texture->GetWidth()), float(texture->GetHeight())};
        const float box[4] = {x, y, w, h};
        Common::UI::DrawImagePartStretched(handle, whole, box, depth, layer, colour, mirrored);
    }

    void NineSlice(const char* name, float x, float y, float w, float h, const float insets[4], uint32_t colour,
                   float depth, int32_t layer) override
    {
        const int32_t handle = FindImage(name);
        if (handle == -1 || handle == 0)
            return;
        const float rect[4] = {x, y, w, h};
        DrawSprite2D(handle, rect, insets, depth, layer, colour, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    }

    void Glyph(const char* name, float x, float y, float depth, int32_t layer) override
    {
        TextTransform centred;
        // The position goes into the matrix's translation, elements 12 and 13, while the draw's
        // own x and y stay 0.
        centred.matrix[12] = x;
        centred.matrix[13] = y;
        centred.words[1] = 1;
        DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32(name)), 0.0f, 0.0f, depth, layer, 0xFFFFFFFFu, 1,
                      &centred, 1, 0, 0);
    }

    void Text(const char* textId, float x, float y, float size, int32_t align, bool middle, int32_t wrapWidth,
              int32_t maxLines, uint32_t colour, float depth, int32_t layer) override
    {
        if (!textId || !*textId)
            return;
        TextDrawParam request;
        request.posX = x;
        request.posY = y;
        request.depth = depth;
        request.renderLayer = layer;
        request.textId = textId;
        request.colour = colour;
        request.align = align;
        // A size of 24 gives a glyph scale of 24 / 30 = 0.8.
        request.glyphScaleX = request.glyphScaleY = size / kFontSize;
        if (wrapWidth > 0) {
            request.styleFlags = kTextStyleWrap;
            request.wrapWidth = wrapWidth;
        }
        // Lines past the last one shown are laid out but not revealed.
        TextDrawParam probe(request);
        cons_LocalizeText::MeasureText(&probe);
        if (maxLines > 0 && probe.lineCount > maxLines) {
            // With lines of 12, 9 and 7 tokens and maxLines 2, revealCount becomes 21. The second
            // loop bound keeps the index inside lineTokenCounts, and a maxLines of 0 sets no
            // limit.
            int32_t shown = 0;
            for (int32_t line = 0; line < maxLines && line < TextDrawParam::kMaxLines; ++line)
                shown += probe.lineTokenCounts[line];
            request.revealCount = float(shown);
        }
        cons_LocalizeText::DrawTextInLine(&request, kFontSize, middle ? 1u : 0u, align);
    }
};

EngineCanvas g_engine;
IHelpCanvas* g_canvas = &g_engine;

} // namespace

IHelpCanvas& GetHelpCanvas() { return *g_canvas; }

IHelpCanvas* SetHelpCanvas(IHelpCanvas* canvas)
{
    // The engine's canvas is reported as null, so handing the answer back to this function
    // restores the earlier state. The pointer is not owned: an installed canvas must live until it
    // is replaced.
    IHelpCanvas* before = g_canvas == &g_engine ? nullptr : g_canvas;
    g_canvas = canvas ? canvas : &g_engine;
    return before;
}

} // namespace Scene::Help
