#pragma once
// The game's own HTTP client, waited on as the game's screens do: polled until the request is done.

#include <chrono>
#include <memory>
#include <thread>

#include "platform/services/CurlHttpClient.hpp"

namespace dashra::testing {

// The request once done; the test fails on its own when it is not done within 30 s.
inline std::shared_ptr<HttpRequest> Await(std::shared_ptr<HttpRequest> request) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return request;
}

}  // namespace dashra::testing
