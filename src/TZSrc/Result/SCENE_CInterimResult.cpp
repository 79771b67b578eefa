/*
 * Runs the scene between two events as a chain of phases: queue the archives, wait for them, build
 * sounds, icons and commentary from their slots, play, then ask for the next scene. Each phase up
 * to the set-up moves the chain on itself, and the set-up relies on the slots that the wait has
 * seen filled. The commentary and standings live in a shared work record, which the set-up fills,
 * the main phase updates every frame and the destructor releases. The task kills itself only after
 * it has written the next scene into the game state.
 */
#include "TZSrc/Result/SCENE_CInterimResult.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Result/InterimResultWork.h"
#include "TZSrc/Result/InterimResult_CBase.h"
#include "TZSrc/Result/ResultSlotFiles.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"

namespace {

// Bit 0 of the game-state flags: the scene's set-up has ended.
constexpr int32_t kFlagSceneStarted = 1;
constexpr const char* kIconPackage = "cmn_icon_a.pac";

} // namespace

SCENE_CInterimResult::SCENE_CInterimResult() { m_name = "SCENE_CInterimResult"; }

SCENE_CInterimResult::~SCENE_CInterimResult()
{
    // The shared record outlives this task, so it is released here by hand, ahead of the archives
    // the scene loaded.
    GetInterimResultWork().Release();
    m_loads.ReleaseScene();
}

void SCENE_CInterimResult::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CInterimResult::Load()
{
    GameState* game = GetGameState();
    game->sceneId = kSceneInterimResult;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("report", "report", kObjectSlot, kImageSlot);
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    // The language code picks the file: a code of "xx" would ask for result_simg_xx.pac.
    m_loads.QueueImageArchive("ETC/result_simg_lang/result_simg_" + lang + ".pac", kLanguageImageSlot);
    m_loads.Queue("common/icon_a/cmn_icon_a.pac", kIconSlot);
    m_loads.Queue("Live_Remake/Live_Remake.pac", kLiveSlot);
    // Voice 1 loads the man's lines and any other value the woman's; both go into the same slot,
    // so the set-up need not know which was chosen.
    m_loads.Queue(game->match.commentatorVoice == 1 ? "sound/ns/nsLive_Remake_Man.pac"
                                                    : "sound/ns/nsLive_Remake_Woman.pac",
                  kVoiceSlot);
    m_loads.Queue("sound/BGM/bgm007.pac", kMusicSlot);
    // Online, the host lets the computer play every side whose member is gone.
    GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    // Guests skip this, so the message comes from one machine. The loop starts at slot 1, so slot
    // 0 is never handed over, and a connection state other than 1 counts as gone.
    if (IsOnlineBattle() && control.IsHost())
        for (int32_t member = 1; member < NetSession::kSlots; ++member)
            if (control.GetMemberConnection(member) != 1)
                control.Send_SetCPU(member);
    NextPhase();
}

void SCENE_CInterimResult::WaitLoad()
{
    // The phase stays here until the list reports completion; only then are the leftover requests
    // cleared and the slots used.
    if (m_loads.Poll()) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        std::fprintf(stderr, "interim: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CInterimResult::Initialize()
{
    // The path is only the label for the opener's report, so one text serves both voices.
    SetUpResultSoundSlot(kVoiceSoundSlot, kVoiceSlot, "data/sound/ns/nsLive_Remake.pac");
    // The face icons: the inner "cmn_icon_a.pac" of the icon package, as the match reads it.
    RegisterResultInnerImages(kIconSlot, "data/common/icon_a/cmn_icon_a.pac", kIconPackage, "interim");
    SetUpResultSoundSlot(kMusicSoundSlot, kMusicSlot, "data/sound/BGM/bgm007.pac");
    FadeBgmVolume(100, 0);
    // The commentator's lines: "Live.json" of the live package, none when it has no such entry.
    std::string lines;
    QX_CPackage live;
    if (OpenResultSlot(kLiveSlot, "data/Live_Remake/Live_Remake.pac", live)) {
        // The text is copied into the string with its size, since file data need not end in a zero
        // byte.
        const QX_CPackage::SearchResult found = live.SearchFile("Live.json");
        if (found.found)
            lines.assign(reinterpret_cast<const char*>(live.GetFileData(found.index)), live.GetFileSize(found.index));
        else
            std::fprintf(stderr, "interim: data/Live_Remake/Live_Remake.pac holds no Live.json: no commentary\n");
    }
    InterimResultWork& work = GetInterimResultWork();
    // Without commentary the record gets null and length 0, and the scene still runs; a missing or
    // empty file is no reason to stop.
    work.SetUp(lines.empty() ? nullptr : lines.c_str(), lines.size());
    // The flag is raised only now that the record is set up, and with an "or" so that the other
    // flags keep their values.
    GetGameState()->flags |= kFlagSceneStarted;
    // The standings are read after the set-up, which is what fills them in.
    const ResultRanking& s = work.GetStandings();
    std::fprintf(stderr, "interim: standings %d %d %d %d (ranks %d %d %d %d)\n", s.sides[0].score, s.sides[1].score,
                 s.sides[2].score, s.sides[3].score, s.sides[0].rank, s.sides[1].rank, s.sides[2].rank, s.sides[3].rank);
    NextPhase();
}

void SCENE_CInterimResult::Main()
{
    // The record is updated before the objects, and their frame is told whether this update
    // answered 1, the sign that the flow has ended.
    RunObjectsFrame(GetInterimResultWork().Update() == 1);
}

void SCENE_CInterimResult::Exit()
{
    // The icon archive is given back as soon as the scene leaves, while the load list is released
    // in the destructor.
    FileBufferTable::GetInstance().Free(uint32_t(kIconSlot));
    // The eyecatch of the next event, whether or not it has been built yet.
    GetGameState()->nextScene = kSceneEyecatch;
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "interim: scene %d requested\n", GetGameState()->nextScene);
    // The kill comes last: the next scene is already stored and the sounds are stopped.
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CInterimResultFactory::Create() { return CreateRegisteredScene(kSceneInterimResult); }

void InstallInterimResultScene(bool on)
{
    // A new task is made for each run of the scene, while the body is one shared object.
    // Registering null takes the scene out again.
    if (on)
        RegisterScene(kSceneInterimResult, [] { return static_cast<QX_TaskNode*>(new SCENE_CInterimResult); },
                      &GetInterimResultBody());
    else
        RegisterScene(kSceneInterimResult, nullptr);
}
