// The club-room character's movement: cells and pixels, the path search, walking a path,
// bumping into and sliding round furniture, the room's edges, the pad walk and carrying.
#include <cmath>
#include <cstdlib>

#include "TZSrc/ClubRoom/CClubRoomCharacter.h"
#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace {

constexpr int32_t kPadUp = 7;
constexpr int32_t kPadDown = 8;
constexpr int32_t kPadLeft = 9;
constexpr int32_t kPadRight = 10;
constexpr int32_t kDropA = 3;
constexpr int32_t kDropB = 2;
constexpr int32_t kPadStep = 3;
constexpr int32_t kCarryMoveSe = 501;
constexpr int32_t kCarryDropSe = 500;
// The pair scales between the coordinates of x and y and the room's logical ones: 640 becomes
// about 960, and back.
constexpr float kToLogical = 1.4999993f;
constexpr float kToDrawing = 0.666667f;
constexpr int32_t kStandAction = 0;
constexpr int32_t kWalkAction = 2;


// Steps go along one cell axis at a time, so this is the least number of steps between two cells.
int32_t Manhattan(int32_t ax, int32_t ay, int32_t bx, int32_t by) { return std::abs(ax - bx) + std::abs(ay - by); }

bool HeldKey(int32_t button) { return IsKeyPress(GAME_MENU_PAD, button, ""); }
bool RepeatKey(int32_t button) { return IsKeyRepeat(GAME_MENU_PAD, button, ""); }
bool TriggerKey(int32_t button) { return IsKeyTrigger(GAME_MENU_PAD, button, ""); }

int32_t FindNode(const std::vector<ClubRoomSearchNode>& list, int32_t x, int32_t y)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].x == x && list[i].y == y)
            return int32_t(i);
    return -1;
}

} // namespace

float CClubRoomCharacter::DebugShiftX() const { return float(GetDebugParam(kDbgChousei16)); }
float CClubRoomCharacter::DebugShiftY() const { return float(GetDebugParam(kDbgChousei17)); }

void CClubRoomCharacter::UpdateCell()
{
    // Without a room the old cell is kept.
    if (room == nullptr)
        return;
    // Adds the same 44 and 75 that CheckFurnitureBump adds for its hit point, so cell and bump are
    // judged at one spot. For x = 596 and no debug shift, 640 scales to about 960 and lx comes out
    // near 0.
    const float lx = (float(x) + DebugShiftX() + 44.0f) * kToLogical - 960.0f;
    const float ly = (float(y) + DebugShiftY() + 75.0f) * kToLogical - float(room->GetRoomOriginY());
    cellX = int16_t(ScreenToCellX(room->GetViewKind(), lx, ly) + 1);
    cellY = int16_t(ScreenToCellY(room->GetViewKind(), lx, ly) + 1);
}

// Scales the opposite way to UpdateCell, but takes 91 off y where UpdateCell adds 75. Reading the
// cell back from the result therefore samples 16 pixels higher, 24 in logical units. Without a
// room, view kind 1 and origin 270 stand in, so both outputs are still written.
void CClubRoomCharacter::CellToPixel(int32_t cx, int32_t cy, float* px, float* py) const
{
    const int32_t kind = room != nullptr ? room->GetViewKind() : 1;
    const int32_t origin = room != nullptr ? room->GetRoomOriginY() : 270;
    *px = (float(LobbyCellOffsetX(kind, cx, cy)) + 960.0f) * kToDrawing - (DebugShiftX() + 44.0f);
    *py = (float(LobbyCellOffsetY(kind, cx, cy)) + float(origin)) * kToDrawing - (DebugShiftY() + 91.0f);
}

void CClubRoomCharacter::PlaceAtCell(int32_t cx, int32_t cy)
{
    float px = 0.0f, py = 0.0f;
    CellToPixel(cx, cy, &px, &py);
    x = int32_t(px);
    y = int32_t(py);
    // In most states this works the cell out again from the truncated pixels. Callers that need an
    // exact cell set cellX and cellY afterwards.
    SyncPosition();
}

void CClubRoomCharacter::SyncPosition()
{
    PlaceSprite();
    UpdateDepth(false);
    // In these two states the cell is not read from the pixels. EnterFromDoor begins at coordinate
    // 0, and StepAlongPath refreshes the cell itself at each cell reached.
    if (state != kMemberStand && state != kExternalWalk)
        UpdateCell();
}

void CClubRoomCharacter::WalkTo(int32_t cx, int32_t cy)
{
    // The destination and pathRemaining have to be set before FindPath, which falls back on the
    // first and takes a 0 in the second as already being there.
    destCellX = int16_t(cx);
    destCellY = int16_t(cy);
    stepCellX = cellX;
    stepCellY = cellY;
    pathRemaining = Manhattan(cellX, cellY, cx, cy);
    if (FindPath(PackCell(cx, cy)))
        NextPathStep();
    else
        SetState(kIdle, true);
}

void CClubRoomCharacter::EnterFromDoor(int32_t cx, int32_t cy, bool alongX)
{
    // A walk in from the door starts on row or column 0 of the target's own line: target (5, 1)
    // along x starts at (5, 0).
    const int32_t dx = alongX ? cx : 0, dy = alongX ? 0 : cy;
    PlaceAtCell(dx, dy);
    cellX = int16_t(dx);
    cellY = int16_t(dy);
    LeaveState(state, kExternalWalk);
    externalWalkFrames = 0;
    StartTableAction(kWalkAction);
    // Set before WalkTo, because a failed search there switches to kIdle, and setting the state
    // afterwards would undo that.
    state = kExternalWalk;
    WalkTo(cx, cy);
    frameCount = 0;
}

void CClubRoomCharacter::StartExternalWalk()
{
    if (state != kExternalWalk) {
        LeaveState(state, kExternalWalk);
        StartTableAction(kWalkAction);
        state = kExternalWalk;
    }
    externalWalkFrames = -1;
}

// A greedy search: it expands the open cell nearest the target by Manhattan distance and does not
// weigh the steps already taken. From (3, 3) to (6, 3) on free floor it closes (3, 3), (4, 3), (5,
// 3) and the target with steps 0 to 3, and path receives those four cells in walking order.
bool CClubRoomCharacter::FindPath(uint32_t target)
{
    int32_t tx = PackedCellX(target), ty = PackedCellY(target);
    if (!IsRoomCell(tx, ty)) {
        tx = destCellX;
        ty = destCellY;
    }
    if (pathRemaining == 0) {
        actionTimer = 0;
        SetState(kIdle, false);
        return false;
    }
    openNodes.clear();
    closedNodes.clear();
    // The start's parent (-1, -1) lies outside the room, which is what ends the trace back further
    // down.
    openNodes.push_back({cellX, cellY, 0, PackCell(-1, -1)});
    bool reached = false;
    while (!openNodes.empty() && !reached) {
        size_t best = 0;
        int32_t bestDistance = 1000;
        for (size_t i = 0; i < openNodes.size(); ++i) {
            const int32_t d = Manhattan(openNodes[i].x, openNodes[i].y, tx, ty);
            // The strict comparison lets the cell added first win a tie.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        // A copy, since the push_back calls below may reallocate openNodes and leave a reference
        // dangling.
        const ClubRoomSearchNode node = openNodes[best];
        // The search ends one cell short and adds the target without asking IsWalkable, so a path
        // may lead up to a blocked cell. StepAlongPath checks the cell again before walking into
        // it.
        if (bestDistance == 1) {
            openNodes.erase(openNodes.begin() + std::ptrdiff_t(best));
            closedNodes.push_back(node);
            closedNodes.push_back({int16_t(tx), int16_t(ty), int16_t(node.steps + 1), PackCell(node.x, node.y)});
            reached = true;
            break;
        }
        static constexpr int32_t kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& n : kNeighbours) {
            const int32_t nx = node.x + n[0], ny = node.y + n[1];
            if (room == nullptr || !room->IsWalkable(nx, ny))
                continue;
            const int16_t steps = int16_t(node.steps + 1);
            const uint32_t parent = PackCell(node.x, node.y);
            const int32_t closed = FindNode(closedNodes, nx, ny);
            const int32_t open = FindNode(openNodes, nx, ny);
            // A cell already known is not added twice; it only takes over a shorter count and the
            // parent that goes with it.
            if (closed >= 0) {
                if (closedNodes[size_t(closed)].steps > steps) {
                    closedNodes[size_t(closed)].steps = steps;
                    closedNodes[size_t(closed)].parent = parent;
                }
            } else if (open >= 0) {
                if (openNodes[size_t(open)].steps > steps) {
                    openNodes[size_t(open)].steps = steps;
                    openNodes[size_t(open)].parent = parent;
                }
            } else {
                openNodes.push_back({int16_t(nx), int16_t(ny), steps, parent});
            }
        }
        const int32_t at = FindNode(openNodes, node.x, node.y);
        if (at >= 0)
            openNodes.erase(openNodes.begin() + at);
        closedNodes.push_back(node);
        // Bounds the work of one search; past the limit the target counts as unreachable.
        if (closedNodes.size() > size_t(kSearchLimit))
            return false;
    }
    // A route over distance d closes at least d + 1 cells, so fewer than d means the search ran
    // dry early.
    if (int32_t(closedNodes.size()) < Manhattan(cellX, cellY, tx, ty))
        return false;
    if (closedNodes.empty())
        return false;
    size_t last = 0;
    for (size_t i = 1; i < closedNodes.size(); ++i)
        if (closedNodes[i].steps > closedNodes[last].steps)
            last = i;
    path.clear();
    ClubRoomSearchNode current = closedNodes[last];
    path.push_back(PackCell(current.x, current.y));
    // Walks back parent by parent and inserts at the front, which leaves the path in walking
    // order. A parent has to be found with exactly one step less; if none is, the path is emptied
    // and WalkTo falls back to kIdle.
    while (IsRoomCell(PackedCellX(current.parent), PackedCellY(current.parent))) {
        int32_t found = -1;
        for (size_t i = 0; i < closedNodes.size() && found < 0; ++i)
            if (PackCell(closedNodes[i].x, closedNodes[i].y) == current.parent && closedNodes[i].steps == current.steps - 1)
                found = int32_t(i);
        if (found < 0) {
            path.clear();
            return false;
        }
        current = closedNodes[size_t(found)];
        path.insert(path.begin(), PackCell(current.x, current.y));
        // A parent chain never runs longer than the search's nodes.
        if (path.size() > closedNodes.size()) {
            path.clear();
            return false;
        }
    }
    return true;
}

void CClubRoomCharacter::NextPathStep()
{
    if (path.empty()) {
        actionTimer = 0;
        SetState(kIdle, false);
        return;
    }
    const uint32_t front = path.front();
    const int32_t nx = PackedCellX(front), ny = PackedCellY(front);
    // The direction comes from comparing neighbouring cells, so cellX and cellY have to be
    // current. The last case also takes a step onto the character's own cell. ClampToRoom reads
    // the result for characters in mode 0.
    if (nx == cellX - 1)
        stepDirection = 0;
    else if (nx == cellX + 1)
        stepDirection = 1;
    else if (ny == cellY - 1)
        stepDirection = 2;
    else
        stepDirection = 3;
    stepCellX = int16_t(nx);
    stepCellY = int16_t(ny);
    pathRemaining = Manhattan(nx, ny, destCellX, destCellY);
    float px = 0.0f, py = 0.0f;
    CellToPixel(nx, ny, &px, &py);
    stepTargetX = int32_t(px);
    stepTargetY = int32_t(py);
    // Starting the action only when it differs keeps the walk from beginning again at each cell.
    if (actionIndex != kWalkAction)
        StartTableAction(kWalkAction);
    // The cell being walked to lives on in stepCellX and stepCellY; path holds just those after
    // it.
    path.erase(path.begin());
}

void CClubRoomCharacter::StepAlongPath()
{
    ++frameCount;
    // Movement goes in whole speed steps and may not land exactly on the target, so within 2
    // pixels on both axes counts as there.
    const bool arrived = std::abs(x - stepTargetX) <= 2 && std::abs(y - stepTargetY) <= 2;
    if (arrived) {
        if (stepCellX == destCellX && stepCellY == destCellY) {
            if (actionIndex != kStandAction)
                StartTableAction(kStandAction);
            actionTimer = actionInterval;
            if (state == kExternalWalk)
                SetState(kIdle, false);
        } else if (state == kExternalWalk) {
            // SyncPosition skips the cell in this state, and NextPathStep needs it to tell the
            // direction.
            UpdateCell();
            NextPathStep();
            actionTimer = actionInterval;
        } else {
            NextPathStep();
            actionTimer = 0;
        }
    } else {
        // The floor may have changed since the search, so the next cell is asked again and the
        // walk is given up if it is blocked.
        if (room == nullptr || !room->IsWalkable(stepCellX, stepCellY)) {
            SetState(kIdle, false);
            return;
        }
        const int32_t dx = stepTargetX - x, dy = stepTargetY - y;
        // An axis that is less than 2 pixels off is left alone, so it does not swing to and fro
        // while the other catches up.
        if (std::abs(dx) >= 2) {
            x += int32_t(dx > 0 ? walkSpeedX : -walkSpeedX);
            SetFacing(dx > 0 ? 1 : 0);
        }
        if (std::abs(dy) >= 2)
            y += int32_t(dy > 0 ? walkSpeedY : -walkSpeedY);
        if (actionIndex != kWalkAction)
            StartTableAction(kWalkAction);
        moving = 0;
    }
    // The order matters: the bump and the slide may put x and y back to prevX and prevY, the clamp
    // corrects what they leave, and SyncPosition then places the sprite at the final spot.
    CheckFurnitureBump();
    SlideAroundFurniture();
    ClampToRoom();
    SyncPosition();
}

void CClubRoomCharacter::CheckFurnitureBump()
{
    // Leaves furnitureTarget as it is while the piece is in use; otherwise each call starts again
    // from -1.
    if (state == kUseFurniture)
        return;
    furnitureTarget = -1;
    // The hit box is the avatar's, larger than the piece: it covers the cells in front of it.
    // A character walking its own path (kept off covered cells by the search and the slide
    // test) would never reach a use cell, and the lottery waits for it to arrive.
    if (controlMode == 0)
        return;
    for (int32_t i = 1; i < floorObjectCount && floorObjects != nullptr; ++i) {
        CLobbyObject& o = floorObjects[i];
        if (!o.inUse || (room != nullptr && room->IsObjectEdited(0, i)))
            continue;
        // The first piece hit takes the whole step back and becomes the target; later pieces are
        // not looked at.
        if (o.HitTestPoint(float(x + 44), float(y + 75), nullptr)) {
            x = prevX;
            y = prevY;
            furnitureTarget = i;
            return;
        }
    }
}

void CClubRoomCharacter::SlideAroundFurniture()
{
    if (state == kUseFurniture || floorObjects == nullptr || floorObjectCount <= 1 || room == nullptr)
        return;
    // After a bump the position is already back at prevX and prevY, so both differences are 0 and
    // the standing case below applies.
    const int32_t dx = x - prevX, dy = y - prevY;
    if (state != kMemberStand && state != kExternalWalk)
        UpdateCell();
    int32_t hits = 0;
    float slideX = 0.0f, slideY = 0.0f;
    for (int32_t i = 1; i < floorObjectCount; ++i) {
        CLobbyObject& o = floorObjects[i];
        if (!o.inUse || room->IsObjectEdited(0, i))
            continue;
        // Characters in mode 0 do not slide: entering a covered cell undoes the step and ends the
        // call.
        if (controlMode == 0) {
            if (o.ContainsCell(cellX, cellY)) {
                x = prevX;
                y = prevY;
                return;
            }
            continue;
        }
        if (room->GetRoomPhase() != 4 && state != kPadWalk)
            return;
        int32_t side = 4;
        if (!o.HitTestCharacter(float(x), float(y), &side, float(dx), float(dy), true, stuckCount))
            continue;
        x = prevX;
        y = prevY;
        ++hits;
        float sx = 0.0f, sy = 0.0f;
        // Without movement there is no direction to slide in, so the character is nudged one pixel
        // diagonally by side, such as (1, -1) for side 0, and only if the nudged spot is clear of
        // this piece.
        if (dx == 0 && dy == 0) {
            static constexpr int32_t kStill[4][2] = {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
            if (side >= 0 && side < 4) {
                sx = float(kStill[side][0]);
                sy = float(kStill[side][1]);
            }
            int32_t s2 = 4;
            if (!o.HitTestCharacter(float(x) + sx, float(y) + sy, &s2, float(dx) + sx, float(dy) + sy, false,
                                    stuckCount)) {
                x += int32_t(sx);
                y += int32_t(sy);
            }
            continue;
        }
        // Slides run 2 across to 1 down, along the slanted edge of the piece. On side 0 a step to
        // the right gives (2, 1) and one to the left (-2, -1). For a purely vertical step, sides 0
        // and 3 slide right and sides 1 and 2 left.
        switch (side) {
        case 0: sx = dx >= 0 ? 2.0f : -2.0f, sy = dx >= 0 ? 1.0f : -1.0f; break;
        case 1: sx = dx > 0 ? 2.0f : -2.0f, sy = dx > 0 ? 1.0f : -1.0f; break;
        case 2: sx = dx > 0 ? 2.0f : -2.0f, sy = dx > 0 ? -1.0f : 1.0f; break;
        case 3: sx = dx >= 0 ? 2.0f : -2.0f, sy = dx >= 0 ? -1.0f : 1.0f; break;
        default: break;
        }
        // The first piece's slide is added only if it leads clear of that piece; slides from
        // further pieces are added untested. In a corner they may cancel: sides 0 and 2 with a
        // step to the right sum to (4, 0), which the zero test below turns into no slide.
        if (hits >= 2) {
            slideX += sx;
            slideY += sy;
        } else {
            int32_t s2 = 4;
            if (!o.HitTestCharacter(float(x) + sx, float(y) + sy, &s2, float(dx), float(dy), false, stuckCount)) {
                slideX += sx;
                slideY += sy;
            }
        }
    }
    if ((dx != prevDeltaX && dy != prevDeltaY) || (prevDeltaX == 0 && prevDeltaY == 0)) {
        stuckCount = 0;
        stuckToggle = 0;
    }
    if (hits > 0) {
        // Counts how long the character hangs at the place saved before its last slide. The count
        // grows on every second such step, up to 6: from 0, three in a row give 1, 1, 2.
        // HitTestCharacter is passed it.
        const int32_t c = stuckCount + 1;
        const bool stayedX = std::abs(x - slideSavedX) <= c && y == slideSavedY;
        const bool stayedY = std::abs(y - slideSavedY) <= c && x == slideSavedX;
        if (stayedX || stayedY) {
            if (stuckToggle % 2 == 0)
                stuckCount = c < 6 ? c : 6;
            ++stuckToggle;
        }
        auto walkable = [&](int32_t a, int32_t b) { return room->IsWalkable(a, b); };
        // Each of these tests looks at the two cells bordering the direction of travel; with both
        // blocked there is nowhere to slide. Clearing slideX alone is enough, as the zero test
        // after them then drops slideY too.
        if (dx > 0 && !walkable(cellX - 1, cellY) && !walkable(cellX, cellY + 1))
            slideX = 0.0f;
        if (dx < 0 && !walkable(cellX + 1, cellY) && !walkable(cellX, cellY - 1))
            slideX = 0.0f;
        if (dy > 0 && !walkable(cellX + 1, cellY) && !walkable(cellX, cellY + 1))
            slideX = slideY = 0.0f;
        if (dy < 0 && !walkable(cellX - 1, cellY) && !walkable(cellX, cellY - 1))
            slideX = slideY = 0.0f;
        if (slideX == 0.0f || slideY == 0.0f)
            slideX = slideY = 0.0f;
        if (slideX != 0.0f || slideY != 0.0f) {
            const int32_t keepX = x, keepY = y;
            // A trial move: x and y are shifted just to learn the cell they would fall in, then
            // put back together with the cell before the result is used.
            x += int32_t(slideX);
            y += int32_t(slideY);
            UpdateCell();
            const bool free = room->IsWalkable(cellX, cellY);
            x = keepX;
            y = keepY;
            UpdateCell();
            if (free) {
                // Keeps the spot before the slide, which the next call compares against to notice
                // that the character is stuck.
                slideSavedX = x;
                slideSavedY = y;
                x += int32_t(slideX);
                y += int32_t(slideY);
            }
        }
    }
    // Stores the step that was asked for, not what was left of it after the slide.
    prevDeltaX = dx;
    prevDeltaY = dy;
}

void CClubRoomCharacter::ClampToRoom()
{
    if (state == kMemberStand || state == kExternalWalk || room == nullptr)
        return;
    // The kind indexes the edge table, so values outside 0 to 2 use row 1.
    const int32_t kind = room->GetViewKind() >= 0 && room->GetViewKind() <= 2 ? room->GetViewKind() : 1;
    const int32_t d = GetDebugParam(kDbgMyRoomCharaWallOffsetY);
    const int32_t A = kClubRoomEdges[kind][0] + d - 8, B = kClubRoomEdges[kind][1] + d - 8;
    const int32_t C = kClubRoomEdges[kind][2] + d, D = kClubRoomEdges[kind][3] + d;
    bool up, down, left, right;
    if (controlMode == 0) {
        // One cell step is a diagonal on screen: direction 0 is up and right, 1 down and left, 2
        // up and left, 3 down and right.
        up = stepDirection == 0 || stepDirection == 2;
        down = stepDirection == 1 || stepDirection == 3;
        left = stepDirection == 1 || stepDirection == 2;
        right = stepDirection == 0 || stepDirection == 3;
    } else {
        up = HeldKey(kPadUp);
        down = HeldKey(kPadDown);
        left = HeldKey(kPadLeft);
        right = HeldKey(kPadRight);
    }
    (void)down;
    const bool wanderer = controlMode == 0 && state == kWander;
    auto t = [](float v) { return int32_t(std::trunc(v)); };
    // Each of the four loops pushes the character back over one slanted wall, a pixel of y per
    // pass. Here, 3 short with left held and up not held takes three passes with x unchanged, so
    // the character glides down the wall. A wanderer gives up its walk instead and leaves the loop
    // before being pushed.
    while ((y - t(-0.47f * float(x))) - A < 0) {
        if (wanderer) {
            SetState(kIdle, true);
            break;
        }
        if (!(!up && left))
            x += 1;
        y += 1;
    }
    while ((y - t(0.47f * float(x))) - B < 0) {
        if (wanderer) {
            SetState(kIdle, true);
            break;
        }
        if (!(!up && right))
            x -= 1;
        y += 1;
    }
    while ((y - t(0.48f * float(x))) - C >= 0) {
        if (wanderer) {
            SetState(kIdle, true);
            break;
        }
        x += 1;
        y -= 1;
    }
    while ((y - t(-0.48f * float(x))) - D >= 0) {
        if (wanderer) {
            SetState(kIdle, true);
            break;
        }
        x -= 1;
        y -= 1;
    }
}

void CClubRoomCharacter::UpdatePadControl()
{
    bool moved = false;
    // Up wins over down and left over right, while one of each pair together moves 3 pixels on
    // both axes.
    if (HeldKey(kPadUp)) {
        y -= kPadStep;
        moved = true;
    } else if (HeldKey(kPadDown)) {
        y += kPadStep;
        moved = true;
    }
    if (HeldKey(kPadLeft)) {
        x -= kPadStep;
        facingLeft = 1;
        moved = true;
    } else if (HeldKey(kPadRight)) {
        x += kPadStep;
        facingLeft = 0;
        moved = true;
    }
    CheckFurnitureBump();
    SlideAroundFurniture();
    ClampToRoom();
    UpdateDepth(false);
    const int32_t wanted = moved ? kWalkAction : kStandAction;
    // "moved" tells that a key is held, not that the position changed, so the walk keeps playing
    // against a wall.
    if (int32_t(moved) != moving && actionIndex != wanted)
        StartTableAction(wanted);
    SetFacing(facingLeft ? 0 : 1);
    SyncPosition();
    moving = moved ? 1 : 0;
}

void CClubRoomCharacter::PickUp(ClubRoomCellCursor* cursor)
{
    carryCursor = cursor;
    // A character already carried is not taken through LeaveState again, but its counter, start
    // cell and cursor below are set anew.
    if (state != kCarried) {
        LeaveState(state, kCarried);
        SetDrawLayer(kCarriedLayer);
        state = kCarried;
    }
    StartTableAction(kStandAction);
    // Zero makes the first UpdateCarried ignore the drop buttons, so the press that picked the
    // character up cannot drop it at once.
    carryFrames = 0;
    carryStartCell = PackCell(cellX, cellY);
    if (cursor != nullptr) {
        cursor->a = cellX;
        cursor->b = cellY;
        cursor->shown = 1;
    }
    CloseSpeech();
}

void CClubRoomCharacter::UpdateCarried()
{
    // Repeat sets the pace of the moves, while held tells which two keys are down together. In a
    // pair, a repeat of either key drives the one direction chosen.
    bool up = RepeatKey(kPadUp), down = RepeatKey(kPadDown), left = RepeatKey(kPadLeft), right = RepeatKey(kPadRight);
    const bool heldUp = HeldKey(kPadUp), heldDown = HeldKey(kPadDown), heldLeft = HeldKey(kPadLeft), heldRight = HeldKey(kPadRight);
    // Two directions at once: up-left walks left, up-right up, down-right right, down-left down.
    if (heldUp && heldLeft) {
        left = left || up;
        up = false;
    } else if (heldUp && heldRight) {
        up = up || right;
        right = false;
    } else if (heldDown && heldRight) {
        right = right || down;
        down = false;
    } else if (heldDown && heldLeft) {
        down = down || left;
        left = false;
    }
    int32_t nx = cellX, ny = cellY;
    bool move = false;
    if (up) {
        // The four limits keep both cell coordinates within 1 to 16. Whether the cell is free is
        // not asked while carrying.
        if (cellX >= 2) {
            nx = cellX - 1;
            move = true;
        }
    } else if (down) {
        if (cellX <= 15) {
            nx = cellX + 1;
            move = true;
        }
    } else if (left) {
        if (cellY >= 2) {
            ny = cellY - 1;
            move = true;
        }
    } else if (right) {
        if (cellY <= 15) {
            ny = cellY + 1;
            move = true;
        }
    }
    if (move) {
        if (carryCursor != nullptr) {
            carryCursor->a = int16_t(nx);
            carryCursor->b = int16_t(ny);
        }
        PlaceAtCell(nx, ny);
        // Set again because PlaceAtCell has just worked the cell out from pixels, and the next
        // move has to count from the exact cell.
        cellX = int16_t(nx);
        cellY = int16_t(ny);
        if (room != nullptr)
            room->PlaySe(kCarryMoveSe);
    }
    if (carryFrames != 0 && (TriggerKey(kDropA) || TriggerKey(kDropB))) {
        // Called while the state is still kCarried and the cell is the one chosen; the carry is
        // ended after the state has changed.
        if (room != nullptr)
            room->RelocateCharacter(*this);
        SetState(kIdle, false);
        ClearFurnitureTarget();
        if (room != nullptr) {
            room->EndCarry();
            room->PlaySe(kCarryDropSe);
        }
    }
    ++carryFrames;
}
