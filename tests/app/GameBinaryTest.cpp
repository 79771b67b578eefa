// Starts the game binary headless, as CI and a player's second start would.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("fl-bin-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "content");
        // A made-up content key; nothing else of the content is read at start-up yet.
        std::ofstream(dir_ / "content" / "content.key")
            << "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f202122232425262728292a\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Starts the game with the given frame budget; returns its pid.
    pid_t Start(int frames, bool headless = true, bool withContent = true)
    {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("FERROLUNE_HEADLESS", headless ? "1" : "0", 1);
            setenv("FERROLUNE_RUNTIME_DIR", dir_.c_str(), 1);
            setenv("FERROLUNE_FRAMES", std::to_string(frames).c_str(), 1);
            setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
            if (withContent)
                setenv("FERROLUNE_DATA", (dir_ / "content").c_str(), 1);
            else
                unsetenv("FERROLUNE_DATA");
            if (chdir(dir_.c_str()) != 0)
                _exit(126);
            execl(FERROLUNE_BINARY, FERROLUNE_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    static int Wait(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    bool LockHeld() const
    {
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().extension() == ".sock")
                return true;
        return false;
    }

    fs::path dir_;
};

TEST_F(GameBinary, RunsHeadlessForAFrameBudgetAndEndsCleanly)
{
    EXPECT_EQ(Wait(Start(3)), 0);
    // No report was made, so no log file appears.
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt"));
}

TEST_F(GameBinary, WithoutContentItSaysWhereItLookedAndEndsWithAnErrorCode)
{
    EXPECT_EQ(Wait(Start(3, true, /*withContent=*/false)), 3);
    // A key file that is not a key is refused the same way.
    std::ofstream(dir_ / "content" / "content.key") << "not a key\n";
    EXPECT_EQ(Wait(Start(3)), 3);
}

TEST_F(GameBinary, AFailedStartUpStepIsReportedAndEndsWithAnErrorCode)
{
    // A display that cannot be opened makes the window step fail.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const int code = Wait(Start(3, /*headless=*/false));
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(code, 2);
    std::ifstream log(dir_ / "assert.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("InitApplication"), std::string::npos) << text;
}

TEST_F(GameBinary, SecondStartHandsOverAndEndsWithZero)
{
    pid_t first = Start(100000);
    // Wait (bounded) for the first instance to take the lock.
    for (int i = 0; i < 500 && !LockHeld(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockHeld());
    EXPECT_EQ(Wait(Start(100000)), 0);
    kill(first, SIGKILL);
    Wait(first);
}

} // namespace
