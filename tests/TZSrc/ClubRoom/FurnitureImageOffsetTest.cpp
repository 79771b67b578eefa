// Where furniture images sit against their anchor, and the footprint images of a piece
// being placed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TZSrc/ClubRoom/FurnitureImageOffset.h"

namespace {

// x, y and scale are the expected changes from the starting values, not final positions.
struct OffsetCase {
    int32_t width, height, kind;
    bool preview;
    float x, y, scale;
};

// The case records are printed by their fields: GoogleTest's fallback prints a record's
// bytes, its padding too, which nothing ever set.
void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height << " kind " << c.kind << (c.preview ? " preview" : "");
}

class ImageOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ImageOffsets, OffsetBySizeKindAndPreview)
{
    const OffsetCase& c = GetParam();
    // The starting values are not zero, so a function that overwrote them instead of adding to
    // them would fail. A 64 x 128 piece of kind 2, for example, has to move from (100, 200) to
    // (78, 212).
    float x = 100.0f;
    float y = 200.0f;
    float scale = 1.0f;
    AdjustFurnitureImageOffset(&x, &y, &scale, c.width, c.height, c.kind, c.preview);
    EXPECT_FLOAT_EQ(x - 100.0f, c.x);
    EXPECT_FLOAT_EQ(y - 200.0f, c.y);
    // The scale is changed by adding as well: -0.1 takes 1.0 to 0.9.
    EXPECT_FLOAT_EQ(scale - 1.0f, c.scale);
}

// Where a value is written as a sum, the second term recurs with the kind: -26 in x for kinds 0
// and 1 in the preview, and -14 in x with +15 in y for kind 5. So 512 x 512 of kind 5 moves by
// (-58, -83). The three 128 x 128 floor cases show that the kind matters at equal size, giving y
// 71, 79 and 71.
INSTANTIATE_TEST_SUITE_P(
    FurnitureImageOffset, ImageOffsets,
    ::testing::Values(
        // Wall pieces.
        OffsetCase{64, 128, 2, false, -22, 12, 0}, OffsetCase{64, 256, 2, false, -22, 52, 0},
        OffsetCase{32, 32, 2, true, 74, 72, 0}, OffsetCase{64, 64, 2, true, 62, 84, 0},
        OffsetCase{64, 256, 2, true, 62, 52, 0}, OffsetCase{128, 128, 2, true, 42, 76, 0},
        OffsetCase{128, 512, 2, true, 42, 0, 0}, OffsetCase{256, 64, 2, true, 2, 64, 0},
        OffsetCase{512, 128, 2, true, -22, 12, 0},
        // Wall kinds.
        OffsetCase{256, 256, 4, false, 0, 0, 0}, OffsetCase{256, 256, 4, true, 12, -9, -0.1f},
        // Floor pieces in the room.
        OffsetCase{128, 64, 0, false, 0, 92, 0}, OffsetCase{64, 128, 0, false, 0, 61, 0},
        OffsetCase{256, 128, 0, false, 0, 85, 0}, OffsetCase{128, 128, 0, false, 0, 71, 0},
        OffsetCase{512, 256, 0, false, 0, 64, 0}, OffsetCase{32, 256, 0, false, 0, 48, 0},
        OffsetCase{256, 512, 0, false, 2, 12, 0}, OffsetCase{128, 512, 0, false, 0, 0, 0},
        OffsetCase{128, 128, 1, false, 0, 79, 0}, OffsetCase{128, 128, 3, false, 1, 71, 0},
        // Floor pieces in the storage preview and the shop.
        OffsetCase{64, 128, 0, true, 85 - 26, 96, 0}, OffsetCase{64, 64, 0, true, 85 - 26, 92, 0},
        OffsetCase{128, 64, 1, true, 64 - 26, 112, 0}, OffsetCase{256, 512, 0, true, 24 - 26, -42, 0},
        OffsetCase{512, 512, 5, true, -44 - 14, -98 + 15, -0.08f}, OffsetCase{32, 64, 5, true, -14, 92 + 15, -0.08f}));

// The expected image name and anchor steps for a footprint, with the offsets of the image.
struct PreviewCase {
    int32_t width, depth;
    bool valid;
    const char* name;
    int32_t stepA, stepB;
    float x, y;
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class PreviewImages : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewImages, NameAnchorAndOffsetOfAFootprint)
{
    const PreviewCase& c = GetParam();
    FloorPreviewImage image;
    // Stops the test on a refusal, since the fields compared below are only meaningful once the
    // image has been filled in.
    ASSERT_TRUE(GetFloorPreviewImage(c.width, c.depth, c.valid, &image));
    // Made a string so that the text is compared and not the address.
    EXPECT_EQ(std::string(image.name), c.name);
    EXPECT_EQ(image.anchorStepA, c.stepA);
    EXPECT_EQ(image.anchorStepB, c.stepB);
    EXPECT_FLOAT_EQ(image.offsetX, c.x);
    EXPECT_FLOAT_EQ(image.offsetY, c.y);
}

// The file names put the depth first, so width 3 and depth 1 is "1x3", and they end in 00 for a
// valid place and 01 otherwise. Each anchor step is the side rounded down to an even number: 1
// gives 0, 2 and 3 give 2, 4 gives 4. Width feeds step A and depth step B, as in 4 x 2 giving 4
// and 2.
INSTANTIATE_TEST_SUITE_P(
    FurnitureImageOffset, PreviewImages,
    ::testing::Values(PreviewCase{3, 1, true, "ClubRoom_FloorGridPreview1x3_00.hip", 2, 0, 33, 26},
                      PreviewCase{1, 3, false, "ClubRoom_FloorGridPreview3x1_01.hip", 0, 2, 33 + 64, 26},
                      PreviewCase{1, 1, true, "ClubRoom_FloorGridPreview1x1_00.hip", 0, 0, 0, 42},
                      PreviewCase{2, 3, true, "ClubRoom_FloorGridPreview3x2_00.hip", 2, 2, -14 + 32, 2},
                      PreviewCase{4, 4, false, "ClubRoom_FloorGridPreview4x4_01.hip", 4, 4, 0, -36},
                      PreviewCase{4, 2, true, "ClubRoom_FloorGridPreview2x4_00.hip", 4, 2, 0, 0}));

TEST(FurnitureImageOffset, NoFootprintNoPreviewAndTheCellStep)
{
    FloorPreviewImage image;
    EXPECT_FALSE(GetFloorPreviewImage(0, 0, true, &image));
    // One side of zero is enough to refuse; it need not be both.
    EXPECT_FALSE(GetFloorPreviewImage(2, 0, true, &image));
    // The factors are 3 - 1 = 2 across and 3 + 1 = 4 down, giving -0.66 and 0.48.
    const PreviewCellOffset o = CellOffset(3, 1);
    EXPECT_FLOAT_EQ(o.x, 2.0f * -0.33f);
    EXPECT_FLOAT_EQ(o.y, 4.0f * 0.12f);
}

} // namespace
