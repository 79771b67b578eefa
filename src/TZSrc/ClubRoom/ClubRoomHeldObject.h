#pragma once
// The piece of furniture the player carries while the club room is edited: a copy of the
// furniture object with two cursors (its logical pixel anchor and its cell, or its slot on
// a wall), its own grid preview and one-frame requests the edit mode reads (decide, cancel,
// store, put back, moved). It moves cell by cell on the floor (two cells for floor kinds),
// slot by slot on a wall, turns with the shoulder buttons and draws itself with its turn
// icon and, while R2 is held, how many of it are left to place.
#include <cstdint>
#include <memory>

#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/ClubRoom/CNetworkUIBase.h"

// What the held piece asks of the room work beyond what every furniture object asks.
class ClubRoomHeldRoom {
public:
    virtual ~ClubRoomHeldRoom() = default;
    // Pieces of (category, id) standing in the room (the wall list for wall pieces).
    virtual int32_t CountPlaced(int32_t category, int32_t id) const = 0;
    // The save record's possession count of the piece.
    virtual int32_t GetOwnedCount(int32_t category, int32_t id) const = 0;
    // 1 choosing floor panels, 2 applying the floor kind.
    virtual uint32_t GetFloorPaintMode() const = 0;
    virtual void SetFloorPaintMode(uint32_t mode) = 0;
    // Floor panels were changed since painting began (the floor question guards them).
    virtual bool HasFloorChanges() const = 0;
    virtual void OpenFloorPopup() = 0;
    // A floor kind was picked up: the floor-kind tab shows its display category.
    virtual void ShowFloorKindTab(int32_t displayCategory) = 0;
    // The refusal sound.
    virtual void PlayRefusal() = 0;
};

class ClubRoomHeldObject : public CLobbyObject {
public:
    // The held modes.
    enum Mode : int32_t { kModeNone = 0, kModeFloor = 1, kModeFloorKind = 2, kModeFloorKindBlock = 3, kModeWall = 4 };
    // The main pad's buttons the held piece reads.
    enum Button : int32_t {
        kButtonDecide = 3, kButtonCancel = 4, kButtonUp = 7, kButtonDown = 8, kButtonLeft = 9, kButtonRight = 10,
        kButtonPutBack = 11, kButtonStore = 14, kButtonTurnLeft = 15, kButtonTurnRight = 16, kButtonCost = 18,
    };
    static constexpr int32_t kSoundTurn = 503;
    // The display category of the floor kinds that are painted panel by panel.
    static constexpr int32_t kPaintedFloorDisplayCategory = 9;

    ClubRoomHeldObject(LobbyObjectHost& host, ClubRoomHeldRoom& room);
    ~ClubRoomHeldObject() override;
    ClubRoomHeldObject(const ClubRoomHeldObject&) = delete;
    ClubRoomHeldObject& operator=(const ClubRoomHeldObject&) = delete;

    // Nothing carried: the furniture fields, flags and cursors at their first values, the
    // origin read again, the own preview made when missing.
    void Reset();
    // Every field of the furniture object, shown fully; the own preview follows this piece.
    void CopyFrom(const CLobbyObject& object);
    void PickUpFloor(int32_t lifted, const CLobbyObject& object, int32_t a, int32_t b, int32_t pixelX, int32_t pixelY,
                     int32_t roomOriginX, int32_t roomOriginY);
    void PickUpWall(int32_t lifted, const CLobbyObject& object, int32_t slot);
    // One frame of input while carried: the requests are raised for this frame only.
    void Update();
    // The carried piece, its turn icon, its cost while R2 is held and its preview.
    void DrawHeld();
    // The remaining count over its plate below the piece (on a wall, at the wall's foot).
    void DrawCostBubble();
    void FreePreview() { heldPreview.reset(); }

    bool IsFloorPaintMode1() const;
    bool IsFloorPaintMode2() const;
    // More of the piece owned than placed (the door always).
    bool HasStock() const;
    bool IsPreviewReady() const;
    bool IsCostButtonHeld() const;
    // What the cost bubble shows: owned - placed + 1, and the owned count.
    int32_t GetRemainingCount() const;
    int32_t GetOwnedCount() const;
    bool IsDoor() const { return category == 2 && id == 250; }
    // The furniture of the piece's cell step: 2 x 2 for floor kinds, else its footprint.
    int32_t StepWidth() const;
    int32_t StepDepth() const;
    // The slot a wall piece may move up to: 15, 16 for a one-slot piece.
    int32_t MaxWallSlot() const;

    CNetworkUICursor pixelCursor;
    CNetworkUICursor cellCursor;
    int32_t originX = 960;
    int32_t originY = 0;
    int32_t active = 0;
    int32_t fromRoom = 0;
    int32_t idCopy = 0;
    int32_t decideRequest = 0;
    int32_t cancelRequest = 0;
    int32_t storeRequest = 0;
    int32_t putBackRequest = 0;
    int32_t movedInMode3 = 0;
    int32_t moved = 0;
    int32_t turnedAtPickUp = 0;
    int32_t mode = kModeNone;
    std::unique_ptr<FurnitureGridPreview> heldPreview;

private:
    void UpdateFloor();
    void UpdateWall();
    void ReadFloorTriggers();
    void SetFloorArrows();
    void DrawCost(float x, float y);

    ClubRoomHeldRoom* m_room;
};
