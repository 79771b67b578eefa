// HIP images: round trips through the writer for every pixel format, coding and placement,
// hand-assembled coded data with the pixels they stand for, and refused files.
#include "ImageTestSupport.h"

#include "QXLib/Image/QX_CTexture_HIP.h"
#include "formats2d/HipWriter.h"

#include <cstring>
#include <tuple>

using namespace image_test;
using formats2d_tools::HipEncoding;
using formats2d_tools::HipImage;
using formats2d_tools::WriteHip;

namespace {

// Expected spells the same byte out as 0xA5A5A5A5, so the two have to be changed together.
constexpr uint8_t kSentinel = 0xA5;

// Values with runs (for the run-length coding) and repeats at a distance (for LZ).
std::vector<uint32_t> MakeValues(int32_t w, int32_t h, uint8_t format, uint32_t seed)
{
    // The low bytes of entries 1 and 4 are both 0xFF, so 8-bit images see four distinct palette
    // values, while 16-bit and 32-bit images see five.
    const uint32_t palette32[5] = {0xFF102030u, 0x80FFFFFFu, 0x00000000u, 0xFFA0B0C0u, 0x7F0000FFu};
    std::vector<uint32_t> v;
    // A fixed generator on unsigned arithmetic, which wraps by definition, gives the same values
    // in every run.
    uint32_t noise = seed * 2654435761u + 7;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The index changes every 3 texels and shifts by 2 per row. With seed 3, row 0 starts
            // with three texels of entry 3, three of entry 4 and three of entry 0. The noise then
            // swaps about one texel in six for another entry, so that runs also break off at
            // irregular places.
            uint32_t k = uint32_t((x / 3 + y * 2 + int32_t(seed)) % 5);
            if ((noise >> 24) < 40)
                k = (noise >> 8) % 5;
            uint32_t value = palette32[k];
            // Roughly one texel in thirteen takes the raw noise, which brings in values outside
            // the palette.
            if ((noise >> 16 & 0xFF) < 20)
                value = noise;
            if (format == 4)
                value &= 0xFFFF;
            else if (format != 16)
                value &= 0xFF;
            v.push_back(value);
        }
    }
    return v;
}

// The texels an upload into a W x H surface holds (texel values of `ts` bytes), with the
// surface starting as sentinel bytes.
std::vector<uint32_t> Expected(const HipImage& img, int32_t W, int32_t H, bool useImageSize, bool runLength, int ts)
{
    // Stored values and the fill are cut to the texel size of the surface, not of the image. For
    // an 8-bit image the fill 0x12345678 becomes 0x78, but when widened to 4 bytes it is expected
    // in full.
    const uint32_t mask = ts == 1 ? 0xFFu : ts == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    const uint32_t sentinel = 0xA5A5A5A5u & mask;
    std::vector<uint32_t> out(size_t(W) * size_t(H), sentinel);
    auto at = [&](int32_t x, int32_t y) -> uint32_t& { return out[size_t(y) * size_t(W) + size_t(x)]; };
    int32_t x0 = 0, y0 = 0;
    // The fill covers the canvas only: 20 x 11 on a 23 x 13 surface leaves columns 20 to 22 and
    // rows 11 and 12 as they were. Only in this case is the block moved to its position; otherwise
    // it sits at the origin.
    if (img.extension && !useImageSize) {
        for (int32_t y = 0; y < std::min(H, img.canvasHeight); ++y)
            for (int32_t x = 0; x < std::min(W, img.canvasWidth); ++x)
                at(x, y) = img.fill & mask;
        x0 = img.x;
        y0 = img.y;
    }
    for (int32_t r = 0; r < img.height; ++r)
        for (int32_t c = 0; c < img.width; ++c)
            if (x0 + c < W && y0 + r < H)
                at(x0 + c, y0 + r) = img.values[size_t(r) * size_t(img.width) + size_t(c)] & mask;
    // Run-length decoding clears two rows and two columns behind the image size, counted from the
    // surface origin even if the block is placed elsewhere. For the 13 x 7 block at (4, 3) these
    // are rows 7 and 8 and columns 13 and 14, which cut through the block itself. This step must
    // therefore come last, so that the zeros win.
    if (runLength) {
        // The rows are cleared over the full surface width, past the canvas too, while the columns
        // below are cleared only beside the image rows.
        for (int32_t r = img.height; r < img.height + 2 && r < H; ++r)
            for (int32_t x = 0; x < W; ++x)
                at(x, r) = 0;
        if (W > img.width)
            for (int32_t r = 0; r < std::min(img.height, H); ++r)
                for (int32_t c = img.width; c < std::min(W, img.width + 2); ++c)
                    at(c, r) = 0;
    }
    return out;
}

std::vector<uint32_t> Texels(const std::vector<uint8_t>& bytes, int ts)
{
    // Puts the texels together from little-endian bytes, so one comparison serves 1-, 2- and
    // 4-byte surfaces. Bytes of an incomplete last texel would be dropped.
    std::vector<uint32_t> out(bytes.size() / size_t(ts));
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t v = 0;
        for (int k = 0; k < ts; ++k)
            v |= uint32_t(bytes[i * size_t(ts) + size_t(k)]) << (8 * k);
        out[i] = v;
    }
    return out;
}

std::vector<uint8_t> Encode(const HipImage& image, HipEncoding encoding)
{
    // As the function returns a value, a failed write is recorded with EXPECT and an incomplete
    // file may be returned.
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_TRUE(WriteHip(image, encoding, file, &error)) << error;
    return file;
}

// Plain has no extension. Block and Canvas use the same kind of file and differ only in
// m_useImageSize, so together they show what the flag changes.
enum class Layout { Plain, Block, Canvas };   // Block: extension + use-image-size flag

// `widen` asks Decode for 32-bit texels from an 8-bit image; AllCases sets it for format 1 only.
struct RoundTripCase {
    uint8_t format;
    HipEncoding encoding;
    Layout layout;
    bool widen;
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << "format " << int(c.format) << ", coding " << int(c.encoding) << ", layout " << int(c.layout)
        << (c.widen ? ", widened" : "");
}

class HipRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(HipRoundTrip, DecodesWhatTheWriterWroteIntoSurfacesOfEverySize)
{
    const RoundTripCase c = GetParam();
    HipImage image;
    image.pixelFormat = c.format;
    // Odd sizes that are not multiples of the 3-texel runs. At (4, 3) the block ends at column 17
    // and row 10, inside the 20 x 11 canvas but touching none of its edges.
    image.width = 13;
    image.height = 7;
    image.values = MakeValues(13, 7, c.format, 3);
    if (c.layout != Layout::Plain) {
        image.extension = true;
        image.canvasWidth = 20;
        image.canvasHeight = 11;
        image.x = 4;
        image.y = 3;
        image.fill = 0x12345678u;
    }
    const std::vector<uint8_t> file = Encode(image, c.encoding);
    QX_CTexture_HIP hip;
    // The flag is set before the bind and decides whether the texture reports the block, 13 x 7,
    // or the canvas, 20 x 11.
    hip.m_useImageSize = c.layout == Layout::Block ? 1 : 0;
    ASSERT_EQ(BindTo(hip, file), 1);

    const bool useImageSize = c.layout != Layout::Canvas;
    const int32_t w = useImageSize ? 13 : 20, h = useImageSize ? 7 : 11;
    EXPECT_EQ(hip.GetWidth(), w);
    EXPECT_EQ(hip.GetHeight(), h);
    EXPECT_EQ(hip.GetFormat(), c.format == 16 ? 32u : c.format == 4 ? 16u : 8u);
    // The image width is reported only for files with an extension; a plain file gives 0 although
    // its own width is 13.
    EXPECT_EQ(hip.GetImageWidth(), c.layout == Layout::Plain ? 0 : 13);

    const int vs = formats2d_tools::HipValueBytes(c.format);
    const int ts = c.widen ? 4 : vs;
    const uint32_t flags = c.widen ? QX_CTexture::kDecodeA8AsARGB : 0;
    // An exact fit, a larger surface, a smaller one that clips, and one that is a single column
    // wider. At 16 x 9 both cleared columns and rows of a run-length image fit and column 15 keeps
    // the sentinel; at 14 x 7 only one of the two columns has room.
    for (auto [W, H] : {std::pair{w, h}, std::pair{w + 3, h + 2}, std::pair{w - 4, h - 3}, std::pair{w + 1, h}}) {
        SCOPED_TRACE(testing::Message() << W << " x " << H);
        // Starting from sentinel bytes makes the comparison cover texels that must stay untouched
        // as well as those that must be written.
        std::vector<uint8_t> surface(size_t(W) * size_t(H) * size_t(ts), kSentinel);
        ASSERT_EQ(hip.Decode(surface.data(), W, H, W * ts, flags), 1);
        EXPECT_EQ(Texels(surface, ts),
                  Expected(image, W, H, useImageSize, c.encoding == HipEncoding::RunLength, ts));
    }
}

std::vector<RoundTripCase> AllCases()
{
    // Leaves 42 cases: 18 for format 1, 9 each for formats 2 and 16, and 6 for format 4.
    std::vector<RoundTripCase> cases;
    for (uint8_t format : {uint8_t(1), uint8_t(2), uint8_t(4), uint8_t(16)})
        for (HipEncoding e : {HipEncoding::Raw, HipEncoding::RunLength, HipEncoding::Lz})
            for (Layout l : {Layout::Plain, Layout::Block, Layout::Canvas})
                for (bool widen : {false, true}) {
                    if (e == HipEncoding::Lz && format == 4)
                        continue;   // 16-bit LZ images are not decoded
                    if (widen && format != 1)
                        continue;
                    cases.push_back({format, e, l, widen});
                }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllFormats, HipRoundTrip, ::testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<RoundTripCase>& testInfo) {
                             // The name is made from all four fields, for example
                             // Format1_Lz_Canvas_Widened, so it is unique for every case.
                             const RoundTripCase& c = testInfo.param;
                             const char* coding = c.encoding == HipEncoding::Raw         ? "Raw"
                                                  : c.encoding == HipEncoding::RunLength ? "RunLength"
                                                                                         : "Lz";
                             const char* layout = c.layout == Layout::Plain   ? "Plain"
                                                  : c.layout == Layout::Block ? "Block"
                                                                              : "Canvas";
                             return "Format" + std::to_string(c.format) + "_" + coding + "_" + layout +
                                    (c.widen ? "_Widened" : "");
                         });

TEST(HipLz, LargeImagesWithLongRepeatsRoundTrip)
{
    for (uint8_t format : {uint8_t(1), uint8_t(16)}) {
        HipImage image;
        image.pixelFormat = format;
        // 27000 values, enough for the coder to meet many repeats at differing distances.
        image.width = 300;
        image.height = 90;
        image.values = MakeValues(300, 90, format, 11);
        // Index 1999 lies in row 6 and index 3999 in row 13, so the repeated value also runs
        // across several row ends.
        for (size_t i = 2000; i < 4000; ++i)   // a long run, longer than one token can copy
            image.values[i] = image.values[1999];
        const std::vector<uint8_t> file = Encode(image, HipEncoding::Lz);
        QX_CTexture_HIP hip;
        ASSERT_EQ(BindTo(hip, file), 1);
        const int ts = formats2d_tools::HipValueBytes(format);
        std::vector<uint8_t> surface(300 * 90 * size_t(ts), kSentinel);
        hip.Decode(surface.data(), 300, 90, 300 * ts, 0);
        EXPECT_EQ(Texels(surface, ts), Expected(image, 300, 90, true, false, ts));
        // The file size includes the header, so this holds only if the coding saves more than the
        // header costs.
        EXPECT_LT(file.size(), surface.size()) << "the coding should compress repeats";
    }
}

// ---- hand-assembled coded data --------------------------------------------------------

TEST(HipRunLength, RunsCrossRowsAndACountOfZeroWritesNothing)
{
    // 8-bit 3 x 2: value 5 four times, value 7 zero times, value 9 twice.
    std::vector<uint8_t> file = HipHeader(3, 2, 1, 1);
    // An 8-bit run is a value byte followed by a count byte. The four fives fill row 0 and the
    // first texel of row 1, and 4 + 0 + 2 = 6 completes the image.
    for (uint8_t b : {5, 4, 7, 0, 9, 2})
        file.push_back(b);
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, file), 1);
    std::vector<uint8_t> surface(3 * 2, kSentinel);
    hip.Decode(surface.data(), 3, 2, 3, 0);
    EXPECT_EQ(surface, (std::vector<uint8_t>{5, 5, 5, 5, 9, 9}));
}

TEST(HipRunLength, ClearsTwoRowsAndTwoColumnsPastTheImage)
{
    // 32-bit 100 x 60 of one opaque colour, in runs of 250.
    std::vector<uint8_t> file = HipHeader(100, 60, 16, 1);
    // 24 * 250 = 6000 = 100 * 60, so the runs end exactly with the image. Each run spans two and a
    // half rows. For 32-bit images the count byte follows the four value bytes.
    for (int i = 0; i < 24; ++i) {
        Put32(file, 0xFF336699u);
        file.push_back(250);
    }
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, file), 1);

    std::vector<uint32_t> surface(128 * 64, 0xA5A5A5A5u);
    hip.Decode(surface.data(), 128, 64, 128 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            // Rows 60 and 61 are cleared across all 128 columns, columns 100 and 101 only beside
            // the image; everything else keeps the sentinel, including rows 62 and 63.
            uint32_t want = 0xA5A5A5A5u;
            if (y < 60 && x < 100)
                want = 0xFF336699u;
            else if (y == 60 || y == 61 || (y < 60 && (x == 100 || x == 101)))
                want = 0;
            // ASSERT stops at the first wrong texel, which avoids thousands of messages.
            ASSERT_EQ(surface[size_t(y) * 128 + size_t(x)], want) << x << ", " << y;
        }

    // Only one column is left beside the image here, and no row below it, so the clearing has to
    // be cut to the surface.
    std::vector<uint32_t> narrow(101 * 60, 0xA5A5A5A5u);
    hip.Decode(narrow.data(), 101, 60, 101 * 4, 0);
    for (int y = 0; y < 60; ++y) {
        EXPECT_EQ(narrow[size_t(y) * 101 + 99], 0xFF336699u);
        EXPECT_EQ(narrow[size_t(y) * 101 + 100], 0u);
    }
}

TEST(HipLz, HandAssembledStreamWithCopiesAcrossRowsAndEscapes)
{
    // 8-bit 4 x 2, marker 0x02, unit 1:
    //   10 11 12         literal run up to the next marker
    //   02 FF 03         copy 3 bytes from (marker + 1) = 3 back: 10 11 12 (crosses a row)
    //   02 02            escaped literal 02
    //   02 00 01         copy 1 byte from 1 back: 02
    const std::vector<uint8_t> stream{0x02, 0x01, 0x10, 0x11, 0x12, 0x02, 0xFF, 0x03,
                                      0x02, 0x02, 0x02, 0x00, 0x01};
    std::vector<uint8_t> file = HipHeader(4, 2, 1, 2);
    file.insert(file.end(), stream.begin(), stream.end());
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, file), 1);

    std::vector<uint8_t> surface(4 * 2, kSentinel);
    hip.Decode(surface.data(), 4, 2, 4, 0);
    // The output grows by 3 literals, 3 copied bytes, the escaped 02 and its copy, 8 bytes in
    // total for the 4 x 2 image.
    EXPECT_EQ(surface, (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x10, 0x11, 0x12, 0x02, 0x02}));

    // In a wider surface the block rows land on their own rows; widened, every byte
    // becomes a 32-bit texel.
    std::vector<uint32_t> wide(6 * 2, 0xA5A5A5A5u);
    // Distances count bytes of the image, not of the surface. The copy of 3 bytes still works
    // although its last two texels land behind a gap of two sentinel texels.
    hip.Decode(wide.data(), 6, 2, 6 * 4, QX_CTexture::kDecodeA8AsARGB);
    EXPECT_EQ(wide, (std::vector<uint32_t>{0x10, 0x11, 0x12, 0x10, 0xA5A5A5A5u, 0xA5A5A5A5u, 0x11, 0x12, 0x02, 0x02,
                                           0xA5A5A5A5u, 0xA5A5A5A5u}));
}

TEST(HipLz, EscapedLiteralOfA32BitImageTakesFiveBytes)
{
    // Marker 0x40, unit 4: the pixel 0xFF000040 starts with the marker byte and is escaped
    // (40 | 40 00 00 FF); then a literal pixel 0x11223344 up to the block's end.
    const std::vector<uint8_t> stream{0x40, 0x04, 0x40, 0x40, 0x00, 0x00, 0xFF, 0x44, 0x33, 0x22, 0x11};
    std::vector<uint8_t> file = HipHeader(2, 1, 16, 2);
    file.insert(file.end(), stream.begin(), stream.end());
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, file), 1);
    std::vector<uint32_t> surface(2, 0);
    hip.Decode(surface.data(), 2, 1, 8, 0);
    EXPECT_EQ(surface, (std::vector<uint32_t>{0xFF000040u, 0x11223344u}));
}

TEST(Hip, FormatThreeReportsNoDepthButDecodesAsEightBit)
{
    std::vector<uint8_t> file = HipHeader(2, 2, 3, 0);
    for (uint8_t b : {1, 2, 3, 4})
        file.push_back(b);
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, file), 1);
    // A format of 0 is also what a refused image reports, so it does not show by itself that a
    // bind failed.
    EXPECT_EQ(hip.GetFormat(), 0u);
    std::vector<uint8_t> surface(4, kSentinel);
    hip.Decode(surface.data(), 2, 2, 2, 0);
    EXPECT_EQ(surface, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(Hip, SixteenBitLzIsNotDecodedButTheCanvasIsFilled)
{
    std::vector<uint8_t> plain = HipHeader(2, 2, 4, 2);
    plain.push_back(0xEE);   // whatever follows is never read
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, plain), 1);
    std::vector<uint8_t> surface(8, kSentinel);
    // Decode returns 1 even though no texel was written, so callers cannot detect this case from
    // the result.
    EXPECT_EQ(hip.Decode(surface.data(), 2, 2, 4, 0), 1);
    EXPECT_EQ(surface, std::vector<uint8_t>(8, kSentinel));

    // The extension values are block width, height, x, y and fill. No coded data follows at all
    // and the bind still succeeds. The 1 x 1 block at (1, 0) keeps the fill colour, as it is not
    // decoded.
    const std::vector<uint8_t> canvas = HipHeader(3, 1, 4, 2, {1, 1, 1, 0, 0xBEEF});
    QX_CTexture_HIP placed;
    ASSERT_EQ(BindTo(placed, canvas), 1);
    std::vector<uint16_t> texels(3, 0xA5A5);
    placed.Decode(texels.data(), 3, 1, 6, 0);
    EXPECT_EQ(texels, (std::vector<uint16_t>{0xBEEF, 0xBEEF, 0xBEEF}));
}

TEST(Hip, DataSizeAndPixelDataFollowTheHeader)
{
    HipImage image;
    image.pixelFormat = 1;
    image.width = 2;
    image.height = 1;
    image.values = {7, 8};
    image.palette = {0xFF000000u, 0xFFFFFFFFu};
    image.extension = true;
    image.canvasWidth = 4;
    image.canvasHeight = 4;
    const std::vector<uint8_t> file = Encode(image, HipEncoding::Raw);
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, file), 1);
    EXPECT_EQ(hip.GetDataSize(), uint32_t(file.size()));
    // The pixels come after the 32-byte header, the 32-byte extension and two palette entries of 4
    // bytes. The pointer lies inside `file`, which must outlive the texture.
    EXPECT_EQ(hip.GetData(), file.data() + 32 + 32 + 8);
    EXPECT_EQ(hip.GetData()[0], 7);
}

// ---- refused files --------------------------------------------------------------------

struct BadFile {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;   // part of the reported text
};

void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.what; }

// Takes the header by value and returns it with `tail` appended, so each case can be written as
// one expression.
std::vector<uint8_t> With(std::vector<uint8_t> b, std::initializer_list<uint8_t> tail)
{
    b.insert(b.end(), tail);
    return b;
}

std::vector<BadFile> BadFiles()
{
    std::vector<uint8_t> wrongMagic = With(HipHeader(1, 1, 1, 0), {0});
    wrongMagic[2] = 'X';
    // The length of the extension area is at offset 28. A length of 1 is too short to hold its
    // fields, while 64 reaches past a file that has one byte after its 32-byte header.
    std::vector<uint8_t> shortExtension = With(HipHeader(1, 1, 1, 0), {0});
    shortExtension[27] = 0x20;
    Set32(shortExtension, 28, 1);
    std::vector<uint8_t> farExtension = With(HipHeader(1, 1, 1, 0), {0});
    Set32(farExtension, 28, 64);
    // The totals miss the 2 x 2 image by little: runs of 3 end early and 3 + 2 = 5 go too far. The
    // LZ copy 0xEE, 3, 3 reaches 4 back with one byte written, and 0xEE, 0, 9 would make 10 bytes.
    // The 20000-wide file holds one pixel byte, so the canvas size must be checked before the data
    // length.
    return {
        {"empty", {}, ""},
        {"cut header", {'H', 'I', 'P', 0, 0, 0}, "cut short"},
        {"wrong magic", wrongMagic, "wrong magic"},
        {"extension too short", shortExtension, "extension area is too short"},
        {"extension past the end", farExtension, "extension area runs past"},
        {"palette past the end", With(HipHeader(1, 1, 1, 0, {}, 3), {0, 0, 0, 0}), "palette runs past"},
        {"canvas too large", With(HipHeader(20000, 1, 1, 0), {0}), "canvas size"},
        {"negative canvas", With(HipHeader(0xFFFFFFFFu, 1, 1, 0), {0}), "canvas size"},
        {"block off the canvas", With(HipHeader(4, 4, 1, 0, {3, 1, 2, 0, 0}), {0, 0, 0}), "does not lie on the canvas"},
        {"raw data short", With(HipHeader(2, 2, 1, 0), {1, 2, 3}), "pixel data is cut short"},
        {"runs end early", With(HipHeader(2, 2, 1, 1), {9, 3}), "ends before the image is complete"},
        {"run too long", With(HipHeader(2, 2, 1, 1), {9, 3, 8, 2}), "goes past the end of the image"},
        {"run value cut", With(HipHeader(1, 1, 16, 1), {1, 2, 3}), "ends before"},
        {"LZ stream empty", HipHeader(2, 2, 1, 2), "LZ data ends before"},
        {"LZ stream ends", With(HipHeader(2, 2, 1, 2), {0xEE, 1, 5, 6}), "LZ data ends before"},
        {"LZ copy before start", With(HipHeader(2, 2, 1, 2), {0xEE, 1, 5, 0xEE, 3, 3}), "starts before the image"},
        {"LZ copy too long", With(HipHeader(2, 2, 1, 2), {0xEE, 1, 5, 0xEE, 0, 9}), "goes past the end of the image"},
        {"LZ literal too long", With(HipHeader(1, 1, 16, 2), {0xEE, 4, 1, 2, 3}), "LZ data ends before"},
        {"LZ unit size", With(HipHeader(2, 2, 16, 2), {0xEE, 1, 5}), "unit size"},
    };
}

class HipRefused : public ::testing::TestWithParam<BadFile> {};

TEST_P(HipRefused, IsReportedAndDecodesNothing)
{
    ReportLog log;
    const BadFile& bad = GetParam();
    // After a refused bind the getters must all read as for an empty texture, and Decode must
    // return 0 without touching the surface.
    QX_CTexture_HIP hip;
    EXPECT_EQ(BindTo(hip, bad.bytes), 0);
    EXPECT_EQ(hip.GetWidth(), 0);
    EXPECT_EQ(hip.GetHeight(), 0);
    EXPECT_EQ(hip.GetFormat(), 0u);
    EXPECT_EQ(hip.GetData(), nullptr);
    std::vector<uint8_t> surface(64, kSentinel);
    EXPECT_EQ(hip.Decode(surface.data(), 4, 4, 16, 0), 0);
    EXPECT_EQ(surface, std::vector<uint8_t>(64, kSentinel));
    // The empty file has no reason to look for: its vector may hand over a null pointer, and no
    // report is expected for it.
    if (!bad.bytes.empty()) {
        EXPECT_NE(log.Text().find("HIP image"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(bad.reason), std::string::npos) << log.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, HipRefused, ::testing::ValuesIn(BadFiles()),
                         [](const testing::TestParamInfo<BadFile>& testInfo) {
                             // The same conversion to letters, digits and underscores as
                             // GoogleTest needs for any parameter name.
                             std::string name = testInfo.param.what;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(Hip, UnknownDataSizeIsRefused)
{
    ReportLog log;
    const std::vector<uint8_t> file = With(HipHeader(1, 1, 1, 0), {4});
    // Bind is called directly, so the size has not been set. Even a complete file is refused then,
    // because no read could be checked against its end.
    QX_CTexture_HIP hip;   // m_dataSize left at 0
    EXPECT_EQ(hip.Bind(file.data()), 0);
    EXPECT_NE(log.Text().find("size of the data is not known"), std::string::npos);
}

TEST(Hip, SurfaceWithShorterRowsThanTheImageIsLeftAlone)
{
    const std::vector<uint8_t> file = With(HipHeader(2, 1, 16, 0), {1, 2, 3, 4, 5, 6, 7, 8});
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, file), 1);
    std::vector<uint8_t> surface(8, kSentinel);
    // The width alone would fit; it is the pitch that is too small, as 2 texels of 4 bytes need 8.
    // This is refused outright rather than clipped.
    EXPECT_EQ(hip.Decode(surface.data(), 2, 1, 4, 0), 0);   // rows of 4 bytes cannot hold 2 texels
    EXPECT_EQ(surface, std::vector<uint8_t>(8, kSentinel));
    // The failed call leaves the texture bound, so the same object decodes normally once the pitch
    // is right.
    EXPECT_EQ(hip.Decode(surface.data(), 2, 1, 8, 0), 1);
    EXPECT_EQ(surface, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
