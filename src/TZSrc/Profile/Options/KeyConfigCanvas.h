#pragma once
// What the key-configuration widgets draw with: images found by name in the scene's texture
// tables (skipped when missing), glyphs of the icon sheet, localised texts by id and their
// widths. Positions are in the 1280 x 720 drawing space. The engine's canvas goes through
// the older layer's 2D draws; tests install a recorder.
#include <cstdint>

namespace Scene::Options {

// The option screens' design scale (design px to the 1280 x 720 drawing space) and their
// brown text colour; each source that lays them out declares them with `using layout::...`
// (one entity each, so sources compiled together may all declare them).
namespace layout {
constexpr float k23 = 0.666667f;
constexpr uint32_t kBrown = 0xFF794016u;
} // namespace layout

struct KeyConfigDraw {
    float depth = 0.0f;
    int32_t layer = 0;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t flags = 0;   // the draw-flags word: 0x10200 + mask inside a list's stencil view
    int32_t widthLimit = 0;   // texts: one wider than this (in the text's own units) is squeezed to it; 0 none
    bool literal = false;     // texts: the string itself (a number), not a text id
};

enum class KeyConfigAlign : int32_t { kLeft = 0, kCentre = 1 };

class IKeyConfigCanvas {
public:
    virtual ~IKeyConfigCanvas() = default;
    // Stretched to w x h with its top-left at (x, y) (a nine-slice whose corners are the
    // image's quarters, so frames and plates keep their rims); w and h 0 draw the natural size times
    // `scale`, and `mirror` flips it about its left edge. False when the image is missing.
    virtual bool Image(const char* name, float x, float y, float w, float h, float scale, bool mirror,
                       const KeyConfigDraw& draw) = 0;
    // Icon `icon` of the icon sheet (0 draws nothing), top-left at (x, y), scaled.
    virtual void Icon(int32_t icon, float x, float y, float scale, const KeyConfigDraw& draw) = 0;
    // A text id on a 30-unit line whose middle is y, from x or centred on it, scaled.
    virtual void Text(const char* textId, float x, float y, KeyConfigAlign align, float scale,
                      const KeyConfigDraw& draw) = 0;
    // The same, left-aligned, showing only what falls inside the clip rectangle.
    virtual void ClippedText(const char* textId, float x, float y, const float clip[4], const KeyConfigDraw& draw) = 0;
    // One line of the text in the main font, in drawing-space units.
    virtual float MeasureText(const char* textId) = 0;
};

// The installed canvas (the engine's until a test installs one); null restores the
// engine's. Answers the one installed before (null for the engine's).
IKeyConfigCanvas& GetKeyConfigCanvas();
IKeyConfigCanvas* SetKeyConfigCanvas(IKeyConfigCanvas* canvas);

// "<stem><suffix>" for player or slot 0..3 with the given four suffixes.
const char* PlayerImageName(char (&out)[64], const char* stem, int32_t player, const char* const suffixes[4]);

} // namespace Scene::Options
