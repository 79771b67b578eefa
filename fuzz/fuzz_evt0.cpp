// libFuzzer target: EVT0 event files, bound, their names looked up, and played for a number
// of frames with a target record, blocks run and the queue read.
#include "FuzzSupport3D.h"

#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Event/TZ_CEventInstance.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz3d::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::BeginInput();
    const auto bytes = fuzz3d::Copy(data, size);
    TZ_CEvent e;
    if (!e.Bind(bytes.get(), uint32_t(size)))
        return 0;
    size_t sum = 0;
    for (int t = 0; t < TZ_CEvent::kNameTables; ++t)
        for (int32_t i = 0; i < e.Count(t) && i < 64; ++i) {
            const char* name = e.Name(t, i);
            sum += std::strlen(name) + size_t(e.Find(t, name));
        }
    TZ_CEventInstance instance;
    instance.SetEvent(&e);
    uint16_t arrays[8][6] = {};
    TZ_EventTarget target;
    for (int p = 0; p < 8; ++p) {
        target.particles[p].array = arrays[p];
        target.particles[p].arrayCapacity = 6;
    }
    instance.Start(&target);
    // Positions and levels are floats that may run to infinity: they are summed as floats,
    // never converted to integers.
    double floats = 0;
    QX_CModelScriptInstance::Words w;
    for (int frame = 0; frame < 48; ++frame) {
        if (frame == 20)
            instance.JumpToFrame(3);
        instance.Step();
        for (int32_t code = 0; code < 9; ++code) {
            sum += size_t(instance.GetValue(code));
            floats += double(instance.GetFloat(code + 4));
        }
        for (int32_t s = 0; s < instance.GetSlotCapacity(); ++s) {
            if (instance.GetBlock(s, &w) && (frame % 7) == 0)
                instance.RunBlock(s);
            sum += size_t(instance.GetQueued(s, &w));
        }
        if (frame % 10 == 0)
            instance.ClearQueue();
    }
    fuzz3d::Sink(sum);
    fuzz3d::Sink(floats);
    return 0;
}
