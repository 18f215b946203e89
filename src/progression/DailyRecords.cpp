/*
 * Splits and checks the text records of the day's mission and challenge. The two usable checks
 * test the field count first, because the indexing after it relies on it, and test for plain
 * digits before any number is parsed. The parsing helpers do no checking of their own, so a record
 * should pass its check before its values are relied on.
 */
#include "progression/DailyRecords.hpp"

#include <algorithm>
#include <cctype>

#include "core/Modules.hpp"
#include "progression/ProfileValue.hpp"

namespace dashra {

namespace {

// Digits only, few enough to fit an int: what a count, an index or an amount must be.
bool PlainNumber(const std::string& text) {
  // Nine digits reach 999999999 at most, which is below the int limit of 2147483647; a tenth digit
  // could overflow.
  constexpr size_t kMaxDigits = 9;
  return !text.empty() && text.size() <= kMaxDigits && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

bool RewardKind(const std::string& field) {
  return PlainNumber(field) && Modules::IntParseFast(field) < DailyRecords::rewardKinds;
}

}  // namespace

std::vector<std::string> DailyRecords::Fields(const std::string& record) {
  return ProfileValue::Split(record);
}

std::vector<std::string> DailyRecords::Letters(const std::string& word) {
  // One UTF-8 sequence per letter: a lead byte and the continuation bytes (10xxxxxx) after it.
  std::vector<std::string> letters;
  for (unsigned char c : word) {
    // "é" is the bytes C3 A9: C3 starts a letter and A9, masked to 80, joins it. A continuation
    // byte with nothing before it starts a letter of its own.
    if ((c & 0xC0) == 0x80 && !letters.empty())
      letters.back() += static_cast<char>(c);
    else
      letters.emplace_back(1, static_cast<char>(c));
  }
  return letters;
}

std::pair<int, int> DailyRecords::RewardRange(const std::string& field) {
  const size_t comma = field.find(',');
  // Without a comma the whole field becomes a, and b is parsed from an empty string.
  const std::string a = field.substr(0, comma);
  const std::string b = comma == std::string::npos ? std::string() : field.substr(comma + 1);
  return {Modules::IntParseFast(a), Modules::IntParseFast(b)};
}

bool DailyRecords::MissionUsable(const std::string& record) {
  const std::vector<std::string> f = Fields(record);
  if (f.size() != missionFields) return false;
  if (!PlainNumber(f[2]) || !PlainNumber(f[3]) || !PlainNumber(f[5]) || !RewardKind(f[4])) return false;
  return Modules::IntParseFast(f[2]) < static_cast<int>(Modules::listMissions.size());
}

bool DailyRecords::ChallengeUsable(const std::string& record) {
  const std::vector<std::string> f = Fields(record);
  if (f.size() != challengeFields) return false;
  if (f[2].empty() || !RewardKind(f[3])) return false;
  const size_t comma = f[4].find(',');
  if (comma == std::string::npos || !PlainNumber(f[4].substr(0, comma)) ||
      !PlainNumber(f[4].substr(comma + 1)))
    return false;
  // Equal ends pass, so "5,5" is a fixed reward, while "9,3" is refused.
  auto [a, b] = RewardRange(f[4]);
  return b >= a;
}

}  // namespace dashra
