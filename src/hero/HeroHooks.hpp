#pragma once
// Operations of other systems that the hero calls: the run flow, the continue box, the power-ups,
// the online room and the platform. Each system installs its own when it is built; an unset hook
// does nothing (or answers false), so the hero runs on its own in tests and in a bare scene.

#include <functional>

#include "world/TypeItems.hpp"

namespace dashra {

class Node;

struct HeroHooks {
  // Run flow: the end of the run when the hero has left the world (Modules::HandleGameOver).
  std::function<void()> handleGameOver;
  // Continue box: its StartShowMessage, after the box has been shown and opened.
  std::function<void()> startShowSaveMe;
  // Online room: reset when the hero leaves the world; left (CancelRoom) instead of a continue.
  std::function<void()> resetRoomOnline;
  std::function<void()> cancelRoom;
  // Platform: the gameplay video recorder stops.
  std::function<void()> stopRecording;

  // Power-ups. The hoverboard called up by a double tap or the space key (UseSkis).
  std::function<void()> useSkis;
  // Tells the progress panels of a power-up to close at their next step (RemoveProgress).
  std::function<void(TypeItems)> removeProgress;
  // Whether a progress panel of the power-up is open (the jetpack and hoverbike keep the hero up).
  std::function<bool(TypeItems)> hasProgressPanel;
  // The ends of the flights at the start of their descent (RemoveJumperItem / RemoveRocketItem /
  // RemoveCableItem with setAni true).
  std::function<void()> removeJumperItem;
  std::function<void()> removeRocketItem;
  std::function<void()> removeCableItem;
  // The board's sparks on the side of a wall ride (PlaySparksSkis.PlayParticle).
  std::function<void(bool leftSide)> playSparksSkis;
  // Bonus road: its end (0 fell below the road, 1 crash, 2 reward box) and the work done each frame
  // while the hero is held at the top of the bonus jump.
  std::function<void(int)> setDownBonusRoad;
  std::function<void()> bonusRoadTop;
  // Balloon: the climb once the rise animation has ended (FlyBalloon), the climb and hover each
  // frame, and the landing on an object while the driving animation plays.
  std::function<void()> flyBalloon;
  std::function<void()> updateBalloonFlight;
  std::function<void(Node* landedOn)> landBalloon;
  // Environment: a menu copy of the hero shown on a page loses its fixed shadow (SetupShowMenu(2)).
  std::function<void(Node* hero)> removeFixedShadow;
};

}  // namespace dashra
