// The out-game character content as the test content set carries it, written by its tool
// and read back by the game's own readers: the title action documents compile, every
// character's cells and overlays are in its archive, the palettes load, and a cell's texels
// are the ones its description gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

namespace fs = std::filesystem;
using namespace content_tools;

// Every test gets a new fixture, which generates the content into its own temporary folder and
// parses the description it came from. The tests then compare the two: files fetched through Read
// against the entries of source_.
class OutGameContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(WriteOutGameCharacterSources(folder_.Path().string(),
                                                 test_support::SourceDir() + "/content/test/src", &error))
            << error;
        // Parsed after the files are written; a failure here or above is fatal, so no test body
        // runs on incomplete content.
        ASSERT_TRUE(ReadOutGameSource(chara_test::ReadSource("char/outgame_characters.json"), &source_, &error))
            << error;
    }
    // A failed read marks the test as failed and still returns, so later checks on the result may
    // fail as well.
    std::vector<uint8_t> Read(const std::string& name)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(ReadWholeFile((folder_.Path() / name).string(), bytes, &error)) << error;
        return bytes;
    }

    test_support::TempDir folder_{"fl_outgame_"};
    OutGameSource source_;
};

TEST_F(OutGameContentTest, TitleDocumentsCompileWithEveryTitleAction)
{
    const std::vector<uint8_t> shared = Read("gen/title/default_anim_title.json");
    gameCharacterActionManager common;
    common.Load(std::string(shared.begin(), shared.end()).c_str(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(common.IsLoaded());
    // The title screen's action numbers: 1, 2, 13, 116 and 183.
    for (int32_t number : {1, 2, 13, 116, 183}) {
        const ActionHeader* a = common.FindActionByNo(number);
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(a, nullptr) << number;
        EXPECT_FALSE(a->lists[kActionListMain].empty()) << number;
        // A filled init list is what this test takes as the sign that the action loops.
        EXPECT_FALSE(a->lists[kActionListInit].empty()) << number << " loops";
    }
    // The characters' own documents are checked by action name. Each has to bring its own "102",
    // which a title character may show in place of the common one.
    for (const char* code : {"amber", "basil", "cobalt"}) {
        const std::vector<uint8_t> own = Read(std::string("gen/title/char_") + code + "_anim_title.json");
        gameCharacterActionManager m;
        m.Load(std::string(own.begin(), own.end()).c_str(), nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(m.IsLoaded()) << code;
        EXPECT_NE(m.FindAction("102"), nullptr) << code;
    }
}

TEST_F(OutGameContentTest, CellArchivesHoldEveryCellAndOverlayAndPalettesLoad)
{
    // The recording factory takes the place of the dynamic texture list for this test and is
    // installed before the manager is initialised.
    image_test::RecordingListFactory dynamicLists(kTextureListDynamic);
    SetTextureListFactory(kTextureListDynamic, &dynamicLists);
    TextureListManager::GetInstance()->Init(16);
    for (const OutGameCharacter& c : source_.characters) {
        const std::vector<uint8_t> cells = Read("gen/title/" + c.code + "_img.pac");
        QX_CPackage pac;
        // cells is declared before pac and so outlives it, which matters if the package refers to
        // the bytes it was opened on.
        ASSERT_TRUE(pac.Open(cells.data(), cells.size(), "cells", nullptr)) << c.code;
        for (const CellSource& cell : source_.cells) {
            // Entry names are joined from the character code, the cell name and, for an overlay,
            // the side: "amber", "_hop" and "l" give "amber_hopl".
            EXPECT_TRUE(pac.SearchFile((c.code + cell.name).c_str()).found) << c.code << cell.name;
            for (const char* side : {"l", "r"}) {
                const bool listed = std::find(cell.overlays.begin(), cell.overlays.end(), side) != cell.overlays.end();
                // Checks both directions: a listed overlay must be in the archive, and an unlisted
                // one must not be.
                EXPECT_EQ(pac.SearchFile((c.code + cell.name + side).c_str()).found != 0, listed)
                    << c.code << cell.name << side;
            }
        }
        const std::vector<uint8_t> palettes = Read("gen/title/" + c.code + "_pal.pac");
        TextureHandleList list;
        EXPECT_TRUE(Scene::Common::ResourceManagement::CreatePaletteListFromPac(&list, palettes.data(),
                                                                                 uint32_t(palettes.size())))
            << c.code;
        EXPECT_EQ(list.GetPaletteCount(), int32_t(c.palettes.size())) << c.code;
    }
    // The lists are cleared while their factory still exists; then the factory is unset, since
    // dynamicLists is a local that ends with this test.
    TextureListManager::GetInstance()->Clear();
    SetTextureListFactory(kTextureListDynamic, nullptr);
}

TEST_F(OutGameContentTest, ACellsTexelsAreItsOutlineBodyAndBand)
{
    // 10 x 20 is small enough to write out every texel, yet leaves a body of 6 x 16 inside the
    // outline.
    CellSource cell;
    cell.name = "_x";
    cell.width = 10;
    cell.height = 20;
    cell.band = 1;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteCellImage(cell, bytes, nullptr));
    QX_CTexture_HIP hip;
    ASSERT_EQ(image_test::BindTo(hip, bytes), 1);
    EXPECT_EQ(hip.GetFormat(), 8u);
    // 10 x 20 texels at one byte each, decoded with a row length of 10 so that texel (x, y) is at
    // y * 10 + x.
    std::vector<uint8_t> texels(200);
    ASSERT_EQ(hip.Decode(texels.data(), 10, 20, 10, 0), 1);
    // Rows 0-1 and 18-19 outline; the band of cell band 1 covers rows 12-15 (row 2 + 10).
    const char* expected[] = {"2222222222", "2222222222", "2211111122", "2211111122", "2211111122",
                              "2211111122", "2211111122", "2211111122", "2211111122", "2211111122",
                              "2211111122", "2211111122", "2233333322", "2233333322", "2233333322",
                              "2233333322", "2211111122", "2211111122", "2222222222", "2222222222"};
    // The digits are palette indices: 2 for the outline, two texels thick on every side, 1 for the
    // body and 3 for the band, which stays inside the outline.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(texels[size_t(y * 10 + x)], uint8_t(expected[y][x] - '0')) << x << "," << y;

    // The outline takes two texels on the left and two on the right, so a width of 4 leaves none
    // for the body.
    cell.width = 4;
    EXPECT_FALSE(WriteCellImage(cell, bytes, nullptr)) << "too small for an outline and a body";
    // The width is made valid again so that only the overlay name can cause the next failure; "up"
    // is neither of the sides "l" and "r".
    cell.width = 10;
    cell.overlays = {"up"};
    std::string error;
    EXPECT_FALSE(WriteCellImage(cell, bytes, &error));
    // The message has to name the cell, so that someone editing the description can find the entry
    // at fault.
    EXPECT_NE(error.find("_x"), std::string::npos) << error;
}

} // namespace
