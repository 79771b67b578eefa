#pragma once
// The size of a text id as the character menu lays its labels out: the default text
// request (font size 36, scale 100, render layer 286) measured by the localized-text layer,
// brought back from 2D units to design pixels (x 1.5).
#include <cstdint>

namespace Scene::CharaMenu {

struct MenuTextSize {
    float width = 0.0f;
    float height = 0.0f;
};

// `mode` is the request's font (1, the user-ID font, is measured with the main font, as
// every request is), `align` its alignment 0..2. A null id measures as an empty text.
MenuTextSize MeasureMenuText(const char* textId, int32_t mode, int32_t align);
// The width of a text id with the argument text id put in (null or empty: none), laid out
// with the default request, and the spaces the two texts hold (`spaces` may be null).
float MeasureMenuTextWith(const char* textId, const char* argument, int32_t* spaces);

} // namespace Scene::CharaMenu
