#pragma once
// The fake of the eating race's manager for the character and match tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"

namespace chara_test {

// The eating race's manager: the answers a test sets, and the released dishes logged.
class FakeDidaz : public game_DidazInherentManager {
public:
    int32_t GetEatingState(int32_t player) const override { return state[player & 3]; }
    bool IsFast(int32_t player) const override { return fast[player & 3]; }
    int32_t GetFeverFrame(int32_t player) const override { return fever[player & 3]; }
    int32_t GetEatenCount(int32_t player) const override { return eaten[player & 3]; }
    void ReleaseHeldDishes(int32_t player) override { released.push_back(player); }
    // The table's food with its dishes, and the eating steps, logged as text: "hand over 0 7
    // 1" (player or food, dish, hand), "place 7 at 1.5 0.5 2", "dish step 0 1", "skill step
    // 0 2", "fever step 0".
    bool HasFoodObjects() const override { return food; }
    bool HandOverDish(int32_t from, int32_t dish, int32_t hand) override
    {
        Log("hand over " + std::to_string(from) + " " + std::to_string(dish) + " " + std::to_string(hand));
        return handOver;
    }
    bool KnowsDish(int32_t dish) const override { return food && dish != 0; }
    void PlaceDish(int32_t dish, const float* position, const float* direction, float) override
    {
        char line[128];
        if (position != nullptr && direction != nullptr)
            std::snprintf(line, sizeof line, "place %d at %g %g %g towards %g %g %g", dish,
                          static_cast<double>(position[0]), static_cast<double>(position[1]),
                          static_cast<double>(position[2]), static_cast<double>(direction[0]),
                          static_cast<double>(direction[1]), static_cast<double>(direction[2]));
        else
            std::snprintf(line, sizeof line, "place %d", dish);
        Log(line);
    }
    void GetHeldDishes(int32_t player, int32_t out[2]) const override
    {
        out[0] = held[player & 3][0];
        out[1] = held[player & 3][1];
    }
    void RunDishStep(int32_t player, int32_t side) override
    {
        Log("dish step " + std::to_string(player) + " " + std::to_string(side));
    }
    void RunSkillStep(int32_t player, int32_t skill) override
    {
        Log("skill step " + std::to_string(player) + " " + std::to_string(skill));
    }
    void RunFeverStep(int32_t player) override { Log("fever step " + std::to_string(player)); }

    bool food = false;
    bool handOver = true;
    int32_t held[4][2] = {};
    std::vector<std::string> lines;
    bool quiet = false;

    int32_t state[4] = {};
    bool fast[4] = {};
    int32_t fever[4] = {-1, -1, -1, -1};
    int32_t eaten[4] = {};
    std::vector<int32_t> released;

private:
    void Log(const std::string& line)
    {
        if (!quiet)
            lines.push_back(line);
    }
};

} // namespace chara_test
