#pragma once
// A screen's board fetches wait for its score post: while the screen's statusPost is false they
// are tried again every second; once it is true they start, once.
//
//   StartRoutine(PostScore(statusPost));
//   StartRoutine(FetchBoardsWhenPosted(statusPost, [this] { StartRoutine(GetScoreCountry(...)); }));
//
// A post that is not answered "Done" keeps the gate closed for as long as the screen stays open
// (closing it stops the routine). A flag already true opens the gate at once.

#include <functional>

#include "platform/engine/Routine.hpp"

namespace dashra {

// Seconds between two looks at a closed gate.
inline constexpr float boardGateRetrySeconds = 1.0f;

// statusPost must outlive the routine: a member of the component that runs it (a temporary
// would be gone before the first retry).
Routine FetchBoardsWhenPosted(const bool& statusPost, std::function<void()> startFetches);
Routine FetchBoardsWhenPosted(const bool&& statusPost, std::function<void()> startFetches) = delete;

}  // namespace dashra
