#pragma once
// The mission and the challenge of each day, from the schedule file. The file is JSON:
//
//   {
//     "missionItemKinds": 5,                      entries of the game's mission catalogue
//     "letters": "ABCDEFGHIJKLMNOPQRSTUVWXYZ",    letters the game has a pickup for
//     "rotationStart": "2025-1-1",                the day that gets entry 0 of each rotation
//     "missions":   { "rotation": [record, ...], "dates": { "2025-12-24": record, ... } },
//     "challenges": { "rotation": [record, ...], "dates": { ... } }
//   }
//
// A day listed under "dates" gets that record; any other day gets the rotation's entry at
// (days since rotationStart) modulo its length, also before rotationStart. An empty rotation
// leaves unlisted days without a record.
//
// Every record is checked when the file is loaded, so the game is never sent one it cannot use:
// a mission record is six ";"-separated fields (two free texts, the item index below
// missionItemKinds, the count to collect from 1, the reward kind 0 to 4, the reward amount from 1);
// a challenge record five (two free texts, a word of 1 to 16 of the letters, the reward kind,
// the reward range "a,b" with a <= b). Numbers are plain digits, at most nine of them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CalendarDate.hpp"

namespace dashra::score {

class Schedule {
 public:
  // The schedule of a file; nullopt, with one line per problem in `errors` (each naming the file
  // and the entry), when it cannot be read or any entry is wrong.
  static std::optional<Schedule> Load(const std::string& path, std::vector<std::string>& errors);
  // The same for a text; `origin` starts every error line.
  static std::optional<Schedule> Parse(std::string_view text, std::string_view origin,
                                       std::vector<std::string>& errors);

  // The record of that day; empty when there is none.
  std::string_view Mission(const CalendarDate& day) const { return missions_.For(day, rotationStart_); }
  std::string_view Challenge(const CalendarDate& day) const { return challenges_.For(day, rotationStart_); }

 private:
  struct Plan {
    std::map<std::int64_t, std::string> dates;  // by day number
    std::vector<std::string> rotation;
    std::string_view For(const CalendarDate& day, std::int64_t rotationStart) const;
  };

  Schedule() = default;

  std::int64_t rotationStart_ = 0;
  Plan missions_;
  Plan challenges_;
};

}  // namespace dashra::score
