#pragma once
// The few drawing calls the gallery's parts share, in the legacy 2D layer's space.
#include <cstdint>

namespace Gallery {

// A text id (or, with `literal`, the text itself) from (x, y), scaled about that point;
// align 0 left, 1 centred on x. The width laid out.
int32_t DrawGalleryText(float x, float y, int32_t layer, const char* text, uint32_t colour, float scale,
                        int32_t align, bool literal);
// A row of the gallery's text table (the ATF table of its text package, `table` its handle)
// by label, in the table's own font, from (x, y); nothing without the table or the row.
void DrawTableText(int32_t table, float x, float y, int32_t layer, const char* label, uint32_t colour);
// A filled rectangle over the whole screen (0, 0)-(1280, 768).
void DrawFullScreen(float depth, uint32_t colour, int32_t layer);
// The named image of the mode's set (or the resident set) at (x, y), not centred, blend 1
// unless given; nothing when neither set holds it.
void DrawGalleryImage(const char* name, float x, float y, float depth, uint32_t colour, int32_t layer,
                      float scaleX = 1.0f, float scaleY = 1.0f, int32_t blend = 1, bool centred = false);
// The texture height and width of an image of the sets (0 when missing).
float GalleryImageWidth(const char* name);
float GalleryImageHeight(const char* name);

} // namespace Gallery
