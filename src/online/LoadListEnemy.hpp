#pragma once
// The rivals of the next-target banner, loaded again at every run reset into the hub's three
// parallel lists (fbNameEnemy, fbHighScore, fbAvatarEnemy), highest score first: from the country
// board of the score server (after the loader's own score post) when the competitor setting is
// the country, else from the player's social friends once logged in. Only players at or above the
// best score are rivals; the player is never their own. Answers that arrive after the next reset
// are dropped.

#include <memory>

#include "platform/engine/Component.hpp"

namespace dashra {

class LoadListEnemy : public ComponentOf<LoadListEnemy> {
 public:
  // The last score post of the loader was answered "Done"; cleared at every reset.
  bool statusPost = false;

  void CallStart();

 private:
  void PostScoreFacebook();
  void GetScoreFacebook();

  std::shared_ptr<int> reset_;  // one per reset; social answers hold a weak copy
  bool isPostDone_ = false;     // the social score post of this reset was answered
};

}  // namespace dashra
