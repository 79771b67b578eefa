// libFuzzer target: the input script of FERROLUNE_INPUT_SCRIPT as the start reads it, then
// installed and played: every frame to a little past its last step advanced (the match lines
// started half-way, the wait lines' notes written on every other frame, and a line that
// starts like none), each pad and the keyboard read as the input layer reads them.
#include "FuzzHarness.h"

#include <algorithm>

#include "platform/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace plat::input;
    std::vector<ScriptStep> steps;
    std::string error;
    if (!ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), steps, &error)) {
        fuzz_harness::Sink(error.size());
        return 0;
    }
    uint32_t last = 0;
    std::vector<std::string> notes = {"", "#"};
    for (const ScriptStep& step : steps) {
        last = std::max(last, step.frame);
        if (step.pad == kScriptWait)
            notes.push_back(step.typed + " and more");
    }
    InstallInputScript(std::move(steps));
    // A script may name frames far apart: the frames walked are those the steps name and
    // their neighbours, in order, as a run would reach them.
    std::vector<uint32_t> frames;
    for (uint32_t f = 1; f <= std::min<uint32_t>(last, 64); ++f)
        frames.push_back(f);
    const uint32_t named = std::min<uint32_t>(InputScriptLastFrame(), 0xFFFFFFF0u);
    for (uint32_t f : {named / 4, named / 2, named, named + 1, named + 2})
        frames.push_back(f);
    std::sort(frames.begin(), frames.end());
    uint64_t sum = 0;
    bool matchStarted = false;
    for (uint32_t frame : frames) {
        sum += AdvanceInputScript(frame).size();
        if (frame % 2 == 0)
            for (const std::string& note : notes)
                NoteInputScriptText(note);
        if (!matchStarted && frame >= named / 2) {
            StartInputScriptMatch();
            matchStarted = true;
        }
        for (int slot = 0; slot < 4; ++slot) {
            bool present = false;
            PadState pad{};
            uint32_t connection = 0;
            sum += ScriptedPadState(slot, present, pad) + present + pad.buttons;
            sum += ScriptedPadConnection(slot, present, connection) + connection;
        }
        uint8_t keys[256] = {};
        sum += ScriptedKeys(keys) + keys[0x0D];
    }
    sum += InputScriptMatchFirstFrame();
    ClearInputScript();
    fuzz_harness::Sink(sum);
    return 0;
}
