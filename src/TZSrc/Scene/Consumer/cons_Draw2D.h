#pragma once
// The 2D drawing calls the screens share: images of the texture table at a position and
// scale, parts of images, rectangles, mask rectangles and icon glyphs. Each call builds one
// renderer request and returns; nothing is kept between frames. A handle that is not in the
// texture table, or a final colour with alpha 0, draws nothing.
#include <cstdint>

// An optional transform of a draw: a row-vector 4x4 matrix, a depth offset, colour
// multipliers (A, R, G, B) and two words (the first asks for blend code 50 where a call
// says so, the second centres an icon glyph's quad).
struct TextTransform {
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float depthOffset = 0.0f;
    float multiplier[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t words[2] = {};
};

class QX_CTexture;
// Texture `frame` of texture list `handle`, null when either is missing; whether the list is
// marked high-resolution goes to `highResolution` when given.
QX_CTexture* FindDrawTexture(int32_t handle, int32_t frame, bool* highResolution);

// The renderer's blend codes of the 2D draws: the alternative one a transform or a frame asks
// for, and the one of the scrolled sprite lists.
constexpr int32_t kAltBlend = 50;
constexpr int32_t kBlend61 = 61;

// High-resolution texture lists are drawn at this share of their pixel size.
constexpr double kHighResolutionScale = double(0.666667f);
// What a call that gives layout pixels to a high-resolution list sets against the renderer's
// 2/3 (frames grow their size by it, the bitmap font its glyph scale).
constexpr float kHighResolutionGrow = 1.4999993f;

int DrawImageScaled(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                    int32_t renderLayer, int32_t centre, float scaleX, float scaleY, const TextTransform* transform,
                    int32_t altBlend, int32_t frame, int32_t renderParam);
int DrawImageScaledFlags(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                         int32_t renderLayer, int32_t centre, uint32_t renderFlags, float scaleX, float scaleY,
                         const TextTransform* transform, int32_t altBlend, int32_t frame, int32_t renderParam);
// As DrawImageScaled (size from the first texture) with a second texture and render flags
// 0x100007; `spare` goes to the renderer's add-colour word.
int DrawImageTwoTextures(int32_t texture, int32_t texture2, int32_t frame, int32_t frame2, float x, float y,
                         float depth, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t centre,
                         float scaleX, float scaleY, const TextTransform* transform, int32_t renderParam,
                         int32_t spare);
// Frame `frame` of image list `texture` coloured by palette `palette` of palette list
// `paletteList`, at its pixel size times the scales whatever the list's resolution mark (the
// caller gives screen pixels); a negative x scale mirrors it. An image without a palette
// list (-1) draws its own colours. Nothing when the image or its frame is missing.
int DrawImagePalette(int32_t texture, int32_t paletteList, int32_t frame, int32_t palette, float x, float y,
                     float depth, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t centre, float scaleX,
                     float scaleY, const TextTransform* transform, int32_t altBlend, int32_t renderParam);
// The image centred on (x, y) at its scaled size (2/3 for a high-resolution list); the
// optional row-vector 4x4 matrix turns and shears the corners about (x, y), so a rotation
// needs no translation of its own.
int DrawImageTransformed(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                         int32_t renderLayer, float scaleX, float scaleY, const float* matrix, int32_t renderParam);
// The image (frame 0) centred on (x, y) and stretched to w x h screen pixels whatever its
// list's resolution mark; nothing when the image is missing or has no size.
int DrawSpriteStretched(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                        uint32_t colour, int32_t mode);
// A text id (or with isLiteral the string itself) with the main font at (x, y), aligned 0
// left, 1 centred, 2 right, its glyphs scaled by `scale`; answers the laid-out width.
int32_t DrawLegacyText(const char* text, int32_t isLiteral, float x, float y, float depth, uint32_t colour,
                       int32_t align, int32_t renderLayer, float scale);
int DrawImageRect(int32_t texture, int32_t frame, float x, float y, float depth, float uMin, float vMin, float uMax,
                  float vMax, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t centre, float scaleX,
                  float scaleY, int32_t altBlend, int32_t renderParam);
// Fills (x, y, w, h) with the image scrolled by (offsetX, offsetY) and zoomed by (zoomX, zoomY):
// u = (px - offsetX) / (width x zoomX), likewise v. Blend code 61, render flags 0x120000. It
// submits whatever the alpha; handle 0 draws nothing.
int DrawImageRotated(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                     uint32_t colour, int32_t mode, float offsetX, float offsetY, float zoomX, float zoomY,
                     const TextTransform* transform, int32_t renderParam);

// The record DrawImageRequest draws, fields in the order screens fill them.
struct ImageDrawRequest {
    int32_t texture = -1;   // -1: draw nothing
    int32_t texture2 = 0;
    int32_t frame = 0;
    int32_t frame2 = 0;
    float x = 0.0f, y = 0.0f;
    float depth = 0.0f;
    int32_t mode = 0;
    int32_t renderLayer = 0;
    uint32_t colour = 0;
    int32_t spare = 0;
    float uMin = 0.0f, vMin = 0.0f, uMax = 1.0f, vMax = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t centre = 0;
    int32_t right = 0;         // with centre 0: (x, y) is the top-right corner
    int32_t blend61 = 0;
    int32_t twoTextures = 0;   // also sets the low three render-flag bits
    int32_t altBlend = 0;      // with blend61 0: blend code 50
    int32_t renderParam = 0;
    uint32_t renderFlags = 0;
    const TextTransform* transform = nullptr;   // only its matrix is used
};
// The renderer's answer, 0 when nothing was drawn.
int DrawImageRequest(const ImageDrawRequest& request);

int DrawRectangle(float x, float y, float w, float h, float depth, uint32_t colour, int32_t mode, int32_t filled,
                  int32_t reserved, int32_t renderLayer, const TextTransform* transform);
int DrawMaskRect(float x, float y, float w, float h);
int DrawMaskRectFullScreen();
// The name the engine-side screens use for the same call.
inline constexpr int (&ClearMaskFullScreen)() = DrawMaskRectFullScreen;

class cons_Base;
// Draws icon `icon` of the set's "icon.hip" and returns its advance width; with draw 0 it
// only measures. An icon outside the sheet draws nothing.
int32_t DrawIconGlyph(const cons_Base* set, int32_t icon, float x, float y, float depth, int32_t renderLayer,
                      uint32_t colour, int32_t draw, const TextTransform* transform, int32_t mode,
                      int32_t renderParam, uint32_t extraFlags);

// The resident "ps3_mini_0.hip" (mode 1), then "ps3_mini_<index + 1>.hip" (mode 2) over it;
// index 0..3.
void DrawPadMiniImage(int32_t index, float x, float y, float depth, int32_t renderLayer, uint32_t colour);

// Sprite lists: a request past the renderer's 0x20000-byte record would be dropped whole, so
// long vertex lists go out as several lists of at most this many vertices (whole quads).
constexpr int32_t kMaxSpriteListVertices = (0x20000 - 88) / 24 / 4 * 4;
struct SpriteListRequest;
struct RC_SpriteListVertex;
// Submits `count` vertices with the words of `request` (its own vertices and count are not
// read) as one list, or several when they pass the limit; 4109 when `alt`, else 4108. The
// answer of the last list; a count of 0 is still handed to the renderer once.
int SubmitSpriteLists(const SpriteListRequest& request, const RC_SpriteListVertex* vertices, int32_t count,
                      bool alt);

// The layer's shared vertex array (kMaxSpriteListVertices entries), and a writer that fills
// it with the quads of one sprite-list request: a full array goes out as one list and the
// writing goes on, so a long text neither overruns the array nor loses its request. One
// writer at a time (main thread).
RC_SpriteListVertex* GetSharedVertexArray();
class SpriteQuadWriter {
public:
    // The request's words are used as they stand when the lists go out; its own vertices
    // and count are not read.
    SpriteQuadWriter(const SpriteListRequest& request, bool alt) : m_request(request), m_alt(alt) {}
    void AddQuad(float left, float right, float top, float bottom, float uLeft, float uRight, float vTop,
                 float vBottom, uint32_t colour);
    // Submits the rest; with nothing written at all, a list of no vertices is still handed
    // over (the renderer refuses it). The renderer's answer for the last list.
    int Finish();

private:
    const SpriteListRequest& m_request;
    bool m_alt;
    int32_t m_count = 0;
    int m_submitted = 0;
    int m_last = 0;
};
