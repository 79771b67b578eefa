// The dodgeball's banners, the damage numbers and the round ranking board: their timelines
// frame by frame, stepped by the event-item table, with the test content's characters (the
// rig) as the players.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/EventItemBanners.h"
#include "TZSrc/Scene/MainGame/Event/EventItemRanking.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

// Type ids given to CreateEventItem and compared with GetTypeId in Step. The catch burst's id, 10,
// is written out in its own test.
constexpr int32_t kDamage = 9, kOut = 11, kWinner = 12, kRoundEnd = 13, kRanking = 14;

// Each test makes one item in the fixture's own event table, steps the table and reads the item's
// fields after each update. The key manager and the computer grades live outside the fixture, so
// SetUp saves them and TearDown puts them back for the next test.
class EventBannerTest : public ::testing::Test {
protected:
    EventBannerTest() : rig(Made()) {}
    // Static, because it runs in the constructor's initializer list, before the members exist; the
    // rig needs its game type when it is built.
    static chara_rig::RigSetup Made()
    {
        chara_rig::RigSetup s;
        s.gameType = kGameTypeRedorore;
        return s;
    }
    void SetUp() override
    {
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        hub = game_MainGameCommon::GetInstance();
        savedKeys = hub->GetKeyManager();
        // The hub reads this fixture's key records from here on, so Press can set key presses
        // without an input device.
        hub->SetKeyManager(&keys);
        keys.Init();
        for (int32_t p = 0; p < 4; ++p)
            savedGrades[p] = GetGameState()->matchPlayers[p].computerGrade;
        MainGameHud::GetInstance().Reset();
    }
    void TearDown() override
    {
        events.Release();
        MainGameHud::GetInstance().RemoveAll();
        // keys is a member of the fixture, so the hub must let go of it before the fixture is
        // destroyed.
        hub->SetKeyManager(savedKeys);
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].computerGrade = savedGrades[p];
    }
    template <typename T> T* Make(int32_t type, int32_t owner = 0)
    {
        const float at[3] = {};
        // Gives null if the item made is not a T, which the tests assert against. The pointer is
        // read only while Step still finds the item.
        return dynamic_cast<T*>(events.CreateEventItem(type, owner, at, 0, 0));
    }
    // One step of the table; whether the item of that key is still there.
    bool Step(int32_t type, int32_t owner = 0)
    {
        events.Update();
        // The search comes after the update, so the update that removes the item already returns
        // false. A loop counting successful steps therefore counts the updates the item survived,
        // not the one that ended it.
        for (int32_t i = 0; i < game_EventManager::kSlots; ++i)
            if (const game_EventItemBase* item = events.GetSlot(i))
                if (item->GetTypeId() == type && item->GetOwner() == owner)
                    return true;
        return false;
    }
    void Computer(int32_t player)
    {
        // Computer and Person each set two things together: the match player's grade and bit 0 of
        // the character's control flags. Changing one alone would leave the player half switched.
        GetGameState()->matchPlayers[player].computerGrade = 1;
        rig.Character(player)->GetWork()->controlFlags |= 1u;
    }
    void Person(int32_t player)
    {
        GetGameState()->matchPlayers[player].computerGrade = -1;
        rig.Character(player)->GetWork()->controlFlags &= ~1u;
    }
    void Press(int32_t player, int32_t keysDown)
    {
        // Writes all four records, so pressing for one player releases the others; Press(-1, 0)
        // matches nobody and clears them all. A press stays set until the next call, so tests
        // clear it after the step that should see it.
        for (int32_t p = 0; p < 4; ++p)
            keys.GetRecord(p)->pressed = p == player ? keysDown : 0;
    }

    // Members are destroyed in reverse order, so the event table goes before the keys and the rig.
    chara_rig::CharacterRig rig;
    game_MainGameCommon* hub = nullptr;
    MainGameKeyManager* savedKeys = nullptr;
    MainGameKeyManager keys;
    int8_t savedGrades[4] = {};
    game_EventManager events;
};

uint32_t AlphaOf(uint32_t argb) { return argb >> 24; }

TEST_F(EventBannerTest, TheOutBannerLastsItsMessageSlotAndFadesAsItSlidesOut)
{
    game_EventItemOutDisp* banner = Make<game_EventItemOutDisp>(kOut, 2);
    ASSERT_NE(banner, nullptr);
    banner->SetParam(2);
    int32_t frames = 0;
    std::map<int32_t, uint32_t> outAlpha;   // phase 2 frame -> banner alpha
    std::map<int32_t, float> outY;
    while (true) {
        // Phase and frame are read before the step, so each value is filed under the frame that
        // the update worked on, not the one it moved to.
        const int32_t phase = banner->GetPhase(), f = banner->GetPhaseFrame();
        if (!Step(kOut, 2))
            break;
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(MainGameHud::GetInstance().messageSlots[2].frames, 79) << "the slot runs as long as the banner";
        }
        if (phase == 2)
            outAlpha[f] = AlphaOf(banner->bannerColour), outY[f] = banner->bannerY;
        // Stops the endless loop if the banner never ends.
        ASSERT_LT(frames, 200);
    }
    EXPECT_EQ(frames, 79) << "20 + 45 + 14 frames on screen";
    EXPECT_EQ(outAlpha.at(7), 255u);
    EXPECT_LT(outAlpha.at(8), 255u);
    EXPECT_LT(outAlpha.at(13), outAlpha.at(8));
    // At frame 7 of the slide the banner is still opaque at y -20; it fades while y runs past 200
    // by frame 13.
    EXPECT_FLOAT_EQ(outY.at(7), -20.0f) << "the fade starts with the slide";
    EXPECT_GT(outY.at(13), 200.0f);
}

TEST_F(EventBannerTest, TheWinnerBannerZoomsInAndStepsItsDecoration)
{
    game_EventItemWinDisp* banner = Make<game_EventItemWinDisp>(kWinner, -1);
    ASSERT_NE(banner, nullptr);
    banner->SetParam(1);
    std::vector<int32_t> decorations;
    float peak = 0.0f;
    // Here the phase is read after the step, so the first decoration sample follows the update
    // that enters phase 1.
    while (Step(kWinner, -1)) {
        if (banner->GetPhase() == 0)
            peak = std::max(peak, banner->scaleX);
        // Sixteen samples cover one cycle of 4 x 3 = 12 and four more, enough to see the wrap:
        // sample 12 is 1 again and sample 15 is 2.
        if (banner->GetPhase() == 1 && decorations.size() < 16)
            decorations.push_back(banner->decorationFrame);
    }
    EXPECT_FLOAT_EQ(peak, 1.2f);
    // From the phase's first frame: 1 for frames 0..2, then 2, 3, 4, 1 ... every 3 frames.
    const std::vector<int32_t> expected = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2};
    EXPECT_EQ(decorations, expected);
}

TEST_F(EventBannerTest, TheRoundEndTextComesInFromThreeTimesItsSize)
{
    // Counted before the item is made, since the sound must come with its creation, before any
    // step.
    const size_t sounds = rig.sound.lines.size();
    game_EventItemDodgeRoundEnd* text = Make<game_EventItemDodgeRoundEnd>(kRoundEnd, -1);
    ASSERT_NE(text, nullptr);
    EXPECT_GT(rig.sound.lines.size(), sounds) << "its sound with its start";
    EXPECT_EQ(text->scaleX, 3.0f);
    EXPECT_EQ(AlphaOf(text->colour), 0u) << "invisible at first";
    std::map<int32_t, uint32_t> alpha;
    std::map<int32_t, float> scale;
    int32_t frames = 0;
    while (true) {
        const int32_t phase = text->GetPhase(), f = text->GetPhaseFrame();
        if (!Step(kRoundEnd, -1))
            break;
        ++frames;
        if (phase == 0)
            alpha[f] = AlphaOf(text->colour), scale[f] = text->scaleX;
    }
    EXPECT_EQ(alpha.at(0), 0u);
    EXPECT_LT(alpha.at(15), 255u);
    EXPECT_EQ(alpha.at(16), 255u) << "fully opaque at frame 16";
    // The text shrinks past its full size, to 0.8, on the same frame it becomes opaque.
    EXPECT_FLOAT_EQ(scale.at(16), 0.8f);
    EXPECT_EQ(frames, 18 + 60 + 8) << "the last fade frame ends it";
}

TEST_F(EventBannerTest, TheCatchBurstRisesAndEndsItself)
{
    game_EventItemJustCatch* burst = Make<game_EventItemJustCatch>(10, 0);
    ASSERT_NE(burst, nullptr);
    std::vector<int32_t> decorations;
    int32_t frames = 0;
    while (Step(10, 0)) {
        ++frames;
        if (burst->GetPhase() == 0 || frames <= 21)
            decorations.push_back(burst->decoration);
    }
    EXPECT_EQ(frames, 21 + 20) << "the burst, its fade, then gone";
    // Sample i is taken after i + 1 steps. 255 is the value before the decoration sequence begins
    // and again once it is over.
    EXPECT_EQ(decorations.at(0), 255);
    EXPECT_EQ(decorations.at(2), 0);
    EXPECT_EQ(decorations.at(9), 2);
    EXPECT_EQ(decorations.at(12), 255);
}

TEST_F(EventBannerTest, DamageNumbersShowThousandsAndEndAfterEightyFrames)
{
    struct Case {
        int32_t value;
        const char* text;
        uint32_t firstColour;
    };
    // The text is the value divided by 1000, cut towards zero and without its sign: -2500 gives
    // "2" and 999 gives "0". The sign shows only in the tint, green for a negative value.
    for (const Case& c : {Case{-2500, "2", 0xFF40FF40u}, Case{999, "0", 0xFFFFFFFFu}, Case{123456, "123", 0xFFFFFFFFu},
                          Case{2147483647, "2147483", 0xFFFFFFFFu}}) {
        SCOPED_TRACE(c.value);
        game_EventItemDamage* number = Make<game_EventItemDamage>(kDamage, 3);
        ASSERT_NE(number, nullptr);
        number->SetValue(c.value);
        EXPECT_STREQ(number->text, c.text);
        int32_t frames = 0;
        while (Step(kDamage, 3)) {
            ++frames;
            if (frames == 1) {
                EXPECT_EQ(number->block.entry.colour, c.firstColour);
                // One fifth of the way from 3.7 down to 1: 3.7 - 0.54 = 3.16.
                EXPECT_FLOAT_EQ(number->block.entry.scale[0], 3.7f - 2.7f / 5.0f);
                EXPECT_EQ(number->block.entry.flags, 0x101u);
                EXPECT_EQ(number->block.text, number->text);
            }
            if (frames == 7) {
                EXPECT_EQ(number->block.entry.colour, 0xFFFFFFFFu) << "white between the two tints";
            }
            if (frames == 26 && c.value < 0) {
                // The mask leaves alpha out, so only the tint is compared.
                EXPECT_EQ(number->block.entry.colour & 0xFFFFFFu, 0x40FF40u);
            }
        }
        EXPECT_EQ(frames, 80);
    }
}

TEST_F(EventBannerTest, TheRankingBoardPlacesEqualRanksOnTheNextRowAndKeepsZeroScores)
{
    game_EventItemDodgeRankingDisp* board = Make<game_EventItemDodgeRankingDisp>(kRanking, -1);
    ASSERT_NE(board, nullptr);
    // Players 0 and 3 have no points yet and share the last rank; players 1 and 2 share the
    // first.
    board->SetRow(0, 0, 2, 3, 0, 0);
    // The arguments are the result index, player, old rank, new rank, old score and new score.
    // Ranks count from 0, so player 1 keeps the first rank and goes from 40 to 90.
    board->SetRow(1, 1, 0, 0, 40, 90);
    board->SetRow(2, 2, 0, 1, 40, 60);
    board->SetRow(3, 3, 2, 2, 0, 10);
    // Index 4 lies past the four players' rows and must change none of them; player 0 is still
    // expected at its old rank 2 below.
    board->SetRow(4, 0, 0, 0, 0, 0);
    // Results are placed in index order by old rank, moving down when a row is taken: players 1
    // and 2 (rank 0) get rows 0 and 1, players 0 and 3 (rank 2) get rows 2 and 3.
    board->ArrangeRows();
    EXPECT_EQ(board->rows[0].player, 1);
    EXPECT_EQ(board->rows[1].player, 2) << "the same rank takes the next row";
    EXPECT_EQ(board->rows[2].player, 0) << "a player of score 0 keeps its row";
    EXPECT_EQ(board->rows[3].player, 3) << "and the next of that rank goes below it";
    EXPECT_EQ(board->results[0].position, 2);
    EXPECT_EQ(board->results[3].position, 3);
    EXPECT_EQ(board->rows[3].shownScore, 0);
    // The arrow compares old and new rank: 0 to 1 gives 255, an unchanged rank gives 0, and 3 to 1
    // gives 1.
    EXPECT_EQ(board->results[2].arrow, 255) << "fell";
    EXPECT_EQ(board->results[3].arrow, 0);
    EXPECT_EQ(board->FindRowAtPosition(3), 3);
    EXPECT_EQ(board->FindRowAtPosition(1), 2);
    // Leaves no result at position 0. The fallback answer 0 looks the same as a real match on the
    // first result.
    board->results[1].position = 2;
    EXPECT_EQ(board->FindRowAtPosition(0), 0) << "nobody there: the first row of the results";
    board->SetRow(0, 0, 3, 1, 0, 0);
    EXPECT_EQ(board->results[0].arrow, 1) << "rose";
}

class RankingBoardTest : public EventBannerTest {
protected:
    // Players 0 and 1 swap the first two ranks and only player 1's score changes, 40 to 90, so the
    // old and new orders can be told apart.
    void Fill(game_EventItemDodgeRankingDisp& board, int32_t round)
    {
        board.SetRow(0, 0, 0, 1, 50, 50);
        board.SetRow(1, 1, 1, 0, 40, 90);
        board.SetRow(2, 2, 2, 2, 30, 30);
        board.SetRow(3, 3, 3, 3, 20, 20);
        board.SetRound(round, 3);
        board.ArrangeRows();
    }
    // Steps until the board's timeline (phase 1) is at frame f.
    void StepTo(game_EventItemDodgeRankingDisp& board, int32_t f)
    {
        // Takes no step if the board is already at that frame. Frames must be asked for in rising
        // order, as the timeline runs forward.
        for (int32_t i = 0; i < 1000 && !(board.GetPhase() == 1 && board.GetPhaseFrame() == f); ++i)
            ASSERT_TRUE(Step(kRanking, -1));
    }
};

TEST_F(RankingBoardTest, APersonSkipsToTheRevealAndThenToTheEnd)
{
    game_EventItemDodgeRankingDisp* board = Make<game_EventItemDodgeRankingDisp>(kRanking, -1);
    ASSERT_NE(board, nullptr);
    Fill(*board, 2);
    StepTo(*board, 100);
    EXPECT_EQ(board->rows[3].state, 1) << "rolling";
    EXPECT_EQ(board->rows[0].player, 0) << "the old order";
    Person(2);
    Person(3);
    Computer(0);
    Press(0, kKeyButton1);
    Step(kRanking, -1);
    EXPECT_EQ(board->GetPhaseFrame(), 101) << "a computer player cannot skip";
    Press(3, kKeyButton3);
    Step(kRanking, -1);
    Press(-1, 0);
    EXPECT_EQ(board->GetPhaseFrame(), 276) << "at once to the reveal";
    EXPECT_EQ(board->rows[0].player, 1) << "re-sorted by the new ranks";
    EXPECT_EQ(board->rows[0].shownScore, 90);
    EXPECT_EQ(board->rows[1].player, 0);
    for (const auto& row : board->rows)
        EXPECT_EQ(row.state, 0) << "rolling stops";
    StepTo(*board, 291);
    Press(2, kKeyButton2);
    Step(kRanking, -1);
    Press(-1, 0);
    EXPECT_EQ(board->GetPhaseFrame(), 501);
    Step(kRanking, -1);
    EXPECT_EQ(board->GetPhase(), 2) << "the slide-out follows";
    int32_t frames = 0;
    while (Step(kRanking, -1))
        ++frames;
    // The step that entered phase 2 came before this loop, so these are ten further updates.
    EXPECT_EQ(frames, 10);
}

TEST_F(RankingBoardTest, TheFirstRoundFlipsNoPlatesAndLaterRoundsReveal)
{
    for (const int32_t round : {1, 2}) {
        SCOPED_TRACE(round);
        game_EventItemDodgeRankingDisp* board = Make<game_EventItemDodgeRankingDisp>(kRanking, -1);
        ASSERT_NE(board, nullptr);
        Fill(*board, round);
        StepTo(*board, 234);
        EXPECT_EQ(board->rows[0].backShown, round > 1 ? 1 : 0);
        StepTo(*board, 300);
        EXPECT_EQ(board->rows[0].revealed, round > 1 ? 1 : 0);
        // Two thirds of the way from 50 to 0, about 16.7; in round 1 the plate never turns and
        // stays at 0.
        EXPECT_FLOAT_EQ(board->rows[0].plateAngle, round > 1 ? 50.0f * (1.0f - 2.0f / 3.0f) : 0.0f);
        // Clears the table so that the next round starts with a new board.
        events.Release();
    }
}

TEST_F(RankingBoardTest, RowsSettleOneAfterTheOtherWhileTheRestRoll)
{
    game_EventItemDodgeRankingDisp* board = Make<game_EventItemDodgeRankingDisp>(kRanking, -1);
    ASSERT_NE(board, nullptr);
    Fill(*board, 2);
    StepTo(*board, 92);
    // State 0 is a row at rest, 1 a rolling row and 2 a settled row that flashes. At frame 92 the
    // first row has already passed through rolling to rest.
    EXPECT_EQ(board->rows[0].state, 0);
    EXPECT_EQ(board->rows[0].shownRank, 1) << "player 0 settled on its new rank in its old row";
    EXPECT_EQ(board->rows[1].state, 1);
    EXPECT_NE(board->rows[1].counter, 0);
    StepTo(*board, 262);
    for (const auto& row : board->rows)
        EXPECT_EQ(row.state, 2) << "all settled and flashing";
}

} // namespace
