#pragma once
// The process's high-resolution timer replaced, for a scope, by a clock stopped at one
// date: 29 December 2026, 08:00 UTC, with its ctime text (time stamps written from it are
// known in advance).
#include <cstdio>

#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "QXLib/System/QX_Timer.h"

namespace test_support {

class FixedClock {
public:
    class Timer : public QX_Timer {
    public:
        uint32_t GetTime() override { return 0; }
        uint64_t GetTimeFine() override { return 0; }
        int GetDateTime(QX_DateTime* out) override
        {
            *out = QX_DateTime{};
            out->time = 1798531200;
            out->year = 2026;
            out->month = 12;
            out->day = 29;
            out->hour = 8;
            std::snprintf(out->text, sizeof out->text, "Tue Dec 29 08:00:00 2026\n");
            return 1;
        }
    };

    FixedClock() : hadTimer_(QX_CProcessTimeMeter::GetInstance()->GetTimer() != nullptr)
    {
        QX_CProcessTimeMeter::GetInstance()->SetTimer(new Timer);
    }
    // A process that had a clock gets the high-resolution one back.
    ~FixedClock() { QX_CProcessTimeMeter::GetInstance()->SetTimer(hadTimer_ ? new QXWin_HQTimer : nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    bool hadTimer_;
};

} // namespace test_support
