#pragma once
// The player's editable profile: a working copy of the save record's profile section, the
// online profile block it is kept in step with, and a queue of jobs (publish the profile,
// save the record, fetch the online profile) run one after the other. The profile screen
// edits the working copy and commits it; the main menus use the same store to register the
// player on the first run (Step) and to bring the two profiles in step before an online
// screen (Load, then Update until the queue is empty).
//
// Sync rule: the online block and the save record each carry a change time and the newer
// one wins: a newer online profile is copied into the save record and saved, a newer local
// one is published; equal times do nothing. Every later edit stamps the time and queues a
// publish (when online) and a save.
//
// The main menus call the operations by their own names (Prepare, BeginSync, StepQueue,
// Release, RunRegistration); those are virtual so that the menus' tests can stand in a
// store of their own.
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "QXLib/Save/SystemData.h"

class GAME_CETCObjParam;

namespace Scene::Common::UI {
class VerifyVirtualKeyboard;
class YesNoPopupController;
} // namespace Scene::Common::UI

namespace Scene::Common::Online {
class game_OnlineAssist;
class game_OnlineProfileData;
} // namespace Scene::Common::Online

namespace Scene::Profile {

// The registration's name-entry popup: the owner screens hand it the script objects of its
// window (the "PlayerNamePop" tree, draw kinds 20000 to 20005) to lay out.
class PlayerNamePopup {
public:
    virtual ~PlayerNamePopup() = default;
    virtual void UpdateObject(GAME_CETCObjParam* object);
};

// The player name entry over a profile record: registration and change. A message window
// (the script object "PlayerNamePop") waits for decide, then the on-screen keyboard takes
// the name, the word check accepts or refuses it (online the flow's check first), a yes/no
// popup confirms it and the name goes into the record. A cancelled or refused change ends
// with the old name; a registration asks again. Without an on-screen keyboard a change
// does nothing and a registration writes the default name and asks for an automatic save.
class PlayerNamePopAnimation {
public:
    // One frame of the window's steps; false once they are over (or never started).
    bool Step();
    int32_t step = 7;
    int32_t objectId = 0;
    int32_t counter = 0;
    // 0 change, 1 registration.
    uint8_t mode = 0;
};

class PlayerNameEntry : public PlayerNamePopup {
public:
    enum State : int32_t { kMessage = 0, kKeyboard = 1, kConfirm = 3, kWaitSave = 4, kClosing = 5, kFinished = 6,
                           kNotOpened = -1 };
    static constexpr uint32_t kNameColour = 0xFF794016u;
    using KeyboardFactory = std::unique_ptr<Scene::Common::UI::VerifyVirtualKeyboard> (*)();
    // Tests: the keyboard each entry makes (null: the program's). Answers the one before.
    static KeyboardFactory SetKeyboardFactoryForTests(KeyboardFactory factory);

    explicit PlayerNameEntry(SaveProfileSection* target);
    ~PlayerNameEntry() override;
    void OpenForRegister();
    void OpenForChange(const char16_t* currentName);
    // One frame; true once finished.
    bool Update();
    bool Abort();
    void LayoutPopObject(GAME_CETCObjParam* object);
    void UpdateObject(GAME_CETCObjParam* object) override { LayoutPopObject(object); }

    Scene::Common::UI::VerifyVirtualKeyboard& Keyboard() const { return *m_keyboard; }
    Scene::Common::UI::YesNoPopupController& ConfirmPopup() const { return *m_confirm; }

    int32_t state = kNotOpened;
    uint8_t fallbackToDefault = 0;
    PlayerNamePopAnimation popAnimation;

private:
    void Open(uint8_t mode);
    void StartKeyboard();
    void DeletePopObject();

    SaveProfileSection* m_target;
    std::unique_ptr<Scene::Common::UI::VerifyVirtualKeyboard> m_keyboard;
    std::unique_ptr<Scene::Common::UI::YesNoPopupController> m_confirm;
};

class Store {
public:
    enum Registration : int32_t { kRegistering = 0, kRegisteredOnline = 1, kRegisterOffline = 2 };
    enum Job : uint8_t { kJobPublish = 1, kJobSave = 2, kJobFetch = 3 };

    Store();
    virtual ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // ---- The main menus' names -------------------------------------------------------
    virtual void Prepare() { CreateOnlineBlocks(); }
    virtual void BeginSync() { Load(); }
    virtual int32_t GetQueuedStepCount() const { return int32_t(m_jobs.size()); }
    virtual void StepQueue() { Update(); }
    virtual void Release() { ReleaseOnline(); }
    // 0 while the registration runs, 1 registered online, 2 to be registered offline.
    virtual int32_t RunRegistration() { return Step(); }
    // The registration's name entry, or null.
    virtual PlayerNamePopup* GetRegistrationPopup();

    // ---- The store ---------------------------------------------------------------------
    // Creates the assist and the profile data and attaches them; the step machine at 1.
    void CreateOnlineBlocks();
    // The profile screen's start: the working copy from the save record, the sync rule
    // (online only), the name entry over the working copy.
    void Load();
    // One frame of the job queue.
    void Update();
    void StartJob(uint8_t code);
    bool IsJobDone(uint8_t code);
    // The working copy into the save record; a publish (unless skipped, and only online)
    // and a save queued.
    void Commit(bool skipPublish);
    void CommitWithTimestamp(bool skipPublish);
    // The title list page's position: stored, stamped and committed when it changed.
    void SetTitleListByte(uint8_t value);
    void SetTitleListValue(int32_t value);
    void Revert();
    // The edited fields equal the save record's (the change time and other bytes aside).
    bool IsUnchanged() const;
    // The assist's platform name into the working copy and the save record.
    void RefreshPlatformName();
    // The online block's fields into the working copy.
    void CopyFromOnlineProfile();
    bool UpdateNameEntry();
    // Deletes the profile data, the assist and the name entry.
    void ReleaseOnline();
    // The main menus' registration: 0 working, 1 finished with a profile, 2 without.
    int32_t Step();
    // The edit menu's explicit save clears it: the next save job runs the visible save
    // sequence. Set again whenever the queue empties.
    void SetAutoSaveMode(uint8_t mode) { m_autoSaveMode = mode; }
    uint8_t GetAutoSaveMode() const { return m_autoSaveMode; }
    void QueueJob(uint8_t code) { m_jobs.push_back(code); }

    SaveProfileSection& GetWorkingCopy() { return m_working; }
    const std::deque<uint8_t>& GetJobs() const { return m_jobs; }
    Scene::Common::Online::game_OnlineAssist* GetAssist() const { return m_assist.get(); }
    Scene::Common::Online::game_OnlineProfileData* GetProfileData() const { return m_data.get(); }
    PlayerNameEntry* GetNameEntry() const { return m_nameEntry.get(); }
    uint8_t GetStep() const { return m_step; }

    // Registers the player offline: the localized "Common_DefaultName_Player" (cut to 30
    // units) and one capital letter "A" to "F" (stream 0) as the save record's profile name,
    // the section's change time now. Nothing is saved here.
    static void MakeDefaultPlayerName();
    // The default name written into a profile section's name field (the section is packed,
    // so its name may lie at any address: it is written as bytes).
    static void WriteDefaultPlayerName(SaveProfileSection& section);
    // The text cut to 30 units, the letter and the terminator, the rest of the field zeroed.
    static void ComposeDefaultPlayerName(std::u16string_view text, char16_t letter, char16_t (&name)[32]);
    // The clock of the change times (seconds since 1970); null restores the system's.
    using Clock = int64_t (*)();
    static void SetClock(Clock clock);
    static int64_t Now();

private:
    bool IsOnline() const;
    void StartFirstJob();
    SaveProfileSection& Saved() const;

    std::deque<uint8_t> m_jobs;
    uint8_t m_step = 0;
    SaveProfileSection m_working{};
    std::unique_ptr<Scene::Common::Online::game_OnlineAssist> m_assist;
    std::unique_ptr<Scene::Common::Online::game_OnlineProfileData> m_data;
    std::unique_ptr<PlayerNameEntry> m_nameEntry;
    uint8_t m_autoSaveMode = 1;
};

} // namespace Scene::Profile
