/*
 * Turns short argument lists into JSON elements carrying the member names the reader asks for, so
 * that a test spells out only the values it is about. A test starts from EmptyFile() or
 * OneScenario(), adds or edits elements and hands the root to Load(), which writes the text into
 * the file buffer, builds the manager anew and reads it. Records refer to each other by plain key
 * strings, so the keys have to agree between the makers and OneScenario(). A refusal shows as a
 * change in the global fatal report count, and the stderr text of the last load is kept for the
 * test.
 */
#pragma once
// Small story data files written in the tests: every list present and empty, and makers of
// one element of each list with every member a string, which a test adds to the lists it
// needs. A made-up cast (records 0 to 9 "ASH" to "JADE" and record 125 "ZED") is loaded as
// the game tables, so "CHRID_" names resolve; the save record starts fresh and everything
// is put back at the end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/GameState/GameTablesFixture.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"
#include "TZSrc/Scene/AdvMenu/StoryDataManager.h"
#include "support/ReportFolder.h"

namespace story_test {

using nlohmann::json;

// A code's position becomes its record number in CastTablesJson(), so "BAY" resolves to 1 and
// "GALE" to 6. Reordering the names changes the ids the tests expect.
inline const std::vector<std::string>& Cast()
{
    static const std::vector<std::string> codes{"ASH", "BAY", "CEDAR", "DAWN", "ELM", "FIR", "GALE", "HAZE", "IVY", "JADE"};
    return codes;
}
constexpr int32_t kLastRecord = 125;   // "ZED"

// A file that lacks a list is refused, as the read tests show with "DidazCustomDataList", so a
// list the reader asks for has to be named here even when no test fills it.
inline const char* const kLists[] = {
    "ScenarioDataList",    "ChapterList",          "ChapterDataList",     "EnemyTeamDataList",
    "TeamMemberPatternList", "MemberHoldPatternList", "RewordItemList",    "RewordResourceList",
    "CustomGroupList",     "RunCustomDataList",    "BasketCustomDataList", "DodgeCustomDataList",
    "DidazCustomDataList", "CPULevelPatternList",  "ExtraTeamNameList"};

inline json EmptyFile()
{
    json root = json::object();
    for (const char* list : kLists)
        root[list] = json::array();
    return root;
}

// The record's own key and team name id are derived: list "A" gives "S_A", title "ST_Title" gives
// "ST_Title_Team". Image names carry no suffix because reading adds ".hip", and the two colours
// cover both spellings, with and without "0x".
inline json Scenario(const std::string& chapterList, const std::string& team, const std::string& title = "ST_Title")
{
    // A braced list made up only of pairs that begin with a string becomes a JSON object instead
    // of an array. The other makers rely on this too.
    return {{"ScenarioDataKey", "S_" + chapterList}, {"ChapterListKey", chapterList}, {"TeamMemberKey", team},
            {"TitleTextID", title}, {"TeamID", title + "_Team"}, {"TitleBGImage", "title_bg"},
            {"BannerBackImage", "banner_back"}, {"BannerImage", "banner"}, {"SelectImage", "select"},
            {"ScenarioIcon", "icon"}, {"SummaryBeltImage", "belt"}, {"ScenarioColor", "FF8000"},
            {"ScenarioBGColor", "0x102030"}};
}

// Up to seven chapter keys; the others are written empty.
inline json ChapterList(const std::string& key, const std::vector<std::string>& chapters, const std::string& chara = "")
{
    // An empty `chara` is read as kCharaIdAll, not as record 0.
    json l = {{"ChapterListKey", key}, {"RewordItemKey", "unused"}, {"RewordCharaID", chara}};
    // All seven members are written, because a missing one gets the file refused while an empty
    // one is merely skipped. Keys after the seventh are dropped without notice.
    for (size_t n = 0; n < 7; ++n)
        l["Chapter" + std::to_string(n + 1)] = n < chapters.size() ? chapters[n] : "";
    return l;
}

// A chapter whose texts carry its key: "<key>_Outline", "<key>_Movie", "<key>_Shot.hip".
inline json Chapter(const std::string& key, const std::string& team = "P_Own", const std::string& enemy = "E_One",
                    const std::string& group = "G_Run")
{
    // The keys fixed here ("H_Own", "I_Ticket" and the three "R_" ones) are those OneScenario()
    // adds records for, so a rename has to be made in both places.
    return {{"ChapterDataListKey", key}, {"TeamMemberPatternKey", team}, {"EnemyMemberDataKey", enemy},
            {"HoldPatternKey", "H_Own"}, {"ChapterTitleID", key + "_Title"}, {"OutlineTextID", key + "_Outline"},
            {"SportsConstantReward", "R_Constant"}, {"SportsFirstReward", "R_SportsFirst"},
            {"StoryFirstReward", "R_StoryFirst"}, {"RewordItemKey", "I_Ticket"}, {"CustomDataID", group},
            {"ScreenShotImage", key + "_Shot"}, {"ChapterMovie", key + "_Movie"}};
}

// Empty pattern keys leave their hold keys out, as the file may.
inline json Enemy(const std::string& key, const std::vector<std::string>& patterns, const std::vector<std::string>& holds,
                  const std::string& cpu = "CPU_Strong")
{
    json e = {{"EnemyMemberDataKey", key}, {"CPULevelPatternKey", cpu}};
    for (size_t n = 0; n < 3; ++n) {
        const std::string pattern = n < patterns.size() ? patterns[n] : "";
        e["TeamMemberPatternKey" + std::to_string(n + 1)] = pattern;
        // A pattern without a matching entry in `holds` still gets its hold key, as empty text, so
        // that the member is present when the reader asks for it.
        if (!pattern.empty())
            e["HoldPatternKey" + std::to_string(n + 1)] = n < holds.size() ? holds[n] : "";
    }
    return e;
}

// Members by "CHRID_" name without the prefix ("" an empty slot).
inline json Team(const std::string& key, const std::vector<std::string>& members, const std::string& name = "")
{
    // An empty `name` falls back to "<key>_Name", so a team with an empty name has to be made by
    // editing the result.
    json t = {{"TeamMemberDataKey", key}, {"TeamName", name.empty() ? key + "_Name" : name}};
    for (size_t n = 0; n < 5; ++n)
        t["Member" + std::to_string(n + 1)] = n < members.size() && !members[n].empty() ? "CHRID_" + members[n] : "";
    return t;
}

inline json Hold(const std::string& key, const std::vector<std::string>& slots)
{
    // The order ties a slot list to the record: entry n goes to the n-th member here and is
    // expected back in slots[n], "Eater" being slots[4].
    const char* names[5] = {"Game1_Main", "Game2_Main", "Game3_Main", "Game4_Main", "Eater"};
    json h = {{"MemberHoldPatternKey", key}};
    for (size_t n = 0; n < 5; ++n)
        h[names[n]] = n < slots.size() ? slots[n] : "";
    return h;
}

inline json Item(const std::string& key, const std::string& id, const std::string& amount)
{
    return {{"RewordItemKey", key}, {"ItemID", id}, {"ItemAmount", amount}};
}

// The amounts are passed as text because a JSON number in "TP" is refused as no string.
inline json Resource(const std::string& key, const std::string& tp, const std::string& follower)
{
    return {{"RewordResourceKey", key}, {"TP", tp}, {"Follower", follower}};
}

// Only the given "CustomDataN" members exist. One is enough for a single sport; for any other
// group name the reader takes four, and the test has to add the rest.
inline json Group(const std::string& key, const std::string& sports, const std::vector<std::string>& data)
{
    json g = {{"CustomGroupKey", key}, {"SportsGroup", sports}};
    for (size_t n = 0; n < data.size(); ++n)
        g["CustomData" + std::to_string(n + 1)] = data[n];
    return g;
}

// "StagePattern" is inverted on reading, so the default "True" becomes 0 and "False" becomes 1.
inline json Run(const std::string& key, const std::string& lap = "GAME_RUN_RAP_3", const std::string& stage = "True")
{
    return {{"RunCustomDataKey", key}, {"Rap", lap},           {"Speed", "GAME_RUN_SPEED_150CC"},
            {"IsEnableItem", "True"}, {"IsEnableCoin", "False"}, {"StagePattern", stage}};
}

// "StagePattern" holds a stage name here, where the other three sports have "True" or "False".
inline json Basket(const std::string& key)
{
    return {{"BasketCustomDataKey", key},        {"LimitTime", "GAME_TIME_LIMIT_3MIN"},
            {"LimitScore", "GAME_BASKET_SCORE_500"}, {"IsEnableChanceBall", "True"},
            {"IsEnableSpecialBall", "False"},    {"IsEnableGimmick", "True"},
            {"StagePattern", "GAME_STAGE_PRACTICE_2"}};
}

inline json Dodge(const std::string& key)
{
    // The two pop timings differ, EVERY reading as 1 and LAST as 0, so swapping them on reading
    // would show.
    return {{"DodgeCustomDataKey", key},          {"LimitTime", "GAME_TIME_LIMIT_2MIN"},
            {"Round", "GAME_DODGE_ROUND_3"},      {"DoubleBallPopTiming", "GAME_DODGE_EVERY"},
            {"GimmickBallPopTiming", "GAME_DODGE_LAST"}, {"Damage", "GAME_DODGE_DAMAGE_ONEPUN"},
            {"StagePattern", "False"}};
}

inline json Didaz(const std::string& key)
{
    return {{"DidazCustomDataKey", key},           {"LimitTime", "GAME_TIME_LIMIT_10MIN"},
            {"DishLimit", "GAME_DIDAZ_DISH_LIMIT_99"}, {"FoodVolume", "GAME_DIDAZ_FOOD_VOLUME_LARGE"},
            {"Speed", "GAME_DIDAZ_SPEED_HUNGRY"},  {"StagePattern", "True"}};
}

inline json Cpu(const std::string& key, const std::string& level)
{
    return {{"CPULevelPatternKey", key}, {"CPULevel", level}};
}

inline json Extra(const std::string& key, const std::string& chara, const std::string& name)
{
    return {{"ExtraTeamNameKey", key}, {"CharaID", "CHRID_" + chara}, {"TeamNameID", name}};
}

// One scenario "A" of the given chapters (keys of the chapter table), each a race against
// one team, with every record they name.
inline json OneScenario(const std::vector<std::string>& chapters)
{
    json root = EmptyFile();
    root["ScenarioDataList"].push_back(Scenario("A", "P_Own"));
    root["ChapterList"].push_back(ChapterList("A", chapters));
    // The chapters differ only by key; team, enemy, rewards and group are the defaults of
    // Chapter(), which is why one record of each kind below serves them all.
    for (const std::string& key : chapters)
        root["ChapterDataList"].push_back(Chapter(key));
    root["EnemyTeamDataList"].push_back(Enemy("E_One", {"P_Rival"}, {"H_Rival"}));
    root["TeamMemberPatternList"].push_back(Team("P_Own", {"ASH", "BAY", "CEDAR", "DAWN", "ELM"}));
    root["TeamMemberPatternList"].push_back(Team("P_Rival", {"FIR", "GALE", "HAZE", "IVY", "JADE"}));
    root["MemberHoldPatternList"].push_back(Hold("H_Own", {"Member1", "Member2", "Member3", "Member4", "Member5"}));
    root["MemberHoldPatternList"].push_back(Hold("H_Rival", {"Member5", "Random", "Member2", "Member1", "Member3"}));
    root["RewordItemList"].push_back(Item("I_Ticket", "ScoutTicket", "3"));
    // The order counts: the read tests expect "R_StoryFirst" with 700 and 70 at index 2.
    root["RewordResourceList"].push_back(Resource("R_Constant", "100", "30"));
    root["RewordResourceList"].push_back(Resource("R_SportsFirst", "500", "50"));
    root["RewordResourceList"].push_back(Resource("R_StoryFirst", "700", "70"));
    root["CustomGroupList"].push_back(Group("G_Run", "Story_GameSelect_Run", {"C_Run"}));
    root["RunCustomDataList"].push_back(Run("C_Run"));
    root["CPULevelPatternList"].push_back(Cpu("CPU_Strong", "CPU_LEVEL_STRONG"));
    return root;
}

inline std::string CastTablesJson()
{
    // Starts from the shared tables and replaces only the two character entries; whatever else
    // they hold is passed on unchanged.
    json tables = json::parse(save_test::GameTablesJson());
    json rows = json::array();
    json selectable = json::array();
    auto add = [&](int32_t record, const std::string& upper) {
        std::string lower = upper;
        // The shift works for the letters A to Z only, so a cast name must not hold digits or
        // underscores.
        for (char& c : lower)
            c = char(c - 'A' + 'a');
        rows.push_back({{"record", record}, {"code", lower}, {"upper_code", upper}, {"colour", "FF808080"}});
        selectable.push_back(record);
    };
    for (size_t i = 0; i < Cast().size(); ++i)
        add(int32_t(i), Cast()[i]);
    add(kLastRecord, "ZED");
    tables["characters"] = rows;
    tables["selectable"] = selectable;
    return tables.dump();
}

class StoryDataFixture : public ::testing::Test {
protected:
    // The cast has to be loaded before a test calls Load(), or its names would not resolve. If the
    // assertion fails, googletest skips the test body but still runs TearDown().
    void SetUp() override
    {
        const std::string tables = CastTablesJson();
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        CSaveDataManager::GetInstance()->ResetManagerForTests();
    }

    void TearDown() override
    {
        manager.Destroy();
        FileBufferTable::GetInstance().Free(Scene::AdvMenu::kStoryDataSlot);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GetCharaDataTable()->ResetToBuiltIn();
        // The id table is built from the character table, so this has to follow the reset; the
        // other way round it would keep the made-up cast for later tests.
        Scene::AdvMenu::RebuildCharacterIdTable(*GetCharaDataTable());
    }

    // The text into slot 2912 and a fresh manager loaded from it; false when refused.
    bool Load(const std::string& text)
    {
        FileBufferTable& files = FileBufferTable::GetInstance();
        files.Alloc(Scene::AdvMenu::kStoryDataSlot, int32_t(text.size()));
        // With no text there is nothing to copy, and the buffer pointer of an empty slot is not
        // touched.
        if (!text.empty())
            std::copy(text.begin(), text.end(), files.GetBuffer(Scene::AdvMenu::kStoryDataSlot));
        manager.Destroy();
        manager.Create();
        // The count is global and may already be above zero, so only its change tells whether this
        // load was refused.
        const int fatal = QX_FatalReportCount();
        testing::internal::CaptureStderr();
        manager.Load();
        stderrText = testing::internal::GetCapturedStderr();
        return QX_FatalReportCount() == fatal;
    }
    bool Load(const json& root) { return Load(root.dump()); }

    // Valid only while a store exists: after manager.Destroy() the pointer is null. Load() goes
    // through Destroy(), so take the reference afresh after each load.
    Scene::AdvMenu::StoryDataStore& Store() { return *manager.GetStore(); }
    // Stage marks of the save record: bit 0 cleared the story, bit 1 the competition too.
    static void Clear(int32_t chapterId, int32_t level)
    {
        // Level 2 sets bits 0 and 1, level 1 only bit 0, level 0 nothing. No mark is taken away,
        // so a lower level later has no effect.
        for (int32_t bit = 0; bit < level; ++bit)
            CSaveDataManager::GetInstance()->SetStageMark(chapterId, bit);
    }

    // Declared before the manager, so it is built first and destroyed last, and still exists while
    // the manager goes.
    test_support::ReportFolder reports;
    Scene::AdvMenu::StoryDataManager manager;
    std::string stderrText;
};

} // namespace story_test
