#pragma once
// The real content's registry, assets and models, loaded once per fuzz program: the context in
// which one content file is loaded, as it is in the game.

#include <cstdio>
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
    const bool ok = content.Load(scene, DASHRA_CONTENT_DIR, problems);
    // Without the real content no input means anything: say why (a target built before the
    // content changed, say) instead of reporting a bare abort as a finding about the input.
    if (!ok)
      for (const std::string& p : problems) std::fprintf(stderr, "the game's content does not load: %s\n", p.c_str());
    return ok;
  }();
  if (!loaded) std::abort();
  return content;
}

}  // namespace dashra::fuzz
