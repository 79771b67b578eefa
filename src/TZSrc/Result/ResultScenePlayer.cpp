/*
 * Runs the final result scene from file loading to the closing fade. Start creates and publishes
 * the managers, QueueLoads and IsLoaded bring in the files, BuildResources registers them, and
 * Update then steps a state machine: set-up, fade-in, show, report, menu, fade-out. ResultShowFlow
 * decides what happens in the show and the report; it acts through the ResultFlowStage interface
 * that Private implements, so one order can reach both the name board and the monitor. Release
 * takes everything down and also runs from the destructor.
 */
#include "TZSrc/Result/ResultScenePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/GlobalTime.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Result/FinalReportView.h"
#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Result/ResultNameBoard.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Result/ResultSkipGuide.h"
#include "TZSrc/Result/ResultSlotFiles.h"
#include "TZSrc/Result/ResultSoundResourceManager.h"
#include "TZSrc/Result/ResultStageControl.h"
#include "TZSrc/Result/VantoResultChoices.h"
#include "TZSrc/Result/VantoResult_CBase.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectLights.h"
#include "TZSrc/Scene/OutGameBG/game_StageObjectResultMonitor.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/Reward/RewardFormulas.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"

namespace rm = Scene::Common::ResourceManagement;
using Scene::Common::UI::RewardAcquireSequence;
using Scene::Common::UI::RequestMatchReward;

namespace {

using Characters = game_ResultCharacterManager;

// File-buffer slots of the scene's reads.
constexpr int32_t kSlotObjects = kSlotResultObjects;
constexpr int32_t kSlotImages = kSlotResultImages;
constexpr int32_t kSlotMonitorImages = kSlotResultMonitorImages;
constexpr int32_t kSlotLanguageImages = kSlotResultLanguageImages;
constexpr int32_t kSlotEffectImages = kSlotResultEffectImages;
constexpr int32_t kSlotEffectPalettes = kSlotResultEffectPalettes;
constexpr int32_t kSlotLive = kSlotResultLive;
constexpr int32_t kSlotVoices = kSlotResultVoices;
constexpr int32_t kSlotMusic = 279;
constexpr int32_t kSlotJingle = 2507;
// Sound slots.
constexpr int32_t kSoundVoices = 1;
constexpr int32_t kSoundMusic = 5;
constexpr int32_t kSoundJingle = 6;

constexpr int32_t kKeyAdvance = 3;
constexpr int32_t kKeySkip = 11;
// Pad 0's controller (the engine answers nothing for pad -1, as in the interim result).
constexpr int32_t kPad = 0;
constexpr const char* kNoOwner = "";

constexpr const char* kStandingImages[4] = {"Report_1st.hip", "Report_2nd.hip", "Report_3rd.hip", "Report_4th.hip"};

std::string StagePack(char* (*make)(char*, int32_t, int32_t))
{
    char name[64] = {};
    make(name, gameOutGameBGManager::kResultStage, 0);
    return std::string("bg/stage/") + name;
}

} // namespace

// Owns the scene's managers and is the stage that ResultShowFlow plays on. Several managers
// receive plain pointers to others: the events to background3D and the camera, the characters to
// the events and floorMesh, the effects to effectTextures. A change to the creation or release
// order has to respect these links. Overrides that go through a manager pointer test it first, so
// an order given without that manager is dropped.
struct ResultScenePlayer::Private : ResultFlowStage {
    int32_t state = kSetUp;
    std::unique_ptr<SceneLoadList> loads;
    std::unique_ptr<game_3DObjectResourceManager> character3D;
    std::unique_ptr<ResultSoundResourceManager> soundResources;
    std::unique_ptr<game_MainCameraManager> camera;
    std::unique_ptr<Characters> characters;
    std::unique_ptr<game_3DObjectResourceManager> background3D;
    std::unique_ptr<ResultEffectManager> effects;
    std::unique_ptr<game_LiveManagerRemake> live;
    std::unique_ptr<ResultNameBoard> board;
    std::unique_ptr<game_EventManager> events;
    std::unique_ptr<game_SoundManager> sound;
    std::unique_ptr<gameOutGameBGManager> background;
    std::unique_ptr<TextureHandleList> effectTextures;
    std::unique_ptr<RewardAcquireSequence> reward;
    std::unique_ptr<game_ResultMenu> menu;
    std::unique_ptr<Scene::Common::UI::game_GuideButtonManager> guides;
    FinalReportView report;
    // The stage's floor the characters land on (the stage's collision file).
    CollisionMesh floorMesh;
    ResultAwards::Table awards = {};
    ResultRanking ranking;
    ResultShowFlow flow;
    ResultStageControl control;
    // Own copy of Live.json. The package it comes from is a local of SetUp, so this keeps the text
    // behind the pointer given to SetLiveData valid for as long as the scene lives.
    std::string liveText;
    int32_t placing = -1;
    // Remembers that SetMode(1) was sent, so the menu is opened once and not on each update of the
    // menu state.
    int32_t menuOpen = 0;

    // ---- The stage for the show ----
    game_StageObjectResultMonitor* Monitor() const { return control.Monitor(); }
    ResultCharacter* Member(int32_t side, int32_t member) const
    {
        return characters ? characters->GetCharacter(side, member) : nullptr;
    }

    void Cue(int32_t cue, int32_t frames) override
    {
        std::fprintf(stderr, "result: line %d\n", cue);
        if (live)
            live->RequestCue(cue, -1, frames, 0);
    }
    // The calls narrow from all sides to one side to one member, so the test for the characters
    // sits in a single place. The colour calls below follow the same path and end in Member.
    void SetAllMotions(const char* motion) override
    {
        for (int32_t side = 0; side < GameState::kPlayerCount; ++side)
            SetSideMotions(side, motion);
    }
    void SetSideMotions(int32_t side, const char* motion) override
    {
        for (int32_t member = 0; member < Characters::kMembers; ++member)
            SetMemberMotion(side, member, motion);
    }
    void SetMemberMotion(int32_t side, int32_t member, const char* motion) override
    {
        if (characters)
            characters->SetMotion(side, member, motion);
    }
    void SetAllColours(uint32_t colour) override
    {
        for (int32_t side = 0; side < GameState::kPlayerCount; ++side)
            SetSideColour(side, colour);
    }
    void SetSideColour(int32_t side, uint32_t colour) override
    {
        for (int32_t member = 0; member < Characters::kMembers; ++member)
            SetMemberColour(side, member, colour);
    }
    void SetMemberColour(int32_t side, int32_t member, uint32_t colour) override
    {
        if (ResultCharacter* c = Member(side, member))
            c->SetColour(colour);
    }
    void SelectStageSet(int32_t set) override { control.SelectStageSet(set); }
    void SelectFloorSet(int32_t set) override { control.SelectFloorSet(set); }
    void SetAudience(const char* motion) override { control.SetAudience(motion); }
    void SetCelebration(int32_t on) override
    {
        if (effects)
            effects->SetCelebration(on);
    }
    void HideSpotlights() override { control.HideSpotlights(); }
    void PlaceSpotlight(int32_t side, bool big) override { control.PlaceSpotlight(side, big); }
    void PlaceAwardSpotlight(int32_t side, int32_t member) override { control.PlaceAwardSpotlight(side, member); }
    void SetColouredLight(int32_t light, bool on) override { control.SetColouredLight(light, on); }
    void SetColouredLights(bool on) override { control.SetColouredLights(on); }
    void WidenColouredLights() override { control.WidenColouredLights(); }
    void SpawnConfetti(int32_t side, int32_t member) override
    {
        if (!effects)
            return;
        float at[3];
        Characters::GetStandPosition(side, member, at);
        at[1] += 0.5f;
        effects->Spawn("confetti", at, 0, 0, -1, nullptr, nullptr, 1.0f, 0);
    }
    void PlaySound(int32_t id) override
    {
        if (sound)
            sound->PlaySe(id, 0);
    }
    void StopSound(int32_t id) override
    {
        if (sound)
            sound->StopSe(id);
    }
    void FadeMusic(int32_t volume, int32_t frames) override { FadeBgmVolume(volume, frames); }
    void PlayJingle() override
    {
        // StartMusic has turned this channel's volume to 0, so it must be raised again here or the
        // jingle would stay silent.
        PlaySubBgmById(0, nullptr, nullptr, 0, 100);
        FadeSubBgmVolume(100, 0);
    }
    void ShowTitle(const char* image) override
    {
        if (auto* monitor = Monitor())
            monitor->StartSparkle(image);
    }
    void ShrinkTitle() override
    {
        if (auto* monitor = Monitor())
            monitor->LiftBanner();
    }
    void HideTitle(bool fast) override
    {
        if (auto* monitor = Monitor())
            monitor->HideBanner(fast);
    }
    void ShowPoints(int32_t score, bool big) override
    {
        if (auto* monitor = Monitor())
            monitor->ShowTeamPoints(score, big);
    }
    void HidePoints(bool fast) override
    {
        if (auto* monitor = Monitor())
            monitor->HideTeamPoints(fast);
    }
    // Board and monitor are cleared together because the rows that follow are added to both: the
    // board takes the names and the monitor the points.
    void ResetRows() override
    {
        if (board)
            board->Clear();
        if (auto* monitor = Monitor())
            monitor->ClearRows();
    }
    void AddStandingRow(int32_t image, int32_t side, int32_t score) override
    {
        if (board)
            board->AddPlayer(0, side, 0);
        if (auto* monitor = Monitor())
            monitor->AddTeamRow(image & 3, side, score);
        (void)kStandingImages;
    }
    void AddAwardRow(int32_t side, int32_t member, int32_t points) override
    {
        ResultNameBoard::TextIdEntry entry;
        entry.player = side;
        const GameCharaEntry* who = GetGameState()->GetTeamMember(side, member);
        // An absent member or record leaves the bare prefix as the text id, so the board and the
        // monitor still get a row each and stay in step.
        const CharaRecord* record = who ? GetCharaDataTable()->GetRecord(who->characterId()) : nullptr;
        // "CharaSelect_Name" and the character's code, cut to the field's 31 characters.
        const std::string id = std::string("CharaSelect_Name") + (record ? record->upperCode : "");
        // The entry starts zero-filled and at most 31 bytes are copied, so the terminator
        // survives. The prefix takes 16 of them, which leaves 15 for the code.
        std::memcpy(entry.textId, id.data(), std::min(id.size(), sizeof entry.textId - 1));
        if (board)
            board->AddTextId(entry);
        if (auto* monitor = Monitor())
            monitor->AddPersonRow(side, points);
    }
    void ShowRows() override
    {
        if (board)
            board->FadeIn();
        if (auto* monitor = Monitor())
            monitor->ShowRows();
    }
    // The names stay on the board while it fades, over 10 frames when fast and 30 otherwise; the
    // Tick that ends the fade drops them.
    void CloseRows(bool fast) override
    {
        if (board)
            board->FadeOut(fast ? 1 : 0);
        if (auto* monitor = Monitor())
            monitor->HideRows(fast);
    }
    // The board's fade ends at its next Tick. When the flow calls this from the show or the
    // report, that Tick comes later in the same update and ahead of Draw, so no frame with the
    // jumped counter is drawn.
    void FinishAnimations() override
    {
        if (board)
            board->FinishFade();
        if (auto* monitor = Monitor())
            monitor->FinishAll();
    }
    int32_t BeginHandOver() override
    {
        GAME_CETCObjParam* cover = GAME_CETCManager::GetInstance().CreateObjectByName("VANTO_MainGameSeqChange", 0, 0);
        return cover ? cover->id : 0;
    }
    void EndHandOver(int32_t id) override { GAME_CETCManager::GetInstance().DeleteObjectByID(id); }
    void PlayConfirm() override { ::PlaySeConfirm(); }
    void ClearEffects() override
    {
        if (effects)
            effects->ClearAll();
    }
    bool IsJinglePlaying() override { return IsSubBgmPlaying(); }
    void AddAchievement(int32_t n, int32_t amount) override
    {
        CSaveDataManager::GetInstance()->AddAchievementProgress(n, amount);
    }
    void SetAchievement(int32_t n, int32_t value) override
    {
        CSaveDataManager::GetInstance()->SetAchievementProgress(n, value);
    }

    // ---- The frame ----
    ResultShowFlow::Input FrameInput() const
    {
        ResultShowFlow::Input input;
        input.advance = IsKeyTrigger(kPad, kKeyAdvance, kNoOwner);
        input.skip = IsKeyTrigger(kPad, kKeySkip, kNoOwner);
        input.online = IsOnlineBattle();
        input.mayDecide = MayDecideResultShow();
        input.hostLeft = HasHostLeaveSignal();
        // Online the own slot counts from 1 and the sides from 0, so slot 1 is side 0; offline the
        // main player's index is already the side.
        input.ownSide = input.online ? GAME_CNetworkCtrl::GetInstance().GetOwnMemberSlot() - 1
                                     : GetGameState()->GetMainPlayer();
        return input;
    }
    // Time is advanced first, so whatever reads it below sees this frame's time. The report passes
    // false, which stops the event and sound managers while the rest goes on. Set-up, reward wait
    // and menu do not call this at all; the closing fade does again.
    void UpdateManagers(bool all)
    {
        AdvanceGlobalTime();
        if (camera)
            camera->Update();
        if (background)
            background->Update();
        if (characters)
            characters->Update();
        if (effects)
            effects->Update();
        if (all && events)
            events->Update();
        if (all && sound)
            sound->Update();
        if (board)
            board->Tick();
        if (live)
            live->Update();
        if (guides)
            guides->Update();
    }
    void SetUp();
    // Starts the music at half volume and raises it to full over 30 frames, the same length as the
    // fade-in. The sub channel is silenced until PlayJingle needs it. Both routes from set-up to
    // the fade-in pass through here once.
    void StartMusic()
    {
        FadeInAll(30);
        PlayBgmById(0, nullptr, nullptr, 0, 100);
        FadeBgmVolume(50, 0);
        FadeBgmVolume(100, 30);
        FadeSubBgmVolume(0, 0);
    }
};

ResultScenePlayer::ResultScenePlayer() : m(std::make_unique<Private>())
{
    // Zero-initialised cells would look like winners, since sides and members are counted from 0,
    // so each is set to kNone until Compute runs.
    for (auto& slot : m->awards)
        for (int32_t& side : slot)
            side = ResultAwards::kNone;
}

ResultScenePlayer::~ResultScenePlayer() { Release(); }

// Creates just what is not there yet, so a second call keeps existing managers. The order matters:
// the background exists before background3D is handed to it, the events come after background3D
// and the camera, and the characters after the events, because the later ones take the earlier
// ones as plain pointers.
void ResultScenePlayer::Start()
{
    Private& p = *m;
    if (!p.loads)
        p.loads = std::make_unique<SceneLoadList>();
    if (!p.soundResources)
        p.soundResources = std::make_unique<ResultSoundResourceManager>();
    if (!p.character3D)
        p.character3D = std::make_unique<game_3DObjectResourceManager>();
    if (!p.background) {
        p.background = std::make_unique<gameOutGameBGManager>();
        p.background->Init();
    }
    if (!p.background3D) {
        p.background3D = std::make_unique<game_3DObjectResourceManager>();
        p.background->SetResourceManager(p.background3D.get());
    }
    if (!p.camera) {
        p.camera = std::make_unique<game_MainCameraManager>();
        p.camera->Init();
    }
    if (!p.effects)
        p.effects = std::make_unique<ResultEffectManager>();
    if (!p.live) {
        p.live = std::make_unique<game_LiveManagerRemake>();
        p.live->Init();
        p.live->SetMode(1);
    }
    if (!p.board) {
        p.board = ResultNameBoard::Create();
        p.board->Reset();
    }
    if (!p.events) {
        p.events = std::make_unique<game_EventManager>();
        p.events->Init();
        p.events->SetManagers(p.background3D.get(), p.camera.get());
    }
    if (!p.sound) {
        p.sound = std::make_unique<game_SoundManager>();
        p.sound->Init();
    }
    if (!p.guides)
        p.guides = MakeResultSkipGuide();
    if (!p.characters) {
        p.characters = std::make_unique<Characters>();
        p.characters->Init();
        p.characters->SetEventManager(p.events.get());
    }
    // Plain pointers to objects owned here, for code without access to this player, such as
    // ResultNameBoard::DrawForObject. They hold until Release, which clears them before it frees
    // anything.
    ResultSceneReference& ref = ResultSceneReference::GetInstance();
    ref.camera = p.camera.get();
    ref.effects = p.effects.get();
    ref.characters = p.characters.get();
    ref.background = p.background.get();
    ref.character3DResources = p.character3D.get();
    ref.soundResources = p.soundResources.get();
    ref.resourceLoader = &p.loads->Loads();
    ref.live = p.live.get();
    ref.nameBoard = p.board.get();
    ref.events = p.events.get();

    GameMatchWords& match = GetGameState()->match;
    // Overwrites the match's stage, so code that needs the stage that was played has to read it
    // before Start.
    match.stageId = gameOutGameBGManager::kResultStage;
    match.stageIndex = 0;
    match.nextStageIndex = 0;
    p.menu = MakeResultMenu();
    if (p.menu)
        p.menu->Init();
}

// Needs Start to have run, since loads is used untested. The slot numbers are the link to later
// steps: SetUp and BuildResources fetch files by number, for example 164 for the stage models and
// 165 for their images, so a number changed here must change there too.
void ResultScenePlayer::QueueLoads()
{
    Private& p = *m;
    // A file that cannot be queued sets the ring's error word: the load guard ends the scene.
    SceneLoadList& loads = *p.loads;
    const auto file = [&loads](const std::string& path, int32_t slot) { loads.Queue(path, slot); };
    file(StagePack(MakeBGPackName), 164);
    file(StagePack(MakeBGImagePackName), 165);
    file("bg/col/bg_Result_01_Stage_col.fod", 167);
    file("bg/stage/Result_01_Stage.json", 168);
    file("bg/bg_objectsetting.json", 244);
    file("bg/col/stage_object.pac", 261);
    file("object3D/ObjAll.pac", 248);
    file("object3D/AllImg.pac", 250);
    file("object2D/ObjAll.pac", 245);
    loads.QueueSceneArchives("result", "result", kSlotObjects, kSlotImages);
    file("ETC/result_monitor_simg.pac", kSlotMonitorImages);
    loads.QueueImageArchive(
        std::string("ETC/result_simg_lang/result_simg_") + CSaveDataManager::GetInstance()->GetLanguageCode() + ".pac",
        kSlotLanguageImages);
    file("char/char_result_anim.json", 163);
    file("char/default_anim.json", 159);
    file("common/icon_a/cmn_icon_a.pac", kSlotIcons);
    file("char/char_result_img.pac", 2501);
    file("char/char_result_pal.pac", 2502);
    file("char/effect_anim.json", 160);
    file("char/char_e0_img.pac", kSlotEffectImages);
    file("char/char_e0_pal.pac", kSlotEffectPalettes);
    file("Live_Remake/Live_Remake.pac", kSlotLive);
    // Either voice pack goes to the same slot, so the sound set-up in BuildResources does not
    // depend on the commentator chosen.
    file(GetGameState()->match.commentatorVoice == 1 ? "sound/ns/nsLive_Remake_Man.pac"
                                                     : "sound/ns/nsLive_Remake_Woman.pac",
         kSlotVoices);
    file("sound/BGM/bgm010.pac", kSlotMusic);
    file("sound/BGM/0017_GM037.pac", kSlotJingle);
}

bool ResultScenePlayer::IsLoaded()
{
    return m->loads->Poll();
}

// Has to run after the files have arrived and before the first Update. The header objects made at
// the end are updated in the fades, the show and the report.
void ResultScenePlayer::BuildResources()
{
    MarkSceneResourceLevel();
    rm::RegisterArchiveImages(kSlotMonitorImages, "data/ETC/result_monitor_simg.pac", false);
    // The face icons of the report panels (the icon package's inner "cmn_icon_a.pac").
    RegisterResultInnerImages(kSlotIcons, "data/common/icon_a/cmn_icon_a.pac", "cmn_icon_a.pac", "result");
    SetUpResultSoundSlot(kSoundVoices, kSlotVoices, "data/sound/ns/nsLive_Remake.pac");
    SetUpResultSoundSlot(kSoundMusic, kSlotMusic, "data/sound/BGM/bgm010.pac");
    SetUpResultSoundSlot(kSoundJingle, kSlotJingle, "data/sound/BGM/0017_GM037.pac");
    GetVantoResultWork().CreateHeaderObjects();
}

// Joins the loaded files to the managers, once: while loads are running it returns without a
// change of state, so Update calls it again, and when it finishes it moves the state on.
void ResultScenePlayer::Private::SetUp()
{
    if (loads->IsLoading())
        return;
    QX_CPackage livePackage;
    // An absent or unreadable package does not stop the scene: the live manager gets no data and
    // set-up goes on.
    if (OpenResultSlot(kSlotLive, "data/Live_Remake/Live_Remake.pac", livePackage)) {
        const QX_CPackage::SearchResult found = livePackage.SearchFile("Live.json");
        if (found.found) {
            liveText.assign(reinterpret_cast<const char*>(livePackage.GetFileData(found.index)),
                            livePackage.GetFileSize(found.index));
            live->SetLiveData(liveText.c_str(), liveText.size());
        }
    }
    camera->SetCameraMode(game_AvatarCameraManager::kResult);
    QX_CPackage models, images;
    const bool hasModels = OpenResultSlot(164, "result stage models", models);
    const bool hasImages = OpenResultSlot(165, "result stage images", images);
    if (hasModels) {
        const QX_ReadingScope place(FileBufferTable::GetInstance().DescribeSource(164));
        background3D->AddResource("MainGameRes", &models, hasImages ? &images : nullptr, 1);
    }
    // The stage can be loaded only now: its resource manager is background3D, filled just above,
    // and the camera is passed in first.
    background->SetCameraManager(camera.get());
    background->Load(1);
    FileBufferTable& files = FileBufferTable::GetInstance();
    // The mesh is a member because the characters receive its address. If the file is absent or
    // the mesh cannot be built, they get no stage mesh and set-up still continues.
    if (const void* bytes = files.GetBuffer(gameOutGameBGManager::kSlotCollision)) {
        std::string why;
        if (BuildCollisionMesh(bytes, size_t(files.GetSize(gameOutGameBGManager::kSlotCollision)), &floorMesh, &why))
            characters->SetStageMesh(&floorMesh);
        else
            std::fprintf(stderr, "result: data/bg/col/bg_Result_01_Stage_col.fod: %s\n", why.c_str());
    }
    characters->CreateCharacters();
    // Images and palettes end up in one list, which stays empty when both files are absent. The
    // effects are given its address, so Release frees the effects first and the list at the end.
    effectTextures = std::make_unique<TextureHandleList>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (const void* bytes = buffers.GetBuffer(kSlotEffectImages))
        rm::CreateTextureListFromPac(effectTextures.get(), bytes, uint32_t(buffers.GetSize(kSlotEffectImages)));
    if (const void* bytes = buffers.GetBuffer(kSlotEffectPalettes))
        rm::CreatePaletteListFromPac(effectTextures.get(), bytes, uint32_t(buffers.GetSize(kSlotEffectPalettes)));
    effects->SetResourceManager(background3D.get());
    effects->Init(effectTextures.get(), camera.get());
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();
    soundResources->SetUp();

    // Awards and standings are worked out before anything reads them: the report and the reward
    // placing use the ranking, and the flow uses both.
    ResultAwards::Compute(awards);
    for (int32_t slot = 0; slot < ResultAwards::kSlots; ++slot)
        std::fprintf(stderr, "result: award %d to members %d %d %d %d\n", slot, awards[slot][0], awards[slot][1],
                     awards[slot][2], awards[slot][3]);
    ranking.Compute();
    report.Build(ranking);
    std::fprintf(stderr, "result: standings %d %d %d %d (ranks %d %d %d %d)\n", ranking.sides[0].score,
                 ranking.sides[1].score, ranking.sides[2].score, ranking.sides[3].score, ranking.sides[0].rank,
                 ranking.sides[1].rank, ranking.sides[2].rank, ranking.sides[3].rank);

    reward = std::make_unique<RewardAcquireSequence>();
    const bool online = IsOnlineBattle();
    placing = VantoResultRewardPlacing(ranking, online);
    // With a negative placing the sequence exists but is asked for nothing. Online, the automatic
    // decision is set before the request is made.
    if (placing >= 0) {
        if (online)
            reward->SetAutoDecide(300);
        RequestMatchReward(*reward, placing, online);
    }

    // A stage file short of objects: the missing ones stay empty and every use skips them.
    control.Take(background.get());
    if (auto* monitor = Monitor())
        monitor->SetEventManager(events.get());
    // From here on calls go through control, so Take has to come before them. The flow starts
    // after that because it may already give orders to this stage.
    SetAudience("calm");
    flow.Start(*this, awards, ranking);
    CountRoomMatchPlacings(ranking);
    // A story match starts its music here and skips the reward wait; otherwise the next update
    // does the same, so the fade-in comes one update later.
    if (GetGameState()->match.storyFlag != 0) {
        StartMusic();
        state = kFadeIn;
    } else {
        state = kRewardWait;
    }
}

// Returns 1 when the closing fade has finished and 0 otherwise. The loads are advanced first
// because SetUp waits for them. Draw runs after the state's work in each update and sees a change
// of state at once: the update that completes set-up already draws.
int32_t ResultScenePlayer::Update()
{
    Private& p = *m;
    p.loads->Loads().Update();
    int32_t ended = 0;
    switch (p.state) {
    case kSetUp: p.SetUp(); break;
    case kRewardWait:
        // The reward's popups wait for the menu; the show starts at once.
        p.StartMusic();
        p.state = kFadeIn;
        break;
    case kFadeIn:
    case kFadeOut:
        GetVantoResultWork().UpdateHeader();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        if (IsFadeFinished()) {
            if (p.state == kFadeOut)
                ended = 1;
            else
                p.state = kShow;
        }
        p.UpdateManagers(true);
        break;
    case kShow:
        GetVantoResultWork().UpdateHeader();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        // The flow goes ahead of the managers, so rows and motions it orders in this update are
        // advanced and drawn in the same frame. An answer other than kShow ends the show.
        if (p.flow.UpdateShow(p, p.live.get(), p.FrameInput()) != ResultShowFlow::kShow)
            p.state = kReport;
        p.UpdateManagers(true);
        break;
    case kReport:
        GetVantoResultWork().UpdateHeader();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        if (p.flow.UpdateReport(p, p.live.get(), p.report, p.FrameInput()) != ResultShowFlow::kReport) {
            p.state = kMenu;
            std::fprintf(stderr, "result: rewards and menu\n");
        }
        p.UpdateManagers(false);
        break;
    case kMenu:
        // The reward's popup windows are scene objects: they open and answer only while the
        // objects run.
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        if (GetGameState()->match.storyFlag != 0) {
            FadeBgmVolume(0, 30);
            FadeSubBgmVolume(0, 30);
            ShowLoadingFade();
            p.state = kFadeOut;
            break;
        }
        if (p.reward)
            p.reward->Update();
        // The menu is held back while the reward sequence is busy and can open in the very update
        // in which it ends.
        if (p.reward && p.reward->IsBusy())
            break;
        if (p.menuOpen == 0) {
            p.menuOpen = 1;
            std::fprintf(stderr, "result: menu open\n");
            if (p.menu)
                p.menu->SetMode(1);
        }
        {
            int32_t choice = 0;   // without a result menu: straight on
            if (p.menu) {
                p.menu->Update();
                choice = p.menu->GetAnswer();
            }
            // A negative answer means no decision yet. Answer 0 uses the plain 30-frame fade and
            // other answers the loading fade; the music fades over 30 frames either way.
            if (choice >= 0) {
                p.menuOpen = 0;
                FadeBgmVolume(0, 30);
                FadeSubBgmVolume(0, 30);
                if (choice == 0)
                    FadeOut(30);
                else
                    ShowLoadingFade();
                p.state = kFadeOut;
                std::fprintf(stderr, "result: menu choice %d\n", choice);
            }
        }
        break;
    default: break;
    }
    Draw();
    return ended;
}

// Paints the stage, characters, effects, events and live manager first, then the report and the
// scene objects. The name board has no call here, as it is drawn on behalf of a scene object.
// Nothing is drawn during set-up, when the stage and characters are not complete.
void ResultScenePlayer::Draw()
{
    Private& p = *m;
    if (p.state == kSetUp)
        return;
    // The world layer into texture 3 over a cleared front, as the title's stage does.
    MainGameRenderScreen().SetUpFrame();
    if (p.background)
        p.background->Draw();
    if (p.characters)
        p.characters->DrawCharacters();
    if (p.effects)
        p.effects->Draw();
    if (p.events)
        p.events->Draw();
    if (p.live)
        p.live->Draw();
    p.report.Draw();
    GAME_CETCManager::GetInstance().DrawObjects(0);
    // The skip guide over its plate, only in the show and only where this peer decides.
    if (p.state == kShow && p.guides && MayDecideResultShow())
        DrawResultSkipGuide(*p.guides, p.flow.GuideAlpha(), FinalReportView::kLayer);
}

// Lets users go ahead of what they use: the published pointers first, control before the
// background it was filled from, the background before background3D, the characters before the
// events, and the effects before effectTextures. Update must not be called afterwards, because it
// uses loads without a test.
void ResultScenePlayer::Release()
{
    Private& p = *m;
    ResultSceneReference::GetInstance().Clear();
    p.control.Clear();
    // A read still queued is taken back before its slot goes.
    if (p.loads)
        p.loads->TakeBack();
    p.loads.reset();
    p.soundResources.reset();
    if (p.character3D) {
        p.character3D->ReleaseAll();
        p.character3D.reset();
    }
    if (p.background) {
        p.background->ReleaseBackgrounds();
        p.background->Release();
        p.background.reset();
    }
    if (p.background3D) {
        p.background3D->ReleaseAll();
        p.background3D.reset();
    }
    if (p.camera) {
        p.camera->Release();
        p.camera.reset();
    }
    if (p.characters) {
        p.characters->Release();
        p.characters.reset();
    }
    if (p.effects) {
        p.effects->Release();
        p.effects.reset();
    }
    if (p.live) {
        p.live->Release();
        p.live.reset();
    }
    p.board.reset();
    if (p.events) {
        p.events->Release();
        p.events.reset();
    }
    p.sound.reset();
    p.menu.reset();
    if (p.guides) {
        p.guides->Reset();
        p.guides.reset();
    }
    p.report.Release();
    p.effectTextures.reset();
}

// These read Private directly and need no manager, so they also answer before Start and after
// Release. The placing is -1 until SetUp has worked it out.
int32_t ResultScenePlayer::GetState() const { return m->state; }
const ResultRanking& ResultScenePlayer::GetRanking() const { return m->ranking; }
int32_t ResultScenePlayer::GetRewardPlacing() const { return m->placing; }
const ResultShowFlow& ResultScenePlayer::GetFlow() const { return m->flow; }
