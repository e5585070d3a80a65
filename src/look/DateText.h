#pragma once
// Dates as players read them, in their language: "Saturday 2 January 2027", month and
// weekday names.
#include <string>

#include "core/DailyPuzzle.h"

namespace date_text {

std::string Weekday(int weekday);       // 0 Monday .. 6 Sunday
std::string WeekdayShort(int weekday);  // "Mo" .. "Su"
std::string Month(int month);           // 1 .. 12
std::string Long(const CalendarDate& date);

}  // namespace date_text
