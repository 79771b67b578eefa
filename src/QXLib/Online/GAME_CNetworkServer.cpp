#include "QXLib/Online/GAME_CNetworkServer.h"

#include "platform/ByteReader.h"

GAME_CNetworkServer::GAME_CNetworkServer() { ResetSlotTable(); }

GAME_CNetworkServer::~GAME_CNetworkServer() { results_.DeleteAll(); }

void GAME_CNetworkServer::ResetSlotTable()
{
    for (int32_t i = 0; i < 20; ++i)
        slotTable_[i] = i;
}

GAME_SearchResultNode* GAME_CNetworkServer::GetSearchResult(int32_t index)
{
    if (index < 0 || index >= resultCount_)
        return nullptr;
    QX_ListNode* node = results_.head;
    int32_t at = 0;
    if (index > resultCount_ / 2 && cachedNode_ != nullptr && cachedIndex_ >= 0) {
        node = cachedNode_;
        at = cachedIndex_;
    }
    while (node != nullptr && at < index) {
        node = node->next;
        ++at;
    }
    while (node != nullptr && at > index) {
        node = node->prev;
        --at;
    }
    if (node == nullptr)
        return nullptr;
    cachedNode_ = node;
    cachedIndex_ = index;
    return static_cast<GAME_SearchResultNode*>(node);
}

void GAME_CNetworkServer::AddSearchResults(int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        GAME_SearchResultNode* node = NewSearchResult();
        if (node == nullptr)
            return;
        results_.AddTail(node);
        ++resultCount_;
    }
}

void GAME_CNetworkServer::ClearSearchResults()
{
    results_.DeleteAll();
    resultCount_ = 0;
    cachedNode_ = nullptr;
    cachedIndex_ = -1;
}

int32_t GAME_CNetworkServer::RequestOwnId()
{
    stepWord_ = 0;
    return GetOwnIdChecked(ownId_);
}

int32_t GAME_CNetworkServer::RequestCreate()
{
    stepWord_ = 0;
    const int32_t r = CreateLobby(hostInfo_);
    if (r == 0)
        GetNetworkControl().SetErrorWord(1);
    return r;
}

int32_t GAME_CNetworkServer::RequestSearch()
{
    stepWord_ = 0;
    return StartSearch(searchInfo_);
}

int32_t GAME_CNetworkServer::RequestJoin()
{
    stepWord_ = 0;
    const int32_t r = JoinSearchResult(joinInfo_);
    if (r == 0)
        GetNetworkControl().SetErrorWord(1);
    return r;
}

int32_t GAME_CNetworkServer::RequestInvitation()
{
    stepWord_ = 0;
    const int32_t r = CheckInvitation();
    if (r == 0)
        GetNetworkControl().SetErrorWord(1);
    return r;
}

int32_t GAME_CNetworkServer::RequestLeave()
{
    stepWord_ = 0;
    const int32_t r = LeaveJoinedLobby(&joinInfo_);
    if (r == 0)
        GetNetworkControl().SetErrorWord(3);
    return r;
}

int32_t GAME_CNetworkServer::PollOwnId()
{
    const int32_t r = GetOwnId(ownId_);
    if (r == 107)
        stepWord_ = 9;
    return r;
}

int32_t GAME_CNetworkServer::PollRecordB()
{
    const int32_t r = ReservedE(recordB_);
    if (r == 180)
        stepWord_ = 8;
    return r;
}

int32_t GAME_CNetworkServer::StartRoomUpdate(int32_t which)
{
    if (which != 0)
        return kNetIdle;
    if (roomUpdate_[0] != kNetBusy)
        roomUpdate_[0] = kNetBusy;
    return kNetDone;
}

int32_t GAME_CNetworkServer::PollRoomUpdate(int32_t which)
{
    if (which < 0 || which >= kRoomUpdates)
        return kNetIdle;
    const int32_t answer = roomUpdate_[which];
    if (answer == kNetDone || answer >= kNetFailed)
        roomUpdate_[which] = kNetIdle;
    return answer;
}

void GAME_CNetworkServer::SetMemberAddresses(MemberSlot slots[4], const MemberParam params[4],
                                             const MemberParamHost hosts[4])
{
    (void)hosts;
    if (!IsJoinedGuest())
        return;
    for (int32_t i = 0; i < 4; ++i) {
        plat::bytes::Put64(slots[i].link.address, params[i].userId);
        plat::bytes::Put32(slots[i].link.address + 8, 0);
    }
}
