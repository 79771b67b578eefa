#pragma once
// The small objects through which the out-game screens exchange profile data with the
// session record: the player's own profile block (published into the lobby information and
// fetched back into the save record), the history of players met online, and another
// player's block received over a peer connection. Each block steps its fetch or publish once
// per poll until it reports the end; game_OnlineAssist drives one block at a time.
//
// Every block that comes from the session record is checked once as it is taken, before a
// field of it is used (ReadProfileBlock, the history entries): the bytes came from another
// machine or from a save file.
//
// Several screens know these by other names; docs/profile.md lists them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "QXLib/Core/QX_UserID.h"

class game_ThreadObject;
struct SaveProfileSection;

namespace Scene::Common::Online {

// The public profile block: the first 512 bytes of the lobby information's own profile and
// of a peer connection's record.
constexpr size_t kProfileBlockBytes = 512;
struct ProfileBlockOffsets {
    static constexpr size_t kChangeTime = 12; // int64, 0 = an empty profile
    static constexpr size_t kName = 20;       // UTF-16 x 32
    static constexpr size_t kFavourite = 84;  // uint16
    static constexpr size_t kTitleId = 86;    // int16, -1 none
    static constexpr size_t kAmount = 88;     // int64: the save record's fan count
    static constexpr size_t kPlayStyle = 96;  // day, time from, time to, tags 1-3
};
constexpr int32_t kNameUnits = 32;
constexpr int32_t kNoCharacter = 127;
constexpr int16_t kNoTitle = -1;

// A profile block's fields after the check: a title outside the title table is none, a
// character above 126 is none (127), the name ends at unit 31 at the latest, a play-style
// byte outside its range (day 1-10, times 1-24, tags 0-136) is unset (0).
struct ProfileFields {
    int64_t changeTime = 0;
    char16_t name[kNameUnits] = {};
    uint16_t favourite = kNoCharacter;
    int16_t titleId = kNoTitle;
    int64_t amount = 0;
    uint8_t dayOfWeek = 0;
    uint8_t timeFrom = 0;
    uint8_t timeTo = 0;
    uint8_t tags[3] = {};
};
// Reads and checks a block of kProfileBlockBytes; a null block reads as an empty profile.
ProfileFields ReadProfileBlock(const uint8_t* block);
// Writes the fields at their offsets (the other bytes are left alone).
void WriteProfileBlock(uint8_t* block, const ProfileFields& fields);
// The fields into a save record's profile section: the name, the favourite character, the
// title, the play-style bytes and the change time (the platform name and the amount aside).
void CopyIntoSection(const ProfileFields& fields, SaveProfileSection& section);
// The checks on their own, for values taken from elsewhere (a history record, a save).
uint16_t CheckCharacter(int32_t character);
int16_t CheckTitle(int32_t titleId);
uint8_t CheckDayOfWeek(int32_t day);
uint8_t CheckHour(int32_t hour);
uint8_t CheckTag(int32_t tag);
// Copies a 32-unit name, ending it at the first 0 and at unit 31 at the latest.
void CopyCheckedName(char16_t (&out)[kNameUnits], const char16_t* name);

// The profile flow counts as online: the flow is online and not signing out.
bool IsProfileFlowOnline();

class game_OnlineBaseData {
public:
    virtual ~game_OnlineBaseData() = default;
    virtual void Reset()
    {
        counter = 0;
        state = 0;
        Rewind();
    }
    virtual bool Fetch() { return true; }
    virtual bool Next() { return true; }
    virtual void Rewind() {}
    virtual bool Publish() { return true; }

    // The owning assist's online flag, copied in by the assist.
    uint8_t online = 0;
    // 0 idle ... 3 finished (per block below).
    int32_t state = 0;
    uint16_t counter = 0;
};

// The player's own block in the lobby information of the session record.
class game_OnlineProfileData : public game_OnlineBaseData {
public:
    // Takes the session's own block (none without a session); the base reset is not run.
    void Reset() override;
    // The block into the save record's profile section; without a block nothing is read.
    bool Fetch() override;
    // The save record's section into the block, then request 11 and the wait for the flow's
    // acknowledgement. The wait lasts only while the flow is online: offline, or once the
    // flow went offline, the publish ends as done; without a block it ends at once.
    bool Publish() override;

    uint8_t* block = nullptr;
    uint8_t sending = 0;
};

// One player met online, as the match history rows show it.
struct HistoryEntry {
    int32_t character = kNoCharacter;
    char16_t name[kNameUnits] = {};
    QX_UserID userId;
    uint8_t matchKind = 0;
    int64_t matchTime = 0;
};

// The history of players met online, one record of the session's 100 per poll.
class game_OnlineMatchingData : public game_OnlineBaseData {
public:
    static constexpr int32_t kRecords = 100;
    game_OnlineMatchingData();
    // state and step 0, the text emptied; the counter and the entries stay.
    void Reset() override;
    bool Fetch() override;
    bool Next() override;
    void Rewind() override;

    std::vector<HistoryEntry> entries;
    const HistoryEntry* current = nullptr;
    uint16_t cursor = 0;
    int32_t step = 0;
    char text[64] = {};
};

// Another player's block, asked for over peer connection slot 0.
class game_Online_OtherProfileData : public game_OnlineBaseData {
public:
    void Rewind() override { block = nullptr; }
    // Offline: ends without data (state 1). Online: ends without data when slot 0 could not
    // reach the player, with the block (state 3) once it has arrived, else keeps polling
    // (state 2).
    bool Fetch() override;

    // The checked copy of the received block; null until received.
    const uint8_t* block = nullptr;
    const QX_UserID* userId = nullptr;

private:
    uint8_t m_received[kProfileBlockBytes] = {};
};

class game_OnlineAssist {
public:
    enum State : uint8_t { kDetached = 0, kIdle = 1, kFetchRequested = 2, kPublishRequested = 3, kDone = 4 };
    using Callback = std::function<void(game_OnlineBaseData*)>;

    virtual ~game_OnlineAssist();

    void Attach(game_OnlineBaseData* block);
    void UpdateOnline();
    // Store the callback; from idle or done the request starts. Answers the previous state.
    uint8_t RequestFetch(Callback callback);
    uint8_t RequestPublish(Callback callback);
    // One step of the requested operation; whether it is busy.
    bool Poll();
    // "-" once attached, null before.
    const char* GetPlatformName() const;
    void StopWorker();

    uint8_t online = 0;
    uint8_t state = kDetached;
    Callback onDone;
    game_ThreadObject* worker = nullptr;
    game_OnlineBaseData* data = nullptr;
};

} // namespace Scene::Common::Online
