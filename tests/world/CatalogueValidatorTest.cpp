#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "world/CatalogueValidator.hpp"

namespace dashra {
namespace {

TEST(RealCatalogue, PassesValidation) {
  std::vector<std::string> problems = CatalogueValidator::Check(DASHRA_SOURCE_DIR "/content");
  for (const auto& p : problems) ADD_FAILURE() << p;
  EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace dashra
