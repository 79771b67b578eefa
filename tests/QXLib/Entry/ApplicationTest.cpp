/*
 * Drives the application object through its frame loop, message queue and window procedure, and
 * checks how the lobby number is read from the command line. The fixture clears the message queue
 * and installs two static callbacks: one records the messages that reach the window procedure, the
 * other reports a display mode the test chooses. Loop tests add a task or post messages first,
 * because Run returns only when the application has ended.
 */
#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/System/QX_Entry.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct ConnectCase {
    std::vector<const char*> args;
    int64_t expected;
};

TEST(ConnectLobby, ParsesAsTheLauncherPassesIt)
{
    const ConnectCase cases[] = {
        {{"game"}, 0},
        {{"game", "+connect_lobby", "109775241058493443"}, 109775241058493443LL},
        {{"game", "+connect_lobby", "-42"}, -42},
        {{"game", "+connect_lobby", "123abc"}, 123},
        {{"game", "+connect_lobby", "abc"}, 0},
        {{"game", "+connect_lobby"}, 0},                                   // no value
        {{"game", "+connect_lobby", "0"}, 0},
        {{"game", "+CONNECT_LOBBY", "5"}, 0},                              // case-sensitive
        {{"game", "+connect_lobby", "5", "+connect_lobby", "7"}, 7},       // later wins
        {{"game", "+connect_lobby", "5", "+connect_lobby"}, 5},            // trailing option alone
        {{"game", "x", "+connect_lobby", "99999999999999999999"}, INT64_MAX},   // saturates
    };
    for (const auto& c : cases) {
        // The argument list has no null entry after its last element, so the parser must rely on
        // the count. With an option in last place, looking for its value would read past the
        // array.
        EXPECT_EQ(QX_ParseConnectLobby(static_cast<int>(c.args.size()), c.args.data()), c.expected)
            << "args[1..]: " << (c.args.size() > 1 ? c.args[1] : "") << " " << (c.args.size() > 2 ? c.args[2] : "");
    }
}

std::vector<plat::Message> g_seen;
// Returns false after recording, and the tests still get the usual answers to close and activation
// messages with this hook installed.
bool RecordingHook(plat::WindowHandle w, uint32_t m, uint64_t wp, int64_t lp)
{
    g_seen.push_back({w, m, wp, lp});
    return false;
}
// SetUp does not restore this value, so a test that changes it has to set it back to 1.
int g_displayMode = 1;
int DisplayMode() { return g_displayMode; }

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ResetMessagesForTests();
        g_seen.clear();
        QXWin_CApplication::SetImeMessageHook(&RecordingHook);
        QXWin_CApplication::SetDisplayModeQuery(&DisplayMode);
        std::strcpy(param_.name, "Application test");
        param_.width = 1920;
        param_.height = 1080;
    }
    void TearDown() override
    {
        // The callbacks are static and outlive the application object, so they are removed to keep
        // them out of later tests.
        QXWin_CApplication::SetImeMessageHook(nullptr);
        QXWin_CApplication::SetDisplayModeQuery(nullptr);
        plat::ResetMessagesForTests();
    }
    QX_ApplicationParam param_;
};

// A task that ends itself after a number of frames.
class CountdownTask : public QX_TaskNode {
public:
    explicit CountdownTask(int frames) : left(frames) {}
    int32_t Update() override
    {
        ++runs;
        if (--left <= 0)
            state = 2;
        return 0;
    }
    int left;
    // Shared by all instances because the list creates the task through the factory and the test
    // holds no pointer to it. It has to be zeroed before each use.
    static inline int runs = 0;
};
struct CountdownFactory : QX_TaskNodeFactory {
    int frames;
    explicit CountdownFactory(int f) : frames(f) {}
    QX_TaskNode* Create() override { return new CountdownTask(frames); }
};

TEST_F(ApplicationTest, LoopEndsWhenTheLastTaskRemovesItself)
{
    QXWin_CApplication app;
    ASSERT_EQ(app.Create(param_), 1);
    EXPECT_EQ(app.IsActive(), 1);
    CountdownTask::runs = 0;
    CountdownFactory f(3);
    app.GetTaskList().AddTask(&f, 0x8000001);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(CountdownTask::runs, 3);
    // Three frames with the task, then one with an empty list that destroys the window.
    EXPECT_EQ(app.GetFrameCount(), 4u);
    EXPECT_FALSE(plat::IsWindow(app.GetWindow()));
}

// The task would last a million frames, so only the close message can end the loop. A frame count
// of 0 shows that waiting messages are handled before the first frame runs.
TEST_F(ApplicationTest, CloseRequestEndsTheLoop)
{
    QXWin_CApplication app;
    ASSERT_EQ(app.Create(param_), 1);
    CountdownFactory f(1000000);
    app.GetTaskList().AddTask(&f, 0x8000001);
    plat::PostMessage({app.GetWindow(), plat::kMsgClose, 0, 0});
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetFrameCount(), 0u);
}

TEST_F(ApplicationTest, AltAndF10NeverReachTheWindow)
{
    QXWin_CApplication app;
    ASSERT_EQ(app.Create(param_), 1);
    const plat::WindowHandle w = app.GetWindow();
    plat::PostMessage({w, plat::kMsgSysKeyDown, plat::kVkMenu, 0});
    plat::PostMessage({w, plat::kMsgSysKeyUp, plat::kVkF10, 0});
    plat::PostMessage({w, plat::kMsgSysKeyDown, 'A', 0});   // Alt+A is delivered
    plat::PostMessage({w, plat::kMsgClose, 0, 0});
    app.Run();
    // Alt+A and the close message must both have arrived. Entry 0 being Alt+A also shows that the
    // two key messages posted ahead of it were dropped.
    ASSERT_GE(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].message, plat::kMsgSysKeyDown);
    EXPECT_EQ(g_seen[0].wparam, uint64_t('A'));
    for (const auto& m : g_seen)
        EXPECT_FALSE(m.wparam == plat::kVkMenu || m.wparam == plat::kVkF10) << "message " << m.message;
}

// The window procedure is static and called directly, without the queue, so each answer can be
// checked on its own. It acts on the application created here, as the active flag shows.
TEST_F(ApplicationTest, WindowProcedureAnswers)
{
    QXWin_CApplication app;
    ASSERT_EQ(app.Create(param_), 1);
    const plat::WindowHandle w = app.GetWindow();

    EXPECT_EQ(QXWin_CApplication::WndProc(w, plat::kMsgSysChar, 13, 0), 0);

    // The screen saver is blocked only while active in display mode 3.
    g_displayMode = 3;
    // An answer of 1 blocks the screen saver. The next two queries each take away one condition,
    // first the active window and then mode 3, and both get 0.
    EXPECT_EQ(QXWin_CApplication::WndProc(w, plat::kMsgSysCommand, plat::kSysCommandScreenSave, 0), 1);
    QXWin_CApplication::WndProc(w, plat::kMsgActivate, plat::kActivateInactive, 0);
    EXPECT_EQ(app.IsActive(), 0);
    EXPECT_EQ(QXWin_CApplication::WndProc(w, plat::kMsgSysCommand, plat::kSysCommandScreenSave, 0), 0);
    QXWin_CApplication::WndProc(w, plat::kMsgActivate, plat::kActivateActive, 0);
    g_displayMode = 1;
    EXPECT_EQ(QXWin_CApplication::WndProc(w, plat::kMsgSysCommand, plat::kSysCommandScreenSave, 0), 0);

    // Menu loops and moves suspend the active flag.
    QXWin_CApplication::WndProc(w, plat::kMsgEnterSizeMove, 0, 0);
    EXPECT_EQ(app.IsActive(), 0);
    // The move is ended by the message for leaving a menu loop, so both kinds of suspension act on
    // the same flag and are not counted separately.
    QXWin_CApplication::WndProc(w, plat::kMsgExitMenuLoop, 0, 0);
    EXPECT_EQ(app.IsActive(), 1);
}

} // namespace
