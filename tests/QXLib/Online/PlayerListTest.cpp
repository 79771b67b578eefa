// The player lists in their save-record areas, and the networker's message history.
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/PlayerListManager.h"
#include "QXLib/Online/QX_CNetworker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The high half is the same for every user and n fills the low half, so User(1) is
// 0x0110000100000001.
QX_UserID User(uint32_t n) { return QX_UserID::FromU64((uint64_t(0x01100001) << 32) | n); }

// Stands in for the message window. The test plays the player by writing to answer: 0 means no
// answer yet, 1 is yes, and 2 is used as a refusal.
class Window final : public IMessageWindow {
public:
    void Open(const char* id) override
    {
        textId = id;
        open = true;
        // Clearing the answer keeps a yes to an earlier question from answering this one, so a
        // test must set its answer after the window opens.
        answer = 0;
    }
    int32_t GetAnswer() override { return answer; }
    std::string GetTextId() override { return textId; }
    void Close() override { open = false; }
    std::string textId;
    bool open = false;
    int32_t answer = 0;
};

// Keeps the save-record areas in its own buffers and lends them to the single PlayerListManager,
// together with a fake window and a clock that moves only when a test moves it.
class PlayerLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerListManager::Areas areas;
        areas.favourites = favourites.data();
        areas.blocked = blocked.data();
        for (int i = 0; i < 3; ++i)
            areas.met[i] = met[i].data();
        // The areas have to be attached before BindLists, which clears the lists inside them.
        Lists().AttachAreas(areas);
        Lists().BindLists();
        SetMessageWindow(&window);
        PlayerListManager::SetStampClock(&Clock);
        // A fixed start time; tests add to s_now when entries need different stamps.
        s_now = PlayerListManager::MakeStamp(2024, 5, 1, 12, 0, 0);
    }
    void TearDown() override
    {
        SetMessageWindow(nullptr);
        PlayerListManager::SetStampClock(nullptr);
        // Attaching empty areas makes the manager let go of the buffers, which are destroyed with
        // the fixture.
        Lists().AttachAreas({});
    }
    static PlayerListManager& Lists() { return PlayerListManager::GetInstance(); }
    static uint64_t Clock() { return s_now; }
    void Delete(int32_t tab, int32_t cursorIndex)
    {
        Lists().SetTab(tab);
        // The cursor wraps at the end, so stepping down reaches any entry. The index must name an
        // existing entry, or this loop does not end.
        while (Lists().GetView(tab).cursor != cursorIndex)
            Lists().CursorDown();
        Lists().AskDelete(PlayerListManager::kDeleteTextId);
        // Set only after AskDelete, because opening the window resets the answer to 0.
        window.answer = 1;
        Lists().StepDelete();
    }

    // Each area holds 100 entries, of 32 bytes for favourites and met users and 24 for blocked
    // users. The 0xEE fill makes bytes that binding left alone recognisable.
    std::vector<uint8_t> favourites = std::vector<uint8_t>(100 * 32, 0xEE);
    std::vector<uint8_t> blocked = std::vector<uint8_t>(100 * 24, 0xEE);
    std::vector<uint8_t> met[3] = {std::vector<uint8_t>(100 * 32, 0xEE), std::vector<uint8_t>(100 * 32, 0xEE),
                                   std::vector<uint8_t>(100 * 32, 0xEE)};
    Window window;
    // Static because the clock is handed over as a plain function without an object.
    static inline uint64_t s_now = 0;
};

TEST_F(PlayerLists, BindingClearsTheListsFieldByField)
{
    EXPECT_EQ(Lists().CountOf(0), 0);
    EXPECT_EQ(Lists().CountOf(1), 0);
    EXPECT_EQ(Lists().FavouriteValue(0, 0), -1);
    EXPECT_EQ(Lists().FavouriteMark(0), 0);
    // Favourites keep the user words and the spare word; met entries are cleared whole.
    EXPECT_EQ(favourites[0], 0xEE);
    EXPECT_EQ(favourites[8], 0xFF) << "value -1, little-endian";
    EXPECT_EQ(favourites[24], 0x00) << "used flag";
    for (uint8_t b : met[2])
        ASSERT_EQ(b, 0);
    EXPECT_EQ(std::string(Lists().GetTabCode()), "GPL");
}

TEST_F(PlayerLists, FavouritesAreUniqueSortedAndCanBeAddedAgainAfterADelete)
{
    Lists().AddFavourite(User(1), 5, 0, 0);
    Lists().AddFavourite(User(2), 9, 0, 0);
    // The second add is ignored as a whole: had the value 50 been taken over, User(1) would have
    // moved ahead of User(2).
    Lists().AddFavourite(User(1), 50, 0, 0);
    EXPECT_EQ(Lists().CountOf(0), 2);
    EXPECT_TRUE(Lists().EntryUser(0, 0).IsEqual(User(2))) << "largest first value first";
    EXPECT_EQ(Lists().FavouriteValue(1, 0), 5);
    // Index 1 is User(1), since the list is sorted by value and 5 comes after 9.
    Delete(0, 1);
    EXPECT_EQ(Lists().CountOf(0), 1);
    EXPECT_FALSE(Lists().IsFavourite(User(1)));
    Lists().AddFavourite(User(1), 7, 0, 0);
    EXPECT_TRUE(Lists().IsFavourite(User(1))) << "a deleted favourite can be added again";
    EXPECT_EQ(Lists().CountOf(0), 2);
}

TEST_F(PlayerLists, BlockedUsersKeepTheirStampAndCanBeBlockedAgainAfterADelete)
{
    Lists().AddBlocked(User(1));
    // Moves the clock on so that the two stamps differ and the order is certain.
    s_now += 60;
    Lists().AddBlocked(User(2));
    EXPECT_TRUE(Lists().EntryUser(1, 0).IsEqual(User(2))) << "newest first";
    const uint64_t stamp = Lists().EntryStamp(1, 1);
    s_now += 60;
    // A fresh stamp would make User(1) the newest and move it to index 0; it must stay at index 1
    // with the old one.
    Lists().AddBlocked(User(1));
    EXPECT_EQ(Lists().CountOf(1), 2);
    EXPECT_EQ(Lists().EntryStamp(1, 1), stamp) << "adding a blocked user again changes nothing";
    EXPECT_EQ(Lists().BlockedFlag(1), 1);
    Delete(1, 1);
    EXPECT_FALSE(Lists().IsBlocked(User(1)));
    Lists().AddBlocked(User(1));
    EXPECT_TRUE(Lists().IsBlocked(User(1))) << "a deleted blocked user can be blocked again";
}

TEST_F(PlayerLists, MarksRotateWhenAllThreeAreTaken)
{
    // The values 99 down to 96 sort the users in the order they were added, so index 0 is User(1)
    // and index 3 is User(4).
    for (uint32_t i = 1; i <= 4; ++i)
        Lists().AddFavourite(User(i), int32_t(100 - i), 0, 0);
    // After three rounds entries 0 to 2 carry marks 1, 2 and 3. The fourth finds none free: entry
    // 0 loses its mark, the other two move down to 1 and 2, and entry 3 gets 3. The last
    // CursorDown wraps the cursor back to entry 0.
    for (int i = 0; i < 4; ++i) {
        Lists().ToggleMark();
        Lists().CursorDown();
    }
    EXPECT_EQ(Lists().FavouriteMark(0), 0);
    EXPECT_EQ(Lists().FavouriteMark(1), 1);
    EXPECT_EQ(Lists().FavouriteMark(2), 2);
    EXPECT_EQ(Lists().FavouriteMark(3), 3);
    while (Lists().GetView(0).cursor != 2)
        Lists().CursorDown();
    Lists().ToggleMark();
    EXPECT_FALSE(Lists().IsMarked(2)) << "a marked entry loses its mark";
}

TEST_F(PlayerLists, CursorWrapsAndTheWindowFollows)
{
    for (uint32_t i = 1; i <= 5; ++i)
        Lists().AddFavourite(User(i), int32_t(i), 0, 0);
    Lists().CursorUp();
    EXPECT_EQ(Lists().GetView(0).cursor, 4);
    EXPECT_EQ(Lists().GetView(0).row, 4);
    Lists().CursorDown();
    EXPECT_EQ(Lists().GetView(0).cursor, 0) << "past the last entry back to the first";

    for (uint32_t i = 1; i <= 14; ++i) {
        // Each blocked user gets a stamp of its own.
        s_now += 1;
        Lists().SetTab(1);
        Lists().AddBlocked(User(100 + i));
    }
    Lists().SetTab(1);
    for (int i = 0; i < 12; ++i)
        Lists().CursorDown();
    // The window shows 11 rows, 0 to 10. Twelve steps down from entry 0 reach entry 12, but the
    // row stops at 10, so the window has scrolled to entries 2 to 12.
    const PlayerListManager::View& v = Lists().GetView(1);
    EXPECT_EQ(v.cursor, 12);
    EXPECT_EQ(v.row, 10);
    EXPECT_EQ(v.top, 2);
    EXPECT_EQ(v.bottom, 12);

    // The met lists wrap to row 10 whatever their length.
    std::vector<uint8_t>& list = met[0];
    // Writes into the met area directly, at the stamp's offset of 8 in a 32-byte entry. A non-zero
    // stamp is enough to make an entry count, so the list now has five.
    for (int i = 0; i < 5; ++i)
        list[size_t(i) * 32 + 8] = uint8_t(i + 1); // a stamp
    Lists().SetTab(2);
    Lists().CursorUp();
    EXPECT_EQ(Lists().GetView(2).cursor, 4);
    EXPECT_EQ(Lists().GetView(2).row, 10);
    // The argument is a tab number: tab 2 is a met list, while tab 1 holds the blocked users and
    // gives null.
    ASSERT_NE(Lists().GetMetList(2), nullptr);
    EXPECT_EQ(Lists().GetMetList(1), nullptr);
}

TEST_F(PlayerLists, DeleteWaitsForTheAnswerAndOnlyYesToTheDeleteTextDeletes)
{
    Lists().AddFavourite(User(1), 1, 0, 0);
    EXPECT_EQ(Lists().StepDelete(), 0) << "nothing pending";
    Lists().AskDelete(PlayerListManager::kDeleteTextId);
    EXPECT_TRUE(window.open);
    EXPECT_EQ(Lists().StepDelete(), 1);
    EXPECT_TRUE(Lists().IsDeletePending()) << "no answer yet";
    window.answer = 2;
    // StepDelete returns 1 for the step that settles the question too, not just while it waits; 0
    // means that nothing was pending.
    EXPECT_EQ(Lists().StepDelete(), 1);
    EXPECT_FALSE(Lists().IsDeletePending());
    EXPECT_FALSE(window.open);
    EXPECT_EQ(Lists().CountOf(0), 1);
    Lists().AskDelete("NM_SomethingElse");
    window.answer = 1;
    Lists().StepDelete();
    EXPECT_EQ(Lists().CountOf(0), 1) << "yes to another question deletes nothing";
}

TEST(PlayerListStamps, DatesDecodeFromTheThirtyOneDayCalendar)
{
    struct Case {
        int32_t year, month, day, hour, minute;
    };
    // 31 November only survives the round trip because each month counts 31 days. The 31st of
    // October and of December are the last days of their blocks, where a decoder that is off by
    // one day would slip into the next month or year.
    const Case cases[] = {
        {2024, 5, 1, 12, 30}, {2024, 12, 31, 23, 59}, {2024, 11, 31, 0, 0}, {2024, 1, 31, 8, 5},
        {2024, 12, 1, 1, 1},  {2023, 2, 28, 6, 45},   {2025, 10, 31, 18, 0}, {2025, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const uint64_t s = PlayerListManager::MakeStamp(c.year, c.month, c.day, c.hour, c.minute, 17);
        EXPECT_EQ(PlayerListManager::StampYear(s), c.year) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(PlayerListManager::StampMonth(s), c.month) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(PlayerListManager::StampDay(s), c.day);
        EXPECT_EQ(PlayerListManager::StampHour(s), c.hour);
        EXPECT_EQ(PlayerListManager::StampMinute(s), c.minute);
    }
}

// ---- message history ----

class Networker final : public QX_CNetworker {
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
    // Refuses exactly one kind of permission, so a test can block a single check; the default of
    // -1 leaves the ordinary kinds allowed.
    int32_t IsPermitted(int32_t kind) override { return kind == deniedKind ? 0 : 1; }
    const char16_t* GetNameText(const QX_UserID&) override { return u""; }
    int32_t ReservedG(int32_t) override { return 0; }
    bool IsOverlayActive() override { return false; }
    int32_t deniedKind = -1;
};

class Texts final : public ILocalizedText {
public:
    bool IsBusy() override { return busy; }
    std::u16string Lookup(const char* id) override
    {
        std::u16string out;
        for (const char* p = id; *p; ++p)
            out.push_back(char16_t(*p));
        // The brackets show in a stored text that it went through Lookup, and with which id.
        return u"[" + out + u"]";
    }
    bool busy = false;
};

// Builds on the player lists because AddMessage consults the blocked list, and adds the text
// service that storing a message needs. It is set up after the base and taken down before it.
class MessageHistory : public PlayerLists {
protected:
    void SetUp() override
    {
        PlayerLists::SetUp();
        SetLocalizedText(&texts);
    }
    void TearDown() override
    {
        SetLocalizedText(nullptr);
        PlayerLists::TearDown();
    }
    std::u16string Text(int i) const { return net.GetHistoryEntry(i).text; }
    Networker net;
    Texts texts;
};

TEST_F(MessageHistory, ThirtyMessagesAreKeptNewestFirst)
{
    for (int i = 0; i < 31; ++i) {
        const std::u16string text = u"m" + std::u16string(1, char16_t(u'A' + i));
        // The return value is the number of messages held before the add: 0 for the first, 29 for
        // the thirtieth and 30 for the one that pushes out the oldest.
        EXPECT_EQ(net.AddMessage(User(1), text.c_str(), 0), std::min(i, 30));
    }
    EXPECT_EQ(net.GetHistoryCount(), 30u);
    EXPECT_EQ(net.GetHistorySerial(), 31u);
    EXPECT_EQ(Text(0), u"m" + std::u16string(1, char16_t(u'A' + 30)));
    EXPECT_EQ(Text(29), u"mB") << "the oldest was pushed out";
    // Serials start at 0, so message 31 has serial 30, while GetHistorySerial counts pushed-out
    // messages as well.
    EXPECT_EQ(net.GetHistoryEntry(0).serial, 30u);
    EXPECT_EQ(net.GetHistoryEntry(0).isNew, 1u);
    const std::u16string longText(40, u'x');
    net.AddMessage(User(1), longText.c_str(), 3);
    // Texts are cut to 31 characters, here from 40.
    EXPECT_EQ(Text(0), std::u16string(31, u'x'));
    EXPECT_EQ(net.GetHistoryEntry(0).value, 3u);
}

TEST_F(MessageHistory, CodedTextsBecomeTextIdsOrStamps)
{
    struct Case {
        const char16_t* text;
        std::u16string stored;
        uint32_t localized;
        uint32_t stamp;
    };
    // A code needs three digits: "00" is too short and "-1x" is no number, so both stay plain
    // text. Number 7 becomes the two-digit id 07, 101 is still accepted and 102 is not. A text
    // code stores the id itself, whereas a stamp code stores the looked-up text and sets the stamp
    // flag.
    const Case cases[] = {
        {u"^t:007", u"Online_Msg_07", 1, 0},   {u"^t:101", u"Online_Msg_101", 1, 0},
        {u"^t:102", u"^t:102", 0, 0},          {u"^t:-1x", u"^t:-1x", 0, 0},
        {u"^t:00", u"^t:00", 0, 0},            {u"^s:005", u"[STMP_0005]", 1, 1},
        {u"^s:abc", u"^s:abc", 0, 0},          {u"hello", u"hello", 0, 0},
    };
    for (const Case& c : cases) {
        net.AddMessage(User(1), c.text, 0);
        EXPECT_EQ(Text(0), c.stored);
        EXPECT_EQ(net.GetHistoryEntry(0).localized, c.localized);
        EXPECT_EQ(net.GetHistoryEntry(0).stamp, c.stamp);
    }
    // Two more messages followed "^s:005", which pushed it to index 2.
    EXPECT_EQ(net.GetHistoryEntry(2).stampNumber, 5);
}

TEST_F(MessageHistory, BlockedSendersAndUnavailableTextsAreNotStored)
{
    Lists().AddBlocked(User(9));
    // A blocked sender gives 1, the other refusals 0. Since 0 is also what the first stored
    // message returns, the count and the serial are what prove that nothing was kept.
    EXPECT_EQ(net.AddMessage(User(9), u"hi", 0), 1);
    EXPECT_EQ(net.GetHistoryCount(), 0u);
    net.deniedKind = 8;
    EXPECT_EQ(net.AddMessage(User(1), u"hi", 0), 0);
    net.deniedKind = -1;
    texts.busy = true;
    EXPECT_EQ(net.AddMessage(User(1), u"hi", 0), 0);
    SetLocalizedText(nullptr);
    // With busy off again, the missing text service is the only reason left for the refusal.
    texts.busy = false;
    EXPECT_EQ(net.AddMessage(User(1), u"hi", 0), 0);
    EXPECT_EQ(net.GetHistoryCount(), 0u);
    EXPECT_EQ(net.GetHistorySerial(), 0u);
}

} // namespace
