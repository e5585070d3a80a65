/*
 * Turns weekday and month numbers into words by using them as indexes into tables of text keys,
 * which are then looked up through tr::Text; the long form passes the finished words to one
 * template text.
 */
#include "look/DateText.h"

#include "platform/Texts.h"

namespace date_text {

namespace {
constexpr const char* kWeekdays[] = {"date.monday", "date.tuesday",  "date.wednesday", "date.thursday",
                                     "date.friday", "date.saturday", "date.sunday"};
constexpr const char* kWeekdaysShort[] = {"date.mo", "date.tu", "date.we", "date.th", "date.fr", "date.sa", "date.su"};
constexpr const char* kMonths[] = {"date.january", "date.february", "date.march",     "date.april",
                                   "date.may",     "date.june",     "date.july",      "date.august",
                                   "date.september", "date.october", "date.november", "date.december"};
}  // namespace

// The double modulo brings any number into 0 to 6, because % keeps the sign in C++: -1 % 7 is -1,
// plus 7 gives 6, the Sunday key.
std::string Weekday(int weekday) { return tr::Text(kWeekdays[((weekday % 7) + 7) % 7]); }
std::string WeekdayShort(int weekday) { return tr::Text(kWeekdaysShort[((weekday % 7) + 7) % 7]); }
// Months count from 1, so 1 is taken off before wrapping: 12 gives index 11, and 13 comes round to
// January.
std::string Month(int month) { return tr::Text(kMonths[((month - 1) % 12 + 12) % 12]); }

std::string Long(const CalendarDate& date) {
  return tr::Text("daily.date", {{"weekday", Weekday(date.Weekday())},
                                 {"day", std::to_string(date.day)},
                                 {"month", Month(date.month)},
                                 {"year", std::to_string(date.year)}});
}

}  // namespace date_text
