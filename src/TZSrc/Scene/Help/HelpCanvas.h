#pragma once
// What the help screen draws with: images found by name in the scene's texture tables
// (scene, then static; an image that is not found is skipped), nine-slices, the icon
// sheet's glyphs and localized texts, all in the 1280 x 720 screen space at a depth and
// render layer. The engine's canvas goes through the older layer's 2D draws; tests install
// a recorder.
#include <cstdint>

namespace Scene::Help {

class IHelpCanvas {
public:
    virtual ~IHelpCanvas() = default;
    // The whole image stretched over (x, y, w, h); mirrored left to right on request.
    virtual void Image(const char* name, float x, float y, float w, float h, uint32_t colour, bool mirrored,
                       float depth, int32_t layer) = 0;
    // A nine-slice: `insets` {corner width, corner height, stretched width, stretched height}
    // in texels.
    virtual void NineSlice(const char* name, float x, float y, float w, float h, const float insets[4],
                           uint32_t colour, float depth, int32_t layer) = 0;
    // Icon-sheet glyph by name ("L1_S"), centred on (x, y).
    virtual void Glyph(const char* name, float x, float y, float depth, int32_t layer) = 0;
    // A text id at (x, y): align 0 from x, 1 centred on x; y the top of the lines, or with
    // `middle` their middle; wrapped at `wrapWidth` (0: one line) and shown up to `maxLines`
    // lines; `size` is the glyphs' height in screen units (30 the font's own).
    virtual void Text(const char* textId, float x, float y, float size, int32_t align, bool middle,
                      int32_t wrapWidth, int32_t maxLines, uint32_t colour, float depth, int32_t layer) = 0;
};

// The installed canvas; the engine's until a test installs its own. Null restores the
// engine's; answers the one installed before.
IHelpCanvas& GetHelpCanvas();
IHelpCanvas* SetHelpCanvas(IHelpCanvas* canvas);

} // namespace Scene::Help
