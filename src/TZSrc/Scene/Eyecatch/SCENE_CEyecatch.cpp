/*
 * Runs the eyecatch as a scene in phases: queue the archives, wait for them, set up sound and the
 * eyecatch record, run frames, then name the next scene and end the task. Each phase moves on by
 * itself through NextPhase, apart from the online break-off, which jumps from Main straight to
 * Exit. The movie's progress lives in the shared EyecatchWork record, which Initialize starts and
 * the destructor releases.
 */
#include "TZSrc/Scene/Eyecatch/SCENE_CEyecatch.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Eyecatch/EyecatchWork.h"
#include "TZSrc/Scene/Eyecatch/Eyecatch_CBase.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

constexpr int32_t kMusicSoundSlot = 5;
constexpr char kMusicPath[] = "sound/BGM/eyecatch.pac";
// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

// The online flow has broken the match off: the scene leaves at once.
bool OnlineLeaveNow()
{
    // Read in Main to leave early and again in Exit, where it decides who names the next scene.
    return NetworkFlow::IsOnline() && NetworkFlow::GetOnlineMatchWord() != 0 &&
           NetworkFlow::GetInstance().leaveFlag != 0;
}

} // namespace

SCENE_CEyecatch::SCENE_CEyecatch() { m_name = "SCENE_CEyecatch"; }

// Releasing here and not in Exit also covers a scene that ends before Exit, for example on a
// failed load. If Initialize has not run, the record's Release finds nothing to do.
SCENE_CEyecatch::~SCENE_CEyecatch()
{
    GetEyecatchWork().Release();
    m_loads.ReleaseScene();
}

void SCENE_CEyecatch::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CEyecatch::Load()
{
    GetGameState()->sceneId = kSceneEyecatch;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("eyecatch", "eyecatch", kObjectSlot, kImageSlot);
    m_loads.Queue(kMusicPath, kMusicSlot);
    NextPhase();
}

void SCENE_CEyecatch::WaitLoad()
{
    // Called each frame until the load list reports that it is finished; only then are the file
    // requests cleared.
    if (m_loads.Poll()) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        std::fprintf(stderr, "eyecatch: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CEyecatch::Initialize()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    // Music that does not open is not fatal: the sound slot is left as it was and the scene goes
    // on.
    if (OpenLoadedPackage(buffers.GetBuffer(kMusicSlot), size_t(buffers.GetSize(kMusicSlot)), "data/sound/BGM/eyecatch.pac",
                          &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    FadeAllBgmVolume(100, 0);
    EyecatchWork& work = GetEyecatchWork();
    // Comes after the music's slot and the volume are set, because Start begins the background
    // music.
    work.Start();
    GetGameState()->flags |= kFlagMenuStarted;
    std::fprintf(stderr, "eyecatch: movie \"%s\"\n", work.GetPlayer()->movieName.c_str());
    NextPhase();
}

void SCENE_CEyecatch::Main()
{
    // Tested before the record is updated, so a broken-off match skips the remaining movie, the
    // peer wait and the fade.
    if (OnlineLeaveNow()) {
        FadeTaskTable::GetInstance()->enable = 1;
        SetPhase(kPhaseExit);
        return;
    }
    EyecatchWork& work = GetEyecatchWork();
    // Remembered before the update so that a state change can be logged once, on the frame it
    // happens.
    const int32_t wasState = work.GetPlayer() ? work.GetPlayer()->state : 0;
    const bool ended = work.Update();
    if (EyecatchPlayer* player = work.GetPlayer(); player && player->state != wasState)
        std::fprintf(stderr, "eyecatch: player state %d at frame %d\n", player->state, player->frame);
    // Runs after the record's update, so the scene objects work with this frame's player state.
    RunObjectsFrame(false);
    if (ended) {
        // The record's fade-out has had its frames by now; this sets the black fade to its end
        // position for the change of scene.
        FadeOutInstant();
        NextPhase();
    }
}

void SCENE_CEyecatch::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Free(uint32_t(kObjectSlot));
    buffers.Free(uint32_t(kImageSlot));
    GameState* game = GetGameState();
    // After a break-off the online flow picks the next scene, and writing it here would overwrite
    // that choice.
    if (!OnlineLeaveNow())
        game->nextScene = kSceneVantoCharSelect;
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "eyecatch: scene %d requested\n", game->nextScene);
    state = STATE_KILL;
}

// Goes through the scene registry, so InstallEyecatchScene must have run before.
QX_TaskNode* SCENE_CEyecatchFactory::Create() { return CreateRegisteredScene(kSceneEyecatch); }

void InstallEyecatchScene(bool on)
{
    if (on)
        RegisterScene(kSceneEyecatch, [] { return static_cast<QX_TaskNode*>(new SCENE_CEyecatch); }, &GetEyecatchBody());
    else
        RegisterScene(kSceneEyecatch, nullptr);
}
