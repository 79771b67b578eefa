// The drawing of the club room's furniture: the pieces' images with their selection pass,
// the turn arrows and the grid previews. Everything is looked up by name in the scene's
// texture tables each frame; a name the tables lack draws nothing and is said once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/ClubRoom/FurnitureImageOffset.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "QXLib/Render/QX_CTexture.h"

namespace {

// Turns layout units, in which the screen's centre lies at x = 960, into the units of the draw
// calls: 960 becomes 640.
constexpr float kScreenShare = 2.0f / 3.0f;
constexpr float kPi = 3.14159265f;
constexpr int32_t kLayerBack = 136;
constexpr int32_t kLayerFurniture = 139;
constexpr int32_t kLayerSelection = 140;
constexpr int32_t kBlendNormal = 1;
constexpr int32_t kBlendAdd = 2;
constexpr float kPreviewScale = 0.475f;
// Length of the arrow cycle in ticks. It has to match the last key of ArrowBounce, since arrowTick
// wraps here.
constexpr int32_t kArrowTicks = 36;
constexpr int32_t kWallPieceCategory = 8; // the display category of the pieces that stand by a wall
constexpr int32_t kBackDisplayCategory = 6;

// The clamp keeps an out-of-range alpha from spilling out of the top byte. The fraction is cut,
// not rounded: 0.5 gives 127, so the colour is 0x7FFFFFFF.
uint32_t WhiteAt(float alpha)
{
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return uint32_t(a * 255.0f) << 24 | 0xFFFFFFu;
}

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// The furniture kind of the image offsets: the letters P, D, G and W, else F.
int32_t ImageKind(int32_t category) { return category >= 1 && category <= 4 ? category : 5; }

// Kinds 1 to 4 take their letter from the shared function. The test on 5 comes first, so that
// function is not asked about a category outside that range.
char ImageLetter(int32_t category) { return ImageKind(category) == 5 ? 'F' : GetFurnitureCategoryLetter(category); }

bool LookUpImage(const char* name, FurnitureImage* image) { return FindFurnitureImage(name, image); }

// For images drawn by handle alone, where frame, palette and size are not needed. A missing image
// gives -1, which the callers test as a negative handle before drawing.
int32_t FindHandle(const char* name)
{
    FurnitureImage image;
    return LookUpImage(name, &image) ? image.handle : -1;
}

// The bounce of the turn arrows: 0 out to 10 and back over the first 20 of 36 ticks.
float ArrowBounce(int32_t tick) { return InterpolateThreePhase(tick, 0.0f, 10, 10.0f, 20, 0.0f, 36, 0.0f, -1, 0.0f); }

// A turn of `degrees` in the screen plane, then `squeezeX` across (a turn about the vertical axis).
void ArrowMatrix(float degrees, float squeezeX, float (&m)[16])
{
    // The squeeze multiplies m[0] and m[4], the two terms that make up the resulting x, so it acts
    // after the turn and narrows the arrow across the screen whatever its angle. For 90 degrees
    // and a squeeze of 0.866, m[0] and m[5] are about 0, m[1] is 1 and m[4] is -0.866.
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    std::fill(std::begin(m), std::end(m), 0.0f);
    m[0] = c * squeezeX;
    m[1] = s;
    m[4] = -s * squeezeX;
    m[5] = c;
    m[10] = m[15] = 1.0f;
}

// Places one turn arrow in the selection layer, with its centre and angle worked out by the
// caller. Without the image the piece is still drawn, just without arrows.
void DrawArrow(float x, float y, float depth, float alpha, float degrees, float squeezeX, float scaleX, float scaleY)
{
    const int32_t handle = FindHandle("ClubRoom_Arrow_00.hip");
    if (handle < 0)
        return;
    float m[16];
    ArrowMatrix(degrees, squeezeX, m);
    DrawImageTransformed(handle, x, y, depth, WhiteAt(alpha), kBlendNormal, kLayerSelection, scaleX, scaleY, m, 0);
}

// The floor cells in front of a wall position: 2 x width cells along the wall.


LobbyCellRun FrontCells(int32_t position, int32_t width)
{
    // Positions below 9 run along the first cell axis, the rest along the second. A piece of width
    // 2 at position 3 gives a run of 4 x 1 cells, at position 12 one of 1 x 4.
    const LobbyCell c = GetWallFrontCell(position, width);
    return position < 9 ? LobbyCellRun{c.a, c.b, 2 * width, 1} : LobbyCellRun{c.a, c.b, 1, 2 * width};
}

} // namespace

// Succeeds only if the name is in the scene's tables and its texture can be found too, because the
// size is read from the texture. On failure `out` is left untouched, so a caller must test the
// result before using it.
bool FindFurnitureImage(const char* name, FurnitureImage* out)
{
    // Kept for the whole run, since the lookup is repeated each frame and a missing name would
    // otherwise fill the log.
    static std::unordered_set<std::string> said;
    FurnitureImage image;
    int32_t value = 0;
    const bool found =
        GAME_CETCManager::GetInstance().FindTexture(name, &image.handle, &image.frame, &image.paletteList, &value);
    QX_CTexture* texture = found ? FindDrawTexture(image.handle, image.frame, nullptr) : nullptr;
    if (texture == nullptr) {
        // insert reports true only the first time a name is added, which is what limits the
        // message to one per name.
        if (said.insert(name).second)
            std::fprintf(stderr, "club room: no image \"%s\"\n", name);
        return false;
    }
    // The fourth result of the lookup is the palette number that goes with paletteList; the draws
    // pass both on together.
    image.palette = value;
    image.width = int32_t(texture->GetWidth());
    image.height = int32_t(texture->GetHeight());
    *out = image;
    return true;
}

// ---- The grid preview -------------------------------------------------------------------------

void FurnitureGridPreview::DrawCells(const CLobbyObject& owner, int32_t x, int32_t y, int32_t w, int32_t d,
                                     const char* image, float scale, float opacity) const
{
    // Looked up once for the whole rectangle, so a missing image costs one lookup and not one for
    // each cell.
    const int32_t handle = FindHandle(image);
    if (handle < 0)
        return;
    // An opacity below 1 overrides the preview's own alpha; 1 or more means no override.
    const uint32_t colour = WhiteAt(opacity < 1.0f ? opacity : alpha);
    // Covers x to x + w - 1 and y to y + d - 1. A width or depth of 0 draws nothing.
    for (int32_t cx = x; cx < x + w; ++cx)
        for (int32_t cy = y; cy < y + d; ++cy) {
            // The position is the sum of two parts: the offset of the cell in the grid and the
            // owner's own draw position for that cell.
            const PreviewCellOffset o = CellOffset(cx, cy);
            DrawImageScaled(handle, o.x + owner.CellDrawX(cx, cy), o.y - 1.1f + 42.0f + owner.CellDrawY(cx, cy), 0.0f,
                            colour, kBlendNormal, kLayerFurniture, 1, scale, scale, nullptr, 0, 0, 0);
        }
}

namespace {

// Draws the footprint as a single image chosen by its size and validity, not cell by cell, and
// then the cells from which the piece is used. A size that has no preview image ends the function
// before the use cells as well.
void DrawFootprint(const FurnitureGridPreview& preview, const CLobbyObject& piece, float alpha, bool useCells)
{
    FloorPreviewImage image;
    if (!GetFloorPreviewImage(piece.GetGridWidth(), piece.GetGridDepth(), preview.valid != 0, &image))
        return;
    const int32_t handle = FindHandle(image.name);
    // A missing footprint image skips just this part; the use cells below are still drawn.
    if (handle >= 0) {
        // The image hangs on one cell of the footprint, given as steps from the piece's own cell.
        // A piece at (4, 6) with steps (1, 0) is anchored at (5, 6), and the image's pixel offsets
        // are added to that.
        const int32_t ax = piece.cellA + image.anchorStepA, ay = piece.cellB + image.anchorStepB;
        const PreviewCellOffset o = CellOffset(ax, ay);
        // Not mirrored for a turned piece: its image is already named by the turned
        // footprint, and an unturned piece of the same footprint takes it unmirrored.
        DrawImageScaled(handle, o.x + piece.CellDrawX(ax, ay) + image.offsetX,
                        o.y + image.offsetY + piece.CellDrawY(ax, ay), 0.0f, WhiteAt(alpha), kBlendNormal,
                        kLayerFurniture, 1, kPreviewScale, kPreviewScale, nullptr, 0, 0, 0);
    }
    if (!useCells)
        return;
    const int32_t cells = FindHandle("ClubRoom_FloorGridPreview_03.hip");
    if (cells < 0)
        return;
    // The use cells pulse by themselves and do not follow the alpha passed in for the footprint.
    const uint32_t pulse = WhiteAt(preview.GetPulseOpacity());
    for (const LobbyCell& c : piece.useCells) {
        // A negative coordinate marks an entry without a cell on the grid, so it is passed over
        // and the rest are still drawn.
        if (c.a < 0 || c.b < 0)
            continue;
        const PreviewCellOffset o = CellOffset(c.a, c.b);
        DrawImageScaled(cells, o.x + piece.CellDrawX(c.a, c.b), piece.CellDrawY(c.a, c.b) + 42.0f + o.y - 2.1f, 0.0f,
                        pulse, kBlendNormal, kLayerFurniture, 1, kPreviewScale, kPreviewScale, nullptr, 0, 0, 0);
    }
}

// Draws one tile for each wall position the piece covers. The side is decided for each tile and
// not for the piece, so a run from 7 with width 3 has 7 and 8 on the left wall and 9 on the right.
void DrawWallEdge(const FurnitureGridPreview& preview, const CLobbyObject& piece, float alpha)
{
    const int32_t handle =
        FindHandle(preview.valid ? "ClubRoom_WallGridPreview_00.hip" : "ClubRoom_WallGridPreview_01.hip");
    if (handle < 0)
        return;
    // Small height corrections by position, picked with (position / 2) % 4. On the left wall
    // position 1 takes entry 0, 2 and 3 take entry 1, and 8 comes round to entry 0 again; on the
    // right wall 9 and 16 both take entry 0.
    static constexpr float kRightLift[4] = {-35.4f, -36.0f, -36.5f, -37.0f};
    static constexpr float kLeftLift[4] = {-37.0f, -36.5f, -36.0f, -34.9f};
    // At least one tile is drawn even if the catalogue gives a width of 0.
    const int32_t width = std::max(1, GetCatalogueSize(piece.sizeType).width);
    for (int32_t i = 1; i <= width; ++i) {
        const int32_t position = piece.cellA + i - 1;
        // Positions count from 1 to 16, while GetWallSlotOffset takes them from 0. A piece of
        // width 3 at 15 reaches 17, and that last tile is dropped here before it is looked up.
        if (position < 1 || position > 16)
            continue;
        const WallSlotOffset slot = GetWallSlotOffset(position - 1);
        const bool right = position > 8;
        const float x = (960.0f + float(slot.x)) * kScreenShare + (right ? 32.0f : -32.0f);
        const float y = (piece.baseY + float(slot.y)) * kScreenShare + (right ? kRightLift : kLeftLift)[(position / 2) % 4];
        // There is one image for both walls; the negative horizontal scale mirrors it for the
        // right one.
        DrawImageScaled(handle, x, y, 0.0f, WhiteAt(alpha), kBlendNormal, kLayerFurniture, 1,
                        right ? -kPreviewScale : kPreviewScale, kPreviewScale, nullptr, 0, 0, 0);
    }
}

} // namespace

// Chooses the piece to preview and then the floor or wall form by `kind`. Source 0 previews the
// owner itself, another source previews objectB. The owner supplies the host either way, and the
// cell positions of the floor bands under wall pieces.
void FurnitureGridPreview::Draw(const CLobbyObject& owner, bool highlighted) const
{
    const CLobbyObject* piece = source == 0 ? &owner : objectB;
    if (piece == nullptr)
        return;
    // A preview that is not highlighted stays visible at half strength, so the chosen piece stands
    // out.
    const float shown = highlighted ? alpha : alpha * 0.5f;
    const LobbyObjectHost& host = owner.GetHost();
    const uint32_t state = host.GetEditState();
    if (kind == 0) {
        // Edit state 5 hides the floor footprint of another object but not the owner's own. The
        // use cells are asked for only when the owner previews itself.
        if (source == 0 || state != 5)
            DrawFootprint(*this, *piece, shown, source == 0);
        return;
    }
    // Outside 1 to 16 the piece has no place on a wall, and neither the edge nor the cells in
    // front could be worked out.
    if (piece->cellA < 1 || piece->cellA > 16)
        return;
    // The counterpart of the floor case: here it is state 4 that hides another object's preview.
    if (source == 0 || state != 4)
        DrawWallEdge(*this, *piece, shown);
    const bool door = piece->id == kClubRoomDoorId;
    if (door && (source == 0 || state != 5)) {
        // The door also shows the floor band before it, in the valid or invalid image, because its
        // place depends on those cells as well as on the wall.
        const LobbyCellRun band = GetWallDoorBand(piece->cellA);
        DrawCells(owner, band.a, band.b, band.w, band.d,
                  valid ? "ClubRoom_FloorGridPreview_00.hip" : "ClubRoom_FloorGridPreview_01.hip", kPreviewScale,
                  shown);
    } else if (!door && source == 0 && host.IsWallPieceUsable(piece->id)) {
        // Other wall pieces show their front cells only if they can be used, and only for the
        // owner's own preview. These cells pulse, as the use cells of floor pieces do.
        const LobbyCellRun front = FrontCells(piece->cellA, std::max(1, GetCatalogueSize(piece->sizeType).width));
        DrawCells(owner, front.a, front.b, front.w, front.d, "ClubRoom_FloorGridPreview_03.hip", kPreviewScale,
                  GetPulseOpacity());
    }
}

// ---- Floor pieces -------------------------------------------------------------------------------

bool CLobbyObject::ShowsHighlight() const
{
    // The hidden interface and submenu state 3 are tested first, so they suppress even a selected
    // piece. After that a selection is enough by itself; without one, states 4 and 5 highlight the
    // piece, and state 8 does so unless it is the door.
    const LobbyObjectHost& host = *m_host;
    if (!host.IsUiShown() || host.GetSubmenuState() == 3)
        return false;
    if (selected)
        return true;
    const uint32_t state = host.GetEditState();
    return state == 4 || state == 5 || (state == 8 && id != kClubRoomDoorId);
}

// Draws the image first, then the cursor or arrows if the piece is held, then the preview. The
// later steps do not depend on the image having been found.
void CLobbyObject::Draw(bool held)
{
    const float shown = alpha * fade;
    if (!inUse || shown <= 0.0f)
        return;
    LobbyObjectHost& host = *m_host;
    const bool choosingPanels = host.IsChoosingFloorPanels();
    const float depthValue = GetDrawDepth();
    // 1. The image (a floor kind is not shown while its panels are being chosen).
    if (!(category == kClubRoomFloorKindCategory && choosingPanels)) {
        // A negative frame counts as 0, which keeps a minus sign out of the image name.
        const int32_t shownFrame = std::max(frame, 0);
        // Turned images are numbered 100 above the unturned ones, and floor kinds use 100 whatever
        // their frame. For letter F, id 12 and frame 2, a turned piece asks for
        // FURNITURE_F_012_102.hip, or FURNITURE_F_012_002.hip if it has no turned image.
        const int32_t number = category == kClubRoomFloorKindCategory ? 100
                               : turned && !noTurnImage              ? shownFrame + 100
                                                                     : shownFrame;
        char imageName[48];
        std::snprintf(imageName, sizeof imageName, "FURNITURE_%c_%03d_%03d.hip", ImageLetter(category), id, number);
        FurnitureImage image;
        if (LookUpImage(imageName, &image)) {
            float x = GetScreenX(), y = GetScreenY(), scaleAdjustment = 0.0f;
            // Changes x, y and the scale adjustment in place, so it must run before the cell
            // offset and the zoom are added.
            AdjustFurnitureImageOffset(&x, &y, &scaleAdjustment, image.width, image.height, ImageKind(category),
                                       false);
            const PreviewCellOffset o = CellOffset(cellA, cellB);
            x += o.x;
            y += o.y;
            const float scale = kScreenShare * host.GetZoomFactor() + scaleAdjustment;
            // A turned piece without its own turned image shows the plain one mirrored.
            const float scaleX = turned && noTurnImage ? -scale : scale;
            DrawImagePalette(image.handle, image.paletteList, image.frame, image.palette, x, y, depthValue,
                             WhiteAt(shown), kBlendNormal, kLayerFurniture, 1, scaleX, scale, nullptr, 0, drawFlag);
            const uint32_t state = host.GetEditState();
            // The selection glow is the same image drawn again, additively and at half alpha. It
            // must share position, scale and frame with the first pass, or the glow would stand
            // beside the piece.
            if (selected && (state == 0 || state == 2 || state == 4) && host.IsUiShown())
                DrawImagePalette(image.handle, image.paletteList, image.frame, image.palette, x, y, depthValue,
                                 WhiteAt(shown * 0.5f), kBlendAdd, kLayerSelection, 1, scaleX, scale, nullptr, 0,
                                 drawFlag);
        }
    }
    // 2. The cursor of the panels, or the turn arrows.
    if (held && choosingPanels) {
        // While panels are being chosen the held piece shows this cursor in place of the turn
        // arrows.
        const int32_t cursor = FindHandle("ClubRoom_Cursor_Floor_02.hip");
        if (cursor >= 0) {
            const PreviewCellOffset o = CellOffset(cellA, cellB);
            DrawImageScaled(cursor, Scaled(baseX + offX) + o.x, Scaled(baseY + offY) + o.y + 84.0f, depthValue,
                            WhiteAt(shown), kBlendNormal, kLayerFurniture, 1, 1.51f, 1.51f, nullptr, 0, 0, drawFlag);
        }
    } else if (held) {
        DrawArrows(shown);
    }
    // 3-4. The preview.
    if (!held && fade >= 1.0f && ShowsHighlight())
        preview.Draw(*this, selected != 0);
    else if (category == kClubRoomFloorKindCategory && host.IsMarkedPendingFloorKind(serial))
        preview.Draw(*this, true);
}

void CLobbyObject::DrawArrows(float alphaValue)
{
    // The tick advances when the arrows are drawn, so the bounce stands still while they are
    // hidden. After 35 it returns to 0.
    arrowTick = (arrowTick + 1) % kArrowTicks;
    // The bounce of 0 to 10 moves the radius between about 74.7 and 81.3.
    const float r = kScreenShare * (112.0f + ArrowBounce(arrowTick));
    // The flags are kept for arrows 3, 1, 2, 0 in this order.
    static constexpr int32_t kFlagOf[4] = {3, 1, 2, 0};
    const float cx = GetScreenX(), cy = GetScreenY();
    for (int32_t i = 0; i < 4; ++i) {
        if (!arrowFlags[kFlagOf[i]])
            continue;
        // The arrows point at 45, 135, 225 and 315 degrees and stand at that angle less 90.
        // Halving the vertical part flattens the circle into an ellipse. With r = 80 the first
        // arrow stands about 56.6 across and -28.3 down from the point 80 below the centre.
        const float theta = float(i * 90 + 45);
        const float x = cx + std::cos(Radians(theta - 90.0f)) * r;
        const float y = cy + 80.0f + std::sin(Radians(theta - 90.0f)) * r / 2.0f;
        DrawArrow(x, y, depth, alphaValue, theta, 1.0f, 0.8f, 0.4f);
    }
}

// ---- Wall pieces --------------------------------------------------------------------------------

void CLobbyWallObject::Draw(bool showArrows)
{
    // Unlike the floor version, a missing image ends the whole draw, so neither arrows nor preview
    // appear without it.
    const float shown = alpha * fade;
    if (!inUse || !HasSlot() || shown <= 0.0f)
        return;
    LobbyObjectHost& host = GetHost();
    const bool right = cellA > 8;
    char imageName[48];
    // The right wall has its own images, 100 above the left ones: id 7 with frame 0 at position 12
    // asks for FURNITURE_D_007_100.hip.
    std::snprintf(imageName, sizeof imageName, "FURNITURE_D_%03d_%03d.hip", id, std::max(frame, 0) + (right ? 100 : 0));
    FurnitureImage image;
    if (!LookUpImage(imageName, &image))
        return;
    const int32_t display = host.GetDisplayCategory(id, category);
    const WallSlotOffset slot = GetWallSlotOffset(cellA - 1);
    // Kept in layout units because the depth and the centre of the arrows are also worked out from
    // it. Each wall has its own nudge.
    const float logicalY = baseY + float(slot.y) + (right ? nudgeTurnedY : nudgeY);
    float x = Scaled(960.0f + float(slot.x) + (right ? nudgeTurnedX : nudgeX));
    float y = Scaled(logicalY) + (display == kWallPieceCategory && cellA == 7 ? 2.0f : 0.0f);
    float bias = 0.0f;
    // While someone is in an external walk, pieces that stand by a wall get a smaller depth value.
    // The amount before scaling is 68 on the left wall and falls from 63 at position 9 to 56 at
    // position 16 on the right.
    if (display == kWallPieceCategory && host.IsAnyoneInExternalWalk())
        bias = Scaled(cellA < 9 ? 68.0f : float(71 - (cellA - 1)));
    // A greater y gives a smaller depth value, so pieces are ordered by their height on the
    // screen. A scaled y of 400 without bias gives 9600 / 40000 = 0.24.
    const float depthValue = (-10000.0f - Scaled(logicalY) - bias + 20000.0f) / 40000.0f;
    float scaleAdjustment = 0.0f;
    AdjustFurnitureImageOffset(&x, &y, &scaleAdjustment, image.width, image.height, ImageKind(kClubRoomWallCategory),
                               false);
    // The right wall's images (frame + 100) are drawn mirrored already.
    const float scale = host.GetZoomFactor() * kScreenShare + scaleAdjustment;
    const float scaleX = scale;
    const int32_t layer = display == kBackDisplayCategory ? kLayerBack : kLayerFurniture;
    DrawImagePalette(image.handle, image.paletteList, image.frame, image.palette, x, y, depthValue, WhiteAt(shown),
                     kBlendNormal, layer, 1, scaleX, scale, nullptr, 0, drawFlag);
    const uint32_t state = host.GetEditState();
    // The same additive second pass as for floor pieces, but in edit states 0, 3 and 5.
    if (selected && (state == 0 || state == 3 || state == 5) && host.IsUiShown())
        DrawImagePalette(image.handle, image.paletteList, image.frame, image.palette, x, y, depthValue,
                         WhiteAt(shown * 0.5f), kBlendAdd, kLayerSelection, 1, scaleX, scale, nullptr, 0, drawFlag);
    // The arrows take the place of the preview; the two are not shown together.
    if (showArrows) {
        arrowTick = (arrowTick + 1) % kArrowTicks;
        const float r = kScreenShare * (70.0f + ArrowBounce(arrowTick));
        // A debug parameter that turns both arrows together. At 0 they stand almost level with the
        // centre, one on either side.
        const float base = float(GetDebugParam(kDbgChousei1));
        // The arrows stand beside the piece as the floor arrows do (their angle less 90
        // degrees from the centre) and point away from it.
        const float angles[2] = {right ? -80.0f : -100.0f, right ? 100.0f : 80.0f};
        const float lift = right ? 45.0f : 0.0f;
        const float cx = Scaled(960.0f + float(slot.x)), cy = Scaled(logicalY) - lift;
        for (const float a : angles) {
            const float phi = base + a;
            // The squeeze by cos 30, about 0.866, narrows the arrows after their turn, so they
            // look slanted like the wall.
            DrawArrow(cx + std::cos(Radians(phi - 90.0f)) * r, cy + std::sin(Radians(phi - 90.0f)) * r, depthValue,
                      shown, phi, std::cos(Radians(30.0f)), 0.4f, 0.8f);
        }
    } else if (fade >= 1.0f && ShowsHighlight()) {
        // Wall pieces pass true even when not selected, so their preview keeps its full alpha.
        preview.Draw(*this, true);
    }
}
