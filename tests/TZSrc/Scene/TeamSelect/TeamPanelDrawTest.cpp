// The team panel's drawing read back from the render command buffer: every image the panel
// may show is a named memory texture, and each state and page is checked for the set of
// images it draws (closed draws nothing; open, choosing a team, a random pick, the grade
// menu, the member info, the skill cursor, the skill detail, the leader's abilities, a
// decided person and a decided computer team), on panel 1, whose images carry its colour's
// suffixes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TeamSelectTestSupport.h"
#include "support/MemoryImage.h"
#include "support/RenderCommands.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace pi = plat::input;
using Panel = game_TeamPanel;
using Names = std::set<std::string>;

// Panel 1's images and the widgets' (grade plates, skill plates, arrow, leader's plate).
const char* const kImages[] = {
    "Race_TeamBg_01.hip",          "Local_TeamInsideBg_02.hip", "Race_TeamBgMask.hip",
    "Race_JoinBg.hip",             "Local_TeamPlayerIcon_02.hip", "Local_TeamCpuIcon_02.hip",
    "Common_TextBgWhite_00.hip",   "Race_LEADER_02.hip",        "Race_Completion_01.hip",
    "Local_CharacterQuestionIcon.hip", "Race_TabBg.hip",        "Race_TeamBgShadow_00.hip",
    "Race_SkillDetailBg_01.hip",   "Local_Move.hip",            "Local_AbilityBg_00.hip",
    "Local_AbilityBg_01.hip",      "Local_AbilityBg_02.hip",    "Local_AbilityLine.hip",
    "Local_AbilityIcon_00.hip",    "Local_AbilityIcon_01.hip",  "Local_AbilityIcon_02.hip",
    "Local_AbilityIcon_03.hip",    "Local_AbilityIcon_04.hip",  "Common_StatusIconF.hip",
    "Local_GuideBg.hip",           "Race_DetailIcon.hip",       "Race_SwitchIcon.hip",
    "Race_BackIcon.hip",           "Local_PowerButton_00.hip",  "Local_PowerButton_01.hip",
    "Local_PowerButton_02.hip",    "Local_PowerButton_03.hip",  "Common_Arrow_00.hip",
    "Local_AbiLeaderBg.hip",       "Race_SkillBg_00.hip",       "Local_SkillIconBg.hip",
};

Names With(Names base, const Names& more)
{
    base.insert(more.begin(), more.end());
    return base;
}
Names All(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

class TeamPanelDrawTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        TextureListManager::GetInstance()->Init(64);
        GAME_CETCManager::GetInstance().Clear();
        Scene::Common::UI::GlyphKeyContext = 0;
        roster = std::make_unique<teamselect_test::PlayableRoster>();
        savedGrade = GetSystemData()->options[0];
        GetSystemData()->options[0] = 1;
        for (const char* name : kImages) {
            const int32_t handle = test_support::AddMemoryImageList(32, 32, false);
            ASSERT_GE(handle, 0) << name;
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
            names[uint32_t(handle)] = name;
        }
        for (int32_t p = 0; p < 4; ++p)
            Pad(p, 0);
        Frame();
        panel = std::make_unique<Panel>();
        panel->Setup(1, nullptr, false);
        const TeamNameRecord* team = TeamNameTable::GetInstance()->GetTeam(1);
        ASSERT_NE(team, nullptr);
        panel->SetTeamName(team->name.c_str());
        for (int32_t m = 0; m < Panel::kMembers; ++m)
            panel->SetMember(m, team->members[m]);
    }
    void TearDown() override
    {
        if (panel)
            panel->ReleaseCursors();
        panel.reset();
        GetSystemData()->options[0] = savedGrade;
        roster.reset();
        Scene::Common::UI::GlyphKeyContext = 0;
        GAME_CETCManager::GetInstance().Clear();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        KeyControlerTest::TearDown();
    }

    // A press on pad `pad` and a quiet frame, the panel reading its pad on both; then the
    // wait runs out and the widgets' clips end.
    void Press(int32_t pad, uint16_t buttons)
    {
        for (uint16_t held : {buttons, uint16_t(0)}) {
            Pad(pad, held);
            Frame();
            panel->UpdateInput();
        }
        wait = 0;
        Settle();
    }
    void Settle()
    {
        for (int32_t f = 0; f < 40; ++f)
            panel->UpdateWidgets();
    }
    // The names of the registered images the panel's drawing used, and the number of
    // commands it pushed.
    Names Drawn(size_t* commands = nullptr)
    {
        fltest::TakeCommands();
        panel->Draw(28.0f, 328.0f, 0.5f, 140);
        const std::vector<fltest::RecordedCommand> drawn = fltest::TakeCommands();
        if (commands)
            *commands = drawn.size();
        Names used;
        for (const fltest::SpriteUse& use : fltest::SpritesDrawn(drawn)) {
            const auto it = names.find(use.texture);
            if (it != names.end())
                used.insert(it->second);
        }
        return used;
    }
    std::unique_ptr<teamselect_test::PlayableRoster> roster;
    int32_t savedGrade = 0;
    std::map<uint32_t, std::string> names;
    std::unique_ptr<Panel> panel;
    int32_t wait = 0;
};

const Names kFrame = {"Race_TeamBg_01.hip", "Local_TeamInsideBg_02.hip"};
const Names kPerson = With({"Local_TeamPlayerIcon_02.hip"}, kFrame);
const Names kBack = {"Local_GuideBg.hip", "Race_BackIcon.hip"};
const Names kTab = {"Race_TabBg.hip", "Race_SwitchIcon.hip"};
const Names kDetailGuide = {"Local_GuideBg.hip", "Race_DetailIcon.hip"};
const Names kMemberView = {"Race_LEADER_02.hip", "Local_Move.hip"};
// The skill group's plates and its label box.
const Names kSkills = {"Race_SkillBg_00.hip", "Local_SkillIconBg.hip", "Local_AbilityBg_00.hip"};
// The arrow between the members shows while left and right change the member.
const Names kArrow = {"Common_Arrow_00.hip"};

TEST_F(TeamPanelDrawTest, ClosedDrawsNothingAndOpenShowsTheJoinBar)
{
    EXPECT_EQ(panel->GetState(), Panel::kStateOpen) << "a set-up panel is open";
    panel->SetState(Panel::kStateClosed);
    size_t commands = 99;
    EXPECT_EQ(Drawn(&commands), Names{});
    EXPECT_EQ(commands, 0u) << "a closed panel pushes nothing at all";
    panel->SetState(Panel::kStateOpen);
    EXPECT_EQ(Drawn(), With(kFrame, {"Race_TeamBgMask.hip", "Race_JoinBg.hip"}));
    EXPECT_EQ(Scene::Common::UI::GlyphKeyContext, Scene::Common::UI::kGlyphMenuKeys)
        << "panel 1's steady pad glyph is put back to the menu keys";
}

TEST_F(TeamPanelDrawTest, APersonsPagesEachDrawTheirOwnImages)
{
    panel->SetInputWait(&wait);
    panel->Join(1, false);
    Settle();
    ASSERT_EQ(panel->GetState(), Panel::kStateChoosing);
    EXPECT_EQ(Drawn(), With(kPerson, With(kDetailGuide, {"Race_LEADER_02.hip"}))) << "overview";
    struct Page {
        uint16_t press;
        int32_t subState;
        Names images;
    };
    const Names ability = {"Local_AbilityBg_00.hip",   "Local_AbilityBg_01.hip",   "Local_AbilityBg_02.hip",
                           "Local_AbiLeaderBg.hip",    "Local_AbilityLine.hip",    "Local_AbilityIcon_00.hip",
                           "Local_AbilityIcon_01.hip", "Local_AbilityIcon_02.hip", "Local_AbilityIcon_03.hip",
                           "Local_AbilityIcon_04.hip", "Common_StatusIconF.hip"};
    const Page pages[] = {
        {uint16_t(pi::kPadX), Panel::kSubLeaderAbility, All({kPerson, ability, kMemberView, kArrow, kTab, kBack})},
        {uint16_t(pi::kPadRightShoulder), Panel::kSubMemberInfo,
         All({kPerson, kSkills, kMemberView, kArrow, kDetailGuide, kTab, kBack})},
        // Left and right move the skill cursor here: no member arrow.
        {uint16_t(pi::kPadX), Panel::kSubSkillCursor,
         All({kPerson, kSkills, kMemberView, kBack, {"Race_TeamBgShadow_00.hip"}})},
        // The detail page has no inside frame: its plate stands there.
        {uint16_t(pi::kPadA), Panel::kSubSkillDetail,
         With(kBack, {"Race_TeamBg_01.hip", "Local_TeamPlayerIcon_02.hip", "Race_TabBg.hip",
                      "Race_SkillDetailBg_01.hip", "Common_Arrow_00.hip"})},
    };
    for (const Page& page : pages) {
        Press(1, page.press);
        ASSERT_EQ(panel->GetSubState(), page.subState);
        EXPECT_EQ(Drawn(), page.images) << "page " << page.subState;
    }
    // A random pick shows the question mark instead of a page, and no guides.
    for (int32_t k = 0; k < 3; ++k)
        Press(1, uint16_t(pi::kPadB));
    ASSERT_EQ(panel->GetSubState(), Panel::kSubOverview);
    panel->SetRandom(true);
    EXPECT_EQ(Drawn(), With(kPerson, {"Local_CharacterQuestionIcon.hip"})) << "random";
    panel->SetRandom(false);
    panel->Decide();
    ASSERT_EQ(panel->GetState(), Panel::kStateDecided);
    EXPECT_EQ(Drawn(), With(kPerson, {"Race_LEADER_02.hip", "Race_Completion_01.hip"})) << "decided person";
}

TEST_F(TeamPanelDrawTest, AComputerTeamsGradeMenuAndItsDecidedGradePlate)
{
    panel->SetInputWait(&wait);
    panel->Join(0, true);
    Settle();
    const Names cpu = With({"Local_TeamCpuIcon_02.hip"}, kFrame);
    EXPECT_EQ(Drawn(), With(cpu, With(kDetailGuide, {"Race_LEADER_02.hip"}))) << "overview";
    Press(0, uint16_t(pi::kPadA));
    ASSERT_EQ(panel->GetSubState(), Panel::kSubGradeMenu);
    EXPECT_EQ(Drawn(), With(cpu, With(kBack, {"Local_PowerButton_00.hip", "Local_PowerButton_01.hip",
                                              "Local_PowerButton_02.hip", "Local_PowerButton_03.hip"})))
        << "grade menu";
    panel->Decide();
    ASSERT_EQ(panel->GetState(), Panel::kStateDecided);
    EXPECT_EQ(Drawn(), With(cpu, {"Common_TextBgWhite_00.hip", "Race_LEADER_02.hip", "Race_Completion_01.hip"}))
        << "decided computer team";
}

// An image that is the second picture of its list draws that picture, in a sliced plate
// (the frame) and a scaled picture (the inside) alike.
TEST_F(TeamPanelDrawTest, AnImageDrawsItsOwnPictureOfItsList)
{
    const int32_t sheet = test_support::AddMemoryImageList(32, 32, false, 2);
    ASSERT_GE(sheet, 0);
    for (const char* name : {"Race_TeamBg_01.hip", "Local_TeamInsideBg_02.hip"})
        GAME_CETCManager::GetInstance().RegistTexture(name, sheet, 1, -1, 0);
    fltest::TakeCommands();
    panel->Draw(28.0f, 328.0f, 0.5f, 140);
    EXPECT_EQ(fltest::PicturesOf(fltest::TakeCommands(), sheet), (std::vector<uint32_t>{1, 1}));
}

} // namespace
