// The manager update of one match frame: a four-player dodgeball match (the made-up
// characters loaded from the test content's action documents) with the match's own key
// history, characters, sound and skills; the managers of subsystems not built yet are
// absent. Fast-forward repeats this update up to six times in one displayed frame, so one
// update must stay well under a sixth of a frame. Every allocation is counted.
//
// Target: under 1 ms per update on one core, 0 allocations per update.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "CountedAllocations.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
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
    table.Alloc(static_cast<uint32_t>(slot), static_cast<int32_t>(text.size()));
    std::memcpy(table.GetBuffer(static_cast<uint32_t>(slot)), text.data(), text.size());
}

constexpr int32_t kFirstRow = 40;
const char* const kCodes[4] = {"amber", "basil", "cobalt", "dune"};

void SetUpMatch()
{
    CharaDataTable* table = GetCharaDataTable();
    GameState* state = GetGameState();
    state->eventRules[0].gameTypes[0] = kGameTypeRedorore;
    state->currentEvent = 0;
    Fill(gameCharacterManager::kSlotSharedActions, ReadSource("default_anim.json"));
    for (int32_t i = 0; i < 4; ++i) {
        CharaRecord& record = table->records[kFirstRow + i];
        std::strcpy(record.code, kCodes[i]);
        record.filled = 1;
        state->matchPlayers[i] = GameMatchPlayer{0, 1};
        state->SetPlayerCharaId(i, kFirstRow + i);
        const int32_t base = gameCharacterManager::kSlotBase + i * gameCharacterManager::kSlotStep;
        Fill(base + gameCharacterManager::kSlotActions, ReadSource(std::string("char_") + kCodes[i] + "_anim.json"));
    }
    table->Init();
}

void BM_MatchManagerUpdate(benchmark::State& state)
{
    SetUpMatch();
    MainGame game;
    game.Prepare();
    game.Start();
    MainGameWork* work = game.GetWork();
    if (work->characters == nullptr || work->characters->GetCharacterCount() != 4) {
        state.SkipWithError("the four characters did not load");
        return;
    }
    for (int32_t player = 0; player < 4; ++player)
        work->keys->GetRecord(player)->enabled = 1;
    constexpr int kFrames = 600;
    long allocations = 0;
    for (auto _ : state) {
        const long before = CountedAllocations().load();
        for (int frame = 0; frame < kFrames; ++frame) {
            // A changing direction and button so the key history and actions work.
            for (int32_t player = 0; player < 4; ++player)
                work->keys->SetRawKey(player, static_cast<uint16_t>(frame % 30 < 15 ? 6 : 4 | 0x10));
            work->UpdateManagers();
        }
        allocations += CountedAllocations().load() - before;
    }
    state.counters["s_per_update"] = benchmark::Counter(double(state.iterations()) * kFrames,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocations);
    if (allocations != 0)
        state.SkipWithError("the manager updates allocated");
    game.Teardown();
}
BENCHMARK(BM_MatchManagerUpdate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
