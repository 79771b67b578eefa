// libFuzzer target: the stage settings of an out-game stage file (the title's and the
// result's "bg/stage/<stage>.json": "CameraSettings", the camera paths
// "CameraAnimeSettings<n>" and "LightBloom") as the out-game background reads them into
// its camera and bloom; a refusal is the exception the background reports naming the file.
// The camera then runs its paths for a few frames.
#include "FuzzHarness.h"

#include <exception>

#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBGMain.h"
#include "TZSrc/Stage/LightBloomSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    game_MainCameraManager camera;
    BGBloomParam bloom;
    uint64_t sum = 0;
    try {
        ReadStageSettings(reinterpret_cast<const char*>(bytes.get()), size, &camera, &bloom);
    } catch (const std::exception& e) {
        sum += e.what()[0] != 0;
    }
    for (int32_t frame = 0; frame < 8; ++frame)
        sum += uint32_t(camera.Update());
    sum += uint32_t(camera.GetCameraPosX() != 0.0f) + bloom.GetLevelFlags() + uint32_t(bloom.GetPower()) +
           uint32_t(bloom.GetThreshold() + bloom.GetWeight() != 0.0f);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
