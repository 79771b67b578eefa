#include "zel/arithmetic/StringEncoder.h"

#include <climits>
#include <cstddef>

#include "QXLib/System/QX_Report.h"
#include "platform/Utf.h"

namespace zel::arithmetic {

// The conversions count the text plus its terminator in a signed 32-bit int; a longer
// text is a broken invariant (reported, then converted all the same).

std::string ToUtf8(std::u16string_view text)
{
    if (text.empty())
        return {};
    QX_ASSERT_SITE(text.size() < size_t(INT_MAX), "utf16_size <= INT_MAX", __func__, "%s", "");
    return plat::utf::ToUtf8(text);
}

std::u16string ToUtf16(std::string_view text)
{
    if (text.empty())
        return {};
    QX_ASSERT_SITE(text.size() < size_t(INT_MAX), "utf8_size <= INT_MAX", __func__, "%s", "");
    return plat::utf::ToUtf16(text);
}

} // namespace zel::arithmetic
