/*
 * Runs one story scene: Start builds the script, text, effect, object, sound and popup parts, and
 * Update and Draw then drive them once per call until Release drops them. A state number steers
 * Update: it waits while loading, handles one skip popup at a time, or fades out and ends. Popup
 * answers lead back to the script, on to another popup, or into CompleteSkip, which writes the
 * outcome to CPlaySceneQueue before the fade. The parts exist whenever running_ is set, so Update
 * and Draw test that flag instead of each pointer. A single global instance is reached through
 * GetAdvEngine.
 */
#include "AdvSrc/AdvLib/adv_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"

namespace advlib {

namespace {

CAdvEngine* g_engine = nullptr;

constexpr int32_t kMainPad = -100;
constexpr const char* kNoFocus = "";
constexpr const char* kYes = "GB_Yes";
constexpr const char* kNo = "GB_No";
constexpr const char* kNoReward = "Story_Skip_NoReward";

// The draw priority of each fade mode.
constexpr uint32_t kFadeLayers[3] = {108, 118, 80};
constexpr uint32_t kFadeBlend = 1;
constexpr uint32_t kFadeFlags = QX_RECT_FILLED | QX_RECT_NO_DEPTH_WRITE | QX_RECT_NO_DEPTH_TEST | QX_RECT_LESS;

// The key-controller buttons of input kinds 4 and 19.
constexpr uint32_t kMenuControllerButtons = 30;
constexpr uint32_t kPlayerSkipButtons = 5;

}  // namespace

CAdvEngine::CAdvEngine()
{
    ResetCamera();
    // Slot 3 is the fade's duration, in the same order that SaveSuspendData writes.
    block_.fadeSlot[3] = AdvScreenFade{}.duration;
    CopyString32(currentScene_, CPlaySceneQueue::GetInstance().subSceneName);
}

CAdvEngine::~CAdvEngine()
{
    Release();
    images_.DeleteAll();
}

void CAdvEngine::ResetCamera()
{
    const float offset[3] = {0.0f, 0.0f, -360.0f};
    const float work[6] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    std::copy(std::begin(offset), std::end(offset), block_.cameraOffset);
    std::copy(std::begin(work), std::end(work), block_.cameraWork);
}

// Refuses to start twice; Release must come first. The engine is left in kStateLoadRequested,
// where Update returns at once, so nothing plays until SetState or a fresh Reset moves it on.
bool CAdvEngine::Start(const AdvStartRecord& record)
{
    if (running_)
        return false;
    AdvGameServices& services = GetAdvGameServices();
    text_ = std::make_unique<CAdvText>();
    script_ = std::make_unique<CAdvScript>(*this);
    effect_ = std::make_unique<CAdvScreenEffect>();
    fade_ = AdvScreenFade{};
    delay_ = std::make_unique<CAdvDelayExecutor>(kAdvDelayCallCount);
    confirmPopup_ = services.CreatePopup(AdvGameServices::kPopupYesNo);
    selectPopup_ = services.CreatePopup(AdvGameServices::kPopupSelection);
    objects_ = std::make_unique<CAdvObjectList>();
    sounds_ = std::make_unique<CAdvSoundObjectList>();
    script_->Load(record);
    text_->Init(record);
    fade_ = AdvScreenFade{};
    effect_->Init();
    running_ = true;
    ResetCamera();
    std::memset(block_.reserved, 0, sizeof block_.reserved);
    jumpTarget_[0] = '\0';
    script_->StartScene(record.entryLabel.c_str(), 1);
    // The list is emptied before the resource scan, so entries of an earlier scene neither use up
    // room nor suppress new ones as duplicates.
    ClearLoadList();
    script_->ScanResources();
    state_ = kStateLoadRequested;
    pending_ = -1;
    return true;
}

// A null or zero keep means a fresh scene: objects, effect and sounds are initialised again and
// the state becomes running. With a nonzero keep those parts and the state stay as they are, while
// the text gets the flag and decides for itself. Sound names, volumes, bloom and delayed calls are
// reset in both cases.
void CAdvEngine::Reset(const int32_t* keep)
{
    const bool fresh = keep == nullptr || *keep == 0;
    if (fresh) {
        if (objects_)
            objects_->Init();
        if (effect_)
            effect_->Init();
        if (sounds_)
            sounds_->Init();
    }
    if (text_)
        text_->Reset(keep);
    block_.bgmName[0] = '\0';
    std::memset(block_.seNames, 0, sizeof block_.seNames);
    block_.seCount = 0;
    block_.bgmVolume = 100;
    block_.seVolume = 100;
    if (fresh)
        state_ = kStateRunning;
    bloomParams[0] = bloomParams[1] = 0.0f;
    bloomStrength = 0.0f;
    if (delay_)
        delay_->ClearAll();
}

void CAdvEngine::Clear()
{
    if (objects_)
        objects_->ClearAll();
    if (sounds_)
        sounds_->Clear();
    if (text_)
        text_->Release();
    images_.DeleteAll();
}

// Clear runs first because it works through the parts that are destroyed just after it. Since
// running_ drops to false, later Update and Draw calls return at once and Start may be called
// again.
void CAdvEngine::Release()
{
    Clear();
    text_.reset();
    script_.reset();
    effect_.reset();
    fade_ = AdvScreenFade{};
    objects_.reset();
    delay_.reset();
    sounds_.reset();
    confirmPopup_.reset();
    selectPopup_.reset();
    running_ = false;
}

void CAdvEngine::SetState(int32_t state, int32_t pending)
{
    state_ = state;
    pending_ = pending;
}

void CAdvEngine::ClearLoadList() { block_.loadCount = 0; }

// Collects each pair of type and name once, with a null name counted as an empty one. The sub name
// is not compared, so a repeat with another sub name keeps the first entry's. When the list is
// full the file is reported and dropped, and the list stays unchanged.
void CAdvEngine::AddLoadFile(int32_t type, const char* name, const char* subName)
{
    if (name == nullptr)
        name = "";
    for (int32_t i = 0; i < block_.loadCount; ++i) {
        const AdvLoadFile& entry = block_.loadList[i];
        if (entry.type == type && std::strcmp(entry.name, name) == 0)
            return;
    }
    if (block_.loadCount >= kAdvLoadFileCount) {
        char text[48];
        std::snprintf(text, sizeof text, "AddLoadFile Over %d", block_.loadCount + 1);
        GetAdvGameServices().ReportGameAssert(text);
        return;
    }
    AdvLoadFile& entry = block_.loadList[block_.loadCount];
    entry = AdvLoadFile{};
    CopyString32(entry.name, name);
    if (subName != nullptr)
        CopyString32(entry.sub, subName);
    entry.type = type;
    ++block_.loadCount;
}

const AdvLoadFile* CAdvEngine::GetLoadFile(int32_t n) const
{
    return n >= 0 && n < block_.loadCount ? &block_.loadList[n] : nullptr;
}

void CAdvEngine::SetJumpTarget(const char* name)
{
    jumpTarget_[0] = '\0';
    CopyString32(jumpTarget_, name);
}

void CAdvEngine::SetCurrentSceneName(const char* name) { CopyString32(currentScene_, name); }

int32_t CAdvEngine::GetRenderTargetHandle(int32_t n)
{
    const int32_t* slot = QXDX_CRenderer::GetInstance()->GetPostEffectSlot(n);
    return slot != nullptr ? *slot : -1;
}

void CAdvEngine::RegisterImage(int32_t valueA, int32_t valueB, const char* name)
{
    CHashNodeFactoryAdvIdx factory;
    auto* node = static_cast<CHashNodeAdvIdx*>(images_.CreateNode(&factory));
    node->key.Set(name);
    node->valueA = valueA;
    node->valueB = valueB;
    images_.Build();
}

// On failure the outputs are left untouched, and either output may be null.
bool CAdvEngine::FindImage(const char* name, int32_t* valueA, int32_t* valueB) const
{
    if (name == nullptr)
        return false;
    int32_t a = -1;
    int32_t b = -1;
    // This name is resolved at each call to the current render target and never looked up among
    // the registered images. It reports true even when there is no such target; valueA is then -1,
    // and valueB is -1 in any case.
    if (std::strcmp(name, "capture") == 0) {
        a = GetRenderTargetHandle(kCaptureCamera);
    } else {
        const CHashKeyC32BYTE key(name);
        const auto* node = static_cast<const CHashNodeAdvIdx*>(images_.Find(&key));
        if (node == nullptr)
            return false;
        a = node->valueA;
        b = node->valueB;
    }
    if (valueA != nullptr)
        *valueA = a;
    if (valueB != nullptr)
        *valueB = b;
    return true;
}

// Maps an input kind to a button test, and answers false for everything while the story option
// menu is open. Several kinds share a button and differ only in their conditions: button 1 serves
// 0 and 1 only with input enabled and the backlog closed, but 22 at any time; button 2 serves 2 at
// any time, but 8 only with the backlog open. A kind without a case is false.
bool CAdvEngine::IsInputKind(int32_t kind)
{
    AdvGameServices& services = GetAdvGameServices();
    if (services.IsStoryOptionMenuOpen())
        return false;
    const bool enabled = text_ != nullptr && text_->inputEnabled;
    const bool backlog = text_ != nullptr && text_->backlogOpen;
    const auto trigger = [&](int32_t button) { return services.IsKeyTrigger(kMainPad, button, kNoFocus); };
    const auto repeat = [&](int32_t button) { return services.IsKeyRepeat(kMainPad, button, kNoFocus); };
    switch (kind) {
    case 0:
    case 1:
        return enabled && !backlog && trigger(1);
    case 22:
        return trigger(1);
    case 2:
        return trigger(2);
    case 4:
        return enabled && services.IsMenuControllerTrigger(kMenuControllerButtons);
    case 5:
        return enabled && trigger(11);
    case 6:
        return enabled && !backlog && trigger(14);
    case 7:
        return enabled && trigger(18);
    case 8:
        return backlog && trigger(2);
    case 10:
    case 32:
        return trigger(5);
    case 11:
        return repeat(7);
    case 12:
        return repeat(8);
    case 13:
        return repeat(10);
    case 14:
        return repeat(9);
    case 17:
        return repeat(15);
    case 18:
        return repeat(16);
    case 19:
        // In skip mode 1 the main player's controller is asked instead of the main pad.
        if (services.GetStorySkipMode() == 1)
            return services.IsMainPlayerControllerTrigger(kPlayerSkipButtons);
        return trigger(5);
    case 26:
        return repeat(21);
    case 27:
        return repeat(22);
    case 30:
        return trigger(3);
    case 31:
        return repeat(2);
    case 33:
        return services.IsKeyPress(kMainPad, 16, kNoFocus);
    default:
        return false;
    }
}

bool CAdvEngine::IsAnyInputKind()
{
    for (int32_t kind = 0; kind < kInputKindCount; ++kind) {
        // Kinds 11 to 14, the repeats of buttons 7 to 10, do not count as input here; the other
        // repeating kinds do.
        if (kind >= 11 && kind <= 14)
            continue;
        if (IsInputKind(kind))
            return true;
    }
    return false;
}

// ---- skip popups -----------------------------------------------------------------------

void CAdvEngine::OpenPopup(AdvPopup& popup, int32_t state, const char* windowName, int32_t cursor)
{
    state_ = state;
    pending_ = -1;
    popup.SetExclusiveName(windowName);
    popup.SetInitialCursor(cursor);
    popup.Open();
    GetAdvGameServices().PushExclusiveName(windowName);
}

void CAdvEngine::OpenQuestion(int32_t state, const char* textId, const char* secondLine, const char* windowName,
                              int32_t cursor)
{
    // Without a popup the state is left alone as well, so the engine does not enter a question
    // that cannot be answered.
    if (!confirmPopup_)
        return;
    confirmPopup_->SetMessage(textId, kYes, kNo);
    if (secondLine != nullptr)
        confirmPopup_->AddText(secondLine);
    OpenPopup(*confirmPopup_, state, windowName, cursor);
}

void CAdvEngine::OpenSkipConfirm()
{
    OpenQuestion(kStateSkipConfirm, "Story_Skip_Confirmation", nullptr, "AdvSkipWindow", 1);
}

void CAdvEngine::OpenSkipToWinConfirm(int32_t cursor)
{
    OpenQuestion(kStateSkipToWinConfirm, "Story_Skip_WinConfirm", kNoReward, "AdvSkipToWinScriptWindow", cursor);
}

void CAdvEngine::OpenSkipSelect()
{
    if (!selectPopup_)
        return;
    AdvPopup& popup = *selectPopup_;
    popup.SetPad(GetAdvGameServices().GetPopupPadNumber());
    popup.ClearItems();
    popup.SetTitle("Story_Skip_Menu");
    popup.AddItem("Story_Skip_Talk", "Story_Skip_TalkText");
    popup.AddItem("Story_Skip_Win", "Story_Skip_WinText");
    popup.AddItem("Story_Skip_Chapter", "Story_Skip_ChapterText");
    popup.AddCancelItem("GB_Close", "Story_Skip_BackScenario");
    OpenPopup(popup, kStateSkipSelect, "AdvSkipSelectWindow", 0);
}

// Starts the game's own fade of picture and sound, not fade_. Update waits in kStateSkipFadeOut
// until that fade has finished, takes kStateSkipDone from pending_, and reaches kStateEnded on the
// following call.
void CAdvEngine::StartSkipFadeOut()
{
    AdvGameServices& services = GetAdvGameServices();
    services.FadeOut(kSkipFadeFrames);
    services.FadeBgmVolume(0, kSkipFadeFrames);
    services.FadeOtherSoundVolumes(0, kSkipFadeFrames);
    state_ = kStateSkipFadeOut;
    pending_ = kStateSkipDone;
}

// True only on the update that finds the popup closed. The name is popped before the caller acts
// on the answer, because the caller may open the next popup and push a new one.
bool CAdvEngine::StepPopup(AdvPopup& popup)
{
    popup.Update();
    if (popup.IsOpen())
        return false;
    GetAdvGameServices().PopExclusiveName();
    return true;
}

void CAdvEngine::BackToScript()
{
    state_ = kStateRunning;
    pending_ = -1;
    // Makes the text wait for the button's release, so the press that closed the popup does not
    // also advance the message.
    if (text_)
        text_->keyReleaseWait = true;
}

void CAdvEngine::UpdateSkipConfirm()
{
    if (!StepPopup(*confirmPopup_))
        return;
    // The flag is copied and cleared before branching, so that a later confirmation opened
    // directly does not return to the selection by mistake.
    const bool fromSelect = confirmFromSelect_;
    confirmFromSelect_ = false;
    if (confirmPopup_->GetAnswer() == 1) {
        StartSkipFadeOut();
    } else if (fromSelect) {
        pending_ = -1;
        OpenSkipSelect();
    } else {
        BackToScript();
    }
}

void CAdvEngine::UpdateSkipSelect()
{
    if (!StepPopup(*selectPopup_))
        return;
    switch (selectPopup_->GetAnswer()) {
    case kSkipTalk:
        confirmFromSelect_ = true;
        OpenSkipConfirm();
        break;
    case kSkipWin:
        OpenSkipToWinConfirm(1);
        break;
    case kSkipChapter:
        OpenQuestion(kStateSkipChapterConfirm, "Story_Skip_ChapterConfirm", kNoReward, "AdvSkipToStoryMenuWindow", 1);
        break;
    default:
        // The close item; a popup that closed without a choice is left the same way.
        BackToScript();
        break;
    }
}

void CAdvEngine::UpdateSkipToWinConfirm()
{
    if (!StepPopup(*confirmPopup_))
        return;
    if (confirmPopup_->GetAnswer() == 1) {
        CompleteSkip(true);
        return;
    }
    pending_ = -1;
    // Declining ends the scene if the loss limit was reached, and otherwise returns to the
    // selection: with two losses the selection opens again, with three the state becomes
    // kStateEnded. The call also takes the pending loss mark.
    if (CPlaySceneQueue::GetInstance().TakeLossLimit())
        state_ = kStateEnded;
    else
        OpenSkipSelect();
}

void CAdvEngine::UpdateSkipChapterConfirm()
{
    if (!StepPopup(*confirmPopup_))
        return;
    if (confirmPopup_->GetAnswer() == 1) {
        CompleteSkip(false);
        return;
    }
    pending_ = -1;
    OpenSkipSelect();
}

// Records the chapter as cleared, returned and skipped, then sets the story menu as the next scene
// and fades out. The record is fetched as a copy, so it has to be written back to take effect.
void CAdvEngine::CompleteSkip(bool winScript)
{
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    StoryResultRecord record = queue.GetStoryRecord();
    record.cleared = 1;
    record.returned = 1;
    record.skipped = 1;
    queue.SetStoryRecord(record);
    // The win scene is pended before the staffroll because pended scenes play in the order they
    // went in. Skipping the last chapter by both routes therefore queues the staffroll, but only
    // the win route puts a scene ahead of it. Starting from an empty list, the two fit its two
    // nodes exactly.
    if (winScript)
        queue.ChooseWinScene(true);
    queue.ClearLossCount();
    if (record.chapterIndex == kLastChapterIndex)
        queue.PushStaffrollScene();
    if (winScript) {
        GetAdvGameServices().SetStoryGuideMenuShown(0);
        GetAdvGameServices().SetStoryChapterSkipEnabled(0);
    }
    queue.SetNextScene(kSceneStoryMenu);
    StartSkipFadeOut();
}

// ---- frame -----------------------------------------------------------------------------

void CAdvEngine::Update()
{
    if (!running_)
        return;
    switch (state_) {
    case kStateIdle:
    case kStateLoadRequested:
        return;
    case kStateSkipFadeOut:
        // The return below keeps script, objects, sounds and text still during the fade-out; only
        // the screen fade goes on stepping.
        if (GetAdvGameServices().IsFadeFinished()) {
            state_ = pending_;
            pending_ = -1;
        }
        StepScreenFade();
        return;
    case kStateSkipDone:
        state_ = kStateEnded;
        pending_ = -1;
        return;
    case kStateSkipConfirm:
        UpdateSkipConfirm();
        break;
    case kStateSkipSelect:
        UpdateSkipSelect();
        break;
    case kStateSkipToWinConfirm:
        UpdateSkipToWinConfirm();
        break;
    case kStateSkipChapterConfirm:
        UpdateSkipChapterConfirm();
        break;
    default:
        break;
    }
    // Popup states arrive here too, so the parts keep updating behind an open popup, and so do
    // states without a case of their own, such as kStateEnded.
    script_->Update();
    objects_->Update();
    effect_->StepFilter();
    sounds_->Update();
    text_->Update();
    delay_->Update();
}

void CAdvEngine::Draw()
{
    if (!running_)
        return;
    objects_->Draw();
    effect_->Draw();
    text_->Draw();
    DrawScreenFade();
}

// Direction 1 counts up to the duration and any other value counts down to 0, so the counter rests
// at either end.
void CAdvEngine::StepScreenFade()
{
    if (fade_.direction == 1) {
        if (fade_.counter < fade_.duration)
            ++fade_.counter;
    } else if (fade_.counter > 0) {
        --fade_.counter;
    }
}

void CAdvEngine::DrawScreenFade() const
{
    if (fade_.mode < 0 || fade_.mode > 2 || fade_.counter < 1)
        return;
    // A duration of 0 is raised to 1 to avoid dividing by zero, and the result is capped at 255 in
    // case the counter exceeds the duration. Counter 15 of 30 gives 127.5, cut to alpha 127; 40 of
    // 30 would give 340 and is held at 255.
    const float duration = float(std::max(fade_.duration, 1));
    const uint32_t alpha = std::min(uint32_t(float(fade_.counter) / duration * 255.0f), 255u);
    RC_Rect rect{};
    rect.layer = kFadeLayers[fade_.mode];
    // Starts 5 units outside the left and top edges and reaches x 1295 and y 795, so no border
    // shows around the fade.
    rect.xy[0] = -5.0f;
    rect.xy[1] = -5.0f;
    rect.size[0] = 1300.0f;
    rect.size[1] = 800.0f;
    // The alpha replaces whatever the fade colour holds in its top byte.
    rect.colour = alpha << 24 | (uint32_t(fade_.colour) & 0xFFFFFFu);
    std::fill(std::begin(rect.cornerColours), std::end(rect.cornerColours), 0xFFFFFFFFu);
    rect.blend = kFadeBlend;
    rect.flags = kFadeFlags;
    DrawRect(rect);
}

// A null block skips only the block; the contexts are filled either way, with default ones when
// there is no script.
void CAdvEngine::SaveSuspendData(AdvSuspendBlock* block, AdvScriptContext (&contexts)[kScriptContextCount]) const
{
    if (block != nullptr) {
        *block = block_;
        // The live fade is kept in fade_, not in block_, so it is laid over the copy. Doing this
        // before the copy would lose it.
        const int32_t words[5] = {fade_.mode, fade_.direction, fade_.colour, fade_.duration, fade_.counter};
        std::copy(std::begin(words), std::end(words), block->fadeSlot);
    }
    if (script_)
        script_->SaveContexts(contexts);
    else
        std::fill(std::begin(contexts), std::end(contexts), AdvScriptContext{});
}

// Does nothing if an engine exists. The constructor takes the scene name from the queue's
// subSceneName, so that name must be set before this call.
void CreateAdvEngine()
{
    if (g_engine == nullptr)
        g_engine = new CAdvEngine;
}

void DestroyAdvEngine()
{
    delete g_engine;
    g_engine = nullptr;
}

// Null before CreateAdvEngine and after DestroyAdvEngine, so callers have to test it, as
// SaveStorySuspend does.
CAdvEngine* GetAdvEngine() { return g_engine; }

}  // namespace advlib
