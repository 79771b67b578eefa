// libFuzzer target: a stage's debug parameters ("LevelSettings" of a match stage file, the
// basket game's "DBG_" tuning keys) as the match sequence hands them to its rule: the text
// read as JSON and the tuning taken from it; a refusal is the JSON library's error, which
// the stage loader reports naming the file.
#include "FuzzHarness.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    const char* text = reinterpret_cast<const char*>(bytes.get());
    BasketTuning tuning;
    uint64_t sum = 0;
    try {
        const nlohmann::json object = nlohmann::json::parse(text, text + size);
        game_GameRuleBasket::ReadTuning(&object, &tuning);
    } catch (const std::exception& e) {
        sum += e.what()[0] != 0;
    }
    const float values[] = {tuning.throwInSpeed[0], tuning.throwInSpeed[1], tuning.throwInSpeed[2],
                            tuning.throwInGravityMult, tuning.throwInRandomRange, tuning.fourthSpChargeMag,
                            tuning.spBallReleaseChargeMax, tuning.dropThrowVec[0], tuning.dropThrowVec[2],
                            tuning.dropUfoThrowVec[1], tuning.dropGravityRate};
    for (float value : values)
        sum += value != 0.0f;
    sum += uint32_t(tuning.spBallChargeFrame);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
