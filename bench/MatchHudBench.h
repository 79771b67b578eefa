#pragma once
// The match HUD of a benchmark on the test content's scripts (content/test/src/scene/
// maingame.fls): the main element, score, live, countdown and result board requested for a
// match of a game type, as a match's start asks for them.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "scene/ScriptCompiler.h"
#include "support/SourcePaths.h"

namespace bench_hud {

// False, with the compiler's text in `why`, when the scripts do not compile.
inline bool StartHud(int32_t type, std::string& why)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/scene/maingame.fls");
    std::stringstream text;
    text << in.rdbuf();
    scene_tools::Script script;
    if (!scene_tools::CompileScript(text.str(), "maingame.fls", script, &why))
        return false;
    static std::vector<uint8_t> bytes;
    bytes = scene_tools::WriteScript(script);
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.Clear();
    objects.GetScriptTable(0).SetData(bytes.data(), uint32_t(bytes.size()));
    static MainGame_CBase body;
    GetGameState()->sceneId = kSceneMainGame;
    RegisterScene(kSceneMainGame, nullptr, &body);
    MainGameHud::SetBody(&body);
    game_MainGameCommon::GetInstance()->SetGameType(type);
    for (int32_t p = 0; p < 4; ++p)
        GetGameState()->matchPlayers[p].notTakingPart = 0;
    MainGameHud& hud = MainGameHud::GetInstance();
    hud.Reset();
    hud.StartHud(0);
    hud.ShowCountdown(true);
    hud.SetResultDisplay(1);
    return true;
}

// The HUD's update of a frame: its controller, then the scene group's script step.
inline void UpdateHud()
{
    MainGameHud::GetInstance().Update();
    GAME_CETCManager::GetInstance().UpdateObjects(0);
}

inline void EndHud()
{
    MainGameHud::GetInstance().RemoveAll();
    MainGameHud::SetBody(nullptr);
    GAME_CETCManager::GetInstance().Clear();
}

}  // namespace bench_hud
