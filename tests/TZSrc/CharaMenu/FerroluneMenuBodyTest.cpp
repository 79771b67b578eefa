// The character menu's scene body on a recording canvas: a team-button object draws the
// team button of its variable word and no other (nothing for a word that is no team), a top
// button likewise, the class opcode runs an empty command and other opcodes none, and an
// object of the scout light's kind keeps its own position and alpha while no scout light
// runs.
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

TEST_F(FerroluneMenuBodyTest, TheScoutLightsObjectKeepsItsOwnValues)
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
}

} // namespace
