#pragma once
// The player lists: favourites, blocked users and three lists of users met online, kept in
// the save record, with a cursor and a ten-row window per list for the list screens, date
// stamps, favourite marks and a confirmed delete.
//
// The entries live in the save record's five list areas (the save record attaches them);
// they are read and written field by field, little-endian:
//   favourite (32 bytes): user (low, high words), three values (-1 when empty; the list is
//     ordered by the first), mark (0 none, 1 to 3), used flag, a spare word;
//   blocked (24 bytes): user, date stamp (64-bit, 0 = empty slot), flag, 4 bytes unused;
//   met (32 bytes): user, date stamp, four words.
// A deleted favourite or blocked entry keeps its user, but only held entries (used, or with
// a stamp) count when a user is looked for, so a deleted player can be added again.
#include <cstddef>
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

class PlayerListManager {
public:
    static constexpr int32_t kTabs = 5;
    static constexpr int32_t kEntries = 100;
    static constexpr int32_t kWindowRows = 10; // the window spans rows 0 to 10
    static constexpr size_t kFavouriteSize = 32;
    static constexpr size_t kBlockedSize = 24;
    static constexpr size_t kMetSize = 32;
    static constexpr const char* kDeleteTextId = "NM_PlayerListDeleteMsg";

    // Where the five lists live: favourites (100 x 32 bytes), blocked (100 x 24), and the
    // three met lists (100 x 32 each).
    struct Areas {
        uint8_t* favourites = nullptr;
        uint8_t* blocked = nullptr;
        uint8_t* met[3] = {nullptr, nullptr, nullptr};
    };

    struct View {
        int32_t cursor = 0;
        int32_t top = 0;
        int32_t bottom = kWindowRows;
        int32_t row = 0;
        QX_UserID user;
    };

    // Seconds in a calendar of 12 months of 31 days, from the local time.
    static uint64_t MakeStamp(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
    static int32_t StampMinute(uint64_t stamp);
    static int32_t StampHour(uint64_t stamp);
    static int32_t StampDay(uint64_t stamp);
    static int32_t StampMonth(uint64_t stamp);
    static int32_t StampYear(uint64_t stamp);
    // The clock of the stamps (tests install their own); nullptr restores the local time.
    using StampClock = uint64_t (*)();
    static void SetStampClock(StampClock clock);

    static PlayerListManager& GetInstance();

    // The save record hands over its list areas (and takes them back with empty areas).
    void AttachAreas(const Areas& areas) { areas_ = areas; }
    bool HasAreas() const { return areas_.favourites != nullptr; }

    // For a new save record: clears the lists (favourites: values -1, mark 0, used 0;
    // blocked: stamp and flag 0; met lists: whole entries 0; users kept where kept), resets
    // the views, tab 0, caller value 0, no delete pending.
    void BindLists();
    void ResetViews();

    void AddFavourite(const QX_UserID& user, int32_t first, int32_t second, int32_t third);
    void AddFavouriteZero(const QX_UserID& user) { AddFavourite(user, 0, 0, 0); }
    void FavouriteCurrent();
    void AddBlocked(const QX_UserID& user);
    void BlockCurrent();
    bool IsBlocked(const QX_UserID& user) const;
    bool IsFavourite(const QX_UserID& user) const;

    int32_t CountEntries() const { return CountOf(tab_); }
    int32_t CountOf(int32_t tab) const;
    bool HasEntries() const;
    void NextTab() { tab_ = (tab_ + 1) % kTabs; }
    void PreviousTab() { tab_ = (tab_ + kTabs - 1) % kTabs; }
    int32_t GetTab() const { return tab_; }
    void SetTab(int32_t tab);
    const char* GetTabCode() const;
    static const char* TabCode(int32_t tab);
    QX_UserID GetCurrentUser() const;
    // The view of tab 2, 3 or 4; null for other numbers.
    const View* GetMetList(int32_t tab) const;
    const View& GetView(int32_t tab) const { return views_[tab >= 0 && tab < kTabs ? tab : 0]; }
    void CursorDown();
    void CursorUp();
    void ToggleMark();
    void SortAll();
    void AskDelete(const char* textId);
    // Each frame while a delete is pending: 0 when none is pending, else 1.
    int32_t StepDelete();
    bool IsDeletePending() const { return deletePending_; }

    void SetCallerValue(int32_t value) { callerValue_ = value; }
    int32_t GetCallerValue() const { return callerValue_; }

    // Entry readers, by list tab and index (0 / false outside).
    QX_UserID EntryUser(int32_t tab, int32_t index) const;
    int32_t FavouriteValue(int32_t index, int32_t which) const; // which 0, 1 or 2
    int32_t FavouriteMark(int32_t index) const;
    bool IsFavouriteUsed(int32_t index) const;
    bool IsMarked(int32_t index) const { return FavouriteMark(index) != 0; }
    int32_t BlockedFlag(int32_t index) const;
    bool HasStamp(int32_t tab, int32_t index) const;
    uint64_t EntryStamp(int32_t tab, int32_t index) const;
    int32_t MetWord(int32_t tab, int32_t index, int32_t word) const; // word 0 to 3

private:
    struct Entry {
        QX_UserID user;
        uint64_t stamp = 0;   // blocked and met
        int32_t values[4] = {}; // favourite: three values and the spare word; met: four words
        int32_t mark = 0;
        int32_t used = 0;
        int32_t flag = 0;
    };

    uint8_t* AreaOf(int32_t tab) const;
    static size_t SizeOf(int32_t tab);
    Entry Read(int32_t tab, int32_t index) const;
    void Write(int32_t tab, int32_t index, const Entry& e);
    bool Held(int32_t tab, const Entry& e) const;
    void Sort(int32_t tab);
    static void ResetView(View& v);
    void StepUpWithoutWrap(View& v);

    Areas areas_;
    View views_[kTabs];
    int32_t tab_ = 0;
    int32_t callerValue_ = 0;
    bool deletePending_ = false;
};
