#pragma once
// The online battle work: per-player-slot records for online matches, the online version,
// and the step that reloads the language-dependent resident data (the narration bank and
// the legacy layer's resident package) when the language, the voice option or the
// matching options changed.
#include <cstdint>

#include "QXLib/Online/OnlineRecordServices.h"

// What the refresh step needs of the sound, file and legacy layers. The default host uses
// the sound front end, the file request ring, the save record and the consumer layer's
// resident image set; the texture-list levels and the error popup answer as if finished
// until their layers install a host that does more.
class IBattleWorkRefreshHost {
public:
    virtual ~IBattleWorkRefreshHost() = default;
    virtual void UpdateDerivedOption() = 0;
    // The voice option the loaded narration bank was made for, and the save record's.
    virtual int32_t GetLoadedVoiceOption() = 0;
    virtual int32_t GetVoiceOption() = 0;
    // The save record's game language, and the language the resident data was loaded for.
    virtual int32_t GetLanguage() = 0;
    virtual int32_t GetResidentLanguage() = 0;
    virtual void ReleaseNarrationBank() = 0;
    // Queues the read of the narration bank named by the voice option; its request id.
    virtual bool QueueNarrationBank(int32_t* request) = 0;
    virtual void ResetResidentLoad() = 0;
    virtual void StepTextureLevel() = 0;
    virtual void LoadResidentData() = 0;
    virtual bool IsResidentLoadFinished() = 0;
    // Finished, whatever the outcome (a request id below 0 counts as finished).
    virtual bool IsFileRequestDone(int32_t request) = 0;
    // Finished and failed: a missing file, or a short or failed read.
    virtual bool IsFileRequestFailed(int32_t request) = 0;
    // Gives a finished request's slot back to the file request ring.
    virtual void ReleaseFileRequest(int32_t request) = 0;
    virtual bool HasFileError() = 0;
    virtual void OpenErrorPopup() = 0;
    virtual bool IsErrorPopupClosed() = 0;
    virtual void CloseErrorPopup() = 0;
    virtual void ClearFileRequests() = 0;
    virtual void RegisterResidentImages() = 0;
    // Sets the narration bank up from what was read (the sound front end's follow-up).
    virtual void FinishNarrationBank() = 0;
};

class NetworkBattleWork final : public INetworkBattleWorkInfo {
public:
    enum RefreshState : int32_t {
        kRefreshCompare = 0,
        kRefreshLoading = 1,
        kRefreshDone = 2,
        kRefreshErrorPopup = 3,
        kRefreshReloading = 4,
    };
    static constexpr int kRecordCount = 10;
    static constexpr int32_t kDefaultCount = 6;

    // A player slot's record. Nothing in the platform layer reads its fields; the record
    // reset gives every record these values.
    struct SlotRecord {
        struct Entry {
            int32_t first; // 7
            uint8_t rest[28];
        };
        int32_t word0;
        uint8_t block0[288];
        int32_t two;
        int32_t zeros0[2];
        uint8_t block1[112];
        int32_t three;
        int32_t word1;
        Entry entries[128];
        int32_t word2;
        int32_t ones0[9];
        int32_t zeros1[384];
        int32_t ones1[3];
        int32_t word3;
    };

    static NetworkBattleWork& GetInstance();
    // Installs the battle work where the save record asks for the environment entries.
    static void InstallRecordServices();
    // nullptr restores the default host. The caller keeps ownership.
    static void SetRefreshHost(IBattleWorkRefreshHost* host);

    // Default count and online version 6; the template over record 0; records 1 to 9 reset.
    void Initialize();
    static void ResetRecord(SlotRecord& record);

    int32_t GetDefaultCount() override { return m_defaultCount; }
    int32_t GetOnlineVersion() const { return m_onlineVersion; }
    // The area word the local match area comes from (0: none set, the area is 1).
    uint32_t GetAreaWord() const { return m_areaWord; }
    int32_t GetCurrentValue() const { return m_currentValue; }
    int32_t GetPreviousValue() const { return m_previousValue; }
    void SetRequestedValue(int32_t value) { m_requestedValue = value; }
    // The save record's online environment choice minus 1 when that is 0 or more, else the
    // default count.
    int32_t GetConfiguredValue() const;
    void RequestRefresh() { m_refreshFlag = 1; }
    // Starts a new refresh: the next step compares the loaded data with the settings. (The
    // work starts in the done state, and a refresh has to be begun before it is stepped.)
    void BeginRefresh() { m_refreshState = kRefreshCompare; }
    bool IsRefreshRequested() const { return m_refreshFlag != 0; }
    int32_t GetRefreshState() const { return m_refreshState; }
    // Back to the state at start: done, nothing requested (tests).
    void ResetRefreshForTests()
    {
        m_refreshState = kRefreshDone;
        m_refreshFlag = 0;
    }
    // Called every frame by the screens that may change the language or the matching
    // options, until it answers 0 (done); 1 while working.
    int32_t StepRefresh();

    const SlotRecord& GetRecord(int index) const { return m_records[index]; }

private:
    NetworkBattleWork();
    void StartReload();

    SlotRecord m_records[kRecordCount];
    SlotRecord m_template;
    int32_t m_defaultCount = kDefaultCount;
    int32_t m_currentValue = 0;
    int32_t m_previousValue = 0;
    int32_t m_requestedValue = 0;
    int32_t m_thirdCount = kDefaultCount;
    int32_t m_onlineVersion = kDefaultCount;
    uint32_t m_areaWord = 0;
    int32_t m_refreshState = kRefreshDone;
    int32_t m_refreshFlag = 0;
    int32_t m_fileRequest = -1;
};
