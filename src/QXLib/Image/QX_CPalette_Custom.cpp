/*
 * Keeps a palette in two buffers. SetFromPalette fills both from another texture; later edits
 * through SetEntry or the GetWorkingColours pointer reach the working buffer and leave the source
 * colours as loaded. SetFromPalette also sets m_count and m_bits, and until it has succeeded entry
 * reads give 0 and entry writes are ignored. Edits raise m_changed, and a Decode that writes
 * colours lowers it.
 */
#include "QXLib/Image/QX_CPalette_Custom.h"

#include "QXLib/Image/ImageBytes.h"
#include "QXLib/System/QX_Report.h"

#include <algorithm>
#include <cstring>

QX_CPalette_Custom::QX_CPalette_Custom()
{
    std::memset(m_source, 0, sizeof m_source);
    std::memset(m_working, 0, sizeof m_working);
    m_changed = 1;
}

const uint8_t* QX_CPalette_Custom::GetData() { return GetWorkingColours(); }

uint8_t* QX_CPalette_Custom::GetWorkingColours()
{
    // Raised on the request itself, since later writes cannot be seen: a pointer kept across a
    // Decode changes colours without raising the flag again.
    m_changed = 1;
    return m_working;
}

int QX_CPalette_Custom::SetFromPalette(QX_CTexture* source)
{
    if (!source)
        return 0;
    const int64_t width = source->GetWidth(), height = source->GetHeight();
    const uint32_t bits = source->GetFormat();
    // Multiplied in 64 bits: 65536 x 65536 entries would wrap to 0 in 32 bits and pass the
    // capacity test. A 256 x 1 source of 32 bits gives 1024.
    const int64_t bytes = width * height * int64_t(bits / 8);
    if ((bits != 16 && bits != 32) || width <= 0 || height <= 0 || bytes > int64_t(kCapacityBytes)) {
        ReportContinueError("Palette %s refused: %lld x %lld entries of %u bits do not fit a palette of %u bytes\n",
                            source->m_name ? source->m_name : "(unnamed)", static_cast<long long>(width),
                            static_cast<long long>(height), unsigned(bits), unsigned(kCapacityBytes));
        return 0;
    }
    m_count = int32_t(width * height);
    m_bits = bits;
    source->Decode(m_source, int32_t(width), int32_t(height), int32_t(bytes), 0);
    source->Decode(m_working, int32_t(width), int32_t(height), int32_t(bytes), 0);
    m_changed = 1;
    return 1;
}

uint32_t QX_CPalette_Custom::GetEntry(int32_t index) const
{
    // The bound is the capacity, not m_count, so a 16-bit palette accepts indices 0 to 1023.
    if (m_bits == 16 && index >= 0 && uint32_t(index) < kCapacityBytes / 2)
        return image_bytes::LE16(m_working + size_t(index) * 2);
    if (m_bits == 32 && index >= 0 && uint32_t(index) < kCapacityBytes / 4)
        return image_bytes::LE32(m_working + size_t(index) * 4);
    return 0;
}

void QX_CPalette_Custom::SetEntry(int32_t index, uint32_t colour)
{
    if (m_bits == 16 && index >= 0 && uint32_t(index) < kCapacityBytes / 2) {
        // Masked because GetEntry returns 16 bits here; stray high bits in the colour would
        // otherwise count as a change.
        if (GetEntry(index) != (colour & 0xFFFF)) {
            image_bytes::StoreTexel(m_working + size_t(index) * 2, colour, 2);
            m_changed = 1;
        }
    } else if (m_bits == 32 && index >= 0 && uint32_t(index) < kCapacityBytes / 4) {
        if (GetEntry(index) != colour) {
            image_bytes::StoreTexel(m_working + size_t(index) * 4, colour, 4);
            m_changed = 1;
        }
    }
}

int QX_CPalette_Custom::Decode(void* dst, int32_t, int32_t, int32_t size, uint32_t flags)
{
    if (!dst)
        return 0;
    const size_t palette = std::min<size_t>(size_t(std::max(m_count, 0)) * (m_bits / 8), kCapacityBytes);
    // Returns with m_changed as it was. A palette length of 0 would also keep the loop below from
    // ever advancing.
    if (palette == 0 || size <= 0)
        return 1;
    uint8_t* out = static_cast<uint8_t*>(dst);
    const size_t n = size_t(size);
    // With 16 entries of 32 bits the palette is 64 bytes, so a 1024-byte request takes 16 passes.
    for (size_t done = 0; done < n;) {
        const size_t piece = std::min(palette, n - done);
        std::memcpy(out + done, m_working, piece);
        done += piece;
    }
    if (m_bits == 32) {
        if ((flags & kFlagClearFirst) && n >= 4)
            out[3] = 0;
        if ((flags & kFlagClearLast) && n >= 256 * 4)
            out[255 * 4 + 3] = 0;
    } else if (m_bits == 16) {
        // Bit 15 lies in the second byte of a little-endian entry; the mask clears it and keeps
        // the colour bits.
        if ((flags & kFlagClearFirst) && n >= 2)
            out[1] &= 0x7F;
        if ((flags & kFlagClearLast) && n >= 256 * 2)
            out[255 * 2 + 1] &= 0x7F;
    }
    m_changed = 0;
    return 1;
}

QX_CTexture* QX_CPaletteFactory_Custom::Create() { return new QX_CPalette_Custom; }
