// One match frame of the characters: the four made-up characters and their four partners
// (the eating race, so every update variant but the survival run's runs), loaded from the
// test content's action documents through the character manager and updated 600 frames.
// Every allocation is counted: the updates must make none.
//
// Target: under 0.25 ms per frame on one core, 0 allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

std::string ReadSource(const std::string& name)
{
    std::ifstream in(std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/char/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Fill(int32_t slot, const std::string& text)
{
    FileBufferTable& table = FileBufferTable::GetInstance();
    table.Free(static_cast<uint32_t>(slot));
    table.Alloc(static_cast<uint32_t>(slot), static_cast<int32_t>(text.size()));
    std::memcpy(table.GetBuffer(static_cast<uint32_t>(slot)), text.data(), text.size());
}

constexpr int32_t kFirstRow = 40;
const char* const kCodes[4] = {"amber", "basil", "cobalt", "dune"};

// The match as the bench plays it: four players at this machine, each with one of the
// made-up characters and a partner of the next one.
void SetUpMatch()
{
    CharaDataTable* table = GetCharaDataTable();
    GameState* state = GetGameState();
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeDidaz);
    Fill(gameCharacterManager::kSlotSharedActions, ReadSource("default_anim.json"));
    for (int32_t i = 0; i < 4; ++i) {
        CharaRecord& record = table->records[kFirstRow + i];
        std::strcpy(record.code, kCodes[i]);
        record.filled = 1;
        state->matchPlayers[i] = GameMatchPlayer{0, 1};
        state->SetPlayerCharaId(i, kFirstRow + i);
        state->SetTeamMemberId(i, kFirstRow + (i + 1) % 4);
    }
    table->Init();
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t base = gameCharacterManager::kSlotBase + i * gameCharacterManager::kSlotStep;
        Fill(base + gameCharacterManager::kSlotActions, ReadSource(std::string("char_") + kCodes[i] + "_anim.json"));
        Fill(base + gameCharacterManager::kPartnerSlotOffset + gameCharacterManager::kSlotActions,
             ReadSource(std::string("char_") + kCodes[(i + 1) % 4] + "_anim.json"));
    }
}

void BM_MatchCharacterFrames(benchmark::State& state)
{
    SetUpMatch();
    gameCharacterManager manager(true);
    if (manager.Init() != 1 || manager.GetCharacterCount() != 4 || manager.GetPartnerCharacter(3) == nullptr) {
        state.SkipWithError("the four characters and partners did not load");
        return;
    }
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        const long before = CountedAllocations().load();
        for (int frame = 0; frame < kFrames; ++frame)
            manager.Update();
        allocations += CountedAllocations().load() - before;
    }
    state.counters["s_per_frame"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the character updates allocated");
    manager.Release();
}
BENCHMARK(BM_MatchCharacterFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
