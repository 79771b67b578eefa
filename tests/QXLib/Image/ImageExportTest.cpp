// The tools' conversion of HIP images to RGBA pictures for inspection.
#include "ImageTestSupport.h"

#include "formats2d/HipWriter.h"
#include "formats2d/ImageExport.h"

using namespace formats2d_tools;

namespace {

// Writes small HIP images in memory, converts them with HipToRgba and compares the resulting
// bytes, which are ordered red, green, blue, alpha. The cases cover 32-bit colour, grey with
// alpha, and indexed pixels whose colours come from a palette passed in, from the file's own
// palette, or from the index itself, in that order of preference.
std::vector<uint8_t> Write(const HipImage& image)
{
    std::vector<uint8_t> file;
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(WriteHip(image, HipEncoding::RunLength, file, nullptr));
    return file;
}

TEST(ImageExport, EveryDepthBecomesRgba)
{
    HipImage colour;
    colour.width = 2;
    colour.height = 1;
    // Values are ARGB words: 0x80102030 is alpha 0x80, red 0x10, green 0x20 and blue 0x30, so
    // alpha moves to the last byte.
    colour.values = {0x80102030u, 0xFFFFFFFFu};
    RgbaImage out;
    ASSERT_TRUE(HipToRgba(Write(colour), nullptr, out, nullptr));
    EXPECT_EQ(out.rgba, (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x80, 255, 255, 255, 255}));

    HipImage grey;
    grey.pixelFormat = 4;
    grey.width = 1;
    grey.height = 1;
    grey.values = {0x7F40};   // alpha 0x7F, luminance 0x40
    ASSERT_TRUE(HipToRgba(Write(grey), nullptr, out, nullptr));
    EXPECT_EQ(out.rgba, (std::vector<uint8_t>{0x40, 0x40, 0x40, 0x7F}));

    HipImage indexed;
    indexed.pixelFormat = 1;
    indexed.width = 2;
    indexed.height = 1;
    indexed.values = {1, 0};
    indexed.palette = {0xFF000000u, 0xFFFF8000u};
    const std::vector<uint8_t> file = Write(indexed);
    ASSERT_TRUE(HipToRgba(file, nullptr, out, nullptr));   // its own palette block
    EXPECT_EQ(out.rgba, (std::vector<uint8_t>{255, 128, 0, 255, 0, 0, 0, 255}));
    // A palette passed in wins over the file's own block: index 1 now gives green 0xFF00FF00 and
    // index 0 blue 0xFF0000FF.
    const std::vector<uint8_t> other = WritePalette({0xFF0000FFu, 0xFF00FF00u});
    ASSERT_TRUE(HipToRgba(file, &other, out, nullptr));
    EXPECT_EQ(out.rgba, (std::vector<uint8_t>{0, 255, 0, 255, 0, 0, 255, 255}));
    indexed.palette.clear();
    ASSERT_TRUE(HipToRgba(Write(indexed), nullptr, out, nullptr));   // no palette: grey levels
    EXPECT_EQ(out.rgba, (std::vector<uint8_t>{1, 1, 1, 255, 0, 0, 0, 255}));
}

TEST(ImageExport, UnreadableFilesAreRefused)
{
    image_test::ReportLog log;
    RgbaImage out;
    std::string error;
    EXPECT_FALSE(HipToRgba({}, nullptr, out, &error));
    // The magic is right, but five bytes cannot hold the 32-byte header.
    EXPECT_FALSE(HipToRgba({'H', 'I', 'P', 0, 1}, nullptr, out, &error));
    EXPECT_NE(error.find("not a readable HIP file"), std::string::npos);
}

} // namespace
