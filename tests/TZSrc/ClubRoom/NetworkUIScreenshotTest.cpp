// The club room's edit menus and the room-edit window drawn on OpenGL from the test content
// set's resident images and catalogue: the top menu with its question open, the room menu,
// the favourite slots with saved and empty slots, the floor list scrolled with its preview,
// and the room-edit window with its highlighted cursor cell. Each compared with a reviewed
// reference at a quarter of its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <functional>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/CNetworkUIMyRoomMenus.h"
#include "TZSrc/ClubRoom/CWindowItemObj.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/FurniturePaletteImages.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "ContentCatalogue.h"

namespace {

namespace fs = std::filesystem;

// SetUp and TearDown leave the shared singletons (save record, catalogue, item lookup, texture
// manager) empty around each test, so a picture depends only on what its own test body sets.
class NetworkUIScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        // Without a started suite there is nothing to load texts into, so the file is not even
        // opened.
        if (!Started())
            return;
        // The English texts of the test content set, and the room-edit window's own.
        std::ifstream file(test_support::SourceDir() + "/content/test/src/localize/eng.txt", std::ios::binary);
        std::string texts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(texts.empty()) << "the English texts";
        // Keys and texts stand on alternating lines. The leading newline ends the file's last line
        // if it has no line end of its own; without it the first key would be glued to that text.
        texts += "\nEDIT_Message\nChoose a layout\nEDIT_Item0\nFirst\nEDIT_Item1\nSecond\nEDIT_Item2\nThird\n";
        LoadTexts(texts.c_str());
    }
    void SetUp() override
    {
        // The base class is set up first and torn down last, so the club room's own state is only
        // touched while the base is in place.
        GameTextSuite::SetUp();
        UseDeviceTextureLists();
        ClubRoomMasterData::GetInstance().ResetForTests();
        SetClubRoomItemLookup(&GetClubRoomCatalogueLookup());
        ClearSaveRecord();
    }
    void TearDown() override
    {
        ClearSaveRecord();
        SetClubRoomItemLookup(nullptr);
        ClubRoomMasterData::GetInstance().ResetForTests();
        FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);
        GAME_CETCManager::GetInstance().Clear();
        GameTextSuite::TearDown();
    }
    // Runs both before and after each test: before, so that slots a test doesn't write are empty;
    // after, so that granted pieces and saved layouts don't reach the next test.
    static void ClearSaveRecord()
    {
        SystemData* record = GetSystemData();
        std::fill(std::begin(record->collectionCounts), std::end(record->collectionCounts), uint16_t(0));
        for (int32_t slot = 0; slot < kClubRoomFavouriteCount; ++slot)
            WriteFavouriteSlot(*record, slot, ClubRoomFavouriteLayout{});
    }
    // The catalogue and the furniture's pictures of the test content set.
    void LoadCatalogueAndPictures()
    {
        // A fatal assertion inside a helper only returns from that helper, so the failure has to
        // be asked for here before going on to the pictures.
        LoadContentCatalogue();
        if (HasFatalFailure())
            return;
        pictures = menutest::Content().Read("data/ETC/clubroom_f_simg.pac");
        EXPECT_GT(RegisterFurniturePaletteImages(pictures.data(), pictures.size(), "data/ETC/clubroom_f_simg.pac"), 0);
    }
    // A template because each menu type brings its own kIdle. The fields are set straight to the
    // fully open state, with full alpha and no offset, so no frames have to be run to get through
    // a fade.
    template <typename Menu>
    static void ShowOpen(Menu& menu)
    {
        menu.active = 1;
        menu.fadeState = Menu::kIdle;
        menu.alpha = 1.0f;
        menu.offsetX = 0.0f;
        menu.updatedSinceDraw = 1;
    }
    // The command buffer is reset first, so the frame holds just the clear and what the callback
    // records. Drawing without the clear would leave the background undefined by the test.
    plat::gpu::Image Draw(const std::function<void()>& draw)
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
        draw();
        return DrawFrame();
    }
    static fs::path Reference(const char* name)
    {
        return fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference" / name;
    }

    // A member rather than a local, so the bytes handed to the registration outlive
    // LoadCatalogueAndPictures and are still there when the test draws.
    std::vector<uint8_t> pictures;
};

TEST_F(NetworkUIScreenshot, TopMenuWithItsQuestionOpen)
{
    CNetworkUIMyRoomEditTopMenu menu;
    ShowOpen(menu);
    menu.cursor = 2;
    // The question is opened through the menu's own cancel handling, not by setting a field, so
    // this has to come after ShowOpen and before the drawing.
    menu.OnCancel();
    const plat::gpu::Image frame = Draw([&] { menu.Draw(); });
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), Reference("edit-top-menu.png"), 6));
}

TEST_F(NetworkUIScreenshot, RoomMenu)
{
    CNetworkUIMyRoomEdit menu;
    ShowOpen(menu);
    menu.cursor = 1;
    const plat::gpu::Image frame = Draw([&] { menu.Draw(); });
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), Reference("edit-room-menu.png"), 6));
}

TEST_F(NetworkUIScreenshot, FavouriteSlotsSavedAndEmpty)
{
    for (const int32_t slot : {0, 2}) {
        ClubRoomFavouriteLayout saved;
        saved.layout.inUse = 1;
        // A fixed time rather than the current one, since a changing time in a saved slot would
        // make the picture differ from run to run. Slots other than 0 and 2 stay as
        // ClearSaveRecord left them.
        saved.time = ClubRoomTimeStamp{0, 2026, 12, 30, 2, 15, 0};
        WriteFavouriteSlot(*GetSystemData(), slot, saved);
    }
    CNetworkUIMyRoomEditFavSlotSelect menu;
    ShowOpen(menu);
    menu.cursor = 2;
    const plat::gpu::Image frame = Draw([&] { menu.Draw(); });
    EXPECT_TRUE(
        test_support::MatchesReference(test_support::QuarterImage(frame), Reference("edit-favourite-slots.png"), 6));
}

TEST_F(NetworkUIScreenshot, FloorListScrolledWithItsPreview)
{
    LoadCatalogueAndPictures();
    const ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    // Every other floor piece owned once.
    for (int32_t i = 0; i < data.GetItemCount(0); i += 2)
        ASSERT_TRUE(CSaveDataManager::GetInstance()->GrantItem(0, data.GetItem(0, i)->id, 1));
    CNetworkUIMyRoomFloorEdit list;
    list.SetCatalogue(&data);
    // At least 13 items are needed, because the cursor is placed on index 12 below; with fewer it
    // would point past the end of the list.
    ASSERT_GT(list.GetItemCount(), 12) << "enough pieces to scroll";
    list.active = 1;
    list.fadeState = CNetworkUIMyRoomFloorEdit::kIdle;
    list.alpha = 1.0f;
    list.offsetX = 0.0f;
    list.cursor = 12;
    list.row = 9;
    // Asked for only after cursor and row are set, so the offset belongs to the position being
    // drawn.
    list.scroll = list.GetScrollOffset();
    const plat::gpu::Image frame = Draw([&] { list.Draw(); });
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), Reference("edit-floor-list.png"), 6));
}

TEST_F(NetworkUIScreenshot, RoomEditWindowWithAHighlightedCursorCell)
{
    CMyRoomEditWindow window;
    window.x = 640;
    window.y = 360;
    window.width = 360;
    window.height = 320;
    window.style = 1;
    std::strcpy(window.message, "EDIT_Message");
    for (int32_t i = 0; i < 3; ++i) {
        window.items[i].used = 1;
        // Gives EDIT_Item0 to EDIT_Item2, the keys SetUpTestSuite added with the texts First,
        // Second and Third. The window holds keys, so renaming one here means renaming it there
        // too.
        std::snprintf(window.items[i].text, sizeof window.items[i].text, "EDIT_Item%d", i);
    }
    window.cursor = 1;
    window.highlight = 1;
    const plat::gpu::Image frame = Draw([&] { window.Draw(); });
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), Reference("room-edit-window.png"), 6));
}

} // namespace
