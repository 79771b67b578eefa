#pragma once
// The scene-script compiler: a text source to a Script (then ScriptWriter's bytes).
//
// Source, one statement a line; '#' starts a comment:
//   entry NAME              starts an entry (names at most 31 characters, unique)
//   COMMAND operand...      a common command by its name ("Wait 3", "CreateObject @Child")
//   op N operand...         any opcode by number (class commands of a scene's body)
//   command NAME N          names class command N of the scene's body; from that line on
//                           "NAME operand..." compiles as "op N operand..." (a name may be
//                           declared once and never be a common command's or a keyword)
//   numbering LIST          once, before the first entry: the common commands' names compile
//                           to their numbers in an older list a body keeps ("first-older":
//                           0..262, the staff roll's and the gallery's; "second-older":
//                           0..258, the lobby's; "current", the default); a command that
//                           list lacks is an error
// Operands (at most seven): integers (decimal or 0x hexadecimal, optionally negative),
// "text" (the index of that string in the script's string table; equal texts share one
// index; \" and \\ escape), and @NAME (the index of the entry of that name, which may come
// later in the file).
#include <cstdint>
#include <string>
#include <vector>

#include "scene/ScriptWriter.h"

namespace scene_tools {

struct CommandName {
    const char* name;
    int32_t opcode;
};

// The common command of that name / opcode, or null.
const CommandName* FindCommandName(const std::string& name);
const CommandName* FindCommandByOpcode(int32_t opcode);

// Compiles the source. False with "<source name>:<line>: <what>" in `error` for the first
// fault; `script` is then unspecified.
bool CompileScript(const std::string& source, const std::string& sourceName, Script& script, std::string* error);

} // namespace scene_tools
