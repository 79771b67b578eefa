#include "TZSrc/UI/FormatNumberWithCommas.h"

#include <cstring>

void FormatNumberWithCommas(char (&out)[32], int64_t number)
{
    // Digits from the right into a scratch buffer, then copied out in order. The magnitude
    // is taken unsigned so that the smallest 64-bit number has one too.
    uint64_t magnitude = number < 0 ? 0 - uint64_t(number) : uint64_t(number);
    char reversed[32];
    size_t n = 0;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            reversed[n++] = ',';
        reversed[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (number < 0)
        reversed[n++] = '-';
    std::memset(out, 0, sizeof out);
    for (size_t i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
}

std::string IntToText(int32_t value) { return std::to_string(value); }
