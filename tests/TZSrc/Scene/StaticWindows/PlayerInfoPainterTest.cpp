// The player information window's pages on the recording device: a profile block made here
// stands in the session record as the local player's own, the scene's textures are
// registered by name, and what each page pushes is read back by texture, stencil word and
// text.
#include "ListWindowPainterFixture.h"

#include <cstring>

#include "QXLib/Online/CalendarDate.h"
#include "QXLib/Online/PlayerListManager.h"
#include "QXLib/Online/ProfileBlock.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTest.h"
#include "support/FakeOnlineSession.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"

namespace {

using namespace list_window_test;

// A profile block with every field the pages read.
struct BlockBuilder {
    // Starts as a full-sized block of zeros, so a field that a test does not set reads as 0 or as
    // an empty name.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(ProfileBlock::kBytes, 0);
    // Writes the value low byte first whatever the host's byte order: 0x1234 becomes 34 12 00 00.
    // The offset must leave four bytes inside the block. Like the other writers it returns the
    // builder, so calls can be chained.
    BlockBuilder& Put32(size_t offset, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + size_t(i)] = uint8_t(v >> (8 * i));
        return *this;
    }
    BlockBuilder& Put16(size_t offset, uint16_t v)
    {
        bytes[offset] = uint8_t(v);
        bytes[offset + 1] = uint8_t(v >> 8);
        return *this;
    }
    BlockBuilder& Put8(size_t offset, uint8_t v)
    {
        bytes[offset] = v;
        return *this;
    }
    // Stores one 16-bit unit for each character and stops at the field's size. No terminator is
    // written: a short name ends at the zeros already there, so writing a shorter name over a
    // longer one would leave the longer one's tail.
    BlockBuilder& Name(std::u16string_view name)
    {
        for (size_t i = 0; i < name.size() && i < ProfileBlock::kNameUnits; ++i)
            Put16(ProfileBlock::kName + 2 * i, uint16_t(name[i]));
        return *this;
    }
    // Every field filled; a replay of play mode 2, members 1..4, on 2026-05-17.
    static BlockBuilder Full()
    {
        // The totals all differ, so a number found on a page shows which field it came from. Tests
        // start from this block and overwrite only the field they are about.
        BlockBuilder b;
        b.Put32(ProfileBlock::kWinCount, 31).Put32(ProfileBlock::kWinChain, 4).Put32(ProfileBlock::kRankLobbyBattles, 57);
        b.Put32(ProfileBlock::kCasualLobbyMatches, 12).Put32(ProfileBlock::kPlayerMatches, 9);
        // The records by character are 64 bytes apart. Each count contains its index, so character
        // 6 has 106 battles and a second count of 56, and a row showing another character's
        // numbers is noticed.
        for (size_t c = 0; c < 127; ++c) {
            b.Put32(ProfileBlock::kCharaBattles + 64 * c, uint32_t(100 + c));
            b.Put32(ProfileBlock::kCharaSecondCount + 64 * c, uint32_t(50 + c));
        }
        // The 64-bit stamp is stored as two words, low word first, and the painter's date code
        // takes the same two halves.
        const uint64_t stamp = PlayerListManager::MakeStamp(2026, 5, 17, 10, 0, 0);
        b.Put32(ProfileBlock::kReplayKey, 0x1234).Put32(ProfileBlock::kReplayKey + 4, 0);
        b.Put32(ProfileBlock::kReplayTime, uint32_t(stamp)).Put32(ProfileBlock::kReplayTime + 4, uint32_t(stamp >> 32));
        for (size_t i = 0; i < 4; ++i)
            b.Put8(ProfileBlock::kReplayMembers + i, uint8_t(i + 1));
        b.Put8(ProfileBlock::kReplayPlayMode, 2).Put32(ProfileBlock::kCardColour, 3).Put16(ProfileBlock::kIconId, 9);
        b.Name(u"Tamsin");
        b.Put8(ProfileBlock::kSurvivalCharas, 2).Put8(ProfileBlock::kSurvivalCharas + 1, 3);
        b.Put32(ProfileBlock::kSurvivalBestScore, 4321);
        for (size_t i = 0; i < 3; ++i)
            b.Put8(ProfileBlock::kFavouriteCharas + i, uint8_t(i + 5));
        return b;
    }
};

// The setup for the player information window. It puts a fake session control in place of the real
// one, opens window 0 and swaps the character table for a known roster. A test then supplies a
// block, chooses a page and scroll position in the shared window work, and paints.
class PlayerInfoPainterTest : public ListWindowPainterTest {
protected:
    void SetUp() override
    {
        ListWindowPainterTest::SetUp();
        SetNetworkControl(&control_);
        Open(0);
        painter_->paramWords[0] = kWindowPlayerInfo;
        painter_->priority1 = painter_->priority2 = 0;
        painter_->renderLayer = 300;
        CharaDataTable* table = GetCharaDataTable();
        // The character table is shared with other tests, so its records are copied before they
        // are changed and TearDown puts them back.
        std::memcpy(savedRecords_, table->records, sizeof savedRecords_);
        // A made-up roster: records 0 to 29 but 4, every one selectable.
        for (int32_t r = 0; r < CharaDataTable::kEffectRecord; ++r) {
            CharaRecord& record = table->records[r];
            // Records from 30 on are emptied, so an index such as 31 lies inside the table but
            // names no character. Record 4 below is a hole among the filled ones, which catches
            // code that takes a list position for a record index.
            if (r >= 30) {
                record.filled = record.selectable = 0;
                continue;
            }
            std::snprintf(record.code, sizeof record.code, "t%02d", r);
            std::snprintf(record.code2, sizeof record.code2, "T%02d", r);
            record.filled = record.selectable = r == 4 ? 0 : 1;
        }
        // Init has to follow every direct change of the records; TearDown and the roster helper do
        // the same.
        table->Init();
    }
    void TearDown() override
    {
        // The records go back before Init runs again, so that Init works on the original table.
        std::memcpy(GetCharaDataTable()->records, savedRecords_, sizeof savedRecords_);
        GetCharaDataTable()->Init();
        // The control is a member of this fixture, so the global pointer to it is removed before
        // the fixture is destroyed.
        SetNetworkControl(nullptr);
        // The page, the scroll positions, the request and the own-data word live in shared work
        // and would otherwise carry over into the next test.
        ResetStaticWindowWork();
        ListWindowPainterTest::TearDown();
    }
    // The block as the local player's own, shown with the own-data word.
    void Own(const BlockBuilder& b)
    {
        // Copies the whole block into the session's lobby record. The block alone is not enough:
        // the own-data word below is what makes the window show it without a request for a player.
        std::memcpy(control_.session.lobbyInfo.ownProfile, b.bytes.data(), b.bytes.size());
        GetStaticWindowWork().ownData = 1;
    }
    void ShowPage(int32_t page, int32_t scroll = 0)
    {
        Scene::Common::UI::LobbyWindowState& state = GetStaticWindowWork().lobby;
        state.pageKind = page;
        // The scroll array has one slot for each of the five pages. Tests also pass page words
        // such as -1, 5 and 9, which must reach the painter but must not index the array.
        if (page >= 0 && page < 5)
            state.pages[page] = scroll;
    }
    std::vector<Drawn> PaintPage(int32_t page, int32_t scroll = 0)
    {
        ShowPage(page, scroll);
        return Paint(kWindowPlayerInfo);
    }
    static int32_t SceneImage(const char* name)
    {
        const int32_t handle = consdraw::AddImage(64, 64, false);
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        return handle;
    }
    static int32_t CharaIcon(int32_t character)
    {
        char name[64];
        GetCharaDataTable()->FormatWithCharaCode("cmn_ch_m_%s.hip", character, name, sizeof name);
        int32_t handle = -1;
        // An icon that is already registered keeps its handle. Making a new one would replace it
        // under the same name, and handles that a test got earlier would no longer match the
        // draws.
        if (GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
            return handle;
        return SceneImage(name);
    }
    // Keeps only the draws whose whole stencil word is equal, so a draw with the same reference
    // but other flags is not counted.
    static std::vector<Drawn> WithStencil(const std::vector<Drawn>& drawn, uint32_t stencil)
    {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.stencil == stencil)
                out.push_back(d);
        return out;
    }
    static float CentreX(const Drawn& d) { return (d.left + d.right) * 0.5f; }
    // The page origin of window 0 with the painter untranslated.
    static constexpr float X = 640.0f, Y = 352.0f;

    test_support::FakeSessionControl control_;
    CharaRecord savedRecords_[CharaDataTable::kRecordCount];
};

// The window needs three things at once: a request or the own-data word, a valid window index, and
// a page word from 0 to 4. Each is taken away in turn, and the drawing must then be empty.
TEST_F(PlayerInfoPainterTest, TheWindowDrawsOnlyWhileAskedForInAWindowOfThePoolAndOnAPageOfItsFive)
{
    EXPECT_EQ(GetInfoWindowPainter(kWindowPlayerInfo), &DrawPlayerInfoWindow);
    const int32_t tab = Image("mm_tabmenu_bar.hip");
    EXPECT_TRUE(PaintPage(3).empty()) << "neither the request nor the own-data word";
    GetStaticWindowWork().playerInfo.Open(QX_UserID::FromU64(77), 0, 0);
    EXPECT_EQ(DrawsOf(PaintPage(3), tab).size(), 1u) << "the request is open";
    GetStaticWindowWork().lobby.Reset();
    Own(BlockBuilder::Full());
    for (int32_t page = 0; page < 5; ++page)
        EXPECT_FALSE(PaintPage(page).empty()) << "page " << page;
    for (int32_t page : {5, 9, -1})
        EXPECT_TRUE(PaintPage(page).empty()) << "page word " << page;
    for (int32_t index : {-1, 4}) {
        root_->paramWords[1] = index;
        EXPECT_TRUE(PaintPage(3).empty()) << "window " << index;
    }
}

TEST_F(PlayerInfoPainterTest, StatisticsShowOneTableOfRowsPerScrollPosition)
{
    // The bar image stands for a row and the tab bar for the page itself, so counting them tells
    // an empty page from a window that was not drawn.
    const int32_t bar = Image("prof_bar02.hip"), tab = Image("mm_tabmenu_bar.hip");
    Own(BlockBuilder::Full());
    struct Case {
        int32_t scroll;
        const char* heading;
        size_t rows; // entries after the heading
    } const cases[] = {{0, "NM_DamageColumn", 6},   {1, "NM_GuardColumn", 7}, {2, "NM_AssaultColumn", 8},
                       {3, "NM_ThrowColumn", 5},    {4, "NM_ResocanceColumn", 7}, {5, "NM_WinColumn", 6},
                       {6, "NM_RankUpColumn", 4}};
    for (const Case& c : cases) {
        const std::vector<Drawn> drawn = PaintPage(3, c.scroll);
        const std::vector<Drawn> bars = DrawsOf(drawn, bar);
        ASSERT_EQ(bars.size(), c.rows) << c.heading << ": no bar under the heading";
        // Rows are 45 apart and the first bar stands at Y - 120 + 45, which is Y - 75. With six
        // rows the last is at Y + 150, so checking the first and the last bar fixes the pitch
        // between them.
        EXPECT_NEAR(CentreY(bars[0]), Y - 75.0f, 1.0f) << c.heading;
        EXPECT_NEAR(CentreY(bars.back()), Y - 120.0f + 45.0f * float(c.rows), 1.0f) << c.heading;
        const std::vector<Text> texts = TextsOf(drawn);
        const Text* heading = FindText(texts, c.heading);
        ASSERT_NE(heading, nullptr) << c.heading;
        EXPECT_NEAR(heading->left, X - 457.0f, 2.0f) << c.heading;
        EXPECT_EQ(DrawsOf(drawn, tab).size(), 1u);
    }
    // The rank-up rows: counts then rates, none with a match average.
    const std::vector<Text> rankUp = TextsOf(PaintPage(3, 6));
    for (const char* id : {"NM_RankUpNum1", "NM_RankUpWinRate1", "NM_RankDownNum1", "NM_RankDownWinRate1"})
        EXPECT_TRUE(HasText(rankUp, id)) << id;
    EXPECT_FALSE(HasText(rankUp, "NM_MatchAverage"));

    // Position 7 is one past the seven tables. The page must stay, with its title and tab bar, and
    // show no rows.
    const std::vector<Drawn> past = PaintPage(3, 7);
    EXPECT_TRUE(DrawsOf(past, bar).empty());
    EXPECT_EQ(DrawsOf(past, tab).size(), 1u);
    const std::vector<Text> title = TextsOf(past);
    ASSERT_EQ(title.size(), 1u) << "only the title";
    EXPECT_EQ(title[0].chars, "NM_RankLobbyBattleInfoHistory");
}

TEST_F(PlayerInfoPainterTest, StatisticsCellsStandWhereTheirRowKindPutsThem)
{
    Own(BlockBuilder::Full());
    // Damage: row 1 hits, row 2 single, rows 3 and 4 short pairs, rows 5 and 6 pairs.
    const std::vector<Text> texts = TextsOf(PaintPage(3, 0));
    const Text* hits = FindText(texts, "Hits");
    ASSERT_NE(hits, nullptr);
    EXPECT_NEAR(hits->left, X + 323.0f, 2.0f);
    // Counts the captions that tell the row kinds apart. The two short pairs and the two pairs
    // each have one average caption and one rate, and only the pairs add two NM_Times, so each of
    // the three sums is 4.
    size_t averages = 0, times = 0, rates = 0;
    for (const Text& t : texts) {
        averages += t.chars == "NM_MatchAverage";
        times += t.chars == "NM_Times";
        rates += t.chars == "0.00";
    }
    EXPECT_EQ(averages, 4u) << "two short pairs and two pairs";
    EXPECT_EQ(times, 4u) << "two for each pair";
    EXPECT_EQ(rates, 4u);
    // Win: six counts, each "0" with "NM_Times".
    const std::vector<Text> win = TextsOf(PaintPage(3, 5));
    // The win table has only plain counts, so every NM_Times must stand in the same column, at X +
    // 420.
    size_t winTimes = 0;
    for (const Text& t : win)
        if (t.chars == "NM_Times") {
            ++winTimes;
            EXPECT_NEAR(t.left, X + 420.0f, 2.0f);
        }
    EXPECT_EQ(winTimes, 6u);
}

// Loads real texts that are too long for their columns. A text that fits would never reach the
// squeezing code, and the bare ids used by the other tests are short.
TEST_F(PlayerInfoPainterTest, LongLabelsAreSqueezedIntoTheirWrapWidths)
{
    const std::u16string list = u"NM_AssaultMarvelous\nMarvelous assaults in every single rank-lobby battle played\n"
                                u"NM_MatchAverage\nAverage per match over every battle counted so far\n";
    // The loader takes the list as UTF-16 with the low byte first, so the bytes start with the
    // mark FF FE and each unit is split by hand. The lines alternate between an id and its text.
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (char16_t u : list) {
        bytes.push_back(uint8_t(u & 0xFF));
        bytes.push_back(uint8_t(u >> 8));
    }
    ASSERT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(bytes.data(), bytes.size()));
    Own(BlockBuilder::Full());
    // Looks at the glyph draws themselves, because the width of the drawn text is needed as well
    // as its characters.
    const std::vector<Drawn> lists = DrawsOf(PaintPage(3, 2), glyphs_);
    // The checks sit inside conditions, so without these two flags the test would pass even if
    // neither text was drawn.
    bool label = false, average = false;
    for (const Drawn& d : lists) {
        const std::string chars = TextOf(d);
        // A test for the start of the text only. The glyph lists hold no spaces, so the first word
        // is the simplest part to recognise.
        if (chars.rfind("Marvelous", 0) == 0) {
            label = true;
            EXPECT_NEAR(d.left, X - 457.0f, 2.0f);
            // The glyph quads reach a little past their advances.
            EXPECT_LE(d.Width(), 404.0f);
            // The lower bound shows that the text still fills its column. A text that was cut or
            // scaled too far would be narrower than 390.
            EXPECT_GE(d.Width(), 390.0f) << "squeezed, not cut";
        }
        if (chars.rfind("Average", 0) == 0) {
            average = true;
            EXPECT_NEAR(d.left, X + 135.0f, 2.0f);
            EXPECT_LE(d.Width(), 184.0f);
            EXPECT_GE(d.Width(), 170.0f);
        }
    }
    EXPECT_TRUE(label);
    EXPECT_TRUE(average);
}

// The page counts at most 100 battles and shows four from scroll times 4 on. Five battles leave
// one entry at position 1; 250 are cut to 100, so position 24 starts at entry 96 and shows the
// last four, and position 25 shows none. The largest 32-bit count must act as a big number and not
// as -1.
TEST_F(PlayerInfoPainterTest, TheBattleHistoryShowsFourOfAtMostAHundredEntriesPerScrollPosition)
{
    const int32_t plate = Image("prof_bar_taisen00.hip");
    // Registers the icon of character 0, the one the history entries draw in these tests.
    CharaIcon(0);
    struct Case {
        uint32_t battles;
        int32_t scroll;
        size_t entries;
    } const cases[] = {{5, 0, 4}, {5, 1, 1}, {5, 2, 0}, {0, 0, 0}, {250, 24, 4}, {250, 25, 0}, {0xFFFFFFFFu, 24, 4}};
    for (const Case& c : cases) {
        BlockBuilder b = BlockBuilder::Full();
        b.Put32(ProfileBlock::kRankLobbyBattles, c.battles);
        Own(b);
        const std::vector<Drawn> drawn = PaintPage(1, c.scroll);
        EXPECT_EQ(DrawsOf(drawn, plate).size(), c.entries) << c.battles << " at " << c.scroll;
        EXPECT_TRUE(HasText(TextsOf(drawn), "NM_OnlineBattleHistoly"));
    }
}

// Each icon is drawn through a mask: one draw writes a reference into the stencil and the icon's
// draw tests for it. Four entries with two sides give eight of each for reference 1 and eight for
// reference 2.
TEST_F(PlayerInfoPainterTest, HistoryEntriesMaskTheirIconsAndKeepTheirTwoPitches)
{
    const int32_t mask = Image("prof_bar_taisen04mask.hip"), side = Image("prof_bar_taisen04.hip");
    const int32_t icon = CharaIcon(0);
    BlockBuilder b = BlockBuilder::Full();
    b.Put32(ProfileBlock::kRankLobbyBattles, 4);
    Own(b);
    const std::vector<Drawn> drawn = PaintPage(1, 0);
    for (uint32_t ref : {1u, 2u}) {
        // The reference is in the low bits of the word and the rest tells the two steps apart:
        // 0x30700 is found on the mask draws and 0x10200 on the icon draws.
        const std::vector<Drawn> writes = WithStencil(drawn, ref | 0x30700u);
        const std::vector<Drawn> tests = WithStencil(drawn, ref | 0x10200u);
        EXPECT_EQ(writes.size(), 8u) << "one mask per side and entry, reference " << ref;
        EXPECT_EQ(tests.size(), 8u) << "reference " << ref;
        for (const Drawn& d : writes)
            EXPECT_EQ(d.texture, mask);
        for (const Drawn& d : tests)
            EXPECT_EQ(d.texture, icon);
    }
    // Sides are drawn in pairs, so even indexes are one side and odd ones the other, each with its
    // own colour. Index 6 is the first side of row 3.
    const std::vector<Drawn> sides = DrawsOf(drawn, side);
    ASSERT_EQ(sides.size(), 8u);
    EXPECT_EQ(sides[0].colour, 0xFFB8353Du);
    EXPECT_EQ(sides[1].colour, 0xFF354DB9u);
    // Row 3: the icons 3 x 106 below row 0, the rank texts 3 x 107.
    EXPECT_NEAR(CentreY(sides[6]) - CentreY(sides[0]), 318.0f, 1.0f);
    // The rank texts follow the same order as the sides, two for each entry, so index 6 is again
    // row 3. They are 107 apart where the icons are 106, which makes 321 against 318 after three
    // rows.
    std::vector<float> ranks;
    for (const Text& t : TextsOf(drawn))
        if (t.chars == "SkillRank_00")
            ranks.push_back(t.top);
    ASSERT_EQ(ranks.size(), 8u);
    EXPECT_NEAR(ranks[6] - ranks[0], 321.0f, 1.0f);
}

TEST_F(PlayerInfoPainterTest, TheCardTakesItsBaseAndTintFromTheColourIndex)
{
    const int32_t white = Image("pcard_base01.hip"), tinted = Image("pcard_base00.hip");
    // Indexes 6 and 10 use the second base image with a tint. Index 0, the first one past the end,
    // 11, and a negative one use the plain base in white, so a bad value from a block must not
    // read outside the colour table.
    struct Case {
        int32_t colour;
        bool tintedBase;
        uint32_t argb;
    } const cases[] = {{0, false, 0xFFFFFFFFu}, {6, true, 0xFFF65353u}, {10, true, 0xFF4AC67Eu},
                       {11, false, 0xFFFFFFFFu}, {-3, false, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        BlockBuilder b = BlockBuilder::Full();
        b.Put32(ProfileBlock::kCardColour, uint32_t(c.colour));
        Own(b);
        const std::vector<Drawn> drawn = PaintPage(0);
        const std::vector<Drawn> base = DrawsOf(drawn, c.tintedBase ? tinted : white);
        EXPECT_TRUE(DrawsOf(drawn, c.tintedBase ? white : tinted).empty()) << c.colour;
        ASSERT_FALSE(base.empty()) << c.colour;
        for (const Drawn& d : base)
            EXPECT_EQ(d.colour, c.argb) << c.colour;
    }
}

TEST_F(PlayerInfoPainterTest, TheCardIconIsItsCellOfItsSheet)
{
    const int32_t sheet0 = SceneImage("player_icon_000_000.hip"), sheet1 = SceneImage("player_icon_000_001.hip");
    // Sheets go by hundreds and each has eight cells to a row. Id 110 is cell 10 of sheet 1, which
    // is column 2 of row 1, so u is 0.25 and v is 0.125. Id 99 would be below the eighth row, and
    // it falls back to the first cell of sheet 0, as 60000 does.
    struct Case {
        uint16_t id;
        int32_t sheet;
        float u, v;
    } const cases[] = {{9, sheet0, 0.125f, 0.125f}, {0, sheet0, 0.0f, 0.0f}, {110, sheet1, 0.25f, 0.125f},
                       {99, sheet0, 0.0f, 0.0f}, {60000, sheet0, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        BlockBuilder b = BlockBuilder::Full();
        b.Put16(ProfileBlock::kIconId, c.id);
        Own(b);
        const std::vector<Drawn> icons = DrawsOf(PaintPage(0), c.sheet);
        ASSERT_EQ(icons.size(), 1u) << c.id;
        const float* uv = icons[0].uv;
        // Taking the smaller and the larger coordinate, and the size of v without its sign, keeps
        // the check independent of the corner order and of the direction of v.
        EXPECT_NEAR(std::min(uv[0], uv[2]), c.u, 1e-4f) << c.id;
        EXPECT_NEAR(std::max(uv[0], uv[2]), c.u + 0.125f, 1e-4f) << c.id;
        EXPECT_NEAR(std::min(std::abs(uv[1]), std::abs(uv[5])), c.v, 1e-4f) << c.id;
        EXPECT_NEAR(std::max(std::abs(uv[1]), std::abs(uv[5])), c.v + 0.125f, 1e-4f) << c.id;
        EXPECT_NEAR(CentreX(icons[0]), X - 443.0f, 1.0f);
    }
}

TEST_F(PlayerInfoPainterTest, TheReplaySummaryFollowsItsKeyAndPlayMode)
{
    const int32_t plate = Image("prof_bar_taisen00.hip");
    // The key is 64 bits in two words, and only a key that is zero in both means there is no
    // replay. The case with just the high word set fails if the low word alone is tested. Mode 7
    // has no caption of its own and gets the general one.
    struct Case {
        uint32_t key[2];
        uint8_t mode;
        const char* caption; // null: no summary
    } const cases[] = {
        {{0, 0}, 1, nullptr},
        {{0, 1}, 0, "RPT2_FilterItem_PlayMode_VS"},
        {{5, 0}, 1, "RPT2_FilterItem_PlayMode_RatingLobbyMatch"},
        {{5, 0}, 4, "MM_Item_Rmatch"},
        {{5, 0}, 7, "NM_VSMode"},
    };
    for (const Case& c : cases) {
        BlockBuilder b = BlockBuilder::Full();
        b.Put32(ProfileBlock::kReplayKey, c.key[0]).Put32(ProfileBlock::kReplayKey + 4, c.key[1]);
        b.Put8(ProfileBlock::kReplayPlayMode, c.mode);
        Own(b);
        const std::vector<Drawn> drawn = PaintPage(0);
        const std::vector<Text> texts = TextsOf(drawn);
        if (!c.caption) {
            EXPECT_FALSE(HasText(texts, "NM_ReplayData"));
            // The block still holds a valid time in this case, so the date must be hidden because
            // of the key and not because it is missing.
            EXPECT_FALSE(HasText(texts, "17-May-'26")) << "the date goes with the summary";
            EXPECT_FALSE(HasText(texts, "VS"));
            EXPECT_TRUE(DrawsOf(drawn, plate).empty());
            continue;
        }
        EXPECT_TRUE(HasText(texts, c.caption)) << int(c.mode);
        EXPECT_TRUE(HasText(texts, "NM_ReplayData"));
        EXPECT_TRUE(HasText(texts, "17-May-'26"));
        EXPECT_EQ(DrawsOf(drawn, plate).size(), 1u);
    }
}

// Character numbers in a block can come from another player, so they have to be checked before
// they index the table. Every number without a filled record is drawn as character 0.
TEST_F(PlayerInfoPainterTest, CharacterIndexesFromTheBlockAreCheckedAgainstTheTable)
{
    const CharaDataTable* table = GetCharaDataTable();
    ASSERT_TRUE(table->IsCharaFilled(0) && table->IsCharaFilled(5));
    ASSERT_FALSE(table->IsCharaFilled(4));
    const int32_t zero = CharaIcon(0), five = CharaIcon(5);
    // Record 4 is the hole in the roster, 31 lies in its emptied part and 200 is far outside the
    // filled records. Each must give the icon of character 0, while 5 keeps its own.
    struct Case {
        uint8_t favourite;
        int32_t icon;
    } const cases[] = {{5, five}, {4, zero}, {200, zero}, {31, zero}, {0, zero}};
    for (const Case& c : cases) {
        BlockBuilder b = BlockBuilder::Full();
        // Clearing the key removes the replay summary from the card, so the three favourites are
        // the only masked icons left to count.
        b.Put32(ProfileBlock::kReplayKey, 0);
        for (size_t i = 0; i < 3; ++i)
            b.Put8(ProfileBlock::kFavouriteCharas + i, c.favourite);
        Own(b);
        const std::vector<Drawn> icons = WithStencil(PaintPage(0), 1u | 0x10200u);
        ASSERT_EQ(icons.size(), 3u) << int(c.favourite);
        for (const Drawn& d : icons)
            EXPECT_EQ(d.texture, c.icon) << int(c.favourite);
    }
    // The survival characters the same way.
    BlockBuilder b = BlockBuilder::Full();
    // 130 has no filled record and becomes character 0, while 5 is valid. One icon of each shows
    // that the two are checked separately.
    b.Put8(ProfileBlock::kSurvivalCharas, 130).Put8(ProfileBlock::kSurvivalCharas + 1, 5);
    Own(b);
    const std::vector<Drawn> drawn = PaintPage(4);
    EXPECT_EQ(DrawsOf(drawn, zero).size(), 1u);
    EXPECT_EQ(DrawsOf(drawn, five).size(), 1u);
}

TEST_F(PlayerInfoPainterTest, AnUnterminatedNameIsCutAtItsSixtyFourUnits)
{
    ASSERT_EQ(ProfileBlock::kNameUnits, 64u);
    BlockBuilder b = BlockBuilder::Full();
    for (size_t i = 0; i < 64; ++i)
        b.Put16(ProfileBlock::kName + 2 * i, uint16_t(u'a' + i % 26));
    // The name field has 64 units of two bytes, so offset 128 is the first byte after it. A copy
    // that ran on until it found a zero would pick up this letter.
    b.Put16(ProfileBlock::kName + 128, uint16_t(u'Z')); // the next field's bytes
    ProfileBlock view{b.bytes.data(), b.bytes.size()};
    char16_t name[ProfileBlock::kNameUnits + 1];
    view.CopyName(name);
    // The buffer has one unit more than the field, which leaves room for the terminator that
    // CopyName has to add when the field is full. The last letter is number 63 % 26 = 11, an l.
    EXPECT_EQ(std::u16string(name).size(), 64u);
    EXPECT_EQ(name[63], u'a' + 63 % 26);
    // Byte offset 6 is unit 3, so the name now ends after its first three letters.
    b.Put16(ProfileBlock::kName + 6, 0);
    ProfileBlock{b.bytes.data(), b.bytes.size()}.CopyName(name);
    EXPECT_EQ(std::u16string(name), u"abc");
}

// A block is usable only at its full size. One byte less makes every read answer 0, and on a whole
// block a read that starts or ends past its end answers 0 too.
TEST_F(PlayerInfoPainterTest, ABlockTooShortOrPastItsEndReadsAsNothing)
{
    const BlockBuilder b = BlockBuilder::Full();
    const ProfileBlock whole{b.bytes.data(), b.bytes.size()};
    const ProfileBlock shorter{b.bytes.data(), b.bytes.size() - 1};
    EXPECT_TRUE(whole.IsAvailable());
    EXPECT_FALSE(shorter.IsAvailable());
    EXPECT_EQ(whole.I32(ProfileBlock::kSurvivalBestScore), 4321);
    EXPECT_EQ(shorter.I32(ProfileBlock::kSurvivalBestScore), 0);
    EXPECT_EQ(whole.U32(ProfileBlock::kBytes - 2), 0u) << "a field crossing the end";
    EXPECT_EQ(whole.U8(ProfileBlock::kBytes), 0u);
    // Adding the four bytes of the field to this offset wraps round to 2, so a check that only
    // compares the sum with the size would let it through.
    EXPECT_EQ(whole.U32(size_t(-2)), 0u);
}

TEST_F(PlayerInfoPainterTest, WithoutABlockThePagesDrawWhatTheyCan)
{
    const int32_t white = Image("pcard_base01.hip"), tab = Image("mm_tabmenu_bar.hip"),
                  plate = Image("prof_bar_taisen00.hip"), bar01 = Image("prof_bar01.hip");
    // A request for a player whose peer is not connected (no session record at all).
    control_.present = false;
    // The window is asked for, so it is drawn, but there is no session record to take a block
    // from. Every page has to manage with an unavailable block.
    GetStaticWindowWork().playerInfo.Open(QX_UserID::FromU64(0x1100000000ull + 5), 0, 0);

    std::vector<Drawn> drawn = PaintPage(0);
    EXPECT_EQ(DrawsOf(drawn, white).size(), 1u) << "colour 0";
    std::vector<Text> texts = TextsOf(drawn);
    // On the card a missing count reads as 0 and is shown, so the three zeros are expected and not
    // an empty field.
    size_t zeros = 0;
    for (const Text& t : texts)
        zeros += t.chars == "0";
    EXPECT_EQ(zeros, 3u) << "the three match counts";
    EXPECT_FALSE(HasText(texts, "NM_ReplayData"));
    EXPECT_FALSE(HasText(texts, "pending"));

    drawn = PaintPage(1);
    EXPECT_TRUE(DrawsOf(drawn, plate).empty());
    EXPECT_TRUE(HasText(TextsOf(drawn), "NM_OnlineBattleHistoly")) << "the title still";

    drawn = PaintPage(2);
    texts = TextsOf(drawn);
    zeros = 0;
    for (const Text& t : texts)
        zeros += t.chars == "0";
    EXPECT_EQ(zeros, 3u) << "the totals, and no counts by character";
    // Three bars for the totals and two for each of the five listed characters make 13. The roster
    // comes from the character table, so the rows stay even though there are no counts for them.
    EXPECT_EQ(DrawsOf(drawn, bar01).size(), 3u + 2u * 5u) << "the totals' bars and five listed characters";

    drawn = PaintPage(4);
    EXPECT_TRUE(TextsOf(drawn).empty()) << "its panel only";
    EXPECT_TRUE(DrawsOf(drawn, tab).empty());
    EXPECT_FALSE(drawn.empty());
}

// Adds control over how many characters are selectable, which decides how many rows the rank lobby
// record lists.
class PlayerInfoRosterTest : public PlayerInfoPainterTest {
protected:
    // Only the first `n` filled records stay selectable; answers them in order.
    std::vector<int32_t> Selectable(int32_t n)
    {
        CharaDataTable* table = GetCharaDataTable();
        std::vector<int32_t> out;
        for (int32_t r = 0; r < CharaDataTable::kRecordCount - 1; ++r) {
            if (!table->records[r].filled)
                continue;
            // The flag is decided before the record is added, so exactly the first n filled
            // records get it. For n = 12 these are 0 to 3 and 5 to 12, since 4 is not filled.
            table->records[r].selectable = int32_t(out.size()) < n ? 1 : 0;
            if (table->records[r].selectable)
                out.push_back(r);
        }
        table->Init();
        return out;
    }
};

TEST_F(PlayerInfoRosterTest, TheRankLobbyRecordListsFiveSelectableCharactersPerScrollPosition)
{
    const std::vector<int32_t> listed = Selectable(12);
    ASSERT_EQ(listed.size(), 12u);
    Own(BlockBuilder::Full());
    const int32_t chara = Image("prof_bar_chara01.hip");
    // Five rows to a position: twelve characters fill positions 0 and 1 and leave two for position
    // 2. The last number is where the first row is in the list, with -1 for a position without
    // rows.
    struct Case {
        int32_t scroll;
        size_t rows;
        int32_t first;
    } const cases[] = {{0, 5, 0}, {1, 5, 5}, {2, 2, 10}, {3, 0, -1}};
    for (const Case& c : cases) {
        const std::vector<Drawn> drawn = PaintPage(2, c.scroll);
        EXPECT_EQ(DrawsOf(drawn, chara).size(), c.rows) << c.scroll;
        if (c.first < 0)
            continue;
        // The first row's counts: the battle count of its character and the second count.
        const int32_t character = listed[size_t(c.first)];
        // At position 1 the first row is listed[5], which is character 6 because of the hole at 4.
        // It must show 106 and 56 and the name id with T06; using the list position as the
        // character would show 105 and 55.
        const std::vector<Text> texts = TextsOf(drawn);
        EXPECT_TRUE(HasText(texts, std::to_string(100 + character))) << c.scroll;
        EXPECT_TRUE(HasText(texts, std::to_string(50 + character))) << c.scroll;
        char id[64];
        std::snprintf(id, sizeof id, "Chara_Name%s_Short", GetCharaDataTable()->records[character].code2);
        EXPECT_TRUE(HasText(texts, id)) << id;
    }
    // Totals.
    const std::vector<Text> totals = TextsOf(PaintPage(2, 0));
    for (const char* value : {"57", "31", "4"})
        EXPECT_TRUE(HasText(totals, value)) << value;
}

TEST_F(PlayerInfoRosterTest, TheRowCaptionDriftsOneUnitPerRowFromItsValues)
{
    const std::vector<int32_t> listed = Selectable(5);
    Own(BlockBuilder::Full());
    std::vector<float> captions, values;
    // Collects the tops of the captions and of the battle counts in drawing order, so the same
    // index in both lists is the same row.
    for (const Text& t : TextsOf(PaintPage(2, 0))) {
        // The limit on the left edge keeps to the caption column of the rows, because the same id
        // is not a row caption when it stands further left.
        if (t.chars == "NM_BattleNum" && t.left > X - 100.0f)
            captions.push_back(t.top);
        for (int32_t c : listed)
            if (t.chars == std::to_string(100 + c))
                values.push_back(t.top);
    }
    ASSERT_EQ(captions.size(), 5u);
    ASSERT_EQ(values.size(), 5u);
    // The distance between caption and value grows by 1 with each row, so over the four steps from
    // row 0 to row 4 it changes by 4.
    EXPECT_NEAR((captions[4] - values[4]) - (captions[0] - values[0]), 4.0f, 0.5f);
}

// A best score of 0 is a value to show and not a missing one. Both scores must start at the same
// left edge although one has a single digit and the other four, which shows that the text is not
// centred or right-aligned.
TEST_F(PlayerInfoPainterTest, TheSurvivalRecordShowsTheBestScoreEvenWhenItIsZero)
{
    for (uint32_t score : {0u, 4321u}) {
        BlockBuilder b = BlockBuilder::Full();
        b.Put32(ProfileBlock::kSurvivalBestScore, score);
        Own(b);
        const std::vector<Text> texts = TextsOf(PaintPage(4));
        const Text* shown = nullptr;
        for (const Text& t : texts)
            if (t.chars == std::to_string(score))
                shown = &t;
        ASSERT_NE(shown, nullptr) << score;
        EXPECT_NEAR(shown->left, X + 425.0f, 2.0f) << "left-aligned";
        EXPECT_TRUE(HasText(texts, "CharaSelect_SurvivalBestScore"));
        EXPECT_TRUE(HasText(texts, "NM_SurvivalMode"));
    }
}

TEST(PlayerInfoCalendar, ReplayTimesReadAsTheListsStamps)
{
    // The years check the two-digit form, where 2000 has to give 00. The time is just before
    // midnight, so a conversion that rounds or shifts the hour would show the next day.
    struct Case {
        int32_t year, month, day;
        const char* text;
    } const cases[] = {{2026, 5, 17, "17-May-'26"}, {2031, 12, 31, "31-Dec-'31"}, {2000, 1, 1, "01-Jan-'00"}};
    for (const Case& c : cases) {
        const uint64_t stamp = PlayerListManager::MakeStamp(c.year, c.month, c.day, 23, 59, 59);
        CalendarDate date;
        ConvertTimeToDate(uint32_t(stamp), uint32_t(stamp >> 32), &date);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
        char text[32];
        FormatDateText(text, sizeof text, date);
        EXPECT_STREQ(text, c.text);
    }
    char text[32];
    // The fields are in the order day, month, year. Month 40 has no name and must fall back to Jan
    // instead of reading past the table of names.
    FormatDateText(text, sizeof text, CalendarDate{3, 40, 2010});
    EXPECT_STREQ(text, "03-Jan-'10") << "a month outside the names";
}

// From page 0, going back gives 4, and going forward from there gives 0 again. The request is
// shared, so it is reset before and after.
TEST(PlayerInfoPages, TurnWithWrapAroundBothWays)
{
    PlayerInfoRequest& request = GetStaticWindowWork().playerInfo;
    request.Reset();
    request.PrevPage();
    EXPECT_EQ(request.GetPage(), 4);
    request.NextPage();
    EXPECT_EQ(request.GetPage(), 0);
    request.Reset();
}

// The id line and the replay sides name the shown player, never a placeholder; the name and
// the id line go through the game's text services, as in the game.
class PlayerInfoNameTest : public PlayerInfoPainterTest {
protected:
    // The order matters: the users exist before the online layer starts, the services and
    // repositories are made before that too, and the consumer layer is installed before the base
    // fixture opens its window.
    void SetUp() override
    {
        // User 0 is the local player and user 1 the other one. The tests refer to them by these
        // positions.
        plat::online::test::SetUsers({{"Tamsin Reed"}, {"Orrin Vale"}});
        zel::CreateServices();
        zel::CreateRepositories();
        plat::online::StartOptions options;
        options.backend = "test";
        ASSERT_TRUE(plat::online::Start(options));
        // The other player takes the local player's connection.
        plat::online::test::SetActiveUser(1);
        // Accepting has to be done as user 1, so that user is made active for this one call and
        // user 0 is made active again right after it.
        plat::online::AcceptSessionWithUser(plat::online::test::UserIdOf(0));
        plat::online::test::SetActiveUser(0);
        InstallConsumerLayer();
        PlayerInfoPainterTest::SetUp();
    }
    // The reverse of SetUp: the window and its shared work go first, while the services that the
    // painter uses still exist, and the list of users is emptied last.
    void TearDown() override
    {
        PlayerInfoPainterTest::TearDown();
        UninstallConsumerLayer();
        zel::GetServices().Clear();
        plat::online::Shutdown();
        plat::online::test::SetUsers({});
    }
    // Compares whole texts, so the block name Tamsin is not counted inside the user name
    // TamsinReed.
    static size_t Count(const std::vector<Text>& texts, const std::string& chars)
    {
        size_t n = 0;
        for (const Text& t : texts)
            n += t.chars == chars;
        return n;
    }
    static QX_UserID Other() { return QX_UserID::FromU64(plat::online::test::UserIdOf(1)); }
};

TEST_F(PlayerInfoNameTest, TheOwnNameStandsWhereThePlaceholderWas)
{
    // The window finds the name to show through the session's own id, so the id must be that of a
    // user the online layer knows.
    control_.session.ownId = QX_UserID::FromU64(plat::online::test::UserIdOf(0));
    Own(BlockBuilder::Full());
    const std::vector<Text> texts = TextsOf(PaintPage(0));
    EXPECT_FALSE(HasText(texts, "pending"));
    // The test glyphs draw no space.
    std::vector<float> lefts;
    for (const Text& t : texts)
        if (t.chars == "TamsinReed")
            lefts.push_back(t.left);
    ASSERT_EQ(lefts.size(), 4u) << "the id line's shadow and face, both replay sides";
    // The shadow is drawn before the face and 2 further right, so the first two positions in the
    // list belong to the id line.
    EXPECT_NEAR(lefts[0], X - 402.0f, 2.0f) << "the id line's shadow";
    EXPECT_NEAR(lefts[1], X - 404.0f, 2.0f) << "its face";
    EXPECT_EQ(Count(texts, "Tamsin"), 2u) << "the block's name, shadow and face";
}

// The requested player's block comes from connection slot 0 once it is connected to that
// player; the record is filled here as it arrives over the connection.
TEST_F(PlayerInfoNameTest, AConnectedPeersBlockIsTheRequestedPlayersCard)
{
    // Follows the request through its stages. Painting with an open request starts the connection,
    // the callbacks complete it, and the block is used only when all its parts are marked as
    // arrived. Until then the page looks as it does without a block.
    PlayerInfoRequest& request = GetStaticWindowWork().playerInfo;
    request.Open(Other(), 0, 0);
    std::vector<Text> texts = TextsOf(PaintPage(0));
    EXPECT_EQ(Count(texts, "OrrinVale"), 0u) << "connecting: no block, no name";
    EXPECT_EQ(Count(texts, "0"), 3u);
    // GetScrollCount depends on the current page, so the page is set first. Without a block there
    // are no battles, and one position remains.
    ShowPage(1);
    EXPECT_EQ(request.GetScrollCount(), 1);

    // Delivers the waiting connection events, so the next paint can find the peer connected.
    plat::online::RunCallbacks();
    BlockBuilder b = BlockBuilder::Full();
    NetSession::PeerConnection& peer = control_.session.peerConnections[0];
    // The new name has as many letters as the one from Full, so nothing of the old name is left
    // behind it.
    std::memcpy(peer.profile, b.Name(u"Orwell").bytes.data(), b.bytes.size());
    texts = TextsOf(PaintPage(0));
    EXPECT_EQ(Count(texts, "Orwell"), 0u) << "connected, the block not whole yet";
    // The profile comes in several parts. The bytes are already complete here, so only this mask
    // keeps the painter from showing a half-received block.
    peer.profileParts = NetSession::kAllProfileParts; // every part arrived
    texts = TextsOf(PaintPage(0));
    ASSERT_EQ(peer.status, NetSession::kPeerConnected);
    EXPECT_EQ(peer.target.ToU64(), Other().ToU64());
    EXPECT_EQ(Count(texts, "OrrinVale"), 4u) << "the id line's shadow and face, both replay sides";
    EXPECT_EQ(Count(texts, "Orwell"), 2u) << "the block's own name";
    for (const char* value : {"57", "12", "9"})
        EXPECT_EQ(Count(texts, value), 1u) << value;

    // 57 battles: fifteen scroll positions, the last with one entry.
    ShowPage(1);
    EXPECT_EQ(request.GetScrollCount(), 15);
    const int32_t plate = Image("prof_bar_taisen00.hip");
    // Position 14 starts at battle 56 and has one left, while position 0 shows a full four.
    EXPECT_EQ(DrawsOf(PaintPage(1, 14), plate).size(), 1u);
    EXPECT_EQ(DrawsOf(PaintPage(1, 0), plate).size(), 4u);

    // Asked for somebody else, the slot starts over: no block until that one connects.
    request.Open(QX_UserID::FromU64(12345), 0, 0);
    // The old peer's bytes must not appear as the new player's card, so both the name and the
    // battle count are expected to be gone as soon as the request changes.
    texts = TextsOf(PaintPage(0));
    EXPECT_EQ(Count(texts, "OrrinVale"), 0u);
    EXPECT_EQ(Count(texts, "57"), 0u);
}

} // namespace
