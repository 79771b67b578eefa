/*
 * Runs the 3D lobby as a scene that passes from Load through WaitLoad and Initialize to Main. Load
 * lists the pack files, WaitLoad reads them into file buffers over several calls, and Initialize
 * has CLobby3DManager set up the lobby, which Main then updates and draws. The request arrays and
 * requestCount carry the reads in flight from call to call, and the destructor uses them to cancel
 * what is still running. The resource level marked in Load is released in the destructor.
 */
#include "TZSrc/Scene/Lobby3D/SCENE_CLobby3D.h"

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Lobby3D/CLobby3DManager.h"
#include "TZSrc/Scene/MainGame/DirectMatch.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kClearColour = 0x0000FF00u;
constexpr uint32_t kClearFront = 0x1000000u;
constexpr int32_t kFadeInFrames = 20;

} // namespace

SCENE_CLobby3D::SCENE_CLobby3D()
{
    for (int32_t& id : requestIds)
        id = -1;
}

SCENE_CLobby3D::~SCENE_CLobby3D()
{
    // Reads still in flight are taken back before their buffers go.
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // IsReadInto checks that the id still stands for this buffer and path, so that a request
    // belonging to something else is not cancelled.
    for (int32_t i = 0; i < requestCount; ++i) {
        const LobbyFileEntry& entry = fileEntries[requestSlots[i]];
        if (ring.IsReadInto(requestIds[i], buffers.GetBuffer(uint32_t(entry.resourceId)), entry.path))
            ring.Cancel(requestIds[i]);
    }
    CLobby3DManager::GetInstance()->Release();
    // The scene is left by its removal, never through Exit: the next scene finds the default
    // view, not the lobby's.
    GetGameState()->ResetMainCamera();
    ReleaseSceneResources();
    buffers.FreeNonResident();
}

bool SCENE_CLobby3D::QueueFile(const char* path, int32_t slot)
{
    if (fileCount >= kMaxFiles) {
        ReportFatalError("FileLoadNumOver");
        return false;
    }
    LobbyFileEntry& entry = fileEntries[fileCount++];
    // The text is copied because Load passes c_str() of strings that are gone after the call; a
    // null path becomes an empty one.
    CopyString256(entry.path, path ? path : "", 0);
    entry.resourceId = slot;
    entry.requested = 0;
    return true;
}

void SCENE_CLobby3D::Load()
{
    GetGameState()->sceneId = kSceneLobby3D;
    MarkSceneResourceLevel();
    const std::string stage = "data/lobby3d/stage/", avatar = "data/lobby3d/avatar/";
    QueueFile((stage + "stage.pac").c_str(), kStageSlot);
    QueueFile((stage + "stage_img.pac").c_str(), kStageImageSlot);
    // k = 0 is the motion pack and k = 1 to 4 is avatar model k - 1: k = 2 queues model 1 into
    // slots 2521 and 2586.
    for (int32_t k = 0; k <= kLobby3DAvatarModelCount; ++k) {
        const std::string name = k == 0 ? "motion" : kLobby3DAvatarModelNames[k - 1];
        QueueFile((avatar + name + ".pac").c_str(), kAvatarSlot + k);
        QueueFile((avatar + name + "_img.pac").c_str(), kAvatarImageSlot + k);
    }
    NextPhase();
}

// Works in passes: the first call starts a read for each file that passes the checks, later calls
// wait until the whole batch is done, and the call after that finds nothing to start and moves to
// the next phase. If no read can be started at all, the first call moves on at once.
void SCENE_CLobby3D::WaitLoad()
{
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (requestCount > 0) {
        for (int32_t i = 0; i < requestCount; ++i)
            if (!ring.IsDone(requestIds[i]))
                return;
        // Failures are looked up by request id, so this has to come before ClearAll.
        for (int32_t i = 0; i < requestCount; ++i) {
            if (!ring.IsFailed(requestIds[i]))
                continue;
            const LobbyFileEntry& entry = fileEntries[requestSlots[i]];
            std::fprintf(stderr, "lobby3d: %s (slot %d) did not read: left out\n", entry.path, entry.resourceId);
            buffers.Free(uint32_t(entry.resourceId));
        }
        ring.ClearAll();
        requestCount = 0;
        return;
    }
    bool started = false;
    for (int32_t i = 0; i < fileCount; ++i) {
        LobbyFileEntry& entry = fileEntries[i];
        if (entry.requested || entry.resourceId < 0)
            continue;
        // Marked before the checks, so a file that is left out is not tried again; without the
        // mark each pass would start the same reads anew and the phase would not end.
        entry.requested = 1;
        const int64_t size = GetFileSize(entry.path, 1);
        // The upper limit is there because the size is cast to int32_t for Alloc.
        const char* problem = size < 0 ? "is missing" : size == 0 ? "is empty" : size > INT32_MAX ? "is too large" : nullptr;
        if (!problem && !buffers.Alloc(uint32_t(entry.resourceId), int32_t(size)))
            problem = "has no buffer";
        int32_t id = -1;
        if (!problem && !RequestFileRead(buffers.GetBuffer(uint32_t(entry.resourceId)), entry.path, 0, 0, 0, &id)) {
            buffers.Free(uint32_t(entry.resourceId));
            problem = "cannot be queued";
        }
        if (problem) {
            std::fprintf(stderr, "lobby3d: %s (slot %d) %s: left out\n", entry.path, entry.resourceId, problem);
            continue;
        }
        requestSlots[requestCount] = i;
        requestIds[requestCount++] = id;
        started = true;
    }
    if (!started)
        NextPhase();
}

void SCENE_CLobby3D::Initialize()
{
    FadeAllBgmVolume(100, 0);
    // FERROLUNE_SEED places the avatars the same way on every run.
    uint32_t seed = 0;
    // The seed has to be set before Setup, because the avatar places are drawn from stream 0.
    if (ReadSeedSwitch(&seed) == 1)
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), seed);
    CLobby3DManager::GetInstance()->Setup();
    // Started straight from the start-up (FERROLUNE_SCENE=15) the lobby lifts the start-up's
    // white cover itself; nothing else would.
    FadeOutInstant();
    FadeInAll(kFadeInFrames);
    std::fprintf(stderr, "lobby3d: %d stage objects, avatar 0 at the origin\n",
                 CLobby3DManager::GetInstance()->stage->GetObjectCount());
    NextPhase();
}

void SCENE_CLobby3D::Main()
{
    ClearScreen(0, 0.0f, kClearColour, kClearFront);
    CLobby3DManager::GetInstance()->Update();
    CLobby3DManager::GetInstance()->Draw();
}

void SCENE_CLobby3D::Exit()
{
    GetGameState()->ResetMainCamera();
    StopBgm();
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CLobby3DFactory::Create() { return CreateRegisteredScene(kSceneLobby3D); }

void InstallLobby3DScene()
{
    RegisterScene(kSceneLobby3D, [] { return static_cast<QX_TaskNode*>(new SCENE_CLobby3D); });
}
