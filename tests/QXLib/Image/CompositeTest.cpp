// Composite images: 32-bit HIP parts painted by queued commands in copy, copy-without-
// clear-runs and blend modes.
#include "ImageTestSupport.h"

#include "QXLib/Image/QX_CTexture_CmpHIP.h"
#include "formats2d/CompositeDescription.h"
#include "formats2d/HipWriter.h"

using namespace image_test;
using formats2d_tools::HipEncoding;
using formats2d_tools::HipImage;

namespace {

// Builds a 32-bit HIP file in memory from `argb`, taken row by row. A function that returns a
// value cannot use ASSERT, so a failed write is only recorded and the test goes on with whatever
// `file` then holds.
std::vector<uint8_t> Part(int32_t w, int32_t h, std::vector<uint32_t> argb, HipEncoding encoding)
{
    HipImage image;
    image.pixelFormat = 16;
    image.width = w;
    image.height = h;
    image.values = std::move(argb);
    std::vector<uint8_t> file;
    EXPECT_TRUE(formats2d_tools::WriteHip(image, encoding, file, nullptr));
    return file;
}

// A composite over one part, painted once onto `surface` (W wide).
void PaintOnce(const std::vector<uint8_t>& part, int32_t x, int32_t y, uint32_t blend, std::vector<uint32_t>& surface,
               int32_t W)
{
    // `part` stays valid until Decode has returned, even when a caller passes a temporary. The
    // ASSERTs leave only this helper: after a failure the caller still compares its surface, which
    // then shows up as unpainted.
    QX_CTexture_CmpHIP composite;
    composite.Allocate(1, 1);
    ASSERT_EQ(composite.AddPart(part.data(), nullptr, uint32_t(part.size())), 1);
    ASSERT_EQ(composite.AddCommand(0, x, y, blend), 1);
    // The height follows from the texel count, so `surface` must consist of whole rows: 8 texels
    // at W = 4 give H = 2. Decode takes the pitch in bytes, hence W * 4.
    const int32_t H = int32_t(surface.size()) / W;
    ASSERT_EQ(composite.Decode(surface.data(), W, H, W * 4, 0), 1);
}

// One uniform part painted over a uniform surface. `before` fills the surface and `after` is
// expected under the part only; colours are 0xAARRGGBB. `what` also becomes the test name, so it
// has to be unique.
struct RunCase {
    const char* what;
    uint32_t colour;
    uint32_t blend;
    uint32_t before;
    uint32_t after;
};

// Lets GoogleTest print the description of a failing case instead of the bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }

class CompositeRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(CompositeRun, PaintsByTheBlendMode)
{
    const RunCase c = GetParam();
    for (HipEncoding encoding : {HipEncoding::RunLength, HipEncoding::Raw}) {
        // Only alphas 1 to 254 under a non-zero blend are skipped for raw parts. Alphas 0 and 255,
        // and anything in copy mode, must give the same result in both encodings.
        if (encoding == HipEncoding::Raw && c.blend != 0 && (c.colour >> 24) != 0 && (c.colour >> 24) != 255)
            continue;   // raw parts blend by their own formula, mode 17 included (tested below)
        // The 2 x 1 part at (1, 1) covers indices 1 * 4 + 1 = 5 and 6 of the 4 x 2 surface. Index
        // 4 is its left neighbour and index 1 the texel above, so a wrong offset shows there.
        std::vector<uint32_t> surface(4 * 2, c.before);
        PaintOnce(Part(2, 1, {c.colour, c.colour}, encoding), 1, 1, c.blend, surface, 4);
        EXPECT_EQ(surface[5], c.after) << int(encoding);
        EXPECT_EQ(surface[6], c.after) << int(encoding);
        EXPECT_EQ(surface[4], c.before);
        EXPECT_EQ(surface[1], c.before);
    }
}

// In mode 17 a half-transparent run replaces the surface, alpha included, where mode 5 would mix
// it. The last case does mix: the alphas add up to 128 + 100 = 228 (0xE4), and each white channel
// gives 255 * 128 / 255 = 128 (0x80), to which black adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, CompositeRun,
    ::testing::Values(RunCase{"opaque run in blend mode copies", 0xFF123456u, 5, 0x80808080u, 0xFF123456u},
                      RunCase{"clear run in blend mode leaves", 0x00123456u, 5, 0x80808080u, 0x80808080u},
                      RunCase{"clear run in mode 17 leaves", 0x00123456u, 17, 0x80808080u, 0x80808080u},
                      RunCase{"half run in mode 17 copies", 0x40123456u, 17, 0x80808080u, 0x40123456u},
                      RunCase{"clear run in copy mode overwrites", 0x00123456u, 0, 0x80808080u, 0x00123456u},
                      RunCase{"white at 128 over black at 100", 0x80FFFFFFu, 5, 0x64000000u, 0xE4808080u}),
    [](const testing::TestParamInfo<RunCase>& testInfo) {
        // GoogleTest accepts only letters, digits and underscores here, and the results must
        // differ from each other. The cast matters because isalnum is undefined for negative char
        // values.
        std::string name = testInfo.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Composite, RawPartsBlendInSinglePrecisionWeights)
{
    // Source alpha 128: t = 128 / 255 and u = 1 - t as floats; channels trunc(trunc(s t) + d u).
    std::vector<uint32_t> surface(1, 0x400A141Eu);   // A 64, R 10, G 20, B 30
    // Red is trunc(200 * 128 / 255) = 100 plus 10 * 127 / 255 = 4.98, truncated to 104. Green is
    // 50 + 9.96, so 59, and blue 25 + 14.94, so 39. Rounding would give 105, 60 and 40. Alpha is a
    // plain sum, 128 + 64 = 192.
    PaintOnce(Part(1, 1, {0x80C86432u}, HipEncoding::Raw), 0, 0, 5, surface, 1);   // 128, 200, 100, 50
    EXPECT_EQ(surface[0], 0xC0683B27u);   // A 192, R 104, G 59, B 39

    // With alpha 0, t is 0 and u is 1, so the formula returns the old texel. The source is white,
    // so any copying in mode 17 would be visible.
    std::vector<uint32_t> clear(1, 0x400A141Eu);
    PaintOnce(Part(1, 1, {0x00FFFFFFu}, HipEncoding::Raw), 0, 0, 17, clear, 1);
    EXPECT_EQ(clear[0], 0x400A141Eu);   // nothing added, colours unchanged
}

TEST(Composite, FullWidthRunLengthBackgroundStartsAtTheFirstTexel)
{
    // The part is exactly as wide as the surface. Placed by its position it would begin in row 1;
    // instead its 8 texels must fill indices 0 to 7, and index 8, the start of row 2, must keep
    // its old value.
    std::vector<uint32_t> argb(4 * 2);
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000u | uint32_t(i);
    std::vector<uint32_t> surface(4 * 3, 0x11111111u);
    PaintOnce(Part(4, 2, argb, HipEncoding::RunLength), 2, 1, 0, surface, 4);   // the position is not used
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(surface[i], argb[i]);
    EXPECT_EQ(surface[8], 0x11111111u);
}

TEST(Composite, PartsAreClippedToTheSurfaceOnEverySide)
{
    // Texels are numbered 1 to 9 to show which ones survive. At (-1, -2) columns 1 and 2 of row 2
    // remain, numbers 8 and 9, and land at indices 0 and 1. At (3, 3) only number 1 remains, at
    // index 15. All are opaque, so mode 5 stores them unchanged in either encoding.
    std::vector<uint32_t> argb(3 * 3);
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000u | uint32_t(i + 1);
    for (HipEncoding encoding : {HipEncoding::RunLength, HipEncoding::Raw}) {
        std::vector<uint32_t> surface(4 * 4, 0);
        QX_CTexture_CmpHIP composite;
        // Allocate takes the number of parts first and the number of commands second; one part is
        // painted twice here.
        composite.Allocate(1, 2);
        const std::vector<uint8_t> part = Part(3, 3, argb, encoding);
        ASSERT_EQ(composite.AddPart(part.data(), nullptr, uint32_t(part.size())), 1);
        composite.AddCommand(0, -1, -2, 5);   // only the bottom-right 2 x 1 is visible
        composite.AddCommand(0, 3, 3, 5);     // only the top-left texel is visible
        composite.Decode(surface.data(), 4, 4, 16, 0);
        const std::vector<uint32_t> want{0xFF000008u, 0xFF000009u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0xFF000001u};
        EXPECT_EQ(surface, want) << int(encoding);
    }
}

TEST(Composite, QueueCapacityPartsAndRepaint)
{
    const std::vector<uint8_t> red = Part(1, 1, {0xFFFF0000u}, HipEncoding::RunLength);
    QX_CTexture_CmpHIP composite;
    ASSERT_EQ(composite.Allocate(2, 2), 1);
    int32_t index = -1;
    EXPECT_EQ(composite.AddPart(red.data(), &index, uint32_t(red.size())), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(composite.AddPart(red.data(), &index, uint32_t(red.size())), 1);
    EXPECT_EQ(composite.AddPart(red.data(), &index, uint32_t(red.size())), 0);   // all parts bound
    EXPECT_EQ(composite.AddCommand(0, 0, 0, 0), 1);
    EXPECT_EQ(composite.m_changed, 1);
    // The unknown index still uses up a queue slot, which is why the next command is refused
    // although it names a bound part.
    EXPECT_EQ(composite.AddCommand(7, 0, 0, 0), 1);   // any index is queued, but not painted
    EXPECT_EQ(composite.AddCommand(1, 0, 0, 0), 0);   // queue full

    std::vector<uint32_t> surface(2, 0);
    // Decode drops the command it could not paint together with the one it painted, and resets
    // m_changed. Commands must therefore be queued again before every repaint.
    composite.Decode(surface.data(), 2, 1, 8, 0);
    EXPECT_EQ(surface, (std::vector<uint32_t>{0xFFFF0000u, 0}));
    EXPECT_EQ(composite.m_changed, 0);
    EXPECT_EQ(composite.GetCommandCount(), 0u);

    std::vector<uint32_t> again(2, 0x12345678u);
    composite.Decode(again.data(), 2, 1, 8, 0);   // the queue was consumed
    EXPECT_EQ(again, std::vector<uint32_t>(2, 0x12345678u));
}

TEST(Composite, OnlyThirtyTwoBitRawOrRunLengthPartsArePainted)
{
    HipImage indexed;
    indexed.pixelFormat = 1;
    indexed.width = indexed.height = 1;
    indexed.values = {9};
    std::vector<uint8_t> eightBit, lz;
    ASSERT_TRUE(formats2d_tools::WriteHip(indexed, HipEncoding::Raw, eightBit, nullptr));
    lz = Part(1, 1, {0xFF00FF00u}, HipEncoding::Lz);
    // PaintOnce asserts that AddPart and Decode return 1, so these parts are accepted and then
    // passed over while painting. The return value does not tell a caller that nothing was drawn.
    // Copy mode is used because any painted texel would replace the surface.
    for (const std::vector<uint8_t>* part : {&eightBit, &lz}) {
        std::vector<uint32_t> surface(1, 0x5A5A5A5Au);
        PaintOnce(*part, 0, 0, 0, surface, 1);
        EXPECT_EQ(surface[0], 0x5A5A5A5Au);
    }
}

TEST(Composite, RefusedPartIsNotCountedAndReportsSizes)
{
    ReportLog log;
    // Without its last byte the single raw pixel is incomplete, so AddPart must refuse the part
    // and leave the count at 0.
    std::vector<uint8_t> broken = Part(1, 1, {1}, HipEncoding::Raw);
    broken.pop_back();
    QX_CTexture_CmpHIP composite;
    composite.Allocate(1, 1);
    EXPECT_EQ(composite.AddPart(broken.data(), nullptr, uint32_t(broken.size())), 0);
    EXPECT_EQ(composite.GetPartCount(), 0);
    composite.SetFormat(32);
    composite.SetWidth(64);
    composite.SetHeight(32);
    EXPECT_EQ(composite.GetFormat(), 32u);
    EXPECT_EQ(composite.GetWidth(), 64);
    EXPECT_EQ(composite.GetImageHeight(), 32);
    // Binding null succeeds here, whereas QX_CTexture_DDS returns 0 for it. The reported format
    // and size are simply those given to the setters.
    EXPECT_EQ(composite.Bind(nullptr), 1);
    EXPECT_EQ(composite.GetData(), nullptr);
}

TEST(CompositeDescription, DescriptionRoundTripsAndPaintsLikeTheTexture)
{
    formats2d_tools::CompositeDescription description;
    description.width = 3;
    description.height = 2;
    description.parts = {"a.hip", "b.hip"};
    description.paints = {{0, 0, 0, 0}, {1, 1, 1, 5}};
    formats2d_tools::CompositeDescription parsed;
    std::string error;
    ASSERT_TRUE(formats2d_tools::ParseCompositeDescription(FormatCompositeDescription(description), parsed, &error))
        << error;
    EXPECT_EQ(parsed.parts, description.parts);
    ASSERT_EQ(parsed.paints.size(), 2u);
    EXPECT_EQ(parsed.paints[1].blend, 5u);

    // The files must be in the order of `parts`, because a paint names its part by index. The blue
    // part covers the 3 x 2 image, then the red texel goes to (1, 1), which is texel 1 * 3 + 1 = 4
    // and so byte 16 of the RGBA output.
    const std::vector<std::vector<uint8_t>> files{Part(3, 2, std::vector<uint32_t>(6, 0xFF0000FFu), HipEncoding::Raw),
                                                  Part(1, 1, {0xFFFF0000u}, HipEncoding::RunLength)};
    formats2d_tools::RgbaImage out;
    ASSERT_TRUE(formats2d_tools::PaintComposite(parsed, files, out, &error)) << error;
    ASSERT_EQ(out.rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(std::vector<uint8_t>(out.rgba.begin(), out.rgba.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(out.rgba.begin() + 16, out.rgba.begin() + 20),
              (std::vector<uint8_t>{255, 0, 0, 255}));

    // A description without a size line is refused. In the second text the paint line is at fault,
    // and the error counts lines from 1.
    EXPECT_FALSE(formats2d_tools::ParseCompositeDescription("part a.hip\n", parsed, &error));
    EXPECT_FALSE(formats2d_tools::ParseCompositeDescription("size 1 1\npaint x\n", parsed, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
}

} // namespace
