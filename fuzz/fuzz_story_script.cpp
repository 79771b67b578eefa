// libFuzzer target: the story script packages ("data/adv/script/*.pac") as the story scene
// player hands them to the story engine, then the scenes run. After the first byte, one package or
// two back to back (the first as long as its package size says, the rest the second: the
// shared package and a chapter's, as a story scene loads them), each in a block of exactly
// its size. The engine starts at "EntryMain" and runs up to a few hundred frames; at each
// load it asks for, the scene player's jump target is the next of the scripts' scenes (the
// first byte picks where in their list it starts) and the engine is reset as after a load.
// The story suspend record is written from the state the run ends in.
#include "FuzzHarness.h"

#include <cstring>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvSuspendRecord.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/script/AdvScriptPackage.h"
#include "QXLib/File/QX_CPackage.h"

namespace {

constexpr int32_t kFrames = 300;
constexpr int32_t kLoads = 4;

uint32_t ReadU32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// The names of the loaded scripts' scenes, in file and command order, as the loader read
// them (the first argument's string).
std::vector<std::string> SceneNames(const advlib::CAdvScript& script, int32_t fileCount)
{
    std::vector<std::string> names;
    for (int32_t f = 0; f < fileCount; ++f) {
        for (int32_t c = 0; c < script.GetCommandCount(f); ++c) {
            if (script.GetCommandId(f, c) != advlib::kCmdScene)
                continue;
            if (const char* name = script.GetString(f, ReadU32(script.GetCommand(f, c) + 8)))
                names.emplace_back(name);
        }
    }
    return names;
}

// Whether a context is still active without waiting after the frame: it ran the frame's
// whole command budget (a loop without a wait); one such frame is run, not a hundred.
bool RanAway(const advlib::CAdvScript& script)
{
    for (int32_t i = 0; i < advlib::kScriptContextCount; ++i) {
        const advlib::AdvScriptContext& ctx = script.GetContext(i);
        if (ctx.active && !ctx.stop && !ctx.wait)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t first = data[0];
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    // Where the first package ends: its size field, when the bytes open as a package.
    size_t firstSize = restSize;
    {
        QX_CPackage package;
        std::string error;
        if (package.Open(rest, restSize, "fuzz", &error) && package.GetTotalSize() < restSize)
            firstSize = package.GetTotalSize();
    }
    const auto one = fuzz_harness::Copy(rest, firstSize);
    const auto two = fuzz_harness::Copy(rest + firstSize, restSize - firstSize);

    // As the scene player does: each package loaded is added, one refused leaves the other.
    advlib::AdvStartRecord record;
    advlib::AddScriptPackage(one.get(), firstSize, "common", record);
    if (firstSize < restSize)
        advlib::AddScriptPackage(two.get(), restSize - firstSize, "chapter", record);
    record.entryLabel = "EntryMain";

    CPlaySceneQueue::GetInstance().Reset();
    advlib::CreateAdvEngine();
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    uint64_t sum = 0;
    if (engine->Start(record)) {
        advlib::CAdvScript& script = *engine->GetScript();
        const std::vector<std::string> scenes = SceneNames(script, int32_t(record.files.size()));
        int32_t loads = 0;
        for (int32_t frame = 0; frame < kFrames; ++frame) {
            const int32_t state = engine->GetState();
            if (state == advlib::CAdvEngine::kStateEnded)
                break;
            if (state == advlib::CAdvEngine::kStateLoadRequested) {
                if (loads == kLoads)
                    break;
                for (int32_t n = 0; n < engine->GetLoadFileCount(); ++n)
                    sum += uint8_t(engine->GetLoadFile(n)->name[0]) + uint32_t(engine->GetLoadFile(n)->type);
                engine->SetJumpTarget(scenes.empty() ? "" : scenes[(first + loads) % scenes.size()].c_str());
                ++loads;
                engine->Reset(nullptr);
            }
            engine->Update();
            if (RanAway(script))
                break;
        }
        sum += uint8_t(engine->GetCurrentSceneName()[0]);
        std::vector<uint8_t> suspend(200000);
        sum += uint32_t(advlib::WriteStorySuspend(*engine, first, suspend.data(), suspend.size()));
        engine->Release();
    }
    advlib::DestroyAdvEngine();
    CPlaySceneQueue::GetInstance().Reset();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
