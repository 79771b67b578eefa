/*
 * Turns a skill kind plus its stored bytes into a table name, text ids and view labels. The kind
 * selects everything: which status bytes are copied, which name table is read and which text-id
 * builder runs. Until the kind's byte is filled in, its default resolves to no name, and the
 * name-text step then stops early.
 */
#include "TZSrc/CharaMenu/CharaSkillRef.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/SkillNameTables.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"

namespace Scene::CharaMenu {

namespace {

// Indexed by kind, so the order must match the switches below. Kinds 1 to 3 share one game label,
// as do 5 and 6.
const char* const kGameLabels[CharaSkillRef::kKindCount] = {"KIV_Run",    "KIV_Dodge",  "KIV_Dodge", "KIV_Dodge",
                                                            "KIV_Basket", "KIV_Didaz", "KIV_Didaz"};
const char* const kKindLabels[CharaSkillRef::kKindCount] = {
    "KIV_Skill", "KIV_ChargeShoot_Ground", "KIV_ChargeShoot_Air", "KIV_SpShoot",
    "KIV_Skill", "KIV_ServerSkill",        "KIV_EaterSkill"};
const char* const kMoviePrefixes[CharaSkillRef::kKindCount] = {"RunSkill_",    "SpShootG_",    "SpShootA_",
                                                               "ULTShoot_",    "BasketSkill_", "ServerSkill_",
                                                               "EaterSkill_"};

// Taking the array by reference fixes its length at kKindCount, so the range check fits every
// table passed in.
const char* KindEntry(const char* const (&table)[CharaSkillRef::kKindCount], int32_t kind)
{
    return kind >= 0 && kind < CharaSkillRef::kKindCount ? table[kind] : nullptr;
}

// A byte is looked up only below its table's size; the tables' own bounds answer null past
// their names (the shot table's two empty entries).
const char* Bounded(const char* (*lookup)(int32_t), uint8_t value, uint8_t size)
{
    // The none value equals the size and so never reaches the lookup: a run skill of 8 fails 8 < 8
    // and gives null.
    return value < size ? lookup(value) : nullptr;
}

void Clear32(char out[32]) { std::memset(out, 0, 32); }

} // namespace

void CharaSkillRef::CopyKindBytes(const CharaStatusRecord& status)
{
    // Set the kind before calling. Bytes of the other kinds keep their earlier values, which
    // matters when a reference is reused.
    switch (kind) {
    case 0: runSkill = status.runSkill; break;
    case 1:
        groundShot = status.dodgeNormalSpShot;
        groundPattern = status.dodgeNormalSpShotPattern;
        break;
    case 2:
        airShot = status.dodgeAirNormalSpShot;
        airPattern = status.dodgeAirNormalSpShotPattern;
        break;
    case 3: ultShot = status.dodgeSpShot; break;
    case 4: basketSkill = status.basketSkill; break;
    case 5: serverSkill = status.serverSkill; break;
    case 6: eaterSkill = status.eaterSkill; break;
    default: break;
    }
}

const char* CharaSkillRef::GetTableName() const
{
    switch (kind) {
    case 0: return Bounded(GetRunSkillName, runSkill, kRunSkills);
    case 1: return Bounded(GetShotKindName, groundShot, kShots);
    case 2: return Bounded(GetShotKindName, airShot, kShots);
    case 3: return Bounded(GetDodgeSpShotName, ultShot, kUltimateShots);
    case 4: return Bounded(GetBasketSkillName, basketSkill, kBasketSkills);
    case 5: return Bounded(GetServerSkillIconName, serverSkill, kServerSkills);
    case 6: return Bounded(GetEaterSkillIconName, eaterSkill, kEaterSkills);
    default: return nullptr;
    }
}

bool CharaSkillRef::MakeNameTextId(int32_t owner, char id[32], char argument[32]) const
{
    Clear32(id);
    Clear32(argument);
    // Also rejects kinds outside 0..6, so the default case below only ever handles kind 6.
    if (!NamesSkill())
        return false;
    // Patterns are stored from 0 but numbered from 1 in the ids: pattern 0 gives
    // SpShootPatternNumber_1. Even 255 gives 24 characters, which fits the buffer.
    const auto pattern = [&](uint8_t p) { std::snprintf(argument, 32, "SpShootPatternNumber_%d", int32_t(p) + 1); };
    // Special shots build the id from the stored shot byte; the other kinds build it from the
    // owner, their byte only deciding whether a name exists.
    switch (kind) {
    case 0: MakeRunSkillTextID(id, owner); break;
    case 1:
        MakeSpShootTextID(id, groundShot);
        pattern(groundPattern);
        break;
    case 2:
        MakeSpShootTextID(id, airShot);
        pattern(airPattern);
        break;
    case 3: MakeULTShootTextID(id, owner); break;
    case 4: MakeBasketSkillTextID(id, owner); break;
    case 5: MakeServerSkillTextID(id, owner); break;
    default: MakeEaterSkillTextID(id, owner); break;
    }
    return true;
}

const char* GetSkillGameLabel(int32_t kind) { return KindEntry(kGameLabels, kind); }
const char* GetSkillKindLabel(int32_t kind) { return KindEntry(kKindLabels, kind); }
const char* GetSkillMoviePrefix(int32_t kind) { return KindEntry(kMoviePrefixes, kind); }

} // namespace Scene::CharaMenu
