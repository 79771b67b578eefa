#pragma once
// The pieces placed in a club room: the floor list (128 entries) and the wall list (16).
// A list answers which piece covers a cell and converts itself to and from the packed
// placement words in which a layout is saved and sent (FurniturePlacement). Entry 0 of each
// list is the door (furniture 250 at cell 0, 0). The room's grid and cost limits belong to
// the work block; the list asks them through FurniturePlacementHost.
#include <cstdint>

// What a list asks of the room that holds it.
class FurniturePlacementHost {
public:
    virtual ~FurniturePlacementHost() = default;
    // The floor entry occupying a grid cell, -1 empty, 0xFF01 outside the room.
    virtual int32_t GetCell(int32_t x, int32_t y) const = 0;
    // Whether adding a piece of this cost would pass the floor's (250) or walls' (50) limit.
    virtual bool WouldExceedFloorCost(int32_t cost) const = 0;
    virtual bool WouldExceedWallCost(int32_t cost) const = 0;
    // A piece was taken out of the room.
    virtual void OnLayoutChanged() = 0;
};

struct FurniturePlacementEntry {
    static constexpr uint32_t kPlaced = 1;
    static constexpr uint32_t kPending = 2; // a floor kind laid but not yet confirmed
    static constexpr uint32_t kDoor = 4;
    static constexpr uint32_t kTurned = 8;

    int32_t used = 0;
    int32_t id = 0;
    int16_t category = 0;
    int32_t cellA = 0; // the wall slot 1..16 in the wall list
    int32_t cellB = 0;
    uint32_t flags = 0;
    int32_t lifted = 0;   // taken out of the room in the current edit
    int32_t marked = 0;   // picked by the edit mode
    int32_t overCost = 0; // made the room pass its cost limit when added
};

class FurniturePlacementList {
public:
    static constexpr int32_t kFloorCapacity = 128;
    static constexpr int32_t kWallCapacity = 16;

    struct Size {
        int32_t width = 0;
        int32_t depth = 0;
    };

    explicit FurniturePlacementList(FurniturePlacementHost& host) : m_host(&host) {}

    void Init(bool isWall);
    // Entry 0 becomes the door; `count` set: it counts in usedCount.
    void InitDoorEntry(bool count);
    // The entry index, or -1 when the list is full or the cell refuses the piece.
    int32_t AddItem(int32_t id, int32_t category, int32_t cellA, int32_t cellB, int32_t turned, bool pending);
    // Writes min(n, capacity) words.
    void Pack(uint32_t* words, int32_t n) const;
    void Unpack(const uint32_t* words, int32_t n);
    void RemoveAt(int32_t index);
    void TakeFirstMarked(bool lift);
    void ClearMarks(bool lift);
    void DropPending();
    int32_t FindAtCell(int32_t cellA, int32_t cellB) const;
    int32_t FindFirstMarked() const;
    int32_t CountPlaced(int32_t category, int32_t id) const;
    // Width and depth in cells; 0 x 0 when the catalogue has no such piece.
    Size GetItemSize(int32_t index) const;
    // With width and depth positive: the first piece covering a cell of that rectangle;
    // otherwise the one covering the cell. Used, unmarked pieces other than `exclude` only.
    int32_t FindItemAt(int32_t cellA, int32_t cellB, int32_t width, int32_t depth, int32_t exclude) const;
    int32_t MarkAt(int32_t slot, int32_t cellB, int32_t hint);
    int32_t LiftAt(int32_t cellA, int32_t cellB, bool pendingOnly);

    bool IsWall() const { return m_isWall; }
    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetUsedCount() const { return m_usedCount; }
    // The entry; entries outside the list read as an empty one.
    const FurniturePlacementEntry& GetEntry(int32_t index) const;
    int32_t GetId(int32_t index) const { return GetEntry(index).id; }
    int32_t GetCategory(int32_t index) const { return GetEntry(index).category; }
    int32_t GetCellA(int32_t index) const { return GetEntry(index).cellA; }
    int32_t GetCellB(int32_t index) const { return GetEntry(index).cellB; }
    bool IsUsed(int32_t index) const { return GetEntry(index).used != 0; }
    bool IsLifted(int32_t index) const { return GetEntry(index).lifted != 0; }
    bool IsMarked(int32_t index) const { return GetEntry(index).marked != 0; }
    bool IsTurnedItem(int32_t index) const { return (GetEntry(index).flags & FurniturePlacementEntry::kTurned) != 0; }
    bool HasFlags(int32_t index, uint32_t mask) const { return (GetEntry(index).flags & mask) != 0; }
    void SetCellA(int32_t index, int32_t cell);
    void SetCellB(int32_t index, int32_t cell);
    void SetFlags(int32_t index, uint32_t mask);
    void ClearFlags(int32_t index, uint32_t mask);
    void SetTurnedFlag(int32_t index) { SetFlags(index, FurniturePlacementEntry::kTurned); }
    void ClearTurnedFlag(int32_t index) { ClearFlags(index, FurniturePlacementEntry::kTurned); }

private:
    FurniturePlacementEntry* At(int32_t index);
    bool Covers(int32_t index, int32_t cellA, int32_t cellB, bool pendingAsPanel) const;
    int32_t CatalogueWidth(int32_t id, int32_t category) const;
    void Lift(FurniturePlacementEntry& e);

    FurniturePlacementHost* m_host;
    bool m_isWall = false;
    FurniturePlacementEntry m_items[kFloorCapacity];
    int32_t m_capacity = kFloorCapacity;
    int32_t m_usedCount = 0;
};
