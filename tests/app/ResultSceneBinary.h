#pragma once
// A result scene started directly in the real binary (FERROLUNE_SCENE, seed 7) on the
// start-up's answers and a quiet script line every frame, so that the frame each note came
// on is known; the scene's own notes read back in order.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptedBinaryRun.h"

namespace game_binary {

class ResultSceneBinary : public ScriptedGameBinary {
protected:
    // The answers, then the quiet lines up to `until`; `extra` lines go on top.
    static std::string Script(int until, const std::string& extra = {})
    {
        return PadAnswers(300) + Cycle(301, until, 1, {{0, "0"}}) + extra;
    }
    int RunScene(const char* scene, int frames, const std::string& extra,
                 std::vector<std::pair<std::string, std::string>> env, bool headless)
    {
        env.emplace_back("FERROLUNE_SCENE", scene);
        env.emplace_back("FERROLUNE_SEED", "7");
        return Run(Script(frames, extra), frames, env, headless);
    }
    // The stderr lines that start with `prefix`, in order.
    std::vector<std::string> Notes(const char* prefix) const
    {
        std::vector<std::string> out;
        std::istringstream in(Stderr());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    // A key pressed on pad 0 on `frame` and let go three frames later.
    static std::string Press(int frame, const char* key)
    {
        return std::to_string(frame) + " 0 " + key + "\n" + std::to_string(frame + 3) + " 0\n";
    }
};

} // namespace game_binary
