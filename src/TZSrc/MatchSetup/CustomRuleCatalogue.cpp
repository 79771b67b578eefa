/*
 * Maps a game type, a rule and a key to the text labels shown for a custom match. The lookups go
 * through Find, which checks type and rule and picks a row of the constant tables;
 * GetCustomRuleNumber instead asks the match's rule tables. GetCustomRuleValueText then chooses
 * among the texts of that row, using a number the caller supplies. Nothing here is changed at run
 * time.
 */
#include "TZSrc/MatchSetup/CustomRuleCatalogue.h"

#include <span>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"

namespace Scene::MatchSetup {

namespace {

// A rule's texts. A value text is, in this order: the key's own text (keyTexts, when the
// key indexes a non-null one), the numbered text (singular below 2, else plural), the text
// of every other key.
struct RuleTexts {
    const char* name;
    const char* guide;
    // Indexed by the key itself, not by the key's position in the rule. An empty span means that
    // no key has a text of its own.
    std::span<const char* const> keyTexts;
    const char* singular;
    // Read only when singular is set, so the two are given together or both left null.
    const char* plural;
    const char* otherKeys;
};

constexpr const char* kSpeed[] = {"LM_CustomRule_Normal", "LM_CustomRule_Fast", "LM_CustomRule_RunSoFast"};
// The null at key 0 is deliberate input to the lookup: it falls through to otherKeys, so key 0
// shows kDisable and key 1 the enable text.
constexpr const char* kSwitch[] = {nullptr, "LM_CustomRule_Enable"};
constexpr const char* kStage[] = {"LM_CustomRule_Fes", "LM_CustomRule_Pre"};
constexpr const char* kSpecialBall[] = {"LM_CustomRule_FinalRound", "LM_CustomRule_EveryRound"};
constexpr const char* kDamage[] = {"LM_CustomRule_Small", "LM_CustomRule_Medium", "LM_CustomRule_Large",
                                   "LM_CustomRule_OnePunch"};
constexpr const char* kBasketStage[] = {"LM_CustomRule_FesG", "LM_CustomRule_PreG", "LM_CustomRule_FesR",
                                        "LM_CustomRule_PreR", "LM_CustomRule_FesB", "LM_CustomRule_PreB"};
// One entry only: key 0 shows the disable text, and from key 1 on the span is exceeded and the
// score text is used.
constexpr const char* kDidazScore[] = {"LM_CustomRule_Disable"};
constexpr const char* kFood[] = {"LM_CustomRule_Few", "LM_CustomRule_Normal", "LM_CustomRule_Much"};
constexpr const char* kHunger[] = {"LM_CustomRule_Moderate", "LM_CustomRule_Normal", "LM_CustomRule_Fast",
                                   "LM_CustomRule_Hungry"};
constexpr const char* kDisable = "LM_CustomRule_Disable";
constexpr const char* kMinute = "LM_CustomRule_Minute";
constexpr const char* kMinutes = "LM_CustomRule_Minute_plural";
constexpr const char* kScore = "LM_CustomRule_ScoreVal";

// In this table and the three after it, a row's position is the rule index, so rows must stay in
// the rule order of the match's tables.
const RuleTexts kRun[] = {
    {"LM_CustomRule_Rap", "GC_Custom_Run_0", {}, "LM_CustomRule_RapVal", "LM_CustomRule_RapVal_plural", nullptr},
    {"LM_CustomRule_Speed", "GC_Custom_Run_1", kSpeed, nullptr, nullptr, nullptr},
    {"LM_CustomRule_EnableItem", "GC_Custom_Run_2", kSwitch, nullptr, nullptr, kDisable},
    {"LM_CustomRule_EnableCoin", "GC_Custom_Run_3", kSwitch, nullptr, nullptr, kDisable},
    {"LM_CustomRule_Stage", "GC_Custom_Stage", kStage, nullptr, nullptr, nullptr},
};
const RuleTexts kRedorore[] = {
    {"LM_CustomRule_Time", "GC_Custom_Dodge_1", {}, kMinute, kMinutes, nullptr},
    {"LM_CustomRule_Round", "GC_Custom_Dodge_0", {}, "LM_CustomRule_RoundVal", "LM_CustomRule_RoundVal_plural",
     nullptr},
    {"LM_CustomRule_DoubleBall", "GC_Custom_Dodoge_DoubleBall", {}, "LM_CustomRule_BallNum",
     "LM_CustomRule_BallNum_plural", nullptr},
    {"LM_CustomRule_SpecialBall", "GC_Custom_Dodoge_SpecialBall", kSpecialBall, nullptr, nullptr, kDisable},
    {"LM_CustomRule_Damage", "GC_Custom_Dodge_2", kDamage, nullptr, nullptr, nullptr},
    {"LM_CustomRule_Stage", "GC_Custom_Stage", kStage, nullptr, nullptr, nullptr},
};
const RuleTexts kBasket[] = {
    {"LM_CustomRule_Time", "GC_Custom_Basket_1", {}, kMinute, kMinutes, nullptr},
    {"LM_CustomRule_Score", "GC_Custom_Basket_0", {}, kScore, kScore, nullptr},
    {"LM_CustomRule_ChanceBall", "GC_Custom_Basket_3", kSwitch, nullptr, nullptr, kDisable},
    {"LM_CustomRule_SpecialBall", "GC_Custom_Bascket_SpecialBall", kSwitch, nullptr, nullptr, kDisable},
    {"LM_CustomRule_Gimmick", "GC_Custom_Basket_4", kSwitch, nullptr, nullptr, kDisable},
    {"LM_CustomRule_Stage", "GC_Custom_Bascket_Stage", kBasketStage, nullptr, nullptr, nullptr},
};
const RuleTexts kDidaz[] = {
    {"LM_CustomRule_Time", "GC_Custom_Ooguit_0", {}, kMinute, kMinutes, nullptr},
    {"LM_CustomRule_Score", "GC_Custom_Ooguit_1", kDidazScore, kScore, kScore, nullptr},
    {"LM_CustomRule_FoodVolume", "GC_Custom_Ooguit_2", kFood, nullptr, nullptr, nullptr},
    {"LM_CustomRule_Hungriness", "GC_Custom_Ooguit_3", kHunger, nullptr, nullptr, nullptr},
    {"LM_CustomRule_Stage", "GC_Custom_Stage", kStage, nullptr, nullptr, nullptr},
};
// Ordered by game type, starting with type 1 at index 0.
const std::span<const RuleTexts> kTypes[] = {kRun, kRedorore, kBasket, kDidaz};

const RuleTexts* Find(int32_t type, int32_t rule)
{
    // The upper limit comes from GameState::GetRuleCount, not from the table's own size. A rule
    // added there needs a row here too, or the index below runs past the table.
    if (type < 1 || type > 4 || rule < 0 || rule >= GameState::GetRuleCount(type))
        return nullptr;
    return &kTypes[type - 1][size_t(rule)];
}

} // namespace

const char* GetCustomRuleName(int32_t type, int32_t rule)
{
    const RuleTexts* texts = Find(type, rule);
    return texts ? texts->name : nullptr;
}

const char* GetCustomRuleGuideText(int32_t type, int32_t rule)
{
    const RuleTexts* texts = Find(type, rule);
    return texts ? texts->guide : nullptr;
}

int32_t GetCustomRuleNumber(int32_t type, int32_t rule, int32_t key)
{
    const MatchRuleValues values = GetMatchRuleValues(type, rule);
    // Keys need not be 0, 1, 2 and so on, so the key is first turned into its position, and that
    // position picks the number from the parallel list.
    const int32_t position = FindMatchRuleKey(type, rule, key);
    if (values.numbers.empty() || position < 0 || size_t(position) >= values.numbers.size())
        return -1;
    return values.numbers[size_t(position)];
}

const char* GetCustomRuleValueText(int32_t type, int32_t rule, int32_t key, int32_t number)
{
    const RuleTexts* texts = Find(type, rule);
    if (!texts)
        return nullptr;
    // A key outside the span, or with a null entry, is not an error but moves on to the next kind
    // of text.
    if (key >= 0 && size_t(key) < texts->keyTexts.size() && texts->keyTexts[size_t(key)])
        return texts->keyTexts[size_t(key)];
    // For the time rule of type 2, number 1 gives "LM_CustomRule_Minute" and 3 gives
    // "LM_CustomRule_Minute_plural". The key is not checked here, and -1, the answer of
    // GetCustomRuleNumber for an unknown key, takes the singular text.
    if (texts->singular)
        return number < 2 ? texts->singular : texts->plural;
    return texts->otherKeys;
}

} // namespace Scene::MatchSetup
