// Four computer runners thinking, one frame at a time: the race's rule with the test
// content's package (content/test/src/AI) on the four made-up characters of the character
// rig, which run along the course while their words go into the key manager. Every
// allocation is counted: the frames must make none.
//
// Target: under 0.1 ms per frame (the four players' thinking) on one core, 0 allocations per
// frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/AI/game_AIManager.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "content/PackageWriter.h"
#include "support/CharacterRig.h"

namespace {

std::vector<uint8_t> ReadSource(const char* name)
{
    std::ifstream in(std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/AI/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The race's package from the test content's sources into the AI slot.
bool FillRacePackage()
{
    std::vector<content_tools::PackageEntry> entries;
    for (const char* name : {"Param.json", "Run_Reaction.json", "Run_Move.json", "Run_Attack.json"})
        entries.push_back({name, ReadSource(name)});
    std::vector<uint8_t> bytes;
    std::string error;
    if (!content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error))
        return false;
    FileBufferTable& table = FileBufferTable::GetInstance();
    if (table.Alloc(game_AIManager::kPackageSlot, static_cast<int32_t>(bytes.size())) == 0)
        return false;
    std::memcpy(table.GetBuffer(game_AIManager::kPackageSlot), bytes.data(), bytes.size());
    return true;
}

void BM_RaceComputerPlayers(benchmark::State& state)
{
    chara_rig::RigSetup setup;
    for (bool& remote : setup.remote)
        remote = true;
    chara_rig::CharacterRig rig(setup);
    if (!rig.Ok() || !FillRacePackage()) {
        state.SkipWithError("the rig or the race's package did not load");
        return;
    }
    for (int32_t p = 0; p < 4; ++p)
        GetGameState()->matchPlayers[p].computerGrade = p;
    rig.SetTracing(false);
    game_AIRule_Run rule;
    rule.LoadRuleData();
    rule.LoadParam();
    rule.Reset();
    for (int32_t p = 0; p < 4; ++p) {
        rig.Character(p)->SetRunStatus(1);
        rig.Character(p)->SetPosition(CharacterVec3{-6.0f, 0.0f, -1.875f + 1.25f * static_cast<float>(p)});
    }
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            // The runners move on along the course as if they ran.
            for (int32_t p = 0; p < 4; ++p) {
                CharacterVec3 at = *rig.Character(p)->GetPosition();
                at.x = -6.0f + 0.13f * static_cast<float>(frame);
                rig.Character(p)->SetPosition(at);
            }
            const long before = CountedAllocations().load();
            rule.UpdatePlayers();
            allocations += CountedAllocations().load() - before;
        }
    }
    state.counters["s_per_frame"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    FileBufferTable::GetInstance().Free(game_AIManager::kPackageSlot);
    if (allocations != 0)
        state.SkipWithError("the computer players allocated");
}
BENCHMARK(BM_RaceComputerPlayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
