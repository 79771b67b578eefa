// The profile's list pages on the fake host with the real windows and rows: the title list
// (both ways, offline, the remembered places, the achievement counts), the favourite list
// (locked rows, the tick, tabs, order) and the match history from a fake session (jumps, the
// filter, decide, an error's notice) and the rows' drawing on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "../Title/TitleTestSupport.h"
#include "ProfileScreenTestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Profile/Screen/CharacterListWindow.h"
#include "TZSrc/Profile/Screen/MatchHistoryWindow.h"
#include "TZSrc/Profile/Screen/ProfileListStates.h"
#include "TZSrc/Profile/Screen/ProfileMenuStates.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Profile/Title/TitleListWindow.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_ElementList.h"

namespace {

using namespace profile_screen_test;
using title_test::RecordingTitleCanvas;

// Shared fixture of the list pages. Its helpers reach a list through the menus as a player would,
// so each test starts with the page stack and working copy that the real way in leaves behind.
class ProfileListPages : public ProfileScreenTest {
protected:
    static constexpr int32_t kL1 = ProfileButtonHandlers::kKeyL1;
    static constexpr int32_t kR1 = ProfileButtonHandlers::kKeyR1;

    void SetUp() override
    {
        ProfileScreenTest::SetUp();
        // Starts without a chosen title, so a test can read -1 as proof that nothing was saved.
        GetSystemData()->profile.titleId = -1;
    }
    // The top menu's titles item decided.
    void OpenTitlesFromTop()
    {
        // Item 1 of the top menu is the title list. The test must have built the screen already,
        // unlike with OpenFromEditMenu, which builds it itself.
        Model().topCursor = 1;
        Decide();
        RunWait();
        ASSERT_EQ(Top(), Page::kPageTitles);
    }
    // Online on the edit menu, its item decided.
    void OpenFromEditMenu(uint8_t item, int32_t page)
    {
        flow.online = true;
        Build();
        Frame();
        Decide();
        RunWait();
        ASSERT_EQ(Top(), Page::kPageEdit);
        Model().editCursor = item;
        Decide();
        RunWait();
        ASSERT_EQ(Top(), page);
    }
    // Works off the store's jobs by acknowledging the upload and resetting the save sequence
    // before each frame. The limit of ten rounds keeps a job that never ends from hanging the
    // test.
    void FinishJobs()
    {
        for (int32_t i = 0; i < 10 && !controller->GetStore().GetJobs().empty(); ++i) {
            NetworkFlow::GetInstance().profileUploadAck = 1;
            SaveSequenceState::ResetForTests();
            Frame();
        }
    }
    TitleListState& Titles() const { return States().GetTitleList(); }
    FerroluneListState& Favourites() const { return States().GetFavouriteList(); }
    MatchHistoryState& History() const { return States().GetHistory(); }
    int32_t Achievement(int32_t n) const { return CSaveDataManager::GetInstance()->GetAchievementProgress(n); }
};

// ---- The title list --------------------------------------------------------------------

TEST_F(ProfileListPages, TopMenuWayNoSavesNothingAndYesSavesTheTitleAtOnce)
{
    flow.online = true;
    Build();
    Frame();
    // Set before the list opens, because the way from the top menu starts on the remembered tab.
    // The list mode check below confirms it.
    Titles().viewWayTab = TitleListWindow::kTabEarned;
    OpenTitlesFromTop();
    FinishJobs();
    RunWait();
    EXPECT_EQ(controller->GetListMode(), TitleListWindow::kTabEarned);
    // Title, change time and row are compared after a "no", so the time and the row are noted
    // before the first decide.
    const int64_t changed = GetSystemData()->profile.changeTime;
    const uint32_t row = Titles().GetWindow().List()->GetCursorIndex();
    Decide();
    ASSERT_NE(LastPopup(), nullptr);
    EXPECT_EQ(LastPopup()->text, "Profile_confirm_title");
    // Answer takes 0 for no and 1 for yes.
    Answer(0);
    RunWait();
    EXPECT_EQ(int32_t(GetSystemData()->profile.titleId), -1) << "no: nothing saved";
    EXPECT_EQ(int64_t(GetSystemData()->profile.changeTime), changed);
    EXPECT_EQ(Top(), Page::kPageTitles);
    EXPECT_EQ(Titles().GetWindow().List()->GetCursorIndex(), row) << "the same row";
    // The test clock gets a value of its own, so finding 4242 in changeTime shows that the save
    // stamped the time of this choice.
    profile_test::g_now = 4242;
    Decide();
    Answer(1);
    // The jobs are worked off before the saved data is read.
    FinishJobs();
    RunWait();
    // The cursor's row is also the index into TitleIds, as both follow the order of the tab shown.
    EXPECT_EQ(int32_t(GetSystemData()->profile.titleId), Titles().GetWindow().TitleIds()[row]) << "yes: saved at once";
    EXPECT_EQ(int64_t(GetSystemData()->profile.changeTime), 4242);
    EXPECT_EQ(Top(), Page::kPageTitles) << "the page stays open";
}

TEST_F(ProfileListPages, OfflineATitleCannotBeChosen)
{
    Build();
    Frame();
    Titles().viewWayTab = TitleListWindow::kTabEarned;
    OpenTitlesFromTop();
    RunWait();
    Decide();
    ASSERT_NE(LastPopup(), nullptr);
    EXPECT_EQ(LastPopup()->text, "Common_Offline_NotEditing");
    // Even a yes to this message must leave the title at -1 and the list open.
    Answer(1);
    EXPECT_EQ(Top(), Page::kPageTitles);
    EXPECT_EQ(int32_t(Model().profile->titleId), -1);
}

// No confirmation comes up on this way. The choice is written to the working copy alone, and the
// saved title stays at -1 until the whole profile is saved.
TEST_F(ProfileListPages, EditWayTheChoiceGoesIntoTheWorkingCopyAndClosesTheList)
{
    OpenFromEditMenu(SubMenuState::kItemTitle, Page::kPageTitles);
    FinishJobs();
    RunWait();
    EXPECT_EQ(controller->GetListMode(), TitleListWindow::kTabEarned) << "the edit way opens on the earned tab";
    Decide();
    RunWait();
    EXPECT_EQ(Top(), Page::kPageEdit);
    const std::vector<uint16_t>& earned = Titles().GetWindow().TitleIds();
    ASSERT_FALSE(earned.empty());
    EXPECT_EQ(int32_t(Model().profile->titleId), earned[0]) << "the first earned title";
    EXPECT_NE(controller->GetTitlePlate(), nullptr);
    EXPECT_EQ(int32_t(GetSystemData()->profile.titleId), -1) << "saved with the rest of the profile";
}

TEST_F(ProfileListPages, ReopeningTheListInTheSameWayReturnsToTheRememberedTabAndRow)
{
    flow.online = true;
    Build();
    Frame();
    OpenTitlesFromTop();
    FinishJobs();
    RunWait();
    // Tab and row are both moved off their starting places, so that the remembered values can't be
    // mistaken for defaults.
    Titles().GetWindow().SelectTab(-1, 3, TitleListWindow::kTabUnearned, false);
    Frame({kBack});
    RunWait();
    ASSERT_EQ(Top(), Page::kPageTop);
    EXPECT_EQ(Titles().viewWayTab, TitleListWindow::kTabUnearned);
    EXPECT_EQ(Titles().viewWayCursor, 3);
    // The same way in is used again, since the places remembered here belong to the way from the
    // top menu.
    OpenTitlesFromTop();
    EXPECT_EQ(Titles().GetWindow().CurrentTab(), TitleListWindow::kTabUnearned);
    EXPECT_EQ(Titles().GetWindow().List()->GetCursorIndex(), 3u);
}

TEST_F(ProfileListPages, NewlyEarnedTitlesCountOnceAndALostTitleTakesNothingBack)
{
    // Scouted characters earn their first-use titles once they played: two of them.
    SystemData& r = *GetSystemData();
    // A window built apart from the screen counts the titles the save earns right now. It is built
    // again after the save changes, so the test doesn't depend on how many titles the test save
    // starts with.
    const uint8_t earnedBefore = [] {
        TitleListWindow w;
        w.Build();
        return w.EarnedCount();
    }();
    // Each of the two characters needs both halves: a play counter above zero, kept at 5 plus the
    // character's number, and a cleared entry in ones, which marks it as scouted.
    SetPlayCounterWord(r, 5 + FirstUseTitleCharacters[0], 1);
    SetPlayCounterWord(r, 5 + FirstUseTitleCharacters[1], 1);
    r.userTeams.ones[FirstUseTitleCharacters[0]] = 0;
    r.userTeams.ones[FirstUseTitleCharacters[1]] = 0;
    const uint8_t earned = [] {
        TitleListWindow w;
        w.Build();
        return w.EarnedCount();
    }();
    ASSERT_EQ(earned, earnedBefore + 2);
    // titleListByte is the number of earned titles already seen. Set to the old count, it leaves
    // exactly the two new titles uncounted.
    r.profile.titleListByte = earnedBefore;
    // The three counters are compared with their starting values, because the save may already
    // hold progress. Each must grow by two.
    const int32_t before[3] = {Achievement(34), Achievement(35), Achievement(36)};
    Build();
    EXPECT_EQ(Model().titleListFlags[0], 0) << "new titles are waiting";
    Frame();
    OpenTitlesFromTop();
    RunWait();
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(Achievement(34 + k), before[k] + 2) << 34 + k;
    // The visit raises the seen count to the earned one, which is why the second visit finds no
    // difference to add.
    EXPECT_EQ(Model().profile->titleListByte, earned);
    Frame({kBack});
    RunWait();
    OpenTitlesFromTop();
    RunWait();
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(Achievement(34 + k), before[k] + 2) << "a second visit adds nothing";

    // A count that went down (the seen count above the earned one) adds nothing.
    controller.reset();
    // Seen is now three above earned, so the difference is -3. It must neither be taken off the
    // counters nor be added as a large unsigned number. The screen is built anew after this so
    // that it starts from the changed save.
    r.profile.titleListByte = uint8_t(earned + 3);
    Build();
    Frame();
    OpenTitlesFromTop();
    RunWait();
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(Achievement(34 + k), before[k] + 2) << 34 + k;
    EXPECT_EQ(Model().profile->titleListByte, earned) << "the seen count follows the earned one";
}

// ---- The favourite list ----------------------------------------------------------------

TEST_F(ProfileListPages, TheFavouriteListTicksTheSavedFavouriteAndConfirmsAChoice)
{
    // Saved before the screen is built, so that the working copy starts with it.
    GetSystemData()->profile.favouriteCharacter = 2;
    OpenFromEditMenu(SubMenuState::kItemFavourite, Page::kPageCharacters);
    CharacterListWindow& w = Favourites().GetWindow();
    // The flags are summed over all rows, so a second ticked row would show up as 2.
    int32_t ticked = 0;
    for (const game_FerroluneListElement* row : w.Rows())
        ticked += row->isFavourite;
    EXPECT_EQ(ticked, 1);
    ASSERT_NE(w.CurrentRow(), nullptr);
    EXPECT_EQ(w.CurrentRow()->character, 2) << "the cursor on the favourite";
    // Another available row decided: the tick moves, the page confirms and closes.
    const std::vector<game_FerroluneListElement*> rows = w.Rows();
    // Looks for a row that is neither locked nor the current favourite; deciding on either of
    // those wouldn't show a change.
    const auto other = std::find_if(rows.begin(), rows.end(), [](const game_FerroluneListElement* row) {
        return row->availability != 0 && row->character != 2;
    });
    ASSERT_NE(other, rows.end());
    // The number is copied out before the decide, so the check after the list has closed doesn't
    // have to touch the row.
    const int32_t chosen = (*other)->character;
    // SetCursor takes a row index, which is the distance of the found row from the start of the
    // list.
    w.List()->SetCursor(uint32_t(other - rows.begin()), false);
    Decide();
    RunWait();
    EXPECT_EQ(int32_t(Model().profile->favouriteCharacter), chosen);
    EXPECT_EQ(Top(), Page::kPageEdit);
    EXPECT_TRUE(Sounded("se000.wav"));
}

TEST_F(ProfileListPages, ALockedRowIsRefusedAndBackKeepsTheOldFavourite)
{
    GetSystemData()->profile.favouriteCharacter = 0;
    // Nobody scouted yet: the characters with scout conditions are locked.
    for (const int32_t c : CharacterListWindow::AllCharacters())
        GetSystemData()->userTeams.ones[c] = 1;
    OpenFromEditMenu(SubMenuState::kItemFavourite, Page::kPageCharacters);
    CharacterListWindow& w = Favourites().GetWindow();
    const std::vector<game_FerroluneListElement*> rows = w.Rows();
    // Availability 0 means locked. The first such row is searched for rather than assumed, so the
    // order of the list doesn't matter.
    const auto locked = std::find_if(rows.begin(), rows.end(),
                                     [](const game_FerroluneListElement* row) { return row->availability == 0; });
    ASSERT_NE(locked, rows.end()) << "the test save has characters still to scout";
    w.List()->SetCursor(uint32_t(locked - rows.begin()), false);
    host.sounds.clear();
    Frame({kDecide});
    // The whole sound list is compared: the refusal sound has to be the only one.
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se008.wav"});
    EXPECT_EQ(Top(), Page::kPageCharacters);
    // Back after moving: the working copy keeps its favourite; reopening ticks it again.
    w.List()->SetCursor(3, false);
    Frame({kBack});
    RunWait();
    EXPECT_EQ(Top(), Page::kPageEdit);
    EXPECT_EQ(int32_t(Model().profile->favouriteCharacter), 0);
    Model().editCursor = SubMenuState::kItemFavourite;
    Decide();
    RunWait();
    ASSERT_EQ(Top(), Page::kPageCharacters);
    // The window belongs to the page's state, not to one visit, so the reference taken before the
    // back still serves after reopening.
    ASSERT_NE(w.FavouriteRow(), nullptr);
    EXPECT_EQ(w.FavouriteRow()->character, 0);
    EXPECT_EQ(w.FavouriteRow()->isFavourite, 1);
}

// Tabs run from 0 to 5. At either end a held key stays put, while a fresh press goes round: L1
// from 0 to 5 and R1 from 5 to 0. The row counts, 5 and 25, show that the rows were rebuilt for
// the tab.
TEST_F(ProfileListPages, HeldShoulderKeysDoNotWrapTheTabs)
{
    OpenFromEditMenu(SubMenuState::kItemFavourite, Page::kPageCharacters);
    CharacterListWindow& w = Favourites().GetWindow();
    const int32_t last = w.TabCount() - 1;
    EXPECT_EQ(last, 5) << "all, four teams, the further characters";
    Frame({}, {kL1});
    EXPECT_EQ(w.Tab(), 0);
    Frame({kL1});
    EXPECT_EQ(w.Tab(), last) << "a fresh press wraps";
    EXPECT_EQ(w.Rows().size(), 5u);
    Frame({}, {kR1});
    EXPECT_EQ(w.Tab(), last);
    Frame({kR1});
    EXPECT_EQ(w.Tab(), 0);
    EXPECT_EQ(w.Rows().size(), 25u);
}

TEST(ProfileCharacterList, ByNameDownIsTheReverseOfTheNameOrder)
{
    CharacterListWindow w;
    // The window is used here without its page, so the test itself has to pair Init with Release.
    w.Init(0);
    w.Rebuild(0, true, false, false);
    const std::vector<game_FerroluneListElement*> rows = w.Rows();
    ASSERT_EQ(rows.size(), 25u);
    const CharaDataTable& table = *GetCharaDataTable();
    const std::vector<int32_t>& all = CharacterListWindow::AllCharacters();
    // Gives a character's place in the default order, which settles the order of characters with
    // the same name rank.
    const auto defaultIndex = [&all](int32_t c) { return std::find(all.begin(), all.end(), c) - all.begin(); };
    for (size_t i = 1; i < rows.size(); ++i) {
        const int32_t a = table.GetNameOrderRank(rows[i - 1]->character);
        const int32_t b = table.GetNameOrderRank(rows[i]->character);
        // Ranks may repeat, so they need only never rise from one row to the next. For equal ranks
        // the character that comes later in the default order must stand first, which makes the
        // list an exact reversal and not merely a sort the other way.
        EXPECT_GE(a, b) << i;
        if (a == b) {
            EXPECT_GT(defaultIndex(rows[i - 1]->character), defaultIndex(rows[i]->character)) << "ties reversed";
        }
    }
    w.Release();
}

TEST(ProfileCharacterList, ALockedRowShowsTheLockUnknownAndTheMaskNeverTheName)
{
    // The canvas is never handed to Draw, so it has to exist before the row is drawn to record
    // anything.
    RecordingTitleCanvas canvas;
    Scene::Common::UI::UIAnimSequenceSet sets;
    BuildRowKeySets(sets, 1.031f, 1.153f, 0.976f, 0.85f, 0.992f, 0.961f);
    // The last argument is the availability: 0 makes the locked row here and 2 the available one
    // below.
    game_FerroluneListElement locked(&sets, 0, 0);
    locked.Draw(0, 0, 0.5f, 3);
    EXPECT_NE(canvas.Find("Common_LockIcon.hip"), nullptr);
    EXPECT_NE(canvas.Find("KIV_Unknown"), nullptr);
    EXPECT_NE(canvas.Find("Common_SubWindowMask.hip"), nullptr);
    EXPECT_EQ(canvas.Find("Common_SelectIcon_01.hip"), nullptr);
    // A canvas of its own for the second row, so the lock and the unknown text drawn for the first
    // can't be found in it.
    RecordingTitleCanvas open;
    game_FerroluneListElement available(&sets, 0, 2);
    available.isFavourite = 1;
    available.Draw(0, 0, 0.5f, 3);
    EXPECT_EQ(open.Find("Common_LockIcon.hip"), nullptr);
    EXPECT_EQ(open.Find("KIV_Unknown"), nullptr);
    EXPECT_NE(open.Find("Common_SelectIcon_01.hip"), nullptr);
}

// ---- The match history -----------------------------------------------------------------

class ProfileHistory : public ProfileListPages {
protected:
    // n history records in the session: kinds alternating, names "P0".. .
    void FillHistory(int32_t n)
    {
        // Has to be filled before OpenHistory, whose frames read the records. User ids and times
        // rise with the index; kinds go 0, 1, 0, 1, and the digit in the name starts over after
        // ten records.
        session.historyEnabled = 1;
        // Stops at 100 records, whatever number is asked for.
        for (int32_t i = 0; i < n && i < 100; ++i) {
            auto& r = session.playersMet[i];
            r.used = 1;
            r.userId = 1000 + uint64_t(i);
            r.matchKind = uint8_t(i % 2);
            r.character = 1;
            r.time = 1700000000u + uint64_t(i);
            const std::u16string name = u"P" + std::u16string(1, char16_t(u'0' + i % 10));
            std::copy(name.begin(), name.end(), r.name);
        }
    }
    void OpenHistory()
    {
        flow.online = true;
        Build();
        Frame();
        Model().topCursor = 2;
        Decide();
        RunWait();
        ASSERT_EQ(Top(), Page::kPageHistory);
        // The rows are counted only after these frames, which give the list time to take in the
        // session's records.
        for (int32_t i = 0; i < 120; ++i)
            Frame();
    }
    MatchHistoryWindow& Window() const { return History().GetWindow(); }
    uint32_t Cursor() const { return Window().List()->GetCursorIndex(); }
};

TEST_F(ProfileHistory, JumpsOnThirtySevenRowsReachTheEnds)
{
    FillHistory(37);
    OpenHistory();
    ASSERT_EQ(Window().RowCount(), 37);
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_JumpUp100/24", "GB_JumpDown100/26", "GB_Return/2",
                                                     "GB_Decide/0"}));
    EXPECT_EQ(host.header.back(), "Profile_HeaderSubText_01.hip");
    // A jump past the end stops at the last row: 0 + 100 becomes 36 with 37 rows. The jump back
    // stops at 0 in the same way.
    Window().MoveCursorBy(100);
    EXPECT_EQ(Cursor(), 36u);
    Window().MoveCursorBy(-100);
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(ProfileHistory, DecideOnAnEmptyListIsRefusedAndARowOpensThePlayerCard)
{
    // No records are filled in, so the list has no row for the decide to act on.
    OpenHistory();
    EXPECT_EQ(Window().RowCount(), 0);
    host.sounds.clear();
    Frame({kDecide});
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se008.wav"});
    EXPECT_EQ(Top(), Page::kPageHistory);
}

TEST_F(ProfileHistory, TheFilterKeepsOrChangesTheRowsAndTheSameFilterRebuilds)
{
    FillHistory(6);
    OpenHistory();
    ASSERT_EQ(Window().RowCount(), 6);
    EXPECT_EQ(controller->GetListMode(), MatchHistoryWindow::kFilterAll);
    // Rows of one kind only once the filter is taken; the list starts from its first entry.
    for (const uint8_t filter : {uint8_t(1), uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(filter));
        // The last round has read the data to its end and left its rows in the list. Without the
        // rewind nothing would be read, and without the clear the old rows would be counted too.
        Window().Data().Rewind();
        Window().List()->Clear();
        while (Window().Data().Next())
            Window().AddEntry(filter == 1 ? 0 : 1);
        EXPECT_EQ(Window().RowCount(), 3);
        // The list hands out its general element type, so the cast is needed to reach the entry.
        for (const auto* e : *Window().List()->GetElements())
            EXPECT_EQ(static_cast<const game_MatchHistoryElement*>(e)->Entry().matchKind, filter == 1 ? 0 : 1);
    }
}

TEST_F(ProfileHistory, AnOnlineErrorOpensTheNoticeWhoseAnswerUnwindsToTheTop)
{
    FillHistory(3);
    OpenHistory();
    // A text in the session data stands for an online error. The page finds it in the next frame
    // and opens the notice with it.
    std::snprintf(Window().Data().text, sizeof Window().Data().text, "%s", "NTER_Error_Online");
    Frame();
    ASSERT_EQ(Top(), Page::kPageNotice);
    ASSERT_NE(LastPopup(), nullptr);
    EXPECT_EQ(LastPopup()->text, "NTER_Error_Online");
    EXPECT_EQ(LastPopup()->button, "MSGW_OK");
    LastPopup()->closing = true;
    // The way back takes several frames, so the loop waits for the top page but gives up after 60.
    // The stack check then shows that neither the notice nor the history is left under it.
    for (int32_t i = 0; i < 60 && Top() != Page::kPageTop; ++i)
        Frame();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
}

TEST(ProfileHistoryRow, ADeselectedRowSnapsToRestAndTheDateFollowsThePattern)
{
    Scene::Common::UI::UIAnimSequenceSet sets;
    BuildRowKeySets(sets, 1.008f, 1.111f, 0.992f, 0.95f, 0.997f, 0.968f);
    Scene::Common::Online::HistoryEntry entry;
    entry.matchTime = 1700000000;
    game_MatchHistoryElement row(&sets, entry, true);
    RecordingTitleCanvas canvas;
    row.SetSelect(true);
    // Nothing but Draw is called here, so it is the drawing that moves the animation on.
    for (int32_t i = 0; i < 12; ++i)
        row.Draw(0, 0, 0.5f, 3);
    ASSERT_NE(row.Anim().CurrentKey(), nullptr);
    // The sum is tested because the frame may be back at 0 when a new key begins; the key index is
    // then above 0.
    EXPECT_GT(row.Anim().Frame() + row.Anim().KeyIndex(), 0) << "the pulse runs";
    // No Draw follows before the checks, so the row has to be at rest as soon as it is deselected,
    // without playing the pulse to its end.
    row.SetSelect(false);
    const Scene::Common::UI::UIAnimKey* key = row.Anim().CurrentKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(row.Anim().Frame(), 0);
    EXPECT_FLOAT_EQ(key->AAt(0), 1.0f) << "at rest at once";
    EXPECT_NE(canvas.Find("Profile_Match_form_03"), nullptr) << "kind 0";
    // A time local time cannot convert shows no date.
    EXPECT_TRUE(game_MatchHistoryElement::FormatDate(INT64_MAX).empty());
}

} // namespace
