// Profile cards: the slot record, the download of a card from the "test" back end's remote
// files through the game's card services, the checks of a downloaded card, the own card's
// creation and the match recording.
#include "zel/ZelTestSupport.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/ProfileCardSlot.h"
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "TZSrc/Network/ProfileCardServices.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "platform/ByteReader.h"

namespace {

namespace online = plat::online;
using plat::bytes::Put16;
using plat::bytes::Put32;
using plat::bytes::U16;
using plat::bytes::U32;
// The full size of a card in bytes. A file one byte shorter is refused, and the checksum runs over
// the whole length.
constexpr uint32_t kCard = 26624;

GAMESTEAM_COnlineStorageTransfer& Storage() { return *GAMESTEAM_COnlineStorageTransfer::GetInstance(); }

// A card written from its layout: version, value, a name, a room value, sealed.
std::vector<uint8_t> CardBytes(uint32_t version, int32_t value, const std::u16string& name, uint16_t roomValue)
{
    // The zero fill also ends the name. Its field runs from 21128 to the room value at 21192,
    // which is 64 bytes or 32 units, so a name may have at most 31 units to keep its terminator.
    std::vector<uint8_t> c(kCard, 0);
    Put32(&c[8], version);
    Put32(&c[28], uint32_t(value));
    for (size_t i = 0; i < name.size(); ++i)
        Put16(&c[21128 + 2 * i], name[i]);
    Put16(&c[21192], roomValue);
    Put16(&c[21194], 0xFFFF);
    return c;
}
// Must be the last step after any edit of the bytes, since a later write leaves the stored sum
// stale. It covers the vector's current size, so a resized card can still carry a sum that fits
// its length.
void SealBytes(std::vector<uint8_t>& c) { SetCheckSum16(c.data(), c.size()); }

class ProfileCard : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The environment file is a singleton, so bounds left by another test would change the
        // values that loaded cards are limited to.
        OnlineEnvFile::GetInstance().Clear();
        SetProfileCardServices(&services);
        session = std::make_unique<NetSession>();
    }
    void TearDown() override
    {
        // The session goes first, while its services are still installed. The services pointer
        // must then be dropped because it points into this fixture, which gtest destroys after the
        // test.
        session.reset();
        SetProfileCardServices(nullptr);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        OnlineFixture::TearDown();
    }
    uint64_t Id(size_t user) const { return online::test::UserIdOf(user); }

    // Publishes `bytes` as the active user's card.
    void Publish(size_t user, const std::vector<uint8_t>& bytes)
    {
        // The user stays active after the call, so a test that reads the card as somebody else has
        // to switch users afterwards.
        online::test::SetActiveUser(user);
        // A fatal assertion in a helper returns from the helper only. The calling test carries on
        // and fails later, when the card does not arrive.
        ASSERT_EQ(Storage().UploadUserFile(1, QX_UserID::FromU64(Id(user)), bytes.data(), uint32_t(bytes.size()), 0),
                  QX_ONLINE_OK);
        // The upload completes over several frames. The limit of twenty keeps a stuck transfer
        // from hanging the test.
        for (int i = 0; i < 20 && Storage().GetUserStorage()->IsBusy(); ++i)
            Pump();
        ASSERT_EQ(Storage().GetUserStorageResult(0), QX_ONLINE_OK);
    }
    // As the active user, asks member card `slot` for `owner` every frame until it answers
    // (or the frames run out); the frames it took.
    ProfileCardSlot* Fetch(uint64_t owner, int32_t slot, int32_t frames = 30)
    {
        for (int32_t f = 0; f < frames; ++f) {
            // The request is repeated in every frame. It gives null both while the card is on its
            // way and after a failure, so a null from here does not tell the two apart.
            if (ProfileCardSlot* card = session->RequestMemberCard(owner, slot))
                return card;
            // A slot that is busy without being requested gets a step of its own here, in addition
            // to the one that all slots get in the next loop.
            for (ProfileCardSlot& c : session->memberCards)
                if (c.IsBusy() && !c.IsRequested())
                    c.Step();
            for (ProfileCardSlot& c : session->memberCards)
                c.Step();
            Pump();
        }
        return nullptr;
    }
    // Fetches until the slot's transfer has ended either way.
    ProfileCardSlot& FetchEnded(uint64_t owner, int32_t slot)
    {
        ProfileCardSlot& card = session->memberCards[slot];
        // -100 is the status of a cleared slot; a good card ends at 0 and a refused one at 100.
        // Fetching one frame at a time lets the loop stop as soon as the status moves. The slot is
        // returned even when the frames run out, so callers check its state.
        for (int32_t f = 0; f < 30 && card.GetStatus() == -100; ++f)
            Fetch(owner, slot, 1);
        return card;
    }

    // Declared before the session, so it is destroyed after it even if TearDown has not released
    // the session.
    ProfileCardServices services;
    std::unique_ptr<NetSession> session;
};

TEST_F(ProfileCard, ASlotStartsClearedWithItsPointsTableAndNoneValues)
{
    const ProfileCardSlot& card = session->memberCards[3];
    const uint8_t* c = card.Card();
    EXPECT_EQ(card.GetState(), ProfileCardSlot::kIdle);
    EXPECT_EQ(card.GetStatus(), -100);
    EXPECT_EQ(U32(c + 8), 0x10001u);
    EXPECT_EQ(int32_t(U32(c + 28)), 30);
    // Entries are 64 bytes each from offset 60. Checking the first and the last of the 128 shows
    // that the clearing reaches the whole table, which ends at 60 + 128 * 64 = 8252, where the
    // history records begin.
    EXPECT_EQ(U16(c + 60 + 2), 0x7FFF) << "entry 0";
    EXPECT_EQ(U16(c + 60 + 127 * 64 + 2), 0x7FFF) << "entry 127";
    EXPECT_EQ(U16(c + 21636 + 2), 0x7FFF) << "summary";
    EXPECT_EQ(U16(c + 21194), 0xFFFF);
    EXPECT_EQ(U16(c + 21192), 0);
    // Before any card is loaded, the order is simply each entry's own index.
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_EQ(card.GetSumOrder(i), i);
    // Each row holds the points for the four match results. The last row has double values; the
    // game type test below meets it as 4 and -4.
    const int32_t expected[5][4] = {{2, 1, -1, -2}, {2, 1, -1, -2}, {2, 1, -1, -2}, {2, 1, -1, -2}, {4, 2, -2, -4}};
    EXPECT_EQ(std::memcmp(card.m_Points, expected, sizeof expected), 0);
}

TEST_F(ProfileCard, AnotherPlayersCardIsReadBackWithItsNameAndRoomValue)
{
    std::vector<uint8_t> bytes = CardBytes(0x10001, 12, u"Rider", 0x0203);
    Put16(&bytes[21210], u'h');
    Put16(&bytes[21212], u'i');
    // Sealed only now, because the two units written above are covered by the checksum too.
    SealBytes(bytes);
    Publish(0, bytes);
    online::test::SetActiveUser(1);
    ProfileCardSlot* card = Fetch(Id(0), 2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card, &session->memberCards[2]);
    EXPECT_EQ(card->GetState(), ProfileCardSlot::kDownloaded);
    EXPECT_EQ(card->GetStatus(), 0);
    char16_t name[32];
    card->GetName(name);
    EXPECT_EQ(std::u16string(name), u"Rider");
    // The two bytes of the value differ, so a swapped byte order would read as 0x0302 and fail.
    EXPECT_EQ(card->GetRoomValue(), 0x0203);
    EXPECT_EQ(card->GetValue(), 12);
    EXPECT_EQ(U16(card->Card() + 21210), u'h') << "the text as the word filter shows it";
    EXPECT_EQ(session->RequestMemberCard(Id(0), 2), card) << "held: answered at once";
}

TEST_F(ProfileCard, AShortCardABadChecksumOrAnUnknownVersionIsAClearedCardInStateSix)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> shortCard = CardBytes(0x10001, 5, u"Short", 1);
    shortCard.resize(kCard - 1);
    // Sealed after the resize, so the checksum fits the 26,623 bytes and only the length is left
    // as a ground for refusal.
    SealBytes(shortCard);
    std::vector<uint8_t> badSum = CardBytes(0x10001, 5, u"Bad", 1);
    SealBytes(badSum);
    // One flipped bit after sealing breaks the sum. Byte 100 lies inside entry 0, so the version
    // and the length stay valid.
    badSum[100] ^= 0x40;
    std::vector<uint8_t> newer = CardBytes(0x10002, 5, u"Newer", 1);
    SealBytes(newer);
    const Case cases[] = {{"26,623 bytes", shortCard}, {"a failing checksum", badSum}, {"version 0x10002", newer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed slot does not ask again for the same user, so each case needs a session with
        // fresh slots.
        session = std::make_unique<NetSession>();
        Publish(0, c.bytes);
        online::test::SetActiveUser(1);
        ProfileCardSlot& card = FetchEnded(Id(0), 1);
        EXPECT_EQ(card.GetState(), ProfileCardSlot::kFailed);
        EXPECT_EQ(card.GetStatus(), 100);
        EXPECT_EQ(U16(card.Card() + 21128), 0) << "cleared: no name";
        // The value of a cleared card, not the 5 that the file holds: nothing of a refused card is
        // kept.
        EXPECT_EQ(card.GetValue(), 30);
        // Not asked again for the same user until the slot is reset.
        EXPECT_EQ(session->RequestMemberCard(Id(0), 1), nullptr);
        EXPECT_EQ(card.GetState(), ProfileCardSlot::kFailed);
    }
    // The failures above were in slot 1, and they do not count as a failure of the first card.
    EXPECT_FALSE(session->IsFirstCardFailed());
}

TEST_F(ProfileCard, APreviousVersionCardLoadsWithValueThirtyAndTheValueStaysWithinItsBounds)
{
    struct Case {
        uint32_t version;
        int32_t value;
        int32_t loaded;
        uint32_t flag;
    };
    // The environment file's bounds are 50 and -10 until a package says otherwise.
    const Case cases[] = {{0x10000, 12, 30, 0}, {0x10001, 70, 50, 0}, {0x10001, -20, -10, 1}, {0x10001, -4, -4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Without a new session, slot 4 would still hold the previous case's card of the same
        // owner and answer with it at once.
        session = std::make_unique<NetSession>();
        std::vector<uint8_t> bytes = CardBytes(c.version, c.value, u"Old", 7);
        Put32(&bytes[20], c.flag == 0 ? 1 : 0); // the flag as the load check must rewrite it
        SealBytes(bytes);
        Publish(0, bytes);
        online::test::SetActiveUser(2);
        ProfileCardSlot* card = Fetch(Id(0), 4);
        ASSERT_NE(card, nullptr);
        // Holds for the 0x10000 case as well: loading brings the card up to the current version.
        EXPECT_EQ(card->GetVersion(), 0x10001u);
        EXPECT_EQ(card->GetValue(), c.loaded);
        EXPECT_EQ(U32(card->Card() + 20) & 1, c.flag);
    }
}

TEST_F(ProfileCard, AskingASlotForAnotherUserResetsItAndWaitsForTheNewCard)
{
    std::vector<uint8_t> y = CardBytes(0x10001, 1, u"Yves", 1);
    SealBytes(y);
    std::vector<uint8_t> x = CardBytes(0x10001, 2, u"Xena", 2);
    SealBytes(x);
    // Users 0 and 2 both have a card stored before user 1 reads, so the slot can change owner
    // without a further upload.
    Publish(0, y);
    Publish(2, x);
    online::test::SetActiveUser(1);
    ASSERT_NE(Fetch(Id(0), 2), nullptr);
    ProfileCardSlot& slot = session->memberCards[2];
    // The first request for the new owner clears the slot and gives null, so a caller can't take
    // the old card for the new one.
    EXPECT_EQ(session->RequestMemberCard(Id(2), 2), nullptr);
    EXPECT_NE(slot.GetOwner(), Id(0)) << "Y's card is gone";
    EXPECT_EQ(U16(slot.Card() + 21128), 0);
    EXPECT_EQ(session->RequestMemberCard(Id(2), 2), nullptr) << "still on its way";
    ProfileCardSlot* card = Fetch(Id(2), 2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetRoomValue(), 2);
    EXPECT_EQ(card->GetOwner(), Id(2));
}

TEST_F(ProfileCard, TheSumOrderSortsTheFirstFortyEntriesByTheirKeysAndKeepsEqualSums)
{
    ProfileCardSlot& card = session->memberCards[0];
    uint8_t* c = card.Card();
    // An entry is ranked by the sum of three words, at offsets 12, 20 and 28 of its 64 bytes.
    auto keys = [&](int32_t entry, uint32_t a, uint32_t b, uint32_t k) {
        Put32(c + 60 + 64 * entry + 12, a);
        Put32(c + 60 + 64 * entry + 20, b);
        Put32(c + 60 + 64 * entry + 28, k);
    };
    keys(5, 10, 0, 0);
    keys(9, 4, 3, 3); // the same sum as entry 5: after it
    keys(30, 0, 0, 0x80000000u); // compared unsigned: the largest
    keys(2, 1, 1, 1);
    keys(50, 1000, 0, 0); // entries past 39 never take part
    // The direct writes left the checksum stale, so the card is sealed before it goes through the
    // load check. The order is read only after that check.
    card.Seal();
    ASSERT_TRUE(card.CheckLoadedCard());
    // The sums are 0x80000000 for entry 30, 10 for entries 5 and 9, and 3 for entry 2. The rest
    // are zero and follow in index order, which shows that the sort is stable. A signed compare
    // would put entry 30 last.
    const int32_t front[] = {30, 5, 9, 2, 0, 1, 3, 4, 6};
    for (int32_t i = 0; i < int32_t(std::size(front)); ++i)
        EXPECT_EQ(card.GetSumOrder(i), front[i]) << "position " << i;
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_NE(card.GetSumOrder(i), 50);
}

TEST_F(ProfileCard, PointTotalsGiveTheirLevelsAndMatchResultsAddByGameType)
{
    ProfileCardSlot& card = *session->PtrMyProfileCard();
    // Five 32-bit totals, one per game type, stored 12 bytes into the summary.
    uint8_t* totals = card.Card() + 21636 + 12;
    struct Level {
        int32_t points;
        int32_t level;
    };
    // The values sit on both sides of each threshold: 120, 360, 720 and 1200. -1 gives level 4, as
    // the stored word is the largest when it is read as unsigned.
    for (const Level& l : {Level{119, 0}, Level{120, 1}, Level{359, 1}, Level{360, 2}, Level{719, 2}, Level{720, 3},
                           Level{1199, 3}, Level{1200, 4}, Level{-1, 4}}) {
        Put32(totals + 8, uint32_t(l.points)); // Redorore, game type 2
        EXPECT_EQ(card.GetLevel(2), l.level) << l.points;
        EXPECT_EQ(PointsToLevel(l.points), l.level);
    }
    std::memset(totals, 0, 20);
    struct Add {
        int32_t competition;
        int32_t result;
        size_t column;
        int32_t points;
    };
    // Types 14, 15, 16 and 17 go to columns 1, 3, 2 and 4; types 0 and 9 go to column 0 with
    // doubled points. The result picks the points, so type 16 with result 2 adds -1 to column 2.
    const Add adds[] = {{14, 0, 1, 2}, {15, 1, 3, 1}, {16, 2, 2, -1}, {17, 3, 4, -2}, {0, 0, 0, 4}, {9, 3, 0, -4}};
    for (const Add& a : adds) {
        SCOPED_TRACE(a.competition);
        std::memset(totals, 0, 20);
        struct Type final : IProfileCardServices {
            int32_t type = 0;
            int32_t GetQuickMatchGameType() override { return type; }
        } typed;
        typed.type = a.competition;
        SetProfileCardServices(&typed);
        card.AddResultPoints(a.result);
        SetProfileCardServices(&services);
        for (size_t col = 0; col < 5; ++col)
            EXPECT_EQ(int32_t(U32(totals + 4 * col)), col == a.column ? a.points : 0) << "column " << col;
    }
    EXPECT_EQ(GetQuickMatchModeBits(14), 0x20u);
    EXPECT_EQ(GetQuickMatchModeBits(15), 0x40u);
    // The bits combine: 0x30 is 0x10 with the 0x20 of type 14, and 0x50 is 0x10 with the 0x40 of
    // type 15.
    EXPECT_EQ(GetQuickMatchModeBits(16), 0x30u);
    EXPECT_EQ(GetQuickMatchModeBits(17), 0x50u);
    EXPECT_EQ(GetQuickMatchModeBits(3), 0x10u);
}

TEST_F(ProfileCard, HistoryIsRecordedForTheOwnSideOnlyWithTheNameAsUtf16Units)
{
    // The own side comes from the slot that `myself` points to, so the state, the index, the slot
    // and its flags must all be set before a side counts as recordable.
    NetMemberBlock& block = session->memberBlock;
    block.state = NetMemberBlock::kInSession;
    block.myself = 1;
    block.slots[1].inUse = 1;
    block.slots[1].host.flags = 2; // side 2
    plat::bytes::Put32(block.header.bytes + NetSessionHeader::kModeWordAt, 3); // match kind 3
    ProfileCardSlot& card = *session->PtrMyProfileCard();
    Put32(card.Card() + 44, 250); // the ring index is the count modulo 100
    // Records are 128 bytes each. A count of 250 selects record 50, at 8252 + 6400 = 14652.
    uint8_t* record = card.Card() + 8252 + 128 * 50;
    uint8_t block64[64];
    for (int i = 0; i < 64; ++i)
        block64[i] = uint8_t(i + 1);

    // Another side: nothing at all.
    std::vector<uint8_t> before(card.Card(), card.Card() + kCard);
    card.SetHistoryByte(1, 0, 1);
    card.SetHistoryWord(3, 0, 9);
    card.SetHistoryName(1, u"Other");
    EXPECT_EQ(card.SetHistoryBlock(1, block64), 0);
    card.CountHistory(1);
    EXPECT_EQ(std::memcmp(before.data(), card.Card(), kCard), 0);

    card.SetHistoryByte(2, 0, 1);
    card.SetHistoryWord(2, 0, 0x0405);
    card.SetHistoryTime(2, 0x11111111, 0x22222222);
    card.SetHistoryUser(2, 0x33333333, 0x44444444);
    // The string is longer than the sixteen-unit field. Unit 15 is 'p', at 32 + 30 = 62, and the
    // units from 'q' on are dropped so that they don't run into the block at 64.
    card.SetHistoryName(2, u"\u4E00b\u3000defghijklmnopqrstu");
    EXPECT_EQ(card.SetHistoryBlock(2, block64), 2);
    // Counting comes after the fields are set, because the count chooses the record that they are
    // written to.
    card.CountHistory(2);
    EXPECT_EQ(record[8], 1);
    EXPECT_EQ(U16(record + 10), 0x0405);
    EXPECT_EQ(U32(record + 16), 0x11111111u);
    EXPECT_EQ(U32(record + 24), 0x33333333u);
    EXPECT_EQ(U32(record + 28), 0x44444444u);
    EXPECT_EQ(U16(record + 32), 0x4E00) << "a first unit with a zero low byte is kept";
    EXPECT_EQ(U16(record + 34), u'b');
    EXPECT_EQ(U16(record + 36), 0x3000);
    EXPECT_EQ(U16(record + 62), u'p') << "sixteen units fill the field";
    EXPECT_EQ(record[64], 1);
    EXPECT_EQ(record[127], 64);
    EXPECT_EQ(card.GetHistoryCount(), 251);

    // Match kind 0 counts only while an online match is played.
    plat::bytes::Put32(block.header.bytes + NetSessionHeader::kModeWordAt, 0);
    // Side 2 is still the own side here, so the match kind alone makes the answer false.
    EXPECT_FALSE(card.IsRecordableSide(2));
}

TEST_F(ProfileCard, TheOwnCardKeepsTheSavedPlayerNameAndIsReadBackByAnotherUser)
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->SetProfileName(u"Marlow");
    // The high half is not zero, so the checks below can tell that both words are stored, low word
    // first.
    save->SetRegistrationTime(0x0000000512345678ll);
    online::test::SetActiveUser(0);
    ProfileCardSlot& own = *session->PtrMyProfileCard();
    EXPECT_EQ(own.MarkOwn(), 1);
    EXPECT_EQ(own.GetStatus(), 0);
    // Written before the card is created. The reading user gets 0x0909 back, so creation must
    // leave an existing room value alone.
    Put16(own.Card() + 21192, 0x0909);
    own.CreateOwnCard();
    EXPECT_TRUE(IsValidCheckSum16(own.Card(), kCard)) << "sealed";
    EXPECT_EQ(U32(own.Card() + 21196), 0x12345678u);
    EXPECT_EQ(U32(own.Card() + 21200), 5u);
    EXPECT_NE(plat::bytes::U64(own.Card() + 12), 0u) << "the creation time";
    char16_t saved[32];
    save->GetProfileName(saved);
    EXPECT_EQ(std::u16string(saved), u"Marlow") << "going online renames nobody";
    Publish(0, std::vector<uint8_t>(own.Card(), own.Card() + kCard));

    online::test::SetActiveUser(1);
    ProfileCardSlot* read = Fetch(Id(0), 1);
    ASSERT_NE(read, nullptr);
    char16_t name[32];
    read->GetName(name);
    EXPECT_EQ(std::u16string(name), u"Marlow");
    EXPECT_EQ(read->GetRoomValue(), 0x0909);
}

TEST_F(ProfileCard, AnEmptySavedNameGetsADefaultThatIsSavedAndCarried)
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->SetProfileName(u"");
    ProfileCardSlot& own = *session->PtrMyProfileCard();
    own.MarkOwn();
    own.CreateOwnCard();
    char16_t saved[32];
    save->GetProfileName(saved);
    const std::u16string name(saved);
    // Fatal on purpose, because back() on an empty string is undefined.
    ASSERT_FALSE(name.empty());
    EXPECT_GE(name.back(), u'A');
    EXPECT_LE(name.back(), u'F');
    char16_t carried[32];
    own.GetName(carried);
    // The card and the save data must agree; a default put into only one of them would show here.
    EXPECT_EQ(std::u16string(carried), name);
}

} // namespace
