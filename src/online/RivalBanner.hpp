#pragma once
// The next-target banner at the start of a run: a second after play starts it looks at the rival
// lists (LoadListEnemy), and while they are still empty looks again every second, at most maxTime
// more times. Then it shows the banner with the nearest rival (the last of the lists) or, with
// none, the player's own best; the track counts the distance down every frame and passes the
// rivals (TerrainController). In a race the other racer's view takes the banner's place.

#include "platform/engine/Component.hpp"

namespace dashra {

class RivalBanner : public ComponentOf<RivalBanner> {
 public:
  int maxTime = 5;  // further looks while the lists are empty

  // Called as the run enters play.
  void CallStart();
  // Called at every run reset: a look still pending belongs to the run that ended.
  void Stop();
  void CheckAvatarEnemy();

 private:
  void ShowBanner();
  int looksLeft_ = 0;
};

}  // namespace dashra
