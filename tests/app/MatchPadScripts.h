#pragma once
// Match lines of input scripts shared by the tests that drive matches in the real binary.
#include <string>
#include <utility>

namespace game_binary {

// Four runners on pads: pad 0 holds right; pads 1 to 3 hold right, press A (jump, and on
// the result show a face button) every 30 frames and R1 (the skill, once its gauge is full)
// 25 frames after each. Counted from the match's first frame, whatever frame the start-up handed
// over on; no press on or after `lastPress`.
inline std::string FourPadRaceScript(bool padZeroPresses = false, int lastPress = 12000)
{
    std::string script = "m1 0 right\n";
    for (int pad = padZeroPresses ? 0 : 1; pad < 4; ++pad)
        for (int frame = 1; frame < lastPress; frame += 30)
            for (const auto& [at, button] : {std::pair{frame, " right a"}, std::pair{frame + 25, " right rb"}})
                if (at < lastPress)
                    script += "m" + std::to_string(at) + " " + std::to_string(pad) + button + "\nm" +
                              std::to_string(at + 2) + " " + std::to_string(pad) + " right\n";
    return script;
}

} // namespace game_binary
