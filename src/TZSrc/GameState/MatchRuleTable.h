#pragma once
// The match's rule tables: for each game type 1-4 and each of its rules (GameState::
// GetRuleCount), the value keys a rule may take in the order a menu steps through them, and,
// for rules that show a number, the number each key stands for (same position). The keys
// are what the events' rule words hold; the defaults are GameState::GetDefaultMatchRule.
#include <cstdint>
#include <span>

struct MatchRuleValues {
    std::span<const int32_t> keys;
    std::span<const int32_t> numbers;   // empty: the rule shows no number
};

// The rule's lists; empty lists outside the types and their rules.
MatchRuleValues GetMatchRuleValues(int32_t type, int32_t rule);
// The position of `key` in the rule's key list, -1 when it is not there.
int32_t FindMatchRuleKey(int32_t type, int32_t rule, int32_t key);
