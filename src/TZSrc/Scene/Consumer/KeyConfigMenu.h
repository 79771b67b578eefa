#pragma once
// The key configuration's four screens, as the list painter reads them.
#include <cstdint>

// The pad configured on key-configuration screen 0..3; -1 while that screen is idle.
// Stand-in until "Legacy menus: pause, key configuration and story windows" builds the key
// configuration: every screen is idle (it says so once on stderr).
int32_t GetKeyConfigScreenPad(int32_t screen);
