// The online data blocks over a fake flow and the controller's session record: the own
// profile's fetch and publish (with the acknowledgement and the offline ends), the history
// of players met, another player's block, the assist's requests and the checks every block
// passes before a field of it is used.
#include <cstring>
#include <string>
#include <vector>

#include "../../Profile/ProfileOnlineFakes.h"

namespace {

namespace online = Scene::Common::Online;
using online::game_OnlineAssist;
using profile_test::ProfileOnlineTest;
using profile_test::Profile;
using profile_test::Write;

class OnlineDataBlocks : public ProfileOnlineTest {};

TEST_F(OnlineDataBlocks, ABadBlockIsCheckedBeforeAnyFieldIsUsed)
{
    // One damaged stretch of the block: the offset, the bytes put there, and the values the reader
    // should give for the fields behind it.
    struct Case {
        const char* name;
        size_t at;
        std::vector<uint8_t> bytes;
        // What the check gives.
        int16_t title;
        uint16_t favourite;
        uint8_t day, from, to, tag1;
    };
    // Numbers are stored low byte first, so {0x2C, 0x01} is 300. Titles run to 65 and become -1
    // outside the table; favourites run to 126 and become 127. Offset 96 holds day, from, to and
    // the first tag as single bytes: days to 10, hours 1 to 24 and tags to 136 are kept, anything
    // else becomes 0.
    const Case cases[] = {
        {"title 66", 86, {66, 0}, -1, 12, 3, 18, 23, 5},
        {"title -1", 86, {0xFF, 0xFF}, -1, 12, 3, 18, 23, 5},
        {"title 300", 86, {0x2C, 0x01}, -1, 12, 3, 18, 23, 5},
        {"title 65 is the last one", 86, {65, 0}, 65, 12, 3, 18, 23, 5},
        {"favourite 127", 84, {127, 0}, 7, 127, 3, 18, 23, 5},
        {"favourite 500", 84, {0xF4, 0x01}, 7, 127, 3, 18, 23, 5},
        {"favourite 126 is a character", 84, {126, 0}, 7, 126, 3, 18, 23, 5},
        {"day 11, hours 0 and 25, tag 137", 96, {11, 0, 25, 137}, 7, 12, 0, 0, 0, 0},
        {"day 10, hours 1 and 24, tag 136", 96, {10, 1, 24, 136}, 7, 12, 10, 1, 24, 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t block[online::kProfileBlockBytes] = {};
        // Each case starts from a valid profile and overwrites only its own bytes, so the fields
        // it does not touch must come back as 7, 12, 3, 18, 23 and 5.
        Write(block, Profile(50, u"Peer"));
        std::memcpy(block + c.at, c.bytes.data(), c.bytes.size());
        const online::ProfileFields f = online::ReadProfileBlock(block);
        EXPECT_EQ(f.titleId, c.title);
        EXPECT_EQ(f.favourite, c.favourite);
        EXPECT_EQ(f.dayOfWeek, c.day);
        EXPECT_EQ(f.timeFrom, c.from);
        EXPECT_EQ(f.timeTo, c.to);
        EXPECT_EQ(f.tags[0], c.tag1);
        // The amount and name survive in every case: a bad field is replaced by itself and does
        // not void the block.
        EXPECT_EQ(f.amount, 4321);
        EXPECT_EQ(std::u16string(f.name), u"Peer");
    }

    // A name without a terminator ends at unit 31; an empty block is an empty profile.
    uint8_t block[online::kProfileBlockBytes] = {};
    // The name has 32 units of two bytes from offset 20, ending right before the favourite at 84.
    // Only the low bytes are set; the high ones are zero already. With no terminator in the field,
    // the reader keeps 31 units.
    for (size_t i = 0; i < 32; ++i)
        block[20 + 2 * i] = 'n';
    const online::ProfileFields cut = online::ReadProfileBlock(block);
    EXPECT_EQ(std::u16string(cut.name), std::u16string(31, u'n'));
    const uint8_t empty[online::kProfileBlockBytes] = {};
    const online::ProfileFields none = online::ReadProfileBlock(empty);
    EXPECT_EQ(none.changeTime, 0);
    EXPECT_EQ(none.name[0], 0);
    EXPECT_EQ(none.titleId, 0) << "title 0 is a title";
    EXPECT_EQ(none.dayOfWeek, 0) << "unset";
    // No block at all gives title -1, while a zeroed block gives the valid title 0, so the two can
    // be told apart.
    EXPECT_EQ(online::ReadProfileBlock(nullptr).titleId, -1);
}

TEST_F(OnlineDataBlocks, AFetchCopiesTheCheckedBlockIntoTheSaveRecordWithOnlyTheDashOfThePlatformName)
{
    online::game_OnlineProfileData data;
    game_OnlineAssist assist;
    assist.Attach(&data);
    // Attach points the data at the session's own block. What is written into OwnBlock below is
    // therefore what the fetch reads.
    ASSERT_EQ(data.block, OwnBlock());
    online::ProfileFields f = Profile(777, u"Fetched");
    Write(OwnBlock(), f);
    OwnBlock()[86] = 80; // a title past the table
    // Fills the field with a visible pattern, so the check at the third byte shows how far the
    // fetch wrote.
    std::memset(Saved().platformName, 'x', sizeof Saved().platformName);
    Saved().titleListByte = 9;

    assist.RequestFetch(nullptr);
    // The poll that finishes the work still answers true; the state is done by then, and only the
    // next poll answers false.
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    EXPECT_FALSE(assist.Poll()) << "done is not busy";
    const SaveProfileSection& s = Saved();
    EXPECT_EQ(std::u16string(s.name), u"Fetched");
    EXPECT_EQ(s.platformName[0], '-');
    EXPECT_EQ(s.platformName[1], 0);
    EXPECT_EQ(s.platformName[2], 'x') << "two bytes written";
    EXPECT_EQ(s.favouriteCharacter, 12);
    EXPECT_EQ(s.titleId, -1);
    EXPECT_EQ(s.dayOfWeek, 3);
    EXPECT_EQ(s.timeTo, 23);
    EXPECT_EQ(s.tags[2], 136);
    EXPECT_EQ(s.changeTime, 777);
    EXPECT_EQ(s.titleListByte, 9) << "the rest stays";
}

TEST_F(OnlineDataBlocks, APublishSendsTheSectionAndWaitsForTheAcknowledgementOnlyWhileOnline)
{
    // Set before Attach and the request, because the offline case further down ends without
    // sending.
    flow.online = true;
    SetSaved(u"Local", 555);
    Saved().favouriteCharacter = 40;
    Saved().titleId = 3;
    Saved().tags[1] = 200; // past the tags: unset
    // The published amount comes from the point record and not from the profile section, so it is
    // set separately.
    GetSystemData()->pointRecord.secondAmount = 98765;
    online::game_OnlineProfileData data;
    game_OnlineAssist assist;
    assist.Attach(&data);
    std::vector<int32_t> done;
    assist.RequestPublish([&done](online::game_OnlineBaseData*) { done.push_back(1); });

    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(flow.pushed, std::vector<int32_t>{NetworkFlow::kRequestPublishProfile});
    // The first poll clears the acknowledgement, so one left over from an earlier publish cannot
    // end this one.
    EXPECT_EQ(NetworkFlow::GetInstance().profileUploadAck, 0);
    const online::ProfileFields sent = online::ReadProfileBlock(OwnBlock());
    EXPECT_EQ(std::u16string(sent.name), u"Local");
    EXPECT_EQ(sent.changeTime, 555);
    EXPECT_EQ(sent.favourite, 40);
    EXPECT_EQ(sent.titleId, 3);
    EXPECT_EQ(sent.amount, 98765);
    // Offset 100 is the second tag. The saved 200 is above 136, so it is already unset in the
    // block that is sent.
    EXPECT_EQ(OwnBlock()[100], 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(assist.Poll()) << "waiting for the flow";
    EXPECT_EQ(assist.state, game_OnlineAssist::kPublishRequested);
    EXPECT_TRUE(done.empty());
    // The test answers in place of the flow. The next poll sees the acknowledgement, ends the
    // publish and runs the callback once.
    NetworkFlow::GetInstance().profileUploadAck = 1;
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(flow.pushed.size(), 1u) << "pushed once";

    // The flow goes offline while a publish waits: it ends as done.
    assist.RequestPublish(nullptr);
    EXPECT_TRUE(assist.Poll());
    flow.online = false;
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    EXPECT_EQ(data.sending, 0);

    // Offline from the start: done at once, nothing written or pushed.
    std::memset(OwnBlock(), 0, online::kProfileBlockBytes);
    flow.pushed.clear();
    assist.RequestPublish(nullptr);
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    EXPECT_TRUE(flow.pushed.empty());
    EXPECT_EQ(online::ReadProfileBlock(OwnBlock()).changeTime, 0);

    // Signing out counts as offline.
    flow.online = true;
    // The online flag is true here, so it is the sign-out state of the flow alone that ends the
    // publish.
    NetworkFlow::GetInstance().flow = NetworkFlow::kFlowSignOut;
    assist.RequestPublish(nullptr);
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    EXPECT_TRUE(flow.pushed.empty());
}

TEST_F(OnlineDataBlocks, WithoutASessionFetchAndPublishEndAtOnceWithNothingReadOrSent)
{
    // Removed before Attach, since that is where the data gets its block; here the block stays
    // null.
    SetNetworkCtrl(nullptr);
    flow.online = true;
    SetSaved(u"Kept", 5);
    online::game_OnlineProfileData data;
    game_OnlineAssist assist;
    assist.Attach(&data);
    EXPECT_EQ(data.block, nullptr);
    assist.RequestFetch(nullptr);
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    // A missing block must not be copied as an empty profile, which would wipe the player's saved
    // name.
    EXPECT_EQ(std::u16string(Saved().name), u"Kept");
    assist.RequestPublish(nullptr);
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    EXPECT_TRUE(flow.pushed.empty());
}

TEST_F(OnlineDataBlocks, TheAssistsRequestsStartOnlyFromIdleOrDoneAndThePlatformNameNeedsAnAttach)
{
    game_OnlineAssist assist;
    EXPECT_EQ(assist.GetPlatformName(), nullptr) << "detached";
    EXPECT_EQ(assist.RequestFetch(nullptr), game_OnlineAssist::kDetached);
    EXPECT_EQ(assist.state, game_OnlineAssist::kDetached) << "a detached assist takes no request";
    EXPECT_FALSE(assist.Poll());

    online::game_OnlineMatchingData history;
    assist.Attach(&history);
    EXPECT_STREQ(assist.GetPlatformName(), "-");
    int calls = 0;
    // A request returns the state it found, idle here, and not the one it sets. A caller can tell
    // from this whether its request was taken.
    EXPECT_EQ(assist.RequestFetch([&calls](online::game_OnlineBaseData*) { calls += 1; }), game_OnlineAssist::kIdle);
    EXPECT_EQ(assist.state, game_OnlineAssist::kFetchRequested);
    // A publish asked for during the fetch keeps the fetch; only the callback changes.
    EXPECT_EQ(assist.RequestPublish([&calls](online::game_OnlineBaseData*) { calls += 10; }),
              game_OnlineAssist::kFetchRequested);
    EXPECT_EQ(assist.state, game_OnlineAssist::kFetchRequested);
    while (assist.state != game_OnlineAssist::kDone)
        ASSERT_TRUE(assist.Poll());
    // The callbacks add 1 and 10, so a total of 10 shows that the second replaced the first and
    // ran once.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(history.state, 3);
    assist.state = 5;
    EXPECT_TRUE(assist.Poll()) << "an unknown state counts as busy";
}

TEST_F(OnlineDataBlocks, TheHistoryGivesTheUsedRecordsInOrderAndEndsOnThePollAfterTheLastRecord)
{
    session.historyEnabled = 1;
    // Four records cover the cases: two usable ones, one with an id but no used flag, and one
    // flagged used without an id. The last two must be left out.
    NetSession::PlayerMet& first = session.playersMet[0];
    first = {};
    first.matchKind = 1;
    first.character = 300; // not a character: none
    first.time = 1700000000;
    first.userId = 0x1100000000000001ull;
    first.used = 1;
    for (char16_t& unit : first.name)
        unit = u'z'; // no terminator
    NetSession::PlayerMet& unused = session.playersMet[1];
    unused = {};
    unused.userId = 99; // the used flag is not set
    NetSession::PlayerMet& third = session.playersMet[2];
    third = {};
    third.matchKind = 7;
    third.character = 20;
    third.time = 1700000500;
    third.userId = 0x1100000000000003ull;
    third.used = 1;
    std::memcpy(third.name, u"Third", sizeof u"Third");
    NetSession::PlayerMet& noId = session.playersMet[3];
    noId = {};
    noId.used = 1;

    online::game_OnlineMatchingData history;
    EXPECT_GE(history.entries.capacity(), 100u);
    game_OnlineAssist assist;
    assist.Attach(&history);
    assist.RequestFetch(nullptr);
    int polls = 0;
    // The bound of 200 polls turns a fetch that never ends into a failure instead of a hang.
    while (assist.state != game_OnlineAssist::kDone) {
        ASSERT_TRUE(assist.Poll());
        ++polls;
        ASSERT_LT(polls, 200);
    }
    // 2 + 100 + 1 = 103: a skipped record costs a poll just like a used one, so the length of a
    // fetch does not depend on how many players were met.
    EXPECT_EQ(polls, 103) << "two idle polls, one a record, one for the end";
    ASSERT_EQ(history.entries.size(), 2u);
    const online::HistoryEntry& a = history.entries[0];
    // A character out of range becomes 127, the same value for none that the favourite uses.
    EXPECT_EQ(a.character, 127);
    EXPECT_EQ(std::u16string(a.name), std::u16string(31, u'z'));
    EXPECT_EQ(a.userId.ToU64(), 0x1100000000000001ull);
    EXPECT_EQ(a.matchKind, 1);
    EXPECT_EQ(a.matchTime, 1700000000);
    const online::HistoryEntry& b = history.entries[1];
    EXPECT_EQ(b.character, 20);
    EXPECT_EQ(std::u16string(b.name), u"Third");
    EXPECT_EQ(b.matchKind, 1) << "a kind byte is 0 or 1";

    // Next moves to the following entry, from none to the first, and answers false after the last.
    // Rewind sets current back to null, so the walk can start again.
    ASSERT_TRUE(history.Next());
    EXPECT_EQ(history.current, &history.entries[0]);
    ASSERT_TRUE(history.Next());
    EXPECT_FALSE(history.Next());
    history.Rewind();
    EXPECT_EQ(history.current, nullptr);
    EXPECT_TRUE(history.Next());

    // With the history off the fetch ends on its third poll.
    session.historyEnabled = 0;
    online::game_OnlineMatchingData off;
    game_OnlineAssist second;
    second.Attach(&off);
    second.RequestFetch(nullptr);
    EXPECT_TRUE(second.Poll());
    // Two idle polls pass as before; the third finds the history off and ends the fetch without
    // visiting a record.
    EXPECT_TRUE(second.Poll());
    EXPECT_EQ(second.state, game_OnlineAssist::kFetchRequested);
    EXPECT_TRUE(second.Poll());
    EXPECT_EQ(second.state, game_OnlineAssist::kDone);
    EXPECT_TRUE(off.entries.empty());
}

TEST_F(OnlineDataBlocks, AnotherPlayersFetchEndsWithoutDataOfflineOrWhenTheFirstSlotCannotReachThePlayer)
{
    const QX_UserID user = QX_UserID::FromU64(0x1100000000000042ull);
    online::game_Online_OtherProfileData data;
    // The data holds a pointer to the id, so user is declared first and outlives it.
    data.userId = &user;
    game_OnlineAssist assist;
    assist.Attach(&data);
    assist.RequestFetch(nullptr);
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    EXPECT_EQ(data.state, 1) << "offline";
    EXPECT_EQ(data.block, nullptr);

    // Online, but no back end can reach the player: slot 0 fails and the fetch ends.
    flow.online = true;
    // The flow has changed since Attach, so the assist is brought up to date before the next
    // request, which it takes because the last one is done.
    assist.UpdateOnline();
    assist.RequestFetch(nullptr);
    EXPECT_TRUE(assist.Poll());
    EXPECT_EQ(assist.state, game_OnlineAssist::kDone);
    // Both failures end in the same state with a null block, so a caller learns from the block,
    // not from kDone, whether there is data.
    EXPECT_EQ(data.state, 1);
    EXPECT_EQ(data.block, nullptr);
    EXPECT_TRUE(session.IsFirstPeerConnected());
}

} // namespace
