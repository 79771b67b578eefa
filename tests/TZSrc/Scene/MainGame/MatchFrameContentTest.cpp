// The match frame's files in the test content set: every music name a match loads has its
// package in the manifest and a well-formed bank, the 3D effect packs hold their model and
// image packages, the common packs their inner image package, and both commentator packs
// are sound packages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "content/ContentFolderWriter.h"
#include "content/MatchFrameContent.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

using namespace content_tools;

// Writes the match frame's source files into a fresh temporary folder and checks them against the
// manifest text, which is only searched and not parsed. SetUp must fill the folder and load the
// manifest before a test reads either. Sound banks are read as loose files and packaged in memory,
// while the effect and common packs are already packages in the folder and are opened directly.
// The test framework builds a new fixture for each test, so both tests write their own copy of the
// files and share nothing.
class MatchFrameContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to read a
        // half-written folder.
        ASSERT_TRUE(WriteMatchFrameSources(folder_.Path().string(), test_support::SourceDir() + "/content/test/src",
                                           &error))
            << error;
        std::ifstream in(test_support::SourceDir() + "/content/test/manifest.txt");
        std::ostringstream text;
        text << in.rdbuf();
        // A manifest that cannot be opened leaves this string empty, and the searches for package
        // and file lines in the tests then fail.
        manifest_ = text.str();
    }
    std::vector<uint8_t> Read(const std::string& name)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded and the caller still gets whatever is in the buffer.
        EXPECT_TRUE(ReadWholeFile((folder_.Path() / name).string(), bytes, &error)) << error;
        return bytes;
    }
    // The bank set of `stem` under `dir` packaged as the manifest packages it, checked.
    void ExpectSoundPackage(const std::string& dir, const std::string& stem)
    {
        std::vector<uint8_t> package;
        std::string error;
        // The fatal checks here leave only this helper, so a caller looping over names still goes
        // on to the next one after a failure.
        ASSERT_TRUE(BuildPackage({{stem + ".xsb", Read(dir + stem + ".xsb")}, {stem + ".xwb", Read(dir + stem + ".xwb")}},
                                 PackageOptions{}, package, &error))
            << error;
        QX_CPackage opened;
        ASSERT_TRUE(opened.Open(package.data(), package.size(), stem.c_str(), &error)) << error;
        EXPECT_TRUE(CheckSoundPackage(opened, &error)) << stem << ": " << error;
    }

    test_support::TempDir folder_{"fl_matchframe_"};
    std::string manifest_;
};

TEST_F(MatchFrameContentTest, EveryMusicAMatchLoadsIsAPackageWithItsBank)
{
    std::vector<std::string> names = {"bgm020", "bgm045", "bgm046", "bgm051", "bgm040"};
    // The upper bound is inclusive, and each game type adds four names to the five fixed ones. A
    // name that comes up twice is simply checked twice.
    for (int32_t type = kGameTypeRun; type <= kGameTypeKivtan; ++type) {
        for (int32_t kind = 0; kind < 4; ++kind)
            names.push_back(game_SoundManager::GetMusicName(type, kind));
    }
    for (const std::string& name : names) {
        EXPECT_NE(manifest_.find("package data/sound/BGM/" + name + ".pac"), std::string::npos) << name;
        ExpectSoundPackage("gen/sound/BGM/", name);
    }
}

TEST_F(MatchFrameContentTest, EffectCommonAndVoicePacksHoldWhatTheLoaderOpens)
{
    for (const char* stem : {"e0", "Run", "Dodge", "Basket", "Didaz"}) {
        const std::string file = std::string("eff3d/eff3d_") + stem;
        // The extension right after the stem keeps the two searches apart: "eff3d_Run_img.pac"
        // does not contain "eff3d_Run.pac", so the image line cannot stand in for the model line.
        EXPECT_NE(manifest_.find("file data/" + file + ".pac"), std::string::npos) << stem;
        EXPECT_NE(manifest_.find("file data/" + file + "_img.pac"), std::string::npos) << stem;
        const std::vector<uint8_t> pack = Read("gen/" + file + ".pac");
        QX_CPackage opened;
        ASSERT_TRUE(opened.Open(pack.data(), pack.size(), stem, nullptr)) << stem;
        EXPECT_TRUE(opened.SearchFile("mdl.pac").found) << stem;
    }
    for (const std::string& file : {std::string("common/cmn_ch_a_amber.pac"), std::string("common/cmn_ch_b_dune.pac"),
                                    std::string("common/cmn_icon_a.pac")}) {
        const std::vector<uint8_t> pack = Read("gen/" + file);
        QX_CPackage opened;
        ASSERT_TRUE(opened.Open(pack.data(), pack.size(), file.c_str(), nullptr)) << file;
        // Both character packs use the same inner name, even the one whose own file name has
        // "cmn_ch_b".
        const char* inner = file.find("icon") != std::string::npos ? "cmn_icon_a.pac" : "cmn_ch_a.pac";
        const QX_CPackage::SearchResult found = opened.SearchFile(inner);
        // This has to stop the test, because the index is used next to fetch the inner package's
        // bytes.
        ASSERT_TRUE(found.found) << file;
        QX_CPackage images;
        EXPECT_TRUE(images.Open(opened.GetFileData(found.index), opened.GetFileSize(found.index), inner, nullptr)) << file;
        // The common pack holds the character's face and the HUD's picture and name; the
        // icon pack the icons of every character but the one left out (dune): the four
        // listed and the template characters.
        const uint32_t count = file.find("cmn_ch_a_") != std::string::npos ? 3u
                               : file.find("icon") != std::string::npos
                                   ? 4u + uint32_t(content_tools::TemplateCharacterCodes().size())
                                   : 1u;
        // The file name picks the count: amber's contains "cmn_ch_a_" and expects 3, the icon pack
        // expects 4 plus the template characters, and dune's "cmn_ch_b" pack falls through to 1.
        EXPECT_EQ(images.GetFileNum(), count) << file;
        if (file.find("cmn_ch_a_amber") != std::string::npos) {
            EXPECT_TRUE(images.SearchFile("cmn_ch_a_amber.hip").found);
            EXPECT_TRUE(images.SearchFile("char_name_amber.hip").found);
        }
        if (file.find("icon") != std::string::npos) {
            EXPECT_TRUE(images.SearchFile("cmn_icon_a_cobalt.hip").found);
            EXPECT_FALSE(images.SearchFile("cmn_icon_a_dune.hip").found) << "left out for the fall-backs";
        }
    }
    // Cobalt's picture and dune's name are left out too.
    for (const auto& [file, name] : {std::pair{"common/cmn_ch_a_cobalt.pac", "cmn_ch_a_cobalt.hip"},
                                     std::pair{"common/cmn_ch_a_dune.pac", "char_name_dune.hip"}}) {
        const std::vector<uint8_t> pack = Read(std::string("gen/") + file);
        QX_CPackage opened, images;
        ASSERT_TRUE(opened.Open(pack.data(), pack.size(), file, nullptr)) << file;
        const QX_CPackage::SearchResult found = opened.SearchFile("cmn_ch_a.pac");
        ASSERT_TRUE(found.found) << file;
        ASSERT_TRUE(images.Open(opened.GetFileData(found.index), opened.GetFileSize(found.index), "cmn_ch_a.pac", nullptr));
        EXPECT_FALSE(images.SearchFile(name).found) << name;
        // One fewer than the 3 in amber's complete pack, so exactly one image is missing and the
        // other two are still there.
        EXPECT_EQ(images.GetFileNum(), 2u) << file;
    }
    for (const char* pack : {"nsLive_Remake_Man", "nsLive_Remake_Woman"}) {
        EXPECT_NE(manifest_.find(std::string("package data/sound/ns/") + pack + ".pac"), std::string::npos) << pack;
        // The folder and stem are joined as they are, so the folder needs its trailing slash.
        ExpectSoundPackage("gen/sound/ns/", pack);
    }
}

} // namespace
