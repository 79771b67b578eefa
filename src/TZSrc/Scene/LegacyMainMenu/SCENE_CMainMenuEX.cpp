/*
 * Takes the older main menu from loading its archives, through resetting and running the menu
 * record, to handing on to the match. The phases advance with NextPhase, except Exit, which ends
 * the scene by setting STATE_KILL. The menu logic lives in the shared record and the picture in
 * the group 0 objects; Main sets the order in which they run.
 */
#include "TZSrc/Scene/LegacyMainMenu/SCENE_CMainMenuEX.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenu_CBase.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr uint32_t kClearFront = 0x1000000;
// Bit 0 of the game-state flags: set by every scene when its initialisation ends.
constexpr int32_t kFlagSceneStarted = 1;

} // namespace

SCENE_CMainMenuEX::SCENE_CMainMenuEX() : m_loads(std::make_unique<rm::ResourceLoadManager>())
{
    m_name = "SCENE_CMainMenuEX";
}

SCENE_CMainMenuEX::~SCENE_CMainMenuEX()
{
    m_loads.reset();
    ReleaseSceneResources();
    FileBufferTable::GetInstance().FreeNonResident();
    // The record outlives the scene, so the objects it created have to be deleted here.
    GetMainMenuEXWork().DeleteEntryObjects();
}

void SCENE_CMainMenuEX::Load()
{
    GetGameState()->sceneId = kSceneMainMenuEX;
    MarkSceneResourceLevel();
    // A missing or broken archive leaves the error word set: the load guard ends the scene.
    rm::AddSceneArchives(*m_loads, "mainmenu", "mainmenu", kObjectSlot, kImageSlot);
    NextPhase();
}

void SCENE_CMainMenuEX::WaitLoad()
{
    m_loads->Update();
    // A file error holds the scene in this phase even after loading has stopped, so Initialize
    // never runs on incomplete archives.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        NextPhase();
    }
}

void SCENE_CMainMenuEX::Initialize()
{
    // Without this, choices and the finished flag from an earlier visit would carry over.
    GetMainMenuEXWork().Reset();
    FadeAllBgmVolume(100, 0);
    GetGameState()->flags |= kFlagSceneStarted;
    std::fprintf(stderr, "main menu: %d controllers\n", GetMainMenuEXWork().devices.count);
    NextPhase();
}

void SCENE_CMainMenuEX::Main()
{
    // The record runs before the objects, so the painters show this frame's cursor and choices.
    // The result is kept until after drawing, which gives the last frame its full update and
    // picture before the fade.
    const int32_t finished = GetMainMenuEXWork().Update();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    if (finished) {
        FadeOutInstant();
        NextPhase();
    }
}

void SCENE_CMainMenuEX::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Free(uint32_t(kObjectSlot));
    buffers.Free(uint32_t(kImageSlot));
    GetGameState()->nextScene = kSceneMainGame;
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "main menu: the match follows\n");
    state = STATE_KILL;
}

void InstallMainMenuEXScene()
{
    RegisterScene(kSceneMainMenuEX, [] { return static_cast<QX_TaskNode*>(new SCENE_CMainMenuEX); },
                  &GetMainMenuBody());
}
