#pragma once
// The rivals of the next-target banner, loaded again at every run reset into the hub's three
// parallel lists (fbNameEnemy, fbHighScore, fbAvatarEnemy), highest score first: from the country
// board of the score server when the competitor setting is the country, else from the player's
// social friends once logged in. Only players at or above the best score are rivals. Answers that
// arrive after the next reset are dropped.

#include <memory>
#include <vector>

#include "online/BoardFeed.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class LoadListEnemy : public ComponentOf<LoadListEnemy> {
 public:
  // The last score post of the loader was answered "Done"; cleared at every reset.
  bool statusPost = false;

  void CallStart();
  // Appends the rows at or above the best score, in their order; a score that is not a decimal
  // whole number is passed over.
  static void AppendRivals(const std::vector<BoardRow>& rows);

 private:
  void PostScoreWorld();
  void PostScoreFacebook();
  void FetchRivals(TypeBoard kind);

  std::shared_ptr<int> reset_;  // one per reset; answers hold a weak copy
};

}  // namespace dashra
