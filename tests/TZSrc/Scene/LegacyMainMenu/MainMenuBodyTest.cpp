// The older main menu's scene body: which opcodes it answers, and the class commands that
// change the current object (entry names, area pictures, a child with copied words).
#include <gtest/gtest.h>

#include <cstring>

#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LegacyMainMenu/MainMenu_CBase.h"

namespace {

TEST(MainMenuBody, AnswersItsClassOpcodesAndNoOthers)
{
    MainMenu_CBase& body = GetMainMenuBody();
    body.current = nullptr;
    const int32_t none[7] = {};
    for (int32_t opcode : {293, 10294, 10295, 10296, 10297, 10298, 10299, 10300})
        EXPECT_EQ(body.ExecCommand(opcode, none), 1) << opcode;
    for (int32_t opcode : {294, 10293, 10301})
        EXPECT_EQ(body.ExecCommand(opcode, none), 0) << opcode;
}

TEST(MainMenuBody, EntryNamesAndAreaPicturesOutsideTheirRangesChangeNothing)
{
    MainMenu_CBase& body = GetMainMenuBody();
    GAME_CETCObjParam o;
    o.Reset();
    std::strcpy(o.textBuffer, "unchanged");
    o.variable = 1;
    body.current = &o;
    const int32_t five[7] = {5};
    body.ExecCommand(10294, five);
    EXPECT_STREQ(o.textBuffer, "unchanged");
    const int32_t byVariable[7] = {-1};
    body.ExecCommand(10294, byVariable);
    EXPECT_STREQ(o.textBuffer, "Run Mode") << "-1 is the variable word";
    const int32_t areaFour[7] = {0, 4};
    o.textures[0].handle = 77;
    o.textures[0].image = 3;
    body.ExecCommand(10300, areaFour);
    EXPECT_EQ(o.textures[0].handle, 77);
    EXPECT_EQ(o.textures[0].image, 3);
    // The layer commands.
    const int32_t none[7] = {};
    body.ExecCommand(293, none);
    EXPECT_EQ(o.renderLayer, 142);
    body.ExecCommand(10296, none);
    EXPECT_EQ(o.renderLayer, 141);
    body.current = nullptr;
}

} // namespace
