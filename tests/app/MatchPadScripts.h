#pragma once
// Match lines of input scripts shared by the tests that drive matches in the real binary.
#include <string>

namespace game_binary {

// Four runners on pads: pad 0 holds right; pads 1 to 3 hold right and press A now and then
// (the skill, once its gauge is full). Counted from the match's first frame, whatever frame
// the start-up handed over on.
inline std::string FourPadRaceScript(bool padZeroPresses = false, int lastPress = 12000)
{
    std::string script = "m1 0 right\n";
    for (int pad = padZeroPresses ? 0 : 1; pad < 4; ++pad)
        for (int frame = 1; frame < lastPress; frame += 30)
            script += "m" + std::to_string(frame) + " " + std::to_string(pad) + " right a\nm" +
                      std::to_string(frame + 2) + " " + std::to_string(pad) + " right\n";
    return script;
}

} // namespace game_binary
