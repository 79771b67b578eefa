#pragma once
// The older lobby's scene body. Its scripts use the second older numbering of the common
// commands (opcodes 0..258; common commands added since cannot be reached) and 28 class
// commands, 10259..10286 at slots 297..324, that make the room's objects. Every object of
// the lobby carries its lobby kind in its draw-kind word (3..22); the body's per-object
// update and draw switch on it:
//
//   3, 5   layer roots that follow the camera     13  the member list panel's slide
//   4      the floor and the background strips  14  a member row
//   6      a member's avatar                     15  the exit door
//   7      the chat cell over an avatar          16  a wall plate
//   8      the marker under the own avatar       17  the emote grid
//   9      a cabinet's number plate              18  a board
//   10     a cabinet side's result plate         19  a prize machine
//   11     nothing                               21  a star icon
//   12     the lobby's name                      22  the player's points
//
// Work words W0..W7 are the object's parameter words (W0 its index: member slot, cabinet,
// row, plate, board or machine, set when it is made), the latch words L0..L2 and the float
// words its body work area. Indices read from the lobby data are checked before they index
// anything: a member or cabinet out of range, a look whose character or colour the avatars
// do not have, a rank, pose or emote outside its table draws nothing of its own.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class Lobby_CBase : public GAME_CETCObjectBase {
public:
    enum Kind : int32_t {
        kKindLayerRoot = 3,
        kKindFloor = 4,
        kKindLayerRoot5 = 5,
        kKindAvatar = 6,
        kKindChatCell = 7,
        kKindOwnMarker = 8,
        kKindCabinet = 9,
        kKindResultPlate = 10,
        kKindEmpty = 11,
        kKindLobbyName = 12,
        kKindListPanel = 13,
        kKindMemberRow = 14,
        kKindExitDoor = 15,
        kKindWallPlate = 16,
        kKindEmoteGrid = 17,
        kKindBoard = 18,
        kKindPrizeMachine = 19,
        kKindStar = 21,
        kKindPoints = 22,
    };
    enum ClassSlot : int32_t {
        kSlotEmptyChild = 297,
        kSlotLayerRoot = 298,
        kSlotFloor = 299,
        kSlotLayerRoot5 = 300,
        kSlotAvatars = 301,
        kSlotChatCell = 302,
        kSlotOwnMarker = 303,
        kSlotCabinet = 304,
        kSlotResultPlate = 305,
        kSlotLobbyName = 306,
        kSlotListPanel = 307,
        kSlotMemberRows = 308,
        kSlotExitDoor = 309,
        kSlotSamePriorityChild = 310,
        kSlotWallPlate = 311,
        kSlotEmoteGrid = 312,
        kSlotBoard = 313,
        kSlotPrizeMachine = 314,
        kSlotNothing315 = 315,
        kSlotStar = 316,
        kSlotPoints = 317,
        kSlotLayer30 = 318,
        kSlotNothing319 = 319,
        kSlotNothing320 = 320,
        kSlotNothing321 = 321,
        kSlotFollowCamera = 322,
        kSlotNothing323 = 323,
        kSlotNothing324 = 324,
    };
    static constexpr int32_t kFirstClassOpcode = 10259;
    static constexpr int32_t kLastClassOpcode = 10286;
    static constexpr int32_t kRows = 64;

    Lobby_CBase();

    // Slot 2: the kind's update of the current object.
    void UpdateState() override;
    // Slot 3: the object at its own depth, then the kind's draw.
    void DrawObject() override;

    // ---- The kinds' routines, on the current object --------------------------------------
    void UpdateAvatar();
    void UpdateChatCell();
    void DrawChatCell();
    void UpdateOwnMarker();
    void UpdateEmoteGridObject();
    void DrawEmoteGrid();
    void UpdateCabinet();
    void UpdateResultPlate();
    void DrawResultPlate();
    void UpdatePrizeMachine();
    void UpdateMemberRow();
    void DrawMemberRow();
    void UpdateListPanel();
    void DrawListPanel();
    void DrawLobbyName();
    void DrawPoints();
    void UpdateFloor();
    void DrawRoomBackground();
    void UpdateExitDoor();
    void DrawWallPlate();
    void UpdateBoard();
    void DrawBoard();
    void DrawStar();

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    void CreateAvatars(int32_t id);
    void CreateChatCell(int32_t id);
    void CreateCabinet(int32_t id, int32_t cabinet);
    void CreateResultPlate(int32_t id, int32_t side);
    void CreateMemberRows(int32_t id);
    void CreatePrizeMachine(int32_t id, int32_t machine, int32_t flag);
};

// The body, made once.
Lobby_CBase& GetLobbyBody();
