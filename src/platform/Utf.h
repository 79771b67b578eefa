#pragma once
// Conversions between UTF-16 (the game's wide text, char16_t) and UTF-8 (every text that
// crosses the online layer or a file name). Ill-formed input never fails: each invalid
// UTF-8 sequence and each unpaired surrogate becomes U+FFFD, as the desktop conversions
// do by default.
#include <string>
#include <string_view>

namespace plat::utf {

// Converts the units up to the first zero unit (or the end).
std::string ToUtf8(std::u16string_view text);
// Converts the bytes up to the first zero byte (or the end).
std::u16string ToUtf16(std::string_view text);
// As ToUtf16, but false (out untouched) when the bytes are not well-formed UTF-8.
bool ToUtf16Strict(std::string_view text, std::u16string* out);

} // namespace plat::utf
