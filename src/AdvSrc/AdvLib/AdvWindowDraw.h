#pragma once
// The 2D drawing of the story message window, the presenter and the backlog: named images
// of the story engine's image index, filled rectangles, pad glyphs of the legacy icon sheet,
// lines of the engine's text drawer and the glyph quads of the story font. Every call goes
// through the window canvas, which draws; tests install one that records instead.
#include <cstdint>

struct SpriteListRequest;

namespace advlib {

// One named image: drawn (w, h) with its top-left corner at (x + offsetX, y + offsetY)
// turned by `angle` radians about (x, y); the whole image, or the texel rectangle `source`
// (x, y, width, height) when `hasSource`.
struct StoryImageDraw {
    const char* name = "";
    float x = 0.0f, y = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float w = 0.0f, h = 0.0f;
    bool hasSource = false;
    float source[4] = {};
    uint32_t colour = 0xFFFFFFFFu;
    int32_t layer = 0;
    float angle = 0.0f;
};

// A line of the engine's text drawer: its width; nothing is drawn when `measureOnly`.
struct StoryLineDraw {
    const char16_t* text = nullptr;
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t layer = 0;
    uint32_t flags = 0;
    bool measureOnly = false;
};

class AdvWindowCanvas {
public:
    virtual ~AdvWindowCanvas() = default;
    // False when the name is not in the image index (nothing drawn).
    virtual bool Image(const StoryImageDraw& draw);
    virtual void Rect(float x, float y, float w, float h, uint32_t colour, int32_t layer);
    // A pad glyph of the icon sheet by name at (x, y), scaled.
    virtual void PadGlyph(const char* name, float x, float y, float scale, int32_t layer);
    virtual float Line(const StoryLineDraw& draw);
    // The glyph quads of one text: one sprite-list draw of the story font's texture.
    virtual void Glyphs(const SpriteListRequest& request);
};

AdvWindowCanvas& GetAdvWindowCanvas();
// nullptr restores the drawing canvas. The caller keeps ownership.
void SetAdvWindowCanvas(AdvWindowCanvas* canvas);

}  // namespace advlib
