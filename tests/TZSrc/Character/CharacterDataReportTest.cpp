/*
 * Checks how faulty character and skill data is reported, then runs the character check tool over
 * the shared test content. The fatal path is observed through its side effects: the text in
 * assert.txt, the count of message boxes and the code of the quit message. The checked path must
 * hand the same kind of text back to its caller and leave those traces untouched. Both fixtures
 * work on process-wide state (working folder, message queue, game tables), so each puts back what
 * it changes, the first after each test and the second once after its whole suite.
 */
#include "TZSrc/Character/CharacterDataReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/PlayRecordData.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "chara/CharaCheck.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "support/TestContentSet.h"

namespace fs = std::filesystem;

namespace {

using chara_test::json;

// A file that can't be opened gives an empty string, the same as an empty file. A test that must
// prove no report was written therefore checks that the file doesn't exist instead of reading it.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Stands in for the user: it answers OK at once so no test waits on a dialog, and counts the call
// through the user pointer, which SetUp points at the fixture's boxes.
int CountBox(const char*, const char*, unsigned, void* user)
{
    ++*static_cast<int*>(user);
    return plat::kMessageBoxAnswerOk;
}

// Works in its own folder: the fatal reporter writes "assert.txt" into the working folder.
class CharacterDataReportTest : public chara_test::CharacterDataTest {
protected:
    void SetUp() override
    {
        chara_test::CharacterDataTest::SetUp();
        // Stored before the assertion below, because googletest runs TearDown even when SetUp
        // fails fatally, and TearDown returns to this folder.
        oldCwd = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "chara_report_XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable buffer, and dir
        // can take the name only after the call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        QX_ResetReportLogForTests();
        plat::ResetMessagesForTests();
        plat::SetMessageBoxResponder(&CountBox, &boxes);
    }
    void TearDown() override
    {
        plat::SetMessageBoxResponder(nullptr, nullptr);
        plat::ResetMessagesForTests();
        QX_ResetReportLogForTests();
        // Leave the temporary folder before deleting it. The error code overload keeps a failed
        // removal from throwing, so the base TearDown still runs.
        fs::current_path(oldCwd);
        std::error_code ec;
        fs::remove_all(dir, ec);
        chara_test::CharacterDataTest::TearDown();
    }
    std::string Log() const { return ReadFile(dir / "assert.txt"); }
    // Takes messages until the first quit message and returns its code. Messages ahead of it are
    // dropped; -1 means the queue ran out without one, which keeps that case apart from a quit
    // with code 0.
    static int64_t QuitCode()
    {
        plat::Message m;
        while (plat::PeekMessage(m))
            if (m.message == plat::kMsgQuit)
                return static_cast<int64_t>(m.wparam);
        return -1;
    }

    fs::path oldCwd;
    fs::path dir;
    int boxes = 0;
};

constexpr int32_t kE0 = CharaDataTable::kEffectRecord;   // built in: code "e0"

TEST_F(CharacterDataReportTest, ACharactersDataErrorIsFatalAndNamesTheDocument)
{
    const std::string own = chara_test::Document(json::array());
    // This Nop has no Frame, and the missing value is what reads as null. The character's own
    // document is valid, so the report has to name the shared one.
    const std::string shared = chara_test::Document(json::array({chara_test::Entry("a", json::array({{{"Action", "Nop"}}}))}));
    gameCharacterActionManager manager;
    CharacterParams params{};
    // The slots are the character's own document, the shared one, the special shots and the normal
    // shots. They hold bare pointers, so the strings must outlive the load.
    const MatchCharacterDocuments documents{own.c_str(), shared.c_str(), nullptr, nullptr};
    EXPECT_FALSE(LoadCharacterActions(manager, kE0, documents, &params));
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_EQ(Log(), "char/default_anim.json: [json.exception.type_error.302] type must be number, but is null\n");
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(QuitCode(), 2);
    EXPECT_TRUE(QX_HadFatalReport());
}

TEST_F(CharacterDataReportTest, TheCheckedLoadNamesEachDocumentAndReportsNothing)
{
    json entries = json::array();
    // Each entry is valid and has its own name, a0 to a2999, so the number of actions is the only
    // thing that can fail.
    for (int i = 0; i < 3000; ++i)
        entries.push_back(chara_test::Entry("a" + std::to_string(i), json::array({{{"Action", "Nop"}, {"Frame", 1}}})));
    const std::string overlong = chara_test::Document(entries);
    const std::string fine = chara_test::Document(json::array());
    struct Case {
        MatchCharacterDocuments documents;
        // The expected beginning of the error; an empty string marks the case that must load.
        const char* start;
    } cases[] = {
        {{overlong.c_str(), fine.c_str(), nullptr, nullptr}, "char/char_e0_anim.json: the action store is full"},
        {{fine.c_str(), fine.c_str(), "{", nullptr}, "char/dodge_sp_shot_anim.json: [json.exception.parse_error"},
        {{fine.c_str(), fine.c_str(), nullptr, "{\"Sshot_Through\": {}, \"NormalShot\": 3}"}, ""},   // not an object
        {{fine.c_str(), fine.c_str(), nullptr, "{\"NormalShot\": {}}"},
         "char/dodge_normalsp_shot_anim.json: [json.exception.type_error.302] type must be string, but is null"},
    };
    for (const Case& c : cases) {
        // A new manager for each case, so actions stored by one load can't affect the next.
        gameCharacterActionManager manager;
        CharacterParams params{};
        std::string error;
        const bool loaded = TryLoadCharacterActions(manager, kE0, c.documents, &params, &error);
        EXPECT_EQ(loaded, c.start[0] == '\0') << c.start;
        // rfind with position 0 matches only at the very start, so the rest of the parser's
        // message may vary.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << "\"" << error << "\"";
    }
    EXPECT_FALSE(fs::exists(dir / "assert.txt"));
    EXPECT_EQ(boxes, 0);
}

TEST_F(CharacterDataReportTest, ASkillFilesDataErrorIsFatalAndNamesTheFile)
{
    game_SkillManager skills;
    // Load depends on the current game type, so it has to be set first.
    gameType.Set(kGameTypeBasket);
    EXPECT_EQ(skills.Load("[{\"SkillName\": \"BasketSkill_Barrier\"}]"), -1);
    EXPECT_EQ(Log(), "SkillData/SkillData.pac:BasketSkillData.json: [json.exception.type_error.302] type must be "
                     "string, but is null\n");
    EXPECT_EQ(QuitCode(), 2);
    gameType.Set(kGameTypeKivtan);
    EXPECT_EQ(skills.Load("not JSON"), 0);   // nothing read in this game type
    skills.Release();
}

// What loading the content set's game tables changes beside the character table: put back
// after the tool tests.
struct TablesBackup {
    std::string initials = PlayRecordData::GetDefaultInitials();
    GameStatusTable status = GetGameStatusTable();
    std::vector<unsigned char> scores;
    TablesBackup() { Copy(true); }
    ~TablesBackup()
    {
        Copy(false);
        // Copying at most three characters into four zeroed bytes leaves the text terminated: "AB"
        // becomes A, B, 0, 0.
        char text[4] = {};
        std::memcpy(text, initials.data(), std::min<size_t>(initials.size(), 3));
        PlayRecordData::SetDefaultInitials(text);
        GetGameStatusTable() = status;
        GetCharaDataTable()->ResetToBuiltIn();
    }
    // Saves or restores with one list of parts, so both directions walk the same order and
    // offsets. Parts of 8 and 16 bytes, for example, would sit at 0 and 8 in one buffer of 24. The
    // sizes cover whole tables only while these members are arrays.
    void Copy(bool save)
    {
        PlayRecordData* r = GetPlayRecordData();
        struct Part {
            void* at;
            size_t size;
        } parts[] = {{r->top, sizeof r->top}, {r->charaTop, sizeof r->charaTop}, {r->secondTop, sizeof r->secondTop},
                     {r->secondCharaTop, sizeof r->secondCharaTop}};
        size_t offset = 0;
        for (const Part& p : parts) {
            if (save) {
                // Resizing may move the buffer, so its address is taken afresh afterwards.
                scores.resize(offset + p.size);
                std::memcpy(scores.data() + offset, p.at, p.size);
            } else {
                std::memcpy(p.at, scores.data() + offset, p.size);
            }
            offset += p.size;
        }
    }
};

// The tool tests check the test run's content set (support/TestContentSet.h).
class CharaCheckToolTest : public chara_test::CharacterDataTest {
protected:
    static void SetUpTestSuite() { backup = new TablesBackup(); }
    // Deleting the backup is what restores the tables, as the work is done in its destructor.
    // Between the tests of this suite they stay as the last run left them.
    static void TearDownTestSuite() { delete backup; }
    void SetUp() override
    {
        chara_test::CharacterDataTest::SetUp();
        ASSERT_TRUE(test_support::SharedTestContent().error.empty()) << test_support::SharedTestContent().error;
    }
    // Clears both streams first, so the text checked afterwards comes from this call alone. The
    // tests expect 0 for success, 1 for content that isn't found and 2 for wrong usage.
    int Run(const std::vector<std::string>& args)
    {
        out.str("");
        err.str("");
        return chara_tools::RunCharaTool(args, out, err);
    }
    static std::string Asset() { return test_support::SharedTestContent().folder.string(); }

    static TablesBackup* backup;
    std::ostringstream out, err;
};
TablesBackup* CharaCheckToolTest::backup = nullptr;

TEST_F(CharaCheckToolTest, EveryMadeUpCharacterLoadsInEveryGameType)
{
    const char* types[] = {"run", "dodge", "basket", "didaz", "kivtan"};
    for (const char* code : {"amber", "basil", "cobalt", "dune"}) {
        for (const char* type : types) {
            ASSERT_EQ(Run({"check", "--game", type, Asset(), code}), 0) << code << " " << type << ": " << err.str();
            const std::string text = out.str();
            EXPECT_EQ(text.rfind(std::string("character ") + code, 0), 0u) << text;
            for (const char* part : {"actions: ", "key events:", "parameters:", "DBG_DodgeWorldDamageYDownSpeed", "text ids: "})
                EXPECT_NE(text.find(part), std::string::npos) << code << " " << type << " lacks " << part;
            const bool dodge = std::string(type) == "dodge";
            // Comparing the search result with a flag checks both ways: the section must appear
            // for dodge and must be absent for the other types.
            EXPECT_EQ(text.find("special shot ") != std::string::npos, dodge) << code << " " << type;
            const bool skillFile = std::string(type) == "run" || std::string(type) == "basket";
            EXPECT_EQ(text.find("skills (") != std::string::npos, skillFile) << code << " " << type;
        }
    }
    // The game-type-only actions follow the type.
    ASSERT_EQ(Run({"check", "--game", "run", Asset(), "amber"}), 0);
    // The line breaks on both sides make this match a whole output line.
    EXPECT_NE(out.str().find("\n  400 (81)\n"), std::string::npos);
    EXPECT_EQ(out.str().find("\n  450 (244)\n"), std::string::npos);
    // The game type may also be given as a number; 2 brings the special shot lines, as dodge does.
    ASSERT_EQ(Run({"check", "--game", "2", Asset(), "amber"}), 0);
    EXPECT_EQ(out.str().find("\n  400 (81)\n"), std::string::npos);
    EXPECT_NE(out.str().find("\n  450 (244)\n"), std::string::npos);
    EXPECT_NE(out.str().find("special shot Exshot_LaserBeam:"), std::string::npos);
}

TEST_F(CharaCheckToolTest, UsageAndMissingThings)
{
    EXPECT_EQ(Run({"check", Asset(), "amber"}), 2);
    EXPECT_EQ(Run({"check", "--game", "volley", Asset(), "amber"}), 2);
    EXPECT_NE(err.str().find("unknown game type"), std::string::npos);
    EXPECT_EQ(Run({"check", "--game", "run", Asset(), "zeta"}), 1);
    EXPECT_NE(err.str().find("no character \"zeta\""), std::string::npos);
    EXPECT_EQ(Run({"check", "--game", "run", (fs::path(Asset()) / "nothing").string(), "amber"}), 1);
}

} // namespace
