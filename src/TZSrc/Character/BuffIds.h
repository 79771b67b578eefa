#pragma once
// The buff and debuff kinds of a match character, named once: the kind of an entry of the
// data block's buff and debuff lists (gameCharacterData), as AddBuff, HasBuff and their debuff
// twins take it. Each line says what gives the kind and what it does; a kind several causes
// share is named by what it does. The match trace writes kinds as numbers, so the values stay.
// Light on purpose: characters, rules, stage objects, the HUD and the computer players ask
// for buffs through it.
#include <cstdint>

enum BuffKind : int32_t {
    kBuffStaminaDrink = 1,     // the stamina drink: shown; stamina rises every frame
    kBuffSpeedShoes = 2,       // the speed shoes: shown; speed x 1.3, acceleration x 1.25
    kBuffSlipstream = 3,       // a slipstream: speed and acceleration up
    kBuffSpeedFloor = 4,       // a speed floor: speed up
    kBuffGuardSuccess = 5,     // a guard that held: a dash
    kBuffRunPace = 6,          // the race's run actions: forward speed x 0.99
    kBuffAfterimage = 7,       // dash and skill actions: an afterimage every third frame
    kBuffStaminaPickup = 8,    // stamina pickups: stamina rises every frame
    kBuffCarrot = 9,           // the carrot: a fifth of the most guts on the first frame
    kBuffMonster = 10,         // the monster form (outside basketball)
    kBuffMonsterBasket = 11,   // the monster form in basketball
    kBuffAudience = 12,        // the point-up item: the audience show, its effects and music
    kBuffSkill = 13,           // skills: shown; speed and acceleration x the skill's factor
    kBuffShown14 = 14,         // shown only
    kBuffShown15 = 15,         // shown only
    kBuffGuard = 16,           // the guard dash
    kBuffPowerGlove = 17,      // the power-up glove: shown
    kBuffAutoCatchGlove = 18,  // the auto-catch glove: shown
    kBuffHit19 = 19,           // left by hit reactions, tested there
    kBuffHit20 = 20,           // left by hit reactions, tested there
    kBuffInvincible = 21,      // recoveries: invincible, blinking
    kBuffInvincible2 = 22,     // invincible with the second blink (the survival run's revive and hits)
    kBuffRunSpeedModel = 23,   // the race's run actions: the speed model's adjustment
    kBuffDashStart = 24,       // a dash start: acceleration 1 in the run and the monster jump
    kBuffHit25 = 25,           // left by hit reactions, tested there
    kBuffEatSpeedUp = 26,      // eating-race skill 1: shown; speed and acceleration x 1.5
    kBuffShield = 27,          // eating-race skill 6: a shield, removed by hits
    kBuffRainbowTint = 28,     // the tint runs through white, cyan and magenta every 4 frames
    kBuffSkillBoost = 29,      // the skill gauge fills 30 times as fast
    kBuffDashBoost = 30,       // dash actions and hits: speed x 1.1
};

// The condition history (the icon queue) holds a buff by its kind and a debuff by its kind
// plus this base.
constexpr int32_t kDebuffHistoryBase = 31;

enum DebuffKind : int32_t {
    kDebuffOutOfPlay = 1,      // left behind, run actions, stamina gone: out of play
    kDebuffPenguin = 2,        // hit by the penguin item: transformed
    kDebuffMud = 3,            // hit by a mud ball: shown; slowed
    kDebuffBalloon = 4,        // hit by the balloon item: transformed
    kDebuffStagger = 5,        // a hit's stagger, handled per frame
    kDebuffHitTint = 6,        // hits: a colour overlay
    kDebuffTired = 8,          // stamina below the attack dash's need: sweat
    kDebuffRunSkillSlow = 9,   // the race's skills 0 and 5: shown; slowed
    kDebuffSkillAccel = 10,    // shown; acceleration x the skill's factor
    kDebuffShown11 = 11,       // shown only
    kDebuffShown12 = 12,       // shown only
    kDebuffShown13 = 13,       // shown only
    kDebuffShown14 = 14,       // shown only
    kDebuffKnockToRun = 15,    // shown; knocks the character into the run
    kDebuffStun = 16,          // a stun: the stun effect over the head
    kDebuffSlowHalf = 17,      // hits: shown; speed and acceleration x 0.5
    kDebuffItemTint = 18,      // hit by an item: a tint
    kDebuffHit19 = 19,         // hits, tested by the hit reactions
    kDebuffRunSkillVoice = 21, // the race's skills 2 and 6: shown
    kDebuffStageObject = 22,   // stage objects, tested by them
    kDebuffRunAction = 23,     // the race's run actions, tested by them
    kDebuffJumpLanding = 24,   // jump landings, tested by the run actions
    kDebuffDart = 25,          // the race's skill 7: shown
    kDebuffTripped = 26,       // tripped: a sound on the start
};
