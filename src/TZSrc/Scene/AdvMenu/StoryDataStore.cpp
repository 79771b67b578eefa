/*
 * Reads the story data JSON into typed record lists, all or nothing. A Reader fills a store of its
 * own and throws at the first structural fault; ReadStoryData catches that and reports the place,
 * and the target's lists stay as they were. Only a complete read is moved over, by Keep. An
 * unknown option name is no fault: it reads as 0 and is logged after success. Names become numbers
 * during the read, so the character table must be rebuilt before it.
 */
#include "TZSrc/Scene/AdvMenu/StoryDataStore.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"

namespace Scene::AdvMenu {

namespace {

using json = nlohmann::json;

// What refuses the whole file; caught where the read starts.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Moves the pointers and not the records, so a record keeps its address. Whatever the target
// already held stays in front. The loop leaves null pointers behind in the source, which the clear
// removes.
template <class T>
void AppendAll(std::vector<std::unique_ptr<T>>& to, std::vector<std::unique_ptr<T>>& from)
{
    for (auto& record : from)
        to.push_back(std::move(record));
    from.clear();
}

// Signed decimal as a text-to-integer conversion reads it: blanks and a sign, then digits
// up to the first other character; no digits give 0. Beyond 32 bits it stops at the ends.
int32_t Decimal(const std::string& text)
{
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // The wider type makes the range check possible before the cast: "99999999999" gives
    // 2147483647, and "-12ab" gives -12.
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// Only the exact text "True" counts; "true" and "1" read as 0, and nothing is logged.
int32_t Flag(const std::string& text) { return text == "True" ? 1 : 0; }

// How a sport option's text becomes a number: looked up in a name table, read as a flag, or read
// as a flag and turned round.
enum class Word { Table, Flag, Inverted };
// The table matters only for Word::Table; the other two kinds do not look at it.
struct WordMember {
    const char* member;
    Word kind;
    RuleOptionTable table;
};
// Describes one sport's list, so that a single loop can read all four. The array has room for six
// words, and wordCount says how many are filled: the Run and Didaz lists use five, and their sixth
// has a null member name that must not be read.
struct SportList {
    const char* list;
    const char* key;
    WordMember words[6];
    int32_t wordCount;
};

constexpr RuleOptionTable kNoTable = RuleOptionTable::CpuLevel;   // unused for flags

// The four custom data lists, in the order they fill the common list.
const SportList kSportLists[] = {
    {"RunCustomDataList",
     "RunCustomDataKey",
     {{"Rap", Word::Table, RuleOptionTable::RunLap},
      {"Speed", Word::Table, RuleOptionTable::RunSpeed},
      {"IsEnableItem", Word::Flag, kNoTable},
      {"IsEnableCoin", Word::Flag, kNoTable},
      {"StagePattern", Word::Inverted, kNoTable}},
     5},
    {"BasketCustomDataList",
     "BasketCustomDataKey",
     {{"LimitTime", Word::Table, RuleOptionTable::TimeLimit},
      {"LimitScore", Word::Table, RuleOptionTable::BasketScore},
      {"IsEnableChanceBall", Word::Flag, kNoTable},
      {"IsEnableSpecialBall", Word::Flag, kNoTable},
      {"IsEnableGimmick", Word::Flag, kNoTable},
      {"StagePattern", Word::Table, RuleOptionTable::BasketStage}},
     6},
    {"DodgeCustomDataList",
     "DodgeCustomDataKey",
     {{"LimitTime", Word::Table, RuleOptionTable::TimeLimit},
      {"Round", Word::Table, RuleOptionTable::DodgeRound},
      {"DoubleBallPopTiming", Word::Table, RuleOptionTable::DodgeDoubleBall},
      {"GimmickBallPopTiming", Word::Table, RuleOptionTable::DodgeGimmickBall},
      {"Damage", Word::Table, RuleOptionTable::DodgeDamage},
      {"StagePattern", Word::Inverted, kNoTable}},
     6},
    {"DidazCustomDataList",
     "DidazCustomDataKey",
     {{"LimitTime", Word::Table, RuleOptionTable::TimeLimit},
      {"DishLimit", Word::Table, RuleOptionTable::DidazDishLimit},
      {"FoodVolume", Word::Table, RuleOptionTable::DidazFoodVolume},
      {"Speed", Word::Table, RuleOptionTable::DidazSpeed},
      {"StagePattern", Word::Inverted, kNoTable}},
     5},
};

// Ties a group's name in the file to its game number; a name found here makes it a single sport's
// group.
struct SportsGroupName {
    const char* name;
    int32_t gameType;
};
constexpr SportsGroupName kSportsGroups[] = {
    {"Story_GameSelect_Run", 1},
    {"Story_GameSelect_Dodge", 2},
    {"Story_GameSelect_Basket", 3},
    {"Story_GameSelect_Didaz", 4},
};
constexpr const char* kAllEventsGroup = "LM_EventSelect_All";
// The same number as the basketball group has, so gameType alone does not tell the two apart;
// allEvents does.
constexpr int32_t kAllEventsGameType = 3;

} // namespace

void MemberHoldPattern::Reset()
{
    key.clear();
    // -1 marks a slot with nobody named, the same value ParseHoldSlot gives for text it does not
    // know.
    for (int32_t& slot : slots)
        slot = -1;
}

// Serves one read: Read first, then Keep if Read did not throw. All records collect in m_read, so
// abandoning the reader halfway leaves the target's lists alone. The name is held as a plain
// pointer and must outlive the reader; ReadStoryData passes the text of the store's own
// m_sourceName.
class StoryDataStore::Reader {
public:
    Reader(StoryDataStore& into, const char* name) : m_into(into), m_name(name) {}

    // Every list named below must be present in the root, even if it is empty or null. Keys that
    // point from one list to another are stored as text and not checked here, so a dangling key
    // does not refuse the file.
    void Read(const void* bytes, size_t size)
    {
        if (bytes == nullptr || size == 0)
            throw Refusal("holds nothing");
        const char* text = static_cast<const char*>(bytes);
        // The last argument turns the parser's exceptions off; broken text comes back as a
        // discarded value, which the next test turns into a refusal.
        const json root = json::parse(text, text + size, nullptr, false);
        if (root.is_discarded())
            throw Refusal("is no JSON");
        if (!root.is_object())
            throw Refusal("has no root object");
        // The scenario's own key is not stored. It only has to be non-empty, because an empty one
        // ends the list.
        ReadList(root, "ScenarioDataList", "ScenarioDataKey", [&](const json& e, const std::string&) {
            auto s = std::make_unique<ScenarioData>();
            s->chapterListKey = Text(e, "ChapterListKey");
            s->teamMemberKey = Text(e, "TeamMemberKey");
            s->titleTextId = Text(e, "TitleTextID");
            s->teamId = Text(e, "TeamID");
            s->titleBgImage = Image(e, "TitleBGImage");
            s->bannerBackImage = Image(e, "BannerBackImage");
            s->bannerImage = Image(e, "BannerImage");
            s->selectImage = Image(e, "SelectImage");
            s->scenarioIcon = Image(e, "ScenarioIcon");
            s->summaryBeltImage = Image(e, "SummaryBeltImage");
            s->scenarioColor = HexColour(e, "ScenarioColor");
            s->scenarioBgColor = HexColour(e, "ScenarioBGColor");
            m_read.scenarios.push_back(std::move(s));
        });
        ReadList(root, "ChapterList", "ChapterListKey", [&](const json& e, const std::string& key) {
            auto l = std::make_unique<ChapterListData>();
            l->key = key;
            // Empty chapters are skipped and the later ones close up: with only Chapter1 and
            // Chapter3 filled, count is 2 and Chapter3's key sits at index 1. A chapter member
            // that is absent altogether refuses the file.
            for (int32_t n = 1; n <= kStoryChaptersPerScenario; ++n) {
                const std::string member = "Chapter" + std::to_string(n);
                const std::string& chapter = Text(e, member.c_str());
                if (chapter.empty())
                    continue;
                // Chapter keys are names of the chapter table too; the builder looks them
                // up, and an unknown one is said here, where its member is known. The
                // prologue's chapter is not looked up.
                if (key != kPrologueKey)
                    Name(RuleOptionTable::StoryChapter, chapter, member.c_str());
                l->chapterKeys.push_back(chapter);
            }
            l->count = int32_t(l->chapterKeys.size());
            l->rewordItemKey = Text(e, "RewordItemKey");
            const std::string& chara = Text(e, "RewordCharaID");
            // An empty id means no particular character, 128, whereas an unknown one reads as 0.
            l->rewordCharaId = chara.empty() ? kCharaIdAll : Name(RuleOptionTable::CharaId, chara, "RewordCharaID");
            m_read.chapterLists.push_back(std::move(l));
        });
        ReadList(root, "ChapterDataList", "ChapterDataListKey", [&](const json& e, const std::string& key) {
            auto d = std::make_unique<ChapterData>();
            d->key = key;
            d->teamMemberPatternKey = Text(e, "TeamMemberPatternKey");
            d->enemyMemberDataKey = Text(e, "EnemyMemberDataKey");
            d->holdPatternKey = Text(e, "HoldPatternKey");
            d->chapterTitleId = Text(e, "ChapterTitleID");
            d->outlineTextId = Text(e, "OutlineTextID");
            d->sportsConstantReward = Text(e, "SportsConstantReward");
            d->sportsFirstReward = Text(e, "SportsFirstReward");
            d->storyFirstReward = Text(e, "StoryFirstReward");
            d->rewordItemKey = Text(e, "RewordItemKey");
            d->customDataId = Text(e, "CustomDataID");
            d->screenShotImage = Image(e, "ScreenShotImage");
            d->chapterMovie = Text(e, "ChapterMovie");
            m_read.chapterData.push_back(std::move(d));
        });
        ReadList(root, "EnemyTeamDataList", "EnemyMemberDataKey", [&](const json& e, const std::string& key) {
            auto t = std::make_unique<EnemyTeamData>();
            t->key = key;
            // Remembers which teams have a pattern, so that patternKeys and holdKeys stay in step.
            // With teams 1 and 3 filled, index 1 of both lists belongs to team 3.
            bool present[kStoryEnemyTeams] = {};
            for (int32_t n = 0; n < kStoryEnemyTeams; ++n) {
                const std::string& pattern = Text(e, ("TeamMemberPatternKey" + std::to_string(n + 1)).c_str());
                present[n] = !pattern.empty();
                if (present[n])
                    t->patternKeys.push_back(pattern);
            }
            // The hold key of a team without a pattern is not read at all. A team with a pattern
            // gets an entry even when its hold key is empty, since dropping it would shift the
            // ones after it.
            for (int32_t n = 0; n < kStoryEnemyTeams; ++n)
                if (present[n])
                    t->holdKeys.push_back(Text(e, ("HoldPatternKey" + std::to_string(n + 1)).c_str()));
            t->count = int32_t(t->patternKeys.size());
            t->cpuLevelPatternKey = Text(e, "CPULevelPatternKey");
            m_read.enemyTeams.push_back(std::move(t));
        });
        ReadList(root, "TeamMemberPatternList", "TeamMemberDataKey", [&](const json& e, const std::string& key) {
            auto p = std::make_unique<TeamMemberPattern>();
            p->key = key;
            for (int32_t n = 0; n < kStoryTeamMembers; ++n) {
                const std::string member = "Member" + std::to_string(n + 1);
                const std::string& chara = Text(e, member.c_str());
                // Members keep their positions, unlike chapters. With Member1 and Member3 filled,
                // count is 2 but the members are at 0 and 2, so emptyMembers decides which places
                // to use and count does not.
                p->emptyMembers[n] = chara.empty();
                if (chara.empty())
                    continue;
                // An unknown name is stored as 0 and still counts as a filled member.
                p->members[n] = Name(RuleOptionTable::CharaId, chara, member.c_str());
                ++p->count;
            }
            p->teamName = Text(e, "TeamName");
            m_read.teamPatterns.push_back(std::move(p));
        });
        ReadList(root, "MemberHoldPatternList", "MemberHoldPatternKey", [&](const json& e, const std::string& key) {
            auto h = std::make_unique<MemberHoldPattern>();
            h->key = key;
            // The order here fixes the meaning of each index in slots: the four games' main
            // players at 0 to 3, the eater at 4.
            static constexpr const char* kSlots[MemberHoldPattern::kSlotCount] = {"Game1_Main", "Game2_Main", "Game3_Main",
                                                                                  "Game4_Main", "Eater"};
            for (int32_t n = 0; n < MemberHoldPattern::kSlotCount; ++n)
                h->slots[n] = ParseHoldSlot(Text(e, kSlots[n]));
            m_read.holdPatterns.push_back(std::move(h));
        });
        ReadList(root, "RewordItemList", "RewordItemKey", [&](const json& e, const std::string& key) {
            auto i = std::make_unique<RewordItemData>();
            i->key = key;
            i->itemId = Text(e, "ItemID");
            i->itemAmount = Decimal(Text(e, "ItemAmount"));
            m_read.rewordItems.push_back(std::move(i));
        });
        ReadList(root, "RewordResourceList", "RewordResourceKey", [&](const json& e, const std::string& key) {
            auto r = std::make_unique<RewordResourceData>();
            r->key = key;
            r->tp = Decimal(Text(e, "TP"));
            r->follower = Decimal(Text(e, "Follower"));
            m_read.rewordResources.push_back(std::move(r));
        });
        ReadList(root, "CustomGroupList", "CustomGroupKey", [&](const json& e, const std::string& key) {
            auto g = std::make_unique<CustomGroupData>();
            g->key = key;
            g->sportsGroup = Text(e, "SportsGroup");
            // Starts as an all-events group; a match in the table below makes it a single sport.
            g->allEvents = 1;
            g->gameType = kAllEventsGameType;
            for (const SportsGroupName& sport : kSportsGroups)
                if (g->sportsGroup == sport.name) {
                    g->allEvents = 0;
                    g->gameType = sport.gameType;
                }
            if (g->allEvents != 0)
                g->sportsGroup = kAllEventsGroup;
            // A single sport's group names one game; the other three keys are not looked at.
            const int32_t games = g->allEvents != 0 ? kStoryGames : 1;
            for (int32_t n = 0; n < games; ++n)
                g->customDataKeys[n] = Text(e, ("CustomData" + std::to_string(n + 1)).c_str());
            m_read.customGroups.push_back(std::move(g));
        });
        // All four lists end up in customData, and nothing stored here says which sport a record
        // came from. The words depend on it: words[0] is the lap option for Run and the time limit
        // for the other three, so a user of the record must know the sport.
        for (size_t list = 0; list < std::size(kSportLists); ++list)
            ReadList(root, kSportLists[list].list, kSportLists[list].key, [&](const json& e, const std::string& key) {
                const SportList& sport = kSportLists[list];
                auto c = std::make_unique<SportCustomData>();
                c->key = key;
                for (int32_t n = 0; n < sport.wordCount; ++n) {
                    const WordMember& w = sport.words[n];
                    const std::string& value = Text(e, w.member);
                    // An inverted flag gives 0 for "True" and 1 for any other text, so
                    // StagePattern "True" is stored as 0.
                    c->words[n] = w.kind == Word::Flag       ? Flag(value)
                                  : w.kind == Word::Inverted ? 1 - Flag(value)
                                                             : Name(w.table, value, w.member);
                }
                m_read.customData.push_back(std::move(c));
            });
        ReadList(root, "CPULevelPatternList", "CPULevelPatternKey", [&](const json& e, const std::string& key) {
            auto c = std::make_unique<CPULevelPattern>();
            c->key = key;
            // The cast loses nothing, because the table's values run from 0 to 3.
            c->cpuLevel = uint8_t(Name(RuleOptionTable::CpuLevel, Text(e, "CPULevel"), "CPULevel"));
            m_read.cpuLevels.push_back(std::move(c));
        });
        ReadList(root, "ExtraTeamNameList", "ExtraTeamNameKey", [&](const json& e, const std::string& key) {
            auto x = std::make_unique<ExtraTeamNameData>();
            x->key = key;
            // There is no separate case for an empty id here, as there is for RewordCharaID; it
            // goes through the lookup like any other text.
            x->charaId = Name(RuleOptionTable::CharaId, Text(e, "CharaID"), "CharaID");
            x->teamNameId = Text(e, "TeamNameID");
            m_read.extraTeamNames.push_back(std::move(x));
        });
    }

    // Everything read goes into the store at once, and only then are the unknown names said.
    void Keep()
    {
        // Adds to the store and does not replace, so reading twice without Clear leaves both sets
        // of records.
        AppendAll(m_into.scenarios, m_read.scenarios);
        AppendAll(m_into.chapterLists, m_read.chapterLists);
        AppendAll(m_into.chapterData, m_read.chapterData);
        AppendAll(m_into.enemyTeams, m_read.enemyTeams);
        AppendAll(m_into.holdPatterns, m_read.holdPatterns);
        AppendAll(m_into.teamPatterns, m_read.teamPatterns);
        AppendAll(m_into.rewordItems, m_read.rewordItems);
        AppendAll(m_into.rewordResources, m_read.rewordResources);
        AppendAll(m_into.customGroups, m_read.customGroups);
        AppendAll(m_into.customData, m_read.customData);
        AppendAll(m_into.cpuLevels, m_read.cpuLevels);
        AppendAll(m_into.extraTeamNames, m_read.extraTeamNames);
        for (const std::string& line : m_unknownLines)
            WriteAssertLog("%s", line.c_str());
    }

    // Where the read is, for the refusal.
    std::string Place() const
    {
        std::string place;
        if (m_list != nullptr) {
            place = std::string("\"") + m_list + "\"";
            if (m_element > 0)
                place += " element " + std::to_string(m_element);
            place += ": ";
        }
        return place;
    }

private:
    // Checks a list's shape and calls step for each element with a non-empty key. The step runs
    // while m_list and m_element are set, which Place and Name depend on.
    template <class Step>
    void ReadList(const json& root, const char* list, const char* keyMember, Step step)
    {
        // Set before the search, so that a missing list is named in the refusal.
        m_list = list;
        // Elements are counted from 1; 0 stands for the list as a whole.
        m_element = 0;
        const auto it = root.find(list);
        if (it == root.end())
            throw Refusal("is missing");
        // A null list counts as empty and is no fault.
        if (it->is_null())
            return;
        if (!it->is_array())
            throw Refusal("is no list");
        for (const json& element : *it) {
            ++m_element;
            if (!element.is_object())
                throw Refusal("is no object");
            const std::string& key = Text(element, keyMember);
            // An empty key ends the list, so the elements after it are neither read nor checked.
            if (key.empty())
                break;
            step(element, key);
        }
        m_list = nullptr;
    }

    // Fetches a member that must exist and be a string. The result refers into the parsed document
    // and is good only while that lives, so the records take copies.
    const std::string& Text(const json& element, const char* member)
    {
        const auto it = element.find(member);
        if (it == element.end())
            throw Refusal(std::string("\"") + member + "\" is missing");
        // Numbers have to be written as strings too: "ItemAmount": "5" is accepted, "ItemAmount":
        // 5 refuses the file.
        if (!it->is_string())
            throw Refusal(std::string("\"") + member + "\" is no string");
        return it->get_ref<const std::string&>();
    }

    // The extension is added whatever the text is, so an empty member gives ".hip" and not an
    // empty name.
    std::string Image(const json& element, const char* member) { return Text(element, member) + ".hip"; }

    // Base 16 as the standard string-to-int conversion reads it: blanks, a sign and a "0x"
    // prefix allowed, reading up to the first other character; no digits at all, or a value
    // beyond the signed 32-bit range, refuse the file.
    int32_t HexColour(const json& element, const char* member)
    {
        const std::string& text = Text(element, member);
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // refuse a good colour.
        errno = 0;
        const long long value = std::strtoll(text.c_str(), &end, 16);
        if (end == text.c_str())
            throw Refusal(std::string("\"") + member + "\" \"" + text + "\" has no hexadecimal digits");
        // "FF8000" gives 16744448. "FFFFFFFF" is 4294967295, above 2147483647, and is refused, so
        // a colour with a high alpha byte in front does not pass.
        if (errno == ERANGE || value > std::numeric_limits<int32_t>::max() ||
            value < std::numeric_limits<int32_t>::min())
            throw Refusal(std::string("\"") + member + "\" \"" + text + "\" is beyond 7FFFFFFF");
        return int32_t(value);
    }

    // Looks a name up and answers 0 for one the table does not hold. The member is used only in
    // the log line.
    int32_t Name(RuleOptionTable table, const std::string& name, const char* member)
    {
        int32_t value = 0;
        if (GetRuleOptionTable(table).Find(name, &value))
            return value;
        // A name is noted once per read, at the first place it appears, whichever table it was
        // looked up in. The lines wait for Keep, so a refused file logs only its refusal.
        if (m_unknownNames.insert(name).second)
            m_unknownLines.push_back(std::string("Story data \"") + m_name + "\": \"" + m_list + "\" \"" + member +
                                     "\": \"" + name + "\" is no " + GetRuleOptionTableName(table) +
                                     " name; it reads as 0");
        return 0;
    }

    StoryDataStore& m_into;
    StoryDataStore m_read;
    const char* m_name;
    const char* m_list = nullptr;
    int32_t m_element = 0;
    std::set<std::string> m_unknownNames;
    std::vector<std::string> m_unknownLines;
};

StoryDataStore::StoryDataStore() = default;
StoryDataStore::~StoryDataStore() = default;

// Reads what is in the story data slot, so the file must have been loaded there first. A null or
// zero-length buffer is refused by Read before any parsing.
bool StoryDataStore::ReadStoryData()
{
    FileBufferTable& files = FileBufferTable::GetInstance();
    const std::string name = files.DescribeSource(kStoryDataSlot);
    return ReadStoryData(files.GetBuffer(kStoryDataSlot), size_t(files.GetSize(kStoryDataSlot)), name.c_str());
}

bool StoryDataStore::ReadStoryData(const void* bytes, size_t size, const char* name)
{
    // Copied before the reader is made, because the reader keeps a pointer to this text and the
    // report uses it. A null or empty name falls back to the file's usual path.
    m_sourceName = name != nullptr && name[0] != '\0' ? name : kStoryDataPath;
    Reader reader(*this, m_sourceName.c_str());
    try {
        reader.Read(bytes, size);
    } catch (const std::exception& e) {
        // List, element and fault come together here, as in "ChapterList" element 3: "Chapter2" is
        // missing.
        ReportFatalError("Story data \"%s\" refused: %s%s", m_sourceName.c_str(), reader.Place().c_str(), e.what());
        return false;
    }
    // Reached only after a complete read; this is the first point at which the store's lists
    // change.
    reader.Keep();
    return true;
}

// Clear drops this pattern along with the lists, so it has to be installed again for the next
// load, as StoryDataManager::Load does.
void StoryDataStore::InstallBlankHoldPattern()
{
    blankHoldPattern = std::make_unique<MemberHoldPattern>();
    blankHoldPattern->Reset();
}

// Needed between two loads, since reading only appends. Pointers to entries and records end here,
// and the blank hold pattern goes too; m_sourceName is kept.
void StoryDataStore::Clear()
{
    entries.clear();
    scenarios.clear();
    chapterLists.clear();
    chapterData.clear();
    enemyTeams.clear();
    holdPatterns.clear();
    teamPatterns.clear();
    rewordItems.clear();
    rewordResources.clear();
    customGroups.clear();
    customData.clear();
    cpuLevels.clear();
    extraTeamNames.clear();
    blankHoldPattern.reset();
}

const ChapterData* StoryDataStore::FindChapterData(const std::string& key) const
{
    return FindByKey(chapterData, key);
}

const ChapterListData* StoryDataStore::FindChapterList(const std::string& key) const
{
    return FindByKey(chapterLists, key);
}

// "Member1" gives 0 and "Member5" gives 4, an index that fits a team pattern's members. The
// comparison is exact, and a misspelled word becomes -1 like an empty slot, without a log line.
int32_t StoryDataStore::ParseHoldSlot(const std::string& text)
{
    static constexpr const char* kMembers[kStoryTeamMembers] = {"Member1", "Member2", "Member3", "Member4", "Member5"};
    for (int32_t n = 0; n < kStoryTeamMembers; ++n)
        if (text == kMembers[n])
            return n;
    return text == "Random" ? MemberHoldPattern::kSlotRandom : -1;
}

} // namespace Scene::AdvMenu
