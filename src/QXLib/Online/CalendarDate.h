#pragma once
// The calendar of the online layer's times: a 64-bit time is read as the player lists' stamps
// (PlayerListManager::MakeStamp), so the lists and the player card show one time format.
#include <cstddef>
#include <cstdint>

struct CalendarDate {
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
};

// The date of the time given as its low and high 32-bit halves.
void ConvertTimeToDate(uint32_t timeLow, uint32_t timeHigh, CalendarDate* date);
// "%02d-%s-'%02d": the day, the month's three-letter name and the year less 2000.
void FormatDateText(char* text, size_t size, const CalendarDate& date);
