/*
 * Puts the room lobby's shared work block and its member plates back to their start. The block's
 * reset announces itself first, stops there while the online flow is busy, and otherwise walks the
 * plates, asking the session which member slots are held. A held slot's plate keeps a moved home
 * unless the caller sends every plate home.
 */
#include "TZSrc/ClubRoom/MyRoomEditWork.h"

#include <cstring>

#include "QXLib/Online/NetMemberBlock.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"

namespace {

// Member slot i of the session is held; offline, and past the session's four slots, none is.
bool IsMemberSlotInUse(int32_t slot)
{
    const NetMemberBlock* members = GAME_CNetworkCtrl::GetInstance().Members();
    return members != nullptr && members->IsExistSession() && slot >= 0 && slot < NetMemberBlock::kSlots &&
           members->slots[slot].InUse();
}

} // namespace

int32_t& GetMemberPlatesMade()
{
    static int32_t made = 0;
    return made;
}

MyRoomMemberPlate::MyRoomMemberPlate(int32_t slot) : ownerIndex(slot) { GetMemberPlatesMade() = 1; }

void MyRoomMemberPlate::Clear()
{
    colour = 255;
    stateWords[0] = 0;
    // The first two text words, then the 28 bytes after them.
    std::memset(texts, 0, 8 + 28);
    ResetPosition();
}

void MyRoomMemberPlate::ResetPosition()
{
    positionX = homeX = kHomeX;
    positionY = homeY = kHomeY;
}

void MyRoomMemberPlate::Reset()
{
    stateWords[0] = stateWords[1] = 0;
    colour = 255;
    for (int32_t& word : moreStateWords)
        word = 0;
    std::memset(flags, 0, sizeof flags);
    std::memset(texts, 0, sizeof texts);
    std::memset(tail, 0, sizeof tail);
    counter = 0;
    selection = -1;
    // A plate with the default home keeps its current position here; one whose home is (500, 133)
    // jumps to that point.
    if (homeX != kHomeX || homeY != kHomeY) {
        positionX = homeX;
        positionY = homeY;
    }
}

MyRoomEditWork& MyRoomEditWork::GetInstance()
{
    static MyRoomEditWork work;
    return work;
}

void MyRoomEditWork::Reset(bool allHome)
{
    NotifySystemEvent(QX_SystemEvent{kSystemEventReset, 0});
    if (NetworkFlow::IsBusy())
        return;
    leading[0] = leading[1] = leading[2] = leading[4] = 0;
    ClearWindowItem(window);
    for (int32_t i = 0; i < kPlates; ++i) {
        MyRoomMemberPlate& plate = plates[i];
        // Reset alone would keep a moved home, so a plate without a member needs Clear to get the
        // default one back. Plates 4 to 7 lie past the session's four slots and always take this
        // path.
        if (!IsMemberSlotInUse(i))
            plate.Clear();
        plate.Reset();
        plate.ownerIndex = i;
        if (allHome)
            plate.ResetPosition();
    }
}
