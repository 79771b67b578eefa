#pragma once
// The items' numbers, named once: the item kinds (the kind byte; the name is also the stem of
// the kind's image files), the holder byte and the flight states (the state byte of the
// item record). The match trace writes kinds and states as numbers, so the values stay.
// Light on purpose: characters, rules, stage objects, the HUD and the computer players name
// items through it. docs/items.md has the kind table and the state table.
#include <cstdint>

enum ItemKind : uint8_t {
    item_none = 0,               // a free slot
    item_ball = 1,               // the race's ball
    item_freeze_ball = 2,        // freezes the one it hits
    item_mud_ball = 3,           // muddies the one it hits
    item_banana = 4,             // a trap laid on the track
    item_stamina_drink = 5,      // stamina on the spot
    item_speed_shoes = 6,        // a speed-up
    item_balloon = 7,            // a trap laid on the track
    item_pie = 8,                // thrown pie
    item_kaiju = 9,              // the monster form
    item_point_up = 10,          // points
    item_dodgeball = 11,         // the dodgeball
    item_basketball = 12,        // the basketball ("basketball01")
    item_chanceball_basket = 13, // the basketball's chance ball ("chanceball01")
    item_slime_bullet = 14,      // a slime shot
    item_magic_hand = 15,        // the magic hand
    item_snow_man = 16,          // a thrown snowman
    item_pup_glove = 17,         // a power-up glove
    item_carrot = 18,            // a carrot
    item_spgauge_drink = 19,     // special gauge on the spot
    item_autocatch_glove = 20,   // catches by itself
    item_skill_a = 21,           // basket skill object A
    item_coin_get = 22,          // coins
    item_crashball = 23,         // the basketball's crash ball ("crashball01")
    item_skill_b = 24,           // basket skill object B
    item_skill_c = 25,           // basket skill object C
    item_skill_d = 26,           // basket skill object D
    item_omoball = 27,           // the heavy dodgeball
    item_karuball = 28,          // the light dodgeball
    item_superball = 29,         // the bouncing dodgeball
    item_dekaball = 30,          // the big dodgeball
    item_chanceball = 31,        // the dodgeball's chance ball
    item_didaz_trap_a = 32,      // eating-race skill trap A
    item_didaz_trap_b = 33,      // eating-race skill trap B
    item_didaz_trap_c = 34,      // eating-race skill trap C
};
constexpr int32_t kItemKindCount = 35;

// The holder byte: 0..3 held by player n, 4..7 thrown by player n - 4, 8 free, 9 vanishing.
enum ItemHolder : uint8_t {
    kItemHolderThrownBase = 4,
    kItemHolderFree = 8,
    kItemHolderVanishing = 9,
};

// The flight states, by the names of the state name table (25 and 43 have no entry there).
enum ItemFlightState : uint8_t {
    kItemStateNormalShot = 0,               // plain flight or resting
    kItemStateChargeShot = 1,               // charged throw
    kItemStateChargeShot2 = 2,              // stronger charged throw
    kItemStateChargeShotAir = 3,            // charged jump throw (the second shot record)
    kItemStateSshotThrough = 4,             // special: goes through (flashing glow)
    kItemStateSshotWarp = 5,                // special: vanishes and reappears beside the target
    kItemStateSshotObuobu = 6,              // special
    kItemStateSshotCorner = 7,              // special: later steps never aim upward
    kItemStateSshotDivision = 8,            // special
    kItemStateSshotSnake = 9,               // special: weaves sideways
    kItemStateSshotNuts = 10,               // special (flashing glow; the second shot record up to 18)
    kItemStateSshotFall = 11,               // special: rises, then drops onto the target
    kItemStateSshotHoming = 12,             // special: sinks to a low height
    kItemStateSshotCompression = 13,        // special: changes size
    kItemStateSshotAcceleration = 14,       // special: speeds up
    kItemStateSshotDouble = 15,             // special
    kItemStateSshotExplosion = 16,          // special: explodes on a hit
    kItemStateSshotFork = 17,               // special
    kItemStateSshotExpansion = 18,          // special: grows, then drops from above
    kItemStateLazor = 19,                   // attack
    kItemStateMeteor = 20,                  // attack: falls from the sky onto the thrower's marker
    kItemStateThunder = 21,                 // attack: strikes the marked characters
    kItemStateRef = 22,                     // attack: reflects off walls, leaves a trail
    kItemStateRotate = 23,                  // attack: leaves a trail
    kItemStateUpSPShoot = 24,               // attack
    kItemStateRapidBall = 25,               // attack: rapid shot with a trail
    kItemStateParablolic = 26,              // pass or shot along a planned parabola
    kItemStateDrop = 27,                    // dropped, settles after a countdown
    kItemStateDropViolation = 28,           // dropped by a violation; vanishes on landing
    kItemStateGoal = 29,                    // basketball dropping through the goal
    kItemStateBoundAfterGoal = 30,          // bounce after a goal
    kItemStateBound = 31,                   // first bounce
    kItemStateBound2 = 32,                  // second bounce
    kItemStatePrevThrowIn = 33,             // waiting before a throw-in
    kItemStateThowIn = 34,                  // throw-in
    kItemStateGoalThunderMove = 35,         // goal animation: zigzag into the goal
    kItemStateGoalBackBoard = 36,           // goal animation: off the backboard
    kItemStateGoalRotateSpin = 37,          // goal animation: spin on the rim
    kItemStateGoalBound = 38,               // goal animation: bounce off the rim
    kItemStateGoalRotateMove = 39,          // goal animation: circle the rim
    kItemStateGoalRotateMoveGoalIn = 40,    // goal animation: circle into the goal
    kItemStateGoalRotateSpinGoalIn = 41,    // goal animation: spin into the goal
    kItemStateFrontShockWave = 42,          // goal animation: pushed back out
    kItemStateSkillThrow = 43,              // a character's thrown basket skill object
    kItemStateBasketSpAccelThrow = 44,      // basket special, first part
    kItemStateBasketSpAccelDrive = 45,      // basket special: dash along the ground
    kItemStateBasketSpAccelParabolic = 46,  // basket special: parabola to the goal
    kItemStateBasketSpNutsThrow = 47,       // basket special
    kItemStateBasketSpNutsSpin = 48,        // basket special: spins in place
    kItemStateBasketSpNutsBound = 49,       // basket special: flies to the goal
    kItemStateBasketSpWarpThrow = 50,       // basket special: thrown, then hides
    kItemStateBasketSpWarpHide = 51,        // basket special: hidden
    kItemStateBasketSpWarpGoal = 52,        // basket special: reappears over the goal
    kItemStateNone = 53,                    // as an argument: the item's own state

    // Ranges the code tests.
    kItemStateFirstSpecial = kItemStateSshotThrough,      // 4..18: the dodgeball's special shots
    kItemStateLastSpecial = kItemStateSshotExpansion,
    kItemStateFirstGoalAnimation = kItemStateGoalThunderMove, // 35..42: the goal animations
    kItemStateLastGoalAnimation = kItemStateFrontShockWave,
    kItemStateFirstBasketSpecial = kItemStateBasketSpAccelThrow, // 44..52: the basket specials
    kItemStateLastBasketSpecial = kItemStateBasketSpWarpGoal,
};
