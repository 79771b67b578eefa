#pragma once
// The event items' type ids, named once: the id the factory makes an item's class from, and
// half of the item's key. Ids 3..7 and 60 on make nothing. The special shot's marker
// families repeat in steps: a target marker's circle and ring per marked player (29 + 2m,
// 30 + 2m), a line marker's five pieces per line (35 + 5k .. 39 + 5k).
// Light on purpose: the stage objects and the characters name their items through it.
#include <cstdint>

enum EventItemKind : int32_t {
    kEventItemShadow = 0,           // the plain ground shadow
    kEventItemCharacterShadow = 1,  // the character-shaped shadow
    kEventItemKivtanShadow = 2,     // the survival run's shadow
    kEventItemColCylinder = 8,      // a collision cylinder shown
    kEventItemDamageNumber = 9,     // a damage number
    kEventItemJustCatch = 10,       // the dodgeball's just-catch mark
    kEventItemOut = 11,             // the dodgeball's "out" display
    kEventItemWin = 12,             // the dodgeball's round result display
    kEventItemDodgeRoundEnd = 13,   // the dodgeball's final display
    kEventItemDodgeRanking = 14,    // the dodgeball's standings
    kEventItemKivtanFloor = 15,     // the survival run's floor
    kEventItemOverheadText = 16,    // the survival run's overhead text
    kEventItemKivtanHpGauge = 17,   // the survival run's guts gauge
    kEventItemKivtanLight = 18,     // the survival run's light
    kEventItemEnemyCluster = 19,    // the survival run's enemy cluster
    kEventItemRewardGuide = 20,     // the survival run's reward guide
    kEventItemAreaCircle = 21,      // an area circle
    kEventItemBallMarker = 22,      // the basketball's shot orbit marker, the eating race's square
    kEventItemAreaCircleFront = 23, // an area circle (the eating race's front one)
    kEventItemAreaCircleRear = 24,  // an area circle (the eating race's rear one)
    kEventItemShotGuide = 25,       // the special shot's guides, 25..28
    kEventItemTargetMarker = 29,    // a special shot's target marker circle, 29 + 2m
    kEventItemTargetRing = 30,      // its edge ring, 30 + 2m
    kEventItemLineEdgeA = 35,       // a line marker's first edge, 35 + 5k
    kEventItemLineEdgeB = 36,       // its second edge, 36 + 5k
    kEventItemPocketEdge = 37,      // the pocket court's safe-circle edge, 37 + 5k
    kEventItemLineWaveA = 38,       // a line marker's first wave, 38 + 5k
    kEventItemLineWaveB = 39,       // its second wave, 39 + 5k
    kEventItemPocketFloor = 55,     // the pocket floor's pieces, 55..58
    kEventItemBossMeter = 59,       // the survival run's boss destruction meter
};
constexpr int32_t kEventItemTargetStride = 2; // between two target markers' ids
constexpr int32_t kEventItemLineStride = 5;   // between two line markers' ids
