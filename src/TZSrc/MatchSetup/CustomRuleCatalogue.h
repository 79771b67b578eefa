#pragma once
// The texts of the rules a player may change for a custom match (game types 1-4; the
// survival run has none): each rule's name and guide text, the number a key shows and the
// text of a key's value. The keys and numbers themselves are the match's rule tables
// (GameState/MatchRuleTable.h). Every answer for another type or rule is null, or -1 for a
// number.
#include <cstdint>

namespace Scene::MatchSetup {

const char* GetCustomRuleName(int32_t type, int32_t rule);
const char* GetCustomRuleGuideText(int32_t type, int32_t rule);
// The number at the key's position in the rule's number list; -1 when the rule shows no
// numbers or the key is not one of its keys.
int32_t GetCustomRuleNumber(int32_t type, int32_t rule, int32_t key);
// The value text of the key; a rule with singular and plural texts takes the singular one
// for a number below 2. Null for a key without a text.
const char* GetCustomRuleValueText(int32_t type, int32_t rule, int32_t key, int32_t number);

} // namespace Scene::MatchSetup
