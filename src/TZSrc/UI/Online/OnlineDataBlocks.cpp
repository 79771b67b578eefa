/*
 * Moves profile data between the session record's raw byte blocks, the save record and the
 * screens, checking names, ids and play-style bytes on the way. ReadProfileBlock and
 * WriteProfileBlock are the two ends of the block layout, with ProfileFields between them. A
 * screen attaches one data object to game_OnlineAssist, requests a fetch or a publish, then calls
 * Poll until it returns false. Each Poll runs one step, and the callback runs on the step that
 * reports the end. Attach has to come first, since a request made while detached starts nothing.
 */
#include "TZSrc/UI/Online/OnlineDataBlocks.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "platform/Utf.h"

namespace Scene::Common::Online {

namespace {

using O = ProfileBlockOffsets;
// The play style is the last field: 96 + 6 = 102 bytes, within the block's 512.
static_assert(O::kPlayStyle + 6 <= kProfileBlockBytes);
static_assert(kProfileBlockBytes <= NetSession::LobbyInfo::kProfileBytes);

template <typename T> T ReadAt(const uint8_t* block, size_t offset)
{
    // Copied bytewise because a block offset need not suit the type's alignment: the int64 at
    // offset 12 is not on a multiple of 8.
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

template <typename T> void WriteAt(uint8_t* block, size_t offset, T value)
{
    std::memcpy(block + offset, &value, sizeof value);
}

// The play-style bytes as the block and the save section hold them: day, from, to, tags.
void CheckPlayStyle(const uint8_t (&in)[6], ProfileFields& out)
{
    // Each byte is judged alone, so one bad value does not cost the others: day 11, from 24, to 25
    // becomes 0, 24, 0.
    out.dayOfWeek = CheckDayOfWeek(in[0]);
    out.timeFrom = CheckHour(in[1]);
    out.timeTo = CheckHour(in[2]);
    for (int32_t i = 0; i < 3; ++i)
        out.tags[i] = CheckTag(in[3 + i]);
}

// The amount is passed in because it lives in the save's point record, not in the profile section.
// It and the change time are taken without a range check.
ProfileFields FieldsOfSection(const SaveProfileSection& section, int64_t amount)
{
    ProfileFields f;
    f.changeTime = section.changeTime;
    CopyCheckedName(f.name, section.name);
    f.favourite = CheckCharacter(section.favouriteCharacter);
    f.titleId = CheckTitle(section.titleId);
    f.amount = amount;
    const uint8_t style[6] = {section.dayOfWeek, section.timeFrom, section.timeTo,
                              section.tags[0],   section.tags[1],  section.tags[2]};
    CheckPlayStyle(style, f);
    return f;
}

// The controller's record whether or not a room exists: the profile is published and the
// history read on the online menu too.
uint8_t* OwnBlock()
{
    NetSession* session = GetSessionRecord();
    return session != nullptr ? session->PtrLobbyInfo()->ownProfile : nullptr;
}

} // namespace

uint16_t CheckCharacter(int32_t character)
{
    // The range is tested on the full int32 before narrowing; otherwise 65536 would turn into
    // character 0. Both -1 and 127 give 127.
    return character >= 0 && character <= 126 ? uint16_t(character) : uint16_t(kNoCharacter);
}

int16_t CheckTitle(int32_t titleId)
{
    return Scene::Profile::IsInvalidTitleIndex(titleId) ? kNoTitle : int16_t(titleId);
}

uint8_t CheckDayOfWeek(int32_t day) { return day >= 1 && day <= 10 ? uint8_t(day) : 0; }
uint8_t CheckHour(int32_t hour) { return hour >= 1 && hour <= 24 ? uint8_t(hour) : 0; }
uint8_t CheckTag(int32_t tag) { return tag >= 0 && tag <= 136 ? uint8_t(tag) : 0; }

void CopyCheckedName(char16_t (&out)[kNameUnits], const char16_t* name)
{
    // Clearing the whole array first leaves zeros after the terminator, so a published name
    // carries no leftover units. A null name becomes an empty one.
    std::memset(out, 0, sizeof out);
    if (name == nullptr)
        return;
    // The index is tested before name[i] is read, so at most 31 units of the source are touched,
    // even if it has no terminator.
    for (int32_t i = 0; i < kNameUnits - 1 && name[i] != 0; ++i)
        out[i] = name[i];
}

ProfileFields ReadProfileBlock(const uint8_t* block)
{
    ProfileFields f;
    if (block == nullptr)
        return f;
    f.changeTime = ReadAt<int64_t>(block, O::kChangeTime);
    char16_t name[kNameUnits];
    std::memcpy(name, block + O::kName, sizeof name);
    // A block that ends its name nowhere is cut at unit 31.
    name[kNameUnits - 1] = 0;
    CopyCheckedName(f.name, name);
    f.favourite = CheckCharacter(ReadAt<uint16_t>(block, O::kFavourite));
    f.titleId = CheckTitle(ReadAt<int16_t>(block, O::kTitleId));
    f.amount = ReadAt<int64_t>(block, O::kAmount);
    uint8_t style[6];
    std::memcpy(style, block + O::kPlayStyle, sizeof style);
    CheckPlayStyle(style, f);
    return f;
}

void WriteProfileBlock(uint8_t* block, const ProfileFields& f)
{
    // Unlike ReadProfileBlock, this takes no null block: the caller must pass at least 102
    // writable bytes.
    WriteAt(block, O::kChangeTime, f.changeTime);
    std::memcpy(block + O::kName, f.name, sizeof f.name);
    WriteAt(block, O::kFavourite, f.favourite);
    WriteAt(block, O::kTitleId, f.titleId);
    WriteAt(block, O::kAmount, f.amount);
    const uint8_t style[6] = {f.dayOfWeek, f.timeFrom, f.timeTo, f.tags[0], f.tags[1], f.tags[2]};
    std::memcpy(block + O::kPlayStyle, style, sizeof style);
}

void CopyIntoSection(const ProfileFields& f, SaveProfileSection& section)
{
    // The copy is sized by the destination, so the section's name and tags must not grow larger
    // than those in ProfileFields.
    std::memcpy(section.name, f.name, sizeof section.name);
    section.favouriteCharacter = f.favourite;
    section.titleId = f.titleId;
    section.dayOfWeek = f.dayOfWeek;
    section.timeFrom = f.timeFrom;
    section.timeTo = f.timeTo;
    std::memcpy(section.tags, f.tags, sizeof section.tags);
    section.changeTime = f.changeTime;
}

bool IsProfileFlowOnline()
{
    return NetworkFlow::IsOnline() && NetworkFlow::GetInstance().flow != NetworkFlow::kFlowSignOut;
}

// ---- The own profile ---------------------------------------------------------------------

void game_OnlineProfileData::Reset() { block = OwnBlock(); }

bool game_OnlineProfileData::Fetch()
{
    SystemData* record = GetSystemData();
    // A missing block or save record also ends with state 3, so a waiting screen goes on; state 3
    // alone does not prove that data was copied.
    if (block == nullptr || record == nullptr) {
        state = 3;
        return true;
    }
    SaveProfileSection& section = record->profile;
    CopyIntoSection(ReadProfileBlock(block), section);
    // Only "-" and its terminator: the rest of the platform name stays as it was.
    section.platformName[0] = '-';
    section.platformName[1] = 0;
    state = 3;
    return true;
}

// Runs in two phases told apart by sending: the first poll writes the block and posts the request,
// later polls only watch for the acknowledgement. Changes to the save record during the wait are
// therefore not sent.
bool game_OnlineProfileData::Publish()
{
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    // Offline nobody acknowledges: the publish ends here, as one the flow has served.
    if (block == nullptr || !IsProfileFlowOnline()) {
        // Clearing sending makes the next publish write the block afresh instead of waiting for an
        // old request.
        sending = 0;
        return true;
    }
    if (sending == 0) {
        const SystemData* record = GetSystemData();
        if (record == nullptr)
            return true;
        const ProfileFields fields = FieldsOfSection(record->profile, int64_t(record->pointRecord.secondAmount));
        WriteProfileBlock(block, fields);
        std::fprintf(stderr, "profile: published \"%s\" (favourite %d, title %d, day %d, times %d-%d, tags %d %d %d, "
                             "changed %lld)\n",
                     plat::utf::ToUtf8(fields.name).c_str(), fields.favourite, fields.titleId, fields.dayOfWeek,
                     fields.timeFrom, fields.timeTo, fields.tags[0], fields.tags[1], fields.tags[2],
                     static_cast<long long>(fields.changeTime));
        if (NetSession* session = GetSessionRecord())
            session->lobbyInfoChanged = true;
        // Cleared before the request is pushed; an acknowledgement left at 1 by an earlier publish
        // would otherwise end this wait on the next poll.
        flow.profileUploadAck = 0;
        NetworkFlow::PushRequest(NetworkFlow::kRequestPublishProfile);
        sending = 1;
        return false;
    }
    if (flow.profileUploadAck == 1) {
        sending = 0;
        return true;
    }
    return false;
}

// ---- The history -------------------------------------------------------------------------

game_OnlineMatchingData::game_OnlineMatchingData()
{
    // With room for all 100 records up front, the pushes in Fetch do not move the entries, and the
    // pointer kept in current stays valid.
    if (const NetSession* session = GetSessionRecord(); session != nullptr && session->historyEnabled != 0)
        entries.reserve(kRecords);
}

// Because counter is kept, a fetch after a completed one finds it at 100 and adds no duplicates.
void game_OnlineMatchingData::Reset()
{
    state = 0;
    step = 0;
    std::memset(text, 0, sizeof text);
}

// Two polls only advance step, then each poll handles one record, and a last one reports the end:
// 2 + 100 + 1 = 103 polls for a full pass. Without a session or with the history disabled, the
// third poll ends it.
bool game_OnlineMatchingData::Fetch()
{
    switch (step) {
    case 0:
        step = 1;
        return false;
    case 1:
        step = 2;
        return false;
    case 2:
        break;
    default:
        return true;
    }
    const NetSession* session = GetSessionRecord();
    if (session != nullptr && session->historyEnabled != 0 && counter < kRecords) {
        const NetSession::PlayerMet& record = session->playersMet[counter];
        // An unused record still takes its poll and advances counter, so entries can end up
        // shorter than counter.
        if (record.userId != 0 && record.used != 0) {
            HistoryEntry entry;
            entry.character = CheckCharacter(record.character);
            CopyCheckedName(entry.name, record.name);
            entry.userId = QX_UserID::FromU64(record.userId);
            entry.matchKind = record.matchKind != 0 ? 1 : 0;
            entry.matchTime = int64_t(record.time);
            entries.push_back(entry);
        }
        ++counter;
        return false;
    }
    state = 3;
    step = 3;
    return true;
}

bool game_OnlineMatchingData::Next()
{
    // At the end of the list current keeps pointing at the last entry, so callers must go by the
    // return value.
    if (cursor < entries.size()) {
        current = &entries[cursor];
        ++cursor;
        return true;
    }
    return false;
}

void game_OnlineMatchingData::Rewind()
{
    cursor = 0;
    current = nullptr;
}

// ---- Another player's profile --------------------------------------------------------------

bool game_Online_OtherProfileData::Fetch()
{
    NetSession* session = GetSessionRecord();
    if (online == 0 || session == nullptr || userId == nullptr) {
        state = 1;
        return true;
    }
    // Asked again on every poll, so the object behind userId must stay alive until the fetch ends.
    NetSession::PeerConnection* peer = session->RequestPeerConnection(*userId, 0);
    // Tested before peer is used: a true answer ends the fetch without data even if a peer record
    // was returned.
    if (session->IsFirstPeerConnected()) {
        state = 1;
        return true;
    }
    if (peer != nullptr) {
        // The block is taken once, checked, into the view's own copy: what the card shows
        // does not change under it while the connection goes on.
        std::memcpy(m_received, peer->profile, sizeof m_received);
        // The fields are returned by value before writing begins, so reading and writing the same
        // buffer is fine. Bytes outside the fields stay as received.
        WriteProfileBlock(m_received, ReadProfileBlock(m_received));
        block = m_received;
        state = 3;
        return true;
    }
    state = 2;
    return false;
}

// ---- The assist ----------------------------------------------------------------------------

game_OnlineAssist::~game_OnlineAssist() { onDone = nullptr; }

void game_OnlineAssist::Attach(game_OnlineBaseData* block)
{
    // The block is stored first so that UpdateOnline can hand it the flag before its Reset runs. A
    // request still pending is dropped without its callback.
    data = block;
    UpdateOnline();
    if (data != nullptr)
        data->Reset();
    state = kIdle;
}

void game_OnlineAssist::UpdateOnline()
{
    // Poll does not refresh this flag, so a change of connection reaches the block only through
    // another call here.
    online = IsProfileFlowOnline() ? 1 : 0;
    if (data != nullptr)
        data->online = online;
}

uint8_t game_OnlineAssist::RequestFetch(Callback callback)
{
    const uint8_t previous = state;
    // The callback is replaced even when no new request starts, so an operation already under way
    // will call the new one. A returned kIdle or kDone means the fetch was accepted.
    onDone = std::move(callback);
    if (state == kIdle || state == kDone)
        state = kFetchRequested;
    return previous;
}

uint8_t game_OnlineAssist::RequestPublish(Callback callback)
{
    const uint8_t previous = state;
    onDone = std::move(callback);
    // A publish asked for during a fetch is not queued; the fetch simply carries on.
    if (state == kIdle || state == kDone)
        state = kPublishRequested;
    return previous;
}

// The poll that finishes the operation still returns true; false comes from the next one.
bool game_OnlineAssist::Poll()
{
    if (state == kDetached || state == kIdle || state == kDone)
        return false;
    if (state != kFetchRequested && state != kPublishRequested)
        return true;
    if (data == nullptr) {
        state = kDone;
        return true;
    }
    const bool ended = state == kFetchRequested ? data->Fetch() : data->Publish();
    if (ended) {
        // Set before the callback runs, so a callback that looks at the state sees the operation
        // as ended.
        state = kDone;
        if (onDone)
            onDone(data);
    }
    return true;
}

const char* game_OnlineAssist::GetPlatformName() const
{
    return state != kDetached ? "-" : nullptr;
}

void game_OnlineAssist::StopWorker()
{
    if (worker == nullptr)
        return;
    // The worker is stopped before it is deleted, and the cleared pointer makes a second call do
    // nothing.
    worker->Stop();
    delete worker;
    worker = nullptr;
}

} // namespace Scene::Common::Online
