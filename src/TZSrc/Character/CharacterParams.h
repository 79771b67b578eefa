#pragma once
// A match character's parameter record: its five status values, its skill and special-shot
// choices, and the shared tuning values. The status part comes from "CharaStatus" of the
// character's own action document, the tuning part ("DBG_" keys) from "CharaStatus" of
// "default_anim.json"; the three special-shot blocks from the two shot documents (see
// docs/characters.md for every key, its unit and its default). A plain record, read and
// written in place; value-initialise it (`CharacterParams p{}`) to start from zeros.
#include <cstddef>
#include <cstdint>

// One special shot of the dodgeball game ("dodge_sp_shot_anim.json").
struct DodgeSpecialShotParams {
    uint8_t moveDirection;         // bit 0: may walk along x while aiming, bit 1: along z
    float moveSpeed;
    uint8_t collisionShape;        // 0 box, 1 oriented box, 2 sphere
    float collisionSize[3];
    float collisionRotation[3];    // written only for the oriented box
    uint16_t firstShotStartDelayFrame;
    uint16_t firstShotAimFrame;
    uint16_t secondShotAimFrame;
    uint32_t attackPower;
    uint8_t attackLevel;
    uint16_t attackFrame;
    uint8_t shotCount;
    // Move rates, fractions × 255. The four keys each keep their own byte: the cursor shots
    // read A ("MoveAxcel") and B ("MoveBrake"), the tornado its rate and maximum.
    uint8_t moveRateA;
    uint8_t moveRateB;
    uint8_t tornadoMoveRate;
    uint8_t tornadoMoveMax;
    uint8_t tornadoDelayFrame;
    uint8_t debuff;                // debuff kind
    uint16_t debuffFrame;
    uint16_t debuffPower;
    float ballShootSpeed;          // -1.0: the shot's own speed
    uint16_t rotateSpeedPerSec;    // 65535: the shot's own speed
    uint8_t eraseLineFrameBeforeAttack;   // 255: none
};

// One ball of a normal special shot.
struct DodgeShotBall {
    uint16_t lifeFlags;            // "LifeType" bits: WallXY 1, WallX 2, AxelFrontWallHit 4, Penetrate 8
    uint16_t ballSpeed;
    uint8_t attackLevel;
    uint16_t lifeTime;
    uint8_t animKind;              // "BallAnim"
    uint8_t actionKind;            // "BallAction"
};

// A ground or air normal special shot ("dodge_normalsp_shot_anim.json").
struct DodgeNormalShotParams {
    static constexpr int32_t kChangeParamCount = 6;
    uint8_t flags;                 // bit 0: air shot
    uint8_t ballCount;
    DodgeShotBall balls[2];
    uint8_t changeType;
    uint8_t changeParamCount;
    uint16_t changeParams[kChangeParamCount];
    float damageRate;
    uint16_t exParams[3];
    uint8_t buyoBuyoMin;           // wobble minimum × 255
    uint8_t buyoBuyoRate;          // (wobble rate − 0.5) × 255
};

struct CharacterParams {
    uint32_t speed;
    uint32_t stamina;
    uint32_t power;
    uint32_t konjo;
    uint32_t kashikosa;
    uint32_t attackDashNeedStamina;
    uint32_t defenceDashNeedStamina;
    uint32_t maxGuts;              // no key: the character set-up stores it
    uint16_t staminaHeal1F;
    uint16_t skillPointPlus1F;
    uint16_t useStaminaCoolFrame;
    uint16_t useDefenceStaminaCoolFrame;
    uint16_t useDefenceStaminaMin;
    float armorDashSpeedMult;
    float armorDashPowerMult;
    float dartSpeedMult;
    float dartPowerMult;
    float axelFloarSpeedMult;
    float axelFloarPowerMult;
    float basketAxelFloarSpeedMult;
    float guardSuccesDashSpeedMult;
    float guardSuccesDashPowerMult;
    uint16_t axelFloarTimeFrame;
    uint16_t guardSuccesDashTimeFrame;
    float guardSuccesDashMinMult;
    float slowDebuffSpeedMult;
    float slowDebuffPowerMult;
    int32_t dodgeGuard1FDef;
    int32_t dodgeGuard1FSubMul;
    uint32_t feintStepUseStamina;
    uint32_t feintStepSuccessHealStamina;
    uint32_t basketAttackUseStamina;
    uint32_t basketAttackRankStamina;
    uint32_t basketAttackStealStamina;
    float basketShootChargeZeroYPos;
    uint16_t dodgeUseStaminaCoolFrame;
    uint16_t basketUseStaminaCoolFrame;
    uint16_t basketStaminaZeroCoolFrame;
    uint16_t basketAttackSpeedPowerMul;   // read back as a signed value
    uint16_t basketMutekiFrame;
    uint16_t basketTimingShootYUpFrame;
    uint16_t basketTimingShootMaxFrameRange;
    uint16_t basketShootChargeFrame[3];
    uint8_t basketShootGoalPerArr[3];
    uint8_t basketShootChargeMaxGoalPerArr[3];
    uint8_t basketOneButtonShootGoalPerArr[3];
    uint8_t basketShootLongRangeAttenuateMax;
    uint8_t basketShootGoalScoreArr[3];
    uint8_t basketShootSpeedStatusPer;
    float basketShootSpeedArr[2];
    float basketShootSpeedMul_ChargeMax;
    float basketChanceBallMag;
    float basketSpShotMag;
    uint16_t basketEnableShootFakeFrame;
    uint16_t basketShootBlockSubPer;
    uint16_t basketBlockDamageAction;     // action number
    uint16_t basketShootBlockNoGravityFrame;
    uint16_t basketShootBlockYUpFrame;
    float basketShootBlockSubSpeedY;
    float basketShootBlockMoveSpd;
    uint16_t basketJumpBlockNoGravityFrame;
    float basketJumpBlockSubSpeedY;
    float basketJumpBlockMoveSpd;
    float basketDribbleSpeed;
    float basketSpeedMul_DeemedScoreMax;
    uint8_t basketDeemedScore_BallKeep;
    uint8_t basketDeemedScore_Normal;
    uint8_t basketDeemedScore_Great;
    uint8_t basketDeemedScore_StaminaUse;
    uint16_t slipStreamWaitFrame;
    uint16_t slipStreamFrame;
    float slipStreamSpeedMult;
    float speedRateMin;
    float speedRate;
    uint32_t attackDashDamage;
    uint32_t attackShotDamage;
    uint32_t attackSkillDamage;
    uint16_t runKAIJUBuffFrame;
    uint16_t runMudBallDebuffFrame;
    uint32_t runKAIJUBuffSpeed;
    uint32_t runKAIJUBuffSpeedRate;
    int32_t dodgeHitStopFrameAtkLevel[6];
    uint8_t teamColour;            // no key: copied from the player's record
    uint8_t characterType;
    uint8_t runSkill;
    uint8_t basketSkill;
    uint8_t serverSkill;
    uint8_t eaterSkill;
    uint8_t dodgeSpShot;
    uint8_t dodgeNormalSpShot;
    uint8_t dodgeNormalSpShotPattern;
    uint8_t dodgeAirNormalSpShot;
    uint8_t dodgeAirNormalSpShotPattern;
    uint8_t dodgeWorldDamageReturnFrame;
    DodgeSpecialShotParams dodgeSpecialShot;
    DodgeNormalShotParams dodgeNormalShot[2];   // ground, air
    float dodgeBaseShotSpeed;
    float dodgePowerBaseShotSpeedMul;
    float dodgeShotSpeedLevelMul;
    int32_t dodgeSpShotGuardDef;
    int32_t dodgeSpShotGuardMul;
    int32_t dodgeSpShotHitDef;
    int32_t dodgeSpShotHitMul;
    float dodgeSpShotAttackLevelMul;
    float dodgeSpShotJustGuardGaugeMul;
    int32_t dodgeSpShotChargeDef;
    int32_t dodgeSpShotChargeMul;
    int32_t dodgeNormalShotDamageBaseDef;
    int32_t dodgeNormalShotDamageBaseMul;
    int32_t dodgeNormalShotAttackLevel;
    int32_t dodgeNormalShotTame1AttackLevel;
    int32_t dodgeNormalShotTame2AttackLevel;
    int32_t dodgeBallClockViolation;
    float dodgeDamageFukitobiAttackLevel5;
    float runDebuffBallonSpeedMin;
    float runDebuffBallonSpeedMax;
    float runDebuffPenguinSpeedMin;
    float runDebuffPenguinSpeedMax;
    uint16_t dodgeJustGuardFrame;
    uint16_t runDebuffBallonFrame;
    uint16_t runDebuffPenguinFrame;
    float dodgeWorldDamageXSpeed;
    float dodgeWorldDamageYUpSpeed;
    float dodgeWorldDamageYDownSpeed;
    int32_t smallImage;            // no key: asks the cell change for the small image variant
    int32_t statusBonus[5];        // no key: speed, stamina, power, guts, wisdom bonuses granted in play
    int32_t raceFlag;              // no key: 1 for the character with id 89 in the race
};

// Where a value of the record lives, for the readers and for listings (the check tool).
struct CharacterParamField {
    enum Type : uint8_t { kU8, kU16, kU32, kS32, kF32 };
    const char* key;      // the "CharaStatus" key
    Type type;
    uint16_t offset;      // in CharacterParams
    uint8_t count;        // elements (1 for a single value)
    float divisor;        // floats: stored = number / divisor (1 = as written)
};

// The tuning keys of the shared document in record order; every one is required.
const CharacterParamField* GetCharacterTuningFields(size_t& count);
// The status keys of the character's own document ("Speed" .. "Kashikosa").
const CharacterParamField* GetCharacterStatusFields(size_t& count);
// Element `index` of a field as a double (integer fields exactly).
double GetCharacterParamValue(const CharacterParams& params, const CharacterParamField& field, int32_t index);

// Name tables of the choices (the index is the stored number); null outside.
constexpr int32_t kRunSkillCount = 8;
constexpr int32_t kBasketSkillCount = 6;
constexpr int32_t kServerSkillCount = 8;
constexpr int32_t kEaterSkillCount = 5;
constexpr int32_t kDodgeSpShotCount = 10;
constexpr int32_t kDodgeNormalSpShotCount = 19;
const char* GetRunSkillName(int32_t index);
const char* GetBasketSkillName(int32_t index);
const char* GetServerSkillName(int32_t index);
const char* GetEaterSkillName(int32_t index);
const char* GetDodgeSpShotName(int32_t index);
const char* GetDodgeNormalSpShotName(int32_t index);

// The race's skills (CharacterParams::runSkill; GetRunSkillName names each "RunSkill_" + the
// name here).
enum RunSkillKind : int32_t {
    kRunSkillSpeedRob = 0,        // robs the others' speed
    kRunSkillPieShot = 1,         // throws a pie
    kRunSkillStaminaCut = 2,      // cuts the others' stamina
    kRunSkillSplash = 3,          // the splash attack
    kRunSkillNebaneba = 4,        // lays a sticky slime floor
    kRunSkillLaserSpeedRob = 5,   // a beam that robs speed
    kRunSkillLaserStaminaCut = 6, // a beam that cuts stamina
    kRunSkillBackTornado = 7,     // a whirl behind the runner
};

// Basketball's skills (CharacterParams::basketSkill; "BasketSkill_" + the name).
enum BasketSkillKind : int32_t {
    kBasketSkillShockWave = 0,    // a shock wave around the player
    kBasketSkillStunDash = 1,     // a stunning dash
    kBasketSkillDivingAttack = 2, // a diving attack
    kBasketSkillBombThrow = 3,    // throws a bomb
    kBasketSkillBarrier = 4,      // raises a barrier
    kBasketSkillFiveWayShot = 5,  // five shots at once
};

// The eating race's skills (CharacterParams::serverSkill, as GetServerSkillName names them).
enum ServerSkillKind : int32_t {
    kServerSkillPower = 0,        // the eating-skill pose
    kServerSkillSpeed = 1,        // a speed-up (kBuffEatSpeedUp)
    kServerSkillChange = 2,       // an effect at the eater that the eating race is told of
    kServerSkillTrap = 3,         // throws the skill item
    kServerSkillDebuf = 4,        // the server-skill field
    kServerSkillShock = 5,        // an effect on the eater
    kServerSkillBarrier = 6,      // a shield (kBuffShield)
    kServerSkillNone = 7,         // no skill
};

// The dodgeball's special shots (CharacterParams::dodgeSpShot; GetDodgeSpShotName names each
// "Exshot_" + the name here).
enum DodgeSpShotKind : int32_t {
    kSpShotLaserBeam = 0,  // a beam along the court
    kSpShotMeteor = 1,     // falls from above on a target
    kSpShotThunder = 2,    // strikes the players with guts left
    kSpShotTornado = 3,    // a whirl that pulls the others
    kSpShotSlide = 4,      // runs along the court's edge, then a slide floor
    kSpShotRotate = 5,     // turning beams
    kSpShotReflection = 6, // bounces off the court's edges
    kSpShotVertical = 7,   // a beam across the court
    kSpShotPocket = 8,     // into a pocket of the court
    kSpShotCranegame = 9,  // the crane picks a player up
};
