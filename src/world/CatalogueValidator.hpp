#pragma once
// Checks the authored catalogue under a content folder and returns every problem as one line of
// text (empty: the catalogue is sound). The game refuses to start on a failing catalogue.

#include <string>
#include <vector>

namespace dashra {

class Catalogue;
class ModelLibrary;

class CatalogueValidator {
 public:
  // The catalogue alone, judged with the nominal hero of HeroReach; the game judges it with its
  // own hero, measured from the hero's prefab (GameContent).
  static std::vector<std::string> Check(const std::string& contentDir);
  // The checks after loading, on a loaded catalogue whose `reach` is the hero's (the loader's own
  // errors are not repeated); display models are looked up in `models` (none loaded: not checked).
  static std::vector<std::string> CheckLoaded(const Catalogue& catalogue, const std::string& contentDir,
                                              const ModelLibrary& models);
};

}  // namespace dashra
