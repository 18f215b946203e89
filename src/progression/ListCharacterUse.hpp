#pragma once
// The two catalogues, characters and boards, in the order of the hero screen's tiles, as content
// names them: template names, and per entry the two colours its tile is drawn in. The content
// load resolves the names (Resolve); the main scene publishes the templates to the hub.

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class PrefabLoader;

class ListCharacterUse : public ComponentOf<ListCharacterUse> {
 public:
  struct TileColours {
    Color face, stripe;
  };
  std::vector<std::string> heroNames, skisNames;
  std::vector<TileColours> tileHero, tileSkis;
  // Resolved by Resolve: templates in catalogue order.
  std::vector<Node*> listHeroUse, listSkisUse;

  // Finds every named template and checks the records: a character template carries a
  // HeroController, a board an ItemAddHero and a SkisInformation; codes are three digits, each
  // once; "001" is in both lists; every entry has its tile colours. Problems are added to errors
  // ("<where>: ..."); false when there was any.
  bool Resolve(const PrefabLoader& prefabs, const std::string& where, std::vector<std::string>& errors);
};

}  // namespace dashra
