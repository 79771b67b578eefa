// Live commentary: the line table, the variant choice on a seeded stream, the word slots,
// the queue, the voice chain, the subtitle reveal and the portrait.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "content/ConsumerContent.h"
#include "content/ContentFolderWriter.h"
#include "content/MatchFrameContent.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

using Live = game_LiveManagerRemake;

// An entry of the table with every key; `extra` overrides by key.
std::string Entry(int32_t id, int32_t uid, const std::string& extra = "")
{
    // Values are raw JSON text, so a string value must bring its own quotes. The defaults describe
    // a line with weight 1, no word slots and the whole-line voice (Ord_nm) as its single part, so
    // a bare Entry plays one voice named after its UID.
    std::map<std::string, std::string> keys = {
        {"ID", std::to_string(id)}, {"Ins", "\"\""}, {"Pri", "1"}, {"UID", std::to_string(uid)},
        {"RPOnly", "\"\""}, {"Prop", "1"}, {"Conv_s0", "0"}, {"Conv_s1", "0"}, {"Conv_s2", "0"},
        {"Conv_s3", "0"}, {"Ord_s0", "0"}, {"Ord_s1", "0"}, {"Ord_s2", "0"}, {"Ord_s3", "0"},
        {"Ord_nm", "1"}, {"Ord_l", "0"}, {"Ord_c", "0"}, {"Ord_r", "0"}, {"Face", "\"Normal\""},
        {"TagData", "0"}, {"sp", "\"\""}};
    // extra: "Key=value;Key=value"
    size_t at = 0;
    // For `Ins="o";Pri=4` the first pass finds the semicolon at 7, takes the seven characters
    // before it and moves to 8; the second finds none, ends at the size 13 and moves to 14, which
    // stops the loop. A value therefore cannot contain a semicolon.
    while (at < extra.size()) {
        const size_t end = extra.find(';', at) == std::string::npos ? extra.size() : extra.find(';', at);
        const std::string pair = extra.substr(at, end - at);
        const size_t eq = pair.find('=');
        // A misspelt key adds a further key to the entry and leaves the default in place, so the
        // override would go unnoticed.
        keys[pair.substr(0, eq)] = pair.substr(eq + 1);
        at = end + 1;
    }
    std::string out = "{";
    // The size is 1 while `out` holds just the opening brace, which is what keeps a comma from
    // preceding the first pair.
    for (const auto& [key, value] : keys)
        out += (out.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
    return out + "}";
}

// An empty list gives an opening and a closing bracket with a newline between them, which is still
// a valid empty array.
std::string Table(const std::vector<std::string>& entries)
{
    std::string out = "[";
    for (const std::string& e : entries)
        out += (out.size() > 1 ? ",\n" : "\n") + e;
    return out + "\n]";
}

// The manager with its voices and subtitle measure recorded: every voice "plays" for
// `voiceFrames` frames unless its name is in `unplayable`; a subtitle measures 20 letters
// plus 11 for every word slot of the line not given (as the text layer's empty insert shows).
class TestLive : public Live {
public:
    // The name is recorded before the check for unplayable ones, so `voices` lists what was asked
    // for, including voices that failed. A result of -1 stands for a voice that could not start.
    int32_t PlayVoice(const char* name) override
    {
        voices.emplace_back(name);
        for (const std::string& u : unplayable) {
            if (u == name)
                return -1;
        }
        return voiceFrames;
    }
    void StopVoice() override { ++voiceStops; }
    // The result depends on GetCurrent(), so the line must already be the current one when it is
    // measured. With two slots in use and one of them given, the answer is 20 + 11 = 31.
    int32_t MeasureSubtitle(int32_t uid, const int32_t words[LiveLineRecord::kSlots],
                            const bool given[LiveLineRecord::kSlots]) const override
    {
        if (realMeasure)
            return Live::MeasureSubtitle(uid, words, given);
        int32_t n = 20;
        for (int32_t k = 0; k < LiveLineRecord::kSlots; ++k)
            n += GetCurrent().line.Conv[k] > 0 && !given[k] ? 11 : 0;
        return n;
    }
    void Load(const std::vector<std::string>& entries)
    {
        // ASSERT_TRUE returns from this helper alone; the calling test carries on after a failed
        // load.
        const std::string text = Table(entries);
        ASSERT_TRUE(LoadLines(text.data(), text.size()));
    }
    // Requests the cue and runs one update: the line starts when nothing plays.
    int32_t Play(int32_t cue, int32_t player = -1)
    {
        // Returns 0 when no line started. If one is already playing, the result is that line's UID
        // and not the requested one's, which is why the tests call Stop() between two plays. The
        // 30 is the number of frames the line lingers after its last voice. The one Update also
        // moves the frame count on by one.
        RequestCue(cue, player, 30, 1);
        Update();
        return GetCurrent().line.UID;
    }
    std::vector<std::string> voices;
    std::vector<std::string> unplayable;
    int32_t voiceFrames = 5;
    int32_t voiceStops = 0;
    bool realMeasure = false;
};

// Sequence stand-in whose round and previous-round places the tests set.
class RoundSequence : public MainGameSequenceManager {
public:
    // The round is zero-based. GetRedororeRoundIndex() gives 255 in the last round while this one
    // keeps giving the real number, so a test can tell which of the two was used.
    int32_t GetRoundNo() const override { return round; }
    int32_t GetRedororeRoundIndex() const override { return lastRound ? 255 : round; }
    int32_t GetRedororePlacedPlayer(int32_t r, int32_t place) const override
    {
        // Places are answered just for the round before the current one; a question about another
        // round, or a place outside 0 to 3, gets player 0. Tests therefore place someone other
        // than 0 where the answer matters.
        return r == round - 1 && place >= 0 && place < 4 ? places[place] : 0;
    }
    int32_t round = 0;
    bool lastRound = false;
    int32_t places[4] = {0, 1, 2, 3};
};

// The mask keeps the index inside the four counts whatever player number arrives; -1, for example,
// reads the count of player 3.
class EatenCounts : public game_DidazInherentManager {
public:
    int32_t GetEatenCount(int32_t player) const override { return counts[player & 3]; }
    int32_t counts[4] = {};
};

class LiveCommentary : public ::testing::Test {
protected:
    // The match state, rules, language and hub are shared by the whole process, so what is changed
    // here is saved first. Players get characters 0 to 3 and team members 10 to 13, all different,
    // so nobody shares a character unless a test arranges it.
    void SetUp() override
    {
        GameState* state = GetGameState();
        savedType = game_MainGameCommon::GetInstance()->GetMatchGameType();
        savedPlayers[0] = state->matchPlayers[0];
        for (int32_t i = 0; i < 4; ++i) {
            savedPlayers[i] = state->matchPlayers[i];
            savedChara[i] = state->GetPlayerCharaId(i);
            savedSecond[i] = state->GetPlayerSecondChara(i)->chara;
            state->matchPlayers[i].notTakingPart = 0;
            state->SetPlayerCharaId(i, i);
            state->GetPlayerSecondChara(i)->chara = 10 + i;
        }
        savedRules = state->eventRules[0];
        savedEvent = state->currentEvent;
        // The tests write their rules into eventRules[0], so event 0 has to be the current one.
        state->currentEvent = 0;
        for (int32_t r = 0; r < 10; ++r)
            state->eventRules[0].rules[0][r] = 0;
        savedLanguage = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 0);
        // This writes into eventRules[0] as well, so it must come after the rules were saved.
        SetGameType(kGameTypeRun);
        QX_CRandom::GetInstance()->Init(2);
        // The tests compare picks and count draws on stream 1. A fixed seed for each test keeps
        // the results independent of which tests ran before.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 20261217u);
    }
    void TearDown() override
    {
        GameState* state = GetGameState();
        for (int32_t i = 0; i < 4; ++i) {
            state->matchPlayers[i] = savedPlayers[i];
            state->SetPlayerCharaId(i, savedChara[i]);
            state->GetPlayerSecondChara(i)->chara = savedSecond[i];
        }
        state->eventRules[0] = savedRules;
        state->currentEvent = savedEvent;
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, savedLanguage);
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        hub->SetGameType(savedType);
        // Tests register managers that live on their own stack, so the hub must drop these
        // pointers before the next test runs.
        hub->SetSequenceManager(nullptr);
        hub->SetDidazManager(nullptr);
        cons_LocalizeText::GetInstance().ResetForTests();
    }
    // The game type is held both in the event's rules and in the hub, and the two are set together
    // so that they agree. TearDown sets just the hub, because it puts the rules back as a whole.
    static void SetGameType(int32_t type)
    {
        GetGameState()->eventRules[0].gameTypes[0] = type;
        game_MainGameCommon::GetInstance()->SetGameType(type);
    }

    // What SetUp found in the shared state, kept for TearDown.
    int32_t savedType = 0;
    GameMatchPlayer savedPlayers[4] = {};
    int32_t savedChara[4] = {};
    int32_t savedSecond[4] = {};
    GameEventRules savedRules = {};
    int32_t savedEvent = 0;
    int32_t savedLanguage = 0;
};

TEST_F(LiveCommentary, ReadsEveryKeyOfAnEntry)
{
    TestLive live;
    live.Init();
    // Most values differ from the defaults of Entry, so a key that was not read would show. The
    // line can still play: the rule words are 0, so the RPOnly flag does not exclude it, and Ord_l
    // gives it a voice although Ord_nm is 0. Being an Ins line, it starts inside the request,
    // before Play's update.
    live.Load({Entry(900, 123,
                     "Ins=\"o\";Pri=4;RPOnly=\"o\";Prop=7;Conv_s0=10;Conv_s1=20;Conv_s2=40;Conv_s3=50;Ord_s0=2;"
                     "Ord_s1=3;Ord_s2=4;Ord_s3=5;Ord_nm=0;Ord_l=1;Ord_c=6;Ord_r=7;Face=\"Smile\";TagData=9;"
                     "sp=\"s2s3_2nd\"")});
    ASSERT_EQ(live.GetLineCount(), 1u);
    live.Play(900);
    const LiveLineRecord& r = live.GetCurrent().line;
    EXPECT_EQ(r.ID, 900);
    EXPECT_EQ(r.Ins, 1);
    EXPECT_EQ(r.Pri, 4);
    EXPECT_EQ(r.UID, 123);
    EXPECT_EQ(r.RPOnly, 1);
    EXPECT_EQ(r.Prop, 7);
    EXPECT_EQ(r.Conv[0], 10);
    EXPECT_EQ(r.Conv[3], 50);
    EXPECT_EQ(r.Ord[0], 2);
    EXPECT_EQ(r.Ord[3], 5);
    EXPECT_EQ(r.Ord_nm, 0);
    EXPECT_EQ(r.Ord_l, 1);
    EXPECT_EQ(r.Ord_c, 6);
    EXPECT_EQ(r.Ord_r, 7);
    EXPECT_EQ(r.Face, Live::kFaceSmile);
    EXPECT_EQ(r.TagData, 9);
    EXPECT_EQ(r.sp, Live::kSpS2S3Second);
}

TEST_F(LiveCommentary, NamesOfFacesAndSelectionsAndTheFlagStrings)
{
    // An unknown name such as "Grumpy" falls back to 0, the same value as "Normal", whereas "None"
    // has a value of its own.
    const struct {
        const char* face;
        int32_t expected;
    } faces[] = {{"\"Normal\"", 0}, {"\"Surprise\"", 1}, {"\"Excited\"", 2}, {"\"VeryExcited\"", 3},
                 {"\"Smile\"", 4}, {"\"None\"", 5}, {"\"Grumpy\"", 0}};
    for (const auto& c : faces) {
        // A new manager for each case is needed because all of them use UID 100, and a manager
        // refuses the variant it has just played.
        TestLive live;
        live.Load({Entry(900, 100, std::string("Face=") + c.face)});
        live.Play(900);
        EXPECT_EQ(live.GetCurrent().line.Face, c.expected) << c.face;
    }
    // The empty string and an unknown name differ here: empty gives 5, while "other" gives 0, the
    // same value as "s1_Eater".
    const struct {
        const char* sp;
        int32_t expected;
    } specials[] = {{"\"s1_Eater\"", 0}, {"\"s2_Eater\"", 1}, {"\"s2s3_2nd\"", 2}, {"\"s0s1_PreRound1st\"", 3},
                    {"\"s0s1_PreRound4th\"", 4}, {"\"\"", 5}, {"\"other\"", 0}};
    for (const auto& c : specials) {
        TestLive live;
        live.Load({Entry(900, 100, std::string("sp=") + c.sp)});
        live.Play(900);
        EXPECT_EQ(live.GetCurrent().line.sp, c.expected) << c.sp;
    }
    TestLive live;
    // "oo" starts with the right letter, so it shows that the whole string is compared and not its
    // first character.
    live.Load({Entry(900, 100, "Ins=\"x\";RPOnly=\"oo\"")});
    live.Play(900);
    EXPECT_EQ(live.GetCurrent().line.Ins, 0) << "only \"o\" sets the flag";
    EXPECT_EQ(live.GetCurrent().line.RPOnly, 0);
}

TEST_F(LiveCommentary, AnObjectOfEntriesReadsLikeAnArray)
{
    TestLive live;
    // The names "a" and "b" play no part; an entry is known by its ID key.
    const std::string text = "{\"a\": " + Entry(900, 100) + ", \"b\": " + Entry(901, 101) + "}";
    ASSERT_TRUE(live.LoadLines(text.data(), text.size()));
    EXPECT_EQ(live.GetLineCount(), 2u);
}

TEST_F(LiveCommentary, TheDocumentIsReadWithinItsSize)
{
    TestLive live;
    const std::string table = Table({Entry(900, 100)});
    const std::string withTail = table + "this is not JSON";
    // The size given ends at the closing bracket. Reading on to the terminating zero would meet
    // the tail and fail to parse.
    ASSERT_TRUE(live.LoadLines(withTail.data(), table.size()));
    EXPECT_EQ(live.GetLineCount(), 1u);
}

TEST_F(LiveCommentary, ABrokenDocumentIsOneFatalReportNamingTheFileAndKeepsNothing)
{
    // Several cases put a valid entry before the fault, which gives the count of 0 at the end its
    // meaning. The second entry of "missing key" has an ID and nothing else, so the expected
    // message also fixes Ins as the first of the absent keys to be looked up.
    const struct {
        const char* name;
        std::string text;
        const char* library;
    } cases[] = {
        {"parse error", "[" + Entry(900, 100) + ",", "parse error"},
        {"missing key", Table({Entry(900, 100), "{\"ID\": 5}"}), "key 'Ins' not found"},
        {"number as a string", Table({Entry(900, 100, "Pri=\"high\"")}), "type must be number, but is string"},
        {"flag as a number", Table({Entry(900, 100, "Ins=1")}), "type must be string, but is number"},
        {"entry not an object", "[1]", "not an object"},
        {"scalar document", "7", "neither an array nor an object"},
    };
    for (const auto& c : cases) {
        // Set up before the load, so that the report the load writes can be read back through
        // Log().
        test_support::ReportFolder report;
        TestLive live;
        live.Init();
        EXPECT_FALSE(live.LoadLines(c.text.data(), c.text.size())) << c.name;
        EXPECT_TRUE(QX_HadFatalReport()) << c.name;
        EXPECT_NE(report.Log().find("Live.json"), std::string::npos) << c.name << ": " << report.Log();
        EXPECT_NE(report.Log().find(c.library), std::string::npos) << c.name << ": " << report.Log();
        EXPECT_EQ(live.GetLineCount(), 0u) << c.name << ": the good entries before the fault are not kept";
    }
}

TEST_F(LiveCommentary, WeightsOneAndThreeOnASeededStream)
{
    TestLive live;
    live.Load({Entry(900, 100, "Prop=1"), Entry(900, 101, "Prop=3"), Entry(901, 102)});
    int32_t counts[2] = {};
    // Weights 1 and 3 should split 2000 requests into about 500 and 1500, a ratio of 3. The limits
    // 2.6 and 3.4 correspond to roughly 556 and 455 picks of the lighter variant, and the fixed
    // seed makes the outcome the same on each run.
    constexpr int32_t kRequests = 2000;
    for (int32_t i = 0; i < kRequests; ++i) {
        const int32_t uid = live.Play(900);
        ASSERT_TRUE(uid == 100 || uid == 101) << uid;
        ++counts[uid - 100];
        live.Stop();
        // Another cue in between, so the last line never excludes a variant of 900.
        ASSERT_EQ(live.Play(901), 102);
        live.Stop();
    }
    const double ratio = double(counts[1]) / double(counts[0]);
    EXPECT_GT(ratio, 2.6) << counts[0] << " " << counts[1];
    EXPECT_LT(ratio, 3.4) << counts[0] << " " << counts[1];
}

TEST_F(LiveCommentary, TheChoiceFollowsTheStreamAndTwoRunsAgree)
{
    // Reseeding and building a new manager inside the lambda gives both runs the same start: the
    // same stream, and no last line left over that could exclude a variant.
    const auto run = [] {
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 77u);
        TestLive live;
        live.Load({Entry(900, 100), Entry(900, 101), Entry(900, 102), Entry(901, 103)});
        std::string picks;
        for (int32_t i = 0; i < 40; ++i) {
            picks += std::to_string(live.Play(900)) + " ";
            live.Stop();
            live.Play(901);
            live.Stop();
        }
        return picks;
    };
    // The count spans the reseeding in run(), so the expected difference also relies on seeding
    // leaving the counter alone. 40 rounds of two requests make 80: cue 901 draws although it has
    // a single variant, and starting from a queue of one line adds no draw.
    const uint32_t before = QX_CRandom::GetInstance()->GetCounter(1);
    const std::string first = run();
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(1) - before, 80u) << "one draw per request of cue 900 and 901";
    EXPECT_EQ(run(), first);
}

TEST_F(LiveCommentary, NegativeWeightsCountAsZeroAndAZeroSumQueuesNothing)
{
    TestLive live;
    // Cue 900 would have a weight sum of -3 if -5 were added as it stands; counted as 0 it leaves
    // 2, all of it belonging to variant 101. Cue 902 has two variants but a sum of 0.
    live.Load({Entry(900, 100, "Prop=-5"), Entry(900, 101, "Prop=2"), Entry(902, 110, "Prop=0"),
               Entry(902, 111, "Prop=-1"), Entry(901, 105)});
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(live.Play(900), 101);
        live.Stop();
        live.Play(902);
        EXPECT_FALSE(live.IsBusy()) << "weights summing to 0 choose nothing";
        EXPECT_EQ(live.Play(901), 105);
        live.Stop();
    }
    // Without an Update in between, a free slot proves that the request itself queued nothing, and
    // not that a queued line was dropped later.
    live.RequestCue(902, -1, 30, 1);
    EXPECT_TRUE(live.GetQueued(0).IsFree());
}

TEST_F(LiveCommentary, TheSameVariantNeverPlaysTwiceInARow)
{
    TestLive live;
    // With two variants the picks must alternate, since the one just played is left out of the
    // choice.
    live.Load({Entry(900, 100), Entry(900, 101), Entry(903, 120)});
    int32_t last = 0;
    for (int32_t i = 0; i < 30; ++i) {
        const int32_t uid = live.Play(900);
        EXPECT_NE(uid, last) << "request " << i;
        last = uid;
        live.Stop();
    }
    EXPECT_EQ(live.Play(903), 120);
    live.Stop();
    // Stop() does not clear the memory of the last line. This is why other tests play a second cue
    // before they repeat the first.
    EXPECT_EQ(live.Play(903), 0) << "the only variant just played: nothing plays";
}

TEST_F(LiveCommentary, AnIntroductionNeverReusesAVariantUsedForAPlayersIntroduction)
{
    TestLive live;
    // Five variants for four players leave at least one to choose from, even when three are
    // remembered and the last line is excluded.
    live.Load({Entry(110, 200), Entry(110, 201), Entry(110, 202), Entry(110, 203), Entry(110, 204), Entry(901, 300)});
    int32_t used[4] = {};
    for (int32_t p = 0; p < 4; ++p) {
        used[p] = live.Play(110, p);
        ASSERT_NE(used[p], 0);
        for (int32_t q = 0; q < p; ++q)
            EXPECT_NE(used[p], used[q]) << "player " << p;
        EXPECT_EQ(live.GetIntroUID(p), used[p]);
        live.Stop();
    }
    // Four introductions are remembered: only the fifth variant is left, for anyone.
    int32_t left = 200;
    // `used` holds four different UIDs out of 200 to 204, so the search stops at 204 at the
    // latest.
    while (std::find(std::begin(used), std::end(used), left) != std::end(used))
        ++left;
    live.Play(901);
    live.Stop();
    EXPECT_EQ(live.Play(110, 0), left);
    live.Stop();
    // The variant in `left` was the last one played, so another line has to go in between;
    // otherwise a failure below could not be told from the rule against repeats.
    live.Play(901);
    live.Stop();
    // The remembered set is now `left` and the variants of players 1, 2 and 3. Out of five that
    // frees exactly used[0].
    EXPECT_EQ(live.Play(110, 0), used[0]) << "player 0's introduction is now " << left << ": its first one is free again";
}

TEST_F(LiveCommentary, EaterIntroductionsFollowTheSameRule)
{
    TestLive live;
    // The game type is still the fixture's kGameTypeRun, so the rule goes by the cue number and
    // not by the type of match.
    live.Load({Entry(4100, 200), Entry(4100, 201)});
    const int32_t first = live.Play(4100, 2);
    live.Stop();
    EXPECT_EQ(live.GetIntroUID(2), first);
    // The same player asks again, so his own earlier introduction is excluded too, not just those
    // of the others. Of the two variants one remains.
    const int32_t second = live.Play(4100, 2);
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
}

TEST_F(LiveCommentary, TheMatchSettingExcludesRecordPlayOnlyVariants)
{
    // Which rule word counts depends on the game type: word 0 for Run and Didaz, word 1 for
    // Redorore and Basket. In the Basket cases the odd values 1, 3 and 5 exclude the line while 2
    // does not, so testing for non-zero would be wrong there. Kivtan excludes nothing when its
    // word 0 is set.
    const struct {
        int32_t type;
        int32_t word;
        int32_t value;
        bool excluded;
    } cases[] = {
        {kGameTypeRun, 0, 1, true},        {kGameTypeRun, 0, 0, false},      {kGameTypeRun, 1, 1, false},
        {kGameTypeDidaz, 0, 1, true},      {kGameTypeRedorore, 1, 1, true},  {kGameTypeRedorore, 0, 1, false},
        {kGameTypeBasket, 1, 1, true},     {kGameTypeBasket, 1, 3, true},    {kGameTypeBasket, 1, 5, true},
        {kGameTypeBasket, 1, 2, false},    {kGameTypeKivtan, 0, 1, false},
    };
    for (const auto& c : cases) {
        // All ten words are cleared for each case, so the value set by the case before cannot leak
        // into this one.
        SetGameType(c.type);
        for (int32_t r = 0; r < 10; ++r)
            GetGameState()->eventRules[0].rules[0][r] = 0;
        GetGameState()->eventRules[0].rules[0][c.word] = c.value;
        TestLive live;
        live.Load({Entry(900, 100, "RPOnly=\"o\"")});
        EXPECT_EQ(live.Play(900) == 0, c.excluded) << "type " << c.type << " word " << c.word << " = " << c.value;
    }
}

TEST_F(LiveCommentary, RequestsAreQueuedOnceAndAFullQueueDropsTheRest)
{
    TestLive live;
    // The long voice keeps cue 800 playing, so nothing is taken out of the queue while the slots
    // are inspected.
    live.voiceFrames = 1000;
    std::vector<std::string> entries = {Entry(800, 90)};
    for (int32_t cue = 900; cue < 910; ++cue)
        entries.push_back(Entry(cue, cue - 800));
    live.Load(entries);
    live.Play(800);
    ASSERT_TRUE(live.IsBusy());
    live.RequestCue(900, 1, 30, 1);
    live.RequestCue(900, 1, 30, 1);
    EXPECT_FALSE(live.GetQueued(0).IsFree());
    EXPECT_TRUE(live.GetQueued(1).IsFree()) << "the same cue for the same player is queued once";
    live.RequestCue(900, 2, 30, 1);
    EXPECT_FALSE(live.GetQueued(1).IsFree()) << "another player's request is its own";
    // Slots 0 and 1 hold cue 900 for players 1 and 2. Cues 901 to 906 then fill slots 2 to 7, and
    // 907, 908 and 909 find no room and are dropped.
    for (int32_t cue = 901; cue < 910; ++cue)
        live.RequestCue(cue, -1, 30, 1);
    for (int32_t i = 0; i < Live::kQueueSlots; ++i)
        EXPECT_FALSE(live.GetQueued(i).IsFree());
    EXPECT_EQ(live.GetQueued(7).line.ID, 906) << "907 onwards found the queue full";
}

TEST_F(LiveCommentary, AQueuedLineWaitsAtMost120Frames)
{
    TestLive live;
    // The playing voice must outlast the 120 frames, or the queued line would start instead of
    // expiring.
    live.voiceFrames = 1000;
    live.Load({Entry(800, 90), Entry(900, 100)});
    live.Play(800);
    live.RequestCue(900, -1, 30, 1);
    // Covers updates 1 to 119, in which the slot has to stay taken; the update after the loop is
    // number 120.
    for (int32_t f = 1; f < Live::kQueueFrames; ++f) {
        live.Update();
        ASSERT_FALSE(live.GetQueued(0).IsFree()) << "frame " << f;
    }
    live.Update();
    EXPECT_TRUE(live.GetQueued(0).IsFree()) << "freed at 120 frames";
    live.Stop();
    live.Update();
    EXPECT_FALSE(live.IsBusy()) << "nothing was left to start";
}

TEST_F(LiveCommentary, InsertedLinesCutInByPriority)
{
    TestLive live;
    live.voiceFrames = 1000;
    // The playing line has priority 3. The three Ins lines lie below it, level with it and above
    // it, so the cut-in test has to be strictly greater.
    live.Load({Entry(800, 90, "Pri=3"), Entry(900, 100), Entry(2300, 110, "Ins=\"o\";Pri=2"),
               Entry(2301, 111, "Ins=\"o\";Pri=3"), Entry(2302, 112, "Ins=\"o\";Pri=5")});
    live.Play(800);
    // An ordinary line put in the queue first: it has to survive both refused cut-ins and be
    // removed by the successful one.
    live.RequestCue(900, -1, 30, 1);
    live.RequestCue(2300, -1, 30, 1);
    EXPECT_EQ(live.GetCurrent().line.UID, 90) << "a lower priority does not cut in";
    live.RequestCue(2301, -1, 30, 1);
    EXPECT_EQ(live.GetCurrent().line.UID, 90) << "an equal priority does not cut in";
    EXPECT_FALSE(live.GetQueued(0).IsFree());
    EXPECT_TRUE(live.GetQueued(1).IsFree()) << "a refused cut-in leaves no queued slot";
    live.RequestCue(2302, -1, 30, 1);
    EXPECT_EQ(live.GetCurrent().line.UID, 112) << "a higher priority starts at once";
    EXPECT_TRUE(live.GetQueued(0).IsFree()) << "and empties the queue";
    live.Stop();
    live.RequestCue(2300, -1, 30, 1);
    EXPECT_EQ(live.GetCurrent().line.UID, 110) << "with nothing playing a cut-in starts at once";
}

TEST_F(LiveCommentary, TheHighestPriorityInTheQueueStartsAndTiesDrawOnTheStream)
{
    TestLive live;
    live.voiceFrames = 1000;
    live.Load({Entry(800, 90), Entry(900, 100, "Pri=1"), Entry(901, 101, "Pri=4"), Entry(902, 102, "Pri=2")});
    live.Play(800);
    for (int32_t cue : {900, 901, 902})
        live.RequestCue(cue, -1, 30, 1);
    live.Stop();
    // Read after the requests, because each of them already draws once to choose its variant.
    const uint32_t before = QX_CRandom::GetInstance()->GetCounter(1);
    live.Update();
    EXPECT_EQ(live.GetCurrent().line.UID, 101);
    // The scan goes through slots with priorities 1, 4 and 2. Priorities 1 and 4 each raise the
    // highest value so far and 2 does not, so two slots were noted and a draw is made, though just
    // one of them has priority 4.
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(1), before + 1)
        << "two slots reached the running highest (1, then 4): one draw";
    for (int32_t i = 0; i < Live::kQueueSlots; ++i)
        EXPECT_TRUE(live.GetQueued(i).IsFree());

    // Equal priorities: each of them starts on some draw, never another.
    std::map<int32_t, int32_t> started;
    live.Load({Entry(910, 130, "Pri=6"), Entry(911, 131, "Pri=6"), Entry(912, 132, "Pri=6"), Entry(913, 133, "Pri=1")});
    for (int32_t i = 0; i < 60; ++i) {
        live.Stop();
        live.Play(800);
        // Cue 913, with priority 1, goes into slot 0 so that it is the highest for a moment. The
        // draw must still leave it out once the slots with 6 have been seen.
        for (int32_t cue : {913, 910, 911, 912})
            live.RequestCue(cue, -1, 30, 1);
        live.Stop();
        live.Update();
        ++started[live.GetCurrent().line.UID];
    }
    EXPECT_EQ(started.count(133), 0u);
    EXPECT_GT(started[130], 0);
    EXPECT_GT(started[131], 0);
    EXPECT_GT(started[132], 0);
}

TEST_F(LiveCommentary, WhileDisabledRequestsAreIgnoredAndTheQueueEmpties)
{
    TestLive live;
    live.voiceFrames = 1000;
    live.Load({Entry(800, 90), Entry(900, 100)});
    live.Play(800);
    live.RequestCue(900, -1, 30, 1);
    // Three situations are covered: a line queued before the switch is removed, a request made
    // while disabled is ignored, and requests work again after the mode returns to 1.
    live.SetMode(0);
    live.Update();
    EXPECT_TRUE(live.GetQueued(0).IsFree());
    live.RequestCue(900, -1, 30, 1);
    EXPECT_TRUE(live.GetQueued(0).IsFree());
    live.SetMode(1);
    live.RequestCue(900, -1, 30, 1);
    EXPECT_FALSE(live.GetQueued(0).IsFree());
}

TEST_F(LiveCommentary, TheVoiceChainPlaysPartsInOrderSkippingSilencedWords)
{
    TestLive live;
    live.voiceFrames = 3;
    // Slot 0 the character (spoken), slot 1 the player number (silenced: no shared character).
    live.Load({Entry(900, 150, "Conv_s0=20;Conv_s1=10;Ord_l=1;Ord_s1=2;Ord_s0=3;Ord_c=4;Ord_r=5;Ord_nm=0"),
               Entry(20, 7, "TagData=2"), Entry(10, 3, "TagData=2")});
    live.Play(900, 2);
    ASSERT_TRUE(live.IsBusy());
    EXPECT_EQ(live.GetCurrent().value[0], 2) << "player 2 plays character 2";
    EXPECT_EQ(live.GetCurrent().word[0], 7);
    EXPECT_EQ(live.GetCurrent().value[1], 2);
    EXPECT_EQ(live.GetCurrent().silent[1], 1);
    // Four parts of 3 frames and 30 frames of linger make 42, well below the limit of 100, which
    // is there to end the loop if the line never stops.
    for (int32_t f = 0; f < 100 && live.IsBusy(); ++f)
        live.Update();
    EXPECT_EQ(live.voices, (std::vector<std::string>{"Live_150_l.wav", "Live_007.wav", "Live_150_c.wav", "Live_150_r.wav"}));
    EXPECT_FALSE(live.IsBusy());
}

TEST_F(LiveCommentary, TheWidestNumbersGiveWholeVoiceNames)
{
    // The longest part name a line can ask for is a ten-digit negative number with "_l.wav":
    // 22 characters, well inside the 31 the voice name holds, so none is ever cut.
    const int32_t widest = std::numeric_limits<int32_t>::min();
    TestLive live;
    live.voiceFrames = 2;
    // The line and its word entry share the extreme UID, so the names of both kinds are tested at
    // full width. It is also why the plain name occurs twice, once for the word and once for
    // Ord_nm.
    live.Load({Entry(900, widest, "Conv_s0=20;Ord_l=1;Ord_s0=2;Ord_c=3;Ord_r=4;Ord_nm=5"),
               Entry(20, widest, "TagData=2")});
    live.Play(900, 2);
    ASSERT_TRUE(live.IsBusy());
    EXPECT_STREQ(live.GetVoiceName(), "Live_-2147483648_l.wav");
    for (int32_t f = 0; f < 100 && live.IsBusy(); ++f)
        live.Update();
    EXPECT_EQ(live.voices, (std::vector<std::string>{"Live_-2147483648_l.wav", "Live_-2147483648.wav",
                                                     "Live_-2147483648_c.wav", "Live_-2147483648_r.wav",
                                                     "Live_-2147483648.wav"}));
}

TEST_F(LiveCommentary, TheLineLingersAfterItsLastVoiceThenStops)
{
    TestLive live;
    live.voiceFrames = 4;
    live.Load({Entry(900, 100)});
    // Requested directly because Play() has a fixed linger of 30 frames, and this test needs a
    // short length different from that of the voice.
    live.RequestCue(900, -1, 7, 1);
    live.Update();
    ASSERT_TRUE(live.IsBusy());
    int32_t frames = 0;
    while (live.IsBusy() && frames < 100) {
        live.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 4 + 7) << "voice length, then the linger frames";
    EXPECT_STREQ(live.GetVoiceName(), "");
    EXPECT_EQ(live.GetTextLength(), -1);
}

TEST_F(LiveCommentary, AQueuedLineStartsInTheFrameThePreviousOneEnds)
{
    TestLive live;
    live.voiceFrames = 4;
    live.Load({Entry(800, 90), Entry(900, 100)});
    // With a linger of 0 the first line ends together with its voice, after 4 frames.
    live.RequestCue(800, -1, 0, 1);
    live.Update();
    live.RequestCue(900, -1, 30, 1);
    int32_t frames = 0;
    while (live.GetCurrent().line.UID == 90 && frames < 100) {
        live.Update();
        ++frames;
        // Checked on each pass, the last one included, so a single idle frame between the two
        // lines would fail.
        EXPECT_TRUE(live.IsBusy()) << "frame " << frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(live.GetCurrent().line.UID, 100);
}

TEST_F(LiveCommentary, AVoiceThatCannotStartHoldsTenFramesAndTheSubtitleStillShows)
{
    TestLive live;
    live.unplayable = {"Live_100.wav"};
    live.Load({Entry(900, 100)});
    live.RequestCue(900, -1, 0, 1);
    live.Update();
    // PlayVoice answered -1, so 10 frames stand in for the voice length. As the linger is 0, the
    // whole line lasts exactly those 10.
    EXPECT_EQ(live.GetVoiceLength(), 10);
    EXPECT_EQ(live.GetTextLength(), 20);
    int32_t frames = 0;
    while (live.IsBusy() && frames < 100) {
        live.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

TEST_F(LiveCommentary, ALineWithNothingToPlayEndsAtOnce)
{
    TestLive live;
    // Every Ord value is now 0, so the chain has no part. The line is given up within the same
    // update, and the current UID reads 0 again.
    live.Load({Entry(900, 100, "Ord_nm=0")});
    EXPECT_EQ(live.Play(900), 0);
    EXPECT_FALSE(live.IsBusy());
}

TEST_F(LiveCommentary, PlayerNumbersAreSpokenOnlyForASharedCharacter)
{
    // Players 1 and 3 now share character 1. The change is made before Init() because that is
    // where the comparison between players is made; the test calls Init() again after the next
    // change too.
    GetGameState()->SetPlayerCharaId(3, 1);
    TestLive live;
    live.Init();
    EXPECT_EQ(live.IsSameCharacter(0), 0);
    EXPECT_EQ(live.IsSameCharacter(1), 1);
    EXPECT_EQ(live.IsSameCharacter(3), 1);
    live.Load({Entry(900, 100, "Conv_s0=10;Ord_s0=1;Ord_nm=2"), Entry(901, 101), Entry(10, 4, "TagData=1"),
               Entry(10, 1, "TagData=0")});
    live.Play(900, 1);
    EXPECT_EQ(live.GetCurrent().silent[0], 0);
    EXPECT_EQ(live.GetCurrent().word[0], 4);
    // One update starts the first part and no more, so the front entry is the word with Ord 1 and
    // not the line's own voice.
    EXPECT_EQ(live.voices.front(), "Live_004.wav");
    live.Stop();
    live.Play(901);
    live.Stop();
    live.Play(900, 0);
    EXPECT_EQ(live.GetCurrent().silent[0], 1);
    // For player 0 the word is skipped, so the first voice to start is the line's own, although
    // its Ord value is 2.
    EXPECT_EQ(live.voices.back(), "Live_100.wav");
    // A player outside the match shares nothing.
    GetGameState()->matchPlayers[3].notTakingPart = 1;
    live.Init();
    EXPECT_EQ(live.IsSameCharacter(1), 0);
}

TEST_F(LiveCommentary, InTheEatingRaceTheTeamMemberMustMatchToo)
{
    SetGameType(kGameTypeDidaz);
    GetGameState()->SetPlayerCharaId(3, 1);
    TestLive live;
    live.Init();
    // Both players lead with character 1, which would count as shared in other game types, as the
    // test before this one shows.
    EXPECT_EQ(live.IsSameCharacter(1), 0) << "team members 11 and 13 differ";
    GetGameState()->GetPlayerSecondChara(3)->chara = 11;
    live.Init();
    EXPECT_EQ(live.IsSameCharacter(1), 1);
}

TEST_F(LiveCommentary, TheEaterSelectionNamesTheTeamMember)
{
    SetGameType(kGameTypeDidaz);
    TestLive live;
    // The leading character comes from slot 0 as usual, while "s2_Eater" makes slot 2 speak of the
    // team member. For player 2 the fixture's values are 2 and 12, so a mix-up of the two would
    // show.
    live.Load({Entry(4100, 200, "Conv_s0=20;Conv_s2=22;sp=\"s2_Eater\";Ord_s0=1;Ord_s2=2;Ord_nm=3"),
               Entry(20, 30, "TagData=2"), Entry(22, 40, "TagData=12")});
    live.Play(4100, 2);
    EXPECT_EQ(live.GetCurrent().value[0], 2);
    EXPECT_EQ(live.GetCurrent().value[2], 12);
    EXPECT_EQ(live.GetCurrent().word[2], 40);
}

TEST_F(LiveCommentary, DishCountsAreSpokenOnlyInFives)
{
    SetGameType(kGameTypeDidaz);
    EatenCounts eating;
    game_MainGameCommon::GetInstance()->SetDidazManager(&eating);
    TestLive live;
    // The entry for 10 proves that a count of 12 is not rounded down to the nearest spoken number.
    live.Load({Entry(4400, 100, "Conv_s0=50;Ord_s0=1;Ord_nm=2"), Entry(4401, 101), Entry(50, 60, "TagData=15"),
               Entry(50, 61, "TagData=10")});
    eating.counts[1] = 12;
    live.Play(4400, 1);
    EXPECT_EQ(live.GetCurrent().value[0], -1);
    EXPECT_EQ(live.GetCurrent().word[0], 0) << "12 plates: the word is left unresolved";
    // An unresolved word is not a silenced one: its part stays in the chain, and UID 0 printed
    // with three digits gives this name.
    EXPECT_EQ(live.voices.back(), "Live_000.wav");
    live.Stop();
    live.Play(4401);
    live.Stop();
    eating.counts[1] = 15;
    live.Play(4400, 1);
    EXPECT_EQ(live.GetCurrent().value[0], 15);
    EXPECT_EQ(live.GetCurrent().word[0], 60);
    EXPECT_EQ(live.voices.back(), "Live_060.wav");
}

TEST_F(LiveCommentary, TheRoundWordSpeaksTheRealRoundAlsoInTheLastRound)
{
    SetGameType(kGameTypeRedorore);
    RoundSequence sequence;
    game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    TestLive live;
    live.Load({Entry(3200, 100, "Conv_s0=40;Ord_s0=1"), Entry(3201, 101), Entry(40, 41, "TagData=1"),
               Entry(40, 43, "TagData=3")});
    // The sequence counts rounds from 0 and the spoken number is one more, so round 0 is spoken as
    // 1 and round 2 as 3.
    sequence.round = 0;
    live.Play(3200);
    EXPECT_EQ(live.GetCurrent().value[0], 1);
    live.Stop();
    live.Play(3201);
    live.Stop();
    sequence.round = 2;
    // From here GetRedororeRoundIndex() answers 255. Taking the round from it would speak 256, for
    // which there is no word.
    sequence.lastRound = true;
    live.Play(3200);
    EXPECT_EQ(live.GetCurrent().value[0], 3) << "the last of three rounds is round 3, not 256";
    EXPECT_EQ(live.GetCurrent().word[0], 43);
    live.Stop();
    // The sequence still says round 2, so the value 1 expected below has to come from the game
    // type.
    SetGameType(kGameTypeRun);
    live.Play(3201);
    live.Stop();
    live.Play(3200);
    EXPECT_EQ(live.GetCurrent().value[0], 1) << "other game types speak round 1";
}

TEST_F(LiveCommentary, PreviousRoundSelectionsNameTheFirstAndLastPlacedPlayers)
{
    SetGameType(kGameTypeRedorore);
    RoundSequence sequence;
    sequence.round = 2;
    sequence.places[0] = 3;
    sequence.places[3] = 1;
    game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    TestLive live;
    // All slot Ord values are 0, so the words are not spoken at all; their values are worked out
    // nonetheless. Since characters equal player numbers in this fixture, both slots give the same
    // number.
    live.Load({Entry(3210, 100, "Conv_s0=10;Conv_s1=20;sp=\"s0s1_PreRound1st\";Ord_nm=1"),
               Entry(3220, 101, "Conv_s0=10;Conv_s1=20;sp=\"s0s1_PreRound4th\";Ord_nm=1")});
    live.Play(3210, 0);
    EXPECT_EQ(live.GetCurrent().value[0], 3);
    EXPECT_EQ(live.GetCurrent().value[1], 3) << "player 3 plays character 3";
    live.Stop();
    live.Play(3220, 0);
    EXPECT_EQ(live.GetCurrent().value[0], 1) << "last of four present players";
    EXPECT_EQ(live.GetCurrent().value[1], 1);
}

TEST_F(LiveCommentary, FillerWordsFollowTheFrameCount)
{
    TestLive live;
    live.Load({Entry(900, 100, "Conv_s0=30;Ord_s0=1;Ord_nm=2"), Entry(901, 101), Entry(30, 50), Entry(30, 51),
               Entry(30, 52)});
    for (int32_t i = 0; i < 6; ++i) {
        // Two updates a round: the line of 900 starts on update 1 + 2i (the update counts its
        // frame first), then 901 plays between so that 900 may play again.
        const int32_t frame = 1 + 2 * i;
        EXPECT_EQ(live.Play(900), 100);
        EXPECT_EQ(live.GetCurrent().value[0], 0);
        // The three entries all have TagData 0, so the frame count decides between them. Rounds 0,
        // 1 and 2 start on frames 1, 3 and 5, which give 51, 50 and 52.
        EXPECT_EQ(live.GetCurrent().word[0], 50 + frame % 3) << "round " << i;
        live.Stop();
        EXPECT_EQ(live.Play(901), 101);
        live.Stop();
    }
}

TEST_F(LiveCommentary, TheSubtitleRevealsByLanguage)
{
    // The divisor is the number of frames per revealed letter: 6 for some languages and 2 for
    // others.
    const struct {
        int32_t language;
        int32_t divisor;
    } cases[] = {{0, 6}, {1, 2}, {2, 6}, {4, 6}, {5, 2}, {8, 2}, {9, 6}};
    for (const auto& c : cases) {
        // Set before Init(), since the divisor is expected to match the language immediately after
        // it.
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, c.language);
        TestLive live;
        live.Init();
        EXPECT_EQ(live.GetTextDivisor(), c.divisor) << c.language;
        live.voiceFrames = 1000;
        live.Load({Entry(900, 100)});
        live.Play(900);
        EXPECT_EQ(live.GetTextShown(), 1);
        // The formula starts at one letter. With divisor 6, frames 1 to 5 still show 1, frame 6
        // shows 2 and frame 12 shows 3; with divisor 2, frame 12 shows 7. The whole 20 is not
        // reached in either case, so the text is not done yet.
        for (int32_t f = 1; f <= 12; ++f) {
            live.Update();
            EXPECT_EQ(live.GetTextShown(), std::min((c.divisor + f) / c.divisor, 20)) << c.language << " frame " << f;
        }
        EXPECT_FALSE(live.IsTextDone());
        live.ShowWholeText();
        EXPECT_EQ(live.GetTextShown(), 20);
        EXPECT_TRUE(live.IsTextDone());
        // One more update after the whole text is shown must not take the count past the measured
        // length.
        live.Update();
        EXPECT_EQ(live.GetTextShown(), 20);
    }
}

TEST_F(LiveCommentary, TheSubtitleIsMeasuredWithItsWordsAndSilencedWordsCountNothing)
{
    // The list alternates an id with its text; ^s0; and ^s1; mark where the words of slots 0 and 1
    // go. The loaded texts are global and are cleared again in TearDown.
    const std::vector<uint8_t> bytes = content_tools::IdListFromUtf8("LIVE_100\n^s0; wins ^s1;\nLIVE_007\nAmber\n");
    ASSERT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(bytes.data(), bytes.size()));
    TestLive live;
    live.realMeasure = true;
    live.voiceFrames = 1000;
    // Character 0 resolves to UID 7, whose text is "Amber". Player 0 shares his character with
    // nobody, so the number in slot 1 is silenced.
    live.Load({Entry(900, 100, "Conv_s0=20;Conv_s1=10;Ord_s0=1;Ord_nm=2"), Entry(20, 7, "TagData=0")});
    live.Play(900, 0);
    ASSERT_EQ(live.GetCurrent().silent[1], 1);
    // The layout counts each insertion's mark and its letters: 1 + "Amber" 5 + " wins " 6,
    // then the silenced number's mark and empty insert 1 + 11, of which its 11 letters are
    // taken off again.
    EXPECT_EQ(live.GetTextLength(), 1 + 5 + 6 + 1);
}

TEST_F(LiveCommentary, ThePortraitFollowsTheFaceWhileAVoicePlays)
{
    // A picture lasts 6 frames, so a period of 24 runs through four pictures and a period of 12
    // through two. With "Smile", frame 7 gives 10 + 7 / 6 = 11, and frame 13 is back at 10.
    const struct {
        const char* face;
        int32_t base;
        int32_t period;
    } cases[] = {{"\"Normal\"", 0, 24}, {"\"Surprise\"", 4, 12}, {"\"Excited\"", 6, 12}, {"\"VeryExcited\"", 8, 12},
                 {"\"Smile\"", 10, 12}};
    for (const auto& c : cases) {
        TestLive live;
        live.voiceFrames = 100;
        live.Load({Entry(900, 100, std::string("Face=") + c.face)});
        EXPECT_STREQ(live.GetPortraitName(), "Live0_Woman.hip");
        live.Play(900);
        // Starts at 2 because the update inside Play() was frame 1. The 28 updates stay within the
        // 100 frames of the voice.
        for (int32_t frame = 2; frame < 30; ++frame) {
            live.Update();
            const int32_t index = c.base + (frame % c.period) / 6;
            EXPECT_EQ(live.GetPortraitName(), "Live" + std::to_string(index) + "_Woman.hip") << c.face << " " << frame;
        }
    }
    TestLive none;
    none.voiceFrames = 100;
    none.Load({Entry(900, 100, "Face=\"None\"")});
    none.Play(900);
    none.Update();
    EXPECT_STREQ(none.GetPortraitName(), "Live0_Woman.hip");
    TestLive lingering;
    // Two updates use up the voice, and the 30 linger frames then keep the line busy with no voice
    // running.
    lingering.voiceFrames = 2;
    lingering.Load({Entry(900, 100, "Face=\"Smile\"")});
    lingering.Play(900);
    lingering.Update();
    lingering.Update();
    EXPECT_TRUE(lingering.IsBusy());
    EXPECT_STREQ(lingering.GetPortraitName(), "Live0_Woman.hip") << "no voice part playing while the line lingers";
}

TEST_F(LiveCommentary, StopEndsTheLineAndTheVoice)
{
    TestLive live;
    live.voiceFrames = 100;
    live.Load({Entry(900, 100)});
    live.Play(900);
    // Counted from here, as starting a line may have stopped a voice already; Stop() itself has to
    // add exactly one.
    const int32_t stops = live.voiceStops;
    live.Stop();
    EXPECT_FALSE(live.IsBusy());
    EXPECT_TRUE(live.IsTextDone());
    EXPECT_EQ(live.GetTextShown(), -1);
    EXPECT_EQ(live.GetVoiceLength(), -1);
    EXPECT_EQ(live.GetVoiceFrames(), -1);
    EXPECT_STREQ(live.GetVoiceName(), "");
    EXPECT_EQ(live.voiceStops, stops + 1);
}

TEST_F(LiveCommentary, InitAndReleaseEmptyTheTable)
{
    TestLive live;
    live.Load({Entry(900, 100)});
    // Init() clears the table as well, so a test that needs both must call Init() before Load().
    live.Init();
    EXPECT_EQ(live.GetLineCount(), 0u);
    EXPECT_EQ(live.GetEnabled(), 1);
    live.Load({Entry(900, 100)});
    live.Release();
    EXPECT_EQ(live.GetLineCount(), 0u);
}

TEST_F(LiveCommentary, TheHubForwardsCuesAndTheEnableWord)
{
    TestLive live;
    live.Load({Entry(900, 100)});
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    // TearDown does not reset the live manager, so the test has to put the old one back itself
    // before `live` goes out of scope.
    game_LiveManagerRemake* saved = hub->GetLiveManager();
    hub->SetLiveManager(&live);
    hub->SetLiveMode(0);
    RequestLiveComment(900, -1, 30, 1);
    EXPECT_TRUE(live.GetQueued(0).IsFree());
    hub->SetLiveMode(1);
    RequestLiveComment(900, -1, 30, 1);
    // No update has run since the request, so the line is still in its slot and not yet the
    // current one.
    EXPECT_EQ(live.GetQueued(0).line.UID, 100);
    hub->SetLiveManager(saved);
}

std::string ReadSource(const std::string& name)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // and the caller goes on with whatever was read.
    EXPECT_TRUE(content_tools::ReadWholeFile(test_support::SourceDir() + "/content/test/src/" + name, bytes, &error))
        << error;
    return std::string(bytes.begin(), bytes.end());
}

// The test content's line table: it reads, every cue the sequence and the staging request
// has a line, the introductions have variants, every word kind has its entries, and every
// line's voices and subtitles are in the commentator packs and the id lists.
TEST_F(LiveCommentary, TheTestContentCoversEveryCueOfTheSequenceAndStaging)
{
    const std::string text = ReadSource("Live_Remake/Live.json");
    TestLive live;
    live.Load({});
    ASSERT_TRUE(live.LoadLines(text.data(), text.size()));
    const int32_t cues[] = {1000, 2000, 3000, 4000, 1001, 2001, 3001, 4001, 1100, 1101, 1102, 1103, 1104, 2100,
                            3100, 4200, 1200, 1201, 1202, 1300, 1301, 1302, 1400, 1401, 1402, 1500, 1501, 1502,
                            4300, 301,  1600, 1700, 1710, 1720, 1730, 1740, 1900, 1910, 1920, 1930, 2900, 2910,
                            2920, 2930, 3900, 3910, 3920, 3930, 4900, 4910, 4920, 4930};
    for (const int32_t cue : cues) {
        // Frees the manager, since Play() would otherwise return the UID of the line still playing
        // and hide a cue that has none.
        live.Stop();
        EXPECT_NE(live.Play(cue, 0), 0) << "cue " << cue;
    }
    for (const int32_t cue : {110, 4100}) {
        live.Stop();
        const int32_t first = live.Play(cue, 0);
        live.Stop();
        // Player 1 asks right after player 0, so the variant just used is excluded both as the
        // last line and as player 0's introduction. A cue with a single variant would give 0 here.
        const int32_t second = live.Play(cue, 1);
        EXPECT_NE(first, 0) << cue;
        EXPECT_NE(second, 0) << cue;
        EXPECT_NE(first, second) << cue << " has two variants or more";
    }
    // FindWord takes the kind and the value and gives the UID of a matching entry, or 0 when there
    // is none.
    EXPECT_NE(live.FindWord(10, 0), 0);
    EXPECT_NE(live.FindWord(13, 3), 0);
    for (const int32_t kind : {20, 21, 22})
        EXPECT_NE(live.FindWord(kind, 0), 0) << kind;
    for (const int32_t kind : {30, 31, 32, 33, 60, 61})
        EXPECT_NE(live.FindWord(kind, 0), 0) << kind;
    EXPECT_NE(live.FindWord(40, 3), 0);
    EXPECT_NE(live.FindWord(50, 15), 0);

    // Parsed a second time to get at all entries directly; the manager shows a line just when it
    // is current or queued. The load above has already succeeded, so the keys read with at() are
    // present.
    const nlohmann::json table = nlohmann::json::parse(text);
    bool inserted = false, recordOnly = false;
    for (const nlohmann::json& e : table) {
        inserted = inserted || e.at("Ins") == "o";
        recordOnly = recordOnly || e.at("RPOnly") == "o";
    }
    EXPECT_TRUE(inserted) << "an \"Ins\" line";
    EXPECT_TRUE(recordOnly) << "an \"RPOnly\" line";

    test_support::TempDir folder{"fl_live_"};
    std::string error;
    ASSERT_TRUE(content_tools::WriteMatchFrameSources(folder.Path().string(),
                                                      test_support::SourceDir() + "/content/test/src", &error))
        << error;
    for (const char* pack : {"nsLive_Remake_Man", "nsLive_Remake_Woman"}) {
        std::vector<uint8_t> bank;
        ASSERT_TRUE(content_tools::ReadWholeFile((folder.Path() / "gen/sound/ns" / (std::string(pack) + ".xsb")).string(),
                                                 bank, &error))
            << error;
        // Built from iterators so that the zero bytes within the bank are kept; the search below
        // depends on them.
        const std::string names(bank.begin(), bank.end());
        for (const nlohmann::json& e : table) {
            char name[40];
            const int32_t uid = e.at("UID").get<int32_t>();
            const struct {
                const char* key;
                const char* piece;
            } parts[] = {{"Ord_nm", ""}, {"Ord_l", "_l"}, {"Ord_c", "_c"}, {"Ord_r", "_r"}};
            for (const auto& part : parts) {
                // A part with Ord 0 is not played, so the bank need not hold a voice for it.
                if (e.at(part.key).get<int32_t>() == 0)
                    continue;
                std::snprintf(name, sizeof name, "Live_%03d%s.wav", uid, part.piece);
                // The terminating zero belongs to the search text, so the name has to end there in
                // the bank and cannot match as the start of a longer one.
                EXPECT_NE(names.find(std::string(name) + '\0'), std::string::npos) << pack << ": " << name;
            }
        }
    }
    for (const char* language : {"eng", "jpn", "fre", "ger", "ita", "spa", "chi", "kor", "sim"}) {
        const std::string texts = ReadSource(std::string("localize/") + language + ".txt");
        for (const nlohmann::json& e : table) {
            char id[16];
            // The newline has the same purpose as the zero above: LIVE_100 must not be found
            // inside LIVE_1001. UID 7 becomes LIVE_007, and the 16 bytes have room for nine digits
            // with the newline and the terminator.
            std::snprintf(id, sizeof id, "LIVE_%03d\n", e.at("UID").get<int32_t>());
            EXPECT_NE(texts.find(id), std::string::npos) << language << ": " << id;
        }
    }
}

} // namespace
