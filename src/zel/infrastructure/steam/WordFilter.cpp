/*
 * Turns the text into UTF-8, passes it through the client's chat filter and writes the result back
 * as UTF-16, cut to the output size and terminated.
 */
#include "zel/infrastructure/steam/WordFilter.h"

#include <algorithm>

#include "QXLib/System/QX_Report.h"
#include "platform/online/Online.h"
#include "zel/arithmetic/StringEncoder.h"

namespace zel::infrastructure::steam {

int32_t WordFilter::Filter(uint64_t source, const char16_t* input, char16_t* output, uint32_t outputSize)
{
    QX_ASSERT_SITE(outputSize < kTextBufferSize, "output_buffer_size < kTextBufferSize", __func__, "%s", "");
    if (output == nullptr || outputSize == 0)
        return 0;
    const std::string utf8 = arithmetic::ToUtf8(input ? std::u16string_view(input) : std::u16string_view());
    // Zero-filled, so it reads as an empty string if the filter writes nothing.
    char filtered[kTextBufferSize] = {};
    plat::online::FilterText(plat::online::kFilterContextChat, source, utf8, filtered, kTextBufferSize);
    const std::u16string text = arithmetic::ToUtf16(filtered);
    // Size 0 has already returned, so the subtraction cannot wrap.
    const size_t n = std::min<size_t>(text.size(), outputSize - 1);
    std::copy_n(text.begin(), n, output);
    output[n] = u'\0';
    return 0;
}

} // namespace zel::infrastructure::steam
