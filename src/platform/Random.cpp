/*
 * Opens the system's random device afresh for each 32-bit draw.
 */
#include "platform/Random.h"

#include <random>

namespace plat {

uint32_t SystemRandom32()
{
    std::random_device source;
    return static_cast<uint32_t>(source());
}

} // namespace plat
