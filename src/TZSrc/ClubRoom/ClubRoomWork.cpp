/*
 * Keeps the room's occupancy grid and turns the two placement lists into drawable floor and wall
 * objects. SortObjects runs UpdateObjects, which sets up an object for each placement and marks
 * the floor pieces in the grid; it then fills the order table that GetFloorDrawSequence reads for
 * DrawFurniture. The lists are the source and the objects are rebuilt from them, so a lasting
 * change belongs in the lists. The remaining methods answer the characters, the furniture and the
 * online layer from the same state.
 */
#include "TZSrc/ClubRoom/ClubRoomWork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <utility>

#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomSetEffectFigure.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace {

// Each index is discarded by the comma operator and yields one T(host), so T needs no default
// constructor and every element gets the same host.
template <typename T, size_t... I>
std::array<T, sizeof...(I)> MakeObjects(LobbyObjectHost& host, std::index_sequence<I...>)
{
    return {((void)I, T(host))...};
}

} // namespace

// Defaulted here and not in the header, which only forward-declares the set effect figure that a
// unique_ptr member has to delete.
ClubRoomWork::~ClubRoomWork() = default;

ClubRoomWork& ClubRoomWork::GetInstance()
{
    static ClubRoomWork work;
    return work;
}

ClubRoomWork::ClubRoomWork()
    : floorList(*this), wallList(*this), masterData(&ClubRoomMasterData::GetInstance()),
      viewOriginY(270 + GetDebugParam(kDbgMyRoomGridOffsetY)),
      floorObjects(MakeObjects<CLobbyObject>(*this, std::make_index_sequence<FurniturePlacementList::kFloorCapacity>())),
      wallObjects(MakeObjects<CLobbyWallObject>(*this, std::make_index_sequence<FurniturePlacementList::kWallCapacity>()))
{
    floorList.Init(false);
    wallList.Init(true);
    std::fill(std::begin(grid), std::end(grid), int16_t(-1));
    std::fill(std::begin(fileRequests), std::end(fileRequests), -1);
}

int32_t ClubRoomWork::GetCell(int32_t x, int32_t y) const
{
    // Row and column 0 exist in the array but count as outside. Inside, cell (3, 5) is grid[3 * 17
    // + 5], entry 56. The outside value 0xFF01 (65281) does not fit in int16_t, so it cannot be
    // mistaken for a stored owner.
    if (x < 1 || x > 16 || y < 1 || y > 16)
        return kOutsideRoom;
    return grid[x * kGridSize + y];
}

bool ClubRoomWork::IsCellFree(int32_t x, int32_t y) const
{
    const int32_t owner = GetCell(x, y);
    // Floor object 0 is the door mat, which characters may stand on. The outside value matches
    // neither test, so cells beyond the room are not free.
    return owner == -1 || owner == 0;
}

namespace {

// Unlike GetCell this admits row and column 0. The bound on y matters as much as the one on x: y =
// 17 would land on column 0 of the next row, since x * 17 + 17 equals (x + 1) * 17.
bool InGrid(int32_t x, int32_t y) { return x >= 0 && x < ClubRoomWork::kGridSize && y >= 0 && y < ClubRoomWork::kGridSize; }

} // namespace

void ClubRoomWork::MarkGrid(int32_t index)
{
    if (index < 0 || index >= int32_t(floorObjects.size()))
        return;
    // The footprint is read from the object, not from the list, so the object's cells must be set
    // before this call. Cells that already name another piece are overwritten.
    const CLobbyObject& o = floorObjects[size_t(index)];
    for (int32_t i = 0; i < o.GetGridWidth(); ++i)
        for (int32_t j = 0; j < o.GetGridDepth(); ++j)
            if (InGrid(o.cellA + i, o.cellB + j))
                grid[(o.cellA + i) * kGridSize + o.cellB + j] = int16_t(index);
}

void ClubRoomWork::ClearGrid(int32_t x, int32_t y, int32_t width, int32_t depth)
{
    for (int32_t i = 0; i < width; ++i)
        for (int32_t j = 0; j < depth; ++j)
            if (InGrid(x + i, y + j))
                grid[(x + i) * kGridSize + y + j] = -1;
}

int32_t ClubRoomWork::CountPlaced(int32_t category, int32_t id) const
{
    return (category == kClubRoomWallCategory ? wallList : floorList).CountPlaced(category, id);
}

LobbyCell ClubRoomWork::GetWallDoorCell(int32_t position, int32_t size) { return GetWallFrontCell(position, size); }

bool ClubRoomWork::IsUiShown() const { return Scene::ClubRoom::GetClubRoomHideState().state == 2; }

bool ClubRoomWork::IsChoosingFloorPanels() const
{
    return editState == 4 && heldCategory == kClubRoomFloorKindCategory && floorPaintMode == 1;
}

bool ClubRoomWork::IsMarkedPendingFloorKind(int32_t serial) const
{
    // The range test comes first, so the list is not asked about a serial outside its capacity.
    return serial >= 0 && serial < floorList.GetCapacity() && floorList.IsUsed(serial) && floorList.IsMarked(serial) &&
           floorList.HasFlags(serial, FurniturePlacementEntry::kPending);
}

bool ClubRoomWork::IsAnyoneInExternalWalk() const
{
    const CClubRoomCharacterManager* manager = CClubRoomCharacterManager::GetInstance();
    return manager != nullptr && manager->IsAnyoneInExternalWalk();
}

bool ClubRoomWork::IsObjectEdited(int32_t kind, int32_t index) const
{
    const FurniturePlacementList& list = kind == 1 ? wallList : floorList;
    return index >= 0 && index < list.GetCapacity() && list.IsUsed(index) && list.IsMarked(index);
}

void ClubRoomWork::RelocateCharacter(CClubRoomCharacter& character)
{
    const CClubRoomCharacterManager* manager = CClubRoomCharacterManager::GetInstance();
    auto free = [&](int32_t a, int32_t b) {
        // Without a manager there are no other characters to avoid. The character itself is passed
        // along so that its own cell does not count as taken.
        return IsCellFree(a, b) && (manager == nullptr || !manager->IsCellTaken(a, b, &character));
    };
    if (free(character.cellX, character.cellY))
        return;
    int32_t bestA = -1, bestB = -1, best = 1000;
    for (int32_t a = 1; a <= 16; ++a)
        for (int32_t b = 1; b <= 16; ++b) {
            const int32_t d = std::abs(a - character.cellX) + std::abs(b - character.cellY);
            // The strict comparison keeps the first cell found among equally near ones, so a lower
            // a wins, then a lower b: from (5, 5) with all four neighbours free, the result is (4,
            // 5). The costlier free test runs only for cells that would improve the result.
            if (d < best && free(a, b)) {
                best = d;
                bestA = a;
                bestB = b;
            }
        }
    // With no free cell bestA is still -1 and the character stays where it is.
    if (bestA > 0)
        character.PlaceAtCell(bestA, bestB);
}

IClubRoomWork::AvatarLook ClubRoomWork::GetAvatarLook()
{
    AvatarLook look;
    // The casts keep the low 16 bits of the position and the low 8 bits of the rest, so a -1 in a
    // byte field goes out as 255.
    look.values[0] = uint16_t(ownAvatar.x);
    look.values[1] = uint16_t(ownAvatar.y);
    look.bytes[0] = uint8_t(ownAvatar.character);
    look.bytes[1] = uint8_t(ownAvatar.pose);
    look.bytes[2] = uint8_t(ownAvatar.accessory2);
    look.bytes[3] = uint8_t(ownAvatar.facingLeft);
    look.bytes[4] = uint8_t(ownAvatar.accessory1);
    return look;
}

uint32_t ClubRoomWork::GetMemberRoomWord(int32_t slot)
{
    return slot >= 0 && slot < kMemberAvatars ? uint32_t(memberAvatars[slot].GetStatusA()) : 0;
}

bool ClubRoomWork::IsWallPieceUsable(int32_t id) const
{
    // FindItem answers an index for GetItemAt, while FindItemInCategory pairs with GetItem and a
    // category; the two kinds of index must not be mixed.
    const int32_t index = masterData->FindItem(id, kClubRoomWallCategory);
    const ClubRoomCatalogueItem* item = index >= 0 ? masterData->GetItemAt(index) : nullptr;
    return item != nullptr && item->usable != 0;
}

int32_t ClubRoomWork::GetDisplayCategory(int32_t id, int32_t category) const
{
    const int32_t index = masterData->FindItem(id, category);
    const ClubRoomCatalogueItem* item = index >= 0 ? masterData->GetItemAt(index) : nullptr;
    return item != nullptr ? item->displayCategory : 0;
}

void ClubRoomWork::DrawFurniture()
{
    int16_t sequence[FurniturePlacementList::kFloorCapacity];
    // The sequence comes from the order table as SortObjects last left it, so a placement change
    // shows only after the next sort.
    const int32_t count = GetFloorDrawSequence(sequence);
    for (int32_t i = 0; i < count; ++i)
        floorObjects[size_t(sequence[i])].Draw(false);
    for (CLobbyWallObject& o : wallObjects)
        o.Draw(false);
}

int32_t ClubRoomWork::FindFloorOwner(int32_t a, int32_t b, int32_t width, int32_t depth) const
{
    return floorList.FindItemAt(a, b, width, depth, -1);
}

int32_t ClubRoomWork::FindWallOwner(int32_t position, int32_t width) const
{
    for (int32_t i = 0; i < wallList.GetCapacity(); ++i) {
        const FurniturePlacementEntry& e = wallList.GetEntry(i);
        // A held piece is marked, so it does not block the place it was taken from.
        if (!e.used || e.lifted || e.marked)
            continue;
        const int32_t w = std::max(1, wallList.GetItemSize(i).width);
        // Both ranges exclude their end. A piece at 5 with width 2 covers 5 and 6: a query at 6
        // hits it, one at 7 fails because 7 < 5 + 2 is false. Widths below 1 count as 1.
        if (e.cellA < position + width && position < e.cellA + w)
            return i;
    }
    return -1;
}

void ClubRoomWork::PlaySe(int32_t number)
{
    // Both -1 and 0xFFFF have this bit set, so either can be passed for silence.
    if ((number & 0x8000) != 0)
        return;
    Name32 name;
    // Number 7 becomes "se007.wav".
    std::snprintf(name.text, sizeof(name.text), "se%03d.wav", number);
    PlaySeByName(name);
}

namespace {

constexpr int16_t kBlinkFrames = 120;
constexpr float kPendingPulse = 0.4f;
constexpr float kHeldOldSpotAlpha = 0.5f;

} // namespace

bool ClubRoomWork::SetupObject(int32_t index, int32_t id, int32_t category, int32_t x, int32_t y)
{
    if (category >= kClubRoomCategoryCount)
        return false;
    // The result may be null; the wall and floor branches below treat that differently.
    const ClubRoomCatalogueItem* item = masterData->GetItem(category, masterData->FindItemInCategory(id, category));
    if (category == kClubRoomWallCategory) {
        if (index < 0 || index >= int32_t(wallObjects.size()))
            return false;
        CLobbyWallObject& o = wallObjects[size_t(index)];
        o.category = category;
        o.SetFurnitureId(id);
        o.cellA = int16_t(x);
        o.cellB = int16_t(y);
        // A wall piece the catalogue lacks gets only its identity and cells, yet still answers
        // true, unlike a floor piece.
        if (item != nullptr) {
            o.nudgeX = float(item->drawOffsetX);
            o.nudgeY = float(item->drawOffsetY - 56);
            o.nudgeTurnedX = float(item->turnedDrawOffsetX);
            o.nudgeTurnedY = float(item->turnedDrawOffsetY - 56);
            o.sizeType = item->sizeType;
            o.noTurnImage = item->mirroredTurn;
            o.SetAnimation(item->animMode, 0, item->animFrames, item->animTicks);
        }
        return true;
    }
    if (index < 0 || index >= int32_t(floorObjects.size()))
        return false;
    CLobbyObject& o = floorObjects[size_t(index)];
    if (item == nullptr) {
        // The door mat has no catalogue entry of its own in every catalogue: it keeps only
        // its identity (its footprint is fixed). Any other unknown piece is not drawn.
        if (id == kClubRoomDoorId && category == 0) {
            o.category = category;
            o.SetFurnitureId(id);
        } else {
            o.Init();
        }
        return false;
    }
    o.category = category;
    o.SetFurnitureId(id);
    o.SetCellX(x, y);
    o.SetCellY(x, y);
    o.shiftX = item->hitOffsetX;
    o.shiftY = item->hitOffsetY;
    o.nudgeX = float(item->drawOffsetX);
    o.nudgeY = float(item->drawOffsetY - 56);
    o.nudgeTurnedX = float(item->turnedDrawOffsetX);
    o.nudgeTurnedY = float(item->turnedDrawOffsetY - 56);
    o.SetAnimation(item->animMode, 0, item->animFrames, item->animTicks);
    o.sizeType = item->sizeType;
    o.useWord = item->usable;
    o.noTurnImage = item->mirroredTurn;
    if (const ClubRoomReactionFurniture* reaction = masterData->FindReaction(item->reactionKey))
        if (reaction->se > 0)
            o.soundId = reaction->se;
    // A held piece is not written into the grid, so its old cells can be free for the new
    // placement. This only avoids writing them again; it clears nothing. Pending floor-kind
    // markers carry the mark too but keep their cells.
    const bool held = floorList.IsMarked(index) && !floorList.HasFlags(index, FurniturePlacementEntry::kPending);
    const bool doorHeld = wallList.IsMarked(0);
    // The door mat, floor object 0, follows the door in wall slot 0: it is left out while the door
    // is held, whatever its own mark says.
    if (index == 0 ? !doorHeld : !held)
        MarkGrid(index);
    return true;
}

namespace {

// Cells still naming a floor object that no longer stands there.
void ClearOwner(int16_t* grid, int32_t index)
{
    // Searches all 17 * 17 = 289 cells instead of the footprint, so it works even when the
    // object's position no longer matches what was written.
    for (int32_t i = 0; i < ClubRoomWork::kGridSize * ClubRoomWork::kGridSize; ++i)
        if (grid[i] == index)
            grid[i] = -1;
}

} // namespace

void ClubRoomWork::UpdateObjects()
{
    // Half a sine wave over the 120 counts: 0 at count 0, about 0.28 at 30, the full 0.4 at 60,
    // then back down. The counter stays within 0-119, so the alpha is not negative.
    const float pulse = kPendingPulse * std::sin(float(blinkCounter) / float(kBlinkFrames) * 3.14159265f);
    for (int32_t i = 0; i < floorList.GetCapacity(); ++i) {
        CLobbyObject& o = floorObjects[size_t(i)];
        const FurniturePlacementEntry& e = floorList.GetEntry(i);
        if (!e.used || e.lifted) {
            // The use mark is read and the grid cleared before Init resets the object.
            if (o.inUse != 0)
                ClearOwner(grid, i);
            o.Init();
            // A lifted entry stays used until this step, which frees it together with its grid
            // cells.
            if (e.used)
                floorList.RemoveAt(i);
            continue;
        }
        o.SetTurned(floorList.IsTurnedItem(i) ? 1 : 0);
        if (!SetupObject(i, e.id, e.category, e.cellA, e.cellB)) {
            // The door mat keeps its identity and still lies in front of the door.
            if (o.id == kClubRoomDoorId && o.category == 0)
                o.SetInUse(i);
            continue;
        }
        o.SetInUse(i);
        // A pending floor-kind marker is marked too, but it is no held piece.
        const bool pending = (e.flags & FurniturePlacementEntry::kPending) != 0;
        const bool held = e.marked && !pending;
        if (held && newPiece != 0)
            o.alpha = 0.0f;
        else if (pending)
            o.alpha = pulse;
        else if (held)
            o.alpha = kHeldOldSpotAlpha;
        else
            o.alpha = 1.0f;
        o.UpdateDepth();
    }
    for (int32_t i = 0; i < wallList.GetCapacity(); ++i) {
        CLobbyWallObject& o = wallObjects[size_t(i)];
        const FurniturePlacementEntry& e = wallList.GetEntry(i);
        if (!e.used || e.lifted) {
            o.Init();
            continue;
        }
        // The turn of a wall piece follows from its position alone: 1-8 are on the left wall, 9
        // and up on the other.
        o.SetTurned(e.cellA > 8 ? 1 : 0);
        SetupObject(i, e.id, kClubRoomWallCategory, e.cellA, e.cellB);
        o.SetInUse(i);
        o.alpha = e.marked ? (newPiece != 0 ? 0.0f : kHeldOldSpotAlpha) : 1.0f;
        o.UpdateDepth();
    }
    blinkCounter = int16_t((blinkCounter + 1) % kBlinkFrames);
}

namespace {

// Matches only the anchor cell, not the rest of a footprint; of two entries anchored on the same
// cell the lower index is returned.
int32_t FindAnchored(const FurniturePlacementList& list, int32_t a, int32_t b)
{
    for (int32_t i = 0; i < list.GetCapacity(); ++i) {
        const FurniturePlacementEntry& e = list.GetEntry(i);
        if (e.used && !e.lifted && e.cellA == a && e.cellB == b)
            return i;
    }
    return -1;
}

} // namespace

void ClubRoomWork::SortObjects()
{
    // Must come first: the walk below compares the turn, size type and depth that this refreshes.
    UpdateObjects();
    for (int32_t n = 0; n < FurniturePlacementList::kFloorCapacity; ++n) {
        // Each order starts as the piece's own index. Later steps only swap orders, so every value
        // from 0 up stays in use exactly once, which GetFloorDrawSequence depends on.
        orderTable[n] = {int16_t(n), -1, 0};
        floorObjects[size_t(n)].depthOverride = -1.0f;
    }
    for (int32_t row = 16; row >= 0; --row) {
        orderBase = int16_t((16 - row) * 100);
        for (int32_t column = 0; column <= 16; ++column) {
            const int32_t first = FindAnchored(floorList, column, row);
            if (first < 0)
                continue;
            int32_t previous = first;
            // Follows the diagonal from the first piece, (3, 10) to (4, 9) to (5, 8), and stops at
            // the first cell where nothing is anchored.
            for (int32_t k = 1; column + k <= 16 && row - k >= 1; ++k) {
                const int32_t b = FindAnchored(floorList, column + k, row - k);
                if (b < 0)
                    break;
                CLobbyObject& p = floorObjects[size_t(previous)];
                CLobbyObject& q = floorObjects[size_t(b)];
                // Pieces turned differently are not ordered against each other; the walk goes on
                // from the newer one.
                if (q.turned != p.turned) {
                    previous = b;
                    continue;
                }
                // A piece of size type 9 takes its neighbour's depth. Reading depth and not
                // depthOverride means that two such neighbours exchange their depths.
                if (p.sizeType == 9)
                    p.depthOverride = q.depth;
                if (q.sizeType == 9)
                    q.depthOverride = p.depth;
                orderTable[b].link = previous;
                int32_t later = b;
                int32_t earlier = previous;
                // Walks back along the links, swapping orders that stand the wrong way round.
                while (earlier >= 0) {
                    DrawOrder& pe = orderTable[earlier];
                    DrawOrder& qe = orderTable[later];
                    pe.changed = 1;
                    qe.changed = 1;
                    const bool turned = floorObjects[size_t(earlier)].turned != 0;
                    // Turned pieces get rising orders along the diagonal, unturned ones falling
                    // orders. With unturned piece 4 at (3, 10) and piece 7 at (4, 9), 4 < 7 swaps
                    // them: piece 4 gets order 7, piece 7 gets order 4 and is drawn first.
                    if (turned ? qe.order < pe.order : pe.order < qe.order)
                        std::swap(pe.order, qe.order);
                    later = earlier;
                    earlier = pe.link;
                }
                // By now `later` is the head of the chain, so the next piece is linked to and
                // compared with the head. Pairs further along are settled when the outer loops
                // start from their own cells: unturned pieces 1, 2, 3 have orders 3, 1, 2 after
                // the first start and 3, 2, 1 after the second.
                previous = later;
            }
        }
    }
}

int32_t ClubRoomWork::GetFloorDrawSequence(int16_t (&out)[FurniturePlacementList::kFloorCapacity]) const
{
    int32_t count = 0;
    for (int32_t i = 0; i < FurniturePlacementList::kFloorCapacity; ++i)
        if (floorObjects[size_t(i)].inUse != 0 && orderTable[i].changed == 0)
            out[count++] = int16_t(i);
    for (int32_t k = 0; k < FurniturePlacementList::kFloorCapacity; ++k) {
        // An unchanged piece still has its own index as order and was written above. Changed
        // pieces swapped only among themselves, so their orders are exactly their indices: with 4
        // and 7 swapped, k = 4 finds piece 7 and k = 7 finds piece 4.
        if (orderTable[k].changed == 0)
            continue;
        for (int32_t i = 0; i < FurniturePlacementList::kFloorCapacity; ++i)
            if (orderTable[i].order == k && floorObjects[size_t(i)].inUse != 0) {
                out[count++] = int16_t(i);
                break;
            }
    }
    return count;
}

namespace {

int32_t CountCost(const FurniturePlacementList& list, bool skipDoor)
{
    const ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    int32_t total = 0;
    for (int32_t i = 0; i < list.GetCapacity(); ++i) {
        const FurniturePlacementEntry& e = list.GetEntry(i);
        // Floor kinds cost nothing, and neither does a piece the catalogue lacks. A held piece is
        // only marked, not lifted, so it is still counted.
        if (!e.used || e.lifted || e.category == kClubRoomFloorKindCategory || (skipDoor && e.id == kClubRoomDoorId))
            continue;
        if (const ClubRoomCatalogueItem* item = data.GetItem(e.category, data.FindItemInCategory(e.id, e.category)))
            total += GetFurnitureCost(item->sizeType);
    }
    return total;
}

} // namespace

int32_t ClubRoomWork::CountFloorCost() const { return CountCost(floorList, false); }

int32_t ClubRoomWork::CountWallCost() const { return CountCost(wallList, true); }

// Reaching the limit is allowed: at 248, a cost of 2 gives 250 and passes, while 3 gives 251 and
// exceeds it.
bool ClubRoomWork::WouldExceedFloorCost(int32_t cost) const { return CountFloorCost() + cost > kFloorCostLimit; }

bool ClubRoomWork::WouldExceedWallCost(int32_t cost) const { return CountWallCost() + cost > kWallCostLimit; }

ClubRoomSummary ClubRoomWork::GetSummary()
{
    return MakeClubRoomSummary(CSaveDataManager::GetInstance()->GetAnnouncedRoomLayout());
}

void InstallClubRoomSeams(bool install)
{
    // The instances are fetched only when installing, so uninstalling does not create the work
    // block.
    SetClubRoomWork(install ? &ClubRoomWork::GetInstance() : nullptr);
    SetClubRoomItemLookup(install ? &GetClubRoomCatalogueLookup() : nullptr);
}

void ClubRoomWork::ResetMenus()
{
    // A generic lambda, because the menus are of different types that share only the names of
    // these two calls.
    auto reset = [this](auto& menu) {
        menu.Reset();
        menu.SetCatalogue(masterData);
    };
    reset(roomMenu);
    reset(favouritesMenu);
    reset(favouriteSlotMenu);
    for (CNetworkUIMyRoomBgEdit& menu : backgroundMenus)
        reset(menu);
    reset(wallMenu);
    reset(floorMenu);
    reset(topMenu);
}
