#pragma once
// What the leaderboard screens and the rival loader ask of the score client and the social
// network: the score post, one board's rows, a row's picture, and the player's social state. The
// program installs these hooks when it builds the main scene and clears them when it tears it
// down (app/SceneWiring). An unset hook does nothing and never calls back, so without a client
// every board stays on its loading indicator and the rival lists stay empty — exactly what the
// game shows offline.
//
// Callbacks may arrive on any later frame (on the main thread), also after the asking screen was
// left; the screens drop answers that come too late.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Texture.hpp"

namespace dashra {

// One line of a board answer, fields by position. index is the line's place in the answer (empty
// lines counted), so the rank shown is index + 1 and a blank line leaves a gap.
struct BoardRow {
  int index = 0;
  std::string name;    // field 1
  std::string avatar;  // field 2: picture address, or "Null"
  std::string score;   // field 3, shown as sent
  std::string flag;    // field 4 (world board): flag picture address
};

enum class TypeBoard { world, country, race, friends };

// A board's rows, or nullopt when its answer was unusable ("null", empty, a failed transfer).
using BoardRows = std::optional<std::vector<BoardRow>>;

struct BoardFeedHooks {
  // Posts the best score with the player's identity; calls back with whether the server answered
  // exactly "Done" (true also when there was nothing to post).
  std::function<void(std::function<void(bool accepted)>)> postScore = nullptr;
  // Fetches one board (friends: the social network's scores, names up to the first space and the
  // network's picture addresses at 128 x 128); calls back once with its rows.
  std::function<void(TypeBoard, std::function<void(BoardRows)>)> fetchBoard = nullptr;
  // Downloads a picture address; calls back once with the picture cut to at most 128 x 128 from
  // its lower-left corner, or null when there is none (error, "Null", not a picture).
  std::function<void(const std::string& address, std::function<void(std::shared_ptr<const Texture>)>)>
      loadPicture = nullptr;
  // Whether the player is logged in to the social network (unset: not logged in).
  std::function<bool()> isLoggedIn = nullptr;
  // The player's own social picture, null while there is none.
  std::function<std::shared_ptr<const Texture>()> myPicture = nullptr;
};

class BoardFeed {
 public:
  BoardFeed() = delete;
  static inline BoardFeedHooks hooks;
};

}  // namespace dashra
