#pragma once
// The fake of the stage objects as the movement reads them for the character and match tests.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "TZSrc/Stage/StageServices.h"

namespace chara_test {

// Stage objects as the movement reads them; `players` is the mask of players affected.
class FakeStageObject : public game_StageObject {
public:
    int32_t GetKind() const override { return kind; }
    bool IsActive() const override { return active; }
    bool AffectsPlayer(int32_t player) const override { return (players >> player) & 1; }
    const float* GetPositionConst() const override { return position; }
    const float* GetOffset() const override { return offset; }
    void GetDirection(float out[3]) const override { Copy(direction, out); }
    float GetSpeed() const override { return speed; }
    float GetStrength() const override { return strength; }
    int32_t kind = 0;
    bool active = true;
    uint32_t players = 0xf;
    float position[3] = {};
    float offset[3] = {};
    float direction[3] = {};
    float speed = 0.0f;
    float strength = 0.0f;

private:
    static void Copy(const float in[3], float out[3]) { out[0] = in[0], out[1] = in[1], out[2] = in[2]; }
};

// Stage objects the characters make, logged as "coins 6 heading 90", and the stage's object
// set as the movement reads it; the lane guide logs "lane P L".
class FakeStageObjects : public game_StageObjectManager {
public:
    int32_t GetObjectCount() const override { return static_cast<int32_t>(objects.size()); }
    const game_StageObject* GetObject(int32_t i) const override { return &objects[static_cast<size_t>(i)]; }
    void SetRunnerLane(int32_t player, int32_t lane) override
    {
        lines.push_back("lane " + std::to_string(player) + " " + std::to_string(lane));
    }
    void AddCoinScatter(const float[3], int32_t count, int32_t heading) override
    {
        lines.push_back("coins " + std::to_string(count) + " heading " + std::to_string(heading));
    }
    void AddFiveWayShot(const float[3], const FiveWayShotRequest& shot) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "shot %g", static_cast<double>(shot.angle));
        lines.push_back(line);
    }
    void AddBarrier(const float[3], const float[3], int32_t player, float, int32_t frames, float) override
    {
        lines.push_back("barrier " + std::to_string(player) + " frames " + std::to_string(frames));
    }
    std::deque<FakeStageObject> objects;  // references to objects stay valid as it grows
    std::vector<std::string> lines;
};

} // namespace chara_test
