/*
 * Carries the final result through the scene phases while a separate player does the loading,
 * building and showing. The player is created in the load phase, polled until its files are there,
 * told to build, then updated every frame until it answers non-zero. An online leave request cuts
 * this short by jumping to the exit phase, and the abort flag then keeps the exit from choosing a
 * scene.
 */
#include "TZSrc/Result/SCENE_CVantoResult.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Result/ResultScenePlayer.h"
#include "TZSrc/Result/VantoResultChoices.h"
#include "TZSrc/Result/VantoResult_CBase.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {
constexpr uint32_t kClearFront = 0x1000000;
}

SCENE_CVantoResult::SCENE_CVantoResult() { m_name = "SCENE_CVantoResult"; }

SCENE_CVantoResult::~SCENE_CVantoResult()
{
    // The player gives up its resources while still alive, before the shared header objects and
    // the scene's resources go.
    if (m_player) {
        m_player->Release();
        m_player.reset();
    }
    GetVantoResultWork().DeleteHeaderObjects();
    ReleaseSceneResources();
    FileBufferTable::GetInstance().FreeNonResident();
    m_abort = 0;
}

void SCENE_CVantoResult::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CVantoResult::Load()
{
    GetGameState()->sceneId = kSceneVantoResult;
    m_abort = 0;
    // The ready flag keeps a second pass from replacing the player and queueing its files twice.
    if (!m_ready) {
        m_player = std::make_unique<ResultScenePlayer>();
        m_player->Start();
        m_player->QueueLoads();
        m_ready = true;
    }
    NextPhase();
}

void SCENE_CVantoResult::WaitLoad()
{
    // Without a player there is nothing to wait for, so the phase moves on instead of hanging.
    if (!m_ready || !m_player) {
        NextPhase();
        return;
    }
    if (m_player->IsLoaded()) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        std::fprintf(stderr, "result: files loaded\n");
        NextPhase();
    }
}

void SCENE_CVantoResult::Initialize()
{
    if (m_ready && m_player)
        m_player->BuildResources();
    NextPhase();
}

void SCENE_CVantoResult::Main()
{
    ClearScreen(0, 0.0f, 0, kClearFront);
    // The tests run left to right, so the update is called only on an existing player; without one
    // the phase ends at once.
    if (!m_ready || !m_player || m_player->Update() != 0)
        NextPhase();
    // This check follows the player's update, so a leave request overrides the phase chosen just
    // above.
    if (IsOnlineBattle()) {
        m_abort = NetworkFlow::IsLeaveRequested() ? 1 : 0;
        if (m_abort != 0) {
            FadeTaskTable::GetInstance()->darkCover = 1;
            SetPhase(kPhaseExit);
        }
    }
}

void SCENE_CVantoResult::Exit()
{
    GetGameState()->ResetResultWork();
    // After an abort the next scene stays as the game state holds it.
    if (m_abort == 0)
        ChooseVantoResultNextScene();
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "result: scene %d requested\n", GetGameState()->nextScene);
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CVantoResultFactory::Create() { return CreateRegisteredScene(kSceneVantoResult); }

void InstallVantoResultScene(bool on)
{
    if (on)
        RegisterScene(kSceneVantoResult, [] { return static_cast<QX_TaskNode*>(new SCENE_CVantoResult); },
                      &GetVantoResultBody());
    else
        RegisterScene(kSceneVantoResult, nullptr);
}
