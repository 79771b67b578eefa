/*
 * Checks a loaded script file once and afterwards hands out entries, commands and strings from it.
 * SetData tests every table, command run and string before it stores a single pointer, and the
 * index-taking accessors rely on that: they test only the index they are given. Nothing is copied,
 * so the buffer must outlive the table and the pointers taken from it. To walk an entry, a caller
 * takes its record, its count and its code, then reads the commands by number.
 */
#include "TZSrc/Scene/GAME_CETCScriptTable.h"

#include <cstring>

#include "platform/ByteReader.h"

namespace {

uint32_t Word(const uint8_t* file, uint32_t offset) { return plat::bytes::U32(file + offset); }

// Whether `count` records of `bytes` each fit in the file from `offset` on.
bool TableFits(uint32_t offset, uint64_t count, uint32_t bytes, uint32_t size)
{
    return plat::bytes::Fits(offset, count, bytes, size);
}

bool Refuse(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

void GAME_CETCScriptTable::Clear() { *this = GAME_CETCScriptTable(); }

bool GAME_CETCScriptTable::SetData(const void* fileStart, uint32_t size, std::string* error)
{
    // Runs before the first check, so a refusal cannot leave the previous file attached.
    Clear();
    const auto* file = static_cast<const uint8_t*>(fileStart);
    if (!file || size < kHeaderBytes)
        return Refuse(error, "the file is shorter than its header");
    const uint32_t entryCount = Word(file, 0x08);
    const uint32_t entryTable = Word(file, 0x10);
    const uint32_t commandArea = Word(file, 0x18);
    const uint32_t stringTable = Word(file, 0x20);
    const uint32_t stringCount = Word(file, 0x24);
    const uint32_t stringData = Word(file, 0x28);
    if (!TableFits(entryTable, entryCount, kEntryBytes, size))
        return Refuse(error, "the entry table (" + std::to_string(entryCount) + " entries) lies outside the file");
    if (!TableFits(commandArea, 0, kCommandBytes, size))
        return Refuse(error, "the command area lies outside the file");
    if (!TableFits(stringTable, stringCount, kStringRecordBytes, size))
        return Refuse(error, "the string table (" + std::to_string(stringCount) + " strings) lies outside the file");
    if (stringCount > 0 && stringData >= size)
        return Refuse(error, "the string data lies outside the file");

    // Whole commands only: an area of 100 bytes has 3 slots, so an entry with first 2 and count 1
    // passes and one with count 2 is refused.
    const uint64_t commandSlots = (size - commandArea) / kCommandBytes;
    for (uint32_t i = 0; i < entryCount; ++i) {
        const uint8_t* record = file + entryTable + i * kEntryBytes;
        const int32_t first = int32_t(Word(record, 32));
        const int32_t count = int32_t(Word(record, 36));
        // The sign tests are needed before the casts: a first of -1 widened to 64 bits and added
        // to a count of 1 wraps to 0 and would pass.
        if (first < 0 || count < 0 || uint64_t(first) + uint64_t(count) > commandSlots)
            return Refuse(error, "entry " + std::to_string(i) + " (" +
                                     std::string(reinterpret_cast<const char*>(record),
                                                 strnlen(reinterpret_cast<const char*>(record), 31)) +
                                     ") runs outside the command area");
    }
    for (uint32_t i = 0; i < stringCount; ++i) {
        const uint32_t offset = Word(file, stringTable + i * kStringRecordBytes);
        // The sum is taken in 64 bits so that a large offset cannot wrap, and it is tested before
        // memchr, whose length would otherwise underflow. With size 1000 and data at 900, offset
        // 100 is refused and offset 99 leaves one byte, which must be the terminator.
        if (uint64_t(stringData) + offset >= size ||
            !std::memchr(file + stringData + offset, 0, size - stringData - offset))
            return Refuse(error, "string " + std::to_string(i) + " is not terminated inside the file");
    }

    m_file = file;
    m_entries = file + entryTable;
    m_commands = file + commandArea;
    m_stringOffsets = file + stringTable;
    m_strings = reinterpret_cast<const char*>(file + stringData);
    m_entryCount = entryCount;
    m_stringCount = stringCount;
    return true;
}

const uint8_t* GAME_CETCScriptTable::GetEntryRecord(int32_t index) const
{
    return index >= 0 && uint32_t(index) < m_entryCount ? m_entries + size_t(index) * kEntryBytes : nullptr;
}

bool GAME_CETCScriptTable::GetEntry(int32_t index, GAME_CETCScriptEntry* out) const
{
    const uint8_t* record = GetEntryRecord(index);
    if (!record || !out)
        return false;
    out->name = reinterpret_cast<const char*>(record);
    out->firstCommand = plat::bytes::I32(record + 32);
    out->commandCount = plat::bytes::I32(record + 36);
    return true;
}

// An entry without commands still gets a pointer, which may lie just past the last command, so the
// count has to be checked before anything is read through it.
const uint8_t* GAME_CETCScriptTable::GetEntryCode(int32_t index) const
{
    const uint8_t* record = GetEntryRecord(index);
    return record ? m_commands + size_t(plat::bytes::U32(record + 32)) * kCommandBytes : nullptr;
}

// Neither argument is checked: the caller keeps n from 0 to one below the entry's command count.
// Command 2 starts at byte 64 and its operands fill bytes 68 to 95.
GAME_CETCScriptCommand GAME_CETCScriptTable::ReadCommand(const uint8_t* code, int32_t n)
{
    const uint8_t* at = code + size_t(n) * kCommandBytes;
    GAME_CETCScriptCommand command;
    command.opcode = plat::bytes::I32(at);
    for (int i = 0; i < 7; ++i)
        command.operands[i] = plat::bytes::I32(at + 4 + 4 * i);
    return command;
}

int32_t GAME_CETCScriptTable::ReadCommandCount(const uint8_t* record) { return plat::bytes::I32(record + 36); }

const char* GAME_CETCScriptTable::GetString(int32_t index) const
{
    if (index < 0 || uint32_t(index) >= m_stringCount)
        return nullptr;
    return m_strings + Word(m_stringOffsets, uint32_t(index) * kStringRecordBytes);
}

int32_t GAME_CETCScriptTable::FindEntry(const char* name) const
{
    if (!name)
        return -1;
    // The limit of 31 keeps the comparison inside the name field even when it has no terminator,
    // which SetData does not demand.
    for (uint32_t i = 0; i < m_entryCount; ++i)
        if (std::strncmp(reinterpret_cast<const char*>(m_entries + size_t(i) * kEntryBytes), name, 31) == 0)
            return int32_t(i);
    return -1;
}
