#pragma once
// Writes EVT0 event files: six name tables, an optional label table and the command stream.
// The label table and name table 5 both belong right after name table 4, so a file carries
// one or the other: the writer refuses (empty image) a description with both, and also one
// whose names do not fit their records with a terminator. Label entries are listed
// explicitly, or found with `LabelCommands` (every command of type 9, in stream order).
#include <cstdint>
#include <string>
#include <vector>

namespace formats3d_tools {

struct Evt0Command {
    int32_t type = 0;
    int32_t a[7] = {0, 0, 0, 0, 0, 0, 0};   // a1..a7
};

struct Evt0File {
    uint32_t recordSize = 32;
    std::vector<std::string> names[6];
    std::vector<uint16_t> labels;   // command numbers
    std::vector<Evt0Command> commands;
};

// Shorthand for a command with its first arguments.
Evt0Command Cmd(int32_t type, int32_t a1 = 0, int32_t a2 = 0, int32_t a3 = 0, int32_t a4 = 0, int32_t a5 = 0,
                int32_t a6 = 0, int32_t a7 = 0);
// The command numbers of the label commands (type 9) of a stream.
std::vector<uint16_t> LabelCommands(const std::vector<Evt0Command>& commands);

std::vector<uint8_t> WriteEvt0(const Evt0File& file);

} // namespace formats3d_tools
