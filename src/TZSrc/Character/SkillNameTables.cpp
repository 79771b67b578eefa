/*
 * Turns stored skill and shot numbers into names by direct indexing into constant tables. The
 * three public functions hand their table to one bounds-checked lookup, At, and return its pointer
 * to static text, which callers neither free nor change. An entry's position is its number, so
 * inserting or reordering names changes what stored numbers mean.
 */
#include "TZSrc/Character/SkillNameTables.h"

#include <cstddef>

namespace {

const char* const kServerSkillIcons[] = {"ServerSkill_PowerDash", "ServerSkill_SpeedUp",  "ServerSkill_FoodChange",
                                         "ServerSkill_TrapItem",  "ServerSkill_DebufArea", "ServerSkill_ShockWave",
                                         "ServerSkill_Barrier"};
const char* const kEaterSkillIcons[] = {"EaterSkill_MiracleMagic", "EaterSkill_ComboFever", "EaterSkill_BreakTime",
                                        "EaterSkill_SkillMax"};
// The declared size ties the table to kShotKindCount: an extra name fails to compile, but a
// missing one leaves a null entry at the end.
const char* const kShotKinds[kShotKindCount] = {
    "NormalShot", "ChargeShot", "ChargeShot2", "ChargeShotAir", "Sshot_Through", "Sshot_Warp", "Sshot_Obuobu",
    "Sshot_Corner", "Sshot_Division", "Sshot_Snake", "Sshot_Nuts", "Sshot_Fall", "Sshot_Homing", "Sshot_Compression",
    "Sshot_Acceleration", "Sshot_Double", "Sshot_Explosion", "Sshot_Fork", "Sshot_Expansion", "Lazor", "Meteor",
    "Thunder", "Ref", "Rotate", "UpSPShoot", "Parablolic", "Drop", "DropViolation", "Goal", "BoundAfterGoal", "Bound",
    "Bound2", "PrevThrowIn", "ThowIn", "GoalThunderMove", "GoalBackBoard", "GoalRotateSpin", "GoalBound",
    "GoalRotateMove", "GoalRotateMoveGoalIn", "GoalRotateSpinGoalIn", "FrontShockWave", "BasketSp_AccelThrow",
    "BasketSp_AccelDrive", "BasketSp_AccelParabolic", "BasketSp_NutsThrow", "BasketSp_NutsSpin", "BasketSp_NutsBound",
    "BasketSp_WarpThrow", "BasketSp_WarpHide", "BasketSp_WarpGoal"};

template <size_t N>
const char* At(const char* const (&table)[N], int32_t number)
{
    // N is deduced from the table: of the seven server names, 6 gives "ServerSkill_Barrier", while
    // 7 and -1 give null.
    return number >= 0 && size_t(number) < N ? table[number] : nullptr;
}

} // namespace

const char* GetServerSkillIconName(int32_t number) { return At(kServerSkillIcons, number); }
const char* GetEaterSkillIconName(int32_t number) { return At(kEaterSkillIcons, number); }
const char* GetShotKindName(int32_t number) { return At(kShotKinds, number); }
