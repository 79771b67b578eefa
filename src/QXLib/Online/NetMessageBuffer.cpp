/*
 * Keeps network messages as back-to-back records in plain byte buffers until they are sent or
 * read. PushSend and StepRepeats both append through SendTarget; PopSend drains the current
 * frame's buffer, then the lag buffer due; NextFrame discards what the current frame still holds
 * and moves on. Received messages enter through PushReceive, or through PushArrived with length
 * checks, and wait for PopReceive. Initialize has to come first, since a buffer without a capacity
 * refuses every record.
 */
#include "QXLib/Online/NetMessageBuffer.h"

#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/NetMessageKinds.h"
#include "platform/ByteReader.h"
#include "zel/application/PeerMessages.h"

namespace {

constexpr uint32_t kHeaderSize = 16;
constexpr uint16_t kMinimumLength = 4; // the size and kind words
// The shuffle draws from the visual stream: it is local to this machine and must not move
// the game-logic stream that peers keep in step.
constexpr int32_t kShuffleStream = 1;

} // namespace

// The result is a lower bound: PushArrived lets longer messages of the same kind through. A new
// kind with fixed fields needs a case here, or it is accepted with as little as 4 bytes and its
// fields may be absent.
uint32_t NetMessageRecordSize(uint16_t kind)
{
    using namespace zel::application;
    switch (kind) {
    case kMsgJoinRequest:
        return kJoinRequestSize;
    case kMsgJoinReply:
        return kJoinReplySize;
    case kMsgRoomText:
        return kRoomTextSize;
    case kMsgPingRequest:
        return kPingSizeRequest;
    case kMsgLobbyPingAnswer:
        return kPingSizeLobbyAnswer;
    case kMsgPeerPingAnswer:
        return kPingSizePeerAnswer;
    case kMsgNameRequest:
        return kNameSizeRequest;
    case kMsgNameAnswer:
        return kNameSizeAnswer;
    default:
        return kMinimumLength;
    }
}

NetMessageHeader NetMessageHeader::ForUser(uint64_t user)
{
    NetMessageHeader h;
    // The lowest byte goes first whatever the machine's own order: user 0x0102 gives 02 01 and
    // then zeros.
    for (int i = 0; i < 8; ++i)
        h.bytes[i] = uint8_t(user >> (8 * i));
    return h;
}

uint64_t NetMessageHeader::UserId() const
{
    return plat::bytes::U64(bytes);
}

uint16_t NetMessageBuffer::DataLength(const void* data)
{
    if (data == nullptr)
        return 0;
    return plat::bytes::U16(static_cast<const uint8_t*>(data));
}

uint16_t NetMessageBuffer::DataKind(const void* data)
{
    if (data == nullptr)
        return 0;
    return plat::bytes::U16(static_cast<const uint8_t*>(data) + 2);
}

NetMessageBuffer& NetMessageBuffer::GetInstance()
{
    static NetMessageBuffer buffer;
    return buffer;
}

void NetMessageBuffer::Bytes::Make(uint32_t size)
{
    // The memory comes with the first message: the network task starts these buffers with
    // the process (120 frames of 512 KB), and an offline run never stores a message in
    // most of them.
    data.reset();
    capacity = size;
    fill = read = 0;
}

bool NetMessageBuffer::Bytes::Append(const void* message, const NetMessageHeader& header)
{
    const uint16_t length = DataLength(message);
    if (message == nullptr || length < kMinimumLength || capacity == 0)
        return false;
    // The sum is made in 64 bits so that it cannot wrap and pass. With capacity 200, an 80-byte
    // message takes 96, a second brings the fill to 192, and a third is refused before a byte is
    // written.
    if (uint64_t(fill) + kHeaderSize + length > capacity)
        return false;
    if (data == nullptr)
        data.reset(new uint8_t[capacity]);   // not zero-filled: written before it is read
    std::memcpy(data.get() + fill, header.bytes, kHeaderSize);
    std::memcpy(data.get() + fill + kHeaderSize, message, length);
    fill += kHeaderSize + length;
    return true;
}

uint32_t NetMessageBuffer::Bytes::Take(void* dataOut, uint32_t outCapacity, NetMessageHeader& headerOut)
{
    if (!HasUnread() || dataOut == nullptr)
        return 0;
    // Records were checked when they went in, so a record always lies inside the fill.
    const uint8_t* record = data.get() + read;
    const uint16_t length = DataLength(record + kHeaderSize);
    // The read position stays put, so a call with a larger buffer still gets this record; until
    // then it blocks those behind it.
    if (length > outCapacity)
        return 0;
    std::memcpy(headerOut.bytes, record, kHeaderSize);
    std::memcpy(dataOut, record + kHeaderSize, length);
    read += kHeaderSize + length;
    return length + kHeaderSize;
}

int32_t NetMessageBuffer::Initialize(uint32_t frameSize, uint32_t receiveSize, uint32_t lagCount)
{
    if (frameSize == 0 || receiveSize == 0)
        return 0;
    frames_.clear();
    frames_.resize(kFrameCount);
    for (Bytes& b : frames_)
        b.Make(frameSize);
    receive_.Make(receiveSize);
    lags_.clear();
    lags_.resize(lagCount);
    for (Bytes& b : lags_)
        b.Make(frameSize);
    frame_ = 0;
    lagPosition_ = 0;
    lagDelay_ = 0;
    shuffle_ = false;
    return 1;
}

void NetMessageBuffer::InitializeRepeats(uint32_t count, uint32_t size)
{
    repeats_.clear();
    repeats_.resize(count);
    for (RepeatSlot& s : repeats_)
        s.data.assign(size, 0);
    repeatSize_ = size;
}

void NetMessageBuffer::SetLagDelay(uint32_t frames)
{
    // A delay equal to the lag count would make the due buffer the one being filled, so the limit
    // is the count minus 1: with 8 lag buffers a request for 10 becomes 7.
    lagDelay_ = lags_.empty() ? 0 : (frames < lags_.size() ? frames : uint32_t(lags_.size() - 1));
}

// Callers check that frames_ is not empty, because the last return indexes it. Shuffle is tested
// first and so overrides a lag delay.
NetMessageBuffer::Bytes& NetMessageBuffer::SendTarget()
{
    if (!lags_.empty()) {
        if (shuffle_)
            return lags_[uint32_t(GetRandomNum(kShuffleStream)) % lags_.size()];
        if (lagDelay_ > 0)
            return lags_[lagPosition_];
    }
    return frames_[size_t(frame_)];
}

int32_t NetMessageBuffer::PushSend(const void* data, const NetMessageHeader& header)
{
    if (frames_.empty())
        return 0;
    return SendTarget().Append(data, header) ? 1 : 0;
}

uint32_t NetMessageBuffer::PopSend(void* dataOut, uint32_t capacity, NetMessageHeader& headerOut)
{
    if (frames_.empty())
        return 0;
    Bytes& current = frames_[size_t(frame_)];
    if (current.HasUnread())
        return current.Take(dataOut, capacity, headerOut);
    if (lags_.empty())
        return 0;
    // Records were scattered at random but are read in buffer order, so one goes out in this frame
    // or up to the lag count minus 1 frames later.
    if (shuffle_)
        return lags_[lagPosition_].Take(dataOut, capacity, headerOut);
    if (lagDelay_ > 0) {
        // With 8 lag buffers, delay 3 and position 2, (2 + 8 - 3) % 8 gives buffer 7, filled three
        // frames ago. Adding the size before subtracting keeps the unsigned value from wrapping.
        const size_t due = (lagPosition_ + lags_.size() - lagDelay_) % lags_.size();
        Bytes& lag = lags_[due];
        const uint32_t n = lag.Take(dataOut, capacity, headerOut);
        if (!lag.HasUnread())
            lag.Empty();
        return n;
    }
    return 0;
}

int32_t NetMessageBuffer::PushReceive(const void* data, const NetMessageHeader& header)
{
    return receive_.Append(data, header) ? 1 : 0;
}

// The order of the tests matters: size must be at least 4 before the length and kind words are
// read. A room text needs 80 bytes, so one of 60 is dropped even when its length word says 60.
int32_t NetMessageBuffer::PushArrived(const void* data, uint32_t size, const NetMessageHeader& header)
{
    // A peer's length word is trusted only when it is exactly what arrived, and a record
    // is only handed on whole.
    if (data == nullptr || size < kMinimumLength || DataLength(data) != size ||
        size < NetMessageRecordSize(DataKind(data))) {
        ++droppedArrivals_;
        return 0;
    }
    return PushReceive(data, header);
}

uint32_t NetMessageBuffer::PopReceive(void* dataOut, uint32_t capacity, NetMessageHeader& headerOut)
{
    return receive_.Take(dataOut, capacity, headerOut);
}

// Reading frees no space, so without this call the receive buffer fills up and refuses new
// messages. Unread messages are lost with the rest.
void NetMessageBuffer::ClearReceive() { receive_.Empty(); }

void NetMessageBuffer::NextFrame()
{
    if (frames_.empty())
        return;
    frames_[size_t(frame_)].Empty();
    frame_ = (frame_ + 1) % kFrameCount;
    if (lags_.empty())
        return;
    if (shuffle_) {
        // The buffer just read is emptied before moving on; the next one may already hold records
        // drawn into it.
        lags_[lagPosition_].Empty();
        lagPosition_ = (lagPosition_ + 1) % uint32_t(lags_.size());
    } else if (lagDelay_ > 0) {
        lagPosition_ = (lagPosition_ + 1) % uint32_t(lags_.size());
        // Here the position moves first and the buffer about to be filled is cleared. Even at the
        // longest delay it was due in the frame just ended.
        lags_[lagPosition_].Empty();
    }
}

int32_t NetMessageBuffer::SetRepeat(int32_t slot, int32_t interval, const void* data, const NetMessageHeader& header)
{
    const uint16_t length = DataLength(data);
    if (slot < 0 || size_t(slot) >= repeats_.size() || length < kMinimumLength || length > repeatSize_)
        return 0;
    RepeatSlot& s = repeats_[size_t(slot)];
    s.interval = interval;
    s.countdown = 0;
    s.activeFrames = 0;
    s.header = header;
    std::memcpy(s.data.data(), data, length);
    s.kind = DataKind(data);
    return 1;
}

int32_t NetMessageBuffer::StopRepeat(int32_t slot, uint16_t kind)
{
    if (slot < 0 || size_t(slot) >= repeats_.size())
        return 0;
    RepeatSlot& s = repeats_[size_t(slot)];
    if (kind != 0 && kind != s.kind)
        return 0;
    // Interval 0 marks a slot as idle; its message and kind stay stored.
    s.interval = 0;
    return 1;
}

void NetMessageBuffer::StepRepeats()
{
    for (RepeatSlot& s : repeats_) {
        if (s.interval <= 0)
            continue;
        // With interval 3 the countdown stands at 0, 2, 1, 0 when successive steps begin, so the
        // message goes out at steps 1, 4 and 7.
        if (s.countdown <= 0) {
            if (!frames_.empty())
                SendTarget().Append(s.data.data(), s.header);
            s.countdown = s.interval;
        }
        --s.countdown;
        ++s.activeFrames;
    }
}

uint64_t NetMessageBuffer::HeldBytes() const
{
    uint64_t bytes = receive_.data ? receive_.capacity : 0;
    for (const std::vector<Bytes>* list : {&frames_, &lags_})
        for (const Bytes& b : *list)
            bytes += b.data ? b.capacity : 0;
    return bytes;
}

uint32_t NetMessageBuffer::FrameFill(int32_t frame) const
{
    return frame >= 0 && size_t(frame) < frames_.size() ? frames_[size_t(frame)].fill : 0;
}

int32_t NetMessageBuffer::RepeatInterval(int32_t slot) const
{
    return slot >= 0 && size_t(slot) < repeats_.size() ? repeats_[size_t(slot)].interval : 0;
}

int32_t NetMessageBuffer::RepeatActiveFrames(int32_t slot) const
{
    return slot >= 0 && size_t(slot) < repeats_.size() ? repeats_[size_t(slot)].activeFrames : 0;
}
