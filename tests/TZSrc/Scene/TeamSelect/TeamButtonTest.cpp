// One team button: which player's colour its frame takes as cursors come, hide and go, and
// when a chosen team stays available.
#include <gtest/gtest.h>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"

namespace {

using namespace Scene::TeamSelect::UI;

// The frame images under handles of their own: 100 the neutral frame, 101..104 players 1..4.
constexpr const char* kFrames[5] = {"Local_CharacterFrame.hip", "Common_SelectFrame.hip", "Common_SelectFrame_02.hip",
                                    "Common_SelectFrame_03.hip", "Common_SelectFrame_04.hip"};
constexpr int32_t kNeutral = 100;
int32_t PlayerFrame(int32_t player) { return 101 + player; }

class TeamButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GAME_CETCManager::GetInstance().Clear();
        for (int32_t i = 0; i < 5; ++i)
            GAME_CETCManager::GetInstance().RegistTexture(kFrames[i], kNeutral + i, 0, -1, 0);
        savedShared = GetSystemData()->option211904;
        GetSystemData()->option211904 = 0;
        button.Reset(false);
    }
    void TearDown() override
    {
        GetSystemData()->option211904 = savedShared;
        GAME_CETCManager::GetInstance().Clear();
    }
    int32_t FrameImage() { return button.Frame().Frame().GetImageHandle(); }

    int32_t savedShared = 0;
    game_TeamButton button;
};

TEST_F(TeamButtonTest, TheFrameTakesTheColourOfTheFirstShowingCursor)
{
    EXPECT_EQ(FrameImage(), kNeutral);
    EXPECT_EQ(button.SetCursor(2, true), 2);
    EXPECT_EQ(FrameImage(), PlayerFrame(2));
    // A newcomer takes the colour; the first showing cursor is still the lowest player.
    EXPECT_EQ(button.SetCursor(3, true), 2);
    EXPECT_EQ(FrameImage(), PlayerFrame(3));
    EXPECT_EQ(button.SetCursor(0, true), 0);
    EXPECT_EQ(FrameImage(), PlayerFrame(0));
    // The shown colour's player leaves: the lowest one still showing.
    EXPECT_EQ(button.SetCursor(0, false), 2);
    EXPECT_EQ(FrameImage(), PlayerFrame(2));
    EXPECT_EQ(button.SetCursor(2, false), 3);
    EXPECT_EQ(FrameImage(), PlayerFrame(3));
    EXPECT_EQ(button.SetCursor(3, false), -1);
    EXPECT_FALSE(button.IsCursorOn(3));
    // Players outside 0..3 change nothing.
    EXPECT_EQ(button.SetCursor(4, true), -1);
    EXPECT_EQ(button.SetCursor(-1, true), -1);
}

TEST_F(TeamButtonTest, AHiddenCursorStaysButGivesNoColour)
{
    button.SetCursor(1, true);
    button.SetCursor(2, true);
    button.HideCursor(2);
    EXPECT_TRUE(button.IsCursorOn(2));
    EXPECT_TRUE(button.IsCursorHidden(2));
    EXPECT_EQ(FrameImage(), PlayerFrame(1));
    EXPECT_EQ(button.SetCursor(1, false), -1) << "the hidden cursor does not show";
    // The cursor shows again once its player sets it.
    EXPECT_EQ(button.SetCursor(2, true), 2);
    EXPECT_FALSE(button.IsCursorHidden(2));
    EXPECT_EQ(FrameImage(), PlayerFrame(2));
    // Reset forgets every flag.
    button.SetChosen(1, true);
    button.Reset(false);
    EXPECT_FALSE(button.IsCursorOn(2));
    EXPECT_FALSE(button.IsChosen(1));
    EXPECT_EQ(FrameImage(), kNeutral);
}

TEST_F(TeamButtonTest, ABuiltinTeamChosenByOnePlayerIsNoLongerAvailable)
{
    struct Case {
        int32_t kind;
        bool always;
        int32_t shared;
        bool chosen;
        bool available;
    };
    const Case cases[] = {
        {game_TeamButton::kKindBuiltin, false, 0, false, true},
        {game_TeamButton::kKindBuiltin, false, 0, true, false},
        {game_TeamButton::kKindBuiltin, false, 1, true, true},
        {game_TeamButton::kKindBuiltin, true, 0, true, true},
        {game_TeamButton::kKindUser, false, 0, true, true},
        {game_TeamButton::kKindRandom, false, 0, true, true},
    };
    for (const Case& c : cases) {
        button.Reset(c.always);
        button.SetKind(c.kind);
        GetSystemData()->option211904 = c.shared;
        EXPECT_EQ(button.SetChosen(3, c.chosen), 3);
        EXPECT_EQ(button.IsChosen(3), c.chosen);
        EXPECT_EQ(button.IsAvailable(), c.available)
            << "kind " << c.kind << " always " << c.always << " shared " << c.shared << " chosen " << c.chosen;
    }
}

} // namespace
