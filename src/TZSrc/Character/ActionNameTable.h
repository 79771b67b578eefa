#pragma once
// The action-name table: action numbers, as game code holds them, are indices into these
// 276 names. "611" stands twice (numbers 93 and 264); both numbers find the same action.
#include <cstdint>

constexpr int32_t kActionNameCount = 276;

// The name of an action number; null outside 0..275.
const char* GetActionName(int32_t number);

// The first number whose name equals `name` exactly, or -1.
int32_t FindActionNumber(const char* name);
// The last number whose name equals `name` exactly, or -1. The parameter loader scans the
// whole table this way, so "611" answers 264.
int32_t FindLastActionNumber(const char* name);
