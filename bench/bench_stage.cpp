// A section change of a race: the stage released, then loaded again with mode 0 from a
// layout of 200 stage-object placements and 64 back objects (two groups among them),
// against 64 back-object definitions and the object packs' name lists.
//
// Target: under 5 ms per section change on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "content/PackageWriter.h"

namespace {

// A stand-in kind: the base's behaviour only.
class BenchKind : public game_StageObject {};
// Ignores the kind it is asked for, so all six registered kinds build the same object.
game_StageObject* MakeBenchKind(int32_t) { return new BenchKind; }

// Copies the bytes into a slot of exactly their size. Text gets no terminating zero, so its length
// is known only from the slot.
void Fill(uint32_t slot, const std::vector<uint8_t>& bytes)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Alloc(slot, static_cast<int32_t>(bytes.size()));
    std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Builds a package of entries named prefix0.pac, prefix1.pac and so on. Each holds four zero
// bytes, as it is the names that count here.
std::vector<uint8_t> NamePackage(const std::string& prefix, int count)
{
    std::vector<content_tools::PackageEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({prefix + std::to_string(i) + ".pac", {0, 0, 0, 0}});
    std::vector<uint8_t> bytes;
    content_tools::BuildPackage(entries, {}, bytes, nullptr);
    return bytes;
}

// Builds the layout as JSON text. The group of 8 is placed twice and 48 single objects follow, so
// 2 * 8 + 48 = 64 back objects come out, the number checked after the first load.
std::string Layout()
{
    static const char* kKinds[] = {"Hurdle", "ColorCone", "Stone", "Carrot", "Goal", "CheckPoint"};
    std::string text = R"({"BackObjectGroup01": [)";
    for (int i = 0; i < 8; ++i)
        text += std::string(i ? "," : "") + R"({"Object": "prop)" + std::to_string(i) + R"(", "Position": [)" +
                std::to_string(i) + ", 0, 1]}";
    text += R"(], "BackObject": [{"Object": "BackObjectGroup01", "Position": [0, 0, 10]},)"
            R"({"Object": "BackObjectGroup01", "Position": [20, 0, 10], "Scale": [2, 1, 1]})";
    // The comma is unconditional because the two group placements already stand before these. The
    // names go on from the group's, from prop8 to prop55.
    for (int i = 0; i < 48; ++i)
        text += R"(, {"Object": "prop)" + std::to_string(8 + i) + R"(", "Position": [)" + std::to_string(i) +
                R"(, 0, 12], "SetFlag": ["OnFloat"]})";
    text += R"(], "StageObject": [)";
    // The six kinds take turns along x: object 7 is a ColorCone at x = 7. Since 200 = 33 * 6 + 2,
    // the first two kinds appear 34 times and the others 33.
    for (int i = 0; i < 200; ++i)
        text += std::string(i ? "," : "") + R"({"Object": ")" + kKinds[i % 6] + R"(", "Position": [)" +
                std::to_string(i) + R"(, 0, 0], "CollisionType": "Sphere", "ObjectSize": 0.5, "CheckLap": ["ALL"]})";
    return text + "]}";
}

// Defines prop0 to prop63, which covers each name the layout uses; prop56 to prop63 are defined
// but not placed.
std::string Definitions()
{
    std::string text = R"({"BackObject": [)";
    for (int i = 0; i < 64; ++i)
        text += std::string(i ? "," : "") + R"({"Object": "prop)" + std::to_string(i) +
                R"(", "Is3D": 0, "CheckCollision": ["Sphere", "SMALL"], "FlagSet": ["UseShadow"]})";
    return text + "]}";
}

void BM_SectionChange(benchmark::State& state)
{
    // The factories must be in place before Load, which creates the stage objects through them.
    // The registrations are static and outlast the manager, so they are reset to null at the end.
    for (int32_t kind : {0, 2, 3, 4, 6, 7})
        game_StageObjectManager::RegisterKind(kind, MakeBenchKind);
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    GameState* game = GetGameState();
    game->match.stageId = 1;
    game->match.stageIndex = 0;
    game->match.nextStageIndex = 0;
    // The slots are filled once and stay filled through the timed loop, so each section load reads
    // the same bytes and no copying into slots is timed.
    Fill(gameBGManager::kSlotDefinitions, Bytes(Definitions()));
    Fill(gameBGManager::kSlot2DAll, NamePackage("prop", 64));
    Fill(gameBGManager::kSlot2DMode, NamePackage("crowd", 4));
    Fill(gameBGManager::kSlot2DMode + 1, NamePackage("crowd", 4));
    Fill(168, Bytes(Layout()));
    gameBGManager manager;
    manager.Init();
    // The first load happens outside the timing, and the loop then repeats only the section
    // change.
    manager.Load(gameBGManager::kLoadFirst);
    int32_t stageObjects = 0;
    // Capacity counts slots and not objects; an empty slot gives null, so the occupied ones are
    // counted one by one.
    for (uint32_t i = 0; i < manager.GetStageObjectManager()->GetCapacity(); ++i)
        stageObjects += manager.GetStageObjectManager()->GetObject(static_cast<int32_t>(i)) != nullptr ? 1 : 0;
    // A layout that was refused or only partly built would make the section change look fast, so
    // wrong counts or a fatal report stop the run before any timing.
    if (QX_HadFatalReport() || manager.GetBackObjectManager()->GetObjectCount() != 64 || stageObjects != 200) {
        state.SkipWithError("the stage did not build as planned");
        manager.Release();
        return;
    }
    for (auto _ : state) {
        // Release and load are timed together, and the release must come first so that each load
        // starts from an emptied stage.
        manager.ReleaseStage();
        manager.Load(gameBGManager::kLoadSection);
        benchmark::DoNotOptimize(manager.GetBackObjectManager()->GetObjectCount());
    }
    // The manager lets go of its objects before the slots it loaded from are freed and the
    // factories are removed.
    manager.Release();
    for (uint32_t slot : {gameBGManager::kSlotDefinitions, gameBGManager::kSlot2DAll, gameBGManager::kSlot2DMode,
                          gameBGManager::kSlot2DMode + 1, 168u})
        FileBufferTable::GetInstance().Free(slot);
    for (int32_t kind : {0, 2, 3, 4, 6, 7})
        game_StageObjectManager::RegisterKind(kind, nullptr);
}
BENCHMARK(BM_SectionChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
