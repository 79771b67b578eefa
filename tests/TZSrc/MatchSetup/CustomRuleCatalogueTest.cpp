// The custom rules' catalogue and the match's rule tables: numbers by key, singular and
// plural value texts, texts by key with their fall-backs, the Basket stage order, every
// default key among its rule's keys, and no answers outside the types and rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/MatchSetup/CustomRuleCatalogue.h"

namespace {

using namespace Scene::MatchSetup;

// Checks the catalogue's lookups and the match rule tables, both addressed by type, rule and key,
// against fixed cases and against GameState's rule counts and defaults. The case tables pin single
// answers, while the loops sweep whole ranges, so a rule added to one table but not to the others
// shows up. Text turns a null answer into "(null)", so that a missing text can be compared and
// printed like any other.
std::string Text(const char* s) { return s ? s : "(null)"; }

TEST(CustomRuleCatalogue, NumbersByKey)
{
    struct Case {
        int32_t type, rule, key, number;
    };
    // Each row ends in the expected number, with -1 for none. Zero is a real answer (type 4, rule
    // 1, key 0), so a missing number must be told by -1. Numbers need not rise with the keys: in
    // type 2, rule 2, key 2 stands for 1 and key 1 for 2.
    const Case cases[] = {
        {3, 1, 4, 500}, {3, 1, 3, -1},  {3, 1, 0, 100}, {3, 1, 6, 700}, {2, 2, 2, 1},  {2, 2, 1, 2},
        {4, 1, 10, 99}, {4, 1, 0, 0},   {4, 0, 9, 10},  {4, 0, 1, -1},  {1, 0, 4, 5},  {1, 0, 5, -1},
        {1, 1, 0, -1},  {2, 4, 1, -1},  {5, 0, 0, -1},  {0, 0, 0, -1},  {1, 5, 0, -1}, {3, -1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCustomRuleNumber(c.type, c.rule, c.key), c.number) << c.type << " " << c.rule << " " << c.key;
}

TEST(CustomRuleCatalogue, ValueTexts)
{
    struct Case {
        int32_t type, rule, key, number;
        const char* text;
    };
    // The number is passed in, not looked up, and picks the form: 1 gives BallNum, 2 gives
    // BallNum_plural. Score texts have one form here, for 30 as for 300. Rules without numbers get
    // 0 and go by key alone; an unknown key falls back to Disable in some (type 1, rule 2, key 7)
    // and to null in others.
    const Case cases[] = {
        {2, 2, 2, 1, "LM_CustomRule_BallNum"},
        {2, 2, 1, 2, "LM_CustomRule_BallNum_plural"},
        {1, 0, 0, 1, "LM_CustomRule_RapVal"},
        {1, 0, 3, 4, "LM_CustomRule_RapVal_plural"},
        {4, 0, 9, 10, "LM_CustomRule_Minute_plural"},
        {2, 1, 0, 1, "LM_CustomRule_RoundVal"},
        {4, 1, 0, 0, "LM_CustomRule_Disable"},
        {4, 1, 3, 30, "LM_CustomRule_ScoreVal"},
        {3, 1, 2, 300, "LM_CustomRule_ScoreVal"},
        {2, 3, 0, 0, "LM_CustomRule_FinalRound"},
        {2, 3, 1, 0, "LM_CustomRule_EveryRound"},
        {2, 3, 5, 0, "LM_CustomRule_Disable"},
        {1, 2, 1, 0, "LM_CustomRule_Enable"},
        {1, 2, 0, 0, "LM_CustomRule_Disable"},
        {1, 2, 7, 0, "LM_CustomRule_Disable"},
        {1, 1, 2, 0, "LM_CustomRule_RunSoFast"},
        {1, 1, 3, 0, nullptr},   // Speed has no key 3
        {2, 4, 3, 0, "LM_CustomRule_OnePunch"},
        {4, 3, 3, 0, "LM_CustomRule_Hungry"},
        {4, 2, 0, 0, "LM_CustomRule_Few"},
        {3, 5, 3, 0, "LM_CustomRule_PreR"},
        {1, 4, 2, 0, nullptr},
        {5, 0, 0, 0, nullptr},
        {0, 0, 0, 0, nullptr},
        {1, 5, 0, 0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(GetCustomRuleValueText(c.type, c.rule, c.key, c.number)), Text(c.text))
            << c.type << " " << c.rule << " " << c.key;
}

TEST(CustomRuleCatalogue, NamesAndGuidesExistExactlyForEachTypesRules)
{
    for (int32_t type = -1; type <= 6; ++type)
        for (int32_t rule = -1; rule <= 10; ++rule) {
            // The sweep runs past both ends of the types and rules. The type is tested first, so
            // GetRuleCount is asked only about types 1 to 4.
            const bool exists = type >= 1 && type <= 4 && rule >= 0 && rule < GameState::GetRuleCount(type);
            EXPECT_EQ(GetCustomRuleName(type, rule) != nullptr, exists) << type << " " << rule;
            EXPECT_EQ(GetCustomRuleGuideText(type, rule) != nullptr, exists) << type << " " << rule;
            // An empty key list is the answer for a rule that does not exist, so each existing
            // rule needs at least one key.
            EXPECT_EQ(GetMatchRuleValues(type, rule).keys.empty(), !exists) << type << " " << rule;
        }
    EXPECT_STREQ(GetCustomRuleName(1, 0), "LM_CustomRule_Rap");
    EXPECT_STREQ(GetCustomRuleName(3, 5), "LM_CustomRule_Stage");
    EXPECT_STREQ(GetCustomRuleGuideText(2, 0), "GC_Custom_Dodge_1");
    EXPECT_STREQ(GetCustomRuleGuideText(3, 5), "GC_Custom_Bascket_Stage");
    EXPECT_STREQ(GetCustomRuleGuideText(4, 4), "GC_Custom_Stage");
}

TEST(MatchRuleTable, KeysInStepOrderWithDefaultsAmongThemAndNumbersAlongside)
{
    const MatchRuleValues stage = GetMatchRuleValues(3, 5);
    EXPECT_EQ(std::vector<int32_t>(stage.keys.begin(), stage.keys.end()), (std::vector<int32_t>{0, 2, 4, 1, 3, 5}));
    EXPECT_TRUE(stage.numbers.empty());
    // The result is a position in the step order, not a key: in {0, 2, 4, 1, 3, 5} key 1 stands at
    // index 3, and key 6 is absent, hence -1.
    EXPECT_EQ(FindMatchRuleKey(3, 5, 1), 3);
    EXPECT_EQ(FindMatchRuleKey(3, 5, 6), -1);
    const MatchRuleValues balls = GetMatchRuleValues(2, 2);
    // Key 2 comes first because it stands for one ball and key 1 for two, so stepping forward
    // raises the number.
    EXPECT_EQ(std::vector<int32_t>(balls.keys.begin(), balls.keys.end()), (std::vector<int32_t>{2, 1}));
    for (int32_t type = 1; type <= 4; ++type)
        for (int32_t rule = 0; rule < GameState::GetRuleCount(type); ++rule) {
            const MatchRuleValues v = GetMatchRuleValues(type, rule);
            // Numbers run parallel to the keys, sharing their index, or are left out altogether.
            EXPECT_TRUE(v.numbers.empty() || v.numbers.size() == v.keys.size()) << type << " " << rule;
            // The default is stored as a key, so it must be found in the list before it has a
            // position there.
            EXPECT_GE(FindMatchRuleKey(type, rule, GameState::GetDefaultMatchRule(type, rule)), 0)
                << type << " " << rule;
        }
}

} // namespace
