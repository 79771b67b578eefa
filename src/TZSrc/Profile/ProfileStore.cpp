/*
 * Moves the player's profile between a working copy, the save record and the online block. Edits
 * land in m_working, and a commit copies it over the record's profile and queues jobs that Update
 * finishes one at a time, polling the front one on each call. Registration takes another path:
 * Step is its own state machine and starts and polls its publish job directly, without the queue.
 * CreateOnlineBlocks has to come first, since it creates the assist that IsOnline asks and sets
 * the state from which Step begins.
 */
#include "TZSrc/Profile/ProfileStore.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"

namespace Scene::Profile {

namespace {

namespace online = Scene::Common::Online;

// Index of the record word that must hold 1 before a save job may ask for an automatic save.
constexpr int32_t kAutoSaveWord = 616;

int64_t SystemClock() { return int64_t(std::time(nullptr)); }
// One clock for all stores: SetClock changes the change times of every later stamp, not those of a
// single store.
Store::Clock g_clock = &SystemClock;

} // namespace

void PlayerNamePopup::UpdateObject(GAME_CETCObjParam*) {}

// ---- The store -----------------------------------------------------------------------------

Store::Store() { std::memset(&m_working, 0, sizeof m_working); }

// Defined here because the unique_ptr members need complete types to delete, and the header only
// forward-declares the online ones.
Store::~Store() = default;

PlayerNamePopup* Store::GetRegistrationPopup() { return m_nameEntry.get(); }

void Store::SetClock(Clock clock) { g_clock = clock != nullptr ? clock : &SystemClock; }
int64_t Store::Now() { return g_clock(); }

// A reference into the live record, so an assignment through it changes the record in memory at
// once; writing it out is left to a save job.
SaveProfileSection& Store::Saved() const { return GetSystemData()->profile; }

bool Store::IsOnline() const { return m_assist != nullptr && m_assist->online != 0; }

void Store::CreateOnlineBlocks()
{
    m_assist = std::make_unique<online::game_OnlineAssist>();
    m_data = std::make_unique<online::game_OnlineProfileData>();
    m_assist->Attach(m_data.get());
    m_step = 1;
}

// Times decide the direction: online 200 against local 100 copies the online profile and queues a
// save, 100 against 200 queues a publish. An online time of 0 with a local 200 also publishes,
// after the platform name is refreshed. Offline, the working copy is simply the record's profile.
void Store::Load()
{
    m_working = Saved();
    if (m_assist)
        m_assist->UpdateOnline();
    if (IsOnline()) {
        const int64_t onlineTime = online::ReadProfileBlock(m_data ? m_data->block : nullptr).changeTime;
        if (onlineTime == 0)
            RefreshPlatformName();
        if (onlineTime > m_working.changeTime) {
            CopyFromOnlineProfile();
            Saved() = m_working;
            m_jobs.push_back(kJobSave);
            StartFirstJob();
        } else if (onlineTime < m_working.changeTime) {
            m_jobs.push_back(kJobPublish);
            StartFirstJob();
        }
    }
    // The entry keeps a pointer to m_working, so an accepted name lands in the working copy and
    // still needs a commit. An entry from an earlier call is replaced.
    m_nameEntry = std::make_unique<PlayerNameEntry>(&m_working);
}

void Store::StartFirstJob()
{
    if (!m_jobs.empty())
        StartJob(m_jobs.front());
}

// The online side is updated even when no job waits. At most one job is removed per call; the next
// one starts in the same call but is first polled in the following one.
void Store::Update()
{
    if (m_assist)
        m_assist->UpdateOnline();
    if (m_jobs.empty())
        return;
    if (!IsJobDone(m_jobs.front()))
        return;
    m_jobs.pop_front();
    if (m_jobs.empty()) {
        // The visible save sequence is chosen for one run of the queue only; once it empties,
        // later saves are automatic again.
        m_autoSaveMode = 1;
        return;
    }
    StartFirstJob();
}

void Store::StartJob(uint8_t code)
{
    switch (code) {
    case kJobPublish:
        if (m_assist)
            m_assist->RequestPublish(nullptr);
        break;
    // Mode 0 runs the visible sequence. Otherwise the record's word decides, and if it isn't 1
    // nothing is started: the job then passes as soon as IsJobDone finds the save sequence idle.
    case kJobSave:
        if (m_autoSaveMode == 0)
            SaveSequenceState::GetInstance().Start();
        else if (GetRecordWord(*GetSystemData(), kAutoSaveWord) == 1)
            SaveSequenceState::GetInstance().RequestAutoSave();
        break;
    case kJobFetch:
        if (m_assist)
            m_assist->RequestFetch(nullptr);
        break;
    default:
        break;
    }
}

bool Store::IsJobDone(uint8_t code)
{
    switch (code) {
    case kJobPublish:
    case kJobFetch:
        // Without an assist, publish and fetch count as done, so these jobs can't hold up the
        // saves queued behind them.
        if (!m_assist)
            return true;
        m_assist->Poll();
        return m_assist->state == online::game_OnlineAssist::kDone;
    case kJobSave: {
        const SaveSequenceState& save = SaveSequenceState::GetInstance();
        return !save.IsRunning() && !save.IsBusy();
    }
    default:
        return true;
    }
}

// Leaves changeTime as the working copy has it. A caller that wants the edit to win the next
// comparison in Load uses CommitWithTimestamp.
void Store::Commit(bool skipPublish)
{
    Saved() = m_working;
    if (!skipPublish && IsOnline())
        m_jobs.push_back(kJobPublish);
    m_jobs.push_back(kJobSave);
    StartFirstJob();
}

void Store::CommitWithTimestamp(bool skipPublish)
{
    m_working.changeTime = Now();
    Commit(skipPublish);
}

void Store::SetTitleListByte(uint8_t value)
{
    // An equal value returns before the stamp, so setting the same position again neither
    // publishes nor saves. A new value commits the whole working copy, including other edits not
    // yet committed.
    if (m_working.titleListByte == value)
        return;
    m_working.titleListByte = value;
    CommitWithTimestamp(false);
}

void Store::SetTitleListValue(int32_t value)
{
    if (m_working.titleListValue == value)
        return;
    m_working.titleListValue = value;
    CommitWithTimestamp(false);
}

void Store::Revert() { m_working = Saved(); }

bool Store::IsUnchanged() const
{
    const SaveProfileSection& saved = Saved();
    return std::memcmp(m_working.name, saved.name, 32) == 0 &&
           std::memcmp(m_working.platformName, saved.platformName, sizeof saved.platformName) == 0 &&
           m_working.favouriteCharacter == saved.favouriteCharacter && m_working.titleId == saved.titleId &&
           m_working.dayOfWeek == saved.dayOfWeek && m_working.timeFrom == saved.timeFrom &&
           m_working.timeTo == saved.timeTo && std::memcmp(m_working.tags, saved.tags, sizeof saved.tags) == 0 &&
           m_working.titleListByte == saved.titleListByte && m_working.titleListValue == saved.titleListValue;
}

// Written to both the working copy and the record, so a new platform name alone doesn't make
// IsUnchanged report an edit.
void Store::RefreshPlatformName()
{
    // The text with its terminator and the rest of the field zeroed: IsUnchanged compares
    // all 32 bytes. A detached assist has no name, which counts as "-".
    const char* name = m_assist ? m_assist->GetPlatformName() : nullptr;
    if (name == nullptr)
        name = "-";
    char field[sizeof m_working.platformName] = {};
    std::strncpy(field, name, sizeof field - 1);
    std::memcpy(m_working.platformName, field, sizeof field);
    std::memcpy(Saved().platformName, field, sizeof field);
}

void Store::CopyFromOnlineProfile()
{
    online::CopyIntoSection(online::ReadProfileBlock(m_data ? m_data->block : nullptr), m_working);
    // Comes after the copy so that the assist's name stands, whatever the block brought in.
    RefreshPlatformName();
}

bool Store::UpdateNameEntry() { return m_nameEntry != nullptr && m_nameEntry->Update(); }

void Store::ReleaseOnline()
{
    // The queue isn't cleared here. Publish and fetch jobs left in it pass at once, as the assist
    // is gone.
    m_data.reset();
    m_assist.reset();
    m_nameEntry.reset();
}

// States: 1 decides, 2 takes the name online, 3 waits for the publish, 5 winds down the entry
// after the connection is lost. A finished online registration goes to 0, where later calls answer
// kRegistering, so the caller must act on kRegisteredOnline when it first gets it.
int32_t Store::Step()
{
    switch (m_step) {
    case 1: {
        m_working = Saved();
        if (m_assist)
            m_assist->UpdateOnline();
        if (!IsOnline())
            return kRegisterOffline;
        const int64_t onlineTime = online::ReadProfileBlock(m_data ? m_data->block : nullptr).changeTime;
        // Time 0 counts as no online profile, so a name is asked for. Any other time adopts the
        // online profile without comparing it with the local one, unlike Load.
        if (onlineTime == 0) {
            RefreshPlatformName();
            m_nameEntry = std::make_unique<PlayerNameEntry>(&m_working);
            m_nameEntry->OpenForRegister();
            m_step = 2;
            return kRegistering;
        }
        CopyFromOnlineProfile();
        Saved() = m_working;
        m_step = 0;
        return kRegisteredOnline;
    }
    case 2:
        if (m_assist)
            m_assist->UpdateOnline();
        if (!IsOnline()) {
            if (m_nameEntry)
                m_nameEntry->Abort();
            m_step = 5;
            return kRegistering;
        }
        if (UpdateNameEntry()) {
            // Stamped and stored in the record before the publish starts; no save job is queued on
            // this path.
            m_working.changeTime = Now();
            Saved() = m_working;
            m_step = 3;
            StartJob(kJobPublish);
        }
        return kRegistering;
    case 3:
        if (IsJobDone(kJobPublish)) {
            m_step = 0;
            return kRegisteredOnline;
        }
        return kRegistering;
    case 5:
        return UpdateNameEntry() ? kRegisterOffline : kRegistering;
    default:
        return kRegistering;
    }
}

void Store::WriteDefaultPlayerName(SaveProfileSection& section)
{
    // Declared outside the call because the returned view may point into it; it must live until
    // the name is composed.
    std::u16string storage;
    int32_t status = 0;
    const std::u16string_view text =
        cons_LocalizeText::GetInstance().ResolveText("Common_DefaultName_Player", false, &status, &storage);
    char16_t name[32];
    ComposeDefaultPlayerName(text, static_cast<char16_t>(u'A' + GetRandRange(0, 5, 0)), name);
    static_assert(offsetof(SaveProfileSection, name) == 0 && sizeof(SaveProfileSection::name) == sizeof name);
    std::memcpy(&section, name, sizeof name);
}

// A 6-unit text puts the letter at index 6 and zeros from 7 on; a 40-unit text is cut, with the
// letter at 30 and the terminator at 31. An empty text leaves the letter alone.
void Store::ComposeDefaultPlayerName(std::u16string_view text, char16_t letter, char16_t (&name)[32])
{
    // The letter and the terminator always fit: the text is cut to 30 units.
    const std::u16string_view cut = text.substr(0, 30);
    std::memset(name, 0, sizeof name);
    std::memcpy(name, cut.data(), cut.size() * sizeof(char16_t));
    name[cut.size()] = letter;
}

// Changes the record, not any store's working copy, which picks the name up at its next Load or
// Revert.
void Store::MakeDefaultPlayerName()
{
    SystemData* record = GetSystemData();
    WriteDefaultPlayerName(record->profile);
    record->profile.changeTime = Now();
}

} // namespace Scene::Profile
