// libFuzzer target: a room member's stock message as another member's lobby receives it (the
// text of a room message, UTF-16 little-endian, up to 40 units so that texts longer than the
// message's 32 are tried). A text is taken only as "^t:" and three digits naming one of the
// list's numbers, and is then shown as that number's own text id in a balloon.
#include "FuzzHarness.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/Roommatch/RoomStockMessages.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::RoomMatch::UI;
    char16_t text[40] = {};
    const size_t units = std::min<size_t>(size / 2, 40);
    for (size_t i = 0; i < units; ++i)
        text[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    const int32_t number = ParseStockMessage(text, units);
    char id[16];
    const bool listed = StockMessageTextId(number, id);
    if (number != -1 && !listed)
        __builtin_trap();
    if (listed) {
        // Only the message's own form: "^t:", three digits, then the end of the text.
        char16_t sent[32];
        FormatStockMessage(number, sent);
        if (std::memcmp(sent, text, 6 * sizeof(char16_t)) != 0 || (units > 6 && text[6] != 0))
            __builtin_trap();
        game_RoomMatchPlayerMessage balloon;
        balloon.Push(id, nullptr, false);
        if (std::strcmp(balloon.GetEntry(0).textId, id) != 0)
            __builtin_trap();
    }
    fuzz_harness::Sink(uint64_t(number + 1));
    fuzz_harness::EndInput();
    return 0;
}
