#pragma once
// What the title plates and the title list rows draw with: images found by name in the
// scene's texture tables (scene, then static; an image that is not found, or whose handle
// is -1, is skipped and the rest is drawn), and localized texts in a 30-unit line box.
// Positions are in the 1280 x 720 drawing space. The engine's canvas goes through the
// older layer's 2D draws; tests install a recorder.
#include <cstdint>
#include <string>

namespace Scene::Profile {

// A text as the titles draw it: a text id (or, with `literal`, the string itself) with
// one inserted text id and a number, scaled by (scaleX, scaleY) about its position.
struct TitleText {
    std::string textId;
    bool literal = false;
    std::string argument;   // the text's first insertion ("" none)
    int32_t number = 0;
    float x = 0.0f, y = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float depth = 0.0f;
    int32_t layer = 0;
    float size = 36.0f;
    int32_t width = 0;          // the width value (0: none)
    uint32_t drawMode = 0;      // the draw-mode word
    uint32_t verticalAnchor = 1;
    int32_t alignment = 1;
};

class ITitleCanvas {
public:
    virtual ~ITitleCanvas() = default;
    // The image as a nine-slice centred on (dest x, dest y), dest w x h: `slices` {corner
    // width, corner height, stretched width, stretched height} in image pixels.
    virtual bool Sprite(const char* image, const float dest[4], const float slices[4], float depth, int32_t layer,
                        uint32_t colour, uint32_t drawMode) = 0;
    // The whole image centred on (x, y), natural size times the scales (2/3 more for a
    // full-HD image); `option` 1 asks for the alternative sprite setting.
    virtual bool Image(const char* image, float x, float y, float depth, uint32_t colour, int32_t layer,
                       float scaleX, float scaleY, int32_t option, uint32_t drawMode) = 0;
    // The part (u0, v0)-(u1, v1) of the image, as fractions of its size, with its top-left
    // at (x, y) (a gauge passes 0, 0, fill, 1).
    virtual bool ImageRect(const char* image, float x, float y, float depth, float u0, float v0, float u1, float v1,
                           uint32_t colour, int32_t layer, float scaleX, float scaleY, uint32_t drawMode) = 0;
    virtual void Text(const TitleText& text) = 0;
};

// The installed canvas (the engine's until a test installs one); null restores the
// engine's. Answers the one installed before (null for the engine's).
ITitleCanvas& GetTitleCanvas();
ITitleCanvas* SetTitleCanvas(ITitleCanvas* canvas);

} // namespace Scene::Profile
