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
    // A controller given its session answers from the member block; the screens' view of
    // an installed session record answers from its own slot words.
    if (m_Session != nullptr) {
        const MemberSlot* me = Myself();
        return me != nullptr && (me->host.flags & kMemberSessionHost) != 0;
    }
    NetSession* session = GetNetSession();
    const NetMemberSlot* own = session != nullptr ? session->Own() : nullptr;
    return own != nullptr && (own->flags & NetMemberSlot::kHost) != 0;
}

bool GAME_CNetworkCtrl::IsExistSession() const
{
    if (m_Session != nullptr)
        return m_Session->memberBlock.IsExistSession();
    return GetNetSession() != nullptr;
}

void RecordMemberSignal(NetSession* session, int32_t fromSlot, int32_t member, int32_t value)
{
    (void)member;
    if (session == nullptr || fromSlot < 0 || fromSlot >= NetSession::kSlots)
        return;
    session->movieDone[fromSlot] = uint8_t(value != 0 ? 1 : 0);
}
