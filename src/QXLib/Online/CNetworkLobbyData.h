#pragma once
// Per-lobby value records that the online screens query. The only implementation is the
// dummy, which answers with unused records and fixed values. The queries without a name
// answer constants and are named by their place in the interface.
//
// Beside them, the members of the older lobby: 64 member records and 64 cabinet records
// (the lobby uses the first 16 cabinets). Once online they are what the peers announce, so
// every field is outside input: the lobby checks each before it indexes anything with it.
// The offline data starts with every record empty; what the lobby publishes of its own
// player is kept as the own state.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

// One member of the older lobby as the lobby data holds it.
struct LobbyMemberRecord {
    static constexpr uint32_t kFlagAsleep = 0x1;
    static constexpr uint32_t kFlagSeated = 0x100;
    static constexpr uint32_t kFlagPlaying = 0x200;
    static constexpr uint32_t kFlagInMatch = 0x400;
    static constexpr int32_t kChatUnits = 32;

    int32_t present = 0;
    int32_t own = 0;          // the local player
    int32_t memberKey = 0;
    QX_UserID user;
    uint32_t flags = 0;       // the bits above; the top 8 bits carry the member's emote code
    int32_t x = 0, y = 0;     // position in lobby pixels
    int32_t cabinet = 0;      // where the member sits (with the seated flag)
    int32_t side = 0;         // 0 left, 1 right
    int32_t result = 0;       // 0 draw, 1 won, 2 lost, 3 battle
    int32_t look = 0;         // character x 100 + colour variant
    uint8_t accessoryA = 0, accessoryB = 0;   // 0 none
    int32_t iconId = 0;
    int32_t winCount = 0;
    int32_t rank = 0;         // rank letter index: 0 "def", 1..7 "A".."G"
    int32_t tier = -1;        // tier value, -1 none
    // The member's latest chat message (a preset-phrase reference "^t:NNN" or free text, at
    // most 32 units, ended by a NUL when shorter) and a counter raised with every new one.
    char16_t chat[kChatUnits] = {};
    uint32_t chatSerial = 0;

    uint8_t Emote() const { return uint8_t(flags >> 24); }
};

// One arcade cabinet: the member record seated on each side (-1 none) and its state.
struct LobbyCabinetRecord {
    enum State : int32_t { kIdle = 0, kBattle = 1, kResult = 2 };
    int32_t seat[2] = {-1, -1};
    int32_t state = kIdle;
};

// What the lobby publishes of its own player every frame.
struct LobbyOwnState {
    uint32_t first = 0;       // the emote code in the top 8 bits
    float x = 0.0f, y = 0.0f;
    uint8_t lobbyByte = 0;    // the network session's lobby byte
};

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
    // Publishes the own player's state to the lobby.
    virtual void PublishOwnState(const LobbyOwnState& state) = 0;
    virtual bool Query29() = 0;
    virtual void Operation30() = 0;
    virtual void Operation31() = 0;

    // Sum of GetTotal(-1, i) over all records: 0 without records, -1 when any is negative.
    int32_t GetGrandTotal();

    // ---- The older lobby's members --------------------------------------------------------
    static constexpr int32_t kMembers = 64;
    static constexpr int32_t kCabinets = 64;
    // Member record k / cabinet record c; null outside 0..63.
    LobbyMemberRecord* GetMember(int32_t k);
    LobbyCabinetRecord* GetCabinet(int32_t c);
    // The first present record marked as the local player, or -1.
    int32_t FindOwnMember() const;
    // The member seated on that side of the cabinet: null when the cabinet or side is out
    // of range, the seat is empty or names no record.
    LobbyMemberRecord* GetSeatedMember(int32_t cabinet, int32_t side);
    // The own state last published.
    const LobbyOwnState& GetOwnState() const { return m_own; }
    // Every member and cabinet record and the own state back to empty (tests; leaving).
    void ClearMembers();

protected:
    LobbyMemberRecord m_members[kMembers];
    LobbyCabinetRecord m_cabinets[kCabinets];
    LobbyOwnState m_own;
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
    void PublishOwnState(const LobbyOwnState& state) override { m_own = state; }
    bool Query29() override { return true; }
    void Operation30() override {}
    void Operation31() override {}

private:
    struct Record {
        int32_t used = 0;
        int32_t items[kItemCount] = {};
    };
    Record m_records[kRecordCount];
};
