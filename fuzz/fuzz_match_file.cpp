// libFuzzer target: the match file of FERROLUNE_MATCH as the start reads it, and an accepted
// file written into the game state as the hand-over writes it (over a character table of the
// four test characters), then the rule words read back as the match reads them. Every rule
// value an accepted file gives must be one its game type's table lists: a value outside
// would reach the rules' arithmetic unchecked, so the target stops there as on a crash.
#include "FuzzHarness.h"

#include <cstdio>
#include <cstdlib>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/Scene/MainGame/DirectMatch.h"
#include "TZSrc/Stage/StageLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    CharaDataTable* table = GetCharaDataTable();
    table->ResetToBuiltIn();
    const char* codes[] = {"amber", "basil", "cobalt", "dune"};
    for (int32_t i = 0; i < 4; ++i) {
        std::snprintf(table->records[i].code, sizeof table->records[i].code, "%s", codes[i]);
        table->records[i].filled = 1;
        table->records[i].selectable = 1;
    }
    table->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DirectMatch match;
    std::string error;
    if (!ParseDirectMatch(std::string(reinterpret_cast<const char*>(data), size), match, &error)) {
        fuzz_harness::Sink(error.size());
        return 0;
    }
    for (int32_t rule = 0; rule < GameState::kRuleCount; ++rule) {
        if (match.ruleGiven[rule] && !IsDirectMatchRuleValue(match.gameType, rule, match.rules[rule])) {
            std::fprintf(stderr, "accepted rule %d of type %d: %d\n", rule, match.gameType, match.rules[rule]);
            std::abort();
        }
    }
    if (!ApplyDirectMatch(match, &error)) {
        fuzz_harness::Sink(error.size());
        return 0;
    }
    GameState* state = GetGameState();
    int64_t sum = state->currentEvent + state->match.seriesKind;
    for (int32_t rule = -1; rule <= GameState::kRuleCount; ++rule)
        sum += state->GetMatchRule(rule) + FindMatchRuleKey(match.gameType, rule, state->GetMatchRule(rule));
    for (int32_t i = 0; i < 4; ++i)
        sum += state->GetPlayerCharaId(i) + state->GetTeamMemberId(i) + state->pads[i];
    const StageBuildContext context = StageBuildContext::FromMatch();
    sum += context.laps + context.IsLastLap() + context.MatchesLap(-1);
    fuzz_harness::Sink(sum);
    return 0;
}
