/*
 * Runs the dummy main menu scene and holds the loading, music and leaving helpers that the dummy
 * story menu scene also calls. Load queues the archives and music, WaitLoad polls for them,
 * Initialize builds the shared record, and Main updates it together with the scene objects until
 * it reports the end. Installing the scene registers both the task and the body that draws the
 * menu's buttons.
 */
#include "TZSrc/Debug/SCENE_CDummyMainMenu.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Debug/DummyMainMenuWork.h"
#include "TZSrc/Debug/DummyMainMenu_CBase.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// Bit 0 of the game-state flags: set by every menu scene when it starts.
constexpr int32_t kFlagMenuStarted = 1;

} // namespace

SCENE_CDummyMainMenu::SCENE_CDummyMainMenu() = default;

SCENE_CDummyMainMenu::~SCENE_CDummyMainMenu()
{
    // The record outlives this scene, so it is emptied here instead of deleted, ready for the next
    // Build.
    GetDummyMainMenuWork().Clear();
    m_loads.ReleaseScene();
}

void SCENE_CDummyMainMenu::Load()
{
    GetGameState()->sceneId = kSceneDummyMainMenu;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("dummymainmenu", "dummymainmenu", kObjectSlot, kImageSlot);
    m_loads.Queue(kDummyMenuMusicPath, kMusicSlot);
    NextPhase();
}

bool WaitForDummyMenuLoads(SceneLoadList& loads, const char* who)
{
    // A false answer keeps the caller in its waiting phase, so the poll is repeated on the next
    // pass and the message appears once loading is done.
    if (!loads.Poll())
        return false;
    std::fprintf(stderr, "%s: archives loaded\n", who);
    return true;
}

void SetUpDummyMenuMusic(int32_t fileSlot)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    // If the package does not open, the sound slot is left alone and the menu goes on without
    // setting up its music; the volume is set either way.
    if (OpenLoadedPackage(buffers.GetBuffer(uint32_t(fileSlot)), size_t(buffers.GetSize(uint32_t(fileSlot))),
                          (std::string("data/") + kDummyMenuMusicPath).c_str(), &music))
        SetupSoundSlot(SCENE_CDummyMainMenu::kMusicSoundSlot, &music, 1, 0);
    FadeAllBgmVolume(100, 0);
}

void LeaveDummyMenuScene(const char* who)
{
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "%s: scene %d requested\n", who, int(GetGameState()->nextScene));
}

void SCENE_CDummyMainMenu::WaitLoad()
{
    if (WaitForDummyMenuLoads(m_loads, "dummy menu"))
        NextPhase();
}

void SCENE_CDummyMainMenu::Initialize()
{
    SetUpDummyMenuMusic(kMusicSlot);
    GetDummyMainMenuWork().Build();
    GetGameState()->flags |= kFlagMenuStarted;
    NextPhase();
}

// The record's update is evaluated as the argument, so it runs before the objects' frame and they
// see this frame's menu state.
void SCENE_CDummyMainMenu::Main() { RunObjectsFrame(GetDummyMainMenuWork().Update() == 1); }

void SCENE_CDummyMainMenu::Exit()
{
    LeaveDummyMenuScene("dummy menu");
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CDummyMainMenuFactory::Create() { return CreateRegisteredScene(kSceneDummyMainMenu); }

void InstallDummyMainMenuScene()
{
    // The registration receives a pointer to the body, so it is static and lives on after this
    // function returns. One body serves every run of the scene.
    static DummyMainMenu_CBase body;
    RegisterScene(kSceneDummyMainMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CDummyMainMenu); }, &body);
}
