// A board answer of the score server read as each of the three boards, and the country board's
// rows taken as the next-target banner's rivals: any text gives whole rows in rank order, never a
// crash, and the rivals' three lists stay parallel with no rival below the player's best.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "FuzzInput.hpp"
#include "core/Modules.hpp"
#include "online/BoardAnswer.hpp"
#include "online/CountryRivals.hpp"
#include "progression/ProfileKeys.hpp"

using namespace dashra;

namespace {

bool HasSeparator(const std::string& field) {
  return field.find(';') != std::string::npos || field.find('\n') != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (SetLogQuiet(true), true);
  (void)quiet;
  // The first line is the player's best score (a float as the hub keeps it), the rest the answer.
  std::string_view text = fuzz::Text(data, size);
  const std::size_t end = std::min(text.find('\n'), text.size());
  float best = 0;
  std::from_chars(text.data(), text.data() + end, best);
  // The hub holds a best as the profile loads it: a finite number from 0 to the stored integers'
  // largest (a run's score beats it only upwards from there).
  best = std::isfinite(best) ? static_cast<float>(std::clamp<double>(best, 0, ProfileKeys::noLimit)) : 0;
  const std::string_view answerText = text.substr(std::min(end + 1, text.size()));
  const std::size_t lines =
      static_cast<std::size_t>(std::count(answerText.begin(), answerText.end(), '\n')) + 1;

  for (BoardKind kind : {BoardKind::world, BoardKind::country, BoardKind::race}) {
    const BoardAnswer answer = ParseBoardAnswer(answerText, kind);
    if (answer.usable != !(answerText.empty() || answerText == "null")) std::abort();
    int lastRank = 0;
    for (const BoardRow& row : answer.rows) {
      if (row.rank <= lastRank || static_cast<std::size_t>(row.rank) > lines) std::abort();
      lastRank = row.rank;
      if (HasSeparator(row.name) || HasSeparator(row.pictureUrl) || HasSeparator(row.score) ||
          HasSeparator(row.flagUrl) || (kind != BoardKind::world && !row.flagUrl.empty()))
        std::abort();
    }
    if (kind != BoardKind::country) continue;

    Modules::totalScore = best;
    Modules::fbNameEnemy = {"kept"};
    Modules::fbHighScore = {1};
    Modules::fbAvatarEnemy = {"Null"};
    AddCountryRivals(answer);
    const std::size_t rivals = Modules::fbNameEnemy.size();
    if (rivals > answer.rows.size() + 1 || Modules::fbHighScore.size() != rivals ||
        Modules::fbAvatarEnemy.size() != rivals || Modules::fbNameEnemy.front() != "kept")
      std::abort();
    for (std::size_t i = 1; i < rivals; ++i)
      if (!(Modules::fbHighScore[i] >= best)) std::abort();
  }
  return 0;
}
