// The networker, the user storage and the user profile on the "test" online back end.
#include "zel/ZelTestSupport.h"

#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Online/QXSTEAM_CUserManagedStorage.h"
#include "QXLib/Online/QXSTEAM_UserProfile.h"
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Online/QX_StorageKey.h"
#include "QXLib/System/QX_Entry.h"
#include "zel/application/Overlay.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace online = plat::online;

namespace {

// One message as the tests see it: the peer's id taken out of the 16-byte header, and the bytes
// themselves.
struct Message {
    uint64_t id;
    std::vector<uint8_t> data;
};

// Stands in for the networker's message queue. A test fills `toSend`, SendQueued drains it through
// PopSend, and whatever the networker hands back lands in `received` in order of arrival.
class FakeQueue final : public QXSTEAM_INetMessageQueue {
public:
    bool PopSend(std::vector<uint8_t>& data, uint8_t header[16]) override
    {
        if (toSend.empty())
            return false;
        data = toSend.front().data;
        // The id fills the first eight header bytes, lowest byte first, and the other eight are
        // zero: id 0x0102 gives 02 01 00 and so on. PushReceive rebuilds the id the same way, so
        // the two loops must change together.
        for (int i = 0; i < 16; ++i)
            header[i] = i < 8 ? uint8_t(toSend.front().id >> (8 * i)) : 0;
        toSend.pop_front();
        return true;
    }
    bool PushReceive(const uint8_t* data, uint32_t size, const uint8_t header[16]) override
    {
        uint64_t id = 0;
        for (int i = 0; i < 8; ++i)
            id |= uint64_t(header[i]) << (8 * i);
        received.push_back({id, std::vector<uint8_t>(data, data + size)});
        return true;
    }
    std::deque<Message> toSend;
    std::vector<Message> received;
};

class NetworkerTest : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The networker is a singleton, so a join request or overlay hold from an earlier test
        // would still be there. The reset drops the request, and kOverlayHoldFrames updates run
        // the hold down.
        N().ResetMatching(0);
        for (int i = 0; i < QXSTEAM_CNetworker::kOverlayHoldFrames; ++i)
            N().Update();
    }
    void TearDown() override
    {
        // The queue is a local of the test body and is already destroyed here, so the static
        // pointer to it must be cleared before the networker is used again.
        QXSTEAM_CNetworker::SetMessageQueue(nullptr);
        g_QX_ConnectLobbyId = 0;
        g_QX_JoinLobbyAtStart = 0;
        OnlineFixture::TearDown();
    }
    static QXSTEAM_CNetworker& N() { return *QXSTEAM_CNetworker::GetInstance(); }
};

TEST_F(NetworkerTest, PlainAnswers)
{
    EXPECT_EQ(N().Initialize(nullptr), 100);
    int settings = 0;
    EXPECT_EQ(N().Initialize(&settings), 0);
    EXPECT_EQ(N().Finalize(), 0);
    EXPECT_EQ(N().IsPermitted(8), 1);
    EXPECT_EQ(std::u16string(N().GetNameText(QX_UserID())), u"");
    EXPECT_EQ(N().CheckUserProfile(0), 0);
    EXPECT_EQ(N().CheckSignIn(0), 0);
}

TEST_F(NetworkerTest, SignInFollowsTheClient)
{
    online::test::User offline;
    offline.loggedOn = false;
    StartWith({offline});
    // A user who is not logged on gets 100, where PlainAnswers gets 0 for the default one.
    EXPECT_EQ(N().CheckSignIn(0), 100);
}

TEST_F(NetworkerTest, TheOverlayAnswerHoldsForTwoFramesAfterItCloses)
{
    EXPECT_FALSE(N().IsOverlayActive());
    online::test::ShowOverlay(1);
    Pump();
    N().Update();
    EXPECT_TRUE(N().IsOverlayActive());
    online::test::ShowOverlay(0);
    Pump();
    std::vector<bool> answers;
    // The hold is counted in Update calls: the first two after the close still answer true, the
    // third and fourth false.
    for (int i = 0; i < 4; ++i) {
        N().Update();
        answers.push_back(N().IsOverlayActive());
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
}

TEST_F(NetworkerTest, JoinRequestsFromTheClientAndTheCommandLine)
{
    zel_test::FakeMatchmaking& mm = InstallMatchmaking();
    N().Update();
    EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingIdle);

    mm.state.lobbyId = 55;
    mm.state.ownerId = 66;
    N().Update();
    EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingJoinRequest);
    EXPECT_EQ(N().GetPendingJoinRequest().lobbyId, 55u);
    // Accepting copies the request to the accepted one but leaves the pending one readable, which
    // is why lobby 55 can still be checked after the next Update.
    N().AcceptJoinRequest();
    EXPECT_EQ(N().GetAcceptedJoinRequest().ownerId, 66u);
    mm.state.lobbyId = 56;
    N().Update();
    EXPECT_EQ(N().GetPendingJoinRequest().lobbyId, 55u) << "nothing new while a request is served";
    // No Update runs between this reset and the switch to lobby 77, so lobby 56 is never taken up.
    N().ResetMatching(0);
    EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingIdle);

    // Lobby 77 is both the client's request and the command line's lobby, and the state reports
    // the command line. Update also zeroes both globals, so the start-up join is served once.
    g_QX_ConnectLobbyId = 77;
    g_QX_JoinLobbyAtStart = 1;
    mm.state.lobbyId = 77;
    N().Update();
    EXPECT_EQ(N().GetMatchingState(0), QXSTEAM_CNetworker::kMatchingCommandLineLobby);
    EXPECT_EQ(N().GetPendingJoinRequest().lobbyId, 77u);
    EXPECT_EQ(g_QX_JoinLobbyAtStart, 0);
    EXPECT_EQ(g_QX_ConnectLobbyId, 0);
}

TEST_F(NetworkerTest, QueuedMessagesGoToPeersOrBackToTheOwnReceiveBuffer)
{
    zel_test::FakeP2P& peers = InstallP2P();
    FakeQueue queue;
    QXSTEAM_CNetworker::SetMessageQueue(&queue);

    const uint64_t own = online::GetUserId();
    const uint64_t other = online::test::UserIdOf(2);
    // Three of the four ids mean this user: zero, kLoopback and the own id. Those messages come
    // back through PushReceive in queue order, so index 2 is the own id, and only `other` reaches
    // the peers.
    for (uint64_t id : {uint64_t(0), QXSTEAM_CNetworker::kLoopback, own, other})
        queue.toSend.push_back({id, {4, 0, 1, uint8_t(id & 0xFF)}});
    EXPECT_EQ(N().SendQueued(), 0);
    ASSERT_EQ(peers.sent.size(), 1u);
    EXPECT_EQ(peers.sent[0].to, other);
    ASSERT_EQ(queue.received.size(), 3u);
    EXPECT_EQ(queue.received[2].id, own);

    queue.received.clear();
    peers.incoming.push_back({other, {4, 0, 9, 9}});
    N().Update();
    ASSERT_EQ(queue.received.size(), 1u);
    EXPECT_EQ(queue.received[0].id, other) << "the sender in the header";
    EXPECT_EQ(queue.received[0].data, (std::vector<uint8_t>{4, 0, 9, 9}));
}

// ---- User storage and profile ------------------------------------------------------------

class UserStorageTest : public zel_test::OnlineFixture {
protected:
    static QXSTEAM_CUserManagedStorage& S() { return *QXSTEAM_CUserManagedStorage::GetInstance(); }
    // Pumps until the transfer ends. The limit of 20 makes a stuck transfer fail the test instead
    // of hanging it.
    void RunUntilIdle()
    {
        for (int i = 0; i < 20 && S().IsBusy(); ++i)
            Pump();
        ASSERT_FALSE(S().IsBusy());
    }
    static QX_StorageKey Key(uint64_t user)
    {
        QX_StorageKey key;
        key.user = QX_UserID::FromU64(user);
        return key;
    }
};

TEST_F(UserStorageTest, ABlobIsReadBackByItsOwnerAndByOthers)
{
    const uint64_t owner = online::GetUserId();
    std::vector<uint8_t> card(64);
    // The bytes wrap at 256 (i = 37 gives 259, stored as 3), yet all 64 differ, so a shifted or
    // partial read shows up.
    for (size_t i = 0; i < card.size(); ++i)
        card[i] = uint8_t(i * 7);
    const QX_StorageKey key = Key(owner);
    // OK here means only that the transfer started. The outcome comes from GetResult once pumping
    // has finished it, and until then further uploads and downloads answer BUSY.
    ASSERT_EQ(S().Upload(&key, card.data(), uint32_t(card.size())), QX_ONLINE_OK);
    EXPECT_EQ(S().GetResult(), QX_ONLINE_BUSY);
    EXPECT_EQ(S().Upload(&key, card.data(), uint32_t(card.size())), QX_ONLINE_BUSY);
    uint8_t ignored[4];
    uint32_t size = 0;
    EXPECT_EQ(S().Download(&key, ignored, 4, &size), QX_ONLINE_BUSY);
    RunUntilIdle();
    EXPECT_EQ(S().GetResult(), QX_ONLINE_OK);

    std::vector<uint8_t> back(64);
    ASSERT_EQ(S().Download(&key, back.data(), 64, &size), QX_ONLINE_OK);
    // The size is already known when Download returns, before any pump has run.
    EXPECT_EQ(size, 64u);
    RunUntilIdle();
    EXPECT_EQ(S().GetResult(), QX_ONLINE_OK);
    EXPECT_EQ(back, card);

    online::test::SetActiveUser(1);
    // Wiped so that bytes left from the owner's read cannot pass the comparison.
    std::fill(back.begin(), back.end(), 0);
    ASSERT_EQ(S().Download(&key, back.data(), 64, &size), QX_ONLINE_OK);
    RunUntilIdle();
    EXPECT_EQ(S().GetResult(), QX_ONLINE_OK);
    EXPECT_EQ(back, card);
    // The reader's own blob does not exist: its own path fails, told apart as not found.
    const QX_StorageKey own = Key(online::GetUserId());
    // A missing blob does not stop the start: Download still answers OK, and NOT_FOUND appears
    // only in the final result.
    ASSERT_EQ(S().Download(&own, back.data(), 64, &size), QX_ONLINE_OK);
    RunUntilIdle();
    EXPECT_EQ(S().GetResult(), QX_ONLINE_NOT_FOUND);
}

TEST_F(UserStorageTest, KeysWithoutAUserAreRefused)
{
    uint8_t buffer[8];
    // A marker value: a refused download must leave the caller's size untouched, and no refused
    // call may leave the storage busy.
    uint32_t size = 3;
    const QX_StorageKey nobody = Key(0);
    EXPECT_EQ(S().Download(nullptr, buffer, 8, &size), QX_ONLINE_FAILED);
    EXPECT_EQ(S().Download(&nobody, buffer, 8, &size), QX_ONLINE_FAILED);
    EXPECT_EQ(S().Upload(nullptr, buffer, 8), QX_ONLINE_FAILED);
    EXPECT_EQ(size, 3u);
    EXPECT_FALSE(S().IsBusy());
}

TEST_F(UserStorageTest, TheProfileOpensTheOverlayOnTheSetUser)
{
    // Static because the opener lambda captures nothing and can reach the list only this way. It
    // outlives a run of the test, hence the clear.
    static std::vector<std::pair<std::string, uint64_t>> opened;
    opened.clear();
    QXSTEAM_UserProfile& profile = *QXSTEAM_UserProfile::GetInstance();
    profile.ShowProfile(); // no opener installed: nothing to ask
    QXSTEAM_UserProfile::SetOverlayOpener([](const char* dialog, uint64_t user) {
        opened.emplace_back(dialog, user);
        return true;
    });
    profile.SetUserId(1234);
    profile.ShowProfile();
    // Removed before the assertions, since a failing ASSERT leaves the test at once and the opener
    // would stay installed.
    QXSTEAM_UserProfile::SetOverlayOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "steamid");
    EXPECT_EQ(opened[0].second, 1234u);

    EXPECT_TRUE(profile.IsOverlayClosed());
    zel::application::SetOverlayActive(true);
    EXPECT_FALSE(profile.IsOverlayClosed());
    // The overlay flag is shared application state, so it is put back for later tests.
    zel::application::SetOverlayActive(false);
}

} // namespace
