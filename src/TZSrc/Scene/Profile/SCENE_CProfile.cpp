/*
 * Takes the profile screen through its phases: queue the archives, wait for them, build the
 * screen, run it, then free and leave. Load, WaitLoad and Initialize each end with NextPhase,
 * while Main passes its wish to leave to RunObjectsFrame and Exit ends the task through its state.
 * The phases share the file-buffer slots filled by Load and the screen context, which is built in
 * Initialize, updated in Main and torn down in the destructor.
 */
#include "TZSrc/Scene/Profile/SCENE_CProfile.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Profile/Screen/ProfileScreenContext.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Profile/Profile_CBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

constexpr int32_t kMenuFadeFrames = 30;
// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

// Slots the exit frees; the music and the guide's voices stay until the scene goes (the
// destructor frees every buffer that is not resident).
constexpr int32_t kFreedOnExit[] = {
    kSlotProfileImages,  kSlotProfileObjects, kSlotProfileLanguageImages, kSlotHeaderDatabase,
    kSlotGuideCharacter, kSlotTitlePlateImages, kSlotIcons,
};

} // namespace

SCENE_CProfile::SCENE_CProfile() = default;

SCENE_CProfile::~SCENE_CProfile()
{
    // Teardown sits here rather than in Exit, so it also runs for a scene removed before Exit,
    // even one whose Build never ran.
    Scene::Profile::GetProfileScreenContext().Teardown();
    m_loads.ReleaseScene();
}

void SCENE_CProfile::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CProfile::Load()
{
    GetGameState()->sceneId = kSceneProfile;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene with
    // the file named.
    m_loads.QueueSceneArchives("profile", "profile", kSlotProfileObjects, kSlotProfileImages);
    // The code becomes part of two file names, so a language xx needs both profile_simg_xx.pac and
    // ui_headerimage_database_xx.json.
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    m_loads.QueueImageArchive("ETC/profile_simg_lang/profile_simg_" + lang + ".pac", kSlotProfileLanguageImages);
    m_loads.QueueImageArchive("ETC/shogo_simg.pac", kSlotTitlePlateImages);
    m_loads.Queue("ui/ui_headerimage_database_" + lang + ".json", kSlotHeaderDatabase);
    m_loads.Queue("ui/ui_guidecharacter.pac", kSlotGuideCharacter);
    m_loads.Queue("sound/Voice/voiceguidemessage.pac", kSlotGuideVoice);
    m_loads.Queue("common/icon_a/cmn_icon_a.pac", kSlotIcons);
    m_loads.Queue("sound/BGM/bgm005.pac", kSlotMenuMusic);
    NextPhase();
}

void SCENE_CProfile::WaitLoad()
{
    if (m_loads.Poll()) {
        std::fprintf(stderr, "profile: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CProfile::Initialize()
{
    // The icons are read from their slot, so this must wait until WaitLoad has seen the loads end.
    RegisterSlotPackage(kSlotIcons, "cmn_icon_a.pac", "cmn_icon_a.pac", "profile");
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    // A music package that does not open only skips the sound setup; the screen is still built.
    if (OpenLoadedPackage(buffers.GetBuffer(kSlotMenuMusic), size_t(buffers.GetSize(kSlotMenuMusic)),
                          "data/sound/BGM/bgm005.pac", &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    FadeInAll(kMenuFadeFrames);
    PlayBgmById(0, nullptr, nullptr, 0, 100);
    // Half volume rising to full over 10 frames.
    FadeBgmVolume(50, 0);
    FadeBgmVolume(100, 10);
    FadeAllBgmVolume(100, 0);
    Scene::Profile::GetProfileScreenContext().Build();
    // The flag goes up only after Build, so code that tests it finds the screen in place.
    GetGameState()->flags |= kFlagMenuStarted;
    m_finished = 0;
    std::fprintf(stderr, "profile: screen built\n");
    NextPhase();
}

void SCENE_CProfile::Main()
{
    // Once Update has answered true, m_finished stops it from being called again, while the scene
    // objects keep running under the closing fade.
    if (m_finished == 0 && Scene::Profile::GetProfileScreenContext().Update()) {
        ShowLoadingFade();
        m_finished = 1;
    }
    // Both parts are needed: a finished fade alone could just as well be the opening one.
    RunObjectsFrame(m_finished != 0 && IsFadeFinished());
}

void SCENE_CProfile::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const int32_t slot : kFreedOnExit)
        buffers.Free(uint32_t(slot));
    GetGameState()->nextScene = kSceneVantoMainMenu;
    std::fprintf(stderr, "profile: leaving for scene %d\n", kSceneVantoMainMenu);
    // Playback ends here, ahead of the destructor that frees the music's buffer.
    StopSceneSounds(0);
    StopBgm();
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CProfileFactory::Create() { return CreateRegisteredScene(kSceneProfile); }

void InstallProfileScene()
{
    // Static because the registration receives its address and uses it after this function has
    // returned; one body serves each profile scene created.
    static Profile_CBase body;
    RegisterScene(kSceneProfile, [] { return static_cast<QX_TaskNode*>(new SCENE_CProfile); }, &body);
}
