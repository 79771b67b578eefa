#pragma once
// Per-lobby value records that the online screens query. The only implementation is the
// dummy, which answers with unused records and fixed values. The queries without a name
// answer constants and are named by their place in the interface.
#include <cstdint>

class CNetworkLobbyData {
public:
    static constexpr int32_t kRecordCount = 12;
    static constexpr int32_t kItemCount = 10;

    CNetworkLobbyData() = default;
    virtual ~CNetworkLobbyData() = default;
    CNetworkLobbyData(const CNetworkLobbyData&) = delete;
    CNetworkLobbyData& operator=(const CNetworkLobbyData&) = delete;

    // Sum of the record's items 0 to 9; -1 when any of them is negative.
    virtual int32_t GetTotal(int32_t group, int32_t index) = 0;
    // The item value of the record (an index outside 0 to 11 reads record 0); -1 when the
    // record is not used or the item is outside 0 to 9.
    virtual int32_t GetValue(int32_t group, int32_t index, int32_t item) = 0;
    virtual bool Query03() = 0;
    virtual int32_t Query04() = 0;
    virtual bool Query05() = 0;
    virtual int32_t GetRecordCount() = 0;
    virtual int32_t GetItemCount() = 0;
    virtual bool Query08() = 0;
    virtual int32_t Query09() = 0;
    virtual int32_t GetStatus() = 0;
    virtual bool Query11() = 0;
    virtual bool Query12() = 0;
    virtual bool Query13() = 0;
    virtual bool Query14() = 0;
    virtual int32_t Query15() = 0;
    virtual bool Query16() = 0;
    virtual bool Query17() = 0;
    virtual bool Query18() = 0;
    virtual bool Query19() = 0;
    virtual int32_t Query20() = 0;
    virtual bool Query21() = 0;
    virtual int32_t Query22() = 0;
    virtual bool Query23() = 0;
    virtual bool Query24() = 0;
    virtual bool Query25() = 0;
    virtual int32_t Query26() = 0;
    virtual int32_t Query27() = 0;
    virtual void Operation28() = 0;
    virtual bool Query29() = 0;
    virtual void Operation30() = 0;
    virtual void Operation31() = 0;

    // Sum of GetTotal(-1, i) over all records: 0 without records, -1 when any is negative.
    int32_t GetGrandTotal();
};

class CDummyNetworkLobbyData final : public CNetworkLobbyData {
public:
    static CDummyNetworkLobbyData* GetInstance();

    int32_t GetTotal(int32_t group, int32_t index) override;
    int32_t GetValue(int32_t group, int32_t index, int32_t item) override;
    int32_t GetRecordCount() override { return kRecordCount; }
    int32_t GetItemCount() override { return kItemCount; }
    int32_t GetStatus() override { return 100; }
    bool Query03() override { return false; }
    int32_t Query04() override { return 0; }
    bool Query05() override { return false; }
    bool Query08() override { return false; }
    int32_t Query09() override { return 0; }
    bool Query11() override { return false; }
    bool Query12() override { return false; }
    bool Query13() override { return false; }
    bool Query14() override { return false; }
    int32_t Query15() override { return 0; }
    bool Query16() override { return false; }
    bool Query17() override { return false; }
    bool Query18() override { return false; }
    bool Query19() override { return false; }
    int32_t Query20() override { return 0; }
    bool Query21() override { return false; }
    int32_t Query22() override { return 0; }
    bool Query23() override { return false; }
    bool Query24() override { return false; }
    bool Query25() override { return false; }
    int32_t Query26() override { return 0; }
    int32_t Query27() override { return 0; }
    void Operation28() override {}
    bool Query29() override { return true; }
    void Operation30() override {}
    void Operation31() override {}

private:
    struct Record {
        int32_t used = 0;
        int32_t items[kItemCount] = {};
    };
    Record m_records[kRecordCount];
    // A second table nothing reads; kept zeroed.
    uint32_t m_flags = 0;
    uint8_t m_tableA[64][104] = {};
    uint8_t m_tableB[64][32] = {};
};
