/*
 * Checks a binary sprite layout once in Bind, then answers queries by reading the caller's bytes
 * in place. Bind notes where the parts and point lists start, and its size check is what lets the
 * accessors test only indices. The data must stay alive and unchanged while bound, since only the
 * pointer is kept. Bind also resets the origin to 0, so an owner sets it afterwards.
 */
#include "QXLib/Layout/QX_CCollision_JON.h"

#include "QXLib/Image/ImageBytes.h"
#include "QXLib/System/QX_Report.h"

#include <bit>
#include <cmath>
#include <cstring>

using image_bytes::LE16;
using image_bytes::LE32;

QX_CCollision_JON::QX_CCollision_JON() { Clear(); }

void QX_CCollision_JON::Clear()
{
    m_data = nullptr;
    m_partOffset = 0;
    m_partCount = 0;
    m_nameCount = 0;
    m_originX = m_originY = 0;
    std::memset(m_pointOffsets, 0, sizeof m_pointOffsets);
    std::memset(m_pointCounts, 0, sizeof m_pointCounts);
    std::memset(m_names, 0, sizeof m_names);
}

int QX_CCollision_JON::Bind(const void* data, uint32_t size)
{
    Clear();
    if (!data)
        return 1;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const char* fault = nullptr;
    uint64_t at = 6;
    uint32_t names = 0, lists = 0, countA = 0, parts = 0, countC = 0;
    if (size < 6) {
        fault = "the header is cut short";
    } else {
        names = LE16(bytes + 4);
        // With 2 names the list count is at 6 + 64 = 70, the three record counts are at 71, 73 and
        // 75, and the point-list counts start at 77.
        at = 6 + uint64_t(names) * kNameBytes;
        if (at + 7 > size) {
            fault = "the name table or the list counts run past the end of the file";
        } else {
            lists = bytes[at];
            countA = LE16(bytes + at + 1);
            parts = LE16(bytes + at + 3);
            countC = LE16(bytes + at + 5);
            at += 7;
            // The list count includes the three record arrays; a smaller value would make the
            // unsigned lists - 3 wrap to a huge number.
            if (lists < 3)
                fault = "the file has fewer than three lists";
            else if (at + 2 * uint64_t(lists - 3) > size)
                fault = "the point-list counts run past the end of the file";
        }
    }
    uint64_t points = 0;
    if (!fault) {
        for (uint32_t i = 0; i < lists - 3; ++i)
            points += LE16(bytes + at + 2 * i);
        const uint64_t records = at + 2 * uint64_t(lists - 3);
        // Example: point-list counts at 77 for two lists of 3 and 4 points, one A record, 2 parts
        // and no C records. The records start at 81 and end at 81 + 52 + 160 + 140 = 433, so 432
        // bytes are refused. Bytes after the end are accepted.
        const uint64_t end = records + uint64_t(countA) * kRecordABytes + uint64_t(parts) * kPartBytes +
                             uint64_t(countC) * kRecordCBytes + points * kPointBytes;
        if (end > size)
            fault = "the records run past the end of the file";
    }
    if (fault) {
        ReportContinueError("Sprite layout refused: %s (%u bytes)\n", fault, unsigned(size));
        return 0;
    }

    m_data = bytes;
    m_nameCount = int32_t(names < uint32_t(kMaxNames) ? names : uint32_t(kMaxNames));
    // Only 31 bytes are copied; the last one keeps the zero from Clear and ends the string. Names
    // past the eighth are skipped.
    for (int32_t i = 0; i < m_nameCount; ++i)
        std::memcpy(m_names[i], bytes + 6 + uint32_t(i) * kNameBytes, kNameBytes - 1);
    const uint32_t listCounts = uint32_t(at);
    uint64_t offset = at + 2 * uint64_t(lists - 3) + uint64_t(countA) * kRecordABytes;
    // The cast loses nothing, as the end of all records was checked against the 32-bit size.
    m_partOffset = uint32_t(offset);
    m_partCount = int32_t(parts);
    offset += uint64_t(parts) * kPartBytes + uint64_t(countC) * kRecordCBytes;
    for (uint32_t i = 0; i < lists - 3; ++i) {
        const uint32_t count = LE16(bytes + listCounts + 2 * i);
        // Lists past the seventeenth count in the size check but are not kept, and they read as
        // empty.
        if (i < uint32_t(kMaxPointLists)) {
            m_pointOffsets[i] = uint32_t(offset);
            m_pointCounts[i] = int32_t(count);
        }
        offset += uint64_t(count) * kPointBytes;
    }
    return 1;
}

const char* QX_CCollision_JON::GetName(int32_t i) const
{
    return i >= 0 && i < m_nameCount ? m_names[i] : nullptr;
}

int QX_CCollision_JON::SetOriginX(int32_t x)
{
    m_originX = x;
    return 1;
}

int QX_CCollision_JON::SetOriginY(int32_t y)
{
    m_originY = y;
    return 1;
}

const uint8_t* QX_CCollision_JON::PartRecord(int32_t part) const
{
    // The part accessors rely on this index check: null here becomes 0 in PartWord and 0.0 in
    // PartFloat.
    if (!m_data || part < 0 || part >= m_partCount)
        return nullptr;
    return m_data + m_partOffset + uint32_t(part) * kPartBytes;
}

uint32_t QX_CCollision_JON::PartWord(int32_t part, uint32_t offset) const
{
    const uint8_t* record = PartRecord(part);
    return record ? LE32(record + offset) : 0;
}

float QX_CCollision_JON::PartFloat(int32_t part, uint32_t offset) const
{
    return std::bit_cast<float>(PartWord(part, offset));
}

void QX_CCollision_JON::GetPartSource(Rect* out, int32_t part) const
{
    if (!out)
        return;
    *out = Rect{PartFloat(part, 0), PartFloat(part, 4), PartFloat(part, 8), PartFloat(part, 12)};
}

void QX_CCollision_JON::GetPartDestination(Rect* out, int32_t part) const
{
    if (!out)
        return;
    // Tested first because the sums below would give a missing part the origin as its position
    // instead of zeros.
    if (!PartRecord(part)) {
        *out = Rect{0, 0, 0, 0};
        return;
    }
    *out = Rect{PartFloat(part, 16) + float(m_originX), PartFloat(part, 20) + float(m_originY), PartFloat(part, 24),
                PartFloat(part, 28)};
}

// The source rectangle fills bytes 0-15 of a part and the destination 16-31; from 32 on, each
// field is one 4-byte word.
int32_t QX_CCollision_JON::GetPartWordA(int32_t part) const { return int32_t(PartWord(part, 32)); }
float QX_CCollision_JON::GetPartValueA(int32_t part) const { return PartFloat(part, 36); }
float QX_CCollision_JON::GetPartAlpha(int32_t part) const { return PartFloat(part, 40); }
int32_t QX_CCollision_JON::GetPartBlend(int32_t part) const { return int32_t(PartWord(part, 44)); }
float QX_CCollision_JON::GetPartAngle(int32_t part) const { return PartFloat(part, 48); }
float QX_CCollision_JON::GetPartPivotX(int32_t part) const { return PartFloat(part, 52); }
float QX_CCollision_JON::GetPartPivotY(int32_t part) const { return PartFloat(part, 56); }
int32_t QX_CCollision_JON::GetPartTexture(int32_t part) const { return int32_t(PartWord(part, 60)); }
int32_t QX_CCollision_JON::GetPartWordB(int32_t part) const { return int32_t(PartWord(part, 64)); }
int32_t QX_CCollision_JON::GetPartWordC(int32_t part) const { return int32_t(PartWord(part, 68)); }
int32_t QX_CCollision_JON::GetPartWordD(int32_t part) const { return int32_t(PartWord(part, 72)); }

int QX_CCollision_JON::ClipPart(int32_t part, Rect* outSource, Rect* outDestination, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t scaleMode) const
{
    if (!PartRecord(part)) {
        if (outSource)
            *outSource = Rect{0, 0, 0, 0};
        if (outDestination)
            *outDestination = Rect{0, 0, 0, 0};
        return 0;
    }
    int32_t window[4] = {x, y, width, height};
    for (int32_t& v : window) {
        // Mode 1 rounds up after adding 0.05: 100 gives 66.72 and becomes 67, 30 gives 20.05 and
        // becomes 21. Mode 2 drops the fraction, so 101 becomes 50.
        if (scaleMode == 1)
            v = int32_t(std::ceil(double(v) * 0.6666666667 + 0.05));
        else if (scaleMode == 2)
            v = int32_t(double(v) * 0.5);
    }
    const float wx = float(window[0]), wy = float(window[1]), ww = float(window[2]), wh = float(window[3]);
    Rect s, d;
    GetPartSource(&s, part);
    // Read without the origin, which is added once when the output is written.
    d = Rect{PartFloat(part, 16), PartFloat(part, 20), PartFloat(part, 24), PartFloat(part, 28)};
    // A part without source extent has no scale to carry cuts over.
    const float kx = s.width != 0.0f ? d.width / s.width : 0.0f;
    const float ky = s.height != 0.0f ? d.height / s.height : 0.0f;
    // Each cut is the source length beyond one window edge. With source x 10, width 100,
    // destination x 200, width 200 and a window from 30 to 80, left is 20, right is 30 and kx is
    // 2: the source becomes x 0, width 50, the destination x 240, width 100. A part wholly outside
    // still answers 1, with a width or height of zero or less.
    const float left = std::fmax(0.0f, wx - s.x);
    const float right = std::fmax(0.0f, s.x + s.width - (wx + ww));
    const float top = std::fmax(0.0f, wy - s.y);
    const float bottom = std::fmax(0.0f, s.y + s.height - (wy + wh));
    if (outSource)
        *outSource = Rect{s.x - wx + left, s.y - wy + top, s.width - left - right, s.height - top - bottom};
    if (outDestination)
        *outDestination = Rect{d.x + left * kx + float(m_originX), d.y + top * ky + float(m_originY),
                               d.width - (left + right) * kx, d.height - (top + bottom) * ky};
    return 1;
}

int32_t QX_CCollision_JON::GetPointCount(int32_t list) const
{
    return list >= 0 && list < kMaxPointLists ? m_pointCounts[list] : 0;
}

void QX_CCollision_JON::GetPoint(Point* out, int32_t list, int32_t n) const
{
    if (!out)
        return;
    // The outputs are zeroed without the origin, as for a missing part.
    if (!m_data || list < 0 || list >= kMaxPointLists || n < 0 || n >= m_pointCounts[list]) {
        *out = Point{0, 0, 0, 0};
        return;
    }
    // The first 4 bytes of a point record are skipped; x, y and the two values follow at 4, 8, 12
    // and 16.
    const uint8_t* p = m_data + m_pointOffsets[list] + uint32_t(n) * kPointBytes;
    *out = Point{std::bit_cast<float>(LE32(p + 4)) + float(m_originX),
                 std::bit_cast<float>(LE32(p + 8)) + float(m_originY), LE32(p + 12), LE32(p + 16)};
}

// The caller owns the new object, which reads as empty until Bind succeeds.
QX_CCollision_JON* QX_CCollisionFactory_JON::Create() { return new QX_CCollision_JON; }
