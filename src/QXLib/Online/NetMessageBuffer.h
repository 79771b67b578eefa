#pragma once
// The network message buffer: the one place where outgoing messages wait until the
// networker sends them and received messages wait until the online match control reads
// them. It can hold outgoing messages back for a number of frames or shuffle them (a slow
// network, simulated), and resend stored messages periodically (repeat slots).
//
// A stored message is a 16-byte header (its first 8 bytes: the destination or sender user
// id, little-endian; the other 8 are the caller's) followed by the message data, whose first
// 16-bit word is the data's own length in bytes. Messages lie back to back; a buffer's fill
// grows by length + 16 for each. Data shorter than its own 4-byte size and kind words is
// refused, and so is a copy out into a smaller buffer than the message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct NetMessageHeader {
    uint8_t bytes[16] = {};

    static NetMessageHeader ForUser(uint64_t user);
    uint64_t UserId() const;
};

class NetMessageBuffer {
public:
    static constexpr int32_t kFrameCount = 120;
    // The first 16-bit word of a message's data (its length); 0 for null data.
    static uint16_t DataLength(const void* data);
    // The second 16-bit word (its kind).
    static uint16_t DataKind(const void* data);

    static NetMessageBuffer& GetInstance();

    NetMessageBuffer() = default;
    NetMessageBuffer(const NetMessageBuffer&) = delete;
    NetMessageBuffer& operator=(const NetMessageBuffer&) = delete;

    // Refused (0) when either size is 0; otherwise makes the 120 frame buffers, the receive
    // buffer and the lag buffers (of the frame size, each given its memory when its first
    // message is stored), current frame 0, and answers 1.
    int32_t Initialize(uint32_t frameSize, uint32_t receiveSize, uint32_t lagCount);
    void InitializeRepeats(uint32_t count, uint32_t size);
    bool IsInitialized() const { return receive_.capacity != 0; }

    // Appends to the send target: with shuffle on, a lag buffer drawn at random; else with
    // a lag delay, the lag buffer at the lag position; else the current frame's buffer.
    // 1 when stored, 0 when it does not fit (nothing written).
    int32_t PushSend(const void* data, const NetMessageHeader& header);
    // The next unread outgoing message (current frame first, then the lag buffer due now):
    // its length + 16, or 0 when there is none (or it does not fit `capacity`, in which case
    // it stays unread).
    uint32_t PopSend(void* dataOut, uint32_t capacity, NetMessageHeader& headerOut);
    int32_t PushReceive(const void* data, const NetMessageHeader& header);
    // A message as it arrived from a peer (or came back to this machine), `size` bytes:
    // stored as PushReceive does only when its own length word equals `size` and it is at
    // least as long as its kind's record (NetMessageRecordSize); otherwise dropped and
    // counted. 1 when stored, 0 when dropped or when it does not fit.
    int32_t PushArrived(const void* data, uint32_t size, const NetMessageHeader& header);
    // Messages PushArrived dropped for their length since the process started.
    uint32_t GetDroppedArrivalCount() const { return droppedArrivals_; }
    uint32_t PopReceive(void* dataOut, uint32_t capacity, NetMessageHeader& headerOut);
    void ClearReceive();
    // Empties the current frame buffer and moves to the next (after 119 comes 0), and moves
    // the lag position.
    void NextFrame();

    // Holds outgoing messages back this many frames (0 = off); below the lag count.
    void SetLagDelay(uint32_t frames);
    void SetShuffle(bool on) { shuffle_ = on; }

    // Stores a message in a repeat slot (countdown 0, so it goes out at the next step).
    // 0 for a slot out of range or data larger than the slot.
    int32_t SetRepeat(int32_t slot, int32_t interval, const void* data, const NetMessageHeader& header);
    // Stops the slot when kind is 0 or the slot's kind: 1; else 0.
    int32_t StopRepeat(int32_t slot, uint16_t kind);
    // Every active slot whose countdown reached 0 is appended to the send target and
    // reloaded; then every active slot counts down by one and up its active frames.
    void StepRepeats();

    // For tests and diagnostics.
    int32_t CurrentFrame() const { return frame_; }
    // Bytes of memory the frame, receive and lag buffers hold: each buffer takes its size
    // when its first message is stored.
    uint64_t HeldBytes() const;
    uint32_t FrameFill(int32_t frame) const;
    int32_t RepeatInterval(int32_t slot) const;
    int32_t RepeatActiveFrames(int32_t slot) const;

private:
    struct Bytes {
        std::unique_ptr<uint8_t[]> data;
        uint32_t capacity = 0;
        uint32_t fill = 0;
        uint32_t read = 0;

        void Make(uint32_t size);
        void Empty() { fill = read = 0; }
        bool Append(const void* data, const NetMessageHeader& header);
        uint32_t Take(void* dataOut, uint32_t capacity, NetMessageHeader& headerOut);
        bool HasUnread() const { return read < fill; }
    };
    struct RepeatSlot {
        int32_t interval = 0;
        int32_t countdown = 0;
        int32_t activeFrames = 0;
        NetMessageHeader header;
        std::vector<uint8_t> data;
        uint16_t kind = 0;
    };

    Bytes& SendTarget();

    std::vector<Bytes> frames_;
    int32_t frame_ = 0;
    Bytes receive_;
    std::vector<RepeatSlot> repeats_;
    uint32_t repeatSize_ = 0;
    std::vector<Bytes> lags_;
    uint32_t lagPosition_ = 0;
    uint32_t lagDelay_ = 0;
    bool shuffle_ = false;
    uint32_t droppedArrivals_ = 0;
};
