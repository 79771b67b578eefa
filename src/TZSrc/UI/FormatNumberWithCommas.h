#pragma once
// Numbers as the profile and the resource displays show them: decimal, a comma between
// groups of three digits (1234567 gives "1,234,567"), a minus sign in front of negative
// numbers. The longest result ("-9,223,372,036,854,775,808") fits the 32-byte text.
#include <cstdint>

void FormatNumberWithCommas(char (&out)[32], int64_t number);
