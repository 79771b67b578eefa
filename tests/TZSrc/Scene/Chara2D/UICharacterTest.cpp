/*
 * Plays small made-up action documents on the UI character and reads the result from its drawer. A
 * cell name is joined to the character's code from the table and looked up in a texture list, so
 * the list number on the drawer tells which code and which list were used. The tests follow an
 * action from PlayAction through Update to the drawer, including a second action source, hidden
 * frames and changes between actions. The costume variant also swaps code and list together. The
 * character table is shared by the process, so the fixture saves its rows and puts them back.
 */
#include "TZSrc/Scene/Draw/DrawTestSupport.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "TZSrc/Scene/Draw/UISpriteDrawer.h"

namespace {

using namespace Scene::Common::Object::Character;
using chara_test::Document;
using chara_test::Entry;
using chara_test::json;
using drawtest::Register;

json Nop(int frames) { return {{"Action", "Nop"}, {"Frame", frames}}; }
// The image is the part of the name behind the character's code: "stand" on the row with code "aa"
// is looked up as "aastand".
json Cell(const std::string& image, int frames) { return {{"Action", "CellBegin"}, {"Image", image}, {"Frame", frames}}; }
// This step has no frame count, so an action made of it alone takes no time. The loop test depends
// on that.
json Change(const std::string& next) { return {{"Action", "ActionChange"}, {"NextAction", next}}; }

// Rows 0, 1 and 3 of the character table get the codes "aa", "bb" and "cc"; row 2 none.
class UICharacterTest : public chara_test::CharacterDataTest {
protected:
    void SetUp() override
    {
        CharacterDataTest::SetUp();
        for (int i = 0; i < 4; ++i)
            saved_[i] = GetCharaDataTable()->records[i];
        const char* codes[4] = {"aa", "bb", "", "cc"};
        for (int i = 0; i < 4; ++i) {
            std::memset(GetCharaDataTable()->records[i].code, 0, 32);
            std::strcpy(GetCharaDataTable()->records[i].code, codes[i]);
        }
        // The handles are plain numbers chosen to be told apart: 21 to 23 belong to list A, 31 and
        // 32 to list B. List B has no "ccstand", which the costume test needs.
        Register(listA_, "aastand", 21);
        Register(listA_, "bbstand", 22);
        Register(listA_, "ccstand", 23);
        listA_.Finalize();
        Register(listB_, "bbstand", 31);
        Register(listB_, "aastand", 32);
        listB_.Finalize();
    }
    void TearDown() override
    {
        for (int i = 0; i < 4; ++i)
            GetCharaDataTable()->records[i] = saved_[i];
        CharacterDataTest::TearDown();
    }
    // The text moves into the fixture, which outlives the managers declared inside the tests.
    void Load(gameCharacterActionManager& m, const json& entries)
    {
        texts_.push_back(Document(entries));
        m.Load(texts_.back().c_str(), nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m.IsLoaded());
    }

    CharaRecord saved_[4]{};
    std::vector<std::string> texts_;
    TextureHandleList listA_, listB_;
};

TEST_F(UICharacterTest, ASecondSourceAnswersWhatTheFirstLacks)
{
    gameCharacterActionManager own, common;
    Load(own, json::array({Entry("idle", json::array({Cell("stand", 3)}))}));
    Load(common, json::array({Entry("wave", json::array({Cell("stand", 3)}))}));
    UICharacter c;
    c.Setup(0, &listA_, &own);
    c.PlayAction("wave");
    // An action that no source knows stops the player instead of leaving an earlier action
    // running.
    EXPECT_EQ(c.GetPlayer().GetCurrent(), nullptr) << "no second source: stopped";
    c.SetSecondManager(&common);
    c.PlayAction("wave");
    ASSERT_NE(c.GetPlayer().GetCurrent(), nullptr);
    c.Update();
    EXPECT_EQ(c.GetDrawer()->GetTextureList(), 21);
    EXPECT_TRUE(c.IsVisible());
}

TEST_F(UICharacterTest, IsVisibleIsFalseFromANopUntilTheNextCell)
{
    gameCharacterActionManager own;
    // The first cell has 0 frames, so the first Update already passes it and reaches the Nop. The
    // Nop's two frames cover the first and second Update, and the third shows the next cell.
    Load(own, json::array({Entry("blink", json::array({Cell("stand", 0), Nop(2), Cell("stand", 5)}))}));
    UICharacter c;
    EXPECT_FALSE(c.IsVisible()) << "no drawer yet";
    c.Setup(0, &listA_, &own);
    c.PlayAction("blink");
    c.Update();   // the cell shows and ends at once; the Nop hides
    EXPECT_FALSE(c.IsVisible());
    c.Update();
    EXPECT_FALSE(c.IsVisible());
    c.Update();   // the Nop ends, the next cell shows
    EXPECT_TRUE(c.IsVisible());
}

TEST_F(UICharacterTest, ActionChangesKeepTheLoopBitThatPlayActionClears)
{
    report_test::ReportSandbox sandbox;
    gameCharacterActionManager own;
    // Neither step of "start" has a frame count, so a single Update sets the loop bit and moves on
    // to "held". The same action is then started with PlayAction, so only the way of entering it
    // differs.
    Load(own, json::array({Entry("start", json::array({{{"Action", "EnableAttribute"}, {"Attribute", "AnimLoop"}},
                                                       Change("held")})),
                           Entry("held", json::array({Nop(1)})),
                           Entry("ping", json::array({Change("pong")})), Entry("pong", json::array({Change("ping")}))}));
    UICharacter c;
    c.Setup(0, &listA_, &own);
    c.PlayAction("start");
    c.Update();
    EXPECT_EQ(c.GetAttributes() & kAttributeAnimLoop, kAttributeAnimLoop) << "reached through ActionChange";
    c.PlayAction("held");
    EXPECT_EQ(c.GetAttributes() & kAttributeAnimLoop, 0u) << "PlayAction clears it";

    // Each of the two actions changes straight into the other, so an Update that followed changes
    // without a limit would not return.
    c.PlayAction("ping");
    for (int i = 0; i < 3; ++i)
        c.Update();   // returns: that is the test
    const std::string log = sandbox.Log();
    // Three updates meet the endless chain, but the report holds one line: it is written once, not
    // every frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(UICharacterTest, CostumesSwitchListsAndCodes)
{
    gameCharacterActionManager own;
    Load(own, json::array({Entry("idle", json::array({Cell("stand", 9)}))}));
    UICharacterTextureSet set;
    set.lists[0] = &listA_;   // costume of character 0
    set.lists[1] = &listB_;   // costume of character 1
    UICharacterCosplayable c;
    c.Setup(0, set, &own);
    c.PlayAction("idle");
    c.Update();
    EXPECT_EQ(c.GetDrawer()->GetTextureList(), 21) << "aastand in list A";

    c.SetCostume(1);
    EXPECT_EQ(c.GetDrawer()->GetTextureList(), 31) << "re-shown at once: bbstand in list B";
    // The character id changes to 3 although the set holds no list for it. List and shown cell
    // stay, so the next action joins code "cc" to list B and finds nothing.
    c.SetCostume(3);
    EXPECT_EQ(c.GetDrawer()->GetTextureList(), 31) << "id 3 is no costume: looks kept";
    EXPECT_EQ(c.GetCharacterId(), 3);
    c.PlayAction("idle");
    c.Update();
    EXPECT_EQ(c.GetDrawer()->GetTextureList(), 0) << "ccstand asked of list B, which lacks it";
    c.SetCostume(2);
    c.SetCell("stand");
    // The two failures stay apart: 0 is a name the list lacks, -1 a character without a code.
    EXPECT_EQ(c.GetDrawer()->GetTextureList(), -1) << "row 2 has no code";
}

} // namespace
