/*
 * Steps the story menu scene through its phases: Load queues the chapter lists and the music,
 * WaitLoad polls until they have arrived, and Initialize sets up the sound and builds the record.
 * Main then updates the record once per pass until it answers 1, and Exit stops the sounds and
 * ends the task. The polling, music and leaving steps are shared with the dummy main menu scene.
 */
#include "TZSrc/Debug/SCENE_CDummyAdvMenu.h"

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/Debug/DummyAdvMenuWork.h"
#include "TZSrc/Debug/SCENE_CDummyMainMenu.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

constexpr int32_t kFlagStoryMenuStarted = 1;
constexpr uint32_t kClearFront = 0x1000000;

} // namespace

SCENE_CDummyAdvMenu::SCENE_CDummyAdvMenu() : m_work(std::make_unique<DummyAdvMenuWork>()) {}

// Defined here, where DummyAdvMenuWork is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
SCENE_CDummyAdvMenu::~SCENE_CDummyAdvMenu()
{
    m_work->Clear();
    m_loads.ReleaseScene();
    m_work.reset();
}

void SCENE_CDummyAdvMenu::Load()
{
    GetGameState()->sceneId = kSceneDummyAdvMenu;
    MarkSceneResourceLevel();
    // A missing file leaves the error word set: the next load guard ends the scene.
    for (int32_t i = 0; i < Scene::Adv::kStoryChapterListCount; ++i)
        m_loads.Queue(Scene::Adv::ChapterListFilePath(i), int32_t(Scene::Adv::kChapterListFileSlot) + i);
    m_loads.Queue(kDummyMenuMusicPath, kMusicSlot);
    NextPhase();
}

void SCENE_CDummyAdvMenu::WaitLoad()
{
    if (WaitForDummyMenuLoads(m_loads, "dummy story menu"))
        NextPhase();
}

void SCENE_CDummyAdvMenu::Initialize()
{
    SetUpDummyMenuMusic(kMusicSlot);
    m_work->Build();
    GetGameState()->flags |= kFlagStoryMenuStarted;
    NextPhase();
}

void SCENE_CDummyAdvMenu::Main()
{
    const int32_t finished = m_work->Update();
    ClearScreen(0, 0.0f, 0, kClearFront);
    if (finished == 1)
        NextPhase();
}

void SCENE_CDummyAdvMenu::Exit()
{
    LeaveDummyMenuScene("dummy story menu");
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CDummyAdvMenuFactory::Create() { return CreateRegisteredScene(kSceneDummyAdvMenu); }

void InstallDummyAdvMenuScene()
{
    // Registered without a scene body, unlike the dummy main menu, because this scene runs no
    // scene objects.
    RegisterScene(kSceneDummyAdvMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CDummyAdvMenu); });
}
