/*
 * Accepts or refuses a DDS file held in memory, then copies one of its stored levels into a
 * surface. Bind copies the header into the object and has Check validate it and, for a chain of
 * two or more levels, build the level table. Decode relies on those results and does not compare
 * anything with the file's size again. The surface pointer and the level entries point into the
 * owner's bytes, so those bytes must outlive every Decode.
 */
#include "QXLib/Image/QX_CTexture_DDS.h"

#include "QXLib/Image/ImageBytes.h"
#include "QXLib/System/QX_Report.h"

#include <algorithm>
#include <cstring>

QX_CTexture_DDS::QX_CTexture_DDS() { std::memset(m_header, 0, sizeof m_header); }

uint32_t QX_CTexture_DDS::GetHeaderField(uint32_t offset) const
{
    return offset + 4 <= kHeaderSize ? image_bytes::LE32(m_header + offset) : 0;
}

uint32_t QX_CTexture_DDS::GetFormat() const
{
    if (!m_bound)
        return 0;
    return GetBitCount() ? GetBitCount() : GetFourCC();
}

int32_t QX_CTexture_DDS::GetWidth() const { return m_bound ? int32_t(GetHeaderField(12)) : 0; }
int32_t QX_CTexture_DDS::GetHeight() const { return m_bound ? int32_t(GetHeaderField(8)) : 0; }
int QX_CTexture_DDS::IsVolume() const { return m_bound && (GetFlags() & kFlagDepth) && GetDepth() != 0 ? 1 : 0; }
uint32_t QX_CTexture_DDS::GetDataSize() const { return m_surfaceSize + kFileHeaderSize; }

// Returns the reason for refusal, or null. It reads raw header fields, because GetWidth, GetHeight
// and GetFormat still answer 0 here: Bind sets m_bound only after this returns.
const char* QX_CTexture_DDS::Check()
{
    const uint64_t size = m_dataSize;
    if (size == 0)
        return "the size of the data is not known";
    if (size < kFileHeaderSize)
        return "the header is cut short";
    if (std::memcmp(m_data, "DDS ", 4) != 0)
        return "wrong magic (not \"DDS \")";
    if (GetHeaderField(0) != kHeaderSize)
        return "the header size is not 124";
    const uint32_t flags = GetFlags();
    if ((flags & kRequiredFlags) != kRequiredFlags)
        return "the header lacks the caps, height, width or pixel-format flag";
    // Held in 64 bits so that the products below cannot wrap: 16384 x 16384 texels of 16 bytes is
    // already 2^32.
    const uint64_t width = GetHeaderField(12), height = GetHeaderField(8);
    if (width == 0 || height == 0 || width > uint64_t(kMaxEdge) || height > uint64_t(kMaxEdge))
        return "the image size is out of range";
    const uint32_t bits = GetBitCount();
    if (bits % 8 != 0 || bits > 128)
        return "the bit count is not a whole number of bytes";
    const uint32_t fourCC = GetFourCC();
    const uint64_t pitch = GetHeaderField(16);

    // Level 0.
    uint64_t level0 = 0;
    // The order decides: a flagged pitch beats the bit count, and without either a nonzero pitch
    // field is taken as the size of the whole level. A 256 x 256 DXT1 image with none of these
    // gets 32768 bytes. A layout that matches no case keeps size 0.
    if (flags & kFlagPitch)
        level0 = pitch * height;
    else if (bits)
        level0 = std::max<uint64_t>(uint64_t(bits / 8) * width * height, 4);
    else if (pitch)
        level0 = pitch;
    else if (fourCC == kFormatDXT1)
        level0 = std::max<uint64_t>(width * height / 2, 4);
    else if (fourCC == kFormatDXT2 || fourCC == kFormatDXT3 || fourCC == kFormatDXT4 || fourCC == kFormatDXT5)
        level0 = std::max<uint64_t>(width * height, 4);
    const uint64_t available = size - kFileHeaderSize;
    if (level0 > available)
        return "the surface data runs past the end of the file";
    m_surfaceSize = uint32_t(level0);

    // The mipmap chain, each level sized from the one before.
    const uint32_t count = GetMipMapCount();
    // A single level gets no table; Decode takes an empty table to mean the whole surface.
    if (!(flags & kFlagMipMapCount) || count <= 1)
        return nullptr;
    if (count > kMaxLevels)
        return "the mipmap count is out of range";
    const bool dxt1 = fourCC == kFormatDXT1;
    const uint64_t blockBytes = dxt1 ? 8 : 16;
    const uint64_t floor = (flags & kFlagLinearSize) ? blockBytes : 4;
    uint64_t total = level0, prevSize = level0, w = width, h = height;
    m_levels.push_back(Level{m_surface, uint32_t(level0), uint32_t(width)});
    for (uint32_t i = 1; i < count; ++i) {
        w = std::max<uint64_t>(1, w / 2);
        uint64_t levelSize;
        // Square levels shrink to a quarter of the previous size, down to the floor. An 8 x 8 DXT1
        // image of 32 bytes with the linear-size flag gives 32, 8, 8, 8.
        if (width == height) {
            levelSize = std::max<uint64_t>(prevSize / 4, floor);
        } else {
            // Other shapes are sized from their halved edges: level 1 of a 64 x 32 DXT5 image is
            // 32 x 16, so 4 x 8 blocks of 16 bytes, 512 in all.
            h = std::max<uint64_t>(1, h / 2);
            if (bits)   // uncompressed: whole texels, not blocks
                levelSize = w * h * (bits / 8);
            else
                levelSize = std::max<uint64_t>(1, h / 4) * std::max<uint64_t>(1, w / 4) * blockBytes;
        }
        // The total never exceeds the available bytes, so this subtraction cannot wrap.
        if (levelSize > available - total) {
            m_levels.clear();
            return "the mipmap levels run past the end of the file";
        }
        m_levels.push_back(Level{m_surface + total, uint32_t(levelSize), uint32_t(w)});
        total += levelSize;
        prevSize = levelSize;
    }
    m_surfaceSize = uint32_t(total);
    return nullptr;
}

int QX_CTexture_DDS::Bind(const void* data)
{
    m_data = static_cast<const uint8_t*>(data);
    m_bound = false;
    m_surface = nullptr;
    m_surfaceSize = 0;
    m_levels.clear();
    std::memset(m_header, 0, sizeof m_header);
    if (!data)
        return 0;
    // A short file fills only part of the zeroed header, and Check then refuses it by its size.
    if (m_dataSize > 4)
        std::memcpy(m_header, m_data + 4, std::min<size_t>(m_dataSize - 4, kHeaderSize));
    // Must be set before Check, which computes the level addresses from it.
    m_surface = m_data + kFileHeaderSize;
    if (const char* fault = Check()) {
        ReportContinueError("DDS texture %s refused: %s (%u bytes)\n", m_name ? m_name : "(unnamed)", fault,
                            unsigned(m_dataSize));
        std::memset(m_header, 0, sizeof m_header);
        m_surface = nullptr;
        m_surfaceSize = 0;
        m_levels.clear();
        return 0;
    }
    m_bound = true;
    return 1;
}

int QX_CTexture_DDS::Decode(void* dst, int32_t, int32_t height, int32_t pitch, uint32_t)
{
    if (!m_bound || !dst)
        return 0;
    const uint8_t* source = m_surface;
    uint64_t bytes = m_surfaceSize;
    if (!m_levels.empty()) {
        const uint32_t bits = GetBitCount();
        // The width in texels is worked back from the pitch, not taken from the width argument.
        // For block formats the pitch covers a row of 4 x 4 blocks: 512 bytes of DXT1 is 64
        // blocks, or 256 texels.
        const int64_t destWidth = bits                             ? int64_t(pitch) / int64_t(bits / 8)
                                  : GetFourCC() == kFormatDXT1 ? int64_t(pitch) / 2
                                                               : int64_t(pitch) / 4;
        const Level* chosen = nullptr;
        // Widths never grow along the table, so the first level that fits is also the widest that
        // fits.
        for (const Level& level : m_levels) {
            if (int64_t(level.width) <= destWidth) {
                chosen = &level;
                break;
            }
        }
        // The index is valid because a table, once built, holds at least two levels.
        if (!chosen || !chosen->data || chosen->size == 0)
            chosen = &m_levels[m_levels.size() - 2];
        source = chosen->data;
        bytes = chosen->size;
    }
    if (height <= 0 || pitch <= 0)
        return 1;
    // Bounded on both sides: no read past the level and no write past height x pitch.
    const uint64_t n = std::min<uint64_t>(uint64_t(height) * uint64_t(pitch), bytes);
    std::memcpy(dst, source, size_t(n));
    return 1;
}

QX_CTexture* QX_CTextureFactory_DDS::Create() { return new QX_CTexture_DDS; }
