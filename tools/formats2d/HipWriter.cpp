/*
 * Writes HIP images and palettes. WriteHip checks the image, flattens its values to little-endian
 * bytes, codes them plainly, as runs or with a byte-oriented LZ scheme, and puts header, optional
 * extension and palette in front. HipValueBytes sets the unit size for both the flattening and the
 * coders, so the three must agree on it.
 */
#include "formats2d/HipWriter.h"

#include "formats2d/ByteWriter.h"

#include <algorithm>
#include <array>

namespace formats2d_tools {

int HipValueBytes(uint8_t pixelFormat)
{
    switch (pixelFormat) {
    case 4: return 2;
    case 16: return 4;
    default: return 1;
    }
}

// Stores each run as one value followed by its count. The bytes 7 7 7 9 become 7 3 9 1, and a run
// of 300 is split into 255 and 45 because the count is one byte.
std::vector<uint8_t> EncodeRuns(const std::vector<uint8_t>& bytes, int valueBytes)
{
    std::vector<uint8_t> out;
    const size_t vs = size_t(valueBytes), n = bytes.size() / vs;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && j - i < 255 && std::equal(bytes.begin() + long(i * vs), bytes.begin() + long((i + 1) * vs),
                                                   bytes.begin() + long(j * vs)))
            ++j;
        out.insert(out.end(), bytes.begin() + long(i * vs), bytes.begin() + long((i + 1) * vs));
        out.push_back(uint8_t(j - i));
        i = j;
    }
    return out;
}

// Greedy coder: at each unit it takes the longest earlier match within 255 units, or else emits
// the unit as a literal. The output starts with the marker and the unit size, so empty input still
// gives two bytes.
std::vector<uint8_t> EncodeLz(const std::vector<uint8_t>& bytes, int valueBytes)
{
    const size_t unit = size_t(valueBytes), units = bytes.size() / unit;
    // The marker is the least frequent first byte of a unit, so that few literals need
    // escaping.
    std::array<size_t, 256> frequency{};
    for (size_t i = 0; i < units; ++i)
        ++frequency[bytes[i * unit]];
    const uint8_t marker = uint8_t(std::min_element(frequency.begin(), frequency.end()) - frequency.begin());

    auto sameUnit = [&](size_t a, size_t b) {
        return std::equal(bytes.begin() + long(a * unit), bytes.begin() + long((a + 1) * unit),
                          bytes.begin() + long(b * unit));
    };
    // Candidates are found through chains of earlier units with the same hash.
    constexpr size_t kHashSize = 1 << 16;
    constexpr int kMaxChain = 48;
    std::vector<int64_t> head(kHashSize, -1), previous(units, -1);
    // Single bytes are hashed three at a time. A usable match there has at least four, so it
    // shares the hash. Collisions cost time only, as sameUnit compares the real bytes.
    auto hashAt = [&](size_t u) {
        uint32_t h = 2166136261u;
        const size_t span = unit == 1 ? 3 : unit;
        for (size_t k = 0; k < span && u * unit + k < bytes.size(); ++k)
            h = (h ^ bytes[u * unit + k]) * 16777619u;
        return size_t(h & (kHashSize - 1));
    };
    // Units must be inserted in ascending order: each chain then runs from near to far, which is
    // what allows the search to stop at the first distance above 255.
    auto insert = [&](size_t u) {
        const size_t h = hashAt(u);
        previous[u] = head[h];
        head[h] = int64_t(u);
    };

    // A four-byte match saves one byte over its token, while a single four-byte unit already costs
    // more than the three bytes.
    const size_t minMatch = unit == 1 ? 4 : 1;   // a copy token takes 3 bytes
    std::vector<uint8_t> out{marker, uint8_t(unit)};
    for (size_t i = 0; i < units;) {
        size_t bestLength = 0, bestDistance = 0;
        int chain = 0;
        for (int64_t j = head[hashAt(i)]; j >= 0 && chain < kMaxChain; j = previous[size_t(j)], ++chain) {
            const size_t distance = i - size_t(j);
            if (distance > 255)
                break;
            // Limiting the length to the distance keeps a copy from overlapping the units it is
            // producing. At distance 4, at most 4 units are copied.
            const size_t limit = std::min({size_t(255), units - i, distance});
            size_t length = 0;
            while (length < limit && sameUnit(size_t(j) + length, i + length))
                ++length;
            // The strict comparison keeps the nearest of equally long matches.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength >= minMatch) {
            // Distances 1 to 255 are stored as 0 to 254, which leaves 0xFF free. A value equal to
            // the marker would read as an escaped literal, so 0xFF replaces it: with marker 7,
            // distance 8 is stored as 0xFF.
            const uint8_t d = uint8_t(bestDistance - 1);
            out.push_back(marker);
            out.push_back(d == marker ? uint8_t(0xFF) : d);
            out.push_back(uint8_t(bestLength));
            // The copied units are entered too, so later matches can start inside them.
            for (size_t k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
            continue;
        }
        if (bytes[i * unit] == marker)
            out.push_back(marker);   // escaped literal: the marker, then the unit itself
        out.insert(out.end(), bytes.begin() + long(i * unit), bytes.begin() + long((i + 1) * unit));
        insert(i);
        ++i;
    }
    return out;
}

bool WriteHip(const HipImage& image, HipEncoding encoding, std::vector<uint8_t>& out, std::string* error)
{
    auto fail = [&](const char* text) {
        if (error)
            *error = text;
        return false;
    };
    if (image.width < 0 || image.height < 0 ||
        image.values.size() != size_t(image.width) * size_t(image.height))
        return fail("the number of values does not match the image size");
    // The sums are formed in 64 bits, so a large offset cannot overflow and pass the test.
    if (image.extension && (image.x < 0 || image.y < 0 || int64_t(image.x) + image.width > image.canvasWidth ||
                            int64_t(image.y) + image.height > image.canvasHeight))
        return fail("the block does not lie on its canvas");
    const int vs = HipValueBytes(image.pixelFormat);
    if (encoding == HipEncoding::Lz && vs == 2)
        return fail("16-bit images cannot be LZ coded");

    std::vector<uint8_t> stored;
    stored.reserve(image.values.size() * size_t(vs));
    for (uint32_t v : image.values)
        for (int k = 0; k < vs; ++k)
            stored.push_back(uint8_t(v >> (8 * k)));
    std::vector<uint8_t> pixels = encoding == HipEncoding::RunLength ? EncodeRuns(stored, vs)
                                  : encoding == HipEncoding::Lz      ? EncodeLz(stored, vs)
                                                                     : stored;

    ByteWriter w;
    w.Bytes("HIP\0", 4);
    w.U32(0);
    w.U32(0);   // size figure, patched below
    w.U32(uint32_t(image.palette.size()));
    // With an extension the main header carries the canvas size, and the block's own size and
    // position go into the 32 extension bytes.
    w.U32(uint32_t(image.extension ? image.canvasWidth : image.width));
    w.U32(uint32_t(image.extension ? image.canvasHeight : image.height));
    w.U8(image.pixelFormat);
    w.U8(encoding == HipEncoding::RunLength ? 1 : encoding == HipEncoding::Lz ? 2 : 0);
    w.U8(0);
    w.U8(image.extension ? 0x20 : 0);
    w.U32(image.extension ? 32 : 0);
    if (image.extension) {
        w.U32(uint32_t(image.width));
        w.U32(uint32_t(image.height));
        w.U32(uint32_t(image.x));
        w.U32(uint32_t(image.y));
        w.U32(image.fill);
        w.Zeros(12);
    }
    for (uint32_t c : image.palette)
        w.U32(c);
    w.Bytes(pixels.data(), pixels.size());
    // The figure covers the whole file, with header, extension, palette and coded pixels, so it
    // can be filled in only now. Offset 8 follows the magic and one 32-bit field.
    w.PatchU32(8, uint32_t(w.bytes.size()));
    out = std::move(w.bytes);
    return true;
}

// The file has a fixed size, a 32-byte header and 256 colours of 4 bytes, so no patching is
// needed. Missing colours become 0 and those past 256 are ignored.
std::vector<uint8_t> WritePalette(const std::vector<uint32_t>& colours, bool hipMagic, uint8_t pixelFormat)
{
    ByteWriter w;
    w.Bytes(hipMagic ? "HIP\0" : "HPAL", 4);
    w.U32(0);
    w.U32(32 + 1024);
    w.U32(256);
    w.U32(256);
    w.U32(1);
    w.U8(pixelFormat);
    w.Zeros(3);
    w.U32(0);
    for (size_t i = 0; i < 256; ++i)
        w.U32(i < colours.size() ? colours[i] : 0);
    return std::move(w.bytes);
}

} // namespace formats2d_tools
