/*
 * Reloads the narration bank and the resident images when the loaded ones no longer match the
 * settings, one step per call so that the caller's frames go on. StepRefresh compares the loaded
 * data with the settings, lets StartReload queue the reads, waits for them, then registers the
 * results or goes through an error popup and tries again. It reaches the sound, file and save
 * layers only through the refresh host, either an installed one or the default at the top. The
 * same singleton holds the slot records and the default count behind GetConfiguredValue.
 */
#include "TZSrc/Online/NetworkBattleWork.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kEnvironmentChoiceWord = 620;
constexpr int32_t kVoiceOptionWord = 624;
constexpr uint32_t kNarrationBuffer = 11;

// Reads as 0 while there is no save record, which GetConfiguredValue takes as "no choice made".
int32_t SaveWord(int32_t offset)
{
    const SystemData* record = CSaveDataManager::GetInstance()->GetSystemData();
    return record ? GetRecordWord(*record, offset) : 0;
}

class DefaultHost final : public IBattleWorkRefreshHost {
public:
    void UpdateDerivedOption() override {}
    int32_t GetLoadedVoiceOption() override { return GetSoundSlotTable().nsPackageNumber; }
    int32_t GetVoiceOption() override { return SaveWord(kVoiceOptionWord); }
    int32_t GetLanguage() override { return CSaveDataManager::GetInstance()->GetLanguage(); }
    // The language the resident image set was built for (-2 before its first build).
    int32_t GetResidentLanguage() override { return GetResidentImageSet().GetBuiltLanguage(); }
    void ReleaseNarrationBank() override { FileBufferTable::GetInstance().Free(kNarrationBuffer); }
    bool QueueNarrationBank(int32_t* request) override { return LoadNsPackage(request) != 0; }
    void ResetResidentLoad() override { GetResidentImageSet().ResetLoadState(); }
    void StepTextureLevel() override {}
    void LoadResidentData() override { GetResidentImageSet().LoadResidentData(); }
    bool IsResidentLoadFinished() override { return PollResidentLoad(); }
    bool IsFileRequestDone(int32_t request) override
    {
        // A negative id means nothing was queued; counting it as done keeps StepRefresh from
        // waiting for a read that will never come.
        return request < 0 || QX_CFileRequestManager::GetInstance().IsDone(request) != 0;
    }
    bool IsFileRequestFailed(int32_t request) override
    {
        return request >= 0 && QX_CFileRequestManager::GetInstance().IsFailed(request) != 0;
    }
    void ReleaseFileRequest(int32_t request) override { QX_CFileRequestManager::GetInstance().Release(request); }
    bool HasFileError() override { return QX_CFileRequestManager::GetInstance().GetFileError() != 0; }
    // Until the popup layer installs a host, the failure is said on stderr (once a run).
    void OpenErrorPopup() override
    {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "The narration bank could not be read; it is read again.\n");
        said = true;
    }
    // Closed at once, so with this host the error state lasts a single step and the next
    // StepRefresh starts the reload again.
    bool IsErrorPopupClosed() override { return true; }
    void CloseErrorPopup() override {}
    void ClearFileRequests() override { QX_CFileRequestManager::GetInstance().ClearAll(); }
    void RegisterResidentImages() override { GetResidentImageSet().LoadImageGroups(); }
    void FinishNarrationBank() override { LoadNsSounds(); }
};

DefaultHost g_defaultHost;
IBattleWorkRefreshHost* g_host = nullptr;

// Chosen anew on each call, so a host installed during a refresh takes over at the next step,
// along with the request id the earlier host gave out.
IBattleWorkRefreshHost& Host() { return g_host ? *g_host : g_defaultHost; }

} // namespace

NetworkBattleWork& NetworkBattleWork::GetInstance()
{
    static NetworkBattleWork instance;
    return instance;
}

void NetworkBattleWork::InstallRecordServices() { SetNetworkBattleWorkInfo(&GetInstance()); }

void NetworkBattleWork::SetRefreshHost(IBattleWorkRefreshHost* host) { g_host = host; }

NetworkBattleWork::NetworkBattleWork()
{
    for (SlotRecord& r : m_records)
        ResetRecord(r);
    // The template has to be reset before Initialize, which copies it over record 0.
    ResetRecord(m_template);
    Initialize();
}

void NetworkBattleWork::ResetRecord(SlotRecord& record)
{
    // The whole record is zeroed first; the non-zero values must be written after this.
    std::memset(&record, 0, sizeof record);
    record.two = 2;
    record.three = 3;
    for (SlotRecord::Entry& e : record.entries)
        e.first = 7;
    for (int32_t& w : record.ones0)
        w = 1;
    for (int32_t& w : record.ones1)
        w = 1;
}

// Leaves the refresh state and the current, previous and requested values as they are.
void NetworkBattleWork::Initialize()
{
    m_defaultCount = kDefaultCount;
    m_onlineVersion = kDefaultCount;
    m_records[0] = m_template;
    for (int i = 1; i < kRecordCount; ++i)
        ResetRecord(m_records[i]);
}

int32_t NetworkBattleWork::GetConfiguredValue() const
{
    // The saved word is one above the value: 3 gives 2 and 1 gives 0, while 0 gives -1 and so
    // falls back to the default count of 6.
    const int32_t value = SaveWord(kEnvironmentChoiceWord) - 1;
    return value >= 0 ? value : m_defaultCount;
}

// Shared by the first attempt and the retry after an error; the caller sets the state.
void NetworkBattleWork::StartReload()
{
    IBattleWorkRefreshHost& host = Host();
    host.ReleaseNarrationBank();
    m_fileRequest = -1;
    // A refused queue call puts the id back to -1 whatever the host wrote there, so the wait then
    // depends on the resident load alone.
    if (!host.QueueNarrationBank(&m_fileRequest))
        m_fileRequest = -1;
    host.ResetResidentLoad();
    host.StepTextureLevel();
    host.StepTextureLevel();
    host.LoadResidentData();
}

// Runs one state per call. When nothing differs, the comparing call itself answers 0.
int32_t NetworkBattleWork::StepRefresh()
{
    IBattleWorkRefreshHost& host = Host();
    switch (m_refreshState) {
    case kRefreshCompare:
        host.UpdateDerivedOption();
        // All four must agree to skip the load. With a current value of 0 and a requested value of
        // 2, the reload starts even if the language and voice match.
        if (host.GetLoadedVoiceOption() == host.GetVoiceOption() && host.GetLanguage() == host.GetResidentLanguage() &&
            m_refreshFlag == 0 && m_currentValue == m_requestedValue) {
            m_refreshState = kRefreshDone;
            break;
        }
        m_refreshState = kRefreshLoading;
        StartReload();
        break;
    case kRefreshLoading:
    case kRefreshReloading: {
        // Only the first attempt looks at the general file error. While reloading, only a failure
        // of its own request, tested below, leads back to the popup.
        if (m_refreshState == kRefreshLoading && host.HasFileError()) {
            host.OpenErrorPopup();
            m_refreshState = kRefreshErrorPopup;
            break;
        }
        // Both loads must finish before anything is registered; until then the state stays and the
        // answer is 1.
        if (!host.IsResidentLoadFinished() || !host.IsFileRequestDone(m_fileRequest))
            break;
        // The ring has few slots: a finished request gives its slot back whatever the
        // outcome, and a failed read is never taken for the narration bank.
        if (m_fileRequest >= 0) {
            // The outcome is read before the release, because afterwards the id no longer belongs
            // to this request.
            const bool failed = host.IsFileRequestFailed(m_fileRequest);
            host.ReleaseFileRequest(m_fileRequest);
            m_fileRequest = -1;
            if (failed) {
                host.OpenErrorPopup();
                m_refreshState = kRefreshErrorPopup;
                break;
            }
        }
        host.RegisterResidentImages();
        // Saved before the current value is overwritten: going from 0 to 3 leaves previous 0 and
        // current 3. The requested value is read only now, so one set during the load is the one
        // that becomes current.
        m_previousValue = m_currentValue;
        m_currentValue = m_requestedValue;
        m_refreshState = kRefreshDone;
        host.FinishNarrationBank();
        // Cleared only once a load has succeeded, so a refresh that meets an error still counts as
        // requested.
        m_refreshFlag = 0;
        break;
    }
    case kRefreshErrorPopup:
        if (host.IsErrorPopupClosed()) {
            // Old requests are cleared before StartReload, since clearing afterwards would also
            // drop the read it has just queued.
            host.ClearFileRequests();
            host.CloseErrorPopup();
            StartReload();
            m_refreshState = kRefreshReloading;
        }
        break;
    // The done state does nothing here: RequestRefresh alone only sets the flag, which is looked
    // at after BeginRefresh.
    default:
        break;
    }
    return m_refreshState == kRefreshDone ? 0 : 1;
}
