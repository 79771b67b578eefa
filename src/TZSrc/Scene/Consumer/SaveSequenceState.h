#pragma once
// The save sequence: the game-side process that loads the system data at boot, writes it
// and the story files later, and shows the player what happens. Two machines share one
// record: the foreground sequence (numbered states, one screen at a time through the UI
// holder, waiting for answers) and the background save (writes the system data silently
// after an auto-save request; a failure shows only the slide message "BGSave_Error_Slide").
// The consumer layer's update runs SaveSequenceState::Update once a frame.
//
// Every request to the save service is made on a state's entry and repeated on each
// following update until the service accepts it (it refuses while another request runs);
// only then is its status read.
#include <cstdint>

#include "TZSrc/Scene/Consumer/SaveSequenceUI.h"

// What the sequence asks of the save service and the saved record.
class ISaveSequenceService {
public:
    virtual ~ISaveSequenceService() = default;
    virtual bool IsSaving() = 0;
    virtual int32_t GetResult() = 0;
    // Each answers non-zero when accepted, 0 when refused (another request runs).
    virtual int32_t RequestExists(int32_t target, int32_t slot) = 0;
    virtual int32_t RequestSave(int32_t target, int32_t slot) = 0;   // copies the live record first
    virtual int32_t RequestLoad(int32_t target, int32_t slot) = 0;
    // The loaded copy: its validity, and taking it over as the live record.
    virtual bool IsRecordValid() = 0;
    virtual void ApplyLoadedData() = 0;
    virtual bool IsAutoSaveOn() = 0;
    // Giving up: the saving-declined flag set and the auto-save option off.
    virtual void DeclineSaving() = 0;
    virtual bool IsSavingDeclined() = 0;
    virtual int32_t GetStorySlotValue(int32_t slot) = 0;
    virtual void StoreStorySlotHeader(int32_t slot) = 0;
    virtual int32_t GetMainPad() = 0;
};

// The story save window the story save flow opens; none is built yet.
class ISaveSequenceStoryWindow {
public:
    virtual ~ISaveSequenceStoryWindow() = default;
    virtual void Open() = 0;
    virtual bool IsOpen() = 0;
    virtual int32_t GetChosenSlot() = 0;   // below 0: cancelled
};

struct SaveSequenceState {
    enum State : int32_t {
        kIdle = 0, kChecking = 1, kAskNewDataCreate = 4, kSaving = 6, kAskHddControl = 9, kSaveDone = 10,
        kAskRetry = 11, kAskCancel = 14, kLoading = 15, kLoadDone = 16, kDataIsBroken = 20, kGameStart = 25,
        kStorySelect = 62, kStoryAskSave = 63, kStorySaving = 66, kStorySaveError = 68,
        kStorySaveErrorCapacity = 69, kStoryHddControl = 70,
    };
    // Service targets and statuses.
    static constexpr int32_t kTargetSystem = 0;
    static constexpr int32_t kTargetStory = 3;
    static constexpr int32_t kStatusDone = 0;
    static constexpr int32_t kStatusReadFailed = 104;
    static constexpr int32_t kStatusWriteFailed = 105;
    static constexpr int32_t kStatusNoSpace = 106;
    static constexpr int32_t kStatusAbsent = 109;
    static constexpr int32_t kStatusPresent = 110;
    // The saving indicator stays up while frameCounter <= 60.
    static constexpr int32_t kMinSavingFrames = 60;
    static constexpr uint32_t kPendingSystemData = 1;

    int32_t state = kIdle;
    int32_t previousState = kIdle;
    int32_t seenState = kIdle;
    int32_t returnState = kIdle;
    int32_t frameCounter = 0;
    int32_t loadMode = 0;
    int32_t storySlot = 0;
    SaveSequenceUIHolder ui;
    uint32_t pendingSaves = 0;
    int32_t backgroundPhase = 0;
    int32_t previousBackgroundPhase = 0;
    // The request made on entry and not yet accepted (0: none).
    int32_t unsentRequest = 0;
    int32_t unsentTarget = 0;
    int32_t unsentSlot = -1;

    static SaveSequenceState& GetInstance();
    // Back to a new record (tests); the exclusive name it held is removed.
    static void ResetForTests();

    bool IsRunning() const { return state != kIdle; }
    bool IsBusy() const { return pendingSaves != 0 || backgroundPhase != 0; }
    void RequestAutoSave();
    void Start();
    void StartLoad();
    void StartStorySave();
    void SetState(int32_t newState);
    void Update();
    // The background save's step: true while it holds the frame.
    bool UpdateBackgroundSave();

    // The text id of a state ("SVSQ_Null" for any state without one).
    static const char* TextIdOf(int32_t state);
};

// The service the sequence talks to: the save-data manager unless another is installed
// (tests install fakes; null restores the manager).
void SetSaveSequenceService(ISaveSequenceService* service);
ISaveSequenceService& GetSaveSequenceService();
void SetSaveSequenceStoryWindow(ISaveSequenceStoryWindow* window);
