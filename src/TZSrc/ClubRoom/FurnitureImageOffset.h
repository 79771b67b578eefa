#pragma once
// Where a furniture image sits against its anchor, shared by the room's furniture, the
// storage preview and the shop; and the footprint image of a piece being placed.
#include <cstdint>

// Adds the image's offset to (x, y) by its pixel size (32 to 512) and the furniture kind
// (1 "P", 2 "D", 3 "G", 4 "W", others "F"); `preview` is set for the storage preview and
// the shop, which also change the scale adjustment for some kinds.
void AdjustFurnitureImageOffset(float* x, float* y, float* scaleAdjustment, int32_t width, int32_t height,
                                int32_t kind, bool preview);

// The small screen step of a cell inside a preview: ((dx - dy) x -0.33, (dx + dy) x 0.12).
struct PreviewCellOffset {
    float x = 0.0f;
    float y = 0.0f;
};
PreviewCellOffset CellOffset(int32_t dx, int32_t dy);

// The footprint image of a floor piece: "ClubRoom_FloorGridPreview<l>x<e>_<00 valid, 01 not>.hip"
// with the footprint's depth first, its anchor step and its pixel offset. A piece without a
// footprint has no image.
struct FloorPreviewImage {
    char name[64] = {};
    int32_t anchorStepA = 0; // (e / 2) x 2
    int32_t anchorStepB = 0; // (l / 2) x 2
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};
bool GetFloorPreviewImage(int32_t width, int32_t depth, bool valid, FloorPreviewImage* out);
