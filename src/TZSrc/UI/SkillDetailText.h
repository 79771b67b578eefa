#pragma once
// What the skill detail pages of the team select and the member selection share: the size
// of a skill's name line and a button glyph of the resident icon sheet drawn scaled.
#include <cstdint>
#include <initializer_list>

namespace Scene::Common::UI {

struct TextLineSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The texts of `ids` (null or empty ones skipped) laid out one after the other at `size`:
// their widths added, every space `spaceExtra` wider, and the tallest line's height.
TextLineSize MeasureNameLine(std::initializer_list<const char*> ids, float size, float spaceExtra);

// A glyph by name with its top-left corner at (x, y), scaled about that corner.
void DrawScaledGlyph(const char* name, float x, float y, float scale, float depth, int32_t layer,
                     uint32_t colour = 0xFFFFFFFFu);

} // namespace Scene::Common::UI
