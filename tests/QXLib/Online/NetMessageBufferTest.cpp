// The network message buffer (framing, fit, lag and shuffle, repeat slots) and the
// achievement queue.
#include "QXLib/Online/AchievementManager.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/NetMessageKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Builds a message as the buffer expects it: length, then kind, both low byte first, then the
// fill. The length counts these four bytes too, so Message(20, 64) is 14 00 40 00 and 16 fill
// bytes. It must be at least 4, because the four writes are unconditional.
std::vector<uint8_t> Message(uint16_t length, uint16_t kind, uint8_t fill = 0xAB)
{
    std::vector<uint8_t> m(length, fill);
    m[0] = uint8_t(length);
    m[1] = uint8_t(length >> 8);
    m[2] = uint8_t(kind);
    m[3] = uint8_t(kind >> 8);
    return m;
}

// The outcome of one pop: the raw return value, the message with the 16 header bytes taken off the
// count, and the user in its header.
struct Popped {
    uint32_t result;
    std::vector<uint8_t> data;
    uint64_t user;
};

// Pops one message. The buffer's result counts the message plus 16 bytes of header, so an 8-byte
// message gives 24 and leaves 8 bytes of data; 0 means that nothing was popped.
Popped PopSend(NetMessageBuffer& b, uint32_t capacity = 4096)
{
    std::vector<uint8_t> out(capacity);
    NetMessageHeader h;
    const uint32_t n = b.PopSend(out.data(), capacity, h);
    // Without the test, a result of 0 would wrap around in the unsigned subtraction and ask for a
    // huge vector.
    out.resize(n >= 16 ? n - 16 : 0);
    return {n, out, h.UserId()};
}

TEST(NetMessageBuffer, RefusesZeroSizes)
{
    NetMessageBuffer b;
    EXPECT_EQ(b.Initialize(0, 100, 0), 0);
    EXPECT_EQ(b.Initialize(100, 0, 0), 0);
    // A refused Initialize must leave the buffer unusable, and the later valid call must still
    // work.
    EXPECT_FALSE(b.IsInitialized());
    const auto m = Message(8, 1);
    EXPECT_EQ(b.PushSend(m.data(), NetMessageHeader::ForUser(1)), 0) << "nothing to push into";
    EXPECT_EQ(b.Initialize(100, 100, 0), 1);
}

// The network task makes 120 frame buffers of 512 KB at start; an offline run stores nothing
// in them, so none of them may cost memory until a message goes in.
TEST(NetMessageBuffer, ABufferTakesItsMemoryWithItsFirstMessage)
{
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(0x80000, 0x80000, 4), 1);
    EXPECT_EQ(b.HeldBytes(), 0u) << "nothing stored yet";
    const auto m = Message(8, 1);
    ASSERT_EQ(b.PushSend(m.data(), NetMessageHeader::ForUser(1)), 1);
    EXPECT_EQ(b.HeldBytes(), 0x80000u) << "the current frame's buffer only";
    ASSERT_EQ(b.PushSend(m.data(), NetMessageHeader::ForUser(1)), 1);
    EXPECT_EQ(b.HeldBytes(), 0x80000u);
    // Sending and receiving use separate memory, so the first received message adds a second
    // block.
    ASSERT_EQ(b.PushReceive(m.data(), NetMessageHeader::ForUser(2)), 1);
    EXPECT_EQ(b.HeldBytes(), 2u * 0x80000u);
    b.NextFrame();
    ASSERT_EQ(b.PushSend(m.data(), NetMessageHeader::ForUser(1)), 1);
    // The new frame takes its own block on its first push, while the earlier frame keeps the one
    // it has: two for sending and one for receiving.
    EXPECT_EQ(b.HeldBytes(), 3u * 0x80000u);
    ASSERT_EQ(b.Initialize(0x80000, 0x80000, 4), 1);
    EXPECT_EQ(b.HeldBytes(), 0u) << "made again, empty again";
}

TEST(NetMessageBuffer, MessagesKeepTheirHeaderAndComeOutInOrder)
{
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(256, 256, 0), 1);
    const auto first = Message(8, 63), second = Message(20, 64, 0x11);
    ASSERT_EQ(b.PushSend(first.data(), NetMessageHeader::ForUser(0x1100001000003E9ull)), 1);
    ASSERT_EQ(b.PushSend(second.data(), NetMessageHeader::ForUser(7)), 1);
    // Each stored message costs its length plus 16: 24 + 36 = 60.
    EXPECT_EQ(b.FrameFill(0), 8u + 16 + 20 + 16);
    Popped p = PopSend(b);
    EXPECT_EQ(p.result, 8u + 16);
    EXPECT_EQ(p.data, first);
    EXPECT_EQ(p.user, 0x1100001000003E9ull);
    p = PopSend(b);
    EXPECT_EQ(p.data, second);
    EXPECT_EQ(p.user, 7u);
    EXPECT_EQ(PopSend(b).result, 0u);
}

TEST(NetMessageBuffer, WhatDoesNotFitIsRefusedAndTheBufferIsUnchanged)
{
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(64, 64, 0), 1);
    // With 16 bytes of header the first takes 40 of the 64 bytes. The second would need 41 and
    // only 24 are left.
    const auto fits = Message(24, 1), tooBig = Message(25, 2);
    ASSERT_EQ(b.PushSend(fits.data(), NetMessageHeader()), 1);
    const uint32_t fill = b.FrameFill(0);
    EXPECT_EQ(b.PushSend(tooBig.data(), NetMessageHeader()), 0);
    EXPECT_EQ(b.FrameFill(0), fill);
    const auto tiny = Message(4, 3);
    EXPECT_EQ(b.PushSend(tiny.data(), NetMessageHeader()), 1) << "exactly full";
    // A length word below the size and kind words is no message.
    std::vector<uint8_t> broken = {2, 0, 1, 0};
    NetMessageBuffer c;
    ASSERT_EQ(c.Initialize(64, 64, 0), 1);
    EXPECT_EQ(c.PushSend(broken.data(), NetMessageHeader()), 0);
    EXPECT_EQ(c.PushReceive(broken.data(), NetMessageHeader()), 0);
    // Copying out into a smaller buffer leaves the message unread.
    Popped small = PopSend(b, 10);
    // The waiting message needs 40 bytes and only 10 are offered. The result is the same 0 as for
    // an empty buffer, so the next pop is what proves that the message is still there.
    EXPECT_EQ(small.result, 0u);
    EXPECT_EQ(PopSend(b).data, fits);
}

TEST(NetMessageBuffer, ArrivalsAreStoredOnlyWhenTheirLengthIsWhatArrivedAndTheirRecordIsWhole)
{
    std::vector<uint8_t> longer = Message(8, 1);
    longer.resize(12, 0xEE); // declares 8, 12 arrived
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t size; // bytes that arrived, at most bytes.size()
        bool stored;
    } cases[] = {
        {"well formed, kind without a record", Message(8, 1), 8, true},
        {"over-long: more arrived than declared", longer, 12, false},
        {"over-short: less arrived than declared", Message(8, 1), 6, false},
        {"below the size and kind words", {3, 0, 1}, 3, false},
        {"room text shorter than its record", Message(16, kMsgRoomText), 16, false},
        {"room text of its record's length", Message(kRoomTextSize, kMsgRoomText), kRoomTextSize, true},
        {"join request one byte short", Message(kJoinRequestSize - 1, kMsgJoinRequest), kJoinRequestSize - 1, false},
        {"join reply of its record's length", Message(kJoinReplySize, kMsgJoinReply), kJoinReplySize, true},
    };
    for (const auto& c : cases) {
        NetMessageBuffer b;
        // The receive side is large enough for whole records, so a refusal below comes from the
        // checks on the message and not from lack of room.
        ASSERT_EQ(b.Initialize(64, 4096, 0), 1);
        EXPECT_EQ(b.PushArrived(c.bytes.data(), c.size, NetMessageHeader::ForUser(5)), c.stored ? 1 : 0) << c.what;
        EXPECT_EQ(b.GetDroppedArrivalCount(), c.stored ? 0u : 1u) << c.what;
        std::vector<uint8_t> out(4096);
        NetMessageHeader from;
        const uint32_t got = b.PopReceive(out.data(), uint32_t(out.size()), from);
        // Popping confirms the return value: a refused arrival must not be readable, and a stored
        // one comes back with its 16 header bytes.
        EXPECT_EQ(got, c.stored ? c.size + 16 : 0u) << c.what;
    }
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(64, 64, 0), 1);
    EXPECT_EQ(b.PushArrived(nullptr, 8, NetMessageHeader()), 0);
    EXPECT_EQ(b.GetDroppedArrivalCount(), 1u);
    // A well-formed message that does not fit is refused but is no peer's fault.
    const auto big = Message(60, 1);
    // 60 + 16 = 76 bytes do not fit in 64, so the push fails while the count of dropped arrivals
    // stays at 1.
    EXPECT_EQ(b.PushArrived(big.data(), 60, NetMessageHeader()), 0);
    EXPECT_EQ(b.GetDroppedArrivalCount(), 1u);
}

TEST(NetMessageBuffer, NextFrameEmptiesTheFrameAndWrapsAfter119)
{
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(64, 64, 0), 1);
    const auto m = Message(8, 1);
    b.PushSend(m.data(), NetMessageHeader());
    b.NextFrame();
    EXPECT_EQ(b.CurrentFrame(), 1);
    EXPECT_EQ(b.FrameFill(0), 0u);
    EXPECT_EQ(PopSend(b).result, 0u);
    // Starting at 1, this loop makes kFrameCount - 1 steps. With the step above that is one full
    // round, which ends at frame 0.
    for (int i = 1; i < NetMessageBuffer::kFrameCount; ++i)
        b.NextFrame();
    EXPECT_EQ(b.CurrentFrame(), 0);
}

TEST(NetMessageBuffer, ALagDelayOfThreeHoldsAMessageThreeFrames)
{
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(256, 256, 8), 1);
    b.SetLagDelay(3);
    // Messages of several frames, each popped exactly three frames after its push.
    std::vector<std::pair<int, int>> popped; // (tag, frame)
    // Pushes stop after frame 5, whose message is due in frame 8, so twelve frames leave time for
    // all of them.
    for (int frame = 0; frame < 12; ++frame) {
        if (frame < 6) {
            const auto m = Message(8, uint16_t(100 + frame));
            ASSERT_EQ(b.PushSend(m.data(), NetMessageHeader()), 1);
        }
        // The kind carries the frame of the push, 100 + frame, so taking 100 off gives the tag
        // that is compared with the frame of the pop.
        for (Popped p = PopSend(b); p.result != 0; p = PopSend(b))
            popped.emplace_back(NetMessageBuffer::DataKind(p.data.data()) - 100, frame);
        b.NextFrame();
    }
    ASSERT_EQ(popped.size(), 6u);
    for (const auto& [tag, frame] : popped)
        EXPECT_EQ(frame, tag + 3);
}

TEST(NetMessageBuffer, ShuffledMessagesEachComeOutOnceWithinTheLagBuffers)
{
    NetMessageBuffer b;
    // Twenty messages of 24 bytes make 480, so they fit even if the shuffle puts all of them into
    // one frame.
    ASSERT_EQ(b.Initialize(1024, 256, 4), 1);
    b.SetShuffle(true);
    for (int i = 0; i < 20; ++i) {
        const auto m = Message(8, uint16_t(i));
        ASSERT_EQ(b.PushSend(m.data(), NetMessageHeader()), 1);
    }
    // A multiset keeps duplicates, so a message that came out twice would show in both the size
    // and the count.
    std::multiset<int> seen;
    for (int frame = 0; frame < 4; ++frame) {
        for (Popped p = PopSend(b); p.result != 0; p = PopSend(b))
            seen.insert(NetMessageBuffer::DataKind(p.data.data()));
        b.NextFrame();
    }
    EXPECT_EQ(seen.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(seen.count(i), 1u) << i;
}

TEST(NetMessageBuffer, RepeatSlotsResendEveryIntervalUntilStopped)
{
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(1024, 256, 0), 1);
    // Ten slots of 64 bytes: slot 10 is one past the last, and a 65-byte message is one byte too
    // long.
    b.InitializeRepeats(10, 64);
    const auto request = Message(24, 63);
    EXPECT_EQ(b.SetRepeat(10, 10, request.data(), NetMessageHeader()), 0) << "slot out of range";
    EXPECT_EQ(b.SetRepeat(8, 10, Message(65, 63).data(), NetMessageHeader()), 0) << "larger than the slot";
    ASSERT_EQ(b.SetRepeat(8, 10, request.data(), NetMessageHeader::ForUser(5)), 1);
    std::vector<int> sentAt;
    for (int frame = 0; frame < 25; ++frame) {
        // Stepping comes before popping, so a slot that was just set sends in the same frame,
        // frame 0, and then every tenth one.
        b.StepRepeats();
        for (Popped p = PopSend(b); p.result != 0; p = PopSend(b)) {
            EXPECT_EQ(p.data, request);
            EXPECT_EQ(p.user, 5u);
            sentAt.push_back(frame);
        }
        b.NextFrame();
    }
    EXPECT_EQ(sentAt, (std::vector<int>{0, 10, 20}));
    // Counts the steps the slot has been active, 25, and not the three sends.
    EXPECT_EQ(b.RepeatActiveFrames(8), 25);
    EXPECT_EQ(b.StopRepeat(8, 64), 0) << "another kind leaves it running";
    EXPECT_EQ(b.RepeatInterval(8), 10);
    EXPECT_EQ(b.StopRepeat(8, 63), 1);
    // An interval of 0 marks a slot that is not running.
    EXPECT_EQ(b.RepeatInterval(8), 0);
    ASSERT_EQ(b.SetRepeat(8, 10, request.data(), NetMessageHeader()), 1);
    EXPECT_EQ(b.StopRepeat(8, 0), 1) << "kind 0 stops any slot";
    b.StepRepeats();
    EXPECT_EQ(PopSend(b).result, 0u);
}

TEST(NetMessageBuffer, ReceivedMessagesWaitUntilReadOrCleared)
{
    NetMessageBuffer b;
    ASSERT_EQ(b.Initialize(64, 128, 0), 1);
    const auto m = Message(12, 70);
    ASSERT_EQ(b.PushReceive(m.data(), NetMessageHeader::ForUser(9)), 1);
    ASSERT_EQ(b.PushReceive(m.data(), NetMessageHeader::ForUser(9)), 1);
    std::vector<uint8_t> out(64);
    NetMessageHeader h;
    // 12 + 16 = 28. The second message is left in the buffer on purpose, for ClearReceive to
    // remove.
    EXPECT_EQ(b.PopReceive(out.data(), 64, h), 28u);
    EXPECT_EQ(h.UserId(), 9u);
    b.ClearReceive();
    EXPECT_EQ(b.PopReceive(out.data(), 64, h), 0u);
}

TEST(AchievementManager, TheSixtyFifthIsDropped)
{
    // The queue is a singleton, so it is emptied before the test and again at its end to keep
    // entries from leaking between tests.
    AchievementManager& a = AchievementManager::GetInstance();
    a.Clear();
    for (int i = 0; i < 65; ++i)
        a.Push(i);
    const int32_t* numbers = nullptr;
    int32_t count = 0;
    a.GetQueue(numbers, count);
    // The numbers 0 to 64 are pushed. A full queue keeps what it has and drops the newcomer, so
    // the last entry is 63.
    EXPECT_EQ(count, 64);
    EXPECT_EQ(numbers[63], 63);
    a.Clear();
    a.GetQueue(numbers, count);
    EXPECT_EQ(count, 0);
}

} // namespace
