#pragma once
// The vocabulary of the story data file: it writes CPU levels, character ids, chapter ids
// and the options of a chapter's match rules as names ("CPU_LEVEL_STRONG",
// "GAME_TIME_LIMIT_3MIN"), and each option has one table from its names to their numbers.
// In every table but the character table a name's value is its position in the table's
// list. The character table is the game's cast, which is data: "CHRID_" + the upper-case
// code of each filled character record (the built-in effect record aside), valued by the
// record's number, and "CHRID_ALL" 128, the value that also means "no particular
// character". It is rebuilt whenever the game tables load; until then it holds only
// "CHRID_ALL".
//
// A lookup never changes a table: a name that a table does not hold reads as 0 (the
// table's first value), and the reader of the story data file says so in the report log.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CharaDataTable;

namespace Scene::AdvMenu {

// Names compared whole and case-sensitively, in byte order.
class RuleOptionMap {
public:
    RuleOptionMap() = default;
    // value = position in the list (first name 0).
    explicit RuleOptionMap(std::initializer_list<const char*> names);

    // The value stored for the name; 0 when the table does not hold it (the table stays as
    // it is).
    int32_t Lookup(std::string_view name) const;
    // Whether the table holds the name, and its value through `value` when it does.
    bool Find(std::string_view name, int32_t* value) const;
    size_t GetCount() const { return m_values.size(); }
    // Replaces the whole table; the first of two equal names keeps its value.
    void Assign(const std::vector<std::pair<std::string, int32_t>>& entries);

private:
    std::map<std::string, int32_t, std::less<>> m_values;
};

// The fifteen tables, in their fixed order.
enum class RuleOptionTable : int32_t {
    CpuLevel,           // "CPU_LEVEL_": values fit unsigned 8 bits
    CharaId,            // "CHRID_"
    BasketScore,        // "GAME_BASKET_SCORE_"
    BasketStage,        // "GAME_STAGE_"
    TimeLimit,          // "GAME_TIME_LIMIT_"
    DodgeRound,         // "GAME_DODGE_ROUND_"
    DodgeDoubleBall,    // "GAME_DODGE_HALF", "GAME_DODGE_EVERY", "GAME_DODGE_NONE"
    DodgeGimmickBall,   // "GAME_DODGE_LAST", "GAME_DODGE_EVERY", "GAME_DODGE_NONE"
    DodgeDamage,        // "GAME_DODGE_DAMAGE_"
    DidazDishLimit,     // "GAME_DIDAZ_DISH_LIMIT_"
    DidazFoodVolume,    // "GAME_DIDAZ_FOOD_VOLUME_"
    DidazSpeed,         // "GAME_DIDAZ_SPEED_"
    RunLap,             // "GAME_RUN_RAP_"
    RunSpeed,           // "GAME_RUN_SPEED_"
    StoryChapter,       // "STORY_CHAPTER_": chapter ids 0 to 27
};
constexpr int32_t kRuleOptionTableCount = 15;

// "CHRID_ALL": no particular character.
constexpr int32_t kCharaIdAll = 128;

const RuleOptionMap& GetRuleOptionTable(RuleOptionTable table);
// The common beginning of the table's names ("CPU_LEVEL_"); the two dodgeball timing
// tables, whose names share none, answer "GAME_DODGE_".
const char* GetRuleOptionTableName(RuleOptionTable table);

// Rebuilds the character table from the character records (the game tables' loader calls
// it after filling them).
void RebuildCharacterIdTable(const CharaDataTable& characters);

} // namespace Scene::AdvMenu
