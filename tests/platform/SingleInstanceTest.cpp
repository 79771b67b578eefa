/*
 * Checks that a second start under the same name notices the first and can ask it to show its
 * window. Acquire decides by name who came first. The later instance sends a request, and the
 * holder serves it when it polls or when messages are pumped. Both sides live in this one process,
 * so each test controls when the request is served.
 */
#include "platform/SingleInstance.h"
#include "platform/detail/Pump.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("fl-si-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        setenv("FERROLUNE_RUNTIME_DIR", dir_.c_str(), 1);
        // The message state is shared by the process, so windows and messages of an earlier test
        // must not leak in.
        plat::ResetMessagesForTests();
    }
    void TearDown() override
    {
        plat::ResetMessagesForTests();
        unsetenv("FERROLUNE_RUNTIME_DIR");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

plat::WindowHandle MakeWindow()
{
    plat::WindowDesc d;
    d.title = "t";
    d.clientWidth = 16;
    d.clientHeight = 16;
    return plat::CreateAppWindow(d);
}

TEST_F(SingleInstanceTest, SecondStartRaisesOrRestoresTheFirstWindow)
{
    plat::SingleInstance first;
    ASSERT_EQ(first.Acquire("Game title"), plat::SingleInstance::Result::First);
    plat::WindowHandle w = MakeWindow();
    // Zero means that no window was made.
    ASSERT_NE(w, 0u);
    first.SetWindow(w);

    plat::SingleInstance second;
    ASSERT_EQ(second.Acquire("Game title"), plat::SingleInstance::Result::AlreadyRunning);

    // Not minimised: brought to the front.
    ASSERT_TRUE(second.AskRunningToShow());
    plat::Message m;
    plat::PeekMessage(m);   // pumping serves the request
    EXPECT_EQ(plat::detail::RaiseCountForTests(w), 1);

    // Minimised: restored, not raised again.
    plat::detail::SetIconicForTests(w, true);
    ASSERT_TRUE(second.AskRunningToShow());
    first.Poll();
    EXPECT_FALSE(plat::IsIconic(w));
    EXPECT_EQ(plat::detail::RaiseCountForTests(w), 1);
}

TEST_F(SingleInstanceTest, OtherNamesAndReleasedLocksDoNotCount)
{
    {
        plat::SingleInstance a;
        ASSERT_EQ(a.Acquire("one"), plat::SingleInstance::Result::First);
        plat::SingleInstance b;
        EXPECT_EQ(b.Acquire("two"), plat::SingleInstance::Result::First);
    }
    // The first holder is gone, so the name is free again.
    plat::SingleInstance c;
    EXPECT_EQ(c.Acquire("one"), plat::SingleInstance::Result::First);
}

TEST_F(SingleInstanceTest, AskingWithNobodyListeningFails)
{
    plat::SingleInstance a;
    ASSERT_EQ(a.Acquire("lonely"), plat::SingleInstance::Result::First);
    plat::SingleInstance b;
    ASSERT_EQ(b.Acquire("lonely"), plat::SingleInstance::Result::AlreadyRunning);
    a.SetWindow(0);   // no window yet: the request is read and ignored
    // True tells that the request reached the holder, not that a window was shown.
    EXPECT_TRUE(b.AskRunningToShow());
    // Serving a request without a window has to pass quietly.
    a.Poll();
}

} // namespace
