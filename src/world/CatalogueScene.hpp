#pragma once

#include <string>
#include <vector>

namespace dashra {

// One scene of the catalogue: a theme of the world and its ordered segment codes.
struct CatalogueScene {
  std::string name;
  bool bonus = false;  // used for the bonus road instead of the ordinary run
  std::vector<std::string> codes;
};

}  // namespace dashra
