/*
 * Runs the member selection as a chain of phases: Load queues the archives, WaitLoad polls them,
 * Initialize registers packages and sound banks and builds the flow, Main steps and draws one
 * frame per call, and Exit frees slots, picks the following scene and kills the task. Main jumps
 * straight to Exit when the online flow breaks the match off. The panel parts and the flow are
 * owned by the scene but published through global setters, so the destructor withdraws those
 * pointers before it destroys the objects. The game state carries the outcome on to the next
 * scene.
 */
#include "TZSrc/Scene/CharSelect/SCENE_CVantoCharSelect.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CharSelect/CharSelectPlayerPanel.h"
#include "TZSrc/Scene/CharSelect/VantoCharSelect_CBase.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/CharSelect/CharSelectFlow.h"

namespace rm = Scene::Common::ResourceManagement;
using Scene::Common::UI::CharSelectFlow;

namespace {

constexpr uint32_t kClearFront = 0x1000000;
constexpr int32_t kMusicSoundSlot = 5;
constexpr int32_t kFirstVoiceSoundSlot = 7;
constexpr int32_t kFadeInFrames = 30;
// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

// The online flow has broken the match off: the scene leaves at once.
bool OnlineLeaveNow()
{
    // The leave flag counts only while the game is online and the match word is non-zero, so a
    // flag left set has no effect on offline play.
    return NetworkFlow::IsOnline() && NetworkFlow::GetOnlineMatchWord() != 0 &&
           NetworkFlow::GetInstance().leaveFlag != 0;
}

void RegisterPackage(int32_t slot, const char* archive, const char* entry)
{
    RegisterSlotPackage(slot, archive, entry, "charselect");
}

// A sound bank of a loaded archive into sound slots; a broken archive is said on stderr.
void SetupBank(int32_t fileSlot, const char* path, int32_t firstSoundSlot, int32_t count)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage bank;
    // A bank that does not open returns before a sound slot is touched. The caller is not told, so
    // the scene goes on without those sounds.
    if (!OpenLoadedPackage(buffers.GetBuffer(uint32_t(fileSlot)), size_t(buffers.GetSize(uint32_t(fileSlot))), path,
                           &bank)) {
        std::fprintf(stderr, "charselect: %s is no sound bank\n", path);
        return;
    }
    // The sounds go into consecutive slots: the music call (first slot 5, count 1) fills slot 5,
    // the voice call (first slot 7, count 4) fills slots 7 to 10.
    for (int32_t i = 0; i < count; ++i)
        SetupSoundSlot(firstSoundSlot + i, &bank, 1, 0);
}

// Slots the exit frees; the music, the voices, the guide's voices and the action table
// stay until the next scene frees what is not resident.
constexpr int32_t kFreedOnExit[] = {
    SCENE_CVantoCharSelect::kObjectSlot,       SCENE_CVantoCharSelect::kImageSlot,
    SCENE_CVantoCharSelect::kLanguageImageSlot, SCENE_CVantoCharSelect::kCharaImageSlot,
    SCENE_CVantoCharSelect::kIconSlot,         SCENE_CVantoCharSelect::kTeamWindowSlot,
    SCENE_CVantoCharSelect::kStatusIconSlot,   SCENE_CVantoCharSelect::kCharaPaletteSlot,
    SCENE_CVantoCharSelect::kSkillIconSlot,    SCENE_CVantoCharSelect::kCharaStatusSlot,
    SCENE_CVantoCharSelect::kGuideCharacterSlot,
};

} // namespace

// Only the load manager exists from the start. The parts and the flow stay null until Initialize,
// so code that can run after a failed load has to allow for null.
SCENE_CVantoCharSelect::SCENE_CVantoCharSelect()
    : m_loads(std::make_unique<rm::ResourceLoadManager>())
{
    m_name = "SCENE_CVantoCharSelect";
}

SCENE_CVantoCharSelect::~SCENE_CVantoCharSelect()
{
    // The global is cleared only while it still points at this scene's flow, so a screen published
    // by another owner is left alone.
    if (GetCharSelectScreen() == m_flow.get())
        SetCharSelectScreen(nullptr);
    // The flow goes before the parts, the reverse of the order in which Initialize makes them, so
    // the parts outlive the flow that was created while they were published.
    m_flow.reset();
    // The getter returns a reference, so m_parts is tested first. The cast makes both sides the
    // address of the interface part of the object, which need not equal the address of the whole
    // object.
    if (m_parts && &GetCharSelectParts() == static_cast<ICharSelectParts*>(m_parts.get()))
        SetCharSelectParts(nullptr);
    m_parts.reset();
    m_loads.reset();   // a load still queued is taken back before its slots go
    ReleaseSceneResources();
    FileBufferTable::GetInstance().FreeNonResident();
}

// The order of the tests is the precedence: a full decision beats everything, and a room match
// beats a story. With nothing decided, kind 3 and a story match give the room (27); the same input
// with kind 0 and the story skipped gives 30.
int32_t SCENE_CVantoCharSelect::ChooseNextScene(const ExitInput& input)
{
    if (input.allDecided)
        return kSceneMainGame;
    if (input.matchKind == TeamSelectWork::kSelectRoom)
        return kSceneTestMyRoom;
    if (input.story)
        return input.storySkipped ? kSceneAdvBifurcate : kSceneAdvMenu;
    return kSceneVantoMainMenu;
}

int32_t SCENE_CVantoCharSelect::BuiltOrMainMenu(int32_t scene)
{
    if (IsSceneBuilt(scene))
        return scene;
    std::fprintf(stderr, "charselect: scene %d is not built yet; the main menu follows\n", scene);
    return kSceneVantoMainMenu;
}

void SCENE_CVantoCharSelect::LeaveStoryMatch(bool storySkipped)
{
    GameState* game = GetGameState();
    // This wipes the array in place, so its size comes from the member itself and follows a change
    // of its declaration.
    std::memset(game->storyWork, 0, sizeof game->storyWork);
    // The story's match results are the result counter tables.
    game->ClearResultCounters();
    game->currentEvent = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        // Member slot 0 stands for the whole side: with no leader, or an undecided one, the side
        // has not chosen and its option bytes are kept.
        const GameCharaEntry* leader = game->GetTeamMember(p, 0);
        if (!leader || leader->undecided())
            continue;
        // The option byte is the fatigue level that Main logs. Slots without a member are passed
        // over.
        for (int32_t j = 0; j < GameState::kMemberSlots; ++j)
            if (GameCharaEntry* member = game->GetTeamMember(p, j))
                member->SetOptionByte(0);
    }
    // The story menu restores the chapter left unplayed.
    StoryResultRecord record = CPlaySceneQueue::GetInstance().GetStoryRecord();
    // The record is a local copy, so the changed field takes effect only once the whole record is
    // written back; its other fields keep their values.
    record.returned = 1;
    CPlaySceneQueue::GetInstance().SetStoryRecord(record);
    // When the story was not skipped, the branch flag is left as it was, not cleared.
    if (storySkipped)
        SetStoryBranchFlag(1);
}

// A refused file is not reported to the caller but put into the shared file error word. WaitLoad
// needs that word to be QX_FILEERR_NONE, so the scene cannot go on to Initialize with a file
// missing.
void SCENE_CVantoCharSelect::Queue(rm::ResourceLoadManager& loads, const char* path, int32_t slot)
{
    if (!loads.AddFile(path, slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_CVantoCharSelect::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CVantoCharSelect::Load()
{
    GetGameState()->sceneId = kSceneVantoCharSelect;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    rm::AddSceneArchives(*m_loads, "preparationrace", "preparationrace", kObjectSlot, kImageSlot);
    // The language code becomes part of the file name: a code of "en" would give
    // "ETC/preparationrace_simg_lang/preparationrace_simg_en.pac".
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    rm::AddImageArchive(*m_loads, "ETC/preparationrace_simg_lang/preparationrace_simg_" + lang + ".pac",
                        kLanguageImageSlot);
    Queue(*m_loads, "common/teamwindow/teamwindow.pac", kTeamWindowSlot);
    Queue(*m_loads, "common/statusicon/statusicon.pac", kStatusIconSlot);
    Queue(*m_loads, "common/icon_a/cmn_icon_a.pac", kIconSlot);
    Queue(*m_loads, "char/char_outgame_img.pac", kCharaImageSlot);
    Queue(*m_loads, "char/char_outgame_pal.pac", kCharaPaletteSlot);
    Queue(*m_loads, "common/skillicon/skillicon.pac", kSkillIconSlot);
    Queue(*m_loads, "char/char_outgame_status.json", kCharaStatusSlot);
    Queue(*m_loads, "char/char_outgame_anim.json", kCharaActionSlot);
    Queue(*m_loads, "ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    Queue(*m_loads, "sound/BGM/bgm008.pac", kMusicSlot);
    Queue(*m_loads, "sound/Voice/partvoice_prerace.pac", kVoiceSlot);
    Queue(*m_loads, "sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    // The phase moves on as soon as the files are queued; the waiting itself is done by WaitLoad.
    NextPhase();
}

void SCENE_CVantoCharSelect::WaitLoad()
{
    m_loads->Update();
    // Both conditions are needed: loading can also end because a read failed, and then the error
    // word holds the scene in this phase until the load guard acts.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        std::fprintf(stderr, "charselect: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CVantoCharSelect::Initialize()
{
    // The registrations read the file slots directly, so they may run only after WaitLoad has seen
    // the loads finish.
    RegisterPackage(kSkillIconSlot, "skillicon.pac", "skillicon.pac");
    RegisterPackage(kTeamWindowSlot, "teamwindow.pac", "teamwindow.pac");
    RegisterPackage(kStatusIconSlot, "statusicon.pac", "statusicon.pac");
    RegisterPackage(kIconSlot, "cmn_icon_a.pac", "cmn_icon_a.pac");
    SetupBank(kMusicSlot, "data/sound/BGM/bgm008.pac", kMusicSoundSlot, 1);
    SetupBank(kVoiceSlot, "data/sound/Voice/partvoice_prerace.pac", kFirstVoiceSoundSlot, 4);
    FadeAllBgmVolume(100, 0);
    m_parts = std::make_unique<CharSelectPlayerParts>();
    // The parts are published before the flow is created, but the flow only after Create has
    // returned, so the scene body never draws from a half-built screen.
    SetCharSelectParts(m_parts.get());
    m_flow = std::make_unique<CharSelectFlow>();
    m_flow->Create();
    SetCharSelectScreen(m_flow.get());
    // The flow fades the black cover in; started straight from the start-up the white one
    // goes with it.
    FadeInAll(kFadeInFrames);
    // The bit is added with OR, which leaves the other game-state flags untouched.
    GetGameState()->flags |= kFlagMenuStarted;
    std::fprintf(stderr, "charselect: screen built (flow state %d)\n", m_flow->state);
    NextPhase();
}

void SCENE_CVantoCharSelect::Main()
{
    // This is tested before the flow is stepped, so a broken-off match neither updates nor draws
    // another frame. Exit repeats the test to decide whether to choose a scene.
    if (OnlineLeaveNow()) {
        FadeTaskTable::GetInstance()->enable = 1;
        SetPhase(kPhaseExit);
        return;
    }
    // The states before the update are kept so that the log gets one line per change and not one
    // per frame.
    const int32_t wasState = m_flow->state;
    int32_t wasPanels[CharSelectFlow::kPanels];
    for (int32_t i = 0; i < CharSelectFlow::kPanels; ++i)
        wasPanels[i] = m_flow->GetPanel(i)->state;
    const int32_t finished = m_flow->Update();
    if (m_flow->state != wasState)
        std::fprintf(stderr, "charselect: flow state %d\n", m_flow->state);
    for (int32_t i = 0; i < CharSelectFlow::kPanels; ++i) {
        const CharSelectPanel* panel = m_flow->GetPanel(i);
        // This holds only on the frame in which a panel enters the decided state. A panel that
        // leaves the state and returns to it is logged again.
        if (panel->state == CharSelectPanel::kStateDecided && wasPanels[i] != panel->state) {
            std::fprintf(stderr, "charselect: player %d picked character %d\n", i, GetGameState()->GetPlayerCharaId(i));
            // The fatigue levels the side's members have for this event (the events they played).
            int32_t levels[5] = {};
            // A slot without a member keeps the 0 from the initialiser, so in the log it looks the
            // same as a member without fatigue.
            for (int32_t slot = 0; slot < 5; ++slot)
                if (const GameCharaEntry* member = GetGameState()->GetTeamMember(i, slot))
                    levels[slot] = member->optionByte();
            std::fprintf(stderr, "charselect: side %d fatigue %d %d %d %d %d\n", i, levels[0], levels[1], levels[2],
                         levels[3], levels[4]);
        }
    }
    // The objects follow the flow because their body draws the flow's widgets: this way they show
    // the state just computed. The clear has to come before the drawing.
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    // The end is tested last, so the closing frame is still drawn before the fade and the change
    // of phase.
    if (finished == 1) {
        FadeOutInstant();
        NextPhase();
    }
}

void SCENE_CVantoCharSelect::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const int32_t slot : kFreedOnExit)
        buffers.Free(uint32_t(slot));
    GameState* game = GetGameState();
    // After an online break-off nextScene is not written here and keeps the value it already had,
    // which the log line below then shows.
    if (!(OnlineLeaveNow())) {
        ExitInput input;
        // Without a flow the answer is "not decided" and "not skipped", so the scene falls back to
        // where the players came from.
        input.allDecided = m_flow && m_flow->IsAllDecided();
        input.matchKind = TeamSelectWork::OnlineSelection();
        input.story = game->match.storyFlag != 0;
        input.storySkipped = m_flow && m_flow->IsStorySkipped();
        const int32_t following = ChooseNextScene(input);
        // The clean-up looks at the scene chosen, before BuiltOrMainMenu can replace it. Tested
        // afterwards, an unbuilt story scene would have become the main menu and the story's work
        // would stay uncleared.
        if (following == kSceneAdvMenu || following == kSceneAdvBifurcate)
            LeaveStoryMatch(input.storySkipped);
        game->nextScene = BuiltOrMainMenu(following);
    }
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "charselect: scene %d requested\n", game->nextScene);
    // Exit is the last phase, so it ends the task instead of calling NextPhase.
    state = STATE_KILL;
}

// Creation goes through the scene registry, so InstallVantoCharSelectScene has to have run first.
QX_TaskNode* SCENE_CVantoCharSelectFactory::Create() { return CreateRegisteredScene(kSceneVantoCharSelect); }

void InstallVantoCharSelectScene(bool on)
{
    if (on)
        RegisterScene(kSceneVantoCharSelect, [] { return static_cast<QX_TaskNode*>(new SCENE_CVantoCharSelect); },
                      &GetVantoCharSelectBody());
    else
        RegisterScene(kSceneVantoCharSelect, nullptr);
}
