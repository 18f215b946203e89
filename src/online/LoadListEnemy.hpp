#pragma once
// The rivals of the next-target banner, loaded again at every run reset into the hub's three
// parallel lists (fbNameEnemy, fbHighScore, fbAvatarEnemy), highest score first: from the country
// board of the score server (after the loader's own score post) when the competitor setting is
// the country, else from the player's social friends once logged in. Only players at or above the
// best score are rivals; the player is never their own. A reset stops the loading of the one
// before, so no answer of an earlier reset reaches the lists.

#include "platform/engine/Component.hpp"

namespace dashra {

class LoadListEnemy : public ComponentOf<LoadListEnemy> {
 public:
  // The last score post of the loader was answered "Done"; cleared at every reset.
  bool statusPost = false;

  void CallStart();
};

}  // namespace dashra
