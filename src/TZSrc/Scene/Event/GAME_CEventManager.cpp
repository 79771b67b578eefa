#include "TZSrc/Scene/Event/GAME_CEventManager.h"

#include "TZSrc/Scene/SCENE_CBase.h"

GAME_CEventManager& GAME_CEventManager::GetInstance()
{
    static GAME_CEventManager manager;
    return manager;
}

GAME_CEventManager::~GAME_CEventManager()
{
    // The scene-object manager may already be gone at exit: forget the programs without
    // deleting objects through it.
}

GAME_CEventScriptBase* GAME_CEventManager::GetScript(int32_t index)
{
    if (index == kArcadeScript)
        return &m_arcade;
    if (index == kBGObjScript)
        return &m_bgObj;
    return nullptr;
}

void GAME_CEventManager::ResetScripts()
{
    m_arcade.Reset();
    m_arcade.ResetFields();
    m_bgObj.Reset();
}

void GAME_ReleaseEventScripts() { GAME_CEventManager::GetInstance().ResetScripts(); }

void GAME_InstallEventScripts(bool install) { SetSceneEventScriptReset(install ? &GAME_ReleaseEventScripts : nullptr); }
