/*
 * Fills a character's parameter record from the "CharaStatus" object of a JSON document and gives
 * indexed access to its values and choice names. Two static tables tie each JSON key to a byte
 * offset and number type in the record; the readers store through them and GetCharacterParamValue
 * reads back through them, so both sides share one description of the layout. ReadCharacterStatus
 * is the way in: it picks the status part or the tuning part and works on a copy that replaces the
 * caller's record once the whole part has been read. The choices are kept as indexes into the name
 * lists, so the order of each list fixes the meaning of the stored number. The status part also
 * draws a random number and depends on the current game type, which must be set before it is read.
 */
#include "TZSrc/Character/CharacterParams.h"

#include <cstring>
#include <iterator>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/detail/CharacterParamsReader.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using chara_json::json;

namespace {

using F = CharacterParamField;

// Builds one table row in the member order of CharacterParamField: key, type, offset, count,
// divisor. The offset is cast to 16 bits, so every listed member must start within the first 65536
// bytes of the record. The compiler does not compare the type and count given here with the
// member's declaration; a wrong pair would make StoreElement write over neighbouring members.
#define FL_FIELD(key, member, type, count, divisor) \
    F { key, F::type, uint16_t(offsetof(CharacterParams, member)), count, divisor }

// These rows must stay single numbers: ReadStatusPart stores element 0 of each and does not look
// at the count.
const CharacterParamField kStatusFields[] = {
    FL_FIELD("Speed", speed, kU32, 1, 1.0f),
    FL_FIELD("Stamina", stamina, kU32, 1, 1.0f),
    FL_FIELD("Power", power, kU32, 1, 1.0f),
    FL_FIELD("Konjo", konjo, kU32, 1, 1.0f),
    FL_FIELD("Kashikosa", kashikosa, kU32, 1, 1.0f),
};

// ReadTuningPart walks this table from top to bottom, so the row order is also the order in which
// keys are looked up, and it decides which of several bad keys is met first. The divisor has an
// effect on kF32 rows alone; there 10000.0f turns a written 2500 into a stored 0.25. To add a
// tuning value, add both the member and its row, with the type and count of the member's
// declaration.
const CharacterParamField kTuningFields[] = {
    FL_FIELD("DBG_AttackDashNeedStamina", attackDashNeedStamina, kU32, 1, 1.0f),
    FL_FIELD("DBG_DefenceDashNeedStamina", defenceDashNeedStamina, kU32, 1, 1.0f),
    FL_FIELD("DBG_StaminaHeal1F", staminaHeal1F, kU16, 1, 1.0f),
    FL_FIELD("DBG_SkillPointPlus1F", skillPointPlus1F, kU16, 1, 1.0f),
    FL_FIELD("DBG_UseStaminaCoolFrame", useStaminaCoolFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_UseDefenceStaminaCoolFrame", useDefenceStaminaCoolFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_UseDefenceStaminaMin", useDefenceStaminaMin, kU16, 1, 1.0f),
    FL_FIELD("DBG_ArmorDashSpeedMult", armorDashSpeedMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_ArmorDashPowerMult", armorDashPowerMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_DartSpeedMult", dartSpeedMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_DartPowerMult", dartPowerMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_AxelFloarSpeedMult", axelFloarSpeedMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_AxelFloarPowerMult", axelFloarPowerMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_BasketAxelFloarSpeedMult", basketAxelFloarSpeedMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_GuardSuccesDashSpeedMult", guardSuccesDashSpeedMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_GuardSuccesDashPowerMult", guardSuccesDashPowerMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_AxelFloarTimeFrame", axelFloarTimeFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_GuardSuccesDashTimeFrame", guardSuccesDashTimeFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_GuardSuccesDashMinMult", guardSuccesDashMinMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_SlowDebuffSpeedMult", slowDebuffSpeedMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_SlowDebuffPowerMult", slowDebuffPowerMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_DodgeGuard1FDef", dodgeGuard1FDef, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeGuard1FSubMul", dodgeGuard1FSubMul, kS32, 1, 1.0f),
    FL_FIELD("DBG_FeintStepUseStamina", feintStepUseStamina, kU32, 1, 1.0f),
    FL_FIELD("DBG_FeintStepSuccessHealStamina", feintStepSuccessHealStamina, kU32, 1, 1.0f),
    FL_FIELD("DBG_BasketAttackUseStamina", basketAttackUseStamina, kU32, 1, 1.0f),
    FL_FIELD("DBG_BasketAttackRankStamina", basketAttackRankStamina, kU32, 1, 1.0f),
    FL_FIELD("DBG_BasketAttackStealStamina", basketAttackStealStamina, kU32, 1, 1.0f),
    FL_FIELD("DBG_BasketShootChargeZeroYPos", basketShootChargeZeroYPos, kF32, 1, 1.0f),
    FL_FIELD("DBG_DodgeUseStaminaCoolFrame", dodgeUseStaminaCoolFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketUseStaminaCoolFrame", basketUseStaminaCoolFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketStaminaZeroCoolFrame", basketStaminaZeroCoolFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketAttackSpeedPowerMul", basketAttackSpeedPowerMul, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketMutekiFrame", basketMutekiFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketTimingShootYUpFrame", basketTimingShootYUpFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketTimingShootMaxFrameRange", basketTimingShootMaxFrameRange, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketShootChargeFrame", basketShootChargeFrame, kU16, 3, 1.0f),
    FL_FIELD("DBG_BasketShootGoalPerArr", basketShootGoalPerArr, kU8, 3, 1.0f),
    FL_FIELD("DBG_BasketShootChargeMaxGoalPerArr", basketShootChargeMaxGoalPerArr, kU8, 3, 1.0f),
    FL_FIELD("DBG_BasketOneButtonShootGoalPerArr", basketOneButtonShootGoalPerArr, kU8, 3, 1.0f),
    FL_FIELD("DBG_BasketShootLongRangeAttenuateMax", basketShootLongRangeAttenuateMax, kU8, 1, 1.0f),
    FL_FIELD("DBG_BasketShootGoalScoreArr", basketShootGoalScoreArr, kU8, 3, 1.0f),
    FL_FIELD("DBG_BasketShootSpeedStatusPer", basketShootSpeedStatusPer, kU8, 1, 1.0f),
    FL_FIELD("DBG_BasketShootSpeedArr", basketShootSpeedArr, kF32, 2, 1.0f),
    FL_FIELD("DBG_BasketShootSpeedMul_ChargeMax", basketShootSpeedMul_ChargeMax, kF32, 1, 1.0f),
    FL_FIELD("DBG_BasketChanceBallMag", basketChanceBallMag, kF32, 1, 1.0f),
    FL_FIELD("DBG_BasketSpShotMag", basketSpShotMag, kF32, 1, 1.0f),
    FL_FIELD("DBG_BasketEnableShootFakeFrame", basketEnableShootFakeFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketShootBlockSubPer", basketShootBlockSubPer, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketBlockDamageAction", basketBlockDamageAction, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketShootBlockNoGravityFrame", basketShootBlockNoGravityFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketShootBlockYUpFrame", basketShootBlockYUpFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketShootBlockSubSpeedY", basketShootBlockSubSpeedY, kF32, 1, 10000.0f),
    FL_FIELD("DBG_BasketShootBlockMoveSpd", basketShootBlockMoveSpd, kF32, 1, 10000.0f),
    FL_FIELD("DBG_BasketJumpBlockNoGravityFrame", basketJumpBlockNoGravityFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_BasketJumpBlockSubSpeedY", basketJumpBlockSubSpeedY, kF32, 1, 10000.0f),
    FL_FIELD("DBG_BasketJumpBlockMoveSpd", basketJumpBlockMoveSpd, kF32, 1, 10000.0f),
    FL_FIELD("DBG_BasketDribbleSpeed", basketDribbleSpeed, kF32, 1, 1.0f),
    FL_FIELD("DBG_BasketSpeedMul_DeemedScoreMax", basketSpeedMul_DeemedScoreMax, kF32, 1, 1.0f),
    FL_FIELD("DBG_BasketDeemedScore_BallKeep", basketDeemedScore_BallKeep, kU8, 1, 1.0f),
    FL_FIELD("DBG_BasketDeemedScore_Normal", basketDeemedScore_Normal, kU8, 1, 1.0f),
    FL_FIELD("DBG_BasketDeemedScore_Great", basketDeemedScore_Great, kU8, 1, 1.0f),
    FL_FIELD("DBG_BasketDeemedScore_StaminaUse", basketDeemedScore_StaminaUse, kU8, 1, 1.0f),
    FL_FIELD("DBG_SlipStreamWaitFrame", slipStreamWaitFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_SlipStreamFrame", slipStreamFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_SlipStreamSpeedMult", slipStreamSpeedMult, kF32, 1, 1.0f),
    FL_FIELD("DBG_SpeedRateMin", speedRateMin, kF32, 1, 1.0f),
    FL_FIELD("DBG_SpeedRate", speedRate, kF32, 1, 1.0f),
    FL_FIELD("DBG_AttackDashDamage", attackDashDamage, kU32, 1, 1.0f),
    FL_FIELD("DBG_AttackShotDamage", attackShotDamage, kU32, 1, 1.0f),
    FL_FIELD("DBG_AttackSkillDamage", attackSkillDamage, kU32, 1, 1.0f),
    FL_FIELD("DBG_RunKAIJUBuffFrame", runKAIJUBuffFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_RunMudBallDebuffFrame", runMudBallDebuffFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_RunKAIJUBuffSpeed", runKAIJUBuffSpeed, kU32, 1, 1.0f),
    FL_FIELD("DBG_RunKAIJUBuffSpeedRate", runKAIJUBuffSpeedRate, kU32, 1, 1.0f),
    FL_FIELD("DBG_DodgeHitStopFrameAtkLevel", dodgeHitStopFrameAtkLevel, kS32, 6, 1.0f),
    FL_FIELD("DBG_DodgeWorldDamageReturnFrame", dodgeWorldDamageReturnFrame, kU8, 1, 1.0f),
    FL_FIELD("DBG_DodgeBaseShotSpeed", dodgeBaseShotSpeed, kF32, 1, 1.0f),
    FL_FIELD("DBG_DodgePowerBaseShotSpeedMul", dodgePowerBaseShotSpeedMul, kF32, 1, 1.0f),
    FL_FIELD("DBG_DodgeShotSpeedLevelMul", dodgeShotSpeedLevelMul, kF32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotGuardDef", dodgeSpShotGuardDef, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotGuardMul", dodgeSpShotGuardMul, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotHitDef", dodgeSpShotHitDef, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotHitMul", dodgeSpShotHitMul, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotAttackLevelMul", dodgeSpShotAttackLevelMul, kF32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotJustGuardGaugeMul", dodgeSpShotJustGuardGaugeMul, kF32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotChargeDef", dodgeSpShotChargeDef, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeSpShotChargeMul", dodgeSpShotChargeMul, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeNormalShotDamageBaseDef", dodgeNormalShotDamageBaseDef, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeNormalShotDamageBaseMul", dodgeNormalShotDamageBaseMul, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeNormalShotAttackLevel", dodgeNormalShotAttackLevel, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeNormalShotTame1AttackLevel", dodgeNormalShotTame1AttackLevel, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeNormalShotTame2AttackLevel", dodgeNormalShotTame2AttackLevel, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeBallClockViolation", dodgeBallClockViolation, kS32, 1, 1.0f),
    FL_FIELD("DBG_DodgeDamageFukitobiAttackLevel5", dodgeDamageFukitobiAttackLevel5, kF32, 1, 1000.0f),
    FL_FIELD("DBG_RunDebuffBallonSpeedMin", runDebuffBallonSpeedMin, kF32, 1, 10000.0f),
    FL_FIELD("DBG_RunDebuffBallonSpeedMax", runDebuffBallonSpeedMax, kF32, 1, 10000.0f),
    FL_FIELD("DBG_RunDebuffPenguinSpeedMin", runDebuffPenguinSpeedMin, kF32, 1, 10000.0f),
    FL_FIELD("DBG_RunDebuffPenguinSpeedMax", runDebuffPenguinSpeedMax, kF32, 1, 10000.0f),
    FL_FIELD("DBG_DodgeJustGuardFrame", dodgeJustGuardFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_RunDebuffBallonFrame", runDebuffBallonFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_RunDebuffPenguinFrame", runDebuffPenguinFrame, kU16, 1, 1.0f),
    FL_FIELD("DBG_DodgeWorldDamageXSpeed", dodgeWorldDamageXSpeed, kF32, 1, 10000.0f),
    FL_FIELD("DBG_DodgeWorldDamageYUpSpeed", dodgeWorldDamageYUpSpeed, kF32, 1, 10000.0f),
    FL_FIELD("DBG_DodgeWorldDamageYDownSpeed", dodgeWorldDamageYDownSpeed, kF32, 1, 10000.0f),
};

#undef FL_FIELD

// The five Basket shot arrays are read together, element i of each in turn; the block
// damage action is a name, read after every number.
const char* const kBasketShotArrays[5] = {
    "DBG_BasketShootChargeFrame", "DBG_BasketShootGoalPerArr", "DBG_BasketShootChargeMaxGoalPerArr",
    "DBG_BasketOneButtonShootGoalPerArr", "DBG_BasketShootGoalScoreArr",
};
// This key has a kU16 row in the tuning table so that listings show the stored number, but the
// document holds a text there, which StoreElement could not convert. ReadTuningPart therefore
// compares against this name to pass the row over.
constexpr const char* kBlockDamageAction = "DBG_BasketBlockDamageAction";
constexpr int32_t kDefaultBlockDamageAction = 67;   // "330"

// The position of a name is the number stored in runSkill and must agree with RunSkillKind:
// "RunSkill_Splash" is at index 3, as kRunSkillSplash is. Inserting a name anywhere but at the end
// would shift the meaning of the numbers after it.
const char* const kRunSkillNames[kRunSkillCount] = {
    "RunSkill_SpeedRob", "RunSkill_PieShot", "RunSkill_StaminaCut", "RunSkill_Splash",
    "RunSkill_Nebaneba", "RunSkill_LaserSpeedRob", "RunSkill_LaserStaminaCut", "RunSkill_BackTornado",
};
// Kept in the order of BasketSkillKind, since the index found here is stored in basketSkill
// unchanged.
const char* const kBasketSkillNames[kBasketSkillCount] = {
    "BasketSkill_ShockWave", "BasketSkill_StunDash", "BasketSkill_DivingAttack",
    "BasketSkill_BombThrow", "BasketSkill_Barrier", "BasketSkill_FiveWayShot",
};
// Kept in the order of ServerSkillKind. "None" is an ordinary entry with index 7, so having no
// skill is a stored 7 and not a 0.
const char* const kServerSkillNames[kServerSkillCount] = {"Power", "Speed", "Change", "Trap",
                                                          "Debuf", "Shock", "Barrier", "None"};
const char* const kEaterSkillNames[kEaterSkillCount] = {"Magic", "Fever", "Break", "Skill", "None"};
// Kept in the order of DodgeSpShotKind, with "Exshot_" in front of each name.
const char* const kDodgeSpShotNames[kDodgeSpShotCount] = {
    "Exshot_LaserBeam", "Exshot_Meteor", "Exshot_Thunder", "Exshot_Tornado", "Exshot_Slide",
    "Exshot_Rotate", "Exshot_Reflection", "Exshot_Vertical", "Exshot_Pocket", "Exshot_Cranegame",
};
// Ground and air shots share this one list; both dodgeNormalSpShot and dodgeAirNormalSpShot index
// it. The two default constants below are positions in it, 4 and 10 counted from zero, so they
// have to be changed together with any reordering.
const char* const kDodgeNormalSpShotNames[kDodgeNormalSpShotCount] = {
    "NormalShot", "ChargeShot", "ChargeShot2", "ChargeShotAir", "Sshot_Through", "Sshot_Warp", "Sshot_Obuobu",
    "Sshot_Corner", "Sshot_Division", "Sshot_Snake", "Sshot_Nuts", "Sshot_Fall", "Sshot_Homing",
    "Sshot_Compression", "Sshot_Acceleration", "Sshot_Double", "Sshot_Explosion", "Sshot_Fork", "Sshot_Expansion",
};

// Defaults of the shot choices when a document leaves them out, and in every game type
// but dodgeball.
constexpr uint8_t kDefaultNormalSpShot = 4;      // "Sshot_Through"
// The air default is a different entry from the ground one, which is why the two cannot share a
// constant.
constexpr uint8_t kDefaultAirNormalSpShot = 10;  // "Sshot_Nuts"

// The range test comes before the access, so a negative index or one equal to the count gives null
// and never reads past the list. With a count of 5, index 4 gives the last name and index 5 gives
// null.
const char* NameAt(const char* const* names, int32_t count, int32_t index)
{
    return index >= 0 && index < count ? names[index] : nullptr;
}

// Turns a name into its index. A text that matches no entry becomes 0, the index of the first
// name, so afterwards it cannot be told apart from that name. The cast to 8 bits loses nothing, as
// the longest list has 19 entries.
uint8_t Enumeration(const char* const* names, int32_t count, const json& value)
{
    const int32_t found = chara_json::FindName(names, count, chara_json::String(value));
    return found < 0 ? 0 : uint8_t(found);
}

// A name compared without regard to letter case; -1 when none matches.
int32_t FindIgnoringCase(const char* const* names, int32_t count, const json& value)
{
    const std::string& text = chara_json::String(value);
    // The first match wins, and -1 lets the caller tell an unknown name from index 0, which
    // Enumeration does not.
    for (int32_t i = 0; i < count; ++i)
        if (chara_json::EqualsIgnoringCase(names[i], text.c_str()))
            return i;
    return -1;
}

// Converts one JSON number to the field's type and writes it at offset + index × element size.
// Neither the index nor the field is checked here, so callers must keep the index below
// field.count. The conversion is finished before any byte is written; if it throws, the element
// keeps its old value.
void StoreElement(CharacterParams& params, const CharacterParamField& field, int32_t index, const json& value)
{
    unsigned char* base = reinterpret_cast<unsigned char*>(&params) + field.offset;
    switch (field.type) {
    case F::kU8:
        // Single bytes have no alignment or aliasing concerns, so they are stored directly; the
        // wider types below go through memcpy because the target is addressed as raw bytes.
        base[index] = chara_json::WholeAs<uint8_t>(value);
        break;
    case F::kU16: {
        const uint16_t v = chara_json::WholeAs<uint16_t>(value);
        std::memcpy(base + index * sizeof v, &v, sizeof v);
        break;
    }
    case F::kU32: {
        const uint32_t v = chara_json::WholeAs<uint32_t>(value);
        std::memcpy(base + index * sizeof v, &v, sizeof v);
        break;
    }
    case F::kS32: {
        const int32_t v = chara_json::WholeAs<int32_t>(value);
        std::memcpy(base + index * sizeof v, &v, sizeof v);
        break;
    }
    case F::kF32: {
        // The division happens once, on the way in. GetCharacterParamValue therefore returns the
        // scaled value: a written 1500 with divisor 1000 is stored and read back as 1.5.
        const float v = chara_json::Float(value) / field.divisor;
        std::memcpy(base + index * sizeof v, &v, sizeof v);
        break;
    }
    }
}

// Linear search by exact text, null when the key has no row. It is used for the few Basket shot
// keys, not for each row of the table.
const CharacterParamField* FindTuningField(const char* key)
{
    for (const CharacterParamField& field : kTuningFields)
        if (std::strcmp(field.key, key) == 0)
            return &field;
    return nullptr;
}

// Reads the character's own values: the five numbers, a randomly drawn type, the skills and the
// dodgeball shots. Writes go straight into p, so an exception halfway leaves p partly filled;
// ReadCharacterStatus passes a copy for that reason.
void ReadStatusPart(const json& status, CharacterParams& p)
{
    for (const CharacterParamField& field : kStatusFields)
        StoreElement(p, field, 0, chara_json::Member(status, field.key));

    // The type: r in 0..99 walks down the four weights; a zero weight never takes it.
    // Sums of outside weights may pass the 32-bit range.
    int64_t r = GetRandRange(0, 99, 1);
    const json& list = chara_json::Member(status, "DBG_CharacterType");
    // All four weights are fetched and converted before the walk starts, so the later entries are
    // checked even when the first one takes the roll.
    int32_t weights[4];
    for (int32_t i = 0; i < std::ssize(weights); ++i)
        weights[i] = chara_json::WholeAs<int32_t>(chara_json::Element(list, size_t(i)));
    for (int32_t i = 0; i < std::ssize(weights); ++i) {
        const int64_t w = weights[i];
        // With weights 25, 25, 25, 25 a roll of 25 stops at type 0, because the comparison
        // includes equality; a roll of 26 leaves 1 after the first subtraction and gives type 1; a
        // roll of 99 leaves 24 at the last weight and gives type 3. The test for zero is needed
        // because a remainder of 0 would otherwise satisfy 0 >= 0. If no weight takes the roll, as
        // with four zeros, characterType keeps the value it had.
        if (w != 0 && w >= r) {
            p.characterType = uint8_t(i);
            break;
        }
        r -= w;
    }

    // For the race and basketball skills an unknown name leaves the earlier value of the record in
    // place, unlike the server and eater skills below, where it is stored as 0.
    const int32_t run = FindIgnoringCase(kRunSkillNames, kRunSkillCount, chara_json::Member(status, "RunSkill"));
    if (run >= 0)
        p.runSkill = uint8_t(run);
    const int32_t basket =
        FindIgnoringCase(kBasketSkillNames, kBasketSkillCount, chara_json::Member(status, "BasketSkill"));
    if (basket >= 0)
        p.basketSkill = uint8_t(basket);
    p.serverSkill = ServerSkillFromJson(chara_json::Member(status, "ServerSkill"));
    p.eaterSkill = EaterSkillFromJson(chara_json::Member(status, "EaterSkill"));

    // Outside dodgeball the shot keys are not even looked at: a document that names other shots
    // still ends up with these fixed choices.
    if (GetGameType() != kGameTypeRedorore) {
        p.dodgeSpShot = 0;
        p.dodgeNormalSpShot = kDefaultNormalSpShot;
        p.dodgeNormalSpShotPattern = 0;
        p.dodgeAirNormalSpShot = kDefaultAirNormalSpShot;
        p.dodgeAirNormalSpShotPattern = 0;
        return;
    }
    // The shot keys are optional, so each is tested with contains first; indexing a const object
    // cannot add a missing key. Without the key the choice is 0, "Exshot_LaserBeam".
    p.dodgeSpShot = status.contains("DodgeSpShot") ? DodgeSpShotFromJson(status["DodgeSpShot"]) : 0;
    if (status.contains("DodgeNormalSpShot")) {
        p.dodgeNormalSpShot = DodgeNormalSpShotFromJson(status["DodgeNormalSpShot"]);
        // A shot given without a pattern keeps the pattern already in the record, which is 0 only
        // if the caller started from zeros. The pattern is reset to 0 only when the shot itself is
        // missing, and a pattern key without its shot key is ignored.
        if (status.contains("DodgeNormalSpShotPattern"))
            p.dodgeNormalSpShotPattern = chara_json::WholeAs<uint8_t>(status["DodgeNormalSpShotPattern"]);
    } else {
        p.dodgeNormalSpShot = kDefaultNormalSpShot;
        p.dodgeNormalSpShotPattern = 0;
    }
    // The air shot follows the same rules as the ground shot, independently of it: a document may
    // give one and leave the other to its default.
    if (status.contains("DodgeAirNormalSpShot")) {
        p.dodgeAirNormalSpShot = DodgeNormalSpShotFromJson(status["DodgeAirNormalSpShot"]);
        if (status.contains("DodgeAirNormalSpShotPattern"))
            p.dodgeAirNormalSpShotPattern = chara_json::WholeAs<uint8_t>(status["DodgeAirNormalSpShotPattern"]);
    } else {
        p.dodgeAirNormalSpShot = kDefaultAirNormalSpShot;
        p.dodgeAirNormalSpShotPattern = 0;
    }
}

// Reads the shared values in table order, with two exceptions: the Basket shot arrays are stored
// as a group when the first of them comes up, and the block damage action waits until the loop is
// over. It writes none of the members that ReadStatusPart writes, so the two parts can be read
// into one record in either order.
void ReadTuningPart(const json& status, CharacterParams& p)
{
    for (const CharacterParamField& field : kTuningFields) {
        if (std::strcmp(field.key, kBlockDamageAction) == 0)
            continue;
        // The first array's row triggers the whole group: element 0 of all five, then element 1,
        // then element 2. The fixed 3 must equal the count of each of the five rows. The result of
        // FindTuningField is dereferenced unchecked, so each name in kBasketShotArrays has to
        // match a table key exactly.
        if (std::strcmp(field.key, kBasketShotArrays[0]) == 0) {
            for (int32_t i = 0; i < 3; ++i)
                for (const char* key : kBasketShotArrays)
                    StoreElement(p, *FindTuningField(key), i, chara_json::Element(chara_json::Member(status, key), size_t(i)));
            continue;
        }
        // The other four arrays were stored along with the first, so their rows are passed over
        // here. This relies on the first array's row staying in the table; without it none of the
        // five would be read.
        bool inShotArrays = false;
        for (const char* key : kBasketShotArrays)
            inShotArrays = inShotArrays || std::strcmp(field.key, key) == 0;
        if (inShotArrays)
            continue;
        const json& value = chara_json::Member(status, field.key);
        // A count of 1 means the document holds a bare number, not an array of one. Larger counts
        // read that many elements from the start of the array, such as 2 for basketShootSpeedArr
        // and 6 for dodgeHitStopFrameAtkLevel.
        if (field.count == 1) {
            StoreElement(p, field, 0, value);
        } else {
            for (int32_t i = 0; i < field.count; ++i)
                StoreElement(p, field, i, chara_json::Element(value, size_t(i)));
        }
    }
    // The document names the action, and the record keeps its number. A negative result means the
    // name was not found and is replaced by the default before the cast, since -1 cast to 16 bits
    // would be stored as 65535.
    const int32_t action = FindLastActionNumber(chara_json::String(chara_json::Member(status, kBlockDamageAction)).c_str());
    p.basketBlockDamageAction = uint16_t(action < 0 ? kDefaultBlockDamageAction : action);
}

} // namespace

// Hands out the static table itself, not a copy; the pointer stays valid for the whole run and the
// caller must not free it. The count is taken from the array's size, so new rows are included
// without further change.
const CharacterParamField* GetCharacterTuningFields(size_t& count)
{
    count = sizeof kTuningFields / sizeof kTuningFields[0];
    return kTuningFields;
}

const CharacterParamField* GetCharacterStatusFields(size_t& count)
{
    count = sizeof kStatusFields / sizeof kStatusFields[0];
    return kStatusFields;
}

// The counterpart of StoreElement, with the same offset arithmetic and the same duty on the caller
// to keep index below field.count. A double holds every 32-bit integer and every float exactly, so
// one return type serves all five kinds.
double GetCharacterParamValue(const CharacterParams& params, const CharacterParamField& field, int32_t index)
{
    const unsigned char* base = reinterpret_cast<const unsigned char*>(&params) + field.offset;
    switch (field.type) {
    case F::kU8:
        return base[index];
    case F::kU16: {
        uint16_t v;
        std::memcpy(&v, base + index * sizeof v, sizeof v);
        return v;
    }
    case F::kU32: {
        uint32_t v;
        std::memcpy(&v, base + index * sizeof v, sizeof v);
        return v;
    }
    case F::kS32: {
        int32_t v;
        std::memcpy(&v, base + index * sizeof v, sizeof v);
        return v;
    }
    case F::kF32: {
        float v;
        std::memcpy(&v, base + index * sizeof v, sizeof v);
        return v;
    }
    }
    // Reached only when the type is none of the five enumerators, as every case above returns.
    return 0;
}

// The name getters differ only in their list and return pointers to string literals, which the
// caller must not free. GetEaterSkillName(4) gives "None" and GetEaterSkillName(5) gives null, so
// a caller can list the names by counting up until null.
const char* GetRunSkillName(int32_t index) { return NameAt(kRunSkillNames, kRunSkillCount, index); }
const char* GetBasketSkillName(int32_t index) { return NameAt(kBasketSkillNames, kBasketSkillCount, index); }
const char* GetServerSkillName(int32_t index) { return NameAt(kServerSkillNames, kServerSkillCount, index); }
const char* GetEaterSkillName(int32_t index) { return NameAt(kEaterSkillNames, kEaterSkillCount, index); }
const char* GetDodgeSpShotName(int32_t index) { return NameAt(kDodgeSpShotNames, kDodgeSpShotCount, index); }
const char* GetDodgeNormalSpShotName(int32_t index)
{
    return NameAt(kDodgeNormalSpShotNames, kDodgeNormalSpShotCount, index);
}

// These wrappers pair each list with its own count, so a caller outside this unit gets the same
// mapping as ReadStatusPart, including 0 for an unknown name.
uint8_t ServerSkillFromJson(const json& value) { return Enumeration(kServerSkillNames, kServerSkillCount, value); }
uint8_t EaterSkillFromJson(const json& value) { return Enumeration(kEaterSkillNames, kEaterSkillCount, value); }
uint8_t DodgeSpShotFromJson(const json& value) { return Enumeration(kDodgeSpShotNames, kDodgeSpShotCount, value); }
uint8_t DodgeNormalSpShotFromJson(const json& value)
{
    return Enumeration(kDodgeNormalSpShotNames, kDodgeNormalSpShotCount, value);
}

// Reads one part of the record from a document: readStatus 1 takes the character's own status, 0
// the shared tuning values, and any other number changes nothing. A complete record takes two
// calls on the same params, one for each part.
void ReadCharacterStatus(const json& document, int32_t readStatus, CharacterParams& params)
{
    // A document that is not an object, or that has no "CharaStatus" object, is not an error here:
    // the call returns quietly and params stays as it was. Errors inside the object do surface, as
    // exceptions.
    if (!document.is_object())
        return;
    const auto it = document.find("CharaStatus");
    if (it == document.end() || !it->is_object())
        return;
    // Work on a copy so that an exception from either reader leaves the caller's record untouched.
    // The copy starts from the current values, not from zeros, because each part fills only its
    // own members and the rest must survive the assignment back.
    CharacterParams work = params;
    if (readStatus == 1)
        ReadStatusPart(*it, work);
    else if (readStatus == 0)
        ReadTuningPart(*it, work);
    params = work;
}
