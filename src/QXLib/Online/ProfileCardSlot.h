#pragma once
// A player's profile card as the session keeps it: the fixed 26,624-byte record every
// player keeps in the online storage (name, counters, per-entry statistics, the last 100
// online opponents, the point totals of online matches), the transfer that downloads one
// into a slot, the checks a downloaded card passes, and the own card's creation and match
// recording.
//
// Card layout (offsets in bytes, little-endian, every byte not named zero):
//   0 checksum (u16, SetCheckSum16 over the whole card); 4 random word of the seal;
//   8 version (0x10001, 0x10000 the previous one); 12 creation time (u64 seconds since
//   1970); 20 flags (bit 0: the value at 28 is negative); 24 a word; 28 a signed value
//   (30 after a clear); 44 history count; 48 online, 52 quick, 56 room matches played;
//   60 128 entry records of 64 (u16 at 0, u16 at 2, keys A B C at 12 20 28, values D E at
//   36 44); 8252 100 history records of 128 (below); 21128 player name (32 UTF-16 units);
//   21192 the owner's room value (u16); 21194 a u16; 21196 two words of the save record;
//   21210 a text of 63 UTF-16 units; 21636 the summary record (its five signed words from
//   12 are the point totals: all events, Run, Redorore, Basket, Didaz); 21700 two bytes;
//   21704 a word.
// History record: byte row at 8 (byte 0: 0 quick match, 1 room match); u16 row at 10
//   (word 0: the opponent's room value); two words at 16 (the time); the opponent's id at
//   24; its name at 32 (16 UTF-16 units); its 64-byte name block at 64.
//
// A downloaded card is another player's data: its fields are read within their widths
// (the history count modulo 100, texts terminated within their fields).
#include <cstddef>
#include <cstdint>
#include <memory>

struct NetMemberBlock;

// What a card slot needs of the game: the online storage's read of a card, the word
// filter, the bounds of the card's value, the save record's player name and words, the
// clock and the online flow's state. The game installs its own (SetProfileCardServices);
// until then a card read never starts and the rest is empty.
class IProfileCardServices {
public:
    virtual ~IProfileCardServices() = default;
    // Starts reading `owner`'s card of `size` bytes into `card`; 0 when started, else
    // non-zero (busy, or nothing to read from). `key` names the read for PollRead.
    virtual int32_t StartRead(const void* key, uint64_t owner, int32_t mode, uint8_t* card, uint32_t size,
                              uint32_t* received)
    {
        (void)key, (void)owner, (void)mode, (void)card, (void)size, (void)received;
        return 1;
    }
    // -100 while the read of `key` runs; 0 when it delivered; 100 when it failed, 101
    // (kReadMissing) when the storage holds no card of the owner at all.
    virtual int32_t PollRead(const void* key)
    {
        (void)key;
        return 100;
    }
    // Another player's text as the platform's word filter shows it; empty without one.
    virtual void FilterText(uint64_t owner, const char16_t* in, char16_t* out, uint32_t units)
    {
        (void)owner, (void)in;
        if (units != 0)
            out[0] = 0;
    }
    // The bounds a card's value is clamped to (the online environment file's).
    virtual int32_t GetValueMax() { return 0; }
    virtual int32_t GetValueMin() { return 0; }
    // The save record's player name (32 units); a default one made and saved when the saved
    // name is empty.
    virtual void GetPlayerName(char16_t (&out)[32]) { out[0] = 0; }
    virtual void MakeDefaultPlayerName() {}
    // The two words of the save record the own card carries.
    virtual void GetSaveWords(uint32_t (&out)[2]) { out[0] = out[1] = 0; }
    // Seconds since 1970-01-01 UTC.
    virtual uint64_t Now() { return 0; }
    // An online match is being played (the game state's online battle).
    virtual bool IsOnlineBattle() { return false; }
    // The online flow's quick-match game type (14 Run, 15 Basket, 16 Redorore, 17 Didaz,
    // anything else all events).
    virtual int32_t GetQuickMatchGameType() { return 0; }
};
IProfileCardServices& GetProfileCardServices();
// nullptr restores the inert services. The caller keeps ownership.
void SetProfileCardServices(IProfileCardServices* services);

// The level of a points total: 0 below 120, 1 below 360, 2 below 720, 3 below 1200, else 4
// (compared unsigned, so a negative total is the top level).
int32_t PointsToLevel(int32_t points);
// The session header's sub-kind bits of a quick match's game type: 14 -> 0x20, 15 -> 0x40,
// 16 -> 0x30, 17 -> 0x50, any other (all events) 0x10.
uint32_t GetQuickMatchModeBits(int32_t gameType);

class ProfileCardSlot {
public:
    static constexpr uint32_t kCardSize = 26624;
    static constexpr uint32_t kVersion = 0x10001;
    static constexpr uint32_t kPreviousVersion = 0x10000;
    static constexpr int32_t kEntries = 128;
    static constexpr int32_t kSortedEntries = 40;
    static constexpr int32_t kHistory = 100;
    static constexpr int32_t kNameUnits = 32;
    static constexpr int32_t kTextUnits = 64;
    static constexpr int32_t kHistoryNameUnits = 16;
    static constexpr int32_t kClearedValue = 30;
    // Card offsets.
    static constexpr size_t kVersionAt = 8;
    static constexpr size_t kCreatedAt = 12;
    static constexpr size_t kFlagsAt = 20;
    static constexpr size_t kWord24At = 24;
    static constexpr size_t kValueAt = 28;
    static constexpr size_t kHistoryCountAt = 44;
    static constexpr size_t kPlayedAt = 48;
    static constexpr size_t kEntryAt = 60;
    static constexpr size_t kEntrySize = 64;
    static constexpr size_t kHistoryAt = 8252;
    static constexpr size_t kHistorySize = 128;
    static constexpr size_t kNameAt = 21128;
    static constexpr size_t kRoomValueAt = 21192;
    static constexpr size_t kWord21194At = 21194;
    static constexpr size_t kSaveWordsAt = 21196;
    static constexpr size_t kTextAt = 21210;
    static constexpr size_t kSummaryAt = 21636;
    static constexpr size_t kBytesAt = 21700;
    static constexpr size_t kWordAt = 21704;

    // Transfer states.
    enum State : int32_t {
        kIdle = 0,
        kRequested = 1,
        kTransferring = 2,
        kDownloaded = 3,
        kOwnCreated = 4,
        kFailed = 6,
    };
    // The points of one match by result (0-3): rows 0-3 one-event quick matches, row 4
    // all-events quick matches.
    static constexpr int32_t kPointRows = 5;

    struct Transfer {
        uint64_t owner = 0;
        int32_t state = kIdle;
        uint32_t received = 0;
        uint32_t words[4] = {};
        int32_t mode = 0; // 1 member cards, 0 the own card
        bool missing = false; // failed: the storage holds no card of the owner
    };
    static constexpr int32_t kReadMissing = 101;

    ProfileCardSlot();
    ~ProfileCardSlot();
    ProfileCardSlot(const ProfileCardSlot&) = delete;
    ProfileCardSlot& operator=(const ProfileCardSlot&) = delete;
    // Takes the other's card and transfer (the other gets this one's); the members the
    // recording checks stay this slot's own.
    ProfileCardSlot& operator=(ProfileCardSlot&& other) noexcept;

    // The card cleared and the transfer record zeroed.
    void Reset();
    // The card zeroed with its "none" values (value 30, version 0x10001, the entry and
    // summary words 0x7FFF, the word at 21194 0xFFFF) and the sum order reset.
    void ClearCard();
    // 0 downloaded or created, 100 failed, -100 otherwise.
    int32_t GetStatus() const;
    // Holds `user`'s downloaded card; a finished slot of another user is reset (false).
    bool IsCardFor(uint64_t user);
    bool IsBusy() const { return m_Transfer->state != kIdle && m_Transfer->state != kDownloaded; }
    // The last read failed because the owner has no card (never published one).
    bool IsMissing() const { return m_Transfer->state == kFailed && m_Transfer->missing; }
    bool IsRequested() const { return m_Transfer->state == kRequested; }
    // One transfer step: -1 nothing to do, -100 waiting, 0 a step finished.
    int32_t Step();
    // -100 started or busy, 0 when a running transfer finished now (the new one starts on a
    // later call).
    int32_t StartTransfer(uint64_t user, int32_t mode);
    // The own card, made here: the slot reset and marked created (1).
    int32_t MarkOwn();
    // The own card from the save record: its player name (a default made and saved when
    // the save holds none), the version, the creation time, the save words; sealed.
    void CreateOwnCard();
    void Seal();
    // The checks of a freshly read card: the checksum, a known version (the previous one
    // migrated), the sum order, the value within its bounds. True when it passes.
    bool CheckLoadedCard();

    // Accessors.
    int32_t GetState() const { return m_Transfer->state; }
    uint64_t GetOwner() const { return m_Transfer->owner; }
    const Transfer& GetTransfer() const { return *m_Transfer; }
    uint8_t* Card() { return m_Card; }
    const uint8_t* Card() const { return m_Card; }
    uint32_t GetVersion() const;
    int32_t GetValue() const;
    uint16_t GetRoomValue() const;
    int32_t GetHistoryCount() const;
    // The summary's point total of a game type: 1 Run, 2 Redorore, 3 Basket, 4 Didaz,
    // any other all events.
    int32_t GetPoints(int32_t gameType) const;
    int32_t GetLevel(int32_t gameType) const { return PointsToLevel(GetPoints(gameType)); }
    uint32_t GetEntryKeyC(int32_t i) const;
    int32_t GetEntryValueD(int32_t i) const;
    int32_t GetEntryValueE(int32_t i) const;
    uint8_t GetByte(int32_t i) const;
    uint32_t GetWord() const;
    int32_t GetSumOrder(int32_t i) const;
    // The player name (terminated within its 32 units).
    void GetName(char16_t (&out)[kNameUnits]) const;

    // Match recording on the history record the count points at, each only for a
    // recordable side (the own side of a match of this session).
    bool IsRecordableSide(int32_t side) const;
    void SetHistoryByte(int32_t side, int32_t i, uint8_t v);
    void SetHistoryWord(int32_t side, int32_t i, uint16_t v);
    void SetHistoryTime(int32_t side, uint32_t a, uint32_t b);
    void SetHistoryUser(int32_t side, uint32_t a, uint32_t b);
    // The opponent's name as UTF-16 units, at most 16 within the field, zero-padded.
    void SetHistoryName(int32_t side, const char16_t* name);
    // The 64-byte name block; answers history count / 100 (0 when not recordable).
    int32_t SetHistoryBlock(int32_t side, const uint8_t block[64]);
    void CountHistory(int32_t side);
    // The points of a quick match's result (0-3) added to the total of its game type.
    void AddResultPoints(int32_t result);

    // The members the recording checks the side against (the session's block).
    void SetMembers(const NetMemberBlock* members) { m_Members = members; }

    int32_t m_Points[kPointRows][4];

private:
    uint8_t* History();

    uint8_t m_Card[kCardSize];
    uint8_t m_SumOrder[kSortedEntries];
    std::unique_ptr<Transfer> m_Transfer;
    const NetMemberBlock* m_Members = nullptr;
};
