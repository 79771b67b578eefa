// Loading the GL driver's libraries ahead of the window: the list the device records, what
// a later start loads from it, and the lists and paths it refuses.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gpu/GpuDriverPreload.h"
#include "platform/Runtime.h"
#include "platform/gpu/detail/GpuDriverPreload.h"
#include "support/TestFolders.h"

namespace {

namespace detail = plat::gpu::detail;
using plat::md5::Digest;

// A small library of the C library's package that nothing here loads on its own: it
// stands for the driver, which the window would load between the entry and the context.
constexpr const char* kStandIn = "libBrokenLocale.so.1";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The preload as the game's entry sees it: not headless, a cache home of its own.
class DriverPreload : public ::testing::Test {
protected:
    void SetUp() override
    {
        detail::ResetDriverPreloadForTests();
        plat::SetHeadless(false);
    }
    void TearDown() override
    {
        detail::ResetDriverPreloadForTests();
        plat::SetHeadless(true);
    }
    std::string List() const { return (cache.Path() / "ferrolune" / "gl-driver-libraries").string(); }

    test_support::TempDir cache;
    test_support::ScopedEnv env{"XDG_CACHE_HOME", cache.Str().c_str()};
    const Digest driverA{1, 2, 3};
    const Digest driverB{9, 8, 7};
};

TEST_F(DriverPreload, TheFirstStartRecordsWhatCameInAndTheNextLoadsIt)
{
    plat::gpu::StartDriverPreload();
    void* standIn = dlopen(kStandIn, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(standIn, nullptr) << dlerror();
    std::string path;
    for (const std::string& p : detail::LoadedLibraries())
        if (p.find(kStandIn) != std::string::npos)
            path = p;
    ASSERT_FALSE(path.empty());
    detail::NoteDriverLoaded(driverA);

    Digest driver{};
    std::vector<std::string> paths;
    ASSERT_TRUE(detail::DecodeDriverLibraryList(ReadText(List()), driver, paths));
    EXPECT_EQ(driver, driverA);
    EXPECT_TRUE(Contains(paths, path));
    // Only what came in after the entry: the C library was there before.
    for (const std::string& p : paths)
        EXPECT_EQ(p.find("/libc.so"), std::string::npos) << p;

    // The next start loads the list on its own thread; the same driver keeps the list.
    detail::ResetDriverPreloadForTests();
    plat::gpu::StartDriverPreload();
    EXPECT_TRUE(Contains(detail::PreloadedLibrariesForTests(), path));
    detail::NoteDriverLoaded(driverA);
    EXPECT_EQ(ReadText(List()), detail::EncodeDriverLibraryList(driverA, paths));

    // Another driver drops it; the start after that learns anew.
    detail::ResetDriverPreloadForTests();
    plat::gpu::StartDriverPreload();
    detail::NoteDriverLoaded(driverB);
    EXPECT_FALSE(std::filesystem::exists(List()));
    dlclose(standIn);
}

TEST_F(DriverPreload, HeadlessOrWithoutACacheHomeNothingIsLoadedOrRecorded)
{
    plat::SetHeadless(true);
    plat::gpu::StartDriverPreload();
    detail::NoteDriverLoaded(driverA);
    EXPECT_FALSE(std::filesystem::exists(List()));

    detail::ResetDriverPreloadForTests();
    plat::SetHeadless(false);
    test_support::ScopedEnv noCache("XDG_CACHE_HOME", nullptr);
    test_support::ScopedEnv noHome("HOME", nullptr);
    plat::gpu::StartDriverPreload();
    detail::NoteDriverLoaded(driverA);
    EXPECT_TRUE(detail::PreloadedLibrariesForTests().empty());
    EXPECT_FALSE(std::filesystem::exists(List()));
}

TEST_F(DriverPreload, OnlyLibrariesThatOnlyRootCanChangeAreLoadedFromTheList)
{
    // A file anybody may write, and one in a folder anybody may write.
    const std::filesystem::path open = cache.Path() / "open";
    std::filesystem::create_directories(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string inOpenFolder = (open / "libdriver.so").string();
    const std::string writable = (cache.Path() / "libwritable.so").string();
    for (const std::string& f : {inOpenFolder, writable})
        std::ofstream(f) << "not a library";
    ASSERT_EQ(::chmod(writable.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(inOpenFolder.c_str(), 0644), 0);

    std::string libc;
    for (const std::string& p : detail::LoadedLibraries())
        if (p.find("/libc.so") != std::string::npos)
            libc = p;
    ASSERT_FALSE(libc.empty());
    struct Case {
        std::string path;
        bool system;
    };
    const Case cases[] = {
        {libc, true},
        {writable, false},
        {inOpenFolder, false},
        {"libc.so.6", false},                            // not absolute
        {cache.Str() + "/missing.so", false},
        {"/", false},                                    // not a file
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::IsSystemLibrary(c.path), c.system) << c.path;

    std::filesystem::create_directories(cache.Path() / "ferrolune");
    std::ofstream(List(), std::ios::binary) << detail::EncodeDriverLibraryList(driverA, {writable, inOpenFolder, libc});
    plat::gpu::StartDriverPreload();
    EXPECT_EQ(detail::PreloadedLibrariesForTests(), std::vector<std::string>{libc});
}

TEST(DriverLibraryList, ReadsOnlyWholeListsOfItsOwnLayout)
{
    const Digest driver{0xAB, 0x01};
    const std::string good = detail::EncodeDriverLibraryList(driver, {"/usr/lib/a.so", "/usr/lib/b.so.1"});
    Digest read{};
    std::vector<std::string> paths;
    ASSERT_TRUE(detail::DecodeDriverLibraryList(good, read, paths));
    EXPECT_EQ(read, driver);
    EXPECT_EQ(paths, (std::vector<std::string>{"/usr/lib/a.so", "/usr/lib/b.so.1"}));
    EXPECT_EQ(good.substr(0, good.find('\n')), "ferrolune gl driver libraries 1 ab010000000000000000000000000000");
    EXPECT_TRUE(detail::DecodeDriverLibraryList(detail::EncodeDriverLibraryList(driver, {}), read, paths));
    EXPECT_TRUE(paths.empty());

    std::string tooMany = detail::EncodeDriverLibraryList(driver, {});
    for (size_t i = 0; i <= detail::kMaxDriverLibraries; ++i)
        tooMany += "/usr/lib/x" + std::to_string(i) + ".so\n";
    const std::string header = good.substr(0, good.find('\n') + 1);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case bad[] = {
        {"empty", ""},
        {"another layout", "ferrolune gl driver libraries 2 " + good.substr(32)},
        {"digest not hex", "ferrolune gl driver libraries 1 zz" + good.substr(34)},
        {"digest cut short", "ferrolune gl driver libraries 1 ab01\n"},
        {"last line cut short", good.substr(0, good.size() - 1)},
        {"relative path", header + "usr/lib/a.so\n"},
        {"empty line", header + "\n"},
        {"NUL in a path", header + std::string("/usr/lib/a\0.so\n", 15)},
        {"more than the limit", tooMany},
        {"larger than the limit", header + "/" + std::string(detail::kMaxDriverLibraryListBytes, 'a') + "\n"},
    };
    for (const Case& c : bad)
        EXPECT_FALSE(detail::DecodeDriverLibraryList(c.text, read, paths)) << c.what;
}

} // namespace
