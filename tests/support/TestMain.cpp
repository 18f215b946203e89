#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Expected failures in tests log errors; keep the output for the assertions.
  if (!std::getenv("DASHRA_TEST_LOG")) dashra::SetLogQuiet(true);
  return RUN_ALL_TESTS();
}
