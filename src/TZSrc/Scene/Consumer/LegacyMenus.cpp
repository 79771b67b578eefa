#include "TZSrc/Scene/Consumer/LegacyMenus.h"

namespace {

// Members in the order of LegacyMenus.h; they register as they are constructed.
struct LegacyMenus {};

} // namespace

void BuildLegacyMenus()
{
    static LegacyMenus menus;
    (void)menus;
}
