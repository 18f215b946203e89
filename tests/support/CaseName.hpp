#pragma once
// Names of parameterised cases from their readable names ("fast fall" -> "fast_fall"):
//   INSTANTIATE_TEST_SUITE_P(Ways, SomeTest, ::testing::Values(...), testing::ByCaseName{});

#include <algorithm>
#include <string>

namespace dashra::testing {

inline std::string CaseName(std::string readable) {
  std::replace(readable.begin(), readable.end(), ' ', '_');
  return readable;
}

// For cases with a `name` field.
struct ByCaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace dashra::testing
