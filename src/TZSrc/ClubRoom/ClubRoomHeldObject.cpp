// The carried piece: its pick-up, its cell and slot steps, its requests and its draw.
#include "TZSrc/ClubRoom/ClubRoomHeldObject.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

// One past the last cell: cells run from 1 to 16, and a piece w cells wide starts at 17 - w at
// most. Three cells wide, it stops at 14 and covers 14 to 16.
constexpr int32_t kCarriedGridEnd = 17;
constexpr float kCarriedScreenShare = 2.0f / 3.0f;
constexpr float kCarriedDepth = 0.475f;
constexpr int32_t kCarriedLayer = 142;
constexpr int32_t kCarriedBlendNormal = 1;
constexpr uint32_t kCarriedWhite = 0xFFFFFFFFu;
constexpr uint32_t kCarriedCostColour = 0xFF794016u;
constexpr int32_t kCarriedPixelStartX = 960;
constexpr int32_t kCarriedPixelStartY = 560;
// The arrow flags are kept for arrows 3, 1, 2, 0 in this order.
constexpr int32_t kCarriedArrow3 = 0, kCarriedArrow1 = 1, kCarriedArrow2 = 2, kCarriedArrow0 = 3;

bool CarriedHeld(int32_t button) { return IsKeyPress(GAME_MENU_PAD, button, ""); }
bool CarriedTrigger(int32_t button) { return IsKeyTrigger(GAME_MENU_PAD, button, ""); }
bool CarriedRepeat(int32_t button) { return IsKeyRepeat(GAME_MENU_PAD, button, ""); }

// Answers -1 when the texture is not found; the draws test for that and leave the image out.
int32_t CarriedFindImage(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

void CarriedDrawGlyph(const char* name, float x, float y, float scale)
{
    TextTransform t;
    // Elements 0 and 5 scale and 12 and 13 move. The glyph itself is drawn at 0, 0, so the matrix
    // alone places it.
    t.matrix[0] = t.matrix[5] = scale;
    t.matrix[12] = x;
    t.matrix[13] = y;
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32(name)), 0.0f, 0.0f, kCarriedDepth, kCarriedLayer, kCarriedWhite, 1, &t, 1, 0, 0);
}

} // namespace

ClubRoomHeldObject::ClubRoomHeldObject(LobbyObjectHost& host, ClubRoomHeldRoom& room)
    : CLobbyObject(host), m_room(&room)
{
}

ClubRoomHeldObject::~ClubRoomHeldObject() = default;

void ClubRoomHeldObject::Reset()
{
    active = 0;
    CLobbyObject::Init();
    fromRoom = 0;
    decideRequest = cancelRequest = storeRequest = putBackRequest = movedInMode3 = moved = 0;
    mode = kModeNone;
    pixelCursor.Init(float(kCarriedPixelStartX), float(kCarriedPixelStartY));
    cellCursor.Init(0.0f, 0.0f);
    originX = 960;
    originY = GetHost().GetRoomOriginY();
    // The preview is kept from one reset to the next and made again only after FreePreview has
    // dropped it.
    if (!heldPreview)
        heldPreview = std::make_unique<FurnitureGridPreview>();
    heldPreview->Init(0);
}

void ClubRoomHeldObject::CopyFrom(const CLobbyObject& object)
{
    // Only the furniture part is replaced. The cursors, the requests, the mode and fromRoom belong
    // to this class and keep their values, which is why the pick-ups can set the cursors before
    // this call.
    static_cast<CLobbyObject&>(*this) = object;
    fade = 1.0f;
    idCopy = object.id;
    if (!heldPreview)
        heldPreview = std::make_unique<FurnitureGridPreview>();
    // The own preview follows the carried piece itself.
    heldPreview->source = 0;
    heldPreview->objectB = this;
    heldPreview->kind = 0;
}

// An arrow shows when a step that way stays in the grid. At cellA 15 a piece two cells wide has 15
// < 17 - 2 false, so arrow 2 goes out. The cells are read from the furniture fields, not the
// cursor, so they must be set first.
void ClubRoomHeldObject::SetFloorArrows()
{
    arrowFlags[kCarriedArrow3] = cellB > 1 ? 1 : 0;
    arrowFlags[kCarriedArrow0] = cellA > 1 ? 1 : 0;
    arrowFlags[kCarriedArrow1] = cellB < kCarriedGridEnd - StepDepth() ? 1 : 0;
    arrowFlags[kCarriedArrow2] = cellA < kCarriedGridEnd - StepWidth() ? 1 : 0;
}

void ClubRoomHeldObject::PickUpFloor(int32_t lifted, const CLobbyObject& object, int32_t a, int32_t b,
                                     int32_t pixelX, int32_t pixelY, int32_t roomOriginX, int32_t roomOriginY)
{
    fromRoom = lifted;
    cellCursor.x = float(a);
    cellCursor.y = float(b);
    pixelCursor.x = float(pixelX);
    pixelCursor.y = float(pixelY);
    originX = roomOriginX;
    originY = roomOriginY;
    // Brings in the cells, category and id that the arrows, the mode and the floor-kind tab below
    // are worked out from.
    CopyFrom(object);
    active = 1;
    SetFloorArrows();
    turnedAtPickUp = turned;
    // An object that is not in use leaves the held mode as it was.
    if (object.inUse)
        mode = category == kClubRoomFloorKindCategory ? kModeFloorKind : kModeFloor;
    heldPreview->kind = 0;
    if (category == kClubRoomFloorKindCategory) {
        m_room->ShowFloorKindTab(GetHost().GetDisplayCategory(id, category));
        m_room->SetFloorPaintMode(1);
    }
}

void ClubRoomHeldObject::PickUpWall(int32_t lifted, const CLobbyObject& object, int32_t slot)
{
    fromRoom = lifted;
    // On a wall the cursor's x holds the slot and its y stays 0.
    cellCursor.x = float(slot);
    cellCursor.y = 0.0f;
    CopyFrom(object);
    active = 1;
    // On a wall arrow 2 stands for the lower slots and arrow 0 for the higher ones. The other two
    // stay off, as the piece moves along one line only.
    arrowFlags[kCarriedArrow2] = slot > 1 ? 1 : 0;
    arrowFlags[kCarriedArrow0] = slot < MaxWallSlot() ? 1 : 0;
    arrowFlags[kCarriedArrow3] = arrowFlags[kCarriedArrow1] = 0;
    turnedAtPickUp = turned;
    mode = kModeWall;
    heldPreview->kind = 1;
}

int32_t ClubRoomHeldObject::StepWidth() const { return mode == kModeWall ? 1 : GetGridWidth(); }
int32_t ClubRoomHeldObject::StepDepth() const { return mode == kModeWall ? 1 : GetGridDepth(); }

int32_t ClubRoomHeldObject::MaxWallSlot() const
{
    // A piece two slots wide at slot 15 already covers 15 and 16, while a one-slot piece can stand
    // on 16 itself.
    return GetCatalogueSize(sizeType).width <= 1 ? 16 : 15;
}

void ClubRoomHeldObject::Update()
{
    if (!active)
        return;
    // Requests last until the next update of a carried piece, so the edit mode has to read them
    // between two updates.
    decideRequest = cancelRequest = storeRequest = putBackRequest = movedInMode3 = moved = 0;
    // Runs before the input, so the preview works from the cell the piece had when the frame
    // began.
    if (category != kClubRoomFloorKindCategory && heldPreview)
        heldPreview->Update(*this);
    if (mode == kModeWall) {
        UpdateWall();
        return;
    }
    UpdateFloor();
    // A frame that moved the piece reads no other button, so a decide cannot fall on the same
    // frame as a step.
    if (!moved && !movedInMode3)
        ReadFloorTriggers();
    UpdateUseCells(cellA, cellB);
}

void ClubRoomHeldObject::UpdateFloor()
{
    // Floor kinds cover two cells each way, so from cell 1 they step to 3, 5 and on to 15.
    const int32_t step = mode == kModeFloorKind || mode == kModeFloorKindBlock ? 2 : 1;
    const bool up = CarriedHeld(kButtonUp), down = CarriedHeld(kButtonDown), left = CarriedHeld(kButtonLeft), right = CarriedHeld(kButtonRight);
    int32_t a = int32_t(cellCursor.x), b = int32_t(cellCursor.y);
    // One move a frame, up before down before left before right, on the frames the button
    // repeats; with two held the move runs along the other grid axis.
    int32_t* axis = nullptr;
    int32_t delta = 0;
    // A held button that does not repeat this frame falls through to the next test, so a repeating
    // left can still move the piece while up is held.
    if (up && CarriedRepeat(kButtonUp)) {
        axis = left ? &b : &a;
        delta = -step;
    } else if (down && CarriedRepeat(kButtonDown)) {
        axis = right ? &b : &a;
        delta = step;
    } else if (left && CarriedRepeat(kButtonLeft)) {
        axis = &b;
        delta = -step;
    } else if (right && CarriedRepeat(kButtonRight)) {
        axis = &b;
        delta = step;
    }
    if (axis != nullptr) {
        const int32_t next = *axis + delta;
        // A step past the edge is dropped, not shortened: a floor kind at 15 would reach 17, over
        // its limit of 15, and stays.
        if (next >= 1 && next <= kCarriedGridEnd - step)
            *axis = next;
    }
    // The test above knows only the step, so the footprint is applied here: a piece three cells
    // wide stepping from 14 to 15 is put back to 14 and counts as not moved. The inner max keeps
    // the upper bound from dropping below 1, which std::clamp requires.
    a = std::clamp(a, 1, std::max(1, kCarriedGridEnd - StepWidth()));
    b = std::clamp(b, 1, std::max(1, kCarriedGridEnd - StepDepth()));
    // Worked out before the early return, so the pixel anchor follows originY even while the cell
    // stays the same.
    pixelCursor.x = float(kCarriedPixelStartX) + CellToScreenX(a, b);
    pixelCursor.y = float(originY) + CellToScreenY(a, b);
    if (a == int32_t(cellCursor.x) && b == int32_t(cellCursor.y))
        return;
    cellCursor.x = float(a);
    cellCursor.y = float(b);
    // A floor-kind block reports its step in a flag of its own; Update holds back the triggers for
    // either flag.
    if (mode == kModeFloorKindBlock)
        movedInMode3 = 1;
    else
        moved = 1;
    SetCellX(a, b);
    SetCellY(a, b);
    SetFloorArrows();
}

void ClubRoomHeldObject::ReadFloorTriggers()
{
    // One press is taken a frame, in the order decide, cancel, turn, put back, store.
    if (CarriedTrigger(kButtonDecide)) {
        decideRequest = 1;
    } else if (CarriedTrigger(kButtonCancel)) {
        cancelRequest = 1;
    } else if (CarriedTrigger(kButtonTurnLeft) || CarriedTrigger(kButtonTurnRight)) {
        if (category != kClubRoomFloorKindCategory) {
            // Flipped first, because the clamp below measures the footprint anew: a piece that
            // becomes three cells wide at cellA 16 is pulled back to 14.
            turned = turned ? 0 : 1;
            // A turned footprint that no longer fits is pulled back into the room.
            const int32_t a = std::clamp(int32_t(cellA), 1, std::max(1, kCarriedGridEnd - StepWidth()));
            const int32_t b = std::clamp(int32_t(cellB), 1, std::max(1, kCarriedGridEnd - StepDepth()));
            cellCursor.x = float(a);
            cellCursor.y = float(b);
            SetCellX(a, b);
            SetCellY(a, b);
            SetFloorArrows();
            GetHost().PlaySe(kSoundTurn);
        } else if (GetHost().GetDisplayCategory(id, category) == kPaintedFloorDisplayCategory) {
            // For painted floor kinds the turn buttons switch the paint mode instead. Mode 1 goes
            // to 2; from there changed panels open the question and leave the mode alone, while
            // unchanged ones lead back to 1.
            if (m_room->GetFloorPaintMode() == 1) {
                m_room->SetFloorPaintMode(2);
            } else if (m_room->HasFloorChanges()) {
                m_room->OpenFloorPopup();
            } else {
                m_room->SetFloorPaintMode(1);
                mode = kModeFloorKind;
            }
            GetHost().PlaySe(kSoundTurn);
        } else {
            m_room->PlayRefusal();
        }
    } else if (CarriedTrigger(kButtonPutBack)) {
        // Only a piece lifted from the room has a place to go back to; otherwise the press does
        // nothing.
        if (fromRoom)
            putBackRequest = 1;
    } else if (CarriedTrigger(kButtonStore)) {
        if (m_room->GetFloorPaintMode() == 2 && (mode == kModeFloorKind || mode == kModeFloorKindBlock))
            storeRequest = 1;
    }
}

void ClubRoomHeldObject::UpdateWall()
{
    // A piece moves by its own width, at least one slot. Two slots wide, it goes from 1 to 3, and
    // from 14 only to 15, the highest slot it may take.
    const int32_t width = std::max(1, GetCatalogueSize(sizeType).width);
    const int32_t slot = int32_t(cellCursor.x);
    int32_t next = slot;
    if (CarriedRepeat(kButtonLeft))
        next = std::max(1, slot - width);
    else if (CarriedRepeat(kButtonRight))
        next = std::min(MaxWallSlot(), slot + width);
    // At either end the limits give the same slot again, so moved stays 0 and the buttons below
    // are still read.
    if (next != slot) {
        moved = 1;
        cellCursor.x = float(next);
        SetCellX(next, 0);
    }
    arrowFlags[kCarriedArrow2] = next > 1 ? 1 : 0;
    arrowFlags[kCarriedArrow0] = next < MaxWallSlot() ? 1 : 0;
    if (moved)
        return;
    if (CarriedTrigger(kButtonDecide))
        decideRequest = 1;
    else if (CarriedTrigger(kButtonCancel))
        cancelRequest = 1;
    else if (CarriedTrigger(kButtonPutBack))
        putBackRequest = 1;
    else if (CarriedTrigger(kButtonStore))
        storeRequest = 1;
}

bool ClubRoomHeldObject::IsFloorPaintMode1() const
{
    return category == kClubRoomFloorKindCategory && m_room->GetFloorPaintMode() == 1;
}

bool ClubRoomHeldObject::IsFloorPaintMode2() const
{
    return category == kClubRoomFloorKindCategory && m_room->GetFloorPaintMode() == 2;
}

int32_t ClubRoomHeldObject::GetOwnedCount() const { return IsDoor() ? 1 : m_room->GetOwnedCount(category, id); }

bool ClubRoomHeldObject::HasStock() const
{
    // The door counts as none placed out of one owned, so it is in stock however many stand in the
    // room.
    const int32_t placed = IsDoor() ? 0 : m_room->CountPlaced(category, id);
    return placed < GetOwnedCount();
}

int32_t ClubRoomHeldObject::GetRemainingCount() const
{
    // Three owned and two placed give 2; one owned and three placed give -1.
    return GetOwnedCount() - m_room->CountPlaced(category, id) + 1;
}

bool ClubRoomHeldObject::IsPreviewReady() const
{
    // Floor kinds do not use the grid preview, so they are ready at once; for other pieces a
    // missing preview means not ready.
    if (category == kClubRoomFloorKindCategory)
        return true;
    return heldPreview && heldPreview->valid != 0;
}

bool ClubRoomHeldObject::IsCostButtonHeld() const
{
    return category != kClubRoomFloorKindCategory && id != kClubRoomDoorId && CarriedHeld(kButtonCost);
}

void ClubRoomHeldObject::DrawHeld()
{
    if (!active)
        return;
    if (mode == kModeWall) {
        // A temporary wall object takes over the furniture fields so that the wall drawing can be
        // used for this piece.
        CLobbyWallObject wall(GetHost());
        static_cast<CLobbyObject&>(wall) = *this;
        wall.Draw(true);
        // Copied back because the temporary ends here, and the arrow tick it carries would be lost
        // with it.
        arrowTick = wall.arrowTick;
    } else {
        CLobbyObject::Draw(true);
    }
    const float x = GetScreenX(), y = GetScreenY();
    if (category == 0 || category == 1) {
        const int32_t icon = CarriedFindImage("ClubRoom_Icon_Turn.hip");
        if (icon >= 0)
            DrawImageScaled(icon, x - 41.0f, y + 97.0f, kCarriedDepth, kCarriedWhite, kCarriedBlendNormal, kCarriedLayer, 1, 1.0f, 1.0f, nullptr, 0,
                            0, 0);
        CarriedDrawGlyph("L1_S", x - 27.0f, y + 113.0f, 0.87f);
        CarriedDrawGlyph("R1_S", x + 2.0f, y + 113.0f, 0.87f);
    }
    if (IsCostButtonHeld())
        DrawCostBubble();
    if (category != kClubRoomFloorKindCategory && heldPreview)
        heldPreview->Draw(*this, true);
}

void ClubRoomHeldObject::DrawCostBubble()
{
    if (mode == kModeWall) {
        // Slots 1 to 8 and 9 to 16 both give g 0 to 7, and turned picks the grid edge. For cellA
        // 10, g is 1: cell (13, 0) when not turned, (0, 2) when turned.
        const int32_t g = (int32_t(cellA) - 1) % 8;
        const int32_t h = turned ? 0 : 15 - 2 * g, f = turned ? 2 * g : 0;
        // The origin is added before the scaling, so it shrinks by two thirds along with the cell
        // offset: an originX of 960 counts as 640.
        DrawCost(kCarriedScreenShare * (CellToScreenX(h, f) + float(originX)),
                 kCarriedScreenShare * (CellToScreenY(h, f) + float(originY)));
    } else {
        DrawCost(GetScreenX(), GetScreenY() + 58.0f);
    }
}

void ClubRoomHeldObject::DrawCost(float x, float y)
{
    const int32_t plate = CarriedFindImage("Common_CostBg_00.hip");
    if (plate >= 0) {
        const float rect[4] = {x, y, 157.33f, 42.67f};
        const float stretch[4] = {56.0f, 0.0f, 16.0f, 64.0f};
        DrawSprite2D(plate, rect, stretch, kCarriedDepth, uint32_t(kCarriedLayer), kCarriedWhite, 0, 0, nullptr, 1.0f, 1.0f);
    }
    // The numbers go in as inserted texts: no text has a number for its id, so each shows
    // as it is, a negative remainder with its minus sign.
    char remaining[16], owned[16];
    // Sixteen bytes hold any 32-bit number: the longest, with its minus sign and terminator, takes
    // 12.
    std::snprintf(remaining, sizeof remaining, "%d", GetRemainingCount());
    std::snprintf(owned, sizeof owned, "%d", GetOwnedCount());
    TextDrawParam text;
    text.textId = "Clubroom_Cost_Floor";
    text.insertIds[0] = remaining;
    text.insertIds[1] = owned;
    // Half of the plate's width of 157.33, which anchors the text at the middle of the plate.
    text.posX = x + 78.67f;
    text.posY = y + 20.67f;
    text.colour = kCarriedCostColour;
    text.size = 36.0f;
    text.align = 1;
    text.depth = kCarriedDepth;
    text.renderLayer = kCarriedLayer;
    cons_LocalizeText::DrawTextInLine(&text, 30.0f, 1, 1);
}
