// The title's image registration: every image of an archive's "fhd_ads.pac" becomes a named
// scene texture; a missing archive or entry registers nothing and reports nothing; a full
// texture-list table skips the images that find no room and touches no other list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Title/TitleFiles.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "support/ReportFolder.h"

namespace {

// The file buffer slot that Load fills, the registration reads and TearDown frees.
constexpr uint32_t kSlot = 316;

// Builds a package inside a package: 8 by 8 single-colour images go into the inner one, which
// becomes the only entry of the outer one. Without withImages the inner package is still complete
// but carries another entry name, so only the lookup by name can fail.
std::vector<uint8_t> Archive(const std::vector<std::string>& names, bool withImages = true)
{
    std::vector<content_tools::PackageEntry> images;
    for (const std::string& name : names) {
        images.push_back({name, {}});
        // The entry is pushed first because the image bytes are written straight into its data
        // member.
        EXPECT_TRUE(content_tools::HipBytes(8, 8, [](int32_t, int32_t) { return 0xFF336699u; }, images.back().data,
                                            nullptr));
    }
    std::vector<uint8_t> fhd, outer;
    std::string why;
    EXPECT_TRUE(content_tools::BuildPackage(images, content_tools::PackageOptions(), fhd, &why)) << why;
    std::vector<content_tools::PackageEntry> entries;
    entries.push_back({withImages ? "fhd_ads.pac" : "other.pac", fhd});
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), outer, &why)) << why;
    return outer;
}

// Gives each test an empty list table, a recording list factory and a scene manager without
// textures, all of them process-wide objects that have to be put back afterwards.
class TitleImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextureListManager::GetInstance()->Init(8);
        SetTextureListFactory(kTextureListStatic, &lists);
        GAME_CETCManager::GetInstance().Clear();
    }
    void TearDown() override
    {
        // The scene's textures are cleared first, while the list table and its factory are still
        // in place.
        GAME_CETCManager::GetInstance().Clear();
        FileBufferTable::GetInstance().Free(kSlot);
        SetTextureListFactory(kTextureListStatic, nullptr);
        TextureListManager::GetInstance()->Clear();
    }
    void Load(const std::vector<uint8_t>& bytes)
    {
        // The slot has to be free for Alloc to return 1. A failed assertion leaves only this
        // helper, not the calling test.
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        ASSERT_EQ(buffers.Alloc(kSlot, int32_t(bytes.size())), 1);
        std::memcpy(buffers.GetBuffer(kSlot), bytes.data(), bytes.size());
    }
    static bool Found(const char* name)
    {
        // Only the found or not found answer matters here, so the four output pointers are null.
        return GAME_CETCManager::GetInstance().FindTexture(name, nullptr, nullptr, nullptr, nullptr);
    }

    image_test::RecordingListFactory lists{kTextureListStatic};
    test_support::ReportFolder reports;
};

TEST_F(TitleImagesTest, EveryImageBecomesANamedTexture)
{
    Load(Archive({"a.hip", "b.hip"}));
    EXPECT_EQ(Scene::Title::RegisterTitleImages(kSlot, "test.pac"), 2);
    EXPECT_TRUE(Found("a.hip"));
    EXPECT_TRUE(Found("b.hip"));
}

TEST_F(TitleImagesTest, MissingArchiveOrEntryRegistersNothingQuietly)
{
    // The first call finds an empty slot, the second an archive whose single entry is named
    // "other.pac". Both have to return 0, and the report log is checked once for the two.
    EXPECT_EQ(Scene::Title::RegisterTitleImages(kSlot, "test.pac"), 0);
    Load(Archive({"a.hip"}, false));
    EXPECT_EQ(Scene::Title::RegisterTitleImages(kSlot, "test.pac"), 0);
    EXPECT_FALSE(Found("a.hip"));
    EXPECT_TRUE(reports.Log().empty()) << reports.Log();
}

TEST_F(TitleImagesTest, FullTextureListTableSkipsTheImagesWithoutRoom)
{
    TextureListManager& table = *TextureListManager::GetInstance();
    // Room for one more list only.
    std::vector<int32_t> taken;
    // Fills the table up to one free place, keeping the handles so that these lists can be checked
    // afterwards.
    while (table.GetCount() < table.GetCapacity() - 1) {
        int32_t handle = -1;
        ASSERT_EQ(table.AddItem(&lists, &handle), 1);
        taken.push_back(handle);
    }
    // Remembers the list pointer behind each handle before the registration runs; the loop at the
    // end compares them to show that no existing list was replaced.
    const auto before = [&] {
        std::vector<const void*> items;
        for (int32_t h : taken)
            items.push_back(TextureListManager::GetInstance()->GetTextureList(h));
        return items;
    }();
    Load(Archive({"a.hip", "b.hip", "c.hip"}));
    // a.hip takes the last free place, so b.hip and c.hip find none. The count covers registered
    // images, not images seen.
    EXPECT_EQ(Scene::Title::RegisterTitleImages(kSlot, "test.pac"), 1);
    EXPECT_TRUE(Found("a.hip"));
    EXPECT_FALSE(Found("b.hip"));
    EXPECT_FALSE(Found("c.hip"));
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(TextureListManager::GetInstance()->GetTextureList(taken[i]), before[i]) << "list " << taken[i];
}

} // namespace
