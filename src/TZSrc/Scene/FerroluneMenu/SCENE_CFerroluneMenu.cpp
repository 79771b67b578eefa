/*
 * Runs the character menu as a scene, from queueing its files to naming the scene that follows.
 * Load queues, WaitLoad polls until the queue is done, and Initialize registers the packages from
 * the loaded buffers and builds the screen; each moves the scene on with NextPhase. Main runs the
 * menu until it reports its end, then starts the loading fade and keeps the objects running until
 * that fade is over. Exit frees the large buffers, hands over the next scene's id and ends the
 * task.
 */
#include "TZSrc/Scene/FerroluneMenu/SCENE_CFerroluneMenu.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/CharaMenu/CharaMenuController.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/FerroluneMenu/FerroluneMenu_CBase.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

using Scene::CharaMenu::CharaMenuController;
using Scene::CharaMenu::GetCharaMenuController;

namespace {

constexpr int32_t kMusicSoundSlot = 5;
constexpr int32_t kMenuFadeFrames = 30;
// 4 x 1024 x 1024 bytes, or 4 MiB.
constexpr int32_t kVoiceBufferBytes = 4194304;
// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

void RegisterPackage(int32_t slot, const char* archive, const char* entry)
{
    RegisterSlotPackage(slot, archive, entry, "charamenu");
}

// Slots the exit frees; the music, the guide's voices and what else stays until the scene
// goes (the destructor frees every buffer that is not resident).
constexpr int32_t kFreedOnExit[] = {
    kSlotFerroluneObjects, kSlotFerroluneImages, kSlotFerroluneLanguageImages, kSlotOutGameImages,
    kSlotOutGamePalettes,  kSlotOutGameStatus,   kSlotOutGameActions,          kSlotDefaultAnimAdv,
    kSlotIcons,            kSlotSkillIcons,      kSlotStatusIcons,             kSlotHeaderDatabase,
    kSlotGuideCharacter,
};

} // namespace

SCENE_CFerroluneMenu::SCENE_CFerroluneMenu() = default;

SCENE_CFerroluneMenu::~SCENE_CFerroluneMenu()
{
    // The screen was built from the loaded packages, so it is released before the load list gives
    // up their buffers.
    GetCharaMenuController().ReleaseScreen();
    m_loads.ReleaseScene();
}

void SCENE_CFerroluneMenu::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CFerroluneMenu::Load()
{
    // The object manager picks the body of the scene's objects by this id, so it must be set
    // before any of them runs.
    GetGameState()->sceneId = kSceneFerroluneMenu;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene with
    // the file named.
    m_loads.QueueSceneArchives("ferrolune", "ferrolune", kSlotFerroluneObjects, kSlotFerroluneImages);
    // The code becomes part of two file names: with "en" they end in ferrolune_simg_en.pac and
    // ui_headerimage_database_en.json.
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    m_loads.QueueImageArchive("ETC/ferrolune_simg_lang/ferrolune_simg_" + lang + ".pac", kSlotFerroluneLanguageImages);
    m_loads.Queue("sound/BGM/bgm007.pac", kSlotMenuMusic);
    m_loads.Queue("char/char_outgame_img.pac", kSlotOutGameImages);
    m_loads.Queue("char/char_outgame_pal.pac", kSlotOutGamePalettes);
    m_loads.Queue("char/char_outgame_status.json", kSlotOutGameStatus);
    m_loads.Queue("char/char_outgame_anim.json", kSlotOutGameActions);
    m_loads.Queue("adv/character/default_anim_adv.json", kSlotDefaultAnimAdv);
    m_loads.Queue("common/icon_a/cmn_icon_a.pac", kSlotIcons);
    m_loads.Queue("common/skillicon/skillicon.pac", kSlotSkillIcons);
    m_loads.Queue("common/statusicon/statusicon.pac", kSlotStatusIcons);
    m_loads.Queue("ui/ui_headerimage_database_" + lang + ".json", kSlotHeaderDatabase);
    m_loads.Queue("ui/ui_guidecharacter.pac", kSlotGuideCharacter);
    m_loads.Queue("sound/Voice/voiceguidemessage.pac", kSlotGuideVoice);
    NextPhase();
}

void SCENE_CFerroluneMenu::WaitLoad()
{
    if (m_loads.Poll()) {
        std::fprintf(stderr, "charamenu: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CFerroluneMenu::Initialize()
{
    RegisterPackage(kSlotIcons, "cmn_icon_a.pac", "cmn_icon_a.pac");
    RegisterPackage(kSlotSkillIcons, "skillicon.pac", "skillicon.pac");
    RegisterPackage(kSlotStatusIcons, "statusicon.pac", "statusicon.pac");
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    // If the package does not open, the sound slot is not set up and the menu carries on.
    if (OpenLoadedPackage(buffers.GetBuffer(kSlotMenuMusic), size_t(buffers.GetSize(kSlotMenuMusic)),
                          "data/sound/BGM/bgm007.pac", &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    // The character voice slot starts empty; the voice player fills it from the voice buffer.
    SetupSoundSlot(CharaMenuController::kVoiceSoundSlot, nullptr, 0, 0);
    if (!buffers.Alloc(kSlotFerroluneVoicePack, kVoiceBufferBytes))
        std::fprintf(stderr, "charamenu: no voice buffer; the characters have no voice\n");
    // A failed allocation is passed on as size 0, so the controller is not told of room that does
    // not exist.
    GetCharaMenuController().SetVoiceBuffer(kSlotFerroluneVoicePack,
                                            buffers.GetBuffer(kSlotFerroluneVoicePack) ? kVoiceBufferBytes : 0);
    // Built after the packages are registered and the voice buffer is set, and before the fade-in,
    // so there is a complete screen to uncover.
    GetCharaMenuController().BuildScreen();
    FadeInAll(kMenuFadeFrames);
    PlayBgmById(0, nullptr, nullptr, 0, 100);
    FadeAllBgmVolume(100, 0);
    GetGameState()->flags |= kFlagMenuStarted;
    m_exitStarted = 0;
    m_nextSceneId = 0;
    std::fprintf(stderr, "charamenu: screen built\n");
    NextPhase();
}

void SCENE_CFerroluneMenu::Main()
{
    const bool finished = GetCharaMenuController().UpdateFrame();
    // UpdateFrame goes on being called during the fade; m_exitStarted keeps a repeated finished
    // answer from starting the fade again or taking the next scene's id twice.
    if (finished && !m_exitStarted) {
        ShowLoadingFade();
        m_exitStarted = 1;
        m_nextSceneId = GetCharaMenuController().GetNextSceneId();
        // Back on the main menu its cursor stands on this menu's entry again.
        if (m_nextSceneId == kSceneVantoMainMenu &&
            Scene::VantoMainMenu::GetMainMenuController().GetCursor().SelectEntryById(kSceneFerroluneMenu))
            std::fprintf(stderr, "charamenu: main menu cursor on entry of scene %d\n", kSceneFerroluneMenu);
    }
    // Both conditions are needed: the fade-in at the start comes to an end as well, and on its own
    // that must not count as the end of the scene.
    RunObjectsFrame(m_exitStarted && IsFadeFinished());
}

void SCENE_CFerroluneMenu::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const int32_t slot : kFreedOnExit)
        buffers.Free(uint32_t(slot));
    // This is the id Main stored when the menu finished, so Exit does not need to ask the
    // controller again.
    GetGameState()->nextScene = m_nextSceneId;
    std::fprintf(stderr, "charamenu: leaving for scene %d\n", m_nextSceneId);
    StopSceneSounds(0);
    StopBgm();
    state = STATE_KILL;
}

// Goes through the scene registration, so InstallFerroluneMenuScene must have run before.
QX_TaskNode* SCENE_FerroluneSceneFactory::Create() { return CreateRegisteredScene(kSceneFerroluneMenu); }

void InstallFerroluneMenuScene()
{
    // Static because the registration is given its address, which has to stay valid after this
    // function returns.
    static FerroluneMenu_CBase body;
    RegisterScene(kSceneFerroluneMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CFerroluneMenu); }, &body);
}
