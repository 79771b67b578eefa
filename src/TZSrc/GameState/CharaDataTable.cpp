/*
 * Keeps the character records and answers lookups by record number, code, fill order and language.
 * The constructor runs ResetToBuiltIn, which ends with Init. Init derives the counts and the
 * selectable list from the records, so it must run again after a record's filled or selectable
 * value changes. The lookups scan the records directly, while the name order queries read the
 * language tables at the row of the saved language. GetCharaDataTable hands out the one shared
 * instance.
 */
#include "TZSrc/GameState/CharaDataTable.h"

#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

// Text longer than 31 characters is cut, and strncpy fills the rest of a shorter one with zeros.
void CopyText32(char destination[32], const char* text)
{
    std::strncpy(destination, text, 31);
    destination[31] = '\0';
}

// Filled before main starts, so that start-up code finds record 127 at once.
CharaDataTable* const g_tableAtStart = GetCharaDataTable();

} // namespace

CharaDataTable::CharaDataTable()
{
    ResetToBuiltIn();
}

CharaDataTable* GetCharaDataTable()
{
    // Built on the first call, so a call made during start-up finds a complete table.
    static CharaDataTable table;
    return &table;
}

void CharaDataTable::ResetToBuiltIn()
{
    std::memset(records, 0, sizeof records);
    for (CharaRecord& record : records)
        record.colour = 0xFFFFFFFFu;
    CharaRecord& effect = records[kEffectRecord];
    CopyText32(effect.code, "e0");
    CopyText32(effect.upperCode, "E0");
    CopyText32(effect.name, "e0");
    CopyText32(effect.code2, "e0");
    effect.filled = 1;
    std::memset(extraEntries, 0, sizeof extraEntries);
    std::memset(languageIdTables, 0, sizeof languageIdTables);
    std::memset(languageFindTables, 0, sizeof languageFindTables);
    // Runs last because it reads the records written above. Here it leaves filledCount at 1 and
    // the list empty, since record 127 is not selectable.
    Init();
}

void CharaDataTable::Init()
{
    filledCount = 0;
    selectableCount = 0;
    selectableListCount = 0;
    for (int32_t& entry : selectableList)
        entry = -1;
    for (int32_t i = 0; i < kRecordCount; ++i) {
        const CharaRecord& record = records[i];
        if (record.filled != 0)
            ++filledCount;
        if (record.selectable != 0)
            ++selectableCount;
        // The list needs both flags while selectableCount looks at one, so the two counts can
        // differ.
        if (record.filled != 0 && record.selectable != 0)
            selectableList[selectableListCount++] = i;
    }
}

const CharaRecord* CharaDataTable::GetRecord(int32_t record) const
{
    if (record < 0 || record >= kRecordCount)
        return nullptr;
    return &records[record];
}

int32_t CharaDataTable::FindCharaByCode(const char* code) const
{
    // An empty text names nothing (records that were never filled have empty codes).
    if (code == nullptr || code[0] == '\0' || strnlen(code, 32) >= 32)
        return -1;
    for (int32_t i = 0; i < kRecordCount; ++i) {
        if (records[i].filled != 0 && std::strncmp(records[i].code, code, sizeof records[i].code) == 0)
            return i;
    }
    return -1;
}

int32_t CharaDataTable::GetFilledChara(int32_t index) const
{
    if (index < 0 || index > kRecordCount)
        return -1;
    int32_t seen = 0;
    for (int32_t i = 0; i < kRecordCount; ++i) {
        if (records[i].filled == 0)
            continue;
        // With records 3, 7 and 127 filled, index 1 passes record 3, raises seen to 1 and returns
        // 7.
        if (seen == index)
            return i;
        ++seen;
    }
    return -1;
}

int32_t CharaDataTable::CountFilledCharas() const
{
    int32_t count = 0;
    // Stops before the effect record, so the result is 0 after a reset although filledCount is 1.
    for (int32_t i = 0; i < kEffectRecord; ++i) {
        if (records[i].filled != 0)
            ++count;
    }
    return count;
}

int32_t CharaDataTable::IsCharaFilled(int32_t record) const
{
    const CharaRecord* r = GetRecord(record);
    return r != nullptr && r->filled != 0 ? 1 : 0;
}

int32_t CharaDataTable::IsCharaSelectable(int32_t record) const
{
    const CharaRecord* r = GetRecord(record);
    if (r == nullptr || r->filled == 0)
        return 0;
    return r->selectable;
}

const char* CharaDataTable::FormatWithCharaCode(const char* format, int32_t record, char* destination,
                                                size_t capacity) const
{
    // Text in this buffer lasts only until the next call that uses it.
    static char shared[256];
    if (destination == nullptr || capacity == 0) {
        destination = shared;
        capacity = sizeof shared;
    }
    const CharaRecord* r = GetRecord(record);
    const char* code = r != nullptr ? r->code : "";
    size_t codeLength = r != nullptr ? strnlen(r->code, sizeof r->code) : 0;
    size_t out = 0;
    auto put = [&](char c) {
        // The last byte is kept for the terminator and further characters are dropped: capacity 4,
        // format "%s_a" and code "e0" give "e0_".
        if (out + 1 < capacity)
            destination[out++] = c;
    };
    // A '%' before any other character is copied as it stands, so "%d" stays "%d".
    for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            for (size_t i = 0; i < codeLength; ++i)
                put(code[i]);
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            put('%');
            ++p;
        } else {
            put(*p);
        }
    }
    destination[out] = '\0';
    return destination;
}

int32_t CharaDataTable::CurrentLanguage() const
{
    int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // An unknown language uses row 0, which keeps the table index in range.
    return (language >= 0 && language < kLanguageCount) ? language : 0;
}

int32_t CharaDataTable::GetNameOrderId(int32_t i) const
{
    if (i < 0 || i >= kLanguageTableSize)
        return 0;
    return languageIdTables[CurrentLanguage()][i];
}

int32_t CharaDataTable::GetNameOrderRank(int32_t character) const
{
    const int32_t* table = languageFindTables[CurrentLanguage()];
    for (int32_t i = 0; i < kLanguageTableSize; ++i) {
        if (table[i] == character)
            return i;
    }
    return kLanguageTableSize;
}

int32_t CharaDataTable::PickRandomOfFour(int32_t a, int32_t b, int32_t c, int32_t d)
{
    const int32_t values[4] = {a, b, c, d};
    // The mask keeps the index within the four values.
    return values[GetRandRange(0, 3, 0) & 3];
}
