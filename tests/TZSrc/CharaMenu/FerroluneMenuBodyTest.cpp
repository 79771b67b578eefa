// The character menu's scene body on a recording canvas: a team-button object draws the
// team button of its variable word and no other (nothing for a word that is no team), a top
// button likewise, the list, panel and popup kinds draw their widgets, the class opcode runs
// an empty command and other opcodes none, and an object of the scout light's kind keeps its
// own position and alpha while the scout result popup does not open, and follows its opening.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuControllerTestSupport.h"
#include "TZSrc/Scene/FerroluneMenu/FerroluneMenu_CBase.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace {

using namespace charamenu_test;

class FerroluneMenuBodyTest : public MenuFixture {
protected:
    FerroluneMenuBodyTest()
    {
        GetCharaMenuController().SetHost(&host);
        GetCharaMenuController().BuildScreen();
    }
    ~FerroluneMenuBodyTest() override
    {
        GetCharaMenuController().ReleaseScreen();
        GetCharaMenuController().SetHost(nullptr);
    }
    void Draw(int32_t kind, int32_t variable)
    {
        object.Reset();
        object.stateWord = kind;
        object.variable = variable;
        canvas.Clear();
        body.current = &object;
        body.DrawObject();
        body.current = nullptr;
    }
    std::vector<std::string> TitlesDrawn(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const Drawn& d : canvas.drawn)
            if (d.kind == "text" && d.name.rfind(prefix, 0) == 0)
                out.push_back(d.name);
        return out;
    }

    RecordingCanvas canvas;
    FerroluneMenu_CBase body;
    GAME_CETCObjParam object;
};

TEST_F(FerroluneMenuBodyTest, AButtonObjectDrawsTheButtonOfItsVariableWordOnly)
{
    Draw(FerroluneMenu_CBase::kDrawTeamButton, 3);
    EXPECT_EQ(TitlesDrawn("KIV_TeamButton"), (std::vector<std::string>{"KIV_TeamButton3"}));
    // Placed about the screen's centre: the button's anchor at the object.
    const Drawn plate = canvas.One("slice", "Common_BattleButton_00.hip");
    EXPECT_NEAR(plate.x, (960.0f - 253.0f) * kK, 1e-3f);
    EXPECT_NEAR(plate.y, (540.0f - 64.0f) * kK, 1e-3f);
    for (int32_t word : {-1, 5, 127}) {
        Draw(FerroluneMenu_CBase::kDrawTeamButton, word);
        EXPECT_TRUE(canvas.drawn.empty()) << word;
    }
    Draw(FerroluneMenu_CBase::kDrawTopButton, 1);
    EXPECT_EQ(TitlesDrawn("KIV_TopMenuButton"), (std::vector<std::string>{"KIV_TopMenuButton1"}));
    Draw(FerroluneMenu_CBase::kDrawTopButton, 2);
    EXPECT_TRUE(canvas.drawn.empty());
}

TEST_F(FerroluneMenuBodyTest, TheListPanelAndPopupKindsDrawTheirWidgets)
{
    struct Case {
        int32_t kind;
        const char* drawn;
    };
    const Case cases[] = {
        {FerroluneMenu_CBase::kDrawSelectList, "Common_ListHeaderBg_00.hip"},
        {FerroluneMenu_CBase::kDrawComparePanel, "Customize_SkillBg_00.hip"},
        {FerroluneMenu_CBase::kDrawScoutList, "Common_ListHeaderBg_00.hip"},
        {FerroluneMenu_CBase::kDrawDetailPanel, "Customize_ProfileBg.hip"},
        {FerroluneMenu_CBase::kDrawSkillDetailPopup, "Common_PopBg1.hip"},
        {FerroluneMenu_CBase::kDrawScoutResultPopup, "Common_PopBg_00.hip"},
    };
    for (const Case& c : cases) {
        Draw(c.kind, 0);
        bool found = false;
        for (const Drawn& d : canvas.drawn)
            found = found || d.name == c.drawn;
        EXPECT_TRUE(found) << c.kind << ": " << c.drawn;
    }
    // The popups stand in front of their object: the skill detail 0.3, the result 0.2.
    Draw(FerroluneMenu_CBase::kDrawSkillDetailPopup, 0);
    EXPECT_NEAR(canvas.One("slice", "Common_PopBg1.hip").style.depth, object.GetDepth() - 0.3f, 1e-5);
    Draw(FerroluneMenu_CBase::kDrawScoutResultPopup, 0);
    EXPECT_NEAR(canvas.One("slice", "Common_PopBg_00.hip").style.depth, object.GetDepth() - 0.2f, 1e-5);
}

TEST_F(FerroluneMenuBodyTest, TheClassOpcodeIsAnEmptyCommandAndOtherOpcodesNone)
{
    const int32_t operands[8] = {};
    body.current = &object;
    EXPECT_EQ(body.ExecCommand(10293, operands), 1);
    EXPECT_EQ(body.ExecCommand(10294, operands), 0);
    EXPECT_EQ(body.ExecCommand(5000, operands), 0);
    EXPECT_EQ(body.ExecCommand(-1, operands), 0);
    body.current = nullptr;
}

TEST_F(FerroluneMenuBodyTest, TheScoutLightsObjectKeepsItsOwnValuesUntilTheResultPopupOpens)
{
    object.Reset();
    object.stateWord = 200;
    object.position[0] = 12.0f;
    object.position[1] = 34.0f;
    object.alpha = 0.25f;
    body.current = &object;
    body.DrawObject();
    body.current = nullptr;
    EXPECT_FLOAT_EQ(object.position[1], 34.0f);
    EXPECT_FLOAT_EQ(object.alpha, 0.25f);
    EXPECT_TRUE(canvas.drawn.empty()) << "no widget of the menu draws for it";

    // While the result popup opens the light fades in with it.
    game_FerroluneMenuScoutResultPopup& popup = GetCharaMenuController().GetScoutResultPopup();
    popup.Open();
    popup.Update();
    popup.Update();
    ASSERT_TRUE(popup.anim.IsOpening());
    body.current = &object;
    body.DrawObject();
    body.current = nullptr;
    EXPECT_FLOAT_EQ(object.position[1], popup.anim.slide);
    EXPECT_NEAR(object.alpha, float(popup.anim.openAlpha) / 255.0f, 1e-6);
    EXPECT_LT(object.alpha, 1.0f);
}

} // namespace
