// The rewards against the test content set: the reward popup's two layouts are entries of
// the static script, the images the displays name are in the static image archive, the
// two effects are cues of the effect bank, and the texts are in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../BuiltTestContent.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"

namespace {

using menutest::Content;

// An entry of a package inside a package, opened in place.
QX_CPackage OpenInner(const QX_CPackage& outer, const char* name, std::string* error)
{
    // An unopened package goes back to the caller on failure, so the caller has to look at the
    // error string before it searches the result.
    QX_CPackage inner;
    const QX_CPackage::SearchResult found = outer.SearchFile(name);
    // The search result is tested first, so its index is used only when the entry exists. A
    // missing entry and one that does not open both end in the same message, which replaces
    // whatever Open wrote.
    if (!found.found || !inner.Open(outer.GetFileData(found.index), outer.GetFileSize(found.index), name, error))
        *error = std::string(name) + " is missing";
    return inner;
}

TEST(RewardContent, TheRewardLayoutsAreStaticScriptEntries)
{
    // A failed content build stops the test here with the builder's own message, instead of a
    // string of misleading missing-entry failures below.
    ASSERT_TRUE(Content().built) << Content().error;
    // The bytes stay in a local for the whole test because Open is given only a pointer and a
    // size.
    const std::vector<uint8_t> archive = Content().Read("data/ETC/static_obj.pac");
    QX_CPackage package;
    std::string error;
    ASSERT_TRUE(package.Open(archive.data(), archive.size(), "static_obj.pac", &error)) << error;
    const QX_CPackage::SearchResult script = package.SearchFile("Script.bin");
    ASSERT_TRUE(script.found);
    GAME_CETCScriptTable table;
    ASSERT_TRUE(table.SetData(package.GetFileData(script.index), package.GetFileSize(script.index), &error)) << error;
    // FindEntry gives an index, so 0 is a valid hit and only a negative value means the layout is
    // absent.
    for (const char* layout : {"ResourcePopup1", "ScoutPopup"})
        EXPECT_GE(table.FindEntry(layout), 0) << layout;
}

TEST(RewardContent, TheDisplaysImagesAreStaticImages)
{
    ASSERT_TRUE(Content().built) << Content().error;
    const std::vector<uint8_t> archive = Content().Read("data/ETC/static_simg.pac");
    QX_CPackage package;
    std::string error;
    ASSERT_TRUE(package.Open(archive.data(), archive.size(), "static_simg.pac", &error)) << error;
    // The check after OpenInner takes an empty string as success, so nothing from the first Open
    // may be left in it.
    error.clear();
    // The images sit one level down, in a package that is itself an entry of the archive, so a
    // lookup in the outer package would not find them.
    const QX_CPackage images = OpenInner(package, "fhd_ads.pac", &error);
    ASSERT_TRUE(error.empty()) << error;
    const char* names[] = {
        "Common_FanIcon_02.hip",      "Common_CoinIcon_02.hip",    "Common_Ticket_Scout_02.hip",
        "Common_Ticket_Room_02.hip",  "ScoutEffect_Light.hip",     "ScoutEffect_Blur.hip",
        "ScoutEffect_Circle.hip",     "ScoutEffect_Star.hip",      "RewardEffect00.hip",
        "RewardEffect01.hip",         "RewardEffect02.hip",        "RewardEffect03.hip",
        "Common_Stamp.hip",           "Common_ItemBg_00.hip",      "Common_DotLine_00.hip",
        "Common_UserResource_Bg_01.hip", "Common_TicketBg_00.hip", "Common_White_00.hip",
        "Common_PopInsideBg_00.hip",  "Common_TextBg_00.hip",      "Common_HeaderBg_00.hip",
        "Common_TriangleIcon_02.hip", "Common_Clubroom00.hip",     "Common_Clubroom01.hip",
        "num_UserResource.hip",
    };
    // EXPECT rather than ASSERT lets one run report all the missing images by name.
    for (const char* name : names)
        EXPECT_TRUE(images.SearchFile(name).found) << name;
}

TEST(RewardContent, TheBurstAndStampSoundsAreEffectCues)
{
    ASSERT_TRUE(Content().built) << Content().error;
    const std::vector<uint8_t> archive = Content().Read("data/sound/SE/se00.pac");
    QX_CPackage package;
    std::string error;
    ASSERT_TRUE(package.Open(archive.data(), archive.size(), "se00.pac", &error)) << error;
    const QX_CPackage::SearchResult bank = package.SearchFile("se00.xsb");
    ASSERT_TRUE(bank.found);
    // The bank is binary and may hold zero bytes, so the string is built with an explicit length;
    // without it the copy would end at the first zero.
    const std::string bytes(reinterpret_cast<const char*>(package.GetFileData(bank.index)),
                            package.GetFileSize(bank.index));
    // The terminating zero is part of the search, so se015 is not satisfied by a longer name that
    // merely starts with it, such as se0150. The start is not anchored.
    for (const char* cue : {"se015", "se485", "se000"})
        EXPECT_NE(bytes.find(std::string(cue) + '\0'), std::string::npos) << cue;
}

TEST(RewardContent, TheRewardTextsAreInEveryLanguage)
{
    ASSERT_TRUE(Content().built) << Content().error;
    const char* ids[] = {"Common_Rewards",     "Common_TP",              "Common_Number_Of_Fans",
                         "Common_ScoutTicket", "Common_CompetitionClear", "Story_ScenarioClear",
                         "Story_CompetitionClear", "Story_Scout_Pop_Header", "Story_Scout_Pop_1",
                         "Story_Scout_Pop_2",  "MM_BUTTON_ClubRoom",     "Story_Open_Pop",
                         "Clubroom_DUNEXunlock_Header", "Clubroom_DUNEXunlock", "MSGW_OK"};
    // Each of the nine lists is searched for all 15 ids, and a failure names both the language and
    // the id.
    for (const char* language : {"jpn", "eng", "fre", "ita", "ger", "spa", "kor", "chi", "sim"}) {
        const std::vector<uint8_t> list = Content().Read(std::string("data/localize/") + language + "_idlist.txt");
        ASSERT_FALSE(list.empty()) << language;
        const std::string bytes(list.begin(), list.end());
        // The lists are matched as raw bytes with two bytes per character, low byte first. For
        // example, OK becomes 4F 00 4B 00.
        for (const char* id : ids) {
            std::string wide;
            for (const char* c = id; *c; ++c)
                wide += std::string(1, *c) + '\0';
            // The carriage return anchors the end of the id. Without it Clubroom_DUNEXunlock would
            // be found inside Clubroom_DUNEXunlock_Header even if its own line were gone. The
            // length 2 is needed because a plain C string would drop the zero byte.
            wide += std::string("\r\0", 2);
            EXPECT_NE(bytes.find(wide), std::string::npos) << language << ": " << id;
        }
    }
}

} // namespace
