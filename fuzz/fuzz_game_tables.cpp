// libFuzzer target: the game tables file ("data/ETC/game_tables.json") as the start-up loads
// it, then what the game reads of an accepted file: every record and code, the selectable
// list, the language tables, the status values, the competition rewards
// and the lobby's avatar codes. Each input starts from the built-in table.
#include "FuzzHarness.h"

#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/GameTables.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CharaDataTable* table = GetCharaDataTable();
    table->ResetToBuiltIn();
    table->Init();
    const auto bytes = fuzz_harness::Copy(data, size);
    std::string error;
    if (!LoadGameTables(bytes.get(), size, &error)) {
        fuzz_harness::Sink(error.size());
        fuzz_harness::EndInput();
        return 0;
    }
    int64_t sum = table->CountFilledCharas() + table->selectableListCount;
    for (int32_t r = -1; r <= CharaDataTable::kRecordCount; ++r) {
        sum += table->IsCharaFilled(r) + table->IsCharaSelectable(r) + table->GetFilledChara(r);
        if (const CharaRecord* record = table->GetRecord(r)) {
            sum += table->FindCharaByCode(record->code);
            char text[64];
            sum += table->FormatWithCharaCode("char/char_%s_anim.json %%", r, text, sizeof text)[0];
        }
    }
    for (int32_t i = 0; i < table->selectableListCount; ++i)
        sum += table->IsCharaFilled(table->selectableList[i]);
    for (int32_t n = -1; n <= CharaDataTable::kLanguageTableSize; ++n)
        sum += table->GetNameOrderId(n) + table->GetNameOrderRank(n);
    for (int32_t percent : {-5, 0, 9, 10, 55, 99, 100, 250})
        for (int32_t column = -1; column <= 11; ++column)
            sum += GameState::GetStatusValue(percent, column, 1, 7);
    for (int32_t c = -1; c <= GetLegacyAvatarCodeCount(); ++c)
        if (const char* code = GetLegacyAvatarCode(c))
            sum += code[0];
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
