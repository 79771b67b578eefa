/*
 * Sums per-record values and hands out range-checked pointers into fixed member and cabinet
 * arrays. The base class adds up records through the virtual GetTotal and GetRecordCount, while
 * the dummy answers from its own m_records. -1 is the failure mark and passes upward from GetValue
 * through GetTotal to GetGrandTotal.
 */
#include "QXLib/Online/CNetworkLobbyData.h"

int32_t CNetworkLobbyData::GetGrandTotal()
{
    int32_t sum = 0;
    for (int32_t i = 0; i < GetRecordCount(); ++i) {
        const int32_t total = GetTotal(-1, i);
        // A record without a total is not skipped: it makes the whole sum -1.
        if (total < 0)
            return -1;
        sum += total;
    }
    return sum;
}

LobbyMemberRecord* CNetworkLobbyData::GetMember(int32_t k)
{
    return k >= 0 && k < kMembers ? &m_members[k] : nullptr;
}

LobbyCabinetRecord* CNetworkLobbyData::GetCabinet(int32_t c)
{
    return c >= 0 && c < kCabinets ? &m_cabinets[c] : nullptr;
}

int32_t CNetworkLobbyData::FindOwnMember() const
{
    for (int32_t k = 0; k < kMembers; ++k)
        if (m_members[k].present && m_members[k].own)
            return k;
    return -1;
}

LobbyMemberRecord* CNetworkLobbyData::GetSeatedMember(int32_t cabinet, int32_t side)
{
    const LobbyCabinetRecord* c = GetCabinet(cabinet);
    if (c == nullptr || side < 0 || side > 1)
        return nullptr;
    // An empty seat holds -1, which GetMember turns into null, so the seat needs no check of its
    // own.
    LobbyMemberRecord* m = GetMember(c->seat[side]);
    return m && m->present ? m : nullptr;
}

void CNetworkLobbyData::ClearMembers()
{
    for (LobbyMemberRecord& m : m_members)
        m = LobbyMemberRecord{};
    for (LobbyCabinetRecord& c : m_cabinets)
        c = LobbyCabinetRecord{};
    m_own = LobbyOwnState{};
}

CDummyNetworkLobbyData* CDummyNetworkLobbyData::GetInstance()
{
    static CDummyNetworkLobbyData instance;
    return &instance;
}

int32_t CDummyNetworkLobbyData::GetTotal(int32_t group, int32_t index)
{
    int32_t sum = 0;
    for (int32_t item = 0; item < kItemCount; ++item) {
        const int32_t v = GetValue(group, index, item);
        if (v < 0)
            return -1;
        sum += v;
    }
    return sum;
}

int32_t CDummyNetworkLobbyData::GetValue(int32_t, int32_t index, int32_t item)
{
    // Every group reads the same records (a group above 4 counts as 0).
    if (index < 0 || index >= kRecordCount)
        index = 0;
    // A bad item is not replaced as a bad index is: index 12 reads record 0, but item 10 answers
    // -1.
    if (item < 0 || item >= kItemCount)
        return -1;
    const Record& r = m_records[index];
    return r.used ? r.items[item] : -1;
}
