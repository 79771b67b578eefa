#include "TZSrc/Network/GAME_CNetworkCtrl.h"

#include "TZSrc/Network/NetSession.h"

namespace {
GAME_CNetworkCtrl* g_control = nullptr;
} // namespace

GAME_CNetworkCtrl& GAME_CNetworkCtrl::GetInstance()
{
    static GAME_CNetworkCtrl inert;
    return g_control ? *g_control : inert;
}

void SetNetworkCtrl(GAME_CNetworkCtrl* control) { g_control = control; }

bool GAME_CNetworkCtrl::IsHost() const
{
    const NetSession* session = m_Session != nullptr ? m_Session : GetNetSession();
    const MemberSlot* me = session != nullptr ? session->PtrMyselfSlot() : nullptr;
    return me != nullptr && (me->host.flags & kMemberSessionHost) != 0;
}

bool GAME_CNetworkCtrl::IsExistSession() const
{
    const NetSession* session = m_Session != nullptr ? m_Session : GetNetSession();
    return session != nullptr && session->memberBlock.IsExistSession();
}

void RecordMemberSignal(NetSession* session, int32_t fromSlot, int32_t member, int32_t value)
{
    (void)member;
    NetBattleSide* side = session != nullptr ? session->PtrBattleSide(fromSlot) : nullptr;
    if (side != nullptr)
        side->movieFixed = uint8_t(value != 0 ? 1 : 0);
}
