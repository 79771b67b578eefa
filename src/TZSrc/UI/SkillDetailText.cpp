/*
 * Measures a line made of several localized texts and draws an icon glyph scaled about its own
 * corner.
 */
#include "TZSrc/UI/SkillDetailText.h"

#include <algorithm>

#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace Scene::Common::UI {

TextLineSize MeasureNameLine(std::initializer_list<const char*> ids, float size, float spaceExtra)
{
    TextLineSize line;
    for (const char* id : ids) {
        if (!id || !*id)
            continue;
        // A fresh request per text keeps one measurement from leaking into the next. Widths of 100
        // and 60 with one space each and a spaceExtra of 4 add up to 168.
        TextDrawParam request;
        request.textId = id;
        request.size = size;
        line.width += float(cons_LocalizeText::MeasureText(&request));
        float measured[2] = {};
        cons_LocalizeText::GetLineSize(measured, &request);
        line.height = std::max(line.height, measured[1]);
        if (request.text)
            for (const char16_t* c = request.text; *c; ++c)
                if (*c == u' ')
                    line.width += spaceExtra;
    }
    return line;
}

void DrawScaledGlyph(const char* name, float x, float y, float scale, float depth, int32_t layer, uint32_t colour)
{
    TextTransform transform;
    transform.matrix[0] = transform.matrix[5] = scale;
    // Scaling pulls the corner towards the origin, and this translation puts it back: x = 100 at
    // scale 0.5 becomes 50, plus 50.
    transform.matrix[12] = x * (1.0f - scale);
    transform.matrix[13] = y * (1.0f - scale);
    DrawIconGlyph(&GetResidentImageSet(), GetIconIndexByName(MakeName32(name)), x, y, depth, layer, colour, 1,
                  &transform, 1, 0, 0);
}

} // namespace Scene::Common::UI
