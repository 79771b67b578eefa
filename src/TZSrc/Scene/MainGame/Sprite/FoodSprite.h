#pragma once
// The eating race's dishes: as billboards on the table, in a character's hands or carried,
// and as flat HUD icons. The table objects hand their dish's draw values in. docs/sprites.md.
#include <cstdint>

class game_MainCameraManager;

// One dish as the draws read it. Holder state: 0..3 held in hand by that player, 4..7 held
// by player (state & 3) the second way, 10..13 carried by player state - 10, 15 lying on the
// field. Rotation in degrees; the kind byte "0" (0x30) shows the dish faded.
struct FoodDrawInput {
    bool active = false;
    int32_t image = -1;
    int32_t palette = -1;
    int32_t paletteIndex = 0;
    float position[3] = {};
    float rotation[3] = {};
    uint8_t kind = 0;
    uint8_t holderState = 15;
    bool alternateLayer = false;
    int32_t flash = 0;
};

// The dish in the world; 1 when pushed.
int32_t DrawFoodSprite(const FoodDrawInput& dish, const game_MainCameraManager* camera);
// The dish's HUD icon, 41.6 virtual pixels wide, bottom-anchored at a point of the 1920 x
// 1080 HUD space; 1 when pushed.
int32_t DrawFoodIcon(const FoodDrawInput& dish, const float screen[2], uint32_t blend, int32_t layer);
