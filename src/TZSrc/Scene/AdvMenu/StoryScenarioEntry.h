#pragma once
// The story menu's table: one entry per scenario of the story data (file order, the
// prologue last), and inside it one record per chapter the save record has unlocked. A
// chapter record holds everything its match needs: its texts, the player's team and up to
// three enemy teams with the member each team fields in each game, their team names, the
// computer players' level, the rewards (the match reward already scaled to the number of
// teams and the level) and the rule words of each game. Teams are numbered 0 (the
// player's) and 1 to 3 (the enemy teams in the order their keys are written); every field
// of an absent team is 0 and its name empty. Built by StoryDataStore::BuildScenarioEntries.
#include <cstdint>
#include <string>
#include <vector>

namespace Scene::AdvMenu {

constexpr int32_t kStoryTeamMembers = 5;
constexpr int32_t kStoryTeams = 4;             // the player's and three enemy teams
constexpr int32_t kStoryEnemyTeams = 3;
constexpr int32_t kStoryExtraEnemyMembers = 12;
constexpr int32_t kStoryGames = 4;
constexpr int32_t kStoryRuleWords = 10;
constexpr int32_t kStoryChaptersPerScenario = 7;
constexpr int32_t kStoryExtraTeamNames = 5;

// A team name that one character brings to a chapter.
struct ExtraTeamNameEntry {
    int32_t team = 0;   // 0 to 3
    int32_t slot = 0;   // the member's index within its team, 0 to 4
    std::string teamNameId;
};

struct StoryChapterRecord {
    std::string outlineTextId;
    std::string chapterTitleId;
    std::string sportsGroup;
    int32_t ownMemberCount = 0;
    int32_t enemyTeamCount = 0;   // 1 to 3
    int32_t clearLevel = 0;       // 0 to 2
    int32_t chapterNumber = 0;    // from 1
    int32_t gameType = 0;         // 1 to 4
    int32_t allEvents = 0;
    int32_t ownMembers[kStoryTeamMembers] = {};
    // One enemy team: its five members. Several: the first member of each, then 0.
    int32_t enemyMembers[kStoryTeamMembers] = {};
    // Several enemy teams: the further members (up to each team's count) of team 1, 2 and
    // 3, packed; 0 after.
    int32_t extraEnemyMembers[kStoryExtraEnemyMembers] = {};
    int32_t enemyMemberCounts[kStoryEnemyTeams] = {};
    // Which member slots of each team's pattern were empty (their id reads 0, which is
    // also character record 0's): the match set-up fields nobody there.
    bool emptyMembers[kStoryTeams][kStoryTeamMembers] = {};
    int32_t chapterId = 0;   // 0 to 27
    int32_t holdSlots[kStoryTeams][kStoryGames] = {};   // "Game1_Main" to "Game4_Main"
    int32_t eaterSlots[kStoryTeams] = {};
    int32_t mainSlots[kStoryTeams] = {};   // game 1's slot, game 3's for an all-events match
    int32_t constantTp = 0;
    int32_t constantFollower = 0;
    int32_t sportsFirstTp = 0;
    int32_t sportsFirstFollower = 0;
    int32_t storyFirstTp = 0;
    int32_t storyFirstFollower = 0;
    int32_t scoutTicketReward = 0;
    int32_t rewordItemAmount = 0;
    uint8_t cpuLevel = 0;
    int32_t customRules[kStoryGames][kStoryRuleWords] = {};
    std::string teamNames[kStoryTeams];
    std::vector<ExtraTeamNameEntry> extraTeamNames;   // at most five
};

struct StoryScenarioEntry {
    std::string screenShotImage;
    std::string outlineTextId;
    int32_t chapterCount = 0;
    // 0 while a chapter is locked, else the lowest clear level of its chapters; 3 when the
    // chapter list is empty.
    int32_t progress = 0;
    std::string titleBgImage;
    std::string bannerBackImage;
    std::string bannerImage;
    std::string selectImage;
    std::string titleTextId;
    std::string teamId;
    std::string scenarioIcon;
    std::string chapterMovie;
    std::string summaryBeltImage;
    int32_t scenarioColor = 0;
    int32_t scenarioBgColor = 0;
    std::vector<StoryChapterRecord> chapters;
    int32_t teamMembers[kStoryTeamMembers] = {};
    int32_t rewordCharaId = 0;
};

} // namespace Scene::AdvMenu
