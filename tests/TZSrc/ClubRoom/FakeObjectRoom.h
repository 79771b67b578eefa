/*
 * Stands in for the room that a CLobbyObject puts its questions to. Answers come from public
 * fields a test sets beforehand, while sounds and the last footprint asked about are recorded for
 * it to read afterwards. The fields are independent: freeing a cell, for instance, does not change
 * floorOwner, so a test sets every answer it relies on. MakePiece builds an object bound to such a
 * room and already in use.
 */
#pragma once
// A room for the furniture objects whose answers the tests set and whose questions they read.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "TZSrc/ClubRoom/CLobbyObject.h"

// A room whose free cells, sounds and edit state the test sets and reads.
class FakeObjectRoom : public LobbyObjectHost {
public:
    int32_t GetRoomOriginY() const override { return originY; }
    int32_t GetViewKind() const override { return viewKind; }
    // Cells count as taken until the test adds them to the set.
    bool IsCellFree(int32_t a, int32_t b) const override { return free.count({a, b}) != 0; }
    void PlaySe(int32_t number) override { sounds.push_back(number); }
    int32_t FindFloorOwner(int32_t a, int32_t b, int32_t width, int32_t depth) const override
    {
        asked = {a, b, width, depth};
        return floorOwner;
    }
    int32_t FindWallOwner(int32_t position, int32_t width) const override
    {
        // Padded with zeros to the four numbers of a floor question, so both kinds compare alike.
        // Each question replaces the one before.
        asked = {position, width, 0, 0};
        return wallOwner;
    }
    uint32_t GetEditState() const override { return editState; }
    bool IsUiShown() const override { return uiShown; }
    bool IsChoosingFloorPanels() const override { return choosingPanels; }
    int32_t GetSubmenuState() const override { return submenuState; }
    bool IsMarkedPendingFloorKind(int32_t serial) const override { return serial == markedFloorKind; }
    float GetZoomFactor() const override { return zoom; }
    bool IsAnyoneInExternalWalk() const override { return externalWalk; }
    bool IsWallPieceUsable(int32_t id) const override { return id == usableWallPiece; }
    int32_t GetDisplayCategory(int32_t, int32_t) const override { return displayCategory; }

    int32_t originY = 270;
    int32_t viewKind = 1;
    std::set<std::pair<int32_t, int32_t>> free;
    std::vector<int32_t> sounds;
    int32_t floorOwner = -1;
    int32_t wallOwner = -1;
    // Mutable because the owner questions are const in the interface but still have to be
    // recorded.
    mutable std::vector<int32_t> asked;
    uint32_t editState = 0;
    bool uiShown = true;
    bool choosingPanels = false;
    int32_t submenuState = 0;
    int32_t markedFloorKind = -1;
    float zoom = 1.0f;
    bool externalWalk = false;
    int32_t usableWallPiece = -1;
    int32_t displayCategory = 0;
};

// A placed floor piece of the room at anchor (a, b).
inline CLobbyObject MakePiece(LobbyObjectHost& room, int32_t sizeType, int32_t a, int32_t b, bool turned, int32_t id,
                              int32_t category)
{
    CLobbyObject o(room);
    o.category = category;
    o.SetFurnitureId(id);
    // Written after the id, so the size the caller asked for is the one that stays.
    o.sizeType = sizeType;
    o.SetTurned(turned ? 1 : 0);
    o.SetCellX(a, b);
    o.SetCellY(a, b);
    o.SetInUse(1);
    return o;
}
