/*
 * Turns the out-game status document into one record per playable character. Load hands the bytes
 * of the file buffer to LoadText, which parses them; ReadDocument then matches an element's
 * "charid" against the character codes, and ReadStatus copies its values into the matching record.
 * The records follow the order of UICharacterCosplayable::kCostumes, so the position that
 * FindPlayableCharacter answers is also the record index Find uses. A value of the wrong type
 * leaves the readers as an exception and ends in LoadText, which reports it.
 */
#include "TZSrc/MatchSetup/CharaStatusTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"

using json = nlohmann::json;
using Scene::Common::Object::Character::UICharacterCosplayable;

namespace {

// The loops below index kCostumes up to kPlayableCharacterCount, so a list of another length has
// to stop the build rather than be read past its end.
static_assert(std::size(UICharacterCosplayable::kCostumes) == size_t(kPlayableCharacterCount));

// The position in this list is the number stored in characterType, so the order must stay as it
// is.
constexpr const char* kCharacterTypeNames[4] = {"FRONT_RUNNER", "LATER_RUNNER", "STAY_OFF", "SAVE_RUNNER"};
constexpr const char* kRequiredKeys[] = {"Speed", "Stamina", "Power", "Konjo", "Kashikosa", "DBG_CharacterType"};

// A value of the wrong type: the key it was read from goes with the message.
struct KeyError : std::runtime_error {
    // The text starts with the key: a string "12" under "Speed" gives "Speed: type must be number,
    // but is string", and LoadText puts the file name before it.
    KeyError(const std::string& key, const std::string& what) : std::runtime_error(key + ": " + what) {}
};

// Folds the ASCII letters A to Z and nothing else; other bytes, such as those of UTF-8 letters,
// must be identical. The lengths are compared first, which also keeps the loop inside both
// strings.
bool EqualNoCase(const char* a, const std::string& b)
{
    const size_t n = std::strlen(a);
    if (n != b.size())
        return false;
    for (size_t i = 0; i < n; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Integers and floating-point values both pass; a boolean, a null or a quoted number throws
// KeyError, which ends the reading of the whole document.
double Number(const json& value, const char* key)
{
    if (!value.is_number())
        throw KeyError(key, std::string("type must be number, but is ") + value.type_name());
    return value.get<double>();
}

const std::string& Text(const json& value, const char* key)
{
    if (!value.is_string())
        throw KeyError(key, std::string("type must be string, but is ") + value.type_name());
    return value.get_ref<const std::string&>();
}

// The clamp is done on the double because converting an out-of-range double to int32_t is
// undefined. So -2.9 gives -2 and 3000000000 gives 2147483647; NaN, which a clamp would let
// through, is answered with 0 beforehand.
int32_t ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// The index of the name among the table's, without letter case; -1 when none.
int32_t FindNoCase(const char* (*nameAt)(int32_t), int32_t count, const std::string& text)
{
    for (int32_t i = 0; i < count; ++i)
        if (const char* name = nameAt(i); name && EqualNoCase(name, text))
            return i;
    return -1;
}

// The index of the exactly equal name; 0 (the first entry) for anything else.
uint8_t FindExact(const char* (*nameAt)(int32_t), int32_t count, const json& value)
{
    // Unlike the skills read through Text, a value that is not a string is no error here and
    // simply selects entry 0.
    if (!value.is_string())
        return 0;
    const std::string& text = value.get_ref<const std::string&>();
    for (int32_t i = 0; i < count; ++i)
        if (const char* name = nameAt(i); name && text == name)
            return uint8_t(i);
    return 0;
}

const char* CharacterTypeName(int32_t i) { return i >= 0 && i < 4 ? kCharacterTypeNames[i] : nullptr; }

// A string is looked up by name, an array is judged by its numbers, and a value of another kind
// leaves the field as it was.
void ReadCharacterType(const json& value, uint8_t& field)
{
    const char* key = "DBG_CharacterType";
    if (value.is_string()) {
        const int32_t found = FindNoCase(&CharacterTypeName, 4, value.get_ref<const std::string&>());
        if (found >= 0)
            field = uint8_t(found);
        return;
    }
    // Only the first four entries count; a longer array is accepted and its rest ignored.
    if (!value.is_array() || value.size() < 4)
        return;
    double previous = -1.0;
    int32_t last = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const double n = Number(value[size_t(i)], key);
        // Each number is compared with its direct neighbour, not with the largest so far: 3, 5, 2,
        // 4 rises at positions 0, 1 and 3 and gives 3, although 5 is the largest. Equal numbers do
        // not count as a rise, so 1, 1, 1, 1 gives 0.
        if (n > previous)
            last = i;
        previous = n;
    }
    field = uint8_t(last);
}

// Fields whose key is absent are left alone, so a second element for the same character can change
// a few values and keep the others.
void ReadStatus(const json& status, CharaStatusRecord& record)
{
    // The presence test must come before status[key]: on a const json object, operator[] with a
    // missing key is undefined rather than an error.
    const auto has = [&](const char* key) { return status.contains(key); };
    struct {
        const char* key;
        int32_t CharaStatusRecord::*field;
    } constexpr kValues[] = {{"Speed", &CharaStatusRecord::Speed},
                             {"Stamina", &CharaStatusRecord::Stamina},
                             {"Power", &CharaStatusRecord::Power},
                             {"Konjo", &CharaStatusRecord::Konjo},
                             {"Kashikosa", &CharaStatusRecord::Kashikosa}};
    for (const auto& v : kValues)
        if (has(v.key))
            record.*v.field = ToInt32(Number(status[v.key], v.key));
    if (has("DBG_CharacterType"))
        ReadCharacterType(status["DBG_CharacterType"], record.characterType);

    // For these two an unknown name keeps the earlier value, while a value that is no string
    // throws through Text.
    struct {
        const char* key;
        uint8_t CharaStatusRecord::*field;
        const char* (*nameAt)(int32_t);
        int32_t count;
    } constexpr kFreeCase[] = {
        {"RunSkill", &CharaStatusRecord::runSkill, &GetRunSkillName, kRunSkillCount},
        {"BasketSkill", &CharaStatusRecord::basketSkill, &GetBasketSkillName, kBasketSkillCount},
    };
    for (const auto& v : kFreeCase)
        if (has(v.key)) {
            const int32_t found = FindNoCase(v.nameAt, v.count, Text(status[v.key], v.key));
            if (found >= 0)
                record.*v.field = uint8_t(found);
        }

    // Both normal-shot fields, ground and air, take their index from the same name list.
    struct {
        const char* key;
        uint8_t CharaStatusRecord::*field;
        const char* (*nameAt)(int32_t);
        int32_t count;
    } constexpr kExact[] = {
        {"ServerSkill", &CharaStatusRecord::serverSkill, &GetServerSkillName, kServerSkillCount},
        {"EaterSkill", &CharaStatusRecord::eaterSkill, &GetEaterSkillName, kEaterSkillCount},
        {"DodgeSpShot", &CharaStatusRecord::dodgeSpShot, &GetDodgeSpShotName, kDodgeSpShotCount},
        {"DodgeNormalSpShot", &CharaStatusRecord::dodgeNormalSpShot, &GetDodgeNormalSpShotName,
         kDodgeNormalSpShotCount},
        {"DodgeAirNormalSpShot", &CharaStatusRecord::dodgeAirNormalSpShot, &GetDodgeNormalSpShotName,
         kDodgeNormalSpShotCount},
    };
    for (const auto& v : kExact)
        if (has(v.key))
            record.*v.field = FindExact(v.nameAt, v.count, status[v.key]);

    struct {
        const char* key;
        uint8_t CharaStatusRecord::*field;
    } constexpr kPatterns[] = {{"DodgeNormalSpShotPattern", &CharaStatusRecord::dodgeNormalSpShotPattern},
                               {"DodgeAirNormalSpShotPattern", &CharaStatusRecord::dodgeAirNormalSpShotPattern}};
    for (const auto& v : kPatterns)
        if (has(v.key))
            record.*v.field = uint8_t(std::clamp(ToInt32(Number(status[v.key], v.key)), 0, 255));
}

// The lower-case code of a character of the table, empty when it has none.
std::string CodeOf(int32_t characterId)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(characterId);
    // strnlen stops at the end of the field, so a code that fills it without a terminating zero is
    // still read correctly.
    return record ? std::string(record->code, strnlen(record->code, sizeof record->code)) : std::string();
}

void ReadDocument(const json& root, CharaStatusRecord* records, const char* fileName)
{
    if (!root.is_array())
        return;
    // The codes are looked up once here, because every element is compared with all of them.
    std::string codes[kPlayableCharacterCount];
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i)
        codes[i] = CodeOf(GetPlayableCharacterId(i));
    for (size_t e = 0; e < root.size(); ++e) {
        const json& element = root[e];
        if (!element.is_object())
            throw KeyError("element " + std::to_string(e),
                           std::string("type must be object, but is ") + element.type_name());
        // An element lacking either key is only logged and passed over; a wrong type in one of
        // them throws and stops the document.
        if (!element.contains("charid") || !element.contains("CharaStatus")) {
            WriteAssertLog("%s: element %zu has no \"%s\"; skipped\n", fileName, e,
                           element.contains("charid") ? "CharaStatus" : "charid");
            continue;
        }
        const std::string& id = Text(element["charid"], "charid");
        const json& status = element["CharaStatus"];
        if (!status.is_object())
            throw KeyError("CharaStatus", std::string("type must be object, but is ") + status.type_name());
        // This only reports. The element is still applied, and the missing field keeps what an
        // earlier element gave it, or zero.
        for (const char* key : kRequiredKeys)
            if (!status.contains(key))
                WriteAssertLog("%s: \"%s\" has no \"%s\"\n", fileName, id.c_str(), key);
        for (int32_t i = 0; i < kPlayableCharacterCount; ++i)
            if (!codes[i].empty() && EqualNoCase(codes[i].c_str(), id))
                ReadStatus(status, records[i]);
    }
}

} // namespace

int32_t GetPlayableCharacterId(int32_t index)
{
    return index >= 0 && index < kPlayableCharacterCount ? UICharacterCosplayable::kCostumes[index] : -1;
}

int32_t FindPlayableCharacter(int32_t characterId)
{
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i)
        if (UICharacterCosplayable::kCostumes[i] == characterId)
            return i;
    return -1;
}

CharaStatusTable::~CharaStatusTable() = default;

// make_unique value-initializes the array, which is what zeroes the records. Calling it again
// frees the old array, and pointers obtained from Find then dangle.
void CharaStatusTable::Create() { m_records = std::make_unique<CharaStatusRecord[]>(kPlayableCharacterCount); }

void CharaStatusTable::Destroy() { m_records.reset(); }

void CharaStatusTable::Load()
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kFileSlot);
    const int32_t size = buffers.GetSize(kFileSlot);
    // A missing buffer or a size of zero or less is passed on as length 0, so a negative size
    // cannot turn into a huge size_t.
    LoadText(reinterpret_cast<const char*>(bytes), bytes && size > 0 ? size_t(size) : 0);
}

void CharaStatusTable::LoadText(const char* text, size_t size, const char* fileName)
{
    if (!m_records)
        Create();
    // The clearing comes before the early return, so an empty text also removes the values of the
    // previous load. The array is reused, so pointers from Find stay valid across a reload and see
    // the new values.
    std::fill_n(m_records.get(), kPlayableCharacterCount, CharaStatusRecord{});
    if (!text || size == 0)
        return;
    // The records take the file's values only once it has been read whole: a fatal error
    // half way leaves zeros, not half a table.
    CharaStatusRecord read[kPlayableCharacterCount] = {};
    try {
        const json root = json::parse(text, text + size);
        ReadDocument(root, read, fileName);
    } catch (const KeyError& e) {
        ReportFatalError("%s: %s\n", fileName, e.what());
        return;
    } catch (const json::exception& e) {
        ReportFatalError("%s: %s\n", fileName, e.what());
        return;
    }
    std::copy(std::begin(read), std::end(read), m_records.get());
}

// The pointer refers into the table and must not be used after Destroy or another Create. A caller
// that must tell an unknown id from id 0 has to ask FindPlayableCharacter first.
const CharaStatusRecord* CharaStatusTable::Find(int32_t characterId) const
{
    static const CharaStatusRecord kZero{};
    if (!m_records)
        return &kZero;
    const int32_t i = FindPlayableCharacter(characterId);
    return &m_records[i < 0 ? 0 : size_t(i)];
}
