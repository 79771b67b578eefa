// libFuzzer target: the eating race's event data ("DidazEventData.json") as the match reads
// it, then every draw the race makes from it: each scenario found by name and followed, its
// events' food and area tables drawn from, every table drawn from by name, the attribute
// draws and each dish's attribute bits.
#include "FuzzHarness.h"

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEventData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    QX_CRandom::GetInstance()->Init(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 1);
    const auto bytes = fuzz_harness::Copy(data, size);
    DidazEventData events;
    int64_t sum = 0;
    if (events.Load(reinterpret_cast<const char*>(bytes.get()), size)) {
        for (const DidazScenario& scenario : events.scenarios) {
            const DidazScenario* at = events.FindScenario(scenario.name);
            for (int32_t step = 0; at != nullptr && step < 8; ++step) {
                for (const DidazEvent& event : at->events)
                    sum += events.PickFood(event.foodTable) + events.PickArea(event.areaTable) + event.type;
                at = events.PickNextScenario(*at);
            }
        }
        for (const DidazDropTable& table : events.foodTables)
            sum += events.PickFood(table.name);
        for (const DidazDropTable& table : events.areaTables)
            sum += events.PickArea(table.name);
        for (const DidazCombo& combo : events.combos)
            sum += combo.points + int64_t(combo.lane.size());
        for (int32_t bit = -1; bit <= 8; ++bit)
            sum += events.PickFoodWithAttribute(bit);
        for (int32_t kind = -1; kind <= 66; ++kind)
            sum += events.GetAttributeBits(kind) + didaz::GetFoodCategory(kind);
    }
    sum += events.PickFood("") + events.PickArea("missing");
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
