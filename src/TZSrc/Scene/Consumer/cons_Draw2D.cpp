/*
 * Turns the screens' 2D draws into renderer requests: textured quads, plain and mask rectangles,
 * icon glyphs and batched sprite lists. An image call looks its texture up, works out four corners
 * with texture coordinates in the same order, and passes them through one submit helper; the
 * scaled variants merely fill a small record for a common body. Colour multipliers are applied
 * before alpha is tested, so a draw faded to nothing by its transform is dropped too, except where
 * a call submits regardless. Two pieces of storage outlive a call, the text request and the shared
 * vertex array, so neither may be used by two callers at once. Quads gathered by the writer go out
 * when the array fills or when Finish is called, so Finish has to end every run.
 */
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace {

// The base flag word of a plain sprite. The two words below are this one plus 0x20000; they are
// equal in value but chosen for unrelated reasons, so change them separately.
constexpr uint32_t kSpriteFlags = 0x100000u;
constexpr uint32_t kState4Flags = 0x120000u;
constexpr uint32_t kScrolledFlags = 0x120000u;
constexpr uint32_t kTwoTextureBits = 0x7u;
constexpr int32_t kIconQuad = 42;
// The first icon index past the sheet. The integer division counts whole rows only, so a partial
// last row adds no icons.
constexpr int32_t kIconCount = kIconsPerRow * (2048 / kIconCell);

// Alpha is the top byte: 0x01FFFFFF still draws, 0x00FFFFFF does not.
bool Visible(uint32_t colour) { return (colour >> 24) != 0; }

// The result of a lookup. The resolution mark belongs to the list, so it can be set while the
// texture is null because the frame is missing; test the texture first.
struct Image {
    QX_CTexture* texture = nullptr;
    bool highResolution = false;
};

Image FindImage(int32_t handle, int32_t frame)
{
    Image image;
    image.texture = FindDrawTexture(handle, frame, &image.highResolution);
    return image;
}

// Corners are (x, y, 0, 1) times the row-vector matrix; the screen takes x and y.
void TransformCorners(const TextTransform& t, float corners[8])
{
    for (int i = 0; i < 4; ++i) {
        // Both inputs are copied out first because the corner is overwritten in place and the new
        // y still needs the old x. There is no division by w, so a perspective matrix has no
        // effect beyond these six elements.
        const float x = corners[2 * i];
        const float y = corners[2 * i + 1];
        corners[2 * i] = x * t.matrix[0] + y * t.matrix[4] + t.matrix[12];
        corners[2 * i + 1] = x * t.matrix[1] + y * t.matrix[5] + t.matrix[13];
    }
}

// The multipliers go in as A, R, G, B. Call this before Visible, since an alpha multiplier of 0
// can make an opaque colour invisible.
uint32_t ScaledColour(const TextTransform& t, uint32_t colour)
{
    return ScaleColor(colour, t.multiplier[0], t.multiplier[1], t.multiplier[2], t.multiplier[3]);
}

// Writes top left, top right, bottom left, bottom right. Every uv array given to SubmitImage
// follows this order; changing one without the other twists the image. The rectangle calls need a
// different order and don't use this helper.
void QuadCorners(float left, float top, float right, float bottom, float out[8])
{
    const float c[8] = {left, top, right, top, left, bottom, right, bottom};
    for (int i = 0; i < 8; ++i)
        out[i] = c[i];
}

// Top-left of a quad of size (w, h) placed at (x, y) as the call's alignment says.
void Place(float x, float y, float w, float h, int32_t centre, int32_t right, float* left, float* top)
{
    *left = centre ? x - w * 0.5f : right ? x - w : x;
    *top = centre ? y - h * 0.5f : y;
}

// The handle goes to the renderer by address, and that address is this function's own parameter,
// good only until the call returns. A null `second` means a single texture, a null `blend` no
// explicit blend code.
int SubmitImage(int32_t handle, int32_t frame, const float corners[8], const float uv[8], float depth,
                uint32_t colour, int32_t mode, int32_t renderLayer, const int32_t* blend, uint32_t flags,
                int32_t renderParam, const int32_t* second = nullptr, int32_t secondFrame = 0, int32_t spare = 0)
{
    return DrawScreenSprite(&handle, uint32_t(frame), second, uint32_t(secondFrame), blend, depth, colour,
                            uint32_t(spare), uint32_t(mode), flags, uint32_t(renderLayer), corners, uv, nullptr,
                            nullptr, nullptr, 0, nullptr, uint32_t(renderParam));
}

// The whole image at its pixel size times the scales (times 2/3 for a high-resolution
// list), placed, transformed and submitted; the shared body of the scaled-image calls.
struct ScaledImage {
    int32_t texture = 0;
    int32_t frame = 0;
    // This pointer and `blend` refer to locals or parameters of the calling function. That holds
    // because DrawScaled submits before it returns; don't keep a ScaledImage beyond the call that
    // filled it.
    const int32_t* second = nullptr;
    int32_t secondFrame = 0;
    int32_t spare = 0;
    const int32_t* blend = nullptr;
    uint32_t flags = kSpriteFlags;
    bool screenPixels = false;   // no 2/3 for a high-resolution list
    const float* matrix = nullptr;   // about the centre (x, y)
};

// The order of steps matters: size, placement, the matrix about (x, y), the general transform, the
// alpha test, then submission. Returns 0 when the texture is missing or the final alpha is 0,
// otherwise the renderer's answer.
int DrawScaled(const ScaledImage& what, float x, float y, float depth, uint32_t colour, int32_t mode,
               int32_t renderLayer, int32_t centre, float scaleX, float scaleY, const TextTransform* transform,
               int32_t renderParam)
{
    const Image image = FindImage(what.texture, what.frame);
    if (!image.texture)
        return 0;
    // A 300 texel wide image of a high-resolution list at scale 1 comes out about 200 pixels wide.
    // Callers that already give screen pixels set screenPixels to skip this.
    if (image.highResolution && !what.screenPixels) {
        scaleX = float(scaleX * kHighResolutionScale);
        scaleY = float(scaleY * kHighResolutionScale);
    }
    // A negative scale gives a negative size, which mirrors the image. With w = -100 centred on x
    // = 200, left becomes 250 and right 150, so the u coordinates run backwards across the screen.
    const float w = float(image.texture->GetWidth()) * scaleX;
    const float h = float(image.texture->GetHeight()) * scaleY;
    float left, top;
    Place(x, y, w, h, centre, 0, &left, &top);
    float corners[8];
    QuadCorners(left, top, left + w, top + h, corners);
    if (what.matrix) {
        const float* m = what.matrix;
        // Works on offsets from (x, y) and ignores the matrix's translation elements, so that
        // point stays where it is. With m[0] = 0, m[1] = 1, m[4] = -1, m[5] = 0, a corner 10 to
        // the right of the point moves to 10 below it.
        for (int i = 0; i < 4; ++i) {
            const float dx = corners[2 * i] - x, dy = corners[2 * i + 1] - y;
            corners[2 * i] = x + dx * m[0] + dy * m[4];
            corners[2 * i + 1] = y + dx * m[1] + dy * m[5];
        }
    }
    // Applied after the matrix, to corners already in screen position. The transform's two words
    // are not read here: the blend code comes only from the caller's record.
    if (transform) {
        TransformCorners(*transform, corners);
        depth += transform->depthOffset;
        colour = ScaledColour(*transform, colour);
    }
    if (!Visible(colour))
        return 0;
    // The v coordinate is passed negated, 0 at the top edge and -1 at the bottom. The partial and
    // scrolled draws below keep the same sign.
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    return SubmitImage(what.texture, what.frame, corners, uv, depth, colour, mode, renderLayer, what.blend, what.flags,
                       renderParam, what.second, what.secondFrame, what.spare);
}

} // namespace

// The mark is written on every path when a pointer is given, false for an unknown handle, so the
// caller need not initialise it. A missing frame still reports its list's mark.
QX_CTexture* FindDrawTexture(int32_t handle, int32_t frame, bool* highResolution)
{
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    if (highResolution)
        *highResolution = list && list->IsHighResolution() != 0;
    return list ? list->GetTexture(frame) : nullptr;
}

int DrawImageScaledFlags(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                         int32_t renderLayer, int32_t centre, uint32_t renderFlags, float scaleX, float scaleY,
                         const TextTransform* transform, int32_t altBlend, int32_t frame, int32_t renderParam)
{
    // Lives on the stack until DrawScaled has returned, which is as long as the record's blend
    // pointer needs it.
    const int32_t blendCode = kAltBlend;
    ScaledImage what;
    what.texture = texture;
    what.frame = frame;
    what.blend = altBlend ? &blendCode : nullptr;
    what.flags = renderFlags;
    return DrawScaled(what, x, y, depth, colour, mode, renderLayer, centre, scaleX, scaleY, transform, renderParam);
}

int DrawImageScaled(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                    int32_t renderLayer, int32_t centre, float scaleX, float scaleY, const TextTransform* transform,
                    int32_t altBlend, int32_t frame, int32_t renderParam)
{
    return DrawImageScaledFlags(texture, x, y, depth, colour, mode, renderLayer, centre, kSpriteFlags, scaleX, scaleY,
                                transform, altBlend, frame, renderParam);
}

int DrawImageTwoTextures(int32_t texture, int32_t texture2, int32_t frame, int32_t frame2, float x, float y,
                         float depth, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t centre,
                         float scaleX, float scaleY, const TextTransform* transform, int32_t renderParam,
                         int32_t spare)
{
    ScaledImage what;
    what.texture = texture;
    what.frame = frame;
    // Only the first texture decides the size; the second is handed on by handle without being
    // looked up here, so a missing one does not stop the draw.
    what.second = &texture2;
    what.secondFrame = frame2;
    what.spare = spare;
    what.flags = kSpriteFlags | kTwoTextureBits;
    return DrawScaled(what, x, y, depth, colour, mode, renderLayer, centre, scaleX, scaleY, transform, renderParam);
}

int DrawImagePalette(int32_t texture, int32_t paletteList, int32_t frame, int32_t palette, float x, float y,
                     float depth, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t centre, float scaleX,
                     float scaleY, const TextTransform* transform, int32_t altBlend, int32_t renderParam)
{
    const int32_t blendCode = kAltBlend;
    ScaledImage what;
    what.texture = texture;
    what.frame = frame;
    what.blend = altBlend ? &blendCode : nullptr;
    what.screenPixels = true;
    // The palette list travels in the second texture's slot, with the palette's number as its
    // frame, and the extra flag marks it as a palette. With -1 both the slot and the flag stay at
    // their defaults, giving an ordinary sprite.
    if (paletteList != -1) {
        what.second = &paletteList;
        what.secondFrame = palette;
        what.flags = kSpriteFlags | QX_SPRITE_PALETTE;
    }
    return DrawScaled(what, x, y, depth, colour, mode, renderLayer, centre, scaleX, scaleY, transform, renderParam);
}

int DrawSpriteStretched(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                        uint32_t colour, int32_t mode)
{
    const QX_CTexture* image = FindDrawTexture(texture, 0, nullptr);
    // The sizes are divisors below, so an image with a zero side has to be turned away here. A 64
    // texel wide image stretched to 96 pixels gets the scale 1.5.
    if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0)
        return 0;
    // Screen pixels whatever the resolution mark: the palette draw with the image's own colours.
    return DrawImagePalette(texture, -1, 0, 0, x, y, depth, colour, mode, renderLayer, 1, w / float(image->GetWidth()),
                            h / float(image->GetHeight()), nullptr, 0, 0);
}

int32_t DrawLegacyText(const char* text, int32_t isLiteral, float x, float y, float depth, uint32_t colour,
                       int32_t align, int32_t renderLayer, float scale)
{
    // One request for every call (main thread): its shown-text storage is kept between calls.
    static TextDrawParam request;
    // Must come before the fields are set: the request is reused, and without the reset, fields
    // that this function doesn't fill would carry over from an earlier call.
    request.Init();
    request.posX = x;
    request.posY = y;
    request.depth = depth;
    request.renderLayer = renderLayer;
    request.textId = text;
    request.isLiteral = isLiteral;
    request.colour = colour;
    request.align = align;
    request.glyphScaleX = scale;
    request.glyphScaleY = scale;
    return cons_LocalizeText::DrawText(&request);
}

// Passes centre as 1, so the pivot (x, y) is the middle of the image. With a null matrix this is a
// plain centred draw.
int DrawImageTransformed(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                         int32_t renderLayer, float scaleX, float scaleY, const float* matrix, int32_t renderParam)
{
    ScaledImage what;
    what.texture = texture;
    what.matrix = matrix;
    return DrawScaled(what, x, y, depth, colour, mode, renderLayer, 1, scaleX, scaleY, nullptr, renderParam);
}

int DrawImageRect(int32_t texture, int32_t frame, float x, float y, float depth, float uMin, float vMin, float uMax,
                  float vMax, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t centre, float scaleX,
                  float scaleY, int32_t altBlend, int32_t renderParam)
{
    const Image image = FindImage(texture, frame);
    // Alpha can be tested at once because no transform will change the colour later.
    if (!image.texture || !Visible(colour))
        return 0;
    if (image.highResolution) {
        scaleX = float(scaleX * kHighResolutionScale);
        scaleY = float(scaleY * kHighResolutionScale);
    }
    // The size shrinks with the part shown: u from 0.25 to 0.75 of a 200 texel wide image at scale
    // 1 gives 100 pixels, so texels keep their scale whatever part is chosen.
    const float w = float(image.texture->GetWidth()) * (uMax - uMin) * scaleX;
    const float h = float(image.texture->GetHeight()) * (vMax - vMin) * scaleY;
    float left, top;
    Place(x, y, w, h, centre, 0, &left, &top);
    float corners[8];
    QuadCorners(left, top, left + w, top + h, corners);
    const float uv[8] = {uMin, -vMin, uMax, -vMin, uMin, -vMax, uMax, -vMax};
    const int32_t blendCode = kAltBlend;
    return SubmitImage(texture, frame, corners, uv, depth, colour, mode, renderLayer, altBlend ? &blendCode : nullptr,
                       kSpriteFlags, renderParam);
}

int DrawImageRotated(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                     uint32_t colour, int32_t mode, float offsetX, float offsetY, float zoomX, float zoomY,
                     const TextTransform* transform, int32_t renderParam)
{
    // Handle 0 means no pattern here and ends the call before any lookup; the other image calls
    // have no such test.
    if (texture == 0)
        return 0;
    const Image image = FindImage(texture, 0);
    if (!image.texture)
        return 0;
    // The on-screen size of one copy of the image. It divides below, so the zooms must not be 0.
    // The list's resolution mark is not consulted, so a caller wanting the 2/3 size has to put it
    // into the zooms.
    const float texW = float(image.texture->GetWidth()) * zoomX;
    const float texH = float(image.texture->GetHeight()) * zoomY;
    // Coordinates are measured from the rectangle's own left and top edges, not the screen's. With
    // a 64 pixel copy, offset 16 and w = 256, u runs from -0.25 to 3.75, which is four image
    // widths.
    const float uLeft = (0.0f - offsetX) / texW;
    const float uRight = (w - offsetX) / texW;
    const float vTop = -((0.0f - offsetY) / texH);
    const float vBottom = -((h - offsetY) / texH);
    float corners[8];
    QuadCorners(x, y, x + w, y + h, corners);
    // The texture coordinates were taken from the untransformed rectangle, so the pattern moves,
    // turns and grows together with it.
    if (transform) {
        TransformCorners(*transform, corners);
        depth += transform->depthOffset;
        colour = ScaledColour(*transform, colour);
    }
    // No alpha test: a pattern faded out still takes its place in the layer's order.
    const float uv[8] = {uLeft, vTop, uRight, vTop, uLeft, vBottom, uRight, vBottom};
    const int32_t blendCode = kBlend61;
    return SubmitImage(texture, 0, corners, uv, depth, colour, mode, renderLayer, &blendCode, kScrolledFlags,
                       renderParam);
}

int DrawImageRequest(const ImageDrawRequest& q)
{
    if (q.texture == -1)
        return 0;
    const Image image = FindImage(q.texture, q.frame);
    // Testing the request's own colour is enough, because the transform's multipliers are not
    // applied in this call.
    if (!image.texture || !Visible(q.colour))
        return 0;
    float scaleX = q.scaleX, scaleY = q.scaleY;
    if (image.highResolution) {
        scaleX = float(scaleX * kHighResolutionScale);
        scaleY = float(scaleY * kHighResolutionScale);
    }
    const float w = float(image.texture->GetWidth()) * (q.uMax - q.uMin) * scaleX;
    const float h = float(image.texture->GetHeight()) * (q.vMax - q.vMin) * scaleY;
    float left, top;
    // A non-zero centre wins over right. Centring moves both axes, while right shifts x only and
    // leaves y as the top edge.
    Place(q.x, q.y, w, h, q.centre, q.right, &left, &top);
    float corners[8];
    QuadCorners(left, top, left + w, top + h, corners);
    if (q.transform)
        TransformCorners(*q.transform, corners);
    const float uv[8] = {q.uMin, -q.vMin, q.uMax, -q.vMin, q.uMin, -q.vMax, q.uMax, -q.vMax};
    // blend61 takes precedence over altBlend. With neither set the variable still holds 50, but
    // the pointer stays null and no code is sent.
    const int32_t blendCode = q.blend61 ? kBlend61 : kAltBlend;
    const int32_t* blend = (q.blend61 || q.altBlend) ? &blendCode : nullptr;
    // The request's flags are used as given, without the base sprite flags being added; their
    // default is 0, so the caller supplies the whole word.
    const uint32_t flags = q.twoTextures ? (q.renderFlags | kTwoTextureBits) : q.renderFlags;
    return SubmitImage(q.texture, q.frame, corners, uv, q.depth, q.colour, q.mode, q.renderLayer, blend, flags,
                       q.renderParam, q.twoTextures ? &q.texture2 : nullptr, q.twoTextures ? q.frame2 : 0, q.spare);
}

// Fills one of two layouts of the same record: origin and size without a transform, four corner
// points with one. The flags say which: 28 is the base, filled adds 1 and the corner form adds 2.
int DrawRectangle(float x, float y, float w, float h, float depth, uint32_t colour, int32_t mode, int32_t filled,
                  int32_t /*reserved*/, int32_t renderLayer, const TextTransform* transform)
{
    RC_Rect r{};
    r.layer = uint32_t(renderLayer);
    r.blend = uint32_t(mode);
    r.z = depth;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    if (transform) {
        // The renderer draws the four corners as a fan: round the rectangle in the order of
        // the untransformed one, (x, y), (x, y + h), (x + w, y + h), (x + w, y). (Taken as a
        // strip, top left, top right, bottom left, bottom right, they crossed: the fan left
        // out a triangle and drew another twice.)
        float corners[8] = {x, y, x, y + h, x + w, y + h, x + w, y};
        TransformCorners(*transform, corners);
        r.xy[0] = corners[0];
        r.xy[1] = corners[1];
        // In the corner form this field holds the second corner's position, not a width and
        // height.
        r.size[0] = corners[2];
        r.size[1] = corners[3];
        for (int i = 0; i < 4; ++i)
            r.corners23[i] = corners[4 + i];
        r.z += transform->depthOffset;
        colour = ScaledColour(*transform, colour);
        r.flags = filled ? 31u : 30u;
    } else {
        r.xy[0] = x;
        r.xy[1] = y;
        r.size[0] = w;
        r.size[1] = h;
        r.flags = filled ? 29u : 28u;
    }
    // Tested after the transform may have scaled the alpha, so both branches share the one check.
    if (!Visible(colour))
        return 0;
    r.colour = colour;
    return DrawRect(r);
}

int DrawMaskRect(float x, float y, float w, float h)
{
    // Always the four-corner layout, in the order top left, bottom left, bottom right, top right,
    // as in the transformed branch of DrawRectangle.
    RC_Rect r{};
    r.layer = 0;
    r.stencil = 0x30700u;
    r.xy[0] = x;
    r.xy[1] = y;
    r.size[0] = x;
    r.size[1] = y + h;
    r.corners23[0] = x + w;
    r.corners23[1] = y + h;
    r.corners23[2] = x + w;
    r.corners23[3] = y;
    r.z = 0.0f;
    // The colour has alpha 0 on purpose of the mask draw: there is no Visible test in this
    // function, and adding one would drop every mask.
    r.colour = 0;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    r.blend = 1;
    r.flags = 0x2Fu;
    return DrawRect(r);
}

int DrawMaskRectFullScreen()
{
    // Just past the screen's edges, so the mask's last column and row are covered too.
    uint32_t wideBits = 0x44A00005u;
    uint32_t tallBits = 0x44340006u;
    float wide, tall;
    static_assert(sizeof(float) == sizeof(uint32_t));
    // Copying the bytes keeps the exact bit pattern and avoids reading an integer through a float
    // pointer, which the language does not allow.
    std::memcpy(&wide, &wideBits, 4);
    std::memcpy(&tall, &tallBits, 4);
    return DrawMaskRect(0.0f, 0.0f, wide, tall);
}

namespace {

// Returns the icon's advance on every path, drawn or not, so text layout gets the same width when
// measuring as when drawing.
int32_t DrawIcon(const cons_Base* set, int32_t icon, float x, float y, float depth, int32_t renderLayer,
                 uint32_t colour, int32_t draw, const TextTransform* transform, int32_t mode, int32_t renderParam,
                 uint32_t extraFlags, bool crossfade)
{
    int32_t width = 0, yOffset = 0, xOffset = 0;
    GetIconGlyphMetrics(icon, &width, &yOffset, &xOffset);
    if (!draw)
        return width;
    // Checked after the metrics, so an index outside the sheet still answers whatever advance was
    // found for it.
    if (icon < 0 || icon >= kIconCount)
        return width;
    const float left = x + float(xOffset);
    const float top = y + float(yOffset);
    float corners[8];
    // The centred form puts the middle of the 42 pixel quad on (left, top), reaching 21 to each
    // side; the other form starts there. The glyph's own offsets count in both.
    if (transform && transform->words[1])
        QuadCorners(left - kIconQuad / 2, top - kIconQuad / 2, left + kIconQuad / 2, top + kIconQuad / 2, corners);
    else
        QuadCorners(left, top, left + kIconQuad, top + kIconQuad, corners);
    float t[4];
    GetIconTexCoords(icon, t);
    // The four values are left u, right u, top v, bottom v. They go out without negation, so
    // GetIconTexCoords has to deliver v in the renderer's sign.
    const float uv[8] = {t[0], t[2], t[1], t[2], t[0], t[3], t[1], t[3]};
    // A null set falls back to the resident images. The found flag is not looked at; the draw
    // below relies on the handle being non-negative instead.
    int32_t handle = 0;
    int32_t found = 0;
    (set ? *set : GetResidentImageSet()).FindResidentImage(&handle, "icon.hip", &found);
    uint32_t drawn = colour;
    const int32_t blendCode = kAltBlend;
    const int32_t* blend = nullptr;
    if (transform) {
        TransformCorners(*transform, corners);
        drawn = ScaledColour(*transform, colour);
        if (transform->words[0])
            blend = &blendCode;
    }
    // An action glyph crossfades with the keyboard key bound to the same action.
    // The key drawn over it never crossfades again, whatever the bindings say.
    const bool action = crossfade && FindGlyphAction(icon, 1) != 24;
    // The two alphas share the original one: at alpha 200 and fade 0.25 the glyph gets 150 and the
    // key 50. Fractions are cut off, so the sum can fall slightly short.
    const float fade = action ? GetGlyphCrossfade() : 0.0f;
    if (action)
        drawn = (colour & 0x00FFFFFFu) | (uint32_t(float(colour >> 24) * (1.0f - fade)) << 24);
    // The current player's state 4 marks every glyph with the renderer's 0x20000 bit.
    const uint32_t flags = (GetGameState()->IsCurrentPlayerState4(-1) ? kState4Flags : kSpriteFlags) | extraFlags;
    if (Visible(drawn) && handle >= 0)
        SubmitImage(handle, 0, corners, uv, depth, drawn, mode, renderLayer, blend, flags, renderParam);
    // The nested call takes the original position and an unscaled colour, because it adds the
    // key's own offsets and applies the transform itself. Its returned width is dropped: the
    // advance stays that of the requested icon, so text does not shift during the fade.
    if (action && fade != 0.0f) {
        const uint32_t keyColour = (colour & 0x00FFFFFFu) | (uint32_t(float(colour >> 24) * fade) << 24);
        DrawIcon(set, GetActionKeyGlyph(icon), x, y, depth, renderLayer, keyColour, draw, transform, mode,
                 renderParam, extraFlags, false);
    }
    return width;
}

} // namespace

int32_t DrawIconGlyph(const cons_Base* set, int32_t icon, float x, float y, float depth, int32_t renderLayer,
                      uint32_t colour, int32_t draw, const TextTransform* transform, int32_t mode,
                      int32_t renderParam, uint32_t extraFlags)
{
    // The crossfade switch is kept out of the public call; only the nested key draw turns it off.
    return DrawIcon(set, icon, x, y, depth, renderLayer, colour, draw, transform, mode, renderParam, extraFlags, true);
}

void DrawPadMiniImage(int32_t index, float x, float y, float depth, int32_t renderLayer, uint32_t colour)
{
    if (index < 0 || index > 3)
        return;
    const cons_Base& set = GetResidentImageSet();
    int32_t base = 0, mark = 0, found = 0;
    char name[32];
    // The number is one above the index because 0 names the shared base image: index 2 draws
    // "ps3_mini_3.hip" over it.
    std::snprintf(name, sizeof name, "ps3_mini_%d.hip", index + 1);
    set.FindResidentImage(&base, "ps3_mini_0.hip", &found);
    set.FindResidentImage(&mark, name, &found);
    // Both images share position, depth and layer, so keep the base as the first of the two calls.
    DrawImageScaled(base, x, y, depth, colour, 1, renderLayer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
    DrawImageScaled(mark, x, y, depth, colour, 2, renderLayer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
}

int SubmitSpriteLists(const SpriteListRequest& request, const RC_SpriteListVertex* vertices, int32_t count,
                      bool alt)
{
    // Works on a copy, so the caller's request keeps its own vertices and count.
    SpriteListRequest part = request;
    int32_t done = 0;
    int result = 0;
    // The test stands at the end so that a count of 0 still makes one request. A negative count
    // also makes a single one, with its vertex count set to 0.
    do {
        // The limit works out to 5460, so 12000 vertices go out as 5460, 5460 and 1080. As the
        // limit is a multiple of 4, no quad is split, provided the vertices come in whole quads.
        const int32_t n = count - done < kMaxSpriteListVertices ? count - done : kMaxSpriteListVertices;
        part.vertices = vertices ? vertices + done : nullptr;
        part.vertexCount = uint32_t(n > 0 ? n : 0);
        // Each list overwrites the previous answer, so the returned value says nothing about
        // earlier lists.
        result = alt ? DrawSpriteList3D(part) : DrawSpriteList(part);
        done += n;
    } while (done < count);
    return result;
}

RC_SpriteListVertex* GetSharedVertexArray()
{
    // One array for all users: a new writer starts again at the first entry, so finish one run of
    // quads before starting the next.
    static RC_SpriteListVertex vertices[kMaxSpriteListVertices];
    return vertices;
}

void SpriteQuadWriter::AddQuad(float left, float right, float top, float bottom, float uLeft, float uRight, float vTop,
                               float vBottom, uint32_t colour)
{
    // Makes room before writing. At 5456 vertices four more just fit; at 5460 the full array is
    // sent first and the new quad starts the next list, so quads stay in the order they were
    // added.
    if (m_count + 4 > kMaxSpriteListVertices) {
        m_last = SubmitSpriteLists(m_request, GetSharedVertexArray(), m_count, m_alt);
        ++m_submitted;
        m_count = 0;
    }
    AppendQuad(GetSharedVertexArray(), &m_count, left, right, top, bottom, uLeft, uRight, vTop, vBottom, colour);
}

// Nothing sends the remaining quads when the writer goes out of scope, so this call is required.
// The writer holds the request by reference, so the request must still exist here.
int SpriteQuadWriter::Finish()
{
    // Reached when Finish is called again with no new quads: it repeats the last answer instead of
    // submitting an empty list.
    if (m_count == 0 && m_submitted > 0)
        return m_last;
    m_last = SubmitSpriteLists(m_request, GetSharedVertexArray(), m_count, m_alt);
    ++m_submitted;
    // Leaves the writer ready for further quads, which would then need another Finish.
    m_count = 0;
    return m_last;
}
