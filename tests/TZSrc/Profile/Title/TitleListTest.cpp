/*
 * Checks the title list on two levels: single rows made from hand-built entries, and whole windows
 * built on the save record. Drawing tests look up what a row drew by image name or text; the
 * recording canvas is passed to nobody, so it must be constructed before the first Draw for the
 * draws to land in it. Window tests start from a fresh record with a window already built by
 * SetUp, and the one that edits the record afterwards builds a second window. SelectTab then fills
 * the list and places the cursor, so rows are examined after it.
 */
#include "TZSrc/Profile/Title/TitleListWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Profile/Title/TitleQuery.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TZSrc/Profile/Title/game_TitleElement.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TitleTestSupport.h"

using namespace Scene::Profile;
using title_test::Drawn;
using title_test::RecordingTitleCanvas;

namespace {

// The plate and the hidden flag keep the type's defaults; tests that need them set them on the
// returned entry before building the row, which takes its entry at construction.
TitleEntryData MakeEntry(int64_t current, int64_t target, const char* conditionId, int32_t number)
{
    TitleEntryData e;
    e.nameId = "Title_Name_21";
    e.conditionId = conditionId;
    e.conditionNumber = number;
    e.current = current;
    e.target = target;
    return e;
}

} // namespace

TEST(TitleListRow, GaugeFillAndProgressText)
{
    struct Case {
        const char* name;
        int64_t current, target;
        double fill;
        const char* progress;   // null: complete
    };
    // The fill is held to hundredths and stops at 1: 12,345 / 100,000 = 0.12345 is expected as
    // 0.12, and 11 / 10 as 1.0. Reaching the target is enough to be complete, as 10 of 10 shows.
    const Case cases[] = {
        {"7 of 10", 7, 10, 0.7, "7/10"},
        {"12,345 of 100,000", 12345, 100000, 0.12, "12,345/100,000"},
        {"complete at the target", 10, 10, 1.0, nullptr},
        {"complete past it", 11, 10, 1.0, nullptr},
    };
    for (const Case& c : cases) {
        RecordingTitleCanvas canvas;
        game_TitleElement row(nullptr, MakeEntry(c.current, c.target, "Title_Conditions_Fan", int32_t(c.target)));
        EXPECT_DOUBLE_EQ(row.Fill(), c.fill) << c.name;
        row.Draw(0, 0, 0.5f, 3);
        const Drawn* bar = canvas.Find("Profile_Gauge_01.hip");
        ASSERT_NE(bar, nullptr) << c.name;
        // The gauge image is drawn up to the fill through its texture coordinate: 7 of 10 gives u1
        // = 0.7.
        EXPECT_FLOAT_EQ(bar->u1, float(c.fill)) << c.name;
        if (c.progress != nullptr) {
            const Drawn* text = canvas.Find(c.progress);
            ASSERT_NE(text, nullptr) << c.name;
            EXPECT_TRUE(text->literal) << c.name;
            EXPECT_EQ(canvas.Find("Title_Complete"), nullptr) << c.name;
            EXPECT_EQ(row.IsLocked(), 1) << c.name;
            EXPECT_NE(canvas.Find("Common_SubWindowMask.hip"), nullptr) << c.name << ": dimmed";
            EXPECT_EQ(canvas.Find("Title_Name_21") != nullptr, true) << c.name;
        } else {
            EXPECT_NE(canvas.Find("Title_Complete"), nullptr) << c.name;
            EXPECT_EQ(row.IsLocked(), 0) << c.name;
            EXPECT_EQ(canvas.Find("Common_SubWindowMask.hip"), nullptr) << c.name << ": not dimmed";
            const Drawn* pink = nullptr;
            // Both name and colour must match, so that the same white image drawn in another
            // colour does not pass for the pink label.
            for (const Drawn& d : canvas.draws)
                if (d.name == "Common_TextBgWhite_00.hip" && d.colour == 0xFFFF3275u)
                    pink = &d;
            EXPECT_NE(pink, nullptr) << c.name << ": the pink label";
        }
    }
}

TEST(TitleListRow, ThePlateShowsOnlyOnEarnedRows)
{
    RecordingTitleCanvas canvas;
    TitleEntryData earned = MakeEntry(1, 1, "Title_Conditions_Run", 1);
    earned.plate = CreateTitlePlate(31);
    game_TitleElement row(nullptr, earned);
    row.Draw(0, 0, 0.5f, 3);
    EXPECT_NE(canvas.Find("Shogo_Bg_046.hip"), nullptr);
    // Without this the earned row's plate picture would still be in the record, and the check that
    // the locked row draws none would fail.
    canvas.draws.clear();
    TitleEntryData locked = MakeEntry(0, 1, "Title_Conditions_Run", 1);
    locked.plate = CreateTitlePlate(31);
    game_TitleElement lockedRow(nullptr, locked);
    lockedRow.Draw(0, 0, 0.5f, 3);
    EXPECT_EQ(canvas.Find("Shogo_Bg_046.hip"), nullptr) << "the placeholder picture instead";
    EXPECT_NE(canvas.Find("Profile_TitleUnknown_Image.hip"), nullptr);
    const Drawn* mask = canvas.Find("Common_SubWindowMask.hip");
    ASSERT_NE(mask, nullptr);
    // The dimming mask is white with an alpha of 255 * 100 / 255 = 100, which makes the colour
    // 0x64FFFFFF.
    EXPECT_EQ(mask->colour, (uint32_t(255 * 100 / 255) << 24) | 0xFFFFFFu);
}

TEST(TitleListRow, HiddenRowsShowPlaceholdersInTheHiddenColour)
{
    RecordingTitleCanvas canvas;
    TitleEntryData e = MakeEntry(0, 1, "KIV_Unknown", 0);
    e.nameId = "KIV_Unknown";
    e.hidden = 1;
    game_TitleElement row(nullptr, e);
    row.Draw(0, 0, 0.5f, 3);
    // Once for the name and once for the condition, since the entry carries the placeholder id in
    // both.
    EXPECT_EQ(canvas.Count("KIV_Unknown"), 2);
    const Drawn* gauge = canvas.Find("Title_Unknown_Gauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->colour, 0xFFBFA89Bu);
    // The entry stands at 0 of 1, but a hidden row must not give its progress away.
    EXPECT_EQ(canvas.Find("0/1"), nullptr);
}

TEST(TitleListRow, OneTimeTitlesUseTheFirstWording)
{
    struct Case {
        const char* condition;
        int32_t number;
        const char* shown;
    };
    // The wording is swapped in the row's constructor, so nothing is drawn here. A number of 0 or
    // 1 selects the "_first" id for the conditions that have one; Run with 5 keeps the plain id,
    // and so do Scout and Bonus even with 0 and 1.
    const Case cases[] = {
        {"Title_Conditions_Run", 1, "Title_Conditions_Run_first"},
        {"Title_Conditions_Run", 5, "Title_Conditions_Run"},
        {"Title_Conditions_Dodge", 0, "Title_Conditions_Dodge_first"},
        {"Title_Conditions_Basket", 1, "Title_Conditions_Basket_first"},
        {"Title_Conditions_Didaz", 1, "Title_Conditions_Didaz_first"},
        {"Title_Conditions_Random", 1, "Title_Conditions_Random_first"},
        {"Title_Conditions_Scout", 0, "Title_Conditions_Scout"},
        {"Title_Conditions_Bonus", 1, "Title_Conditions_Bonus"},
    };
    for (const Case& c : cases) {
        game_TitleElement row(nullptr, MakeEntry(0, 1, c.condition, c.number));
        EXPECT_EQ(row.Entry().conditionId, c.shown) << c.condition << " " << c.number;
    }
}

TEST(TitleListRow, TheSelectionFramePulsesWhileSelected)
{
    RecordingTitleCanvas canvas;
    TitleListWindow window;   // only for its sequences
    window.Build();
    // The row is given a pointer into the window, so the window is declared before it and released
    // only after the last draw.
    game_TitleElement row(&window.Sequences(), MakeEntry(1, 1, "Title_Conditions_Bonus", 1));
    row.Draw(0, 0, 0.5f, 3);
    EXPECT_EQ(canvas.Find("Common_SelectFrame.hip"), nullptr);
    row.SetSelect(true);
    // Draw itself advances the animation, as nothing else is called between frames; 21 draws take
    // the pulse to key 1.
    for (int32_t i = 0; i < 21; ++i)
        row.Draw(0, 0, 0.5f, 3);
    EXPECT_EQ(row.Anim().KeyIndex(), 1);
    const Drawn* frame = nullptr;
    // The record holds the frames of all 21 draws. The loop runs on without a break so that it
    // ends on the latest one, whose size belongs to the key just checked.
    for (const Drawn& d : canvas.draws)
        if (d.name == "Common_SelectFrame.hip")
            frame = &d;
    ASSERT_NE(frame, nullptr);
    // The pulse scales width and height separately: 1600 x 2/3 x 1.01 is about 1077.33 wide, and
    // 264 x 2/3 x 1.06 is about 186.56 high.
    EXPECT_NEAR(frame->w, 1.01f * 1600.0f * 0.666667f, 0.01f);
    EXPECT_NEAR(frame->h, 1.06f * 264.0f * 0.666667f, 0.01f);
    EXPECT_EQ(frame->drawMode, 0u);
    EXPECT_NE(canvas.Find("Profile_TitleDataButton_01.hip"), nullptr);
    window.Release();
}

class TitleListWindowTest : public title_test::FreshRecordTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the window is built on the record it prepares;
        // TearDown undoes the two in reverse.
        FreshRecordTest::SetUp();
        window = std::make_unique<TitleListWindow>();
        window->Build();
    }
    void TearDown() override
    {
        window.reset();
        FreshRecordTest::TearDown();
    }
    uint32_t CursorRow() const { return window->List()->GetCursorIndex(); }

    RecordingTitleCanvas canvas;
    std::unique_ptr<TitleListWindow> window;
};

TEST_F(TitleListWindowTest, AFreshSavesEarnedTabHoldsTheBonusTitles)
{
    EXPECT_EQ(window->EarnedCount(), 0);
    EXPECT_EQ(window->EarnedBonusCount(), 6);
    window->SelectTab(-1, 0, TitleListWindow::kTabEarned, false);
    // The earned tab lists bonus titles too, although EarnedCount leaves them out. The six here
    // and the 60 unearned ones make up the 66 of the all tab.
    const std::vector<uint16_t> want = {60, 61, 62, 63, 64, 65};
    EXPECT_EQ(window->TitleIds(), want);
    window->SelectTab(-1, 0, TitleListWindow::kTabUnearned, false);
    EXPECT_EQ(window->TitleIds().size(), 60u);
    window->SelectTab(-1, 0, TitleListWindow::kTabAll, false);
    EXPECT_EQ(window->TitleIds().size(), 66u);
    // Exactly 66 means the id storage was sized for the full table rather than grown past it.
    EXPECT_EQ(window->TitleIds().capacity(), 66u);
}

TEST_F(TitleListWindowTest, TheCursorGoesToTheChosenTitleOrTheRequestedRow)
{
    struct Case {
        const char* name;
        int32_t chosen;
        uint16_t cursor;
        uint8_t tab;
        bool keepChosen;
        uint32_t row;
    };
    // With keepChosen the requested row is ignored: title 62 is the third of 60 to 65, hence row
    // 2, and a title absent from the tab leads to row 0, not to the requested 4. Without it the
    // requested row counts, and 70 falls back to row 0 instead of the last row.
    const Case cases[] = {
        {"keepChosen on the chosen title", 62, 0, TitleListWindow::kTabEarned, true, 2},
        {"keepChosen, title not in the tab", 62, 4, TitleListWindow::kTabUnearned, true, 0},
        {"keepChosen without a title", -1, 4, TitleListWindow::kTabAll, true, 0},
        {"the requested row", 62, 4, TitleListWindow::kTabAll, false, 4},
        {"a row past the end stays at the top", 62, 70, TitleListWindow::kTabEarned, false, 0},
    };
    for (const Case& c : cases) {
        window->SelectTab(c.chosen, c.cursor, c.tab, c.keepChosen);
        EXPECT_EQ(CursorRow(), c.row) << c.name;
        // The chosen mark does not depend on the cursor. Title 62 is an earned bonus title, so its
        // row exists in every tab but the unearned one.
        const bool chosenShown = c.chosen >= 0 && c.tab != TitleListWindow::kTabUnearned;
        EXPECT_EQ(window->ChosenRow() != nullptr, chosenShown) << c.name;
        if (window->ChosenRow() != nullptr) {
            EXPECT_EQ(window->ChosenRow()->Entry().chosen, 1) << c.name;
        }
    }
    // Title ids end at 65, so the stored 255 can match no row.
    window->SelectTab(-1, 0, TitleListWindow::kTabAll, false);
    EXPECT_EQ(window->ChosenTitle(), 255) << "-1 is stored as 255";
    EXPECT_EQ(window->ChosenRow(), nullptr) << "and marks no row";
}

TEST_F(TitleListWindowTest, WithEverythingButOneEarnedTheUnearnedTabHoldsOneRow)
{
    SystemData& r = *Record();
    r.menuFlag = 1;
    for (const int32_t n : {6, 13, 20, 27})
        r.stageMarks[n] = 4;
    for (int32_t i = 0; i < 5; ++i)
        SetCounter(i, 10);
    for (const int32_t id : FirstUseTitleCharacters) {
        SetCharacterPlays(id, 1);
        Scout(id);
    }
    for (int32_t k = 1; k <= 4; ++k)
        UnlockRoom(k);
    for (int32_t i = 0; i < 100; ++i)
        r.collectionCounts[i] = 1;
    r.pointRecord.secondAmount = 50000;
    r.lifetimePoints = 150000;
    SetRunResult(9, 20000);
    // The window from SetUp was built while the record was still fresh, so the edits above are
    // checked on a new one.
    window = std::make_unique<TitleListWindow>();
    window->Build();
    // 60 titles are not bonus titles, and title 1 is the one left unearned: 60 - 1 = 59.
    EXPECT_EQ(window->EarnedCount(), 59) << "all of families 0-13 but the online title";
    window->SelectTab(-1, 0, TitleListWindow::kTabUnearned, false);
    ASSERT_EQ(window->TitleIds(), std::vector<uint16_t>{1});
    EXPECT_EQ(CursorRow(), 0u) << "min(1, 0) and 0: the one row";
    EXPECT_EQ(window->CurrentRow()->IsSelected(), 1);
}

TEST_F(TitleListWindowTest, DecideAndChooseRefuseUnearnedRows)
{
    window->SelectTab(-1, 0, TitleListWindow::kTabAll, false);
    ASSERT_TRUE(window->IsCurrentRowLocked()) << "title 0 is not earned";
    EXPECT_FALSE(window->TryDecide());
    // A refused decision must leave the row's animation where it was, at key 0.
    EXPECT_EQ(window->CurrentRow()->Anim().KeyIndex(), 0);
    // The all tab lists every title in id order, so the requested row 60 is also title 60, the
    // first bonus title and earned from the start.
    window->SelectTab(-1, 60, TitleListWindow::kTabAll, false);
    ASSERT_FALSE(window->IsCurrentRowLocked());
    EXPECT_TRUE(window->TryDecide());
    game_TitleElement* chosen = window->ChooseCurrentRow();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(window->ChosenTitle(), 60);
    EXPECT_EQ(chosen->Entry().chosen, 1);
    // The list is filled again with title 60 chosen and the cursor on 61, so the next choice has
    // to take an existing mark away as well as set a new one.
    window->SelectTab(60, 61, TitleListWindow::kTabAll, false);
    window->ChooseCurrentRow();
    EXPECT_EQ(window->ChosenTitle(), 61);
    int32_t marked = 0;
    // The list stores base pointers; the downcast relies on the window having filled it with title
    // rows only. Summing the marks over the whole list would expose one left behind on title 60.
    for (Scene::Common::UI::game_ElementBase* e : *window->List()->GetElements())
        marked += static_cast<game_TitleElement*>(e)->Entry().chosen;
    EXPECT_EQ(marked, 1) << "one chosen mark";
}

TEST_F(TitleListWindowTest, ACancelledTabPopupKeepsTheTab)
{
    window->SelectTab(-1, 3, TitleListWindow::kTabEarned, false);
    window->OpenTabPopup();
    EXPECT_TRUE(window->IsPopupOpen());
    // Keys are compared by address, so this holds only if the row plays the window's own sequence
    // 3 from its first key.
    EXPECT_EQ(window->CurrentRow()->Anim().CurrentKey(), &window->Sequences().sequences[3][0]) << "the fade";
    window->TabPopup()->CloseImmediately();
    // The popup was closed with no tab picked, so the update reports false, and the tab, its six
    // rows and the selected row must be as they were before it opened.
    EXPECT_FALSE(window->UpdateInput(false));
    EXPECT_FALSE(window->IsPopupOpen());
    EXPECT_EQ(window->CurrentTab(), TitleListWindow::kTabEarned);
    EXPECT_EQ(window->TitleIds().size(), 6u);
    EXPECT_EQ(window->CurrentRow()->IsSelected(), 1);
}
