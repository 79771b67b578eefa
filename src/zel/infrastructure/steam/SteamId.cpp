/*
 * Splits an id into its four bit fields, rejects universes and types out of range, then applies
 * the rules of the type.
 */
#include "zel/infrastructure/steam/SteamId.h"

namespace zel::infrastructure::steam {

bool IsValidSteamId(uint64_t id)
{
    const uint32_t account = static_cast<uint32_t>(id);
    const uint32_t instance = static_cast<uint32_t>(id >> 32) & 0xFFFFFu;
    const uint32_t type = static_cast<uint32_t>(id >> 52) & 0xFu;
    const uint32_t universe = static_cast<uint32_t>(id >> 56);
    if (universe < 1 || universe > 4 || type < 1 || type > 10)
        return false;
    switch (type) {
    case 1: // individual
        // For example 0x0110000100000001 passes: universe 1, type 1, instance 1, account 1.
        return instance == 1 && account != 0;
    case 7: // clan
        return instance == 0 && account != 0;
    case 3: // game server
        return account != 0;
    default:
        return true;
    }
}

} // namespace zel::infrastructure::steam
