// The match loader against its own request ring and file buffer table: which files it
// asks for in which slots, by game type, options and characters; when it reports
// completion; and how it treats a full ring and missing, empty or broken files.
#include <gtest/gtest.h>

#include <ostream>
#include <algorithm>
#include <set>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MainGameLoader.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "MainGameFakes.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "support/FakeBackground.h"
#include "support/FakeKivtan.h"
#include "support/ReportFolder.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "TZSrc/GameState/SavedGameTables.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"

namespace {

// The loader reads process-wide state: the character table, the game state, the save option and
// the game type. SetUp keeps copies of what the tests change and TearDown puts them back, so the
// tests do not depend on their order.
class MainGameLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(content_.Install(kRingSlots));

        // The copy has to be taken before Fill overwrites rows. Init follows each change of the
        // rows, here and after they are restored in TearDown.
        savedRecords_.assign(std::begin(GetCharaDataTable()->records), std::end(GetCharaDataTable()->records));
        Fill(3, "amber", "AMBR");
        Fill(5, "basil", "BASL");
        Fill(89, "dune", "DUNE");
        GetCharaDataTable()->Init();

        GameState* state = GetGameState();
        savedPlayers_.assign(std::begin(state->matchPlayers), std::end(state->matchPlayers));
        savedCharas_.assign(std::begin(state->charaEntries), std::end(state->charaEntries));
        savedRules_ = state->eventRules[0];
        savedEvent_ = state->currentEvent;
        savedMatch_ = state->match;
        savedType_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
        // Event 0 is made current because Match writes its rules there, which is also why only
        // eventRules[0] is saved.
        state->currentEvent = 0;
        state->match.commentatorVoice = 0;
        SystemData& save = *CSaveDataManager::GetInstance()->GetSystemData();
        language_ = GetRecordWord(save, SaveOption::kLanguage);
        SetRecordWord(save, SaveOption::kLanguage, 0);   // Japanese: "jpn" in the paths
        // Players 0 and 2 share character 3 on purpose: the image registration test relies on the
        // repeat.
        Players({3, 5, 3, 89}, {127, 127, 127, 127});
    }
    void TearDown() override
    {
        content_.Remove();
        SetRecordWord(*CSaveDataManager::GetInstance()->GetSystemData(), SaveOption::kLanguage, language_);
        std::copy(savedRecords_.begin(), savedRecords_.end(), GetCharaDataTable()->records);
        GetCharaDataTable()->Init();
        GameState* state = GetGameState();
        std::copy(savedPlayers_.begin(), savedPlayers_.end(), state->matchPlayers);
        std::copy(savedCharas_.begin(), savedCharas_.end(), state->charaEntries);
        state->eventRules[0] = savedRules_;
        state->currentEvent = savedEvent_;
        state->match = savedMatch_;
        game_MainGameCommon::GetInstance()->SetGameType(savedType_);
    }

    // Clears the whole row first, so nothing of an earlier record remains; snprintf cuts a code
    // that is too long and still ends it with a zero.
    static void Fill(int32_t row, const char* code, const char* upper)
    {
        CharaRecord& record = GetCharaDataTable()->records[row];
        record = CharaRecord{};
        std::snprintf(record.code, sizeof record.code, "%s", code);
        std::snprintf(record.upperCode, sizeof record.upperCode, "%s", upper);
        record.filled = 1;
        record.selectable = 1;
    }

    // Players 0..3 take part with these first and second characters (-1: not in the match).
    static void Players(std::vector<int32_t> first, std::vector<int32_t> second)
    {
        // Both lists need at least four entries, as they are indexed without a check. A first id
        // of -1 marks the player as not taking part and is stored as the id too.
        GameState* state = GetGameState();
        for (int32_t p = 0; p < 4; ++p) {
            state->matchPlayers[p].notTakingPart = first[static_cast<size_t>(p)] < 0 ? 1 : 0;
            state->SetPlayerCharaId(p, first[static_cast<size_t>(p)]);
            state->GetPlayerSecondChara(p)->chara = second[static_cast<size_t>(p)];
        }
    }

    static void Match(int32_t type, std::vector<int32_t> rules)
    {
        // The type goes into both the hub and the event's rules, so the two agree. Rules the list
        // does not give become -1: {0, 0, 1, 1, 0} sets rules 0 to 4 and leaves -1 from rule 5 on.
        GameState* state = GetGameState();
        game_MainGameCommon::GetInstance()->SetGameType(type);
        state->eventRules[0].gameTypes[0] = type;
        for (int32_t i = 0; i < GameState::kRuleCount; ++i)
            state->eventRules[0].rules[0][i] = i < static_cast<int32_t>(rules.size()) ? rules[static_cast<size_t>(i)] : -1;
    }

    // Plays the file reader between two polls, so a test decides when the loader's outstanding
    // reads finish.
    void Serve() { content_.Serve(); }
    // The bytes as the slot's file, as a finished read leaves them.
    void Put(int32_t slot, const std::vector<uint8_t>& bytes)
    {
        // The slot may still hold a served file, so it is freed before a buffer of the new size is
        // allocated. A failed ASSERT leaves only this helper, and the calling test goes on.
        buffers_.Free(static_cast<uint32_t>(slot));
        ASSERT_TRUE(buffers_.Alloc(static_cast<uint32_t>(slot), static_cast<int32_t>(bytes.size())));
        std::memcpy(buffers_.GetBuffer(static_cast<uint32_t>(slot)), bytes.data(), bytes.size());
    }

    // "slot path" lines of the loader's queue, in queue order.
    static std::string Listed(const MainGameLoader& loader)
    {
        // Each request becomes one line, so a search for "\n53 " hits slot 53 at the start of a
        // line and not a number inside a path. The first line has no newline before it.
        std::string text;
        for (const MainGameLoader::Request& request : loader.GetQueued())
            text += std::to_string(request.slot) + " " + request.path + "\n";
        return text;
    }

    static constexpr int32_t kRingSlots = 256;
    // Has to stay above ring_ and buffers_: members are initialised in the order of their
    // declaration, and those two references bind to parts of this object.
    match_test::FakeContent content_;
    QX_CFileRequestManager& ring_ = content_.ring;
    FileBufferTable& buffers_ = content_.buffers;
    // Gives the tests the text of the reports through Log(), which they search for paths, slots
    // and player numbers.
    test_support::ReportFolder report_;
    std::vector<CharaRecord> savedRecords_;
    std::vector<GameMatchPlayer> savedPlayers_;
    std::vector<GameCharaEntry> savedCharas_;
    GameEventRules savedRules_{};
    int32_t savedEvent_ = 0;
    GameMatchWords savedMatch_{};
    int32_t savedType_ = 0;
    int32_t language_ = 0;
};

TEST_F(MainGameLoaderTest, LoadingIsCompleteOnTheThirdPollAndReleasesOnlyItsOwnSlots)
{
    Match(kGameTypeRun, {0, 0, 1, 1, 0});
    // A read that belongs to somebody else enters the ring before the loader starts; its buffer
    // lives until the end of the test, so the reader can still fill it.
    int32_t other = -1;
    uint8_t otherBuffer[8];
    ASSERT_EQ(ring_.RequestRead(otherBuffer, "data/other.bin", 0, 8, 0, &other), 1);
    MainGameLoader loader;
    loader.Start();
    // The first poll puts the requests in the ring. The second, after the reads are served, does
    // not yet report completion; the third does.
    EXPECT_FALSE(loader.Poll());
    Serve();
    EXPECT_FALSE(loader.Poll());
    EXPECT_TRUE(loader.Poll());
    EXPECT_EQ(loader.GetPhase(), MainGameLoader::kPhaseDone);
    EXPECT_FALSE(QX_HadFatalReport());
    EXPECT_EQ(ring_.GetRequest(other)->state, QX_FILEREQ_DONE) << "another loader's read is left alone";
    int32_t taken = 0;
    // After completion the foreign request must be the one slot not free: a count of 0 would mean
    // the loader released it too, and more than 1 that the loader left some of its own behind.
    for (int32_t id = 0; id < kRingSlots; ++id)
        taken += ring_.GetRequest(id)->state != QX_FILEREQ_FREE ? 1 : 0;
    EXPECT_EQ(taken, 1);
}

TEST_F(MainGameLoaderTest, AFullRingIsTriedAgainOnTheNextPollAndNeverCountedDone)
{
    Match(kGameTypeRun, {0, 0, 1, 1, 0});
    // Replaces the fixture's 256-slot ring by one of eight, fewer than the match has files, so
    // requests have to wait for slots to come free.
    ASSERT_TRUE(content_.Install(8));
    MainGameLoader loader;
    loader.Start();
    EXPECT_FALSE(loader.Poll());
    // Starts at 1 for the poll above. Each unfinished poll is followed by one round of serving,
    // and the limit of 100 stops the test from hanging on a loader that makes no progress.
    int32_t polls = 1;
    while (!loader.Poll() && polls < 100) {
        Serve();
        ++polls;
    }
    EXPECT_EQ(loader.GetPhase(), MainGameLoader::kPhaseDone);
    EXPECT_GT(polls, 5) << "eight slots at a time take several polls";
    // Reaching the done phase is not enough: a request dropped because the ring was full would
    // show here as a slot without a buffer.
    for (const MainGameLoader::Request& request : loader.GetQueued())
        EXPECT_NE(buffers_.GetBuffer(static_cast<uint32_t>(request.slot)), nullptr) << request.path;
}

TEST_F(MainGameLoaderTest, AMissingRequiredFileIsAFatalReportNamingPathAndSlot)
{
    Match(kGameTypeRun, {0, 0, 1, 1, 0});
    // The file is marked missing before Start, so the loader meets the gap on its first pass.
    match_test::FakeContent::missing.insert("data/eff3d/eff3d_e0.pac");
    MainGameLoader loader;
    loader.Start();
    loader.Poll();
    Serve();
    EXPECT_FALSE(loader.Poll());
    // Polled once more, because a loader that merely skipped the failed file would report
    // completion here, on the third poll, as an intact load does.
    EXPECT_FALSE(loader.Poll()) << "a failed load never completes";
    EXPECT_EQ(loader.GetPhase(), MainGameLoader::kPhaseFailed);
    EXPECT_TRUE(QX_HadFatalReport());
    // The report has to carry the path and the buffer slot together, so a reader of the log can
    // tell which request failed.
    EXPECT_NE(report_.Log().find("data/eff3d/eff3d_e0.pac (file buffer 251)"), std::string::npos) << report_.Log();
}

// Every file the match reads is required, the computer players' and the rules' too, and the
// survival run's tables, equipment and texts; only the other game types' mode data may be
// missing, named once on stderr, and the match plays on.
TEST_F(MainGameLoaderTest, AMissingFileEndsTheMatchExceptTheModeDataWhichIsNamedOnce)
{
    const struct {
        int32_t type;
        std::vector<int32_t> rules;
        const char* path;
        bool fatal;
    } cases[] = {
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/bg/bg_objectsetting.json", true},
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/object3D/ObjAll.pac", true},
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/ETC/maingame_obj.pac", true},
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/common/skillicon/skillicon.pac", true},
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/AI/Run.pac", true},
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/Live_Remake/Live_Remake.pac", true},
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/char/default_anim.json", true},
        {kGameTypeRun, {0, 0, 1, 1, 0}, "data/sound/BGM/bgm011.pac", true},
        {kGameTypeRedorore, {1, 2, 1, 0, 1, 0}, "data/AI/Dodge.pac", true},
        {kGameTypeRedorore, {1, 2, 1, 0, 1, 0}, "data/MainGameData/DodgeSpecialShoot.pac", false},
        {kGameTypeBasket, {2, 2, 1, 1, 1, 2}, "data/MainGameData/WeatherData.pac", false},
        {kGameTypeDidaz, {2, 0, 1, 1, 0}, "data/MainGameData/DidazEventData.pac", false},
        {kGameTypeKivtan, {}, "data/MainGameData/KivtanEvent_Data.pac", true},
        {kGameTypeKivtan, {}, "data/survival/equipment_json.pac", true},
        {kGameTypeKivtan, {}, "data/localize/scene_text/survival_jpn.pac", true},
    };
    for (const auto& c : cases) {
        Match(c.type, c.rules);
        // Assigning replaces the set, so exactly one file is missing per case and the one from the
        // case before is back.
        match_test::FakeContent::missing = {c.path};
        // The fatal flag outlasts a loader. Without this reset a case that may go on would inherit
        // the flag from the fatal case before it.
        QX_ResetReportLogForTests();
        MainGameLoader loader;
        loader.Start();
        int32_t polls = 0;
        // Capturing starts before the first poll and ends before the checks, so the text holds
        // what the loader wrote and not the messages of the expectations.
        testing::internal::CaptureStderr();
        // A failed load keeps returning false, so for the fatal cases it is the limit of ten polls
        // that ends this loop.
        while (!loader.Poll() && polls < 10) {
            Serve();
            ++polls;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loader.GetPhase(), c.fatal ? MainGameLoader::kPhaseFailed : MainGameLoader::kPhaseDone) << c.path;
        EXPECT_EQ(QX_HadFatalReport(), c.fatal) << c.path;
        // Mode data sits in slot 2798. The line is expected just for the cases that play on; a
        // fatal case must not produce it, since its file is reported as fatal instead.
        const std::string named = std::string("match: ") + c.path + " (file buffer 2798) is missing";
        const size_t at = err.find(named);
        EXPECT_EQ(at != std::string::npos, !c.fatal) << c.path << "\n" << err;
        if (at != std::string::npos) {
            // Searching again from one character past the first hit finds a second copy of the
            // line, if there is one.
            EXPECT_EQ(err.find(named, at + 1), std::string::npos) << "named once: " << err;
        }
        EXPECT_EQ(err.find("left out until"), std::string::npos) << err;
    }
}

TEST_F(MainGameLoaderTest, TheBuildStepHandsTheSkillsTheirGameTypesFile)
{
    // Uses the real skill package of the test content set, because the counts checked below come
    // from parsing it.
    const std::vector<uint8_t> pack = menutest::Content().Read("data/SkillData/SkillData.pac");
    ASSERT_FALSE(pack.empty()) << menutest::Content().error;
    const struct {
        int32_t type;
        bool run, basket;
    } cases[] = {{kGameTypeRun, true, false}, {kGameTypeBasket, false, true}, {kGameTypeRedorore, false, false}};
    for (const auto& c : cases) {
        Match(c.type, {0, 0, 1, 1, 0, 0});
        buffers_.Free(2797);
        ASSERT_TRUE(buffers_.Alloc(2797, static_cast<int32_t>(pack.size())));
        std::memcpy(buffers_.GetBuffer(2797), pack.data(), pack.size());
        // A new manager for each case starts without skills, so a count above 0 can only come from
        // this case's build step.
        game_SkillManager skills;
        game_MainGameCommon::GetInstance()->SetSkillManager(&skills);
        MainGameLoader loader;
        loader.BuildResources();
        // The hub keeps a plain pointer to the local manager, so it is cleared before that object
        // goes out of scope at the end of the round.
        game_MainGameCommon::GetInstance()->SetSkillManager(nullptr);
        // Each list must be filled for its own type and stay empty for the others; the third type
        // gets neither.
        EXPECT_EQ(skills.GetRunSkillCount() > 0, c.run) << c.type;
        EXPECT_EQ(skills.GetBasketSkillCount() > 0, c.basket) << c.type;
        buffers_.Free(2797);
    }
}

// A package holding one inner package `inner` of the named entries.
std::vector<uint8_t> Nested(const char* inner, std::vector<std::string> names)
{
    std::vector<content_tools::PackageEntry> entries;
    // The three bytes are filler: the tests look at the entry names that get registered, not at
    // image data.
    for (const std::string& name : names)
        entries.push_back({name, {1, 2, 3}});
    std::vector<uint8_t> innerBytes, outer;
    std::string error;
    // EXPECT is used because GoogleTest's ASSERT macros cannot be used in a function that returns
    // a value; after a failure the helper still returns what it has.
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, innerBytes, &error)) << error;
    EXPECT_TRUE(content_tools::BuildPackage({{inner, innerBytes}}, content_tools::PackageOptions{}, outer, &error))
        << error;
    return outer;
}

// Builds a flat package, with no inner one. The text goes in without a terminating zero, so an
// entry is exactly as long as its string.
std::vector<uint8_t> Texts(std::vector<std::pair<std::string, std::string>> files)
{
    std::vector<content_tools::PackageEntry> entries;
    for (const auto& [name, text] : files)
        entries.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, out, &error)) << error;
    return out;
}

TEST_F(MainGameLoaderTest, TheBuildStepRegistersTheImagesOfInterfaceCommonAndIconPacks)
{
    const struct {
        int32_t type;
        const char* expected;
    } cases[] = {
        {kGameTypeRun, "ui0 ui1 ui3 amber basil dune icon skill"},
        {kGameTypeKivtan, "ui0 ui1 ui3"},
    };
    for (const auto& c : cases) {
        Match(c.type, {0, 0, 1, 1, 0, 0});
        MainGameLoader loader;
        loader.Start();
        loader.Poll();   // queues: the character common packs' ids are known
        Serve();
        // The made-up packages replace what was served, so each registered name can be traced to
        // one slot.
        Put(2773, Nested("fhd_ads.pac", {"ui0"}));
        Put(2774, Nested("fhd_ads.pac", {"ui1"}));
        Put(2775, Nested("other.pac", {"ui2"}));   // no "fhd_ads.pac": no textures
        Put(2776, Nested("fhd_ads.pac", {"ui3"}));
        // Slots 2779 to 2786 hold two packs per player. The even positions are the first
        // characters: "again" at 2779 + 4 = 2783 is player 2's pack, skipped because player 0 has
        // the same character, and the packs marked "x" must not be registered either.
        const char* codes[8] = {"amber", "x", "basil", "x", "again", "x", "dune", "x"};
        for (int32_t i = 0; i < 8; ++i)
            Put(2779 + i, Nested("cmn_ch_a.pac", {codes[i]}));
        Put(2787, Nested("cmn_icon_a.pac", {"icon"}));
        Put(2789, Nested("skillicon.pac", {"skill"}));
        // The list is shared by the whole test program, so the names from serving, from the case
        // before or from another test have to go before the build step runs.
        match_test::FakeContent::registered.clear();
        loader.BuildResources();
        std::string got;
        // Joining the names in the order they were registered lets one comparison check which
        // images came, how often and in what order.
        for (const std::string& name : match_test::FakeContent::registered)
            got += (got.empty() ? "" : " ") + name;
        EXPECT_EQ(got, c.expected) << "type " << c.type << ": player 2 repeats player 0's character";
        for (int32_t slot = 2773; slot <= 2789; ++slot)
            buffers_.Free(static_cast<uint32_t>(slot));
    }
}

// The test content set's interface archive brings the images the dodgeball's markers, the
// monitor's scan lines and the secret panels find by name in the scene's textures.
TEST_F(MainGameLoaderTest, TheTestSetsInterfaceArchiveBringsTheMarkerImages)
{
    const std::vector<uint8_t> pack = menutest::Content().Read("data/ETC/maingame_simg.pac");
    ASSERT_FALSE(pack.empty()) << menutest::Content().error;
    Match(kGameTypeRedorore, {0, 0, 1, 1, 0, 0});
    Put(2773, pack);
    match_test::FakeContent::registered.clear();
    MainGameLoader loader;
    // The build step works from the file buffers alone, so the test can fill one slot and call it
    // without Start or Poll.
    loader.BuildResources();
    const std::vector<std::string>& got = match_test::FakeContent::registered;
    // Only the presence of these names is checked; the archive may hold more images, in any order.
    for (const char* name : {"UI_TargetScope.hip", "UI_TargetMark.hip", "font_1.hip", "font_2.hip", "font_3.hip",
                             "tz15scrl2.hip", "UI_scanningline.hip", "gmk_secret00.hip", "gmk_banana00.hip",
                             "gmk_coin_rainbow01.hip"})
        EXPECT_NE(std::find(got.begin(), got.end(), name), got.end()) << name;
    buffers_.Free(2773);
}

TEST_F(MainGameLoaderTest, LiveAndModeDataReachTheirReadersOrNullWhenMissing)
{
    class Live : public game_LiveManagerRemake {
    public:
        void SetLiveData(const char* text, size_t size) override { got = text ? std::string(text, size) : "(null)"; }
        std::string got = "(never)";
    };
    class Background : public match_test::FakeBackground {
    public:
        // Only a pointer arrives here, without a size, so the text has to end with a zero for this
        // copy to stop.
        void LoadWeatherParams(const char* text) override { got = text ? text : "(null)"; }
        std::string got = "(never)";
    };
    class Didaz : public chara_test::FakeDidaz {
    public:
        void LoadEventData(const char* text, size_t size) override { got = text ? std::string(text, size) : "(null)"; }
        std::string got = "(never)";
    };
    class Kivtan : public match_test::FakeKivtan {
    public:
        void LoadSurvivalData(const char* name, const char* text) override
        {
            // Appends rather than replaces, so the final string also shows the order of the calls
            // and whether a file was handed over twice.
            got += std::string(name) + "=" + (text ? text : "(null)") + " ";
        }
        void LoadEquipmentData(const char* a, const char* b, const char* c) override
        {
            got += std::string("eq ") + (a ? a : "(null)") + " " + (b ? b : "(null)") + " " + (c ? c : "(null)");
        }
        std::string got;
    };
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    Live live;
    Background background;
    Didaz didaz;
    Kivtan kivtan;
    // The hub keeps these as plain pointers to locals; they are set back to null at the end of the
    // test, before the objects are destroyed.
    hub->SetLiveManager(&live);
    hub->SetBGManager(&background);
    hub->SetDidazManager(&didaz);
    hub->SetKivtanManager(&kivtan);

    Match(kGameTypeBasket, {0, 0, 1, 1, 0, 0});
    // Slot 2795 is the live commentary pack and 2798 the mode data, whose meaning depends on the
    // game type: here weather, further down the eating race and the survival run.
    Put(2795, Texts({{"Live.json", "{\"live\":1}"}}));
    Put(2798, Texts({{"WeatherData.json", "rain"}}));
    MainGameLoader loader;
    loader.BuildResources();
    // Follows the build step, as in each round below; the two calls together hand the texts to the
    // managers.
    loader.LoadModeData();
    EXPECT_EQ(live.got, "{\"live\":1}");
    EXPECT_EQ(background.got, "rain");
    EXPECT_EQ(didaz.got, "(never)") << "only the eating race reads its event data";

    // Emptying the slot and running the same loader again covers a file that was not loaded, as
    // opposed to a pack without the wanted entry, which the next lines cover for the mode data.
    buffers_.Free(2795);
    Match(kGameTypeDidaz, {0, 0, 1, 1, 0, 0});
    Put(2798, Texts({{"WeatherData.json", "rain"}}));
    loader.BuildResources();
    loader.LoadModeData();
    EXPECT_EQ(live.got, "(null)") << "an empty slot gives live commentary null";
    EXPECT_EQ(didaz.got, "(null)") << "the pack holds no DidazEventData.json";

    live.got = "(never)";
    Match(kGameTypeKivtan, {0, 0, 1, 1, 0, 0});
    // Two of the thirteen survival tables are present. The others must still be announced by name
    // with null, so a missing table does not shift or stop the ones after it.
    Put(2798, Texts({{"sv_weapon_setting.json", "w"}, {"sv_bg_data.json", "bg"}}));
    // The middle one of the three equipment texts is left out, which shows that each text keeps
    // its own argument: "p (null) r" and not "p r (null)".
    Put(2805, Texts({{"eq_param.json", "p"}, {"eq_player_rank.json", "r"}}));
    loader.BuildResources();
    loader.LoadModeData();
    EXPECT_EQ(live.got, "(never)") << "the survival run has no live commentary";
    EXPECT_EQ(kivtan.got,
              "sv_ingame_master.json=(null) sv_weapon_setting.json=w sv_enemy_setting.json=(null) "
              "sv_enemy_drop_table.json=(null) sv_boss_drop_table.json=(null) sv_random_event_group.json=(null) "
              "sv_random_event_setting.json=(null) sv_danger_list.json=(null) sv_danger_setting.json=(null) "
              "sv_player_level.json=(null) sv_course_setting.json=(null) sv_course_area.json=(null) "
              "sv_bg_data.json=bg eq p (null) r");

    hub->SetLiveManager(nullptr);
    hub->SetBGManager(nullptr);
    hub->SetDidazManager(nullptr);
    hub->SetKivtanManager(nullptr);
    buffers_.Free(2798);
    buffers_.Free(2805);
}

TEST_F(MainGameLoaderTest, TheBuildStepSetsUpTheHudAndTheSurvivalRunsFont)
{
    class Body : public MainGame_CBase {
    public:
        void MainGameHudSetup() override { ++setups; }
        int setups = 0;
    };
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    Body body;
    hub->SetMainGameBody(&body);
    // The HUD has to be set up exactly once per build, for an ordinary match and for the survival
    // run alike; the counter is reset each round.
    for (const int32_t type : {kGameTypeRun, kGameTypeKivtan}) {
        body.setups = 0;
        Match(type, {0, 0, 1, 1, 0, 0});
        MainGameLoader loader;
        loader.BuildResources();
        EXPECT_EQ(body.setups, 1) << "type " << type;
    }
    // The survival run's font package must hold three files: a short one builds no font.
    Put(2806, Texts({{"font.hip", "x"}, {"font.tfd", "y"}}));
    // The loop above ended with the survival run, so that type is still set when this loader meets
    // the two-file font package.
    MainGameLoader loader;
    loader.BuildResources();
    // The handle has to stay at -1, the value that stands for no font.
    EXPECT_EQ(body.GetSurvivalTextHandle(), -1);
    hub->SetMainGameBody(nullptr);
    loader.BuildResources();   // no body: nothing to set up
    buffers_.Free(2806);
}

TEST_F(MainGameLoaderTest, APackageThatIsNotOneIsAFatalReport)
{
    Match(kGameTypeRun, {0, 0, 1, 1, 0});
    MainGameLoader loader;
    loader.Start();
    loader.Poll();
    Serve();
    // The reader "served" garbage for the music.
    for (const MainGameLoader::Request& request : loader.GetQueued()) {
        // Slot 262 is the music. It is overwritten after serving and before the next poll, so the
        // read itself succeeds and only the content is wrong; the size stays the same.
        if (request.slot == 262)
            std::memset(buffers_.GetBuffer(262), 0x5a, static_cast<size_t>(buffers_.GetSize(262)));
    }
    EXPECT_FALSE(loader.Poll());
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_NE(report_.Log().find("(file buffer 262)"), std::string::npos) << report_.Log();
}

TEST_F(MainGameLoaderTest, ABadCharacterIdIsRefusedBeforeAnyPathIsMade)
{
    Match(kGameTypeRun, {0, 0, 1, 1, 0});
    // One player of each kind: 3 is valid, 200 is refused as an id, 7 has no record, and -1 does
    // not take part and so needs no report.
    Players({3, 200, 7, -1}, {127, 127, 127, 127});
    MainGameLoader loader;
    loader.Start();
    loader.Poll();
    const std::string listed = Listed(loader);
    // The players' file slots lie 31 apart: player 0's image is in slot 22, so player 1's would be
    // 22 + 31 = 53 and player 2's 53 + 31 = 84.
    EXPECT_EQ(listed.find("\n53 "), std::string::npos) << "player 1 (id 200) has no files";
    EXPECT_EQ(listed.find("\n84 "), std::string::npos) << "player 2 (id 7, no record) has no files";
    // The valid player still gets files: a bad id drops that player's requests and not the whole
    // list.
    EXPECT_NE(listed.find("22 data/char/char_amber_img.pac"), std::string::npos);
    EXPECT_NE(report_.Log().find("match player 1: the first character id 200"), std::string::npos) << report_.Log();
    EXPECT_NE(report_.Log().find("match player 2: the first character id 7"), std::string::npos);
}

// Every playable character, in each event with another as its second character, finds
// every file of its own the match asks for in the test content set: a computer side may
// pick any of them, and a missing file ends the run.
TEST_F(MainGameLoaderTest, EveryPlayableCharacterFindsItsMatchFilesInTheTestSet)
{
    // Has to be constructed before LoadGameTables replaces the shared tables with those of the
    // test content set.
    const save_test::SavedGameTables saved;
    const std::vector<uint8_t> tables = menutest::Content().Read(kGameTablesPath);
    std::string error;
    ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error << menutest::Content().error;
    const CharaDataTable* table = GetCharaDataTable();
    const std::vector<int32_t>& ids = content_tools::PlayableCharacterIds();
    struct Event {
        int32_t type;
        std::vector<int32_t> rules;
    };
    for (const Event& event : {Event{kGameTypeRun, {0, 0, 1, 1, 0}}, Event{kGameTypeRedorore, {1, 2, 1, 0, 1, 0}},
                               Event{kGameTypeBasket, {2, 2, 1, 1, 1, 2}}, Event{kGameTypeDidaz, {2, 0, 1, 1, 0}}}) {
        Match(event.type, event.rules);
        // Takes the ids four at a time and wraps at the end, so each id is a first character at
        // least once. With six ids the second group has first characters 4, 5, 0, 1 and second
        // characters 2, 3, 4, 5 by index.
        for (size_t group = 0; group < ids.size(); group += 4) {
            std::vector<int32_t> first, second;
            std::vector<std::string> codes;
            for (size_t p = 0; p < 4; ++p) {
                first.push_back(ids[(group + p) % ids.size()]);
                second.push_back(ids[(group + p + 4) % ids.size()]);
                // Both spellings are collected because paths use either one: the particle files
                // carry the lower-case code and the eff3d files the upper-case one.
                for (const int32_t id : {first.back(), second.back()})
                    codes.insert(codes.end(), {table->GetRecord(id)->code, table->GetRecord(id)->upperCode});
            }
            Players(first, second);
            MainGameLoader loader;
            loader.Start();
            // One poll is enough to build the queue. Nothing is served, since the paths are looked
            // up in the content set directly.
            loader.Poll();
            for (const MainGameLoader::Request& request : loader.GetQueued()) {
                const std::string path = request.path;
                // A path counts as a character's own when a code follows an underscore, as in
                // "char_amber_img"; files shared by the whole match are passed over.
                const bool own = std::any_of(codes.begin(), codes.end(), [&](const std::string& code) {
                    return path.find("_" + code) != std::string::npos;
                });
                if (own) {
                    EXPECT_FALSE(menutest::Content().Read(path).empty())
                        << "type " << event.type << ", characters " << first[0] << " " << first[1] << " "
                        << first[2] << " " << first[3] << ": " << path;
                }
            }
        }
    }
}

// One expected queue: type and rules go to Match, first and second to Players, and expected is the
// full text that Listed must return, one "slot path" line per request.
struct GoldenCase {
    const char* name;
    int32_t type;
    std::vector<int32_t> rules;
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    const char* expected;
};

// By its name: GoogleTest's fallback prints a record's bytes, its padding too, which
// nothing ever set.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class MainGameLoaderGolden : public MainGameLoaderTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(MainGameLoaderGolden, QueuesTheFilesOfItsTypeInOrder)
{
    const GoldenCase& c = GetParam();
    Match(c.type, c.rules);
    Players(c.first, c.second);
    // Names four extra files of character 3, by its lower-case and its upper-case code, before the
    // loader starts, so the expected lists are built against a fixed set.
    match_test::FakeContent::present = {"data/particle/particle_img_amber.pac", "data/particle/particle_dat_amber.pac",
                            "data/eff3d/eff3d_AMBR_img.pac", "data/eff3d/eff3d_AMBR.pac"};
    MainGameLoader loader;
    loader.Start();
    loader.Poll();
    // Comparing the whole text catches a wrong slot, a changed path, a missing or extra request
    // and a changed order alike.
    EXPECT_EQ(Listed(loader), c.expected) << c.name;
}

#include "MainGameLoaderGolden.inc"

} // namespace
