#pragma once
// The 32-byte names the layer passes by value (sound files, icon glyph names): at most 31
// characters, NUL-terminated, the rest zero. Longer names are cut, never overrun.
#include <cstring>

struct Name32 {
    char text[32] = {};
};

inline Name32 MakeName32(const char* s)
{
    Name32 name;
    if (s) {
        const size_t n = strnlen(s, sizeof(name.text) - 1);
        std::memcpy(name.text, s, n);
    }
    return name;
}
