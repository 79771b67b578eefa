/*
 * Paints a texture from several HIP part images. Allocate sizes the part array and the command
 * queue, AddPart binds images, AddCommand queues placements, and Decode runs the queue through
 * Paint into the destination and then empties it. Commands run in the order they were queued, and
 * blending reads what earlier ones left, so that order shapes the picture. Parts stay bound after
 * a Decode, ready for new commands.
 */
#include "QXLib/Image/QX_CTexture_CmpHIP.h"

#include "QXLib/Image/HipCoding.h"
#include "QXLib/Image/ImageBytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Copied bytewise because the texel address need not be aligned.
uint32_t LoadTexel(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Run blend: premultiplied source over the destination, integer arithmetic.
uint32_t BlendRun(uint32_t dst, uint32_t a, uint32_t pr, uint32_t pg, uint32_t pb)
{
    // Expects colour channels already multiplied by a. With a = 128, a premultiplied 50 and a
    // destination channel of 200, inv is 127, 200 * 127 >> 8 is 99, and the result is 149. The
    // alphas are simply added, so 255 + 128 needs the clamp to stay within its byte.
    const uint32_t inv = 255 - a;
    const uint32_t A = std::min<uint32_t>((dst >> 24) + a, 255);
    const uint32_t R = std::min<uint32_t>((((dst >> 16) & 0xFF) * inv >> 8) + pr, 255);
    const uint32_t G = std::min<uint32_t>((((dst >> 8) & 0xFF) * inv >> 8) + pg, 255);
    const uint32_t B = std::min<uint32_t>(((dst & 0xFF) * inv >> 8) + pb, 255);
    return A << 24 | R << 16 | G << 8 | B;
}

// Raw blend: source weight sa / 255 and its complement as single-precision values, each
// channel computed in double precision and truncated.
uint32_t BlendTexel(uint32_t src, uint32_t dst)
{
    const uint32_t sa = src >> 24;
    const float t = float(sa) / 255.0f;
    const float u = 1.0f - t;
    auto channel = [&](int shift) {
        const double s = double((src >> shift) & 0xFF), d = double((dst >> shift) & 0xFF);
        // The source product is truncated before the sum and the sum once more. With sa = 128,
        // source 100 and destination 200: 50.2 becomes 50, plus 99.6 makes 149.6, stored as 149.
        // Changing either truncation or the float weights can shift results by one.
        const double v = std::trunc(std::trunc(s * double(t)) + d * double(u));
        return uint32_t(std::min(v, 255.0)) << shift;
    };
    const uint32_t A = std::min<uint32_t>(sa + (dst >> 24), 255);
    return A << 24 | channel(16) | channel(8) | channel(0);
}

} // namespace

QX_CTexture_CmpHIP::QX_CTexture_CmpHIP() = default;
QX_CTexture_CmpHIP::~QX_CTexture_CmpHIP() = default;

int QX_CTexture_CmpHIP::Allocate(int32_t parts, int32_t commands)
{
    if (parts < 0 || commands < 0)
        return 0;
    // Replacing the arrays drops the parts bound so far, and indices start again from 0. A count
    // of 0 leaves a null array, which the capacity tests in AddPart and AddCommand keep from being
    // touched.
    m_parts = parts ? std::make_unique<QX_CTexture_HIP[]>(size_t(parts)) : nullptr;
    m_commands = commands ? std::make_unique<Command[]>(size_t(commands)) : nullptr;
    m_partCapacity = parts;
    m_partCount = 0;
    m_commandCapacity = commands;
    m_commandCount = 0;
    return 1;
}

int QX_CTexture_CmpHIP::AddPart(const void* data, int32_t* outIndex, uint32_t size)
{
    if (m_partCount >= m_partCapacity)
        return 0;
    QX_CTexture_HIP& part = m_parts[size_t(m_partCount)];
    // Set before Bind, which is given just the pointer.
    part.m_dataSize = size;
    // m_partCount has not moved yet, so a refused image leaves its slot to the next AddPart and
    // *outIndex unchanged.
    if (!part.Bind(data))
        return 0;
    if (outIndex)
        *outIndex = m_partCount;
    ++m_partCount;
    return 1;
}

int QX_CTexture_CmpHIP::AddCommand(int32_t part, int32_t x, int32_t y, uint32_t blend)
{
    if (m_commandCount >= uint32_t(m_commandCapacity))
        return 0;
    // The part index is not checked here but in Paint, so a command may be queued before its part
    // is bound.
    m_commands[m_commandCount++] = Command{part, x, y, blend};
    m_changed = 1;
    return 1;
}

const QX_CTexture_HIP* QX_CTexture_CmpHIP::GetPart(int32_t i) const
{
    return i >= 0 && i < m_partCount ? &m_parts[size_t(i)] : nullptr;
}

void QX_CTexture_CmpHIP::Paint(const Command& command, uint8_t* dst, int32_t W, int32_t H)
{
    if (command.part < 0 || command.part >= m_partCount)
        return;
    QX_CTexture_HIP& part = m_parts[size_t(command.part)];
    // Commands whose part is unbound or not 32-bit paint nothing; the rest of the queue still
    // runs.
    if (!part.IsBound() || part.GetPixelFormat() != QX_CTexture_HIP::kPixel32)
        return;
    const int32_t w = part.HasExtension() ? part.GetImageWidth() : part.GetCanvasWidth();
    const int32_t h = part.HasExtension() ? part.GetImageHeight() : part.GetCanvasHeight();
    if (w <= 0 || h <= 0)
        return;
    const uint8_t* pixels = part.GetData();
    const size_t pixelBytes = part.GetPixelBytes();
    const size_t rowBytes = size_t(W) * 4;
    const uint32_t mode = command.blend;
    const int32_t x = command.x, y = command.y;

    if (part.GetEncoding() & QX_CTexture_HIP::kEncodeRunLength) {
        if (w == W && mode == kBlendCopy) {
            // A full-width background: the runs follow one another from the first texel.
            const uint64_t limit = std::min<uint64_t>(uint64_t(w) * uint64_t(h), uint64_t(W) * uint64_t(H));
            uint64_t pos = 0;
            // p advances by 5 only when at least 5 bytes remain, so the subtraction cannot wrap.
            // The limit cuts the last run: a count of 200 with 50 texels left writes 50.
            for (size_t p = 0; pixelBytes - p >= 5 && pos < limit; p += 5) {
                const uint64_t n = std::min<uint64_t>(pixels[p + 4], limit - pos);
                image_bytes::FillTexels(dst + pos * 4, size_t(n), image_bytes::LE32(pixels + p), 4);
                pos += n;
            }
            return;
        }
        hip_coding::WalkRuns(pixels, pixelBytes, 4, w, h, x, y, W, H,
                             [&](int32_t row, int32_t col, int32_t n, uint32_t c) {
                                 uint8_t* d = dst + size_t(row) * rowBytes + size_t(col) * 4;
                                 const uint32_t a = c >> 24;
                                 // The order of these tests matters: plain copy comes before the
                                 // test for alpha 0, so it writes clear texels too, while the
                                 // other modes skip them. Opaque runs need no blending in any
                                 // mode.
                                 if (mode == kBlendCopy || a == 255) {
                                     image_bytes::FillTexels(d, size_t(n), c, 4);
                                     return;
                                 }
                                 if (a == 0)
                                     return;
                                 if (mode == kBlendCopySkipClear) {
                                     image_bytes::FillTexels(d, size_t(n), c, 4);
                                     return;
                                 }
                                 // A run has one colour, so it is premultiplied once, outside the
                                 // texel loop. For a = 128, a channel of 100 gives 100 * 129 >> 8
                                 // = 50.
                                 const uint32_t pr = (((c >> 16) & 0xFF) * (a + 1)) >> 8;
                                 const uint32_t pg = (((c >> 8) & 0xFF) * (a + 1)) >> 8;
                                 const uint32_t pb = ((c & 0xFF) * (a + 1)) >> 8;
                                 for (int32_t i = 0; i < n; ++i) {
                                     const uint32_t v = BlendRun(LoadTexel(d + size_t(i) * 4), a, pr, pg, pb);
                                     std::memcpy(d + size_t(i) * 4, &v, 4);
                                 }
                             });
        return;
    }
    if (part.GetEncoding() & QX_CTexture_HIP::kEncodeLz)
        return;

    // Raw part: rows of w texels; the part was checked to hold all of them.
    const int64_t firstRow = std::max<int64_t>(0, -int64_t(y));
    // Rows and columns are clipped in the part's own coordinates. With y = -10, h = 100 and H =
    // 50, firstRow is 10 and endRow is 60, so part rows 10 to 59 land on destination rows 0 to 49.
    const int64_t endRow = std::min<int64_t>(h, int64_t(H) - y);
    const int64_t firstCol = std::max<int64_t>(0, -int64_t(x));
    const int64_t endCol = std::min<int64_t>(w, int64_t(W) - x);
    // Needed before the loop: a negative difference would turn into a huge size_t count. Rows need
    // no such test, as the loop condition covers them.
    if (endCol <= firstCol)
        return;
    for (int64_t r = firstRow; r < endRow; ++r) {
        const uint8_t* s = pixels + size_t(r * w + firstCol) * 4;
        uint8_t* d = dst + size_t(y + r) * rowBytes + size_t(x + firstCol) * 4;
        const size_t n = size_t(endCol - firstCol);
        if (mode == kBlendCopy) {
            std::memcpy(d, s, n * 4);
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const uint32_t v = BlendTexel(LoadTexel(s + i * 4), LoadTexel(d + i * 4));
            std::memcpy(d + i * 4, &v, 4);
        }
    }
}

int QX_CTexture_CmpHIP::Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t)
{
    if (!dst)
        return 0;
    if (width > 0 && height > 0) {
        // Returns before the queue is emptied, so the commands remain for a later call.
        if (pitch > 0 && size_t(width) * 4 > size_t(pitch))
            return 0;
        for (uint32_t i = 0; i < m_commandCount; ++i)
            Paint(m_commands[i], static_cast<uint8_t*>(dst), width, height);
    }
    // Reached for an empty destination size as well, so such a call discards the queued commands
    // unpainted. The array itself is kept for reuse.
    m_commandCount = 0;
    m_changed = 0;
    return 1;
}

QX_CTexture* QX_CTextureFactory_CmpHIP::Create() { return new QX_CTexture_CmpHIP; }
