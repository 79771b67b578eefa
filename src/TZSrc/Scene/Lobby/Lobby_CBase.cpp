/*
 * Turns the scene script's class commands into lobby objects and then runs those objects.
 * ExecClassCommand makes children of the object in `current` and stamps a kind in stateWord;
 * UpdateState and DrawObject later switch on that same word to reach the kind's own routine.
 * Positions and depths come from the shared LobbyWork, and an object finds its entry there again
 * through the index stored in its parameter word 0. The creating code therefore has to set both
 * the kind and the index for the later routines to work.
 */
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"

#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"

using namespace lobby_draw;

namespace {

constexpr int32_t kLayerOfLayer30 = 30;

// A child of the current object made from script entry `id`, of the lobby kind.
Obj* MakeChild(Obj* parent, int32_t id, int32_t kind)
{
    // A null parent gives null just as a failed creation does, so a caller needs one test before
    // it writes to the child.
    Obj* child = parent ? parent->CreateChildByID(id) : nullptr;
    if (child)
        child->stateWord = kind;
    return child;
}

// A child placed at a panel of the lobby work.
void PlaceAtPanel(Obj* child, const LobbyPanel& panel, int32_t index)
{
    // Null is accepted so that ExecClassCommand can pass MakeChild's result straight in.
    if (!child)
        return;
    W(*child, 0) = index;
    child->position[0] = float(panel.x);
    child->position[1] = float(panel.y);
    child->priority1 = float(panel.depth);
}

} // namespace

// The lookup result is dereferenced at once, so a numbering under this name must exist before the
// body is first constructed.
Lobby_CBase::Lobby_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("Lobby_CBase")) {}

Lobby_CBase& GetLobbyBody()
{
    // Built on the first call and not at static initialisation, so the constructor's numbering
    // lookup waits until something, such as InstallLobbyScene, asks for the body.
    static Lobby_CBase body;
    return body;
}

// The result is 1 on each path, also for a null current object, an index out of range or an
// unhandled slot, so it does not tell whether anything was made. For the slots that make children
// a[0] is the script entry; a[1] and a[2], where used, are an index, a side or a flag.
int32_t Lobby_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    Obj* o = current;
    if (o == nullptr)
        return 1;
    LobbyWork& work = GetLobbyWork();
    switch (slot) {
    case kSlotEmptyChild: MakeChild(o, a[0], kKindEmpty); break;
    case kSlotLayerRoot: MakeChild(o, a[0], kKindLayerRoot); break;
    case kSlotFloor: MakeChild(o, a[0], kKindFloor); break;
    case kSlotLayerRoot5: MakeChild(o, a[0], kKindLayerRoot5); break;
    case kSlotAvatars: CreateAvatars(a[0]); break;
    case kSlotChatCell: CreateChatCell(a[0]); break;
    case kSlotOwnMarker: MakeChild(o, a[0], kKindOwnMarker); break;
    case kSlotCabinet: CreateCabinet(a[0], a[1]); break;
    case kSlotResultPlate: CreateResultPlate(a[0], a[1]); break;
    case kSlotLobbyName: MakeChild(o, a[0], kKindLobbyName); break;
    case kSlotListPanel: MakeChild(o, a[0], kKindListPanel); break;
    case kSlotMemberRows: CreateMemberRows(a[0]); break;
    case kSlotExitDoor: MakeChild(o, a[0], kKindExitDoor); break;
    // Bypasses MakeChild, so no lobby kind is written to this child; it takes over just the
    // parent's priority.
    case kSlotSamePriorityChild:
        if (Obj* child = o->CreateChildByID(a[0]))
            child->priority1 = o->priority1;
        break;
    case kSlotWallPlate:
        // The index is checked before the child is made, so a bad one leaves no object behind, and
        // wallPlates is not indexed with it.
        if (a[1] >= 0 && a[1] < LobbyWork::kWallPlates)
            PlaceAtPanel(MakeChild(o, a[0], kKindWallPlate), work.wallPlates[a[1]], a[1]);
        break;
    case kSlotEmoteGrid: MakeChild(o, a[0], kKindEmoteGrid); break;
    case kSlotBoard:
        if (a[1] >= 0 && a[1] < LobbyWork::kBoards)
            PlaceAtPanel(MakeChild(o, a[0], kKindBoard), work.boards[a[1]], a[1]);
        break;
    case kSlotPrizeMachine: CreatePrizeMachine(a[0], a[1], a[2]); break;
    case kSlotStar:
        if (a[1] == 0)
            if (Obj* child = MakeChild(o, a[0], kKindStar)) {
                // The layer is copied once, now. If kSlotLayer30 is to reach the star through its
                // parent, it has to run on the parent first.
                child->renderLayer = o->renderLayer;
                W(*child, 0) = 0;
            }
        break;
    case kSlotPoints: MakeChild(o, a[0], kKindPoints); break;
    // Changes the current object itself; no child is made.
    case kSlotLayer30: o->renderLayer = kLayerOfLayer30; break;
    case kSlotFollowCamera: FollowCamera(*o); break;
    default: break;   // 315, 319..321, 323 and 324 do nothing
    }
    return 1;
}

// Makes one object per member slot up front, whether or not the slot is taken. If a creation fails
// the loop stops, and the avatars already made stay.
void Lobby_CBase::CreateAvatars(int32_t id)
{
    static constexpr const char* kImages[4] = {"lobbyav_cmn_shadow.hip", "lobbyav_cmn_icon00.hip",
                                               "lobbyav_cmn_icon01.hip", "lobbyav_cmn_icon02.hip"};
    for (int32_t i = 0; i < LobbyWork::kAvatars; ++i) {
        Obj* child = MakeChild(current, id, kKindAvatar);
        if (!child)
            return;
        W(*child, 0) = i;
        W(*child, 3) = W(*child, 4) = -1;
        // The images go to layers 1 to 4; layer 0 is not touched here.
        for (int32_t layer = 0; layer < 4; ++layer)
            child->SetImage(layer + 1, kImages[layer]);
    }
}

void Lobby_CBase::CreateChatCell(int32_t id)
{
    static constexpr const char* kImages[5] = {"lobbybg_cmn_wins02.hip", "lobbybg_cmn_wins01.hip",
                                               "lobbyav_cmn_chatcell.hip", "lobbyav_cmn_chatcell_arrow.hip",
                                               "lobbyav_cmn_icon.hip"};
    Obj* child = MakeChild(current, id, kKindChatCell);
    if (!child)
        return;
    // The member index is inherited from the object that runs the command, so that object's W0
    // must be set before the chat cell is made.
    W(*child, 0) = W(*current, 0);
    for (int32_t layer = 0; layer < 5; ++layer)
        child->SetImage(layer + 1, kImages[layer]);
}

void Lobby_CBase::CreateCabinet(int32_t id, int32_t cabinet)
{
    if (cabinet < 0 || cabinet >= LobbyWork::kCabinets)
        return;
    Obj* child = MakeChild(current, id, kKindCabinet);
    if (!child)
        return;
    const LobbyCabinet& c = GetLobbyWork().cabinets[cabinet];
    W(*child, 0) = cabinet;
    child->position[0] = float(c.x);
    child->position[1] = float(c.y);
    child->priority1 = float(c.depth);
}

void Lobby_CBase::CreateResultPlate(int32_t id, int32_t side)
{
    Obj* child = MakeChild(current, id, kKindResultPlate);
    if (!child)
        return;
    // W0 names the cabinet, copied from the parent, and W1 the side, so the two plates of one
    // cabinet differ in W1 alone.
    W(*child, 0) = W(*current, 0);
    W(*child, 1) = side;
    // No image until a seat is taken: a plate of two empty seats draws nothing.
    child->SetTextureSlot(0, -1, 0, -1, 0);
    // Any side other than 1 counts as the opposite one: side 1 sits at x = 82 unmirrored, while
    // side 0 sits at x = -82 and is mirrored.
    child->mirrorX = side == 1 ? 0 : 1;
    child->position[0] = side == 1 ? 82.0f : -82.0f;
    child->position[1] = -10.0f;
    child->priority1 = current->priority1 - 1.0f;
}

void Lobby_CBase::CreateMemberRows(int32_t id)
{
    static constexpr const char* kImages[4] = {"lobby_member_base.hip", "ntwk_room_txt_taisen.hip",
                                               "ntwk_room_txt_taiki.hip", "ntwk_room_txt_taisentaiki.hip"};
    for (int32_t i = 0; i < kRows; ++i) {
        Obj* child = MakeChild(current, id, kKindMemberRow);
        if (!child)
            return;
        W(*child, 0) = i;
        for (int32_t layer = 0; layer < 4; ++layer)
            child->SetImage(layer + 1, kImages[layer]);
    }
}

void Lobby_CBase::CreatePrizeMachine(int32_t id, int32_t machine, int32_t flag)
{
    if (machine < 0 || machine >= LobbyWork::kPrizeMachines)
        return;
    Obj* child = MakeChild(current, id, kKindPrizeMachine);
    if (!child)
        return;
    // Held by non-const reference because the flag below is written back to the shared panel.
    LobbyPanel& panel = GetLobbyWork().prizeMachines[machine];
    // Must come before the parts are made: they copy priority1 from this child, and PlaceAtPanel
    // is what sets it.
    PlaceAtPanel(child, panel, machine);
    if (flag == 1) {
        panel.extra = 1;
        if (Obj* parts = child->CreateChildByName("LobbyArcadeGacha10Parts")) {
            parts->priority1 = child->priority1;
            parts->priority2 = -10.0f;
        }
    } else {
        // The panel belongs to the shared lobby work and not to this object, so a value set for an
        // earlier machine would otherwise remain.
        panel.ClearExtra();
    }
}

void Lobby_CBase::UpdateState()
{
    if (current == nullptr)
        return;
    // Kinds without a case, such as the lobby name, the stars and the points, have no update of
    // their own.
    switch (current->stateWord) {
    case kKindLayerRoot:
    case kKindLayerRoot5: {
        const LobbyOwnAvatar& me = GetLobbyWork().ownAvatar;
        // The root moves against the camera: with the camera at (100, -40) it goes to (-100, 40),
        // which brings the camera's point to the origin.
        current->position[0] = -float(me.cameraX);
        current->position[1] = -float(me.cameraY);
        current->InvalidateMatrix();
        break;
    }
    case kKindFloor: UpdateFloor(); break;
    case kKindAvatar: UpdateAvatar(); break;
    case kKindChatCell: UpdateChatCell(); break;
    case kKindOwnMarker: UpdateOwnMarker(); break;
    case kKindCabinet: UpdateCabinet(); break;
    case kKindResultPlate: UpdateResultPlate(); break;
    case kKindListPanel: UpdateListPanel(); break;
    case kKindMemberRow: UpdateMemberRow(); break;
    case kKindExitDoor: UpdateExitDoor(); break;
    case kKindWallPlate: FollowCamera(*current); break;
    case kKindEmoteGrid: UpdateEmoteGridObject(); break;
    case kKindBoard: UpdateBoard(); break;
    case kKindPrizeMachine: UpdatePrizeMachine(); break;
    default: break;
    }
}

void Lobby_CBase::DrawObject()
{
    if (current == nullptr)
        return;
    // Kinds with no case below, such as avatars and cabinets, are drawn by this call alone; the
    // others add their own drawing after it.
    current->Draw(0, 0.0f);
    switch (current->stateWord) {
    case kKindFloor: DrawRoomBackground(); break;
    case kKindChatCell: DrawChatCell(); break;
    case kKindResultPlate: DrawResultPlate(); break;
    case kKindLobbyName: DrawLobbyName(); break;
    case kKindListPanel: DrawListPanel(); break;
    case kKindMemberRow: DrawMemberRow(); break;
    case kKindWallPlate: DrawWallPlate(); break;
    case kKindEmoteGrid: DrawEmoteGrid(); break;
    case kKindBoard: DrawBoard(); break;
    case kKindStar: DrawStar(); break;
    case kKindPoints: DrawPoints(); break;
    default: break;
    }
}
