/*
 * Builds names of bounded length from several text forms. The other overloads convert their input
 * to a UTF-16 view and end in the one that does the cutting.
 */
#include "zel/arithmetic/FixedName.h"

#include <algorithm>

#include "zel/arithmetic/StringEncoder.h"

namespace zel::arithmetic {

std::u16string_view FixedName::View() const
{
    size_t n = 0;
    // The bound is tested first because a full name has no zero unit to stop at.
    while (n < kCapacity && units[n] != u'\0')
        ++n;
    return std::u16string_view(units, n);
}

void MakeFixedName(FixedName& destination, std::u16string_view text, uint32_t limit)
{
    if (limit == 0)
        return;
    limit = std::min(limit, FixedName::kCapacity);
    const size_t end = text.find(u'\0');
    if (end != std::u16string_view::npos)
        text = text.substr(0, end);

    // Built apart from the destination, since the text may be a view into that same name.
    FixedName result;
    result.limit = limit;
    if (text.size() <= limit) {
        std::copy(text.begin(), text.end(), result.units);
    } else {
        // Below three units there is no room for any text before the ellipsis.
        const size_t keep = limit >= 3 ? limit - 3 : 0;
        // With limit 10, a text of 12 units keeps 7 and gets three dots; with limit 2 it becomes
        // "..".
        std::copy_n(text.begin(), keep, result.units);
        for (size_t i = keep; i < limit; ++i)
            result.units[i] = u'.';
    }
    destination = result;
}

void MakeFixedName(FixedName& destination, std::string_view utf8)
{
    // The temporary string lives until the call returns, so the view stays valid.
    MakeFixedName(destination, std::u16string_view(ToUtf16(utf8)), FixedName::kCapacity);
}

void MakeFixedName(FixedName& destination, const char16_t* text, uint32_t limit)
{
    MakeFixedName(destination, text ? std::u16string_view(text) : std::u16string_view(), limit);
}

void MakeFixedName(FixedName& destination, const FixedName& source)
{
    MakeFixedName(destination, source.View(), source.limit);
}

} // namespace zel::arithmetic
