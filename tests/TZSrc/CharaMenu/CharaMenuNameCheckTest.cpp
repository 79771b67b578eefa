// The team-name check on the menu's own worker thread (run under ThreadSanitizer by the tsan
// preset): the main thread polls its frames while the worker checks, and takes the name the
// check left; the screen released while a check is still running waits for it and leaves
// nothing behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CharaMenuControllerTestSupport.h"
#include "TZSrc/Common/game_ThreadObject.h"

namespace {

using namespace charamenu_test;
using C = CharaMenuController;

class ThreadedHost : public ScriptedMenuHost {
public:
    game_ThreadObject* CreateWorker() override { return CreateThreadObject(); }
    int32_t CheckName(char16_t* text, std::size_t units) override
    {
        entered = true;
        while (hold.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ScriptedMenuHost::CheckName(text, units);
    }
    std::atomic<bool> hold{false};
    std::atomic<bool> entered{false};
};

class CharaMenuNameCheck : public ::testing::Test {
protected:
    CharaMenuNameCheck() { menu.SetHost(&host); }
    ~CharaMenuNameCheck() override { menu.ReleaseScreen(); }

    void Frame(std::set<int32_t> keys = {})
    {
        host.triggers = std::move(keys);
        menu.UpdateFrame();
        host.triggers.clear();
        host.keyboardStatus = 0;
    }
    void OpenTeamSelectAndType(const std::u16string& typed)
    {
        SaveUserTeams& teams = SaveRecordGuard::Record()->userTeams;
        std::memset(teams.names[0], 0, sizeof teams.names[0]);
        std::memcpy(teams.names[0], u"Old", 6);
        menu.BuildScreen();
        Frame();
        Frame({C::kKeyDecide});
        for (int i = 0; i < 40 && menu.state != C::kStateTeamSelect; ++i)
            Frame();
        ASSERT_EQ(menu.state, C::kStateTeamSelect);
        Frame({C::kKeyRename});
        host.Type(typed);
        Frame();
        // The worker may already have answered; only the main thread's next poll goes idle.
        ASSERT_NE(menu.nameCheckState.load(), C::kCheckIdle);
    }

    SaveRecordGuard save;
    ThreadedHost host;
    CharaMenuController menu;
};

TEST_F(CharaMenuNameCheck, TheMainThreadPollsWhileTheWorkerChecks)
{
    // The worker is held inside the check, so that the frames below surely run while it
    // works (on a loaded machine it could otherwise finish before the first poll).
    host.hold = true;
    OpenTeamSelectAndType(u"Ne#w");
    for (int i = 0; i < 2000 && !host.entered.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(host.entered.load());
    // Frames go on while the worker works; the input stays held until the verdict is taken.
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_FALSE(menu.CanAcceptInput());
        EXPECT_EQ(menu.nameCheckState.load(), C::kCheckRequested);
    }
    host.hold = false;
    for (int i = 0; i < 2000 && menu.nameCheckState.load() != C::kCheckIdle; ++i) {
        EXPECT_FALSE(menu.CanAcceptInput() && menu.nameCheckState.load() != C::kCheckIdle);
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(menu.nameCheckState.load(), C::kCheckIdle);
    char16_t expected[4] = u"New";
    EXPECT_EQ(std::memcmp(menu.work.names[0], expected, sizeof expected), 0);
    EXPECT_EQ(host.checks.load(), 1);
}

TEST_F(CharaMenuNameCheck, TheScreenReleasedDuringACheckWaitsForIt)
{
    host.hold = true;
    OpenTeamSelectAndType(u"Late");
    for (int i = 0; i < 2000 && !host.entered.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(host.entered.load());
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        host.hold = false;
    });
    menu.ReleaseScreen();
    release.join();
    EXPECT_FALSE(menu.IsBuilt());
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckIdle);
    char16_t old[4] = u"Old";
    EXPECT_EQ(std::memcmp(SaveRecordGuard::Record()->userTeams.names[0], old, sizeof old), 0);
    // A new visit starts idle and checks again.
    OpenTeamSelectAndType(u"Again");
    for (int i = 0; i < 2000 && menu.nameCheckState.load() != C::kCheckIdle; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(menu.nameCheckState.load(), C::kCheckIdle);
}

} // namespace
