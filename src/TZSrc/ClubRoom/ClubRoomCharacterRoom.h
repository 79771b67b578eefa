#pragma once
// What a club-room character asks of the room it stands in: the work block answers for the
// club room and the room lobby, tests answer with a fixture room.
#include <cstdint>

class CClubRoomCharacter;
class CLobbyObject;

// The room's four edges by view kind 0-2, as lines of the drawing plane: upper left, upper
// right, lower right, lower left. The characters keep inside them (eight pixels inside the
// upper ones), the member avatars on the floor they bound.
constexpr int32_t kClubRoomEdges[3][4] = {{351, -205, 253, 818}, {397, -159, 299, 864}, {211, -345, 293, 868}};

// The edit mode's cell cursor a carried character moves: its cell and whether it shows.
struct ClubRoomCellCursor {
    int16_t a = 1;
    int16_t b = 1;
    int32_t shown = 0;
};

class ClubRoomCharacterRoom {
public:
    virtual ~ClubRoomCharacterRoom() = default;
    // The entrance step: 0 stops the characters' own behaviour, 3 or more counts as busy,
    // 4 lets a walked character slide round furniture.
    virtual int32_t GetRoomPhase() const = 0;
    virtual int32_t GetViewKind() const = 0;
    // The y of the room origin: 270 and the grid's debug shift.
    virtual int32_t GetRoomOriginY() const = 0;
    // A cell a character may stand on (inside the room, no furniture but the door mat).
    virtual bool IsWalkable(int32_t a, int32_t b) const = 0;
    // The piece is being moved in the edit mode (kind 0 floor, 1 wall).
    virtual bool IsObjectEdited(int32_t kind, int32_t index) const = 0;
    // The settings let the characters use the wall piece.
    virtual bool IsWallPieceUsable(int32_t id) const = 0;
    // The own avatar follows the character walked by the local player.
    virtual void SetOwnAvatarPosition(int32_t x, int32_t y) = 0;
    // The edit cursor to a screen point, or to a cell.
    virtual void MoveCursorTo(float x, float y) = 0;
    virtual void MoveCursorToCell(int32_t a, int32_t b) = 0;
    // Moves the character to the nearest cell free of furniture and other characters when
    // its own is taken.
    virtual void RelocateCharacter(CClubRoomCharacter& character) = 0;
    // The edit mode goes back to its phase 2 (a carried character was put down).
    virtual void EndCarry() = 0;
    // Sound n ("se%03d.wav").
    virtual void PlaySe(int32_t number) = 0;
    // The club room menu is open (the balloons go under it).
    virtual bool IsMenuOpen() const = 0;
};
