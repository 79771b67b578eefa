// The match file of FERROLUNE_MATCH: what is read, what is refused with the key named, and
// what the hand-over writes into the game state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/Scene/MainGame/DirectMatch.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Feeds short JSON texts to ParseDirectMatch and checks the DirectMatch it fills or the message it
// gives, then passes parsed matches to ApplyDirectMatch and checks the shared GameState. The
// parsing tests need no fixture, since they look only at local results. The applying tests use one
// that installs four known characters and first saves the character records, the match words and
// the game type, because those are reached through global accessors and would leak into later
// tests. The applying tests build their matches by parsing, so they also depend on the parser
// accepting their texts.
TEST(DirectMatchFile, AFullFileIsRead)
{
    DirectMatch m;
    std::string error;
    ASSERT_TRUE(ParseDirectMatch(R"({"type": "Run", "rules": [1, null, 1], "series": 1, "commentator": 1,
        "players": [{"character": "amber", "pad": 0}, {"character": 2, "computer": 3}, null],
        "computers": true, "computerGrade": 2})",
                                 m, &error))
        << error;
    EXPECT_EQ(m.gameType, kGameTypeRun);
    // The file gives [1, null, 1]. The null at index 1 and the missing entry at index 3 both leave
    // ruleGiven false, which keeps "not given" apart from a rule whose value is 0.
    EXPECT_TRUE(m.ruleGiven[0]);
    EXPECT_EQ(m.rules[0], 1);
    EXPECT_FALSE(m.ruleGiven[1]);
    EXPECT_TRUE(m.ruleGiven[2]);
    EXPECT_FALSE(m.ruleGiven[3]);
    EXPECT_EQ(m.seriesKind, 1);
    EXPECT_EQ(m.commentator, 1);
    EXPECT_TRUE(m.players[0].present);
    // A character given as a string is kept in code, and one given as a number, as for player 1,
    // is kept in record. Neither is looked up in the character table yet.
    EXPECT_EQ(m.players[0].code, "amber");
    EXPECT_EQ(m.players[0].pad, 0);
    EXPECT_EQ(m.players[1].record, 2);
    EXPECT_EQ(m.players[1].computerGrade, 3);
    // Slot 2 is an explicit null and slot 3 lies past the end of the array; both count as absent.
    EXPECT_FALSE(m.players[2].present);
    EXPECT_FALSE(m.players[3].present);
    EXPECT_TRUE(m.computers);
    EXPECT_EQ(m.computerGrade, 2);
}

TEST(DirectMatchFile, GameTypesByNameOrNumber)
{
    // The order matters: the name at index i must be that of game type i + 1.
    const char* names[] = {"Run", "Redorore", "Basket", "Didaz", "Kivtan"};
    for (int32_t i = 0; i < 5; ++i) {
        DirectMatch byName, byNumber;
        // Starts with the comma after the type value and closes the outer brace, so either
        // spelling of the type can be put in front. For i = 2 the two texts begin {"type":
        // "Basket" and {"type": 3.
        const std::string players = R"(, "players": [{"character": 0, "pad": 0}]})";
        ASSERT_TRUE(ParseDirectMatch(std::string(R"({"type": ")") + names[i] + "\"" + players, byName, nullptr));
        ASSERT_TRUE(ParseDirectMatch(R"({"type": )" + std::to_string(i + 1) + players, byNumber, nullptr));
        EXPECT_EQ(byName.gameType, i + 1);
        EXPECT_EQ(byNumber.gameType, i + 1);
    }
}

TEST(DirectMatchFile, ASlotWithoutPadOrComputerPlaysItsOwnPad)
{
    DirectMatch m;
    ASSERT_TRUE(ParseDirectMatch(R"({"players": [null, null, {"character": 1}]})", m, nullptr));
    // -1 stands for "no pad named". A file cannot write it itself: BadFilesNameTheKey expects
    // "pad": -1 to be refused.
    EXPECT_EQ(m.players[2].pad, -1);
}

TEST(DirectMatchFile, BadFilesNameTheKey)
{
    struct Case {
        // The JSON text handed to the parser. Apart from the key under test the entries are mostly
        // valid, so that the refusal comes from that key.
        const char* text;
        const char* start;  // the message begins with the key
    } cases[] = {
        {"{", "(file)"},
        {"[]", "(top)"},
        {R"({"players": [{"character": 0}], "typo": 1})", "typo:"},
        {R"({"type": "Hurdles", "players": [{"character": 0}]})", "type:"},
        {R"({"type": 6, "players": [{"character": 0}]})", "type:"},
        {R"({"type": 1.5, "players": [{"character": 0}]})", "type:"},
        {R"({"rules": [1,2,3,4,5,6,7,8,9,10,11], "players": [{"character": 0}]})", "rules:"},
        {R"({"rules": [1, "two"], "players": [{"character": 0}]})", "rules[1]:"},
        // Rule values outside their game type's table: the laps, rounds and times they count
        // would overflow.
        {R"({"rules": [5], "players": [{"character": 0}]})", "rules[0]: 5 is not a value of rule 0 of Run (0, 1, 2, 3, 4)"},
        {R"({"rules": [2147483647], "players": [{"character": 0}]})", "rules[0]:"},
        {R"({"type": "Redorore", "rules": [-2], "players": [{"character": 0}]})", "rules[0]: -2 is not a value of rule 0 of Redorore (-1, 0, 1, 2)"},
        {R"({"type": "Redorore", "rules": [0, 2147483647], "players": [{"character": 0}]})", "rules[1]:"},
        {R"({"type": "Basket", "rules": [0, 3], "players": [{"character": 0}]})", "rules[1]: 3 is not a value of rule 1 of Basket (0, 2, 4, 6)"},
        {R"({"type": "Didaz", "rules": [-1], "players": [{"character": 0}]})", "rules[0]:"},
        {R"({"rules": [0, 0, 0, 0, 0, 0, 2], "players": [{"character": 0}]})", "rules[6]: 2 is not a value of rule 6 of Run (0, 1)"},
        {R"({"type": "Kivtan", "rules": [7], "players": [{"character": 0}]})", "rules[0]:"},
        {R"({"series": 3, "players": [{"character": 0}]})", "series:"},
        {R"({"event": 4, "players": [{"character": 0}]})", "event:"},
        {R"({"event": -1, "players": [{"character": 0}]})", "event:"},
        {R"({"commentator": 2, "players": [{"character": 0}]})", "commentator:"},
        {R"({"computers": 1, "players": [{"character": 0}]})", "computers:"},
        {R"({"computerGrade": 4, "players": [{"character": 0}]})", "computerGrade:"},
        {R"({})", "players:"},
        {R"({"players": []})", "players:"},
        {R"({"players": [null, null]})", "players:"},
        {R"({"players": [1,2,3,4,5]})", "players:"},
        {R"({"players": [7]})", "players[0]:"},
        {R"({"players": [{"pad": 0}]})", "players[0].character:"},
        {R"({"players": [{"character": ""}]})", "players[0].character:"},
        {R"({"players": [{"character": 127}]})", "players[0].character:"},
        {R"({"players": [{"character": 0}, {"character": 1, "pad": 4}]})", "players[1].pad:"},
        {R"({"players": [{"character": 0, "pad": -1}]})", "players[0].pad:"},
        {R"({"players": [{"character": 0, "computer": 9}]})", "players[0].computer:"},
        {R"({"players": [{"character": 0, "pad": 0, "computer": 1}]})", "players[0]:"},
        {R"({"players": [{"character": 0, "team": 1}]})", "players[0].team:"},
    };
    for (const Case& c : cases) {
        DirectMatch m;
        // 42 is no game type, so it survives only if the parser leaves the output untouched when
        // it refuses a file.
        m.gameType = 42;
        // Declared inside the loop, so a message left from one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(ParseDirectMatch(c.text, m, &error)) << c.text;
        // rfind with position 0 can match only at index 0, which makes this a "starts with" test:
        // a message that mentions the key further on gives npos and fails. Some cases hold a
        // longer start, which pins the listed values as well.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.text << " -> " << error;
        EXPECT_EQ(m.gameType, 42) << "nothing is kept of a refused file: " << c.text;
    }
}

// Every value a type's rule table lists is read, and so are the dodgeball's round without
// play time (-1) and the race's item and coin switches past its table.
TEST(DirectMatchFile, EveryValueOfTheRuleTablesIsRead)
{
    // Indexed by type - 1, since game types count from 1.
    const char* names[] = {"Run", "Redorore", "Basket", "Didaz"};
    for (int32_t type = 1; type <= 4; ++type) {
        // Rule counts and values come from the game's own tables, so a value added there is tried
        // here without changing the test.
        for (int32_t rule = 0; rule < GameState::GetRuleCount(type); ++rule) {
            for (const int32_t key : GetMatchRuleValues(type, rule).keys) {
                std::string rules = "[";
                // Nulls fill the places before the tested rule so that the key lands at its own
                // index. For rule 2 and key 4 the text becomes [null, null, 4], and the tested
                // rule is the only one given.
                for (int32_t r = 0; r < rule; ++r)
                    rules += "null, ";
                rules += std::to_string(key) + "]";
                DirectMatch m;
                std::string error;
                EXPECT_TRUE(ParseDirectMatch(std::string(R"({"type": ")") + names[type - 1] + R"(", "rules": )" + rules +
                                                 R"(, "players": [{"character": 0}]})",
                                             m, &error))
                    << names[type - 1] << " " << rules << ": " << error;
                EXPECT_EQ(m.rules[rule], key);
            }
        }
    }
    DirectMatch m;
    EXPECT_TRUE(ParseDirectMatch(R"({"type": "Redorore", "rules": [-1, 1], "players": [{"character": 0}]})", m, nullptr));
    EXPECT_EQ(m.rules[0], -1);
    // No type is given, so the rules are read as those of Run, as the messages expected for such
    // files in BadFilesNameTheKey show. The null holds place 5, which puts the last two values at
    // indexes 6 and 7.
    EXPECT_TRUE(
        ParseDirectMatch(R"({"rules": [0, 0, 0, 0, 0, null, 0, 1], "players": [{"character": 0}]})", m, nullptr));
    EXPECT_EQ(m.rules[6], 0);
    EXPECT_EQ(m.rules[7], 1);
}

// The match words of the game state the hand-over writes.
struct MatchWordsSnapshot {
    // The state is captured on construction, so the snapshot has to be built before anything
    // writes the game state.
    MatchWordsSnapshot()
    {
        GameState* s = GetGameState();
        rules = s->eventRules[0];
        event = s->currentEvent;
        words = s->match;
        for (int32_t i = 0; i < 4; ++i) {
            players[i] = s->matchPlayers[i];
            pads[i] = s->pads[i];
            charas[i] = s->GetPlayerCharaId(i);
            members[i] = s->GetTeamMemberId(i);
            // Copies the whole entry by value, not the pointer, so later writes to the live entry
            // do not reach the snapshot.
            entries[i] = *s->GetPlayerChara(i);
        }
    }
    void Restore()
    {
        GameState* s = GetGameState();
        s->eventRules[0] = rules;
        s->currentEvent = event;
        s->match = words;
        // The character entries are written last in each round, so the saved entry is what remains
        // whatever the two id setters before it may write.
        for (int32_t i = 0; i < 4; ++i) {
            s->matchPlayers[i] = players[i];
            s->pads[i] = pads[i];
            s->SetPlayerCharaId(i, charas[i]);
            s->SetTeamMemberId(i, members[i]);
            *s->GetPlayerChara(i) = entries[i];
        }
    }
    GameEventRules rules;
    int32_t event;
    GameMatchWords words;
    GameMatchPlayer players[4];
    int32_t pads[4], charas[4], members[4];
    GameCharaEntry entries[4];
};

// The character table and the match words the hand-over writes, put back afterwards.
class DirectMatchApply : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before ResetToBuiltIn below overwrites the live table.
        std::copy(std::begin(GetCharaDataTable()->records), std::end(GetCharaDataTable()->records), savedRecords_);
        savedState_ = std::make_unique<MatchWordsSnapshot>();
        CharaDataTable* table = GetCharaDataTable();
        table->ResetToBuiltIn();
        const char* codes[] = {"amber", "basil", "cobalt", "dune"};
        for (int32_t i = 0; i < 4; ++i) {
            // The index becomes the record number the tests expect: amber 0, basil 1, cobalt 2,
            // dune 3. The size bound keeps the code inside its array and terminated.
            std::snprintf(table->records[i].code, sizeof table->records[i].code, "%s", codes[i]);
            table->records[i].filled = 1;
            table->records[i].selectable = 1;
        }
        // Runs after the records are written, as TearDown runs it again after copying the saved
        // ones back, so the table is initialised from the records then in place.
        table->Init();
        // The game type is held by game_MainGameCommon and is not part of MatchWordsSnapshot, so
        // it is saved separately.
        type_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
    }
    void TearDown() override
    {
        std::copy(std::begin(savedRecords_), std::end(savedRecords_), GetCharaDataTable()->records);
        GetCharaDataTable()->Init();
        savedState_->Restore();
        game_MainGameCommon::GetInstance()->SetGameType(type_);
    }
    CharaRecord savedRecords_[CharaDataTable::kRecordCount];
    // Held by pointer because building the snapshot reads the game state; this lets SetUp choose
    // the moment.
    std::unique_ptr<MatchWordsSnapshot> savedState_;
    int32_t type_ = 0;
};

TEST_F(DirectMatchApply, WritesTheMatchAsTheSetUpScreensDo)
{
    DirectMatch m;
    ASSERT_TRUE(ParseDirectMatch(R"({"type": "Basket", "rules": [4], "series": 2, "commentator": 1,
        "players": [{"character": "cobalt", "pad": 1}, null, {"character": 3, "computer": 2}]})",
                                 m, nullptr));
    std::string error;
    ASSERT_TRUE(ApplyDirectMatch(m, &error)) << error;
    GameState* s = GetGameState();
    // The file names no event, so the match goes into list entry 0.
    EXPECT_EQ(s->GetMatchListEntry(0), kGameTypeBasket);
    EXPECT_EQ(s->GetMatchRule(0), 4);
    // Only rule 0 is given in the file. The next rule must get the default of its game type
    // instead of keeping whatever the state held before.
    EXPECT_EQ(s->GetMatchRule(1), GameState::GetDefaultMatchRule(kGameTypeBasket, 1));
    EXPECT_EQ(s->match.seriesKind, 2);
    EXPECT_EQ(s->match.commentatorVoice, 1);
    EXPECT_EQ(s->matchPlayers[0].notTakingPart, 0);
    EXPECT_EQ(s->matchPlayers[0].localPerson, 1);
    EXPECT_EQ(s->pads[0], 1);
    // "cobalt" was installed as record 2, so the code from the file has been turned into a record
    // number.
    EXPECT_EQ(s->GetPlayerCharaId(0), 2);
    // The null in the file keeps its place: slot 1 sits out and the computer stays in slot 2
    // instead of moving up.
    EXPECT_EQ(s->matchPlayers[1].notTakingPart, 1);
    EXPECT_EQ(s->matchPlayers[2].localPerson, 0);
    EXPECT_EQ(s->matchPlayers[2].computerGrade, 2);
    EXPECT_EQ(s->GetPlayerCharaId(2), 3);
    EXPECT_EQ(s->matchPlayers[3].notTakingPart, 1);
    EXPECT_EQ(game_MainGameCommon::GetInstance()->GetMatchGameType(), kGameTypeBasket);
    // The person word, which the pause request asks: set for the player at a pad only.
    EXPECT_EQ(s->GetPlayerChara(0)->settings[GameCharaEntry::kPersonWord], 1);
    EXPECT_EQ(s->GetPlayerChara(2)->settings[GameCharaEntry::kPersonWord], 0);
}

// A later event of a series: its list entry and rules, and the current event, are that
// event's; the other entries are empty.
TEST_F(DirectMatchApply, ALaterEventFillsItsOwnListEntryAndRules)
{
    // The event counts from 0, so 1 is the second event of the series.
    DirectMatch m;
    ASSERT_TRUE(ParseDirectMatch(R"({"type": "Redorore", "rules": [2], "series": 2, "event": 1,
        "players": [{"character": "amber", "pad": 0}]})",
                                 m, nullptr));
    ASSERT_TRUE(ApplyDirectMatch(m, nullptr));
    GameState* s = GetGameState();
    EXPECT_EQ(s->currentEvent, 1);
    for (int32_t e = 0; e < GameState::kEventCount; ++e)
        EXPECT_EQ(s->GetMatchListEntry(e), e == 1 ? kGameTypeRedorore : 0) << e;
    // GetMatchRule takes no event, so these reads give the file's rule and the default only if
    // they follow the current event, here 1.
    EXPECT_EQ(s->GetMatchRule(0), 2);
    EXPECT_EQ(s->GetMatchRule(1), GameState::GetDefaultMatchRule(kGameTypeRedorore, 1));
}

TEST_F(DirectMatchApply, EmptySlotsTakeComputersOfTheCharactersNobodyPlays)
{
    DirectMatch m;
    ASSERT_TRUE(ParseDirectMatch(R"({"computers": true, "computerGrade": 3,
        "players": [{"character": "basil", "pad": 0}]})",
                                 m, nullptr));
    ASSERT_TRUE(ApplyDirectMatch(m, nullptr));
    GameState* s = GetGameState();
    // The person plays basil, record 1. The computers then take the free records in ascending
    // order, 0, 2 and 3, for slots 1, 2 and 3.
    EXPECT_EQ(s->GetPlayerCharaId(0), 1);
    EXPECT_EQ(s->GetPlayerCharaId(1), 0);
    EXPECT_EQ(s->GetPlayerCharaId(2), 2);
    EXPECT_EQ(s->GetPlayerCharaId(3), 3);
    // Starts at 1 because slot 0 belongs to the person at pad 0.
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(s->matchPlayers[i].notTakingPart, 0) << i;
        EXPECT_EQ(s->matchPlayers[i].localPerson, 0) << i;
        EXPECT_EQ(s->matchPlayers[i].computerGrade, 3) << i;
    }
}

TEST_F(DirectMatchApply, ACharacterWithoutARecordIsRefusedByKey)
{
    // Both texts parse: the parser accepts an unknown code and the number 40, and only the
    // hand-over looks for the record. A number such as 127 is refused earlier, in the parser.
    for (const char* text : {R"({"players": [{"character": 0}, {"character": "zinc"}]})",
                             R"({"players": [{"character": 0}, {"character": 40}]})"}) {
        DirectMatch m;
        ASSERT_TRUE(ParseDirectMatch(text, m, nullptr));
        std::string error;
        EXPECT_FALSE(ApplyDirectMatch(m, &error)) << text;
        EXPECT_EQ(error.rfind("players[1].character: ", 0), 0u) << error;
    }
}

TEST_F(DirectMatchApply, AnEatingRacePlayerMayNameItsPartner)
{
    DirectMatch m;
    ASSERT_TRUE(ParseDirectMatch(R"({"type": "Didaz", "players": [{"character": "amber", "partner": "dune", "pad": 0},
        {"character": "basil", "partner": 2}, {"character": "cobalt"}]})",
                                 m, nullptr));
    std::string error;
    ASSERT_TRUE(ApplyDirectMatch(m, &error)) << error;
    GameState* s = GetGameState();
    // A partner may be named by code or by number: "dune" resolves to record 3, and the 2 given
    // for player 1 is used as it stands.
    EXPECT_EQ(s->GetTeamMemberId(0), 3);
    EXPECT_EQ(s->GetTeamMemberId(1), 2);
    EXPECT_EQ(s->GetTeamMemberId(2), 2) << "none named: the player's own character";
    DirectMatch bad;
    // An unknown partner code passes the parser and is refused by the hand-over, while the empty
    // string below is already refused by the parser.
    ASSERT_TRUE(ParseDirectMatch(R"({"players": [{"character": 0, "partner": "zinc"}]})", bad, nullptr));
    EXPECT_FALSE(ApplyDirectMatch(bad, &error));
    EXPECT_EQ(error.rfind("players[0].partner: ", 0), 0u) << error;
    EXPECT_FALSE(ParseDirectMatch(R"({"players": [{"character": 0, "partner": ""}]})", bad, &error));
    EXPECT_NE(error.find("players[0].partner"), std::string::npos) << error;
}

}  // namespace
