// libFuzzer target: the back-object definitions ("bg/bg_objectsetting.json") as the stage
// load reads them for a race of 1 + (first byte mod 8) laps, then each definition found by
// name and its placement rule asked in every game type, lap and menu state.
#include "FuzzHarness.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/detail/StageJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The remainder keeps laps within 1 to 8: a first byte of 10 gives 1 + 2 = 3.
    const int32_t laps = 1 + data[0] % 8;
    // A one-byte input leaves an empty document, which the parser rejects with an exception, so
    // that run ends in the catch below.
    const auto bytes = fuzz_harness::Copy(data + 1, size - 1);
    const char* text = reinterpret_cast<const char*>(bytes.get());
    std::vector<BackObjectDefinition> definitions2D, definitions3D;
    try {
        stage_json::ReadBackObjectDefinitions(nlohmann::json::parse(text, text + size - 1), laps, definitions2D,
                                              definitions3D);
    } catch (const std::exception& e) {
        fuzz_harness::Sink(e.what()[0]);
        fuzz_harness::EndInput();
        return 0;
    }
    uint64_t sum = 0;
    for (const auto* list : {&definitions2D, &definitions3D}) {
        for (const BackObjectDefinition& definition : *list) {
            int32_t is3D = -1;
            // The search goes by name alone, and the sum takes only whether it hit and the is3D
            // value, not whether it returned this same definition.
            const BackObjectDefinition* found =
                FindBackObjectDefinition(definitions2D, definitions3D, definition.objectName, &is3D);
            sum += uint64_t(found != nullptr) + uint32_t(is3D);
            for (int32_t type = 1; type <= 5; ++type) {
                // Both ends are inclusive, so with 3 laps the values are -1, 0, 1, 2 and 3.
                for (int32_t lap = -1; lap <= laps; ++lap) {
                    StageBuildContext context;
                    context.gameType = type;
                    // Types 2 to 5 get a count of 1 while lap still climbs to laps, so lap can
                    // exceed context.laps there.
                    context.laps = type == 1 ? laps : 1;
                    context.lap = lap;
                    // The low bit alternates between 0 and 1; lap -1 gives 1.
                    context.menuState = lap & 1;
                    context.resultPending = lap == laps;
                    context.characters[0] = lap + 1;
                    context.teamMembers[0] = lap + 2;
                    sum += IsBackObjectDefinitionActive(definition, context);
                }
            }
        }
    }
    // Bits whose name comes back null add nothing.
    for (int32_t bit = -1; bit <= 23; ++bit)
        if (const char* name = GetBackObjectFlagName(bit))
            sum += uint8_t(name[0]);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
