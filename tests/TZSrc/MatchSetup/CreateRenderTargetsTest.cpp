// A package's images as named scene textures: one list each at the image's own size with
// one level, marked high-resolution; a later package's image of the same name takes the
// name over; a full texture-list table skips the images without room and says so once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "support/ReportFolder.h"

namespace {

// Builds packages of flat-coloured images in memory, runs CreateRenderTargetsFromList over them
// and inspects the lists that a recording factory made for the shared TextureListManager. A test
// calls Make, then the function with a label for its report, then turns names into handles with
// Handle and handles into lists through the manager. The manager, the factory slot and
// GAME_CETCManager outlive a single test, so the fixture resets them before and after each one.
struct Image {
    std::string name;
    int32_t width, height;
};

class CreateRenderTargetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextureListManager::GetInstance()->Init(8);
        SetTextureListFactory(kTextureListStatic, &lists);
        GAME_CETCManager::GetInstance().Clear();
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        // The slot holds a pointer to the member `lists`, so it has to be emptied before the
        // fixture is destroyed, or it would dangle into the next test.
        SetTextureListFactory(kTextureListStatic, nullptr);
        TextureListManager::GetInstance()->Clear();
    }
    // A package of HIP images; kept alive in `bytes` while `package` reads it.
    void Make(const std::vector<Image>& images)
    {
        std::vector<content_tools::PackageEntry> entries;
        for (const Image& image : images) {
            entries.push_back({image.name, {}});
            // The entry is pushed with empty data first, so that HipBytes can write straight into
            // its place in the list. A failing ASSERT leaves only Make; the test that called it
            // carries on.
            ASSERT_TRUE(content_tools::HipBytes(image.width, image.height, [](int32_t, int32_t) { return 0xFF336699u; },
                                                entries.back().data, nullptr));
        }
        // Growing the outer vector moves the inner vectors but not their heap buffers, so data
        // handed to an earlier Open keeps its address.
        bytes.emplace_back();
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), bytes.back(), nullptr));
        ASSERT_TRUE(package.Open(bytes.back().data(), bytes.back().size(), "test", nullptr));
    }
    // Gives the handle registered for a name, or -1 when the name is unknown. `companion` starts
    // at 0, so the expected -1 has to be written by FindTexture.
    static int32_t Handle(const char* name)
    {
        int32_t handle = -1, companion = 0;
        if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, &companion, nullptr))
            return -1;
        EXPECT_EQ(companion, -1) << name;
        return handle;
    }

    image_test::RecordingListFactory lists{kTextureListStatic};
    test_support::ReportFolder reports;
    // Declared before `package` and so destroyed after it: the buffers outlast their reader.
    std::vector<std::vector<uint8_t>> bytes;
    QX_CPackage package;
};

TEST_F(CreateRenderTargetsTest, EachImageGetsAListOfItsOwnSize)
{
    // Neither image is square, so a swap of width and height would show.
    Make({{"a.hip", 24, 40}, {"b.hip", 64, 16}});
    EXPECT_EQ(CreateRenderTargetsFromList(package, "first.pac"), 2);
    const struct {
        const char* name;
        int32_t width, height;
    } expected[] = {{"a.hip", 24, 40}, {"b.hip", 64, 16}};
    for (const auto& e : expected) {
        const int32_t handle = Handle(e.name);
        ASSERT_GE(handle, 0) << e.name;
        // The cast holds because SetUp registered `lists` as the static factory, which makes every
        // list here a RecordingList.
        auto* list = static_cast<image_test::RecordingList*>(TextureListManager::GetInstance()->GetTextureList(handle));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->created);
        EXPECT_EQ(list->width, e.width) << e.name;
        EXPECT_EQ(list->height, e.height) << e.name;
        EXPECT_EQ(list->levels, 1) << e.name;
        ASSERT_EQ(list->uploads.size(), 1u);
        EXPECT_EQ(list->uploads[0].index, 0);
        EXPECT_NE(list->IsHighResolution(), 0) << e.name;
    }
    EXPECT_TRUE(reports.Log().empty()) << reports.Log();
}

TEST_F(CreateRenderTargetsTest, ALaterPackageTakesAnImageNameOver)
{
    Make({{"same.hip", 8, 8}, {"only_first.hip", 8, 8}});
    CreateRenderTargetsFromList(package, "first.pac");
    // Read before the second run, because afterwards the name leads to the later list.
    const int32_t first = Handle("same.hip");
    Make({{"same.hip", 16, 16}});
    CreateRenderTargetsFromList(package, "second.pac");
    const int32_t second = Handle("same.hip");
    EXPECT_NE(second, first);
    auto* list = static_cast<image_test::RecordingList*>(TextureListManager::GetInstance()->GetTextureList(second));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->width, 16) << "the name draws the later image";
    // A name that the second package lacks must still resolve: a run adds to the registered names
    // and does not start them afresh.
    EXPECT_GE(Handle("only_first.hip"), 0);

    // A package without files registers nothing.
    Make({});
    EXPECT_EQ(CreateRenderTargetsFromList(package, "empty.pac"), 0);
}

TEST_F(CreateRenderTargetsTest, AFullTableSkipsTheRestAndSaysSoOnce)
{
    TextureListManager& table = *TextureListManager::GetInstance();
    std::vector<int32_t> taken;
    // Leaves exactly one free place, so of the three images below a.hip gets a list while b.hip
    // and c.hip go without: the result is 1 and the report says 2 of 3.
    while (table.GetCount() < table.GetCapacity() - 1) {
        int32_t handle = -1;
        // The ASSERT also ends the loop if an add fails, since the count might then never reach
        // its goal.
        ASSERT_EQ(table.AddItem(&lists, &handle), 1);
        taken.push_back(handle);
    }
    // The list pointers are kept to show that images without room do not push out or replace lists
    // already in the table.
    std::vector<const void*> before;
    for (int32_t h : taken)
        before.push_back(table.GetTextureList(h));
    Make({{"a.hip", 8, 8}, {"b.hip", 8, 8}, {"c.hip", 8, 8}});
    EXPECT_EQ(CreateRenderTargetsFromList(package, "full.pac"), 1);
    EXPECT_GE(Handle("a.hip"), 0);
    EXPECT_EQ(Handle("b.hip"), -1);
    EXPECT_EQ(Handle("c.hip"), -1);
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(table.GetTextureList(taken[i]), before[i]) << "list " << taken[i];
    const std::string log = reports.Log();
    EXPECT_NE(log.find("full.pac: 2 of 3 images got no texture"), std::string::npos) << log;
    // The inner find gives the first match and the outer one searches from the character after it,
    // so npos means there is no second. With no match at all this would pass too (npos + 1 wraps
    // to 0), which is why the line above has to hold as well.
    EXPECT_EQ(log.find("full.pac", log.find("full.pac") + 1), std::string::npos) << "one report: " << log;
}

} // namespace
