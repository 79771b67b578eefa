// The club room's entrance (the characters coming in through the door) and the room
// lobby's member avatars following the session.
#include <algorithm>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/NetMemberBlock.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"

namespace {

// Counted in calls of UpdateEntrance, so step 1 ends on its thirtieth call.
constexpr int32_t kDoorOpensAfter = 30;
constexpr int32_t kDoorFrameFirst = 9;
constexpr int32_t kDoorFrameLast = 19;
// Steps 0 to 3 do the work; at 4 UpdateEntrance returns early until ResetEntrance sets the step
// back to 0.
constexpr int32_t kEntranceDone = 4;
constexpr int32_t kLeftWallLast = 8;
constexpr int32_t kDrawnCharacterRows = 126;
constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;


} // namespace

// Gives null for a missing manager, an empty slot or a character object with nothing loaded, so
// callers need one test only.
CClubRoomCharacter* ClubRoomWork::GetPresentCharacter(int32_t slot)
{
    CClubRoomCharacterManager* manager = CClubRoomCharacterManager::GetInstance();
    CClubRoomCharacter* c = manager ? manager->GetCharacter(slot) : nullptr;
    return c && c->HasCharacter() ? c : nullptr;
}

// Tries up to kEntranceDraws random cells and takes the first that is clear of both furniture and
// other characters. On failure *x and *y stay untouched, so the caller must fill them with a
// usable fallback first.
bool ClubRoomWork::DrawFreeCell(const CClubRoomCharacter* self, int32_t* x, int32_t* y) const
{
    const CClubRoomCharacterManager* manager = CClubRoomCharacterManager::GetInstance();
    for (int32_t draw = 0; draw < kEntranceDraws; ++draw) {
        const int32_t a = GetRandRange(1, 16, 0);
        const int32_t b = GetRandRange(1, 16, 0);
        if (IsCellFree(a, b) && (manager == nullptr || !manager->IsCellTaken(a, b, self))) {
            *x = a;
            *y = b;
            return true;
        }
    }
    return false;
}

bool ClubRoomWork::HasDoor() const
{
    for (const CLobbyWallObject& o : wallObjects)
        if (o.inUse != 0 && o.id == kClubRoomDoorId)
            return true;
    return false;
}

void ClubRoomWork::OpenDoor()
{
    for (CLobbyWallObject& o : wallObjects)
        if (o.inUse != 0 && o.id == kClubRoomDoorId) {
            o.PlayOnce();
            // A door whose soundId is 0 or less opens silently.
            if (o.soundId > 0)
                PlaySe(o.soundId);
            return;
        }
}

// Relies on entry 0 of both lists: the door on the wall and its mat on the floor. A door on slot 8
// or lower brings the character in two cells along a, so a mat at (1, 7) gives (3, 7). From slot 9
// on it is one cell along b, so (7, 1) gives (7, 2).
void ClubRoomWork::PlaceMemberAtDoor(int32_t slot)
{
    CClubRoomCharacter* c = GetPresentCharacter(slot);
    if (c == nullptr)
        return;
    const CLobbyObject& mat = floorObjects[0];
    const bool leftWall = wallObjects[0].cellA <= kLeftWallLast;
    if (leftWall)
        c->EnterFromDoor(mat.cellA + 2, mat.cellB, true);
    else
        c->EnterFromDoor(mat.cellA, mat.cellB + 1, false);
}

void ClubRoomWork::ResetEntrance()
{
    entranceStep = 0;
    entranceCount = 0;
    for (int32_t i = 0; i < kMembers; ++i)
        if (CClubRoomCharacter* c = GetPresentCharacter(i))
            c->StartExternalWalk();
}

// Advances the entrance by at most one step per call: choose who enters and scatter the rest,
// wait, bring the character in at the door, then wait until someone is busy in the room.
void ClubRoomWork::UpdateEntrance()
{
    int32_t present = 0;
    // Counted afresh on each call, because zero would make the draw in step 0 run over an empty
    // range.
    for (int32_t i = 0; i < kMembers; ++i)
        present += GetPresentCharacter(i) != nullptr ? 1 : 0;
    // While rooms switch the characters come and go with their files.
    if (present == 0 || entranceStep >= kEntranceDone || editState == kStateSwitch)
        return;
    // The counter is cleared with each step, so a step that counts starts from zero.
    auto next = [this] {
        ++entranceStep;
        entranceCount = 0;
    };
    switch (entranceStep) {
    case 0: {
        const int32_t drawn = GetRandRange(0, present - 1, 0);
        int32_t n = 0;
        enteringCharacter = kNoCharacter;
        for (int32_t i = 0; i < kMembers; ++i) {
            CClubRoomCharacter* c = GetPresentCharacter(i);
            if (c == nullptr)
                continue;
            // n counts present characters only, which turns the draw into a slot. With slots 0, 2
            // and 3 filled and drawn = 1, slot 2 is chosen.
            if (n++ == drawn) {
                enteringCharacter = i;
                c->featured = 1;
                continue;
            }
            c->RestartIdle();
            // The current cell is the fallback: if no free cell is drawn, the character is placed
            // where it already stood.
            int32_t a = c->cellX, b = c->cellY;
            DrawFreeCell(c, &a, &b);
            c->PlaceAtCell(a, b);
            c->cellX = int16_t(a);
            c->cellY = int16_t(b);
        }
        next();
        return;
    }
    case 1:
        if (++entranceCount >= kDoorOpensAfter) {
            OpenDoor();
            next();
        }
        return;
    case 2:
        // The door's frame is tested against a range, 9 to 19 inclusive, so the step still passes
        // if an update misses frame 9.
        for (const CLobbyWallObject& o : wallObjects)
            if (o.inUse != 0 && o.id == kClubRoomDoorId && o.frame >= kDoorFrameFirst && o.frame <= kDoorFrameLast) {
                PlaceMemberAtDoor(enteringCharacter);
                next();
                return;
            }
        // A room without a door (or a door that does not move) lets the newcomer in at once.
        if (!HasDoor()) {
            PlaceMemberAtDoor(enteringCharacter);
            next();
        }
        return;
    // Step 3 ends when any present character is busy, not just the newcomer. The newcomer then
    // loses its featured mark, and the step becomes 4.
    default:
        for (int32_t i = 0; i < kMembers; ++i)
            if (CClubRoomCharacter* c = GetPresentCharacter(i); c && c->IsBusyInRoom()) {
                if (CClubRoomCharacter* e = GetPresentCharacter(enteringCharacter))
                    e->featured = 0;
                next();
                return;
            }
        return;
    }
}

bool ClubRoomWork::IsMemberCharacterCode(int32_t code)
{
    // The range test comes first, so the table is asked only about codes 0 to 125.
    return code >= 0 && code < kDrawnCharacterRows && GetCharaDataTable()->IsCharaFilled(code);
}

// Unpacks a peer's packed words. A first word of 0x02580320 gives x = 0x0320 = 800 and y = 0x0258
// = 600; a second word of 0x05020100 gives character 5, pose 2 and facing 1.
ClubRoomWork::MemberLook ClubRoomWork::ReadMemberLook(const MemberParamPear& pear)
{
    MemberLook look;
    look.x = int32_t(pear.roomWords[0] & 0xFFFF);
    look.y = int32_t(pear.roomWords[0] >> 16);
    const int32_t character = int32_t(pear.roomWords[1] >> 24);
    // -1 marks a code that cannot be drawn; UpdateMemberAvatars hides the avatar on it.
    look.character = IsMemberCharacterCode(character) ? character : -1;
    look.pose = int32_t((pear.roomWords[1] >> 16) & 0xFF);
    look.facing = int32_t((pear.roomWords[1] >> 8) & 0xFF) != 0 ? 1 : 0;
    look.accessory = int32_t(pear.roomWords[2] >> 24);
    // A peer's point is kept on the screen, then pushed onto the room's floor.
    look.x = std::clamp(look.x, 0, kScreenWidth);
    look.y = std::clamp(look.y, 0, kScreenHeight);
    // One push along the four edges may leave the point outside an edge pushed before: a
    // few rounds settle it.
    const LobbyFloorOutline floor = CLobbyAvtOthers::GetOutline(1);
    for (int32_t round = 0; round < 16; ++round) {
        const int32_t x = look.x, y = look.y;
        PushInsideFloor(floor, false, false, &look.x, &look.y);
        // A round that moves nothing means the point has settled, so the remaining rounds are
        // skipped.
        if (x == look.x && y == look.y)
            break;
    }
    return look;
}

void ClubRoomWork::UpdateMemberAvatars(const NetMemberBlock* members, int32_t ownSlot)
{
    if (members == nullptr || !members->IsExistSession() || roomShown == 0)
        return;
    // While the owner edits, slot 0 is handled as the own slot, whatever the caller passed.
    if (ownerEditing != 0)
        ownSlot = 0;
    UpdateObjects();
    for (int32_t i = 0; i < kMemberAvatars && i < NetMemberBlock::kSlots; ++i) {
        CLobbyAvtOthers& avatar = memberAvatars[i];
        const MemberSlot& slot = members->slots[i];
        if (!slot.InUse()) {
            avatar.Deactivate();
            // An empty slot's avatar is parked at the door. The own-slot branch below sets no
            // position itself, so an avatar activated there starts from wherever it was last put.
            avatar.SetPosition(doorScreenX, doorScreenY);
            continue;
        }
        if (i == ownSlot) {
            avatar.Activate();
            avatar.SetLocal(1);
            avatar.SetCharacterSlot(i);
            if (charactersWalk == 1)
                avatar.Update(0);
            continue;
        }
        const MemberLook look = ReadMemberLook(slot.pear);
        if (look.character < 0) {
            avatar.Deactivate();
            continue;
        }
        // Only an avatar that was hidden is set straight onto the peer's point; an active one gets
        // the point as a target further down.
        if (avatar.active == 0) {
            avatar.SetPosition(look.x, look.y);
            avatar.Activate();
        }
        avatar.SetCharacter(look.character);
        avatar.SetPose(look.pose);
        avatar.SetAccessory2(look.accessory);
        avatar.SetFacing(look.facing);
        avatar.SetTargetX(look.x);
        avatar.SetTargetY(look.y);
        const CClubRoomCharacter* walker = GetPresentCharacter(i);
        // A character in its external walk overrides the peer's point, so the avatar follows that
        // character instead. This must come after the targets set above.
        if (walker != nullptr && walker->state == CClubRoomCharacter::kExternalWalk) {
            avatar.SetTargetX(walker->x);
            avatar.SetTargetY(walker->y);
        }
        if (slot.pear.m_BattleStep <= 1)
            avatar.SetStatusC(1);
        else
            avatar.ClearStatusC();
        avatar.SetStatusA(slot.link.ready);
        // Tests bit 3 alone: flags of 12 give 1, flags of 4 give 0.
        avatar.SetStatusB((slot.host.flags & 8u) != 0 ? 1 : 0);
        avatar.Update(0);
    }
}
