// DDS textures: header checks, level sizes of mipmap chains, the level an upload chooses,
// and refused files.
#include "ImageTestSupport.h"

#include "QXLib/Image/QX_CTexture_DDS.h"
#include "formats2d/DdsWriter.h"

using namespace image_test;
using formats2d_tools::DdsImage;
using formats2d_tools::FourCC;
using formats2d_tools::WriteDds;

namespace {

// Levels filled with their own index, so that a copied level can be recognised.
DdsImage Compressed(uint32_t w, uint32_t h, uint32_t fourCC, const std::vector<uint32_t>& sizes)
{
    // The level sizes come from the caller and are not computed from w and h, so the tests can
    // state them independently of the reader. With the fill used here level 0 holds 0x10 and level
    // 1 holds 0x11.
    DdsImage image;
    image.width = w;
    image.height = h;
    image.fourCC = fourCC;
    for (size_t i = 0; i < sizes.size(); ++i)
        image.levels.push_back(std::vector<uint8_t>(sizes[i], uint8_t(0x10 + i)));
    return image;
}

std::vector<uint32_t> LevelSizes(const QX_CTexture_DDS& dds)
{
    // Collecting the sizes in one vector lets a single comparison check both the number of levels
    // and each size.
    std::vector<uint32_t> sizes;
    for (const QX_CTexture_DDS::Level& level : dds.GetLevels())
        sizes.push_back(level.size);
    return sizes;
}

TEST(Dds, SquareDxt1ChainWithLinearSizeFloorsAtOneBlock)
{
    // DXT1 stores 4 x 4 texels in 8 bytes: 64 * 64 * 8 = 32768 for level 0, then a quarter each
    // time down to 8 for the 4 x 4 level. The 2 x 2 and 1 x 1 levels still need a whole block, so
    // the size stays at 8.
    const std::vector<uint32_t> sizes{32768, 8192, 2048, 512, 128, 32, 8, 8, 8};
    const std::vector<uint8_t> file = WriteDds(Compressed(256, 256, FourCC('D', 'X', 'T', '1'), sizes));
    QX_CTexture_DDS dds;
    ASSERT_EQ(BindTo(dds, file), 1);
    EXPECT_EQ(LevelSizes(dds), sizes);
    EXPECT_EQ(dds.GetFormat(), QX_CTexture::kFormatDXT1);
    EXPECT_EQ(dds.GetWidth(), 256);
    EXPECT_EQ(dds.GetImageHeight(), 256);
    EXPECT_EQ(dds.GetDataSize(), uint32_t(file.size()));
    // The texture points into the caller's bytes, so `file` must outlive `dds`. The pixels start
    // after the 4-byte magic and the 124-byte header.
    EXPECT_EQ(dds.GetData(), file.data() + 128);
    const std::vector<uint32_t> widths{256, 128, 64, 32, 16, 8, 4, 2, 1};
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_EQ(dds.GetLevels()[i].width, widths[i]);
    // The last level ends exactly at the end of the file, which confirms that the offsets add up
    // over all nine levels.
    EXPECT_EQ(dds.GetLevels()[8].data, file.data() + file.size() - 8);
}

TEST(Dds, NonSquareDxt5ChainCountsBlocks)
{
    // DXT5 uses 16 bytes a block, so 256 x 128 gives 64 * 32 * 16 = 32768, and each halving of
    // both sides divides that by 4.
    const std::vector<uint8_t> file = WriteDds(Compressed(256, 128, FourCC('D', 'X', 'T', '5'), {32768, 8192, 2048}));
    QX_CTexture_DDS dds;
    ASSERT_EQ(BindTo(dds, file), 1);
    EXPECT_EQ(LevelSizes(dds), (std::vector<uint32_t>{32768, 8192, 2048}));

    // A 128-texel-wide level (pitch 512 for DXT5) takes level 1.
    std::vector<uint8_t> surface(16 * 512, 0);
    // A row of blocks for 128 texels is 32 * 16 = 512 bytes. Level 1 is 64 texels high, which is
    // 16 block rows, so a height of 16 copies all 8192 bytes; the height counts stored rows here,
    // not texel rows.
    ASSERT_EQ(dds.Decode(surface.data(), 128, 16, 512, 0), 1);
    EXPECT_EQ(surface, std::vector<uint8_t>(8192, 0x11));
}

TEST(Dds, UncompressedChainsOfNonSquareImagesCountTexels)
{
    std::vector<uint32_t> pixels(8 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i);
    const std::vector<uint8_t> file = WriteDds(formats2d_tools::DdsFromPixels(8, 4, pixels, true));
    QX_CTexture_DDS dds;
    ASSERT_EQ(BindTo(dds, file), 1);
    // The levels are 8 x 4, 4 x 2, 2 x 1 and 1 x 1 texels of 4 bytes. The height stops at 1 while
    // the width is still being halved.
    EXPECT_EQ(LevelSizes(dds), (std::vector<uint32_t>{128, 32, 8, 4}));
    EXPECT_EQ(dds.GetDataSize(), uint32_t(file.size()));

    std::vector<uint32_t> level0(8 * 4, 0), level1(4 * 2, 0);
    dds.Decode(level0.data(), 8, 4, 32, 0);
    EXPECT_EQ(level0, pixels);
    dds.Decode(level1.data(), 4, 2, 16, 0);
    const uint8_t* level1Bytes = reinterpret_cast<const uint8_t*>(level1.data());
    // Level 1 follows the 128-byte header and the 128 bytes of level 0, and is 4 * 2 * 4 = 32
    // bytes long. It is compared with the file itself because the writer computed these texels.
    EXPECT_EQ(std::vector<uint8_t>(level1Bytes, level1Bytes + 32),
              std::vector<uint8_t>(file.begin() + 128 + 128, file.begin() + 128 + 160));
}

TEST(Dds, UploadCopiesOneLevelAsStored)
{
    // Without a mipmap count: at most height x pitch bytes of level 0.
    std::vector<uint32_t> pixels(4 * 4);
    // Each texel repeats its own index in all four bytes, so a copy that is shifted by whole
    // texels is noticed.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0x01010101u * uint32_t(i);
    const std::vector<uint8_t> single = WriteDds(formats2d_tools::DdsFromPixels(4, 4, pixels, false));
    QX_CTexture_DDS dds;
    ASSERT_EQ(BindTo(dds, single), 1);
    EXPECT_TRUE(dds.GetLevels().empty());
    std::vector<uint32_t> surface(4 * 4, 0xA5A5A5A5u);
    // Two rows of 16 bytes are 32 bytes, or 8 texels; the other 8 must keep the sentinel although
    // level 0 has data for them.
    dds.Decode(surface.data(), 4, 2, 16, 0);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(surface[i], i < 8 ? pixels[i] : 0xA5A5A5A5u);

    // No level narrow enough (rows of 3 bytes hold no texel): the second-smallest level,
    // here level 1 (2 x 2 texels, 16 bytes), of which height x pitch = 12 bytes are copied.
    const std::vector<uint8_t> chain = WriteDds(formats2d_tools::DdsFromPixels(4, 4, pixels, true));
    QX_CTexture_DDS mips;
    ASSERT_EQ(BindTo(mips, chain), 1);
    ASSERT_EQ(mips.GetLevels().size(), 3u);
    std::vector<uint8_t> bytes(16, 0xA5);
    EXPECT_EQ(mips.Decode(bytes.data(), 4, 4, 3, 0), 1);
    // Level 1 starts after the header and the 64 bytes of level 0. The resize adds the four
    // sentinel bytes that must remain behind the 12 copied ones.
    std::vector<uint8_t> want(chain.begin() + 128 + 64, chain.begin() + 128 + 64 + 12);
    want.resize(16, 0xA5);
    EXPECT_EQ(bytes, want);
}

TEST(Dds, VolumeNeedsADepth)
{
    // Two slices of one 8-byte DXT1 block each.
    DdsImage image = Compressed(4, 4, FourCC('D', 'X', 'T', '1'), {8 * 2});
    image.depth = 2;
    const std::vector<uint8_t> volume = WriteDds(image);
    QX_CTexture_DDS dds;
    ASSERT_EQ(BindTo(dds, volume), 1);
    EXPECT_EQ(dds.IsVolume(), 1);

    std::vector<uint8_t> flat = volume;
    // Depth is the header field at offset 20, counted after the 4-byte magic. The same object is
    // bound again, so this also checks that the volume state of the first file does not linger.
    Set32(flat, 4 + 20, 0);   // depth 0 with the DEPTH flag still set
    ASSERT_EQ(BindTo(dds, flat), 1);
    EXPECT_EQ(dds.IsVolume(), 0);
}

TEST(Dds, UnsupportedFourCCIsAcceptedButHasNoData)
{
    std::vector<uint8_t> file = WriteDds(Compressed(4, 4, FourCC('A', 'T', 'I', '2'), {16}));
    // Without a linear size the reader has no surface size for this format. The bind still
    // succeeds, the data size covers only the 128 header bytes, and Decode has nothing to copy.
    Set32(file, 4 + 16, 0);   // no linear size to go by
    QX_CTexture_DDS dds;
    ASSERT_EQ(BindTo(dds, file), 1);
    EXPECT_EQ(dds.GetSurfaceSize(), 0u);
    EXPECT_EQ(dds.GetDataSize(), 128u);
    std::vector<uint8_t> surface(16, 0xA5);
    dds.Decode(surface.data(), 4, 1, 16, 0);
    EXPECT_EQ(surface, std::vector<uint8_t>(16, 0xA5));
}

// `reason` is a fragment that the reported text must contain, so each file has to fail at the
// intended check and not just anywhere.
struct BadDds {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
};

void PrintTo(const BadDds& bad, std::ostream* os) { *os << bad.what; }

std::vector<BadDds> BadFiles()
{
    const std::vector<uint8_t> good =
        WriteDds(formats2d_tools::DdsFromPixels(4, 4, std::vector<uint32_t>(16, 1), true));
    // Every case starts from a fresh copy of the valid file and changes one field, so no other
    // check should fire first. An offset written as 4 + n is field n of the header behind the
    // magic.
    auto with = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> b = good;
        Set32(b, offset, value);
        return b;
    };
    std::vector<uint8_t> magic = good;
    magic[3] = 'X';
    std::vector<uint8_t> cutLevels = good;
    cutLevels.resize(cutLevels.size() - 1);
    std::vector<uint8_t> cutHeader = good;
    cutHeader.resize(100);
    // The flags value in the "no width flag" case leaves out 0x4, the width bit. The level 0 case
    // declares 0x100000 bytes, far more than the file has, while `cutLevels` misses just the last
    // byte of the smallest level.
    return {
        {"cut header", cutHeader, "cut short"},
        {"wrong magic", magic, "wrong magic"},
        {"header size", with(4, 100), "header size"},
        {"no width flag", with(8, 0x1 | 0x2 | 0x1000), "lacks"},
        {"zero width", with(4 + 12, 0), "size is out of range"},
        {"huge height", with(4 + 8, 0x40000000u), "size is out of range"},
        {"odd bit count", with(4 + 84, 12), "bit count"},
        {"levels past the end", cutLevels, "mipmap levels run past"},
        {"level 0 past the end", with(4 + 16, 0x100000u), "surface data runs past"},
        {"too many levels", with(4 + 24, 100), "mipmap count"},
    };
}

class DdsRefused : public ::testing::TestWithParam<BadDds> {};

TEST_P(DdsRefused, IsReportedAndUploadsNothing)
{
    // The log has to exist before BindTo, as the report is made during the bind.
    ReportLog log;
    QX_CTexture_DDS dds;
    EXPECT_EQ(BindTo(dds, GetParam().bytes), 0);
    EXPECT_EQ(dds.GetWidth(), 0);
    EXPECT_EQ(dds.GetFormat(), 0u);
    EXPECT_EQ(dds.IsVolume(), 0);
    EXPECT_EQ(dds.GetData(), nullptr);
    // Four rows of 16 bytes cover the whole buffer, so any byte written by a refused texture would
    // be found.
    std::vector<uint8_t> surface(64, 0xA5);
    EXPECT_EQ(dds.Decode(surface.data(), 4, 4, 16, 0), 0);
    EXPECT_EQ(surface, std::vector<uint8_t>(64, 0xA5));
    EXPECT_NE(log.Text().find("DDS texture"), std::string::npos);
    EXPECT_NE(log.Text().find(GetParam().reason), std::string::npos) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, DdsRefused, ::testing::ValuesIn(BadFiles()),
                         [](const testing::TestParamInfo<BadDds>& testInfo) {
                             // Punctuation and spaces become underscores, as GoogleTest requires;
                             // two descriptions must not differ in such characters alone.
                             std::string name = testInfo.param.what;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(Dds, NullDataIsRefusedQuietly)
{
    QX_CTexture_DDS dds;
    EXPECT_EQ(dds.Bind(nullptr), 0);
    EXPECT_EQ(dds.GetData(), nullptr);
}

} // namespace
