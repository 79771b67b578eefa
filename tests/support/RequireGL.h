#pragma once
// Tests that draw through OpenGL need an off-screen context (Mesa's llvmpipe through the
// SDL offscreen driver; scripts/setup installs it). Without one they fail and say why: a
// run whose screenshot tests quietly did nothing must never pass. FERROLUNE_ALLOW_NO_GL=1,
// set by hand on a machine known to have no GL, turns the failure into a skip.
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace fltest {

inline bool IsNoGLAllowed()
{
    const char* allow = std::getenv("FERROLUNE_ALLOW_NO_GL");
    return allow != nullptr && std::strcmp(allow, "1") == 0;
}

} // namespace fltest

// Ends the current test (or SetUp) because no OpenGL context could be made: a failure,
// or a skip when FERROLUNE_ALLOW_NO_GL=1. `why` is streamed into the message.
#define FL_NO_GL_CONTEXT(why)                                                                            \
    do {                                                                                                 \
        if (::fltest::IsNoGLAllowed())                                                                   \
            GTEST_SKIP() << "no off-screen OpenGL context (FERROLUNE_ALLOW_NO_GL=1): " << why;           \
        else                                                                                             \
            GTEST_FAIL() << "no off-screen OpenGL context: " << why                                      \
                         << "\n  scripts/setup installs Mesa's EGL and llvmpipe packages; set "          \
                            "FERROLUNE_ALLOW_NO_GL=1 by hand to skip the GL tests on a machine without GL"; \
    } while (0)
