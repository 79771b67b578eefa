// The lobby facade's bridge between peer messages and the engine's message buffer, and the
// stats facade's achievement flush.
#include "ZelTestSupport.h"

#include "QXLib/Online/AchievementManager.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "platform/online/OnlineTestNetwork.h"
#include "zel/application/Stats.h"
#include "zel/domain/service/Stats.h"

#include <vector>

namespace {

namespace online = plat::online;

// Builds a message as the receiver expects it: two 16-bit words, low byte first, then filler. The
// first word counts the whole message with both words, so Message(80, 70) begins 80, 0, 70, 0 and
// is 80 bytes long. The length must be at least 4, or the header writes would run past the vector.
std::vector<uint8_t> Message(uint16_t length, uint16_t kind)
{
    std::vector<uint8_t> m(length, 0x5A);
    m[0] = uint8_t(length);
    m[1] = uint8_t(length >> 8);
    m[2] = uint8_t(kind);
    m[3] = uint8_t(kind >> 8);
    return m;
}

class MessageBridge : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first. The message buffer is a singleton, so it is initialised
        // again for each test.
        OnlineFixture::SetUp();
        ASSERT_EQ(NetMessageBuffer::GetInstance().Initialize(0x10000, 0x10000, 0), 1);
    }
    // Empties the receive side into pairs of sender and payload. The size returned includes a
    // 16-byte header that is not part of the data: a 10-byte message reports 26, and 10 bytes are
    // kept.
    static std::vector<std::pair<uint64_t, std::vector<uint8_t>>> Incoming()
    {
        std::vector<std::pair<uint64_t, std::vector<uint8_t>>> out;
        std::vector<uint8_t> data(65536);
        NetMessageHeader h;
        for (uint32_t n; (n = NetMessageBuffer::GetInstance().PopReceive(data.data(), 65536, h)) != 0;)
            out.emplace_back(h.UserId(), std::vector<uint8_t>(data.begin(), data.begin() + (n - 16)));
        return out;
    }
};

TEST_F(MessageBridge, QueuedMessagesToTheOwnIdAndLoopbackStayLocal)
{
    zel_test::FakeP2P& p2p = InstallP2P();
    NetMessageBuffer& b = NetMessageBuffer::GetInstance();
    const auto m = Message(10, 70);
    b.PushSend(m.data(), NetMessageHeader::ForUser(online::test::UserIdOf(0)));
    b.PushSend(m.data(), NetMessageHeader::ForUser(0x7F000001));
    b.PushSend(m.data(), NetMessageHeader::ForUser(0));
    b.PushSend(m.data(), NetMessageHeader::ForUser(online::test::UserIdOf(2)));
    zel::application::Matchmaking::GetInstance().SendQueued();
    ASSERT_EQ(p2p.sent.size(), 1u);
    EXPECT_EQ(p2p.sent[0].to, online::test::UserIdOf(2));
    EXPECT_EQ(p2p.sent[0].data, m);
    // The own id, loopback and id 0 each came back through the receive side; the fourth message
    // went to the peer alone.
    EXPECT_EQ(Incoming().size(), 3u);
}

TEST_F(MessageBridge, ReceivedMessagesWhoseLengthWordLiesAreDropped)
{
    const auto good = Message(80, 70); // a room text, of its record's length
    auto longer = Message(80, 70);
    longer.push_back(0); // 81 bytes arrived, 80 declared
    auto shorter = Message(80, 70);
    shorter.resize(79);
    online::test::InjectMessage(0, online::test::UserIdOf(1), true, 0, good);
    online::test::InjectMessage(0, online::test::UserIdOf(1), true, 0, longer);
    online::test::InjectMessage(0, online::test::UserIdOf(1), true, 1, shorter);
    // Three bytes cannot hold the two header words, even though the length word agrees with the
    // size.
    online::test::InjectMessage(0, online::test::UserIdOf(1), true, 2, {3, 0, 1});
    // Messages from a new peer are held until its session is accepted. Without this line the
    // buffer would be empty for the wrong reason.
    online::AcceptSessionWithUser(online::test::UserIdOf(1));
    zel::application::Matchmaking::GetInstance().ReceiveMessages();
    const auto in = Incoming();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].first, online::test::UserIdOf(1));
    EXPECT_EQ(in[0].second, good);
}

// Records the ids of changed stats and ignores the values.
class FakeStats final : public zel::domain::service::Stats {
public:
    bool RequestStats() override { return true; }
    bool IsReceived() override { return true; }
    void SetStatValue(int32_t) override {}
    void MarkStatChanged(int32_t id) override { changed.push_back(id); }
    std::vector<int32_t> changed;
};

TEST_F(MessageBridge, FlushedAchievementsMarkTheirStatsAndEmptyTheQueue)
{
    auto stats = std::make_unique<FakeStats>();
    // Taken before the pointer is moved into the registry, which owns the object from then on. The
    // reference is good for as long as the registry keeps the service.
    FakeStats& s = *stats;
    zel::GetServices().Install(zel::ServiceRegistry::kStats, std::move(stats));
    AchievementManager& a = AchievementManager::GetInstance();
    // The queue belongs to a singleton, so entries left from earlier would be flushed too.
    a.Clear();
    // Achievement n marks stat n + 1: 1, 9, 20 and 36 give 2, 10, 21 and 37. 36 is the last number
    // in the table, so 37 and -1 fall just outside it.
    for (int32_t n : {0, 1, 9, 20, 36, 37, -1})
        a.Push(n);
    zel::application::Stats::GetInstance().FlushAchievements();
    EXPECT_EQ(s.changed, (std::vector<int32_t>{2, 10, 21, 37})) << "number 0 and numbers outside the table have no stat";
    const int32_t* numbers = nullptr;
    // Starts at -1 so that the 0 checked below must have been written by GetQueue.
    int32_t count = -1;
    a.GetQueue(numbers, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(zel::application::Stats::GetInstance().RequestStats(), 1);
    EXPECT_EQ(zel::application::Stats::KindOf(9), 2);
    EXPECT_EQ(zel::application::Stats::TargetOf(31), 1300);
}

} // namespace
