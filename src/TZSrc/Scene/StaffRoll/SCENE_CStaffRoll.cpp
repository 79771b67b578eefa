/*
 * Runs the staff roll as a scene task: files are queued into fixed buffer slots, awaited, turned
 * into text tables, sounds and effects, and then the roll is stepped and drawn until it ends. The
 * shared StaffRollWork record carries table handles, speed and the end request between this task
 * and the script commands. The mode word and variant are read both when loading and when
 * initializing, so they must not change in between, or the paths named would no longer match the
 * loaded bytes.
 */
#include "TZSrc/Scene/StaffRoll/SCENE_CStaffRoll.h"

#include <cstdio>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneFramework.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"
#include "TZSrc/Scene/StaffRoll/StaffRoll_CBase.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr uint32_t kClearFront = 0x1000000;
constexpr int32_t kMusicSoundSlot = 5;
constexpr int32_t kSeSoundSlot = 22;
constexpr int32_t kStoryMusicPercent = 133;
constexpr uint8_t kTitleStateTitle = 3;
constexpr const char* kTextFiles[4] = {"staffroll0_text.pac", "staffroll1_text.pac", "staffroll2_text.pac",
                                       "staffroll3_text.pac"};
// The work's table order (staffroll1, 0, 2, 3) by text file.
constexpr int32_t kTableOfFile[4] = {StaffRollWork::kStaffRoll0, StaffRollWork::kStaffRoll1, StaffRollWork::kStaffRoll2,
                                     StaffRollWork::kStaffRoll3};

// The bytes come from the slot that Load had filled; the path only goes along with them. An empty
// slot gives false, so a caller can skip that one resource and the roll still runs.
bool OpenSlot(int32_t slot, const std::string& path, QX_CPackage& package)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* bytes = buffers.GetBuffer(uint32_t(slot));
    return bytes != nullptr && buffers.GetSize(uint32_t(slot)) > 0 &&
           OpenLoadedPackage(bytes, size_t(buffers.GetSize(uint32_t(slot))), path.c_str(), &package) != 0;
}

// File 0 with language index 0 gives data/ETC/text/jpn/staffroll0_text.pac. The loader's paths
// leave out "data/", so Load cuts these first five characters off.
std::string TextPath(int32_t file)
{
    return std::string("data/ETC/text/") +
           SCENE_CStaffRoll::TextFolderOf(CSaveDataManager::GetInstance()->GetTextLanguageIndex()) + "/" +
           kTextFiles[file];
}

} // namespace

// Story mode takes the first name whatever the variant is; other modes take it only with variant
// 1, so mode 9 with variant 0 gives ABCD.pac. EffectsOf uses the same test, which keeps music and
// effects paired.
const char* SCENE_CStaffRoll::MusicOf(int32_t mode, int32_t variant)
{
    return mode == StaffRollWork::kModeStory || variant == 1 ? "9001_staffroll.pac" : "ABCD.pac";
}

const char* SCENE_CStaffRoll::EffectsOf(int32_t mode, int32_t variant)
{
    return mode == StaffRollWork::kModeStory || variant == 1 ? "eff3d_e3" : "eff3d_e2";
}

const char* SCENE_CStaffRoll::TextFolderOf(int32_t languageIndex) { return languageIndex == 0 ? "jpn" : "eng"; }

// Exit makes the same choice in its own branches, so a change to one needs the other.
int32_t SCENE_CStaffRoll::NextSceneOf(int32_t mode)
{
    switch (mode) {
    case StaffRollWork::kModeGallery: return kSceneGallery;
    case StaffRollWork::kModeStory: return -1;
    default: return kSceneTitleLoop5;
    }
}

SCENE_CStaffRoll::SCENE_CStaffRoll() : m_loads(std::make_unique<rm::ResourceLoadManager>())
{
    m_name = "SCENE_CStaffRoll";
}

SCENE_CStaffRoll::~SCENE_CStaffRoll()
{
    // The loader goes first, so none is left when the buffers it filled are freed.
    m_loads.reset();
    ReleaseSceneResources();
    FileBufferTable::GetInstance().FreeNonResident();
}

void SCENE_CStaffRoll::Queue(const std::string& path, int32_t slot)
{
    // A refused request raises the file error that WaitLoad tests, so the scene keeps waiting and
    // does not start without the file.
    if (!m_loads->AddFile(path.c_str(), slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_CStaffRoll::Load()
{
    GameState* game = GetGameState();
    game->sceneId = kSceneStaffRoll;
    MarkSceneResourceLevel();
    const int32_t mode = game->matchMode, variant = GetStaffRollWork().variant;
    rm::AddSceneArchives(*m_loads, "staffroll", "staffroll", kObjectSlot, kImageSlot);
    for (int32_t file = 0; file < 4; ++file)
        Queue(TextPath(file).substr(5), kFirstTextSlot + file);
    Queue(std::string("sound/BGM/") + MusicOf(mode, variant), kMusicSlot);
    Queue("sound/SE/seend.pac", kSeSlot);
    Queue(std::string("eff3d/") + EffectsOf(mode, variant) + ".pac", kEffectSlot);
    Queue(std::string("eff3d/") + EffectsOf(mode, variant) + "_img.pac", kEffectImageSlot);
    NextPhase();
}

void SCENE_CStaffRoll::WaitLoad()
{
    m_loads->Update();
    // With a file error standing, this phase simply repeats. The requests are cleared only once
    // all files are in, as Initialize reads from the buffer slots.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        NextPhase();
    }
}

void SCENE_CStaffRoll::Initialize()
{
    GameState* game = GetGameState();
    StaffRollWork& work = GetStaffRollWork();
    const int32_t mode = game->matchMode;
    // The tables are filled before work.Start makes the main object, because the script's line
    // commands look up their rows in them.
    for (int32_t file = 0; file < 4; ++file) {
        QX_CPackage package;
        int32_t handle = -1;
        const std::string path = TextPath(file);
        // A package that builds no table gives no lines, never a table that is not there.
        if (!OpenSlot(kFirstTextSlot + file, path, package) || LoadFontPackage(&package, 0, &handle) == 0) {
            std::fprintf(stderr, "staff roll: %s builds no text table; its lines stay empty\n", path.c_str());
            handle = -1;
        }
        // File 0 lands in entry 1 and file 1 in entry 0; files 2 and 3 keep their places.
        work.tables[kTableOfFile[file]] = handle;
    }
    QX_CPackage se, music;
    if (OpenSlot(kSeSlot, "data/sound/SE/seend.pac", se))
        SetupSoundSlot(kSeSoundSlot, &se, 1, 0);
    const std::string musicPath = std::string("data/sound/BGM/") + MusicOf(mode, work.variant);
    if (OpenSlot(kMusicSlot, musicPath, music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    // The music's sound slot has to be set up before this asks for its cue; the bank and cue
    // handed back are not kept.
    int32_t bank = 0, cue = -1;
    PlayBgmById(0, &bank, &cue, 0, 100);
    if (mode == StaffRollWork::kModeStory)
        FadeBgmVolume(kStoryMusicPercent, 0);
    work.Start();
    FadeInAll(1);
    const std::string effects = std::string("data/eff3d/") + EffectsOf(mode, work.variant);
    QX_CPackage models, images;
    // Models are loaded only together with their images; if either package fails to open, the roll
    // goes on without these effects.
    if (OpenSlot(kEffectSlot, effects + ".pac", models) && OpenSlot(kEffectImageSlot, effects + "_img.pac", images))
        LoadModelObjectPack(&models, &images, 1, 0);
    FadeAllBgmVolume(100, 0);
    m_frame = 0;
    // With the loop's frame count, so that pictures of a run can be asked for by frame.
    std::fprintf(stderr, "staff roll: %s, music %s (frame %d)\n", work.mainObject > 0 ? "rolling" : "no main object",
                 MusicOf(mode, work.variant), EngineFrameCounter());
    NextPhase();
}

void SCENE_CStaffRoll::Main()
{
    ++m_frame;
    StaffRollWork& work = GetStaffRollWork();
    // Comes first because it sets how many script steps this frame runs. At speed 20 the objects
    // take 20 steps, while particles advance once and one picture is drawn. An end or speed-up ban
    // raised by the script inside the loop counts from the next frame's Update; the remaining
    // steps still run.
    const int32_t ended = work.Update(GetGameState()->matchMode);
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (int32_t i = 0; i < work.speed; ++i)
        objects.UpdateObjects(0);
    UpdateParticles();
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    if (ended) {
        FadeOutInstant();
        std::fprintf(stderr, "staff roll: ended after %d frames\n", m_frame);
        NextPhase();
    }
}

void SCENE_CStaffRoll::Exit()
{
    GameState* game = GetGameState();
    const int32_t mode = game->matchMode;
    // Story mode leaves nextScene alone and instead puts the story engine, if there is one, into
    // its load-requested state.
    if (mode == StaffRollWork::kModeStory) {
        // The story goes on from where it started the roll.
        if (advlib::CAdvEngine* story = advlib::GetAdvEngine())
            story->SetState(advlib::CAdvEngine::kStateLoadRequested, -1);
    } else if (mode == StaffRollWork::kModeGallery) {
        game->nextScene = kSceneGallery;
    } else {
        // Mode 1's continue step belongs to the arcade layer, which this program does not
        // have: that mode, like every other, goes to the title screen without the logo.
        game->ResetPlayer(0);
        game->ResetPlayer(1);
        GetTitleSequenceController().ClearPromptModes();
        GetSceneFramework().SetTitleSequenceState(kTitleStateTitle, 0);
        game->nextScene = kSceneTitleLoop5;
    }
    std::fprintf(stderr, "staff roll: next scene %d\n", game->nextScene);
    StopSceneSounds(0);
    StopBgm();
    // Ends the task; its resources and file buffers are left to the destructor.
    state = STATE_KILL;
}

void InstallStaffRollScene()
{
    // Each run of the scene gets a new task, while the one body serves all runs and so has to
    // outlive them.
    RegisterScene(kSceneStaffRoll, [] { return static_cast<QX_TaskNode*>(new SCENE_CStaffRoll); },
                  &GetStaffRollBody());
}
