#include "online/LoadListEnemy.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "online/BoardGate.hpp"
#include "online/BoardRequest.hpp"
#include "online/CountryRivals.hpp"
#include "online/FriendBoard.hpp"
#include "online/ScorePost.hpp"
#include "platform/FacebookController.hpp"

namespace dashra {

void LoadListEnemy::CallStart() {
  reset_ = std::make_shared<int>(0);
  CancelInvoke();
  StopAllRoutines();
  statusPost = false;
  isPostDone_ = false;
  Modules::fbNameEnemy = {};
  Modules::fbHighScore = {};
  Modules::fbAvatarEnemy = {};
  if (Modules::countryEnemy == 1) {
    StartRoutine(PostScore(statusPost));
    StartRoutine(
        FetchBoardsWhenPosted(statusPost, [this] { StartRoutine(GetScoreCountry(AddCountryRivals)); }));
  } else {
    // Friends: nothing until the player logs in, which may never happen.
    PostScoreFacebook();
  }
}

void LoadListEnemy::PostScoreFacebook() {
  FacebookController* social = Modules::facebookController;
  if (!social || !social->IsLoggedIn()) {
    Invoke("PostScoreFacebook", 1.0f, [this] { PostScoreFacebook(); });
    return;
  }
  std::weak_ptr<int> reset = reset_;
  social->PostScore(std::llround(Modules::totalScore), [this, reset](bool) {
    if (!reset.expired()) isPostDone_ = true;
  });
  GetScoreFacebook();
}

void LoadListEnemy::GetScoreFacebook() {
  FacebookController* social = Modules::facebookController;
  if (!isPostDone_ || !social) {
    Invoke("GetScoreFacebook", 1.0f, [this] { GetScoreFacebook(); });
    return;
  }
  std::weak_ptr<int> reset = reset_;
  social->GetScores([reset](std::vector<FacebookController::ScoreEntry> entries) {
    FacebookController* glue = Modules::facebookController;
    if (reset.expired() || !glue) return;
    AddCountryRivals(FriendBoard(entries, *glue, Modules::fbID));
  });
}

}  // namespace dashra
