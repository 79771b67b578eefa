#pragma once
// The save-data manager: the live save record the game reads and changes, its second copy
// (the target of loads and the source of writes of "save.dat"), the story block, the
// replay list and the save request words. A single instance that lives for the whole run.
// Everything here runs on the main thread; a running save job only touches the bytes it
// was handed (see SaveUtil).
#include <cstddef>
#include <cstdint>
#include <string>

#include "QXLib/Save/QX_CSaveDataManager.h"
#include "QXLib/Save/ReplayList.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"

class GAME_KeyControler;

// Default, largest and smallest value of an option word.
struct SaveOptionLimits {
    int32_t def;
    int32_t max;
    int32_t min;
};

// A calendar date as the date texts read it.
struct SaveDate {
    int32_t year;
    int32_t month;
    int32_t day;
};

class CSaveDataManager : public QX_CSaveDataManager {
public:
    static constexpr size_t kStoryBlockSize = 1048696;
    static constexpr size_t kStorySummarySize = 120;
    static constexpr int32_t kRuntimeBitCount = 256;

    // Save request states.
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateRequested = 1;
    static constexpr int32_t kStateRunning = 2;
    static constexpr int32_t kStateFailed = 3;  // shown for one frame after a failed job

    // Save request operations.
    static constexpr int32_t kOpSave = 0;    // write after copying the live record
    static constexpr int32_t kOpLoad = 1;
    static constexpr int32_t kOpWrite = 2;   // write without copying
    static constexpr int32_t kOpDelete = 3;
    static constexpr int32_t kOpNothing = 4;
    static constexpr int32_t kOpExists = 7;

    // The manager, built on first use: both copies empty, the replay list cleared, the
    // request words idle.
    static CSaveDataManager* GetInstance();

    SystemData* GetSystemData() { return &m_live; }
    SystemData* GetSecondCopy() { return &m_second; }
    uint8_t* GetStoryBlock() { return m_story; }
    ReplayList& GetReplayList() { return m_replayList; }
    // The replays saved in the replay list (its used entries, whatever the filter); 0 with none.
    int32_t GetReplayCount() const;

    // ---- Record life cycle ---------------------------------------------------------------
    // Initialises the live record to its defaults (checksum and random word stay 0).
    void InitSystemData();
    // InitSystemData and clear the run-time bit array.
    void ResetSystemData();
    // The validity rule on the second copy: magic "Save", size word 715,904, version 256 up
    // to its low byte, checksum.
    bool IsSecondCopyValid() const;
    // Copies the second copy over the live record and applies the six volumes. Returns 1.
    int RestoreSecondCopy();
    void ResetSoundAndLanguage();
    void ResetVolumes();
    void ResetDisplayOptions();
    void ResetGameOptions();
    // Message speed, name display and skip mode back to their defaults.
    void ResetStoryOptions();
    // The colour table: SaveOption::kColourEntries entries of red, green and blue.
    uint8_t (*GetColourTable())[3] { return m_live.colourTable; }
    // Applies the six stored volumes to the sound front end.
    void ApplyVolumes();

    // ---- Manager words -------------------------------------------------------------------
    int32_t GetPlatformLanguage() const { return m_platformLanguage; }
    void SetPlatformLanguage(int32_t language) { m_platformLanguage = language; }
    int32_t GetDateStyle() const { return m_dateStyle; }
    void SetDateStyle(int32_t style) { m_dateStyle = style; }
    // While set, option word 616 is forced to 0 by the initialisation and resets.
    bool GetRuntimeFlag() const { return m_runtimeFlag; }
    void SetRuntimeFlag(bool on) { m_runtimeFlag = on; }
    bool IsRuntimeBitSet(int32_t n) const;
    void SetRuntimeBit(int32_t n);
    int32_t GetLoadStatus(int32_t i) const { return (i == 0 || i == 1) ? m_loadStatus[i] : 0; }
    void SetLoadStatus(int32_t i, int32_t value)
    {
        if (i == 0 || i == 1)
            m_loadStatus[i] = value;
    }

    // ---- Save requests (each answers 0 and changes nothing while a request is pending) -----
    // Operation 0; for kind 0 the live record is first copied into the second copy and its
    // settings are written to configs.ini.
    int BeginSave(int32_t kind, int32_t number);
    int RequestLoad(int32_t kind, int32_t number);
    int RequestWrite(int32_t kind, int32_t number);
    int RequestDelete(int32_t kind, int32_t number);
    // The number names the replay or story slot whose file is tested (the save record and
    // the replay list have none).
    int RequestExists(int32_t kind, int32_t number = -1);
    // Operations 5 (with a kind), 6 and 8 are accepted but have no job: they finish with
    // SaveStatus::kNotServed.
    int RequestOperation5(int32_t kind);
    int RequestOperation6();
    int RequestOperation8();
    bool IsSaving() const { return m_state != kStateIdle; }
    int32_t GetSaveResult() const { return m_result; }
    int32_t GetSaveState() const { return m_state; }
    // One frame of the save task: the request state machine around RunSaveStep.
    void UpdateSaveTask();
    // The save step: true while the job is busy.
    bool RunSaveStep();

    // ---- Language and voice --------------------------------------------------------------
    int32_t GetLanguage() const;
    const char* GetLanguageCode() const;
    // -1 for the current language; the empty text outside 0..8.
    const char* GetLanguageCodeOf(int32_t language) const;
    int32_t GetTextLanguageIndex() const;
    bool IsWesternLanguage() const;
    bool IsChineseOrKoreanLanguage() const;
    static int IsLanguageSelectable(int32_t language);
    bool UsesPerCharacterVoice() const;
    int32_t GetCharacterVoiceLanguage(int32_t character) const;
    // "sound/Voice/" (Japanese) or "sound/voice_eng/" (English).
    const char* GetVoiceFolder(int32_t player, int32_t perPlayer) const;
    void ValidateLoadedSettings();

    // ---- Events ---------------------------------------------------------------------------
    // System event 26 to the registered system-event handler (the value is not used).
    void PostViewEvent(int32_t value);

    // ---- Key configuration copy ----------------------------------------------------------
    static const uint8_t* GetDefaultPadKeyRow();    // 32 bytes
    static const uint8_t* GetDefaultActionKeySet(); // four 32-byte rows
    static const uint8_t* GetDefaultMenuKeySet();   // four 32-byte rows
    static const uint8_t* GetEmptyKeyTable();       // 126 bytes of 255
    void ResetPadKeyRow(int32_t pad);
    void ApplyPadKeyRow(int32_t pad);
    static void ApplyKeySet(GAME_KeyControler* controller, const uint8_t* set);
    void ApplyActionKeySet();
    void ApplyMenuKeySet();
    // The two settings the pad 0 block and the keyboard action table share (play style at
    // pad 16 / key 20, pad 15 / key 19), copied one way or the other.
    void SyncKeyboardToPadShared();
    void SyncPadToKeyboardShared();

    // ---- Achievements --------------------------------------------------------------------
    static constexpr int32_t kAchievementRows = 37;
    struct AchievementRow {
        int32_t id;
        int32_t kind;    // 0 added and capped, 1 set, 2 bit mask, 3 row 0 only
        int32_t target;
    };
    static const AchievementRow& GetAchievementRow(int32_t n);  // row 0 outside the table
    void AddAchievementProgress(int32_t n, int32_t amount);
    void SetAchievementProgress(int32_t n, int32_t value);
    void SetAchievementBit(int32_t n, int32_t bit);
    int32_t GetAchievementProgress(int32_t n) const;

    // ---- Progress ------------------------------------------------------------------------
    bool IsStageCleared(int32_t n) const;
    void SetStageCleared(int32_t n);
    // Bit 0 of story-progress byte n (the stage marks are the story-progress bytes).
    bool IsProgressFlagSet(int32_t n) const { return HasStageMark(n, 0); }
    // Bit b of story-progress byte n (false outside the bytes or bits 0..7).
    bool IsProgressBitSet(int32_t n, int32_t b) const { return HasStageMark(n, b); }
    bool HasStageMark(int32_t n, int32_t bit) const;
    void SetStageMark(int32_t n, int32_t bit);
    int32_t CountStageMarks(int32_t n) const;
    bool IsStageOpen(int32_t n) const;
    void CopyStoryHeaderToSlot(int32_t slot);
    int32_t GetStorySlotValue(int32_t slot) const;
    uint8_t GetStorySlotByte(int32_t offset) const;
    void SetStorySlotBit(int32_t offset, int32_t bit);
    std::string FormatStorySlotDate(int32_t slot) const;
    // The story selection screen's slot queries. This game keeps no story characters in its
    // slots: every slot is titled "SVID_NoSaveData", has no character (-1) and so counts as
    // empty; deleting one does nothing. The date is the slot's save date ("" when unused).
    const char* GetStorySlotTitle(int32_t slot) const;
    std::string GetStorySlotDate(int32_t slot) const { return FormatStorySlotDate(slot); }
    int32_t GetStorySlotCharacter(int32_t slot) const;
    void DeleteStorySlot(int32_t slot);
    // The save-date text of story slot entry n as the menus list it (FormatStorySlotDate).
    std::string GetEntryDateText(int32_t n) const { return FormatStorySlotDate(n); }
    // Writes the date text (at most capacity - 1 characters and a NUL).
    void FormatDate(char* destination, size_t capacity, const SaveDate& date) const;
    bool IsBitSet(int32_t n) const;
    void SetBit(int32_t n);
    // The story's read marks are the unlock-bit array (nothing else uses it): whether text
    // mark n is set, and setting it. A mark beyond the array is never read.
    bool IsTextRead(int32_t n) const { return IsBitSet(n); }
    void MarkTextRead(int32_t n) { SetBit(n); }
    bool IsAgreementAccepted(int32_t version) const;
    void AcceptAgreement(int32_t version);
    bool IsAgreementFlagSet() const;
    // The agreed policy version (the agreement word read unsigned, 0 = never agreed): agreed
    // to `version` when it is not 0 and at least `version`; agreeing never lowers it.
    bool IsPolicyAgreed(uint32_t version) const;
    void AgreePolicyVersion(uint32_t version);
    int32_t GetSecondFlag() const;
    void SetSecondFlag();
    // ---- Club room ------------------------------------------------------------------------
    // Adds `count` pieces of catalogue item (category, id) to its possession count (kept
    // within 0..65535) and stamps the first obtained time; a floor kind, wall kind or
    // background (categories 3 to 5) already obtained is not counted again. False, and
    // nothing changed, when the item has no possession index below 750.
    bool GrantItem(int32_t category, int32_t id, int32_t count);
    // The item's possession count and first obtained time (seconds since 1970, 0 never);
    // 0 for an item without a possession index below 750.
    int32_t GetPossessionCount(int32_t category, int32_t id) const;
    int64_t GetObtainTime(int32_t category, int32_t id) const;
    // Scout and room tickets: n is added to the tickets bought and the tickets held when
    // both stay in range (bought 0..25 scout, 0..4 room; held 0..99); otherwise false.
    static bool AddScoutTickets(int32_t n);
    static bool AddRoomTickets(int32_t n);
    // How many more scout (25) or room (4) tickets may be bought; never below 0.
    static int32_t GetScoutTicketStock();
    static int32_t GetRoomTicketStock();
    // Opens room 1..4: its slot's in-use word becomes 1 and its user team's deleted byte 0.
    void OpenRoom(int32_t room) { RestoreUserTeam(room >= 1 && room <= 4 ? room : -1); }
    // The club room's one-time event flag: the survival-unlocked word, set by the first
    // piece of furniture 182 set in the room.
    bool IsEventFlagSet() const { return IsSurvivalUnlocked(); }
    void SetEventFlag() { SetSurvivalUnlocked(true); }
    // The room slot of the current room byte (slot 4 for 5 and above) that the lobby
    // announces.
    ClubRoomLayout GetAnnouncedRoomLayout() const;
    int32_t GetBalance() const;
    void Spend(int32_t amount);
    SaveTeamRecord* GetCurrentTeamRecord();
    void RestoreUserTeam(int32_t n);
    // The default user team name (12 UTF-16 units, NUL-padded) of a slot in a language.
    static const char16_t* GetDefaultTeamName(int32_t language, int32_t slot);
    int32_t IsFlagSet(int32_t mask) const;
    void SetFlag(int32_t mask);

    // ---- Main menu -----------------------------------------------------------------------
    // Where the record keeps what the main menu reads: the profile section's change time
    // (0 until the player is registered; the preload's time stamp at 191,152 is that word),
    // the progress bytes, the main-menu-reached word and the survival-unlocked word. The
    // last three lie in the zero-initialised rest of the record.
    static constexpr int32_t kProfileSection = 191040;
    static constexpr int32_t kProfileSectionSize = 616;
    static constexpr int32_t kProfileNameUnits = 32;
    static constexpr int32_t kMainMenuReachedWord = 211424;   // SystemData::menuFlag
    static constexpr int32_t kSurvivalUnlockedWord = 211912;
    static constexpr int32_t kProgressBytes = 211916;
    static constexpr int32_t kProgressByteCount = 16;
    int64_t GetRegistrationTime() const;
    void SetRegistrationTime(int64_t seconds);
    // The player's fans: the point record's second amount.
    uint64_t GetFanCount() const;
    // Byte n of the progress bytes (0 outside them); SetProgressBit sets bit b (0..7) of it.
    uint8_t GetProgressByte(int32_t n) const;
    void SetProgressBit(int32_t n, int32_t b);
    bool IsSurvivalUnlocked() const;
    void SetSurvivalUnlocked(bool unlocked);
    void SetMainMenuReached();
    int32_t GetMainMenuReached() const;
    // Copies the profile section's display name (kProfileNameUnits UTF-16 units, read
    // little-endian; the last unit is always NUL).
    void GetProfileName(char16_t (&out)[kProfileNameUnits]) const;
    // Writes the name cut to kProfileNameUnits - 1 units, then NUL-fills the field.
    void SetProfileName(const char16_t* name);

    // Back to the state of a new manager (tests).
    void ResetManagerForTests();
    // Back to no request, the record untouched (tests that start a save no task runs).
    void DropRequestForTests();

private:
    CSaveDataManager();
    int StoreRequest(int32_t operation, int32_t kind, int32_t number);
    void SetOptionToDefault(int32_t field);
    void FinishJob();
    bool PrepareJob();

    SystemData m_live{};
    SystemData m_second{};
    uint8_t m_story[kStoryBlockSize] = {};
    ReplayList m_replayList;

    // Save request words.
    int32_t m_state = kStateIdle;
    int32_t m_operation = 0;
    int32_t m_kind = 0;
    int32_t m_number = -1;
    int32_t m_result = 0;

    // What the finished job needs on the main thread.
    int32_t m_jobReplayEntry = -1;      // list entry a replay job changes
    ReplayEntry m_jobEntryBackup{};     // that entry before the job, restored on failure
    bool m_jobRestoresEntry = false;

    int32_t m_platformLanguage = 0;
    int32_t m_dateStyle = 0;
    bool m_runtimeFlag = false;
    uint8_t m_runtimeBits[kRuntimeBitCount / 8] = {};
    int32_t m_loadStatus[2] = {};
};

// The live record of the manager.
SystemData* GetSystemData();
// Default, max and min of an option word (by its offset). Any other offset is a broken
// invariant: the fatal report "GetDefaultMaxMin err" and {0, 0, 0}.
SaveOptionLimits GetDefaultMaxMin(int32_t field);
// The path of "save.dat": <data home>/Kiv Gala Sprint/Save/save.dat (empty when the
// system names no data home).
std::string GetSaveFilePath();
// The text id shown when there is no save data.
const char* GetNoSaveDataTextId();

// The point record of the live save record (190,920).
class PointRecord {
public:
    static constexpr uint64_t kPointCap = 999999999ull;
    static constexpr uint64_t kLifetimeCap = 9999999999999ull;
    static void AddPoint(int64_t amount);
    static void AddSecondAmount(int64_t amount);
    static int AddSmallCount(int8_t delta);
    static int AddToStockA(int8_t delta);
    static int AddToStockB(int8_t delta);
    static int32_t GetStockARoom();
    static int32_t GetStockBRoom();
};
