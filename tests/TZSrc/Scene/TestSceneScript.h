#pragma once
// The test scene "fltest_a" (content/test/src/scene) for suites that run its entries: its
// source compiled with the scene tool and handed to group 0's script table.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "scene/ScriptCompiler.h"

namespace scene_test {

// Compiles the scene's script into `bytes` (which the table reads in place: keep them while
// objects run) and gives it to group 0; a failure is reported with the compiler's reason.
inline void LoadTestSceneScript(std::vector<uint8_t>& bytes)
{
    std::ifstream in(std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/scene/fltest_a.fls");
    std::stringstream text;
    text << in.rdbuf();
    scene_tools::Script script;
    std::string why;
    ASSERT_TRUE(scene_tools::CompileScript(text.str(), "fltest_a.fls", script, &why)) << why;
    bytes = scene_tools::WriteScript(script);
    ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(0).SetData(bytes.data(), uint32_t(bytes.size()), &why))
        << why;
}

} // namespace scene_test
