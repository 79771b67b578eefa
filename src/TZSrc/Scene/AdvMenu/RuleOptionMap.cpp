/*
 * Turns option names into numbers through fifteen maps held in one static object, which is built
 * the first time a table is asked for. The fixed lists are filled in its constructor and stay as
 * they are. RebuildCharacterIdTable later replaces the contents of the character map in place, so
 * a reference handed out by GetRuleOptionTable stays good and sees the new names.
 */
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"

#include <cstring>

#include "TZSrc/GameState/CharaDataTable.h"

namespace Scene::AdvMenu {

RuleOptionMap::RuleOptionMap(std::initializer_list<const char*> names)
{
    int32_t value = 0;
    // The number advances even when emplace finds the name already there, so a repeated name keeps
    // its first position and the ones after it still count it: A, A, B gives A 0 and B 2.
    for (const char* name : names)
        m_values.emplace(name, value++);
}

int32_t RuleOptionMap::Lookup(std::string_view name) const
{
    int32_t value = 0;
    return Find(name, &value) ? value : 0;
}

bool RuleOptionMap::Find(std::string_view name, int32_t* value) const
{
    // The map's transparent comparator lets a string_view be searched for without building a
    // string.
    const auto it = m_values.find(name);
    if (it == m_values.end())
        return false;
    // Null is allowed for a caller that only asks whether the name exists. On a miss the caller's
    // variable is left untouched.
    if (value != nullptr)
        *value = it->second;
    return true;
}

void RuleOptionMap::Assign(const std::vector<std::pair<std::string, int32_t>>& entries)
{
    m_values.clear();
    for (const auto& entry : entries)
        m_values.emplace(entry.first, entry.second);
}

namespace {

// One map per table, indexed by the enum's number, so the enum's order and kRuleOptionTableCount
// must agree with it.
struct Tables {
    RuleOptionMap maps[kRuleOptionTableCount];

    Tables()
    {
        Set(RuleOptionTable::CpuLevel, {"CPU_LEVEL_WEAK", "CPU_LEVEL_NORMAL", "CPU_LEVEL_STRONG", "CPU_LEVEL_CRAZY"});
        maps[int32_t(RuleOptionTable::CharaId)].Assign({{"CHRID_ALL", kCharaIdAll}});
        Set(RuleOptionTable::BasketScore,
            {"GAME_BASKET_SCORE_100", "GAME_BASKET_SCORE_200", "GAME_BASKET_SCORE_300", "GAME_BASKET_SCORE_400",
             "GAME_BASKET_SCORE_500", "GAME_BASKET_SCORE_600", "GAME_BASKET_SCORE_700", "GAME_BASKET_SCORE_800",
             "GAME_BASKET_SCORE_900"});
        Set(RuleOptionTable::BasketStage, {"GAME_STAGE_PERFORMANCE", "GAME_STAGE_PRACTICE", "GAME_STAGE_PERFORMANCE_2",
                                           "GAME_STAGE_PRACTICE_2", "GAME_STAGE_PERFORMANCE_3", "GAME_STAGE_PRACTICE_3"});
        // The value is the position and not the minutes: GAME_TIME_LIMIT_3MIN reads as 2.
        Set(RuleOptionTable::TimeLimit,
            {"GAME_TIME_LIMIT_1MIN", "GAME_TIME_LIMIT_2MIN", "GAME_TIME_LIMIT_3MIN", "GAME_TIME_LIMIT_4MIN",
             "GAME_TIME_LIMIT_5MIN", "GAME_TIME_LIMIT_6MIN", "GAME_TIME_LIMIT_7MIN", "GAME_TIME_LIMIT_8MIN",
             "GAME_TIME_LIMIT_9MIN", "GAME_TIME_LIMIT_10MIN"});
        Set(RuleOptionTable::DodgeRound,
            {"GAME_DODGE_ROUND_1", "GAME_DODGE_ROUND_2", "GAME_DODGE_ROUND_3", "GAME_DODGE_ROUND_4", "GAME_DODGE_ROUND_5",
             "GAME_DODGE_ROUND_6", "GAME_DODGE_ROUND_7", "GAME_DODGE_ROUND_8", "GAME_DODGE_ROUND_9"});
        Set(RuleOptionTable::DodgeDoubleBall, {"GAME_DODGE_HALF", "GAME_DODGE_EVERY", "GAME_DODGE_NONE"});
        // GAME_DODGE_EVERY and GAME_DODGE_NONE are 1 and 2 in both timing tables, but value 0
        // means HALF in the one above and LAST in this one, so a number has to be read with its
        // own table.
        Set(RuleOptionTable::DodgeGimmickBall, {"GAME_DODGE_LAST", "GAME_DODGE_EVERY", "GAME_DODGE_NONE"});
        Set(RuleOptionTable::DodgeDamage, {"GAME_DODGE_DAMAGE_SMALL", "GAME_DODGE_DAMAGE_MEDIUM",
                                           "GAME_DODGE_DAMAGE_LARGE", "GAME_DODGE_DAMAGE_ONEPUN"});
        // INF takes position 0, which puts 10 at 1 and 99 at 10.
        Set(RuleOptionTable::DidazDishLimit,
            {"GAME_DIDAZ_DISH_LIMIT_INF", "GAME_DIDAZ_DISH_LIMIT_10", "GAME_DIDAZ_DISH_LIMIT_20",
             "GAME_DIDAZ_DISH_LIMIT_30", "GAME_DIDAZ_DISH_LIMIT_40", "GAME_DIDAZ_DISH_LIMIT_50",
             "GAME_DIDAZ_DISH_LIMIT_60", "GAME_DIDAZ_DISH_LIMIT_70", "GAME_DIDAZ_DISH_LIMIT_80",
             "GAME_DIDAZ_DISH_LIMIT_90", "GAME_DIDAZ_DISH_LIMIT_99"});
        Set(RuleOptionTable::DidazFoodVolume,
            {"GAME_DIDAZ_FOOD_VOLUME_SMALL", "GAME_DIDAZ_FOOD_VOLUME_MIDDLE", "GAME_DIDAZ_FOOD_VOLUME_LARGE"});
        Set(RuleOptionTable::DidazSpeed,
            {"GAME_DIDAZ_SPEED_SLOW", "GAME_DIDAZ_SPEED_MIDDLE", "GAME_DIDAZ_SPEED_HIGH", "GAME_DIDAZ_SPEED_HUNGRY"});
        Set(RuleOptionTable::RunLap, {"GAME_RUN_RAP_1", "GAME_RUN_RAP_2", "GAME_RUN_RAP_3", "GAME_RUN_RAP_4",
                                      "GAME_RUN_RAP_5", "GAME_RUN_RAP_6", "GAME_RUN_RAP_7", "GAME_RUN_RAP_8",
                                      "GAME_RUN_RAP_9"});
        Set(RuleOptionTable::RunSpeed, {"GAME_RUN_SPEED_50CC", "GAME_RUN_SPEED_150CC", "GAME_RUN_SPEED_250CC"});
        // Seven chapters for each of the four scenarios, numbered 01 to 07 within each.
        constexpr int32_t kChaptersPerScenario = 7;
        std::vector<std::pair<std::string, int32_t>> chapters;
        int32_t id = 0;
        // The running id crosses scenarios: STORY_CHAPTER_FREESIA_03 is 7 + 2 = 9 and
        // STORY_CHAPTER_LILY_07 is 27. Reordering the scenarios would renumber the chapters. The
        // single digit after the 0 holds for up to nine chapters each.
        for (const char* scenario : {"COSMOS", "FREESIA", "ROSE", "LILY"})
            for (int32_t n = 1; n <= kChaptersPerScenario; ++n)
                chapters.emplace_back(std::string("STORY_CHAPTER_") + scenario + "_0" + char('0' + n), id++);
        maps[int32_t(RuleOptionTable::StoryChapter)].Assign(chapters);
    }

    void Set(RuleOptionTable table, std::initializer_list<const char*> names)
    {
        maps[int32_t(table)] = RuleOptionMap(names);
    }
};

Tables& GetTables()
{
    // Built on the first call, so a caller running during static initialization also finds the
    // tables filled.
    static Tables tables;
    return tables;
}

} // namespace

const RuleOptionMap& GetRuleOptionTable(RuleOptionTable table)
{
    const int32_t n = int32_t(table);
    // A number outside the enum falls back to table 0, the CPU levels, so the index stays within
    // the array.
    return GetTables().maps[n >= 0 && n < kRuleOptionTableCount ? n : 0];
}

const char* GetRuleOptionTableName(RuleOptionTable table)
{
    // The entries follow the enum's order; a table added there needs its prefix at the same
    // position here.
    static constexpr const char* kNames[kRuleOptionTableCount] = {
        "CPU_LEVEL_",        "CHRID_",           "GAME_BASKET_SCORE_",     "GAME_STAGE_",
        "GAME_TIME_LIMIT_",  "GAME_DODGE_ROUND_", "GAME_DODGE_",           "GAME_DODGE_",
        "GAME_DODGE_DAMAGE_", "GAME_DIDAZ_DISH_LIMIT_", "GAME_DIDAZ_FOOD_VOLUME_", "GAME_DIDAZ_SPEED_",
        "GAME_RUN_RAP_",     "GAME_RUN_SPEED_",  "STORY_CHAPTER_"};
    const int32_t n = int32_t(table);
    return n >= 0 && n < kRuleOptionTableCount ? kNames[n] : "";
}

void RebuildCharacterIdTable(const CharaDataTable& characters)
{
    // CHRID_ALL is put in again because Assign clears the whole table.
    std::vector<std::pair<std::string, int32_t>> entries{{"CHRID_ALL", kCharaIdAll}};
    for (int32_t i = 0; i < CharaDataTable::kRecordCount; ++i) {
        const CharaRecord& record = characters.records[i];
        // Record 127 is the shared effect files' "E0", no member of a team.
        if (i == CharaDataTable::kEffectRecord || record.filled == 0 || record.upperCode[0] == '\0')
            continue;
        // The value is the record's number, so skipped records leave gaps and do not shift later
        // ones. strnlen bounds the read for a code that fills its array with no terminator. If two
        // records share a code, the lower number stays.
        entries.emplace_back(std::string("CHRID_") + std::string(record.upperCode, strnlen(record.upperCode, sizeof record.upperCode)), i);
    }
    GetTables().maps[int32_t(RuleOptionTable::CharaId)].Assign(entries);
}

} // namespace Scene::AdvMenu
