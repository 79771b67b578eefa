// Placing furniture in the club room: pieces picked up, carried, turned, stamped and set
// down again, the door moved with its mat, the characters moved off what was set, and the
// achievements of setting pieces.
#include <algorithm>
#include <cstdio>

#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"
#include "TZSrc/ClubRoom/ClubRoomHeldObject.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace {

constexpr int32_t kSoundSet = 500;
constexpr int32_t kSoundMove = 501;
constexpr int32_t kPlacingButtonStamp = 18;
// Progress counter raised for every new piece checked, except those of category 5.
constexpr int32_t kAchievementPieces = 11;
constexpr int32_t kEventFurniture = 182;
// The search for a free cell stops here: a room without one leaves the character standing.
constexpr int32_t kRelocateRadius = 16;

// The held piece asks the work block.
class WorkHeldRoom final : public ClubRoomHeldRoom {
public:
    // Keeps a reference only, so the work block must outlive this object.
    explicit WorkHeldRoom(ClubRoomWork& work) : m_work(work) {}
    int32_t CountPlaced(int32_t category, int32_t id) const override { return m_work.CountPlaced(category, id); }
    int32_t GetOwnedCount(int32_t category, int32_t id) const override
    {
        return CSaveDataManager::GetInstance()->GetPossessionCount(category, id);
    }
    uint32_t GetFloorPaintMode() const override { return m_work.floorPaintMode; }
    void SetFloorPaintMode(uint32_t mode) override { m_work.floorPaintMode = mode; }
    bool HasFloorChanges() const override { return m_work.panelsChanged != 0; }
    // The question is opened as a change of edit state, so the work block leaves its current state
    // here.
    void OpenFloorPopup() override { m_work.ChangeState(ClubRoomWork::kStateFloorQuestion); }
    // The editor's floor-kind tab, built with the room, enables the tabs the kind has.
    void ShowFloorKindTab(int32_t displayCategory) override
    {
        // The tab may not be built yet; the event is then dropped.
        if (const auto& tab = Scene::ClubRoom::GetClubRoomEditWidgets().floorTab)
            tab->OnEvent(displayCategory);
    }
    void PlayRefusal() override { PlaySeBuzzer(); }

private:
    ClubRoomWork& m_work;
};

const char* NameOf(CLobbyObject& o) { return o.GetName(); }

} // namespace

// Both objects are built on the first call and stay bound to the work block that made it. The
// order matters, since held takes room in its constructor. Every caller shares this one piece, so
// a reference kept across a new pick-up shows the new piece.
ClubRoomHeldObject& ClubRoomWork::GetHeldObject()
{
    static WorkHeldRoom room(*this);
    static ClubRoomHeldObject held(*this, room);
    return held;
}

// ---- Adding pieces ------------------------------------------------------------------------------

int32_t ClubRoomWork::PlaceFloorFurniture(int32_t id, int32_t category, int32_t turned, int32_t stamped)
{
    lastPlacement = -1;
    int32_t a = cellCursor.a, b = cellCursor.b;
    if (category == kClubRoomFloorKindCategory) {
        // Floor kinds sit on odd cells: 6 becomes 5, 5 stays, and a cursor at 0 or below falls
        // back to 3.
        a = a <= 0 ? 3 : a % 2 == 0 ? a - 1 : a;
        b = b <= 0 ? 3 : b % 2 == 0 ? b - 1 : b;
    }
    const int32_t index = floorList.AddItem(id, category, a, b, turned, false);
    if (index < 0)
        return 0;
    // A stamped copy leaves newPiece alone; SetFloorObjectDown sets it once the copy is known to
    // exist.
    if (!stamped)
        newPiece = 1;
    // A floor kind gets no room object here, so it skips SetupObject.
    if (category == kClubRoomFloorKindCategory)
        return 1;
    SetupObject(index, id, category, a, b);
    lastPlacement = int16_t(index);
    return 1;
}

// The cursor counts slots from 0 and the list counts cells from 1, hence the + 1 going in and the
// - 1 coming back.
int32_t ClubRoomWork::PlaceWallFurniture(int32_t id, int32_t turned)
{
    const int32_t index = wallList.AddItem(id, kClubRoomWallCategory, wallCursorSlot + 1, 0, turned, false);
    if (index < 0)
        return 0;
    // Read back from the list rather than assumed, so the cursor follows the cell that was
    // actually stored.
    wallCursorSlot = wallList.GetCellA(index) - 1;
    PlaySe(kSoundSet);
    lastPlacement = int16_t(index);
    return 1;
}

// ---- Picking pieces up --------------------------------------------------------------------------

void ClubRoomWork::PickUpFloorObject(int32_t index)
{
    if (index < 0) {
        index = lastPlacement >= 0 ? lastPlacement : GetCell(cellCursor.a, cellCursor.b);
        // Used up here, so the next pick-up without an index goes by the cursor again.
        lastPlacement = -1;
    }
    if (index < 0 || index >= floorList.GetCapacity() || !floorList.IsUsed(index))
        return;
    // The door mat stands for its door.
    if (index == 0 && floorList.GetId(0) == kClubRoomDoorId) {
        PickUpWallObject(0);
        return;
    }
    CLobbyObject& o = floorObjects[size_t(index)];
    o.SetTurned(floorList.IsTurnedItem(index) ? 1 : 0);
    // An entry without a live object gets one now. If that fails, the function leaves before any
    // mark, grid cell or held state has changed.
    if (o.inUse == 0 && !SetupObject(index, floorList.GetId(index), floorList.GetCategory(index),
                                     floorList.GetCellA(index), floorList.GetCellB(index)))
        return;
    o.SetInUse(index);
    floorList.MarkAt(0, 0, index);
    ClubRoomHeldObject& held = GetHeldObject();
    held.Reset();
    const int32_t a = o.cellA, b = o.cellB;
    // The cell's screen offset is added to the room's origin, 960 across and viewOriginY down, to
    // give the starting point of the carried piece.
    held.PickUpFloor(1, o, a, b, 960 + int32_t(o.CellToScreenX(a, b)), viewOriginY + int32_t(o.CellToScreenY(a, b)),
                     960, viewOriginY);
    heldCategory = o.category;
    // Characters are told which piece is leaving before its cells are cleared.
    for (int32_t i = 0; i < kMembers; ++i)
        if (CClubRoomCharacter* c = GetPresentCharacter(i))
            c->OnFurnitureRemoved(index, 0);
    // Frees the piece's own cells, so that its old footprint does not count as occupied while it
    // is carried.
    ClearGrid(a, b, o.GetGridWidth(), o.GetGridDepth());
    std::fprintf(stderr, "clubroom: picked up %s at (%d, %d)\n", NameOf(o), a, b);
    ChangeState(kStateHoldFloor);
}

void ClubRoomWork::PickUpWallObject(int32_t index)
{
    // Without an index the piece counts as new; with one it counts as already placed. A caller
    // that picks up a fresh copy by index must therefore set newPiece again afterwards.
    newPiece = index < 0 ? 1 : 0;
    if (index < 0)
        index = lastPlacement >= 0 ? lastPlacement : wallList.MarkAt(wallCursorSlot + 1, 0, 0);
    lastPlacement = -1;
    if (index < 0 || index >= wallList.GetCapacity() || !wallList.IsUsed(index))
        return;
    CLobbyWallObject& o = wallObjects[size_t(index)];
    SetupObject(index, wallList.GetId(index), kClubRoomWallCategory, wallList.GetCellA(index), 0);
    o.SetInUse(index);
    // For index 0 the call looks the same as the cursor lookup above, so the door is marked
    // through its own cell; other pieces are marked by index.
    if (!wallList.IsMarked(index))
        wallList.MarkAt(index > 0 ? 0 : wallList.GetCellA(0), 0, index);
    // The mat goes with the door, so its floor cells are freed too. PlaceDoor or a cancel marks
    // them again.
    if (index == 0 && floorList.IsUsed(0)) {
        CLobbyObject& mat = floorObjects[0];
        ClearGrid(mat.cellA, mat.cellB, mat.GetGridWidth(), mat.GetGridDepth());
    }
    ClubRoomHeldObject& held = GetHeldObject();
    held.Reset();
    held.PickUpWall(1, o, o.cellA);
    heldCategory = kClubRoomWallCategory;
    std::fprintf(stderr, "clubroom: picked up %s on slot %d\n", NameOf(o), int(o.cellA));
    ChangeState(kStateHoldWall);
}

// ---- Setting pieces down ------------------------------------------------------------------------

bool ClubRoomWork::CanStamp(const ClubRoomHeldObject& held) const
{
    if (held.category == kClubRoomFloorKindCategory || held.IsDoor() || held.id == kClubRoomDoorId)
        return false;
    // The owned count of the item of this id (ids need be neither dense nor in order).
    return CountPlaced(held.category, held.id) <
           CSaveDataManager::GetInstance()->GetPossessionCount(held.category, held.id);
}

// Clears only the carrying state. The list and grid entries must be settled before this call,
// because the held index is gone after it.
void ClubRoomWork::ReleaseHeld()
{
    GetHeldObject().Reset();
    heldCategory = -1;
    newPiece = 0;
}

// Checks first and writes afterwards: a refusal sounds the buzzer and returns with the piece still
// held, its list entry unchanged and newPiece kept.
void ClubRoomWork::SetFloorObjectDown()
{
    ClubRoomHeldObject& held = GetHeldObject();
    const int32_t index = held.serial;
    if (index < 0 || index >= floorList.GetCapacity() || !floorList.IsUsed(index))
        return;
    // An old piece put back on its own cell with its old turn is accepted even when the preview is
    // not ready, so the player can set it down again where it came from.
    const bool unchanged = newPiece == 0 && floorList.GetCellA(index) == held.cellA &&
                           floorList.GetCellB(index) == held.cellB &&
                           (floorList.IsTurnedItem(index) ? 1 : 0) == held.turned;
    const bool accepted = held.IsPreviewReady() || held.mode == ClubRoomHeldObject::kModeFloorKind || unchanged;
    if (!accepted) {
        PlaySeBuzzer();
        return;
    }
    if (CountFloorCost() > kFloorCostLimit) {
        PlaySeBuzzer();
        return;
    }
    int32_t effect = 0;
    if (newPiece != 0) {
        // Only new pieces count, so moving a placed piece earns no progress.
        effect = CheckAchievement(held.id, held.category);
        newPiece = 0;
    }
    // The cursor moves to the piece's cell here, and PlaceFloorFurniture later starts a stamped
    // copy from that cell.
    cellCursor.a = held.cellA;
    cellCursor.b = held.cellB;
    SetPointerToCell(held.cellA, held.cellB);
    PlaySe(kSoundSet);
    // The list is written before UpdateObjects, MarkGrid and the relocation, which work on the
    // piece's new place.
    floorList.SetCellA(index, held.cellA);
    floorList.SetCellB(index, held.cellB);
    if (held.turned)
        floorList.SetTurnedFlag(index);
    else
        floorList.ClearTurnedFlag(index);
    floorList.ClearMarks(false);
    floorObjects[size_t(index)].SetTurned(held.turned);
    UpdateObjects();
    MarkGrid(index);
    // Must follow MarkGrid, because it looks for characters whose cell is no longer free. It must
    // also precede ReleaseHeld and ChangeState, because it reads heldCategory and editState.
    RelocateCharacters();
    std::fprintf(stderr, "clubroom: placed %s at (%d, %d)\n", NameOf(floorObjects[size_t(index)]), int(held.cellA),
                 int(held.cellB));
    if (IsKeyPress(GAME_MENU_PAD, kPlacingButtonStamp, "") && CanStamp(held)) {
        // A copy at the same spot, carried on as a new piece.
        const int32_t id = held.id, category = held.category, turned = held.turned;
        // When no copy can be added, control falls through and the piece is finished as an
        // ordinary placement.
        if (PlaceFloorFurniture(id, category, turned, 1) != 0 && lastPlacement >= 0) {
            const int32_t copy = lastPlacement;
            newPiece = 1;
            unsavedChanges = 1;
            PickUpCopy(copy);
            return;
        }
    }
    if (!unchanged)
        unsavedChanges = 1;
    ReleaseHeld();
    // The effect state is entered only when CheckAchievement returned 1; otherwise editing goes on
    // in the floor state.
    ChangeState(effect ? kStateSetEffect : kStateFloor);
}

// Picking up an entry that stands for the door runs through PickUpWallObject, which rewrites
// newPiece; saving and restoring it keeps the caller's value.
void ClubRoomWork::PickUpCopy(int32_t index)
{
    const int32_t keep = newPiece;
    PickUpFloorObject(index);
    newPiece = keep;
}

void ClubRoomWork::SetWallObjectDown()
{
    ClubRoomHeldObject& held = GetHeldObject();
    const int32_t index = held.serial;
    if (index < 0 || index >= wallList.GetCapacity() || !wallList.IsUsed(index))
        return;
    int32_t effect = 0;
    if (newPiece != 0) {
        effect = CheckAchievement(held.id, held.category);
        newPiece = 0;
    }
    // Compared before the list is written, since afterwards the two cells could no longer show
    // whether the piece moved.
    const bool unchanged = wallList.GetCellA(index) == held.cellA;
    if (!held.IsPreviewReady() && !unchanged) {
        PlaySeBuzzer();
        return;
    }
    if (CountWallCost() > kWallCostLimit) {
        PlaySeBuzzer();
        return;
    }
    wallCursorSlot = held.cellA - 1;
    // The door goes through PlaceDoor because its mat has to move with it and its slot is rounded
    // to an odd one.
    if (index == 0)
        PlaceDoor(held.cellA);
    else
        wallList.SetCellA(index, held.cellA);
    wallList.ClearMarks(false);
    PlaySe(kSoundSet);
    if (!unchanged)
        unsavedChanges = 1;
    UpdateObjects();
    std::fprintf(stderr, "clubroom: placed %s on slot %d\n", NameOf(wallObjects[size_t(index)]),
                 wallList.GetCellA(index));
    // The cursor already points at the slot just used, so the copy is requested there.
    if (index != 0 && IsKeyPress(GAME_MENU_PAD, kPlacingButtonStamp, "") && CanStamp(held)) {
        const int32_t id = held.id;
        if (PlaceWallFurniture(id, 0) != 0 && lastPlacement >= 0) {
            unsavedChanges = 1;
            const int32_t copy = lastPlacement;
            PickUpWallObject(copy);
            // Set after the pick-up, which clears newPiece when it is given an index. With it set,
            // a cancel removes the copy.
            newPiece = 1;
            return;
        }
    }
    ReleaseHeld();
    ChangeState(effect ? kStateSetEffect : kStateWall);
}

// ---- The held piece's steps ---------------------------------------------------------------------

void ClubRoomWork::UpdateHeldFloorObject()
{
    ClubRoomHeldObject& held = GetHeldObject();
    held.Update();
    const bool stampGuide =
        !IsKeyPress(GAME_MENU_PAD, kPlacingButtonStamp, "") && CanStamp(held) && !held.IsDoor();
    SetHeldGuides(stampGuide ? 0 : 1);
    if (held.decideRequest) {
        SetFloorObjectDown();
    } else if (held.moved) {
        cellCursor.a = held.cellA;
        cellCursor.b = held.cellB;
        PlaySe(kSoundMove);
    } else if (held.cancelRequest) {
        const int32_t index = held.serial;
        if (index >= 0 && index < floorList.GetCapacity() && floorList.IsUsed(index)) {
            // A cancelled new piece leaves the list. An older one is unmarked and its cells are
            // marked again at the place the list still holds.
            if (newPiece != 0) {
                floorList.RemoveAt(index);
            } else {
                floorList.ClearMarks(false);
                MarkGrid(index);
            }
        }
        ReleaseHeld();
        UpdateObjects();
        PlaySeDecide();
        ChangeState(kStateFloor);
    }
}

void ClubRoomWork::UpdateHeldWallObject()
{
    ClubRoomHeldObject& held = GetHeldObject();
    held.Update();
    const bool stampGuide = CanStamp(held) && !held.IsDoor();
    SetHeldGuides(stampGuide ? 0 : 1);
    if (held.decideRequest) {
        SetWallObjectDown();
    } else if (held.moved) {
        // Slots above 8 use the turned form: 8 gives 0 and 9 gives 1.
        held.turned = held.cellA > 8 ? 1 : 0;
        PlaySe(kSoundMove);
    } else if (held.cancelRequest) {
        const int32_t index = held.serial;
        if (index >= 0 && index < wallList.GetCapacity() && wallList.IsUsed(index)) {
            // The door at index 0 is only unmarked, so a cancel cannot take it out of the room.
            if (newPiece != 0 && index != 0)
                wallList.RemoveAt(index);
            else
                wallList.ClearMarks(false);
        }
        // Puts back the mat's cells, which PickUpWallObject cleared.
        if (index == 0 && floorList.IsUsed(0))
            MarkGrid(0);
        ReleaseHeld();
        UpdateObjects();
        PlaySeDecide();
        ChangeState(kStateWall);
    }
}

// ---- The door, the characters, the achievements -------------------------------------------------

void ClubRoomWork::PlaceDoor(int32_t position)
{
    if (position % 2 == 0)
        --position;
    if (!wallList.IsUsed(0))
        return;
    wallList.SetCellA(0, position);
    const LobbyCell mat = GetWallDoorCell(position, 2);
    // A negative cell means there is no place for the mat; the door keeps its new slot and the mat
    // stays as it was.
    if (mat.a < 0 || !floorList.IsUsed(0))
        return;
    // The old cells must be cleared while floorObjects[0] still holds them, before the list
    // changes and UpdateObjects runs.
    if (floorObjects[0].inUse)
        ClearGrid(floorObjects[0].cellA, floorObjects[0].cellB, floorObjects[0].GetGridWidth(),
                  floorObjects[0].GetGridDepth());
    floorList.SetCellA(0, mat.a);
    floorList.SetCellB(0, mat.b);
    if (position > 8)
        floorList.SetTurnedFlag(0);
    else
        floorList.ClearTurnedFlag(0);
    UpdateObjects();
    MarkGrid(0);
}

// Stricter than IsCellFree: the cell must also not be taken according to the character manager,
// which is told which character is asking.
bool ClubRoomWork::IsCellFreeForCharacter(int32_t x, int32_t y, const CClubRoomCharacter* character) const
{
    if (!IsCellFree(x, y))
        return false;
    const CClubRoomCharacterManager* m = CClubRoomCharacterManager::GetInstance();
    return m == nullptr || !m->IsCellTaken(x, y, character);
}

void ClubRoomWork::RelocateCharacters()
{
    // Nobody is moved while a floor kind is held in paint mode 1 or 2.
    if (editState == kStateHoldFloor && heldCategory == kClubRoomFloorKindCategory &&
        (floorPaintMode == 1 || floorPaintMode == 2))
        return;
    SortObjects();
    for (int32_t i = 0; i < kMembers; ++i)
        if (CClubRoomCharacter* c = GetPresentCharacter(i))
            RelocateCharacter(*c, 0);
}

// Returns true only if the character was moved. False covers a character in a pose, one whose cell
// is already free, and a search that found nothing. With strict at 0 only IsCellFree counts, so
// two characters may end up on one cell.
bool ClubRoomWork::RelocateCharacter(CClubRoomCharacter& character, int32_t strict)
{
    if (character.IsInPose())
        return false;
    const int32_t x = character.cellX, y = character.cellY;
    if (strict ? IsCellFreeForCharacter(x, y, &character) : IsCellFree(x, y))
        return false;
    static constexpr int32_t kDirections[8][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    // Searches outward along eight rays, straight ones before diagonals, not over whole squares.
    // From (5, 5) radius 2 tries (3, 5), (5, 3), (7, 5), (5, 7) and then the diagonals, but a cell
    // such as (6, 7) is not reached from there.
    for (int32_t r = 0; r <= kRelocateRadius; ++r)
        for (const auto& d : kDirections) {
            const int32_t cx = x + r * d[0], cy = y + r * d[1];
            // Cells run from 1 to 16 both ways; a ray that leaves the room is skipped, while the
            // others go on.
            if (cx < 1 || cx > 16 || cy < 1 || cy > 16)
                continue;
            if (strict ? IsCellFreeForCharacter(cx, cy, &character) : IsCellFree(cx, cy)) {
                character.PlaceAtCell(cx, cy);
                return true;
            }
        }
    return false;
}

// Records progress for a newly set piece and returns 1 only when the caller should show the set
// effect.
int32_t ClubRoomWork::CheckAchievement(int32_t id, int32_t category)
{
    if (category == 5)
        return 0;
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->AddAchievementProgress(kAchievementPieces, 1);
    // The ids below count in category 0 only; the same number in another category is a different
    // item.
    if (category != 0)
        return 0;
    if (id == 21)
        save->AddAchievementProgress(13, 1);
    else if (id == 25)
        save->AddAchievementProgress(12, 1);
    else if (id == 39)
        save->AddAchievementProgress(14, 1);
    // The saved flag makes this happen once: the first placement returns 1, and later ones find
    // the flag set and return 0.
    if (id == kEventFurniture && !save->IsEventFlagSet()) {
        save->SetEventFlag();
        return 1;
    }
    return 0;
}
