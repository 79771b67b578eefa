// libFuzzer target: MMOT motions, bound and every track, group and vector set read.
#include "FuzzSupport3D.h"

#include "QXLib/Model/QX_CMotionFile_MMOT.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz3d::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    // The buffer is declared before the motion, so it is destroyed after it and outlives every
    // read below.
    const auto bytes = fuzz3d::Copy(data, size);
    QX_CMotionFile_MMOT m;
    if (!m.Bind(bytes.get(), uint32_t(size)))
        return 0;
    float sum = float(std::strlen(m.GetFirstName()) + std::strlen(m.GetSecondName()));
    // The cap of 128 bounds the work however large a count the motion reports.
    for (int32_t t = 0; t < m.GetTrackCount() && t < 128; ++t) {
        const uint32_t frames = m.GetTrackFrameCount(t);
        float mat[16], key[4];
        // Ten frames are tried per track, and i % 3 takes the matrix index round 0, 1, 2 (i = 4
        // asks for 1).
        for (int i = 0; i < 10; ++i) {
            const uint32_t f = fuzz3d::Frame(frames, i);
            sum += float(m.GetTrackMatrix(i % 3, t, f, mat)) + mat[5];
            sum += float(m.GetTrackKey(1, t, f, key));
        }
    }
    for (int32_t g = 0; g < m.GetGroupCount() && g < 128; ++g) {
        sum += float(std::strlen(m.GetGroupName(g)) + size_t(m.GetGroupWord(g)));
        for (int32_t k = 0; k < m.GetGroupTail(g) && k < 64; ++k) {
            // The entry goes straight on as a vector set index, not compared with
            // GetVectorSetCount first.
            const int32_t h = m.GetGroupEntry(g, k);
            sum += float(m.GetVectorSetWord(0, h));
        }
    }
    // Word 0 of a set serves as its entry count; zero or less skips it.
    for (int32_t s = 0; s < m.GetVectorSetCount() && s < 128; ++s)
        for (int32_t k = 0; k < m.GetVectorSetWord(0, s) && k < 64; ++k)
            for (int32_t c = 0; c < 5; ++c)
                sum += m.GetVectorValue(c, s, k);
    fuzz3d::Sink(sum);
    return 0;
}
