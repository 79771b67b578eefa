/*
 * Sends a join message for occupied remote slots when called on the host. It keeps no record of
 * what was sent, so every call sends them again.
 */
#include "TZSrc/MatchSetup/JoinSlotSync.h"

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"

namespace MatchSetup {

void SyncJoinedSlots()
{
    GAME_CNetworkCtrl& network = GAME_CNetworkCtrl::GetInstance();
    NetSession* session = GetNetSession();
    if (!session || !network.IsHost())
        return;
    for (int32_t slot = 0; slot < NetSession::kSlots; ++slot) {
        // The host's own slot is left out; only the other members are announced.
        if (slot == session->memberBlock.myself)
            continue;
        const bool connected = session->peerConnected[slot] != 0;
        const bool computer = (session->GetMemberFlags(slot) & kMemberComputer) != 0;
        if (connected || computer)
            network.SendJoinSlot(slot);
    }
}

} // namespace MatchSetup
