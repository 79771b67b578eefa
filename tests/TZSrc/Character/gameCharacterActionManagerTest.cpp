/*
 * Checks how a character's actions are loaded from JSON text and found again, and how action
 * numbers, names and resource paths are formed. The loading tests build small documents in memory,
 * pass the character's own one first and the shared one second to Load, then look actions up by
 * name or number. The image name in an action's first command shows which document it came from. A
 * loaded manager ignores another Load until Release, while a load that threw can be followed
 * directly by a new one. The name table and path tests need no manager.
 */
#include "TZSrc/Character/gameCharacterActionManager.h"

#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/ActionStore.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

// Own and Shared overlap in "100" only, so "611" and "101" each show that their document was read,
// and "100" shows which one wins.
class ActionManagerTest : public chara_test::CharacterDataTest {
protected:
    // The image name is only a marker: it is what ImageOf reads back to tell the documents apart.
    json Cell(const char* image) { return {{"Action", "CellBegin"}, {"Image", image}, {"Frame", 1}}; }
    std::string Own()
    {
        return Document(json::array({Entry("611", json::array({Cell("own611")})), Entry("100", json::array({Cell("own100")}))}));
    }
    std::string Shared()
    {
        return Document(json::array({Entry("100", json::array({Cell("shared100")})), Entry("101", json::array({Cell("shared101")}))}));
    }
    // Reads the first command of the first list as a cell command without checking its kind, so it
    // suits only entries that begin with Cell. A null header gives "(none)", which turns a missed
    // lookup into a readable mismatch instead of a crash.
    static std::string ImageOf(const ActionHeader* header)
    {
        return header ? static_cast<const ActionCellCommand*>(header->lists[0][0])->image : "(none)";
    }

    gameCharacterActionManager manager;
};

TEST(ActionNameTable, NumbersAndNames)
{
    EXPECT_STREQ(GetActionName(0), "100");
    EXPECT_STREQ(GetActionName(67), "330");
    EXPECT_STREQ(GetActionName(93), "611");
    // "611" stands in the table twice, at 93 and 264. FindActionNumber gives the first place and
    // FindLastActionNumber the last.
    EXPECT_STREQ(GetActionName(264), "611");
    EXPECT_STREQ(GetActionName(275), "KeepAction");
    // The last valid number is 275; numbers past either end give null.
    EXPECT_EQ(GetActionName(276), nullptr);
    EXPECT_EQ(GetActionName(-1), nullptr);
    EXPECT_EQ(FindActionNumber("611"), 93);
    EXPECT_EQ(FindLastActionNumber("611"), 264);
    EXPECT_EQ(FindActionNumber("450_0CRANE"), 213);
    // The search is case-sensitive: "KeepAction" is number 275, but its lower-case spelling isn't
    // found.
    EXPECT_EQ(FindActionNumber("keepaction"), -1);
}

TEST_F(ActionManagerTest, FindsByNameAndNumber)
{
    const std::string own = Own(), shared = Shared();
    manager.Load(own.c_str(), shared.c_str(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(manager.IsLoaded());
    // Numbers are resolved through their names, so both numbers of "611" lead to the same header.
    EXPECT_EQ(manager.FindActionByNo(93), manager.FindActionByNo(264));
    EXPECT_EQ(ImageOf(manager.FindActionByNo(93)), "own611");
    EXPECT_EQ(manager.FindActionByNo(276), nullptr);
    EXPECT_EQ(manager.FindActionByNo(-1), nullptr);
    // A name in the table isn't enough: "KeepAction" has a number, but neither document has an
    // entry for it.
    EXPECT_EQ(manager.FindAction("KeepAction"), nullptr);
    // The character's own action wins over the shared one; shared ones fill the rest.
    EXPECT_EQ(ImageOf(manager.FindAction("100")), "own100");
    EXPECT_EQ(ImageOf(manager.FindActionByNo(1)), "shared101");
}

TEST_F(ActionManagerTest, NamesCompareWithLetterCase)
{
    const std::string own = Document(json::array({Entry("test01", json::array({Cell("t")}))}));
    manager.Load(own.c_str(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(manager.FindAction("test01"), nullptr);
    EXPECT_EQ(manager.FindAction("TEST01"), nullptr);
    // Number 265 is the table's place for "test01", so both ways of looking must reach the one
    // header.
    EXPECT_EQ(manager.FindActionByNo(265), manager.FindAction("test01"));
}

TEST_F(ActionManagerTest, ReleaseEmptiesAndASecondLoadWaitsForIt)
{
    const std::string own = Own(), shared = Shared();
    manager.Load(own.c_str(), shared.c_str(), nullptr, nullptr, nullptr);
    // A second load without a release is ignored.
    const std::string other = Document(json::array({Entry("100", json::array({Cell("other")}))}));
    manager.Load(other.c_str(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ImageOf(manager.FindAction("100")), "own100");

    manager.Release();
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_EQ(manager.FindAction("100"), nullptr);
    manager.Load(other.c_str(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ImageOf(manager.FindAction("100")), "other");
    // "101" came from the shared document of the first load. This load was given none, so finding
    // it would mean Release had left something behind.
    EXPECT_EQ(manager.FindAction("101"), nullptr);
}

TEST_F(ActionManagerTest, AFailedLoadLeavesItUnloadedAndTheNextLoadStartsAfresh)
{
    const std::string own = Own();
    // The Nop lacks its Frame. With a sound own document in front of it, the load gets through the
    // first document and throws in the second.
    const std::string broken = Document(json::array({Entry("x", json::array({{{"Action", "Nop"}}}))}));
    EXPECT_THROW(manager.Load(own.c_str(), broken.c_str(), nullptr, nullptr, nullptr), nlohmann::json::exception);
    EXPECT_FALSE(manager.IsLoaded());
    // The stage stays where the load stopped, which tells the caller which document was at fault.
    EXPECT_EQ(manager.GetLoadStage(), gameCharacterActionManager::kLoadShared);
    // "100" had already been read from the sound document, yet a failed load must not offer part
    // of its actions.
    EXPECT_EQ(manager.FindAction("100"), nullptr);

    // The headers of the failed load pointed into the buffer it had; none may survive.
    const std::string shared = Shared();
    manager.Load(own.c_str(), shared.c_str(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(manager.IsLoaded());
    // Three headers are "611", "100" and "101": the shared "100" adds none of its own, and a
    // leftover from the failed load would raise the count.
    EXPECT_EQ(manager.GetStore()->GetHeaders().size(), 3u);
    EXPECT_EQ(ImageOf(manager.FindAction("100")), "own100");
    EXPECT_EQ(manager.GetLoadStage(), gameCharacterActionManager::kLoadDone);
}

TEST_F(ActionManagerTest, ADocumentWithoutCharaStatusLeavesTheRecordAndLoadsItsActions)
{
    CharacterParams params{};
    // Values other than zero make a reset of the record show up as well as a wrong value.
    params.speed = 7;
    params.runSkill = 5;
    const CharacterParams before = params;
    const std::string own = Document(json::array({Entry("100", json::array({Cell("c")}))}), json("not an object"));
    const std::string shared = Document(json::array({Entry("101", json::array({Cell("d")}))}));
    manager.Load(own.c_str(), shared.c_str(), &params, nullptr, nullptr);
    // The whole record is compared, so a write to any field is noticed, not just to the two set
    // above.
    EXPECT_EQ(std::memcmp(&params, &before, sizeof params), 0);
    EXPECT_NE(manager.FindAction("100"), nullptr);
    EXPECT_NE(manager.FindAction("101"), nullptr);
}

TEST(CharacterResourcePaths, BuiltFromTheCharacterTableCodes)
{
    // Record 127 ("e0") is built in; an unknown record gives an empty code.
    struct Case {
        // The builders that take a character number and those that take none differ in signature,
        // hence the two tables.
        const char* (*builder)(int32_t);
        int32_t chara;
        const char* path;
    } cases[] = {
        {GetEffect3DArchivePath, 127, "eff3d/eff3d_E0.pac"},
        {GetEffect3DImageArchivePath, 127, "eff3d/eff3d_E0_img.pac"},
        {GetCharaActionDocumentPath, 127, "char/char_e0_anim.json"},
        {GetCharaImageArchivePath, 127, "char/char_e0_img.pac"},
        {GetCharaPaletteArchivePath, 127, "char/char_e0_pal.pac"},
        {GetParticleDataArchivePath, 127, "particle/particle_dat_e0.pac"},
        {GetParticleImageArchivePath, 127, "particle/particle_img_e0.pac"},
        {GetBattleVoiceArchivePath, 127, "sound/Voice/vbtl_e0_0.pac"},
        {GetBattleVoice2ArchivePath, 127, "sound/Voice/vbtldb_e0_0.pac"},
        {GetCharaActionDocumentPath, 500, "char/char__anim.json"},
    };
    // For character 500 the code is empty, which leaves the two underscores of "char__anim.json"
    // side by side.
    for (const Case& c : cases)
        EXPECT_STREQ(c.builder(c.chara), c.path);
    struct Fixed {
        const char* (*builder)();
        const char* path;
    } fixed[] = {
        {GetSharedActionDocumentPath, "char/default_anim.json"},
        {GetDodgeNormalSpShotDocumentPath, "char/dodge_normalsp_shot_anim.json"},
        {GetDodgeSpShotDocumentPath, "char/dodge_sp_shot_anim.json"},
        {GetEffectAnimTablePath, "char/effect_anim.json"},
        {GetTitleCharaDocumentsArchivePath, "title/character/char_title_json.pac"},
        {GetSharedCharaImageArchivePath, "char/char_e0_img.pac"},
        {GetSharedCharaPaletteArchivePath, "char/char_e0_pal.pac"},
        {GetTitleCharaImageArchivePath, "title/character/char_title_img.pac"},
        {GetTitleCharaPaletteArchivePath, "title/character/char_title_pal.pac"},
    };
    for (const Fixed& f : fixed)
        EXPECT_STREQ(f.builder(), f.path);
    // Each builder keeps its own text until its next call.
    const char* first = GetCharaActionDocumentPath(127);
    // A call to a different builder, with a different character, must leave the text behind the
    // first pointer alone.
    GetCharaImageArchivePath(500);
    EXPECT_STREQ(first, "char/char_e0_anim.json");
}

} // namespace
