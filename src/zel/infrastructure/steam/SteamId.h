#pragma once
// The validity rules of online user and lobby ids (64 bits: account number in bits 0-31,
// instance in bits 32-51, account type in bits 52-55, universe in bits 56-63).
#include <cstdint>

namespace zel::infrastructure::steam {

// Universe 1 to 4 and account type 1 to 10; individual accounts (type 1) need instance 1
// and a non-zero account number, clans (type 7) instance 0 and a non-zero account number,
// game servers (type 3) a non-zero account number.
bool IsValidSteamId(uint64_t id);

} // namespace zel::infrastructure::steam
