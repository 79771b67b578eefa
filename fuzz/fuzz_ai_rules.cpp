// libFuzzer target: the computer players' AI package ("data/AI/<type>.pac": the rule's own
// files and "Param.json") as the match loader puts it into the AI slot and the manager reads
// it. The first byte picks the rule (the race, dodgeball, basketball, the eating race); the
// rest is the package. A malformed file must come out as AIDataError, which the manager
// reports by package and file; any other exception escapes and is a finding. An accepted
// package's level table is then read as the rules read it.
#include "FuzzHarness.h"

#include <cstring>
#include <memory>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Basket.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Didaz.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

namespace {

std::unique_ptr<game_AIRule_Base> MakeRule(uint8_t which)
{
    switch (which % 4) {
    case 0:
        return std::make_unique<game_AIRule_Run>();
    case 1:
        return std::make_unique<game_AIRule_Dodge>();
    case 2:
        return std::make_unique<game_AIRule_Basket>();
    default:
        return std::make_unique<game_AIRule_Didaz>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (size > 1 && buffers.Alloc(game_AIManager::kPackageSlot, int32_t(size - 1)) != 0)
        std::memcpy(buffers.GetBuffer(game_AIManager::kPackageSlot), data + 1, size - 1);
    std::unique_ptr<game_AIRule_Base> rule = MakeRule(data[0]);
    uint64_t sum = 0;
    try {
        // In the manager's order.
        rule->LoadRuleData();
        rule->LoadParam();
        sum += rule->GetParamTable().cpuCount;
    } catch (const AIDataError& error) {
        sum += error.file.size() + error.what.size();
    }
    for (int32_t level = -1; level <= AIParamTable::kLevels; ++level) {
        const AILevelParam* param = rule->GetLevelParam(level);
        sum += param->ReactionFrame + param->ReactionPer + param->ReturnSelectFrame + param->ChoiceThreshold;
        for (const AIAreaParam& area : param->areas)
            sum += uint32_t(area.XMIN) + uint32_t(area.XMAX) + uint32_t(area.ZMIN) + uint32_t(area.ZMAX);
    }
    rule.reset();
    buffers.Free(game_AIManager::kPackageSlot);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
