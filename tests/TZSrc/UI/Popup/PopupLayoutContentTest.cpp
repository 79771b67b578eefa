// The common popups against the test content set: every layout name a popup opens has an
// entry in the static script (so the window host makes its object), and the texts the
// save sequence and the match's pause menu show are in every language's id list.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "../BuiltTestContent.h"
#include "../UITestSupport.h"
#include "PopupTestSupport.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

namespace {

using namespace Scene::Common::UI;
using menutest::Content;

// Opens popups of several kinds and looks up the layout name their windows took in the table read
// from the static script, then searches the raw id lists of nine languages for text ids. The
// layout test sets up its controllers, passes them one after another through LayoutOf and checks
// the returned name against the table. The text tests hand their ids to
// ExpectTextsInEveryLanguage, which compares bytes and does not parse the lists. Both parts need
// the built test content, so SetUp stops with the build error when it is absent. The window pool
// is shared state, emptied before and after a test.
class PopupLayoutContentTest : public uitest::ReportFolderTest {
protected:
    void SetUp() override
    {
        uitest::ReportFolderTest::SetUp();
        ASSERT_TRUE(Content().built) << Content().error;
        ResetPopupWindowPool();
    }
    void TearDown() override
    {
        ResetPopupWindowPool();
        uitest::ReportFolderTest::TearDown();
    }
};

// The layout name the popup's window takes when it opens.
std::string LayoutOf(CmnPopupController& popup)
{
    // No host is stepped in these tests to free windows between popups, so the pool is emptied
    // before an open; otherwise popups opened one after another could run it out of windows.
    ResetPopupWindowPool();
    popup.Open();
    // Copied into a string while the window is still held, since closing gives the window up. A
    // popup that got no window yields an empty name, which the caller treats as a failure.
    const std::string name = popup.GetWindow() ? popup.GetWindow()->GetLayoutName() : "";
    popup.CloseImmediately();
    return name;
}

TEST_F(PopupLayoutContentTest, EveryLayoutAPopupOpensHasAStaticScriptEntry)
{
    // The package is opened on a pointer into this buffer, so the vector is declared first and
    // outlives both the package and the table filled from it.
    const std::vector<uint8_t> archive = Content().Read("data/ETC/static_obj.pac");
    QX_CPackage package;
    std::string error;
    ASSERT_TRUE(package.Open(archive.data(), archive.size(), "static_obj.pac", &error)) << error;
    const QX_CPackage::SearchResult script = package.SearchFile("Script.bin");
    ASSERT_TRUE(script.found);
    GAME_CETCScriptTable table;
    ASSERT_TRUE(table.SetData(package.GetFileData(script.index), package.GetFileSize(script.index), &error)) << error;

    // One controller class can open different layouts, so its variants get separate objects: the
    // notice in three kinds, and the wait popup with and without a button text.
    NoticePopupController notice, saveNotice, silent;
    notice.SetMessage("MSG_A", "MSGW_OK", NoticePopupController::kKindButton);
    saveNotice.SetMessage("MSG_A", "MSGW_OK", NoticePopupController::kKindSaveAttention);
    silent.SetMessage("MSG_A", nullptr, NoticePopupController::kKindNoButton);
    ErrorNoticePopupController errorNotice;
    errorNotice.SetMessage("MSG_T", "MSG_A", "MSGW_OK", nullptr);
    TaskWaitPopupController wait, waitWithButton;
    wait.SetMessage("MSG_T", "MSG_A", nullptr, 0, 0);
    waitWithButton.SetMessage("MSG_T", "MSG_A", "MSGW_NG", 0, 0);
    YesNoPopupController yesNo;
    yesNo.SetMessage("MSG_A", nullptr, nullptr, 0);
    PauseRetirePopupController retire;
    retire.SetMessage("MSG_A", nullptr, nullptr);
    CostPopupController cost;
    // Contents are set before the popup is opened, because LayoutOf calls Open straight away and
    // reads the name in the same step.
    cost.SetCost("MSG_A", 5, 3);
    SelectPopupController select;
    select.SetMessage("MSG_A", false);
    select.AddItem("MSG_B");
    PausePopupController pause;
    pause.SetTitle("MSG_T", 0);
    pause.AddItem("MSG_B", "MSG_C");
    ResultPopupController result;
    result.SetTitle("MSG_T");
    result.AddItem("MSG_B", "MSG_C");
    result.AddItem("MSG_D", "MSG_C");

    CmnPopupController* popups[] = {&notice, &saveNotice, &silent, &errorNotice, &wait, &waitWithButton,
                                    &yesNo, &retire, &cost, &select, &pause, &result};
    for (CmnPopupController* popup : popups) {
        const std::string layout = LayoutOf(*popup);
        // Stops at a popup without a window or a layout, so that the lookup below is not made with
        // an empty name and its failure message names a real layout.
        ASSERT_FALSE(layout.empty());
        // FindEntry gives an index, so 0 is a valid hit and a negative result means the name is
        // absent.
        EXPECT_GE(table.FindEntry(layout.c_str()), 0) << "no static script entry named \"" << layout << "\"";
    }
    // None of the popups above is asked for these names, so they are looked up directly.
    for (const char* root : {"NowLoadingMain", "AutoSaveMain", "NetAccessMain", "StaticEternalObjectMain"})
        EXPECT_GE(table.FindEntry(root), 0) << root;
}

// Every id of `ids` has a text in every language's id list.
void ExpectTextsInEveryLanguage(std::initializer_list<const char*> ids)
{
    for (const char* language : {"jpn", "eng", "fre", "ita", "ger", "spa", "kor", "chi", "sim"}) {
        const std::vector<uint8_t> list = Content().Read(std::string("data/localize/") + language + "_idlist.txt");
        // ASSERT leaves this helper at the first missing list, so the languages after it are not
        // checked in that run.
        ASSERT_FALSE(list.empty()) << language;
        // UTF-16 little-endian: an ASCII id is its bytes with a zero after each.
        const std::string bytes(list.begin(), list.end());
        for (const char* id : ids) {
            std::string wide;
            // Widens the id by hand: "GB" becomes the bytes 47 00 42 00. The zero is appended as a
            // char, because a string literal holding it would end at once.
            for (const char* c = id; *c; ++c)
                wide += std::string(1, *c) + '\0';
            // The carriage return ties the match to the end of a line, so "PAUSE_Title" is not
            // satisfied by "PAUSE_Title_Online". The explicit length 2 keeps the zero byte, which
            // the plain constructor would drop.
            wide += std::string("\r\0", 2);
            EXPECT_NE(bytes.find(wide), std::string::npos) << language << ": " << id;
        }
    }
}

TEST_F(PopupLayoutContentTest, TheSaveSequenceTextsAreInEveryLanguage)
{
    ExpectTextsInEveryLanguage({"Common_Process", "SVSQ_Checking", "SVSQ_AskNewDataCreate", "SVSQ_AskHDDControl",
                                "SVSQ_AskRetry", "SVSQ_AskCancel", "SVSQ_Loading", "SVSQ_DataIsBroken",
                                "SVSQ_StoryAskSave", "SVSQ_StorySaveError", "SVSQ_StorySaveErrorCapacity",
                                "BGSave_Error_Slide"});
}

// The match's pause list in its free, story and online forms, and the questions its items ask.
TEST_F(PopupLayoutContentTest, ThePauseMenuTextsAreInEveryLanguage)
{
    ExpectTextsInEveryLanguage({"PAUSE_Title", "PAUSE_Title_Online", "PAUSE_ReturnMainMenu",
                                "PAUSE_ReturnMainMenu_Info", "PAUSE_ReturnMainMenu_Info_Story",
                                "PAUSE_ReturnMainMenu_Info_Close", "PAUSE_ReturnMainMenuCheck",
                                "PAUSE_ReturnMainMenuCheck_Story", "PAUSE_ReturnMainMenuCheck_Close",
                                "PAUSE_KeyConfig", "PAUSE_KeyConfig_Info", "PAUSE_Help", "PAUSE_Help_Info",
                                "Story_Skip_Win", "Story_Skip_WinText", "Story_Skip_WinConfirm",
                                "Story_Skip_NoReward", "PAUSE_ReturnGame", "PAUSE_ReturnGame_Info", "GB_Yes",
                                "GB_No"});
}

} // namespace
