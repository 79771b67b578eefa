// The option popups' share of the test content set: the images the toggle buttons, their
// group headers and the scroll view name, the music select popup's track archives (a sound
// package of one cue each) and the popups' layout names in the static script.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../BuiltTestContent.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/UI/Popup/CmnBgmSelectPopup.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "content/UIContent.h"
#include "ToggleGroupSupport.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

// Set during static initialisation, so SourceDir() runs before main and before any test body.
const std::string kSources = test_support::SourceDir() + "/content/test/src";

// Returns the raw bytes. A path that cannot be opened gives an empty vector and no error, so the
// caller has to notice: the package tests assert on Open, and the JSON parser throws on empty
// input, which GoogleTest reports as a failure.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ToggleContent, TheFullHdArchiveHoldsEveryImageTheWidgetsName)
{
    test_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(content_tools::WriteUITestSources(folder.Str(), kSources, &error)) << error;
    // Declared before the package, so the bytes handed to Open stay alive until after the package
    // is destroyed.
    const std::vector<uint8_t> bytes = ReadFile(folder.Str() + "/gen/ui/fhd_ads.pac");
    QX_CPackage images;
    ASSERT_TRUE(images.Open(bytes.data(), bytes.size(), "fhd_ads.pac", &error)) << error;
    const char* const names[] = {
        "Common_PopBg_05.hip",       "Common_CheckButton_00.hip", "Common_CheckButton_01.hip",
        "Common_CheckButton_02.hip", "Common_RadioButton_00.hip", "Common_RadioButton_01.hip",
        "Common_RadioButton_02.hip", "Common_RadioButton_03.hip", "Common_RadioButton_04.hip",
        "Common_RadioButton_05.hip", "Common_BgmButton_00.hip",   "Common_BgmButton_01.hip",
        "Common_BgmButton_02.hip",   "Common_SelectFrame_Mini.hip", "Common_SelectFrame.hip",
        "Common_Radio_Off.hip",      "Common_Radio_On.hip",       "Common_SelectIcon_00.hip",
        "Common_SelectIcon_01.hip",  "Common_SubWindowMask.hip",  "Common_BgmIcon_01.hip",
        "Common_CheckIcon.hip",      "Common_CheckLine.hip",
    };
    // EXPECT rather than ASSERT, so a single run lists every missing image and not just the first.
    for (const char* name : names)
        EXPECT_TRUE(images.SearchFile(name).found) << name;
}

TEST(ToggleContent, EveryMusicTrackIsASoundPackageOfOneCue)
{
    const menutest::BuiltContent& content = menutest::Content();
    ASSERT_TRUE(content.built) << content.error;
    const std::vector<uint8_t> text = ReadFile(kSources + "/sound/bgm_select_tracks.json");
    // Copied by value, because the parsed document is a temporary that dies at the end of this
    // statement. A missing "Tracks" key throws here and fails the test.
    const nlohmann::json tracks = nlohmann::json::parse(text.begin(), text.end()).at("Tracks");
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(tracks.empty());
    for (const nlohmann::json& track : tracks) {
        const std::string name = track.at("Track").get<std::string>();
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = content.Read("data/sound/BGM/" + name + ".pac");
        QX_CPackage package;
        std::string error;
        // A track that does not open ends the whole test, so the tracks after it go unchecked in
        // that run.
        ASSERT_TRUE(package.Open(bytes.data(), bytes.size(), name.c_str(), &error)) << error;
        EXPECT_TRUE(CheckSoundPackage(package, &error)) << error;
        EXPECT_EQ(package.GetFileNum(), 2u) << "one sound bank and its wave bank";
    }
}

TEST(ToggleContent, EveryLayoutAnOptionPopupOpensHasAStaticScriptEntry)
{
    const menutest::BuiltContent& content = menutest::Content();
    ASSERT_TRUE(content.built) << content.error;
    const std::vector<uint8_t> archive = content.Read("data/ETC/static_obj.pac");
    QX_CPackage objects;
    std::string error;
    ASSERT_TRUE(objects.Open(archive.data(), archive.size(), "static_obj.pac", &error)) << error;
    const QX_CPackage::SearchResult entry = objects.SearchFile("Script.bin");
    ASSERT_TRUE(entry.found);
    GAME_CETCScriptTable script;
    ASSERT_TRUE(script.SetData(objects.GetFileData(entry.index), objects.GetFileSize(entry.index), &error))
        << error;

    using namespace Scene::Common::UI;
    test_support::ReportFolder reports;
    // The two controllers get the same tab and differ only in how many: one tab must open the
    // plain scroll layout, two tabs the tabbed one.
    ToggleButtonPopupController single, tabbed;
    ToggleTabDesc tab;
    tab.groups = {toggletest::MakeGroup(kToggleCheck, 2, 2)};
    single.SetupGroups({tab}, 0, 0);
    tabbed.SetupGroups({tab, tab}, 0, 0);
    ToggleSelectPopupController select;
    select.SetTitle("MSG_Title");
    select.SetGroups({toggletest::MakeGroup(kToggleCheck, 2, 2)}, 0, 0);
    BGMSelectPopupController music;
    music.SetTitle("MSG_Title");
    // Pairs each controller, through the common base, with the layout it must open. The pointers
    // refer to locals of this test, which outlive the loop.
    const struct {
        CmnPopupController* popup;
        const char* layout;
    } popups[] = {{&single, "ScrollViewPopup"},
                  {&tabbed, "TabScrollViewPopup"},
                  {&select, "ToggleSelectPopup"},
                  {&music, "BgmSelectPopup"}};
    for (const auto& p : popups) {
        // Each popup starts from a freshly reset pool, so a window left by the previous turn
        // cannot influence which one it gets.
        ResetPopupWindowPool();
        p.popup->Open();
        ASSERT_NE(p.popup->GetWindow(), nullptr);
        // Two separate checks: the popup asks for the expected layout name, and that same name has
        // an entry in the built script. A renamed layout therefore fails the first even if the
        // script knows the new name. FindEntry gives an index, so zero counts as found.
        EXPECT_STREQ(p.popup->GetWindow()->GetLayoutName(), p.layout);
        EXPECT_GE(script.FindEntry(p.popup->GetWindow()->GetLayoutName()), 0) << p.layout;
        p.popup->CloseImmediately();
    }
    // The pool is not owned by this test, so it is reset once more for whichever test runs next.
    ResetPopupWindowPool();
}

} // namespace
