#pragma once
// Processing-time meter: 40 measuring slots summed per frame and averaged over frames, and
// the owner of the engine's shared high-resolution timer that other code reads directly.
// Measuring is off unless enabled; then every operation answers 0 and does nothing.
#include <cstdint>
#include <memory>

class QX_Timer;

class QX_CProcessTimeMeter {
public:
    static constexpr int kSlotCount = 40;
    // Slots in use.
    static constexpr int kSlotFrame = 0;     // the whole task-list run of a frame
    static constexpr int kSlotLimiter = 1;   // the frame limiter's wait
    static constexpr int kSlotRender = 5;    // the renderer's frame submission

    struct Slot {
        uint32_t count;
        uint64_t begin;
        uint64_t end;
        uint64_t sum;
        uint32_t lastCount;
        uint64_t lastSum;
        uint32_t avgCount;
        uint64_t avgTime;
        uint64_t max;
    };

    QX_CProcessTimeMeter();
    ~QX_CProcessTimeMeter();
    QX_CProcessTimeMeter(const QX_CProcessTimeMeter&) = delete;
    QX_CProcessTimeMeter& operator=(const QX_CProcessTimeMeter&) = delete;

    // The process-wide meter, created (with cleared slots) on first use.
    static QX_CProcessTimeMeter* GetInstance();

    // Deletes the previous timer and keeps this one (owned; may be null).
    void SetTimer(QX_Timer* timer);
    // The shared high-resolution timer; null until installed.
    QX_Timer* GetTimer() const { return m_timer.get(); }

    // Measuring is off at start; nothing in the game turns it on (diagnostics and tests do).
    void SetEnable(int enable) { m_enable = enable; }
    int GetEnable() const { return m_enable; }

    // Each answers 1 when it measured, 0 when measuring is off, no timer is set or the slot
    // is out of range.
    int Reset();
    int Begin(int slot);
    int End(int slot);
    int UpdateAverage();

    // Null for an index out of range.
    const Slot* GetSlot(int slot) const;

private:
    bool Active() const { return m_enable != 0 && m_timer != nullptr; }

    std::unique_ptr<QX_Timer> m_timer;
    Slot m_slots[kSlotCount];
    int32_t m_enable = 0;
    uint32_t m_weight = 99;   // averaging weight of the history
};
