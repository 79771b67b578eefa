#pragma once
// A reference to one skill of one character by skill kind, as the character menu's skill
// buttons, panels and skill views pass it around. Only the byte of the record's kind is
// read; each byte's default is the size of its name table and names no skill.
//
// Kinds: 0 run skill (the race), 1 ground special shot, 2 air special shot, 3 ultimate shot
// (the three of dodgeball), 4 basket skill, 5 server skill, 6 eater skill (the eating race).
#include <cstdint>

struct CharaStatusRecord;

namespace Scene::CharaMenu {

struct CharaSkillRef {
    static constexpr int32_t kKindCount = 7;
    static constexpr uint8_t kRunSkills = 8;
    static constexpr uint8_t kShots = 53;          // 51 names and 2 empty entries
    static constexpr uint8_t kUltimateShots = 10;
    static constexpr uint8_t kBasketSkills = 6;
    static constexpr uint8_t kServerSkills = 7;
    static constexpr uint8_t kEaterSkills = 4;

    int32_t character = 0;
    int32_t kind = 0;
    uint8_t runSkill = kRunSkills;
    uint8_t groundShot = kShots;
    uint8_t groundPattern = 0;
    uint8_t airShot = kShots;
    uint8_t airPattern = 0;
    uint8_t ultShot = kUltimateShots;
    uint8_t basketSkill = kBasketSkills;
    uint8_t serverSkill = kServerSkills;
    uint8_t eaterSkill = kEaterSkills;

    // Copies the bytes of the record's kind (and the pattern of a special shot) from a
    // character's status record; a kind outside 0..6 copies nothing.
    void CopyKindBytes(const CharaStatusRecord& status);
    // The kind's name-table entry ("RunSkill_SpeedRob", "Exshot_Meteor", ..), whose image is
    // the skill's icon; null for a kind outside 0..6 or a byte at or past its table's size
    // (the none value) or an empty entry.
    const char* GetTableName() const;
    bool NamesSkill() const { return GetTableName() != nullptr; }
    // The skill's name text id and the id of its argument (a special shot's
    // "SpShootPatternNumber_<pattern + 1>", else empty), both 32-byte ids built for
    // `owner` (the character whose skill it is). False, with both empty, when the reference
    // names no skill.
    bool MakeNameTextId(int32_t owner, char id[32], char argument[32]) const;
};
static_assert(sizeof(CharaSkillRef) == 20);

// The labels of a kind in the skill views: its game ("KIV_Run", "KIV_Dodge", "KIV_Basket",
// "KIV_Didaz") and its kind ("KIV_Skill", "KIV_ChargeShoot_Ground", ..); the movie name's
// prefix ("RunSkill_", "SpShootG_", ..). Null outside 0..6.
const char* GetSkillGameLabel(int32_t kind);
const char* GetSkillKindLabel(int32_t kind);
const char* GetSkillMoviePrefix(int32_t kind);

} // namespace Scene::CharaMenu
