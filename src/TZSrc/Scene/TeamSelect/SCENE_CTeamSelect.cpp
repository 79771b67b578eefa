/*
 * Takes the team select screen from queueing its archives to asking for the next scene. Initialize
 * counts on WaitLoad having seen the main load list finish, because it registers packages from
 * those buffers and then builds the screen's record. That record lives outside the scene, behind
 * GetTeamSelectWork: the scene builds, updates and releases it, and Exit still reads it to choose
 * where to go.
 */
#include "TZSrc/Scene/TeamSelect/SCENE_CTeamSelect.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TeamSelect/TeamSelect_CBase.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;


void RegisterPackage(int32_t slot, const char* archive, const char* entry)
{
    RegisterSlotPackage(slot, archive, entry, "teamselect");
}

// Slots the exit frees; the rest stay until the scene goes (the destructor frees every
// buffer that is not resident).
constexpr int32_t kFreedOnExit[] = {
    SCENE_CTeamSelect::kObjectSlot,     SCENE_CTeamSelect::kImageSlot,         SCENE_CTeamSelect::kLanguageImageSlot,
    SCENE_CTeamSelect::kCharaImageSlot, SCENE_CTeamSelect::kCharaPaletteSlot, SCENE_CTeamSelect::kCharaStatusSlot,
    SCENE_CTeamSelect::kIconSlot,       SCENE_CTeamSelect::kSkillIconSlot,     SCENE_CTeamSelect::kStatusIconSlot,
    SCENE_CTeamSelect::kGuideCharacterSlot,
};

} // namespace

SCENE_CTeamSelect::SCENE_CTeamSelect() = default;

// The record goes first and the load list last, so the screen's objects are gone before the
// scene's buffers are freed.
SCENE_CTeamSelect::~SCENE_CTeamSelect()
{
    GetTeamSelectWork().Release();
    m_voice.TakeBack();
    m_loads.ReleaseScene();
}

void SCENE_CTeamSelect::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CTeamSelect::Load()
{
    GetGameState()->sceneId = kSceneTeamSelect;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene. The
    // screen's object archive carries its layouts: one without them is broken content, said
    // by name, rather than a screen that quietly draws less.
    m_loads.QueueSceneArchives("teamselect", "teamselect", kObjectSlot, kImageSlot, SceneLayouts::kRequired);
    // The language code becomes part of the file name, so a language changed later shows only when
    // the scene loads again.
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    m_loads.QueueImageArchive("ETC/teamselect_simg_lang/teamselect_simg_" + lang + ".pac", kLanguageImageSlot);
    m_loads.Queue("char/char_outgame_img.pac", kCharaImageSlot);
    m_loads.Queue("char/char_outgame_pal.pac", kCharaPaletteSlot);
    m_loads.Queue("char/char_outgame_status.json", kCharaStatusSlot);
    m_loads.Queue("char/char_outgame_anim.json", kCharaActionSlot);
    m_loads.Queue("common/icon_a/cmn_icon_a.pac", kIconSlot);
    m_loads.Queue("common/skillicon/skillicon.pac", kSkillIconSlot);
    m_loads.Queue("common/statusicon/statusicon.pac", kStatusIconSlot);
    m_loads.Queue("common/teamwindow/teamwindow.pac", kTeamWindowSlot);
    m_loads.Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    // A list of its own keeps a slow voice archive from holding up WaitLoad, which asks only
    // m_loads whether to go on.
    m_voice.Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    NextPhase();
}

void SCENE_CTeamSelect::WaitLoad()
{
    m_voice.Poll();   // not waited for
    if (m_loads.Poll()) {
        std::fprintf(stderr, "teamselect: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CTeamSelect::Initialize()
{
    // The slots are those Load read these files into, so the two places have to change together.
    RegisterPackage(kIconSlot, "cmn_icon_a.pac", "cmn_icon_a.pac");
    RegisterPackage(kSkillIconSlot, "skillicon.pac", "skillicon.pac");
    RegisterPackage(kStatusIconSlot, "statusicon.pac", "statusicon.pac");
    RegisterPackage(kTeamWindowSlot, "teamwindow.pac", "teamwindow.pac");
    FadeAllBgmVolume(100, 0);
    GetTeamSelectWork().Build();
    GetGameState()->flags |= kFlagMenuStarted;
    std::fprintf(stderr, "teamselect: screen built\n");
    NextPhase();
}

void SCENE_CTeamSelect::Main()
{
    m_voice.Poll();
    // The scene objects get their frame in the last round too; the flag turns true once Update
    // answers 1.
    RunObjectsFrame(GetTeamSelectWork().Update() == 1);
}

void SCENE_CTeamSelect::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The action, team-window and voice slots are not in the list and outlive this phase.
    for (const int32_t slot : kFreedOnExit)
        buffers.Free(uint32_t(slot));
    GameState* game = GetGameState();
    // The current target is passed in because a taken-over selection hands it back unchanged, so
    // the scene requested elsewhere survives the assignment below.
    const TeamSelectWork::ExitChoice choice = GetTeamSelectWork().ChooseExit(game->nextScene);
    game->nextScene = choice.scene;
    const bool stopAll = choice.stopAll;
    StopSceneSounds(stopAll ? 1 : 0);
    // The music ends only for confirmed teams or a takeover; going back to a menu leaves it
    // playing.
    if (stopAll)
        StopBgm();
    std::fprintf(stderr, "teamselect: scene %d requested\n", game->nextScene);
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CTeamSelectFactory::Create() { return CreateRegisteredScene(kSceneTeamSelect); }

void InstallTeamSelectScene()
{
    // The registration is given the address of the body, so it must outlive this call.
    static TeamSelect_CBase body;
    RegisterScene(kSceneTeamSelect, [] { return static_cast<QX_TaskNode*>(new SCENE_CTeamSelect); }, &body);
}
