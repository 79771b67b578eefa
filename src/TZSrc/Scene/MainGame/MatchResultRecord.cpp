#include "TZSrc/Scene/MainGame/MatchResultRecord.h"

#include <algorithm>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace MatchResultRecord {

namespace {
constexpr int32_t kPoints[4] = {400, 300, 200, 100};
constexpr int32_t kNoCharacter = 128;
constexpr int32_t kKindScore = 0;
constexpr int32_t kKindPoints = 1;
} // namespace

int32_t PointsOfPlacing(int32_t placing) { return placing >= 0 && placing < 4 ? kPoints[placing] : 0; }

void RecordEventResult()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const int32_t type = GetGameType();
    if (type == kGameTypeKivtan)
        return;
    GameState& state = *GetGameState();
    gameCharacterManager* characters = hub->GetCharacterManager();
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (!state.IsMatchPlayerPresent(player))
            continue;
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(player) : nullptr;
        const int32_t placing = std::clamp(c != nullptr ? c->GetScoreRank() : 3, 0, 3);
        const int32_t chara = state.GetPlayerChara(player)->chara;
        // The eating race's eater is the second member who played.
        const int32_t second = type == kGameTypeDidaz ? state.GetPlayerSecondChara(player)->chara : kNoCharacter;
        state.SetResultEntry(player, placing, chara, second, second != kNoCharacter ? 1 : 0);
        for (int32_t kind : {kKindScore, kKindPoints}) {
            state.AddResultCount(kind, player, chara, PointsOfPlacing(placing));
            if (second != kNoCharacter && second != chara)
                state.AddResultCount(kind, player, second, PointsOfPlacing(placing));
        }
    }
    state.MergeResultCounters();
}

} // namespace MatchResultRecord
