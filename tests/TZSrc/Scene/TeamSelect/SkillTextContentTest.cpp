// The skill texts of the set-up screens in every language of the built test content set:
// each id the skill buttons build for a playable character (and its "_Detail" text), every
// special shot's and the shot levels, named in the language's own words.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "content/ConsumerContent.h"

namespace {

// Loads the built game tables over the shared character table, then puts the earlier contents back
// and resets the text singleton after each test.
class SkillTextContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // content and tables being there. TearDown still runs.
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
    }
    void TearDown() override
    {
        *GetCharaDataTable() = saved;
        cons_LocalizeText::GetInstance().ResetForTests();
    }
    // A missing id and an empty text both come back as an empty string, so one empty() check
    // covers the two.
    static std::u16string Text(const char* id)
    {
        const char16_t* text = cons_LocalizeText::GetInstance().FindText(id);
        return text ? std::u16string(text) : std::u16string();
    }

    // Copied while the fixture is constructed, before SetUp loads the tables, so it holds the
    // state to return to.
    const CharaDataTable saved = *GetCharaDataTable();
};

TEST_F(SkillTextContentTest, EveryLanguageNamesEverySkillTheButtonsAskFor)
{
    using Builder = char* (*)(char*, int32_t);
    // All five take a buffer and a character id, which lets one loop check them alike.
    const Builder builders[] = {MakeRunSkillTextID, MakeBasketSkillTextID, MakeULTShootTextID,
                                MakeServerSkillTextID, MakeEaterSkillTextID};
    for (const std::string& code : content_tools::ConsumerLanguageCodes()) {
        const std::vector<uint8_t> list = menutest::Content().Read("data/localize/" + code + "_idlist.txt");
        // A failed load ends the whole test here, while the EXPECT checks below go on and report
        // each missing text.
        ASSERT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(list.data(), list.size())) << code;
        std::vector<std::string> ids;
        for (int32_t i = 0; i < kPlayableCharacterCount; ++i) {
            // The loop counts positions in the playable list; the table is looked up by character
            // id, so the position has to be converted first.
            const int32_t chara = GetPlayableCharacterId(i);
            const CharaRecord* record = GetCharaDataTable()->GetRecord(chara);
            ASSERT_NE(record, nullptr) << chara;
            std::string upper(record->code);
            // Name ids carry the code in capitals: a code of "kelp" would ask for
            // CharaSelect_NameKELP. The cast matters because toupper is undefined for negative
            // char values.
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            const std::u16string name = Text(("CharaSelect_Name" + upper).c_str());
            // Must stop here, because an empty name counts as a prefix of any text and the check
            // on the skill texts would pass without testing anything.
            ASSERT_FALSE(name.empty()) << code << " " << upper;
            for (const Builder build : builders) {
                // The builders are not told the buffer size, so an id and its terminator must fit
                // in 32 bytes.
                char id[32];
                build(id, chara);
                ids.push_back(id);
                // Searching backwards from position 0 can match only at the very start, so a
                // result of 0 means the text begins with the name.
                EXPECT_EQ(Text(id).rfind(name, 0), 0u) << code << " " << id << ": the character's own name first";
            }
        }
        // Shot 0 and the numbers past the special shots give the plain prefix.
        for (int32_t shot = 0; shot <= 19; ++shot) {
            char id[32];
            // The vector stores a copy, so the buffer may be reused. Numbers that give the plain
            // prefix add the same id again, which merely repeats a check.
            ids.push_back(MakeSpShootTextID(id, shot));
        }
        for (const std::string& id : ids) {
            EXPECT_FALSE(Text(id.c_str()).empty()) << code << " " << id;
            EXPECT_FALSE(Text((id + "_Detail").c_str()).empty()) << code << " " << id << "_Detail";
        }
        // Kept out of ids because no "_Detail" text is asked for the levels.
        for (const char* level : {"SpShootPatternNumber_1", "SpShootPatternNumber_2", "SpShootPatternNumber_3"})
            EXPECT_FALSE(Text(level).empty()) << code << " " << level;
        // The kinds are the language's own words.
        char id[32];
        // One sample of each kind is looked at, character 0 and shot 5, and the kind's word may
        // stand anywhere in the text.
        EXPECT_NE(Text(MakeServerSkillTextID(id, 0)).find(Text("KIV_ServerSkill")), std::u16string::npos) << code;
        EXPECT_NE(Text(MakeSpShootTextID(id, 5)).find(Text("KIV_SpShoot")), std::u16string::npos) << code;
    }
}

// The quick match popups' texts: every competition, the player's plate and the private
// option, the answers, and the notice whose time goes into its insertion mark.
TEST_F(SkillTextContentTest, EveryLanguageHasTheQuickMatchPopupsTexts)
{
    const char* const ids[] = {
        "Online_MatchSelect", "KIV_ConpeName_Run", "KIV_ConpeName_Basket", "KIV_ConpeName_Dodge",
        "KIV_ConpeName_Didaz", "LM_EventSelect_All", "Common_Number_Of_Fans", "Online_Plate_privat",
        "Online_Setting_custom_on", "Online_Setting_custom_off", "Online_Room_Guidebutton_invitation",
        "GB_ConfirmDetail", "Online_Match_confirm", "MSGW_OK", "MSGW_NG", "GB_OK", "Online_Player_Notice_0",
        "NTWK_DoYouGoBackToRoom"};
    for (const std::string& code : content_tools::ConsumerLanguageCodes()) {
        const std::vector<uint8_t> list = menutest::Content().Read("data/localize/" + code + "_idlist.txt");
        ASSERT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(list.data(), list.size())) << code;
        for (const char* id : ids)
            EXPECT_FALSE(Text(id).empty()) << code << " " << id;
        // Looks for the mark itself, not just for some text: without it the time would have no
        // place to go. A missing text fails too, since nothing is found in an empty string.
        EXPECT_NE(Text("Online_Player_Notice_1").find(u"^s0;"), std::u16string::npos) << code;
    }
}

} // namespace
