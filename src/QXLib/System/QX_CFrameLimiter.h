#pragma once
// Holds the game at 60 frames per second. Called once per frame after drawing and before
// presenting; frame n of a one-second window is released n x 16,666 us after the window
// opened, and a window is closed (and the next opened) when found to be a second old.
#include "QXLib/System/QX_Timer.h"

#include <cstdint>

class QX_CFrameLimiter {
public:
    static constexpr uint64_t kPeriodUs = 16666;
    static constexpr uint64_t kWindowUs = 1000000;
    // Waits longer than this sleep for all but this much, then spin on the clock, so that an
    // idle game does not keep a core busy while the release instant stays exact.
    static constexpr uint64_t kSpinTailUs = 2000;

    QX_CFrameLimiter() = default;
    QX_CFrameLimiter(const QX_CFrameLimiter&) = delete;
    QX_CFrameLimiter& operator=(const QX_CFrameLimiter&) = delete;

    // The process-wide limiter, created on first use.
    static QX_CFrameLimiter* GetInstance();

    // Waits until this frame's release instant. Returns the number of wait iterations
    // (clock readings after the first), 0 when the frame was already late.
    uint32_t Wait();

    // The limiter's high-resolution timer (start-up code also reads it for random seeds).
    QX_Timer* GetTimer() { return &m_timer; }
    // The last paced frame was already past its release instant when its wait began: it
    // took longer than its 1/60 s. False for an unpaced frame.
    bool IsLateFrame() const { return m_late; }
    // 1 on the frame whose wait opened a new window, else 0.
    uint32_t GetStatus() const { return m_status; }
    // Frames counted in the previous window.
    uint32_t GetPrevFrameCount() const { return m_prevFrames; }
    // Pacing on (the default) or off: off, Wait returns at once. Runs that are not watched
    // (a headless run driven by an input script) take their frames as fast as they come.
    void SetPacing(bool on) { m_disable = on ? 0 : 1; }
    // A pace that SetPacing(false) cannot switch off while the request answers true: online
    // peers count silence and waits in frames, so a run in an online session keeps the
    // clock's 60 frames a second even headless. Null (the default): no such request.
    void SetPacingRequest(bool (*request)()) { m_request = request; }
    // Whether this frame waits for the clock.
    bool IsPaced() const { return m_disable == 0 || (m_request != nullptr && m_request()); }
    // Frames counted so far in the current window.
    uint32_t GetFrameCount() const { return m_frames; }

private:
    QXWin_HQTimer m_timer;        // fine start 0: the first wait opens the first window
    uint64_t m_period = kPeriodUs;
    uint32_t m_prevFrames = 0;
    uint32_t m_status = 0;
    int32_t m_disable = 0;        // SetPacing(false)
    bool (*m_request)() = nullptr; // SetPacingRequest
    uint32_t m_frames = 0;
    bool m_late = false;
};
