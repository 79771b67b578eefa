#pragma once
// The stage objects' categories, named once: the code the factory writes into an object's
// StageObjectData::Category for its kind. Kinds that behave alike for collision and the rules
// share a category (the survival run's stone and hurdle take the race's, every survival robot
// and boss takes kCategoryRobot, the title airship the lane effect's). The collision, the
// rules and the characters' touch handlers tell objects apart by it. Light on purpose.
#include <cstdint>

enum StageObjectCategory : int32_t {
    kCategoryGoal = 1,            // the race's goal
    kCategoryStone = 2,           // a stone (the race's and the survival run's)
    kCategoryHurdle = 3,          // a hurdle (the race's and the survival run's)
    kCategoryCone = 4,            // a cone
    kCategoryItemBox = 5,         // an item box
    kCategoryLaneGuide = 6,       // the computer runners' lane guide (never listed)
    kCategoryCarrot = 7,          // a carrot (the race's and the survival run's pick-up)
    kCategoryCheckPoint = 8,      // a check point
    kCategoryCoinIron = 9,        // an iron coin
    kCategoryCoinGold = 10,       // a gold coin
    kCategoryCoinRainbow = 11,    // a rainbow coin
    kCategoryCoinScatter = 12,    // scattered coins
    kCategorySlimeFloor = 13,     // a sticky slime floor
    kCategorySlimeFloorChild = 14, // a piece of a slime floor
    kCategoryBasketGoal = 15,     // a basketball goal
    kCategoryBasketGoalBack = 16, // a basketball goal's board
    kCategoryFoodCart = 17,       // the eating race's food carts
    kCategoryFoodFootPanel = 18,  // the eating race's foot panels
    kCategoryFoodMonitor = 19,    // the eating race's monitor
    kCategoryTopMonitor = 20,     // the top monitors
    kCategoryCannon = 21,         // a cannon
    kCategoryLaneEffect = 22,     // a lane effect, the title airship (never listed)
    kCategorySlipArea = 23,       // a slippery area
    kCategorySecret = 24,         // a secret gimmick
    kCategoryTrampoline = 25,     // a trampoline
    kCategoryStairs = 26,         // stairs
    kCategoryTank = 27,           // the gimmick tank
    kCategoryPushHand = 28,       // a pushing hand
    kCategoryBelt = 29,           // a belt conveyor
    kCategoryRollingObstacle = 30, // a rolling obstacle
    kCategoryObstacleHole = 31,   // an obstacle's hole
    kCategoryUfo = 32,            // the UFO
    kCategoryStaminaHeal = 33,    // a stamina heal
    kCategorySpeedFloor = 34,     // a speed floor
    kCategoryDunkArea = 35,       // a dunk area
    kCategoryShowTex = 36,        // a shown picture
    kCategoryHyperShout = 37,     // the hyper shout
    kCategoryWhirlWind = 38,      // a whirlwind
    kCategoryClock = 39,          // the survival run's clock pick-up
    kCategoryMoney = 40,          // the survival run's money pick-up
    kCategoryExperience = 41,     // the survival run's experience pick-up
    kCategoryTreasure = 42,       // the survival run's treasure pick-up
    kCategoryEquipment = 43,      // the survival run's equipment
    kCategorySegway = 44,         // the survival run's segway
    kCategoryRobot = 45,          // the survival run's robots and bosses (and their bullets' hits)
};
