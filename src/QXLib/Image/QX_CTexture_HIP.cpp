/*
 * Validates a HIP image in memory and unpacks its stored block into a surface. Bind copies the
 * header and extension into the object, and Check tests every area and records where the palette
 * and pixels begin. Decode then depends on what Check proved: it ignores the results of the stream
 * walkers and does not measure the raw data again. It places the block on the canvas and takes one
 * of three paths, run-length, LZ through LzWriter, or raw rows. The pixels are read from the
 * owner's memory on each Decode, so that memory must stay valid while the image is bound.
 */
#include "QXLib/Image/QX_CTexture_HIP.h"

#include "QXLib/Image/HipCoding.h"
#include "QXLib/Image/ImageBytes.h"
#include "QXLib/System/QX_Report.h"

#include <algorithm>
#include <cstring>
#include <vector>

using image_bytes::LE32;

namespace {

int32_t Field32(const uint8_t* bytes, size_t offset) { return int32_t(LE32(bytes + offset)); }

// Writes the LZ stream's literals and copies into the destination. Block position p (in
// stored bytes) lies in block row p / R at stored column p % R; rows at or past the row
// limit are not written, and copies are moved piece by piece, each piece read whole
// before it is written.
struct LzWriter {
    uint8_t* base;       // destination of block position 0
    size_t stride;       // destination bytes from one row to the next
    uint64_t rowBytes;   // stored bytes per block row (R)
    int scale;           // destination bytes per stored byte (4 when widening)
    // Block rows that may be written; fewer than the block holds when the destination ends first.
    uint64_t rowLimit;

    // With R = 10, stride 64 and scale 4, position 23 is row 2, column 3, so byte 2 x 64 + 3 x 4 =
    // 140 from base. R must not be 0; Decode returns early for an empty block.
    uint8_t* At(uint64_t p) const { return base + (p / rowBytes) * stride + (p % rowBytes) * uint64_t(scale); }
    bool Done(uint64_t pos) const { return pos / rowBytes >= rowLimit; }

    void Literal(uint64_t pos, const uint8_t* src, uint64_t len)
    {
        while (len) {
            if (pos / rowBytes >= rowLimit)
                return;
            // Each piece stops at the end of a block row, because the next row starts a full
            // stride further on. With R = 10, 8 bytes at position 7 go out as 3 and then 5.
            const uint64_t n = std::min(len, rowBytes - pos % rowBytes);
            if (scale == 1)
                std::memcpy(At(pos), src, n);
            else
                image_bytes::WidenBytes(At(pos), src, n);
            pos += n;
            src += n;
            len -= n;
        }
    }

    void Copy(uint64_t pos, uint64_t from, uint64_t len)
    {
        while (len) {
            if (pos / rowBytes >= rowLimit)
                return;
            // A piece may cross neither a source row end nor a destination row end. With R = 10,
            // copying 9 bytes from 5 to 18 moves 2, then 3, then 4.
            const uint64_t n = std::min({len, rowBytes - pos % rowBytes, rowBytes - from % rowBytes});
            std::memmove(At(pos), At(from), n * uint64_t(scale));
            pos += n;
            from += n;
            len -= n;
        }
    }
};

const char* RunFault(hip_coding::RunCheck c)
{
    return c == hip_coding::RunCheck::Truncated ? "run-length data ends before the image is complete"
                                                : "a run goes past the end of the image";
}

// Null stands for Ok, and Bind reads null as acceptance, so any new failure value needs its own
// case here.
const char* LzFault(hip_coding::LzCheck c)
{
    switch (c) {
    case hip_coding::LzCheck::Truncated: return "LZ data ends before the image is complete";
    case hip_coding::LzCheck::Oversized: return "an LZ token goes past the end of the image";
    case hip_coding::LzCheck::BadReference: return "an LZ copy starts before the image";
    case hip_coding::LzCheck::BadUnit: return "the LZ unit size does not match the pixel format";
    default: return nullptr;
    }
}

} // namespace

// The zeroed copies let the getters that do not test m_bound answer 0 before the first Bind.
QX_CTexture_HIP::QX_CTexture_HIP()
{
    std::memset(m_header, 0, sizeof m_header);
    std::memset(m_extension, 0, sizeof m_extension);
}

bool QX_CTexture_HIP::HasExtension() const { return (m_header[27] & kFlagExtension) != 0; }
int32_t QX_CTexture_HIP::GetCanvasWidth() const { return Field32(m_header, 16); }
int32_t QX_CTexture_HIP::GetCanvasHeight() const { return Field32(m_header, 20); }
uint32_t QX_CTexture_HIP::GetPaletteCount() const { return LE32(m_header + 12); }
int32_t QX_CTexture_HIP::GetBlockX() const { return HasExtension() ? Field32(m_extension, 8) : 0; }
int32_t QX_CTexture_HIP::GetBlockY() const { return HasExtension() ? Field32(m_extension, 12) : 0; }
uint32_t QX_CTexture_HIP::GetFillValue() const { return HasExtension() ? LE32(m_extension + 16) : 0; }

// Any format byte other than 4 or 16 counts as one byte per value, even one for which GetFormat
// answers 0. The result is therefore never 0, and Decode can divide by it.
int QX_CTexture_HIP::GetValueBytes() const
{
    switch (GetPixelFormat()) {
    case kPixel16: return 2;
    case kPixel32: return 4;
    default: return 1;
    }
}

uint32_t QX_CTexture_HIP::GetFormat() const
{
    if (!m_bound)
        return 0;
    switch (GetPixelFormat()) {
    case kPixelIndex8:
    case kPixelIndex8Alt: return 8;
    case kPixel16: return 16;
    case kPixel32: return 32;
    default: return 0;
    }
}

int32_t QX_CTexture_HIP::GetImageWidth() const { return m_bound && HasExtension() ? Field32(m_extension, 0) : 0; }
int32_t QX_CTexture_HIP::GetImageHeight() const { return m_bound && HasExtension() ? Field32(m_extension, 4) : 0; }

int32_t QX_CTexture_HIP::GetWidth() const
{
    if (!m_bound)
        return 0;
    return HasExtension() && m_useImageSize ? GetImageWidth() : GetCanvasWidth();
}

int32_t QX_CTexture_HIP::GetHeight() const
{
    if (!m_bound)
        return 0;
    return HasExtension() && m_useImageSize ? GetImageHeight() : GetCanvasHeight();
}

uint32_t QX_CTexture_HIP::GetDataSize() const { return m_bound ? LE32(m_header + 8) : 0; }

const uint8_t* QX_CTexture_HIP::GetData() { return m_bound ? m_data + m_pixelOffset : nullptr; }

const char* QX_CTexture_HIP::Check()
{
    const uint64_t size = m_dataSize;
    if (size == 0)
        return "the size of the data is not known";
    if (size < kHeaderSize)
        return "the header is cut short";
    if (std::memcmp(m_data, "HIP\0", 4) != 0)
        return "wrong magic (not \"HIP\")";

    // Sums are kept in 64 bits because the extension size and palette count come straight from the
    // file and could wrap 32 bits.
    const uint64_t extSize = LE32(m_header + 28);
    if (kHeaderSize + extSize > size)
        return "the extension area runs past the end of the file";
    // Ensures that the extension fields read below came from the file and are not leftover zeros.
    if (HasExtension() && extSize < kExtensionSize)
        return "the extension area is too short";
    const uint64_t paletteBytes = uint64_t(GetPaletteCount()) * 4;
    if (kHeaderSize + extSize + paletteBytes > size)
        return "the palette runs past the end of the file";
    // With a 32-byte extension area and 256 palette entries, the palette begins at 64 and the
    // pixels at 64 + 1024 = 1088.
    m_paletteOffset = uint32_t(kHeaderSize + extSize);
    m_pixelOffset = uint32_t(kHeaderSize + extSize + paletteBytes);
    m_pixelBytes = uint32_t(size - m_pixelOffset);

    const int32_t cw = GetCanvasWidth(), ch = GetCanvasHeight();
    if (cw < 0 || ch < 0 || cw > kMaxEdge || ch > kMaxEdge)
        return "the canvas size is out of range";
    int64_t bw = cw, bh = ch;
    if (HasExtension()) {
        // Read directly, since GetImageWidth and GetImageHeight answer 0 until m_bound is set. The
        // 64-bit type keeps bx + bw from overflowing on hostile values.
        bw = Field32(m_extension, 0);
        bh = Field32(m_extension, 4);
        const int64_t bx = Field32(m_extension, 8), by = Field32(m_extension, 12);
        if (bw < 0 || bh < 0 || bx < 0 || by < 0 || bx + bw > cw || by + bh > ch)
            return "the stored block does not lie on the canvas";
    }

    const int vs = GetValueBytes();
    const uint8_t* pixels = m_data + m_pixelOffset;
    // At most 2^28, as the block lies on a canvas of at most 16384 per edge. An empty raw block
    // needs no pixel bytes at all.
    const uint64_t positions = uint64_t(bw) * uint64_t(bh);
    // Run-length is tested before LZ, and Decode must keep the same order, or it would unpack a
    // stream that was checked as the other kind. Run lengths are checked against a count of
    // values, LZ data against a count of bytes.
    if (GetEncoding() & kEncodeRunLength) {
        const hip_coding::RunCheck c = hip_coding::CheckRuns(pixels, m_pixelBytes, vs, positions);
        if (c != hip_coding::RunCheck::Ok)
            return RunFault(c);
    } else if (GetEncoding() & kEncodeLz) {
        if (vs != 2) {   // 16-bit LZ images are never decoded, so their data is not read
            // Walks the stream with a sink that stores nothing, using the same unit and total
            // length that Decode passes later.
            const hip_coding::LzCheck c =
                hip_coding::WalkLz(pixels, m_pixelBytes, vs, positions * uint64_t(vs), hip_coding::LzNullSink{});
            if (c != hip_coding::LzCheck::Ok)
                return LzFault(c);
        }
    } else if (positions * uint64_t(vs) > m_pixelBytes) {
        return "the pixel data is cut short";
    }
    return nullptr;
}

int QX_CTexture_HIP::Bind(const void* data)
{
    // Returns before any state changes, so an image bound earlier stays bound.
    if (!data)
        return 0;
    m_data = static_cast<const uint8_t*>(data);
    m_bound = false;
    std::memset(m_header, 0, sizeof m_header);
    std::memset(m_extension, 0, sizeof m_extension);
    const size_t size = m_dataSize;
    std::memcpy(m_header, m_data, std::min<size_t>(size, kHeaderSize));
    // Copied whether or not the flag is set; the readers of these fields consult HasExtension
    // first.
    if (size > kHeaderSize)
        std::memcpy(m_extension, m_data + kHeaderSize, std::min<size_t>(size - kHeaderSize, kExtensionSize));

    if (const char* fault = Check()) {
        ReportContinueError("HIP image %s refused: %s (%u bytes)\n", m_name ? m_name : "(unnamed)", fault,
                            unsigned(m_dataSize));
        // Clears what was copied, so the getters that read the header without testing m_bound also
        // answer 0 for a refused file.
        std::memset(m_header, 0, sizeof m_header);
        std::memset(m_extension, 0, sizeof m_extension);
        m_paletteOffset = m_pixelOffset = m_pixelBytes = 0;
        return 0;
    }
    m_bound = true;
    return 1;
}

int QX_CTexture_HIP::Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t flags)
{
    if (!m_bound || !dst || width <= 0 || height <= 0)
        return 0;
    const int vs = GetValueBytes();
    // Only one-byte values can widen. An 8-bit image 100 texels wide then needs 400 bytes per row,
    // so a pitch of 256 is turned down below.
    const bool widen = vs == 1 && (flags & kDecodeA8AsARGB);
    const int ts = widen ? 4 : vs;
    const size_t rowBytes = size_t(width) * size_t(ts);
    if (pitch > 0 && rowBytes > size_t(pitch))
        return 0;
    uint8_t* out = static_cast<uint8_t*>(dst);
    const int32_t W = width, H = height;

    // Placement of the stored block.
    int32_t bw = GetCanvasWidth(), bh = GetCanvasHeight(), x = 0, y = 0;
    if (HasExtension()) {
        bw = GetImageWidth();
        bh = GetImageHeight();
        // The whole canvas is filled first and the block drawn over it. With m_useImageSize set
        // there is no canvas to fill, and the block goes to the top left corner.
        if (!m_useImageSize) {
            const size_t fillCount = size_t(std::min(W, GetCanvasWidth()));
            const int32_t fillRows = std::min(H, GetCanvasHeight());
            for (int32_t r = 0; r < fillRows; ++r)
                image_bytes::FillTexels(out + size_t(r) * rowBytes, fillCount, GetFillValue(), ts);
            x = GetBlockX();
            y = GetBlockY();
        }
    }
    // Comes after the fill, so an image with an empty block still paints its canvas.
    if (bw <= 0 || bh <= 0)
        return 1;

    const uint8_t* pixels = m_data + m_pixelOffset;
    const uint8_t encoding = GetEncoding();

    if (encoding & kEncodeRunLength) {
        // The callback does no clipping of its own; the walker is given the block's placement and
        // the destination size for that.
        hip_coding::WalkRuns(pixels, m_pixelBytes, vs, bw, bh, x, y, W, H,
                             [&](int32_t row, int32_t col, int32_t n, uint32_t value) {
                                 image_bytes::FillTexels(out + size_t(row) * rowBytes + size_t(col) * size_t(ts),
                                                         size_t(n), value, ts);
                             });
        // Clear two rows below and two columns right of the block, counted from the
        // destination's origin, so that filtering never picks up stale texels.
        for (int64_t r = bh; r < int64_t(bh) + 2; ++r)
            if (r < H)
                std::memset(out + size_t(r) * rowBytes, 0, rowBytes);
        if (W > bw) {
            // When just one column is left beside the block, clearing two would spill into the
            // next row.
            const size_t cols = W == bw + 1 ? 1 : 2;
            const int32_t rows = std::min(bh, H);
            for (int32_t r = 0; r < rows; ++r)
                std::memset(out + size_t(r) * rowBytes + size_t(bw) * size_t(ts), 0, cols * size_t(ts));
        }
        return 1;
    }

    // The paths below subtract x from W and y from H; this keeps both differences above 0.
    if (x >= W || y >= H)
        return 1;
    if (encoding & kEncodeLz) {
        if (vs == 2)   // 16-bit LZ images are not decoded
            return 1;
        const uint64_t R = uint64_t(bw) * uint64_t(vs);
        const uint64_t rowLimit = uint64_t(std::min<int64_t>(bh, int64_t(H) - y));
        // When the block fits across, it is unpacked straight into the surface. LZ copies then
        // read back texels already written there, so the destination must be readable.
        if (int64_t(x) + bw <= W) {
            // The scale is 4 only when bytes are widened; for 32-bit images it is 4 / 4 = 1.
            LzWriter writer{out + size_t(y) * rowBytes + size_t(x) * size_t(ts), rowBytes, R, ts / vs, rowLimit};
            hip_coding::WalkLz(pixels, m_pixelBytes, vs, R * uint64_t(bh), writer);
        } else {
            // The block is wider than the destination: decode the visible rows whole (the
            // copies read earlier texels of the same rows), then keep what fits.
            const int scale = ts / vs;
            // Sized for the visible rows only. The walk still covers the full stream, and the
            // writer drops whatever falls at or past rowLimit.
            std::vector<uint8_t> block(size_t(rowLimit * R) * size_t(scale));
            LzWriter writer{block.data(), size_t(R) * size_t(scale), R, scale, rowLimit};
            hip_coding::WalkLz(pixels, m_pixelBytes, vs, R * uint64_t(bh), writer);
            // With W = 64, x = 40 and a block 32 wide, the first 24 texels of each row are kept.
            const size_t keep = size_t(W - x) * size_t(ts);
            for (uint64_t r = 0; r < rowLimit; ++r)
                std::memcpy(out + size_t(y + int64_t(r)) * rowBytes + size_t(x) * size_t(ts),
                            block.data() + size_t(r * R) * size_t(scale), keep);
        }
        return 1;
    }

    // Raw rows.
    const int32_t rows = std::min(bh, H - y);
    const size_t n = size_t(std::min(bw, W - x));
    // The source advances by the full stored width even when fewer texels are copied, so a clipped
    // block stays aligned from row to row.
    const size_t srcRow = size_t(bw) * size_t(vs);
    for (int32_t r = 0; r < rows; ++r) {
        uint8_t* d = out + size_t(y + r) * rowBytes + size_t(x) * size_t(ts);
        const uint8_t* s = pixels + size_t(r) * srcRow;
        if (widen)
            image_bytes::WidenBytes(d, s, n);
        else
            std::memcpy(d, s, n * size_t(vs));
    }
    return 1;
}

// The caller takes over the new object, which stays unbound until its data size is set and Bind
// succeeds.
QX_CTexture* QX_CTextureFactory_HIP::Create() { return new QX_CTexture_HIP; }
