#pragma once
// The stand-ins of story engine parts whose own code comes later say once per run, on
// stderr, what they stand for.
#include <cstdio>

namespace advlib {

inline void SayStandInOnce(bool& said, const char* text)
{
    if (said)
        return;
    said = true;
    std::fprintf(stderr, "story: %s\n", text);
}

}  // namespace advlib
