/*
 * Works out pixel offsets for furniture images from fixed tables keyed by image size, kind and
 * preview flag. AdjustFurnitureImageOffset adds its result to the caller's values, taking wall and
 * floor bases from two helpers. GetFloorPreviewImage names the footprint image and looks up its
 * offset by cell size. Nothing is kept between calls.
 */
#include "TZSrc/ClubRoom/FurnitureImageOffset.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Offset {
    float x;
    float y;
};

Offset WallPieceOffset(int32_t w, int32_t h, bool preview)
{
    // In the room only the height matters. The preview goes by width first and falls back to this
    // base for some sizes.
    const float base = h == 128 ? 12.0f : h == 256 ? 52.0f : 0.0f;
    if (!preview)
        return {-22.0f, base};
    switch (w) {
    case 32: return {74.0f, 72.0f};
    case 64: return {62.0f, h == 64 ? 84.0f : h == 128 ? 72.0f : base};
    case 128: return {42.0f, h == 128 ? 76.0f : h == 256 ? 36.0f : 0.0f};
    case 256: return {2.0f, 64.0f};
    default: return {-22.0f, base};
    }
}

Offset FloorPieceBase(int32_t w, int32_t h)
{
    switch (h) {
    case 64: return {0.0f, 92.0f};
    case 128: return {0.0f, w == 64 ? 61.0f : w == 256 ? 85.0f : 71.0f};
    case 256: return {0.0f, w == 64 ? 54.0f : w == 128 ? 28.0f : w == 256 ? 42.0f : w == 512 ? 64.0f : 48.0f};
    case 512: return w == 256 ? Offset{2.0f, 12.0f} : Offset{0.0f, 0.0f};
    default: return {0.0f, 0.0f};
    }
}

// The preview's own y for an image height, or the base when the width names none.
float PreviewY(float base, int32_t h, int32_t h1, float y1, int32_t h2, float y2, int32_t h3 = 0, float y3 = 0.0f)
{
    if (h == h1)
        return y1;
    if (h == h2)
        return y2;
    // An h3 of 0 means the caller has no third height.
    if (h3 != 0 && h == h3)
        return y3;
    return base;
}

} // namespace

// Example: kind 5, 128 x 128, in the preview. The base (0, 71) becomes (64, 96), then the kind's
// own shift makes it (50, 111) with a scale change of -0.08.
void AdjustFurnitureImageOffset(float* x, float* y, float* scaleAdjustment, int32_t width, int32_t height,
                                int32_t kind, bool preview)
{
    Offset o{};
    float scale = 0.0f;
    if (kind == 2) {
        o = WallPieceOffset(width, height, preview);
    } else if (kind == 4) {
        if (preview) {
            o = {12.0f, -9.0f};
            scale = -0.1f;
        }
    } else {
        o = FloorPieceBase(width, height);
        if (kind == 1)
            o.y += 8.0f;
        if (kind == 3)
            o.x += 1.0f;
        // The preview replaces values instead of adding to them: for the listed widths the x shift
        // of kind 3 is lost, and the y shift of kind 1 survives only where PreviewY returns the
        // base.
        if (preview) {
            switch (width) {
            case 64:
                o.x = 85.0f;
                o.y = PreviewY(o.y, height, 128, 96.0f, 256, 56.0f);
                break;
            case 128:
                o.x = 64.0f;
                o.y = PreviewY(o.y, height, 64, 112.0f, 128, 96.0f, 256, 24.0f);
                break;
            case 256:
                o.x = 24.0f;
                o.y = PreviewY(o.y, height, 128, 96.0f, 256, 26.0f, 512, -42.0f);
                break;
            case 512:
                o.x = -44.0f;
                o.y = PreviewY(o.y, height, 256, 32.0f, 512, -98.0f);
                break;
            default: break;
            }
            if (kind == 5) {
                scale = -0.08f;
                o.x -= 14.0f;
                o.y += 15.0f;
            } else {
                o.x -= 26.0f;
            }
        }
    }
    *x += o.x;
    *y += o.y;
    // Callers without a scale to adjust may pass null.
    if (scaleAdjustment != nullptr)
        *scaleAdjustment += scale;
}

PreviewCellOffset CellOffset(int32_t dx, int32_t dy)
{
    return {float(dx - dy) * -0.33f, float(dx + dy) * 0.12f};
}

// When it returns false, out is left untouched.
bool GetFloorPreviewImage(int32_t width, int32_t depth, bool valid, FloorPreviewImage* out)
{
    if (width <= 0 || depth <= 0)
        return false;
    FloorPreviewImage image;
    // Named depth first: an unturned 3 x 1 piece shows "1x3", turned (1 x 3) "3x1".
    const int32_t l = depth;
    const int32_t e = width;
    std::snprintf(image.name, sizeof(image.name), "ClubRoom_FloorGridPreview%dx%d_%02d.hip", l, e, valid ? 0 : 1);
    // Integer division rounds down to an even step: 1 gives 0, 3 gives 2, 4 gives 4.
    image.anchorStepA = (e / 2) * 2;
    image.anchorStepB = (l / 2) * 2;
    // Rows are keyed by the longer side, then the shorter, so both turns of a piece share one. A
    // size without a row keeps offset 0.
    const int32_t t = std::max(width, depth);
    const int32_t o = std::min(width, depth);
    struct Row {
        int32_t t, o;
        float v, u;
    };
    static constexpr Row kRows[] = {{1, 1, 0, 42},  {2, 1, 49, 18}, {2, 2, 0, -5}, {3, 1, 33, 26}, {3, 2, -14, 2},
                                    {3, 3, 0, 10},  {4, 1, 0, 0},   {4, 3, 49, -14}, {4, 4, 0, -36}};
    for (const Row& r : kRows)
        if (r.t == t && r.o == o) {
            image.offsetX = r.v;
            image.offsetY = r.u;
        }
    // The side shift for the narrow turn: 3 x 1 has x 33, and 1 x 3 has 33 + 64 = 97; 1 x 2 has 49
    // + 32 = 81.
    if (width < depth)
        image.offsetX += t == 3 && o == 1 ? 64.0f : 32.0f;
    *out = image;
    return true;
}
