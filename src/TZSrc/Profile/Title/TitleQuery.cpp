/*
 * Works out from the save record whether a title is earned and what its list row says.
 * EvaluateTitle does this by switching on the family of the title's table row; Evaluate and
 * EvaluateRow hand the result out, while Build also applies the list mode and either counts the
 * title or makes its row. Furniture, scouting, rooms and survival are judged on the members that
 * Refresh fills, so Refresh has to run first or those families see zeros; the other record values
 * are read live on each call.
 */
#include "TZSrc/Profile/Title/TitleQuery.h"

#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TZSrc/Profile/Title/game_TitleElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/OutGameUtility.h"

namespace Scene::Profile {

namespace {

constexpr const char* kUnknownText = "KIV_Unknown";
constexpr int32_t kTeamProgressBit = 2;
constexpr int32_t kRoomRecords = 174492;
constexpr int32_t kRoomRecordSize = 624;
constexpr int32_t kScoutFlags = 192406;

// The play counters the families read (SystemData::playCounters).
enum : int32_t { kCounterRandom = 0, kCounterRun = 1, kCounterDodge = 2, kCounterBasket = 3, kCounterDidaz = 4,
                 // Start of the per-character counters: character c has word 5 + c.
                 kCounterCharacter = 5 };

const SystemData& Live() { return *CSaveDataManager::GetInstance()->GetSystemData(); }
const unsigned char* LiveBytes() { return reinterpret_cast<const unsigned char*>(&Live()); }

// Copies bytes instead of casting the pointer because offsets need not be aligned: the first
// survival result is at 209890 + 68 = 209958, not a multiple of four.
int32_t ReadInt32(int32_t offset)
{
    int32_t value;
    std::memcpy(&value, LiveBytes() + offset, sizeof value);
    return value;
}

int64_t ReadInt64(int32_t offset)
{
    int64_t value;
    std::memcpy(&value, LiveBytes() + offset, sizeof value);
    return value;
}

uint32_t Counter(int32_t index) { return GetPlayCounterWord(Live(), index); }

// What one family makes of a title: the value read, whether it is earned and the row's
// texts and numbers.
struct Outcome {
    bool valid = false;
    bool flagFamily = false;   // Team and Flag: the modes test the value itself
    int64_t value = 0;
    bool earned = false;
    TitleEntryData entry;
};

const char* TeamConditionId(int32_t titleNo)
{
    switch (titleNo) {
    case 7: return "Title_Conditions_Cos";
    case 8: return "Title_Conditions_Fre";
    case 9: return "Title_Conditions_Ros";
    case 10: return "Title_Conditions_Lil";
    default: return "";
    }
}

// -1 means the title has no progress byte, and it then counts as unearned.
int32_t TeamProgressByte(int32_t titleNo)
{
    switch (titleNo) {
    case 7: return 6;
    case 8: return 13;
    case 9: return 20;
    case 10: return 27;
    default: return -1;
    }
}

} // namespace

// Replaces the four statistics but leaves the earned counts as they are.
void TitleQuery::Refresh()
{
    const SystemData& record = Live();
    m_furnitureKinds = CountOwnedFurnitureKinds(record);
    m_roomsUnlocked = 1;
    // Record 0 plays no part: the words tested are at 175116, 175740, 176364 and 176988, and a
    // single zero clears the flag.
    for (int32_t k = 1; k <= 4; ++k)
        if (ReadInt32(kRoomRecords + kRoomRecordSize * k) == 0) {
            m_roomsUnlocked = 0;
            break;
        }
    m_allScouted = 1;
    for (const int32_t id : FirstUseTitleCharacters)
        if (LiveBytes()[kScoutFlags + id] != 0) {
            m_allScouted = 0;
            break;
        }
    // Starting from 0 keeps negative results from ever becoming the best.
    m_bestSurvivalResult = 0;
    for (int32_t i = 0; i < kSurvivalRunRecordCount; ++i) {
        const int64_t result =
            ReadInt32(kSurvivalRunRecords + kSurvivalRunRecordSize * i + kSurvivalRunResultOffset);
        if (result > m_bestSurvivalResult)
            m_bestSurvivalResult = result;
    }
}

// Changes neither the query nor the record and leaves the plate null, so it can run without
// building anything. An id or family out of range returns with `valid` still false.
static Outcome EvaluateTitle(const TitleQuery& query, int32_t titleId, const TitleRecord& row)
{
    Outcome o;
    if (IsInvalidTitleIndex(titleId))
        return o;
    if (row.family < 0 || row.family > int32_t(TitleFamily::Bonus))
        return o;
    o.valid = true;
    TitleEntryData& e = o.entry;
    e.target = int64_t(row.threshold);
    if (row.family != int32_t(TitleFamily::UseFirst))
        e.nameId = TitleNameId(row.titleNo);
    // Counters and derived words compare unsigned; the amounts as signed 64-bit values.
    const auto atLeast = [&row](uint32_t value) { return row.threshold <= value; };
    // With a threshold of 1000, an amount of -1 fails here, whereas the unsigned test would read
    // it as 4294967295 and pass it.
    const auto amountAtLeast = [&row](int64_t value) { return value >= int64_t(row.threshold); };
    const auto counted = [&](uint32_t value, const char* conditionId) {
        o.value = value;
        o.earned = atLeast(value);
        e.current = value;
        e.conditionId = conditionId;
        e.conditionNumber = int32_t(row.threshold);
    };
    const auto amount = [&](int64_t value, const char* conditionId) {
        o.value = value;
        o.earned = amountAtLeast(value);
        e.current = value;
        e.conditionId = conditionId;
        e.conditionNumber = int32_t(row.threshold);
    };
    switch (TitleFamily(row.family)) {
    case TitleFamily::UseFirst: {
        const int32_t k = titleId - kFirstUseTitleBase;
        // EvaluateRow can pair a row with any id, so the index is checked before it reaches the
        // character table.
        if (k < 0 || k >= kFirstUseTitleCount) {
            o.valid = false;
            return o;
        }
        const int32_t character = FirstUseTitleCharacters[k];
        const uint32_t value = Counter(kCounterCharacter + character);
        o.value = value;
        o.earned = atLeast(value);
        e.current = value;
        // State 2 replaces both texts and leaves the argument empty, so the entry does not give
        // the character's name; the earned result stays as computed.
        if (GetCharacterOpenState(character) == 2) {
            e.nameId = kUnknownText;
            e.conditionId = kUnknownText;
            e.hidden = 1;
        } else {
            e.nameId = TitleNameId(0);
            e.conditionId = "Title_Conditions_Usefirst";
            e.argumentText = CharacterNameTextId(character);
        }
        break;
    }
    case TitleFamily::Fan: amount(int64_t(Live().pointRecord.secondAmount), "Title_Conditions_Fan"); break;
    case TitleFamily::Point: amount(ReadInt64(offsetof(SystemData, lifetimePoints)), "Title_Conditions_Point"); break;
    case TitleFamily::Team: {
        // Testing n first keeps -1 from being passed on as a byte index.
        const int32_t n = TeamProgressByte(row.titleNo);
        o.flagFamily = true;
        o.value = n >= 0 && CSaveDataManager::GetInstance()->IsProgressBitSet(n, kTeamProgressBit) ? 1 : 0;
        e.current = o.value;
        e.conditionId = TeamConditionId(row.titleNo);
        break;
    }
    case TitleFamily::Flag: {
        o.flagFamily = true;
        o.value = row.titleNo == 11 ? Live().menuFlag : row.titleNo == 12 ? Live().onlineFlag : 0;
        e.current = o.value == 1 ? 1 : 0;
        e.conditionId = row.titleNo == 11 ? "Title_Conditions_Menue" : row.titleNo == 12 ? "Title_Conditions_On" : "";
        break;
    }
    case TitleFamily::Random: counted(Counter(kCounterRandom), "Title_Conditions_Random"); break;
    case TitleFamily::Furniture: counted(uint32_t(query.FurnitureKinds()), "Title_Conditions_Furniture"); break;
    case TitleFamily::Scout:
        counted(uint32_t(query.AllScouted()), "Title_Conditions_Scout");
        // Has to follow counted(), which has just stored the threshold in this field.
        e.conditionNumber = 0;
        break;
    case TitleFamily::Room:
        counted(uint32_t(query.RoomsUnlocked()), "Title_Conditions_Room");
        e.current = query.RoomsUnlocked() == 1 ? 1 : 0;
        e.conditionNumber = 0;
        break;
    case TitleFamily::Run: counted(Counter(kCounterRun), "Title_Conditions_Run"); break;
    case TitleFamily::Basket: counted(Counter(kCounterBasket), "Title_Conditions_Basket"); break;
    case TitleFamily::Dodge: counted(Counter(kCounterDodge), "Title_Conditions_Dodge"); break;
    case TitleFamily::Didaz: counted(Counter(kCounterDidaz), "Title_Conditions_Didaz"); break;
    case TitleFamily::Gold: amount(query.BestSurvivalResult(), "Title_Conditions_Gold"); break;
    // Reads nothing from the record: the title is earned outright, and current equals target so
    // its progress is complete.
    case TitleFamily::Bonus:
        o.earned = true;
        e.current = e.target;
        e.conditionId = "Title_Conditions_Bonus";
        e.conditionNumber = int32_t(row.threshold);
        break;
    }
    // The Team and Flag cases leave `earned` unset; it is settled here by the value being exactly
    // 1, without the row's threshold.
    if (o.flagFamily)
        o.earned = o.value == 1;
    return o;
}

bool TitleQuery::Evaluate(int32_t titleId, TitleEntryData* entry, bool* earned) const
{
    return EvaluateRow(GetTitleRecord(titleId), titleId, entry, earned);
}

// Both outputs are optional, and neither is written when the result is false.
bool TitleQuery::EvaluateRow(const TitleRecord& row, int32_t titleId, TitleEntryData* entry, bool* earned) const
{
    Outcome o = EvaluateTitle(*this, titleId, row);
    if (!o.valid)
        return false;
    if (entry != nullptr)
        *entry = o.entry;
    if (earned != nullptr)
        *earned = o.earned;
    return true;
}

game_TitleElement* TitleQuery::Build(int32_t titleId, int32_t mode)
{
    if (IsInvalidTitleIndex(titleId))
        return nullptr;
    const TitleRecord row = GetTitleRecord(titleId);
    Outcome o = EvaluateTitle(*this, titleId, row);
    if (!o.valid)
        return nullptr;
    const bool bonus = row.family == int32_t(TitleFamily::Bonus);
    switch (mode) {
    // Each call adds to the counts and nothing here resets them, so a second pass over the ids on
    // the same query would double them.
    case kTitleQueryCountEarned:
        if (o.earned) {
            if (bonus)
                ++m_earnedBonusCount;
            else
                ++m_earnedCount;
        }
        return nullptr;
    case kTitleQueryUnearned:
        // The flag families list a title as unearned only while the flag is 0.
        if (o.flagFamily ? o.value != 0 : o.earned)
            return nullptr;
        break;
    // The exact opposite of the unearned test, so a valid title passes one of the two modes and
    // never both.
    case kTitleQueryEarned:
        if (o.flagFamily ? o.value == 0 : !o.earned)
            return nullptr;
        break;
    default:
        break;
    }
    // Made only after the filters, so a title that is left out never allocates a plate with no
    // owner. The new row takes this one over.
    o.entry.plate = row.family == int32_t(TitleFamily::UseFirst)
                        ? CreateCharacterTitlePlate(titleId - kFirstUseTitleBase, row)
                        : CreateTitlePlateFromRecord(row);
    return new game_TitleElement(m_sequenceSet, o.entry);
}

} // namespace Scene::Profile
