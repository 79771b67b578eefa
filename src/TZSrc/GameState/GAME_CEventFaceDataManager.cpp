/*
 * Collects the distinct pairs of character code and id for an event in one shared list, filled
 * from the front. AddFace turns an upper-case name into the lower-case code through the character
 * table, so that table must be filled first. Clear starts a new list.
 */
#include "TZSrc/GameState/GAME_CEventFaceDataManager.h"

#include <cstring>

#include "TZSrc/GameState/CharaDataTable.h"

GAME_CEventFaceDataManager* GAME_CEventFaceDataManager::GetInstance()
{
    static GAME_CEventFaceDataManager instance;
    return &instance;
}

void GAME_CEventFaceDataManager::Clear()
{
    count = 0;
    std::memset(entries, 0, sizeof entries);
}

const EventFaceEntry* GAME_CEventFaceDataManager::GetEntry(int32_t n) const
{
    if (n < 0 || n >= kEntryCount)
        n = 0;
    return &entries[n];
}

int GAME_CEventFaceDataManager::AddFace(const char* name, int32_t id)
{
    if (name == nullptr || count >= kEntryCount)
        return 0;
    char code[32];
    if (std::strcmp(name, "EX") == 0) {
        std::strcpy(code, "ex");
    } else {
        const CharaDataTable* table = GetCharaDataTable();
        int32_t found = -1;
        for (int32_t i = 0; i < CharaDataTable::kRecordCount && found < 0; ++i) {
            const CharaRecord& record = table->records[i];
            // Without the test for an empty name, a filled record with an empty upper-case code
            // would match it.
            if (record.filled != 0 && name[0] != '\0' &&
                std::strncmp(record.upperCode, name, sizeof record.upperCode) == 0)
                found = i;
        }
        if (found < 0)
            return 0;
        std::memcpy(code, table->records[found].code, sizeof code);
        // The copy takes all 32 bytes, and strcmp below needs a terminator.
        code[31] = '\0';
    }
    for (int32_t i = 0; i < count; ++i) {
        // One code with two different ids takes two entries.
        if (entries[i].id == id && std::strcmp(entries[i].code, code) == 0)
            return 0;
    }
    std::memcpy(entries[count].code, code, sizeof code);
    entries[count].id = id;
    ++count;
    return 1;
}
