#pragma once
// UTF-16 <-> UTF-8 conversion for the service layer: every text that crosses the online
// interfaces is UTF-8, every text the game shows is UTF-16.
#include <string>
#include <string_view>

namespace zel::arithmetic {

// The units up to the first zero unit, as UTF-8; empty for empty input.
std::string ToUtf8(std::u16string_view text);
// The bytes up to the first zero byte, as UTF-16; empty for empty input.
std::u16string ToUtf16(std::string_view text);

} // namespace zel::arithmetic
