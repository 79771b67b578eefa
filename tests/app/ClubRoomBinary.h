#pragma once
// What the club room's real-binary tests share: pressed steps after a wait line, the road
// from the title to the main menu, and the save they start from (characters 0 and 1 in the
// room's team, a stool at (6, 6), where the pointer starts).
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptedBinaryRun.h"

namespace clubroom_binary {

// Presses after a wait line: each (offset, button) pressed for three frames.
inline std::string Steps(const std::vector<std::pair<int, std::string>>& steps)
{
    std::string out;
    for (const auto& [at, button] : steps)
        out += "+" + std::to_string(at) + " 0 " + button + "\n+" + std::to_string(at + 3) + " 0\n";
    return out;
}

// The start-up's notices, the title and its agreements answered, the first visit's
// registration given a name (a save that has registered asks for none), until the menu
// takes input.
inline std::string UpToTheMenu(bool registering = true)
{
    std::string script;
    for (int frame = 20; frame < 3000; frame += 40)
        script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 3) + " 0 down\n" +
                  std::to_string(frame + 9) + " 0\n" + std::to_string(frame + 12) + " 0 start\n" +
                  std::to_string(frame + 15) + " 0\n" + std::to_string(frame + 20) + " 0 a\n" +
                  std::to_string(frame + 23) + " 0\n";
    return script + (registering ? game_binary::RegistrationNameSteps("Tester", 600) : std::string()) +
           "wait mainmenu: input\n";
}

// After the entrance (seeded): the pointer walked onto the second character, which decide
// picks up, then carried two steps right.
constexpr const char* kCarry = "+150 0 left down\n+175 0\n+176 0 down\n+190 0\n+192 0 a\n+195 0\n"
                               "+200 0 right\n+203 0\n+210 0 right\n+213 0\n";

constexpr const char* kSave = R"({"money": 1000, "flags": [2048, 256], "main_menu_reached": true,
    "teams": [{"slot": 0, "members": [0, 1]}],
    "rooms": [{"slot": 0, "door": 8, "floor": [{"id": 10, "x": 6, "y": 6}]}]})";

} // namespace clubroom_binary
