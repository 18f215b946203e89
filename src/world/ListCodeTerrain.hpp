#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dashra {

// One scene's ordered list of segment codes; a code may occur many times.
class ListCodeTerrain {
 public:
  ListCodeTerrain() = default;
  explicit ListCodeTerrain(std::vector<std::string> codes) : listTerrain(std::move(codes)) {}
  std::vector<std::string> listTerrain;
};

}  // namespace dashra
