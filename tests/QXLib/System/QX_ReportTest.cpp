/*
 * Checks the report functions and the assertion hook by what they leave behind: the log file, the
 * message boxes, the quit message and the return value. A responder stands in for the user, noting
 * each box and giving a preset answer. Log state, message queue, responder and hook belong to the
 * process, so the fixture sets them before a test and puts them back afterwards. Reports write the
 * log, while a failed assertion goes to the hook and leaves the log alone.
 */
#include "QXLib/System/QX_Report.h"

#include "platform/MessageBox.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Holds copies of the strings, so a box can be checked after the call that showed it has returned.
struct Box {
    std::string text;
    std::string title;
    unsigned flags;
};

struct BoxLog {
    std::vector<Box> boxes;
    // Given for every box until a test changes it, so set it before the failing assertion.
    int answer = plat::kMessageBoxAnswerOk;
};

// The user pointer is the fixture's BoxLog, handed over when the responder is installed.
int Record(const char* text, const char* title, unsigned flags, void* user)
{
    auto* log = static_cast<BoxLog*>(user);
    log->boxes.push_back({text, title, flags});
    return log->answer;
}

std::string ReadFile(const fs::path& p)
{
    // A file that cannot be opened reads as an empty string; a test that must tell a missing log
    // from an empty one uses fs::exists.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// The assertion sites whose ignore flags the default hook was given: a test that answers
// "Yes" sets its site's flag for the process, so the fixture clears them again.
std::set<unsigned char*> g_sitesAsked;

int ShowAssertBoxNotingTheSite(int result, const char* expression, const char* function, int line, const char* file,
                               unsigned char* ignore, const char* message)
{
    if (ignore)
        g_sitesAsked.insert(ignore);
    return QX_ShowAssertBox(result, expression, function, line, file, ignore, message);
}

// Each test works in its own temporary folder, because the log is written to the working
// directory.
class QX_ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QX_AssertHook found = QX_SetAssertHook(&ShowAssertBoxNotingTheSite);
        // Set before the check below, because a failed ASSERT ends SetUp here while TearDown still
        // runs and has to know that the hook was replaced.
        hookInstalled = true;
        ASSERT_EQ(found, &QX_ShowAssertBox) << "a test before this one left its assertion hook installed";
        oldCwd = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "qx_report_XXXXXX").string();
        // mkdtemp writes the final name over the X's, hence the writable string; dir takes it only
        // afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        QX_ResetReportLogForTests();
        plat::ResetMessagesForTests();
        plat::SetMessageBoxResponder(&Record, &log);
    }
    void TearDown() override
    {
        if (hookInstalled)
            QX_SetAssertHook(&QX_ShowAssertBox);
        for (unsigned char* site : g_sitesAsked)
            *site = 0;
        g_sitesAsked.clear();
        plat::SetMessageBoxResponder(nullptr, nullptr);
        plat::ResetMessagesForTests();
        QX_ResetReportLogForTests();
        // Leave the folder before deleting it. The error code keeps a failed removal from
        // throwing.
        fs::current_path(oldCwd);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Log() const { return ReadFile(dir / "assert.txt"); }

    // The quit message's exit code, or -1 when none was posted.
    static int64_t QuitCode()
    {
        // Takes messages off the queue up to and including the quit message, so a second call
        // gives -1 unless another quit was posted. Other messages met on the way are dropped.
        plat::Message m;
        while (plat::PeekMessage(m))
            if (m.message == plat::kMsgQuit)
                return static_cast<int64_t>(m.wparam);
        return -1;
    }

    fs::path oldCwd;
    bool hookInstalled = false;
    fs::path dir;
    BoxLog log;
};

// Each report is a line of its own: a text without its line break gets one, so reports
// never run together.
TEST_F(QX_ReportTest, FirstReportOfARunTruncatesLaterOnesAppendOneALine)
{
    // Old content makes the truncation visible: it must be gone after the first report.
    WriteFile(dir / "assert.txt", "previous run\n");
    EXPECT_EQ(ReportFatalError("first %d\n", 1), 0);
    EXPECT_EQ(Log(), "first 1\n");
    EXPECT_EQ(ReportFatalError("second"), 0);
    EXPECT_EQ(ReportContinueError("third"), 1);
    EXPECT_EQ(WriteAssertLog("fourth\nand its second line\n"), 1);
    // Even an empty text takes a line, which is the blank one at the end of the expected log.
    EXPECT_EQ(WriteAssertLog("%s", ""), 1);
    EXPECT_EQ(Log(), "first 1\nsecond\nthird\nfourth\nand its second line\n\n");
    // The two ReportFatalError calls; the continue report and the log entries do not count.
    EXPECT_EQ(QX_FatalReportCount(), 2);

    // The next run starts the file afresh.
    QX_ResetReportLogForTests();
    EXPECT_EQ(QX_FatalReportCount(), 0);
    WriteAssertLog("next run");
    EXPECT_EQ(Log(), "next run\n");
}

TEST_F(QX_ReportTest, EachReportShowsItsBoxAndOnlyTheFatalOneQuits)
{
    struct Case {
        int (*report)(const char*, ...);
        int result;
        const char* title;   // null: no box
        bool fatal;
    };
    const Case cases[] = {
        {&ReportFatalError, 0, "Error", true},
        {&ReportContinueError, 1, "Continue", false},
        {&WriteAssertLog, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title ? c.title : "log only");
        // Makes each round the first report of a run: the log is truncated again and the fatal
        // state of the round before is cleared.
        QX_ResetReportLogForTests();
        log.boxes.clear();
        EXPECT_EQ(c.report("value %d", 7), c.result);
        EXPECT_EQ(Log(), "value 7\n");
        if (c.title) {
            ASSERT_EQ(log.boxes.size(), 1u);
            EXPECT_EQ(log.boxes[0].title, c.title);
            // The box shows the text as formatted; the added line break goes to the log alone.
            EXPECT_EQ(log.boxes[0].text, "value 7");
            EXPECT_EQ(log.boxes[0].flags, plat::kMessageBoxIconError);
        } else {
            EXPECT_TRUE(log.boxes.empty());
        }
        EXPECT_EQ(QX_HadFatalReport(), c.fatal);
        // Read once into a variable, since reading removes the message.
        const int64_t quit = QuitCode();
        if (c.fatal)
            EXPECT_GT(quit, 0);   // the run ends as a failure
        else
            EXPECT_EQ(quit, -1);
    }
}

TEST_F(QX_ReportTest, PercentSignsAreWrittenAsFormatted)
{
    // The text is formatted exactly once. The %% in the format becomes one sign, while the signs
    // inside the argument must come through untouched; a second pass would read %d, %s and %n as
    // conversions without arguments.
    WriteAssertLog("100%% sure: %s", "50%d %s %n");
    EXPECT_EQ(Log(), "100% sure: 50%d %s %n\n");
    ReportContinueError("%s", "%x%%");
    EXPECT_EQ(Log(), "100% sure: 50%d %s %n\n%x%%\n");
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].text, "%x%%");
}

TEST_F(QX_ReportTest, LongTextIsCutAt1023Characters)
{
    const std::string longText(3000, 'x');
    WriteAssertLog("%s", longText.c_str());
    // The line break is added after the cut, so the file holds 1024 characters.
    EXPECT_EQ(Log(), std::string(1023, 'x') + "\n");
    // The exclamation mark would be character 3001, far past the cut, so the box shows x's alone.
    ReportFatalError("%s!", longText.c_str());
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].text, std::string(1023, 'x'));
}

TEST_F(QX_ReportTest, FailedOpenIsIgnoredAndTheNextReportStillTruncates)
{
    // The log cannot be written, yet the box, the fatal state and the quit message must still
    // come.
    fs::create_directory(dir / "assert.txt");   // cannot be opened as a file
    EXPECT_EQ(ReportFatalError("lost"), 0);
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].text, "lost");
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_GT(QuitCode(), 0);

    fs::remove(dir / "assert.txt");
    // A failed open must not count as the run's first report: if it did, the next one would append
    // and "stale" would survive.
    WriteFile(dir / "assert.txt", "stale");
    WriteAssertLog("kept");
    EXPECT_EQ(Log(), "kept\n");
}

// The assertion sites below keep their ignore flags for the process, as every site does;
// the fixture clears the flags its tests set.
void SiteA(bool ok) { QX_ASSERT(ok, "site A %d", 1); }
// A second use of the macro has a flag of its own, so silencing SiteA leaves this site asking.
void SiteB(bool ok) { QX_ASSERT(ok, "site B"); }

TEST_F(QX_ReportTest, AnsweringYesSuppressesThatOneSite)
{
    log.answer = plat::kMessageBoxAnswerYes;
    SiteA(false);
    ASSERT_EQ(log.boxes.size(), 1u);
    // A reference into the vector: the box SiteB adds later may move the elements, so it must not
    // be used after that call.
    const Box& box = log.boxes[0];
    EXPECT_EQ(box.title, "Assertion failed");
    EXPECT_EQ(box.flags, plat::kMessageBoxIconError | plat::kMessageBoxYesNo);
    // The site's source path without the folder the program was built in.
    const std::string expected = "ok\nFile : QX_ReportTest.cpp\nLine : ";
    // rfind with position 0 tests for a prefix. The line number is left out of both checks, so
    // moving the site does not break them.
    EXPECT_EQ(box.text.rfind(expected, 0), 0u) << box.text;
    EXPECT_NE(box.text.find("\nFunc : SiteA\nsite A 1\n\n警告を無視しますか？"), std::string::npos) << box.text;

    // The Yes above set the site's flag, so these two failures add no box.
    SiteA(false);
    SiteA(false);
    EXPECT_EQ(log.boxes.size(), 1u);

    SiteB(false);
    ASSERT_EQ(log.boxes.size(), 2u);
    EXPECT_NE(log.boxes[1].text.find("site B"), std::string::npos);
    // Assertions never write the log.
    EXPECT_FALSE(fs::exists(dir / "assert.txt"));
}

// In these cases a path is kept from its last src folder on, while one under tests, tools, bench
// or fuzz shrinks to the file name. Names with none of these folders come back unchanged.
TEST(QX_ReportPaths, MessagesNameSourcesWithoutTheBuildFolder)
{
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"/home/dev/ferrolune/src/QXLib/Sound/QX_CSoundBank_XACT.cpp", "src/QXLib/Sound/QX_CSoundBank_XACT.cpp"},
        {"/a/src/b/src/QXLib/X.cpp", "src/QXLib/X.cpp"},   // the innermost source folder
        {"/build/tests/QXLib/T.cpp", "T.cpp"},
        {"../../src/QXLib/Z.cpp", "src/QXLib/Z.cpp"},        // relative to the build folder
        {"../../tests/QXLib/T.cpp", "T.cpp"},
        {"src/QXLib/Y.cpp", "src/QXLib/Y.cpp"},              // relative to the source root
        {"tests/QXLib/T.cpp", "T.cpp"},
        {"tools/content/C.cpp", "C.cpp"},
        {"bench/B.cpp", "B.cpp"},
        {"fuzz/F.cpp", "F.cpp"},
        {"QXLib/Common/cmn_smartpointer", "QXLib/Common/cmn_smartpointer"},   // a site's own name
        {"s.cpp", "s.cpp"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SourcePathForMessages(c.file), c.shown) << c.file;
    // Compares pointers: null comes back as null, not as an empty string.
    EXPECT_EQ(SourcePathForMessages(nullptr), nullptr);
}

// The game's hook: one line on stderr per site, no box, no break, and the site goes quiet.
TEST_F(QX_ReportTest, TheLoggingHookSaysEachSiteOnceAndNeverAsks)
{
    unsigned char ignore = 0;
    ::testing::internal::CaptureStderr();
    // The hook is called directly, so the fixture's hook plays no part. A passing result prints
    // nothing, which shows in the captured text holding the second call's line alone.
    EXPECT_EQ(QX_LogAssertion(1, "fine", "F", 1, "/b/src/QXLib/a.cpp", &ignore, "m"), 0);
    EXPECT_EQ(ignore, 0);
    EXPECT_EQ(QX_LogAssertion(0, "SUCCEEDED( hr )", "QX_Sound::Create", 12, "src/QXLib/s.cpp", &ignore, "code 3"), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "assertion failed: SUCCEEDED( hr ) (src/QXLib/s.cpp, line 12, QX_Sound::Create): code 3\n");
    EXPECT_EQ(ignore, 1);
    EXPECT_TRUE(log.boxes.empty());
}

TEST_F(QX_ReportTest, AnsweringNoAsksForABreakAndKeepsAsking)
{
    log.answer = plat::kMessageBoxAnswerNo;
    unsigned char ignore = 0;
    // The answer No returns 1, the request for a break, and leaves the flag clear, so the second
    // round asks again. Its box carries "code 1", the value of i in that round.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(QX_AssertFailed(0, "SUCCEEDED( hr )", "QX_Sound::Create", 12, "s.cpp", &ignore, "code %d", i), 1);
    EXPECT_EQ(ignore, 0);
    ASSERT_EQ(log.boxes.size(), 2u);
    EXPECT_EQ(log.boxes[1].text,
              "SUCCEEDED( hr )\nFile : s.cpp\nLine : 12\nFunc : QX_Sound::Create\ncode 1\n\n警告を無視しますか？");

    // Without any answer given (no responder), the box answers No.
    plat::SetMessageBoxResponder(nullptr, nullptr);
    // The message format may be null; the assertion is still shown and answered.
    EXPECT_EQ(QX_AssertFailed(0, "x", "f", 1, "p", &ignore, nullptr), 1);
    EXPECT_EQ(ignore, 0);
}

TEST_F(QX_ReportTest, PassingAssertionShowsAndWritesNothing)
{
    unsigned char ignore = 0;
    EXPECT_EQ(QX_AssertFailed(1, "ok", "f", 1, "p", &ignore, "%s", "unused"), 0);
    SiteB(true);
    EXPECT_TRUE(log.boxes.empty());
    EXPECT_EQ(ignore, 0);
    EXPECT_FALSE(fs::exists(dir / "assert.txt"));
}

struct HookCall {
    // Neither a pass (1) nor a failure (0), so a hook that was never called stands out.
    int result = -1;
    std::string message;
    int calls = 0;
};
HookCall g_hookCall;

int FakeHook(int result, const char*, const char*, int, const char*, unsigned char*, const char* message)
{
    g_hookCall.result = result;
    g_hookCall.message = message;
    ++g_hookCall.calls;
    // A value unlike the box's 0 and 1, to show that QX_AssertFailed hands the hook's answer back
    // unchanged.
    return 42;
}

TEST_F(QX_ReportTest, HookIsReplaceableAndGetsTheFormattedMessage)
{
    g_hookCall = {};
    QX_AssertHook previous = QX_SetAssertHook(&FakeHook);
    EXPECT_EQ(previous, &ShowAssertBoxNotingTheSite);
    unsigned char ignore = 0;
    EXPECT_EQ(QX_AssertFailed(0, "e", "f", 1, "p", &ignore, "n=%d", 5), 42);
    EXPECT_EQ(g_hookCall.message, "n=5");
    // The hook is called for a passing assertion too and has to look at the result itself. A null
    // format reaches it as an empty string, so it may read the message without a null check.
    EXPECT_EQ(QX_AssertFailed(1, "e", "f", 1, "p", &ignore, nullptr), 42);
    EXPECT_EQ(g_hookCall.result, 1);
    EXPECT_EQ(g_hookCall.message, "");
    const std::string longText(2000, 'm');
    QX_AssertFailed(0, "e", "f", 1, "p", &ignore, "%s", longText.c_str());
    // Assertion messages are cut at 511 characters, earlier than the 1023 of the reports.
    EXPECT_EQ(g_hookCall.message, std::string(511, 'm'));

    // Without a hook assertions answer 0 and call nothing.
    QX_SetAssertHook(nullptr);
    EXPECT_EQ(QX_AssertFailed(0, "e", "f", 1, "p", &ignore, "x"), 0);
    // The three calls above; the one made without a hook did not reach FakeHook.
    EXPECT_EQ(g_hookCall.calls, 3);
    QX_SetAssertHook(previous);
    EXPECT_TRUE(log.boxes.empty());
}

} // namespace
