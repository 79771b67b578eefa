/*
 * Keeps the placed pieces in a fixed array whose entries do not move, so an index returned by one
 * call still names the same piece in a later one. A piece leaves in two steps: lifting it sets a
 * field and keeps the entry used, and RemoveAt then frees the entry for AddItem's search. Init has
 * to run first, since it sets the capacity that bounds the loops, and the door goes in after it.
 * Sizes come from the catalogue, while grid and cost questions go to the host, which is also told
 * when LiftAt or ClearMarks lifts a piece.
 */
#include "TZSrc/ClubRoom/FurniturePlacementList.h"

#include <algorithm>

#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"

using Entry = FurniturePlacementEntry;

namespace {

// Turns the id into an index within its category and that index into the item. The result can be
// null, so callers test it before they read the size type.
const ClubRoomCatalogueItem* CatalogueItem(int32_t id, int32_t category)
{
    const ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    return data.GetItem(category, data.FindItemInCategory(id, category));
}

} // namespace

void FurniturePlacementList::Init(bool isWall)
{
    m_isWall = isWall;
    m_capacity = isWall ? kWallCapacity : kFloorCapacity;
    m_usedCount = 0;
    // Clears the whole array, including the entries past a wall list's 16, so nothing from an
    // earlier use is left behind.
    std::fill(std::begin(m_items), std::end(m_items), Entry{});
}

// Runs after Init, which sets the m_isWall read here and would wipe a door written earlier.
void FurniturePlacementList::InitDoorEntry(bool count)
{
    Entry& door = m_items[0];
    door = Entry{};
    door.used = 1;
    door.id = kClubRoomDoorId;
    door.category = int16_t(m_isWall ? kClubRoomWallCategory : 0);
    door.flags = Entry::kPlaced | Entry::kDoor;
    if (count)
        ++m_usedCount;
}

int32_t FurniturePlacementList::AddItem(int32_t id, int32_t category, int32_t cellA, int32_t cellB, int32_t turned,
                                        bool pending)
{
    if (m_usedCount >= m_capacity)
        return -1;
    // A piece two slots wide that is asked for at slot 6 is stored at slot 5; MarkAt and LiftAt
    // look there when they are given 6.
    const bool wallItem = category == kClubRoomWallCategory;
    // Wide wall pieces always start on an odd slot.
    if (wallItem && cellA % 2 == 0 && CatalogueWidth(id, category) > 1)
        --cellA;
    // Refusals are settled before anything is written. A second pending piece on the same cell is
    // refused, and so is a confirmed one on a cell that the grid gives to the door.
    for (int32_t i = 0; i < m_capacity; ++i) {
        const Entry& e = m_items[i];
        if (!e.used)
            continue;
        if (wallItem) {
            if (e.cellA == cellA && !e.marked)
                break;
            continue;
        }
        if (e.cellA == cellA && e.cellB == cellB && (e.flags & Entry::kPending) && pending)
            return -1;
        if (m_host->GetCell(cellA, cellB) == i && !pending && !e.marked) {
            if (e.flags & Entry::kDoor)
                return -1;
            break;
        }
    }
    Entry* slot = nullptr;
    int32_t index = 0;
    for (; index < m_capacity; ++index)
        if (!m_items[index].used) {
            slot = &m_items[index];
            break;
        }
    // Lifted pieces keep their entries until they are removed: no entry is free.
    if (slot == nullptr)
        return -1;
    // The cost test counts what is in the room before this piece.
    const bool panel = pending && category == kClubRoomFloorKindCategory;
    // Passing the limit does not refuse the piece; it is only recorded in overCost. A pending
    // floor kind is not tested at all, and a confirmed one, or a piece the catalogue lacks, is
    // tested at cost 0.
    int32_t overCost = 0;
    if (!panel) {
        const ClubRoomCatalogueItem* item = CatalogueItem(id, category);
        const int32_t cost =
            category == kClubRoomFloorKindCategory || item == nullptr ? 0 : GetFurnitureCost(item->sizeType);
        overCost = (wallItem ? m_host->WouldExceedWallCost(cost) : m_host->WouldExceedFloorCost(cost)) ? 1 : 0;
    }
    *slot = Entry{};
    slot->used = 1;
    slot->id = id;
    slot->category = int16_t(category);
    slot->cellA = cellA;
    slot->cellB = cellB;
    slot->flags = Entry::kPlaced | (id == kClubRoomDoorId ? Entry::kDoor : 0) | (turned > 0 ? Entry::kTurned : 0);
    slot->overCost = overCost;
    // A pending floor kind starts out marked, so FindFirstMarked can pick it up at once and
    // FindItemAt passes over it.
    if (panel) {
        slot->flags |= Entry::kPending;
        slot->marked = 1;
    }
    ++m_usedCount;
    return index;
}

// Word i is entry i, used or not, so Unpack puts each piece back at the index it had. A negative n
// writes nothing.
void FurniturePlacementList::Pack(uint32_t* words, int32_t n) const
{
    const int32_t count = std::min(n, m_capacity);
    for (int32_t i = 0; i < count; ++i) {
        const Entry& e = m_items[i];
        words[i] = FurniturePlacement::Make(e.id, e.category, e.cellA, e.cellB, e.flags);
    }
}

void FurniturePlacementList::Unpack(const uint32_t* words, int32_t n)
{
    m_usedCount = 0;
    const int32_t count = std::max(0, std::min(n, m_capacity));
    // The loop covers the full capacity but tests i before reading words[i], so a short array is
    // not read past its end. With 10 words and a capacity of 128, entries 10 to 127 are just
    // cleared.
    for (int32_t i = 0; i < m_capacity; ++i) {
        Entry& e = m_items[i];
        e = Entry{};
        // Entries past the words given hold nothing (not what an earlier room left).
        if (i >= count || !FurniturePlacement::IsInUse(words[i]))
            continue;
        const uint32_t w = words[i];
        e.used = 1;
        e.id = FurniturePlacement::GetId(w);
        e.category = int16_t(FurniturePlacement::GetCategory(w));
        e.cellA = FurniturePlacement::GetX(w);
        e.cellB = FurniturePlacement::GetY(w);
        e.flags = FurniturePlacement::GetFlags(w);
        ++m_usedCount;
    }
}

// Frees the entry for AddItem; its cells stay until the entry is overwritten. The used count is
// not touched here, as it goes down in Lift.
void FurniturePlacementList::RemoveAt(int32_t index)
{
    if (Entry* e = At(index)) {
        e->used = 0;
        e->lifted = 0;
        e->id = 0;
        e->flags &= ~Entry::kPlaced;
    }
}

// The entry stays used, so the count can drop below the number of occupied entries: a full floor
// list with one piece lifted here counts 127 and still has no free entry.
void FurniturePlacementList::Lift(FurniturePlacementEntry& e)
{
    e.lifted = 1;
    m_usedCount = std::max(0, m_usedCount - 1);
}

// With nothing marked the index is -1, At returns null and nothing happens. Unlike ClearMarks,
// this does not call OnLayoutChanged.
void FurniturePlacementList::TakeFirstMarked(bool lift)
{
    if (Entry* e = At(FindFirstMarked())) {
        e->marked = 0;
        if (lift)
            Lift(*e);
    }
}

void FurniturePlacementList::ClearMarks(bool lift)
{
    bool changed = false;
    for (int32_t i = 0; i < m_capacity; ++i) {
        Entry& e = m_items[i];
        if (!e.used || !e.marked)
            continue;
        e.marked = 0;
        if (lift) {
            Lift(e);
            changed = true;
        }
    }
    // The host is told once, after every mark and the count are settled, rather than in the middle
    // of the loop.
    if (changed)
        m_host->OnLayoutChanged();
}

void FurniturePlacementList::DropPending()
{
    for (int32_t i = 0; i < m_capacity; ++i) {
        Entry& e = m_items[i];
        if (e.flags & Entry::kPending) {
            // Clearing the flag keeps a second call from lifting the same entry and lowering the
            // count again.
            e.flags &= ~Entry::kPending;
            Lift(e);
        }
    }
}

// Compares the starting cell only: a 2 x 2 piece at 3, 5 is not found at 4, 5. FindItemAt tests
// all the cells a piece covers.
int32_t FurniturePlacementList::FindAtCell(int32_t cellA, int32_t cellB) const
{
    for (int32_t i = 0; i < m_capacity; ++i)
        if (m_items[i].used && m_items[i].cellA == cellA && m_items[i].cellB == cellB)
            return i;
    return -1;
}

int32_t FurniturePlacementList::FindFirstMarked() const
{
    for (int32_t i = 0; i < m_capacity; ++i)
        if (m_items[i].used && m_items[i].marked)
            return i;
    return -1;
}

// Pending pieces are left out, but a lifted one counts until RemoveAt frees its entry.
int32_t FurniturePlacementList::CountPlaced(int32_t category, int32_t id) const
{
    int32_t n = 0;
    for (int32_t i = 0; i < m_capacity; ++i) {
        const Entry& e = m_items[i];
        if (e.used && e.category == category && e.id == id && !(e.flags & Entry::kPending))
            ++n;
    }
    return n;
}

FurniturePlacementList::Size FurniturePlacementList::GetItemSize(int32_t index) const
{
    const Entry& e = GetEntry(index);
    const bool turned = (e.flags & Entry::kTurned) != 0;
    // The door's size is fixed here and needs no catalogue entry. Floor kinds further down are 2 x
    // 2 whatever their size type, but they must be in the catalogue.
    if (!m_isWall && e.id == kClubRoomDoorId)
        return turned ? Size{1, 4} : Size{4, 1};
    const ClubRoomCatalogueItem* item = CatalogueItem(e.id, e.category);
    if (item == nullptr)
        return {};
    if (e.category == kClubRoomFloorKindCategory)
        return {2, 2};
    return {GetGridWidthFor(item->sizeType, turned), GetGridDepthFor(item->sizeType, turned)};
}

// The far edges are exclusive: a 2 x 2 piece at 3, 5 covers 3 to 4 and 5 to 6, and a 0 x 0 piece
// covers nothing. The index is not checked, so callers must pass one inside the array.
bool FurniturePlacementList::Covers(int32_t index, int32_t cellA, int32_t cellB, bool pendingAsPanel) const
{
    const Entry& e = m_items[index];
    const Size size = pendingAsPanel && (e.flags & Entry::kPending) ? Size{2, 2} : GetItemSize(index);
    return cellA >= e.cellA && cellA < e.cellA + size.width && cellB >= e.cellB && cellB < e.cellB + size.depth;
}

int32_t FurniturePlacementList::FindItemAt(int32_t cellA, int32_t cellB, int32_t width, int32_t depth,
                                           int32_t exclude) const
{
    // Each cell of the rectangle is asked for on its own with size 0, 0, which takes the
    // single-cell path below. The first hit therefore follows the order of the cells, not of the
    // entries.
    if (width > 0 && depth > 0) {
        for (int32_t a = 0; a < width; ++a)
            for (int32_t b = 0; b < depth; ++b)
                if (const int32_t found = FindItemAt(cellA + a, cellB + b, 0, 0, exclude); found >= 0)
                    return found;
        return -1;
    }
    for (int32_t i = 0; i < m_capacity; ++i)
        if (m_items[i].used && !m_items[i].marked && i != exclude && Covers(i, cellA, cellB, false))
            return i;
    return -1;
}

// A hint above 0 names the entry directly and skips the search; 0 means no hint, so the door
// cannot be picked that way.
int32_t FurniturePlacementList::MarkAt(int32_t slot, int32_t cellB, int32_t hint)
{
    int32_t found = -1;
    if (hint > 0) {
        if (!IsUsed(hint))
            return -1;
        found = hint;
    } else {
        for (int32_t i = m_isWall ? 0 : 1; i < m_capacity; ++i) {
            const Entry& e = m_items[i];
            if (!e.used || e.cellA != slot || e.cellB != cellB)
                continue;
            // A later match replaces an earlier one, until a floor kind turns up after another
            // match and ends the search. With matches at entries 5 and 9, and 9 a floor kind, 9 is
            // marked.
            const bool panelWins = found >= 0 && e.category == kClubRoomFloorKindCategory;
            found = i;
            if (panelWins)
                break;
        }
        if (found < 0 && m_isWall && slot % 2 == 0)
            for (int32_t i = 0; i < m_capacity; ++i)
                if (m_items[i].used && m_items[i].cellA == slot - 1 &&
                    CatalogueWidth(m_items[i].id, m_items[i].category) >= 2) {
                    found = i;
                    break;
                }
    }
    if (found >= 0)
        m_items[found].marked = 1;
    return found;
}

int32_t FurniturePlacementList::LiftAt(int32_t cellA, int32_t cellB, bool pendingOnly)
{
    // A wide wall piece is hung from the odd slot below an even one.
    if (m_isWall && cellA % 2 == 0)
        for (int32_t i = 0; i < m_capacity; ++i) {
            Entry& e = m_items[i];
            if (e.used && !(e.flags & Entry::kDoor) && e.cellA == cellA - 1 && CatalogueWidth(e.id, e.category) == 2) {
                e.lifted = 1;
                m_host->OnLayoutChanged();
                return i;
            }
        }
    for (int32_t i = 0; i < m_capacity; ++i) {
        Entry& e = m_items[i];
        if (!e.used || (e.flags & Entry::kDoor) || (pendingOnly && !(e.flags & Entry::kPending)))
            continue;
        // With pendingOnly set only pending entries get this far, and the same flag makes Covers
        // treat them as 2 x 2 without asking the catalogue.
        if (Covers(i, cellA, cellB, pendingOnly)) {
            e.lifted = 1;
            m_host->OnLayoutChanged();
            return i;
        }
    }
    return -1;
}

const FurniturePlacementEntry& FurniturePlacementList::GetEntry(int32_t index) const
{
    // One shared empty entry stands in for bad indices, so the getters can take the -1 of a failed
    // search and read it as unused.
    static const Entry kNone{};
    return index >= 0 && index < m_capacity ? m_items[index] : kNone;
}

FurniturePlacementEntry* FurniturePlacementList::At(int32_t index)
{
    return index >= 0 && index < m_capacity ? &m_items[index] : nullptr;
}

void FurniturePlacementList::SetCellA(int32_t index, int32_t cell)
{
    if (Entry* e = At(index))
        e->cellA = cell;
}

void FurniturePlacementList::SetCellB(int32_t index, int32_t cell)
{
    if (Entry* e = At(index))
        e->cellB = cell;
}

void FurniturePlacementList::SetFlags(int32_t index, uint32_t mask)
{
    if (Entry* e = At(index))
        e->flags |= mask;
}

void FurniturePlacementList::ClearFlags(int32_t index, uint32_t mask)
{
    if (Entry* e = At(index))
        e->flags &= ~mask;
}

// The unturned width; an unknown piece gives 0 and so never passes for a wide one.
int32_t FurniturePlacementList::CatalogueWidth(int32_t id, int32_t category) const
{
    const ClubRoomCatalogueItem* item = CatalogueItem(id, category);
    return item == nullptr ? 0 : GetGridWidthFor(item->sizeType, false);
}
