/*
 * Drives the global game state record through its accessors, rules, result counters, grades,
 * names, CPU picks, backup and clocks. The tests write fields directly and then call a method, so
 * they also pin down how its tables are laid out and which index limits apply. The tests that need
 * status values or selectable characters first load the JSON tables, and the save fixture supplies
 * the fake renderer, legacy layer, key options and network that the last test inspects. The grade
 * cases call static functions only and do without that fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>

#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/GameState/GameTablesFixture.h"
#include "TZSrc/Save/SaveFakes.h"
#include "platform/Clock.h"

namespace {

using save_test::SaveFixture;

class GameStateTest : public SaveFixture {
protected:
    GameState& State() { return *GetGameState(); }
};

TEST_F(GameStateTest, NewRecordDefaults)
{
    // 0xffff means that no scene is requested; the presence test below uses it to see that nothing
    // was triggered.
    EXPECT_EQ(State().nextScene, 0xffff);
    EXPECT_EQ(State().furtherScene, 0xffff);
    EXPECT_EQ(State().sceneId, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(State().GetPlayerPad(i), i);
    // Pads exist for four players only, while GetPlayer accepts six indices, 0 to 5.
    EXPECT_EQ(State().GetPlayerPad(4), -1);
    const GamePlayer* player = State().GetPlayer(2);
    EXPECT_EQ(player->type, 0);
    EXPECT_STREQ(player->name, "   ");
    EXPECT_EQ(player->setupWords[2], 1000);
    EXPECT_EQ(player->setupWords[7], 99);
    EXPECT_EQ(player->ids[32], -1);
    EXPECT_EQ(player->count, 8);
    EXPECT_EQ(player->subA[2], 1);
    EXPECT_EQ(player->subA[22], 30000000);
    EXPECT_EQ(player->subB[4], 1000);
    EXPECT_EQ(State().GetPlayerChara(0)->value100, 100);
    EXPECT_EQ(State().GetPlayerChara(0)->flag, 1);
    // 0, 128, 128 is the unwritten state of an entry; ResultKindsAndCounters relies on the 128 to
    // show that a write was held back.
    for (const auto& entry : State().resultEntries) {
        EXPECT_EQ(entry[0], 0);
        EXPECT_EQ(entry[1], 128);
        EXPECT_EQ(entry[2], 128);
    }
    // Marker -1 means no member name is set. SetMemberName replaces it and ResetPlayers puts it
    // back.
    EXPECT_EQ(State().memberNames[3][4].marker, -1);
}

TEST_F(GameStateTest, IndexLimitsOfTheAccessors)
{
    EXPECT_NE(State().GetPlayer(5), nullptr);
    EXPECT_EQ(State().GetPlayer(6), nullptr);
    EXPECT_EQ(State().GetPlayer(-1), nullptr);
    EXPECT_EQ(State().GetTeamMember(5, 0), nullptr);
    EXPECT_EQ(State().GetTeamMember(0, 5), nullptr);
    EXPECT_EQ(State().GetPlayerChara(5), nullptr);
    EXPECT_EQ(State().GetSecondTeamMember(4, 5), nullptr);
    EXPECT_EQ(State().GetPlayerFlag(5), nullptr);
    // The highest accepted index reaches the first entry of the next table.
    EXPECT_EQ(State().GetPlayerChara(4), State().GetPlayerSecondChara(0));
    // These equalities fix the record's layout: player characters, second characters, team
    // members, second team members, back to back with four players each. A field inserted between
    // them or a different player count breaks them.
    EXPECT_EQ(State().GetPlayerSecondChara(4), State().GetTeamMember(0, 0));
    EXPECT_EQ(State().GetTeamMember(4, 2), State().GetSecondTeamMember(0, 2));
    EXPECT_NE(State().GetSecondTeamMember(4, 4), nullptr);
    EXPECT_EQ(State().GetPlayerCharaId(9), -1);
    // The flat member id counts five members per player: 7 is player 7 / 5 = 1, member 7 % 5 = 2.
    // Four players give ids 0 to 19, so 20 is refused below.
    State().SetTeamMemberId(7, 33);
    EXPECT_EQ(State().GetTeamMember(1, 2)->chara, 33);
    EXPECT_EQ(State().GetTeamMemberId(7), 33);
    EXPECT_EQ(State().GetTeamMemberId(20), -1);
}

TEST_F(GameStateTest, PartnersShareParity)
{
    // In each case here the partner is the lowest other player of the same parity: 0 gets 2, while
    // 4 gets 0 and not 2.
    EXPECT_EQ(State().GetPartnerPlayer(0), State().GetPlayer(2));
    EXPECT_EQ(State().GetPartnerPlayer(3), State().GetPlayer(1));
    EXPECT_EQ(State().GetPartnerPlayer(4), State().GetPlayer(0));
    EXPECT_EQ(State().GetPartnerPlayer(5), State().GetPlayer(1));
    EXPECT_EQ(State().GetPartnerPlayer(6), nullptr);
}

TEST_F(GameStateTest, ReadyTestsAndPresence)
{
    State().GetPlayer(0)->type = GamePlayer::kTypePlaying;
    EXPECT_FALSE(State().AreTwoPlayersPlaying());
    State().GetPlayer(1)->type = GamePlayer::kTypePlaying;
    EXPECT_TRUE(State().AreTwoPlayersPlaying());
    // The flag overrides the player types: both are still playing, yet the answer turns false.
    State().flags |= GameState::kFlagNoTwoPlayerRule;
    EXPECT_FALSE(State().AreTwoPlayersPlaying());
    EXPECT_FALSE(State().IsPlayerPlaying(7));

    // The check looks at the player named by mainPlayer, so presence has to be set on player 1.
    // Only an absent player makes it request scene 1.
    State().mainPlayer = 1;
    State().GetPlayer(1)->presence = 1;
    State().CheckCurrentPlayerPresent();
    EXPECT_EQ(State().nextScene, 0xffff);
    State().GetPlayer(1)->presence = 0;
    State().CheckCurrentPlayerPresent();
    EXPECT_EQ(State().nextScene, 1);
}

TEST_F(GameStateTest, DefaultMatchRules)
{
    State().SetDefaultMatchRules(0, 1);
    // Game type 1 has five rules; the rest of the ten words is filled with -1, so leftovers of an
    // earlier type cannot remain.
    const int32_t expected[10] = {0, 0, 1, 1, 0, -1, -1, -1, -1, -1};
    EXPECT_EQ(std::memcmp(State().eventRules[0].rules[0], expected, sizeof expected), 0);
    State().SetDefaultMatchRules(3, 2);
    // Game type 2 has six rules, so index 5 is its last value and index 6 the first filler.
    EXPECT_EQ(State().eventRules[0].rules[3][5], 0);
    EXPECT_EQ(State().eventRules[0].rules[3][6], -1);
    // An unknown game type clears the whole row to -1 instead of leaving the old rules.
    State().SetDefaultMatchRules(1, 9);
    EXPECT_EQ(State().eventRules[0].rules[1][0], -1);
    State().SetDefaultMatchRules(4, 1);  // ignored
    EXPECT_EQ(GameState::GetDefaultMatchRule(3, 0), 2);
    // Type 4 has five rules, 0 to 4, so index 5 is already past the end, in agreement with
    // GetRuleCount(4) below.
    EXPECT_EQ(GameState::GetDefaultMatchRule(4, 5), -1);
    EXPECT_EQ(GameState::GetRuleCount(2), 6);
    EXPECT_EQ(GameState::GetRuleCount(4), 5);
    EXPECT_EQ(GameState::GetRuleCount(0), 0);
}

TEST_F(GameStateTest, ResultKindsAndCounters)
{
    // Whether a kind is active depends on the game type of the current event, here event 0.
    State().eventRules[0].gameTypes[0] = 2;
    EXPECT_FALSE(State().IsResultKindActive(6));
    EXPECT_TRUE(State().IsResultKindActive(8));
    EXPECT_TRUE(State().IsResultKindActive(3));
    // Counts are stored by member slot, not by character id. Placing 44 in slot 3 is what sends
    // the counts for 44 there: 5 + 2 = 7.
    State().GetTeamMember(1, 3)->chara = 44;
    State().AddResultCount(2, 1, 44, 5);
    State().AddResultCount(2, 1, 44, 2);
    State().AddResultCount(2, 1, 99, 1);  // no member holds it: slot 0
    State().AddResultCount(6, 1, 44, 9);  // kind 6 is inactive for game type 2
    EXPECT_EQ(State().GetResultCount(2, 1, 3), 7);
    EXPECT_EQ(State().GetResultCount(2, 1, 0), 1);
    EXPECT_EQ(State().GetResultCount(6, 1, 3), 0);
    State().SetResultCount(3, 1, 44, 10, 0);
    // With a last argument of 0 only a larger value is stored, so 4 does not replace 10; with 1
    // the value is written regardless.
    State().SetResultCount(3, 1, 44, 4, 0);
    EXPECT_EQ(State().GetResultCount(3, 1, 3), 10);
    State().SetResultCount(3, 1, 44, 4, 1);
    EXPECT_EQ(State().GetResultCount(3, 1, 3), 4);
    State().AddResultCount(2, 4, 44, 1);  // no such player: nothing
    State().AddResultCount(16, 0, 44, 1);

    State().currentEvent = 1;
    // Entries are laid out four to an event: event 1, place 2 is 1 x 4 + 2 = 6. The last argument
    // must be 1 for the third value to be written.
    State().SetResultEntry(2, 7, 8, 9, 0);
    EXPECT_EQ(State().resultEntries[6][2], 128);
    State().SetResultEntry(2, 7, 8, 9, 1);
    EXPECT_EQ(State().resultEntries[6][2], 9);
    // The next event is currentEvent + 1, so slot 2 is read. Event 3 is the last one, and asking
    // there gives -1.
    State().eventRules[0].gameTypes[2] = 4;
    EXPECT_EQ(State().GetNextEventGameType(), 4);
    State().currentEvent = 3;
    EXPECT_EQ(State().GetNextEventGameType(), -1);
}

// One row of the grade table: the percentage put in, the grade expected from it (0 is best, 10
// worst) and the icon for that grade.
struct GradeCase {
    int32_t percent;
    int32_t grade;
    const char* icon;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GradeCase; without it a failing case is printed as raw bytes.
void PrintTo(const GradeCase& c, std::ostream* os) { *os << "percent_" << c.percent; }

class GameStateGrades : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GameStateGrades, GradeAndIcon)
{
    const GradeCase& c = GetParam();
    EXPECT_EQ(GameState::GetGradeOfPercent(c.percent), c.grade);
    // The call passes no buffer size. The longest name, "Common_StatusIconSS.hip", needs 24 bytes
    // with its terminator.
    char icon[32];
    GameState::GetStatusIconName(c.grade, icon);
    EXPECT_STREQ(icon, c.icon);
}

// The grade is 10 - percent / 10 in whole numbers: 9 gives 10, 10 gives 9, 99 gives 1. Values
// above 100 stay at grade 0. Neighbouring grades can share an icon, as 6 and 5 share D.
INSTANTIATE_TEST_SUITE_P(Table, GameStateGrades,
                         ::testing::Values(GradeCase{0, 10, "Common_StatusIconF.hip"},
                                           GradeCase{9, 10, "Common_StatusIconF.hip"},
                                           GradeCase{10, 9, "Common_StatusIconF.hip"},
                                           GradeCase{35, 7, "Common_StatusIconE.hip"},
                                           GradeCase{45, 6, "Common_StatusIconD.hip"},
                                           GradeCase{55, 5, "Common_StatusIconD.hip"},
                                           GradeCase{65, 4, "Common_StatusIconC.hip"},
                                           GradeCase{75, 3, "Common_StatusIconB.hip"},
                                           GradeCase{85, 2, "Common_StatusIconA.hip"},
                                           GradeCase{99, 1, "Common_StatusIconS.hip"},
                                           GradeCase{100, 0, "Common_StatusIconSS.hip"},
                                           GradeCase{250, 0, "Common_StatusIconSS.hip"}));

TEST_F(GameStateTest, StatusValuesComeFromTheLoadedTable)
{
    const std::string text = save_test::GameTablesJson();
    ASSERT_TRUE(LoadGameTables(text.data(), text.size(), nullptr));
    EXPECT_EQ(GameState::GetStatusValue(100, 0, 0, 0), 0);
    // The percentage is first turned into a grade, and the loaded table holds grade x 100 + row:
    // 91 is grade 1, so row 3 gives 103. Row 10 is the last; row 11 gives 0.
    EXPECT_EQ(GameState::GetStatusValue(91, 3, 0, 0), 103);
    EXPECT_EQ(GameState::GetStatusValue(5, 10, 0, 0), 1010);
    EXPECT_EQ(GameState::GetStatusValue(5, 11, 0, 0), 0);
    // Scaled: (200 - x) x value x 5 / 1000.
    EXPECT_EQ(GameState::GetStatusValue(45, 2, 1, 40), (200 - 40) * 602 * 5 / 1000);
}

TEST_F(GameStateTest, MembersAndNames)
{
    GameCharaEntry* member = State().GetTeamMember(2, 1);
    member->chara = 17;
    member->settings[0] = 5;
    member->englishVoice = 1;
    State().SetCharaFromMember(2, 1);
    const GameCharaEntry* chara = State().GetPlayerChara(2);
    EXPECT_EQ(chara->chara, 17);
    EXPECT_EQ(chara->settings[0], 5);
    EXPECT_EQ(chara->value100, 100);
    // The copy from the member is not complete: the member has englishVoice 1, but the player's
    // entry ends up with 0.
    EXPECT_EQ(chara->englishVoice, 0);
    State().GetTeamMember(2, 3)->chara = 18;
    State().SetSecondCharaFromMember(2, 3);
    EXPECT_EQ(State().GetPlayerSecondChara(2)->chara, 18);

    // 8 bytes are three UTF-16 units and the terminator; a smaller count would leave the name
    // unterminated.
    std::memcpy(State().ownNames[2], u"Own", 8);
    // With 0 the member name is preferred and the own name is the fallback while none is set; with
    // 1 the own name is returned even when a member name exists.
    EXPECT_EQ(std::u16string(State().GetPlayerName(2, 0)), u"Own");
    State().SetMemberName(2, 1, u"Member One");
    EXPECT_EQ(State().memberNames[2][1].marker, 2);
    EXPECT_EQ(std::u16string(State().GetPlayerName(2, 0)), u"Member One");
    EXPECT_EQ(std::u16string(State().GetPlayerName(2, 1)), u"Own");
    EXPECT_EQ(std::u16string(State().GetPlayerName(7, 0)), u"");
    // A name longer than the field is cut and stays terminated.
    State().SetMemberName(2, 1, u"0123456789012345678901234567890123456789");
    // The field holds 32 units, so 40 characters are cut to 31 plus the terminator.
    EXPECT_EQ(std::u16string(State().GetPlayerName(2, 0)).size(), 31u);

    State().ResetPlayerChara(2);
    EXPECT_EQ(State().GetPlayerChara(2)->chara, 0);
    // Player 4 lies beyond the four pad players and counts as a guest, so ClearGuestNames empties
    // this name.
    std::memcpy(State().ownNames[4], u"Guest", 12);
    State().ClearGuestNames();
    EXPECT_EQ(State().ownNames[4][0], 0);
}

TEST_F(GameStateTest, ResetPlayersClearsMatchWords)
{
    State().flags = 3;
    State().matchMode = 5;
    State().mainPlayer = 2;
    State().GetPlayer(1)->type = 1;
    State().SetMemberName(1, 0, u"A");
    State().ResetPlayers();
    EXPECT_EQ(State().flags, 0);
    EXPECT_EQ(State().matchMode, 0);
    EXPECT_EQ(State().mainPlayer, 0);
    EXPECT_EQ(State().GetPlayer(1)->type, 0);
    EXPECT_EQ(State().memberNames[1][0].marker, -1);
    EXPECT_EQ(State().memberNames[1][0].name[0], 0);
}

TEST_F(GameStateTest, CpuCharactersAreDistinctSelectableOnes)
{
    const std::string text = save_test::GameTablesJson();
    ASSERT_TRUE(LoadGameTables(text.data(), text.size(), nullptr));
    // Only two selectable characters (0 and 5) for four players: players 0 and 1 differ.
    for (int round = 0; round < 20; ++round) {
        // The pick is random, so it is repeated: two independent picks from two characters would
        // collide in about half the rounds.
        State().PickCpuCharacters();
        const int32_t a = State().GetPlayerCharaId(0);
        const int32_t b = State().GetPlayerCharaId(1);
        EXPECT_TRUE(a == 0 || a == 5);
        EXPECT_TRUE(b == 0 || b == 5);
        EXPECT_NE(a, b);
        EXPECT_EQ(State().GetPlayerChara(1)->secondCopy, 0);
    }
    GetCharaDataTable()->records[5].selectable = 0;
    // Init runs after the flag is changed and before the next pick. Character 0 is then the only
    // choice, so player 1 repeats player 0's character and is marked by secondCopy.
    GetCharaDataTable()->Init();
    State().PickCpuCharacters();
    EXPECT_EQ(State().GetPlayerCharaId(1), 0);
    EXPECT_EQ(State().GetPlayerChara(1)->secondCopy, 1);
}

TEST_F(GameStateTest, MatchSetupBackupRestoresPlayersAndSettings)
{
    State().GetPlayer(0)->type = 1;
    State().SetPlayerCharaId(3, 12);
    State().matchMode = 5;
    State().eventRules[0].gameTypes[1] = 3;
    State().SaveMatchSetup();
    State().ResetPlayers();
    // ResetPlayers is followed by an explicit overwrite, so that the 12 expected below can only
    // come from the backup.
    State().SetPlayerCharaId(3, 1);
    State().RestoreMatchSetup();
    EXPECT_EQ(State().GetPlayer(0)->type, 1);
    EXPECT_EQ(State().GetPlayerCharaId(3), 12);
    EXPECT_EQ(State().matchMode, 5);
    EXPECT_EQ(State().eventRules[0].gameTypes[1], 3);
}

TEST_F(GameStateTest, ClocksAddToThePlayRecords)
{
    plat::FakeClock clock(1000000);
    plat::SetClock(&clock);
    State().StartMatchClock();
    clock.Advance(500);
    // Were the start moved here, the lap would add only 500 instead of 1000.
    State().StartMatchClock();  // already running: keeps the first start
    clock.Advance(500);
    State().LapMatchClock();
    EXPECT_EQ(GetPlayRecordData()->matchPlayTime, 1000);
    clock.Advance(250);
    // A lap adds the elapsed time and begins a new interval, so stopping adds just the last 250:
    // 1250, not 2250.
    State().StopMatchClock();
    EXPECT_EQ(GetPlayRecordData()->matchPlayTime, 1250);
    State().StopMatchClock();  // not running: nothing
    EXPECT_EQ(GetPlayRecordData()->matchPlayTime, 1250);

    State().StartPlayClock();
    clock.Advance(4000);
    State().LapPlayClock();
    EXPECT_EQ(GetPlayRecordData()->totalPlayTime, 4000);
    EXPECT_NE(GetPlayRecordData()->dates[0].year, 0);
    EXPECT_EQ(GetPlayRecordData()->dates[1].year, 0);  // the same day is recorded once
    // The fake clock is a local object, so the global pointer has to let go of it before the test
    // returns. The checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    plat::SetClock(nullptr);
}

TEST_F(GameStateTest, NeighbourServicesAreReachedThroughTheirInterfaces)
{
    State().ResetMainCamera();
    EXPECT_EQ(renderer.camera, 0);
    EXPECT_FLOAT_EQ(renderer.view.eye[2], -320.0f);
    EXPECT_FLOAT_EQ(renderer.view.target[1], 100.0f);
    EXPECT_FLOAT_EQ(renderer.view.aspect, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(renderer.view.farDistance, 1000.0f);
    State().ResetLegacyLayer();
    // One layer reset also makes the renderer forget once. The fakes' counters keep adding up,
    // which is why the scene exit below expects 2.
    EXPECT_EQ(legacy.resets, 1);
    EXPECT_EQ(renderer.forgets, 1);
    // A scene's exit resets the layer and empties the joint texture pool's owner table.
    State().OnSceneExit();
    EXPECT_EQ(legacy.resets, 2);
    EXPECT_EQ(renderer.forgets, 2);
    EXPECT_EQ(State().GetCameraHandle(1), 41);
    EXPECT_EQ(State().GetKeyControler(2), keys.Option(2));
    // An index without a pad falls back to the controller of pad 0.
    EXPECT_EQ(State().GetKeyControler(7), keys.Option(0));
    // Players reach their controller through the pads table: player 1 now uses pad 3, not pad 1.
    State().pads[1] = 3;
    EXPECT_EQ(State().GetPlayerKeyControler(1), keys.Option(3));
    State().menuPad = 2;
    EXPECT_EQ(State().GetMenuPadKeyControler(), keys.Option(2));
    EXPECT_TRUE(State().IsPadConnected(0));
    EXPECT_FALSE(State().IsOnlineBattle());
    network.inProgress = true;
    EXPECT_TRUE(State().IsOnlineBattle());
}

} // namespace
