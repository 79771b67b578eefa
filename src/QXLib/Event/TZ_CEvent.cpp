/*
 * Validates an EVT0 image and answers questions about it straight from the caller's bytes, which
 * must therefore outlive the binding. Binding clears the old state, lets the check walk the
 * header, name tables, labels and stream while it records counts and pointers, and publishes the
 * file pointer only once that succeeds. The look-ups then need only index tests, because record
 * ends, table ends and label targets have been proved already.
 */
#include "QXLib/Event/TZ_CEvent.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Model/ModelBytes.h"
#include "QXLib/System/QX_Report.h"

#include <cstring>

using model_bytes::U16;
using model_bytes::U32;

namespace {
// Offsets of the entry counts of name tables 0-5 and of the label table.
constexpr uint32_t kCountOffset[TZ_CEvent::kNameTables] = {32, 34, 36, 38, 42, 44};
constexpr uint32_t kLabelCountOffset = 40;
} // namespace

// Gives the unbound state. Bind needs it after a refusal as well, because Check fills counts and
// pointers before it knows whether the rest of the file holds.
void TZ_CEvent::Clear()
{
    m_file = m_header = m_labels = m_stream = nullptr;
    for (int t = 0; t < kNameTables; ++t) {
        m_tables[t] = nullptr;
        m_counts[t] = 0;
    }
    m_labelCount = 0;
    m_commandCount = 0;
    m_recordSize = 0;
}

int TZ_CEvent::Bind(const void* data)
{
    Clear();
    if (!data)
        return 0;
    ReportContinueError("Event file refused: its size is not known\n");
    return 0;
}

const char* TZ_CEvent::Check(const uint8_t* file, uint32_t size)
{
    if (size < kHeaderSize)
        return "shorter than the header";
    if (std::memcmp(file, "EVT0", 4) != 0)
        return "not an EVT0 file";
    m_recordSize = U32(file + 20);
    uint64_t at = kHeaderSize;
    // The tables carry no offsets of their own, so each start follows from the sizes before it.
    // With 32-byte records and counts 2, 1 and 0, table 0 starts at 48, table 1 at 112 and table 2
    // at 144.
    for (int t = 0; t < kNameTables; ++t) {
        m_counts[t] = U16(file + kCountOffset[t]);
        if (m_counts[t] > 0 && (m_recordSize == 0 || m_recordSize > 0xFFFF))
            return "name records have no usable size";
        // Table 5 shares its place with the label table (right after table 4), so `at`
        // stops advancing after table 4.
        const uint64_t start = at;
        // Worked out in 64 bits: 65535 records of 65535 bytes almost fill 32 bits, and adding the
        // start could wrap below the file size.
        if (start + uint64_t(m_counts[t]) * m_recordSize > size)
            return "a name table lies outside the file";
        if (m_counts[t] > 0)
            m_tables[t] = file + start;
        // Name hands records out as C strings and Find compares them, so each must end inside its
        // own record.
        for (int32_t i = 0; i < m_counts[t]; ++i)
            if (!std::memchr(file + start + uint64_t(i) * m_recordSize, 0, m_recordSize))
                return "a name fills its record without a terminator";
        if (t < 5)
            at = start + uint64_t(m_counts[t]) * m_recordSize;
    }
    m_labelCount = U16(file + kLabelCountOffset);
    if (m_labelCount > 0 && m_counts[5] > 0)
        return "the label table and name table 5 would share their place";
    if (at + uint64_t(m_labelCount) * 2 > size)
        return "the label table lies outside the file";
    if (m_labelCount > 0)
        m_labels = file + at;
    const uint32_t stream = U32(file + 16);
    if (stream < kHeaderSize || stream > size)
        return "the command stream lies outside the file";
    m_stream = file + stream;
    // A tail shorter than a command is dropped: 100 bytes give 3 commands and 4 unused bytes. A
    // stream starting exactly at the file's end is accepted and holds none.
    m_commandCount = (size - stream) / kCommandSize;
    // After this loop a label entry can be used as a command number directly; a file with labels
    // but an empty stream is refused here.
    for (int32_t i = 0; i < m_labelCount; ++i)
        if (U16(m_labels + size_t(i) * 2) >= m_commandCount)
            return "a label names no command of the stream";
    return nullptr;
}

int TZ_CEvent::Bind(const void* data, uint32_t size)
{
    Clear();
    AllocTables(0, 0, 0, 0, 0);
    if (!data)
        return 0;
    const auto* file = static_cast<const uint8_t*>(data);
    if (const char* fault = Check(file, size)) {
        Clear();
        ReportContinueError("Event file refused: %s (%u bytes)\n", fault, unsigned(size));
        return 0;
    }
    m_file = file;
    m_header = file;
    m_data = data;
    // Value array n holds what name table n resolves to; the crossed middle arguments put
    // the counts of tables 2 and 3 at arrays 2 and 3.
    AllocTables(m_counts[0], m_counts[1], m_counts[3], m_counts[2], m_counts[4]);
    for (int t = 3; t < kTableCount; ++t)
        for (int32_t i = 0; i < GetTableSize(t); ++i)
            GetTable(t)[i] = -1;
    return 1;
}

int32_t TZ_CEvent::Count(int table) const
{
    if (table < 0 || table >= kNameTables)
        return 0;
    if (!m_file)
        return table < 4 ? -1 : 0;
    return m_counts[table];
}

const char* TZ_CEvent::Name(int table, int32_t index) const
{
    if (!m_file || table < 0 || table >= kNameTables || !m_tables[table] || index < 0 || index >= m_counts[table])
        return nullptr;
    return reinterpret_cast<const char*>(m_tables[table] + size_t(index) * m_recordSize);
}

int32_t TZ_CEvent::Find(int table, const char* name) const
{
    if (!name || !m_file || table < 0 || table >= kNameTables || !m_tables[table])
        return -1;
    for (int32_t i = 0; i < m_counts[table]; ++i)
        if (CompareStringNoCase(Name(table, i), name) == 0)
            return i;
    return -1;
}

// The null past the end is also what stops the player's walks through a stream that lacks an end
// command.
const uint8_t* TZ_CEvent::GetCommand(uint32_t n) const
{
    if (!m_stream || n >= m_commandCount)
        return nullptr;
    return m_stream + size_t(n) * kCommandSize;
}

int32_t TZ_CEvent::GetLabelCommand(int32_t i) const
{
    if (!m_labels || i < 0 || i >= m_labelCount)
        return -1;
    return U16(m_labels + size_t(i) * 2);
}
