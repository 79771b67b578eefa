#include "TZSrc/CharaMenu/MeasureMenuText.h"

#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace Scene::CharaMenu {

namespace {

// 2D units back to design pixels.
constexpr float kToDesign = 1.5f;

} // namespace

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
