#pragma once
// The action numbers, named once. An action number is an index into ActionNameTable; the
// action documents name the same actions by the table's strings (the quoted name on each
// line), so a name here finds its frames in content/ through that string. Where a game type
// uses a number for something of its own, the line says so; the survival run's alternate
// movement set (251..264) repeats the normal numbers named beside it. The match trace writes
// actions as numbers, so the values stay. Light on purpose: characters, rules, stage objects,
// the HUD and the computer players name actions through it.
#include <cstdint>

enum ActionNo : uint16_t {
    // Standing, running, dashing (the shared movement).
    kActionStand = 0,             // "100" stand
    kActionIdle = 1,              // "101" idle
    kActionRun = 2,               // "102" run
    kActionWaterRun = 3,          // "102w" run through water
    kActionPickUp = 4,            // "103" pick an item up
    kActionRun104 = 5,            // "104" run (second form)
    kActionRun105 = 6,            // "105" run (third form)
    kActionGuardDash = 7,         // "106" guard dash
    kActionGuardDashEnd = 8,      // "107" guard dash ending
    kActionRest = 9,              // "108" stand still, back to the stand after 100 frames
    kActionDash = 10,             // "110" dash
    kActionAttackDash = 11,       // "111" attack dash
    kActionDash112 = 12,          // "112" dash follow-up
    kActionCatchUpFlight = 13,    // "113" the race's catch-up flight (a spin under debuff 1 elsewhere)
    kActionRun115 = 14,           // "115" run (fourth form)
    kActionDashStop = 15,         // "120" dash stop (the survival run: fall back)
    kActionDashStopEnd = 16,      // "121" dash stop, slowed down
    kActionJumpStart = 17,        // "130" jump start
    kActionJump = 18,             // "131" jump
    kActionJumpRise = 19,         // "132" rise (the survival run: top of the jump)
    kActionJumpFall = 20,         // "133" fall
    kActionLanding = 21,          // "134" landing
    kActionFall135 = 22,          // "135" fall (second form)
    kActionLanding136 = 23,       // "136" landing (second form)
    kActionHardLanding = 24,      // "137" hard landing
    kActionSpring = 25,           // "138_0" launched by a spring
    kActionSpringRise = 26,       // "138_1" spring rise
    kActionSpringFall = 27,       // "138_2" spring fall
    kActionSmokeStop = 28,        // "139" skid stop
    kActionCannon = 29,           // "138_3" in the cannon
    kActionCannonShot = 30,       // "138_4" shot from the cannon
    kActionCannonRise = 31,       // "138_5" cannon rise
    kActionCannonFall = 32,       // "138_6" cannon fall
    kActionLauncher = 33,         // "150" thrown up by a launcher
    kActionLauncherRise = 34,     // "151" launcher rise
    kActionLauncherFall = 35,     // "152" launcher fall
    kActionLauncherLand = 36,     // "153" launcher landing
    kActionClimbStart = 37,       // "160" climb, first half
    kActionClimb = 38,            // "161" climb, second half
    kActionClimbOver = 39,        // "162" climb over
    kActionClimbOverJump = 40,    // "162j" climb over from a jump
    kActionClimbEnd = 41,         // "163" climb finished
    kActionClimbStartFast = 42,   // "160f" climb, first half (fast)
    kActionClimbFast = 43,        // "161f" climb, second half (fast)
    kActionClimbOverFast = 44,    // "162f" climb over (fast)
    kActionClimbEndFast = 45,     // "163f" climb finished (fast)

    // Items: use, throw, magic hand, skills.
    kActionItemCharge = 46,       // "200" item charge (the dodgeball's charged throw)
    kActionItemChargeAir = 47,    // "201" item charge in the air
    kActionItemUse = 48,          // "202" use an item
    kActionItemUseEnd = 49,       // "203" item use, second part
    kActionItemThrow = 50,        // "204" throw an item
    kActionItemThrowAir = 51,     // "205" throw an item in the air
    kActionItemUseAir = 52,       // "206" use an item in the air
    kActionItemUseAirEnd = 53,    // "207" item use in the air, second part
    kActionMagicHand = 54,        // "202_1" magic hand
    kActionMagicHandAir = 55,     // "206_1" magic hand in the air
    kActionSkill = 56,            // "210" skill action
    kActionSkillAir = 57,         // "210_2" skill action in the air
    kActionPieShot = 58,          // "211" pie shot
    kActionAttackDash212 = 59,    // "212" attack dash (second form)
    kActionHardLanding213 = 60,   // "213" hard landing (second form)
    kActionSplash = 61,           // "214" splash attack

    // Being hit, knocked down, stunned, getting up.
    kActionHit = 62,              // "300" hit
    kActionHitFall = 63,          // "310" hit, falling
    kActionDown = 64,             // "320" down
    kActionDownShort = 65,        // "321" down, short
    kActionDownGetUp = 66,        // "322" getting up
    kActionHitHard = 67,          // "330" hard hit
    kActionSpinDown = 68,         // "340" spin down (the survival run: knocked)
    kActionSpinDownHeavy = 69,    // "340_DLv5" spin down, heaviest
    kActionSpinBounce = 70,       // "341" spin down bounce (the survival run: bounce)
    kActionWorldDamage = 71,      // "350" stage damage
    kActionWorldDamageFall = 72,  // "351" stage damage, falling
    kActionWorldDamageLand = 73,  // "352" stage damage, landing
    kActionBounce = 74,           // "360" bounce
    kActionDizzy = 75,            // "361" dizzy (debuff 2)
    kActionFloat = 76,            // "362" float (debuff 4)
    kActionTripped = 77,          // "363" tripped (debuff 26)
    kActionHitFall310_1 = 78,     // "310_1" hit, falling (second form)
    kActionFallToLanding = 79,    // "310_2" fall until landing
    kActionHitRecover = 80,       // "311" hit recovery
    kActionKnockedOut = 81,       // "400" knocked out
    kActionMonsterJump = 82,      // "410" monster-form jump
    kActionMonsterStomp = 83,     // "420" monster-form stomp
    kActionMonsterJumpHigh = 84,  // "421" monster-form high jump
    kActionMonsterJumpRise = 85,  // "422" monster-form jump rise
    kActionMonsterAirDash = 86,   // "423" monster-form air dash
    kActionMonsterLanding = 87,   // "424" monster-form landing

    // Scripted walks and start poses.
    kActionWalkToStart = 88,      // "600" walk to the start line
    kActionChosenWait = 89,       // "601" wait while another player is chosen
    kActionStartPoseWalk = 90,    // "602" walk to the start pose
    kActionStartPose = 91,        // "603" start pose
    kActionDashVariant = 92,      // "610" dash variant of kActionDash
    kActionAirDash = 93,          // "611" air dash
    kActionDash612 = 94,          // "612" dash follow-up variant

    // The goal run and the result poses.
    kActionGoalRun = 95,          // "700" goal run
    kActionGoalCheer = 96,        // "701" goal cheer
    kActionGoalWin = 97,          // "702" goal win pose
    kActionPoseWin = 98,          // "703" win pose start
    kActionPoseWinHold = 99,      // "703_2" win pose hold
    kActionPoseSecond = 100,      // "706" second place pose start
    kActionPoseSecondHold = 101,  // "706_2" second place pose hold
    kActionPoseThird = 102,       // "707" third place pose start
    kActionPoseThirdHold = 103,   // "707_2" third place pose hold
    kActionPoseLast = 104,        // "708" last place pose start
    kActionPoseLastHold = 105,    // "708_2" last place pose hold
    kActionResultVoice = 106,     // "730" result voice by rank (0 and 2 go here with FastRun)
    kActionResult731 = 107,       // "731" result pose
    kActionResultOut = 108,       // "732" result while out of play (0 and 2 go here with OutOfPlay)
    kActionResult733 = 109,       // "733" result pose

    // The jumps again, while holding the basketball.
    kActionJumpStartHolding = 110, // "130_1" jump start
    kActionJumpHolding = 111,     // "131_1" jump
    kActionJumpRiseHolding = 112, // "132_1" rise
    kActionJumpFallHolding = 113, // "133_1" fall
    kActionLandingHolding = 114,  // "134_1" landing

    // Basketball.
    kActionBasketStand = 115,     // "800" stand
    kActionBasketDribble = 116,   // "801" dribble run
    kActionBasketSteal = 117,     // "804" steal
    kActionBasketStealAir = 118,  // "805" steal in the air
    kActionBasketTakeBall = 119,  // "806" take the ball
    kActionBasketTakeBallAir = 120, // "807" take the ball in the air
    kActionBasketShotSet = 121,   // "810_10" set shot (flag 0)
    kActionBasketShotSetF = 122,  // "811_10" set shot (flag 1)
    kActionBasketShotSet2 = 123,  // "812_10" set shot, second (flag 0)
    kActionBasketShotSet2F = 124, // "813_10" set shot, second (flag 1)
    kActionBasketShotCancel = 125, // "815_10" shot cancel
    kActionBasketShotCancelF = 126, // "815_11" shot cancel (flag 1)
    kActionBasketJumpShot = 127,  // "814_10" jump shot (flag 0)
    kActionBasketJumpShotF = 128, // "814_11" jump shot (flag 1)
    kActionBasketRunShot = 129,   // "816_10" running shot (flag 0)
    kActionBasketRunShotF = 130,  // "816_11" running shot (flag 1)
    kActionBasketQuickShot = 131, // "814_12" quick jump shot
    kActionBasketJumpShotLand = 132, // "814_2" jump shot landing
    kActionBasketQuickRunShot = 133, // "816_12" quick running shot
    kActionBasketRunShotLand = 134, // "816_2" running shot landing
    kActionBasketShotFollow = 135, // "810_20" the ball follows the shot
    kActionBasketShotFollowAim = 136, // "810_21" the ball follows, aimed
    kActionBasketShotFollowCancel = 137, // "810_22" the ball follows, after a cancel
    kActionBasketDashCharge = 138, // "817" dash charge
    kActionBasketDashChargeLow = 139, // "818" dash charge, low
    kActionBasketSpringJump = 140, // "819_1" spring jump to the goal
    kActionBasketDunk = 141,      // "819_2" dunk
    kActionBasketDunkLand = 142,  // "819_3" dunk landing
    kActionBasketPass = 143,      // "820" pass
    kActionBasketPassStart = 144, // "820_1" pass start
    kActionBasketPassEnd = 145,   // "820_2" pass end
    kActionBasketCatch = 146,     // "822" catch
    kActionBasketCatchAir = 147,  // "823" catch in the air
    kActionBasketDribbleJump = 148, // "824" dribble jump
    kActionBasketDribbleRise = 149, // "824_1" dribble jump rise
    kActionBasketDribbleFall = 150, // "824_2" dribble jump fall
    kActionBasketBoostJumpStart = 151, // "825" jump start, boosted (a trampoline; status bits 27..29)
    kActionBasketBoostJump = 152, // "826" block jump from a spring
    kActionBasketBoostRise = 153, // "827" boosted block jump rise
    kActionBasketBoostFall = 154, // "828" boosted block jump fall
    kActionBasketJumpLand = 155,  // "829" block jump landing
    kActionBasketJumpStart = 156, // "825_1" jump start
    kActionBasketJump = 157,      // "826_1" block jump from the ground
    kActionBasketJumpRise = 158,  // "827_1" block jump rise
    kActionBasketJumpFall = 159,  // "828_1" block jump fall
    kActionBasketSkill840 = 160,  // "840" skill
    kActionBasketSkill841 = 161,  // "841" skill
    kActionBasketSkillPose = 162, // "842" skill pose
    kActionBasketSkillRun = 163,  // "842_2" skill run
    kActionBasketSkillRunEnd = 164, // "842_3" skill run end
    kActionBasketDiveStart = 165, // "843_0" diving attack start
    kActionBasketSkillJump = 166, // "843_1" skill jump
    kActionBasketSkillRise = 167, // "843_2" skill jump rise
    kActionBasketSkillFall = 168, // "843_3" skill jump fall
    kActionBasketSkillLand = 169, // "843_4" skill jump landing
    kActionBasket850 = 170,       // "850"
    kActionBasketSpecialShot = 171, // "860" special shot
    kActionBasketSpecialShot2 = 172, // "861" special shot (second)
    kActionBasketSpecialCatch = 173, // "862" special catch
    kActionBasketSpecialDunk = 174, // "862_2" special dunk
    kActionBasketLob = 175,       // "863" lob
    kActionBasketLob2 = 176,      // "864" lob (second)
    kActionBasketRimShot = 177,   // "865" shot at the rim
    kActionBasketRimShot2 = 178,  // "866" shot at the rim (second)
    kActionBasketJustShot = 179,  // "867" just shot
    kActionBasketJustShot2 = 180, // "868" just shot (second)
    kActionBasketLongShot = 181,  // "869" long shot

    // Dodgeball.
    kActionDodgeJumpStart = 182,  // "130_d1" jump start
    kActionDodgeHoldIdle = 183,   // "901_d1" idle while holding the ball
    kActionDodgeAimedThrow = 184, // "200_d1" aimed throw
    kActionDodgeThrowAir = 185,   // "201_d1" throw in the air
    kActionDodgeLob = 186,        // "204_d1" lob
    kActionDodgeLobAir = 187,     // "205_d1" lob in the air
    kActionDodgeCharge = 188,     // "170" charge
    kActionDodgeGaugeCharge = 189, // "171" gauge charge
    kActionDodgeGaugeCharge2 = 190, // "171_1" gauge charge (second)
    kActionDodge172 = 191,        // "172"
    kActionSpShotStart = 192,     // "450_SpShot" special shot start
    kActionSpShotLeapOut = 193,   // "450_Jump" leap to the launch point
    kActionSpShotLeapBack = 194,  // "450_JumpBack" leap back
    kActionSpShotLaser = 195,     // "450_0" kind 0, first shot
    kActionSpShotNextBall = 196,  // "450_1" take the next ball (and hold)
    kActionSpShotLaserAgain = 197, // "450_2" kind 0, follow-up shot
    kActionSpShotNextBallAgain = 198, // "450_1UPPER" take the next ball again
    kActionSpShotMeteor = 199,    // "450_0METOR" kind 1
    kActionSpShotMeteorAgain = 200, // "450_2METOR" kind 1, follow-up
    kActionSpShotThunder = 201,   // "450_0TUNDR" kind 2
    kActionSpShotThunderAgain = 202, // "450_2TUNDR" kind 2, follow-up
    kActionSpShotTornado = 203,   // "450_0TRNDO" kind 3
    kActionSpShotSlide = 204,     // "450_0SLIDE" kind 4
    kActionSpShotSlideFloor = 205, // "450_1SLIDE" kind 4's slide floor
    kActionSpShotRotate = 206,    // "450_0RTATE" kind 5
    kActionSpShotRotateAgain = 207, // "450_2RTATE" kind 5, follow-up
    kActionSpShotReflect = 208,   // "450_0REFLE" kind 6
    kActionSpShotVertical = 209,  // "450_0VRTCL" kind 7
    kActionSpShotVerticalAgain = 210, // "450_2VRTCL" kind 7, follow-up
    kActionSpShotPocket = 211,    // "450_0POKET" kind 8
    kActionSpShotPocketAgain = 212, // "450_2POKET" kind 8, follow-up
    kActionSpShotCrane = 213,     // "450_0CRANE" kind 9

    // The eating race.
    kActionDishTake = 214,        // "901" take a dish
    kActionDishPut = 215,         // "902" put a dish down
    kActionDishRelease = 216,     // "903" release the held dishes
    kActionDishReleaseTaken = 217, // "904" release the dishes taken from the manager
    kActionEatSkill = 218,        // "905" eating skill action
    kActionEat910 = 219,          // "910" eat
    kActionEatLaugh = 220,        // "911" laugh (the rule may request it)
    kActionEat912 = 221,          // "912" eat, laughing while dishes are eaten
    kActionEatDish913 = 222,      // "913" the dish step
    kActionEatDish914 = 223,      // "914" the dish step
    kActionEat915 = 224,          // "915" eat
    kActionEatingSkill = 225,     // "916" eating skill
    kActionEat920 = 226,          // "920" eat (second set)
    kActionEat922 = 227,          // "922" eat, laughing (second set)
    kActionEatDish923 = 228,      // "923" the dish step (second set)
    kActionEatDish924 = 229,      // "924" the dish step (second set)
    kActionEat925 = 230,          // "925" eat (second set)
    kActionEatingSkill2 = 231,    // "926" eating skill (second set)
    kActionEatPoseWin = 232,      // "930" win pose start
    kActionEatPoseWinHold = 233,  // "931" win pose hold
    kActionEatPoseLose = 234,     // "940" lose pose start
    kActionEatPoseLoseHold = 235, // "941" lose pose hold
    kActionEatPoseWin2 = 236,     // "930_2" win pose start (second)
    kActionEatPoseWin2Hold = 237, // "931_2" win pose hold (second)
    kActionEatPoseLose2 = 238,    // "940_2" lose pose start (second)
    kActionEatPoseLose2Hold = 239, // "941_2" lose pose hold (second)
    kActionEatStop = 240,         // "950" stop
    kActionEatStun = 241,         // "951" stun (the dodgeball's stun too)
    kActionEat952 = 242,          // "952"
    kActionEatSkillPose = 243,    // "961" eating-skill pose

    // The survival run.
    kActionRevive = 244,          // "450" revive
    kActionReviveEnd = 245,       // "451" revive end
    kActionDreamTechnique = 246,  // "430" dream technique
    kActionAirJump = 247,         // "440" air jump
    kActionStomp = 248,           // "441" stomp
    kActionStompFall = 249,       // "442" stomp fall
    kActionStompLanding = 250,    // "443" stomp landing
    kActionAltStand = 251,        // "500" kActionStand in the alternate set
    kActionAltRun = 252,          // "502" kActionRun in the alternate set
    kActionAltFallBack = 253,     // "520" kActionDashStop in the alternate set
    kActionAltJumpStart = 254,    // "530" kActionJumpStart in the alternate set
    kActionAltJump = 255,         // "531" kActionJump in the alternate set
    kActionAltJumpRise = 256,     // "532" kActionJumpRise in the alternate set
    kActionAltJumpFall = 257,     // "533" kActionJumpFall in the alternate set
    kActionAltLanding = 258,      // "534" kActionLanding in the alternate set
    kActionAltDown = 259,         // "620" kActionDown in the alternate set
    kActionAltSpinDown = 260,     // "640" kActionSpinDown in the alternate set
    kActionAltSpinBounce = 261,   // "641" kActionSpinBounce in the alternate set
    kActionAltRevive = 262,       // "650" kActionRevive in the alternate set
    kActionAltReviveEnd = 263,    // "651" kActionReviveEnd in the alternate set
    kActionAltDreamTechnique = 264, // "611" kActionDreamTechnique in the alternate set

    // Test actions 265..274 ("test01".."test10") have no behaviour.
    kActionTestFirst = 265,
    kActionTestLast = 274,

    // "KeepAction": never stored; SetAction replaces it by the return action.
    kActionKeep = 275,
    // Not an action: a placement that requests none.
    kActionNone = 276,
};
