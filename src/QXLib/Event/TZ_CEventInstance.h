#pragma once
// Plays one EVT0 event file for one 3D object. Start sets up the object's draw state (the
// target record) from the set-up commands and runs frame 0; Step runs one frame: waits,
// frame jumps, counters, the moving position with damping, the fading level, the commands
// due at the frame marker, and the loop of timed steps. Queued commands and stored blocks
// wait for the game to read or trigger them.
//
// The instance never reads outside its event's command stream: every walk ends at the end
// of the stream as if an end command stood there, and a loop that cannot settle ends the
// loop advance.
#include "QXLib/Event/QX_CModelScriptInstance.h"

#include <cstdint>

class TZ_CEvent;

// The draw state of a 3D object that an event's set-up commands write.
struct TZ_EventTarget {
    struct ParticleEntry {
        uint16_t values[2] = {0, 0};
        uint16_t* array = nullptr;   // owned by the object
        int32_t arrayCapacity = 0;   // elements of `array`; writes beyond it are dropped
    };
    uint32_t flags = 0;
    float position[3] = {0, 0, 0};
    float u = 0, v = 0;
    float scalarA = 0;
    uint32_t colour = 0;
    float scalarB = 0, scalarC = 0;
    int32_t wordA = 0;
    float rotation[3] = {0, 0, 0};
    uint32_t secondColour = 0;
    int32_t wordB = 0;
    ParticleEntry particles[8];
    int32_t wordC = 0;
};

class TZ_CEventInstance : public QX_CModelScriptInstance {
public:
    static constexpr int32_t kSlots = 10;
    static constexpr int32_t kPairs = 4;
    // Step flags.
    static constexpr uint32_t kFlagFrameMatched = 0x1;
    static constexpr uint32_t kFlagGoToLabel = 0x100;
    static constexpr uint32_t kFlagValueSet = 0x200;
    static constexpr uint32_t kFlagNewStep = 0x1000;
    static constexpr uint32_t kFlagLoopWrapped = 0x2000;
    static constexpr uint32_t kFlagJumpRequested = 0x4000;
    static constexpr uint32_t kFlagQueued7 = 0x1000000;
    static constexpr uint32_t kFlagQueued8 = 0x2000000;
    static constexpr uint32_t kFlagQueued43 = 0x4000000;

    TZ_CEventInstance() { Reset(); }
    ~TZ_CEventInstance() override = default;

    // Takes the event (a TZ_CEvent, or null). 1.
    int SetEvent(QX_CModelScript* event) override;
    QX_CModelScript* GetEvent() const override;
    int Start(TZ_EventTarget* target) override;
    int Step() override;
    int JumpToFrame(int32_t frame) override;
    int32_t GetValue(int32_t code) const override;
    float GetFloat(int32_t code) const override;
    int32_t GetSlotCapacity() const override { return kSlots; }
    int GetBlock(int32_t slot, Words* out) const override;
    int RunBlock(int32_t slot) override;
    int32_t GetQueueCapacity() const override { return kSlots; }
    int GetQueued(int32_t slot, Words* out) const override;
    int ClearQueue() override;
    int32_t GetPairCapacity() const override { return kPairs; }
    int32_t GetPairA(int32_t i) const override;
    int32_t GetPairB(int32_t i) const override;
    void Reset() override;

    // State the tests and the object owner look at.
    int32_t GetFrame() const { return m_frame; }
    uint32_t GetStepFlags() const { return m_stepFlags; }
    int32_t GetWaitCounter() const { return m_wait; }
    int32_t GetLoopCounter() const { return m_loopCounter; }
    int32_t GetLabelIndex() const { return m_labelIndex; }
    float GetLevel() const { return m_level; }
    float GetVelocity(int axis) const { return axis >= 0 && axis < 3 ? m_velocity[axis] : 0.0f; }

private:
    enum class Random { None, Taken, Skipped, Done };
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    uint32_t CommandCount() const;
    const uint8_t* Command(uint32_t n) const;
    void SetupScan(TZ_EventTarget* target);
    void FrameScan();
    // Runs one command's effect (not the structural ones); `inBlock` makes go-to-label
    // start the loop counter at 0.
    void Execute(const uint8_t* command, uint32_t number, bool inBlock);
    void LookUpLabel();
    void AdvanceLoop();
    uint32_t SkipBlock(uint32_t blockCommand) const;

    TZ_CEvent* m_event = nullptr;
    int32_t m_frame = 0;
    int32_t m_jumpRequest = -1;
    int32_t m_secondCounter = 0;
    int32_t m_secondRequest = -1;
    int32_t m_wait = 0;
    uint32_t m_stepFlags = 0;
    uint32_t m_cursor = 0;          // command number of the next command to scan
    uint32_t m_loopCommand = kNone; // the label or the current step
    int32_t m_labelIndex = -1;
    int32_t m_loopCounter = 0;
    int32_t m_stepValue = -1;
    int32_t m_setValue = -1;
    int32_t m_spare[2] = {-1, -1};
    uint32_t m_blocks[kSlots];      // command numbers, kNone when empty
    uint32_t m_queue[kSlots];
    float m_position[3];
    float m_velocity[3];
    float m_damping[3];
    uint32_t m_bits = 0;
    float m_level = 1000.0f;
    float m_targetLevel = 1000.0f;
    int32_t m_levelFrames = 0;
    float m_levelStep = 0.0f;
    int32_t m_pairA[kPairs];
    int32_t m_pairB[kPairs];
    // Scan state: the frame of the last matched marker and the label a command asked for.
    int32_t m_markerFrame = 0;
    int32_t m_labelRequest = -1;
    bool m_hasLabelRequest = false;
};

class TZ_CEventInstanceFactory : public QX_CScriptInstanceFactory {
public:
    // A new instance, reset.
    virtual TZ_CEventInstance* Create() { return new TZ_CEventInstance; }
};
