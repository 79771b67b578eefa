#include "TZSrc/Scene/MainGame/FoodImageTable.h"

namespace {

constexpr int32_t kFoodCount = 43;

// Rows by index; the ones not named yet stay null.
struct FoodTable {
    const char* names[kFoodCount] = {};
    constexpr FoodTable()
    {
        names[0] = "food_01_sushi.hip";
        names[1] = "food_02_tenpura.hip";
        names[39] = "food_40_hachimiichomo.hip";
    }
};

constexpr FoodTable kFoods;

} // namespace

const char* GetFoodImageName(int32_t food)
{
    return food >= 0 && food < kFoodCount ? kFoods.names[food] : nullptr;
}

int32_t GetFoodImageCount() { return kFoodCount; }
