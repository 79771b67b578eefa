#pragma once
// The current event's ten rule values (and the match words the rules write), all 0 while
// a rule test runs and put back when it ends; Set gives one value.
#include <algorithm>
#include <iterator>

#include "TZSrc/GameState/GameState.h"

class RuleValues {
public:
    RuleValues()
    {
        GameState* state = GetGameState();
        event_ = state->currentEvent;
        state->currentEvent = 0;
        std::copy(std::begin(state->eventRules[0].rules[0]), std::end(state->eventRules[0].rules[0]), saved_);
        std::fill(std::begin(state->eventRules[0].rules[0]), std::end(state->eventRules[0].rules[0]), 0);
        match_ = state->match;
    }
    ~RuleValues()
    {
        GameState* state = GetGameState();
        std::copy(std::begin(saved_), std::end(saved_), state->eventRules[0].rules[0]);
        state->currentEvent = event_;
        state->match = match_;
    }
    RuleValues(const RuleValues&) = delete;
    RuleValues& operator=(const RuleValues&) = delete;
    void Set(int32_t n, int32_t value) { GetGameState()->eventRules[0].rules[0][n] = value; }

private:
    int32_t saved_[10] = {};
    int32_t event_ = 0;
    decltype(GameState::match) match_{};
};
