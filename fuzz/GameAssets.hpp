#pragma once
// The real content's registry, assets and models, loaded once per fuzz program: the context in
// which one content file is loaded, as it is in the game.

#include <string>
#include <vector>

#include "app/GameContent.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra::fuzz {

inline const GameContent& RealContent() {
  static Scene scene;
  static GameContent content;
  static const bool loaded = [] {
    std::vector<std::string> problems;
    return content.Load(scene, DASHRA_CONTENT_DIR, problems);
  }();
  if (!loaded) std::abort();
  return content;
}

}  // namespace dashra::fuzz
