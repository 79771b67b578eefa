#pragma once
// Everything loading the game tables replaces (the character table, the status values, the
// lobby avatar codes and the default best-score initials), taken
// when made and put back when destroyed: a test that runs the start-up or loads a tables
// file leaves the next test the tables it found.
#include <cstring>
#include <memory>

#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/PlayRecordData.h"

namespace save_test {

class SavedGameTables {
public:
    SavedGameTables()
        : m_charas(std::make_unique<CharaDataTable>(*GetCharaDataTable())), m_status(GetGameStatusTable())
    {
        for (int32_t i = 0; i < kLegacyAvatarCodeCount; ++i)
            std::strncpy(m_codes[i], GetLegacyAvatarCode(i), kLegacyAvatarCodeLength);
        std::memcpy(m_initials, PlayRecordData::GetDefaultInitials(), 3);
    }
    ~SavedGameTables()
    {
        *GetCharaDataTable() = *m_charas;
        GetCharaDataTable()->Init();
        GetGameStatusTable() = m_status;
        SetLegacyAvatarCodes(m_codes);
        PlayRecordData::SetDefaultInitials(m_initials);
    }
    SavedGameTables(const SavedGameTables&) = delete;
    SavedGameTables& operator=(const SavedGameTables&) = delete;

private:
    std::unique_ptr<CharaDataTable> m_charas;
    GameStatusTable m_status;
    char m_codes[kLegacyAvatarCodeCount][kLegacyAvatarCodeLength + 1] = {};
    char m_initials[4] = {};
};

} // namespace save_test
