#pragma once
// The test scenes (content/test/src/scene, "fltest_a" by default) for suites that run their
// entries: a source compiled with the scene tool and handed to group 0's script table.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "scene/ScriptCompiler.h"
#include "support/SourcePaths.h"

namespace scene_test {

// Compiles a scene script of content/test/src/scene (by file name) into `bytes` (which the
// table reads in place: keep them while objects run) and gives it to group 0; a failure is
// reported with the compiler's reason.
inline void LoadSceneScript(std::vector<uint8_t>& bytes, const std::string& file)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/scene/" + file);
    std::stringstream text;
    text << in.rdbuf();
    scene_tools::Script script;
    std::string why;
    ASSERT_TRUE(scene_tools::CompileScript(text.str(), file, script, &why)) << why;
    bytes = scene_tools::WriteScript(script);
    ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(0).SetData(bytes.data(), uint32_t(bytes.size()), &why))
        << why;
}

inline void LoadTestSceneScript(std::vector<uint8_t>& bytes) { LoadSceneScript(bytes, "fltest_a.fls"); }

} // namespace scene_test
