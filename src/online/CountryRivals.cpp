#include "online/CountryRivals.hpp"

#include <charconv>
#include <optional>

#include "core/Modules.hpp"
#include "online/ScoreForms.hpp"

namespace dashra {

namespace {

std::optional<long long> WholeNumber(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

void AddCountryRivals(const BoardAnswer& answer) {
  for (const BoardRow& row : answer.rows) {
    std::optional<long long> score = WholeNumber(row.score);
    if (!score || static_cast<double>(*score) < static_cast<double>(Modules::totalScore)) continue;
    // The loader's own post is on the board at the best score: nobody is their own rival.
    if (IsOwnRow(row)) continue;
    Modules::fbNameEnemy.push_back(row.name);
    Modules::fbHighScore.push_back(static_cast<float>(*score));
    Modules::fbAvatarEnemy.push_back(row.pictureUrl);
  }
}

}  // namespace dashra
