/*
 * Checks a palette file's header and serves the colours straight from the caller's memory. Bind
 * copies the header, validates it and records where the colours start and how many bytes of them
 * exist; GetData and Decode rely on those values while m_bound is set. The file is kept as a
 * pointer, so its bytes must outlive the use of the palette.
 */
#include "QXLib/Image/QX_CPalette_HIP.h"

#include "QXLib/Image/ImageBytes.h"
#include "QXLib/System/QX_Report.h"

#include <algorithm>
#include <cstring>

QX_CPalette_HIP::QX_CPalette_HIP() { std::memset(m_header, 0, sizeof m_header); }

int QX_CPalette_HIP::Bind(const void* data)
{
    if (!data)
        return 0;
    m_data = static_cast<const uint8_t*>(data);
    m_bound = false;
    m_colourOffset = m_colourBytes = 0;
    std::memset(m_header, 0, sizeof m_header);
    const uint64_t size = m_dataSize;
    // Limited to the known size, so a short file is not read past its end.
    std::memcpy(m_header, m_data, size_t(std::min<uint64_t>(size, sizeof m_header)));

    // The first failing test names the fault. The extension length at byte 28 is tested last, once
    // the header is known to be whole, and summed in 64 bits: 0xFFFFFFF0 + 32 would wrap to 16.
    const char* fault = nullptr;
    if (size == 0)
        fault = "the size of the data is not known";
    else if (size < sizeof m_header)
        fault = "the header is cut short";
    else if (std::memcmp(m_header, "HIP\0", 4) != 0 && std::memcmp(m_header, "HPAL", 4) != 0)
        fault = "wrong magic (not \"HIP\" or \"HPAL\")";
    else if (sizeof m_header + uint64_t(image_bytes::LE32(m_header + 28)) > size)
        fault = "the extension area runs past the end of the file";
    if (fault) {
        ReportContinueError("Palette %s refused: %s (%u bytes)\n", m_name ? m_name : "(unnamed)", fault,
                            unsigned(m_dataSize));
        std::memset(m_header, 0, sizeof m_header);
        return 0;
    }
    m_colourOffset = uint32_t(sizeof m_header) + image_bytes::LE32(m_header + 28);
    // The extension test keeps this subtraction from wrapping. An 800-byte file without an
    // extension has 768 colour bytes, or 192 colours.
    m_colourBytes = uint32_t(std::min<uint64_t>(kColourBytes, size - m_colourOffset));
    m_bound = true;
    return 1;
}

const uint8_t* QX_CPalette_HIP::GetData() { return m_bound ? m_data + m_colourOffset : nullptr; }

int QX_CPalette_HIP::Decode(void* dst, int32_t, int32_t, int32_t size, uint32_t flags)
{
    if (!m_bound || !dst)
        return 0;
    const uint8_t format = GetPixelFormat();
    if (format == 16)
        return 0;
    if (format != 1 && format != 2)
        return 1;
    if (size <= 0)
        return 1;
    uint8_t* out = static_cast<uint8_t*>(dst);
    const size_t n = size_t(size);
    const size_t copied = std::min<size_t>(n, m_colourBytes);
    std::memcpy(out, m_data + m_colourOffset, copied);
    std::memset(out + copied, 0, n - copied);
    // Must follow the copy, which would put the file's alpha back. Byte 3 is the alpha of entry 0.
    if ((flags & kFlagClearFirst) && n >= 4)
        out[3] = 0;
    if ((flags & kFlagClearLast) && n >= 256 * 4)
        out[255 * 4 + 3] = 0;
    return 1;
}

QX_CTexture* QX_CPaletteFactory_HIP::Create() { return new QX_CPalette_HIP; }
