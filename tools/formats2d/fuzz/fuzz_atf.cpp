// libFuzzer target: ATF text tables, bound, every row read and looked up by its label.
#include "FuzzSupport.h"

#include "QXLib/Layout/QX_CText_ATF.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    // Package entries lie on 16-byte boundaries; so does this copy.
    std::vector<uint64_t> aligned(size / 8 + 1);
    std::memcpy(aligned.data(), data, size);
    const auto exact = fuzz_support::Copy(data, size);   // and an unaligned-size view
    for (const void* file : {static_cast<const void*>(aligned.data()), static_cast<const void*>(exact.get())}) {
        QX_CText_ATF table;
        table.Bind(file, uint32_t(size));
        uint32_t sum = 0;
        for (int32_t row = 0; row < table.GetRowCount() && row < 4096; ++row) {
            int32_t length = 0;
            const char16_t* text = table.GetText(row, &length);
            for (int32_t i = 0; text && i < length; ++i)
                sum += text[i];
            const char* label = table.GetLabel(row);
            sum += uint32_t(std::strlen(label));
            sum += uint32_t(table.FindLabelIndex(label));
            if (table.GetTextByLabel(label, &length))
                sum += uint32_t(length);
        }
        volatile uint32_t sink = sum;
        (void)sink;
    }
    return 0;
}
