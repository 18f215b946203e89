/*
 * Polls a flag owned by the caller, then runs the fetch callback.
 */
#include "online/BoardGate.hpp"

namespace dashra {

Routine FetchBoardsWhenPosted(const bool& statusPost, std::function<void()> startFetches) {
  while (!statusPost) co_await WaitSeconds(boardGateRetrySeconds);
  if (startFetches) startFetches();
}

}  // namespace dashra
