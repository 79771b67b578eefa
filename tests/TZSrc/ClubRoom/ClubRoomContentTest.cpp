// The test content set's club room packages as the game reads them: the catalogue holds what
// the club room's and the shop's tests rely on, every name has a text in every language, and
// every playable test character has its emote voices.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "content/ClubRoomContent.h"
#include "content/ContentFolderWriter.h"
#include "content/RosterContent.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

class ClubRoomContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClubRoomMasterData::GetInstance().ResetForTests();
        std::memcpy(savedRecords, GetCharaDataTable()->records, sizeof savedRecords);
        std::string error;
        ASSERT_TRUE(content_tools::WriteClubRoomSources(folder.Path().string(),
                                                        test_support::SourceDir() + "/content/test/src", &error))
            << error;
        Put(kClubRoomDatabaseSlot, "database.pac");
        Put(kClubRoomParamSlot, "param.pac");
    }
    void TearDown() override
    {
        ClubRoomMasterData::GetInstance().ResetForTests();
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);
        FileBufferTable::GetInstance().Free(kClubRoomParamSlot);
    }
    void Put(uint32_t slot, const char* name)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::ReadWholeFile((folder.Path() / "gen/clubroom" / name).string(), bytes, nullptr));
        ASSERT_EQ(FileBufferTable::GetInstance().Alloc(slot, int32_t(bytes.size())), 1);
        std::memcpy(FileBufferTable::GetInstance().GetBuffer(slot), bytes.data(), bytes.size());
    }
    // An entry of the parameter package in its file buffer.
    static std::string ParamEntry(const char* name)
    {
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        QX_CPackage package;
        EXPECT_TRUE(package.Open(buffers.GetBuffer(kClubRoomParamSlot), size_t(buffers.GetSize(kClubRoomParamSlot)),
                                 "param.pac", nullptr));
        const QX_CPackage::SearchResult found = package.SearchFile(name);
        EXPECT_TRUE(found.found) << name;
        if (!found.found)
            return {};
        return std::string(reinterpret_cast<const char*>(package.GetFileData(found.index)), package.GetFileSize(found.index));
    }
    static std::string Text(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    CharaRecord savedRecords[CharaDataTable::kRecordCount];
    test_support::TempDir folder;
    test_support::ReportFolder reports;
};

TEST_F(ClubRoomContent, TheCatalogueHoldsWhatTheTestsNeed)
{
    ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    ASSERT_TRUE(data.LoadCatalogue(kClubRoomDatabaseSlot)) << reports.Log();
    const auto has = [&](int32_t category, std::initializer_list<int32_t> ids) {
        for (int32_t id : ids)
            EXPECT_GE(data.FindItem(id, category), 0) << "furniture " << id << " of category " << category;
    };
    has(0, {21, 25, 39, 26, 62, 146, 180, 182, 250});
    has(1, {1, 2});
    has(2, {1, 2, 250});
    has(3, {1, 11, 15, 111});
    has(4, {1, 2, 15});
    has(5, {1, 11});
    bool price2000 = false, price0 = false, notInShop = false;
    std::set<int32_t> sizeTypes, wallDisplays, displays;
    std::set<uint32_t> possession;
    for (int32_t c = 0; c < kClubRoomCategoryCount; ++c)
        for (int32_t i = 0; i < data.GetItemCount(c); ++i) {
            const ClubRoomCatalogueItem* item = data.GetItem(c, i);
            if (c == 0) {
                price2000 = price2000 || item->price == 2000;
                price0 = price0 || (item->price == 0 && item->shopFlag != 0);
                notInShop = notInShop || (item->shopFlag == 0 && item->id != 250);
                sizeTypes.insert(item->sizeType);
            }
            if (c == 2 && item->id != 250)
                wallDisplays.insert(item->displayCategory);
            if (c >= 3)
                displays.insert(item->displayCategory);
            EXPECT_TRUE(possession.insert(item->possessionIndex).second) << "one counter each";
            EXPECT_LT(item->possessionIndex, uint32_t(kClubRoomPossessionCount));
            // Every name is a text id with a text in every language.
            const std::string id = data.GetItemName(c, i);
            for (const char* language : {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"})
                EXPECT_NE(Text(fs::path(test_support::SourceDir()) / "content/test/src/localize" /
                               (std::string(language) + ".txt"))
                              .find("\n" + id + "\n"),
                          std::string::npos)
                    << id << " in " << language;
        }
    EXPECT_TRUE(price2000);
    EXPECT_TRUE(price0);
    EXPECT_TRUE(notInShop);
    EXPECT_GE(sizeTypes.size(), 8u);
    EXPECT_EQ(wallDisplays, (std::set<int32_t>{6, 8}));
    EXPECT_EQ(displays, (std::set<int32_t>{9, 10, 11}));
    // One and two slots wide on the wall.
    EXPECT_EQ(data.GetItem(2, data.FindItemInCategory(1, 2))->sizeType, 1);
    EXPECT_EQ(data.GetItem(2, data.FindItemInCategory(2, 2))->sizeType, 2);
}

TEST_F(ClubRoomContent, TheParameterPackageServesEveryPlayableCharacter)
{
    ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    for (const content_tools::TestCharacter& c : content_tools::TestCharacters()) {
        std::snprintf(GetCharaDataTable()->records[c.record].code, sizeof(CharaRecord::code), "%s", c.code.c_str());
    }
    for (int32_t id : content_tools::PlayableCharacterIds())
        EXPECT_FALSE(ClubRoomMasterData::LoadEmoteVoices(id).empty()) << "character " << id;
    data.LoadCommonEmoteVoices();
    EXPECT_FALSE(data.GetCommonEmoteVoices().empty());
    data.LoadReactionFurnitures(ParamEntry("ReactionFurnitures.json"));
    data.LoadBaseSettings(ParamEntry("BaseSettings.json"));
    EXPECT_FALSE(QX_HadFatalReport()) << reports.Log();
    EXPECT_GT(data.GetReactionCount(), 0);
    ASSERT_TRUE(data.LoadCatalogue(kClubRoomDatabaseSlot));
    EXPECT_TRUE(data.IsReactionFurniture(25, 0)) << "by its reaction key";
    EXPECT_TRUE(data.IsReactionFurniture(180, 0)) << "by the common emote voices";
    EXPECT_EQ(data.GetMoveRange().maximum, 6);
}

} // namespace
