#pragma once
// A day of the Gregorian calendar, written as the game writes it: year "-" month "-" day in plain
// decimal numbers (3 March 2017 is "2017-3-3"; "2017-03-03" is read as the same day).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dashra::score {

class CalendarDate {
 public:
  // nullopt unless the text is 1 to 4 year digits, 1 or 2 month digits and 1 or 2 day digits
  // joined by "-", naming a day that exists (years 1 to 9999).
  static std::optional<CalendarDate> Parse(std::string_view text);

  // Days since 1970-1-1 (negative before it).
  std::int64_t DayNumber() const { return dayNumber_; }
  // The game's form, without leading zeros.
  std::string Text() const;

 private:
  CalendarDate(int year, int month, int day);

  int year_;
  int month_;
  int day_;
  std::int64_t dayNumber_;
};

}  // namespace dashra::score
