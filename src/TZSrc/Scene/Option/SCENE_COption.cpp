/*
 * Loads the options screen's files, builds the screen and runs it until it reports its end, one
 * phase after another. The language code read at load time picks the localised files, and three of
 * the sound packages are opened into sound slots before the screen is built. The screen is a
 * shared object outside the scene: Main updates it, Exit asks it for the next scene and the
 * destructor takes it down. Buffers go in two steps, the screen's files at the exit and the rest
 * with the scene.
 */
#include "TZSrc/Scene/Option/SCENE_COption.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Profile/Options/OptionScreen.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Option/Option_CBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

// Slots the exit frees; the sound packages stay until the scene goes (the destructor frees
// every buffer that is not resident).
constexpr int32_t kFreedOnExit[] = {
    SCENE_COption::kObjectSlot,          SCENE_COption::kImageSlot,           SCENE_COption::kLanguageImageSlot,
    SCENE_COption::kSharedLanguageImageSlot, SCENE_COption::kHeaderDatabaseSlot, SCENE_COption::kGuideCharacterSlot,
    SCENE_COption::kPolicyAnimationSlot, SCENE_COption::kPolicyDocumentSlot, SCENE_COption::kLicenceDocumentSlot,
};

// Opens an already loaded buffer as a package and sets up one sound slot from it. When the package
// does not open, the set-up is skipped and the scene goes on.
void SetupSoundFrom(int32_t buffer, const char* path, int32_t soundSlot)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage package;
    if (OpenLoadedPackage(buffers.GetBuffer(uint32_t(buffer)), size_t(buffers.GetSize(uint32_t(buffer))), path,
                          &package))
        SetupSoundSlot(soundSlot, &package, 1, 1);
}

} // namespace

SCENE_COption::SCENE_COption() = default;

SCENE_COption::~SCENE_COption()
{
    // The screen is taken down here and not in Exit, which still asks it for the next scene. A
    // scene that ends during loading passes through here too.
    Scene::Options::GetOptionScreen().Teardown();
    m_loads.ReleaseScene();
}

void SCENE_COption::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_COption::Load()
{
    GetGameState()->sceneId = kSceneOption;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("option", "option", kObjectSlot, kImageSlot);
    // One code serves the three localised paths below; a code of "en" would give
    // option_simg_en.pac.
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    m_loads.QueueImageArchive("ETC/option_simg_lang/option_simg_" + lang + ".pac", kLanguageImageSlot);
    m_loads.QueueImageArchive("ETC/teamselect_simg_lang/teamselect_simg_" + lang + ".pac", kSharedLanguageImageSlot);
    m_loads.Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    m_loads.Queue("ui/ui_headerimage_database_" + lang + ".json", kHeaderDatabaseSlot);
    m_loads.Queue("sound/BGM/bgm005.pac", kMusicSlot);
    m_loads.Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    m_loads.Queue("sound/Voice/partvoice_prerace.pac", kCharacterVoiceSlot);
    m_loads.Queue("sound/ns/nsLive_Remake_Woman.pac", kSystemVoiceSlot);
    m_loads.Queue("ui/ui_keyframe_anim_privacypolicy.pac", kPolicyAnimationSlot);
    m_loads.Queue("ui/ui_policy_setting.json", kPolicyDocumentSlot);
    m_loads.Queue("ui/ui_policy_license_setting.json", kLicenceDocumentSlot);
    NextPhase();
}

void SCENE_COption::WaitLoad()
{
    if (m_loads.Poll()) {
        std::fprintf(stderr, "option: archives loaded\n");
        NextPhase();
    }
}

void SCENE_COption::Initialize()
{
    // These paths carry the "data/" prefix that the load list's entries leave out. The guide
    // voices are loaded as well, but get no sound slot here.
    SetupSoundFrom(kMusicSlot, "data/sound/BGM/bgm005.pac", kMusicSoundSlot);
    SetupSoundFrom(kCharacterVoiceSlot, "data/sound/Voice/partvoice_prerace.pac", kCharacterVoiceSoundSlot);
    SetupSoundFrom(kSystemVoiceSlot, "data/sound/ns/nsLive_Remake_Woman.pac", kSystemVoiceSoundSlot);
    FadeAllBgmVolume(100, 0);
    Scene::Options::GetOptionScreen().Build();
    GetGameState()->flags |= kFlagMenuStarted;
    std::fprintf(stderr, "option: screen built\n");
    NextPhase();
}

void SCENE_COption::Main()
{
    // A return value other than 1 keeps the scene running.
    const bool finished = Scene::Options::GetOptionScreen().Update() == 1;
    // The end is passed on to RunObjectsFrame, since Main itself makes no phase change.
    RunObjectsFrame(finished);
    if (finished)
        FadeOutInstant();
}

void SCENE_COption::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // Nine of the thirteen loaded slots go here, leaving the music and the three voice packages in
    // memory.
    for (const int32_t slot : kFreedOnExit)
        buffers.Free(uint32_t(slot));
    GameState* game = GetGameState();
    game->nextScene = Scene::Options::GetOptionScreen().GetNextScene();
    StopSceneSounds(1);
    std::fprintf(stderr, "option: scene %d requested\n", game->nextScene);
    state = STATE_KILL;
}

QX_TaskNode* SCENE_COptionFactory::Create() { return CreateRegisteredScene(kSceneOption); }

void InstallOptionScene()
{
    // Static storage keeps the registered address valid after the return; the body is built on the
    // first call.
    static Option_CBase body;
    RegisterScene(kSceneOption, [] { return static_cast<QX_TaskNode*>(new SCENE_COption); }, &body);
}
