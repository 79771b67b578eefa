#pragma once
// A fixed name: at most 40 UTF-16 units with the limit it was built with. Player and
// lobby names from other users are kept in this shape, so a long text can never grow a
// record: it is cut to (limit - 3) units followed by "...".
#include <cstdint>
#include <string_view>

namespace zel::arithmetic {

struct FixedName {
    static constexpr uint32_t kCapacity = 40;

    char16_t units[kCapacity] = {}; // zero after the last unit when shorter than 40
    uint32_t limit = kCapacity;

    // The units up to the first zero (all 40 when full).
    std::u16string_view View() const;
};

// Each builder keeps at most 40 units (a larger limit counts as 40). A text longer than
// the limit becomes its first (limit - 3) units and "..."; a limit of 0 leaves the
// destination unchanged.

// From UTF-8 (persona names, lobby texts) with limit 40.
void MakeFixedName(FixedName& destination, std::string_view utf8);
// From a wide string, up to its first zero unit.
void MakeFixedName(FixedName& destination, std::u16string_view text, uint32_t limit);
// From a zero-terminated wide text; null counts as empty.
void MakeFixedName(FixedName& destination, const char16_t* text, uint32_t limit);
// From another fixed name, with that name's own limit.
void MakeFixedName(FixedName& destination, const FixedName& source);

} // namespace zel::arithmetic
