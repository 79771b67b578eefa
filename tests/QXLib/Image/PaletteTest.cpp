// Palettes: palette files read in place, custom palettes filled from them, edited entry by
// entry and uploaded with the transparency flags.
#include "ImageTestSupport.h"

#include "QXLib/Image/QX_CPalette_Custom.h"
#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "formats2d/HipWriter.h"

#include <cstring>

using namespace image_test;

namespace {

// Checks palettes along their whole path: a palette file is bound in place by QX_CPalette_HIP,
// copied into a QX_CPalette_Custom with SetFromPalette, possibly edited, and written out by Decode
// as texture bytes. The transparency flags act on the bytes written, while the stored entries keep
// their alpha. FakeSource stands in for the file where a test needs a size, depth or content of
// its own choosing. Buffers are often filled with 0xA5 beforehand, so that bytes left alone can be
// told from bytes set to zero.
std::vector<uint32_t> Ramp(size_t n, uint32_t base)
{
    std::vector<uint32_t> colours;
    // Red, green and blue rise by 1, 2 and 3 per entry, as one 32-bit sum: with base 0xFF102030,
    // entry 1 is 0xFF112233. Long ramps carry from one channel into the next.
    for (size_t i = 0; i < n; ++i)
        colours.push_back(base + uint32_t(i) * 0x00010203u);
    return colours;
}

std::vector<uint32_t> Words(const std::vector<uint8_t>& bytes)
{
    // Bytes are joined lowest first, so 1, 2, 3, 4 becomes 0x04030201. One to three bytes left
    // over at the end are dropped.
    std::vector<uint32_t> out(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = U32(bytes.data() + i * 4);
    return out;
}

// A palette source of any size, depth and contents, for the custom palette.
class FakeSource : public QX_CTexture {
public:
    FakeSource(int32_t w, uint32_t bitsPerTexel, std::vector<uint8_t> data) : width(w), bits(bitsPerTexel), bytes(std::move(data)) {}
    int Bind(const void*) override { return 1; }
    // The dimensions and flags are ignored. The copy stops at the smaller of the destination size
    // and the stored bytes, so a short source leaves the rest of the destination as it was.
    int Decode(void* dst, int32_t, int32_t, int32_t size, uint32_t) override
    {
        std::memcpy(dst, bytes.data(), std::min<size_t>(size_t(size), bytes.size()));
        return 1;
    }
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    // Returns whatever the test passed in: a depth such as 16 or 32, or a compressed format
    // constant.
    uint32_t GetFormat() const override { return bits; }
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return 1; }
    int IsVolume() const override { return 0; }

    int32_t width;
    uint32_t bits;
    std::vector<uint8_t> bytes;
};

TEST(PaletteFile, RoundTripsAndUploadsWithEntriesZeroAnd255Transparent)
{
    const std::vector<uint32_t> colours = Ramp(256, 0xFF102030u);
    // Palette files may start with either of two magics, and both have to read the same.
    for (bool hipMagic : {false, true}) {
        const std::vector<uint8_t> file = formats2d_tools::WritePalette(colours, hipMagic);
        QX_CPalette_HIP palette;
        ASSERT_EQ(BindTo(palette, file), 1);
        EXPECT_EQ(palette.GetWidth(), 256);
        EXPECT_EQ(palette.GetHeight(), 1);
        EXPECT_EQ(palette.GetFormat(), 32u);
        EXPECT_EQ(palette.GetDataSize(), 1024u);
        // The palette does not copy the colours: its data pointer is just behind the 32-byte
        // header inside the file buffer, so that buffer has to outlive it.
        EXPECT_EQ(palette.GetData(), file.data() + 32);

        std::vector<uint8_t> plain(1024);
        ASSERT_EQ(palette.Decode(plain.data(), 256, 1, 1024, 0), 1);
        EXPECT_EQ(Words(plain), colours);

        QX_CPalette_Custom custom;
        ASSERT_EQ(custom.SetFromPalette(&palette), 1);
        std::vector<uint8_t> texture(1024);
        // Flags 0x300 ask for both end entries to be transparent. Their alpha is cleared in the
        // uploaded bytes, and GetEntry still returns the file's colours afterwards.
        custom.Decode(texture.data(), 256, 1, 1024, 0x300);
        std::vector<uint32_t> want = colours;
        want[0] &= 0x00FFFFFFu;
        want[255] &= 0x00FFFFFFu;
        EXPECT_EQ(Words(texture), want);
        EXPECT_EQ(custom.GetEntry(0), colours[0]);
        EXPECT_EQ(custom.GetEntry(255), colours[255]);
    }
}

TEST(PaletteFile, PaletteBlockOfAnEightBitImageAndTheExtensionArea)
{
    formats2d_tools::HipImage image;
    image.pixelFormat = 2;
    image.width = image.height = 1;
    image.values = {0};
    image.palette = Ramp(256, 0x80000000u);
    // The extension area lies between the header and the palette block. A reader that ignored its
    // length would take extension bytes for the first colours.
    image.extension = true;
    image.canvasWidth = image.canvasHeight = 1;
    std::vector<uint8_t> file;
    ASSERT_TRUE(formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::Raw, file, nullptr));
    QX_CPalette_HIP palette;
    ASSERT_EQ(BindTo(palette, file), 1);
    std::vector<uint8_t> out(1024);
    palette.Decode(out.data(), 256, 1, 1024, 0);
    EXPECT_EQ(Words(out), image.palette);
}

TEST(PaletteFile, FormatsOtherThanEightBitUploadNothing)
{
    std::vector<uint8_t> file = formats2d_tools::WritePalette(Ramp(256, 1));
    std::vector<uint8_t> out(1024, 0xA5);
    QX_CPalette_HIP palette;
    // Byte 24 of the header is the pixel format. Binding accepts the altered file, and the format
    // has its effect later, in Decode.
    file[24] = 16;   // a 32-bit image holds no palette
    ASSERT_EQ(BindTo(palette, file), 1);
    EXPECT_EQ(palette.Decode(out.data(), 256, 1, 1024, 0), 0);
    file[24] = 4;    // undefined for palettes: nothing, but success
    ASSERT_EQ(BindTo(palette, file), 1);
    EXPECT_EQ(palette.Decode(out.data(), 256, 1, 1024, 0), 1);
    EXPECT_EQ(out, std::vector<uint8_t>(1024, 0xA5));

    // Through a custom palette: the colours stay as they were.
    QX_CPalette_Custom custom;
    // The palette first gets two known colours, so the later call with an unusable file would show
    // up as a change to them.
    FakeSource earlier(2, 32, {1, 2, 3, 4, 5, 6, 7, 8});
    custom.SetFromPalette(&earlier);
    file[24] = 16;
    ASSERT_EQ(BindTo(palette, file), 1);
    custom.SetFromPalette(&palette);
    EXPECT_EQ(custom.GetEntry(0), 0x04030201u);
    EXPECT_EQ(custom.GetEntry(1), 0x08070605u);
}

TEST(PaletteFile, ColoursMissingAtTheEndOfAShortFileReadAsZero)
{
    std::vector<uint8_t> file = formats2d_tools::WritePalette(Ramp(256, 0xFF000001u));
    // The header and 64 bytes of colours remain, 96 bytes in all. Binding still succeeds, and
    // Decode writes zeros from entry 16 on instead of leaving the 0xA5 filling or reading past the
    // file.
    file.resize(32 + 16 * 4);   // only 16 colours are left
    QX_CPalette_HIP palette;
    ASSERT_EQ(BindTo(palette, file), 1);
    EXPECT_EQ(palette.GetColourBytes(), 64u);
    std::vector<uint8_t> out(1024, 0xA5);
    palette.Decode(out.data(), 256, 1, 1024, 0x200);
    const std::vector<uint32_t> words = Words(out);
    EXPECT_EQ(words[15], 0xFF000001u + 15 * 0x00010203u);
    EXPECT_EQ(words[16], 0u);
    EXPECT_EQ(words[255], 0u);
}

TEST(PaletteFile, BrokenFilesAreRefusedAndReported)
{
    ReportLog log;
    std::vector<uint8_t> wrong = formats2d_tools::WritePalette(Ramp(256, 1));
    wrong[0] = 'X';
    std::vector<uint8_t> farExtension = formats2d_tools::WritePalette(Ramp(256, 1));
    // Offset 28 holds the length of the extension area; 5000 reaches far beyond the 32 + 1024
    // bytes of the file.
    Set32(farExtension, 28, 5000);
    // Each file is broken in one way: a wrong first letter, an extension that is too long, and a
    // right magic with no header behind it. The three messages checked after the loop match them
    // in that order.
    for (const std::vector<uint8_t>& file : {wrong, farExtension, std::vector<uint8_t>{'H', 'P', 'A', 'L'}}) {
        QX_CPalette_HIP palette;
        EXPECT_EQ(BindTo(palette, file), 0);
        EXPECT_EQ(palette.GetData(), nullptr);
        std::vector<uint8_t> out(1024, 0xA5);
        EXPECT_EQ(palette.Decode(out.data(), 256, 1, 1024, 0), 0);
        EXPECT_EQ(out, std::vector<uint8_t>(1024, 0xA5));
    }
    EXPECT_NE(log.Text().find("wrong magic"), std::string::npos);
    EXPECT_NE(log.Text().find("extension area runs past"), std::string::npos);
    EXPECT_NE(log.Text().find("cut short"), std::string::npos);
}

TEST(CustomPalette, StartsEmptyAndChanged)
{
    QX_CPalette_Custom custom;
    // The flag starts set although there are no entries yet.
    EXPECT_EQ(custom.m_changed, 1);
    EXPECT_EQ(custom.GetWidth(), 0);
    EXPECT_EQ(custom.GetFormat(), 0u);
    std::vector<uint8_t> out(16, 0xA5);
    EXPECT_EQ(custom.Decode(out.data(), 0, 1, 16, 0x300), 1);
    EXPECT_EQ(out, std::vector<uint8_t>(16, 0xA5));   // no entries: nothing written
}

TEST(CustomPalette, ShortPaletteRepeatsToFillTheUpload)
{
    std::vector<uint8_t> sixteen;
    for (uint32_t c : Ramp(16, 0xFF000000u))
        Put32(sixteen, c);
    FakeSource source(16, 32, sixteen);
    QX_CPalette_Custom custom;
    ASSERT_EQ(custom.SetFromPalette(&source), 1);
    EXPECT_EQ(custom.GetEntryCount(), 16);
    EXPECT_EQ(custom.GetDataSize(), 16u * 32u);
    std::vector<uint8_t> out(1024);
    // Sixteen entries fill 256 places by starting over: place 17 gets entry 1, 0xFF010203.
    custom.Decode(out.data(), 256, 1, 1024, 0);
    const std::vector<uint32_t> words = Words(out);
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ(words[i], 0xFF000000u + uint32_t(i % 16) * 0x00010203u) << i;
}

TEST(CustomPalette, SixteenBitEntriesKeepAlphaInBitFifteen)
{
    std::vector<uint8_t> colours;
    // Each 16-bit colour is stored low byte first, so 0x8001 becomes 0x01, 0x80.
    for (uint16_t v : {0xFFFFu, 0x8001u, 0x7C00u, 0x83E0u})
        colours.insert(colours.end(), {uint8_t(v), uint8_t(v >> 8)});
    FakeSource source(4, 16, colours);
    QX_CPalette_Custom custom;
    ASSERT_EQ(custom.SetFromPalette(&source), 1);
    std::vector<uint8_t> out(8);
    // Flag 0x100 on its own concerns entry 0. In this depth alpha is the top bit, so 0xFFFF is
    // uploaded as 0x7FFF.
    custom.Decode(out.data(), 4, 1, 8, 0x100);
    EXPECT_EQ(out[0] | out[1] << 8, 0x7FFF);   // entry 0 made transparent
    EXPECT_EQ(out[2] | out[3] << 8, 0x8001);
    EXPECT_EQ(custom.GetEntry(0), 0xFFFFu);     // the palette itself is unchanged
    // A 16-bit palette keeps the low half of the value it is given.
    custom.SetEntry(1, 0xABCD1234u);
    EXPECT_EQ(custom.GetEntry(1), 0x1234u);
}

TEST(CustomPalette, ChangedFlagFollowsRealChangesAndUploads)
{
    FakeSource source(2, 32, {1, 2, 3, 4, 5, 6, 7, 8});
    QX_CPalette_Custom custom;
    custom.SetFromPalette(&source);
    EXPECT_EQ(custom.m_changed, 1);
    std::vector<uint8_t> out(8);
    // Uploading clears the flag. From here on the flag tells whether the colours differ from those
    // last uploaded.
    custom.Decode(out.data(), 2, 1, 8, 0);
    EXPECT_EQ(custom.m_changed, 0);

    custom.SetEntry(1, 0x08070605u);   // the colour it already has
    EXPECT_EQ(custom.m_changed, 0);
    custom.SetEntry(1, 0xFF0000FFu);
    EXPECT_EQ(custom.m_changed, 1);
    EXPECT_EQ(custom.GetEntry(1), 0xFF0000FFu);
    EXPECT_EQ(U32(custom.GetSourceColours() + 4), 0x08070605u);   // the source copy keeps the file's colour

    custom.Decode(out.data(), 2, 1, 8, 0);
    EXPECT_EQ(custom.m_changed, 0);
    custom.GetData();   // the caller may write through it
    EXPECT_EQ(custom.m_changed, 1);
}

TEST(CustomPalette, EntriesOutsideTheCapacityAreIgnored)
{
    // 512 entries of four bytes are exactly the 2048 bytes a custom palette can hold, so 511 is
    // the last valid index and 512 the first to be ignored.
    FakeSource source(512, 32, std::vector<uint8_t>(2048, 0x11));
    QX_CPalette_Custom custom;
    ASSERT_EQ(custom.SetFromPalette(&source), 1);
    // With a size of zero there is nothing to write, so a null destination has to be accepted.
    custom.Decode(nullptr, 0, 0, 0, 0);
    custom.SetEntry(512, 1);
    custom.SetEntry(-1, 1);
    EXPECT_EQ(custom.GetEntry(512), 0u);
    EXPECT_EQ(custom.GetEntry(-1), 0u);
    EXPECT_EQ(custom.GetEntry(511), 0x11111111u);
}

TEST(CustomPalette, SourcesThatDoNotFitAreRefused)
{
    ReportLog log;
    FakeSource keep(1, 32, {9, 9, 9, 9});
    QX_CPalette_Custom custom;
    custom.SetFromPalette(&keep);

    // An 8-bit image, a palette larger than 2048 bytes and a compressed texture.
    std::vector<uint8_t> image = HipHeader(64, 64, 1, 0);
    // The header is followed by 64 x 64 one-byte pixels, so the image binds properly and the
    // refusal comes from SetFromPalette.
    image.resize(image.size() + 64 * 64, 3);
    QX_CTexture_HIP hip;
    ASSERT_EQ(BindTo(hip, image), 1);
    // 600 entries of four bytes make 2400 bytes, above the limit of 2048.
    FakeSource large(600, 32, std::vector<uint8_t>(2400, 1));
    FakeSource compressed(4, QX_CTexture::kFormatDXT1, std::vector<uint8_t>(16, 1));
    // The casts give the list elements one common type, which the loop needs to deduce it.
    for (QX_CTexture* source : {static_cast<QX_CTexture*>(&hip), static_cast<QX_CTexture*>(&large),
                                static_cast<QX_CTexture*>(&compressed)}) {
        EXPECT_EQ(custom.SetFromPalette(source), 0);
        // A refused source must leave the earlier palette whole, both its count and its colour.
        EXPECT_EQ(custom.GetEntryCount(), 1);
        EXPECT_EQ(custom.GetEntry(0), 0x09090909u);
    }
    EXPECT_NE(log.Text().find("do not fit a palette"), std::string::npos);
}

} // namespace
