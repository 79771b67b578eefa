// libFuzzer target: HIP images and palette files, bound and decoded into surfaces of the
// image's size and of clipped and widened sizes.
#include "FuzzSupport.h"

#include "QXLib/Image/QX_CPalette_Custom.h"
#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_HIP.h"

#include <algorithm>
#include <vector>

// Feeds each input to two separate readers. The HIP texture is bound once per m_useImageSize
// setting and decoded into three surface sizes, each with and without the A8 flag; the palette
// then binds the same copy, and its colours also pass through a custom palette. A texture that
// fails to bind does not stop the palette part.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    const auto bytes = fuzz_support::Copy(data, size);
    for (uint8_t useImageSize : {0, 1}) {
        QX_CTexture_HIP hip;
        hip.m_dataSize = uint32_t(size);
        hip.m_useImageSize = useImageSize;
        if (!hip.Bind(bytes.get()))
            continue;
        const int32_t w = std::min(hip.GetWidth(), 600), h = std::min(hip.GetHeight(), 600);
        // A 100x60 image gives 100x60, 51x21 and 103x62; the + 1 keeps the clipped surface from
        // being empty.
        const int32_t sizes[][2] = {{w, h}, {w / 2 + 1, h / 3 + 1}, {w + 3, h + 2}};
        for (const auto& s : sizes) {
            for (uint32_t flags : {0u, uint32_t(QX_CTexture::kDecodeA8AsARGB)}) {
                std::vector<uint8_t> surface(size_t(s[0]) * size_t(s[1]) * 4);
                hip.Decode(surface.data(), s[0], s[1], s[0] * 4, flags);
            }
        }
    }
    QX_CPalette_HIP palette;
    palette.m_dataSize = uint32_t(size);
    if (palette.Bind(bytes.get())) {
        std::vector<uint8_t> colours(1024);
        palette.Decode(colours.data(), 256, 1, 1024, 0x300);
        QX_CPalette_Custom custom;
        custom.SetFromPalette(&palette);
        custom.Decode(colours.data(), 256, 1, 1024, 0x300);
    }
    return 0;
}
