#pragma once
// A match character's state record: every per-frame value of its logic, owned by the data
// block (gameCharacterData), created zero-filled at load and freed with the data. Plain
// data, light to include; the pieces of the character logic read and write it through the
// data block's getters and setters.
#include <cstdint>

#include "TZSrc/Character/CharacterStatus.h"

struct CharacterVec3 {
    float x, y, z;
};

// A timed buff; kind 0 = free. remaining 0x7fff never counts down.
struct CharacterBuffEntry {
    int16_t remaining;
    int16_t elapsed;
    int16_t duration;
    int16_t value;
    uint8_t extra;
    uint8_t kind;
    uint8_t fresh;
    uint8_t unseen;
    uint8_t cycle;
};

struct CharacterDebuffEntry {
    int16_t remaining;
    int16_t elapsed;
    int16_t value;
    uint8_t extra;
    uint8_t kind;
    uint8_t fresh;
    uint8_t unseen;
    uint8_t cycle;
};

// A key event of the current action: when the key condition holds (and the attribute
// condition matches), the action changes to `action`.
struct CharacterKeyEvent {
    uint16_t key;
    uint16_t action;
    uint8_t compare;
    uint32_t condition;
};
static_assert(sizeof(CharacterKeyEvent) == 12);

class EffectObjectBase;

// An eating-race server-skill record: the frames it has run and up to three effects.
struct CharacterServerSkillRecord {
    uint16_t timer;
    EffectObjectBase* effects[3];
};

// An afterimage drawn as a timed fade.
struct CharacterFadeSlot {
    uint8_t step;
    uint8_t length;
    uint8_t life;       // 0 = free
    uint8_t alpha;
    uint8_t startAlpha;
    int32_t image;
    CharacterVec3 position;
    int32_t texture;
    int32_t frame;
};

// Words of `actionScratch` (32-bit, by index) that the public operations and the speed
// model share with the ball-game actions; each is its game type's own.
enum CharacterScratchWord : int32_t {
    // Basketball: the carry push record (floats x, z) of a launch the thrower carries, and
    // the coins banked until BankCoins.
    kScratchCarryPushX = 5,
    kScratchCarryPushZ = 6,
    kScratchBankedCoins = 7,
    // Basketball shots: the jump shot's charge (float, 0..1000) and the jump's reference
    // height (float) the charge is measured against once the timing window has passed.
    kScratchShotCharge = 3,
    kScratchShotReference = 4,
    // Dodgeball throws (46, 47, 184, 185): the aim record's release flag, aim counter and
    // aimed player index (-1 none).
    kScratchAimRelease = 5,
    kScratchAimCounter = 6,
    kScratchAimTarget = 7,
};

// The dodgeball special shot's own record: the start and launch points (signed 16-bit,
// 1/3000 of a world unit), the ball released by the reflection shot, the cursor angle
// (whole degrees) and its byte (reflection: angle / 3; rotation: spin level + 3; slide: the
// floor speed), the animation phase, the shots fired, the held ball's kind and the crane
// cursor's velocity (hundredths of a unit per frame).
struct CharacterSpecialShotWork {
    int16_t startX, startZ;
    int16_t launchX, launchZ;
    int32_t releasedBall;
    int16_t cursorAngle;
    uint8_t cursorByte;
    uint8_t phase;
    uint8_t shotCounter;
    uint8_t heldBallKind;
    int8_t craneVelocityX, craneVelocityZ;
};

struct CharacterWork {
    static constexpr int32_t kEffectSlots = 38;
    static constexpr int32_t kKeyEvents = 16;
    static constexpr int32_t kBuffs = 16;
    static constexpr int32_t kDebuffs = 8;
    static constexpr int32_t kFadeSlots = 32;
    static constexpr int32_t kRecords = 4;

    int32_t guts;
    int32_t stamina;
    int32_t gauge;
    int32_t gaugeWarmup;
    int32_t specialGauge;      // 0..2,000,000
    int32_t staminaCooldown;
    int32_t frameCounter;
    uint32_t status;
    uint16_t action;
    uint16_t previousAction;
    uint16_t returnAction;
    uint16_t reserved16;
    uint16_t animFrame;
    uint16_t actionTimer;
    uint16_t frameTimer;
    uint16_t slipCounter;
    uint16_t catchUpCounter;
    uint8_t keyEventBlock;     // 255 lets the current action's key events fire
    int32_t cellIndex;         // -1 = none
    int32_t cellSubIndex;
    char text[16];
    int32_t paletteHandle;
    // The palette's index in that list: with the list's one shared palette texture every
    // palette has the same handle, and only the index tells them apart.
    int32_t paletteIndex;
    uint8_t form;
    uint32_t tintColour;       // 0xffffffff = none
    uint32_t addColour;        // 0 = none
    CharacterVec3 position;
    CharacterVec3 pushVector;
    CharacterVec3 previousPosition;
    CharacterVec3 reservedVector;
    CharacterVec3 rotation;    // y: heading in degrees, 0 faces +x
    CharacterVec3 velocity;
    CharacterVec3 targetPosition;
    float speed;
    float topSpeed;
    float acceleration;
    float brakeRate;
    float slideSpeed;
    float verticalSpeed;
    float gravityScale;
    float spinAngle;
    EffectObjectBase* effectHandles[kEffectSlots];
    CharacterKeyEvent keyEvents[kKeyEvents];
    int32_t keyEventCount;
    int32_t touchedItemId;
    int32_t heldItemHandle;
    int32_t secondItemHandle;
    uint8_t actionScratch[32];
    CharacterDebuffEntry debuffList[kDebuffs];
    CharacterBuffEntry buffList[kBuffs];
    uint16_t controlFlags;     // bit 0: keys come from elsewhere
    uint8_t aiBytes[16];
    int32_t aiWords[16];
    int32_t aiInts[8];
    float aiFloat;
    CharacterVec3 aiPoint;
    int32_t aiFurther[8];
    uint16_t coins;
    uint16_t skillFrames;
    int32_t skillCounter;
    uint16_t catchUpCooldown;
    uint8_t skillFlag;
    uint8_t entryOrdinal;
    uint8_t secondOrdinal;
    uint8_t thirdOrdinal;
    uint16_t hitStopFrames;
    uint16_t lastHitLevel;
    uint16_t guardEffectOn;
    CharacterFadeSlot fadeSlots[kFadeSlots];
    uint8_t records[kRecords][16];
    uint16_t ballClock;
    int32_t groundedFrame;
    int32_t previousPlacing;
    int32_t touchedFoodId;
    int32_t carriedDishIds[2];
    int32_t lastDishHand;
    int32_t queuedBasketInput;
    float aimHeading;
    CharacterVec3 aimTarget;
    int32_t inputEnabled;
    float jumpPlan[4];
    uint32_t guardPressCount;
    // Four timed records, then the main record.
    static constexpr int32_t kServerSkillRecords = 5;
    CharacterServerSkillRecord serverSkillRecords[kServerSkillRecords];
    int16_t counter;           // the counter set by SetCounter
    CharacterVec3 drift;       // the survival run's drift, zeroed by the resets
    int32_t score;             // basketball points
    int32_t scoreBonus;
    uint8_t skillPause;        // set while a skill cut-in holds the match
    int32_t guardDashWord;
    int32_t stanceWord;
    int32_t gaugeFullFrames;   // frames the skill gauge has stood full
    int32_t spotlight;
    uint8_t inputAngleHeld;    // the remembered input angle (basketball aim)
    float inputAngle;
    CharacterVec3 jumpStart;   // the basketball jump's start point
    float jumpCoefficients[2]; // its parabola y = a s^2 + b s
    CharacterVec3 contactPoint;   // stored and read back by the collision manager
    uint8_t stageContactMode;     // which stage-contact pass the collision manager runs
    uint8_t skillMark;            // set by the skill actions while a skill is shown
    uint16_t itemCounter;         // item effect 22's pickups
    // Landing: how far the feet sank into the ground (the stage contact stores it), the
    // action the landing came from, the vertical offset added after a landing, the speed
    // kept for after a jump, the hop word and the shadow's height.
    float groundOffset;
    uint16_t landingAction;
    float verticalOffset;
    float speedFactor;
    int32_t hopWord;
    float shadowY;
    // Set by the eating race's eating actions while the character eats: action 218 stands
    // still while it is clear.
    uint8_t eatingFlag;
    // Basketball: the 90-frame show counter the dribble runs while the ball is held.
    uint16_t showCounter;
    // Dodgeball special shots: the shot's record, the lock word set while it runs (0x7fff),
    // the flag a hit during the shot sets, and its counter.
    CharacterSpecialShotWork specialShot;
    int16_t specialLock;
    uint8_t specialFlag;
    int32_t specialCounter;
    // The race: the running-order byte of the section (0 = ahead of all; the check point
    // reads it) and the start-order byte (255 = released; the check point writes it).
    uint8_t sectionOrder;
    uint8_t startOrder;
    // The start gate the runner stands behind, racing (1) or held (0), and the second
    // display word the HUD reads; the race's rule writes them.
    uint8_t startGate;
    uint8_t raceActive;
    int32_t hudVisible;
    // The rank by score (0 = first; equal scores share a rank), which the rules write. Kept
    // apart from the lane (`entryOrdinal`): a rank written into the lane moved runners
    // across the track.
    uint8_t scoreRank;
    // Basketball: the shot counter, above 0 while a shot is under way (the rule waits for
    // it before the match may end, and clears the scorer's at the next throw-in).
    uint16_t shotCounter;
};
