/*
 * Turns the cell, turn and size of a furniture piece into screen positions, covered cells, draw
 * depth and collision answers. The free functions convert between grid cells and pixels, and the
 * object methods build on them with the piece's own anchor and its room's view kind. Footprint
 * size is the shared base: placement checks, nearest-cell search, character collision and use
 * cells are derived from it, so category, sizeType and turned must be set before those are asked.
 * Update runs once a frame and refreshes the use cells first, then the placement preview, the
 * animation and the door sounds. Questions about the rest of the room go through the host.
 */
#include "TZSrc/ClubRoom/CLobbyObject.h"

#include <cmath>
#include <cstdio>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace {

constexpr float kObjectTwoThirds = 2.0f / 3.0f;
constexpr float kGridSlope = 0.956f;
constexpr int32_t kWallDoorOpenSe = 509;
constexpr int32_t kWallDoorCloseSe = 510;
constexpr int16_t kWallDoorCloseFrame = 114;

// Indexed 0-15 in steps of 97 across and 47 down, outwards from the room corner. Slots 7 and 8
// both sit on the origin, so a (0, 0) answer does not by itself mean a slot out of range.
constexpr WallSlotOffset kWallSlots[16] = {{-679, 329}, {-582, 282}, {-485, 235}, {-388, 188}, {-291, 141},
                                           {-194, 94},  {-97, 47},   {0, 0},      {0, 0},      {97, 47},
                                           {194, 94},   {291, 141},  {388, 188},  {485, 235},  {582, 282},
                                           {679, 329}};

// The door's id is used in two categories, the mat on the floor (0) and the door on the wall, so
// the id alone does not tell them apart.
bool IsDoorMat(int32_t id, int32_t category) { return id == kClubRoomDoorId && category == 0; }

// The letter of a placed piece's images: a background is never placed, so only the four
// placed categories have letters of their own.
char ObjectLetter(int32_t category) { return category >= 1 && category <= 4 ? GetFurnitureCategoryLetter(category) : 'F'; }

} // namespace

int32_t GetLobbyCellWidth(int32_t viewKind) { return viewKind == 2 ? 66 : 48; }

int32_t GetLobbyCellHeight(int32_t viewKind) { return viewKind == 2 ? 33 : 24; }

// Raising b moves right and raising a moves left: with 48-pixel cells, (1, 3) lies 96 to the
// right.
int32_t LobbyCellOffsetX(int32_t viewKind, int32_t a, int32_t b) { return (b - a) * GetLobbyCellWidth(viewKind); }

int32_t LobbyCellOffsetY(int32_t viewKind, int32_t a, int32_t b)
{
    // Truncated to a whole pixel: cell (1, 1) at height 24 gives 48 * 0.956 = 45.888, so 45.
    return int32_t(float(GetLobbyCellHeight(viewKind) * (a + b)) * kGridSlope);
}

int32_t ScreenToCellX(int32_t viewKind, float x, float y)
{
    const float w = float(GetLobbyCellWidth(viewKind));
    // y over half a sloped cell width gives a + b and x over the width gives b - a, so half their
    // difference is a. The cast drops the fraction towards zero, so values between -1 and 1 become
    // 0.
    return int32_t((y / (kGridSlope * w / 2.0f) - x / w) * 0.5f);
}

int32_t ScreenToCellY(int32_t viewKind, float x, float y)
{
    const float w = float(GetLobbyCellWidth(viewKind));
    return int32_t((y / (kGridSlope * w / 2.0f) + x / w) * 0.5f);
}

void LobbyPointToCell(float x, float y, int32_t originY, int32_t* a, int32_t* b)
{
    // Undoes the 2/3 screen scale and measures from the room origin. With the debug offset at 0, x
    // = 596 gives 640 * 1.5 - 960, about 0, which becomes cell 1 after the + 1 below. View kind 1
    // is passed, so the cells here are 48 x 24 whatever kind the room has.
    const float lx = (x + float(GetDebugParam(kDbgChousei16)) + 44.0f) * 1.4999993f - 960.0f;
    const float ly = (y + float(GetDebugParam(kDbgChousei17)) + 75.0f) * 1.4999993f - float(originY);
    *a = ScreenToCellX(1, lx, ly) + 1;
    *b = ScreenToCellY(1, lx, ly) + 1;
}

// A size type not listed gives a zero footprint with no cells.
FurnitureCatalogueSize GetCatalogueSize(int32_t sizeType)
{
    switch (sizeType) {
    case 1:
    case 10: return {1, 1, 1};
    case 2:
    case 8:
    case 11: return {2, 1, 2};
    case 3: return {2, 2, 4};
    case 4: return {3, 2, 6};
    case 5: return {3, 3, 9};
    case 6: return {4, 3, 12};
    case 7: return {4, 4, 16};
    case 9: return {3, 1, 3};
    default: return {};
    }
}

WallSlotOffset GetWallSlotOffset(int32_t slot) { return slot >= 0 && slot < 16 ? kWallSlots[slot] : WallSlotOffset{}; }

LobbyCell GetWallFrontCell(int32_t position, int32_t size)
{
    if (position < 1 || position > 17)
        return {};
    // On the left wall a falls as the position rises, so the lowest front cell belongs to the
    // piece's last panel. At position 1 a one-panel piece gets a = 15; with two panels the second
    // one reaches 13. On the right wall b rises with the position and the size plays no part.
    if (position < 9)
        return {int16_t(19 - 2 * size - 2 * position), 1};
    return {1, int16_t(2 * position - 17)};
}

LobbyCellRun GetWallDoorBand(int32_t position)
{
    // The door counts as two panels. Position 1 gives a 13-16 by b 1-3, position 9 gives a 1-3 by
    // b 1-4.
    const LobbyCell c = GetWallFrontCell(position, 2);
    return position < 9 ? LobbyCellRun{c.a, c.b, 4, 3} : LobbyCellRun{c.a, c.b, 3, 4};
}

// ---- FurnitureGridPreview ----------------------------------------------------------------------

void FurnitureGridPreview::Update(const CLobbyObject& owner)
{
    // With source 1 neither branch below runs, so valid keeps the value it was given and just the
    // pulse moves.
    const CLobbyObject* piece = source == 0 ? &owner : objectB;
    if (piece != nullptr && source == 0 && kind == 1 && (piece->cellA < 1 || piece->cellA > 16)) {
        valid = 0; // no wall slot: no place on the wall
    } else if (piece != nullptr && source == 0) {
        const LobbyObjectHost& host = owner.GetHost();
        const int32_t found = kind == 0 ? host.FindFloorOwner(piece->cellA, piece->cellB, piece->GetGridWidth(),
                                                             piece->GetGridDepth())
                                        : host.FindWallOwner(piece->cellA, GetCatalogueSize(piece->sizeType).width);
        // Finding the piece's own serial counts as free, so a piece may be put back where it
        // already stands.
        valid = found < 0 || found == piece->serial ? 1 : 0;
        // The door also needs its band of floor free (the door mat itself may lie there).
        if (valid && kind == 1 && piece->id == kClubRoomDoorId) {
            const LobbyCellRun band = GetWallDoorBand(piece->cellA);
            // Owner 0 passes here as well as -1, unlike in the test above.
            valid = host.FindFloorOwner(band.a, band.b, band.w, band.d) <= 0 ? 1 : 0;
        }
    }
    if (++pulse >= kPulseFrames)
        pulse = 0;
}

float FurnitureGridPreview::GetPulseOpacity() const
{
    // The peak at 45 is half of kPulseFrames, written out as a number; change the two together.
    return InterpolateThreePhase(pulse, 0.4f, 45, 1.0f, kPulseFrames, 0.4f, -1, 0.0f, -1, 0.0f);
}

// ---- CLobbyObject ------------------------------------------------------------------------------

CLobbyObject::CLobbyObject(LobbyObjectHost& host) : m_host(&host) { baseY = float(host.GetRoomOriginY()); }

void CLobbyObject::Init()
{
    // The new object takes the same host and reads the room origin again. Everything else returns
    // to its default, preview kind included.
    LobbyObjectHost& host = *m_host;
    *this = CLobbyObject(host);
}

void CLobbyObject::SetInUse(int32_t newSerial)
{
    inUse = 1;
    serial = newSerial;
}

// The -1 in frame and animExtra means "not set yet" to SetAnimation. Flags, playOnce and the sound
// counter are left alone.
void CLobbyObject::ResetAnimation()
{
    animMode = 0;
    frame = -1;
    frameCount = 1;
    tick = 0;
    ticksPerFrame = 1;
    animExtra = -1;
}

void CLobbyObject::ResetAnimationAndFree()
{
    ResetAnimation();
    inUse = 0;
}

void CLobbyObject::SetAnimation(int32_t mode, int32_t firstFrame, int32_t count, int32_t ticks)
{
    // A frame already set is kept, so repeating the call does not restart a running animation;
    // ResetAnimation has to come first for firstFrame to count.
    if (frame == -1)
        frame = firstFrame;
    animMode = mode < 4 ? mode : 0;
    // The whole mode is kept as flag bits even when animMode falls back to 0. Mode 5 gives
    // animMode 0 but still sets bit 0, so Update keeps animating.
    flags = mode;
    if (mode == 3 && animExtra == -1)
        animExtra = 2;
    frameCount = count;
    ticksPerFrame = ticks;
}

void CLobbyObject::SetFurnitureId(int32_t furnitureId)
{
    id = furnitureId;
    name[0] = '\0';
    // Reads category, which must therefore be set before the id. Emptying the name above makes
    // GetName build it again.
    catalogueFlag = ClubRoomMasterData::GetInstance().IsReactionFurniture(id, category) ? 1 : 0;
}

int32_t CLobbyObject::CellW() const { return GetLobbyCellWidth(m_host->GetViewKind()); }

int32_t CLobbyObject::CellH() const { return GetLobbyCellHeight(m_host->GetViewKind()); }

float CLobbyObject::Scaled(float v) const { return v * kObjectTwoThirds; }

// Stores both cell numbers but updates just the x offset. Call SetCellY with the same cell too, or
// the y offset still belongs to the old place.
void CLobbyObject::SetCellX(int32_t a, int32_t b)
{
    cellA = int16_t(a);
    cellB = int16_t(b);
    offX = float(LobbyCellOffsetX(m_host->GetViewKind(), a, b));
}

void CLobbyObject::SetCellY(int32_t a, int32_t b)
{
    cellA = int16_t(a);
    cellB = int16_t(b);
    offY = float(LobbyCellOffsetY(m_host->GetViewKind(), a, b));
}

float CLobbyObject::CellDrawX(int32_t a, int32_t b) const { return Scaled(float((b - a) * CellW() + 960)); }

float CLobbyObject::CellDrawY(int32_t a, int32_t b) const
{
    // The 43 is taken off after scaling, so it is in screen pixels.
    return Scaled(baseY + float(int32_t(kGridSlope * float(CellH() * (a + b))))) - 43.0f;
}

float CLobbyObject::CellToScreenX(int32_t a, int32_t b) const { return float((b - a) * CellW()); }

float CLobbyObject::CellToScreenY(int32_t a, int32_t b) const
{
    return float(LobbyCellOffsetY(m_host->GetViewKind(), a, b));
}

float CLobbyObject::GetScreenX() const { return Scaled(baseX + offX + (turned ? nudgeTurnedX : nudgeX)); }

float CLobbyObject::GetScreenY() const { return Scaled(baseY + offY + (turned ? nudgeTurnedY : nudgeY)); }

int32_t CLobbyObject::GetGridWidth() const
{
    // The mat and floor kinds have fixed footprints and are tested before the size table: the mat
    // is 4 x 1, swapped when turned, and a floor kind is 2 x 2 either way.
    if (IsDoorMat(id, category))
        return turned ? 1 : 4;
    if (category == kClubRoomFloorKindCategory)
        return 2;
    return GetGridWidthFor(sizeType, turned != 0);
}

int32_t CLobbyObject::GetGridDepth() const
{
    if (IsDoorMat(id, category))
        return turned ? 4 : 1;
    if (category == kClubRoomFloorKindCategory)
        return 2;
    return GetGridDepthFor(sizeType, turned != 0);
}

int32_t CLobbyObject::GetCost() const
{
    return category == kClubRoomFloorKindCategory ? 0 : GetFurnitureCost(sizeType);
}

const char* CLobbyObject::GetName()
{
    // Built on first request and kept, so a later change of category shows only after
    // SetFurnitureId or Init empties it. Category 0, id 7 gives "FURNITURE_F_007".
    if (name[0] == '\0')
        std::snprintf(name, sizeof(name), "FURNITURE_%c_%03d", ObjectLetter(category),
                      unsigned(uint16_t(id)));
    return name;
}

bool CLobbyObject::IsUsable() const
{
    // Tested without the category, so it rules out the mat and the wall door alike, whatever their
    // flags.
    if (id == kClubRoomDoorId)
        return false;
    if (catalogueFlag != 0 || useWord != 0)
        return true;
    return (flags & 2) != 0;
}

bool CLobbyObject::ContainsCell(int32_t a, int32_t b) const
{
    return a >= cellA && a < cellA + GetGridWidth() && b >= cellB && b < cellB + GetGridDepth();
}

// The frame is not rewound: the run goes on from the present frame until Update wraps it and
// clears playOnce. Zeroing the counter is what makes a wall door sound its opening on the next
// Update.
void CLobbyObject::PlayOnce()
{
    playOnce = 1;
    soundCounter = 0;
    m_host->PlaySe(soundId);
}

void CLobbyObject::UpdateDepth()
{
    const float k = -10000.0f - Scaled(baseY + offY + (turned ? nudgeTurnedY : nudgeY)) - Scaled(depthBias + 68.0f);
    // A piece lower on the screen gets a smaller depth. With a scaled y of 400 and no bias, (10000
    // - 400 - 45.33) / 40000 is about 0.239. An override of 0 or more replaces the result.
    depth = depthOverride >= 0.0f ? depthOverride : (k + 20000.0f) / 40000.0f;
}

// Works the depth out afresh instead of reading the depth field, so a change to the formula in
// UpdateDepth has to be made here too.
float CLobbyObject::GetDrawDepth() const
{
    if (depthOverride >= 0.0f)
        return depthOverride;
    float bias = Scaled(depthBias + 68.0f);
    if (category == 0 && id == 26)
        bias += 28.0f / 3.0f;
    else if (category == 0 && id >= 146 && id <= 151)
        bias = Scaled(depthBias + 55.9f);
    else if (category == 0 && id == 180)
        bias -= 3.1f;
    const float k = -10000.0f - Scaled(baseY + offY + (turned ? nudgeTurnedY : nudgeY)) - bias;
    const float value = (k + 20000.0f) / 40000.0f;
    // The added 0.5 moves floor kinds behind the furniture's range: 0.239 becomes 0.739.
    return category == kClubRoomFloorKindCategory ? value + 0.5f : value;
}

bool CLobbyObject::HitTestPoint(float x, float y, int32_t* outId)
{
    const float cx = Scaled(baseX + offX);
    const float cy = Scaled(baseY + offY);
    const float hw = Scaled(float(hitW) / 2.0f);
    const float hh = Scaled(float(hitH) / 2.0f);
    const bool narrowTurned = turned != 0 && (sizeType == 2 || sizeType == 4 || sizeType == 6);
    // Turned pieces of types 2, 4 and 6 have their box moved 50 logical pixels to the left.
    const float sx = Scaled(float(narrowTurned ? shiftX - 50 : shiftX));
    const float sy = Scaled(float(shiftY));
    const float left = cx - hw + sx;
    const float right = cx + hw + sx;
    const float top = cy - hh + sy;
    const float bottom = cy + hh + sy;
    // Raises near but does not lower it; that is left to the caller. The default box is 90 screen
    // pixels to either side, so a point 95 from its centre sets near and still answers false.
    if (left - 10.0f < x && x < right + 10.0f && top - 10.0f < y && y < bottom + 10.0f) {
        near = 1;
        if (outId != nullptr)
            *outId = id;
    }
    return left < x && x < right && top < y && y < bottom;
}

bool CLobbyObject::FindNearestCell(int32_t a, int32_t b, LobbyCell* cell, int32_t* distance, int32_t* corner) const
{
    const int32_t w = GetGridWidth();
    const int32_t d = GetGridDepth();
    if (a < cellA - 1 || a > cellA + w || b < cellB - 1 || b > cellB + d)
        return false;
    // Within the grown footprint the nearest cell is at most 2 away, at a diagonal, so 3 stands
    // for none found. It remains when the footprint has no cells.
    int32_t best = 3;
    int32_t bestI = 0;
    int32_t bestJ = 0;
    for (int32_t i = 0; i < w; ++i)
        for (int32_t j = 0; j < d; ++j) {
            const int32_t dist = std::abs(cellA + i - a) + std::abs(cellB + j - b);
            if (dist < best) {
                best = dist;
                bestI = i;
                bestJ = j;
            }
        }
    if (best > 2)
        return false;
    const int32_t na = cellA + bestI;
    const int32_t nb = cellB + bestJ;
    if (na < 1 || na > 16 || nb < 1 || nb > 16)
        return false;
    // One cell can be several corners: the first cell of a 2 x 1 piece gets 1 + 8 = 9, and a 1 x 1
    // piece gets all four bits, 15.
    int32_t word = 0;
    if (bestI == 0 && bestJ == 0)
        word |= kCornerFirstFirst;
    if (bestI == 0 && bestJ == d - 1)
        word |= kCornerFirstLast;
    if (bestI == w - 1 && bestJ == 0)
        word |= kCornerLastFirst;
    if (bestI == w - 1 && bestJ == d - 1)
        word |= kCornerLastLast;
    if (cell != nullptr)
        *cell = {int16_t(na), int16_t(nb)};
    if (distance != nullptr)
        *distance = best;
    if (corner != nullptr)
        *corner = word;
    return true;
}

// x and y are used as screen pixels, as LobbyPointToCell takes them. The test goes from the cell
// stood in, to a probe point ahead, to a second probe for corners.
bool CLobbyObject::HitTestCharacter(float x, float y, int32_t* side, float dirX, float dirY, bool checkDirection,
                                    int32_t shorten) const
{
    *side = 4;
    int32_t a = 0;
    int32_t b = 0;
    LobbyPointToCell(x, y, m_host->GetRoomOriginY(), &a, &b);
    LobbyCell nearest;
    int32_t distance = 0;
    int32_t corner = 0;
    if (!FindNearestCell(a, b, &nearest, &distance, &corner))
        return false;
    const int32_t na = nearest.a;
    const int32_t nb = nearest.b;
    // Sides 0 and 1 face smaller and larger a, 2 and 3 smaller and larger b. For a piece on cell
    // (5, 5), a character on (5, 6) meets side 3 and one on (4, 4) side 0. Standing on the cell
    // itself also gives 3.
    if (a == na)
        *side = b < nb ? 2 : 3;
    else if (b == nb)
        *side = a >= na ? 1 : 0;
    else if (a < na)
        *side = b < nb ? 0 : 3;
    else
        *side = b < nb ? 2 : 1;

    if (checkDirection) {
        // A zero direction fits the away test of any side, so a character standing still is
        // stopped only when its own cell is covered.
        const bool away = (*side == 0 && dirX >= 0.0f && dirY <= 0.0f) || (*side == 1 && dirX <= 0.0f && dirY >= 0.0f) ||
                          (*side == 2 && dirX <= 0.0f && dirY <= 0.0f) || (*side == 3 && dirX >= 0.0f && dirY >= 0.0f);
        if (away)
            return ContainsCell(a, b);
    }

    static constexpr int32_t kLength[4] = {12, 19, 15, 13};
    static constexpr float kSign[4][2] = {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
    static constexpr float kOffset[4][2] = {{4, 3}, {7, 3}, {4, 5}, {-4, 2}};
    const int32_t s = *side;
    const float length = float(shorten != 0 ? kLength[s] - shorten : kLength[s]);
    // Steps from the character towards the piece, half as far down as across to follow the
    // diamond. On side 0 with no shortening, (600, 300) becomes (588, 306), and the offset below
    // makes it (592, 309).
    const float px = x - kSign[s][0] * length;
    const float py = y - kSign[s][1] * length / 2.0f;
    int32_t pa = 0;
    int32_t pb = 0;
    LobbyPointToCell(std::trunc(px) + kOffset[s][0], std::trunc(py) + kOffset[s][1], m_host->GetRoomOriginY(), &pa, &pb);
    if (distance <= 1 && ContainsCell(pa, pb))
        return true;

    const float tx = CellDrawX(na, nb) - 10.0f;
    const float ty = CellDrawY(na, nb) - 4.0f;
    // Screen y grows downwards, so 90 means the cell lies below the character and 270 above. The
    // corner tested in each branch is the one pointing at the character from that direction.
    float angle = std::atan2(ty - y, tx - x) * 180.0f / 3.14159265f;
    if (angle < 0.0f)
        angle += 360.0f;
    constexpr float kMargin = 30.0f;
    bool probe = false;
    float ox = 0.0f;
    float oy = 0.0f;
    if ((angle > 360.0f - kMargin || angle < kMargin) && (corner & kCornerLastFirst) != 0) {
        probe = true;
        ox = 16.0f;
        oy = -4.0f;
    } else if (std::fabs(angle - 90.0f) < kMargin && (corner & kCornerFirstFirst) != 0) {
        probe = true;
        ox = -5.0f;
    } else if (std::fabs(angle - 180.0f) < kMargin && (corner & kCornerFirstLast) != 0) {
        probe = true;
        ox = -4.0f;
        oy = 2.0f;
    } else if (std::fabs(angle - 270.0f) < kMargin && (corner & kCornerLastLast) != 0) {
        probe = true;
        ox = 6.0f;
        oy = 4.0f;
    }
    if (probe) {
        LobbyPointToCell(px + ox, py + oy, m_host->GetRoomOriginY(), &pa, &pb);
        if (distance <= 2 && ContainsCell(pa, pb))
            return true;
    }
    return ContainsCell(a, b);
}

void CLobbyObject::UpdateUseCells(int32_t a, int32_t b)
{
    for (LobbyCell& c : useCells)
        c = {};
    const int32_t w = GetGridWidth();
    const int32_t d = GetGridDepth();
    // Not turned the front and back edges run along a (the width), turned along b.
    const int32_t along = turned ? d : w;
    const int32_t across = turned ? w : d;
    const int32_t frontCount = along < 4 ? along : 4;
    const int32_t sideCount = across < 4 ? across : 4;
    for (int32_t i = 0; i < frontCount; ++i) {
        if (!turned) {
            useCells[kFront * 4 + i] = {int16_t(a + i), int16_t(b + d)};
            useCells[kBack * 4 + i] = {int16_t(a + i), int16_t(b - 1)};
        } else {
            useCells[kFront * 4 + i] = {int16_t(a + w), int16_t(b + i)};
            useCells[kBack * 4 + i] = {int16_t(a - 1), int16_t(b + i)};
        }
    }
    for (int32_t j = 0; j < sideCount; ++j) {
        if (!turned) {
            useCells[kLeft * 4 + j] = {int16_t(a - 1), int16_t(b + j)};
            useCells[kRight * 4 + j] = {int16_t(a + w), int16_t(b + j)};
        } else {
            useCells[kLeft * 4 + j] = {int16_t(a + j), int16_t(b + d)};
            useCells[kRight * 4 + j] = {int16_t(a + j), int16_t(b - 1)};
        }
    }
    useCellCounts[0] = useCellCounts[1] = uint8_t(frontCount);
    useCellCounts[2] = useCellCounts[3] = uint8_t(sideCount);
}

LobbyCell CLobbyObject::PickUseCell() const
{
    // Looks at the front edge only, and needs UpdateUseCells to have run for the present place. No
    // cells, or none free, gives (-1, -1).
    const int32_t count = useCellCounts[0];
    if (count == 0)
        return {};
    // One draw per try among the indices not tried yet: redrawing until an untried index
    // comes up would never end on a stream that repeats itself.
    int32_t left[4] = {0, 1, 2, 3};
    for (int32_t remaining = count; remaining > 0; --remaining) {
        const int32_t pick = GetRandRange(0, remaining - 1, 0);
        const int32_t index = left[pick];
        // The last untried index fills the gap. With three cells, a taken cell 0 leaves {2, 1} for
        // the next draw.
        left[pick] = left[remaining - 1];
        const LobbyCell& c = useCells[kFront * 4 + index];
        if (m_host->IsCellFree(c.a, c.b))
            return c;
    }
    return {};
}

int32_t CLobbyObject::Update()
{
    if (inUse == 0)
        return 0;
    UpdateUseCells(cellA, cellB);
    preview.Update(*this);
    if (frameCount != 0 && ((flags & 1) != 0 || playOnce != 0)) {
        if (++tick >= ticksPerFrame) {
            tick = 0;
            // With 4 frames of 3 ticks a full cycle takes 12 updates. The wrap ends a single play
            // on frame 0.
            if (frameCount > 0 && ++frame >= frameCount) {
                frame = 0;
                playOnce = 0;
            }
        }
    }
    // The wall door opens with its sound and closes with the other once its swing is over.
    if (id == kClubRoomDoorId && category == kClubRoomWallCategory) {
        // Tested before the counter goes up, so the 0 set by PlayOnce is still seen here.
        if (soundCounter == 0)
            m_host->PlaySe(kWallDoorOpenSe);
        else if (soundCounter == kWallDoorCloseFrame)
            m_host->PlaySe(kWallDoorCloseSe);
    }
    ++soundCounter;
    return 1;
}

// ---- CLobbyWallObject ------------------------------------------------------------------------

void CLobbyWallObject::Init()
{
    CLobbyObject::Init();
    // The base Init has just set the preview back to a floor object, so this must come after it.
    preview.Init(1);
}

// Takes the table's 0-15 index, whereas cellA counts 1-16. Slot 0 gives (960 - 679) * 2 / 3, about
// 187.3.
float CLobbyWallObject::WallSlotScreenX(int32_t slot) const
{
    return Scaled(960.0f + float(GetWallSlotOffset(slot).x));
}

float CLobbyWallObject::WallSlotScreenY(int32_t slot) const
{
    return Scaled(baseY + float(GetWallSlotOffset(slot).y));
}
