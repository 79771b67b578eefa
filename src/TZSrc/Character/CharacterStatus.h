#pragma once
// The bits of a match character's status word (CharacterWork::status), the one place they are
// named. A bit that means different things in different game types has one name for the bit
// and, below it, an alias per game type; code of one game type uses its alias. The masks
// gather bits that are set or cleared together. Light on purpose: every piece of the match
// that asks a character's status includes it.
#include <cstdint>

enum CharacterStatusBit : uint32_t {
    kStatusAirHop = 1u << 0,          // the second airborne state; the bounces swap it with Airborne on landing
    kStatusAirborne = 1u << 1,        // in the air; ground handling suspended
    kStatusInvincible = 1u << 2,      // every hit is ignored
    kStatusAirAttack = 1u << 3,       // an airborne attack: two characters both in it bounce off each other
    kStatusWalking = 1u << 4,         // a scripted walk moves the character; the race's run sets it with RunSpecial
    kStatusLoopAction = 1u << 5,      // the action restarts at its first frame instead of returning to the stand
    kStatusFacesRight = 1u << 6,      // heading 0 (+x); clear: heading 180 (-x), effects drawn mirrored
    kStatusGrounded = 1u << 7,        // standing on ground; kept across frames
    kStatusContactDirt = 1u << 8,     // this frame's contact: dirt (surface kind 1)
    kStatusContactWater = 1u << 9,    // this frame's contact: water (surface kind 3)
    kStatusContactGrass = 1u << 10,   // this frame's contact: grass (surface kind 4)
    kStatusContactSlime = 1u << 11,   // this frame's contact: slime, sticky (surface kind 2)
    kStatusHitReaction = 1u << 12,    // a hit left by the collision for ApplyHitFlags; no further hit meanwhile
    kStatusBlockHit = 1u << 13,       // a blocking hit left by the collision for ApplyHitFlags
    kStatusHandsEmpty = 1u << 14,     // nothing in either hand
    kStatusItemTouched = 1u << 15,    // an item is touched (touchedItemId)
    kStatusInHand = 1u << 16,         // something is in hand
    kStatusGuardDash = 1u << 17,      // the guard dash or guard stance (the dodgeball's catching stance)
    kStatusBallStruck = 1u << 18,     // struck by a ball in the current contact: no catch afterwards
    kStatusCarryClass4 = 1u << 19,    // the item in hand is of class 4 (a trap)
    kStatusCarryClass25 = 1u << 20,   // the item in hand is of class 2 or 5
    kStatusCarryClass1 = 1u << 21,    // the item in hand is of class 1
    kStatusGaugeAnnounced = 1u << 22, // the full skill gauge was announced: the skill is ready
    kStatusHolding = 1u << 23,        // holds the ball or carries an object
    kStatusGaugeFull = 1u << 24,      // the dodgeball's special gauge is full (and per game type below)
    kStatusModeMark = 1u << 25,       // per game type, below
    kStatusRunSpecial = 1u << 26,     // the race's special state: key events, catch-ups, debuffs 2 and 4 stop
    kStatusZoneMark = 1u << 27,       // per game type, below
    kStatusFastRun = 1u << 28,        // the race's fast run: top speed 0.18
    kStatusOutOfPlay = 1u << 29,      // finished or otherwise out of play
    kStatusThrowBlock = 1u << 30,     // certain throws are refused; the basketball stand goes to action 106

    // Bit 12 and 13 together: the hits ApplyHitFlags takes.
    kStatusHitBits = kStatusHitReaction | kStatusBlockHit,
    // Bits 8..11: the contact of this frame, set with Grounded and cleared by the speed model.
    kStatusContactBits = kStatusContactDirt | kStatusContactWater | kStatusContactGrass | kStatusContactSlime,
    // Bits 20 and 21: the classes of a usable item in hand.
    kStatusCarryUseBits = kStatusCarryClass25 | kStatusCarryClass1,
    // Bits 19..21.
    kStatusCarryClassBits = kStatusCarryClass4 | kStatusCarryUseBits,
    // Bits 16 and 19..21: cleared together when an item leaves the hand.
    kStatusCarryBits = kStatusInHand | kStatusCarryClassBits,

    // Bit 24 by game type.
    kStatusTouchingFood = kStatusGaugeFull,  // eating race: touching a dish on the field
    kStatusAirJumpStart = kStatusGaugeFull,  // survival run: the jump start leads into the air jump
    // Bit 23 in the survival run.
    kStatusAirJumpReserve = kStatusHolding,  // an air jump in reserve

    // Bit 25 by game type.
    kStatusRunning = kStatusModeMark,        // race, survival run: the runner is released and races (set at load)
    kStatusDishHand1 = kStatusModeMark,      // eating race: a dish in hand 1
    kStatusSpecialBall = kStatusModeMark,    // dodgeball: holds the special ball; its shot darkens the stage
    kStatusShotPending = kStatusModeMark,    // basketball: a shot or throw is under way (cleared when it is set)

    // Bit 26 by game type.
    kStatusDishHand2 = kStatusRunSpecial,    // eating race: a dish in hand 2
    kStatusBasketHit = kStatusRunSpecial,    // basketball: a hit left for ApplyHitFlags (action 78)
    kStatusSpecialShot = kStatusRunSpecial,  // dodgeball: a special shot sequence runs

    // Bit 27 by game type.
    kStatusOnSpeedFloor = kStatusZoneMark,   // race: landed on a speed floor
    kStatusReviveReserve = kStatusZoneMark,  // survival run: a revive in reserve
    kStatusBasketZone = kStatusZoneMark,     // basketball: within 17 of the goal, shooting range (the long range)
    kStatusAtTable = kStatusZoneMark,        // eating race: standing at the table, its serving place

    // Bit 28 by game type.
    kStatusInnerZone = kStatusFastRun,       // basketball: the inner zone (the middle range)
    kStatusDreamReady = kStatusFastRun,      // survival run: the dream technique is ready
    kStatusRoundWinner = kStatusFastRun,     // dodgeball: won the round alone

    // Bit 29 by game type.
    kStatusOuterZone = kStatusOutOfPlay,     // basketball: the outer zone (the short range, under the goal)
    kStatusRoundSurvivor = kStatusOutOfPlay, // dodgeball: still standing at a round's end without winning it
    kStatusPartnerSkill = kStatusOutOfPlay,  // eating race, on the second character: its skill gauge is full

    // Bits 27..29: the basketball's zones, cleared together.
    kStatusBasketZoneBits = kStatusBasketZone | kStatusInnerZone | kStatusOuterZone,
};
