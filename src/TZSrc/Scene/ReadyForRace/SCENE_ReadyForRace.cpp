/*
 * Loads four character image archives, gives each player a name plate and then runs the camera and
 * one plate each frame. Load queues the files, WaitLoad holds until they are in without error, and
 * Initialize looks up the plate image, which can only be found once its texture is registered.
 * Main picks the plate by the main player's pad and draws it when its Update says so.
 */
#include "TZSrc/Scene/ReadyForRace/SCENE_ReadyForRace.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {
constexpr int32_t kFadeInFrames = 30;
}

SCENE_ReadyForRace::SCENE_ReadyForRace()
    : m_loads(std::make_unique<rm::ResourceLoadManager>()),
      m_camera(std::make_unique<Scene::ReadyForRace::CReadyForRaceCamera>())
{
    m_name = "SCENE_ReadyForRace";
    for (int32_t i = 0; i < 4; ++i)
        m_plates[i] = std::make_unique<ReadyForRaceNamePlate>(i, 0);
}

SCENE_ReadyForRace::~SCENE_ReadyForRace()
{
    m_loads.reset();   // a read still queued is taken back before its slot goes
    ReleaseSceneResources();
}

ReadyForRaceNamePlate* SCENE_ReadyForRace::GetPlate(int32_t player) const
{
    // Null for a number outside 0 to 3, so callers must test the result.
    return player >= 0 && player < 4 ? m_plates[player].get() : nullptr;
}

void SCENE_ReadyForRace::Load()
{
    GameState* game = GetGameState();
    game->sceneId = kSceneReadyForRace;
    MarkSceneResourceLevel();
    for (int32_t i = 0; i < 4; ++i) {
        // The two tables run in step: player 3 gets character 5, whose archive goes to slot 115.
        game->SetPlayerCharaId(i, kCharacters[i]);
        const char* path = GetCharaImageArchivePath(kCharacters[i]);
        // A missing archive leaves the error word set: the load guard ends the scene.
        if (path == nullptr || !m_loads->AddFile(path, int32_t(kImageSlots[i])))
            QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
    }
    NextPhase();
}

void SCENE_ReadyForRace::WaitLoad()
{
    m_loads->Update();
    // Having nothing left to load is not enough: with the error word set the scene stays in this
    // phase and Initialize does not run on missing images.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        std::fprintf(stderr, "readyforrace: archives loaded\n");
        NextPhase();
    }
}

void SCENE_ReadyForRace::Initialize()
{
    for (auto& plate : m_plates) {
        int32_t handle = -1;
        // The four plates look up the same image by name. A failed lookup stores -1, the value for
        // which the plate's Draw does nothing.
        plate->image = GAME_CETCManager::GetInstance().FindTexture(kPlateImage, &handle, nullptr, nullptr, nullptr)
                           ? handle
                           : -1;
        plate->memberCount = 5;
    }
    // The scene's own fade-in: started straight from the start-up (a debug jump or
    // FERROLUNE_SCENE=26) it lifts the start-up's white cover too.
    FadeOutInstant();
    FadeInAll(kFadeInFrames);
    NextPhase();
}

void SCENE_ReadyForRace::Main()
{
    // The camera moves before the pad is checked, so it keeps turning when there is no main pad.
    m_camera->Update();
    m_camera->ApplyToCamera();
    const int32_t pad = GetGameState()->GetMainPlayerPad();
    // The pad number is also the index into m_plates, hence the limit of 0 to 3.
    if (pad < 0 || pad >= 4)
        return;
    ReadyForRacePlateInput gameInput;
    ReadyForRaceNamePlate& plate = *m_plates[pad];
    // Keys come from the input set by SetPlateInput, or from the local default without one. In the
    // frame where a decided plate becomes done, Update returns false and nothing is drawn.
    if (plate.Update(pad, m_input ? *m_input : gameInput))
        plate.Draw();
}

QX_TaskNode* SCENE_ReadyForRaceFactory::Create() { return CreateRegisteredScene(kSceneReadyForRace); }

void InstallReadyForRaceScene(bool on)
{
    if (on)
        RegisterScene(kSceneReadyForRace, [] { return static_cast<QX_TaskNode*>(new SCENE_ReadyForRace); });
    else
        RegisterScene(kSceneReadyForRace, nullptr);
}
