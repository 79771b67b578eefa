// The character image set (one image per playable character, by its code, from the
// out-game archives) and the team character set built over it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

using Scene::Common::Object::Character::UICharacterCosplayable;

// Playable ids 0, 1, 2 and 5 (positions 0..3) take the out-game characters' codes; every
// other playable id has a code without entries.
constexpr const char* kCodes[4] = {"amber", "basil", "cobalt", "dune"};

// Works on process-wide state: the texture list manager and its factories, the character records
// and the file buffer slots. SetUp puts test values into all of it and TearDown takes them out
// again, so the order of the tests does not matter. A test may replace a slot's archive or a
// record's code between two loads, because Load is called by the tests and not by SetUp.
class CharaImageSetTest : public ::testing::Test {
protected:
    // The factories go in before the manager is used, and the codes are set before the archives
    // are built, since the entries are looked up by code.
    void SetUp() override
    {
        SetTextureListFactory(kTextureListDynamic, &lists);
        SetTextureListFactory(kTextureListStatic, &staticLists);
        TextureListManager::GetInstance()->Init(512);
        // The start-up takes list 0; a registry answers 0 for a name it does not hold.
        int32_t first = -1;
        TextureListManager::GetInstance()->AddItem(&staticLists, &first);
        // The whole table is saved, not only the playable records, so that TearDown can restore it
        // with one copy.
        std::memcpy(savedRecords, GetCharaDataTable()->records, sizeof savedRecords);
        for (int32_t i = 0; i < kPlayableCharacterCount; ++i) {
            CharaRecord& r = GetCharaDataTable()->records[GetPlayableCharacterId(i)];
            std::memset(r.code, 0, sizeof r.code);
            // Positions 4 and up get "x" and the id, such as "x6" for id 6. No archive here has an
            // entry of such a name, so these characters exercise the case without images.
            if (i < 4)
                std::strcpy(r.code, kCodes[i]);
            else
                std::snprintf(r.code, sizeof r.code, "x%d", GetPlayableCharacterId(i));
        }
        std::string error;
        // Writes the .pac files under gen/title of the temporary folder, where Package reads them.
        // It has to succeed before PutArchives is called.
        ASSERT_TRUE(content_tools::WriteOutGameCharacterSources(
            folder.Path().string(), test_support::SourceDir() + "/content/test/src", &error))
            << error;
        PutArchives({"amber", "basil", "cobalt", "dune"});
    }
    // Takes the objects down from the top: the characters are built over the images, so they go
    // first, and the texture lists are cleared only after both.
    void TearDown() override
    {
        characters.Destroy();
        images.Destroy();
        // All three slots are freed, although just one test fills the action slot, so that no
        // archive is left for the next test.
        for (uint32_t slot : {CharaImageSet::kImageSlot, CharaImageSet::kPaletteSlot, TeamCharacterSet::kActionSlot})
            FileBufferTable::GetInstance().Free(slot);
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        TextureListManager::GetInstance()->Clear();
        // The factories are members of this fixture. Their registration must end here, or the
        // registry would keep pointers to destroyed objects.
        SetTextureListFactory(kTextureListDynamic, nullptr);
        SetTextureListFactory(kTextureListStatic, nullptr);
    }

    // Builds an archive in memory with one entry per code, named code plus suffix, such as
    // "amber_img.pac". It uses EXPECT because the ASSERT macros need a function that returns void;
    // a file that can't be read therefore fails the test but does not stop it.
    std::vector<uint8_t> Package(const std::vector<std::string>& codes, const char* suffix)
    {
        std::vector<content_tools::PackageEntry> entries;
        for (const std::string& code : codes) {
            std::vector<uint8_t> bytes;
            std::string error;
            EXPECT_TRUE(content_tools::ReadWholeFile((folder.Path() / "gen/title" / (code + suffix)).string(), bytes,
                                                     &error))
                << error;
            entries.push_back({code + suffix, bytes});
        }
        std::vector<uint8_t> out;
        EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, out, nullptr));
        return out;
    }
    // Fills both slots from the same list, so each character has either both entries or neither. A
    // test that wants them to differ calls Put for a single slot.
    void PutArchives(const std::vector<std::string>& codes)
    {
        Put(CharaImageSet::kImageSlot, Package(codes, "_img.pac"));
        Put(CharaImageSet::kPaletteSlot, Package(codes, "_pal.pac"));
    }
    // Frees the slot first, so it can replace an archive that is already there. The bytes are
    // copied, and the caller's vector may go afterwards. A failed ASSERT leaves only this
    // function, not the test that called it.
    static void Put(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Free(slot);
        ASSERT_TRUE(buffers.Alloc(slot, int32_t(bytes.size())));
        std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
    }
    // A missing list counts as not holding the cell. The index is an output the look-up asks for
    // and is not used here.
    static bool Holds(const TextureHandleList* list, const std::string& cell)
    {
        int32_t index = 0;
        return list && list->GetTextureHandle(cell.c_str(), &index) != 0;
    }

    test_support::ReportFolder reports;
    test_support::TempDir folder{"fl_chara_images_"};
    image_test::RecordingListFactory lists{kTextureListDynamic};
    image_test::RecordingListFactory staticLists{kTextureListStatic};
    CharaRecord savedRecords[CharaDataTable::kRecordCount];
    // Declared before the characters built over it, so it is destroyed after them.
    CharaImageSet images;
    TeamCharacterSet characters;
};

// Loads the four complete characters together with those that have no entries, and checks the
// images as well as the report.
TEST_F(CharaImageSetTest, EachCharacterTakesTheArchivesOfItsOwnCode)
{
    images.Create();
    EXPECT_TRUE(images.Load(1));
    EXPECT_EQ(images.GetMode(), 1);
    for (int32_t i = 0; i < 4; ++i) {
        const TextureHandleList* list = images.GetImage(i);
        ASSERT_NE(list, nullptr) << kCodes[i];
        // Looks for all four characters' cells in each list: basil's must hold "basil_walk0" and
        // none of the other three, which would reveal a list filled from the wrong entry.
        for (int32_t j = 0; j < 4; ++j)
            EXPECT_EQ(Holds(list, std::string(kCodes[j]) + "_walk0"), i == j) << kCodes[i] << " / " << kCodes[j];
        EXPECT_GT(list->GetPaletteCount(), 0) << kCodes[i];
    }
    // The others have no entries: no images (never entry 0's, amber's), one report for all.
    for (int32_t i = 4; i < kPlayableCharacterCount; ++i)
        EXPECT_EQ(images.GetImage(i), nullptr) << i;
    const std::string log = reports.Log();
    // The names come in the order of the playable list, where ids 6 and 7 follow id 5, and are
    // joined by commas in one line.
    EXPECT_NE(log.find("no x6_img.pac, x7_img.pac"), std::string::npos) << log;
    EXPECT_NE(log.find("x125_img.pac"), std::string::npos) << log;
    // The inner search finds the first "character images" and the outer one starts just behind it,
    // so npos means that the report was written once and not once per character.
    EXPECT_EQ(log.find("character images", log.find("character images") + 1), std::string::npos) << log;

    const Scene::Common::Object::Character::UICharacterTextureSet set = images.GetTextureSet();
    // The null lists are compared too: the set keeps a gap at a character's position and does not
    // close up.
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i)
        EXPECT_EQ(set.lists[i], images.GetImage(i)) << i;
    // One below and one past the valid range.
    EXPECT_EQ(images.GetImage(-1), nullptr);
    EXPECT_EQ(images.GetImage(kPlayableCharacterCount), nullptr);
}

// The image slot still holds all four characters from SetUp; only the palette archive is replaced,
// by one without basil and dune.
TEST_F(CharaImageSetTest, AMissingPaletteLeavesTheCharacterWithoutImages)
{
    Put(CharaImageSet::kPaletteSlot, Package({"amber", "cobalt"}, "_pal.pac"));
    images.Load(1);
    EXPECT_NE(images.GetImage(0), nullptr);
    EXPECT_EQ(images.GetImage(1), nullptr) << "basil's images without its palettes";
    EXPECT_NE(images.GetImage(2), nullptr);
    EXPECT_NE(reports.Log().find("basil_pal.pac"), std::string::npos) << reports.Log();
}

// Loads three times into the same set, with other archives or another code each time, then
// releases it.
TEST_F(CharaImageSetTest, ASecondLoadReleasesTheFirstAndNamesAreCutTo15)
{
    images.Load(1);
    ASSERT_NE(images.GetImage(1), nullptr);
    // Basil's entries gone: the second load leaves it without images, not with the first
    // load's.
    PutArchives({"amber", "cobalt"});
    images.Load(0);
    EXPECT_EQ(images.GetMode(), 0);
    EXPECT_NE(images.GetImage(0), nullptr);
    EXPECT_EQ(images.GetImage(1), nullptr);

    // A code of 8 letters: "abcdefgh_img.pac" is kept to its first 15 characters.
    std::strcpy(GetCharaDataTable()->records[0].code, "abcdefgh");
    std::vector<uint8_t> amberImages, amberPalettes;
    std::string error;
    ASSERT_TRUE(content_tools::ReadWholeFile((folder.Path() / "gen/title/amber_img.pac").string(), amberImages, &error));
    ASSERT_TRUE(
        content_tools::ReadWholeFile((folder.Path() / "gen/title/amber_pal.pac").string(), amberPalettes, &error));
    std::vector<uint8_t> out;
    // "abcdefgh_img.pac" has 16 characters, 8 of the code and 8 of the suffix, so the cut drops
    // the final "c". The entry is stored under the cut name and is found only if the look-up cuts
    // the same way.
    ASSERT_TRUE(content_tools::BuildPackage({{"abcdefgh_img.pa", amberImages}}, {}, out, nullptr));
    Put(CharaImageSet::kImageSlot, out);
    ASSERT_TRUE(content_tools::BuildPackage({{"abcdefgh_pal.pa", amberPalettes}}, {}, out, nullptr));
    Put(CharaImageSet::kPaletteSlot, out);
    images.Load(1);
    EXPECT_NE(images.GetImage(0), nullptr);

    images.ReleaseAll();
    EXPECT_EQ(images.GetImage(0), nullptr);
    // Destroy may be called repeatedly, and TearDown calls it once more. A look-up afterwards
    // still answers null.
    images.Destroy();
    images.Destroy();
    EXPECT_EQ(images.GetImage(0), nullptr);
}

// Only the image archive is taken away. The palettes alone are not enough, and Load says so by
// returning false.
TEST_F(CharaImageSetTest, WithoutArchivesNothingLoads)
{
    FileBufferTable::GetInstance().Free(CharaImageSet::kImageSlot);
    EXPECT_FALSE(images.Load(1));
    for (int32_t i = 0; i < kPlayableCharacterCount; ++i)
        EXPECT_EQ(images.GetImage(i), nullptr);
}

TEST_F(CharaImageSetTest, TeamCharactersPlayTheirActionsAndAnswerStatus)
{
    content_tools::ActionSource idle;
    idle.name = "100";
    idle.loop = true;
    idle.cells = {{"_stand", 4}, {"_hop", 4}};
    const std::string document = content_tools::WriteActionDocument({idle});
    // The action document must be in its slot before Build, because the characters are expected to
    // be playing action "100" as soon as Build returns.
    Put(TeamCharacterSet::kActionSlot, std::vector<uint8_t>(document.begin(), document.end()));
    images.Load(1);
    CharaStatusTable status;
    // Cobalt, id 2, stands before amber, id 0, so a record found by its place in the document
    // instead of its code would give the wrong Speed.
    const std::string table = R"([{"charid": "cobalt", "CharaStatus": {"Speed": 7}},
                                  {"charid": "amber", "CharaStatus": {"Speed": 3}}])";
    status.LoadText(table.data(), table.size());

    EXPECT_EQ(characters.GetCharacter(0, 0), nullptr) << "before Build";
    characters.Create();
    characters.Build(&images, &status);
    for (int32_t t = 0; t < TeamCharacterSet::kTeams; ++t)
        for (int32_t m = 0; m < TeamCharacterSet::kMembers; ++m) {
            UICharacterCosplayable* c = characters.GetCharacter(t, m);
            ASSERT_NE(c, nullptr);
            ASSERT_NE(c->GetPlayer().GetCurrent(), nullptr);
            EXPECT_STREQ(c->GetPlayer().GetCurrent()->name, "100");
        }
    EXPECT_NE(characters.GetCharacter(0, 0), characters.GetCharacter(0, 1));
    // One past the last team, one past the last member, and a negative team.
    EXPECT_EQ(characters.GetCharacter(4, 0), nullptr);
    EXPECT_EQ(characters.GetCharacter(0, 5), nullptr);
    EXPECT_EQ(characters.GetCharacter(-1, 0), nullptr);

    // The costume number is the id by which the status is found: 2 is cobalt, with Speed 7.
    characters.GetCharacter(2, 3)->SetCostume(2);
    EXPECT_EQ(characters.GetStatusAt(2, 3)->Speed, 7);
    // An id outside the playable list answers character 0's record.
    characters.GetCharacter(2, 3)->SetCostume(3);
    EXPECT_EQ(characters.GetStatusAt(2, 3)->Speed, 3);
    EXPECT_EQ(characters.FindStatus(2)->Speed, 7);
    // The last member of the last team is checked, which shows that UpdateAll reaches the end of
    // the set.
    for (int32_t f = 0; f < 10; ++f)
        characters.UpdateAll();
    EXPECT_GT(characters.GetCharacter(3, 4)->GetPlayer().GetElapsed(), 0);

    characters.ReleaseCharacters();
    EXPECT_EQ(characters.GetCharacter(0, 0), nullptr);
    // With the characters gone there is no id to look up, and the answer falls back to amber's
    // record, not to null.
    EXPECT_EQ(characters.GetStatusAt(0, 0)->Speed, 3);
}

} // namespace
