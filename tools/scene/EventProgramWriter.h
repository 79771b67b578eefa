#pragma once
// Event programs: the "EVP0" container the event scripts load (docs/scenes.md) and a
// compiler from a text source, one command a line:
//
//   # comment
//   EventHead ArcadeEvent03_A      the command name, with or without its "Evt_" prefix
//   Wait 30                        up to four operands: a whole number is an integer,
//   Btl_RequstMessage 0 "MSG 1" 1  anything else (or anything quoted) a string
//   Btl_RequstMessage 1 MSG_2 0 "" "" is string 0, the empty string ("none")
//   EventEnd
#include <cstdint>
#include <string>
#include <vector>

namespace scene_tools {

struct EventOperand {
    bool isString = false;
    int32_t value = 0;
    std::string text;
};

struct EventCommand {
    std::string name;   // without "Evt_"
    std::vector<EventOperand> operands;   // at most 4
};

// The container's bytes: strings are stored once each, string 0 is "".
std::vector<uint8_t> WriteEventProgram(const std::vector<EventCommand>& commands);

// Parses a source; errors name the source and line ("events.txt:3: ...").
bool ParseEventSource(const std::string& source, const std::string& sourceName, std::vector<EventCommand>& out,
                      std::string* error);

} // namespace scene_tools
