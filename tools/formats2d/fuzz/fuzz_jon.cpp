// libFuzzer target: JON sprite layouts, bound and every part, point and name read.
#include "FuzzSupport.h"

#include "QXLib/Layout/QX_CCollision_JON.h"

#include <cstring>

// Binds a copy of each input as a JON layout and, if accepted, walks its names, parts and points
// through the getters, up to the counts the object reports. What is read goes into one sum, so
// that the reads have a use.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    const auto bytes = fuzz_support::Copy(data, size);
    QX_CCollision_JON jon;
    if (!jon.Bind(bytes.get(), uint32_t(size)))
        return 0;
    jon.SetOriginX(3);
    float sum = 0;
    for (int32_t i = 0; i < jon.GetNameCount(); ++i)
        sum += float(std::strlen(jon.GetName(i)));
    for (int32_t p = 0; p < jon.GetPartCount(); ++p) {
        QX_CCollision_JON::Rect s, d;
        jon.GetPartDestination(&d, p);
        jon.ClipPart(p, &s, &d, 1, 2, 30, 40, p % 3);
        sum += d.x + s.width + jon.GetPartAlpha(p) + float(jon.GetPartWordD(p));
    }
    for (int32_t list = 0; list < QX_CCollision_JON::kMaxPointLists; ++list)
        for (int32_t n = 0; n < jon.GetPointCount(list); ++n) {
            QX_CCollision_JON::Point point;
            jon.GetPoint(&point, list, n);
            sum += point.x;
        }
    // The volatile store makes the sum observable, so the compiler cannot drop the reads feeding
    // it.
    volatile float sink = sum;
    (void)sink;
    return 0;
}
