#pragma once
// A frame measured against the renderer's 10,000-sprite frame with every allocation it makes
// counted: the benchmarks whose frame must allocate nothing include this in their one source.
#include "CountedAllocations.h"
#include "SpriteFrame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace sprite_frame {

// `frame` draws into the recording device; the controller takes each frame's requests. The
// counters: the frame's time (`timeName`), "ratio" and "allocs"; an allocation is an error
// naming `what`.
template <class Frame>
void MeasureWithoutAllocations(benchmark::State& state, Scene& sprites, QX_CRenderController& controller, Frame&& frame,
                               const char* timeName, const char* what)
{
    long allocations = 0;
    MeasureAgainstSpriteFrame(
        state, sprites, controller,
        [&] {
            const long before = CountedAllocations().load();
            frame();
            allocations += CountedAllocations().load() - before;
            controller.Update();
        },
        timeName, "ratio");
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError((std::string(what) + " allocated").c_str());
}

} // namespace sprite_frame
