/*
 * Keeps the consumer layer's one state record and the small helpers beside it: the message
 * windows' pulse, the search for a seat asking to pause, and a percentage test. The helpers work
 * from their arguments or the game state and leave the record alone.
 */
#include "TZSrc/Scene/Consumer/ConsLayerState.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Network/NetSession.h"

namespace {

constexpr uint32_t kPauseButton = 0x1000000;
constexpr int32_t kCharaFlagWord = 6;   // the seventh 32-bit word of a character entry

bool CharaFlagSet(const GameCharaEntry* entry)
{
    if (!entry)
        return false;
    // Words 0 and 1 are the character and 100, word 2 the four bytes; word 6 is settings[3].
    return entry->settings[kCharaFlagWord - 3] != 0;
}

} // namespace

ConsLayerState& ConsLayerState::GetInstance()
{
    static ConsLayerState state{};
    return state;
}

void ConsLayerState::ClearPadLost()
{
    for (int32_t& lost : padLost)
        lost = 0;
}

void UpdatePulseLevel(int32_t* counter, float* level)
{
    if (!counter || !level)
        return;
    const int32_t c = *counter % 300;
    // The test is strict and runs from the highest step down, so the first hit is the largest: a
    // count of 95 passes 90 and gives 60, while 30 still gives 0.
    int32_t target = 0;
    for (int32_t step = 9; step >= 1; --step)
        if (c > 30 * step) {
            target = 20 * step;
            break;
        }
    *level = *level * 0.3f + float(target) * 0.7f;
    *counter += 1;
}

int32_t FindPauseRequestPad()
{
    // Without a session the state counts as 0, so no online pause is answered.
    if (IsOnlineBattle()) {
        const NetSession* session = GetNetSession();
        const int32_t state = session ? (session->matchState & 0xF) : 0;
        if (state == 0 || state == 1)
            return -1;
    }
    GameState* game = GetGameState();
    for (int32_t seat = 0; seat < GameState::kPlayerCount; ++seat) {
        const int32_t pad = game->pads[seat];
        GAME_KeyControler* keys = game->GetKeyControler(pad);
        if (keys && keys->IsTriggerMask(kPauseButton) && CharaFlagSet(game->GetPlayerChara(seat)))
            return pad;
    }
    return -1;
}

int32_t IsRateAtMost85Percent(int32_t total, int32_t part)
{
    // 64-bit arithmetic keeps the sums and the product from overflowing. The division truncates,
    // so 82 of 97 gives 9200 / 107 = 85 and passes.
    const int64_t denominator = int64_t(total) + 10;
    if (denominator == 0)
        return 0;
    return (int64_t(part) + 10) * 100 / denominator <= 85 ? 1 : 0;
}

