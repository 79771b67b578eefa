/*
 * Sums the time between Begin and End into numbered slots and blends each frame's sums into
 * running averages. A frame calls Reset, then its Begin and End pairs, then UpdateAverage. A slot
 * holds a single begin stamp, so pairs on the same slot must not nest.
 */
#include "QXLib/System/QX_CProcessTimeMeter.h"

#include "QXLib/System/QX_Timer.h"

QX_CProcessTimeMeter::QX_CProcessTimeMeter() : m_slots{} {}

QX_CProcessTimeMeter::~QX_CProcessTimeMeter() = default;

QX_CProcessTimeMeter* QX_CProcessTimeMeter::GetInstance()
{
    static QX_CProcessTimeMeter meter;
    return &meter;
}

void QX_CProcessTimeMeter::SetTimer(QX_Timer* timer) { m_timer.reset(timer); }

int QX_CProcessTimeMeter::Reset()
{
    if (!Active())
        return 0;
    // Last values, averages and the maximum stay untouched, since they carry over from frame to
    // frame.
    for (Slot& s : m_slots) {
        s.count = 0;
        s.begin = 0;
        s.end = 0;
        s.sum = 0;
    }
    return 1;
}

int QX_CProcessTimeMeter::Begin(int slot)
{
    if (!Active() || slot < 0 || slot >= kSlotCount)
        return 0;
    Slot& s = m_slots[slot];
    ++s.count;
    s.begin = m_timer->GetTimeFine();
    return 1;
}

int QX_CProcessTimeMeter::End(int slot)
{
    if (!Active() || slot < 0 || slot >= kSlotCount)
        return 0;
    Slot& s = m_slots[slot];
    s.end = m_timer->GetTimeFine();
    s.sum += s.end - s.begin;
    return 1;
}

int QX_CProcessTimeMeter::UpdateAverage()
{
    if (!Active())
        return 0;
    for (Slot& s : m_slots) {
        s.lastCount = s.count;
        s.lastSum = s.sum;
        // With a weight of 99 a new frame counts for one hundredth: from an average of 0, a sum of
        // 16000 gives 160. The division drops the remainder.
        s.avgCount = (s.count + s.avgCount * m_weight) / (m_weight + 1);
        s.avgTime = (s.avgTime * m_weight + s.sum) / (m_weight + 1);
        if (s.sum > s.max)
            s.max = s.sum;
    }
    return 1;
}

const QX_CProcessTimeMeter::Slot* QX_CProcessTimeMeter::GetSlot(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    return &m_slots[slot];
}
