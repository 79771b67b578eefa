// The small accessors through which game code reads, sets and limits single settings and
// progress values of the live save record. Indices that come from callers or from a loaded
// file are checked: out-of-range reads answer a neutral value and writes do nothing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "QXLib/Input/KeyControllerAccess.h"
#include "QXLib/Online/OnlineRecordServices.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/GameState/GameState.h"
#include "zel/configuration/GAME_KeyDefaults.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

// The position in this table is the language number kept in the save record, so the order must not
// change. The lookups below limit the number to 0..8 before they index it.
constexpr const char* kLanguageCodes[9] = {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"};
constexpr const char* kVoiceFolderJapanese = "sound/Voice/";
constexpr const char* kVoiceFolderEnglish = "sound/voice_eng/";
constexpr int32_t kDefaultLanguage = 0;

// The built-in key settings are the key controllers' own (GAME_KeyDefaults). Each default
// key set is the first of four 32-byte rows; the other rows hold no key.
struct KeySetTable {
    uint8_t rows[4][32];
};

// Taking the array by reference fixes its size at 32 bytes, so sizeof gives the whole row and not
// the size of a pointer. The fill with 255 must come before the copy, or it would wipe row 0.
KeySetTable MakeKeySetTable(const uint8_t (&first)[32])
{
    KeySetTable table;
    std::memset(&table, 255, sizeof table);
    std::memcpy(table.rows[0], first, sizeof first);
    return table;
}

const KeySetTable& DefaultActionKeys()
{
    // Built on the first call and kept until the program ends, so the pointer handed out by
    // GetDefaultActionKeySet stays valid.
    static const KeySetTable table = MakeKeySetTable(GAME_DefaultActionKeySet);
    return table;
}

const KeySetTable& DefaultMenuKeys()
{
    static const KeySetTable table = MakeKeySetTable(GAME_DefaultMenuKeySet);
    return table;
}

// Rows are found by position, so the first number of a row must equal its place. The last number
// is the target: a count to reach for AddAchievementProgress and SetAchievementProgress, but a
// mask of required bits for SetAchievementBit.
constexpr CSaveDataManager::AchievementRow kAchievements[CSaveDataManager::kAchievementRows] = {
    {0, 3, 0},       {1, 0, 30000},  {2, 0, 70000},  {3, 0, 120000}, {4, 0, 20000},  {5, 0, 1},
    {6, 0, 1},       {7, 0, 1},      {8, 0, 1},      {9, 2, 15},     {10, 0, 1},     {11, 0, 1},
    {12, 0, 1},      {13, 0, 1},     {14, 0, 1},     {15, 0, 1},     {16, 0, 1},     {17, 0, 1},
    {18, 0, 1},      {19, 0, 1},     {20, 1, 300},   {21, 1, 500},   {22, 1, 200},   {23, 1, 300},
    {24, 1, 200},    {25, 1, 300},   {26, 1, 30},    {27, 1, 50},    {28, 0, 1},     {29, 0, 50},
    {30, 0, 1},      {31, 1, 1300},  {32, 0, 1},     {33, 0, 1},     {34, 0, 10},    {35, 0, 20},
    {36, 0, 40},
};

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JLY", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr int32_t kStageCount = 64;
constexpr int32_t kUnlockBitCount = SystemData::kUnlockBytes * 8;
// Counts 120 bytes for each story slot. It bounds the accessors that treat the slots as one flat
// run of bytes.
constexpr int32_t kStorySlotBytes = SystemData::kStorySlotCount * 120;

// PointRecord's methods work on the manager's live record through this, not on members of their
// own, so the manager must exist before any of them is called.
SystemData& Live()
{
    return *CSaveDataManager::GetInstance()->GetSystemData();
}

} // namespace

// ---- Language and voice ------------------------------------------------------------------

int32_t CSaveDataManager::GetLanguage() const
{
    return GetRecordWord(m_live, SaveOption::kLanguage);
}

const char* CSaveDataManager::GetLanguageCode() const
{
    const int32_t language = GetLanguage();
    // Number 0 and anything out of range both end at entry 0, so the caller gets a usable code
    // whatever the record holds.
    return (language >= 1 && language <= 8) ? kLanguageCodes[language] : kLanguageCodes[0];
}

const char* CSaveDataManager::GetLanguageCodeOf(int32_t language) const
{
    // -1 asks for the language now set. Unlike GetLanguageCode, a number outside 0..8 gives an
    // empty string here, even when it came from the record itself.
    if (language == -1)
        language = GetLanguage();
    return (language >= 0 && language <= 8) ? kLanguageCodes[language] : "";
}

// The text order has entries 3 and 4 the other way round from the saved language numbers: "kor" is
// saved as 3 and becomes 4, "sim" is saved as 4 and becomes 3. Use this result for text tables
// only, not as a language number.
int32_t CSaveDataManager::GetTextLanguageIndex() const
{
    const int32_t language = GetLanguage();
    if (language == 3)
        return 4;
    if (language == 4)
        return 3;
    return (language >= 0 && language <= 8) ? language : 0;
}

bool CSaveDataManager::IsWesternLanguage() const
{
    const int32_t language = GetLanguage();
    // Number 1 is "eng" and 5 to 8 are "fre", "ita", "ger" and "spa". The gap between them holds
    // the numbers that IsChineseOrKoreanLanguage accepts.
    return language == 1 || (language >= 5 && language <= 8);
}

bool CSaveDataManager::IsChineseOrKoreanLanguage() const
{
    const int32_t language = GetLanguage();
    return language >= 2 && language <= 4;
}

int CSaveDataManager::IsLanguageSelectable(int32_t language)
{
    return (language >= 0 && language <= 8) ? 1 : 0;
}

bool CSaveDataManager::UsesPerCharacterVoice() const
{
    // Values 0 and 1 name one voice language for all characters. A value above 1 sends
    // GetVoiceFolder to the separate setting of each character.
    return GetRecordWord(m_live, SaveOption::kCharacterVoiceLanguage) > 1;
}

// Each character has a four-byte word, so character 5 is read 20 bytes after the start of the
// block. A word other than 0 or 1, or a character outside 0..127, falls back to the built-in
// default of the common setting, not to the value the player has set there.
int32_t CSaveDataManager::GetCharacterVoiceLanguage(int32_t character) const
{
    if (character >= 0 && character < 128) {
        const int32_t value = GetRecordWord(m_live, SaveOption::kPerCharacterVoice + 4 * character);
        if (value == 0 || value == 1)
            return value;
    }
    return GetDefaultMaxMin(SaveOption::kCharacterVoiceLanguage).def;
}

// The first rule that fits decides: the separate setting for other voices, then the choice carried
// by the match state, then the setting per character, and last the common setting. Changing the
// order changes which setting wins.
const char* CSaveDataManager::GetVoiceFolder(int32_t player, int32_t perPlayer) const
{
    auto folder = [](int32_t english) { return english == 1 ? kVoiceFolderEnglish : kVoiceFolderJapanese; };
    if (perPlayer == 0)
        return folder(GetRecordWord(m_live, SaveOption::kOtherVoiceLanguage));
    GameState* state = GetGameState();
    // During a network flow or in match mode 11 the voice comes from the player's entry in the
    // match state, so the local settings do not override it. A player number outside 0..4 goes on
    // to the local settings.
    if ((GetNetworkFlowStatus().IsInProgress() || state->matchMode == 11) && player >= 0 && player <= 4)
        return folder(state->GetPlayerChara(player)->englishVoice != 0 ? 1 : 0);
    if (UsesPerCharacterVoice())
        return folder(GetCharacterVoiceLanguage(state->GetPlayerCharaId(player)));
    return folder(GetRecordWord(m_live, SaveOption::kCharacterVoiceLanguage));
}

// Repairs values in the live record that a loaded file may have brought in out of range. It
// changes memory only; a later save has to carry the result to the file.
void CSaveDataManager::ValidateLoadedSettings()
{
    if (GetRecordWord(m_live, 624) != 0)
        SetRecordWord(m_live, 624, 0);
    const int32_t environment = GetRecordWord(m_live, SaveOption::kOnlineEnvironment);
    // Values from 0 to the default count plus 1 are kept. With a count of 3, 4 stays because 4 - 1
    // is not above 3, while 5 is set back to 0.
    if (environment - 1 > GetNetworkBattleWorkInfo().GetDefaultCount() || environment < 0)
        SetRecordWord(m_live, SaveOption::kOnlineEnvironment, 0);
    // The platform's language is tested as well, so the record ends up with a number from 0 to 8
    // even when neither source gave one.
    if (!IsLanguageSelectable(GetLanguage()))
        SetRecordWord(m_live, SaveOption::kLanguage,
                      IsLanguageSelectable(m_platformLanguage) ? m_platformLanguage : kDefaultLanguage);
}

// ---- Key configuration copy ----------------------------------------------------------------

const uint8_t* CSaveDataManager::GetDefaultPadKeyRow() { return GAME_DefaultPadKeyRow; }
const uint8_t* CSaveDataManager::GetDefaultActionKeySet() { return DefaultActionKeys().rows[0]; }
const uint8_t* CSaveDataManager::GetDefaultMenuKeySet() { return DefaultMenuKeys().rows[0]; }

const uint8_t* CSaveDataManager::GetEmptyKeyTable()
{
    // The struct lets the lambda return the filled array by value, so the table can be const and
    // is filled only once, on the first call.
    static const auto table = [] {
        struct {
            uint8_t bytes[126];
        } t;
        std::memset(t.bytes, 255, sizeof t.bytes);
        return t;
    }();
    return table.bytes;
}

// Changes only the live record. The controller keeps its old codes until ApplyPadKeyRow is called
// for the same pad.
void CSaveDataManager::ResetPadKeyRow(int32_t pad)
{
    if (pad >= 0 && pad < 4)
        std::memcpy(m_live.padKeyRows[pad], GAME_DefaultPadKeyRow, 32);
}

// The row holds setting numbers, not key codes, so each value passes through GetPadSettingCode
// before it reaches the controller. A pad outside 0..3 or a missing controller leaves everything
// as it was.
void CSaveDataManager::ApplyPadKeyRow(int32_t pad)
{
    if (pad < 0 || pad >= 4)
        return;
    IKeyControllerAccess& keys = GetKeyControllerAccess();
    GAME_KeyControler* controller = keys.GetBattleKeyControler(pad);
    if (controller == nullptr)
        return;
    const uint8_t* row = m_live.padKeyRows[pad];
    // Pairs a controller bit with the place in the row that feeds it. The places do not follow the
    // bit order, so bit 1 reads place 20 and bit 2 reads place 18.
    const struct {
        int32_t bit;
        int32_t position;
    } directions[] = {{0, 17}, {1, 20}, {2, 18}, {3, 19}, {24, 21}};
    for (const auto& d : directions)
        keys.SetCode(controller, d.bit, keys.GetPadSettingCode(row[d.position]));
    // Places 0 to 11 feed bits 12 to 23, so place 5 sets bit 17. A value above 30, which includes
    // the 255 of an empty place, is passed over and the bit keeps the code it had.
    for (int32_t position = 0; position < 12; ++position) {
        if (row[position] <= 30)
            keys.SetCode(controller, 12 + position, keys.GetPadSettingCode(row[position]));
    }
}

// Unlike a pad row, a key set already holds codes, so they go to the controller untranslated. The
// set must have at least 24 bytes, because place 23 is read.
void CSaveDataManager::ApplyKeySet(GAME_KeyControler* controller, const uint8_t* set)
{
    if (controller == nullptr || set == nullptr)
        return;
    IKeyControllerAccess& keys = GetKeyControllerAccess();
    const struct {
        int32_t bit;
        int32_t position;
    } fixed[] = {{0, 0}, {1, 3}, {2, 1}, {3, 2}, {24, 21}, {8, 22}, {10, 23}};
    for (const auto& f : fixed)
        keys.SetCode(controller, f.bit, set[f.position]);
    // Place 4 feeds bit 12 and place 15 feeds bit 23. Places 16 to 20 are not sent to the
    // controller here.
    for (int32_t position = 4; position < 16; ++position)
        keys.SetCode(controller, 8 + position, set[position]);
}

void CSaveDataManager::ApplyActionKeySet()
{
    ApplyKeySet(GetKeyControllerAccess().GetSystemKeyControler(1), m_live.actionKeySet);
}

void CSaveDataManager::ApplyMenuKeySet()
{
    // Place 12 is forced to 57 in the live record itself, whatever was loaded or chosen there, and
    // so goes into later saves too. ApplyKeySet then puts it on bit 20, which is 8 + 12.
    m_live.menuKeySet[12] = 57;
    ApplyKeySet(GetKeyControllerAccess().GetSystemKeyControler(0), m_live.menuKeySet);
}

// Copies the two values that the keyboard set and the first pad's row have in common. Neither
// ApplyKeySet nor ApplyPadKeyRow reads these places, so no controller needs to be updated
// afterwards.
void CSaveDataManager::SyncKeyboardToPadShared()
{
    m_live.padKeyRows[0][16] = m_live.actionKeySet[20];
    m_live.padKeyRows[0][15] = m_live.actionKeySet[19];
}

// The opposite direction of SyncKeyboardToPadShared. Whichever of the two runs decides which
// side's change survives, so call the one that starts from the side just edited.
void CSaveDataManager::SyncPadToKeyboardShared()
{
    m_live.actionKeySet[20] = m_live.padKeyRows[0][16];
    m_live.actionKeySet[19] = m_live.padKeyRows[0][15];
}

// ---- Achievements ---------------------------------------------------------------------------

const CSaveDataManager::AchievementRow& CSaveDataManager::GetAchievementRow(int32_t n)
{
    // A bad number answers row 0, so the reference is valid in every case, but the caller cannot
    // tell the two apart.
    return (n >= 0 && n < kAchievementRows) ? kAchievements[n] : kAchievements[0];
}

int32_t CSaveDataManager::GetAchievementProgress(int32_t n) const
{
    return (n >= 0 && n < kAchievementRows) ? m_live.achievements[n] : 0;
}

void CSaveDataManager::AddAchievementProgress(int32_t n, int32_t amount)
{
    if (n < 0 || n >= kAchievementRows)
        return;
    const int32_t target = kAchievements[n].target;
    // Held in 64 bits so that adding the amount cannot overflow before the clamp.
    const int64_t counter = m_live.achievements[n];
    if (counter >= target)
        return;
    // The counter stops exactly at the target. For row 21, with target 500, 490 plus 20 is stored
    // as 500 and the row is queued; later adds return above and do not queue it again.
    const int64_t sum = std::clamp<int64_t>(counter + amount, INT32_MIN, target);
    m_live.achievements[n] = static_cast<int32_t>(sum);
    if (sum >= target)
        GetAchievementQueue().Push(n);
}

void CSaveDataManager::SetAchievementProgress(int32_t n, int32_t value)
{
    if (n < 0 || n >= kAchievementRows)
        return;
    // The value is stored as given, even above the target, and each call with a value at or above
    // the target queues the row again.
    m_live.achievements[n] = value;
    if (value >= kAchievements[n].target)
        GetAchievementQueue().Push(n);
}

// Uses the counter as 32 separate flags, for achievements made of parts that may be done in any
// order. Doing the same part twice changes nothing in the counter.
void CSaveDataManager::SetAchievementBit(int32_t n, int32_t bit)
{
    if (n < 0 || n >= kAchievementRows || bit < 0 || bit > 31)
        return;
    const uint32_t value = static_cast<uint32_t>(m_live.achievements[n]) | (1u << bit);
    m_live.achievements[n] = static_cast<int32_t>(value);
    const uint32_t target = static_cast<uint32_t>(kAchievements[n].target);
    // Every bit of the target must be present. Row 9 has target 15, so bits 0, 1 and 3 give 11 and
    // are not enough; bit 2 makes it 15 and queues the row.
    if ((value & target) == target)
        GetAchievementQueue().Push(n);
}

// ---- Point record ---------------------------------------------------------------------------

void PointRecord::AddPoint(int64_t amount)
{
    // Turning away negative amounts first makes the conversion to unsigned exact; a negative value
    // would otherwise become a huge one.
    if (amount < 0)
        return;
    SystemData& record = Live();
    const uint64_t add = static_cast<uint64_t>(amount);
    // Both the amount and the sum are limited, so a very large gain stops at the cap. The lifetime
    // total below has a cap of its own.
    record.pointRecord.points = std::min<uint64_t>(record.pointRecord.points + std::min(add, kPointCap), kPointCap);
    record.lifetimePoints = std::min<uint64_t>(record.lifetimePoints + std::min(add, kLifetimeCap), kLifetimeCap);
    const int32_t progress = static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX));
    CSaveDataManager* manager = CSaveDataManager::GetInstance();
    // The three rows count the same points against different targets. From zero, a gain of 80000
    // fills row 1 at 30000 and row 2 at 70000, and leaves row 3 at 80000 of 120000. The full gain
    // counts even when the total above is at its cap.
    for (int32_t n : {1, 2, 3})
        manager->AddAchievementProgress(n, progress);
}

// Raises the amount that GetFanCount reports and feeds the same gain to achievement row 4, whose
// target is 20000.
void PointRecord::AddSecondAmount(int64_t amount)
{
    if (amount < 0)
        return;
    SystemData& record = Live();
    const uint64_t add = std::min(static_cast<uint64_t>(amount), kPointCap);
    record.pointRecord.secondAmount = std::min<uint64_t>(record.pointRecord.secondAmount + add, kPointCap);
    CSaveDataManager::GetInstance()->AddAchievementProgress(
        4, static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX)));
}

int PointRecord::AddSmallCount(int8_t delta)
{
    SavePointRecord& points = Live().pointRecord;
    const int32_t total = points.smallTotal + delta;
    // A change that would leave 0..99 is refused whole, not cut to fit: 98 plus 3 returns 0 and
    // the count stays 98.
    if (total < 0 || total > 99)
        return 0;
    points.smallTotal = static_cast<uint8_t>(total);
    return 1;
}

namespace {

// Tickets bought (0..limit) and held (0..99) move together, or not at all.
int AddToStock(uint8_t& bought, uint8_t& held, int32_t limit, int8_t delta)
{
    // Both sums are made as wide integers and tested before either byte is written. With 24 of 25
    // bought and 99 held, adding 1 would fit the first count but not the second, so neither moves.
    const int32_t newBought = bought + delta;
    const int32_t newHeld = held + delta;
    if (newBought < 0 || newBought > limit || newHeld < 0 || newHeld > 99)
        return 0;
    bought = static_cast<uint8_t>(newBought);
    held = static_cast<uint8_t>(newHeld);
    return 1;
}

} // namespace

int PointRecord::AddToStockA(int8_t delta)
{
    // The held count is the same byte that AddSmallCount changes, so that method can move it
    // without touching the number bought.
    return AddToStock(Live().pointRecord.stockA, Live().pointRecord.smallTotal, 25, delta);
}

// Room tickets bought move the room tickets held (190,937), which the resource bar shows.
int PointRecord::AddToStockB(int8_t delta)
{
    return AddToStock(Live().pointRecord.stockB, Live().pointRecord.spare, 4, delta);
}

int32_t PointRecord::GetStockARoom()
{
    const int32_t stock = Live().pointRecord.stockA;
    // Answers how many more may be bought. A stored count above the limit, such as 30, gives 0 and
    // not a negative number.
    return stock >= 25 ? 0 : 25 - stock;
}

int32_t PointRecord::GetStockBRoom()
{
    const int32_t stock = Live().pointRecord.stockB;
    return stock >= 4 ? 0 : 4 - stock;
}

namespace {

// A ticket count beyond what one signed byte moves cannot pass the limits.
bool AddTickets(int (*add)(int8_t), int32_t n)
{
    // The range is tested before the narrowing cast. Without that, 256 would become 0 and be
    // reported as a successful change.
    return n >= -99 && n <= 99 && add(static_cast<int8_t>(n)) != 0;
}

} // namespace

bool CSaveDataManager::AddScoutTickets(int32_t n) { return AddTickets(&PointRecord::AddToStockA, n); }
bool CSaveDataManager::AddRoomTickets(int32_t n) { return AddTickets(&PointRecord::AddToStockB, n); }
// Despite the name, this is the number that may still be bought, not the number held. With 10
// bought it answers 15.
int32_t CSaveDataManager::GetScoutTicketStock() { return PointRecord::GetStockARoom(); }
int32_t CSaveDataManager::GetRoomTicketStock() { return PointRecord::GetStockBRoom(); }

// ---- Progress -------------------------------------------------------------------------------

bool CSaveDataManager::IsStageCleared(int32_t n) const
{
    return HasStageMark(n, 0);
}

void CSaveDataManager::SetStageCleared(int32_t n)
{
    SetStageMark(n, 0);
}

bool CSaveDataManager::HasStageMark(int32_t n, int32_t bit) const
{
    if (n < 0 || n >= kStageCount || bit < 0 || bit > 7)
        return false;
    // Each stage has one byte with eight marks. Bit 0 is the one IsStageCleared reads.
    return (m_live.stageMarks[n] >> bit) & 1;
}

void CSaveDataManager::SetStageMark(int32_t n, int32_t bit)
{
    if (n < 0 || n >= kStageCount || bit < 0 || bit > 7)
        return;
    m_live.stageMarks[n] = static_cast<uint8_t>(m_live.stageMarks[n] | (1u << bit));
}

// Looks only at bits 0 and 1, and bit 1 counts only on top of bit 0. A byte of 3 gives 2, while a
// byte of 2 gives 0.
int32_t CSaveDataManager::CountStageMarks(int32_t n) const
{
    if (!HasStageMark(n, 0))
        return 0;
    return HasStageMark(n, 1) ? 2 : 1;
}

bool CSaveDataManager::IsStageOpen(int32_t n) const
{
    if (n < 0 || n > 27)
        return false;
    // Stages come in groups of seven, and the first of each group (0, 7, 14 and 21) is open from
    // the start. Any other needs the one before it cleared: stage 9 needs stage 8.
    if (n % 7 == 0)
        return true;
    return IsStageCleared(n - 1);
}

void CSaveDataManager::CopyStoryHeaderToSlot(int32_t slot)
{
    if (slot < 0 || slot >= SystemData::kStorySlotCount)
        return;
    // Copies the start of the story buffer into the live record, so the slot's summary reaches the
    // file only when the record itself is saved.
    std::memcpy(&m_live.storySlots[slot], m_story, kStorySummarySize);
}

int32_t CSaveDataManager::GetStorySlotValue(int32_t slot) const
{
    if (slot < 0 || slot >= SystemData::kStorySlotCount)
        return INT32_MAX;
    const SaveStorySlot& summary = m_live.storySlots[slot];
    // An unused slot answers the same as a bad number: the largest value there is, so it never
    // compares as lower than a used slot.
    return summary.words[SaveStorySlot::kUsed] != 0 ? summary.words[SaveStorySlot::kValue] : INT32_MAX;
}

uint8_t CSaveDataManager::GetStorySlotByte(int32_t offset) const
{
    if (offset < 0 || offset >= kStorySlotBytes)
        return 0;
    // The offset runs across all slots: at 120 bytes a slot, offset 250 is byte 10 of slot 2.
    return reinterpret_cast<const uint8_t*>(m_live.storySlots)[offset];
}

void CSaveDataManager::SetStorySlotBit(int32_t offset, int32_t bit)
{
    if (offset < 0 || offset >= kStorySlotBytes || bit < 0 || bit > 7)
        return;
    reinterpret_cast<uint8_t*>(m_live.storySlots)[offset] |= static_cast<uint8_t>(1u << bit);
}

void CSaveDataManager::FormatDate(char* destination, size_t capacity, const SaveDate& date) const
{
    if (destination == nullptr || capacity == 0)
        return;
    // A month outside 1..12 is shown as JAN, which keeps the table index in range.
    const char* month = (date.month >= 1 && date.month <= 12) ? kMonths[date.month - 1] : kMonths[0];
    const int year = static_cast<int>(date.year - 2000);
    // Style 3 ends in a space where the other style has an apostrophe before the year, so both
    // have the same length: 5 March 2024 gives "05-MAR-24 " or "05-MAR-'24". Text that does not
    // fit is cut but still ends in a zero.
    if (m_dateStyle == 3)
        std::snprintf(destination, capacity, "%02d-%s-%02d ", static_cast<int>(date.day), month, year);
    else
        std::snprintf(destination, capacity, "%02d-%s-'%02d", static_cast<int>(date.day), month, year);
}

std::string CSaveDataManager::FormatStorySlotDate(int32_t slot) const
{
    if (slot < 0 || slot >= SystemData::kStorySlotCount)
        return {};
    const SaveStorySlot& summary = m_live.storySlots[slot];
    if (summary.words[SaveStorySlot::kUsed] == 0)
        return {};
    char text[64];
    FormatDate(text, sizeof text,
               SaveDate{summary.words[SaveStorySlot::kYear], summary.words[SaveStorySlot::kMonth],
                        summary.words[SaveStorySlot::kDay]});
    return text;
}

const char* CSaveDataManager::GetStorySlotTitle(int32_t) const { return "SVID_NoSaveData"; }

int32_t CSaveDataManager::GetStorySlotCharacter(int32_t) const { return -1; }

void CSaveDataManager::DeleteStorySlot(int32_t) {}

bool CSaveDataManager::IsBitSet(int32_t n) const
{
    if (n < 0 || n >= kUnlockBitCount)
        return false;
    // Eight flags share a byte, the lowest bit first: flag 19 is bit 3 of byte 2.
    return (m_live.unlockBits[n / 8] >> (n % 8)) & 1;
}

void CSaveDataManager::SetBit(int32_t n)
{
    if (n >= 0 && n < kUnlockBitCount)
        m_live.unlockBits[n / 8] = static_cast<uint8_t>(m_live.unlockBits[n / 8] | (1u << (n % 8)));
}

bool CSaveDataManager::IsAgreementAccepted(int32_t version) const
{
    // Level 0 means that nothing has been accepted, so even a question about version 0 answers
    // false.
    return m_live.agreementLevel != 0 && m_live.agreementLevel >= version;
}

void CSaveDataManager::AcceptAgreement(int32_t version)
{
    // The level only rises, so accepting an older version does not undo a newer one.
    if (version > m_live.agreementLevel)
        m_live.agreementLevel = version;
}

bool CSaveDataManager::IsPolicyAgreed(uint32_t version) const
{
    // Reads the same word as IsAgreementAccepted but without a sign, so a version with the top bit
    // set counts as a high number and not as a negative one.
    const uint32_t agreed = uint32_t(m_live.agreementLevel);
    return agreed != 0 && agreed >= version;
}

void CSaveDataManager::AgreePolicyVersion(uint32_t version)
{
    const uint32_t agreed = uint32_t(m_live.agreementLevel);
    if (agreed == 0 || agreed < version)
        m_live.agreementLevel = int32_t(version);
}

bool CSaveDataManager::IsAgreementFlagSet() const
{
    // The name's first two units, read as the one word they once were.
    return (m_live.profile.name[0] != 0 || m_live.profile.name[1] != 0) && m_live.agreementLevel != 0;
}

int32_t CSaveDataManager::GetSecondFlag() const
{
    return m_live.secondFlag;
}

void CSaveDataManager::SetSecondFlag()
{
    m_live.secondFlag = 1;
}

namespace {

// The save record's counter index of a catalogue item, or -1.
int32_t PossessionIndex(int32_t category, int32_t id)
{
    IClubRoomItemLookup& items = GetClubRoomItemLookup();
    // The item is found in two steps, first its place within the category and then its place in
    // the whole collection. The range check afterwards protects both the count array and the time
    // array.
    const int32_t local = items.GetLocalIndex(id, category);
    if (local < 0)
        return -1;
    const int32_t index = items.GetCollectionIndex(category, local);
    return index >= 0 && index < SystemData::kCollectionCount ? index : -1;
}

} // namespace

bool CSaveDataManager::GrantItem(int32_t category, int32_t id, int32_t count)
{
    const int32_t index = PossessionIndex(category, id);
    if (index < 0)
        return false;
    // Items of categories 3 to 5 are granted once. A repeat answers true but leaves the count and
    // the time alone.
    const bool once = category >= 3 && category <= 5;
    if (m_live.collectionTimes[index] != 0) {
        if (once)
            return true;
    } else {
        // A time other than 0 marks an item as obtained before, so it is written only on the first
        // grant.
        m_live.collectionTimes[index] = static_cast<int64_t>(std::time(nullptr));
    }
    const int32_t total = m_live.collectionCounts[index] + count;
    // The count is held in 16 bits, so it stops at the ends: 65530 plus 10 becomes 65535, and a
    // negative count cannot take it below 0.
    m_live.collectionCounts[index] = static_cast<uint16_t>(std::clamp(total, 0, 0xFFFF));
    return true;
}

int32_t CSaveDataManager::GetPossessionCount(int32_t category, int32_t id) const
{
    const int32_t index = PossessionIndex(category, id);
    return index < 0 ? 0 : m_live.collectionCounts[index];
}

int64_t CSaveDataManager::GetObtainTime(int32_t category, int32_t id) const
{
    const int32_t index = PossessionIndex(category, id);
    return index < 0 ? 0 : m_live.collectionTimes[index];
}

ClubRoomLayout CSaveDataManager::GetAnnouncedRoomLayout() const
{
    return ReadRoomSlot(m_live, GetSavedRoomIndex(m_live));
}

int32_t CSaveDataManager::GetBalance() const
{
    return m_live.balance;
}

void CSaveDataManager::Spend(int32_t amount)
{
    // A cost above the balance takes it to 0 without telling the caller, so compare with
    // GetBalance first if the purchase must be refused.
    m_live.balance = amount > m_live.balance ? 0 : m_live.balance - amount;
}

SaveTeamRecord* CSaveDataManager::GetCurrentTeamRecord()
{
    // A selection past the last team is taken as the last one. The pointer leads into the live
    // record, so writes through it change the record at once.
    const int32_t team = std::min<int32_t>(m_live.selectedTeam, SystemData::kTeamCount - 1);
    return &m_live.teamRecords[team];
}

void CSaveDataManager::RestoreUserTeam(int32_t n)
{
    if (n < 0 || n >= SystemData::kTeamCount)
        return;
    // A team's state is kept in two places, the team record and the deleted list, and both must
    // change together.
    m_live.teamRecords[n].inUse = 1;
    m_live.userTeams.deleted[n] = 0;
}

int32_t CSaveDataManager::IsFlagSet(int32_t mask) const
{
    // Answers the matching bits, not 0 or 1: a word of 6 tested with mask 3 gives 2. With several
    // bits in the mask, one match is enough.
    return m_live.flagWord & mask;
}

void CSaveDataManager::SetFlag(int32_t mask)
{
    m_live.flagWord |= mask;
}

int64_t CSaveDataManager::GetRegistrationTime() const { return m_live.profile.changeTime; }

void CSaveDataManager::SetRegistrationTime(int64_t seconds) { m_live.profile.changeTime = seconds; }

uint64_t CSaveDataManager::GetFanCount() const { return m_live.pointRecord.secondAmount; }

uint8_t CSaveDataManager::GetProgressByte(int32_t n) const
{
    if (n < 0 || n >= kProgressByteCount)
        return 0;
    return reinterpret_cast<const uint8_t*>(&m_live)[kProgressBytes + n];
}

void CSaveDataManager::SetProgressBit(int32_t n, int32_t b)
{
    if (n < 0 || n >= kProgressByteCount || b < 0 || b > 7)
        return;
    uint8_t& byte = reinterpret_cast<uint8_t*>(&m_live)[kProgressBytes + n];
    byte = static_cast<uint8_t>(byte | (1u << b));
}

bool CSaveDataManager::IsSurvivalUnlocked() const { return GetRecordWord(m_live, kSurvivalUnlockedWord) != 0; }

void CSaveDataManager::SetSurvivalUnlocked(bool unlocked)
{
    SetRecordWord(m_live, kSurvivalUnlockedWord, unlocked ? 1 : 0);
}

void CSaveDataManager::SetMainMenuReached() { SetRecordWord(m_live, kMainMenuReachedWord, 1); }

int32_t CSaveDataManager::GetMainMenuReached() const { return GetRecordWord(m_live, kMainMenuReachedWord); }

void CSaveDataManager::GetProfileName(char16_t (&out)[kProfileNameUnits]) const
{
    const uint8_t* field = reinterpret_cast<const uint8_t*>(&m_live) + kProfileSection;
    // Units are stored low byte first and put together by hand, so the result depends neither on
    // alignment nor on the machine's byte order.
    for (int32_t i = 0; i < kProfileNameUnits; ++i)
        out[i] = static_cast<char16_t>(field[2 * i] | (field[2 * i + 1] << 8));
    // Ends the text even if the loaded name fills the whole field.
    out[kProfileNameUnits - 1] = 0;
}

void CSaveDataManager::SetProfileName(const char16_t* name)
{
    uint8_t* field = reinterpret_cast<uint8_t*>(&m_live) + kProfileSection;
    int32_t i = 0;
    // A null name writes no units, so the loop below clears the field. A longer name is cut to
    // leave room for the final zero.
    for (; name && name[i] != 0 && i < kProfileNameUnits - 1; ++i) {
        field[2 * i] = static_cast<uint8_t>(name[i] & 0xFF);
        field[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
    // Clears the rest of the field, so that nothing of a longer earlier name stays in the record.
    for (; i < kProfileNameUnits; ++i)
        field[2 * i] = field[2 * i + 1] = 0;
}

int32_t CSaveDataManager::GetReplayCount() const
{
    int32_t count = 0;
    for (const ReplayEntry& entry : m_replayList.record.entries)
        count += entry.used != 0 ? 1 : 0;
    return count;
}
