// The local match menu's scene body: the opcodes it knows (the common commands, 293 and
// 10294) and refuses, the language offset commands' operand by game language, the legacy
// sprite's operands taken as numbers, and recorded draws of the draw kinds that show or
// hide their object (the edit veil only while editing, the tutorial's object never, the
// event highlight by its item).
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuTestSupport.h"

#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenu_CBase.h"
#include "support/RenderCommands.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

using namespace localmatch_test;

class LocalMatchMenuBodyTest : public LocalMatchMenuTest {
protected:
    void SetUp() override
    {
        LocalMatchMenuTest::SetUp();
        language_ = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        RenderCommandBuffer::GetInstance()->Init(0x80000);
    }
    void TearDown() override
    {
        RenderCommandBuffer::GetInstance()->Init(0);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language_);
        LocalMatchMenuTest::TearDown();
    }
    static LocalMatchMenu_CBase& Body()
    {
        return *static_cast<LocalMatchMenu_CBase*>(GetSceneRegistration(kSceneLocalMatchMenu).body);
    }
    // A plain object of the script to run commands on.
    static GAME_CETCObjParam* MakeObject()
    {
        GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName("Rest", 0, 0);
        o->position[0] = o->position[1] = 0.0f;
        return o;
    }
    // The live object of a script entry (its draw kind and parameter words tell them apart).
    static GAME_CETCObjParam* ObjectOfKind(int32_t kind, int32_t word1 = -1)
    {
        for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
            auto* o = static_cast<GAME_CETCObjParam*>(n);
            if (!o->finished && o->stateWord == kind && (word1 < 0 || o->paramWords[1] == word1))
                return o;
        }
        return nullptr;
    }
    static size_t DrawnCommands(GAME_CETCObjParam* o)
    {
        fltest::TakeCommands();
        Body().current = o;
        Body().DrawObject();
        Body().current = nullptr;
        return fltest::TakeCommands().size();
    }

private:
    int32_t language_ = 0;
};

TEST_F(LocalMatchMenuBodyTest, KnowsTheCommonCommandsAndItsTwoClassCommandsAndNothingElse)
{
    GAME_CETCObjParam* o = MakeObject();
    Body().current = o;
    const int32_t operands[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int32_t opcode : {13, 61, 245, 292, 293, 10294})
        EXPECT_EQ(Body().ExecCommand(opcode, operands), 1) << opcode;
    for (int32_t opcode : {294, 295, 1000, 10293, 10295, 20000, -1})
        EXPECT_EQ(Body().ExecCommand(opcode, operands), 0) << opcode;
    Body().current = nullptr;
}

TEST_F(LocalMatchMenuBodyTest, TheOffsetCommandsTakeTheOperandOfTheGameLanguage)
{
    // Operand order: Japanese, the Latin-script languages, Traditional Chinese, Simplified
    // Chinese, Korean.
    const int32_t operands[7] = {1000, 2000, 3000, 4000, 5000, 0, 0};
    const float expected[9] = {1.0f, 2.0f, 3.0f, 5.0f, 4.0f, 2.0f, 2.0f, 2.0f, 2.0f};
    GAME_CETCObjParam* o = MakeObject();
    Body().current = o;
    for (int32_t language = 0; language < 9; ++language) {
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language);
        o->position[0] = o->position[1] = 0.0f;
        EXPECT_EQ(Body().ExecCommand(293, operands), 1);
        EXPECT_FLOAT_EQ(o->position[0], expected[language]) << language;
        EXPECT_FLOAT_EQ(o->position[1], 0.0f);
        EXPECT_EQ(Body().ExecCommand(10294, operands), 1);
        EXPECT_EQ(Body().ExecCommand(10294, operands), 1);
        EXPECT_FLOAT_EQ(o->position[1], 2.0f * expected[language]) << "offsets add up: " << language;
    }
    // A language value above 8 moves nothing.
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 9);
    o->position[0] = 7.0f;
    EXPECT_EQ(Body().ExecCommand(293, operands), 1);
    EXPECT_FLOAT_EQ(o->position[0], 7.0f);
    const int32_t milli[7] = {1500, 1500, 1500, 1500, 1500, 0, 0};
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 3);
    o->position[0] = 0.0f;
    Body().ExecCommand(293, milli);
    EXPECT_FLOAT_EQ(o->position[0], 1.5f);
    Body().current = nullptr;
}

TEST_F(LocalMatchMenuBodyTest, TheLegacySpritesCommandsTakeTheirOperandsAsNumbers)
{
    GAME_CETCObjParam* o = MakeObject();
    Body().current = o;
    const int32_t sprite[7] = {2, 3, 0, 0, 0, 0, 0};
    Body().ExecCommand(279, sprite);
    EXPECT_FLOAT_EQ(o->legacy.scale[0], 2.0f);
    EXPECT_FLOAT_EQ(o->legacy.scale[1], 3.0f);
    const int32_t scale[7] = {1500, 1, 0, 0, 0, 0, 0};
    Body().ExecCommand(280, scale);
    EXPECT_FLOAT_EQ(o->legacy.scale[0], 1.5f);
    Body().current = nullptr;
}

TEST_F(LocalMatchMenuBodyTest, DrawKindsShowTheirObjectByTheMenusState)
{
    Work().style = W::kStyleCustom;
    Open();
    Step(0);
    GAME_CETCObjParam* veil = ObjectOfKind(LocalMatchMenu_CBase::kDrawEditOnly);
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(DrawnCommands(veil), 0u) << "hidden while no slot is edited";
    Press(kDecide);
    EXPECT_GT(DrawnCommands(veil), 0u) << "shown while editing";
    // The same object as the tutorial's kind draws the tutorial only, never itself.
    veil->stateWord = LocalMatchMenu_CBase::kDrawTutorial;
    EXPECT_EQ(DrawnCommands(veil), 0u);
    veil->stateWord = LocalMatchMenu_CBase::kDrawEditOnly;
    // The empty mark of slot 2 shows; slot 0's (filled) does not.
    GAME_CETCObjParam* mark = nullptr;
    for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
        auto* o = static_cast<GAME_CETCObjParam*>(n);
        if (o->stateWord == LocalMatchMenu_CBase::kDrawSlotPart && o->paramWords[1] == 4) {
            Body().current = o;
            Body().DrawObject();
            EXPECT_EQ((o->flags & GAME_CETCObjParam::kFlagVisible) != 0, Custom().GetGame(o->paramWords[0]) == 0)
                << o->paramWords[0];
            mark = o;
        }
    }
    Body().current = nullptr;
    EXPECT_NE(mark, nullptr);
    fltest::TakeCommands();
}

TEST_F(LocalMatchMenuBodyTest, TheEventHighlightFollowsTheEventItem)
{
    Open();
    for (int32_t item = 0; item < 3; ++item) {
        for (int32_t glow = 0; glow < 3; ++glow) {
            GAME_CETCObjParam* o = ObjectOfKind(LocalMatchMenu_CBase::kDrawEventHighlight, glow);
            ASSERT_NE(o, nullptr);
            DrawnCommands(o);
            EXPECT_FLOAT_EQ(o->alpha, glow == item ? 1.0f : 0.0f) << item << " " << glow;
        }
        Press(kDown);
    }
}

TEST_F(LocalMatchMenuBodyTest, ARuleWithoutATextDrawsAndSaysNothingOfIt)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    using Scene::LocalMatchMenu::UI::game_CustomRuleElement;
    // Run's speed on a key the catalogue has no value text for, and on one it has.
    Scene::Common::UI::ListCursor missing, known;
    missing.SetItems({3});
    known.SetItems({0});
    game_CustomRuleElement withoutValue(&missing, 1, 1), withValue(&known, 1, 1), noRule(&known, 5, 0);
    for (game_CustomRuleElement* row : {&withoutValue, &withValue, &noRule})
        row->Initialize();
    fltest::TakeCommands();
    withValue.Draw(100.0f, 100.0f, 0.5f, 10);
    const size_t both = fltest::TakeCommands().size();
    withoutValue.Draw(100.0f, 100.0f, 0.5f, 10);
    const size_t nameOnly = fltest::TakeCommands().size();
    noRule.Draw(100.0f, 100.0f, 0.5f, 10);
    const size_t neither = fltest::TakeCommands().size();
    EXPECT_LT(nameOnly, both);
    EXPECT_LT(neither, nameOnly);
    // The guide of a type without rules says nothing: the guide character keeps its text.
    Open();
    Work().style = W::kStyleNone;
    ASSERT_STREQ(Guide(), "GC_EventSelect_Idle");
    Custom().RuleSet(0).SayGuide(0);
    Custom().RuleSet(0).SayGuide(5);
    EXPECT_STREQ(Guide(), "GC_EventSelect_Idle");
}

} // namespace
