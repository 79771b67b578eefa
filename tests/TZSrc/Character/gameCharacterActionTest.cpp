// The character's action walk: set-up into action 0, action changes with their
// conditions, loops, the return action, the dodgeball substitution, and walks that would
// never wait.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "CharacterTestSupport.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "support/TestFolders.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

// Nop is the command that makes a walk wait. Change and Enable take no frames, so a walk runs
// through them within the same step until it reaches a Nop.
json Nop(int frames) { return {{"Action", "Nop"}, {"Frame", frames}}; }
json Change(const char* next) { return {{"Action", "ActionChange"}, {"NextAction", next}}; }
json Enable(const char* attribute) { return {{"Action", "EnableAttribute"}, {"Attribute", attribute}}; }
// An action that waits long, by number.
json Waiting(int32_t number) { return Entry(GetActionName(number), json::array({Nop(50)})); }

// Holds one character built from a document that each test writes for itself. The shared game
// state's player entries are saved and restored around every test, since set-up reads them and
// some tests change them.
class CharacterActionTest : public chara_test::CharacterDataTest {
protected:
    void SetUp() override
    {
        chara_test::CharacterDataTest::SetUp();
        GameState* state = GetGameState();
        // All entries are saved before the first is overwritten. Afterwards the players are alike
        // except player 0, whose second value is 1.
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            saved_[i] = state->matchPlayers[i];
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            state->matchPlayers[i] = GameMatchPlayer{0, i == 0 ? 1 : 0};
        // The fatal report test looks for this code in the logged message.
        std::strcpy(record_.code, "amber");
    }
    // Undoes SetUp in reverse order: the player entries go back first, then the base fixture
    // cleans up.
    void TearDown() override
    {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            GetGameState()->matchPlayers[i] = saved_[i];
        chara_test::CharacterDataTest::TearDown();
    }
    void Make(const json& entries)
    {
        // The text is kept in a member because the documents structure holds only a pointer into
        // it, and the character lives on after this function returns.
        text_ = Document(entries);
        MatchCharacterDocuments documents;
        documents.character = text_.c_str();
        ASSERT_TRUE(character_.Initialise(&record_, 0, documents, nullptr, 0, 0));
    }
    // Usable only after a successful Make, as GetWork gives null for a character that isn't set
    // up.
    CharacterWork& Work() { return *character_.GetWork(); }

    gameCharacter character_;
    CharaRecord record_{};
    std::string text_;
    GameMatchPlayer saved_[GameState::kPlayerCount];
};

TEST_F(CharacterActionTest, SetUpStandsInActionZeroOnItsFirstWait)
{
    Make(json::array({Entry("100", json::array({Enable("Air"), Nop(3), Nop(2)}))}));
    EXPECT_EQ(Work().action, 0);
    // Frame 0 is the Enable, which doesn't wait, so set-up already stands on frame 1, the Nop of
    // three frames.
    EXPECT_EQ(Work().animFrame, 1);
    EXPECT_NE(Work().status & kStatusAirborne, 0u);
    EXPECT_NE(Work().status & kStatusModeMark, 0u);  // Run
    // Three updates use up the Nop(3): the character moves to frame 2, and the action timer has
    // counted all three.
    for (int i = 0; i < 3; ++i)
        character_.Update();
    EXPECT_EQ(Work().animFrame, 2);
    EXPECT_EQ(Work().actionTimer, 3);
}

TEST_F(CharacterActionTest, AnActionWithoutLoopBitReturnsToTheStand)
{
    Make(json::array({Entry("100", json::array({Nop(50)})), Entry("101", json::array({Nop(1)}))}));
    character_.SetAction(1);
    EXPECT_EQ(Work().action, 1);
    // One update ends the Nop(1). There is no further frame and no loop bit, so the action gives
    // way to action 0.
    character_.Update();
    EXPECT_EQ(Work().action, 0);
    EXPECT_EQ(Work().previousAction, 1);
}

TEST_F(CharacterActionTest, LoopBitRestartsAtFrameZero)
{
    Make(json::array({Entry("100", json::array({Nop(50)})),
                      Entry("101", json::array({Enable("AnimLoop"), Nop(1), Nop(1)}))}));
    character_.SetAction(1);
    ASSERT_NE(Work().status & kStatusLoopAction, 0u);
    // The frames are 0 Enable, 1 Nop, 2 Nop. The first update moves from 1 to 2; the second runs
    // past the end, goes back to 0 and on to 1.
    character_.Update();
    character_.Update();
    EXPECT_EQ(Work().action, 1);
    EXPECT_EQ(Work().animFrame, 1);  // back at frame 0, which runs on to the first wait
}

TEST_F(CharacterActionTest, AFailingConditionalChangeIsSteppedOver)
{
    json failing = Change("102");
    // The change applies only while the character is airborne, which it isn't at first, so the
    // walk passes on to the Nop in frame 1.
    failing["Condition"] = "Air";
    Make(json::array({Entry("100", json::array({Nop(50)})), Entry("101", json::array({failing, Nop(4)})),
                      Entry("102", json::array({Nop(4)}))}));
    character_.SetAction(1);
    EXPECT_EQ(Work().action, 1);
    EXPECT_EQ(Work().animFrame, 1);
    // With the airborne bit set by hand, the same action now takes its change and ends in action 2
    // within the one SetAction call.
    Work().status |= kStatusAirborne;
    character_.SetAction(1);
    EXPECT_EQ(Work().action, 2);
}

TEST_F(CharacterActionTest, KeepActionResolvesToTheReturnAction)
{
    // Each expected result has an entry that waits, so the character is still in that action when
    // it is checked. Action 40 has none.
    Make(json::array({Waiting(0), Waiting(2), Waiting(113), Waiting(116)}));
    const struct {
        // In the first two cases the stored return action 40 is replaced, by 113 for the airborne
        // holder in basketball and by 2 in the run. In the third, 116 is kept as it stands.
        int32_t gameType;
        uint32_t status;
        uint16_t returnAction;
        uint16_t expected;
    } cases[] = {
        {kGameTypeBasket, kStatusAirborne | kStatusHolding, 40, 113},
        {kGameTypeRun, 0, 40, 2},
        {kGameTypeRun, 0, 116, 116},
    };
    for (const auto& c : cases) {
        gameType.Set(c.gameType);
        // The status is assigned whole, not combined, so bits from the case before can't decide
        // this one.
        Work().status = c.status;
        Work().returnAction = c.returnAction;
        character_.SetAction(kActionKeep);
        EXPECT_EQ(Work().action, c.expected) << "case " << c.expected;
    }
}

TEST_F(CharacterActionTest, DodgeballSwapsTheStandWhileHolding)
{
    Make(json::array({Waiting(0), Waiting(1), Waiting(2), Waiting(183)}));
    gameType.Set(kGameTypeRedorore);
    Work().status |= kStatusHolding;
    // The swap works both ways: asking for 1 while holding gives 183, and asking for 183 with
    // empty hands gives 1.
    character_.SetAction(1);
    EXPECT_EQ(Work().action, 183);
    Work().status &= ~kStatusHolding;
    character_.SetAction(183);
    EXPECT_EQ(Work().action, 1);
    // The action being left matters too. Coming from 49, a request for 2 ends in 0, although 2 has
    // an entry of its own.
    Work().action = 49;
    character_.SetAction(2);
    EXPECT_EQ(Work().action, 0);
}

TEST_F(CharacterActionTest, WalksThatNeverWaitStopWithinTheBound)
{
    // None of these reaches a wait: 101 and 102 change into each other for ever, the loop restarts
    // without a Nop, and the stand has no frames at all.
    const struct {
        const char* name;
        json entries;
    } cases[] = {
        {"a change cycle", json::array({Entry("100", json::array({Nop(9)})), Entry("101", json::array({Change("102")})),
                                        Entry("102", json::array({Change("101")}))})},
        {"a loop without waits",
         json::array({Entry("100", json::array({Nop(9)})), Entry("101", json::array({Enable("AnimLoop")}))})},
        {"a frameless stand", json::array({Entry("100", json::array()), Entry("101", json::array({Nop(9)}))})},
    };
    for (const auto& c : cases) {
        // A new character for each case, so that the overrun mark of one case can't satisfy the
        // next.
        gameCharacter character;
        const std::string text = Document(c.entries);
        MatchCharacterDocuments documents;
        documents.character = text.c_str();
        ASSERT_TRUE(character.Initialise(&record_, 0, documents, nullptr, 0, 0)) << c.name;
        // The first two cases overrun on entering action 1. The third has a sound action 1 and
        // needs the stand, which is walked at set-up and again by SetAction(0).
        character.SetAction(1);
        character.Update();
        character.SetAction(0);
        // A depth of zero shows that every walk was left completely, so the bound is fully
        // available to the next one.
        EXPECT_EQ(character.GetLogic()->walkDepth, 0) << c.name;
        EXPECT_EQ(character.GetLogic()->walkOverrunLogged, 1) << c.name;
    }
}

TEST_F(CharacterActionTest, AnActionWithoutAnEntryRunsNothingAndOnlyALoopKeepsIt)
{
    // The stand's loop bit stays set into the action that has no entry: nothing may spin there.
    Make(json::array({Entry("100", json::array({Enable("AnimLoop"), Nop(50)}))}));
    ASSERT_NE(Work().status & kStatusLoopAction, 0u);
    character_.SetAction(kActionKnockedOut);
    EXPECT_EQ(Work().action, kActionKnockedOut);
    // With the loop bit still set, an update keeps the action although it has no frames to run.
    // The overrun mark staying at 0 shows that it isn't held by a walk running into its bound.
    character_.Update();
    EXPECT_EQ(Work().action, kActionKnockedOut);
    EXPECT_EQ(character_.GetLogic()->walkOverrunLogged, 0);
    // Without the loop bit the action waits for its next step, which ends it.
    Work().status &= ~kStatusLoopAction;
    // Entering the action doesn't end it even without the loop bit; only the update that follows
    // returns the character to the stand.
    character_.SetAction(kActionKnockedOut);
    EXPECT_EQ(Work().action, kActionKnockedOut);
    character_.Update();
    EXPECT_EQ(Work().action, kActionStand);
    EXPECT_EQ(character_.GetLogic()->walkOverrunLogged, 0);
}

TEST_F(CharacterActionTest, TwoSetActionsLeaveTheSecond)
{
    Make(json::array({Entry("100", json::array({Nop(50)})), Entry("101", json::array({Nop(50)})),
                      Entry("102", json::array({Nop(50)}))}));
    character_.SetAction(1);
    character_.SetAction(2);
    EXPECT_EQ(Work().action, 2);
    // The previous action is 1, not 0, so the first call took effect at once and wasn't merely
    // replaced by the second.
    EXPECT_EQ(Work().previousAction, 1);
}

TEST_F(CharacterActionTest, SetUpFillsPoolsLanesAndOrdinals)
{
    GameState* state = GetGameState();
    // With players 1 and 3 out, player 2 is the second runner after player 0. That is lane 1
    // counted from zero, and hence entry ordinal 2.
    state->matchPlayers[1].notTakingPart = 1;
    state->matchPlayers[3].notTakingPart = 1;
    const std::string text = Document(json::array({Entry("100", json::array({Nop(5)}))}));
    MatchCharacterDocuments documents;
    documents.character = text.c_str();
    gameCharacter second;
    ASSERT_TRUE(second.Initialise(&record_, 2, documents, nullptr, 1, 0));
    CharacterWork& work = *second.GetWork();
    EXPECT_EQ(work.secondOrdinal, 1);
    EXPECT_EQ(work.entryOrdinal, 2);  // lane 1 of two runners, plus one
    EXPECT_EQ(work.controlFlags & 1, 1);
    EXPECT_EQ(work.guts, second.GetData()->GetMaxGuts());
    // The pool is the parameter times 1000 plus a base of 30000, so a stamina parameter of 10
    // would give 40000.
    EXPECT_EQ(work.stamina, static_cast<int32_t>(second.GetData()->GetParams()->stamina) * 1000 + 30000);
    EXPECT_EQ(work.tintColour, 0xffffffffu);
    EXPECT_EQ(work.previousPlacing, 255);
}

// Documents that do not hold together: the match refuses the character as it refuses a
// missing file (a fatal report naming the document ends the run); the character is not set
// up, so nothing in the frames before the end meets one without data.
TEST_F(CharacterActionTest, BadActionDataIsAFatalReportNamingTheDocumentAndLeavesNoCharacter)
{
    // The report goes to assert.txt in the working folder. A private one keeps this expected
    // failure out of any other log and leaves a single file to read back.
    test_support::PrivateWorkingFolder folder;
    // Clears earlier reports, so that the fatal one found below can only come from this set-up.
    QX_ResetReportLogForTests();
    // The text is valid JSON, but the action name is a number where a string is needed, so loading
    // fails on the content and not on the syntax.
    const std::string text = "{\"AnimList\": [ {\"ActionName\": 5} ]}";
    MatchCharacterDocuments documents;
    documents.character = text.c_str();
    gameCharacter broken;
    EXPECT_FALSE(broken.Initialise(&record_, 0, documents, nullptr, 0, 0));
    EXPECT_FALSE(broken.IsInitialised());
    EXPECT_EQ(broken.GetWork(), nullptr);
    EXPECT_TRUE(QX_HadFatalReport());
    std::ifstream in(folder.Path() / "assert.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("The match cannot load the character of player 0 (amber): char/char_"), std::string::npos)
        << log;
    // The message is checked in two pieces, leaving out the character code between "char/char_"
    // and "_anim.json".
    EXPECT_NE(log.find("_anim.json: "), std::string::npos) << log;
    // Both calls must do nothing on a character without work data, since frames may still run
    // before the match ends.
    broken.Update();
    broken.SetAction(1);
    // Forgets the fatal report made on purpose, so that later tests don't see it.
    QX_ResetReportLogForTests();
}

}  // namespace
