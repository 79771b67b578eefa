#pragma once
// Writes scene scripts ("Script.bin") in the layout the game reads: a 0x2C-byte header
// ("FLSB", version 1, entry count, command count, entry table offset, string bytes,
// command area offset, 0, string table offset, string count, string data offset), the
// entry table (40-byte records), the command area (32-byte commands), the string table
// (8-byte records: offset, length) and the string data. Every table starts on a 4-byte
// boundary.
#include <cstdint>
#include <string>
#include <vector>

namespace scene_tools {

struct ScriptCommand {
    int32_t opcode = 0;
    int32_t operands[7] = {};
};

struct ScriptEntry {
    std::string name; // at most 31 characters are kept
    std::vector<ScriptCommand> commands;
};

struct Script {
    std::vector<ScriptEntry> entries;
    std::vector<std::string> strings;
};

constexpr uint32_t kScriptVersion = 1;

// The file bytes.
std::vector<uint8_t> WriteScript(const Script& script);

// A command from an opcode and up to seven operands.
ScriptCommand Command(int32_t opcode, std::initializer_list<int32_t> operands = {});

} // namespace scene_tools
