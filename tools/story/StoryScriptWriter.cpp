/*
 * Lays out story commands as a compiled script in memory. WriteStoryScript first fills fixed-size
 * records, collecting every command name and string argument in a StringTable, then builds the
 * table and text pool from the collected strings. The header comes last, once all section sizes
 * are known, and the sections are appended in the order its offsets assume.
 */
#include "story/StoryScriptWriter.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace story_tool {
namespace {

constexpr std::size_t kHeaderSize = 64;
// One word for the command name plus 14 slots of a type word and a value word: 4 + 14 * 8 = 116.
constexpr std::size_t kRecordSize = 116;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kSlots = 14;

// Overwrites four bytes in place, low byte first; the buffer must already reach at + 4.
void PutU32(std::vector<uint8_t>& out, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(value >> (8 * i));
}

// Gives each distinct string an index in order of first use. The map finds repeats and the vector
// keeps the order, so both must grow together.
class StringTable {
public:
    // Claims index 0 before any command can add a string.
    StringTable() { Index("dummy"); }
    uint32_t Index(const std::string& text)
    {
        const auto found = index_.find(text);
        if (found != index_.end())
            return found->second;
        const uint32_t index = uint32_t(strings_.size());
        index_.emplace(text, index);
        strings_.push_back(text);
        return index;
    }
    const std::vector<std::string>& Strings() const { return strings_; }

private:
    std::map<std::string, uint32_t> index_;
    std::vector<std::string> strings_;
};

}  // namespace

std::vector<uint8_t> WriteStoryScript(const std::vector<ScriptCommand>& commands)
{
    StringTable strings;
    // Zero fill is what makes unused slots integer 0, since the loop below writes only the slots
    // that have arguments.
    std::vector<uint8_t> records(commands.size() * kRecordSize, 0);
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const ScriptCommand& command = commands[c];
        if (command.args.size() > kSlots)
            throw std::invalid_argument("command " + command.name + " has more than 14 arguments");
        const std::size_t at = c * kRecordSize;
        PutU32(records, at, strings.Index(command.name));
        for (std::size_t k = 0; k < command.args.size(); ++k) {
            const ScriptArgument& arg = command.args[k];
            uint32_t value = 0;
            if (arg.type == ScriptArgument::kString)
                value = strings.Index(arg.text);
            else if (arg.type == ScriptArgument::kFloat)
                std::memcpy(&value, &arg.real, sizeof value);
            else
                value = uint32_t(arg.integer);
            // Argument 0 puts its type at byte 4 and its value at byte 8 of the record; argument
            // 13 uses 108 and 112, ending exactly at 116.
            PutU32(records, at + 4 + 8 * k, arg.type);
            PutU32(records, at + 8 + 8 * k, value);
        }
    }
    const std::vector<std::string>& list = strings.Strings();
    std::vector<uint8_t> pool;
    // Only the first word of each 16-byte entry is set, the others stay zero.
    std::vector<uint8_t> table(list.size() * kEntrySize, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Offsets count from the start of the pool: "dummy" is at 0 and, with its terminator, puts
        // the next string at 6.
        PutU32(table, i * kEntrySize, uint32_t(pool.size()));
        pool.insert(pool.end(), list[i].begin(), list[i].end());
        pool.push_back(0);
    }

    std::vector<uint8_t> out(kHeaderSize, 0);
    PutU32(out, 0, kStoryScriptMagic);
    PutU32(out, 4, kStoryScriptVersion);
    const std::size_t commandsAt = kHeaderSize;
    const std::size_t tableAt = commandsAt + records.size();
    // Two commands and three strings place the table at 64 + 232 = 296 and the pool at 296 + 48 =
    // 344.
    const std::size_t poolAt = tableAt + table.size();
    PutU32(out, 16, uint32_t(commandsAt));
    PutU32(out, 20, uint32_t(commands.size()));
    PutU32(out, 32, uint32_t(tableAt));
    PutU32(out, 36, uint32_t(list.size()));
    PutU32(out, 48, uint32_t(poolAt));
    out.insert(out.end(), records.begin(), records.end());
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), pool.begin(), pool.end());
    return out;
}

}  // namespace story_tool
