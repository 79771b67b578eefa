/*
 * Reads a text table in place: the section pointers refer to the caller's bytes, so that buffer
 * must outlive the use of the object. Bind runs Check over the whole row table first and fills the
 * section pointers only when no test failed, which lets the getters index rows, entries and pools
 * without comparing against the file size again. A label search yields a row number, and GetText
 * turns that row into a pointer and a length. One search walks the rows in order, the other halves
 * a sorted table.
 */
#include "QXLib/Layout/QX_CText_ATF.h"

#include "QXLib/Image/ImageBytes.h"
#include "QXLib/System/QX_Report.h"

#include <cstring>

using image_bytes::LE32;

namespace {

// Byte-wise comparison of unsigned values, as C strings.
int CompareLabels(const char* a, const char* b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    // Testing x alone for the end is enough: if y ends first, the bytes differ and the loop stops.
    // "AB" against "ABC" stops at 0 and 'C' and gives 0 - 67 = -67.
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return int(*x) - int(*y);
}

// The argument's bytes taken as signed values against the label's unsigned bytes: only
// ASCII labels can match.
bool SameLabelLinear(const char* argument, const char* label)
{
    const auto* l = reinterpret_cast<const unsigned char*>(label);
    for (size_t i = 0;; ++i) {
        // A byte 0xE9 becomes -23 here but 233 on the label side, so the two differ although the
        // bytes are equal.
        const int a = static_cast<signed char>(argument[i]);
        if (a != int(l[i]))
            return false;
        if (a == 0)
            return true;
    }
}

} // namespace

// Returns a text for the first failed test, or null. Offsets and counts are widened to 64 bits
// before they are added or multiplied, so a huge 32-bit value in the file cannot wrap round and
// pass as a small one.
const char* QX_CText_ATF::Check(uint32_t size) const
{
    // The last header word read is the one at 64, so 68 bytes must exist before any of the reads
    // below.
    if (size < kHeaderSize)
        return "the header is cut short";
    if (std::memcmp(m_data, "ATF\0", 4) != 0)
        return "wrong magic (not \"ATF\")";
    const uint64_t rowTable = LE32(m_data + 16), rows = LE32(m_data + 20);
    const uint64_t entryTable = LE32(m_data + 32), labelPool = LE32(m_data + 48), textPool = LE32(m_data + 64);
    if (rows > uint64_t(INT32_MAX) || rowTable + rows * kRowBytes > size)
        return "the row table runs past the end of the file";
    if (entryTable > size || labelPool > size || textPool > size)
        return "a table starts past the end of the file";
    // The sum of address and offset counts, not the offset alone: an even offset in a buffer at an
    // odd address is refused, because GetText hands out char16_t pointers.
    if ((reinterpret_cast<uintptr_t>(m_data) + textPool) % 2 != 0)
        return "the text pool is not on a 16-bit boundary";
    for (uint64_t r = 0; r < rows; ++r) {
        const uint8_t* row = m_data + rowTable + r * kRowBytes;
        const uint64_t labelEntry = entryTable + uint64_t(LE32(row)) * kEntryBytes;
        const uint64_t textEntry = entryTable + uint64_t(LE32(row + 4)) * kEntryBytes;
        if (labelEntry + kEntryBytes > size || textEntry + kEntryBytes > size)
            return "a row names an entry past the end of the file";
        const uint64_t label = labelPool + LE32(m_data + labelEntry);
        // The first test keeps size - label above zero, so memchr scans only from the label to the
        // end of the file.
        if (label >= size || !std::memchr(m_data + label, 0, size_t(size - label)))
            return "a label is not terminated inside the file";
        // Text offsets and lengths count 16-bit units. With the pool at 512, offset 5 and length
        // 3, the text starts at byte 522 and needs a size of at least 528.
        const uint64_t text = textPool + uint64_t(LE32(m_data + textEntry)) * 2;
        const uint64_t length = LE32(m_data + textEntry + 4);
        if (length > uint64_t(INT32_MAX) || text + length * 2 > size)
            return "a text runs past the end of the file";
    }
    return nullptr;
}

int QX_CText_ATF::Bind(const void* data, uint32_t size)
{
    // Clearing the state first leaves the object unbound after a refusal even if it held an
    // accepted table before. The new address is still kept in m_data and m_file in that case.
    m_state = 0;
    m_data = m_file = static_cast<const uint8_t*>(data);
    m_header = m_rows = m_entries = m_labels = m_texts = nullptr;
    m_rowCount = 0;
    if (!data)
        return 0;
    if (const char* fault = Check(size)) {
        ReportContinueError("Text table refused: %s (%u bytes)\n", fault, unsigned(size));
        return 0;
    }
    m_header = m_data + 16;
    m_rows = m_data + LE32(m_data + 16);
    m_rowCount = int32_t(LE32(m_data + 20));
    m_entries = m_data + LE32(m_data + 32);
    m_labels = m_data + LE32(m_data + 48);
    m_texts = m_data + LE32(m_data + 64);
    m_state |= kStateBound;
    return 0;
}

int32_t QX_CText_ATF::GetRowCount() const { return IsBound() ? m_rowCount : 0; }

const uint8_t* QX_CText_ATF::Entry(uint32_t index) const { return m_entries + size_t(index) * kEntryBytes; }

const char16_t* QX_CText_ATF::GetText(int32_t row, int32_t* outLength) const
{
    if (!IsBound() || row < 0 || row >= m_rowCount) {
        if (outLength)
            *outLength = 0;
        return nullptr;
    }
    // The second word of a row is the index of its text entry: for row 2 it lies at 2 * 48 + 4 =
    // 100 bytes into the row table.
    const uint8_t* entry = Entry(LE32(m_rows + size_t(row) * kRowBytes + 4));
    if (outLength)
        *outLength = int32_t(LE32(entry + 4));
    return reinterpret_cast<const char16_t*>(m_texts + size_t(LE32(entry)) * 2);
}

int32_t QX_CText_ATF::GetTextLength(int32_t row) const
{
    int32_t length = 0;
    GetText(row, &length);
    return length;
}

const char* QX_CText_ATF::GetLabel(int32_t row) const
{
    if (!IsBound() || row < 0 || row >= m_rowCount)
        return nullptr;
    // Only the offset word of a label entry is read; the label's end is its zero byte, which Check
    // has found inside the file.
    const uint8_t* entry = Entry(LE32(m_rows + size_t(row) * kRowBytes));
    return reinterpret_cast<const char*>(m_labels + LE32(entry));
}

int32_t QX_CText_ATF::FindLabelIndex(const char* label) const
{
    if (!label)
        return -1;
    // An unbound table counts 0 rows, so the body runs only for valid rows and GetLabel cannot
    // answer null here.
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        const char* own = GetLabel(row);
        if (own[0] && SameLabelLinear(label, own))
            return row;
    }
    return -1;
}

int32_t QX_CText_ATF::FindLabelInRange(const char* label, int32_t first, int32_t end) const
{
    if (!label || !label[0])
        return -1;
    if (first < 0)
        first = 0;
    if (end > GetRowCount())
        end = GetRowCount();
    // The rows still possible are first up to but not including end. Among four rows A, B, C, D,
    // looking for "D" tries row 2, moves first to 3 and hits row 3. With duplicate labels the row
    // hit first wins, which need not be the lowest one.
    while (first < end) {
        const int32_t mid = first + (end - first) / 2;
        const int c = CompareLabels(label, GetLabel(mid));
        if (c == 0)
            return mid;
        if (c < 0)
            end = mid;
        else
            first = mid + 1;
    }
    return -1;
}

const char16_t* QX_CText_ATF::GetTextByLabel(const char* label, int32_t* outLength) const
{
    // Relies on rows sorted by label, which Check does not test; on an unsorted table a label that
    // is present can be missed.
    const int32_t row = FindLabelInRange(label, 0, GetRowCount());
    if (row < 0) {
        if (outLength)
            *outLength = 0;
        return nullptr;
    }
    return GetText(row, outLength);
}

const char16_t* QX_CText_ATF::GetTextByLabelLinear(const char* label, int32_t* outLength) const
{
    const int32_t row = FindLabelIndex(label);
    if (row < 0) {
        if (outLength)
            *outLength = 0;
        return nullptr;
    }
    return GetText(row, outLength);
}

QX_CText_ATF* QX_CText_ATFFactory::Create() { return new QX_CText_ATF; }
