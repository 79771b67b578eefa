// The member panel's drawing read back from the render command buffer: every image the panel
// may show is a named memory texture, and each state and page is checked for the set of
// images it draws: no part, choosing (abilities and skills, on the leader with its bonus
// and a recommendation, in an all-events series), the skill list and detail, the eating
// race's server, eater and decision, a computer at each of its steps, idle, and both fatigue
// animations before and after the icon turns. The panel is player 1's, whose images carry
// its colour's suffixes; player 0's images are registered too and must never show.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Scene/CharSelect/CharSelectPlayerPanel.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "support/MemoryImage.h"
#include "support/RenderCommands.h"

namespace {

using Panel = CharSelectPlayerPanel;
using Names = std::set<std::string>;

const char* const kImages[] = {
    // Player 1's header, frames and plates.
    "Race_TeamBg_01.hip", "Race_PlayerIcon_02.hip", "Local_TeamCpuIcon_02.hip", "Race_TeamInsideBg_01.hip",
    "Race_TeamBgMask.hip", "Race_JoinBg.hip", "Race_TabBg.hip", "Race_Completion_01.hip", "Race_LEADER_S_01.hip",
    "Race_SwitchIcon.hip", "Race_TeamBgShadow_01.hip", "Race_AbilityBg_01.hip", "Race_AbilityBg_Text.hip",
    "Race_AbilityBg_Bonus.hip", "Race_AbilityBgLine_01.hip", "Race_StatusBg_00.hip", "Race_StatusBg_01.hip",
    "Race_SkillBg_00.hip",
    "Race_SkillBg_01.hip", "Race_BackIcon.hip", "Race_DetailIcon.hip", "Common_SelectFrame_Mini_02.hip",
    "Common_SelectFrame_02.hip", "Race_SkillDetailBg_01.hip", "Race_GuideBg.hip", "Common_Arrow_00.hip",
    // Ability ranks and fatigue levels.
    "Common_StatusIconSS.hip", "Common_StatusIconS.hip", "Common_StatusIconA.hip", "Common_StatusIconB.hip",
    "Common_StatusIconC.hip", "Common_StatusIconD.hip", "Common_StatusIconE.hip", "Common_StatusIconF.hip",
    "Race_StatusIcon_00.hip", "Race_StatusIcon_01.hip", "Race_StatusIcon_02.hip", "Race_StatusIcon_03.hip",
    "Race_StatusIcon_04.hip",
    // The fatigue animations, the eating race's roles and the recommendation's two pictures.
    "Race_Down_00.hip", "Race_Down_01.hip", "Race_DownEffect_00.hip", "Race_DownFrame.hip", "Race_Up_00.hip",
    "Race_Up_01.hip", "Race_UpEffect_00.hip", "Race_UpEffect_01.hip", "Race_UpEffect_03.hip", "Race_UpFrame.hip",
    "Race_Server_00.hip", "Race_Eater_00.hip", "Race_RecommendIcon_00.hip", "Race_RecommendIcon_01.hip",
    // The skill icons of a zero status record (each kind's first skill).
    "RunSkill_SpeedRob.hip", "NormalShot.hip", "Exshot_LaserBeam.hip", "ServerSkill_PowerDash.hip",
    "EaterSkill_MiracleMagic.hip",
    // Player 0's, which player 1 never draws.
    "Race_TeamBg_00.hip", "Race_PlayerIcon_01.hip", "Race_TeamInsideBg_00.hip", "Race_AbilityBg_00.hip",
    "Common_SelectFrame.hip", "Common_SelectFrame_Mini.hip", "Race_LEADER_S_00.hip", "Race_Completion_00.hip",
};

Names All(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

const Names kPerson = {"Race_TeamBg_01.hip", "Race_PlayerIcon_02.hip"};
const Names kComputer = {"Race_TeamBg_01.hip", "Local_TeamCpuIcon_02.hip"};
// The team frame (the grade tab is the same plate as the view tab).
const Names kFrame = {"Race_TeamInsideBg_01.hip", "Race_LEADER_S_01.hip", "Race_TabBg.hip", "Race_SwitchIcon.hip"};
const Names kDecidedFrame = {"Race_TeamInsideBg_01.hip", "Race_LEADER_S_01.hip", "Race_TabBg.hip",
                             "Race_Completion_01.hip"};
const Names kAbility = {"Race_AbilityBg_01.hip", "Race_AbilityBg_Text.hip", "Race_AbilityBgLine_01.hip"};
// Member 1's five values (90 down to 50) as ranks; the leader's 0s with its bonus are F.
const Names kMemberRanks = {"Common_StatusIconS.hip", "Common_StatusIconA.hip", "Common_StatusIconB.hip",
                            "Common_StatusIconC.hip", "Common_StatusIconD.hip"};
const Names kLeaderRanks = {"Common_StatusIconF.hip"};
const Names kSelectFrame = {"Common_SelectFrame_02.hip"};
const Names kSkills = {"Race_StatusBg_00.hip", "Race_SkillBg_00.hip", "RunSkill_SpeedRob.hip"};
const Names kDodgeSkills = {"Race_StatusBg_00.hip", "Race_StatusBg_01.hip", "Race_SkillBg_00.hip", "NormalShot.hip",
                            "Exshot_LaserBeam.hip"};

// One case: the game type, whether the team is a computer's, whether it takes part, the
// series style, what is set on the initialized panel, and the images drawn.
struct Case {
    const char* name;
    int32_t gameType;
    bool computer;
    bool takesPart;
    int32_t style;
    std::function<void(Panel&)> set;
    Names images;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CharSelectPanelDraw : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        TextureListManager::GetInstance()->Init(96);
        GAME_CETCManager::GetInstance().Clear();
        GetGameState()->Init();
        m_style = GetLocalMatchMenuWork().style;
        for (const char* name : kImages) {
            const int32_t handle = test_support::AddMemoryImageList(16, 16, false);
            ASSERT_GE(handle, 0) << name;
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
            m_names[uint32_t(handle)] = name;
        }
    }
    void TearDown() override
    {
        GetLocalMatchMenuWork().style = m_style;
        GetGameState()->Init();
        GAME_CETCManager::GetInstance().Clear();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    // The names of the registered images the panel's drawing used.
    Names Drawn(Panel& panel)
    {
        fltest::TakeCommands();
        panel.Draw(20.0f, 300.0f, 0.5f, 140);
        Names used;
        for (const fltest::SpriteUse& use : fltest::SpritesDrawn(fltest::TakeCommands())) {
            const auto it = m_names.find(use.texture);
            if (it != m_names.end())
                used.insert(it->second);
        }
        return used;
    }

private:
    int32_t m_style = 0;
    std::map<uint32_t, std::string> m_names;
};

TEST_P(CharSelectPanelDraw, EachStateAndPageDrawsExactlyItsImages)
{
    const Case& c = GetParam();
    // Player 1's team: members 1-5, fatigue 0, 1, 2, 3, 0, member 1 with values 90 to 50.
    constexpr uint8_t kFatigue[GameState::kMemberSlots] = {0, 1, 2, 3, 0};
    for (int32_t j = 0; j < GameState::kMemberSlots; ++j)
        GetGameState()->GetTeamMember(1, j)->SetTeamRecord(j + 1, j == 0, kFatigue[j], !c.computer, false,
                                                           !c.takesPart, 2);
    GetGameState()->pads[1] = 1;
    GetGameState()->currentEvent = 0;
    GetGameState()->eventRules[0].gameTypes[0] = c.gameType;
    GetLocalMatchMenuWork().style = c.style;
    CharSelectChoice table;
    // A set without figures: every member's status is the zero record.
    TeamCharacterSet figures;
    Panel panel;
    panel.Initialize(1, &figures, &table);
    for (int32_t s = 0; s < 5; ++s)
        panel.choice.stats[1][s] = 90 - 10 * s;
    panel.cursor = 1;
    if (c.set)
        c.set(panel);
    EXPECT_EQ(Drawn(panel), c.images);
}

constexpr int32_t kOne = LocalMatchMenuWork::kStyleOne;
constexpr int32_t kAll = LocalMatchMenuWork::kStyleAll;

const Case kCases[] = {
    {"NoPart", 1, false, false, kOne, nullptr,
     {"Race_TeamBg_01.hip", "Race_TeamInsideBg_01.hip", "Race_TeamBgMask.hip", "Race_JoinBg.hip"}},
    {"ChoosingAbilities", 1, false, true, kOne, nullptr, All({kPerson, kFrame, kAbility, kMemberRanks, kSelectFrame})},
    // The leader's bonus plate, and a recommended member's bouncing mark (first picture
    // early in the bounce) over the row and on the ability it is recommended for.
    {"ChoosingTheRecommendedLeader", 1, false, true, kOne,
     [](Panel& p) {
         p.cursor = 0;
         p.choice.marks[0][0] = 1;
     },
     All({kPerson, kFrame, kAbility, kLeaderRanks, kSelectFrame,
          {"Race_AbilityBg_Bonus.hip", "Race_RecommendIcon_01.hip"}})},
    {"ChoosingSkills", 1, false, true, kOne, [](Panel& p) { p.view = 0; },
     All({kPerson, kFrame, kSkills, kSelectFrame, {"Race_DetailIcon.hip"}})},
    // An all-events series shows every member's fatigue; late in the bounce the mark's
    // second picture.
    {"ChoosingInAnAllEventsSeries", 1, false, true, kAll,
     [](Panel& p) {
         p.choice.marks[0][3] = 1;
         p.bounce = 30;
     },
     All({kPerson, kFrame, kAbility, kMemberRanks, kSelectFrame,
          {"Race_StatusIcon_00.hip", "Race_StatusIcon_01.hip", "Race_StatusIcon_02.hip", "Race_StatusIcon_03.hip",
           "Race_RecommendIcon_00.hip"}})},
    {"ChoosingWithTheFrameHidden", 1, false, true, kOne, [](Panel& p) { p.frameVisible = 0; },
     All({kPerson, kFrame, kAbility, kMemberRanks})},
    // Three skills: the second selected, the others plain, the list's shade and cursor.
    {"SkillList", 2, false, true, kOne,
     [](Panel& p) {
         p.view = 0;
         p.state = Panel::kSkillList;
         p.skillCursor = 1;
     },
     All({kPerson, kFrame, kDodgeSkills,
          {"Race_SkillBg_01.hip", "Race_BackIcon.hip", "Race_TeamBgShadow_01.hip", "Common_SelectFrame_Mini_02.hip"}})},
    // The eating race's two skills with their label plates.
    {"EatingRaceSkills", 4, false, true, kOne, [](Panel& p) { p.view = 0; },
     All({kPerson, kFrame, kSelectFrame,
          {"Race_StatusBg_00.hip", "Race_StatusBg_01.hip", "Race_SkillBg_00.hip", "ServerSkill_PowerDash.hip",
           "EaterSkill_MiracleMagic.hip", "Race_DetailIcon.hip", "Race_Server_00.hip"}})},
    {"SkillDetailOfOne", 1, false, true, kOne, [](Panel& p) { p.state = Panel::kSkillDetail; },
     All({kPerson, {"Race_TabBg.hip", "Race_SkillDetailBg_01.hip", "Race_SkillBg_00.hip", "RunSkill_SpeedRob.hip",
                    "Race_GuideBg.hip", "Race_BackIcon.hip"}})},
    // Two skills or more page with arrows; the page shows the skill under the cursor.
    {"SkillDetailOfThree", 2, false, true, kOne,
     [](Panel& p) {
         p.state = Panel::kSkillDetail;
         p.skillCursor = 2;
     },
     All({kPerson, {"Race_TabBg.hip", "Race_SkillDetailBg_01.hip", "Race_SkillBg_00.hip", "Exshot_LaserBeam.hip",
                    "Race_GuideBg.hip", "Race_BackIcon.hip", "Common_Arrow_00.hip"}})},
    {"EatingRaceServer", 4, false, true, kOne, nullptr,
     All({kPerson, kFrame, kAbility, kMemberRanks, kSelectFrame, {"Race_Server_00.hip"}})},
    {"EatingRaceEater", 4, false, true, kOne,
     [](Panel& p) {
         p.state = Panel::kChooseEater;
         p.choice.server = 0;
         p.choice.selectable[0] = 0;
     },
     All({kPerson, kFrame, kAbility, kMemberRanks, kSelectFrame, {"Race_Server_00.hip", "Race_Eater_00.hip"}})},
    {"EatingRaceDecided", 4, false, true, kOne,
     [](Panel& p) {
         p.state = Panel::kDecided;
         p.choice.server = 0;
         p.secondPickMade = 1;
     },
     All({kPerson, kDecidedFrame, kAbility, kMemberRanks, {"Race_Server_00.hip", "Race_Eater_00.hip"}})},
    {"OneMemberDecided", 1, false, true, kOne, [](Panel& p) { p.state = Panel::kDecided; },
     All({kPerson, kDecidedFrame, kAbility, kMemberRanks})},
    {"ComputerWaits", 1, true, true, kOne, nullptr, All({kComputer, kFrame, kAbility, kMemberRanks, kSelectFrame})},
    {"ComputerChooses", 1, true, true, kOne, [](Panel& p) { p.state = Panel::kCpuChoose; },
     All({kComputer, kFrame, kAbility, kMemberRanks, kSelectFrame})},
    {"ComputerWalks", 3, true, true, kOne, [](Panel& p) { p.state = Panel::kCpuWalk; },
     All({kComputer, kFrame, kAbility, kMemberRanks, kSelectFrame})},
    {"ComputerDecided", 1, true, true, kOne, [](Panel& p) { p.state = Panel::kDecided; },
     All({kComputer, kDecidedFrame, kAbility, kMemberRanks})},
    {"Idle", 1, false, true, kOne, [](Panel& p) { p.state = Panel::kIdle; }, kPerson},
    // Member 2 tires from level 4 to its 2: arrows and effect over it (the second arrow fades
    // in from frame 10), its old level until frame 10 and its new one after; the others'
    // own levels beside it.
    {"FatigueRiseEarly", 1, false, true, kOne,
     [](Panel& p) {
         p.state = Panel::kFatigueRise;
         p.SetSlotAndPreviousAge(2, 4);
         p.replayValues[0] = 2;
     },
     All({kPerson, kFrame, kAbility, kMemberRanks,
          {"Race_Down_00.hip", "Race_DownEffect_00.hip", "Race_DownFrame.hip", "Race_StatusIcon_00.hip",
           "Race_StatusIcon_01.hip", "Race_StatusIcon_03.hip", "Race_StatusIcon_04.hip"}})},
    {"FatigueRiseLate", 1, false, true, kOne,
     [](Panel& p) {
         p.state = Panel::kFatigueRise;
         p.SetSlotAndPreviousAge(2, 4);
         p.replayValues[0] = 12;
     },
     All({kPerson, kFrame, kAbility, kMemberRanks,
          {"Race_Down_00.hip", "Race_Down_01.hip", "Race_DownEffect_00.hip", "Race_DownFrame.hip",
           "Race_StatusIcon_00.hip", "Race_StatusIcon_01.hip", "Race_StatusIcon_02.hip", "Race_StatusIcon_03.hip"}})},
    // Member 3 rests from level 4 to its 3: its old level shows under the new one fading in
    // over the first ten frames, the second arrow from frame 10; the others keep theirs
    // (member 4 and the leader at 0).
    {"FatigueFallEarly", 1, false, true, kOne,
     [](Panel& p) {
         p.state = Panel::kFatigueFall;
         p.MarkMemberSlot(3);
         p.replayValues[1] = 5;
     },
     All({kPerson, kFrame, kAbility, kMemberRanks,
          {"Race_Up_00.hip", "Race_UpEffect_00.hip", "Race_UpEffect_01.hip", "Race_UpEffect_03.hip", "Race_UpFrame.hip",
           "Race_StatusIcon_00.hip", "Race_StatusIcon_01.hip", "Race_StatusIcon_02.hip", "Race_StatusIcon_03.hip",
           "Race_StatusIcon_04.hip"}})},
    {"FatigueFallLate", 1, false, true, kOne,
     [](Panel& p) {
         p.state = Panel::kFatigueFall;
         p.MarkMemberSlot(3);
         p.replayValues[1] = 15;
     },
     All({kPerson, kFrame, kAbility, kMemberRanks,
          {"Race_Up_00.hip", "Race_Up_01.hip", "Race_UpEffect_00.hip", "Race_UpEffect_01.hip", "Race_UpEffect_03.hip",
           "Race_UpFrame.hip", "Race_StatusIcon_00.hip", "Race_StatusIcon_01.hip", "Race_StatusIcon_02.hip",
           "Race_StatusIcon_03.hip"}})},
};

INSTANTIATE_TEST_SUITE_P(States, CharSelectPanelDraw, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// An image that is the second picture of its list draws that picture, in a sliced plate
// (the frame) and a scaled picture (the leader's mark) alike.
TEST_F(CharSelectPanelDraw, AnImageDrawsItsOwnPictureOfItsList)
{
    for (int32_t j = 0; j < GameState::kMemberSlots; ++j)
        GetGameState()->GetTeamMember(1, j)->SetTeamRecord(j + 1, j == 0, 0, true, false, false, 0);
    GetGameState()->eventRules[0].gameTypes[0] = 1;
    const int32_t sheet = test_support::AddMemoryImageList(16, 16, false, 2);
    ASSERT_GE(sheet, 0);
    for (const char* name : {"Race_TeamBg_01.hip", "Race_LEADER_S_01.hip"})
        GAME_CETCManager::GetInstance().RegistTexture(name, sheet, 1, -1, 0);
    CharSelectChoice table;
    Panel panel;
    panel.Initialize(1, nullptr, &table);
    fltest::TakeCommands();
    panel.Draw(20.0f, 300.0f, 0.5f, 140);
    EXPECT_EQ(fltest::PicturesOf(fltest::TakeCommands(), sheet), (std::vector<uint32_t>{1, 1}));
}

} // namespace
