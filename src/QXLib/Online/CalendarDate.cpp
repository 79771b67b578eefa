/*
 * Splits a 64-bit stamp into day, month and year through PlayerListManager's readers, and prints
 * such a date as short text.
 */
#include "QXLib/Online/CalendarDate.h"

#include <cstdio>

#include "QXLib/Online/PlayerListManager.h"

void ConvertTimeToDate(uint32_t timeLow, uint32_t timeHigh, CalendarDate* date)
{
    const uint64_t stamp = (uint64_t(timeHigh) << 32) | timeLow;
    date->day = PlayerListManager::StampDay(stamp);
    date->month = PlayerListManager::StampMonth(stamp);
    date->year = PlayerListManager::StampYear(stamp);
}

void FormatDateText(char* text, size_t size, const CalendarDate& date)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The stamps' months are 1..12; a date made elsewhere is kept inside the names.
    const int32_t month = date.month >= 1 && date.month <= 12 ? date.month - 1 : 0;
    // Day 5, month 3 of 2024 gives 05-Mar-'24; a text longer than size allows is cut.
    std::snprintf(text, size, "%02d-%s-'%02d", date.day, kMonths[month], date.year - 2000);
}
