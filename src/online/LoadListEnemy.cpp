/*
 * Empties the rival lists at a run reset and loads them again, from the country board or the
 * social friends; both ways end in AddCountryRivals, which only appends.
 */
#include "online/LoadListEnemy.hpp"

#include "core/Modules.hpp"
#include "online/BoardGate.hpp"
#include "online/BoardRequest.hpp"
#include "online/CountryRivals.hpp"
#include "online/FriendBoard.hpp"
#include "online/ScorePost.hpp"
#include "platform/FacebookController.hpp"

namespace dashra {

void LoadListEnemy::CallStart() {
  CancelInvoke();
  StopAllRoutines();
  // The gate routine watches this member by reference, so it is cleared before the new routines
  // start: a true left from the last reset would open the gate before the new post is answered.
  statusPost = false;
  Modules::fbNameEnemy = {};
  Modules::fbHighScore = {};
  Modules::fbAvatarEnemy = {};
  if (Modules::countryEnemy == 1) {
    StartRoutine(PostScore(statusPost));
    StartRoutine(
        FetchBoardsWhenPosted(statusPost, [this] { StartRoutine(GetScoreCountry(AddCountryRivals)); }));
  } else {
    // Friends: nothing until the player logs in, which may never happen. Nobody is their own rival.
    StartRoutine(PostAndGetFriendScores(nullptr, [](std::vector<FacebookController::ScoreEntry> entries) {
      if (FacebookController* social = Modules::facebookController)
        AddCountryRivals(FriendBoard(entries, *social, Modules::fbID));
    }));
  }
}

}  // namespace dashra
