/*
 * Turns date text into a checked calendar day and a day count from 1970-1-1. Parse splits the text
 * and checks its ranges, and only then calls the private constructor, which computes the day
 * number once. Text writes the stored numbers back without padding.
 */
#include "CalendarDate.hpp"

#include "TextChecks.hpp"

namespace dashra::score {

namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, because it indexes the table unchecked.
int DaysInMonth(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-1-1 to a proleptic Gregorian date: the year is counted from March, so that the
// leap day falls at the end of it, in eras of 400 years (146097 days).
std::int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // March counts as month 0 and February as 11: 1 March gives 2 / 5 + 1 - 1 = 0, and 1 April gives
  // 155 / 5 + 1 - 1 = 31.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-1-1 the sum before the subtraction is 4 * 146097 + 135080 = 719468, so that day
  // becomes 0.
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

CalendarDate::CalendarDate(int year, int month, int day)
    : year_(year), month_(month), day_(day), dayNumber_(DaysFromCivil(year, month, day)) {}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
  std::size_t first = text.find('-');
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t second = text.find('-', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  auto year = ParseDigits(text.substr(0, first), 4, 9999);
  auto month = ParseDigits(text.substr(first + 1, second - first - 1), 2, 12);
  auto day = ParseDigits(text.substr(second + 1), 2, 31);
  if (!year || !month || !day || *year < 1 || *month < 1 || *day < 1) return std::nullopt;
  if (*day > DaysInMonth(static_cast<int>(*year), static_cast<int>(*month))) return std::nullopt;
  return CalendarDate(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
}

std::string CalendarDate::Text() const {
  return std::to_string(year_) + "-" + std::to_string(month_) + "-" + std::to_string(day_);
}

}  // namespace dashra::score
