// The club room's furniture drawn on OpenGL from the test content set's pictures, as the
// room registers them: a floor of placed pieces of every size type, turned and unturned,
// pieces sharing a diagonal, wall pieces on both walls, a held piece's valid and invalid
// previews with its turn arrows. Compared with a reviewed reference at a quarter of its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomHeldObject.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/ClubRoom/FurnitureImageOffset.h"
#include "TZSrc/ClubRoom/FurniturePaletteImages.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "ContentCatalogue.h"
#include "EmptyClubRoom.h"

namespace {

namespace fs = std::filesystem;

// What a carried piece asks beyond the room: two owned, one placed.
class TwoOwned final : public ClubRoomHeldRoom {
public:
    int32_t CountPlaced(int32_t, int32_t) const override { return placed; }
    int32_t GetOwnedCount(int32_t, int32_t) const override { return 2; }
    uint32_t GetFloorPaintMode() const override { return 1; }
    void SetFloorPaintMode(uint32_t) override {}
    bool HasFloorChanges() const override { return false; }
    void OpenFloorPopup() override {}
    void ShowFloorKindTab(int32_t) override {}
    void PlayRefusal() override {}
    int32_t placed = 1;
};

class FurnitureScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts("Clubroom_Topic_03\nFloor cost\nClubroom_Topic_04\nWall cost\nClubroom_Cost_Floor\nLeft ^s0; / "
                  "^s1;\nClubroom_List_Item_01\nRoom ^d;\nClubroom_FloorTab_01\nFloor\nClubroom_FloorTab_02\nPanels\n");
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        UseDeviceTextureLists();
        ClubRoomMasterData::GetInstance().ResetForTests();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        ClubRoomMasterData::GetInstance().ResetForTests();
        FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);
        GAME_CETCManager::GetInstance().Clear();
        GameTextSuite::TearDown();
    }
    // The work block's room empty, its door on wall position 7, nothing held or selected.
    void Reset()
    {
        EmptyClubRoom(work);
        work.editState = 0;
        work.heldCategory = -1;
        work.submenuState = 0;
        Scene::ClubRoom::GetClubRoomHideState() = {};
    }
    // The catalogue and the furniture's pictures of the test content set.
    void LoadContent()
    {
        LoadContentCatalogue();
        if (HasFatalFailure())
            return;
        const std::vector<uint8_t> pictures = menutest::Content().Read("data/ETC/clubroom_f_simg.pac");
        EXPECT_GT(RegisterFurniturePaletteImages(pictures.data(), pictures.size(), "data/ETC/clubroom_f_simg.pac"), 0);
        images = menutest::Content().Read("data/ETC/clubroom_simg.pac");
        QX_CPackage outer, inner;
        ASSERT_TRUE(outer.Open(images.data(), images.size(), "clubroom_simg.pac", nullptr));
        ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, "fhd_hds.pac", &inner, nullptr),
                  Scene::Common::ResourceManagement::EntryOpen::kOpened);
        EXPECT_GT(CreateRenderTargetsFromList(inner, "clubroom_simg.pac"), 0);
        // The plain-resolution images, each at its own size.
        QX_CPackage plain;
        ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, "fullimg.pac", &plain, nullptr),
                  Scene::Common::ResourceManagement::EntryOpen::kOpened);
        for (uint32_t i = 0; i < plain.GetFileNum(); ++i) {
            const int32_t list = Scene::Common::ResourceManagement::CreateStaticImageList(
                plain.GetFileName(i), plain.GetFileData(i), plain.GetFileSize(i), false, 0);
            ASSERT_GE(list, 0) << plain.GetFileName(i);
            GAME_CETCManager::GetInstance().RegistTexture(plain.GetFileName(i), list, 0, -1, 0);
        }
    }
    void Floor(int32_t id, int32_t category, int32_t a, int32_t b, bool turned)
    {
        ASSERT_GE(work.floorList.AddItem(id, category, a, b, turned ? 1 : 0, false), 0) << id;
    }
    void Wall(int32_t id, int32_t slot)
    {
        ASSERT_GE(work.wallList.AddItem(id, 2, slot, 0, 0, false), 0) << id;
    }
    plat::gpu::Image Draw(const std::function<void()>& more)
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF283038u, 0x1000000);
        work.DrawFurniture();
        more();
        return DrawFrame();
    }

    ClubRoomWork& work = ClubRoomWork::GetInstance();
    std::vector<uint8_t> images; // the preview package's lists read from it
};

TEST_F(FurnitureScreenshot, ARoomOfEverySizeTypeWallPiecesAndAHeldPiecesPreviews)
{
    LoadContent();
    // Every size type of the floor furniture, some turned (the size type in the comment).
    Floor(10, 0, 2, 2, false);    // 1
    Floor(21, 0, 2, 5, false);    // 2
    Floor(21, 0, 5, 2, true);     // 2 turned
    Floor(39, 0, 2, 8, false);    // 3
    Floor(146, 0, 8, 2, false);   // 4
    Floor(146, 0, 5, 5, true);    // 4 turned
    Floor(180, 0, 11, 2, false);  // 5
    Floor(13, 0, 2, 11, false);   // 6
    Floor(182, 0, 9, 9, false);   // 7
    Floor(12, 0, 8, 6, false);    // 8
    Floor(12, 0, 14, 2, true);    // 8 turned
    Floor(25, 0, 2, 14, false);   // 9
    Floor(25, 0, 14, 6, true);    // 9 turned
    Floor(14, 0, 6, 13, false);   // 10
    Floor(15, 0, 13, 13, false);  // 11
    Floor(1, 3, 5, 9, false);     // a floor kind on its 2 x 2 panel
    // Two small pieces on one diagonal in front of the 4 x 4 piece.
    Floor(11, 0, 8, 13, false);
    Floor(26, 0, 13, 8, false);
    // Wall pieces on both walls, the door on the left wall with its mat in front of it.
    work.wallList.SetCellA(0, 7);
    const LobbyCell mat = ClubRoomWork::GetWallDoorCell(7, 2);
    work.floorList.SetCellA(0, mat.a);
    work.floorList.SetCellB(0, mat.b);
    Wall(1, 3);
    Wall(2, 5);
    Wall(3, 11);
    Wall(1, 14);
    work.UpdateObjects();
    work.SortObjects();
    // Two pieces held in the room: one on a free place, one where the 4 x 4 piece stands.
    CLobbyObject freePlace(work), taken(work);
    for (CLobbyObject* held : {&freePlace, &taken}) {
        held->category = 0;
        held->SetFurnitureId(62);
        held->sizeType = 3;
        held->SetInUse(1);
    }
    freePlace.SetCellX(14, 10);
    freePlace.SetCellY(14, 10);
    taken.SetCellX(10, 10);
    taken.SetCellY(10, 10);
    freePlace.UpdateUseCells(14, 10);
    taken.UpdateUseCells(10, 10);
    freePlace.preview.Update(freePlace);
    taken.preview.Update(taken);
    ASSERT_EQ(freePlace.preview.valid, 1);
    ASSERT_EQ(taken.preview.valid, 0);
    const plat::gpu::Image frame = Draw([&] {
        for (CLobbyObject* held : {&freePlace, &taken}) {
            held->preview.Draw(*held, true);
            held->Draw(true);
        }
    });
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference/furniture-room.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), reference, 6));
}

// Every piece of the catalogue has its pictures, each coloured by its own palette and in a
// size the image offsets know.
TEST_F(FurnitureScreenshot, EveryCataloguePieceHasItsPalettePictures)
{
    LoadContent();
    const ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    static constexpr char kLetters[4] = {'F', 'P', 'D', 'G'};
    int32_t checked = 0;
    for (int32_t category = 0; category < 4; ++category)
        for (int32_t i = 0; i < data.GetItemCount(category); ++i) {
            const ClubRoomCatalogueItem* item = data.GetItem(category, i);
            ASSERT_NE(item, nullptr);
            for (const int32_t number : {0, 100}) {
                // A floor kind shows image 100 only; a piece drawn mirrored when turned has none.
                if ((category == 3 && number == 0) || (category < 2 && number == 100 && item->mirroredTurn))
                    continue;
                char name[40];
                std::snprintf(name, sizeof name, "FURNITURE_%c_%03d_%03d.hip", kLetters[category], item->id, number);
                FurnitureImage image;
                ASSERT_TRUE(FindFurnitureImage(name, &image)) << name;
                EXPECT_GE(image.paletteList, 0) << name;
                for (const int32_t side : {image.width, image.height})
                    EXPECT_TRUE(side == 32 || side == 64 || side == 128 || side == 256 || side == 512) << name;
                ++checked;
            }
        }
    EXPECT_GT(checked, 0);
    // The previews of every footprint, valid and not.
    for (int32_t sizeType = 1; sizeType <= 12; ++sizeType)
        for (const bool turned : {false, true})
            for (const bool valid : {false, true}) {
                FloorPreviewImage preview;
                ASSERT_TRUE(GetFloorPreviewImage(GetGridWidthFor(sizeType, turned), GetGridDepthFor(sizeType, turned),
                                                 valid, &preview));
                FurnitureImage image;
                EXPECT_TRUE(FindFurnitureImage(preview.name, &image)) << preview.name;
            }
}

// The two cost displays at their limits and one past each, brown and orange-red, the ones
// past their limits caught in their shake.
TEST_F(FurnitureScreenshot, CostDisplaysAtAndPastTheirLimitsShaken)
{
    LoadContent();
    // The number font is one of the UI's images.
    const std::vector<uint8_t> ui = menutest::Content().Read("data/ETC/static_simg.pac");
    QX_CPackage outer, inner;
    ASSERT_TRUE(outer.Open(ui.data(), ui.size(), "static_simg.pac", nullptr));
    ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, "fhd_ads.pac", &inner, nullptr),
              Scene::Common::ResourceManagement::EntryOpen::kOpened);
    EXPECT_GT(CreateRenderTargetsFromList(inner, "static_simg.pac"), 0);
    using Scene::ClubRoom::CClubRoomCostDisplay;
    CClubRoomCostDisplay floorAt(work), floorPast(work), wallAt(work), wallPast(work);
    floorAt.SetUp(0, 1440, 700, true);
    floorPast.SetUp(0, 1440, 780, true);
    wallAt.SetUp(1, 1440, 860, true);
    wallPast.SetUp(1, 1440, 940, true);
    floorAt.extraCost = 250;
    floorPast.extraCost = 251;
    wallAt.extraCost = 50;
    wallPast.extraCost = 51;
    for (CClubRoomCostDisplay* d : {&floorPast, &wallPast}) {
        d->StartShake();
        d->shakeSign = 1;
    }
    // Three frames into the shake, where it is furthest out.
    for (int32_t frame = 0; frame < 3; ++frame)
        for (CClubRoomCostDisplay* d : {&floorAt, &floorPast, &wallAt, &wallPast})
            d->Recount();
    EXPECT_EQ(floorAt.GetCostColour(), CClubRoomCostDisplay::kBrown);
    EXPECT_EQ(floorPast.GetCostColour(), CClubRoomCostDisplay::kOverLimit);
    EXPECT_NEAR(floorPast.shakeX, 4.0f, 1e-4f);
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, 0xFF283038u, 0x1000000);
    for (CClubRoomCostDisplay* d : {&floorAt, &floorPast, &wallAt, &wallPast})
        d->DrawAt(0.5f, 142);
    const plat::gpu::Image frame = test_support::CropImage(DrawFrame(), 1400, 680, 520, 400);
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference/cost-displays.png";
    EXPECT_TRUE(test_support::MatchesReference(frame, reference, 6));
}

// The number font and the money icons are the UI's images.
void LoadUiImages()
{
    static std::vector<uint8_t> ui;
    ui = menutest::Content().Read("data/ETC/static_simg.pac");
    QX_CPackage outer, inner;
    ASSERT_TRUE(outer.Open(ui.data(), ui.size(), "static_simg.pac", nullptr));
    ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, "fhd_ads.pac", &inner, nullptr),
              Scene::Common::ResourceManagement::EntryOpen::kOpened);
    EXPECT_GT(CreateRenderTargetsFromList(inner, "static_simg.pac"), 0);
}

// A chair carried to a free place and one carried onto a placed piece, each with its turn
// arrows, turn icon and preview, the first with its cost bubble (R2 held: two owned, one
// placed, 2 left), and a wall piece carried on the right wall.
TEST_F(FurnitureScreenshot, HeldPiecesValidAndRefusedWithTheCostBubbleAndAWallPiece)
{
    LoadContent();
    LoadUiImages();
    Floor(182, 0, 9, 9, false);
    work.UpdateObjects();
    work.SortObjects();
    work.editState = 4;
    TwoOwned owned;
    ClubRoomHeldObject freePlace(work, owned), taken(work, owned), wall(work, owned);
    for (ClubRoomHeldObject* held : {&freePlace, &taken}) {
        held->Reset();
        CLobbyObject chair(work);
        chair.category = 0;
        chair.SetFurnitureId(62);
        chair.sizeType = 3;
        chair.SetInUse(5);
        const int32_t a = held == &freePlace ? 3 : 10, b = held == &freePlace ? 12 : 10;
        chair.SetCellX(a, b);
        chair.SetCellY(a, b);
        held->PickUpFloor(0, chair, a, b, 0, 0, 960, work.viewOriginY);
        held->UpdateUseCells(a, b);
        held->heldPreview->Update(*held);
    }
    ASSERT_TRUE(freePlace.IsPreviewReady());
    ASSERT_FALSE(taken.IsPreviewReady());
    wall.Reset();
    CLobbyWallObject piece(work);
    piece.category = 2;
    piece.SetFurnitureId(1);
    piece.sizeType = 1;
    piece.SetCellX(12, 0);
    piece.SetInUse(3);
    wall.PickUpWall(0, piece, 12);
    wall.heldPreview->Update(wall);
    const plat::gpu::Image frame = Draw([&] {
        freePlace.DrawHeld();
        taken.DrawHeld();
        wall.DrawHeld();
        // The bubbles as R2 shows them.
        freePlace.DrawCostBubble();
        wall.DrawCostBubble();
    });
    EXPECT_EQ(freePlace.GetRemainingCount(), 2);
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference/held-pieces.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), reference, 6));
}

// The header (room 1, the money), the floor-kind tab with its second item disabled and the
// two shortcut icons, as the editor shows them; then half hidden.
TEST_F(FurnitureScreenshot, TheHeaderTheFloorKindTabAndTheShortcutIcons)
{
    LoadContent();
    LoadUiImages();
    Scene::ClubRoom::BuildClubRoomEditWidgets(0, true);
    Scene::ClubRoom::ClubRoomEditWidgets& w = Scene::ClubRoom::GetClubRoomEditWidgets();
    w.floorTab->OnEvent(10);
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, 0xFF283038u, 0x1000000);
    Scene::ClubRoom::UpdateClubRoomEditWidgets();
    Scene::ClubRoom::DrawClubRoomEditWidgets(4, 3);
    const plat::gpu::Image shown = DrawFrame();
    // Every widget draws while the hide state shows them; the shortcut icons stay out of
    // state 4.
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference/editor-widgets.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(shown), reference, 6));
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, 0xFF283038u, 0x1000000);
    Scene::ClubRoom::DrawClubRoomEditWidgets(2, -1);
    const plat::gpu::Image cursor = DrawFrame();
    const fs::path second = fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference/editor-widgets-cursor.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(cursor), second, 6));
    Scene::ClubRoom::ReleaseClubRoomEditWidgets();
}

} // namespace
