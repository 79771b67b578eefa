#include "QXLib/System/QX_CFrameLimiter.h"

#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "platform/Clock.h"

QX_CFrameLimiter* QX_CFrameLimiter::GetInstance()
{
    static QX_CFrameLimiter limiter;
    return &limiter;
}

uint32_t QX_CFrameLimiter::Wait()
{
    uint32_t iterations = 0;
    m_late = false;
    if (IsPaced()) {
        QX_CProcessTimeMeter* meter = QX_CProcessTimeMeter::GetInstance();
        meter->Begin(QX_CProcessTimeMeter::kSlotLimiter);

        const uint64_t target = uint64_t(m_frames) * m_period;
        uint64_t elapsed = m_timer.GetElapsedFine();
        m_late = m_frames != 0 && elapsed > target;
        while (elapsed < target) {
            // The frame is released at the first reading at or past the target, exactly as
            // a pure spin would; the sleep only covers the part well before it.
            const uint64_t remaining = target - elapsed;
            if (remaining > kSpinTailUs)
                plat::GetClock().SleepMicroseconds(remaining - kSpinTailUs);
            elapsed = m_timer.GetElapsedFine();
            ++iterations;
        }

        meter->End(QX_CProcessTimeMeter::kSlotLimiter);

        m_status = 0;
        if (elapsed >= kWindowUs) {
            m_prevFrames = m_frames;
            m_frames = 0;
            m_status = 1;
            m_timer.RestartFine();
        }
    }
    ++m_frames;
    return iterations;
}
