// The online windows' painters on the recording device: player lists from made-up list
// areas, the replay list by the replay count, the lobby list on the offline lobby data, the
// challenge select from a made-up table and the room code window.
#include "ListWindowPainterFixture.h"

#include "QXLib/Online/ChallengeSelectTable.h"
#include "QXLib/Online/PlayerListManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "PlayerListAreas.h"

namespace {

using namespace list_window_test;
using Scene::Common::UI::CmnPopupWindow;

// The setup shared by the painter tests below. The helpers write entries into the list areas that
// the player list manager reads, a Paint call runs one window's painter, and the returned draws
// are checked by texture handle, position and text. Favourite fills the list behind tab 0, Blocked
// the one behind tab 1, and Met the history of the tab it is given.
class OnlineWindowPainterTest : public ListWindowPainterTest {
protected:
    // The base fixture comes first, then the list areas are attached and the challenge table is
    // reset, so each test starts from a table in its reset state. The table is shared by all tests
    // in the process.
    void SetUp() override
    {
        ListWindowPainterTest::SetUp();
        lists_.Attach();
        GetChallengeSelectTable().Reset();
    }
    // Undoes SetUp in the opposite order, with the base fixture last. The areas are a member of
    // this fixture, so they have to be detached before it is destroyed.
    void TearDown() override
    {
        PlayerListAreas::Detach();
        GetChallengeSelectTable().Reset();
        // The replay list belongs to the save data manager and outlives the test. An entry left in
        // use would be counted by the next test, which expects to start with no replays.
        for (ReplayEntry& e : CSaveDataManager::GetInstance()->GetReplayList().record.entries)
            e.used = 0;
        ListWindowPainterTest::TearDown();
    }

    void Favourite(int32_t i, int32_t plays, int32_t wins, int32_t mark, int32_t used)
    {
        lists_.Favourite(i, plays, wins, mark, used);
    }
    void Blocked(int32_t i, uint64_t stamp) { lists_.Blocked(i, stamp); }
    void Met(int32_t tab, int32_t i, uint64_t stamp, int32_t own, int32_t opponent, int32_t result)
    {
        lists_.Met(tab, i, stamp, own, opponent, result);
    }
    // A scene texture of that name.
    static int32_t SceneImage(const char* name)
    {
        // Each call makes a new image and registers its handle under the name. A test keeps the
        // returned handle and uses it to recognise the draws made with that texture.
        const int32_t handle = consdraw::AddImage(64, 32, false);
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        return handle;
    }
    // The first character the table fills, and its icon's name.
    static int32_t FilledCharacter(std::string* icon)
    {
        // Walks the records in order and stops at the first filled one. With no filled record the
        // answer is -1 and the icon name is left as it was, so callers check the index first.
        const CharaDataTable* table = GetCharaDataTable();
        for (int32_t r = 0; r < CharaDataTable::kRecordCount; ++r)
            if (table->IsCharaFilled(r)) {
                char name[64];
                table->FormatWithCharaCode("cmn_ch_ic_%s.hip", r, name, sizeof name);
                *icon = name;
                return r;
            }
        return -1;
    }
    // The tab is kept by the manager and not passed to the painter, so it has to be selected
    // before painting. It stays selected after the call.
    std::vector<Drawn> PaintList(int32_t tab)
    {
        PlayerListManager::GetInstance().SetTab(tab);
        return Paint(kWindowPlayerList);
    }

    PlayerListAreas lists_;
};

TEST_F(OnlineWindowPainterTest, EveryOnlineKindHasItsPainterOnceTheStaticWindowsAreInstalled)
{
    for (int32_t kind : {1003, 1004, 1005, 1007, 1008, 1010, 1014})
        EXPECT_NE(GetInfoWindowPainter(kind), nullptr) << "kind " << kind;
    Open(0);
    // The painters take their window index from the second parameter word. An index below zero or
    // past the last window must draw nothing for every kind, even though window 0 is open.
    for (int32_t index : {-1, 4}) {
        root_->paramWords[1] = index;
        for (int32_t kind : {1003, 1004, 1005, 1007, 1008, 1010, 1014})
            EXPECT_TRUE(Paint(kind).empty()) << "kind " << kind << " window " << index;
    }
}

TEST_F(OnlineWindowPainterTest, AnEmptyOrUnusedListShowsOnlyTheHeadersAndTheEmptyText)
{
    const int32_t cell = Image("cmn_cell_A00.hip");
    Open(0);
    // Only whether the second header is null matters to the checks: a list with one must show the
    // word BATTLE, and a list without one must not.
    struct Case {
        const char* what;
        int32_t tab;
        const char* secondHeader;
    } const cases[] = {{"battle results", 0, "BATTLE  RESULT"}, {"dated list", 1, nullptr}, {"history", 3, "BATTLE  DATE"}};
    // All three lists are refilled on every pass, whichever tab is painted. The favourite has
    // counts but its used word is 0, and the blocked and met entries have a stamp of 0, so none of
    // them may give a row.
    for (const Case& c : cases) {
        // Entries that are out of use or have no time.
        Favourite(0, 5, 2, 0, 0);
        Blocked(0, 0);
        Met(3, 0, 0, 0, 1, 1);
        const std::vector<Drawn> drawn = PaintList(c.tab);
        const std::vector<Text> texts = TextsOf(drawn);
        EXPECT_TRUE(DrawsOf(drawn, cell).empty()) << c.what;
        EXPECT_TRUE(HasText(texts, "NM_PlayerListEmpty")) << c.what;
        EXPECT_TRUE(HasText(texts, "ONLINE")) << c.what;
        if (c.secondHeader)
            EXPECT_TRUE(HasText(texts, "BATTLE")) << c.what;
        else
            EXPECT_FALSE(HasText(texts, "BATTLE")) << c.what;
    }
}

// Rows are packed: entry 2 takes the second row because entry 1 is skipped. Play counts are capped
// at 99999999 before they are shown, and the win rate is worked out from the capped count, so 7
// wins give 0% while 3 of 4 give 75%.
TEST_F(OnlineWindowPainterTest, BattleResultRowsCloseUpAndCapTheirCounts)
{
    const int32_t cell = Image("cmn_cell_A00.hip"), cursor = Image("cmn_cell_A01.hip");
    Open(0);
    Favourite(0, 123456789, 7, 1, 1);
    Favourite(1, 9, 9, 0, 0);   // out of use between two in use
    Favourite(2, 4, 3, 0, 1);
    const std::vector<Drawn> drawn = PaintList(0);
    const std::vector<Drawn> cells = DrawsOf(drawn, cell);
    ASSERT_EQ(cells.size(), 2u);
    // The first row's centre is at 198 and the second's at 236, one pitch of 38 lower. A gap for
    // the unused entry would put the second at 274.
    EXPECT_NEAR(CentreY(cells[0]), 352.0f - 154.0f, 1.0f);
    EXPECT_NEAR(CentreY(cells[1]), 352.0f - 154.0f + 38.0f, 1.0f) << "no gap for the unused entry";
    EXPECT_EQ(DrawsOf(drawn, cursor).size(), 1u) << "the cursor's row";
    const std::vector<Text> texts = TextsOf(drawn);
    EXPECT_TRUE(HasText(texts, "99999999"));
    EXPECT_FALSE(HasText(texts, "123456789"));
    EXPECT_TRUE(HasText(texts, "75%")) << "3 wins of 4";
    EXPECT_TRUE(HasText(texts, "0%")) << "7 of the capped count";
    EXPECT_FALSE(HasText(texts, "NM_PlayerListEmpty"));
}

TEST_F(OnlineWindowPainterTest, TheHeaderNamesTheCurrentList)
{
    Open(0);
    // The header's text id is a fixed prefix followed by the tab's code. The expected id is built
    // from the same TabCode function, so the test follows the codes if they change.
    for (int32_t tab : {0, 1, 4}) {
        PlayerListManager::GetInstance().SetTab(tab);
        const std::string name = std::string("MM_PL_") + PlayerListManager::TabCode(tab);
        EXPECT_TRUE(HasText(TextsOf(Paint(kWindowPlayerListHeader)), name)) << name;
    }
}

TEST_F(OnlineWindowPainterTest, HistoryRowsDrawTheIconsTheyHaveAndTheRestAlways)
{
    std::string iconName;
    const int32_t character = FilledCharacter(&iconName);
    ASSERT_GE(character, 0);
    const int32_t vs = Image("vs.hip");
    Open(0);
    const uint64_t stamp = PlayerListManager::MakeStamp(2026, 12, 29, 13, 5, 0);
    // Both sides use the same character where they are valid, so one texture handle counts the
    // icons of both. An index outside the character table, 5000 or -1, loses only its own side's
    // icon, and the row's other parts are still drawn.
    struct Case {
        const char* what;
        bool iconExists;
        int32_t own, opponent;
        int32_t icons;
    } const cases[] = {
        {"no icon image", false, character, character, 0},
        {"both icons", true, character, character, 2},
        {"opponent outside the character table", true, character, 5000, 1},
        {"negative own index", true, -1, character, 1},
    };
    // A handle that no image has, so the case without an icon counts zero draws. It is replaced
    // once, when the first case that needs the image registers it.
    int32_t icon = -2;
    for (const Case& c : cases) {
        // The cases without the image come first: a scene texture stays once registered.
        if (c.iconExists && icon < 0)
            icon = SceneImage(iconName.c_str());
        // Every case overwrites entry 0 of the same list, so there is one row, and one VS image,
        // on each pass.
        Met(2, 0, stamp, c.own, c.opponent, 1);
        const std::vector<Drawn> drawn = PaintList(2);
        EXPECT_EQ(DrawsOf(drawn, vs).size(), 1u) << c.what;
        EXPECT_EQ(DrawsOf(drawn, icon).size(), size_t(c.icons)) << c.what;
        const std::vector<Text> texts = TextsOf(drawn);
        EXPECT_TRUE(HasText(texts, "WIN")) << c.what;
        EXPECT_TRUE(HasText(texts, "2026/12/29")) << c.what;
    }
}

// The visible range is set far outside the list at both ends. The painter has to limit it to the
// records before it walks them, or it would read outside the array.
TEST_F(OnlineWindowPainterTest, ListIndexesFromPeersAreClampedToTheRecords)
{
    const int32_t cell = Image("cmn_cell_A00.hip");
    Open(0);
    Favourite(0, 1, 1, 0, 1);
    Favourite(99, 1, 1, 0, 1);
    // The view is only handed out as const, so the cast is what lets the test put in a range that
    // ordinary scrolling would not give.
    auto& view = const_cast<PlayerListManager::View&>(PlayerListManager::GetInstance().GetView(0));
    view.top = -50;
    view.bottom = 100000;
    EXPECT_EQ(DrawsOf(PaintList(0), cell).size(), 2u) << "entries 0 and 99, nothing past the array";
}

TEST_F(OnlineWindowPainterTest, TheDatedListShowsTheSavedTime)
{
    Open(0);
    Blocked(3, PlayerListManager::MakeStamp(2025, 7, 4, 9, 30, 0));
    // The space between date and time draws no glyph.
    EXPECT_TRUE(HasText(TextsOf(PaintList(1)), "2025/07/0409:30"));
}

TEST_F(OnlineWindowPainterTest, TheReplayListShowsItsScrollBarOrOnlyTheEmptyText)
{
    const int32_t track = Image("tz15scrollbar.hip"), fill = Image("tz15scrollbarfill.hip");
    Open(0);
    std::vector<Drawn> drawn = Paint(kWindowReplayScrollBar);
    std::vector<Text> texts = TextsOf(drawn);
    ASSERT_EQ(texts.size(), 1u) << "no replay: the empty text only";
    EXPECT_TRUE(HasText(texts, "NM_Replay_Data_Non"));
    EXPECT_TRUE(DrawsOf(drawn, track).empty());
    ReplayList& replays = CSaveDataManager::GetInstance()->GetReplayList();
    // The two entries are neither at the start nor next to each other. The count of 2 therefore
    // has to come from the used words and not from the position of the last entry.
    replays.record.entries[4].used = 1;
    replays.record.entries[9].used = 1;
    EXPECT_EQ(CSaveDataManager::GetInstance()->GetReplayCount(), 2);
    drawn = Paint(kWindowReplayScrollBar);
    EXPECT_TRUE(TextsOf(drawn).empty());
    const std::vector<Drawn> tracks = DrawsOf(drawn, track), fills = DrawsOf(drawn, fill);
    ASSERT_EQ(tracks.size(), 1u);
    ASSERT_EQ(fills.size(), 1u);
    // The track is 80 at a scale of 0.75, which is 60 high, and its top is at 352 - 188 = 164.
    EXPECT_NEAR(tracks[0].Height(), 80.0f * 0.75f, 1.0f);
    EXPECT_NEAR(tracks[0].top, 352.0f - 188.0f, 1.0f);
    // Asked for 0 high: only the nine-slice's corners, about the track's top.
    EXPECT_NEAR(CentreY(fills[0]), 352.0f - 188.0f, 1.0f) << "the fill at the track's top";
}

// One painter serves several windows and picks its extras by the layout name. The ranking window
// gets a shadow, the replay list is moved two layers up, and a name it does not know gets neither.
TEST_F(OnlineWindowPainterTest, TheReplayAndRankingFramesByWindowName)
{
    const int32_t shadow = Image("shadow.hip");
    struct Case {
        const char* name;
        size_t shadows;
        uint32_t layerShift;
    } const cases[] = {{"TestList", 0, 0}, {"NetworkRankingWindow", 1, 0}, {"ReplayListWindow", 0, 2}};
    // A base layer other than zero makes the shift visible: the last draw is expected on layer 100
    // for the first two names and on 102 for the replay list.
    painter_->renderLayer = 100;
    for (const Case& c : cases) {
        CmnPopupWindow& w = Open(0);
        w.SetLayout(c.name, -1);
        w.SetState(CmnPopupWindow::kStateOpen);
        const std::vector<Drawn> drawn = Paint(kWindowReplayRankingFrame);
        ASSERT_FALSE(drawn.empty()) << c.name;
        EXPECT_EQ(DrawsOf(drawn, shadow).size(), c.shadows) << c.name;
        EXPECT_EQ(drawn.back().layer, 100u + c.layerShift) << c.name;
    }
}

TEST_F(OnlineWindowPainterTest, LobbyRowsShowUnavailableCountsFromTwoHundredAboveTheCentre)
{
    const int32_t cellA = SceneImage("lobby_cell_a.hip"), cellB = SceneImage("lobby_cell_b.hip");
    // The lobby painter takes its cell images from the painter's own texture slots, slot 0 for the
    // plain cell and slot 1 for the highlight, so the handles are put there directly.
    painter_->textures[0].handle = cellA;
    painter_->textures[1].handle = cellB;
    CmnPopupWindow& w = Open(3);
    w.SetSize(600, 300);
    for (int32_t i = 0; i < 3; ++i)
        w.GetItem(i).flags |= Scene::Common::UI::CCmnWindowItemBox::kFlagCellBackground;
    // The cursor's row keeps its plain cell and gets the highlight as well, which is why three
    // plain cells are expected and not two.
    w.SetCursor(1);
    const std::vector<Drawn> drawn = Paint(kWindowLobbyList);
    const std::vector<Drawn> cells = DrawsOf(drawn, cellA);
    ASSERT_EQ(cells.size(), 3u);
    // Row 0 is centred at 352 - 200 + 12 = 164. The highlight checked below belongs to row 1 and
    // stands at 204, so the rows are 40 apart.
    EXPECT_NEAR(CentreY(cells[0]), 352.0f - 200.0f + 12.0f, 1.0f) << "three rows start 200 above";
    ASSERT_EQ(DrawsOf(drawn, cellB).size(), 1u) << "the cursor's highlight";
    EXPECT_NEAR(CentreY(DrawsOf(drawn, cellB)[0]), 352.0f - 200.0f + 52.0f, 1.0f);
    const std::vector<Text> texts = TextsOf(drawn);
    for (const char* id : {"NM_Lobby_00", "NM_Lobby_01", "NM_Lobby_02"})
        EXPECT_TRUE(HasText(texts, id)) << id;
    int32_t unavailable = 0;
    // A substring search, so a count drawn together with other characters is found too. Each row
    // must show one.
    for (const Text& t : texts)
        unavailable += t.chars.find("-/64") != std::string::npos ? 1 : 0;
    EXPECT_EQ(unavailable, 3) << "the offline lobby data knows no count";
    // The painter formats into its shared text buffer, which still holds the text of the last row
    // after painting.
    EXPECT_STREQ(painter_->textBuffer, "-/64");
}

// Adds the textures of the challenge select window to the online setup. Each is registered under
// its own name with its own handle, so a test can count how often each kind of icon was drawn.
class ChallengeSelectPainterTest : public OnlineWindowPainterTest {
protected:
    void SetUp() override
    {
        OnlineWindowPainterTest::SetUp();
        window_ = SceneImage("cmn_window03.hip");
        plate_ = SceneImage("cmn_nm_a_brg.hip");
        random_ = SceneImage("ntwk_chalsel_ico_randam.hip");
        button_ = SceneImage("ntwk_chalsel_ico_button.hip");
        select_ = SceneImage("ntwk_chalsel_ico_select.hip");
        member_ = SceneImage("test_face.hip");
        memberVariant_ = SceneImage("test_face2.hip");
    }
    // Window 0 with `n` grid items, each with the member icon's stem as fixed text.
    CmnPopupWindow& Grid(int32_t n)
    {
        CmnPopupWindow& w = Open(n);
        w.SetSize(754, 316);
        // Ten bytes are the nine letters and the terminating zero. The painter completes the stem
        // to a file name, which gives test_face.hip for the plain icon and test_face2.hip for the
        // variant.
        for (int32_t i = 0; i < n; ++i)
            std::memcpy(w.GetItem(i).noteText, "test_face", 10);
        return w;
    }
    int32_t window_ = -1, plate_ = -1, random_ = -1, button_ = -1, select_ = -1, member_ = -1, memberVariant_ = -1;
};

// Nine entries cover every kind of icon. Entries 0 and 1 are the random and button entries, entry
// 3 has both flags and takes the variant, and entries 2, 4, 5, 6, 7 and 8 remain as the six plain
// icons.
TEST_F(ChallengeSelectPainterTest, TheGridPlacesSevenToARowAndPicksEachIcon)
{
    ChallengeSelectTable& table = GetChallengeSelectTable();
    Grid(9);
    table.entries[0].memberSlot = ChallengeSelectEntry::kRandom;
    table.entries[1].memberSlot = ChallengeSelectEntry::kButton;
    for (int32_t i = 2; i < 9; ++i)
        table.entries[i].memberSlot = i;
    table.entries[3].iconFlags[0] = table.entries[3].iconFlags[1] = 1;
    table.entries[4].iconFlags[0] = 1;   // one flag alone keeps the plain icon
    table.selected = 7;
    const std::vector<Drawn> drawn = Paint(kWindowChallengeSelect);
    EXPECT_EQ(DrawsOf(drawn, window_).size(), 1u);
    EXPECT_EQ(DrawsOf(drawn, random_).size(), 1u);
    EXPECT_EQ(DrawsOf(drawn, button_).size(), 1u);
    EXPECT_EQ(DrawsOf(drawn, memberVariant_).size(), 1u);
    const std::vector<Drawn> members = DrawsOf(drawn, member_);
    ASSERT_EQ(members.size(), 6u);
    // Items 2..6 on the first row, 7 and 8 on the second, 127 apart and 67 lower.
    EXPECT_NEAR(members[0].left, 640.0f - 444.0f + 2 * 127.0f, 1.0f);
    // The plain icons come in item order without item 3, so members[0] is item 2 at (450, 168),
    // and members[4] is item 7, which starts the second row at (196, 235). The selection frame's
    // top is 32 above that, at 203.
    EXPECT_NEAR(members[0].top, 352.0f - 184.0f, 1.0f);
    EXPECT_NEAR(members[4].left, 640.0f - 444.0f, 1.0f) << "item 7 starts the second row";
    EXPECT_NEAR(members[4].top, 352.0f - 184.0f + 67.0f, 1.0f);
    const std::vector<Drawn> frames = DrawsOf(drawn, select_);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0].top, members[4].top - 32.0f, 1.0f) << "over the selected entry";
}

TEST_F(ChallengeSelectPainterTest, ItemsPastTheLastVisibleOrOutOfUseDrawNoIcon)
{
    CmnPopupWindow& w = Grid(9);
    for (int32_t i = 0; i < 9; ++i)
        GetChallengeSelectTable().entries[i].memberSlot = i;
    w.SetLastVisible(5);
    w.GetItem(2).kind = 0;
    // The last visible index is inclusive: items 0 to 5 are six, and item 2 is left out because
    // its kind is 0, which leaves five.
    EXPECT_EQ(DrawsOf(Paint(kWindowChallengeSelect), member_).size(), 5u);
}

// A value of -1 marks a statistic as unavailable, and its label goes with it. The random and
// button entries show no statistics at all, although the table holds good values in those two
// cases.
TEST_F(ChallengeSelectPainterTest, TheSelectedMembersStatisticsHideEachUnavailableOne)
{
    ChallengeSelectTable& table = GetChallengeSelectTable();
    Grid(3);
    struct Case {
        const char* what;
        int32_t slot;
        int32_t rank, plays, wins, rate, streak;
        bool plate;
        std::vector<const char*> shown, hidden;
    } const cases[] = {
        {"random entry", ChallengeSelectEntry::kRandom, 3, 10, 5, 50, 2, false, {}, {"NM_PlayCount", "SkillRank"}},
        {"button entry", ChallengeSelectEntry::kButton, 3, 10, 5, 50, 2, false, {}, {"NM_WinRate"}},
        {"a member with all", 0, 3, 10, 5, 50, 2, true,
         {"SkillRank_03", "NM_PlayCount", "10", "NM_Win", "NM_WinRate", "50", "%", "NM_WinStreakNow"}, {}},
        {"plays and rate unknown", 0, -1, -1, 5, -1, 2, true, {"NM_Win", "NM_WinStreakNow"},
         {"SkillRank", "NM_PlayCount", "NM_WinRate", "%"}},
    };
    for (const Case& c : cases) {
        // Entry 1 is both changed and selected, so the statistics shown depend on the kind of that
        // one entry.
        table.entries[1].memberSlot = c.slot;
        table.selected = 1;
        table.skillRank = c.rank;
        table.playCount = c.plays;
        table.winCount = c.wins;
        table.winRate = c.rate;
        table.winStreak = c.streak;
        const std::vector<Drawn> drawn = Paint(kWindowChallengeSelect);
        EXPECT_EQ(DrawsOf(drawn, plate_).size(), c.plate ? 1u : 0u) << c.what;
        const std::vector<Text> texts = TextsOf(drawn);
        for (const char* s : c.shown)
            EXPECT_TRUE(HasText(texts, s)) << c.what << ": " << s;
        for (const char* s : c.hidden)
            EXPECT_FALSE(HasText(texts, s)) << c.what << ": " << s;
    }
    // The win count keeps its place whatever is hidden beside it.
    // (The texts are kept: a found text points into its list.)
    table.playCount = 10;
    const std::vector<Text> withPlays = TextsOf(Paint(kWindowChallengeSelect));
    const Text* shownWins = FindText(withPlays, "NM_Win");
    ASSERT_NE(shownWins, nullptr);
    const float left = shownWins->left;
    // Nothing but the play count changes between the two paints, so a shift of the win label could
    // only come from hiding its neighbour.
    table.playCount = -1;
    const std::vector<Text> withoutPlays = TextsOf(Paint(kWindowChallengeSelect));
    const Text* alone = FindText(withoutPlays, "NM_Win");
    ASSERT_NE(alone, nullptr);
    EXPECT_NEAR(alone->left, left, 0.5f);
}

TEST_F(ChallengeSelectPainterTest, WithoutItsWindowImageTheRestIsStillDrawn)
{
    // Registering the name again with handle -1 replaces the image from SetUp. The old handle in
    // window_ can still be searched for, and no draw may carry it.
    GAME_CETCManager::GetInstance().RegistTexture("cmn_window03.hip", -1, 0, -1, 0);
    Grid(2);
    GetChallengeSelectTable().entries[0].memberSlot = 0;
    GetChallengeSelectTable().entries[1].memberSlot = 1;
    const std::vector<Drawn> drawn = Paint(kWindowChallengeSelect);
    EXPECT_TRUE(DrawsOf(drawn, window_).empty());
    EXPECT_EQ(DrawsOf(drawn, member_).size(), 2u);
}

TEST_F(OnlineWindowPainterTest, TheRoomCodeWindowsFrameArrowsGlyphsAndBar)
{
    const int32_t shadow = Image("shadow.hip"), arrow = Image("tz15yajirushi.hip"), glow = Image("tz15yajirushihikari.hip");
    const int32_t frame = SceneImage("cmn_window03.hip"), bar = SceneImage("cmn_bar02.hip");
    Open(0);
    const std::vector<Drawn> drawn = Paint(kWindowRoomCode);
    EXPECT_EQ(DrawsOf(drawn, shadow).size(), 1u);
    EXPECT_EQ(DrawsOf(drawn, frame).size(), 1u);
    EXPECT_EQ(DrawsOf(drawn, bar).size(), 1u);
    const std::vector<Drawn> arrows = DrawsOf(drawn, arrow);
    // The arrows are expected in drawing order, the left one first, and the position checks below
    // rely on that.
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(DrawsOf(drawn, glow).size(), 2u);
    // Two hundred each side of the centre, swung out by at most 3.
    const float leftX = (arrows[0].left + arrows[0].right) * 0.5f, rightX = (arrows[1].left + arrows[1].right) * 0.5f;
    EXPECT_NEAR(leftX, 640.0f - 200.0f, 3.5f);
    EXPECT_NEAR(rightX, 640.0f + 200.0f, 3.5f);
    EXPECT_NEAR(CentreY(arrows[0]), 352.0f - 220.0f, 1.0f);
}

} // namespace
