// The banned-word list's one-time build: two threads' first checks build it once and
// both answer from the whole list; a build that fails at entry k leaves it unbuilt, the
// caller's text untouched, and the next check builds it whole. Each test has a list of
// its own (the function-local static of a function of its own), so the program's list,
// built or not, plays no part. A list is built once per process, so a repeated run of the
// test binary (--gtest_repeat) skips these tests after their first run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "TZSrc/Scene/WordFilter/BannedWordList.h"
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"

namespace {

const std::u16string_view kEntries[] = {u"alpha", u"bravo", u"charlie", u"delta", u"echo", u"foxtrot"};

std::atomic<int> g_builds{0};
std::atomic<int> g_entriesMade{0};
std::atomic<int> g_failAt{-1};

void CountingHook(std::size_t index)
{
    if (index == 0) {
        g_builds.fetch_add(1);
        // Hold the build, so that the other first caller arrives while it runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    if (static_cast<int>(index) == g_failAt.load()) {
        g_failAt.store(-1);
        throw std::bad_alloc();
    }
    g_entriesMade.fetch_add(1);
}

// A list of its own for each test (the number), built by its first check.
template <int Test>
const BannedWordList& ListOfTest()
{
    static const BannedWordList list(kEntries);
    return list;
}
// False after the first run of that test in this process.
template <int Test>
bool FirstRun()
{
    static int runs = 0;
    return runs++ == 0;
}

class BannedWordListBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_builds = 0;
        g_entriesMade = 0;
        g_failAt = -1;
        previous_ = SetBannedWordBuildHook(&CountingHook);
    }
    void TearDown() override { SetBannedWordBuildHook(previous_); }

    BannedWordBuildHook previous_ = nullptr;
};

TEST_F(BannedWordListBuild, TwoThreadsFirstCallsBuildItOnce)
{
    if (!FirstRun<1>())
        GTEST_SKIP() << "its list was built by the first run in this process";
    const BannedWordListSource source = &ListOfTest<1>;
    std::atomic<int> go{0};
    int32_t answers[2] = {-1, -1};
    const auto caller = [&](int i) {
        char16_t text[32] = {};
        const std::u16string typed = i == 0 ? u"an echo here" : u"all fine";
        std::copy(typed.begin(), typed.end(), text);
        while (go.load() == 0)
            std::this_thread::yield();
        answers[i] = CheckBannedWords(text, 32, source);
    };
    std::thread a(caller, 0), b(caller, 1);
    go = 1;
    a.join();
    b.join();
    EXPECT_EQ(g_builds.load(), 1);
    EXPECT_EQ(g_entriesMade.load(), 6);
    EXPECT_EQ(answers[0], 0) << "the fifth entry was there for the caller that waited, or built";
    EXPECT_EQ(answers[1], 1);
    EXPECT_EQ(source().size(), 6u);
}

TEST_F(BannedWordListBuild, AFailedBuildLeavesItUnbuiltAndTheNextBuildsItWhole)
{
    if (!FirstRun<2>())
        GTEST_SKIP() << "its list was built by the first run in this process";
    const BannedWordListSource source = &ListOfTest<2>;
    g_failAt = 3;
    char16_t text[32] = u"f\u2460oxtrot";
    EXPECT_THROW(CheckBannedWords(text, 32, source), std::bad_alloc);
    EXPECT_EQ(std::u16string(text), u"f\u2460oxtrot") << "the build comes first: the text is untouched";
    EXPECT_EQ(g_entriesMade.load(), 3);

    g_entriesMade = 0;
    EXPECT_EQ(CheckBannedWords(text, 32, source), 0) << "the last entry is there";
    EXPECT_EQ(g_builds.load(), 2);
    EXPECT_EQ(g_entriesMade.load(), 6) << "built again from entry 0";
    EXPECT_EQ(source().size(), 6u);
    EXPECT_EQ(CheckBannedWords(text, 32, source), 0);
    EXPECT_EQ(g_builds.load(), 2) << "and only once";
}

} // namespace
