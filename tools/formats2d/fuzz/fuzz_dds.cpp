// libFuzzer target: DDS textures, bound and uploaded at several row pitches.
#include "FuzzSupport.h"

#include "QXLib/Image/QX_CTexture_DDS.h"

#include <algorithm>
#include <vector>

// Feeds each input to a fresh DDS texture: a copy of the bytes is bound and, if accepted, decoded
// at five row pitches, with width and height capped at 512.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    const auto bytes = fuzz_support::Copy(data, size);
    QX_CTexture_DDS dds;
    dds.m_dataSize = uint32_t(size);
    if (!dds.Bind(bytes.get()))
        return 0;
    const int32_t w = std::min(dds.GetWidth(), 512), h = std::min(dds.GetHeight(), 512);
    for (int32_t pitch : {w * 4, w * 2, w / 2, 3, 0}) {
        // A pitch of 0 would size this to nothing; the extra byte still gives Decode a real
        // buffer.
        std::vector<uint8_t> surface(size_t(std::max(pitch, 0)) * size_t(h) + 1);
        dds.Decode(surface.data(), w, h, pitch, 0);
    }
    (void)dds.GetDataSize();
    (void)dds.IsVolume();
    return 0;
}
