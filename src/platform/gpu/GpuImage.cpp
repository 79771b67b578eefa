// Images in memory: PNG files through stb, comparison for screenshot tests, and the
// DXT block decoder the OpenGL back end falls back on when the driver lacks S3TC.
#include "platform/gpu/Gpu.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteReader.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace plat::gpu {

// Converts between the BGRA bytes images hold in memory and the RGBA order stb reads and writes,
// measures how far two images differ, and expands DXT blocks into BGRA pixels. PNG writing works
// on a swapped copy, while reading swaps in place after the load. DecodeDxt goes block by block:
// Palette builds the block's four colours from two end colours widened by Expand565, then the
// formats with an alpha half have the alpha of each pixel replaced from it.
bool WritePng(const std::string& path, const Image& image)
{
    // A buffer longer than the picture needs is accepted and its tail ignored; a shorter one would
    // be read past its end.
    if (image.width == 0 || image.height == 0 || image.bgra.size() < size_t(image.width) * image.height * 4)
        return false;
    std::vector<uint8_t> rgba(image.bgra.begin(), image.bgra.begin() + size_t(image.width) * image.height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::swap(rgba[i], rgba[i + 2]);
    return stbi_write_png(path.c_str(), int(image.width), int(image.height), 4, rgba.data(), int(image.width * 4)) != 0;
}

bool SaveRenderTargetPng(Device& device, const std::string& path)
{
    Image img;
    // If the capture fails, WritePng is not called and no file is touched.
    return device.CaptureRenderTarget(img) && WritePng(path, img);
}

bool ReadPng(const std::string& path, Image& out)
{
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file has, so the size computed below
    // holds; pixels from a file without alpha come out opaque.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data)
        return false;
    // out is first touched here, so a failed load leaves it as it was.
    out.width = uint32_t(w);
    out.height = uint32_t(h);
    out.bgra.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    for (size_t i = 0; i < out.bgra.size(); i += 4)
        std::swap(out.bgra[i], out.bgra[i + 2]);
    return true;
}

ImageDiff CompareImages(const Image& actual, const Image& expected, uint32_t tolerance, uint64_t maxDiffering)
{
    ImageDiff d;
    const size_t n = size_t(actual.width) * actual.height * 4;
    // The order counts: n comes from the actual image, so testing the expected buffer against it
    // makes sense once the dimensions are known to be equal.
    d.sameSize = actual.width == expected.width && actual.height == expected.height && actual.bgra.size() >= n &&
                 expected.bgra.size() >= n;
    if (!d.sameSize)
        return d;
    for (uint32_t y = 0; y < actual.height; ++y)
        for (uint32_t x = 0; x < actual.width; ++x) {
            const size_t i = (size_t(y) * actual.width + x) * 4;
            uint32_t worst = 0;
            for (int c = 0; c < 4; ++c) {
                const int delta = int(actual.bgra[i + c]) - int(expected.bgra[i + c]);
                worst = std::max(worst, uint32_t(delta < 0 ? -delta : delta));
            }
            // Includes differences within the tolerance, so a matching pair can still report a
            // nonzero delta.
            d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
            // A pixel counts once, by its worst channel: with tolerance 2, deltas of 1, 0, 2, 0
            // pass and 3, 3, 0, 0 add one.
            if (worst > tolerance) {
                // The scan runs row by row, so this records the topmost differing pixel, and the
                // leftmost in that row.
                if (d.differing == 0) {
                    d.firstX = x;
                    d.firstY = y;
                }
                ++d.differing;
            }
        }
    d.match = d.differing <= maxDiffering;
    return d;
}

namespace {

using bytes::U16;

void Expand565(uint16_t c, uint8_t rgb[3])
{
    const uint8_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // Copying the top bits into the low ones stretches the range to all of 0 to 255: 31 becomes
    // 248 | 7 = 255 and 16 becomes 128 | 4 = 132. A plain shift would leave white at 248.
    rgb[0] = uint8_t(r << 3 | r >> 2);
    rgb[1] = uint8_t(g << 2 | g >> 4);
    rgb[2] = uint8_t(b << 3 | b >> 2);
}

// The four colours of a colour block as ARGB; with threeColour (DXT1 and c0 <= c1) the
// third is the average and the fourth transparent black.
void Palette(const uint8_t* block, bool dxt1, uint32_t out[4])
{
    const uint16_t c0 = U16(block), c1 = U16(block + 2);
    uint8_t a[3], b[3];
    Expand565(c0, a);
    Expand565(c1, b);
    auto pack = [](int r, int g, int bl, int al) {
        return uint32_t(al) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(bl);
    };
    out[0] = pack(a[0], a[1], a[2], 255);
    out[1] = pack(b[0], b[1], b[2], 255);
    // The order of the end colours selects the mode in DXT1 alone; the other formats use four
    // colours even when c0 <= c1.
    if (!dxt1 || c0 > c1) {
        // Thirds between the ends: channels of 255 and 0 give 170 here and 85 in the next entry.
        out[2] = pack((2 * a[0] + b[0]) / 3, (2 * a[1] + b[1]) / 3, (2 * a[2] + b[2]) / 3, 255);
        out[3] = pack((a[0] + 2 * b[0]) / 3, (a[1] + 2 * b[1]) / 3, (a[2] + 2 * b[2]) / 3, 255);
    } else {
        out[2] = pack((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2, 255);
        out[3] = 0;
    }
}

} // namespace

bool DecodeDxt(Format format, const void* data, size_t size, uint32_t width, uint32_t height, uint8_t* out,
               size_t outPitch)
{
    if (!IsCompressed(format) || !data || !out || width == 0 || height == 0 || outPitch < size_t(width) * 4)
        return false;
    // Rounds up, as a partly covered block is stored whole: 10x6 is 3 by 2 blocks, 48 bytes in
    // DXT1.
    const uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4, blockBytes = BytesPerBlock(format);
    if (size < size_t(bw) * bh * blockBytes)
        return false;
    const auto* src = static_cast<const uint8_t*>(data);
    const bool dxt1 = format == Format::DXT1;
    // DXT2 is decoded just like DXT3, so its colours stay multiplied by alpha.
    const bool explicitAlpha = format == Format::DXT2 || format == Format::DXT3;
    for (uint32_t by = 0; by < bh; ++by)
        for (uint32_t bx = 0; bx < bw; ++bx) {
            const uint8_t* block = src + (size_t(by) * bw + bx) * blockBytes;
            // Outside DXT1 the first 8 bytes of a block hold alpha and the colours follow.
            const uint8_t* colour = dxt1 ? block : block + 8;
            uint32_t pal[4];
            Palette(colour, dxt1, pal);
            // Assembled low byte first, so pixel i of the block has its 2 bit index at bit 2 * i.
            const uint32_t bits = uint32_t(colour[4]) | uint32_t(colour[5]) << 8 | uint32_t(colour[6]) << 16 |
                                  uint32_t(colour[7]) << 24;
            uint8_t alphas[8] = {};
            uint64_t alphaBits = 0;
            if (!dxt1 && !explicitAlpha) {
                const uint8_t a0 = block[0], a1 = block[1];
                alphas[0] = a0;
                alphas[1] = a1;
                // The order of the end values selects the mode. With 255 and 0 there are six steps
                // between, the first 6 * 255 / 7 = 218; with 0 and 255 there are four, the first
                // 255 / 5 = 51, and the last two entries are fixed at 0 and 255.
                if (a0 > a1) {
                    for (int i = 1; i < 7; ++i)
                        alphas[i + 1] = uint8_t(((7 - i) * a0 + i * a1) / 7);
                } else {
                    for (int i = 1; i < 5; ++i)
                        alphas[i + 1] = uint8_t(((5 - i) * a0 + i * a1) / 5);
                    alphas[6] = 0;
                    alphas[7] = 255;
                }
                // Sixteen 3 bit indices fill these 48 bits, too many for a 32 bit value.
                for (int i = 0; i < 6; ++i)
                    alphaBits |= uint64_t(block[2 + i]) << (8 * i);
            }
            for (uint32_t py = 0; py < 4; ++py)
                for (uint32_t px = 0; px < 4; ++px) {
                    const uint32_t x = bx * 4 + px, y = by * 4 + py;
                    // Blocks at the right and bottom edges may reach beyond the picture; writing
                    // those pixels would overrun the row or the buffer.
                    if (x >= width || y >= height)
                        continue;
                    const uint32_t i = py * 4 + px;
                    uint32_t argb = pal[(bits >> (2 * i)) & 3];
                    if (explicitAlpha) {
                        // Two pixels share a byte, the low half first: pixel 5 is the high half of
                        // byte 2. Multiplying by 17 maps 0 to 15 onto 0 to 255, so 8 becomes 136.
                        const uint8_t nib = (block[i / 2] >> (4 * (i & 1))) & 0xF;
                        argb = (argb & 0x00FFFFFFu) | uint32_t(nib * 17) << 24;
                    } else if (!dxt1) {
                        argb = (argb & 0x00FFFFFFu) | uint32_t(alphas[(alphaBits >> (3 * i)) & 7]) << 24;
                    }
                    uint8_t* p = out + size_t(y) * outPitch + size_t(x) * 4;
                    // Written byte by byte, so the order is blue, green, red, alpha on any host.
                    p[0] = uint8_t(argb);
                    p[1] = uint8_t(argb >> 8);
                    p[2] = uint8_t(argb >> 16);
                    p[3] = uint8_t(argb >> 24);
                }
        }
    return true;
}

} // namespace plat::gpu
