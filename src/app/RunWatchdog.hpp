#pragma once
// Watches that a run keeps going. While the game is in a playing state (the start sequence, play,
// the balloon ride, the bonus road), something must advance within kStallSeconds of game time:
// the track's distance in play; the start sequence's clock; in the balloon ride the hero's height
// or its time at the top; on the bonus road the track or the hero's height. A change of state is
// progress too. A run that stands still longer is a stall: reported once, with the state, the
// hero's status and motion flags and the hero's last contacts, until it moves again.
// Paused time (time scale 0) does not count.

#include <optional>

#include <nlohmann/json.hpp>

#include "core/StatusGame.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class RunWatchdog {
 public:
  static constexpr double kStallSeconds = 5.0;

  // One look after each frame of `gameSeconds` scaled time; the description of a stall the
  // frame it is found.
  std::optional<nlohmann::json> Observe(float gameSeconds);

 private:
  // What moves in the current state, and how far it may move without counting (jitter).
  struct Marks {
    double distance = 0;  // the track's distance run
    double clock = 0;     // the start sequence's clock, or the balloon's time at the top
    Vector3 hero;         // the hero's position
  };
  Marks Read() const;
  bool Advanced(const Marks& now) const;
  nlohmann::json Describe() const;

  StatusGame state_ = StatusGame::menu;
  Marks last_;               // the marks when progress was last seen
  double stillSeconds_ = 0;  // game time since then
  bool reported_ = false;    // this stall has been reported
};

}  // namespace dashra
