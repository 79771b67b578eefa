// libFuzzer target: a stage layout file ("bg/stage/<stage>.json") as the stage load reads it,
// with the back-object definitions and the weather data it is read against. The input: two
// bytes of match context (the game type 1 + byte mod 5; laps 1 + low bits, the lap counter
// from the high bits, items and coins off by two bits), then up to three texts separated by
// NUL bytes: the layout, "bg_objectsetting.json" and "WeatherData.json". From the layout:
// the placements of the build, the gimmick patterns and their sets, the weather lottery, the
// camera settings and paths and the bloom levels. The JSON library's errors and the stage's
// data errors end the load at its one boundary, which reports them; nothing else may escape.
#include "FuzzHarness.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Stage/BGCameraSettings.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/GimmickPatternManager.h"
#include "TZSrc/Stage/LightBloomSettings.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/detail/StageJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

namespace {

StageBuildContext ContextOf(uint8_t a, uint8_t b)
{
    StageBuildContext context;
    context.gameType = 1 + a % 5;
    context.laps = context.gameType == 1 ? 1 + (b & 7) : 1;
    context.lap = (b >> 3) & 7;
    context.menuState = (a >> 3) & 1;
    context.resultPending = (a >> 4) & 1;
    context.itemsOn = ((b >> 6) & 1) == 0;
    context.coinsOn = ((b >> 7) & 1) == 0;
    for (int32_t i = 0; i < 4; ++i) {
        context.characters[i] = (a >> 5) > i ? i : -1;
        context.teamMembers[i] = context.characters[i] >= 0 ? 3 - i : -1;
    }
    return context;
}

uint64_t ReadLayout(const std::string& text, const StageBuildContext& context,
                    const std::vector<BackObjectDefinition>& definitions2D,
                    const std::vector<BackObjectDefinition>& definitions3D)
{
    uint64_t sum = 0;
    const StageLayoutPlacements placements =
        ReadStageLayout(text.data(), text.size(), context, definitions2D, definitions3D);
    for (const BackObjectPlacement& p : placements.backObjects)
        sum += p.is3D + p.flags + (p.definition ? IsBackObjectDefinitionActive(*p.definition, context) : 0);
    for (const StagePlacement& p : placements.stageObjects)
        sum += p.kind + p.nextLanes.size() + p.meshName.size() + uint32_t(p.lane);
    const nlohmann::json document = nlohmann::json::parse(text);
    const LayoutDocument layout{document};
    GimmickPatternManager patterns;
    patterns.Load(layout);
    uint16_t id = 0;
    for (int32_t roll : {0, 77, 255})
        for (const GimmickPatternSet& set : patterns.GetPatternSets())
            sum += patterns.PickPattern(roll, set.GroupID, &id, 0, 0) + id;
    if (const nlohmann::json* settings = stage_json::Optional(document, "CameraSettings");
        settings != nullptr && settings->is_object())
        sum += stage_json::ReadCameraSettings(*settings).positions.size();
    for (int32_t n = 0; n < 16; ++n) {
        const nlohmann::json* path = stage_json::Optional(document, ("CameraAnimeSettings" + std::to_string(n)).c_str());
        if (path == nullptr)
            break;
        sum += stage_json::ReadCameraAnimeSettings(*path).size();
    }
    LightBloomSettings bloom;
    bloom.Read(document);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const StageBuildContext context = ContextOf(data[0], data[1]);
    const std::vector<std::string> texts = fuzz_harness::SplitAtNul(data + 2, size - 2, 3);
    uint64_t sum = 0;
    std::vector<BackObjectDefinition> definitions2D, definitions3D;
    if (texts.size() > 1) {
        try {
            stage_json::ReadBackObjectDefinitions(nlohmann::json::parse(texts[1]), context.laps, definitions2D,
                                                  definitions3D);
        } catch (const std::exception& e) {
            sum += uint8_t(e.what()[0]);
            definitions2D.clear();
            definitions3D.clear();
        }
    }
    try {
        sum += ReadLayout(texts[0], context, definitions2D, definitions3D);
    } catch (const std::exception& e) {
        sum += uint8_t(e.what()[0]);
    }
    if (texts.size() > 2) {
        WeatherManager weather;
        weather.Init();
        try {
            weather.LoadParams(texts[2].c_str());
            const nlohmann::json document = nlohmann::json::parse(texts[0]);
            weather.ReadLotteryList(LayoutDocument{document});
            for (int32_t type = -1; type <= WeatherManager::kTypeCount; ++type)
                if (const WeatherParam* param = weather.FindParam(type))
                    sum += uint8_t(param != nullptr);
        } catch (const std::exception& e) {
            sum += uint8_t(e.what()[0]);
        }
    }
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
