#include "TZSrc/Result/SCENE_CInterimResult.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Result/InterimResultWork.h"
#include "TZSrc/Result/InterimResult_CBase.h"
#include "TZSrc/Result/ResultSlotFiles.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr uint32_t kClearFront = 0x1000000;
// Bit 0 of the game-state flags: the scene's set-up has ended.
constexpr int32_t kFlagSceneStarted = 1;
constexpr const char* kIconPackage = "cmn_icon_a.pac";

void DeleteLoader(rm::IResourceLoader* loader) { delete loader; }

} // namespace

SCENE_CInterimResult::SCENE_CInterimResult() : m_loads(std::make_unique<rm::ResourceLoadManager>())
{
    m_name = "SCENE_CInterimResult";
}

SCENE_CInterimResult::~SCENE_CInterimResult()
{
    GetInterimResultWork().Release();
    m_loads.reset();   // a load still queued is taken back before its slots go
    ReleaseSceneResources();
    FileBufferTable::GetInstance().FreeNonResident();
}

void SCENE_CInterimResult::Queue(const char* path, int32_t slot)
{
    if (!m_loads->AddFile(path, slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_CInterimResult::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CInterimResult::Load()
{
    GameState* game = GetGameState();
    game->sceneId = kSceneInterimResult;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    rm::AddSceneArchives(*m_loads, "report", "report", kObjectSlot, kImageSlot);
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    auto* languageImages = new rm::ETCTexturePackageLoader;
    languageImages->File().path.Set(("ETC/result_simg_lang/result_simg_" + lang + ".pac").c_str());
    languageImages->File().heapId = kLanguageImageSlot;
    if (!m_loads->AddLoader(languageImages, DeleteLoader)) {
        delete languageImages;
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
    }
    Queue("common/icon_a/cmn_icon_a.pac", kIconSlot);
    Queue("Live_Remake/Live_Remake.pac", kLiveSlot);
    Queue(game->match.commentatorVoice == 1 ? "sound/ns/nsLive_Remake_Man.pac" : "sound/ns/nsLive_Remake_Woman.pac",
          kVoiceSlot);
    Queue("sound/BGM/bgm007.pac", kMusicSlot);
    // Online, the host lets the computer play every side whose member is gone.
    GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    if (IsOnlineBattle() && control.IsHost())
        for (int32_t member = 1; member < NetSession::kSlots; ++member)
            if (control.GetMemberConnection(member) != 1)
                control.Send_SetCPU(member);
    NextPhase();
}

void SCENE_CInterimResult::WaitLoad()
{
    m_loads->Update();
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        std::fprintf(stderr, "interim: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CInterimResult::Initialize()
{
    SetUpResultSoundSlot(kVoiceSoundSlot, kVoiceSlot, "data/sound/ns/nsLive_Remake.pac");
    // The face icons: the inner "cmn_icon_a.pac" of the icon package, as the match reads it.
    RegisterResultInnerImages(kIconSlot, "data/common/icon_a/cmn_icon_a.pac", kIconPackage, "interim");
    SetUpResultSoundSlot(kMusicSoundSlot, kMusicSlot, "data/sound/BGM/bgm007.pac");
    FadeBgmVolume(100, 0);
    // The commentator's lines: "Live.json" of the live package, none when it has no such entry.
    std::string lines;
    QX_CPackage live;
    if (OpenResultSlot(kLiveSlot, "data/Live_Remake/Live_Remake.pac", live)) {
        const QX_CPackage::SearchResult found = live.SearchFile("Live.json");
        if (found.found)
            lines.assign(reinterpret_cast<const char*>(live.GetFileData(found.index)), live.GetFileSize(found.index));
        else
            std::fprintf(stderr, "interim: data/Live_Remake/Live_Remake.pac holds no Live.json: no commentary\n");
    }
    InterimResultWork& work = GetInterimResultWork();
    work.SetUp(lines.empty() ? nullptr : lines.c_str(), lines.size());
    GetGameState()->flags |= kFlagSceneStarted;
    const ResultRanking& s = work.GetStandings();
    std::fprintf(stderr, "interim: standings %d %d %d %d (ranks %d %d %d %d)\n", s.sides[0].score, s.sides[1].score,
                 s.sides[2].score, s.sides[3].score, s.sides[0].rank, s.sides[1].rank, s.sides[2].rank, s.sides[3].rank);
    NextPhase();
}

void SCENE_CInterimResult::Main()
{
    const int32_t finished = GetInterimResultWork().Update();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    if (finished == 1)
        NextPhase();
}

void SCENE_CInterimResult::Exit()
{
    FileBufferTable::GetInstance().Free(uint32_t(kIconSlot));
    // The eyecatch of the next event, whether or not it has been built yet.
    GetGameState()->nextScene = kSceneEyecatch;
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "interim: scene %d requested\n", GetGameState()->nextScene);
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CInterimResultFactory::Create() { return CreateRegisteredScene(kSceneInterimResult); }

void InstallInterimResultScene(bool on)
{
    if (on)
        RegisterScene(kSceneInterimResult, [] { return static_cast<QX_TaskNode*>(new SCENE_CInterimResult); },
                      &GetInterimResultBody());
    else
        RegisterScene(kSceneInterimResult, nullptr);
}
