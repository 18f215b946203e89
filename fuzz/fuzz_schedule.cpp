// The score server's schedule file: any file is loaded whole or refused with its problems, never
// a crash; a schedule loaded gives every day a record the game can use, or none.

#include "FuzzInput.hpp"
#include "Schedule.hpp"
#include "ServerLog.hpp"
#include "online/ScoreProtocol.hpp"

using namespace dashra;
using namespace dashra::score;

namespace {

// A record's ";"-separated field count, and whether it holds only characters the game keeps.
bool Shaped(std::string_view record, int fields) {
  if (record.empty()) return true;
  if (record.find_first_not_of(ScoreProtocol::recordCharacters) != std::string_view::npos) return false;
  return static_cast<int>(std::count(record.begin(), record.end(), ';')) + 1 == fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::InputFile file;
  static const bool quiet = (ServerLog::SetQuiet(true), true);
  (void)quiet;
  std::vector<std::string> errors;
  const std::optional<Schedule> schedule = Schedule::Load(file.Write(fuzz::Text(data, size)), errors);
  if (!schedule) {
    if (errors.empty()) std::abort();
    return 0;
  }
  if (!errors.empty()) std::abort();
  // Days around the rotation's start and far from it, before and after.
  for (const char* day : {"2025-1-1", "2025-12-24", "2026-2-28", "1970-1-1", "2400-2-29", "9999-12-31"}) {
    const std::optional<CalendarDate> date = CalendarDate::Parse(day);
    if (!date) std::abort();
    if (!Shaped(schedule->Mission(*date), ScoreProtocol::missionFields) ||
        !Shaped(schedule->Challenge(*date), ScoreProtocol::challengeFields))
      std::abort();
  }
  return 0;
}
