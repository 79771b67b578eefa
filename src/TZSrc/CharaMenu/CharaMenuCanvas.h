#pragma once
// What the character menu's widgets draw with: images found by name in the scene's texture
// tables (scene, then static; a name that is not found is skipped and the rest is drawn in
// place), nine-slices, the icon sheet's glyphs, localized texts and plain strings, and the
// menu's UI characters. Positions and sizes are in the 1280 x 720 drawing space (the
// widgets bring their design pixels there). The engine's canvas goes through the older
// layer's 2D draws; tests install a recorder.
#include <cstdint>

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::Common::UI {
class game_MovieBackground;
class game_ScrollTextBox;
}

namespace Scene::CharaMenu {

// The words every draw carries.
struct CanvasStyle {
    float depth = 0.0f;
    int32_t layer = 0;
    uint32_t colour = 0xFFFFFFFFu;
    bool effect = false;   // render-effect word 50 instead of the default
    uint32_t flags = 0;    // the draw-flags word (stencil), 0x10205 for a list's buttons
};

constexpr uint32_t kCanvasWhite = 0xFFFFFFFFu;

// A colour's RGB with an 8-bit alpha on top.
constexpr uint32_t WithAlpha(uint32_t rgb, uint8_t alpha) { return (uint32_t(alpha) << 24) | (rgb & 0xFFFFFFu); }

inline CanvasStyle MakeStyle(float depth, int32_t layer, uint32_t colour = kCanvasWhite, bool effect = false,
                             uint32_t flags = 0)
{
    CanvasStyle s;
    s.depth = depth;
    s.layer = layer;
    s.colour = colour;
    s.effect = effect;
    s.flags = flags;
    return s;
}

enum class TextAlign : int32_t { kLeft = 0, kCentre = 1 };

class ICharaMenuCanvas {
public:
    virtual ~ICharaMenuCanvas() = default;
    // The whole image with its top-left corner at (x, y), its natural size times the scales
    // (times 2/3 for a full-HD image); a negative scale mirrors it towards the left or top.
    // False when the image is not found (nothing drawn).
    virtual bool Image(const char* name, float x, float y, float scaleX, float scaleY, const CanvasStyle& style) = 0;
    // A nine-slice from (x, y), w x h before the slice scales: `slices` {corner width,
    // corner height, stretched width, stretched height} in image pixels; the slice scales
    // scale the whole grid (corners, edges and size). False when the image is not found.
    virtual bool NineSlice(const char* name, float x, float y, float w, float h, const float slices[4],
                           float sliceScaleX, float sliceScaleY, const CanvasStyle& style) = 0;
    // The image repeated over the area w x h from (x, y), whole tiles from the left edge,
    // everything (tiles and area) scaled by `scale` (a dotted line).
    virtual void Tiled(const char* name, float x, float y, float w, float h, float scale,
                       const CanvasStyle& style) = 0;
    // A glyph of the icon sheet by name ("L1_S"), its top-left at (x, y), scaled.
    virtual void Glyph(const char* name, float x, float y, float scaleX, float scaleY, const CanvasStyle& style) = 0;
    // A text id (or, with `literal`, the string itself) in a 30-unit line: vertically
    // centred on y, from x or centred on it, scaled about (x, y).
    virtual void Text(const char* text, bool literal, float x, float y, TextAlign align, float scaleX, float scaleY,
                      const CanvasStyle& style) = 0;
    // The same with a second text id put in for the text's argument (null: none).
    virtual void ArgText(const char* textId, const char* argument, float x, float y, TextAlign align, float scaleX,
                         float scaleY, const CanvasStyle& style) = 0;
    // A UTF-16 string (a saved name) with its top-left at (x, y) at scale 1.
    virtual void FontText(const char16_t* text, float x, float y, const CanvasStyle& style) = 0;
    // The same scaled, with the font layer's own flags word.
    virtual void ScaledFontText(const char16_t* text, float x, float y, float scale, uint32_t fontFlags,
                                const CanvasStyle& style) = 0;
    // A stencil rectangle (x, y, w x h) of the layer with the stencil word `stencil`: 0x30700
    // writes mask number 0 there, mask number | 0x30700 that number; draws of the layer
    // carrying mask number | 0x10200 show only inside the rectangles of their number.
    virtual void MaskRect(float x, float y, float w, float h, uint32_t stencil, int32_t layer) = 0;
    // The width of a text id laid out as MeasureMenuText lays it out (design pixels).
    virtual float MeasureTextWidth(const char* textId) = 0;
    // The width of a text id with its argument text id put in (design pixels), and the
    // number of space characters the shown text holds.
    virtual float MeasureName(const char* textId, const char* argument, int32_t* spaces) = 0;
    // A UI character at (x, y) (2D units), drawn at the depth and layer with the drawer's
    // scale vector (s, s, s).
    virtual void Character(Common::Object::Character::UICharacterCosplayable* character, float x, float y,
                           float scale, float depth, int32_t layer) = 0;
    // The same in a colour and a second colour (a silhouette: black, with the grey second
    // colour).
    // A movie widget with its top-left corner at (x, y) (null: nothing).
    virtual void Movie(Common::UI::game_MovieBackground* movie, float x, float y, float depth, int32_t layer) = 0;
    // A scrolling text box at its own position, moved down by `slide` (null: nothing).
    virtual void TextBox(Common::UI::game_ScrollTextBox* box, float depth, int32_t layer, float slide) = 0;
    // Starts an action of a UI character (null: nothing); not a draw, but the figures are
    // the canvas's, so a test sees which actions they were told to play.
    virtual void FigureAction(Common::Object::Character::UICharacterCosplayable* character, const char* action) = 0;
    virtual void TintedCharacter(Common::Object::Character::UICharacterCosplayable* character, float x, float y,
                                 float scale, float depth, int32_t layer, uint32_t colour, uint32_t colour2) = 0;
};

// The nine-slice grids the panels share (image pixels).
inline constexpr float kSubWindowSlices[4] = {56, 56, 16, 16};
inline constexpr float kSubWindowMaskSlices[4] = {22, 22, 20, 20};
inline constexpr float kTextBandSlices[4] = {24, 31, 16, 2};

// A nine-slice at the design position (dx, dy) from (x, y) (2D units), w x h design pixels,
// its grid scaled by `sliceScale`.
void DrawDesignSlice(const char* name, float x, float y, float dx, float dy, float w, float h,
                     const float slices[4], const CanvasStyle& style, float sliceScale = 1.0f);

// The installed canvas; the engine's until a test installs its own. Null restores the
// engine's; answers the one installed before (null for the engine's).
ICharaMenuCanvas& GetCharaMenuCanvas();
ICharaMenuCanvas* SetCharaMenuCanvas(ICharaMenuCanvas* canvas);

} // namespace Scene::CharaMenu
