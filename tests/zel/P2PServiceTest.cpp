// The peer-to-peer service on the "test" back end: channels and send flags by size, the
// draining order of the three channels, the size bound of delivered messages.
#include "ZelTestSupport.h"

#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTestNetwork.h"
#include "zel/infrastructure/steam/P2P.h"

#include <vector>

namespace {

namespace online = plat::online;

struct Received {
    uint64_t sender;
    // Wider than a byte and signed, so that the -1 of an empty message can't be mistaken for a
    // data byte from 0 to 255.
    int32_t tag; // the first data byte
    uint32_t size;
};

// Keeps a few values of each message in order of arrival and not the data pointer, so the records
// stay usable after the service has released the message.
class Collector final : public zel::domain::service::MessageReceiver {
public:
    void OnMessage(uint64_t sender, const uint8_t* data, uint32_t size) override
    {
        got.push_back({sender, size > 0 ? data[0] : -1, size});
    }
    std::vector<Received> got;
};

class P2PService : public zel_test::OnlineFixture {
protected:
    zel::domain::service::P2P& P2P() { return *zel::GetServices().P2P(); }
};

TEST_F(P2PService, SizeAndOperationChooseChannelAndFlags)
{
    struct Case {
        uint32_t size;
        bool channel2;
        int32_t channel;
        int32_t flags;
    };
    // 1200 bytes is the last size that goes to channel 0; 1201 moves to channel 1 with other
    // flags. SendMessageChannel2 ignores that limit: 4 and 5000 bytes get the same channel and
    // flags.
    const Case cases[] = {
        {1, false, 0, 33},       {1200, false, 0, 33}, {1201, false, 1, 41},
        {100000, false, 1, 41},  {4, true, 2, 37},     {5000, true, 2, 37},
    };
    const std::vector<uint8_t> data(100000, 1);
    for (const Case& c : cases) {
        // Without clearing, the records of earlier rows would break the check for exactly one sent
        // message.
        online::test::ClearSentMessages();
        const int32_t result = c.channel2 ? P2P().SendMessageChannel2(online::test::UserIdOf(1), data.data(), c.size)
                                          : P2P().SendMessage(online::test::UserIdOf(1), data.data(), c.size);
        EXPECT_EQ(result, online::kResultOk);
        const auto sent = online::test::SentMessages();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].channel, c.channel) << c.size;
        EXPECT_EQ(sent[0].flags, c.flags) << c.size;
        EXPECT_EQ(sent[0].size, c.size);
    }
    EXPECT_EQ(P2P().SendMessage(online::test::UserIdOf(1), data.data(), 0), online::kResultInvalidParam)
        << "the client's refusal comes back unchanged";
}

TEST_F(P2PService, OneCallDrainsChannelZeroInBatchesBeforeTheOthers)
{
    // Sends now count as coming from user 1. The switch back to user 0 below must come before
    // Pump, so that the messages are received on the side under test.
    online::test::SetActiveUser(1);
    // Channel 1 is filled first on purpose: its tags 100 and 101 must still come out after
    // everything on channel 0.
    for (int i = 0; i < 2; ++i) {
        const uint8_t one[2] = {uint8_t(100 + i), 0};
        online::SendMessageToUser(online::test::UserIdOf(0), one, 2, online::kSendReliable, 1);
    }
    for (int i = 0; i < 300; ++i) {
        // The remainder keeps these tags from 0 to 99, apart from the 100, 101 and 200 of the
        // other channels, while still showing the order.
        const uint8_t zero[2] = {uint8_t(i % 100), 0};
        online::SendMessageToUser(online::test::UserIdOf(0), zero, 2, online::kSendReliable, 0);
    }
    const uint8_t two[2] = {200, 0};
    online::SendMessageToUser(online::test::UserIdOf(0), two, 2, online::kSendReliable, 2);
    online::test::SetActiveUser(0);
    Pump(); // the messages arrive; the session request is accepted by the service
    Pump();
    Collector c;
    P2P().ReceiveMessages(c);
    // 300 from channel 0, 2 from channel 1 and 1 from channel 2, all in a single call.
    ASSERT_EQ(c.got.size(), 303u);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(c.got[size_t(i)].tag, i % 100) << i;
    EXPECT_EQ(c.got[300].tag, 100);
    EXPECT_EQ(c.got[301].tag, 101);
    EXPECT_EQ(c.got[302].tag, 200);
    for (const Received& r : c.got)
        EXPECT_EQ(r.sender, online::test::UserIdOf(1));
    // A second call finds nothing, so the first one consumed the messages and delivered none
    // twice.
    Collector again;
    P2P().ReceiveMessages(again);
    EXPECT_TRUE(again.got.empty());
}

TEST_F(P2PService, OversizedMessagesAreReleasedUndeliveredAndForeignIdentitiesReadAsZero)
{
    // 0x80000 bytes, or 524288, is the largest size delivered; one byte more is dropped.
    std::vector<uint8_t> exact(0x80000, 7), over(0x80001, 8);
    online::test::InjectMessage(0, 77, false, 0, exact);
    online::test::InjectMessage(0, 78, false, 0, over);
    online::test::InjectMessage(0, 79, false, 1, {9});
    Collector c;
    P2P().ReceiveMessages(c);
    // The small message behind the oversized one still arrives, so a drop doesn't end the
    // draining.
    ASSERT_EQ(c.got.size(), 2u);
    EXPECT_EQ(c.got[0].size, 0x80000u);
    // The injected sender was 77, but an identity of this kind is reported as 0.
    EXPECT_EQ(c.got[0].sender, 0u);
    EXPECT_EQ(c.got[1].tag, 9);
    EXPECT_FALSE(P2P().FindPeer(online::test::UserIdOf(1)));
}

} // namespace
