/*
 * Builds pages through one installed maker pointer, which stays null until set.
 */
#include "TZSrc/Profile/KeyConfigPage.h"

namespace {
KeyConfigPage* (*g_maker)() = nullptr;
}

void SetKeyConfigPageMaker(KeyConfigPage* (*maker)()) { g_maker = maker; }

KeyConfigPage* CreateKeyConfigPage() { return g_maker != nullptr ? g_maker() : nullptr; }
