/*
 * Runs the player-visible save and load dialogue and a silent auto-save as two frame-driven state
 * machines over one record. Start, StartLoad and StartStorySave only set a state; Update does the
 * work, first stepping the background save and skipping the foreground whenever that holds the
 * frame. A foreground state typically shows its screen and stores its service request on its first
 * update, then waits for the request or the player's answer and sets the next state. Requests go
 * through a replaceable service, screens through the UI holder, and both machines share the unsent
 * request fields.
 */
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"

#include <cstdio>
#include <string>

#include "QXLib/Save/SaveStatus.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/System/GAME_StartupTrace.h"

namespace {

constexpr const char* kExclusiveName = "SaveSequence";
// The save record's auto-save option word.
constexpr int32_t kAutoSaveWord = 616;

enum Request : int32_t { kNoRequest = 0, kRequestExists = 1, kRequestSave = 2, kRequestLoad = 3 };

// Story slots the save window may also hand back besides 0..99.
constexpr int32_t kStorySpecialSlots[] = {9998, 9999};
constexpr int32_t kEmptyStorySlot = INT32_MAX;

// Default service: passes each call on to the save-data manager or the game state and holds no
// data itself.
class ManagerService final : public ISaveSequenceService {
public:
    bool IsSaving() override { return M().IsSaving(); }
    int32_t GetResult() override { return M().GetSaveResult(); }
    int32_t RequestExists(int32_t target, int32_t slot) override { return M().RequestExists(target, slot); }
    int32_t RequestSave(int32_t target, int32_t slot) override { return M().BeginSave(target, slot); }
    int32_t RequestLoad(int32_t target, int32_t slot) override { return M().RequestLoad(target, slot); }
    bool IsRecordValid() override { return M().IsSecondCopyValid(); }
    void ApplyLoadedData() override { M().RestoreSecondCopy(); }
    bool IsAutoSaveOn() override { return GetRecordWord(*M().GetSystemData(), kAutoSaveWord) != 0; }
    void DeclineSaving() override
    {
        M().SetRuntimeFlag(true);
        // With this word at 0 IsAutoSaveOn answers false, so RequestAutoSave queues nothing more
        // until the option is set again.
        SetRecordWord(*M().GetSystemData(), kAutoSaveWord, 0);
    }
    bool IsSavingDeclined() override { return M().GetRuntimeFlag(); }
    int32_t GetStorySlotValue(int32_t slot) override { return M().GetStorySlotValue(slot); }
    void StoreStorySlotHeader(int32_t slot) override { M().CopyStoryHeaderToSlot(slot); }
    int32_t GetMainPad() override
    {
        GameState* game = GetGameState();
        return game ? game->GetMainPlayerPad() : 0;
    }

private:
    static CSaveDataManager& M() { return *CSaveDataManager::GetInstance(); }
};

// Both pointers are borrowed: nothing here deletes them, so an installed object must stay alive
// until it is replaced. A null service means the manager; a null story window makes the story flow
// end in kIdle.
ISaveSequenceService* g_service = nullptr;
ISaveSequenceStoryWindow* g_storyWindow = nullptr;

ISaveSequenceService& Service() { return GetSaveSequenceService(); }

struct StateText {
    int32_t state;
    const char* id;
};
// A state missing from this table gets "SVSQ_Null" as its text, so a new state that asks something
// needs a row here.
constexpr StateText kStateTexts[] = {
    {SaveSequenceState::kIdle, "SVSQ_Null"},
    {SaveSequenceState::kChecking, "SVSQ_Checking"},
    {SaveSequenceState::kAskNewDataCreate, "SVSQ_AskNewDataCreate"},
    {SaveSequenceState::kSaving, "SVSQ_SavingMessage"},
    {SaveSequenceState::kAskHddControl, "SVSQ_AskHDDControl"},
    {SaveSequenceState::kSaveDone, "SVSQ_SaveDone"},
    {SaveSequenceState::kAskRetry, "SVSQ_AskRetry"},
    {SaveSequenceState::kAskCancel, "SVSQ_AskCancel"},
    {SaveSequenceState::kLoading, "SVSQ_Loading"},
    {SaveSequenceState::kLoadDone, "SVSQ_LoadDone"},
    {SaveSequenceState::kDataIsBroken, "SVSQ_DataIsBroken"},
    {SaveSequenceState::kGameStart, "SVSQ_AskGameStart2"},
    {SaveSequenceState::kStorySelect, "SVSQ_StorySaveSelect"},
    {SaveSequenceState::kStoryAskSave, "SVSQ_StoryAskSave"},
    {SaveSequenceState::kStorySaving, "SVSQ_StorySaving"},
    {SaveSequenceState::kStorySaveError, "SVSQ_StorySaveError"},
    {SaveSequenceState::kStorySaveErrorCapacity, "SVSQ_StorySaveErrorCapacity"},
    {SaveSequenceState::kStoryHddControl, "SVSQ_StorySaveHDDControl"},
};

// What the player is shown, for the start-up trace: the screen's kind and its text (a wait
// popup's extra line, else its message).
void TraceScreen(const SaveSequenceRequest& request)
{
    static const char* const kKinds[] = {"none", "wait", "yesno", "select", "notice", "saving"};
    const char* kind = request.kind >= 0 && request.kind <= SaveSequenceRequest::kSaving ? kKinds[request.kind] : "?";
    // The kChecking wait has an empty message and its text in item 0, which gives the line "save
    // sequence: wait SVSQ_Checking".
    const char* text = request.kind == SaveSequenceRequest::kWait && request.itemCount > 0 ? request.items[0].text
                                                                                            : request.message;
    std::string line = std::string("save sequence: ") + kind;
    if (*text)
        line += std::string(" ") + text;
    GAME_StartupTrace(line.c_str());
}

} // namespace

void SetSaveSequenceService(ISaveSequenceService* service) { g_service = service; }

ISaveSequenceService& GetSaveSequenceService()
{
    static ManagerService manager;
    return g_service ? *g_service : manager;
}

void SetSaveSequenceStoryWindow(ISaveSequenceStoryWindow* window) { g_storyWindow = window; }

const char* SaveSequenceState::TextIdOf(int32_t s)
{
    for (const StateText& row : kStateTexts)
        if (row.state == s)
            return row.id;
    return "SVSQ_Null";
}

SaveSequenceState& SaveSequenceState::GetInstance()
{
    static SaveSequenceState instance;
    return instance;
}

void SaveSequenceState::ResetForTests()
{
    SaveSequenceState& s = GetInstance();
    // The fields are cleared directly instead of through SetState, so the exclusive name must be
    // given back here, and only if a running state held it.
    if (s.state != kIdle)
        RemoveUIExclusiveName(kExclusiveName);
    s.ui.Reset();
    s.state = s.previousState = s.seenState = s.returnState = kIdle;
    s.frameCounter = s.loadMode = s.storySlot = 0;
    s.pendingSaves = 0;
    s.backgroundPhase = s.previousBackgroundPhase = 0;
    s.unsentRequest = kNoRequest;
    s.unsentTarget = 0;
    s.unsentSlot = -1;
}

void SaveSequenceState::RequestAutoSave()
{
    if (Service().IsAutoSaveOn())
        pendingSaves |= kPendingSystemData;
}

void SaveSequenceState::Start()
{
    returnState = kIdle;
    // loadMode decides where kChecking goes once the file is found: 0 to kSaving, 1 to kLoading. A
    // missing file leads to kAskNewDataCreate in both modes.
    loadMode = 0;
    SetState(kChecking);
}

void SaveSequenceState::StartLoad()
{
    returnState = kIdle;
    loadMode = 1;
    SetState(kChecking);
}

void SaveSequenceState::StartStorySave() { SetState(kStorySelect); }

void SaveSequenceState::SetState(int32_t newState)
{
    // newState is a copy, which lets callers pass previousState or returnState although both may
    // be overwritten below.
    const int32_t old = state;
    previousState = state;
    state = newState;
    // Update adds 1 at its end, so a state set from inside Update has a counter of 1 on its entry
    // update.
    frameCounter = 0;
    // The name is pushed only on leaving kIdle, so moving between running states keeps one push
    // for the one pop on the way back.
    if (newState != kIdle && old == kIdle) {
        UIExclusiveName name;
        std::snprintf(name.name, sizeof name.name, "%s", kExclusiveName);
        PushUIExclusiveName(name);
    }
    if (newState == kIdle) {
        returnState = kIdle;
        ui.Reset();
        PopUIExclusiveName();
    }
}

namespace {

// Records the request of a state's entry and makes it at once.
void Issue(SaveSequenceState& s, int32_t request, int32_t target, int32_t slot)
{
    // Only stores the request; the RequestFinished call further down in the same update makes the
    // first attempt.
    s.unsentRequest = request;
    s.unsentTarget = target;
    s.unsentSlot = slot;
}

// True once the entry's request was accepted and has finished: an unsent request is tried
// again (the service refuses while another runs), and a running one is waited for.
bool RequestFinished(SaveSequenceState& s)
{
    // GetResult is to be read only after this function returns true; before that the request may
    // not even have been accepted.
    if (s.unsentRequest != kNoRequest) {
        ISaveSequenceService& service = Service();
        int32_t accepted = 0;
        switch (s.unsentRequest) {
        case kRequestExists: accepted = service.RequestExists(s.unsentTarget, s.unsentSlot); break;
        case kRequestSave: accepted = service.RequestSave(s.unsentTarget, s.unsentSlot); break;
        case kRequestLoad: accepted = service.RequestLoad(s.unsentTarget, s.unsentSlot); break;
        default: break;
        }
        if (!accepted)
            return false;
        s.unsentRequest = kNoRequest;
    }
    return !Service().IsSaving();
}

// The save service refuses a damaged file with statuses of its own (wrong size, magic,
// version or checksum); to the player it is the same broken file as a record that fails
// its check, and the load must not wait for a status that never comes.
bool IsDamagedFileStatus(int32_t status)
{
    return status == SaveStatus::kWrongSize || status == SaveStatus::kWrongMagic ||
           status == SaveStatus::kBadVersion || status == SaveStatus::kBadCheckSum;
}

bool IsStorySlotKept(int32_t slot)
{
    if (slot >= 0 && slot <= 99)
        return true;
    for (int32_t special : kStorySpecialSlots)
        if (slot == special)
            return true;
    return false;
}

} // namespace

bool SaveSequenceState::UpdateBackgroundSave()
{
    // Shifting the phase before the switch makes `entry` true just on the first call in a phase,
    // which keeps Issue from being repeated while the request runs.
    const int32_t held = previousBackgroundPhase;
    previousBackgroundPhase = backgroundPhase;
    const bool entry = backgroundPhase != held;
    // With the file present and the write done the phases run 0, 1, 2, 3, 1, 0; a missing file
    // goes 2, 6, 1 and a failed write 3, 6, 1.
    switch (backgroundPhase) {
    case 0:
        if (state == kIdle && pendingSaves != 0) {
            backgroundPhase = 1;
            return true;
        }
        return false;
    case 1:
        backgroundPhase = (pendingSaves & kPendingSystemData) ? 2 : 0;
        return true;
    case 2:
        if (entry)
            Issue(*this, kRequestExists, kTargetSystem, -1);
        if (!RequestFinished(*this))
            return true;
        if (Service().GetResult() == kStatusPresent) {
            backgroundPhase = 3;
        } else {
            // The auto-save never creates the file: the request is dropped and the player sees the
            // slide message.
            pendingSaves &= ~kPendingSystemData;
            backgroundPhase = 6;
        }
        return true;
    case 3:
        if (entry) {
            Issue(*this, kRequestSave, kTargetSystem, -1);
            // Cleared when the write is issued, not when it ends, so an auto-save asked for during
            // the write sets the bit again and phase 1 runs another round. A failed write is not
            // repeated by itself.
            pendingSaves &= ~kPendingSystemData;
        }
        if (!RequestFinished(*this))
            return true;
        backgroundPhase = Service().GetResult() == kStatusDone ? 1 : 6;
        return true;
    case 6:
        RequestSlideMessage("BGSave_Error_Slide");
        backgroundPhase = 1;
        return true;
    default:
        backgroundPhase = 0;
        return true;
    }
}

void SaveSequenceState::Update()
{
    // While the background save holds the frame, seenState, frameCounter and the popup's answer
    // stay as they are, so a sequence started meanwhile gets its entry update later.
    if (UpdateBackgroundSave())
        return;
    const int32_t s = state;
    // The switch runs on the copy `s`, so a state set inside it takes effect on the next update,
    // where differing from the last state seen triggers its entry actions once.
    const bool entry = s != seenState;
    seenState = state;

    ISaveSequenceService& service = Service();
    SaveSequenceRequest question;
    question.MakeYesNo(TextIdOf(state), "MSGW_OK", "MSGW_NG");
    question.ownerValue = service.GetMainPad();
    CopySaveSequenceText(question.ownerName, kExclusiveName);
    const auto show = [&](SaveSequenceRequest request) {
        request.ownerValue = question.ownerValue;
        CopySaveSequenceText(request.ownerName, kExclusiveName);
        // A wait over a shown wait keeps its popup (only its texts change).
        if (request.kind != SaveSequenceRequest::kWait)
            ui.Reset();
        TraceScreen(request);
        ui.Show(request);
    };
    // Read after the entry actions, which reset the holder: a new screen has no answer yet.
    const auto answer = [this] { return ui.GetAnswer(); };

    switch (s) {
    case kChecking:
        if (entry) {
            SaveSequenceRequest wait;
            wait.MakeWait("Common_Process", "", TextIdOf(kChecking));
            show(wait);
            Issue(*this, kRequestExists, kTargetSystem, -1);
        }
        if (!RequestFinished(*this))
            break;
        if (service.GetResult() == kStatusAbsent)
            SetState(kAskNewDataCreate);
        else if (service.GetResult() == kStatusPresent)
            SetState(loadMode ? kLoading : kSaving);
        break;
    case kAskNewDataCreate:
        if (entry) {
            SaveSequenceRequest notice;
            notice.MakeNotice(TextIdOf(kAskNewDataCreate), "MSGW_OK");
            show(notice);
        }
        if (answer() == 1)
            SetState(kSaving);
        break;
    case kSaving:
        if (entry) {
            SaveSequenceRequest saving;
            saving.MakeSaving();
            show(saving);
            Issue(*this, kRequestSave, kTargetSystem, -1);
        }
        // RequestFinished must stay the first operand: it sends the request, and behind the frame
        // test the write would start only after the minimum time. Entered from another state, the
        // counter is 1 on the entry update, so the earliest exit is the 61st.
        if (!RequestFinished(*this) || frameCounter <= kMinSavingFrames)
            break;
        switch (service.GetResult()) {
        case kStatusNoSpace: SetState(kAskHddControl); break;
        case kStatusWriteFailed: SetState(kAskRetry); break;
        case kStatusDone: SetState(kSaveDone); break;
        default: break;
        }
        break;
    // In all three, OK (1) goes on to write the system data and NG (2) asks whether to give up.
    case kAskHddControl:
    case kAskRetry:
    case kDataIsBroken:
        if (entry)
            show(question);
        if (answer() == 1)
            SetState(kSaving);
        else if (answer() == 2)
            SetState(kAskCancel);
        break;
    case kSaveDone:
    case kLoadDone:
        if (entry) {
            ui.Reset();
            GAME_StartupTrace(s == kSaveDone ? "save sequence: saved" : "save sequence: loaded");
        }
        // returnState is kIdle after a normal start and kGameStart after a load that found damaged
        // data; the latter reaches kIdle one update later.
        SetState(returnState);
        break;
    case kAskCancel:
        if (entry)
            show(question);
        if (answer() == 1) {
            service.DeclineSaving();
            SetState(returnState);
        } else if (answer() == 2) {
            SetState(previousState);
        }
        break;
    case kLoading:
        if (entry) {
            SaveSequenceRequest wait;
            wait.MakeWait("Common_Process", "", TextIdOf(kLoading));
            show(wait);
            Issue(*this, kRequestLoad, kTargetSystem, -1);
        }
        if (!RequestFinished(*this))
            break;
        if (service.GetResult() == kStatusDone && service.IsRecordValid()) {
            service.ApplyLoadedData();
            SetState(kLoadDone);
        } else if (service.GetResult() == kStatusDone || IsDamagedFileStatus(service.GetResult())) {
            SetState(kDataIsBroken);
            // SetState clears returnState only for kIdle, so this value lasts until kSaveDone or
            // kAskCancel uses it.
            returnState = kGameStart;
        } else if (service.GetResult() == kStatusReadFailed) {
            SetState(kDataIsBroken);
        }
        break;
    case kGameStart:
        ui.Reset();
        SetState(kIdle);
        break;
    case kStorySelect:
        if (entry) {
            storySlot = -1;
            if (g_storyWindow)
                g_storyWindow->Open();
        }
        // Without a window this falls through in the entry update, the slot is -1 and the flow
        // ends in kIdle.
        if (g_storyWindow && g_storyWindow->IsOpen())
            break;
        storySlot = g_storyWindow ? g_storyWindow->GetChosenSlot() : -1;
        if (storySlot < 0)
            SetState(kIdle);
        else if (service.GetStorySlotValue(storySlot) == kEmptyStorySlot)
            SetState(kStorySaving);
        else
            SetState(kStoryAskSave);
        break;
    case kStoryAskSave:
        if (entry)
            show(question);
        if (answer() == 1)
            SetState(kStorySaving);
        else if (answer() == 2)
            SetState(previousState);
        break;
    case kStorySaving:
        if (entry) {
            // Settled before the request, since the same slot is used for the header later: 57 and
            // 9998 stay, 100 becomes 0.
            if (!IsStorySlotKept(storySlot))
                storySlot = 0;
            SaveSequenceRequest saving;
            saving.MakeSaving();
            show(saving);
            Issue(*this, kRequestSave, kTargetStory, storySlot);
        }
        if (!RequestFinished(*this) || frameCounter <= kMinSavingFrames)
            break;
        switch (service.GetResult()) {
        case kStatusNoSpace: SetState(kStorySaveErrorCapacity); break;
        case kStatusWriteFailed: SetState(kStorySaveError); break;
        case kStatusDone:
            // The header is stored first because the pass through kChecking with loadMode 0 then
            // goes on to write the system data as well.
            service.StoreStorySlotHeader(storySlot);
            returnState = kIdle;
            loadMode = 0;
            SetState(kChecking);
            break;
        default: break;
        }
        break;
    case kStorySaveError:
        if (entry)
            show(question);
        if (answer() == 1 || answer() == 2)
            SetState(kStorySelect);
        break;
    case kStorySaveErrorCapacity:
        if (entry)
            show(question);
        // There is no storage manager to hand the player to: OK ends the flow as NG does.
        if (answer() == 1 || answer() == 2)
            SetState(kIdle);
        break;
    case kStoryHddControl:
        SetState(kIdle);
        break;
    default:
        break;
    }

    // Polling comes last, so an answer given now is acted on in the next update; going to kIdle
    // has already emptied the holder.
    if (state != kIdle)
        ui.Poll();
    ++frameCounter;
}
