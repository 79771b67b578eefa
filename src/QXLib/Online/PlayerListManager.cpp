/*
 * Keeps five lists of 100 fixed slots directly in attached save record memory, so a change is
 * stored as soon as Write returns. Read decodes a slot into an Entry, callers alter that copy, and
 * Write encodes it back. Adding or deleting ends in Sort, which brings entries into display order,
 * so slot indexes do not stay fixed. Cursor movement and the current-user calls work on the view
 * of the selected tab. AttachAreas must come before the lists can hold anything; until then reads
 * give default entries and writes do nothing.
 */
#include "QXLib/Online/PlayerListManager.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "QXLib/Online/OnlineNeighbours.h"
#include "platform/ByteReader.h"

namespace {

// The codes stand in tab order. There are six for five tabs, so the last is reached only through
// TabCode(5).
constexpr const char* kCodes[] = {"GPL", "BPL", "RML", "PML", "LML", "IVL"};
// Of the stamp's high word only the low 26 bits are kept.
constexpr uint64_t kStampMask = 0x03FFFFFFFFFFFFFFull;

uint64_t LocalStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // The tm structure counts years from 1900 and months from 0, while MakeStamp takes the
    // calendar year and months from 1.
    return PlayerListManager::MakeStamp(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

PlayerListManager::StampClock g_clock = nullptr;

using plat::bytes::Put32;
using plat::bytes::Put64;
using plat::bytes::U32;
using plat::bytes::U64;

} // namespace

// Months and days go in counted from 1, so December and day 31 carry into the next larger unit: 31
// March has the same value as day 0 of April. StampDay, StampMonth and StampYear undo that carry.
// A later date and time gives a larger stamp, which Sort relies on for its newest-first order.
uint64_t PlayerListManager::MakeStamp(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                      int32_t second)
{
    const uint64_t stamp =
        ((((uint64_t(year) * 12 + uint64_t(month)) * 31 + uint64_t(day)) * 24 + uint64_t(hour)) * 60 +
         uint64_t(minute)) * 60 + uint64_t(second);
    return stamp & kStampMask;
}

int32_t PlayerListManager::StampMinute(uint64_t stamp) { return int32_t((stamp / 60) % 60); }
int32_t PlayerListManager::StampHour(uint64_t stamp) { return int32_t((stamp / 3600) % 24); }

int32_t PlayerListManager::StampDay(uint64_t stamp)
{
    const int32_t day = int32_t((stamp / 86400) % 31);
    return day == 0 ? 31 : day;
}

// For 31 December 2023 the month total is 2023 * 12 + 12 = 24288, and day 31 carries it to 24289.
// That leaves month remainder 1 and day remainder 0, so the answer is 12. On other days of
// December the month remainder is 0.
int32_t PlayerListManager::StampMonth(uint64_t stamp)
{
    const uint64_t days = stamp / 86400;
    const int32_t m = int32_t((days / 31) % 12);
    if (days % 31 == 0) // day 31
        return m == 1 ? 12 : m == 0 ? 11 : m - 1;
    return m == 0 ? 12 : m;
}

// December carries one year too many. On most of its days m is 0, but on day 31 m is 1, which the
// second test catches: 24289 / 12 gives 2024, taken back to 2023. The tests exclude each other, so
// at most one year comes off.
int32_t PlayerListManager::StampYear(uint64_t stamp)
{
    const uint64_t days = stamp / 86400;
    const int32_t m = int32_t((days / 31) % 12);
    int32_t year = int32_t(days / 31 / 12);
    if (m == 0)
        year -= 1;
    if (m == 1 && days % 31 == 0)
        year -= 1;
    return year;
}

void PlayerListManager::SetStampClock(StampClock clock) { g_clock = clock; }

PlayerListManager& PlayerListManager::GetInstance()
{
    static PlayerListManager manager;
    return manager;
}

// Null means either a tab outside 0 to 4 or an area not attached; Read, Write, Sort and CountOf
// test for it before going on.
uint8_t* PlayerListManager::AreaOf(int32_t tab) const
{
    switch (tab) {
    case 0:
        return areas_.favourites;
    case 1:
        return areas_.blocked;
    case 2:
    case 3:
    case 4:
        return areas_.met[tab - 2];
    default:
        return nullptr;
    }
}

size_t PlayerListManager::SizeOf(int32_t tab)
{
    return tab == 0 ? kFavouriteSize : tab == 1 ? kBlockedSize : kMetSize;
}

// A slot that cannot be reached comes back as a default Entry, which counts as not held on any
// tab. The public entry readers lean on this for their tab and index checks. Fields that a tab
// does not store keep their defaults.
PlayerListManager::Entry PlayerListManager::Read(int32_t tab, int32_t index) const
{
    Entry e;
    const uint8_t* area = AreaOf(tab);
    if (area == nullptr || index < 0 || index >= kEntries)
        return e;
    const uint8_t* p = area + size_t(index) * SizeOf(tab);
    e.user.low = U32(p);
    e.user.high = U32(p + 4);
    if (tab == 0) {
        for (int i = 0; i < 3; ++i)
            e.values[i] = int32_t(U32(p + 8 + 4 * i));
        e.mark = int32_t(U32(p + 20));
        e.used = int32_t(U32(p + 24));
        // The spare word lies after mark and used. Carrying it through Read and Write keeps it
        // with its entry when Sort moves slots.
        e.values[3] = int32_t(U32(p + 28));
    } else if (tab == 1) {
        e.stamp = U64(p + 8);
        e.flag = int32_t(U32(p + 16));
    } else {
        e.stamp = U64(p + 8);
        for (int i = 0; i < 4; ++i)
            e.values[i] = int32_t(U32(p + 16 + 4 * i));
    }
    return e;
}

void PlayerListManager::Write(int32_t tab, int32_t index, const Entry& e)
{
    uint8_t* area = AreaOf(tab);
    if (area == nullptr || index < 0 || index >= kEntries)
        return;
    uint8_t* p = area + size_t(index) * SizeOf(tab);
    Put32(p, e.user.low);
    Put32(p + 4, e.user.high);
    if (tab == 0) {
        for (int i = 0; i < 3; ++i)
            Put32(p + 8 + 4 * i, uint32_t(e.values[i]));
        Put32(p + 20, uint32_t(e.mark));
        Put32(p + 24, uint32_t(e.used));
        Put32(p + 28, uint32_t(e.values[3]));
    } else if (tab == 1) {
        Put64(p + 8, e.stamp);
        Put32(p + 16, uint32_t(e.flag));
        Put32(p + 20, 0);
    } else {
        Put64(p + 8, e.stamp);
        for (int i = 0; i < 4; ++i)
            Put32(p + 16 + 4 * i, uint32_t(e.values[i]));
    }
}

bool PlayerListManager::Held(int32_t tab, const Entry& e) const { return tab == 0 ? e.used != 0 : e.stamp != 0; }

void PlayerListManager::ResetView(View& v)
{
    v.cursor = 0;
    v.top = 0;
    v.bottom = kWindowRows;
    v.row = 0;
}

// HasAreas looks at the favourites pointer alone; Read and Write cope with another area being
// null. The views and the other state are reset even when no areas are attached.
void PlayerListManager::BindLists()
{
    for (int32_t tab = 0; tab < kTabs && HasAreas(); ++tab) {
        for (int32_t i = 0; i < kEntries; ++i) {
            Entry e = Read(tab, i);
            if (tab == 0) {
                e.values[0] = e.values[1] = e.values[2] = -1;
                e.mark = 0;
                e.used = 0;
            } else if (tab == 1) {
                e.stamp = 0;
                e.flag = 0;
            } else {
                e = Entry();
            }
            Write(tab, i, e);
        }
    }
    ResetViews();
    tab_ = 0;
    callerValue_ = 0;
    deletePending_ = false;
}

void PlayerListManager::ResetViews()
{
    for (View& v : views_)
        ResetView(v);
}

// Moves whole entries over all 100 slots, so marks and flags travel with their user, and equal
// keys keep their order. A deleted favourite has first value -1 and sinks below values of 0 or
// more: 5, -1, 7 becomes 7, 5, -1. Views are untouched, so a cursor keeps its index, not its user.
void PlayerListManager::Sort(int32_t tab)
{
    if (AreaOf(tab) == nullptr)
        return;
    std::vector<Entry> entries;
    for (int32_t i = 0; i < kEntries; ++i)
        entries.push_back(Read(tab, i));
    if (tab == 0) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.values[0] > b.values[0]; });
    } else {
        // Newest first; empty stamps (0) sort last on their own.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.stamp > b.stamp; });
    }
    for (int32_t i = 0; i < kEntries; ++i)
        Write(tab, i, entries[size_t(i)]);
}

void PlayerListManager::SortAll()
{
    for (int32_t tab = 0; tab < kTabs; ++tab)
        Sort(tab);
}

// A user already held, or a list with all slots used, leaves everything unchanged. Otherwise the
// first unused slot is taken over, including any user left there by a delete.
void PlayerListManager::AddFavourite(const QX_UserID& user, int32_t first, int32_t second, int32_t third)
{
    if (!HasAreas() || IsFavourite(user))
        return;
    for (int32_t i = 0; i < kEntries; ++i) {
        Entry e = Read(0, i);
        if (e.used != 0)
            continue;
        e.user = user;
        e.used = 1;
        e.values[0] = first;
        e.values[1] = second;
        e.values[2] = third;
        e.mark = 0;
        Write(0, i, e);
        Sort(0);
        return;
    }
}

void PlayerListManager::FavouriteCurrent()
{
    if (tab_ >= 2)
        AddFavouriteZero(GetCurrentUser());
}

// Blocking a held user again keeps the first stamp, and a full list ignores the request.
void PlayerListManager::AddBlocked(const QX_UserID& user)
{
    if (areas_.blocked == nullptr || IsBlocked(user))
        return;
    for (int32_t i = 0; i < kEntries; ++i) {
        Entry e = Read(1, i);
        if (e.stamp != 0)
            continue;
        e.user = user;
        e.stamp = g_clock ? g_clock() : LocalStamp();
        if (e.stamp == 0)
            e.stamp = 1; // 0 marks an empty slot
        e.flag = 1;
        Write(1, i, e);
        Sort(1);
        return;
    }
}

void PlayerListManager::BlockCurrent()
{
    if (tab_ >= 2)
        AddBlocked(GetCurrentUser());
}

bool PlayerListManager::IsBlocked(const QX_UserID& user) const
{
    if (areas_.blocked == nullptr)
        return false;
    for (int32_t i = 0; i < kEntries; ++i) {
        const Entry e = Read(1, i);
        if (e.stamp != 0 && e.user.IsEqual(user))
            return true;
    }
    return false;
}

bool PlayerListManager::IsFavourite(const QX_UserID& user) const
{
    if (areas_.favourites == nullptr)
        return false;
    for (int32_t i = 0; i < kEntries; ++i) {
        const Entry e = Read(0, i);
        if (e.used != 0 && e.user.IsEqual(user))
            return true;
    }
    return false;
}

int32_t PlayerListManager::CountOf(int32_t tab) const
{
    if (AreaOf(tab) == nullptr)
        return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < kEntries; ++i)
        if (Held(tab, Read(tab, i)))
            ++n;
    return n;
}

bool PlayerListManager::HasEntries() const { return (tab_ == 0 || tab_ == 1) && CountEntries() > 0; }

// Other numbers are ignored, because tab_ indexes views_ without a further check and must stay
// within 0 to 4.
void PlayerListManager::SetTab(int32_t tab)
{
    if (tab >= 0 && tab < kTabs)
        tab_ = tab;
}

const char* PlayerListManager::TabCode(int32_t tab) { return tab >= 0 && tab < 6 ? kCodes[tab] : ""; }
const char* PlayerListManager::GetTabCode() const { return TabCode(tab_); }

QX_UserID PlayerListManager::GetCurrentUser() const { return Read(tab_, views_[tab_].cursor).user; }

const PlayerListManager::View* PlayerListManager::GetMetList(int32_t tab) const
{
    return tab >= 2 && tab <= 4 ? &views_[tab] : nullptr;
}

// With cursor and row both 10, a step down makes them 11; the window then scrolls to top 1, bottom
// 11, and row returns to 10. Stepping past the last held entry, or moving in an empty list, goes
// back to the start.
void PlayerListManager::CursorDown()
{
    View& v = views_[tab_];
    const int32_t n = CountEntries();
    ++v.cursor;
    ++v.row;
    if (v.row > kWindowRows) {
        ++v.top;
        ++v.bottom;
        v.row = kWindowRows;
    }
    if (v.cursor >= n)
        ResetView(v);
}

void PlayerListManager::CursorUp()
{
    View& v = views_[tab_];
    const int32_t n = CountEntries();
    if (n <= 0) {
        ResetView(v);
        return;
    }
    --v.cursor;
    --v.row;
    if (v.row < 0) {
        --v.top;
        --v.bottom;
        v.row = 0;
    }
    // Wrapping replaces all four fields, so the negative values from the step above do not
    // survive. With 20 entries the cursor becomes 19, top 9, bottom 19 and row 10.
    if (v.cursor < 0) {
        v.cursor = n - 1;
        v.top = std::max(n - 11, 0);
        v.bottom = n - 1;
        v.row = tab_ <= 1 ? std::min(n - 1, kWindowRows) : kWindowRows;
    }
}

// The cursor may end at -1, so the caller has to reset the view in that case.
void PlayerListManager::StepUpWithoutWrap(View& v)
{
    --v.cursor;
    --v.row;
    if (v.row < 0) {
        --v.top;
        --v.bottom;
        v.row = 0;
    }
}

// Clears the mark of a marked entry; an unmarked one gets the lowest free number from 1 to 3.
void PlayerListManager::ToggleMark()
{
    if (tab_ != 0 || CountEntries() < 1)
        return;
    const int32_t at = views_[0].cursor;
    Entry entry = Read(0, at);
    if (entry.mark != 0) {
        entry.mark = 0;
        Write(0, at, entry);
        return;
    }
    bool taken[4] = {false, false, false, false};
    for (int32_t i = 0; i < kEntries; ++i) {
        const int32_t m = Read(0, i).mark;
        if (m >= 1 && m <= 3)
            taken[m] = true;
    }
    for (int32_t m = 1; m <= 3; ++m) {
        if (!taken[m]) {
            entry.mark = m;
            Write(0, at, entry);
            return;
        }
    }
    // All three taken: the oldest mark goes, the others move down, this entry gets 3.
    for (int32_t i = 0; i < kEntries; ++i) {
        Entry e = Read(0, i);
        if (e.mark >= 1 && e.mark <= 3) {
            // Marks 1, 2 and 3 become 0, 1 and 2, which frees 3.
            e.mark -= 1;
            Write(0, i, e);
        }
    }
    entry = Read(0, at);
    entry.mark = 3;
    Write(0, at, entry);
}

void PlayerListManager::AskDelete(const char* textId)
{
    GetMessageWindow().Open(textId);
    deletePending_ = true;
}

int32_t PlayerListManager::StepDelete()
{
    if (!deletePending_)
        return 0;
    IMessageWindow& window = GetMessageWindow();
    const int32_t answer = window.GetAnswer();
    // Any answer but 1 or 2 keeps the delete pending for the next call. Answer 2 only closes the
    // window.
    if (answer != 1 && answer != 2)
        return 1;
    if (answer == 1 && window.GetTextId() == kDeleteTextId && (tab_ == 0 || tab_ == 1)) {
        View& v = views_[tab_];
        Entry e = Read(tab_, v.cursor);
        if (tab_ == 0) {
            e.used = 0;
            e.values[0] = e.values[1] = e.values[2] = -1;
            e.mark = 0;
        } else {
            e.stamp = 0;
            e.flag = 0;
        }
        Write(tab_, v.cursor, e);
        Sort(tab_);
        // Sort has moved the following entries up one slot. Deleting at cursor 3 therefore leaves
        // the cursor at 2, on the entry before the deleted one; deleting at 0 gives -1 and resets
        // the view.
        StepUpWithoutWrap(v);
        if (CountEntries() == 0 || v.cursor < 0)
            ResetView(v);
    }
    window.Close();
    deletePending_ = false;
    return 1;
}

QX_UserID PlayerListManager::EntryUser(int32_t tab, int32_t index) const { return Read(tab, index).user; }

int32_t PlayerListManager::FavouriteValue(int32_t index, int32_t which) const
{
    // Index 3 is refused because it is the spare word, not a favourite's value.
    return which >= 0 && which < 3 ? Read(0, index).values[which] : 0;
}

int32_t PlayerListManager::FavouriteMark(int32_t index) const { return Read(0, index).mark; }
bool PlayerListManager::IsFavouriteUsed(int32_t index) const { return Read(0, index).used != 0; }
int32_t PlayerListManager::BlockedFlag(int32_t index) const { return Read(1, index).flag; }
bool PlayerListManager::HasStamp(int32_t tab, int32_t index) const { return tab >= 1 && Read(tab, index).stamp != 0; }
uint64_t PlayerListManager::EntryStamp(int32_t tab, int32_t index) const { return tab >= 1 ? Read(tab, index).stamp : 0; }

int32_t PlayerListManager::MetWord(int32_t tab, int32_t index, int32_t word) const
{
    return tab >= 2 && word >= 0 && word < 4 ? Read(tab, index).values[word] : 0;
}
