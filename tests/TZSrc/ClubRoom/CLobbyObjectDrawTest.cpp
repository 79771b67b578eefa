// The club room's furniture as it is drawn: the pieces' images and their selection pass,
// the turn arrows, the panel cursor and the grid previews, read back from the render
// commands.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "FakeObjectRoom.h"
#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/ClubRoom/FurnitureImageOffset.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

constexpr float kShare = 2.0f / 3.0f;

struct Sprite {
    int32_t texture;
    uint32_t layer, blend, colour, flags, palette;
    float depth;
    float left, right, top, bottom; // as submitted: left > right when mirrored
    float cx, cy;                   // the middle of the first and last corners
    float CentreX() const { return cx; }
    float CentreY() const { return cy; }
};

class LobbyObjectDrawTest : public consdraw::DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        GAME_CETCManager::GetInstance().Clear();
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        DrawTest::TearDown();
    }
    // A plain image under that name (coloured by palette list `palette` when given).
    int32_t Image(const std::string& name, int32_t w, int32_t h, int32_t palette = -1)
    {
        const int32_t handle = consdraw::AddImage(w, h, false);
        GAME_CETCManager::GetInstance().RegistTexture(name.c_str(), handle, 0, palette, 0);
        names[handle] = name;
        return handle;
    }
    std::vector<Sprite> Sprites()
    {
        std::vector<Sprite> out;
        for (const consdraw::Command& c : consdraw::TakeCommands()) {
            if (c.id != uint32_t(QX_RC_SCREEN_SPRITE))
                continue;
            const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
            out.push_back({int32_t(s.head.texture), s.head.layer, s.head.blend, s.head.colour0, s.head.flags,
                           s.head.texture2, s.head.depth, s.corners[0], s.corners[2], s.corners[1], s.corners[5],
                           (s.corners[0] + s.corners[6]) / 2.0f, (s.corners[1] + s.corners[7]) / 2.0f});
        }
        return out;
    }
    std::vector<std::string> Names(const std::vector<Sprite>& sprites)
    {
        std::vector<std::string> out;
        for (const Sprite& s : sprites)
            out.push_back(names[s.texture]);
        return out;
    }
    CLobbyObject Piece(int32_t sizeType, int32_t a, int32_t b, bool turned = false, int32_t id = 7,
                       int32_t category = 0)
    {
        return MakePiece(room, sizeType, a, b, turned, id, category);
    }
    CLobbyWallObject WallPiece(int32_t slot, int32_t id = 3, int32_t sizeType = 1)
    {
        CLobbyWallObject o(room);
        o.category = 2;
        o.SetFurnitureId(id);
        o.sizeType = sizeType;
        o.cellA = int16_t(slot);
        o.cellB = 0;
        o.SetInUse(1);
        return o;
    }

    FakeObjectRoom room;
    std::map<int32_t, std::string> names;
};

TEST_F(LobbyObjectDrawTest, PieceImageSitsOnItsAnchorWithItsOffsetsAndPalette)
{
    const int32_t palettes = consdraw::AddImage(256, 1, false);
    const int32_t image = Image("FURNITURE_F_007_000.hip", 128, 256, palettes);
    CLobbyObject o = Piece(1, 5, 6);
    o.nudgeX = 30.0f;
    o.Draw(false);
    const std::vector<Sprite> s = Sprites();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].texture, image);
    EXPECT_EQ(s[0].palette, uint32_t(palettes));
    EXPECT_EQ(s[0].layer, 139u);
    EXPECT_EQ(s[0].colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(s[0].depth, o.GetDrawDepth());
    // 2/3 of the anchor and nudge, the image's offset for its size and the cell's step.
    float x = kShare * (960.0f + float((6 - 5) * 48) + 30.0f), y = kShare * (270.0f + std::trunc(24 * 11 * 0.956f));
    float scale = kShare;
    AdjustFurnitureImageOffset(&x, &y, &scale, 128, 256, 5, false);
    x += CellOffset(5, 6).x;
    y += CellOffset(5, 6).y;
    EXPECT_NEAR(s[0].CentreX(), x, 1e-3f);
    EXPECT_NEAR(s[0].CentreY(), y, 1e-3f);
    EXPECT_NEAR(s[0].right - s[0].left, 128.0f * scale, 1e-3f);
    EXPECT_NEAR(s[0].bottom - s[0].top, 256.0f * scale, 1e-3f);

    // The zoom factor scales it; a faded piece keeps its place at its alpha.
    room.zoom = 1.5f;
    o.alpha = 0.5f;
    o.Draw(false);
    const std::vector<Sprite> zoomed = Sprites();
    ASSERT_EQ(zoomed.size(), 1u);
    EXPECT_NEAR(zoomed[0].right - zoomed[0].left, 128.0f * (1.5f * kShare + scale - kShare), 1e-3f);
    EXPECT_EQ(zoomed[0].colour, 0x7FFFFFFFu);
}

TEST_F(LobbyObjectDrawTest, ImageNumberFollowsFrameTurnAndFloorKind)
{
    for (const char* name : {"FURNITURE_F_007_002.hip", "FURNITURE_F_007_102.hip", "FURNITURE_G_011_100.hip"})
        Image(name, 64, 64);
    CLobbyObject o = Piece(4, 5, 5);
    o.SetAnimation(1, 2, 4, 1);
    o.Draw(false);
    o.SetTurned(1);
    o.Draw(false);
    // Without turned images a turned piece shows its own image mirrored.
    o.noTurnImage = 1;
    o.Draw(false);
    std::vector<Sprite> s = Sprites();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(Names(s), (std::vector<std::string>{"FURNITURE_F_007_002.hip", "FURNITURE_F_007_102.hip",
                                                  "FURNITURE_F_007_002.hip"}));
    EXPECT_LT(s[0].left, s[0].right);
    EXPECT_LT(s[1].left, s[1].right);
    EXPECT_GT(s[2].left, s[2].right);

    // A floor kind always shows image 100, and nothing of it while its panels are chosen.
    CLobbyObject kind = Piece(0, 3, 3, false, 11, 3);
    kind.SetAnimation(1, 1, 2, 1);
    kind.Draw(false);
    EXPECT_EQ(Names(Sprites()), std::vector<std::string>{"FURNITURE_G_011_100.hip"});
    room.choosingPanels = true;
    kind.Draw(false);
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(LobbyObjectDrawTest, NoAlphaDrawsNothingNotEvenTheCursor)
{
    Image("FURNITURE_G_011_100.hip", 64, 64);
    Image("FURNITURE_F_007_000.hip", 64, 64);
    Image("ClubRoom_Cursor_Floor_02.hip", 40, 20);
    Image("ClubRoom_Arrow_00.hip", 32, 32);
    room.choosingPanels = true;
    CLobbyObject kind = Piece(0, 3, 3, false, 11, 3);
    kind.Draw(true);
    EXPECT_EQ(Names(Sprites()), std::vector<std::string>{"ClubRoom_Cursor_Floor_02.hip"});
    kind.alpha = 0.0f;
    kind.Draw(true);
    CLobbyObject piece = Piece(1, 3, 3);
    piece.fade = 0.0f;
    room.choosingPanels = false;
    piece.Draw(true);
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(LobbyObjectDrawTest, SelectedPieceIsDrawnAgainInTheCursorStates)
{
    Image("FURNITURE_F_007_000.hip", 64, 64);
    CLobbyObject o = Piece(1, 5, 5);
    o.selected = 1;
    for (uint32_t state = 0; state <= 10; ++state) {
        for (const bool shown : {true, false}) {
            room.editState = state;
            room.uiShown = shown;
            o.Draw(false);
            const std::vector<Sprite> s = Sprites();
            const bool again = shown && (state == 0 || state == 2 || state == 4);
            ASSERT_EQ(s.size(), again ? 2u : 1u) << state << shown;
            if (again) {
                EXPECT_EQ(s[1].layer, 140u);
                EXPECT_EQ(s[1].blend, 2u);
                EXPECT_EQ(s[1].colour, 0x7FFFFFFFu);
                EXPECT_FLOAT_EQ(s[1].CentreX(), s[0].CentreX());
            }
        }
    }
}

TEST_F(LobbyObjectDrawTest, HeldPieceBouncesItsTurnArrows)
{
    Image("FURNITURE_F_007_000.hip", 64, 64);
    const int32_t arrow = Image("ClubRoom_Arrow_00.hip", 32, 32);
    CLobbyObject o = Piece(1, 5, 5);
    o.Draw(true);
    std::vector<Sprite> s = Sprites();
    ASSERT_EQ(s.size(), 5u);
    // Arrow 0 stands up and right of the piece (45 degrees less 90), at the first tick's
    // radius, and is turned 45 degrees.
    const float r = kShare * (112.0f + 1.0f);
    const float c = std::cos(3.14159265f / 4.0f);
    EXPECT_EQ(s[1].texture, arrow);
    EXPECT_EQ(s[1].layer, 140u);
    EXPECT_NEAR(s[1].CentreX(), o.GetScreenX() + c * r, 1e-2f);
    EXPECT_NEAR(s[1].CentreY(), o.GetScreenY() + 80.0f - c * r / 2.0f, 1e-2f);
    EXPECT_EQ(o.arrowTick, 1);
    // The flags are stored for arrows 3, 1, 2, 0: clearing the last hides arrow 0.
    o.arrowFlags[3] = 0;
    o.Draw(true);
    s = Sprites();
    ASSERT_EQ(s.size(), 4u);
    // The first arrow drawn is now arrow 1, down and right.
    EXPECT_GT(s[1].CentreY(), o.GetScreenY() + 80.0f);
    // The bounce runs over 36 ticks and starts again.
    for (int i = 0; i < 34; ++i)
        o.DrawArrows(1.0f);
    EXPECT_EQ(o.arrowTick, 0);
}

struct HighlightCase {
    bool uiShown;
    int32_t submenu;
    bool selected;
    uint32_t state;
    int32_t id;
    bool shows;
};

// Printed by its fields: GoogleTest's fallback prints the record's bytes, its padding too,
// and so read memory nothing ever set (a Valgrind report in every run of the binary, and a
// case listing that changed from run to run).
void PrintTo(const HighlightCase& c, std::ostream* os)
{
    *os << "ui " << c.uiShown << " submenu " << c.submenu << " selected " << c.selected << " state " << c.state
        << " id " << c.id << " shows " << c.shows;
}

class Highlights : public LobbyObjectDrawTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(Highlights, PreviewShowsInTheEditStatesOrWhenSelected)
{
    const HighlightCase& c = GetParam();
    Image("ClubRoom_FloorGridPreview1x1_00.hip", 64, 32);
    CLobbyObject o = Piece(1, 5, 5, false, c.id);
    o.selected = c.selected ? 1 : 0;
    o.preview.valid = 1;
    room.uiShown = c.uiShown;
    room.submenuState = c.submenu;
    room.editState = c.state;
    EXPECT_EQ(o.ShowsHighlight(), c.shows);
    o.Draw(false);
    const std::vector<Sprite> s = Sprites();
    ASSERT_EQ(s.size(), c.shows ? 1u : 0u);
    // A selected piece's preview is highlighted; the others show at half alpha.
    if (c.shows) {
        EXPECT_EQ(s[0].colour >> 24, c.selected ? 0xFFu : 0x7Fu);
    }
}

INSTANTIATE_TEST_SUITE_P(LobbyObject, Highlights,
                         ::testing::Values(HighlightCase{true, 0, true, 0, 7, true},
                                           HighlightCase{false, 0, true, 0, 7, false},
                                           HighlightCase{true, 3, true, 4, 7, false},
                                           HighlightCase{true, 2, true, 0, 7, true},
                                           HighlightCase{true, 0, false, 0, 7, false},
                                           HighlightCase{true, 0, false, 4, 7, true},
                                           HighlightCase{true, 0, false, 5, 7, true},
                                           HighlightCase{true, 0, false, 8, 7, true},
                                           HighlightCase{true, 0, false, 8, 250, false},
                                           HighlightCase{true, 0, false, 6, 7, false}));

TEST_F(LobbyObjectDrawTest, HeldOrFadedPiecesShowNoPreviewButAMarkedFloorKindDoes)
{
    Image("ClubRoom_FloorGridPreview1x1_00.hip", 64, 32);
    Image("ClubRoom_FloorGridPreview2x2_00.hip", 64, 32);
    room.editState = 4;
    CLobbyObject o = Piece(1, 5, 5);
    o.preview.valid = 1;
    o.fade = 0.9f;
    o.Draw(false);
    EXPECT_TRUE(Sprites().empty());
    CLobbyObject kind = Piece(0, 3, 3, false, 11, 3);
    kind.serial = 12;
    kind.preview.valid = 1;
    kind.fade = 0.9f;
    room.markedFloorKind = 12;
    kind.Draw(false);
    const std::vector<Sprite> s = Sprites();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(names[s[0].texture], "ClubRoom_FloorGridPreview2x2_00.hip");
    EXPECT_EQ(s[0].colour >> 24, 0xFFu);
}

TEST_F(LobbyObjectDrawTest, FootprintPreviewIsNamedDepthFirstByTheFootprintItCovers)
{
    for (const char* name : {"ClubRoom_FloorGridPreview1x3_00.hip", "ClubRoom_FloorGridPreview1x3_01.hip",
                             "ClubRoom_FloorGridPreview3x1_00.hip", "ClubRoom_FloorGridPreview_03.hip"})
        Image(name, 64, 32);
    CLobbyObject o = Piece(9, 5, 5);
    o.UpdateUseCells(5, 5);
    o.preview.valid = 1;
    o.preview.Draw(o, true);
    std::vector<Sprite> s = Sprites();
    // The footprint, then its 3 front, 3 back, 1 left and 1 right use cells.
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(names[s[0].texture], "ClubRoom_FloorGridPreview1x3_00.hip");
    EXPECT_LT(s[0].left, s[0].right);
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_EQ(names[s[i].texture], "ClubRoom_FloorGridPreview_03.hip");
    // The anchor moves by the halves of the image's numbers, (5 + 2, 5 + 0) for "1x3", and
    // the image by the table's (33, 26) for a 3 x 1 piece.
    const PreviewCellOffset step = CellOffset(7, 5);
    EXPECT_NEAR(s[0].CentreX(), step.x + o.CellDrawX(7, 5) + 33.0f, 1e-3f);
    EXPECT_NEAR(s[0].CentreY(), step.y + o.CellDrawY(7, 5) + 26.0f, 1e-3f);

    o.preview.valid = 0;
    o.preview.Draw(o, true);
    EXPECT_EQ(names[Sprites()[0].texture], "ClubRoom_FloorGridPreview1x3_01.hip");

    CLobbyObject turned = Piece(9, 5, 5, true);
    turned.preview.valid = 1;
    turned.preview.Draw(turned, true);
    s = Sprites();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(names[s[0].texture], "ClubRoom_FloorGridPreview3x1_00.hip");
    EXPECT_LT(s[0].left, s[0].right);

    // Another screen's preview of a placed piece draws only the footprint, and nothing in
    // edit state 5.
    CLobbyObject shower = Piece(1, 1, 1);
    shower.preview.source = 1;
    shower.preview.objectB = &o;
    o.preview.valid = 1;
    shower.preview.valid = 1;
    shower.preview.Draw(shower, true);
    EXPECT_EQ(Names(Sprites()), std::vector<std::string>{"ClubRoom_FloorGridPreview1x3_00.hip"});
    room.editState = 5;
    shower.preview.Draw(shower, true);
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(LobbyObjectDrawTest, WallPieceOnTheRightWallTakesItsOwnImageAndTheTurnedNudge)
{
    Image("FURNITURE_D_003_000.hip", 64, 128);
    Image("FURNITURE_D_003_100.hip", 64, 128);
    CLobbyWallObject left = WallPiece(3);
    left.Draw(false);
    CLobbyWallObject right = WallPiece(9);
    right.Draw(false);
    right.nudgeTurnedX = 30.0f;
    right.nudgeTurnedY = 15.0f;
    right.Draw(false);
    std::vector<Sprite> s = Sprites();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(Names(s), (std::vector<std::string>{"FURNITURE_D_003_000.hip", "FURNITURE_D_003_100.hip",
                                                  "FURNITURE_D_003_100.hip"}));
    // The right wall's images are drawn mirrored already.
    EXPECT_LT(s[0].left, s[0].right);
    EXPECT_LT(s[1].left, s[1].right);
    EXPECT_NEAR(s[2].CentreX() - s[1].CentreX(), 20.0f, 1e-3f);
    EXPECT_NEAR(s[2].CentreY() - s[1].CentreY(), 10.0f, 1e-3f);
    EXPECT_EQ(s[0].layer, 139u);
    // Slot 3's offset from the room origin and the kind's offset for a 128-high image.
    const WallSlotOffset slot = GetWallSlotOffset(2);
    EXPECT_NEAR(s[0].CentreX(), kShare * (960.0f + float(slot.x)) - 22.0f, 1e-3f);
    EXPECT_NEAR(s[0].CentreY(), kShare * (270.0f + float(slot.y)) + 12.0f, 1e-3f);

    // Slots outside 1-16 draw nothing; the back pieces go a layer down.
    WallPiece(0).Draw(false);
    WallPiece(17).Draw(false);
    EXPECT_TRUE(Sprites().empty());
    room.displayCategory = 6;
    left.Draw(false);
    s = Sprites();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].layer, 136u);
}

TEST_F(LobbyObjectDrawTest, WallPieceSelectionPassAndDepthBias)
{
    Image("FURNITURE_D_003_000.hip", 64, 64);
    CLobbyWallObject o = WallPiece(5);
    o.selected = 1;
    for (uint32_t state = 0; state <= 8; ++state) {
        room.editState = state;
        o.Draw(false);
        EXPECT_EQ(Sprites().size(), state == 0 || state == 3 || state == 5 ? 2u : 1u) << state;
    }
    // A piece by the wall gets its bias while a character walks in from outside.
    room.editState = 1;
    room.displayCategory = 8;
    o.Draw(false);
    const float before = Sprites()[0].depth;
    room.externalWalk = true;
    o.Draw(false);
    EXPECT_NEAR(Sprites()[0].depth, before - kShare * 68.0f / 40000.0f, 1e-6f);
}

TEST_F(LobbyObjectDrawTest, WallArrowsStandEitherSideAndTheTurnedOnesAreLifted)
{
    Image("FURNITURE_D_003_000.hip", 64, 64);
    Image("FURNITURE_D_003_100.hip", 64, 64);
    Image("ClubRoom_Arrow_00.hip", 32, 32);
    Image("ClubRoom_WallGridPreview_00.hip", 32, 32);
    CLobbyWallObject o = WallPiece(4);
    o.preview.valid = 1;
    o.Draw(true);
    std::vector<Sprite> s = Sprites();
    // The piece and two arrows, no preview.
    ASSERT_EQ(s.size(), 3u);
    // Either side of the slot's point, which is their middle.
    const float cx = kShare * (960.0f + float(GetWallSlotOffset(3).x));
    const float cy = kShare * (270.0f + float(GetWallSlotOffset(3).y));
    EXPECT_LT(s[1].CentreX(), cx);
    EXPECT_GT(s[2].CentreX(), cx);
    EXPECT_NEAR((s[1].CentreX() + s[2].CentreX()) / 2.0f, cx, 1e-3f);
    EXPECT_NEAR((s[1].CentreY() + s[2].CentreY()) / 2.0f, cy, 1e-3f);
    EXPECT_EQ(o.arrowTick, 1);

    // On the right wall they stand 45 pixels higher.
    CLobbyWallObject turned = WallPiece(12);
    turned.Draw(true);
    s = Sprites();
    ASSERT_EQ(s.size(), 3u);
    const float turnedY = kShare * (270.0f + float(GetWallSlotOffset(11).y));
    EXPECT_NEAR((s[1].CentreY() + s[2].CentreY()) / 2.0f, turnedY - 45.0f, 1e-3f);

    // Without arrows the wall edge shows while the highlight does.
    room.editState = 5;
    o.Draw(false);
    EXPECT_EQ(Names(Sprites()),
              (std::vector<std::string>{"FURNITURE_D_003_000.hip", "ClubRoom_WallGridPreview_00.hip"}));
}

TEST_F(LobbyObjectDrawTest, WallPreviewShowsTheEdgeTheDoorBandAndTheFrontCells)
{
    Image("ClubRoom_WallGridPreview_00.hip", 32, 32);
    Image("ClubRoom_WallGridPreview_01.hip", 32, 32);
    Image("ClubRoom_FloorGridPreview_00.hip", 32, 32);
    Image("ClubRoom_FloorGridPreview_03.hip", 32, 32);
    // A two-slot piece on the right wall: two mirrored edge cells.
    CLobbyWallObject wide = WallPiece(11, 3, 2);
    wide.preview.valid = 0;
    wide.preview.Draw(wide, true);
    std::vector<Sprite> s = Sprites();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(names[s[0].texture], "ClubRoom_WallGridPreview_01.hip");
    EXPECT_GT(s[0].left, s[0].right);
    // Usable by the characters: also its 2 x 2 front cells.
    room.usableWallPiece = 3;
    wide.preview.Draw(wide, true);
    s = Sprites();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(names[s[5].texture], "ClubRoom_FloorGridPreview_03.hip");
    // The door: its edge cell and the 12 cells of its band.
    CLobbyWallObject door = WallPiece(5, 250, 1);
    door.preview.valid = 1;
    door.preview.Draw(door, true);
    s = Sprites();
    ASSERT_EQ(s.size(), 13u);
    EXPECT_EQ(names[s[12].texture], "ClubRoom_FloorGridPreview_00.hip");
    EXPECT_LT(s[0].left, s[0].right);
}

TEST_F(LobbyObjectDrawTest, MissingImagesDrawNothingAndAreNamedOnce)
{
    CLobbyObject o = Piece(1, 5, 5, false, 99);
    testing::internal::CaptureStderr();
    o.Draw(false);
    o.Draw(false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Sprites().empty());
    const std::string name = "\"FURNITURE_F_099_000.hip\"";
    ASSERT_NE(said.find(name), std::string::npos) << said;
    EXPECT_EQ(said.find(name, said.find(name) + 1), std::string::npos) << said;
}

} // namespace
