// The out-game status table: its reading rules, the look-up of ids outside the list, and
// what bad documents leave behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "support/ReportFolder.h"

namespace {

// The playable characters get codes of their own: "AMBER" for id 0, "c<id>" otherwise.
class CharaStatusTableTest : public ::testing::Test {
protected:
    // Known codes in the global records let the documents below name any character without
    // depending on the real data.
    void SetUp() override
    {
        std::memcpy(savedRecords, GetCharaDataTable()->records, sizeof savedRecords);
        for (int32_t i = 0; i < kPlayableCharacterCount; ++i) {
            const int32_t id = GetPlayableCharacterId(i);
            std::snprintf(GetCharaDataTable()->records[id].code, sizeof(CharaRecord::code), "c%d", id);
        }
        // Replaces the "c0" the loop has just written. Documents below write "AMBER" and "Amber"
        // for it, which works because a charid is compared without letter case.
        std::snprintf(GetCharaDataTable()->records[0].code, sizeof(CharaRecord::code), "amber");
    }
    // The slot is freed even after tests that never filled it, so a failed test can't leave its
    // document to the next one.
    void TearDown() override
    {
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        FileBufferTable::GetInstance().Free(CharaStatusTable::kFileSlot);
    }

    // Reads straight from memory, past the file slot. The length is passed along, so the text
    // needs no terminator.
    void Load(const std::string& text) { table.LoadText(text.data(), text.size()); }
    std::string Log() const { return reports.Log(); }

    CharaRecord savedRecords[CharaDataTable::kRecordCount];
    test_support::ReportFolder reports;
    CharaStatusTable table;
};

// Five different values, so that two fields swapped by the reader would show. It is a fragment
// without braces, to be placed inside a CharaStatus object.
constexpr const char* kStatus = R"("Speed": 1, "Stamina": 2, "Power": 3, "Konjo": 4, "Kashikosa": 5)";

// Makes one complete element: the five stats, then the extra fields if there are any, then the
// type. With the stats and the type present, a test can vary one field without reports of missing
// keys.
std::string Element(const std::string& charid, const std::string& extra)
{
    return R"({"charid": ")" + charid + R"(", "CharaStatus": {)" + kStatus + (extra.empty() ? "" : ", " + extra) +
           R"(, "DBG_CharacterType": "STAY_OFF"}})";
}

// Gives every field a value that can be told from the zero of an unread record.
TEST_F(CharaStatusTableTest, ReadsEveryFieldByItsRule)
{
    Load("[" + Element("c12", R"("RunSkill": "runskill_pieshot", "BasketSkill": "BASKETSKILL_BARRIER",
        "ServerSkill": "Barrier", "EaterSkill": "None", "DodgeSpShot": "Exshot_Cranegame",
        "DodgeNormalSpShot": "Sshot_Fork", "DodgeNormalSpShotPattern": 3.9,
        "DodgeAirNormalSpShot": "Sshot_Expansion", "DodgeAirNormalSpShotPattern": 2)") + "]");
    const CharaStatusRecord* r = table.Find(12);
    EXPECT_EQ(r->Speed, 1);
    EXPECT_EQ(r->Stamina, 2);
    EXPECT_EQ(r->Power, 3);
    EXPECT_EQ(r->Konjo, 4);
    EXPECT_EQ(r->Kashikosa, 5);
    // From the "STAY_OFF" that Element adds at the end.
    EXPECT_EQ(r->characterType, 2);
    EXPECT_EQ(r->runSkill, 1) << "Run skills are compared without letter case";
    EXPECT_EQ(r->basketSkill, 4);
    EXPECT_EQ(r->serverSkill, 6);
    EXPECT_EQ(r->eaterSkill, 4) << "\"None\" is the last entry";
    EXPECT_EQ(r->dodgeSpShot, 9);
    EXPECT_EQ(r->dodgeNormalSpShot, 17);
    EXPECT_EQ(r->dodgeNormalSpShotPattern, 3) << "cut toward zero";
    EXPECT_EQ(r->dodgeAirNormalSpShot, 18);
    EXPECT_EQ(r->dodgeAirNormalSpShotPattern, 2);
    // Record 7 of the list is id 12 (12 comes before 10): id 10 read nothing.
    EXPECT_EQ(table.Find(10)->Speed, 0);
    EXPECT_FALSE(QX_HadFatalReport());
}

// Each case loads two elements for the same character. The first fills the fields and the second
// changes one, which separates a field that keeps its earlier value from one that is overwritten
// with 0.
TEST_F(CharaStatusTableTest, NameRulesDifferByField)
{
    struct Case {
        const char* extra;
        // A pointer to member lets each row name the byte it checks, so one loop serves all the
        // fields.
        uint8_t CharaStatusRecord::*field;
        uint8_t expected;
    };
    // A Run or Basket name of no table leaves the earlier value; an exact-match field stores
    // 0 for a name in other letter case, an unknown name or a value of another type.
    const Case cases[] = {
        {R"("RunSkill": "RunSkill_Unknown")", &CharaStatusRecord::runSkill, 7},
        {R"("BasketSkill": "Nothing")", &CharaStatusRecord::basketSkill, 5},
        {R"("ServerSkill": "barrier")", &CharaStatusRecord::serverSkill, 0},
        {R"("ServerSkill": "Unknown")", &CharaStatusRecord::serverSkill, 0},
        {R"("EaterSkill": 3)", &CharaStatusRecord::eaterSkill, 0},
        {R"("DodgeSpShot": "exshot_meteor")", &CharaStatusRecord::dodgeSpShot, 0},
        {R"("DodgeNormalSpShot": "sshot_fork")", &CharaStatusRecord::dodgeNormalSpShot, 0},
        {R"("DodgeNormalSpShotPattern": 300)", &CharaStatusRecord::dodgeNormalSpShotPattern, 255},
        {R"("DodgeAirNormalSpShotPattern": -4)", &CharaStatusRecord::dodgeAirNormalSpShotPattern, 0},
    };
    // The expected 7 and 5 in the first two cases are this element's Run and Basket skills, kept
    // by the second. The patterns start at 9, so the expected 255 and 0 must come from the second
    // element: 300 and -4 are limited to the range of a byte, where plain wrapping would turn 300
    // into 44.
    const std::string first = Element("c5", R"("RunSkill": "RunSkill_BackTornado", "BasketSkill": "BasketSkill_FiveWayShot",
        "ServerSkill": "Shock", "EaterSkill": "Skill", "DodgeSpShot": "Exshot_Slide", "DodgeNormalSpShot": "Sshot_Warp",
        "DodgeNormalSpShotPattern": 9, "DodgeAirNormalSpShotPattern": 9)");
    for (const Case& c : cases) {
        // "c5" and "C5" name the same character, so the second element is applied on top of the
        // first.
        Load("[" + first + ", " + Element("C5", c.extra) + "]");
        EXPECT_EQ(table.Find(5)->*c.field, c.expected) << c.extra;
    }
    EXPECT_FALSE(QX_HadFatalReport());
}

// A text is matched without letter case, and an unknown one keeps the earlier type. Of an array
// the first four numbers count, and the expected type is the last position whose number exceeds
// the one before it, or 0 if none does. This is not always the largest: in [5, 3, 4, 1] the 4 at
// position 2 follows a 3, so the type is 2 although 5 is larger. [1.5, 1.25, 1.75, 1.5] gives 2 as
// well, so fractions are not cut off first.
TEST_F(CharaStatusTableTest, CharacterTypeFromTextOrArray)
{
    struct Case {
        const char* value;
        uint8_t expected;
    };
    // The type before each case is 1 ("LATER_RUNNER").
    const Case cases[] = {
        {R"("save_runner")", 3},
        {R"("RUNNER")", 1},
        {"[5, 3, 4, 1]", 2},
        {"[0, 1, 2, 3]", 3},
        {"[9, 8, 7, 6, 100]", 0},
        {"[1.5, 1.25, 1.75, 1.5]", 2},
        {"[1, 2, 3]", 1},
        {"7", 1},
    };
    for (const Case& c : cases) {
        // The first element sets type 1 again for each case. The short array and the plain number
        // are expected to leave it so.
        Load(R"([{"charid": "c6", "CharaStatus": {"DBG_CharacterType": "LATER_RUNNER"}},
                 {"charid": "c6", "CharaStatus": {"DBG_CharacterType": )" +
             std::string(c.value) + "}}]");
        EXPECT_EQ(table.Find(6)->characterType, c.expected) << c.value;
    }
    EXPECT_FALSE(QX_HadFatalReport());
}

// A key that is present overwrites even with 0, as Power goes from 30 to 0. Only an absent key
// keeps the earlier value.
TEST_F(CharaStatusTableTest, LaterElementsOverwriteOnlyTheirFields)
{
    Load(R"([{"charid": "AMBER", "CharaStatus": {"Speed": 10, "Power": 30, "RunSkill": "RunSkill_Splash",
                 "Stamina": 0, "Konjo": 0, "Kashikosa": 0, "DBG_CharacterType": 0}},
             {"charid": "Amber", "CharaStatus": {"Speed": 11, "Stamina": 0, "Power": 0, "Konjo": 0,
                 "Kashikosa": 0, "DBG_CharacterType": "FRONT_RUNNER"}}])");
    const CharaStatusRecord* r = table.Find(0);
    EXPECT_EQ(r->Speed, 11);
    EXPECT_EQ(r->Power, 0);
    EXPECT_EQ(r->runSkill, 3) << "the second element has no Run skill: the first one's stays";

    // Ids outside the list answer character 0's record, never null.
    EXPECT_EQ(table.Find(3), r);
    EXPECT_EQ(table.Find(-1), r);
    EXPECT_EQ(table.Find(126), r);

    // A second load starts from zeros.
    Load(R"([{"charid": "c1", "CharaStatus": {"Speed": 4}}])");
    // The new document doesn't mention amber, so both its Speed of 11 and its Run skill of 3 have
    // to be gone.
    EXPECT_EQ(table.Find(0)->Speed, 0);
    EXPECT_EQ(table.Find(0)->runSkill, 0);
    EXPECT_EQ(table.Find(1)->Speed, 4);
}

// The one test that goes through the file slot, with the table's own Load instead of the
// fixture's.
TEST_F(CharaStatusTableTest, LoadsTheSlotAndSurvivesAnEmptyOne)
{
    const std::string text = "[" + Element("c125", "") + "]";
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // Allocates exactly the length of the text, without a terminating zero, so the reader has to
    // go by the size of the slot.
    ASSERT_TRUE(buffers.Alloc(CharaStatusTable::kFileSlot, int32_t(text.size())));
    std::memcpy(buffers.GetBuffer(CharaStatusTable::kFileSlot), text.data(), text.size());
    table.Load();
    EXPECT_EQ(table.Find(125)->Kashikosa, 5);

    buffers.Free(CharaStatusTable::kFileSlot);
    // Loading from the freed slot clears the earlier record and is not a fatal error.
    table.Load();
    EXPECT_EQ(table.Find(125)->Kashikosa, 0);
    EXPECT_FALSE(QX_HadFatalReport());

    // Before Create and after Destroy a look-up still answers a zero record.
    CharaStatusTable fresh;
    EXPECT_EQ(fresh.Find(0)->Speed, 0);
    // A second Destroy does nothing more, and look-ups go on answering zeros.
    table.Destroy();
    table.Destroy();
    EXPECT_EQ(table.Find(125)->Kashikosa, 0);
}

// An absent key is reported, but reading goes on, unlike a value of the wrong type in the next
// test. Elements are counted from 0 in the messages. The last element lacks Power and its type,
// yet its Speed of 8 is still stored.
TEST_F(CharaStatusTableTest, MissingKeysAreReportedAndSkipped)
{
    Load(R"([{"CharaStatus": {"Speed": 1}}, {"charid": "c2"},
             {"charid": "c2", "CharaStatus": {"Speed": 8, "Stamina": 1}}])");
    EXPECT_FALSE(QX_HadFatalReport());
    EXPECT_EQ(table.Find(2)->Speed, 8);
    const std::string log = Log();
    EXPECT_NE(log.find("element 0 has no \"charid\""), std::string::npos) << log;
    EXPECT_NE(log.find("element 1 has no \"CharaStatus\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"c2\" has no \"Power\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"c2\" has no \"DBG_CharacterType\""), std::string::npos) << log;
}

// Whatever the error, the whole table must end up zero: the record loaded earlier, and also the
// good element read ahead of the bad one.
TEST_F(CharaStatusTableTest, BadDocumentsGoToTheFatalReporterWithTheKey)
{
    struct Case {
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {R"([{"charid": "c2", "CharaStatus": )", "parse error"},
        {R"([{"charid": 2, "CharaStatus": {}}])", "charid: type must be string"},
        {R"([{"charid": "c2", "CharaStatus": []}])", "CharaStatus: type must be object"},
        {R"([{"charid": "c2", "CharaStatus": {"Speed": "fast"}}])", "Speed: type must be number, but is string"},
        {R"([{"charid": "c2", "CharaStatus": {"Konjo": true}}])", "Konjo: type must be number, but is boolean"},
        {R"([{"charid": "c2", "CharaStatus": {"RunSkill": 3}}])", "RunSkill: type must be string"},
        {R"([{"charid": "c2", "CharaStatus": {"DodgeAirNormalSpShotPattern": null}}])",
         "DodgeAirNormalSpShotPattern: type must be number"},
        {R"([{"charid": "c2", "CharaStatus": {"DBG_CharacterType": [1, 2, "3", 4]}}])",
         "DBG_CharacterType: type must be number"},
        {R"([7])", "element 1: type must be object"},
    };
    for (const Case& c : cases) {
        // Clears the fatal mark of the case before, which would otherwise satisfy the check below.
        QX_ResetReportLogForTests();
        // A good table first: the bad document leaves zeros, not half of itself.
        Load("[" + Element("c2", "") + "]");
        // Makes sure there is something to lose; without it the zero expected after the bad
        // document would prove nothing.
        ASSERT_EQ(table.Find(2)->Speed, 1);
        // The + 1 skips the case's own "[", so that its element follows a good one for id 16.
        // "[7]" thus becomes an array whose second entry is 7, which is why its message speaks of
        // element 1.
        Load(R"([{"charid": "c16", "CharaStatus": {"Speed": 3}}, )" + std::string(c.text + 1));
        EXPECT_TRUE(QX_HadFatalReport()) << c.text;
        EXPECT_EQ(table.Find(2)->Speed, 0) << c.text;
        // Id 16 stood in front of the error with a Speed of 3 and must not keep it.
        EXPECT_EQ(table.Find(16)->Speed, 0) << c.text;
        const std::string log = Log();
        // The message names the file first, then the key or the parse error, so a broken document
        // can be traced from the log.
        EXPECT_NE(log.find(std::string(CharaStatusTable::kFileName) + ": "), std::string::npos) << c.text << log;
        EXPECT_NE(log.find(c.reported), std::string::npos) << c.text << "\n" << log;
    }
    // A root that is no array reads nothing and reports nothing.
    QX_ResetReportLogForTests();
    Load(R"({"charid": "c2"})");
    EXPECT_FALSE(QX_HadFatalReport());
}

} // namespace
