/*
 * Runs the null online services, the networker base, the dummy lobby data, the icon table and the
 * smart pointer through Google Test with no network behind them. The null transfers and the title
 * storage have no clock: polling them is what moves them forward, so the tests measure time by
 * counting calls. Most of the objects come from GetInstance and outlive a test, so a test starts
 * its own transfer or clears the records before it relies on their state. The smart pointer test
 * instead swaps in an assert hook that writes to a shared record, and puts the old hook back at
 * the end.
 */
#include <climits>

#include "QXLib/Online/CNetworkLobbyData.h"
#include "QXLib/Online/PlayerIconTable.h"
#include "QXLib/Online/QX_CFriendList.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "QXLib/Online/QX_CReplayTransfer.h"
#include "QXLib/Online/QX_CStorage.h"
#include "QXLib/Online/QX_SmartPointer.h"
#include "QXLib/System/QX_Report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NullReplayTransfer, DownloadTakesSixHundredFramesAndEndsWithSuccess)
{
    QX_CReplayDownloaderNULL* d = QX_CReplayDownloaderNULL::GetInstance();
    EXPECT_EQ(d, QX_CReplayDownloaderNULL::GetInstance());
    EXPECT_EQ(d->Start(nullptr), 0);
    float progress = -1.0f;
    // Call 1 reports 1/600 and call 599 reports 599/600, both still busy. ASSERT stops at the
    // first wrong call, which the message names, instead of printing hundreds of failures.
    for (int call = 1; call < 600; ++call) {
        ASSERT_TRUE(d->IsBusy(&progress)) << call;
        ASSERT_FLOAT_EQ(progress, float(call) / 600.0f);
    }
    EXPECT_FALSE(d->IsBusy(&progress)) << "ends on the 600th call";
    EXPECT_FLOAT_EQ(progress, 1.0f);
    // Polling past the end neither restarts the transfer nor turns its result into an error.
    EXPECT_FALSE(d->IsBusy(&progress));
    EXPECT_EQ(d->GetResult(&progress), 0);
    // A new Start after the end counts from the beginning again, so the result goes back from 0 to
    // -100, the answer while the transfer still runs.
    d->Start(nullptr);
    EXPECT_EQ(d->GetResult(&progress), -100) << "a result query counts a frame too";
    int32_t info = 0;
    d->GetReplayInfo(&info);
    EXPECT_EQ(info, 123456);
}

TEST(NullReplayTransfer, UploadBehavesLikeTheDownload)
{
    QX_CReplayUploaderNULL* u = QX_CReplayUploaderNULL::GetInstance();
    EXPECT_EQ(u->Start(nullptr, 0, nullptr), 0);
    int busy = 0;
    // Only calls that answer true are counted, so a transfer ending on call 600 gives 599. The
    // limit of 1000 keeps a transfer that never ends from hanging the test, and the null argument
    // shows that progress is optional.
    while (u->IsBusy(nullptr) && busy < 1000)
        ++busy;
    EXPECT_EQ(busy, 599);
    EXPECT_EQ(u->GetResult(nullptr), 0);
}

TEST(NullTitleStorage, ReadEndsOnTheHundredAndEightiethFrameWithNothingDelivered)
{
    QX_CTitleManagedStorageNULL* s = QX_CTitleManagedStorageNULL::GetInstance();
    // 77 is a marker: it is still there after the read has succeeded, which shows that Read
    // reports no size through this pointer.
    uint32_t size = 77;
    EXPECT_EQ(s->Read(nullptr, nullptr, 0, &size), 0);
    int busy = 0;
    while (s->IsBusy() && busy < 1000)
        ++busy;
    // Same counting as for the transfers: the 180th call is the first to answer false.
    EXPECT_EQ(busy, 179);
    EXPECT_EQ(s->GetResult(nullptr), 0);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_EQ(size, 77u);
    s->Read(nullptr, nullptr, 0, &size);
    EXPECT_EQ(s->GetResult(nullptr), -100);
}

TEST(NullFriendList, IsAlwaysReady)
{
    QX_CFriendListNULL* f = QX_CFriendListNULL::GetInstance();
    f->Refresh();
    EXPECT_EQ(f->IsReady(), 1);
    EXPECT_EQ(f->ReservedB(5), 0);
}

// Supplies do-nothing overrides so that a QX_CNetworker can be created. Functions it does not
// override, such as ReservedF and GetMatchingState, run the base code, and those are what the test
// checks.
class MinimalNetworker final : public QX_CNetworker {
public:
    int32_t Initialize(const void*) override { return 0; }
    int32_t Finalize() override { return 0; }
    int32_t SendQueued() override { return 0; }
    int32_t Update() override { return 0; }
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    int32_t ReservedC() override { return 0; }
    int32_t ReservedD() override { return 0; }
    int32_t CheckUserProfile(int32_t) override { return 0; }
    int32_t CheckSignIn(int32_t) override { return 0; }
    int32_t IsPermitted(int32_t) override { return 1; }
    const char16_t* GetNameText(const QX_UserID&) override { return u""; }
    int32_t ReservedG(int32_t) override { return 0; }
    bool IsOverlayActive() override { return false; }
};

TEST(Networker, BaseDefaultsAndAnEmptyHistory)
{
    MinimalNetworker n;
    EXPECT_EQ(n.ReservedF(), 0);
    EXPECT_EQ(n.ReservedH(3), 0);
    EXPECT_EQ(n.ReservedI(), -1);
    EXPECT_EQ(n.ReservedL(), 1);
    EXPECT_EQ(n.GetMatchingState(0), 0);
    n.SetMatchingState(0, 5);
    EXPECT_EQ(n.GetMatchingState(0), 0) << "the base keeps no matching state";
    EXPECT_EQ(n.ReservedQ(1, 2, 3, 4, 5, 6, 7, 8), 0);
    EXPECT_EQ(n.GetHistoryCount(), 0u);
    EXPECT_EQ(n.GetHistorySerial(), 0u);
    // Entries can be read while the count is 0: the first slot and the last of the thirty both
    // read as zeros.
    EXPECT_EQ(n.GetHistoryEntry(29).isNew, 0u);
    EXPECT_EQ(n.GetHistoryEntry(0).sender.ToU64(), 0u);
}

TEST(DummyLobbyData, NoRecordIsUsed)
{
    CDummyNetworkLobbyData* d = CDummyNetworkLobbyData::GetInstance();
    EXPECT_EQ(d->GetRecordCount(), 12);
    EXPECT_EQ(d->GetItemCount(), 10);
    EXPECT_EQ(d->GetStatus(), 100);
    // With no record in use the answer is -1 for valid and invalid positions alike: an index past
    // the 12 records, a negative index and item 10 of 10.
    EXPECT_EQ(d->GetValue(0, 12, 0), -1) << "index 12 reads record 0";
    EXPECT_EQ(d->GetValue(7, -3, 0), -1);
    EXPECT_EQ(d->GetValue(0, 0, 10), -1);
    EXPECT_EQ(d->GetTotal(0, 0), -1);
    EXPECT_EQ(d->GetGrandTotal(), -1);
    EXPECT_FALSE(d->Query03());
    EXPECT_EQ(d->Query04(), 0);
    EXPECT_TRUE(d->Query29());
}

TEST(DummyLobbyData, MemberAndCabinetRecordsAreCheckedByIndex)
{
    CDummyNetworkLobbyData* d = CDummyNetworkLobbyData::GetInstance();
    // The instance is shared with the other tests, so members left by one of them have to go
    // before absence can be checked.
    d->ClearMembers();
    EXPECT_EQ(d->GetMember(-1), nullptr);
    EXPECT_EQ(d->GetMember(64), nullptr);
    EXPECT_EQ(d->GetCabinet(64), nullptr);
    EXPECT_EQ(d->FindOwnMember(), -1);
    // A seat naming no record, a side out of range and an absent member all read as empty.
    d->GetCabinet(3)->seat[0] = 70;
    // A seat holds the index of a member record. The same value 5 gives null here and resolves to
    // GetMember(5) once that record is marked present.
    d->GetCabinet(3)->seat[1] = 5;
    EXPECT_EQ(d->GetSeatedMember(3, 0), nullptr);
    EXPECT_EQ(d->GetSeatedMember(3, 1), nullptr) << "record 5 is not present";
    d->GetMember(5)->present = 1;
    EXPECT_EQ(d->GetSeatedMember(3, 1), d->GetMember(5));
    EXPECT_EQ(d->GetSeatedMember(3, 2), nullptr);
    EXPECT_EQ(d->GetSeatedMember(99, 0), nullptr);
    d->GetMember(9)->own = 1;
    EXPECT_EQ(d->FindOwnMember(), -1) << "an absent own record is not the own member";
    d->GetMember(9)->present = 1;
    EXPECT_EQ(d->FindOwnMember(), 9);
    // The emote is the top byte of the flags: 0x87000100 gives 0x87, and the lower bits do not
    // disturb it.
    d->GetMember(9)->flags = 0x87000100u;
    EXPECT_EQ(d->GetMember(9)->Emote(), 0x87);
    d->PublishOwnState({0x05000000u, 12.5f, 30.0f, 3});
    EXPECT_EQ(d->GetOwnState().first, 0x05000000u);
    EXPECT_EQ(d->GetOwnState().lobbyByte, 3);
    // Clearing also wipes the state published above, so x falls from 12.5 back to 0.
    d->ClearMembers();
    EXPECT_EQ(d->FindOwnMember(), -1);
    EXPECT_EQ(d->GetOwnState().x, 0.0f);
}

TEST(PlayerIconTable, SheetAndCellByRange)
{
    // The hundreds give the sheet and the rest the cell: 152 is sheet 1, cell 52. The pairs 53/54,
    // 152/153, 426/427 and 1043/1044 sit on the edges of valid ranges. An invalid id yields sheet
    // 0 and cell 0, the same as the valid id 0, so only IsPlayerIcon tells them apart.
    const struct {
        int32_t id, sheet, cell;
        bool icon;
    } cases[] = {{0, 0, 0, true},      {53, 0, 53, true},   {54, 0, 0, false},   {100, 1, 0, true},
                 {152, 1, 52, true},   {153, 0, 0, false},  {426, 4, 26, true},  {427, 0, 0, false},
                 {604, 6, 4, true},    {803, 8, 3, true},   {952, 9, 52, true},  {1000, 10, 0, true},
                 {1043, 10, 43, true}, {1044, 0, 0, false}, {-1, 0, 0, false},   {INT32_MIN, 0, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPlayerIconSheet(c.id), c.sheet) << c.id;
        EXPECT_EQ(GetPlayerIconCell(c.id), c.cell) << c.id;
        EXPECT_EQ(PlayerIconTable::GetInstance().IsPlayerIcon(c.id), c.icon) << c.id;
    }
}

struct AssertSeen {
    std::string expression;
    std::string file;
    int line = 0;
    int count = 0;
};
// Global because the hook is a plain function and has no object to write to.
AssertSeen g_seen;

int RecordAssert(int result, const char* expression, const char*, int line, const char* file, unsigned char*,
                 const char*)
{
    // A non-zero result stands for a condition that held, so only failures are recorded.
    if (result)
        return 0;
    g_seen.expression = expression;
    g_seen.file = file;
    g_seen.line = line;
    ++g_seen.count;
    return 0;
}

TEST(SmartPointer, ResettingToTheHeldObjectOrReadingAnEmptyOneIsReported)
{
    const QX_AssertHook old = QX_SetAssertHook(&RecordAssert);
    g_seen = AssertSeen{};
    {
        // The inner scope destroys the pointer while the recording hook is still installed.
        QX_SmartPointer<int> p(new int(5));
        // Resetting to the held object must report and then leave it alone; deleting it would
        // leave the pointer dangling.
        p.Reset(p.Get());
        EXPECT_EQ(g_seen.count, 1);
        EXPECT_EQ(g_seen.expression, "p == 0 || p != ptr");
        EXPECT_EQ(g_seen.file, "QXLib/Common/cmn_smartpointer");
        EXPECT_EQ(g_seen.line, 98);
        ASSERT_NE(p.Get(), nullptr);
        EXPECT_EQ(*p.Get(), 5) << "the held object survives";
        p.Reset(new int(6));
        EXPECT_EQ(*p.Get(), 6);
        p.Reset();
        EXPECT_EQ(p.operator->(), nullptr);
        // Still only one more report: neither Reset to a new object nor Reset to nothing raised
        // one, just the access through the empty pointer.
        EXPECT_EQ(g_seen.count, 2);
        EXPECT_EQ(g_seen.expression, "ptr != 0");
        EXPECT_EQ(g_seen.line, 110);
    }
    QX_SetAssertHook(old);
}

} // namespace
