/*
 * Finds the installed controller, answers host and session queries, records a member's movie mark
 * and drives the profile card transfers. The work is done on the session record, and without one
 * the functions do nothing or give a neutral answer. GetMyCardState and UpdateMemberCards also
 * advance transfers, so a caller polls after RequestMyCard.
 */
#include "TZSrc/Network/GAME_CNetworkCtrl.h"

#include "TZSrc/Network/NetSession.h"

namespace {
GAME_CNetworkCtrl* g_control = nullptr;
} // namespace

GAME_CNetworkCtrl& GAME_CNetworkCtrl::GetInstance()
{
    // The fallback starts with no bound session, so its IsHost and IsExistSession answer from
    // GetNetSession.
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
    // Any non-zero value is stored as 1, and zero clears the mark again.
    if (side != nullptr)
        side->movieFixed = uint8_t(value != 0 ? 1 : 0);
}

// ---- Profile cards -------------------------------------------------------------------------

void GAME_CNetworkCtrl::RequestMyCard()
{
    NetSession* session = Session();
    if (session == nullptr)
        return;
    QX_UserID own;
    GetMyUserId(own);
    session->PtrMyProfileCard()->StartTransfer(own.ToU64(), 0);
}

int32_t GAME_CNetworkCtrl::GetMyCardState()
{
    NetSession* session = Session();
    if (session == nullptr)
        return -100;
    ProfileCardSlot* card = session->PtrMyProfileCard();
    card->Step();
    return card->GetStatus();
}

void GAME_CNetworkCtrl::ResetFirstCard() { ResetCard(0); }

// Sides 1 to 3 map to slots 2 to 4; anything else, such as 0 or 7, gives slot 1, never slot 0.
void GAME_CNetworkCtrl::ResetMemberCard(int32_t side) { ResetCard(side >= 1 && side <= 3 ? side + 1 : 1); }

void GAME_CNetworkCtrl::ResetMemberCards()
{
    for (int32_t slot = 1; slot < NetSession::kMemberCards; ++slot)
        ResetCard(slot);
}

void GAME_CNetworkCtrl::ResetCard(int32_t slot)
{
    NetSession* session = Session();
    if (session == nullptr)
        return;
    ProfileCardSlot& card = session->memberCards[slot];
    // A busy card is skipped so that a running transfer is not cut off.
    if (!card.IsBusy())
        card.Reset();
}

void GAME_CNetworkCtrl::UpdateMemberCards()
{
    NetSession* session = Session();
    if (session == nullptr)
        return;
    // A busy card not yet requested is stepped here and again below, so it gets two steps per
    // call.
    for (ProfileCardSlot& card : session->memberCards)
        if (card.IsBusy() && !card.IsRequested())
            card.Step();
    for (ProfileCardSlot& card : session->memberCards)
        card.Step();
}
