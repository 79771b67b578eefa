/*
 * Takes the survival hub through its phases: queue the archives, poll until they are in, set up
 * texts, music and the context, update once a frame, then leave. The load list and the context
 * meet in the file buffers: Load fills fixed slots, and Initialize and the context's LoadTables
 * read them, so they must stay filled until Exit. Main only watches the context's answer; Exit
 * turns its exit code into the next scene.
 */
#include "TZSrc/SurvivalHub/SCENE_CSurvival.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/Survival_CBase.h"

namespace {

// Sound slots are numbered apart from file-buffer slots: the main music is loaded into buffer 2807
// and then set up in sound slot 5.
constexpr int32_t kMusicSoundSlot = 5;
constexpr int32_t kSubMusicSoundSlot = 6;
constexpr int32_t kFlagMenuStarted = 1;
constexpr char kMusicPath[] = "sound/BGM/bgm037.pac";
constexpr char kSubMusicPath[] = "sound/BGM/bgm041.pac";

// The loaded package of a slot; false (said on stderr with its path) when it is none.
bool OpenSlot(int32_t slot, const std::string& path, QX_CPackage* out)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    return OpenLoadedPackage(buffers.GetBuffer(uint32_t(slot)), size_t(buffers.GetSize(uint32_t(slot))),
                             ("data/" + path).c_str(), out) != 0;
}

} // namespace

SCENE_CSurvival::SCENE_CSurvival() { m_name = "SCENE_CSurvival"; }

// The context outlives the scene, so its hub objects have to be deleted here. Teardown returns at
// once when no hub was built, which covers a scene that ends before Initialize.
SCENE_CSurvival::~SCENE_CSurvival()
{
    GetSurvivalContext()->Teardown();
    m_loads.ReleaseScene();
}

std::string SCENE_CSurvival::TextPackagePath(int32_t textLanguage)
{
    return std::string("localize/scene_text/survival_") + (textLanguage == 0 ? "jpn" : "eng") + ".pac";
}

std::string SCENE_CSurvival::LanguageImagePath(const char* languageCode)
{
    char path[256] = {};
    std::snprintf(path, sizeof path, "ETC/survival_simg_lang/survival_simg_%s.pac", languageCode);
    return path;
}

int32_t SCENE_CSurvival::NextSceneOf(int32_t exitCode)
{
    // kStay and unknown codes give -1, and Exit then leaves the game's nextScene as it was.
    return exitCode == SurvivalContext::kStartRun     ? kSceneMainGame
           : exitCode == SurvivalContext::kQuitToMenu ? kSceneVantoMainMenu
                                                      : -1;
}

void SCENE_CSurvival::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CSurvival::Load()
{
    GetGameState()->sceneId = kSceneSurvival;
    MarkSceneResourceLevel();
    const CSaveDataManager* save = CSaveDataManager::GetInstance();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("survival", "survival", kObjectSlot, kImageSlot);
    m_loads.QueueImageArchive(LanguageImagePath(save->GetLanguageCode()), kLanguageImageSlot);
    m_loads.Queue("survival/equipment_json.pac", kEquipmentSlot);
    m_loads.Queue("MainGameData/KivtanEvent_Data.pac", kRunDataSlot);
    m_loads.Queue(TextPackagePath(save->GetTextLanguageIndex()), kTextSlot);
    m_loads.Queue(kMusicPath, kMusicSlot);
    m_loads.Queue(kSubMusicPath, kSubMusicSlot);
    NextPhase();
}

void SCENE_CSurvival::WaitLoad()
{
    if (m_loads.Poll()) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        NextPhase();
    }
}

void SCENE_CSurvival::Initialize()
{
    SurvivalContext* context = GetSurvivalContext();
    QX_CPackage text;
    int32_t handle = -1;
    // The font is loaded only from a package that opened. Whichever of the two steps fails, the
    // handle goes back to -1 so that the context never gets a leftover value.
    if (!OpenSlot(kTextSlot, TextPackagePath(CSaveDataManager::GetInstance()->GetTextLanguageIndex()), &text) ||
        LoadFontPackage(&text, 0, &handle) == 0) {
        std::fprintf(stderr, "survival: the hub's text package cannot be built; its texts stay empty\n");
        handle = -1;
    }
    // Has to come before LoadTables, which makes this handle the current text table.
    context->SetHubText(handle);
    QX_CPackage music, subMusic;
    if (OpenSlot(kMusicSlot, kMusicPath, &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    if (OpenSlot(kSubMusicSlot, kSubMusicPath, &subMusic))
        SetupSoundSlot(kSubMusicSoundSlot, &subMusic, 1, 0);
    context->LoadTables();
    // OnStartRun fades the music to 0 on the way to a run, so a new visit raises the volume again.
    FadeAllBgmVolume(100, 0);
    GetGameState()->flags |= kFlagMenuStarted;
    NextPhase();
}

void SCENE_CSurvival::Main()
{
    // The answer is kept until the scene objects have run, so the last frame is completed before
    // the screen is covered.
    const bool done = GetSurvivalContext()->Update();
    RunObjectsFrame(false);
    if (done) {
        FadeOutInstant();
        NextPhase();
    }
}

void SCENE_CSurvival::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The context has already copied the equipment and course texts into its own strings, so it no
    // longer needs these buffers.
    for (int32_t slot : {kObjectSlot, kImageSlot, kLanguageImageSlot, kEquipmentSlot, kRunDataSlot})
        buffers.Free(uint32_t(slot));
    const int32_t code = GetSurvivalContext()->GetExitCode();
    std::fprintf(stderr, "survival: exit code %d\n", code);
    GameState* game = GetGameState();
    if (const int32_t scene = NextSceneOf(code); scene >= 0)
        game->nextScene = scene;
    StopSceneSounds(0);
    StopBgm();
    StopSubBgm();
    state = STATE_KILL;
}

void InstallSurvivalScene(bool on)
{
    // The cast gives the lambda the return type QX_TaskNode*, not the derived class's pointer.
    if (on)
        RegisterScene(kSceneSurvival, [] { return static_cast<QX_TaskNode*>(new SCENE_CSurvival); }, &GetSurvivalBody());
    else
        RegisterScene(kSceneSurvival, nullptr);
}
