/*
 * Plays one story scene as a state machine around the story engine. The calls have an order:
 * Prepare makes the engine and managers, LoadResources queues the scene's fixed files, IsLoaded is
 * polled until they are in, Start reads them, and Update then runs once a frame. Update goes from
 * queueing the engine's load list through loading and fade-in to running, and back to queueing
 * when the engine asks for more. It returns 1 when the play scene should leave, with the
 * destination already in GameState's nextScene. Impl owns the managers, while AdvSceneReference
 * holds plain pointers to them.
 */
#include "TZSrc/Adv/AdvScenePlayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/script/AdvScriptPackage.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/AdvResourceLoadManager.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvSoundResourceManager.h"
#include "TZSrc/Adv/AdvStageCast.h"
#include "TZSrc/Adv/AdvStageEffectsAndUI.h"
#include "TZSrc/Adv/AdvStageManagers.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace Scene::Adv {

namespace {

// File buffer slots of the fixed resources.
constexpr int32_t kSlotBGSettings = 606;
constexpr int32_t kSlotObjectSettings = 610;
constexpr int32_t kSlotObjectImages = 611;
constexpr int32_t kSlotDefaultAnimation = 609;
constexpr int32_t kSlotCommonScripts = 612;
constexpr int32_t kSlotChapterScripts = 613;
constexpr int32_t kSlotChapterTexts = 598;
// These three go to LoadImagePackage as fixed slots. 595, 596 and 2787 lie outside the pool's
// range of 1639 to 2150, so they cannot collide with a slot it hands out.
constexpr int32_t kSlotCommonImages = 595;
constexpr int32_t kSlotLanguageImages = 596;
constexpr int32_t kSlotIcons = 2787;

// Paths are built in 128-character buffers: a longer one is reported and not loaded.
constexpr std::size_t kMaxPlayerPath = 127;

// The label the engine starts from; the sub-scene is given to it separately as the jump target.
constexpr const char* kEntryLabel = "EntryMain";
constexpr const char* kEmoteFolder = "adv/effect/emote/";

// The post-effect textures a story scene draws its pictures through.
constexpr int32_t kFirstPostEffect = 25;
// Four textures from 25 on, so numbers 25 to 28.
constexpr int32_t kPostEffectCount = 4;
constexpr int32_t kPostEffectWidth = 1919;
constexpr int32_t kPostEffectHeight = 1079;

// The sounds stopped when a scene (re)loads: (type 4, channels 2 and 11).
constexpr int32_t kStageSoundType = 4;
constexpr int32_t kStageSoundChannels[] = {2, 11};

constexpr const char* kRetryText = "Story_Retry";
constexpr const char* kRetryYes = "GB_Yes";
constexpr const char* kRetryNo = "GB_No";
constexpr const char* kBackToMenuText = "Story_BackToMenu";
constexpr const char* kBackToMenuYes = "Common_Yes";
constexpr const char* kBackToMenuNo = "Common_No";

const char* SlotText(int32_t slot)
{
    // Nothing here shows that the bytes end in a zero, so the readers are given SlotSize along
    // with the pointer.
    return reinterpret_cast<const char*>(FileBufferTable::GetInstance().GetBuffer(uint32_t(slot)));
}

std::size_t SlotSize(int32_t slot)
{
    const int32_t size = FileBufferTable::GetInstance().GetSize(uint32_t(slot));
    // Guards the conversion: a negative size cast to size_t would become a huge length.
    return size > 0 ? std::size_t(size) : 0;
}

template <class Manager>
void ReleaseManager(std::unique_ptr<Manager>& manager)
{
    // An empty pointer is skipped, which lets Impl::Release run more than once.
    if (manager)
        manager->Release();
    manager.reset();
}

} // namespace

// The engine's stage while a scene plays: the scene reference's managers.
class AdvSceneStage final : public AdvStageCast {
};

struct AdvScenePlayer::Impl {
    int32_t state = kIdle;
    // The step within PopupStep; it has a meaning while state is kPopups.
    int32_t subState = 0;
    // True while the back-to-menu question comes from the engine's request during play, false when
    // it follows a declined retry. PopupStep uses it to decide where "no" leads.
    bool returnRequested = false;
    std::unique_ptr<AdvResourceLoadManager> resourceLoadManager;
    std::unique_ptr<game_3DObjectResourceManager> objectResourceManager;
    std::unique_ptr<AdvSoundResourceManager> soundResourceManager;
    std::unique_ptr<AdvBGManager> bgManager;
    std::unique_ptr<AdvCameraControllerManager> cameraManager;
    std::unique_ptr<AdvCharacterManager> characterManager;
    std::unique_ptr<AdvEffectObjectManager> effectManager;
    std::unique_ptr<AdvStageObjectManager> stageObjectManager;
    std::unique_ptr<AdvUIManager> uiManager;
    // Not dropped by Impl::Release; it goes when the closing fade ends or the player is destroyed.
    std::unique_ptr<advlib::AdvPopup> popup;
    // Becomes 1 when the first fade-in begins, not when it ends, and stays so until Prepare. Later
    // load rounds read it to skip the fade.
    int32_t fadedIn = 0;
    AdvSceneStage stage;

    ~Impl() { Release(); }

    void CreateManagers();
    void Release();
    void QueueFile(const std::string& path, int32_t slot);
    void LoadingStep();
    // Like EndedStep and PopupStep, returns 1 when the play scene is to leave and 0 to carry on.
    int32_t RunningStep();
    int32_t EndedStep();
    int32_t PopupStep();
    void OpenQuestion(const char* text, const char* yes, const char* no, int32_t cursor);
    void Draw();
    // The scene is over: the play scene leaves for the game's next scene.
    int32_t Leave();
};

void AdvScenePlayer::Impl::CreateManagers()
{
    // Managers that exist are kept along with what they hold, so calling this again fills in just
    // the missing ones.
    if (!resourceLoadManager)
        resourceLoadManager = std::make_unique<AdvResourceLoadManager>();
    if (!soundResourceManager)
        soundResourceManager = std::make_unique<AdvSoundResourceManager>();
    // Has to exist before the background, character and stage object managers below, which are
    // given its plain pointer.
    if (!objectResourceManager)
        objectResourceManager = std::make_unique<game_3DObjectResourceManager>();
    if (!bgManager) {
        bgManager = std::make_unique<AdvBGManager>();
        bgManager->Init();
        bgManager->SetResourceManager(objectResourceManager.get());
    }
    if (!cameraManager) {
        cameraManager = std::make_unique<AdvCameraControllerManager>();
        cameraManager->Init();
    }
    if (!characterManager) {
        characterManager = std::make_unique<AdvCharacterManager>();
        characterManager->Init();
        characterManager->SetResourceManager(objectResourceManager.get());
    }
    if (!effectManager) {
        effectManager = std::make_unique<AdvEffectObjectManager>();
        effectManager->Init();
    }
    if (!stageObjectManager) {
        stageObjectManager = std::make_unique<AdvStageObjectManager>();
        stageObjectManager->Init();
        stageObjectManager->SetResourceManager(objectResourceManager.get());
    }
    if (!uiManager) {
        uiManager = std::make_unique<AdvUIManager>();
        uiManager->Init();
    }
    // Set on each call, whether or not a manager was new, because Release clears the reference.
    // The loaders and the stage find the managers through it.
    AdvSceneReference& ref = AdvSceneReference::GetInstance();
    ref.resourceLoadManager = resourceLoadManager.get();
    ref.soundResourceManager = soundResourceManager.get();
    ref.objectResourceManager = objectResourceManager.get();
    ref.bgManager = bgManager.get();
    ref.cameraManager = cameraManager.get();
    ref.characterManager = characterManager.get();
    ref.effectManager = effectManager.get();
    ref.stageObjectManager = stageObjectManager.get();
    ref.uiManager = uiManager.get();
    advlib::SetAdvStage(&stage);
}

void AdvScenePlayer::Impl::Release()
{
    // Unset only if it is still this player's stage, so a stage installed by another owner stays
    // in place.
    if (advlib::GetAdvStage() == &stage)
        advlib::SetAdvStage(nullptr);
    // Cleared before the managers are destroyed, so that nothing can look up a pointer to one that
    // is gone.
    AdvSceneReference::GetInstance().Clear();
    // The engine goes while the managers are still alive.
    if (advlib::GetAdvEngine() != nullptr)
        advlib::DestroyAdvEngine();
    resourceLoadManager.reset();
    soundResourceManager.reset();
    if (objectResourceManager)
        objectResourceManager->ReleaseAll();
    objectResourceManager.reset();
    ReleaseManager(bgManager);
    ReleaseManager(cameraManager);
    ReleaseManager(characterManager);
    ReleaseManager(effectManager);
    ReleaseManager(stageObjectManager);
    ReleaseManager(uiManager);
}

void AdvScenePlayer::Impl::QueueFile(const std::string& path, int32_t slot)
{
    // A path over 127 characters is reported and its slot is left unfilled; Start copes with
    // missing scripts and texts.
    if (AdvPathFits(path, kMaxPlayerPath))
        resourceLoadManager->AddFile(path.c_str(), slot);
}

void AdvScenePlayer::Impl::LoadingStep()
{
    // The engine's own list has to be finished before the stage object manager is asked what else
    // it needs.
    if (resourceLoadManager->IsLoading())
        return;
    std::vector<AdvStageObjectSetting> needed;
    // A second round: placements read in the first one can call for models and sprites. Whatever
    // is queued here sends the step back to waiting, and the question is asked again when the
    // queue is idle. A pack that cannot be queued does not hold the scene up, as only IsLoading
    // decides.
    stageObjectManager->GetNeededModels(&needed);
    for (const AdvStageObjectSetting& setting : needed)
        resourceLoadManager->LoadModel(setting);
    stageObjectManager->GetNeededSprites(&needed);
    for (const AdvStageObjectSetting& setting : needed)
        resourceLoadManager->LoadSprite(setting);
    if (resourceLoadManager->IsLoading())
        return;

    // Runs once per load round, since each way out below this point changes the state. The
    // previous stage is cleared here, after the new files are in but before they are registered.
    bgManager->ReleaseCurrentBG();
    stageObjectManager->ClearObjects();
    characterManager->RemoveAllCharacters();
    effectManager->StopAll();
    cameraManager->Reset();
    uiManager->HideTitle();
    StopBgm();
    for (int32_t channel : kStageSoundChannels)
        StopSound(kStageSoundType, channel);

    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    const int32_t keep = 0;
    engine->Reset(&keep);
    // Two separate variables so that both calls run; joined directly with ||, registered
    // backgrounds would keep the stage objects from being registered.
    const bool backgrounds = bgManager->RegisterResources();
    const bool objects = stageObjectManager->RegisterResources();
    if (backgrounds || objects) {
        // The models built their geometry into the vertex buffers as they were registered:
        // it is kept for the scene (each frame's end rewinds only to this mark) and sent to
        // the device. Thrown away, the background drew whatever the next frame's sprites
        // wrote in its place.
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
    }
    // The sound loaders have stored their slots by now, so the sound manager can take up what was
    // read.
    soundResourceManager->Commit();

    // Loads asked for in the middle of a scene: the picture is already up, so play resumes without
    // a fade.
    if (fadedIn == 1) {
        state = kRunning;
        return;
    }
    // Before the first fade-in the engine takes one step. If that step already asks for more
    // resources, the state goes back to queueing and the fade waits until a round ends without a
    // new request.
    engine->Update();
    if (engine->GetState() == advlib::CAdvEngine::kStateLoadRequested) {
        state = kQueueLoads;
        return;
    }
    fadedIn = 1;
    std::fprintf(stderr, "story: fade-in\n");
    FadeAllBgmVolume(100, 0);
    FadeInAll(kFadeFrames);
    state = kFadingIn;
}

int32_t AdvScenePlayer::Impl::Leave()
{
    // The caller must have set nextScene before this; the 1 travels up through Update as the
    // signal to leave.
    std::fprintf(stderr, "story: scene ended, next scene %d\n", GetGameState()->nextScene);
    return 1;
}

int32_t AdvScenePlayer::Impl::EndedStep()
{
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    GameState* game = GetGameState();
    // A waiting story scene comes before retry, next scene and menu, and is played by entering the
    // play scene again.
    if (queue.PopPendingScene()) {
        game->nextScene = kSceneAdvPlay;
        return Leave();
    }
    // TakeLossLimit is called only when the skip offer is not suppressed. If it then returns true,
    // this block is passed over and the skip question below opens; otherwise the scene's
    // transition is carried out.
    if (queue.IsSkipOfferSuppressed() || !queue.TakeLossLimit()) {
        if (queue.transition == CPlaySceneQueue::kTransitionRetry) {
            // From the next frame PopupStep runs instead of RunningStep, so the ended engine is no
            // longer updated.
            state = kPopups;
            subState = kNewPopup;
            return 0;
        }
        // Ids from kNoNextScene upwards mean that no next scene was set.
        if (queue.transition == CPlaySceneQueue::kTransitionNextScene && queue.nextSceneId < CPlaySceneQueue::kNoNextScene) {
            FadeOutInstant();
            game->nextScene = queue.nextSceneId;
            // The id has already been copied to the game state. Resetting the queue to the story
            // menu means that the coming play, unless something sets another scene, ends in the
            // menu rather than leading to itself again.
            if (queue.nextSceneId == kSceneAdvPlay)
                queue.SetNextScene(kSceneAdvMenu);
            return Leave();
        }
        // Neither a next scene nor a known transition: said once, and the story menu
        // follows rather than the ended engine running (or the report repeating) for ever.
        if (queue.transition == CPlaySceneQueue::kTransitionNextScene)
            ReportContinueError("story: the scene ended with no next scene set; the story menu follows");
        else
            ReportContinueError("未対応の遷移先設定が指定されています。TransitionType[%d]", queue.transition);
        FadeOutInstant();
        game->nextScene = kSceneAdvMenu;
        return Leave();
    }
    // The scene stays: 0 keeps the running state while the engine shows its confirmation.
    advlib::GetAdvEngine()->OpenSkipToWinConfirm(0);
    return 0;
}

int32_t AdvScenePlayer::Impl::RunningStep()
{
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    engine->Update();
    // Read after the update, so a request the engine makes in this frame is acted on in this
    // frame.
    const int32_t s = engine->GetState();
    // During the skip states the camera is disabled and the other managers stop updating, though
    // Update still draws them.
    const bool active = s != advlib::CAdvEngine::kStateSkipFadeOut && s != advlib::CAdvEngine::kStateSkipDone;
    cameraManager->SetEnabled(active);
    cameraManager->Update();
    if (active) {
        bgManager->Update();
        stageObjectManager->Update();
        characterManager->Update();
        effectManager->Update();
        uiManager->Update();
    }
    switch (s) {
    case advlib::CAdvEngine::kStateLoadRequested: state = kQueueLoads; return 0;
    case advlib::CAdvEngine::kStateBackToMenuRequested:
        // The question is opened right here, so the sub-state starts at the waiting step
        // kBackToMenu and passes over the retry steps.
        state = kPopups;
        subState = kBackToMenu;
        returnRequested = true;
        popup = advlib::GetAdvGameServices().CreatePopup(advlib::AdvGameServices::kPopupYesNo);
        OpenQuestion(kBackToMenuText, kBackToMenuYes, kBackToMenuNo, 0);
        return 0;
    case advlib::CAdvEngine::kStateEnded: return EndedStep();
    default: return 0;
    }
}

void AdvScenePlayer::Impl::OpenQuestion(const char* text, const char* yes, const char* no, int32_t cursor)
{
    // Reuses the popup if there is one, so the retry and back-to-menu questions can follow each
    // other in the same object.
    if (!popup)
        popup = advlib::GetAdvGameServices().CreatePopup(advlib::AdvGameServices::kPopupYesNo);
    popup->SetMessage(text, yes, no);
    popup->SetInitialCursor(cursor);
    popup->Open();
}

int32_t AdvScenePlayer::Impl::PopupStep()
{
    GameState* game = GetGameState();
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    // Takes one step per call. Retry "yes" goes to the fade-out; "no" leads to the back-to-menu
    // question, and "no" there leads back to retry. After an ended scene the two questions
    // alternate until one is answered yes.
    switch (subState) {
    case kNewPopup:
        popup = advlib::GetAdvGameServices().CreatePopup(advlib::AdvGameServices::kPopupYesNo);
        subState = kOpenRetry;
        return 0;
    case kOpenRetry:
        OpenQuestion(kRetryText, kRetryYes, kRetryNo, 0);
        subState = kRetry;
        return 0;
    case kRetry: {
        popup->Update();
        if (popup->IsOpen())
            return 0;
        // An answer other than 1 counts as no.
        const bool yes = popup->GetAnswer() == 1;
        std::fprintf(stderr, "story: retry question: %s\n", yes ? "yes" : "no");
        if (yes) {
            game->nextScene = kSceneEyecatch;
            // The match is played again from nothing: the branch after it decides by its
            // points alone.
            game->ClearResultCounters();
            subState = kFadeOut;
        } else {
            subState = kOpenBackToMenu;
        }
        return 0;
    }
    case kOpenBackToMenu:
        // The cursor starts at 1 here, but at 0 when the engine raised the same question during
        // play.
        OpenQuestion(kBackToMenuText, kBackToMenuYes, kBackToMenuNo, 1);
        subState = kBackToMenu;
        return 0;
    case kBackToMenu: {
        popup->Update();
        if (popup->IsOpen())
            return 0;
        const bool yes = popup->GetAnswer() == 1;
        std::fprintf(stderr, "story: back-to-menu question: %s\n", yes ? "yes" : "no");
        if (yes) {
            game->nextScene = kSceneAdvMenu;
            subState = kFadeOut;
            // Only leaving in the middle of play marks the record as returned; giving up after a
            // declined retry leaves it unchanged. The record is edited as a copy and has to be
            // written back.
            if (returnRequested) {
                StoryResultRecord record = queue.GetStoryRecord();
                record.returned = 1;
                queue.SetStoryRecord(record);
            }
        } else if (returnRequested) {
            // The player stays in the scene: the state returns to running and the engine is
            // resumed.
            state = kRunning;
            subState = kPopupsDone;
            advlib::GetAdvEngine()->Resume();
        } else {
            subState = kOpenRetry;
        }
        // Cleared after both answers have consulted it, so that a later question following a retry
        // is not taken for the engine's request.
        returnRequested = false;
        return 0;
    }
    case kFadeOut:
        FadeOut(kFadeFrames);
        // nextScene was chosen with the answer; what remains is to wait until the screen is dark.
        subState = kWaitFade;
        return 0;
    case kWaitFade:
        if (!IsFadeFinished())
            return 0;
        // kPopupsDone has no case here, so a further call would return 0 and the signal to leave
        // is given once.
        subState = kPopupsDone;
        popup.reset();
        return Leave();
    default: return 0;
    }
}

void AdvScenePlayer::Impl::Draw()
{
    if (advlib::CAdvEngine* engine = advlib::GetAdvEngine())
        engine->Draw();
    // The engine is tested for null but the managers are not, so Update must not be called before
    // Prepare or after Release. The UI is drawn last.
    bgManager->Draw();
    stageObjectManager->Draw();
    characterManager->Draw();
    effectManager->Draw();
    cameraManager->Draw();
    uiManager->Draw();
}

AdvScenePlayer::AdvScenePlayer() : m_impl(std::make_unique<Impl>()) {}

AdvScenePlayer::~AdvScenePlayer()
{
    // Impl's own destructor releases again, by which time nothing is left to do. The popup is
    // dropped separately because Release leaves it alone.
    m_impl->Release();
    m_impl->popup.reset();
}

int32_t AdvScenePlayer::Prepare()
{
    // An engine that already exists is kept.
    if (advlib::GetAdvEngine() == nullptr)
        advlib::CreateAdvEngine();
    m_impl->CreateManagers();
    // Makes the first load round of the coming scene end in a fade-in.
    m_impl->fadedIn = 0;
    return 1;
}

int32_t AdvScenePlayer::LoadResources()
{
    Impl& p = *m_impl;
    const CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    // Scripts and texts are chosen by scene, voices also by sub-scene. With scene "ch01",
    // sub-scene "02" and language "en" the paths include "adv/text/en/text_ch01.pac" and
    // "adv/sound/voice/ch01/voice_02.pac".
    const std::string scene = queue.sceneName;
    const std::string sub = queue.subSceneName;
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    p.QueueFile("adv/bgmodel/adv_bg_setting.json", kSlotBGSettings);
    p.QueueFile("adv/stageobject/adv_obj_setting.json", kSlotObjectSettings);
    p.QueueFile("object3D/AllImg.pac", kSlotObjectImages);
    p.QueueFile("adv/character/default_anim_adv.json", kSlotDefaultAnimation);
    // Unlike the fixed files around it, the emote effect takes three slots of the pool.
    p.resourceLoadManager->LoadEmote((std::string(kEmoteFolder) + "anim.json").c_str(),
                                     (std::string(kEmoteFolder) + "emote_img.pac").c_str(),
                                     (std::string(kEmoteFolder) + "emote_pal.pac").c_str());
    p.QueueFile("adv/script/common.pac", kSlotCommonScripts);
    p.QueueFile("adv/script/" + scene + ".pac", kSlotChapterScripts);
    p.QueueFile("adv/text/" + lang + "/text_" + scene + ".pac", kSlotChapterTexts);
    const std::string voices = "adv/sound/voice/" + scene + "/voice_" + sub + ".pac";
    // Stricter than the load manager's own limit: 127 characters here against 255 there.
    if (AdvPathFits(voices, kMaxPlayerPath))
        p.resourceLoadManager->LoadVoicePackage(voices.c_str());
    // LoadImagePackage also records these paths, so a script that later asks for one of them
    // queues nothing.
    for (const auto& [path, slot] : {std::pair<std::string, int32_t>{"adv/image/common/common_ui.pac", kSlotCommonImages},
                                     {"adv/image/common/common_lang_" + lang + ".pac", kSlotLanguageImages},
                                     {"common/icon_a/cmn_icon_a.pac", kSlotIcons}})
        if (AdvPathFits(path, kMaxPlayerPath))
            p.resourceLoadManager->LoadImagePackage(path.c_str(), slot);
    return 1;
}

bool AdvScenePlayer::IsLoaded()
{
    // Polling does the work: without this call the queue would not be advanced before Start.
    m_impl->resourceLoadManager->Update();
    return !m_impl->resourceLoadManager->IsLoading();
}

namespace {

// The message window's story font and texts, from the chapter's text package; without one
// every message of the scene is a missing one and the scene runs on.
void LoadStoryFont(advlib::CAdvEngine& engine)
{
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    // Built as in LoadResources, but nothing is read from it: the bytes are already in the slot
    // and the path goes along as their name.
    const std::string path = "adv/text/" + lang + "/text_" + CPlaySceneQueue::GetInstance().sceneName + ".pac";
    const void* bytes = FileBufferTable::GetInstance().GetBuffer(uint32_t(kSlotChapterTexts));
    QX_CPackage texts;
    std::string why;
    // With no bytes the package is not opened and why stays empty, so the message leaves out the
    // colon.
    if (bytes == nullptr || !texts.Open(bytes, SlotSize(kSlotChapterTexts), path.c_str(), &why)) {
        std::fprintf(stderr, "story: the text package %s is not loaded%s%s: its messages are missing\n", path.c_str(),
                     why.empty() ? "" : ": ", why.c_str());
        return;
    }
    if (advlib::CAdvText* text = engine.GetText())
        text->LoadStoryFont(0, texts, path.c_str());
}

} // namespace

int32_t AdvScenePlayer::Start()
{
    Impl& p = *m_impl;
    // The settings must be in before the first load round, because LoadBG looks a background's
    // files up in them.
    p.bgManager->ReadSettings(SlotText(kSlotBGSettings), SlotSize(kSlotBGSettings));
    p.stageObjectManager->ReadSettings(SlotText(kSlotObjectSettings), SlotSize(kSlotObjectSettings));
    p.stageObjectManager->ReadSharedImages(SlotText(kSlotObjectImages), SlotSize(kSlotObjectImages));
    p.characterManager->LoadCommonActions(SlotText(kSlotDefaultAnimation), SlotSize(kSlotDefaultAnimation));

    const CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    advlib::AdvStartRecord record;
    // The common scripts are added before the chapter's, both into one start record; a slot
    // without a buffer is skipped.
    for (const auto& [slot, name] : {std::pair<int32_t, const char*>{kSlotCommonScripts, "common"},
                                     {kSlotChapterScripts, queue.sceneName}})
        if (buffers.GetBuffer(uint32_t(slot)) != nullptr)
            advlib::AddScriptPackage(buffers.GetBuffer(uint32_t(slot)), SlotSize(slot), name, record);
    record.entryLabel = kEntryLabel;
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    engine->Start(record);
    engine->SetJumpTarget(queue.subSceneName);
    LoadStoryFont(*engine);
    std::fprintf(stderr, "story: play %s/%s\n", queue.sceneName, queue.subSceneName);

    // Without a renderer the textures are not made and the scene starts all the same.
    if (QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance())
        for (int32_t i = 0; i < kPostEffectCount; ++i)
            renderer->CreatePostEffectTexture(kFirstPostEffect + i, kPostEffectWidth, kPostEffectHeight, 32, 1);
    // The engine's load list is taken up by the first Update after this.
    p.state = kQueueLoads;
    p.subState = 0;
    return 1;
}

int32_t AdvScenePlayer::Update()
{
    Impl& p = *m_impl;
    // Advances the load queue in whatever state the player is.
    p.resourceLoadManager->Update();
    int32_t result = 0;
    switch (p.state) {
    case kQueueLoads: {
        const advlib::CAdvEngine* engine = advlib::GetAdvEngine();
        std::fprintf(stderr, "story: loading %d resources for %s\n", engine->GetLoadFileCount(),
                     engine->GetCurrentSceneName());
        // The results are ignored because false is normal here: an image package or character that
        // is already known gives it too.
        for (int32_t i = 0; i < engine->GetLoadFileCount(); ++i)
            p.resourceLoadManager->LoadByType(*engine->GetLoadFile(i));
        // Moves on even if nothing was queued; LoadingStep then finds the queue idle in the next
        // frame.
        p.state = kLoading;
        break;
    }
    case kLoading: p.LoadingStep(); break;
    case kFadingIn:
        // The scene is drawn during the fade, but the engine and the managers are not updated
        // until it ends.
        if (IsFadeFinished())
            p.state = kRunning;
        break;
    case kRunning: result = p.RunningStep(); break;
    case kPopups: result = p.PopupStep(); break;
    default: break;
    }
    // Also runs in the frame that returns 1, so nothing may have released the managers by then.
    p.Draw();
    return result;
}

int32_t AdvScenePlayer::IsFadedIn() const { return m_impl->fadedIn; }

int32_t AdvScenePlayer::Release()
{
    // Prepare has to run again before the player can be used, as the engine and managers are gone
    // after this.
    m_impl->Release();
    return 1;
}

int32_t AdvScenePlayer::GetState() const { return m_impl->state; }
int32_t AdvScenePlayer::GetSubState() const { return m_impl->subState; }
bool AdvScenePlayer::IsReturnRequested() const { return m_impl->returnRequested; }

} // namespace Scene::Adv
