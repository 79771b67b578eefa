// The skill buttons of a team panel: the grid moves on the headless pads (diagonals
// included), the fixed order of Next and Previous, the labels, and what Fill puts on the
// seven buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/TeamSelect/game_SkillButton.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace pi = plat::input;
using G = game_SkillButtonGroup;

// Row and column of each stored button.
struct Spot {
    int32_t row, column;
};
// The index is the button constant: Current returns it and the tests compare it with kRun, kShot1
// and the rest. An entry out of step with those constants would make Put and Current disagree with
// the names used in the tests.
constexpr Spot kSpots[G::kButtonCount] = {{G::kRowRun, 0},   {G::kRowBasket, 0}, {G::kRowDodge, 0}, {G::kRowDodge, 1},
                                          {G::kRowDodge, 2}, {G::kRowDidaz, 0},  {G::kRowDidaz, 1}};
const char* const kNames[G::kButtonCount] = {"run", "basket", "shot 1", "shot 2", "ultimate", "server", "eater"};

// Drives the group through pad 0 but never gives it the focus, so a test that expects movement has
// to call SetFocus itself.
class SkillButtonTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        group.Setup(1);
        // Press writes to pad 0, so the group has to listen to that same pad.
        group.SetPad(0);
    }
    // Turns the cursor cell back into a button number by searching kSpots. A cell that holds no
    // button gives -1, which equals no button constant in the table.
    int32_t Current() const
    {
        for (int32_t b = 0; b < G::kButtonCount; ++b)
            if (kSpots[b].row == group.GetRow() && kSpots[b].column == group.GetColumn())
                return b;
        return -1;
    }
    void Put(int32_t button) { group.SetCursor(kSpots[button].row, kSpots[button].column); }
    // One frame with the buttons held, one without.
    void Press(uint16_t held)
    {
        Pad(0, held);
        Frame();
        group.Update();
        // Ending on a released frame makes the next call with the same key a new press and not a
        // longer hold.
        Pad(0, 0);
        Frame();
        group.Update();
    }

    G group;
};

TEST_F(SkillButtonTest, TheGridMovesByTheTableAndCombinesDirections)
{
    struct Case {
        int32_t from;
        uint16_t keys;
        int32_t to;
    };
    constexpr uint16_t U = pi::kPadDpadUp, D = pi::kPadDpadDown, L = pi::kPadDpadLeft, R = pi::kPadDpadRight;
    // Seven buttons times four directions, then three diagonals. The way back is not always the
    // way there: down from the ultimate lands on the eater skill, but up from the eater skill
    // lands on shot 2. The first two diagonals match the vertical move followed by the sideways
    // one: from Run, down gives shot 1 and right then gives shot 2, while right and then down
    // would end on the ultimate.
    const Case cases[] = {
        {G::kRun, U, G::kRun},           {G::kRun, D, G::kShot1},          {G::kRun, L, G::kRun},
        {G::kRun, R, G::kBasket},        {G::kBasket, U, G::kBasket},      {G::kBasket, D, G::kUltimate},
        {G::kBasket, L, G::kRun},        {G::kBasket, R, G::kBasket},      {G::kShot1, U, G::kRun},
        {G::kShot1, D, G::kServer},      {G::kShot1, L, G::kShot1},        {G::kShot1, R, G::kShot2},
        {G::kShot2, U, G::kShot2},       {G::kShot2, D, G::kEater},        {G::kShot2, L, G::kShot1},
        {G::kShot2, R, G::kUltimate},    {G::kUltimate, U, G::kBasket},    {G::kUltimate, D, G::kEater},
        {G::kUltimate, L, G::kShot2},    {G::kUltimate, R, G::kUltimate},  {G::kServer, U, G::kShot1},
        {G::kServer, D, G::kServer},     {G::kServer, L, G::kServer},      {G::kServer, R, G::kEater},
        {G::kEater, U, G::kShot2},       {G::kEater, D, G::kEater},        {G::kEater, L, G::kServer},
        {G::kEater, R, G::kUltimate},
        // Held together: both moves from the grid position.
        {G::kRun, uint16_t(D | R), G::kShot2},
        {G::kBasket, uint16_t(D | L), G::kShot2},
        {G::kEater, uint16_t(U | L), G::kShot1},
    };
    group.SetFocus(true);
    for (const Case& c : cases) {
        // Each case sets its own start, so a wrong move in one does not carry over into the next.
        Put(c.from);
        Press(c.keys);
        EXPECT_EQ(Current(), c.to) << kNames[c.from] << " with keys " << c.keys;
    }
}

TEST_F(SkillButtonTest, WithoutTheFocusNothingMoves)
{
    // Shot 2 is a telling start: with the focus, down, left and right would each leave it, and up
    // alone would stay.
    Put(G::kShot2);
    for (uint16_t keys : {pi::kPadDpadUp, pi::kPadDpadDown, pi::kPadDpadLeft, pi::kPadDpadRight}) {
        Press(keys);
        EXPECT_EQ(Current(), G::kShot2) << keys;
    }
    // Confirms that the loop really ran without the focus, which neither Setup nor the key presses
    // have given.
    EXPECT_FALSE(group.HasFocus());
}

TEST_F(SkillButtonTest, NextAndPreviousFollowTheFixedOrderAndWrap)
{
    // Run stands at both ends, so the forward loop includes the wrap from the eater skill back to
    // Run.
    const int32_t order[] = {G::kRun, G::kBasket, G::kShot1, G::kShot2, G::kUltimate, G::kServer, G::kEater, G::kRun};
    EXPECT_EQ(Current(), G::kRun) << "Setup puts the cursor on Run";
    for (size_t i = 1; i < std::size(order); ++i) {
        group.Next();
        EXPECT_EQ(Current(), order[i]) << i;
    }
    // The cursor is on Run again, which is order[7], so the first Previous expects order[6], the
    // eater skill, and the last one expects order[0].
    for (size_t i = std::size(order) - 1; i > 0; --i) {
        group.Previous();
        EXPECT_EQ(Current(), order[i - 1]) << i;
    }
    group.Previous();
    EXPECT_EQ(Current(), G::kEater) << "back from Run wraps to the eater skill";
}

TEST_F(SkillButtonTest, TheLabelFollowsTheCursor)
{
    struct Case {
        int32_t row, column;
        const char* label;
    };
    // Run and basket share one label. The last two rows are cells without a button and must give
    // null. As (0, 0) is one of them while (kRowRun, 0) has a label, row 0 is not the Run row.
    const Case cases[] = {
        {G::kRowRun, 0, "KIV_Skill"},           {G::kRowBasket, 0, "KIV_Skill"},
        {G::kRowDodge, 0, "KIV_ChargeShoot_Ground"}, {G::kRowDodge, 1, "KIV_ChargeShoot_Air"},
        {G::kRowDodge, 2, "KIV_SpShoot"},       {G::kRowDidaz, 0, "KIV_ServerSkill"},
        {G::kRowDidaz, 1, "KIV_EaterSkill"},    {G::kRowDidaz, 2, nullptr},
        {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        group.SetCursor(c.row, c.column);
        if (c.label)
            EXPECT_STREQ(group.GetLabelTextId(), c.label) << c.row << "," << c.column;
        else
            EXPECT_EQ(group.GetLabelTextId(), nullptr) << c.row << "," << c.column;
    }
    group.SetCursor(G::kRowDidaz, 2);
    // SetCursor accepts a cell without a button, so whoever uses GetCurrent must be ready for
    // null.
    EXPECT_EQ(group.GetCurrent(), nullptr);
}

// Needs no pads, but it changes two shared objects, the character table and the texture manager,
// and has to leave both tidy for the tests that follow.
class SkillFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must be taken before the code is overwritten, since TearDown writes it back.
        saved = GetCharaDataTable()->records[12];
        std::strcpy(GetCharaDataTable()->records[12].code, "kelp");
        // Textures left by another test could otherwise supply an icon that is meant to be missing
        // here.
        GAME_CETCManager::GetInstance().Clear();
        // Only some icons exist; the unknown skill has handle 900.
        int32_t handle = 901;
        // Handles are given in list order, 901 for the run icon up to 906 for the server icon, so
        // reordering the names changes the numbers expected below.
        for (const char* name : {"RunSkill_BackTornado.hip", "BasketSkill_StunDash.hip", "Sshot_Fork.hip",
                                 "ChargeShot2.hip", "Exshot_Pocket.hip", "ServerSkill_Barrier.hip"})
            GAME_CETCManager::GetInstance().RegistTexture(name, handle++, 0, -1, 0);
        GAME_CETCManager::GetInstance().RegistTexture(game_SkillButton::kUnknownIcon, 900, 0, -1, 0);
        group.Setup(0);
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        GetCharaDataTable()->records[12] = saved;
    }
    int32_t Icon(int32_t button) { return group.GetButton(button)->Icon().GetImageHandle(); }

    CharaRecord saved;
    G group;
};

TEST_F(SkillFillTest, FillTakesIconsAndTextsFromTheStatus)
{
    CharaStatusRecord status{};
    status.runSkill = 7;
    status.basketSkill = 1;
    status.dodgeNormalSpShot = 17;
    // Patterns are stored from 0 while the text ids count from 1: 2 gives SpShootPatternNumber_3
    // and 0 gives SpShootPatternNumber_1.
    status.dodgeNormalSpShotPattern = 2;
    status.dodgeAirNormalSpShot = 2;
    status.dodgeAirNormalSpShotPattern = 0;
    status.dodgeSpShot = 8;
    status.serverSkill = 6;
    status.eaterSkill = 4;   // "None": past the eater icons
    group.Fill(status, 12);
    EXPECT_EQ(Icon(G::kRun), 901);
    EXPECT_EQ(Icon(G::kBasket), 902);
    EXPECT_EQ(Icon(G::kShot1), 903);
    EXPECT_EQ(Icon(G::kShot2), 904);
    EXPECT_EQ(Icon(G::kUltimate), 905);
    EXPECT_EQ(Icon(G::kServer), 906);
    EXPECT_EQ(Icon(G::kEater), 900) << "a number past its table shows the unknown skill";
    EXPECT_STREQ(group.GetButton(G::kShot1)->GetSubTextId(), "SpShootPatternNumber_3");
    EXPECT_STREQ(group.GetButton(G::kShot2)->GetSubTextId(), "SpShootPatternNumber_1");
    EXPECT_STREQ(group.GetButton(G::kRun)->GetSubTextId(), "");
    // The id ends in the code of the character passed to Fill, here record 12 with the code set in
    // SetUp.
    EXPECT_STREQ(group.GetButton(G::kUltimate)->GetTextId(), "ULTShoot_kelp");
    EXPECT_STREQ(group.GetButton(G::kEater)->GetTextId(), "EaterSkill_kelp");

    // The server skill "None" (7) and a missing image both show the unknown skill.
    status.serverSkill = 7;
    // The run button held 901 after the first Fill, so expecting 900 now also shows that a second
    // Fill replaces the old icon when the new one cannot be found.
    status.runSkill = 0;
    group.Fill(status, 12);
    EXPECT_EQ(Icon(G::kServer), 900);
    EXPECT_EQ(Icon(G::kRun), 900) << "RunSkill_SpeedRob.hip is not in the scene";
}

} // namespace
