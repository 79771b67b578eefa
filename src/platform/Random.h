#pragma once
// The operating system's random source, for the draws that are meant to differ from run to
// run (menus' random picks); matches never use it (they draw from the seeded streams).
#include <cstdint>

namespace plat {

// 32 bits from the system's random source (getrandom, through std::random_device).
uint32_t SystemRandom32();

} // namespace plat
