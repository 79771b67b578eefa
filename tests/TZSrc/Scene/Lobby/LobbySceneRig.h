#pragma once
// The lobby scene's objects in a test: the lobby body registered for scene 14, the test
// content's lobby script (content/test/src/scene/lobby.fls) in group 0, the lobby work
// started on the fakes of LobbyRig with real scene objects, and made-up display names.
// Everything is put back by Uninstall.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"
#include "TZSrc/Scene/Lobby/SCENE_CLobby.h"
#include "TZSrc/Scene/Lobby/LobbyFakes.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TestSceneScript.h"

namespace lobby_test {

// "Ann", "Bo", ... by the user id's low word.
inline const char16_t* FakeName(const QX_UserID& user)
{
    static const char16_t* kNames[8] = {u"Ann", u"Bo", u"Cy", u"Dee", u"Eli", u"Fay", u"Gus", u"Hal"};
    return kNames[user.low % 8];
}

class LobbySceneRig {
public:
    // With `loadScript` false the scene's own start attaches the script (from its archive).
    void Install(LobbyRig& rig, bool loadScript = true)
    {
        m_rig = &rig;
        m_savedScene = GetGameState()->sceneId;
        m_savedRegistration = GetSceneRegistration(kSceneLobby);
        InstallLobbyScene();
        GetGameState()->sceneId = kSceneLobby;
        GAME_CETCManager::GetInstance().Clear();
        if (loadScript)
            scene_test::LoadSceneScript(m_script, "lobby.fls");
        rig.services.realObjects = true;
        lobby_draw::GetNameCache().Clear();
        lobby_draw::GetNameCache().SetLookup(&FakeName);
        // The test content's avatar codes "av00" .. "av45".
        char codes[kLegacyAvatarCodeCount][kLegacyAvatarCodeLength + 1] = {};
        for (int32_t i = 0; i < kLegacyAvatarCodeCount; ++i) {
            std::strncpy(m_savedCodes[i], GetLegacyAvatarCode(i), kLegacyAvatarCodeLength);
            std::snprintf(codes[i], sizeof codes[i], "av%02d", int(i));
        }
        SetLegacyAvatarCodes(codes);
    }
    void Uninstall()
    {
        GAME_CETCManager::GetInstance().Clear();
        lobby_draw::GetNameCache().SetLookup(nullptr);
        lobby_draw::GetNameCache().Clear();
        RegisterScene(kSceneLobby, m_savedRegistration.create, m_savedRegistration.body);
        SetLegacyAvatarCodes(m_savedCodes);
        GetGameState()->sceneId = m_savedScene;
    }

    // Starts the lobby work (which makes the main object) and runs a first frame.
    void Start()
    {
        GetLobbyWork().Start();
        GetLobbyWork().inputDelay = 0;
        Step(1);
    }
    // n frames as the scene's main runs them: the lobby work, then the objects.
    void Step(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            GetLobbyWork().Step();
            lobby_draw::GetNameCache().Tick();
            GAME_CETCManager::GetInstance().UpdateObjects(0);
        }
    }
    // The live object of a lobby kind with work word 0 = index (any index for -1).
    static GAME_CETCObjParam* Find(int32_t kind, int32_t index = -1)
    {
        for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
            auto* o = static_cast<GAME_CETCObjParam*>(n);
            if (!o->finished && o->stateWord == kind && (index < 0 || o->paramWords[0] == index))
                return o;
        }
        return nullptr;
    }
    static int32_t Count(int32_t kind)
    {
        int32_t count = 0;
        for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
            auto* o = static_cast<GAME_CETCObjParam*>(n);
            count += !o->finished && o->stateWord == kind ? 1 : 0;
        }
        return count;
    }

private:
    LobbyRig* m_rig = nullptr;
    std::vector<uint8_t> m_script;
    int32_t m_savedScene = 0;
    SceneRegistration m_savedRegistration;
    char m_savedCodes[kLegacyAvatarCodeCount][kLegacyAvatarCodeLength + 1] = {};
};

} // namespace lobby_test
