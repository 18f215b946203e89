#include "online/LoadListEnemy.hpp"

#include <charconv>

#include "core/Modules.hpp"

namespace dashra {

void LoadListEnemy::CallStart() {
  reset_ = std::make_shared<int>(0);
  CancelInvoke();
  statusPost = false;
  Modules::fbNameEnemy = {};
  Modules::fbHighScore = {};
  Modules::fbAvatarEnemy = {};
  if (Modules::countryEnemy == 1) {
    if (BoardFeed::hooks.postScore) {
      std::weak_ptr<int> reset = reset_;
      BoardFeed::hooks.postScore([this, reset](bool accepted) {
        if (!reset.expired()) statusPost = accepted;
      });
    }
    PostScoreWorld();
  } else {
    // Friends: nothing until the player logs in, which may never happen.
    InvokeRepeating("PostScoreFacebook", 0.0f, 1.0f, [this] { PostScoreFacebook(); });
  }
}

void LoadListEnemy::PostScoreWorld() {
  if (!statusPost) {
    Invoke("PostScoreWorld", 1.0f, [this] { PostScoreWorld(); });
    return;
  }
  FetchRivals(TypeBoard::country);
}

void LoadListEnemy::PostScoreFacebook() {
  const auto& isLoggedIn = BoardFeed::hooks.isLoggedIn;
  if (!isLoggedIn || !isLoggedIn()) return;
  CancelInvoke("PostScoreFacebook");
  FetchRivals(TypeBoard::friends);
}

void LoadListEnemy::FetchRivals(TypeBoard kind) {
  if (!BoardFeed::hooks.fetchBoard) return;
  std::weak_ptr<int> reset = reset_;
  BoardFeed::hooks.fetchBoard(kind, [reset](BoardRows rows) {
    if (!reset.expired() && rows) AppendRivals(*rows);
  });
}

void LoadListEnemy::AppendRivals(const std::vector<BoardRow>& rows) {
  for (const BoardRow& row : rows) {
    long long score = 0;
    const char* end = row.score.data() + row.score.size();
    auto [at, error] = std::from_chars(row.score.data(), end, score);
    if (error != std::errc() || at != end || score < 0) continue;
    if (static_cast<float>(score) < Modules::totalScore) continue;
    Modules::fbNameEnemy.push_back(row.name);
    Modules::fbHighScore.push_back(static_cast<float>(score));
    Modules::fbAvatarEnemy.push_back(row.avatar);
  }
}

}  // namespace dashra
