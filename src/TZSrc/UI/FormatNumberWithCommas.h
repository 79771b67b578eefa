#pragma once
// Numbers as the screens show them. FormatNumberWithCommas as the profile and the resource
// displays do: decimal, a comma between groups of three digits (1234567 gives "1,234,567"),
// a minus sign in front of negative numbers; the longest result
// ("-9,223,372,036,854,775,808") fits the 32-byte text.
#include <cstdint>
#include <string>

void FormatNumberWithCommas(char (&out)[32], int64_t number);
// The decimal text of a signed 32-bit value, "-" first when negative (the stage's panel
// names, the shop's sizes).
std::string IntToText(int32_t value);
