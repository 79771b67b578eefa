/*
 * Keeps one player's card as a raw byte array that is read and written in place at fixed offsets,
 * together with a small heap record of the transfer that fills it. StartTransfer records a
 * request, and repeated Step calls start the read, poll it, check the bytes and end in the
 * downloaded or failed state. An own card takes another path: MarkOwn resets the slot, then
 * CreateOwnCard writes name, time and save words and seals them. The recording setters write into
 * the history record picked by the history count, so CountHistory has to follow them. Edits after
 * a seal leave the checksum stale until Seal runs again.
 */
#include "QXLib/Online/ProfileCardSlot.h"

#include <algorithm>
#include <cstring>

#include "QXLib/Online/NetMemberBlock.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "platform/ByteReader.h"

using plat::bytes::I32;
using plat::bytes::Put16;
using plat::bytes::Put32;
using plat::bytes::Put64;
using plat::bytes::U16;
using plat::bytes::U32;

namespace {

// Stands in while no services are installed, so callers use the returned reference without a null
// check.
IProfileCardServices g_inertCardServices;
IProfileCardServices* g_cardServices = nullptr;

// Rows are match categories and columns are results 0 to 3. The table only seeds m_Points, which
// each slot holds as its own changeable copy.
constexpr int32_t kPointTable[ProfileCardSlot::kPointRows][4] = {
    {2, 1, -1, -2}, {2, 1, -1, -2}, {2, 1, -1, -2}, {2, 1, -1, -2}, {4, 2, -2, -4},
};
// The summary's point totals by game type (all events, Run, Redorore, Basket, Didaz).
constexpr size_t kPointsAt = ProfileCardSlot::kSummaryAt + 12;

// Reads a text of `units` UTF-16 units at `p`, terminated within the field.
void ReadUnits(const uint8_t* p, char16_t* out, int32_t units)
{
    for (int32_t i = 0; i < units; ++i)
        out[i] = char16_t(U16(p + 2 * size_t(i)));
    // The last unit is overwritten whatever the card held, so the result is terminated even if the
    // field is full. It needs units to be at least 1.
    out[units - 1] = 0;
}

// Fills the whole field: after the first zero only zeros follow, and the text is not read past its
// terminator. With 4 units, "ab" gives a, b, 0, 0 and "abcdef" gives a, b, c, 0.
void WriteUnits(uint8_t* p, const char16_t* text, int32_t units)
{
    bool ended = false;
    for (int32_t i = 0; i < units; ++i) {
        const char16_t c = ended || i == units - 1 ? char16_t(0) : text[i];
        ended = ended || c == 0;
        Put16(p + 2 * size_t(i), uint16_t(c));
    }
}

} // namespace

IProfileCardServices& GetProfileCardServices() { return g_cardServices ? *g_cardServices : g_inertCardServices; }
void SetProfileCardServices(IProfileCardServices* services) { g_cardServices = services; }

int32_t PointsToLevel(int32_t points)
{
    // Each bound belongs to the higher level: 119 gives 0, 120 gives 1 and 1200 gives 4.
    const uint32_t p = uint32_t(points);
    if (p < 120)
        return 0;
    if (p < 360)
        return 1;
    if (p < 720)
        return 2;
    if (p < 1200)
        return 3;
    return 4;
}

uint32_t GetQuickMatchModeBits(int32_t gameType)
{
    switch (gameType) {
    case 14:
        return 0x20;
    case 15:
        return 0x40;
    case 16:
        return 0x30;
    case 17:
        return 0x50;
    default:
        return 0x10;
    }
}

ProfileCardSlot::ProfileCardSlot() : m_Transfer(std::make_unique<Transfer>())
{
    std::memcpy(m_Points, kPointTable, sizeof m_Points);
    Reset();
}

ProfileCardSlot::~ProfileCardSlot() = default;

ProfileCardSlot& ProfileCardSlot::operator=(ProfileCardSlot&& other) noexcept
{
    if (this != &other) {
        std::memcpy(m_Points, other.m_Points, sizeof m_Points);
        std::memcpy(m_Card, other.m_Card, sizeof m_Card);
        // The order indexes the entries of this very card, so it has to travel with the bytes.
        std::memcpy(m_SumOrder, other.m_SumOrder, sizeof m_SumOrder);
        // Swapping leaves both slots with a transfer record, which the other methods dereference
        // unchecked. The record also keeps its heap address, which Step hands to the services as
        // the key of the read.
        m_Transfer.swap(other.m_Transfer);
    }
    return *this;
}

void ProfileCardSlot::Reset()
{
    ClearCard();
    *m_Transfer = Transfer();
}

void ProfileCardSlot::ClearCard()
{
    std::memset(m_Card, 0, sizeof m_Card);
    Put32(m_Card + kValueAt, uint32_t(kClearedValue));
    // Turns a record whose first two words are both zero into an empty one by putting 0x7FFF in
    // the second word, so it differs from a record that is merely zeroed.
    auto markEmpty = [](uint8_t* record) {
        if (U16(record) == 0 && U16(record + 2) == 0)
            Put16(record + 2, 0x7FFF);
    };
    for (int32_t i = 0; i < kEntries; ++i)
        markEmpty(m_Card + kEntryAt + kEntrySize * size_t(i));
    markEmpty(m_Card + kSummaryAt);
    Put32(m_Card + kVersionAt, kVersion);
    Put32(m_Card + kWord24At, 0);
    Put16(m_Card + kWord21194At, 0xFFFF);
    for (int32_t i = 0; i < kSortedEntries; ++i)
        m_SumOrder[i] = uint8_t(i);
}

int32_t ProfileCardSlot::GetStatus() const
{
    switch (m_Transfer->state) {
    case kDownloaded:
    case kOwnCreated:
        return 0;
    case kFailed:
        return 100;
    // Idle lands here as well as requested and transferring, so -100 alone does not prove that a
    // read is under way.
    default:
        return -100;
    }
}

bool ProfileCardSlot::IsCardFor(uint64_t user)
{
    // Only finished downloads are judged. An own, idle or still running slot answers false and is
    // left untouched.
    if (m_Transfer->state != kDownloaded && m_Transfer->state != kFailed)
        return false;
    if (m_Transfer->owner != user) {
        Reset();
        return false;
    }
    // A failed read for the same user also answers false but keeps its state, so IsMissing can
    // still be asked.
    return m_Transfer->state == kDownloaded;
}

int32_t ProfileCardSlot::Step()
{
    IProfileCardServices& services = GetProfileCardServices();
    Transfer& t = *m_Transfer;
    if (t.state == kRequested) {
        // A refused start leaves the state at requested, so the next call tries again. A
        // successful one falls through and is polled in the same call.
        if (services.StartRead(&t, t.owner, t.mode, m_Card, kCardSize, &t.received) != 0)
            return -100;
        t.state = kTransferring;
    }
    if (t.state != kTransferring)
        return -1;
    const int32_t read = services.PollRead(&t);
    if (read == -100)
        return -100;
    // Delivery alone is not enough: the byte count must be the full card size before the checksum
    // over that size means anything.
    if (read == 0 && t.received == kCardSize && CheckLoadedCard()) {
        // The text is another player's: kept only as the word filter shows it.
        char16_t text[kTextUnits] = {};
        char16_t filtered[kTextUnits] = {};
        ReadUnits(m_Card + kTextAt, text, kTextUnits);
        services.FilterText(t.owner, text, filtered, kTextUnits);
        filtered[kTextUnits - 1] = 0;
        WriteUnits(m_Card + kTextAt, filtered, kTextUnits);
        t.state = kDownloaded;
    } else {
        // Clears just the card, not the transfer, so the owner and the missing flag stay available
        // to IsCardFor and IsMissing.
        ClearCard();
        t.state = kFailed;
        t.missing = read == kReadMissing;
    }
    return 0;
}

int32_t ProfileCardSlot::StartTransfer(uint64_t user, int32_t mode)
{
    // Any running transfer is advanced first, and only -1 (idle, finished or own card) lets the
    // new request replace the slot. On 0 the new user has not been recorded, so the caller must
    // call again.
    const int32_t step = Step();
    if (step != -1)
        return step;
    Reset();
    m_Transfer->owner = user;
    m_Transfer->mode = mode;
    m_Transfer->state = kRequested;
    return -100;
}

int32_t ProfileCardSlot::MarkOwn()
{
    Reset();
    m_Transfer->state = kOwnCreated;
    return 1;
}

bool ProfileCardSlot::CheckLoadedCard()
{
    // Must come first, since the steps below rewrite card bytes that the checksum covers.
    if (!IsValidCheckSum16(m_Card, kCardSize))
        return false;
    const uint32_t version = U32(m_Card + kVersionAt);
    if (version != kVersion && version != kPreviousVersion)
        return false;
    // A card of the previous version has its value replaced by 30, which then still goes through
    // the clamp below.
    if (version == kPreviousVersion)
        Put32(m_Card + kValueAt, uint32_t(kClearedValue));
    Put32(m_Card + kVersionAt, kVersion);
    // The entries by the sum of their three keys, largest first; equal sums keep their
    // order.
    uint32_t sums[kSortedEntries];
    for (int32_t e = 0; e < kSortedEntries; ++e) {
        const uint8_t* r = m_Card + kEntryAt + kEntrySize * size_t(e);
        // The addition is unsigned and wraps at 32 bits, so huge keys can produce a small sum.
        sums[e] = U32(r + 12) + U32(r + 20) + U32(r + 28);
    }
    for (int32_t i = 0; i < kSortedEntries; ++i)
        m_SumOrder[i] = uint8_t(i);
    // Bubble sort on indices, leaving the entries in place; each pass carries the largest
    // remaining sum to position i. The strict comparison keeps ties in order: sums 5, 9, 9 give
    // the order 1, 2, 0.
    for (int32_t i = 0; i < kSortedEntries - 1; ++i)
        for (int32_t j = kSortedEntries - 2; j >= i; --j)
            if (sums[m_SumOrder[j]] < sums[m_SumOrder[j + 1]])
                std::swap(m_SumOrder[j], m_SumOrder[j + 1]);
    IProfileCardServices& services = GetProfileCardServices();
    int32_t value = I32(m_Card + kValueAt);
    value = std::min(value, services.GetValueMax());
    value = std::max(value, services.GetValueMin());
    Put32(m_Card + kValueAt, uint32_t(value));
    const uint32_t flags = U32(m_Card + kFlagsAt);
    // Bit 0 is rebuilt from the clamped value, so a flag that disagreed with the downloaded value
    // does not survive. The other bits are kept.
    Put32(m_Card + kFlagsAt, value < 0 ? flags | 1 : flags & ~1u);
    return true;
}

// Writes only its own fields and does not clear the rest, so the slot should be reset beforehand,
// as MarkOwn does. It leaves the transfer state alone.
void ProfileCardSlot::CreateOwnCard()
{
    IProfileCardServices& services = GetProfileCardServices();
    // The card carries the saved player name; only a save without one gets the default.
    char16_t name[kNameUnits] = {};
    services.GetPlayerName(name);
    if (name[0] == 0) {
        services.MakeDefaultPlayerName();
        services.GetPlayerName(name);
    }
    name[kNameUnits - 1] = 0;
    WriteUnits(m_Card + kNameAt, name, kNameUnits);
    Put32(m_Card + kVersionAt, kVersion);
    Put64(m_Card + kCreatedAt, services.Now());
    uint32_t words[2] = {};
    services.GetSaveWords(words);
    Put32(m_Card + kSaveWordsAt, words[0]);
    Put32(m_Card + kSaveWordsAt + 4, words[1]);
    // Comes last because the checksum covers every field written above.
    Seal();
}

void ProfileCardSlot::Seal() { SetCheckSum16(m_Card, kCardSize); }

uint32_t ProfileCardSlot::GetVersion() const { return U32(m_Card + kVersionAt); }
int32_t ProfileCardSlot::GetValue() const { return I32(m_Card + kValueAt); }
uint16_t ProfileCardSlot::GetRoomValue() const { return U16(m_Card + kRoomValueAt); }
int32_t ProfileCardSlot::GetHistoryCount() const { return I32(m_Card + kHistoryCountAt); }

int32_t ProfileCardSlot::GetPoints(int32_t gameType) const
{
    // These types 1 to 4 are total columns, not the quick-match types 14 to 17. Type 3 reads
    // offset 21648 + 12 = 21660.
    const int32_t column = gameType >= 1 && gameType <= 4 ? gameType : 0;
    return I32(m_Card + kPointsAt + 4 * size_t(column));
}

uint32_t ProfileCardSlot::GetEntryKeyC(int32_t i) const
{
    return i >= 0 && i < kEntries ? U32(m_Card + kEntryAt + kEntrySize * size_t(i) + 28) : 0;
}
int32_t ProfileCardSlot::GetEntryValueD(int32_t i) const
{
    return i >= 0 && i < kEntries ? I32(m_Card + kEntryAt + kEntrySize * size_t(i) + 36) : 0;
}
int32_t ProfileCardSlot::GetEntryValueE(int32_t i) const
{
    return i >= 0 && i < kEntries ? I32(m_Card + kEntryAt + kEntrySize * size_t(i) + 44) : 0;
}
uint8_t ProfileCardSlot::GetByte(int32_t i) const { return m_Card[kBytesAt + (i == 0 ? 0 : 1)]; }
uint32_t ProfileCardSlot::GetWord() const { return U32(m_Card + kWordAt); }
// An index out of range answers 0, which is also a valid entry number.
int32_t ProfileCardSlot::GetSumOrder(int32_t i) const { return i >= 0 && i < kSortedEntries ? m_SumOrder[i] : 0; }

void ProfileCardSlot::GetName(char16_t (&out)[kNameUnits]) const { ReadUnits(m_Card + kNameAt, out, kNameUnits); }

// ---- Match recording -----------------------------------------------------------------------

bool ProfileCardSlot::IsRecordableSide(int32_t side) const
{
    if (m_Members == nullptr)
        return false;
    const MemberSlot* me = m_Members->PtrMyselfSlot();
    if (me == nullptr || me->host.Side() != side)
        return false;
    const int32_t kind = m_Members->header.MatchKind();
    // Kinds 2 to 5 record without asking the game state; kinds 0 and 1 count only during an online
    // battle.
    if (kind >= 2 && kind <= 5)
        return true;
    return (kind == 0 || kind == 1) && GetProfileCardServices().IsOnlineBattle();
}

uint8_t* ProfileCardSlot::History()
{
    // The count is another player's number on a downloaded card: the ring index stays in it.
    const uint32_t index = uint32_t(GetHistoryCount()) % uint32_t(kHistory);
    // Count 203 selects record 3 at 8252 + 384 = 8636. A count of -1 becomes 4294967295 and
    // selects record 95, where a signed remainder would point before the array.
    return m_Card + kHistoryAt + kHistorySize * index;
}

void ProfileCardSlot::SetHistoryByte(int32_t side, int32_t i, uint8_t v)
{
    if (IsRecordableSide(side) && i >= 0 && i < 2)
        History()[8 + i] = v;
}

void ProfileCardSlot::SetHistoryWord(int32_t side, int32_t i, uint16_t v)
{
    if (IsRecordableSide(side) && i >= 0 && i < 3)
        Put16(History() + 10 + 2 * size_t(i), v);
}

void ProfileCardSlot::SetHistoryTime(int32_t side, uint32_t a, uint32_t b)
{
    if (!IsRecordableSide(side))
        return;
    Put32(History() + 16, a);
    Put32(History() + 20, b);
}

void ProfileCardSlot::SetHistoryUser(int32_t side, uint32_t a, uint32_t b)
{
    if (!IsRecordableSide(side))
        return;
    Put32(History() + 24, a);
    Put32(History() + 28, b);
}

void ProfileCardSlot::SetHistoryName(int32_t side, const char16_t* name)
{
    if (!IsRecordableSide(side))
        return;
    // The name keeps its UTF-16 units (a byte copy would stop inside the first character
    // whose low or high byte is zero).
    uint8_t* field = History() + 32;
    // Clearing first removes the rest of a longer name from an earlier round of the ring. A null
    // name leaves the field empty, and a 16-unit name fills it without a terminator.
    std::memset(field, 0, 2 * kHistoryNameUnits);
    for (int32_t i = 0; name != nullptr && i < kHistoryNameUnits && name[i] != 0; ++i)
        Put16(field + 2 * size_t(i), uint16_t(name[i]));
}

int32_t ProfileCardSlot::SetHistoryBlock(int32_t side, const uint8_t block[64])
{
    if (!IsRecordableSide(side))
        return 0;
    std::memcpy(History() + 64, block, 64);
    return GetHistoryCount() / kHistory;
}

// Moves the ring on to the next record, so it must run after the setters of a match; a setter
// called later would write into the following record.
void ProfileCardSlot::CountHistory(int32_t side)
{
    if (IsRecordableSide(side))
        Put32(m_Card + kHistoryCountAt, uint32_t(GetHistoryCount() + 1));
}

void ProfileCardSlot::AddResultPoints(int32_t result)
{
    if (result < 0 || result > 3)
        return;
    const int32_t type = GetProfileCardServices().GetQuickMatchGameType();
    // Defaults to all events. Row and column are separate numberings: Basket is row 1 of the
    // points but column 3 of the totals.
    int32_t row = 4;
    int32_t column = 0;
    switch (type) {
    case 14:
        row = 0, column = 1; // Run
        break;
    case 15:
        row = 1, column = 3; // Basket
        break;
    case 16:
        row = 2, column = 2; // Redorore
        break;
    default:
        if (GetQuickMatchModeBits(type) == 0x50)
            row = 3, column = 4; // Didaz
        break;
    }
    uint8_t* total = m_Card + kPointsAt + 4 * size_t(column);
    // For type 15 and result 0 with the seeded table, this adds 2 to the total at 21660. An
    // all-events result 3 subtracts 4.
    Put32(total, uint32_t(I32(total) + m_Points[row][result]));
}
