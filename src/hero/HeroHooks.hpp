#pragma once
// Operations of other systems that the hero calls: the run flow, the continue box, the main page,
// missions and challenges, the online room, the platform and the environment. The program installs
// them when it builds the main scene and clears them when it tears it down (app/SceneWiring); an
// unset hook does nothing, so the hero runs on its own in tests and in a bare scene.

#include <functional>
#include <memory>
#include <string>

namespace dashra {

struct AudioClip;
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

  // Missions and challenges: a mission token was collected (its count, the panel, the reward on
  // completion), and a challenge letter with its position in the word (appended when it is the next
  // one; the panel refreshed and shown, or the reward on completion).
  std::function<void()> collectMissions;
  std::function<void(const std::string& valueText, int indexText)> collectChallenge;
  // Environment: a menu copy of the hero shown on a page loses its fixed shadow (SetupShowMenu(2)).
  std::function<void(Node* hero)> removeFixedShadow;
  // Main page: its music loop changes to this clip (the bonus road's music and back).
  std::function<void(const std::shared_ptr<const AudioClip>& clip)> playMusic;
};

}  // namespace dashra
