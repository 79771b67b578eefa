// The room match controller on the headless pads against a fake online room (the session
// record with the own slot, host or guest, and the online flow's words): nothing joins and
// nothing returns before the flow is ready; a guest runs panel 0 alone and is ready once its
// team is decided; the host sets up panels 1 to 3 as computer teams and may take a team
// another panel shows.
#include <gtest/gtest.h>

#include <memory>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/TeamSelect/game_MatchController.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButtonGroup.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TeamSelectTestSupport.h"
#include "support/FakeOnlineSession.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace pi = plat::input;
using Panel = game_TeamPanel;

constexpr uint16_t kDecide = pi::kPadA, kCancel = pi::kPadB;

class RoomMatchControllerTest : public teamselect_test::ControllerFixture {
protected:
    void TearDown() override
    {
        widgets.Release(controller);
        room.reset();
        ControllerFixture::TearDown();
    }
    // A room of two members with this peer in slot 0 (the host) or slot 1 (a guest); the
    // screen's panels and online buttons handed to the controller.
    void Open(bool host, bool ready = true)
    {
        room = std::make_unique<test_support::ScopedOnlineMatch>(2, host ? 0 : 1, host, true);
        if (!host)
            room->Session().memberBlock.slots[0].host.flags |= kMemberSessionHost;
        NetworkFlow::GetInstance().ready = ready ? 1 : 0;
        widgets.Make(controller, true);
    }
    void Step(int32_t pad = 0, uint16_t held = 0)
    {
        for (int32_t p = 0; p < 4; ++p)
            Pad(p, p == pad ? held : 0);
        Frame();
        for (auto& panel : panels)
            panel->UpdateInput();
        controller.Update();
    }
    void Press(int32_t pad, uint16_t key)
    {
        Step(pad, key);
        for (int32_t f = 0; f < 4; ++f)
            Step();
    }
    int32_t State(int32_t i) const { return panels[i]->GetState(); }

    std::unique_ptr<test_support::ScopedOnlineMatch> room;
    teamselect_test::ControllerWidgets widgets;
    std::unique_ptr<Panel> (&panels)[4] = widgets.panels;
    std::unique_ptr<game_TeamButton> (&buttons)[14] = widgets.buttons;
    game_RoomMatchController controller;
};

TEST_F(RoomMatchControllerTest, NeitherJoinNorBackBeforeTheFlowIsReady)
{
    for (bool host : {true, false}) {
        SCOPED_TRACE(host ? "host" : "guest");
        Open(host, false);
        EXPECT_EQ(game_RoomMatchController::IsHost(), host);
        EXPECT_FALSE(controller.CanReturn());
        Press(0, kDecide);
        EXPECT_EQ(State(0), Panel::kStateOpen) << "the join waits for the flow";
        NetworkFlow::GetInstance().ready = 1;
        EXPECT_TRUE(controller.CanReturn());
        Press(0, kDecide);
        ASSERT_EQ(State(0), Panel::kStateChoosing);
        EXPECT_EQ(panels[0]->GetOwnerPad(), 0);
        EXPECT_EQ(panels[0]->GetMember(0), 0) << "the first built-in team";
        EXPECT_TRUE(buttons[0]->IsCursorOn(0));
        EXPECT_FALSE(controller.CanReturn()) << "only an open panel 0 may go back";
        widgets.Release(controller);
        room.reset();
    }
}

TEST_F(RoomMatchControllerTest, AGuestRunsPanelZeroAloneAndIsReadyOnceItsTeamIsDecided)
{
    Open(false);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(State(i), Panel::kStateClosed) << i;
    // Pads 1 to 3 join nothing.
    for (int32_t pad = 1; pad < 4; ++pad)
        Press(pad, kDecide);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(State(i), Panel::kStateClosed) << i;
    Press(0, kDecide);
    ASSERT_EQ(State(0), Panel::kStateChoosing);
    EXPECT_FALSE(controller.IsAllDecided());
    // Cancel while choosing leaves the panel; joining again starts on the first team.
    Press(0, kCancel);
    EXPECT_EQ(State(0), Panel::kStateOpen);
    Press(0, kDecide);
    Press(0, kDecide);
    ASSERT_EQ(State(0), Panel::kStateDecided);
    EXPECT_EQ(panels[0]->GetOwnerPad(), -1);
    EXPECT_TRUE(buttons[0]->IsChosen(0));
    EXPECT_TRUE(controller.IsAllDecided()) << "a guest is ready with its own team";
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(State(i), Panel::kStateClosed) << "no computer teams on a guest: " << i;
    // Its cancel reopens the team.
    Press(0, kCancel);
    ASSERT_EQ(State(0), Panel::kStateChoosing);
    EXPECT_EQ(panels[0]->GetOwnerPad(), 0);
    EXPECT_TRUE(buttons[0]->IsCursorOn(0));
    EXPECT_FALSE(buttons[0]->IsChosen(0));
    EXPECT_FALSE(controller.IsAllDecided());
}

TEST_F(RoomMatchControllerTest, TheHostSetsUpComputerTeamsAndMayTakeAShownTeam)
{
    Open(true);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(State(i), Panel::kStateOpen) << i;
    Press(0, kDecide);
    Press(0, kDecide);
    ASSERT_EQ(State(0), Panel::kStateDecided);
    EXPECT_FALSE(controller.IsAllDecided()) << "the host needs four teams";
    ASSERT_EQ(State(1), Panel::kStateChoosing);
    EXPECT_TRUE(panels[1]->IsCpu());
    EXPECT_EQ(panels[1]->GetOwnerPad(), 0);
    EXPECT_EQ(controller.Data().group->GetCursorButton(1), 2) << "panel 1's default button";
    // Up onto team 0's button, which panel 0 decided: the host may take it.
    Press(0, pi::kPadDpadUp);
    ASSERT_EQ(controller.Data().group->GetCursorButton(1), 0);
    EXPECT_EQ(panels[1]->GetMember(0), 0);
    EXPECT_FALSE(panels[1]->IsDecideBlocked());
    Press(0, kDecide);
    ASSERT_EQ(panels[1]->GetSubState(), Panel::kSubGradeMenu);
    Press(0, kDecide);
    ASSERT_EQ(State(1), Panel::kStateDecided);
    EXPECT_EQ(panels[1]->GetMember(0), panels[0]->GetMember(0)) << "two panels with one team";
    // Panels 2 and 3 follow as computer teams; then the host is ready.
    for (int32_t i = 2; i < 4; ++i) {
        ASSERT_EQ(State(i), Panel::kStateChoosing) << i;
        EXPECT_TRUE(panels[i]->IsCpu()) << i;
        Press(0, kDecide);
        Press(0, kDecide);
        EXPECT_EQ(State(i), Panel::kStateDecided) << i;
    }
    EXPECT_TRUE(controller.IsAllDecided());
    // Cancel walks back: the last computer team reopens for pad 0.
    Press(0, kCancel);
    EXPECT_EQ(State(3), Panel::kStateChoosing);
    EXPECT_EQ(panels[3]->GetOwnerPad(), 0);
    EXPECT_FALSE(controller.IsAllDecided());
}

} // namespace
