// The story menu's table built from the story data and the save record's progress.
#include <algorithm>
#include <iterator>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"
#include "TZSrc/Scene/AdvMenu/StoryDataStore.h"
#include "TZSrc/UI/Reward/RewardFormulas.h"

namespace Scene::AdvMenu {

namespace {

// The record keeps the low 32 bits of the scaled amount.
int32_t Scaled(int32_t teams, uint8_t cpuLevel, int32_t amount)
{
    const int64_t scaled = Common::UI::ComputeStoryReward(uint32_t(teams), cpuLevel, amount);
    // Going through the unsigned types drops the high bits on purpose: a scaled amount of
    // 4294967301 is kept as 5.
    return int32_t(uint32_t(uint64_t(scaled)));
}

constexpr const char* kScoutTicket = "ScoutTicket";
// Used only when the enemy data's level key names no record; a record that holds level 0 keeps its
// 0.
constexpr uint8_t kCpuLevelWithoutPattern = 1;

} // namespace

// Turns the store's lists into entries. It only reads the lists and appends to `entries`, so
// pointers to records stay good for the whole build.
class StoryDataStore::Builder {
public:
    explicit Builder(StoryDataStore& store) : m_store(store)
    {
        m_blank.Reset();
    }

    // Entries follow the order of the scenario list, except that the prologue goes last: A,
    // prologue, B gives A, B, prologue. Nothing already in `entries` is removed, so building twice
    // without Clear() doubles them.
    void Build()
    {
        if (m_store.scenarios.empty())
            return;
        const ScenarioData* prologue = nullptr;
        for (const auto& scenario : m_store.scenarios) {
            if (scenario->chapterListKey == kPrologueKey) {
                prologue = scenario.get();   // a later one replaces it
                continue;
            }
            m_store.entries.push_back(BuildScenario(*scenario));
        }
        if (prologue != nullptr)
            m_store.entries.push_back(BuildPrologue(*prologue));
    }

private:
    // Walks the chapters in list order and stops at the first one that is locked or cannot be
    // built. Progress is the lowest clear level met, or 0 when the walk stopped early: levels 3,
    // 2, 3 give 2, while levels 3, 2 followed by a locked chapter give 0 and two chapter records.
    std::unique_ptr<StoryScenarioEntry> BuildScenario(const ScenarioData& s)
    {
        auto entry = NewEntry(s);
        // The highest progress there is, as the loop only lowers it. It stays 3 when there is no
        // chapter to walk.
        entry->progress = 3;
        const ChapterListData* list = m_store.FindChapterList(s.chapterListKey);
        if (list == nullptr)
            Report("scenario \"" + s.titleTextId + "\": chapter list \"" + s.chapterListKey +
                   "\" is not in the file; the scenario has no chapters");
        const ChapterData* first = nullptr;
        const ChapterData* last = nullptr;
        const CSaveDataManager* save = CSaveDataManager::GetInstance();
        for (size_t n = 0; list != nullptr && n < list->chapterKeys.size(); ++n) {
            const std::string& key = list->chapterKeys[n];
            int32_t chapterId = 0;
            // The result of Find is not looked at; starting from 0 gives the id a defined value
            // should Find write none.
            GetRuleOptionTable(RuleOptionTable::StoryChapter).Find(key, &chapterId);
            // Chapters behind the first locked one are not looked at, even if the save record has
            // them open.
            if (!save->IsStageOpen(chapterId)) {
                entry->progress = 0;
                break;
            }
            const int32_t clearLevel = save->CountStageMarks(chapterId);
            entry->progress = std::min(entry->progress, clearLevel);
            StoryChapterRecord record;
            // The record is local until it is appended, so a chapter that fails leaves nothing in
            // the entry.
            const ChapterData* data = BuildChapter(key, record);
            // A chapter whose references lead nowhere cannot be played: the list ends
            // before it, as it does before a locked one.
            if (data == nullptr) {
                entry->progress = 0;
                break;
            }
            record.chapterId = chapterId;
            record.clearLevel = clearLevel;
            // Counts the non-empty keys, not the member names: with only "Chapter1" and "Chapter3"
            // filled, the second is number 2.
            record.chapterNumber = int32_t(n) + 1;
            entry->chapters.push_back(std::move(record));
            if (first == nullptr)
                first = data;
            last = data;
        }
        // With every chapter walked and cleared at least once, the texts are those of the first
        // chapter; otherwise they are those of the last one kept. Clear levels 2 and 0 give
        // progress 0, so the second chapter's outline is shown. Both pointers are null when the
        // first chapter is already locked, and the texts are then left alone.
        const ChapterData* shown = entry->progress != 0 ? first : last;
        if (shown != nullptr) {
            entry->outlineTextId = shown->outlineTextId;
            entry->chapterMovie = shown->chapterMovie;
        }
        // A scenario without a chapter record shows no picture.
        if (last != nullptr)
            entry->screenShotImage = last->screenShotImage;
        // Counts the records kept, which can be fewer than the keys in the chapter list.
        entry->chapterCount = int32_t(entry->chapters.size());
        const TeamMemberPattern* team = FindByKey(m_store.teamPatterns, s.teamMemberKey);
        if (team != nullptr)
            std::copy(team->members, team->members + kStoryTeamMembers, entry->teamMembers);
        else
            std::fill(entry->teamMembers, entry->teamMembers + kStoryTeamMembers, kCharaIdAll);
        if (team == nullptr)
            Report("scenario \"" + s.titleTextId + "\": team pattern \"" + s.teamMemberKey +
                   "\" is not in the file; the scenario shows no team");
        entry->rewordCharaId = list != nullptr ? list->rewordCharaId : kCharaIdAll;
        return entry;
    }

    // Takes its texts straight from the first chapter's data, without asking the save record or
    // going through BuildChapter. A missing list or chapter costs only the texts; the entry is
    // still made.
    std::unique_ptr<StoryScenarioEntry> BuildPrologue(const ScenarioData& s)
    {
        auto entry = NewEntry(s);
        const ChapterListData* list = m_store.FindChapterList(kPrologueKey);
        const ChapterData* chapter = nullptr;
        if (list == nullptr || list->chapterKeys.empty())
            Report(std::string("the prologue's chapter list \"") + kPrologueKey +
                   "\" is not in the file or names no chapter; the prologue shows no texts");
        else if ((chapter = m_store.FindChapterData(list->chapterKeys[0])) == nullptr)
            Report("the prologue's chapter \"" + list->chapterKeys[0] +
                   "\" has no chapter data; the prologue shows no texts");
        if (chapter != nullptr) {
            entry->outlineTextId = chapter->outlineTextId;
            entry->screenShotImage = chapter->screenShotImage;
            entry->chapterMovie = chapter->chapterMovie;
        }
        // Fixed values: no chapter record is appended here, so for this entry chapterCount does
        // not give the size of `chapters`.
        entry->chapterCount = 1;
        entry->progress = 2;
        std::fill(entry->teamMembers, entry->teamMembers + kStoryTeamMembers, kCharaIdAll);
        entry->rewordCharaId = kCharaIdAll;
        return entry;
    }

    // Copies what both kinds of entry take unchanged from the scenario; chapters, progress, team
    // and reward character are left to the caller.
    static std::unique_ptr<StoryScenarioEntry> NewEntry(const ScenarioData& s)
    {
        auto entry = std::make_unique<StoryScenarioEntry>();
        entry->titleBgImage = s.titleBgImage;
        entry->bannerBackImage = s.bannerBackImage;
        entry->bannerImage = s.bannerImage;
        entry->selectImage = s.selectImage;
        entry->titleTextId = s.titleTextId;
        entry->teamId = s.teamId;
        entry->scenarioIcon = s.scenarioIcon;
        entry->summaryBeltImage = s.summaryBeltImage;
        entry->scenarioColor = s.scenarioColor;
        entry->scenarioBgColor = s.scenarioBgColor;
        return entry;
    }

    // Fills the record from the chapter's data; null (after one report) when a reference
    // that the chapter cannot do without names no record.
    const ChapterData* BuildChapter(const std::string& key, StoryChapterRecord& r)
    {
        // All references the chapter depends on are resolved before the first write to `r`, so a
        // null return leaves the record untouched. Keep new required lookups above that point.
        const ChapterData* d = m_store.FindChapterData(key);
        if (d == nullptr)
            return Missing(key, "chapter data", key);
        const TeamMemberPattern* own = FindByKey(m_store.teamPatterns, d->teamMemberPatternKey);
        if (own == nullptr)
            return Missing(key, "team pattern", d->teamMemberPatternKey);
        const EnemyTeamData* enemy = FindByKey(m_store.enemyTeams, d->enemyMemberDataKey);
        if (enemy == nullptr)
            return Missing(key, "enemy data", d->enemyMemberDataKey);
        if (enemy->count == 0) {
            Report("chapter \"" + key + "\": enemy data \"" + enemy->key +
                   "\" names no team; its scenario's chapters end before it");
            return nullptr;
        }
        // Indexed up to enemy->count, which must therefore exceed neither kStoryEnemyTeams nor the
        // number of pattern keys.
        const TeamMemberPattern* enemyTeams[kStoryEnemyTeams] = {};
        for (int32_t t = 0; t < enemy->count; ++t)
            if ((enemyTeams[t] = FindByKey(m_store.teamPatterns, enemy->patternKeys[size_t(t)])) == nullptr)
                return Missing(key, "enemy team pattern", enemy->patternKeys[size_t(t)]);
        // The match's reward each time, the match's first time and the story's first time.
        const std::string* rewardKeys[] = {&d->sportsConstantReward, &d->sportsFirstReward, &d->storyFirstReward};
        // Parallel to rewardKeys; the fixed indices 0, 1 and 2 used further down depend on that
        // order.
        const RewordResourceData* rewards[std::size(rewardKeys)] = {};
        for (size_t n = 0; n < std::size(rewardKeys); ++n)
            if ((rewards[n] = FindByKey(m_store.rewordResources, *rewardKeys[n])) == nullptr)
                return Missing(key, "reward", *rewardKeys[n]);
        const RewordResourceData& constant = *rewards[0];
        const CustomGroupData* group = FindByKey(m_store.customGroups, d->customDataId);
        if (group == nullptr)
            return Missing(key, "custom group", d->customDataId);

        // The name list is shared by all chapters, so it has to be emptied before the first
        // MatchExtraName call, or names of the previous chapter would carry over.
        m_names.clear();
        r.outlineTextId = d->outlineTextId;
        r.chapterTitleId = d->chapterTitleId;
        r.sportsGroup = group->sportsGroup;
        r.gameType = group->gameType;
        r.allEvents = group->allEvents;

        // The player's team.
        std::copy(own->members, own->members + kStoryTeamMembers, r.ownMembers);
        // In the arrays kept per team, index 0 is the player's team and enemy team t stands at t +
        // 1.
        std::copy(own->emptyMembers, own->emptyMembers + kStoryTeamMembers, r.emptyMembers[0]);
        r.ownMemberCount = own->count;
        r.teamNames[0] = own->teamName;
        for (int32_t slot = 0; slot < kStoryTeamMembers; ++slot)
            MatchExtraName(key, *own, 0, slot);
        SetHold(r, 0, d->holdPatternKey);

        // The enemy teams.
        r.enemyTeamCount = enemy->count;
        int32_t extra = 0;
        for (int32_t t = 0; t < enemy->count; ++t) {
            const TeamMemberPattern& p = *enemyTeams[t];
            const int32_t team = t + 1;
            // The enemy-only arrays are indexed by t, without the shift by one.
            r.enemyMemberCounts[t] = p.count;
            r.teamNames[team] = p.teamName;
            std::copy(p.emptyMembers, p.emptyMembers + kStoryTeamMembers, r.emptyMembers[team]);
            // The layout of enemyMembers depends on the number of enemy teams. A single team fills
            // it slot by slot, empty slots included. With two teams of A, empty, B and C, D it
            // holds A, C, and the packed list holds B, D.
            if (enemy->count == 1) {
                std::copy(p.members, p.members + kStoryTeamMembers, r.enemyMembers);
                for (int32_t slot = 0; slot < kStoryTeamMembers; ++slot)
                    MatchExtraName(key, p, team, slot);
            } else {
                // The team's non-empty members, in order: the first stands in enemyMembers,
                // the others (count - 1 of them) in the packed list.
                int32_t taken = 0;
                for (int32_t slot = 0; slot < kStoryTeamMembers && taken < p.count; ++slot) {
                    if (p.emptyMembers[slot])
                        continue;
                    // `extra` runs on across the teams, so the packed list has one limit for all
                    // of them. Once it is full, the rest of this team is left out and brings no
                    // team names, but a later team still gets its first member stored.
                    if (taken == 0)
                        r.enemyMembers[t] = p.members[slot];
                    else if (extra < kStoryExtraEnemyMembers)
                        r.extraEnemyMembers[extra++] = p.members[slot];
                    else
                        break;
                    ++taken;
                    MatchExtraName(key, p, team, slot);
                }
            }
            SetHold(r, team, enemy->holdKeys[size_t(t)]);
        }
        for (int32_t team = 0; team < kStoryTeams; ++team)
            r.mainSlots[team] = r.holdSlots[team][r.allEvents != 0 ? 2 : 0];

        // Rewards: the match reward scales with the teams and the computer players' level.
        const CPULevelPattern* level = FindByKey(m_store.cpuLevels, enemy->cpuLevelPatternKey);
        r.cpuLevel = level != nullptr ? level->cpuLevel : kCpuLevelWithoutPattern;
        // The player's team counts too: three enemy teams scale the reward for four.
        r.constantTp = Scaled(r.enemyTeamCount + 1, r.cpuLevel, constant.tp);
        r.constantFollower = Scaled(r.enemyTeamCount + 1, r.cpuLevel, constant.follower);
        // The two first-time rewards are taken unscaled.
        r.sportsFirstTp = rewards[1]->tp;
        r.sportsFirstFollower = rewards[1]->follower;
        r.storyFirstTp = rewards[2]->tp;
        r.storyFirstFollower = rewards[2]->follower;
        // The item is optional: without a record the chapter is still built, nothing is reported,
        // and both fields keep their initial values.
        if (const RewordItemData* item = FindByKey(m_store.rewordItems, d->rewordItemKey)) {
            r.scoutTicketReward = item->itemId == kScoutTicket ? 1 : 0;
            r.rewordItemAmount = item->itemAmount;
        }

        // The rule words of each game, up to the first key that names no custom data.
        for (int32_t game = 0; game < kStoryGames; ++game) {
            const std::string& rules = group->customDataKeys[game];
            const SportCustomData* data = rules.empty() ? nullptr : FindByKey(m_store.customData, rules);
            // An empty or unknown key ends the loop silently, so with game 2 empty the keys of
            // games 3 and 4 are not read, and their rules keep their initial values.
            if (data == nullptr)
                break;
            std::copy(data->words, data->words + kStoryRuleWords, r.customRules[game]);
        }
        r.extraTeamNames = m_names;
        return d;
    }

    // Splits the pattern: the first kStoryGames slots go to the games, the eater's slot to an
    // array of its own. An unknown key is not reported.
    void SetHold(StoryChapterRecord& r, int32_t team, const std::string& key)
    {
        const MemberHoldPattern* hold = FindByKey(m_store.holdPatterns, key);
        // The builder's own blank stands in when the store has none installed, so building does
        // not depend on InstallBlankHoldPattern() having run.
        if (hold == nullptr)
            hold = m_store.blankHoldPattern ? m_store.blankHoldPattern.get() : &m_blank;
        std::copy(hold->slots, hold->slots + kStoryGames, r.holdSlots[team]);
        r.eaterSlots[team] = hold->slots[MemberHoldPattern::kSlotEater];
    }

    // A member that brings a team name of its own; an empty slot brings none.
    void MatchExtraName(const std::string& chapter, const TeamMemberPattern& pattern, int32_t team, int32_t slot)
    {
        // An empty slot holds id 0, which would otherwise match a name record whose character id
        // also reads as 0.
        if (pattern.emptyMembers[slot])
            return;
        for (const auto& name : m_store.extraTeamNames) {
            // The first record for the character decides; later ones are not tried, even when the
            // name found no room.
            if (name->charaId != pattern.members[slot])
                continue;
            if (int32_t(m_names.size()) < kStoryExtraTeamNames)
                m_names.push_back({team, slot, name->teamNameId});
            else
                Report("chapter \"" + chapter + "\": team " + std::to_string(team) + " member " +
                       std::to_string(slot + 1) + " brings team name \"" + name->teamNameId +
                       "\" beyond the five a chapter keeps; it is left out");
            return;
        }
    }

    // Returns null as a chapter pointer, so that BuildChapter can report and leave in one
    // statement.
    const ChapterData* Missing(const std::string& chapter, const char* what, const std::string& key)
    {
        Report("chapter \"" + chapter + "\": " + what + " \"" + key +
               "\" is not in the file; its scenario's chapters end before it");
        return nullptr;
    }

    void Report(const std::string& what)
    {
        // The text holds keys from the file, so it is passed as an argument; a percent sign in a
        // key is then not read as a format.
        ReportContinueError("Story data \"%s\": %s", m_store.m_sourceName.c_str(), what.c_str());
    }

    StoryDataStore& m_store;
    MemberHoldPattern m_blank;
    // Collected by MatchExtraName while a chapter is built, then copied into its record.
    std::vector<ExtraTeamNameEntry> m_names;
};

void StoryDataStore::BuildScenarioEntries()
{
    // The builder lives for this one call; the entries it appended belong to the store.
    Builder(*this).Build();
}

} // namespace Scene::AdvMenu
