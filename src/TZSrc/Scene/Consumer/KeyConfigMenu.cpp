#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"

#include <cstdio>

int32_t GetKeyConfigScreenPad(int32_t)
{
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr, "menus: the key configuration is not built yet: every screen idle\n");
    }
    return -1;
}
