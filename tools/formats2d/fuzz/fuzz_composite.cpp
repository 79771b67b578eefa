// libFuzzer target: a composite image whose part is the input (after four bytes that
// choose where and how the part is painted onto a 64 x 48 surface).
#include "FuzzSupport.h"

#include "QXLib/Image/QX_CTexture_CmpHIP.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    if (size < 4)
        return 0;
    const auto part = fuzz_support::Copy(data + 4, size - 4);
    QX_CTexture_CmpHIP composite;
    composite.Allocate(2, 4);
    if (!composite.AddPart(part.get(), nullptr, uint32_t(size - 4)))
        return 0;
    const int32_t x = int8_t(data[0]), y = int8_t(data[1]);
    const uint32_t blends[] = {0, 17, 5};
    composite.AddCommand(0, x, y, blends[data[2] % 3]);
    composite.AddCommand(0, -x, y / 2, blends[data[3] % 3]);
    composite.AddCommand(data[3] & 1, 0, 0, 0);
    const int32_t W = data[2] & 1 ? 64 : composite.GetPart(0)->GetCanvasWidth() % 97 + 1;
    std::vector<uint32_t> surface(size_t(W) * 48, 0x80808080u);
    composite.Decode(surface.data(), W, 48, W * 4, 0);
    return 0;
}
