/*
 * Checks the search for the content folder: the --data option, FERROLUNE_DATA, "asset" beside the
 * binary, then the XDG data directory or its default under HOME. The candidates lie in one
 * temporary directory and the environment is a map, so the machine's own variables and installed
 * files play no part. The tests create some candidates or none, then compare the chosen folder or
 * the list of places searched.
 */
#include "QXLib/File/QX_ContentFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FileTestSupport.h"

namespace {

using file_test::TempDir;
namespace fs = std::filesystem;

// The content folder candidates of one test, each created only when the case wants it.
class ContentFolderSearchTest : public ::testing::Test {
protected:
    // Creates just the binary and home directories. The other members are paths that do not exist
    // yet, since existence is what the search decides on.
    ContentFolderSearchTest()
    {
        data = (tmp.Path() / "data").string();
        fromEnv = (tmp.Path() / "env").string();
        binary = (tmp.Path() / "bin").string();
        home = (tmp.Path() / "home").string();
        xdg = (tmp.Path() / "xdg").string();
        fs::create_directories(binary);
        fs::create_directories(home);
    }

    // The lambda keeps its own copy of the map, so it stays valid after the argument is gone. An
    // unset variable reads as an empty string.
    EnvironmentLookup Env(std::map<std::string, std::string> values)
    {
        return [values](const std::string& name) {
            auto it = values.find(name);
            return it == values.end() ? std::string() : it->second;
        };
    }

    TempDir tmp;
    std::string data, fromEnv, binary, home, xdg;
};

TEST_F(ContentFolderSearchTest, TheFirstExistingPlaceInOrderWins)
{
    const std::string besideBinary = (fs::path(binary) / "asset").string();
    const std::string xdgAsset = (fs::path(xdg) / "ferrolune" / "asset").string();
    const std::string homeAsset = (fs::path(home) / ".local/share/ferrolune/asset").string();
    struct Case {
        const char* what;
        std::vector<std::string> existing;
        bool dataOption;
        bool setXdg;
        std::string expected;
    } cases[] = {
        {"--data first", {data, fromEnv, besideBinary, xdgAsset}, true, true, data},
        {"then FERROLUNE_DATA", {fromEnv, besideBinary, xdgAsset}, true, true, fromEnv},
        {"a missing --data falls through", {besideBinary}, true, true, besideBinary},
        {"then beside the binary", {besideBinary, xdgAsset}, false, true, besideBinary},
        {"then XDG_DATA_HOME", {xdgAsset}, false, true, xdgAsset},
        {"XDG default under HOME", {homeAsset}, false, false, homeAsset},
    };
    for (const Case& c : cases) {
        // The cases share one directory tree, so a folder left by an earlier case could win over
        // the one expected now.
        fs::remove_all(data);
        fs::remove_all(fromEnv);
        fs::remove_all(besideBinary);
        fs::remove_all(xdg);
        fs::remove_all(fs::path(home) / ".local");
        for (const std::string& f : c.existing)
            fs::create_directories(f);
        // FERROLUNE_DATA is set in every case, also where its folder is missing, so the later
        // cases show that a set but absent place is passed over.
        std::map<std::string, std::string> env = {{"FERROLUNE_DATA", fromEnv}, {"HOME", home}};
        if (c.setXdg)
            env["XDG_DATA_HOME"] = xdg;
        const ContentFolderSearch found = FindContentFolder(c.dataOption ? data : "", Env(env), binary);
        EXPECT_TRUE(found.found) << c.what;
        EXPECT_EQ(found.folder, c.expected) << c.what;
    }
}

TEST_F(ContentFolderSearchTest, NothingFoundListsEveryPlaceSearched)
{
    // HOME is left out, as an absolute XDG_DATA_HOME makes the default under it unnecessary; four
    // places remain.
    const ContentFolderSearch search =
        FindContentFolder(data, Env({{"FERROLUNE_DATA", fromEnv}, {"XDG_DATA_HOME", xdg}}), binary);
    EXPECT_FALSE(search.found);
    ASSERT_EQ(search.searched.size(), 4u);
    EXPECT_NE(search.searched[0].find(data), std::string::npos);
    EXPECT_NE(search.searched[1].find(fromEnv), std::string::npos);
    EXPECT_NE(search.searched[2].find((fs::path(binary) / "asset").string()), std::string::npos);
    EXPECT_NE(search.searched[3].find((fs::path(xdg) / "ferrolune" / "asset").string()), std::string::npos);
    const std::string message = DescribeContentFolderSearch(search);
    for (const std::string& place : search.searched)
        EXPECT_NE(message.find(place), std::string::npos);
}

TEST_F(ContentFolderSearchTest, RelativeXdgDataHomeIsIgnoredAndUnsetPlacesAreSkipped)
{
    const std::string homeAsset = (fs::path(home) / ".local/share/ferrolune/asset").string();
    // The empty option, unset FERROLUNE_DATA and empty binary directory add no entry, and the
    // relative XDG path gives way to the default under HOME. That leaves one place, which was
    // never created.
    const ContentFolderSearch search = FindContentFolder("", Env({{"XDG_DATA_HOME", "relative/dir"}, {"HOME", home}}), "");
    EXPECT_FALSE(search.found);
    ASSERT_EQ(search.searched.size(), 1u);
    EXPECT_NE(search.searched[0].find(homeAsset), std::string::npos);
}

} // namespace
