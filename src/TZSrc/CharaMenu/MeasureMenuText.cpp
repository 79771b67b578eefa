/*
 * Measures localized text through a temporary draw request and scales the result to design pixels;
 * the width with an argument can also come with a count of spaces.
 */
#include "TZSrc/CharaMenu/MeasureMenuText.h"

#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace Scene::CharaMenu {

namespace {

// 2D units back to design pixels.
constexpr float kToDesign = 1.5f;

// Counts plain U+0020 spaces only; a null, empty or unfound id gives 0.
int32_t CountSpaces(const char* textId)
{
    int32_t n = 0;
    const char16_t* text = textId && *textId ? cons_LocalizeText::GetInstance().FindText(textId) : nullptr;
    for (const char16_t* c = text; c && *c; ++c)
        n += *c == u' ' ? 1 : 0;
    return n;
}

} // namespace

float MeasureMenuTextWith(const char* textId, const char* argument, int32_t* spaces)
{
    TextDrawParam request;
    request.textId = textId ? textId : "";
    if (argument && *argument)
        request.insertIds[0] = argument;
    cons_LocalizeText::MeasureText(&request);
    // The looked-up texts are counted separately and added, since CountSpaces knows nothing of the
    // insertion.
    if (spaces)
        *spaces = CountSpaces(textId) + CountSpaces(argument);
    // Scaling happens in float, so a width of 101 becomes 151.5.
    return float(request.textWidth) * kToDesign;
}

MenuTextSize MeasureMenuText(const char* textId, int32_t mode, int32_t align)
{
    TextDrawParam request;
    request.textId = textId ? textId : "";
    request.fontKind = mode;
    request.align = align;
    cons_LocalizeText::MeasureText(&request);
    float lines[2] = {};
    cons_LocalizeText::GetLineSize(lines, &request);
    return {float(request.textWidth) * kToDesign, lines[1] * kToDesign};
}

} // namespace Scene::CharaMenu
