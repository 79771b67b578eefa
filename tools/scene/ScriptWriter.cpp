/*
 * Serialises a Script into one flat byte buffer, least significant byte first. WriteScript totals
 * the commands and string bytes, derives each section's offset from those totals, then appends
 * header, entries, commands, string records and text. Because the offsets are written before the
 * data, the append order must match their arithmetic.
 */
#include "scene/ScriptWriter.h"

#include <algorithm>

namespace scene_tools {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}


} // namespace

ScriptCommand Command(int32_t opcode, std::initializer_list<int32_t> operands)
{
    ScriptCommand c;
    c.opcode = opcode;
    // Missing operands keep the member default 0, and an eighth or later one is dropped.
    std::copy_n(operands.begin(), std::min<size_t>(operands.size(), 7), c.operands);
    return c;
}

std::vector<uint8_t> WriteScript(const Script& script)
{
    constexpr uint32_t kHeader = 0x2C;
    uint32_t commandCount = 0;
    for (const ScriptEntry& e : script.entries)
        commandCount += uint32_t(e.commands.size());
    uint32_t stringBytes = 0;
    for (const std::string& s : script.strings)
        stringBytes += uint32_t(s.size()) + 1;

    const uint32_t entryTable = kHeader;
    const uint32_t commandArea = entryTable + 40 * uint32_t(script.entries.size());
    const uint32_t stringTable = commandArea + 32 * commandCount;
    // With one entry, two commands and the string "ab", the offsets are 44, 84, 148 and 156, and
    // the file ends at 159.
    const uint32_t stringData = stringTable + 8 * uint32_t(script.strings.size());

    std::vector<uint8_t> out;
    out.reserve(stringData + stringBytes);
    // Going through std::string leaves out the literal's terminating zero, so exactly four bytes
    // are written.
    for (char c : std::string("FLSB"))
        out.push_back(uint8_t(c));
    Put32(out, kScriptVersion);
    Put32(out, uint32_t(script.entries.size()));
    Put32(out, commandCount);
    Put32(out, entryTable);
    Put32(out, stringBytes);
    Put32(out, commandArea);
    Put32(out, 0);
    Put32(out, stringTable);
    Put32(out, uint32_t(script.strings.size()));
    Put32(out, stringData);

    // Index of an entry's first command in the shared command area: entries of 2 and 3 commands
    // get 0 and 2.
    uint32_t first = 0;
    for (const ScriptEntry& e : script.entries) {
        const size_t at = out.size();
        // The name field is zero-filled first; copying at most 31 characters leaves a terminating
        // zero.
        out.resize(at + 32, 0);
        std::copy_n(e.name.begin(), std::min<size_t>(e.name.size(), 31), out.begin() + std::ptrdiff_t(at));
        Put32(out, first);
        Put32(out, uint32_t(e.commands.size()));
        first += uint32_t(e.commands.size());
    }
    for (const ScriptEntry& e : script.entries)
        for (const ScriptCommand& c : e.commands) {
            Put32(out, uint32_t(c.opcode));
            for (int32_t v : c.operands)
                Put32(out, uint32_t(v));
        }
    uint32_t offset = 0;
    for (const std::string& s : script.strings) {
        Put32(out, offset);
        Put32(out, uint32_t(s.size()));
        offset += uint32_t(s.size()) + 1;
    }
    for (const std::string& s : script.strings) {
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
    return out;
}

} // namespace scene_tools
