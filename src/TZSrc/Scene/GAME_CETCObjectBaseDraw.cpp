/*
 * Draws one icon glyph, first turning a priority between -20000 and 20000 into a depth between 0
 * and 1; priority 0 gives 0.5.
 */
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"

int32_t GAME_CETCObjectBase::DrawIconGlyphAt(int32_t icon, float x, float y, int32_t priority, int32_t renderLayer,
                                             uint32_t colour, const TextTransform* transform)
{
    const float depth = (float(priority) + 20000.0f) / 40000.0f;
    return DrawIconGlyph(nullptr, icon, x, y, depth, renderLayer, colour, 1, transform, 1, 0, 0);
}
