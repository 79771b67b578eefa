/*
 * Keeps loaded files in a fixed array of slots, each owning its bytes, their size and the path
 * they came from. Alloc replaces a slot's content, NoteSource then ties a path to the buffer by
 * its address, and Free or the next Alloc drops all three together. Nothing here locks, so threads
 * sharing the table must take turns.
 */
#include "QXLib/File/FileBufferTable.h"

#include <new>

FileBufferTable::FileBufferTable() : m_slots(std::make_unique<Slot[]>(kSlotCount)) {}

FileBufferTable::~FileBufferTable() = default;

FileBufferTable& FileBufferTable::GetInstance()
{
    static FileBufferTable table;
    return table;
}

int FileBufferTable::Alloc(uint32_t i, int32_t n)
{
    if (i >= kSlotCount || n < 0)
        return 0;
    Slot& slot = m_slots[i];
    // The old bytes go before the new ones are asked for, so both are never held at once; pointers
    // taken from GetBuffer earlier are dead from here on, even when the allocation fails.
    slot.buffer.reset();
    slot.size = 0;
    slot.source.clear();
    // Sizes come from files on disk: a size that cannot be had is a failed load, not the
    // end of the program.
    uint8_t* bytes = new (std::nothrow) uint8_t[size_t(n) == 0 ? 1 : size_t(n)]();
    if (bytes == nullptr)
        return 0;
    slot.buffer.reset(bytes);
    slot.size = n;
    return 1;
}

int FileBufferTable::Free(uint32_t i)
{
    if (i >= kSlotCount)
        return 0;
    m_slots[i].buffer.reset();
    m_slots[i].size = 0;
    m_slots[i].source.clear();
    return 1;
}

uint8_t* FileBufferTable::GetBuffer(uint32_t i) const { return i < kSlotCount ? m_slots[i].buffer.get() : nullptr; }

int32_t FileBufferTable::GetSize(uint32_t i) const { return i < kSlotCount ? m_slots[i].size : 0; }

void FileBufferTable::NoteSource(const void* buffer, const char* path)
{
    if (buffer == nullptr || path == nullptr)
        return;
    // Only a buffer's first byte matches; a pointer into its middle leaves the table unchanged.
    for (uint32_t i = 0; i < kSlotCount; ++i)
        if (m_slots[i].buffer.get() == buffer) {
            m_slots[i].source = path;
            return;
        }
}

const std::string& FileBufferTable::GetSource(uint32_t i) const
{
    static const std::string kNone;
    return i < kSlotCount ? m_slots[i].source : kNone;
}

std::string FileBufferTable::DescribeSource(uint32_t i) const
{
    const std::string& source = GetSource(i);
    return source.empty() ? "file buffer slot " + std::to_string(i) : source;
}

int FileBufferTable::FreeNonResident()
{
    // Frees 278 to 2926, then 22 to 276.
    for (uint32_t i = kResidentExtra + 1; i < kSlotCount; ++i)
        Free(i);
    for (uint32_t i = kResidentLast + 1; i < kResidentExtra; ++i)
        Free(i);
    return 1;
}

void FileBufferTable::Clear() { FreeAll(); }

void FileBufferTable::FreeAll()
{
    for (uint32_t i = 0; i < kSlotCount; ++i)
        Free(i);
}
