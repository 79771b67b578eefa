/*
 * Puts the character menu's drawing behind one replaceable canvas and implements that canvas on
 * the engine's 2D calls. Menu code asks GetCharaMenuCanvas for the installed canvas at each draw,
 * so a replacement given to SetCharaMenuCanvas takes effect from the next call. The engine canvas
 * holds no state of its own: it resolves image names to a handle and frame, unpacks the style into
 * the arguments of the draw, and ignores null objects and empty texts. Coordinates arrive in
 * drawing units, except in DrawDesignSlice, which converts design pixels first.
 */
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/MeasureMenuText.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

namespace Scene::CharaMenu {

namespace {

// The legacy draws' sprite mode and the menu's line box.
constexpr int32_t kDrawMode = 1;
constexpr float kLineHeight = 30.0f;
// A text's vertical anchor: the middle of its line on y.
constexpr uint32_t kMiddle = 1;

// Writes the outputs only on success, so a failed lookup leaves the caller's values as they were.
bool FindImage(const char* name, int32_t* handle, int32_t* frame)
{
    int32_t found = -1, image = 0;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &found, &image, nullptr, nullptr))
        return false;
    *handle = found;
    *frame = image;
    return true;
}

// The effect word rides on a draw's transform; an identity one when only it is wanted.
TextTransform EffectTransform(bool effect)
{
    // Only the first word is set; the rest keeps the default, so the transform adds the effect
    // without moving or scaling the draw.
    TextTransform t;
    t.words[0] = effect ? 1 : 0;
    return t;
}

class EngineCanvas : public ICharaMenuCanvas {
public:
    bool Image(const char* name, float x, float y, float scaleX, float scaleY, const CanvasStyle& style) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindImage(name, &handle, &frame))
            return false;
        // The position is used as given: a caller that scales about an anchor must already have
        // moved the point, as WidgetPlacement does.
        DrawImageScaled(handle, x, y, style.depth, style.colour, kDrawMode, style.layer, 0, scaleX, scaleY, nullptr,
                        style.effect ? 1 : 0, frame, int32_t(style.flags));
        // True means that the name was found; it says nothing about whether the image is visible.
        return true;
    }

    bool NineSlice(const char* name, float x, float y, float w, float h, const float slices[4], float sliceScaleX,
                   float sliceScaleY, const CanvasStyle& style) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindImage(name, &handle, &frame))
            return false;
        const float rect[4] = {x, y, w, h};
        const TextTransform effect = EffectTransform(style.effect);
        // The rectangle is not multiplied by the slice scales, which go along as separate
        // arguments. A transform is passed only when the effect is wanted.
        DrawSprite2D(handle, rect, slices, style.depth, style.layer, style.colour, kDrawMode, 0,
                     style.effect ? &effect : nullptr, frame, int32_t(style.flags), 0, sliceScaleX, sliceScaleY);
        return true;
    }

    void Tiled(const char* name, float x, float y, float w, float h, float scale, const CanvasStyle& style) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindImage(name, &handle, &frame))
            return;
        // Here the size is multiplied by the scale before the call, and the scale is passed as
        // well, so callers give the unscaled size.
        DrawImageRotated(handle, x, y, w * scale, h * scale, style.depth, style.layer, style.colour, kDrawMode, 0.0f,
                         0.0f, scale, scale, nullptr, int32_t(style.flags));
    }

    void Glyph(const char* name, float x, float y, float scaleX, float scaleY, const CanvasStyle& style) override
    {
        TextTransform t = EffectTransform(style.effect);
        // Scale and position travel in the matrix while the glyph itself is drawn at 0, 0, so it
        // scales about its own origin. With the position in the draw's arguments, a scale of 0.8
        // would also pull x = 100 to 80. That is why the transform is passed even without an
        // effect.
        t.matrix[0] = scaleX;
        t.matrix[5] = scaleY;
        t.matrix[12] = x;
        t.matrix[13] = y;
        DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32(name)), 0.0f, 0.0f, style.depth, style.layer,
                      style.colour, 1, &t, kDrawMode, int32_t(style.flags), 0);
    }

    void Text(const char* text, bool literal, float x, float y, TextAlign align, float scaleX, float scaleY,
              const CanvasStyle& style) override
    {
        if (!text || !*text)
            return;
        const float scale[2] = {scaleX, scaleY};
        // y is the middle of a 30 unit line, not its top. `literal` decides whether the string is
        // shown as it stands or looked up as a text id.
        cons_LocalizeText::DrawTextEx(x, y, style.depth, style.layer, text, 0, kLineHeight, style.colour, kMiddle,
                                      int32_t(align), literal ? 1 : 0, int32_t(style.flags), 0, 0, nullptr, 0, scale);
    }

    void ArgText(const char* textId, const char* argument, float x, float y, TextAlign align, float scaleX,
                 float scaleY, const CanvasStyle& style) override
    {
        if (!textId || !*textId)
            return;
        const float scale[2] = {scaleX, scaleY};
        // The id is always looked up here, and an empty argument counts as none, so callers may
        // pass either "" or null.
        cons_LocalizeText::DrawTextEx(x, y, style.depth, style.layer, textId, 0, kLineHeight, style.colour, kMiddle,
                                      int32_t(align), 0, int32_t(style.flags), 0, 0,
                                      argument && *argument ? argument : nullptr, 0, scale);
    }

    void FontText(const char16_t* text, float x, float y, const CanvasStyle& style) override
    {
        // The plain form of ScaledFontText, with scale 1 and no font flags; the check for an empty
        // string is made there.
        ScaledFontText(text, x, y, 1.0f, 0, style);
    }

    void ScaledFontText(const char16_t* text, float x, float y, float scale, uint32_t fontFlags,
                        const CanvasStyle& style) override
    {
        if (!text || !*text)
            return;
        DrawFontTextEx(text, x, y, style.layer, fontFlags, style.depth, style.colour, scale, 0, int32_t(style.flags),
                       nullptr, 0, QX_TEXT_NO_LIMIT);
    }

    void MaskRect(float x, float y, float w, float h, uint32_t stencil, int32_t layer) override
    {
        // Only the low 8 bits of the stencil value are kept: 0x1FF becomes 0xFF, and 0x100 becomes
        // 0.
        Common::UI::DrawListMask(x, y, w, h, stencil & 0xFFu, kCanvasWhite, layer);
    }

    float MeasureTextWidth(const char* textId) override { return MeasureMenuText(textId, 1, 0).width; }

    float MeasureName(const char* textId, const char* argument, int32_t* spaces) override
    {
        return MeasureMenuTextWith(textId, argument, spaces);
    }

    void Character(Common::Object::Character::UICharacterCosplayable* character, float x, float y, float scale,
                   float depth, int32_t layer) override
    {
        if (!character)
            return;
        // One factor on all three axes keeps the figure's proportions. Depth, layer, scale and
        // position are all set before Draw, so that they apply to this frame.
        const float vector[3] = {scale, scale, scale};
        character->SetDepth(depth);
        character->SetDrawLayer(layer);
        character->SetDrawScale(vector);
        character->SetPosition(x, y, 0.0f);
        character->Draw();
    }

    void Movie(Common::UI::game_MovieBackground* movie, float x, float y, float depth, int32_t layer) override
    {
        if (movie)
            movie->Draw(x, y, depth, layer, false);
    }

    void TextBox(Common::UI::game_ScrollTextBox* box, float depth, int32_t layer, float slide) override
    {
        if (box)
            box->Draw(depth, layer, 0.0f, slide);
    }

    void FigureAction(Common::Object::Character::UICharacterCosplayable* character, const char* action) override
    {
        if (character)
            character->PlayAction(action);
    }

    void TintedCharacter(Common::Object::Character::UICharacterCosplayable* character, float x, float y, float scale,
                         float depth, int32_t layer, uint32_t colour, uint32_t colour2) override
    {
        // Character makes the same check, but the two colour calls below come first and need the
        // figure too.
        if (!character)
            return;
        character->SetDrawColour(colour);
        character->SetDrawColour2(colour2);
        // Character draws at once, so the colours have to be set before it; it does not touch them
        // itself.
        Character(character, x, y, scale, depth, layer);
    }
};

EngineCanvas g_engine;
// Starts on the engine canvas and is never null, so GetCharaMenuCanvas can return a reference
// without a check.
ICharaMenuCanvas* g_canvas = &g_engine;

} // namespace

ICharaMenuCanvas& GetCharaMenuCanvas() { return *g_canvas; }

// The canvas is borrowed, not owned, and must outlive its time as the installed one. The result is
// meant to be passed back in to restore the earlier state: null stands for the engine canvas in
// both directions. Installing A returns null, then installing B returns A; passing A and then null
// undoes both.
ICharaMenuCanvas* SetCharaMenuCanvas(ICharaMenuCanvas* canvas)
{
    ICharaMenuCanvas* before = g_canvas == &g_engine ? nullptr : g_canvas;
    g_canvas = canvas ? canvas : &g_engine;
    return before;
}

void DrawDesignSlice(const char* name, float x, float y, float dx, float dy, float w, float h,
                     const float slices[4], const CanvasStyle& style, float sliceScale)
{
    // x and y are already drawing units, while the offset and size are design pixels: dx = 30 adds
    // 20, and w = 150 gives 100. sliceScale goes to the grid alone and leaves the rectangle's size
    // unchanged.
    GetCharaMenuCanvas().NineSlice(name, x + dx * kDesignScale, y + dy * kDesignScale, w * kDesignScale,
                                   h * kDesignScale, slices, sliceScale, sliceScale, style);
}

} // namespace Scene::CharaMenu
