#pragma once
// The fake of the background manager: weather and wind for the character and match tests.
#include <cstdint>

#include "TZSrc/Stage/StageServices.h"

namespace chara_test {

// The background manager: weather and wind.
class FakeBackground : public gameBGManager {
public:
    int32_t GetWeatherKind() const override { return weather; }
    void GetWind(float out[3]) const override { out[0] = wind[0], out[1] = wind[1], out[2] = wind[2]; }
    int32_t GetGroundKind() const override { return 0; }
    void SetStageDarkening(bool) override {}
    int32_t weather = 0;
    float wind[3] = {};
};

} // namespace chara_test
