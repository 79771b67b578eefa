// The result name board: entry modes sharing one count, the fades and their alphas, the rows
// by count and mode, the Korean row offset and the four-entry limit.
#include <gtest/gtest.h>

#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Result/ResultNameBoard.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

// Turns layout units into screen pixels: 3 units are 2 pixels, so the single player row at 366
// lands on 244.
constexpr float kToScreen = 2.0f / 3.0f;

// An id too long for the field is cut one byte short of its end, and strncpy fills the rest of a
// shorter one with zeros.
ResultNameBoard::TextIdEntry Entry(const char* id)
{
    ResultNameBoard::TextIdEntry e;
    std::strncpy(e.textId, id, sizeof e.textId - 1);
    return e;
}

class ResultNameBoardTest : public ::testing::Test {
protected:
    // The language lives in system data shared by the whole test program, so each test saves it
    // here and TearDown puts it back.
    void SetUp() override { m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage); }
    void TearDown() override
    {
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, m_language);
        // The reference holds a plain pointer to the board. TearDown runs before the fixture's
        // members are destroyed, so the pointer is dropped while the board still exists.
        ResultSceneReference::GetInstance().Clear();
    }
    void SetLanguage(int32_t language) { SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language); }
    void Tick(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            board->Tick();
    }
    const ResultNameBoard::Record& R() const { return board->GetRecord(); }

    // Created together with the fixture, before SetUp and any SetLanguage. A test that changes the
    // language therefore has to call Reset for the board to take it in.
    std::unique_ptr<ResultNameBoard> board = ResultNameBoard::Create();
    int32_t m_language = 0;
};

TEST_F(ResultNameBoardTest, CreateLeavesEverythingZeroAndFullAlpha)
{
    EXPECT_EQ(R().state, ResultNameBoard::kHidden);
    EXPECT_EQ(R().mode, ResultNameBoard::kModePlayers);
    EXPECT_EQ(R().count, 0);
    EXPECT_FLOAT_EQ(R().extraY, 0.0f);
    EXPECT_EQ(R().maxAlpha, 255);
    for (int32_t i = 0; i < ResultNameBoard::kEntries; ++i)
        EXPECT_EQ(R().textIds[i][0], '\0') << "entry " << i;
}

TEST_F(ResultNameBoardTest, APlayerAfterTwoTextIdsLeavesOnlyThePlayer)
{
    board->AddTextId(Entry("CharaSelect_NameAAAA"));
    board->AddTextId(Entry("CharaSelect_NameBBBB"));
    EXPECT_EQ(R().mode, ResultNameBoard::kModeTextIds);
    EXPECT_EQ(R().count, 2);
    EXPECT_STREQ(R().textIds[1], "CharaSelect_NameBBBB");
    // Changing the mode sets the shared count back before the entry is added, so the count is 1
    // and not 3. Of the three arguments, the middle one is what players stores.
    board->AddPlayer(7, 2, 9);
    EXPECT_EQ(R().mode, ResultNameBoard::kModePlayers);
    EXPECT_EQ(R().count, 1);
    EXPECT_EQ(R().players[0], 2);
    board->AddTextId(Entry("X"));
    EXPECT_EQ(R().count, 1) << "a text id after players starts again";
    EXPECT_STREQ(R().textIds[0], "X");
}

TEST_F(ResultNameBoardTest, AFifthAddIsIgnored)
{
    for (int32_t p = 0; p < 4; ++p)
        board->AddPlayer(0, p, 0);
    // One more than the arrays can hold: the add must leave both the count and the last entry as
    // they are.
    board->AddPlayer(0, 3, 0);
    EXPECT_EQ(R().count, 4);
    EXPECT_EQ(R().players[3], 3);
    board->Clear();
    for (const char* id : {"A", "B", "C", "D", "E"})
        board->AddTextId(Entry(id));
    EXPECT_EQ(R().count, 4);
    EXPECT_STREQ(R().textIds[3], "D");
}

TEST_F(ResultNameBoardTest, FadeInTakesFiveTicksAndAlphaRises)
{
    board->AddPlayer(0, 0, 0);
    board->FadeIn();
    EXPECT_EQ(R().state, ResultNameBoard::kFadingIn);
    EXPECT_EQ(board->GetAlpha(), 0);
    // Alpha is 255 x counter / 5, so two ticks give 102. After four ticks the fade is still
    // running; the fifth ends it.
    Tick(2);
    EXPECT_EQ(board->GetAlpha(), 102) << "255 x 2 / 5";
    Tick(2);
    EXPECT_EQ(R().state, ResultNameBoard::kFadingIn);
    Tick(1);
    EXPECT_EQ(R().state, ResultNameBoard::kShown);
    EXPECT_EQ(board->GetAlpha(), 255);
}

TEST_F(ResultNameBoardTest, FadeOutAlphaTruncatesAndEndsWithoutEntries)
{
    board->AddPlayer(0, 1, 0);
    board->FadeIn();
    // FinishFade and a single tick stand in for the full fade-in, so the fade-out starts from a
    // shown board.
    board->FinishFade();
    board->Tick();
    ASSERT_EQ(R().state, ResultNameBoard::kShown);
    board->FadeOut(1);
    EXPECT_EQ(R().total, ResultNameBoard::kFastFadeOutFrames);
    // The fast fade-out lasts 10 ticks: after three, 255 - 255 x 3 / 10 = 178.5 is cut to 178. The
    // ninth tick still belongs to the fade, and the tenth hides the board and sets the count to 0.
    Tick(3);
    EXPECT_EQ(board->GetAlpha(), 178) << "255 - 76.5, truncated";
    Tick(6);
    EXPECT_EQ(R().state, ResultNameBoard::kFadingOut);
    Tick(1);
    EXPECT_EQ(R().state, ResultNameBoard::kHidden);
    EXPECT_EQ(R().count, 0);
    EXPECT_EQ(R().players[0], 1) << "the entry stays in memory";
    board->FadeIn();
    EXPECT_EQ(R().count, 0) << "a later fade-in has nothing to show";
}

TEST_F(ResultNameBoardTest, ARunningFadeOutIsNotRestarted)
{
    board->FadeOut(0);
    EXPECT_EQ(R().total, ResultNameBoard::kFadeOutFrames);
    Tick(4);
    // Asks for the fast fade while the slow one runs. Neither the counter nor the length may
    // change, or the alpha would jump.
    board->FadeOut(1);
    EXPECT_EQ(R().counter, 4);
    EXPECT_EQ(R().total, ResultNameBoard::kFadeOutFrames);
}

TEST_F(ResultNameBoardTest, FinishFadeEndsAtTheNextTick)
{
    board->FadeOut(0);
    Tick(3);
    // The state changes only in the tick that follows, so for a moment the board is not yet
    // hidden.
    board->FinishFade();
    EXPECT_EQ(board->GetAlpha(), 255) << "no fade is running any more";
    board->Tick();
    EXPECT_EQ(R().state, ResultNameBoard::kHidden);
}

// layoutY is in layout units. Places beyond count are zero and never read, because the loop stops
// at count.
struct RowCase {
    int32_t count;
    bool textIds;
    float layoutY[4];
};

TEST_F(ResultNameBoardTest, RowsFollowCountAndMode)
{
    const RowCase cases[] = {
        {1, true, {338 + 25}},
        {2, true, {307 + 25, 370 + 25}},
        {3, true, {276 + 25, 340 + 25, 403 + 25}},
        {4, true, {257 + 25, 320 + 25, 385 + 25, 448 + 25}},
        {1, false, {366}},
        {2, false, {325, 414}},
        {3, false, {298, 387, 476}},
        {4, false, {204, 295, 384, 472}},
    };
    for (const RowCase& c : cases) {
        // Each case starts from an empty board, since the count and the mode decide every row's
        // position.
        board->Reset();
        for (int32_t i = 0; i < c.count; ++i)
            c.textIds ? board->AddTextId(Entry("T")) : board->AddPlayer(0, i, 0);
        for (int32_t i = 0; i < c.count; ++i)
            EXPECT_FLOAT_EQ(board->GetRowY(i), c.layoutY[i] * kToScreen)
                << (c.textIds ? "text ids, " : "players, ") << c.count << " entries, row " << i;
    }
}

TEST_F(ResultNameBoardTest, KoreanMovesEveryRowThreeLayoutUnitsDown)
{
    SetLanguage(1);
    board->Reset();
    board->AddPlayer(0, 0, 0);
    // Measured before the language changes, so the difference below holds nothing but the offset:
    // 3 x 2 / 3 = 2 pixels.
    const float plain = board->GetRowY(0);
    EXPECT_FLOAT_EQ(R().extraY, 0.0f);
    SetLanguage(3);
    board->Reset();
    board->AddPlayer(0, 0, 0);
    EXPECT_FLOAT_EQ(R().extraY, ResultNameBoard::kKoreanExtraY);
    EXPECT_FLOAT_EQ(board->GetRowY(0) - plain, 2.0f) << "3 layout units are 2 screen pixels";
    SetLanguage(1);
    board->Reset();
    EXPECT_FLOAT_EQ(R().extraY, ResultNameBoard::kKoreanExtraY) << "another language keeps the offset";
}

TEST_F(ResultNameBoardTest, TheReferenceStartsEmptyAndClears)
{
    ResultSceneReference& reference = ResultSceneReference::GetInstance();
    EXPECT_EQ(reference.nameBoard, nullptr);
    // Only lends the board to the reference; the fixture remains its owner, and Clear merely drops
    // the pointer.
    reference.nameBoard = board.get();
    ResultNameBoard::DrawForObject(nullptr);
    reference.Clear();
    EXPECT_EQ(reference.nameBoard, nullptr);
}

} // namespace
