#pragma once
// The two compressed codings of HIP pixel data, as walkers shared by the HIP image, the
// composite image and their checks. A walker never reads outside the stream it is given;
// what it produces is handed to a sink, which decides where (and whether) to write.
#include "QXLib/Image/ImageBytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace hip_coding {

// ---- run-length coding --------------------------------------------------------------
// Runs of {value (1, 2 or 4 bytes), repeat count (1 byte)} cover the block's positions in
// row-major order; a run may continue on the next block row.

enum class RunCheck { Ok, Truncated, Oversized };

// Whether the runs cover exactly `positions` positions: a stream that ends first is
// truncated, a run that goes past the last position is oversized. Bytes after the run that
// completes the block are not looked at.
inline RunCheck CheckRuns(const uint8_t* runs, size_t size, int valueBytes, uint64_t positions)
{
    const size_t step = size_t(valueBytes) + 1;
    uint64_t done = 0;
    size_t p = 0;
    while (done < positions) {
        if (size - p < step)
            return RunCheck::Truncated;
        done += runs[p + size_t(valueBytes)];
        p += step;
    }
    return done == positions ? RunCheck::Ok : RunCheck::Oversized;
}

// Walks the runs of a bw x bh block placed at (x, y) on a W x H destination and calls
// paint(row, column, count, value) for every visible piece: pieces end at the run's end,
// the block row's end and the destination row's end; texels left of column 0, right of
// column W - 1, above row 0 or below row H - 1 are skipped. The walk ends when the block
// is complete, the stream is used up, or the next block row lies below the destination.
template <class Paint>
void WalkRuns(const uint8_t* runs, size_t size, int valueBytes, int32_t bw, int32_t bh, int32_t x, int32_t y,
              int32_t W, int32_t H, Paint&& paint)
{
    if (bw <= 0 || bh <= 0 || W <= 0 || H <= 0)
        return;
    const int64_t rowLimit = std::min<int64_t>(bh, int64_t(H) - y);
    const size_t step = size_t(valueBytes) + 1;
    int64_t row = 0, col = 0;
    for (size_t p = 0; size - p >= step && row < rowLimit; p += step) {
        const uint32_t value = image_bytes::LoadValue(runs + p, valueBytes);
        int64_t count = runs[p + size_t(valueBytes)];
        while (count > 0 && row < rowLimit) {
            const int64_t n = std::min<int64_t>(count, bw - col);
            const int64_t destRow = y + row;
            if (destRow >= 0) {
                const int64_t lo = std::max<int64_t>(x + col, 0);
                const int64_t hi = std::min<int64_t>(x + col + n, W);
                if (hi > lo)
                    paint(int32_t(destRow), int32_t(lo), int32_t(hi - lo), value);
            }
            col += n;
            count -= n;
            if (col == bw) {
                col = 0;
                ++row;
            }
        }
    }
}

// ---- LZ coding ----------------------------------------------------------------------
// The stream starts with the marker byte M and the unit size U. Tokens:
//   M d L   (d != M)  copy L units from ((d, or M when d is 0xFF) + 1) units back;
//   M M ... (U bytes, the first being M)  one literal unit;
//   other   literal units up to the next unit whose first byte is M (or the block's end).
// Positions count stored bytes from the block's start.

enum class LzCheck { Ok, Truncated, Oversized, BadReference, BadUnit };

struct LzNullSink {
    bool Done(uint64_t) const { return false; }
    void Literal(uint64_t, const uint8_t*, uint64_t) {}
    void Copy(uint64_t, uint64_t, uint64_t) {}
};

// Parses the stream for a block of `blockBytes` stored bytes whose values are `valueBytes`
// wide and hands every literal (position, bytes, length) and copy (position, source
// position, length) to the sink, until the block is complete or the sink's Done (position)
// says that nothing further is wanted (answering Ok). Stops at the first fault: a stream that ends before the
// block is complete, a token that would write past the block, a copy from before the
// block's start, or a unit size other than the value size.
template <class Sink>
LzCheck WalkLz(const uint8_t* s, size_t n, int valueBytes, uint64_t blockBytes, Sink&& sink)
{
    if (blockBytes == 0)
        return LzCheck::Ok;
    if (n < 2)
        return LzCheck::Truncated;
    const uint8_t marker = s[0];
    const uint64_t unit = s[1];
    if (unit != uint64_t(valueBytes))
        return LzCheck::BadUnit;
    uint64_t pos = 0;
    size_t i = 2;
    while (pos < blockBytes) {
        if (sink.Done(pos))
            return LzCheck::Ok;
        if (i >= n)
            return LzCheck::Truncated;
        if (s[i] == marker) {
            if (n - i < 2)
                return LzCheck::Truncated;
            const uint8_t d = s[i + 1];
            if (d == marker) {
                // Escaped literal: the unit starts at the second marker.
                if (n - (i + 1) < unit)
                    return LzCheck::Truncated;
                if (blockBytes - pos < unit)
                    return LzCheck::Oversized;
                sink.Literal(pos, s + i + 1, unit);
                pos += unit;
                i += 1 + size_t(unit);
                continue;
            }
            if (n - i < 3)
                return LzCheck::Truncated;
            const uint64_t distance = (uint64_t(d == 0xFF ? marker : d) + 1) * unit;
            const uint64_t length = uint64_t(s[i + 2]) * unit;
            if (distance > pos)
                return LzCheck::BadReference;
            if (blockBytes - pos < length)
                return LzCheck::Oversized;
            if (length)
                sink.Copy(pos, pos - distance, length);
            pos += length;
            i += 3;
            continue;
        }
        // Literal run: whole units up to the next unit that starts with the marker, never
        // past the block's end.
        uint64_t r = unit;
        while (pos + r < blockBytes && i + r < n && s[i + r] != marker)
            r += unit;
        if (i + r > n)
            return LzCheck::Truncated;
        if (blockBytes - pos < r)
            return LzCheck::Oversized;
        sink.Literal(pos, s + i, r);
        pos += r;
        i += size_t(r);
    }
    return LzCheck::Ok;
}

} // namespace hip_coding
