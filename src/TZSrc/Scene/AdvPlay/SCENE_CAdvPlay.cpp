/*
 * Runs story playback as two scenes that hand over to each other through the game state and the
 * play scene queue. The play scene loads a player, waits for its files and its fade-in, then
 * updates it until it reports its end. The branch scene loads the chapter lists, lets
 * DecideStoryBranch queue what follows a match, and always returns to the play scene. Each scene
 * moves through its phases with NextPhase and ends by setting its state to STATE_KILL.
 * InstallStoryScenes registers the creators that both factories rely on.
 */
#include "TZSrc/Scene/AdvPlay/SCENE_CAdvPlay.h"

#include <cstdio>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Adv/AdvScenePlayer.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Title/TitleLoop_CBase.h"

namespace {

constexpr uint32_t kClearFront = 0x1000000;
// The sound channels of type 0 the branch stops when it loads.
constexpr int32_t kBranchStoppedChannels[] = {1, 2, 7, 8, 9, 10, 11, 15};
// Zero-based index of the seventh and last chapter of a scenario.
constexpr int32_t kLastChapterIndex = 6;

void ClearFrame() { ClearScreen(0, 0.0f, 0, kClearFront); }

} // namespace

// ---- The play scene ----

SCENE_CAdvPlay::SCENE_CAdvPlay() { m_name = "SCENE_CAdvPlay"; }

// Also runs when Load never did, so the record may still be null here.
SCENE_CAdvPlay::~SCENE_CAdvPlay()
{
    ReleaseSceneResources();
    // The player first: its loaders take back any read still in flight before the buffers
    // those reads land in are freed.
    if (m_record && m_record->player) {
        m_record->player->Release();
        m_record->player.reset();
    }
    m_record.reset();
    FileBufferTable::GetInstance().FreeNonResident();
}

// Creates the record and starts the player's loading without waiting for it. The started flag is
// set last, and the later phases test it before they touch the player.
void SCENE_CAdvPlay::Load()
{
    GetGameState()->sceneId = kSceneAdvPlay;
    MarkSceneResourceLevel();
    m_record = std::make_unique<Record>();
    m_record->player = std::make_unique<Scene::Adv::AdvScenePlayer>();
    m_record->player->Prepare();
    m_record->player->LoadResources();
    m_record->step = kStepWaitFiles;
    m_record->started = true;
    NextPhase();
}

void SCENE_CAdvPlay::WaitLoad()
{
    // Without a usable player the phase is passed over. Main makes the same test, so the scene
    // goes on to Exit instead of hanging.
    if (!m_record || !m_record->started || !m_record->player) {
        NextPhase();
        return;
    }
    Scene::Adv::AdvScenePlayer& player = *m_record->player;
    switch (m_record->step) {
    case kStepWaitFiles:
        // Polled once per call. The move to the next step ensures that the request list is cleared
        // and the player started only once.
        if (player.IsLoaded()) {
            QX_CFileRequestManager::GetInstance().ClearAll();
            m_record->step = kStepFadeIn;
            player.Start();
        }
        break;
    // The player is already updated and drawn over a cleared frame during the fade, before Main
    // takes over the same pair of calls.
    case kStepFadeIn:
        ClearFrame();
        player.Update();
        if (player.IsFadedIn())
            m_record->step = kStepReady;
        break;
    // Reached on the call after the fade-in has finished, when the step is kStepReady.
    default: NextPhase(); break;
    }
}

void SCENE_CAdvPlay::Main()
{
    if (!m_record || !m_record->started || !m_record->player) {
        NextPhase();
        return;
    }
    ClearFrame();
    // A return value of 1 marks the end of playback; any other value keeps the scene in this
    // phase.
    if (m_record->player->Update() == 1)
        NextPhase();
}

void SCENE_CAdvPlay::Exit()
{
    GameState* game = GetGameState();
    // A next scene chosen during playback is kept, and the title loop is only the fallback.
    if (game->nextScene == GameState::kNoScene)
        game->nextScene = kSceneTitleLoop5;
    StopSceneSounds(0);
    StopBgm();
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CAdvPlayFactory::Create() { return CreateRegisteredScene(kSceneAdvPlay); }

// ---- The branch scene ----

struct SCENE_CAdvBifurcate::Data {
    // Members are destroyed in reverse order, so the chapter lists go before the load manager.
    Scene::Common::ResourceManagement::ResourceLoadManager loads;
    std::unique_ptr<Scene::Adv::StoryChapterListSet> chapterLists;
};

SCENE_CAdvBifurcate::SCENE_CAdvBifurcate() : m_data(std::make_unique<Data>()) { m_name = "SCENE_CAdvBifurcate"; }

SCENE_CAdvBifurcate::~SCENE_CAdvBifurcate() { m_data.reset(); }

void SCENE_CAdvBifurcate::Load()
{
    GetGameState()->sceneId = kSceneAdvBifurcate;
    // Drops lists from an earlier run; Initialize builds a new set once the files are in.
    m_data->chapterLists.reset();
    // Each list gets its own file slot, counted up from the base: list 2 goes to the base slot
    // plus 2.
    for (int32_t list = 0; list < Scene::Adv::kStoryChapterListCount; ++list)
        m_data->loads.AddFile(Scene::Adv::ChapterListFilePath(list).c_str(),
                              int32_t(Scene::Adv::kChapterListFileSlot) + list);
    // Only the listed channels are stopped; other channels of type 0 are left alone.
    for (int32_t channel : kBranchStoppedChannels)
        StopSoundForce(0, channel);
    NextPhase();
}

void SCENE_CAdvBifurcate::WaitLoad()
{
    m_data->loads.Update();
    // Stays in this phase while reads are pending, so the requests are cleared only after loading
    // has ended.
    if (m_data->loads.IsLoading())
        return;
    QX_CFileRequestManager::GetInstance().ClearAll();
    NextPhase();
}

// Relies on WaitLoad having finished, as the lists are built from the files requested in Load.
void SCENE_CAdvBifurcate::Initialize()
{
    m_data->chapterLists = std::make_unique<Scene::Adv::StoryChapterListSet>();
    for (int32_t list = 0; list < Scene::Adv::kStoryChapterListCount; ++list)
        m_data->chapterLists->Load(list);
    NextPhase();
}

// The decision is made once: the phase advances in the same call, so a loss cannot be counted
// twice.
void SCENE_CAdvBifurcate::Main()
{
    DecideStoryBranch();
    NextPhase();
}

void SCENE_CAdvBifurcate::Exit()
{
    // Win, loss and skip all return to the play scene; what it plays differs through the queue.
    GetGameState()->nextScene = kSceneAdvPlay;
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CAdvBifurcateFactory::Create() { return CreateRegisteredScene(kSceneAdvBifurcate); }

// Turns the finished match, or a skip, into the next story step. It works on a copy of the story
// record, so each path must store the copy back, and does so before it chooses a scene from the
// queue.
void DecideStoryBranch()
{
    GameState* game = GetGameState();
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    StoryResultRecord record = queue.GetStoryRecord();
    const char* outcome = "skipped";
    const bool lastChapter = record.chapterIndex == kLastChapterIndex;
    // A set flag counts as a clear without looking at the result totals, and it also marks the
    // record as skipped.
    if (GetStoryBranchFlag() != 0) {
        record.cleared = 1;
        record.returned = 1;
        record.skipped = 1;
        queue.SetStoryRecord(record);
        queue.ChooseWinScene(false);
        queue.ClearLossCount();
        queue.SetNextScene(kSceneAdvMenu);
        game->StoryGuideMenuShown = 0;
        game->StoryChapterSkipEnabled = 0;
        if (lastChapter)
            queue.PushStaffrollScene();
        game->ClearResultCounters();
    } else {
        // The first table begins with each side's five result values; a tie with any side
        // is a loss.
        const auto sum = [game](int32_t side) {
            uint32_t total = 0;
            for (int32_t member = 0; member < GameState::kMemberSlots; ++member)
                total += uint32_t(game->resultTotals[0][side][member]);
            return total;
        };
        bool won = true;
        // The player's side must beat every other side by itself: 12 against 9 and 11 wins, 12
        // against 9 and 12 loses.
        for (int32_t side = 1; side < GameState::kPlayerCount; ++side)
            won = won && sum(0) > sum(side);
        // Comes after the comparison, which still needs the result values.
        game->ClearResultCounters();
        for (int32_t side = 0; side < GameState::kPlayerCount; ++side) {
            const GameCharaEntry* leader = game->GetTeamMember(side, 0);
            // The first member stands for the whole side: if it is missing or undecided the side
            // is skipped. A side that passes must have an entry in every member slot, as the loop
            // below uses each one directly.
            if (leader == nullptr || leader->undecided())
                continue;
            for (int32_t member = 0; member < GameState::kMemberSlots; ++member)
                game->GetTeamMember(side, member)->SetOptionByte(0);
        }
        // The skipped field is not touched on this path and keeps the value read from the queue.
        record.cleared = won ? 1 : 0;
        record.returned = 1;
        queue.SetStoryRecord(record);
        if (won) {
            queue.ChooseWinScene(false);
            queue.SetNextScene(kSceneAdvMenu);
            game->StoryGuideMenuShown = 0;
            game->StoryChapterSkipEnabled = 0;
            if (lastChapter)
                queue.PushStaffrollScene();
        } else {
            // A loss leads to the lose scene and a retry, with the current event set back to the
            // first.
            queue.ChooseLoseScene();
            game->currentEvent = 0;
            queue.CountLoss();
            queue.SetRetryTransition();
        }
        outcome = won ? "won" : "lost";
    }
    // The chapter index is logged zero-based, so the last chapter shows as 6.
    std::fprintf(stderr, "story branch: %s (chapter %d-%d) -> %s\n", outcome, record.scenario, record.chapterIndex,
                 queue.subSceneName);
}

// Switches both story scenes on or off in the scene registry. Off replaces each creator with null,
// and the factories' Create calls go through that same registry.
void InstallStoryScenes(bool on)
{
    if (on) {
        RegisterScene(kSceneAdvPlay, [] { return static_cast<QX_TaskNode*>(new SCENE_CAdvPlay); }, &GetTitleBody());
        RegisterScene(kSceneAdvBifurcate, [] { return static_cast<QX_TaskNode*>(new SCENE_CAdvBifurcate); },
                      &GetTitleBody());
    } else {
        RegisterScene(kSceneAdvPlay, nullptr);
        RegisterScene(kSceneAdvBifurcate, nullptr);
    }
}
