#pragma once
// The story data: the scenarios, chapters, teams, rewards and per-chapter match rules of
// the story mode, read from "adv/ui/advmenu/advmenu_storydata.json", which the story menu
// loads into file buffer slot 2912.
//
// The file is one JSON object of fifteen lists (any order); each list is an array of
// objects, null reading as an empty list. Every value is a JSON string, numbers and flags
// included; option values, character ids, CPU levels and chapter ids are names of the rule
// option tables (RuleOptionMap.h). An element whose key member is empty ends its list. The
// four custom data lists fill one list (race, basketball, dodgeball, eating race), so a
// custom data key is found across all four sports. Keys need not be unique: a lookup takes
// the first record in list order. docs/story.md lists the members of each list.
//
// The file is outside input, read once at this boundary: anything but the file's shape
// (no JSON, no root object, a list missing or of another kind, an element that is no
// object, a member missing or no string, a hex colour without digits or beyond 7FFFFFFF) is
// refused whole with one fatal report naming the file, the list, the element's position
// and the member, and nothing of it is kept. A name that its table does not hold reads as 0
// and is written once per load, with its list and member, to the report log.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Scene/AdvMenu/StoryScenarioEntry.h"

namespace Scene::AdvMenu {

constexpr uint32_t kStoryDataSlot = 2912;
constexpr const char* kStoryDataPath = "adv/ui/advmenu/advmenu_storydata.json";
// The chapter list key and scenario key of the prologue.
constexpr const char* kPrologueKey = "Chapter_Prologue";

struct ScenarioData {
    std::string chapterListKey;   // the record's key
    std::string teamMemberKey;
    std::string titleTextId;
    std::string teamId;
    std::string titleBgImage;     // images: the written name + ".hip"
    std::string bannerBackImage;
    std::string bannerImage;
    std::string selectImage;
    std::string scenarioIcon;
    std::string summaryBeltImage;
    int32_t scenarioColor = 0;
    int32_t scenarioBgColor = 0;
};

struct ChapterListData {
    std::string key;
    std::vector<std::string> chapterKeys;   // the non-empty ones of "Chapter1" to "Chapter7"
    int32_t count = 0;
    std::string rewordItemKey;
    int32_t rewordCharaId = 0;   // 128 when empty
};

struct ChapterData {
    std::string key;
    std::string teamMemberPatternKey;
    std::string enemyMemberDataKey;
    std::string holdPatternKey;
    std::string chapterTitleId;
    std::string outlineTextId;
    std::string sportsConstantReward;
    std::string sportsFirstReward;
    std::string storyFirstReward;
    std::string rewordItemKey;
    std::string customDataId;
    std::string screenShotImage;
    std::string chapterMovie;
};

struct EnemyTeamData {
    std::string key;
    std::vector<std::string> patternKeys;   // the non-empty ones, in order
    std::vector<std::string> holdKeys;      // parallel to patternKeys, empty or not
    int32_t count = 0;
    std::string cpuLevelPatternKey;
};

struct TeamMemberPattern {
    std::string key;
    int32_t members[kStoryTeamMembers] = {};   // 0 where the member was empty
    bool emptyMembers[kStoryTeamMembers] = {};
    int32_t count = 0;                         // non-empty members
    std::string teamName;
};

// Slots: which member (0 to 4) plays game 1 to 4 and the eating race; 10 a random
// member, -1 not set.
struct MemberHoldPattern {
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kSlotRandom = 10;
    static constexpr int32_t kSlotEater = 4;
    std::string key;
    int32_t slots[kSlotCount] = {-1, -1, -1, -1, -1};
    void Reset();
};

struct RewordItemData {
    std::string key;
    std::string itemId;
    int32_t itemAmount = 0;
};

struct RewordResourceData {
    std::string key;
    int32_t tp = 0;
    int32_t follower = 0;
};

struct CustomGroupData {
    std::string key;
    std::string sportsGroup;   // "LM_EventSelect_All" for anything but the four sports
    int32_t allEvents = 0;
    int32_t gameType = 0;
    std::string customDataKeys[kStoryGames];
};

struct SportCustomData {
    std::string key;
    int32_t words[kStoryRuleWords] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

struct CPULevelPattern {
    std::string key;
    uint8_t cpuLevel = 0;
};

struct ExtraTeamNameData {
    std::string key;
    int32_t charaId = 0;
    std::string teamNameId;
};

// The first record of the list whose key equals the text (whole, case-sensitive), or null.
template <class T>
const T* FindByKey(const std::vector<std::unique_ptr<T>>& list, const std::string& key)
{
    for (const auto& record : list)
        if (record->key == key)
            return record.get();
    return nullptr;
}

class StoryDataStore {
public:
    StoryDataStore();
    ~StoryDataStore();
    StoryDataStore(const StoryDataStore&) = delete;
    StoryDataStore& operator=(const StoryDataStore&) = delete;

    // Reads file buffer slot 2912 with its loaded size. True when the file was read whole;
    // false after the fatal report, the lists as they were.
    bool ReadStoryData();
    // The same on bytes in hand; `name` names them in the reports.
    bool ReadStoryData(const void* bytes, size_t size, const char* name);
    // Appends the scenario entries built from the lists and the save record's progress.
    void BuildScenarioEntries();
    // Releases every entry, record and the blank hold pattern; the store can load again.
    void Clear();
    // An owned blank hold pattern (empty key, slots -1), used wherever a hold pattern key
    // names no record.
    void InstallBlankHoldPattern();

    const ChapterData* FindChapterData(const std::string& key) const;
    const ChapterListData* FindChapterList(const std::string& key) const;
    // "Member1" to "Member5" give 0 to 4, "Random" 10, anything else -1.
    static int32_t ParseHoldSlot(const std::string& text);

    std::vector<std::unique_ptr<StoryScenarioEntry>> entries;
    std::vector<std::unique_ptr<ScenarioData>> scenarios;
    std::vector<std::unique_ptr<ChapterListData>> chapterLists;
    std::vector<std::unique_ptr<ChapterData>> chapterData;
    std::vector<std::unique_ptr<EnemyTeamData>> enemyTeams;
    std::vector<std::unique_ptr<MemberHoldPattern>> holdPatterns;
    std::vector<std::unique_ptr<TeamMemberPattern>> teamPatterns;
    std::vector<std::unique_ptr<RewordItemData>> rewordItems;
    std::vector<std::unique_ptr<RewordResourceData>> rewordResources;
    std::vector<std::unique_ptr<CustomGroupData>> customGroups;
    std::vector<std::unique_ptr<SportCustomData>> customData;   // all four sports
    std::vector<std::unique_ptr<CPULevelPattern>> cpuLevels;
    std::vector<std::unique_ptr<ExtraTeamNameData>> extraTeamNames;
    std::unique_ptr<MemberHoldPattern> blankHoldPattern;

private:
    class Reader;
    class Builder;
    // What the last read was given, for the builder's reports.
    std::string m_sourceName = kStoryDataPath;
};

} // namespace Scene::AdvMenu
