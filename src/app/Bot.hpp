#pragma once
// The autopilot (--bot): plays like a player, only through the screen and the keys. Each frame it
// looks at what the player would see — the obstacles ahead in each lane (where they are, how high
// they reach, whether they drive towards the hero, whether they can be run on), the state of the
// run and which boxes are open — and answers with input events: arrow keys to change lane, jump
// and roll, taps on the menu's play button and on the continue box (taken when the keys suffice,
// declined otherwise), and on the secondary screens' play button to start the next run. Asked to
// race, it presses ONLINE instead of play, waits in the find-opponent box for an opponent, races
// and takes the race result box's OK. Asked to race a named player, it goes on from that box to
// the named lobby, creates a room there and waits in it: a competitor of another name is kicked,
// and the race with the one named is started from the room's START. For long runs through
// everything a player meets it can also tire (stop steering some seconds into each stretch of
// play, so runs end and continues are offered), shop between runs (one purchase it can afford,
// the chest box first) and race every so many games instead of every one.

#include <string>
#include <vector>

#include "platform/engine/Input.hpp"

namespace dashra {

class HeroController;
class Node;
class PageMainGame;
class Scene;

class Bot {
 public:
  struct Options {
    bool race = false;            // races instead of solo runs
    float raceCrashSeconds = 0;   // seconds of a race after which it stops steering; 0: never
    std::string lobbyRaceWith;    // races this online name only, in a room of its own; empty: none
    float tireSeconds = 0;        // seconds of solo play (from a start or a continue) after which it
                                  // stops steering; 0: never
    bool shop = false;            // after each run, buys one thing it can afford in the shop
    int raceEvery = 0;            // every raceEvery-th game from the menu is a race; 0: as `race` says
  };
  Bot() = default;
  explicit Bot(const Options& options) : options_(options) {}

  // The input events for this frame.
  std::vector<InputEvent> Decide(Scene& scene);

 private:
  struct LaneView {
    float blockedAt = 1e9f;   // distance ahead of the first part the hero can neither jump nor roll past
    float jumpAt = 1e9f;      // distance of the first part to jump over
    float rollAt = 1e9f;      // distance of the first part to roll under
    float frontAt = 1e9f;     // distance of the face of a standing train, to jump onto its roof
    float oncomingAt = 1e9f;  // distance at which the first train coming down the lane meets the hero
    bool walled = false;      // something beside the hero stands too high to step onto: no way in now
  };
  void LookAhead(Scene& scene, float heroY, LaneView lanes[3]) const;
  void Play(Scene& scene, std::vector<InputEvent>& out);
  void FollowGuide(HeroController& hero, std::vector<InputEvent>& out);
  // The named lobby and the room of its own; false when neither is shown.
  bool HostRoom(const PageMainGame& page, std::vector<InputEvent>& out);
  void Tap(const Node* target, std::vector<InputEvent>& out);
  void Press(KeyCode key, std::vector<InputEvent>& out);
  void Shop(std::vector<InputEvent>& out);
  void AfterRun(Node& results, std::vector<InputEvent>& out);

  Options options_;
  float raceSeconds_ = 0;  // of the race under way
  float playSeconds_ = 0;  // of the stretch of solo play under way
  int gamesFromMenu_ = 0;
  bool shopped_ = false;   // since the last run: the shop was visited
  bool bought_ = false;    // in this visit of the shop
  KeyCode held_ = KeyCode::none;  // a key pressed last frame, released this frame
  bool pointerDown_ = false;
  Vector2 pointer_;
  int cooldownFrames_ = 0;  // frames to wait after an action before the next
  int uiWaitFrames_ = 0;    // frames to wait between taps on the interface
};

}  // namespace dashra
