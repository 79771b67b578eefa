/*
 * Converts between UTF-8 and UTF-16, cutting the input at its first zero. The unchecked
 * conversions need well-formed input, so ToUtf16 first builds a repaired copy, ToUtf16Strict
 * validates and refuses, and ToUtf8 replaces lone surrogates as it goes.
 */
#include "platform/Utf.h"

#if __has_include(<utf8cpp/utf8.h>)
#include <utf8cpp/utf8.h>
#else
#include <utf8.h>
#endif

#include <cstdint>
#include <iterator>

namespace plat::utf {

namespace {
constexpr uint32_t kReplacement = 0xFFFD;
}

std::string ToUtf8(std::u16string_view text)
{
    const size_t end = text.find(u'\0');
    if (end != std::u16string_view::npos)
        text = text.substr(0, end);

    std::string out;
    // Three bytes per unit is the upper bound: a single unit takes at most 3, and a pair takes 4
    // for its two.
    out.reserve(text.size() * 3);
    auto sink = std::back_inserter(out);
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t unit = text[i];
        uint32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of i
                // keeps the low half from being read again as unpaired.
                cp = 0x10000 + ((unit - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
                ++i;
            } else {
                cp = kReplacement;
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            cp = kReplacement;
        }
        sink = utf8::unchecked::append(cp, sink);
    }
    return out;
}

std::u16string ToUtf16(std::string_view text)
{
    const size_t end = text.find('\0');
    if (end != std::string_view::npos)
        text = text.substr(0, end);

    std::string valid;
    valid.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), kReplacement);

    std::u16string out;
    // Enough room, since UTF-16 never needs more units than UTF-8 needs bytes.
    out.reserve(valid.size());
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

bool ToUtf16Strict(std::string_view text, std::u16string* out)
{
    const size_t end = text.find('\0');
    if (end != std::string_view::npos)
        text = text.substr(0, end);
    if (!utf8::is_valid(text.begin(), text.end()))
        return false;
    out->clear();
    utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(*out));
    return true;
}

} // namespace plat::utf
