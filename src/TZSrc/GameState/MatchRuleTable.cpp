/*
 * Keeps, for each game type, the keys its rules may take and the numbers shown for them, and
 * answers two lookups on these constant lists. FindMatchRuleKey goes through GetMatchRuleValues,
 * so both share one range check. The spans handed out point at static arrays and stay valid for
 * the whole run.
 */
#include "TZSrc/GameState/MatchRuleTable.h"

#include <algorithm>

#include "TZSrc/GameState/GameState.h"

namespace {

constexpr int32_t kOneToFive[] = {0, 1, 2, 3, 4};
constexpr int32_t kNumbersOneToFive[] = {1, 2, 3, 4, 5};
constexpr int32_t kThree[] = {0, 1, 2};
constexpr int32_t kNumbersOneToThree[] = {1, 2, 3};
constexpr int32_t kTwo[] = {0, 1};
constexpr int32_t kFour[] = {0, 1, 2, 3};
// Two balls is key 1, one ball key 2; the menu shows one ball first.
constexpr int32_t kBallKeys[] = {2, 1};
constexpr int32_t kBallNumbers[] = {1, 2};
constexpr int32_t kBasketScoreKeys[] = {0, 2, 4, 6};
constexpr int32_t kBasketScoreNumbers[] = {100, 300, 500, 700};
// Every festival court first, then every practice court.
constexpr int32_t kBasketStageKeys[] = {0, 2, 4, 1, 3, 5};
constexpr int32_t kDidazTimeKeys[] = {0, 2, 4, 9};
constexpr int32_t kDidazTimeNumbers[] = {1, 3, 5, 10};
constexpr int32_t kDidazScoreKeys[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// The last key breaks the times-ten pattern: key 10 shows 99, so the number has to come from this
// list and not from arithmetic.
constexpr int32_t kDidazScoreNumbers[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99};

const MatchRuleValues kRun[] = {
    {kOneToFive, kNumbersOneToFive}, {kThree, {}}, {kTwo, {}}, {kTwo, {}}, {kTwo, {}},
};
const MatchRuleValues kRedorore[] = {
    {kThree, kNumbersOneToThree}, {kThree, kNumbersOneToThree}, {kBallKeys, kBallNumbers},
    {kThree, {}},                 {kFour, {}},                  {kTwo, {}},
};
const MatchRuleValues kBasket[] = {
    {kOneToFive, kNumbersOneToFive}, {kBasketScoreKeys, kBasketScoreNumbers}, {kTwo, {}}, {kTwo, {}}, {kTwo, {}},
    {kBasketStageKeys, {}},
};
const MatchRuleValues kDidaz[] = {
    {kDidazTimeKeys, kDidazTimeNumbers}, {kDidazScoreKeys, kDidazScoreNumbers}, {kThree, {}}, {kFour, {}}, {kTwo, {}},
};
const std::span<const MatchRuleValues> kTypes[] = {kRun, kRedorore, kBasket, kDidaz};

} // namespace

MatchRuleValues GetMatchRuleValues(int32_t type, int32_t rule)
{
    // GetRuleCount is the only upper bound on the rule, so it must not exceed the rows of the
    // type's table above.
    if (type < 1 || type > 4 || rule < 0 || rule >= GameState::GetRuleCount(type))
        return {};
    return kTypes[type - 1][size_t(rule)];
}

int32_t FindMatchRuleKey(int32_t type, int32_t rule, int32_t key)
{
    // Unknown types or rules give an empty span and so -1. Type 3, rule 1, key 4 is found at
    // position 2, whose number is 500.
    const std::span<const int32_t> keys = GetMatchRuleValues(type, rule).keys;
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : int32_t(it - keys.begin());
}
