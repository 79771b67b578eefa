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
constexpr const char* kMusicPath = "sound/BGM/BGM_04_PRT.pac";

} // namespace

SCENE_CDummyMainMenu::SCENE_CDummyMainMenu() = default;

SCENE_CDummyMainMenu::~SCENE_CDummyMainMenu()
{
    GetDummyMainMenuWork().Clear();
    m_loads.ReleaseScene();
}

void SCENE_CDummyMainMenu::Load()
{
    GetGameState()->sceneId = kSceneDummyMainMenu;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("dummymainmenu", "dummymainmenu", kObjectSlot, kImageSlot);
    m_loads.Queue(kMusicPath, kMusicSlot);
    NextPhase();
}

void SCENE_CDummyMainMenu::WaitLoad()
{
    if (m_loads.Poll()) {
        std::fprintf(stderr, "dummy menu: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CDummyMainMenu::Initialize()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    if (OpenLoadedPackage(buffers.GetBuffer(kMusicSlot), size_t(buffers.GetSize(kMusicSlot)),
                          (std::string("data/") + kMusicPath).c_str(), &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    FadeAllBgmVolume(100, 0);
    GetDummyMainMenuWork().Build();
    GetGameState()->flags |= kFlagMenuStarted;
    NextPhase();
}

void SCENE_CDummyMainMenu::Main() { RunObjectsFrame(GetDummyMainMenuWork().Update() == 1); }

void SCENE_CDummyMainMenu::Exit()
{
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "dummy menu: scene %d requested\n", int(GetGameState()->nextScene));
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CDummyMainMenuFactory::Create() { return CreateRegisteredScene(kSceneDummyMainMenu); }

void InstallDummyMainMenuScene()
{
    static DummyMainMenu_CBase body;
    RegisterScene(kSceneDummyMainMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CDummyMainMenu); }, &body);
}
