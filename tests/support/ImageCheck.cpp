/*
 * Turns an image comparison into a gtest result and leaves PNG files behind when it fails.
 * MatchesReference reads a stored PNG and hands it to ImagesMatch, which on a mismatch asks for a
 * file number, then the current test's folder, then the difference picture, and puts all of it in
 * the failure text. Pixels are held as B, G, R, A bytes, row after row without padding, while
 * colours passed as one word are ARGB. The only state kept between calls is the mismatch counter,
 * which starts again when the running test's name changes.
 */
#include "support/ImageCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// "Suite.Test", with the '/' of parameterised names made harmless for a folder name.
std::string CurrentTestName()
{
    // There is no current test outside a running one, for example in a suite's set-up, hence the
    // fallback name. With the '/' kept, "Sizes/Draw.Works/3" would become nested folders; it
    // becomes "Sizes_Draw.Works_3".
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// Mismatches seen so far in the current test: the first one's files carry no number.
int NextMismatchNumber()
{
    static std::string test;
    static int count = 0;
    const std::string now = CurrentTestName();
    // A new test is noticed by its name alone, so nothing has to reset the counter between tests.
    if (now != test) {
        test = now;
        count = 0;
    }
    return ++count;
}

// The picture has the expected image's size: pixels the actual image lacks come out red, and those
// it has beyond that size are not shown.
plat::gpu::Image Difference(const plat::gpu::Image& actual, const plat::gpu::Image& expected, uint32_t tolerance)
{
    plat::gpu::Image out = SolidImage(expected.width, expected.height, 0xFF000000u);
    for (uint32_t y = 0; y < out.height; ++y)
        for (uint32_t x = 0; x < out.width; ++x) {
            const uint32_t a = actual.Pixel(x, y), e = expected.Pixel(x, y);
            uint32_t worst = 0;
            // Takes the four channels a byte at a time and keeps the largest distance. The
            // subtraction is signed because either side may be larger: 0x7D against 0x80 gives -3,
            // so 3, which is over a tolerance of 2.
            for (int shift = 0; shift < 32; shift += 8) {
                const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((e >> shift) & 0xFF);
                worst = std::max(worst, uint32_t(d < 0 ? -d : d));
            }
            if (worst > tolerance || x >= actual.width || y >= actual.height) {
                out.SetPixel(x, y, 0xFFFF0000u);
            } else {
                // Dividing the sum of three channels by 6 instead of 3 halves the mean: white
                // gives 765 / 6 = 127, so the background stays dark behind the red.
                const uint32_t grey = (((e >> 16) & 0xFF) + ((e >> 8) & 0xFF) + (e & 0xFF)) / 6;
                out.SetPixel(x, y, 0xFF000000u | grey << 16 | grey << 8 | grey);
            }
        }
    return out;
}

} // namespace

fs::path ArtifactFolder()
{
    fs::path dir;
    // A variable that is set but empty counts as unset.
    if (const char* root = std::getenv("FERROLUNE_TEST_ARTIFACTS"); root && *root)
        dir = fs::path(root) / CurrentTestName();
    else   // several checkouts may run the same test at once
        dir = fs::temp_directory_path() / "ferrolune-test-artifacts" /
              (CurrentTestName() + "-" + std::to_string(::getpid()));
    // With the error code the call does not throw; a folder that could not be made shows up later,
    // when writing a PNG into it fails.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

plat::gpu::Image SolidImage(uint32_t width, uint32_t height, uint32_t argb)
{
    plat::gpu::Image image;
    image.width = width;
    image.height = height;
    image.bgra.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < image.bgra.size(); i += 4) {
        // The lowest byte of the word goes first: 0xFFFF0000, opaque red, is stored as 00 00 FF
        // FF.
        image.bgra[i] = uint8_t(argb);
        image.bgra[i + 1] = uint8_t(argb >> 8);
        image.bgra[i + 2] = uint8_t(argb >> 16);
        image.bgra[i + 3] = uint8_t(argb >> 24);
    }
    return image;
}

::testing::AssertionResult ImagesMatch(const plat::gpu::Image& actual, const plat::gpu::Image& expected,
                                       uint32_t tolerance)
{
    const plat::gpu::ImageDiff diff = plat::gpu::CompareImages(actual, expected, tolerance, 0);
    if (diff.match)
        return ::testing::AssertionSuccess();

    std::ostringstream why;
    if (!diff.sameSize)
        why << "the image is " << actual.width << " x " << actual.height << ", expected " << expected.width << " x "
            << expected.height;
    else
        why << diff.differing << " pixels differ by more than " << tolerance << " (largest channel difference "
            << diff.maxChannelDelta << "), first at (" << diff.firstX << ", " << diff.firstY << "): 0x" << std::hex
            << actual.Pixel(diff.firstX, diff.firstY) << " instead of 0x" << expected.Pixel(diff.firstX, diff.firstY)
            << std::dec;

    // Taken only after a mismatch, so comparisons that pass use up no number.
    const int number = NextMismatchNumber();
    const std::string suffix = number == 1 ? ".png" : "-" + std::to_string(number) + ".png";
    const fs::path dir = ArtifactFolder();
    // The chain stops at the first file that cannot be written; the mismatch is still reported,
    // with a note in place of the file names.
    const bool written = plat::gpu::WritePng((dir / ("actual" + suffix)).string(), actual) &&
                         plat::gpu::WritePng((dir / ("expected" + suffix)).string(), expected) &&
                         plat::gpu::WritePng((dir / ("difference" + suffix)).string(),
                                             Difference(actual, expected, tolerance));
    if (written)
        why << "\n  actual" << suffix << ", expected" << suffix << " and difference" << suffix << " in " << dir.string();
    else
        why << "\n  the images could not be written into " << dir.string();
    return ::testing::AssertionFailure() << why.str();
}

plat::gpu::Image CropImage(const plat::gpu::Image& image, uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    plat::gpu::Image out = SolidImage(w, h, 0);
    // Both limits are checked in the loops, so what lies past the image keeps the 0 of the fill. A
    // 20 wide crop at x = 90 of a 100 wide image copies 10 columns and leaves 10 at 0.
    for (uint32_t j = 0; j < h && y + j < image.height; ++j)
        for (uint32_t i = 0; i < w && x + i < image.width; ++i)
            out.SetPixel(i, j, image.Pixel(x + i, y + j));
    return out;
}

plat::gpu::Image QuarterImage(const plat::gpu::Image& full)
{
    plat::gpu::Image q;
    // The division drops the remainder: a width of 1922 gives 480, and the last two columns are
    // not read.
    q.width = full.width / 4;
    q.height = full.height / 4;
    q.bgra.assign(size_t(q.width) * q.height * 4, 0);
    for (uint32_t y = 0; y < q.height; ++y)
        for (uint32_t x = 0; x < q.width; ++x)
            for (uint32_t c = 0; c < 4; ++c) {
                // Sixteen bytes add up to at most 4080. The mean is cut, not rounded: a sum of
                // 4079 gives 254.
                uint32_t sum = 0;
                for (uint32_t dy = 0; dy < 4; ++dy)
                    for (uint32_t dx = 0; dx < 4; ++dx)
                        sum += full.bgra[((size_t(y) * 4 + dy) * full.width + x * 4 + dx) * 4 + c];
                q.bgra[(size_t(y) * q.width + x) * 4 + c] = uint8_t(sum / 16);
            }
    return q;
}

::testing::AssertionResult MatchesReference(const plat::gpu::Image& drawn, const fs::path& file, uint32_t tolerance)
{
    // When writing is on, nothing is compared and the tolerance plays no part.
    if (const char* write = std::getenv("FERROLUNE_WRITE_REFERENCES"); write && *write && std::string(write) != "0") {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (!plat::gpu::WritePng(file.string(), drawn))
            return ::testing::AssertionFailure() << "could not write the reference image " << file.string();
        return ::testing::AssertionSuccess() << "wrote " << file.string();
    }
    plat::gpu::Image reference;
    // An unreadable file is treated like a missing one.
    if (!plat::gpu::ReadPng(file.string(), reference)) {
        const fs::path left = ArtifactFolder() / file.filename();
        plat::gpu::WritePng(left.string(), drawn);
        return ::testing::AssertionFailure() << "no reference image " << file.string() << " (the drawn image is "
                                             << left.string() << ")";
    }
    return ImagesMatch(drawn, reference, tolerance);
}

} // namespace test_support
