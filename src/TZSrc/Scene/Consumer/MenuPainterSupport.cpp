/*
 * Supplies the small steps the menu painters build their drawing from: timing a value, finding an
 * image by name, tinting a colour, and sending a text. Images travel as integer handles, which
 * ImageOf obtains and the size functions resolve to a texture at each call. A transform is changed
 * by reading it with MatrixOf, multiplying, and storing it with SetMatrix. No state is kept
 * between calls.
 */
#include "TZSrc/Scene/Consumer/MenuPainterSupport.h"

#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace menu_paint {

float Ramp(int32_t frame, int32_t length, float from, float to)
{
    // The -1 keys mark unused phases, leaving one segment. A ramp of length 5 from 0 to 1 gives
    // 0.6 at frame 3.
    return InterpolateThreePhase(frame, from, length, to, -1, 0.0f, -1, 0.0f, -1, 0.0f);
}

int32_t ImageOf(const cons_Base* set, const char* name)
{
    int32_t handle = 0, found = 0;
    (set ? *set : GetResidentImageSet()).FindResidentImage(&handle, name ? name : "", &found);
    return handle;
}

float ImageHeight(int32_t texture)
{
    const QX_CTexture* t = FindDrawTexture(texture, 0, nullptr);
    return t ? float(t->GetHeight()) : 0.0f;
}

float ImageWidth(int32_t texture)
{
    const QX_CTexture* t = FindDrawTexture(texture, 0, nullptr);
    return t ? float(t->GetWidth()) : 0.0f;
}

uint32_t ApplyColourStyle(uint32_t colour, int32_t style)
{
    // The first factor scales alpha and stays 1, so a tinted item keeps its fade.
    switch (style) {
    case 1: return ScaleColor(colour, 1.0f, 0.5f, 0.5f, 0.5f);
    case 2: return ScaleColor(colour, 1.0f, 0.0f, 0.0f, 0.0f);
    case 3: return ScaleColor(colour, 1.0f, 1.0f, 0.0f, 0.0f);
    case 4: return ScaleColor(colour, 1.0f, 0.0f, 1.0f, 0.0f);
    case 5: return ScaleColor(colour, 1.0f, 0.0f, 0.0f, 1.0f);
    default: return colour;
    }
}

plat::math::Matrix MatrixOf(const TextTransform& t)
{
    plat::math::Matrix m;
    // Copies the elements in their stored order, so both types must share size and layout.
    std::memcpy(m.data(), t.matrix, sizeof t.matrix);
    return m;
}

void SetMatrix(TextTransform& t, const plat::math::Matrix& m) { std::memcpy(t.matrix, m.data(), sizeof t.matrix); }

void DrawMenuText(const char* text, bool literal, float x, float y, int32_t align, uint32_t colour, uint32_t style,
                  int32_t layer, const TextTransform* transform, int32_t clip)
{
    TextDrawParam r;
    r.textId = text;
    r.isLiteral = literal ? 1 : 0;
    r.posX = x;
    r.posY = y;
    r.align = align;
    r.colour = colour;
    r.styleFlags = style;
    r.renderLayer = layer;
    r.transform = transform;
    r.clipWidth = clip;
    cons_LocalizeText::DrawText(&r);
}

} // namespace menu_paint
