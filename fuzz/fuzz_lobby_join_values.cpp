// libFuzzer target: the lobby values an invitation's join record is built from (another
// player's lobby data). The input is the five values in their order ("version",
// "battleversion", "sessionflag", "matchtype", "ownerid"), each ended by a line feed; the
// reader takes each as a decimal number in its range or refuses the record.
#include "FuzzHarness.h"

#include <string>

#include "zel/domain/service/Matchmaking.h"
#include "zel/infrastructure/steam/Matchmaking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using zel::infrastructure::steam::Matchmaking;
    Matchmaking::JoinValueTexts texts;
    std::string* fields[] = {&texts.version, &texts.battleVersion, &texts.sessionFlag, &texts.matchType,
                             &texts.ownerId};
    size_t field = 0;
    for (size_t i = 0; i < size && field < 5; ++i) {
        if (data[i] == '\n')
            ++field;
        else
            fields[field]->push_back(char(data[i]));
    }
    zel::domain::service::LobbyJoinState record;
    const bool read = Matchmaking::ParseJoinValues(texts, record);
    // A refused record is left untouched; a read one always names an owner.
    if (!read && (record.ownerId != 0 || record.version != 0 || record.sessionFlags != 0))
        __builtin_trap();
    if (read && record.ownerId == 0)
        __builtin_trap();
    fuzz_harness::Sink(uint64_t(read) + record.ownerId + uint32_t(record.version));
    fuzz_harness::EndInput();
    return 0;
}
