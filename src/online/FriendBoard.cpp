/*
 * Gets the friends' scores from the social network and shapes them like a server board's rows. The
 * routine goes through login, score post and fetch in that order, each step waiting for the one
 * before. It hands on the raw entries; turning them into rows is a separate call.
 */
#include "online/FriendBoard.hpp"

#include <cmath>
#include <memory>
#include <optional>

#include "core/Modules.hpp"

namespace dashra {

BoardAnswer FriendBoard(const std::vector<FacebookController::ScoreEntry>& entries,
                        const FacebookController& social, const std::string& leaveOut) {
  BoardAnswer board;
  board.usable = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    const FacebookController::ScoreEntry& entry = entries[i];
    if (!leaveOut.empty() && entry.userId == leaveOut) continue;
    BoardRow row;
    row.rank = static_cast<int>(i) + 1;
    // A name without a space is kept whole: find gives npos, and substr then takes everything.
    row.name = entry.name.substr(0, entry.name.find(' '));
    row.pictureUrl = social.PictureAddress(entry.userId);
    row.score = std::to_string(entry.score);
    board.rows.push_back(std::move(row));
  }
  return board;
}

Routine PostAndGetFriendScores(std::function<void()> onLoggedIn, OnFriendScores onScores) {
  // Reads the hub's pointer anew at each use, so a controller set during the wait is found.
  auto social = [] { return Modules::facebookController; };
  while (!social() || !social()->IsLoggedIn()) co_await WaitSeconds(friendScoresRetrySeconds);
  if (onLoggedIn) onLoggedIn();
  // The answers land in shared slots: a network may answer after this routine has stopped.
  auto posted = std::make_shared<bool>(false);
  // Any answer lets the routine go on, as the post's success flag is ignored.
  social()->PostScore(std::llround(Modules::totalScore), [posted](bool) { *posted = true; });
  while (!*posted) co_await WaitSeconds(friendScoresRetrySeconds);
  auto entries = std::make_shared<std::optional<std::vector<FacebookController::ScoreEntry>>>();
  if (FacebookController* glue = social())
    glue->GetScores(
        [entries](std::vector<FacebookController::ScoreEntry> got) { *entries = std::move(got); });
  else
    *entries = std::vector<FacebookController::ScoreEntry>{};
  while (!entries->has_value()) co_await NextFrame();
  if (onScores) onScores(std::move(**entries));
}

}  // namespace dashra
