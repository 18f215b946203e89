#pragma once
// The friends' scores from the social network as the rows of a board, like a server board's:
// rank = position in the network's order (1-based), the name up to its first space, the score as
// a whole number, and the network's picture address for the user at 128 x 128.

#include <functional>
#include <string>
#include <vector>

#include "online/BoardAnswer.hpp"
#include "platform/FacebookController.hpp"
#include "platform/engine/Routine.hpp"

namespace dashra {

// Entries of the user `leaveOut` (the player's own id for the rival list: nobody is their own
// rival) are passed over; ranks still count them.
BoardAnswer FriendBoard(const std::vector<FacebookController::ScoreEntry>& entries,
                        const FacebookController& social, const std::string& leaveOut = "");

// Seconds between two looks while the player is not logged in or the post is not answered.
inline constexpr float friendScoresRetrySeconds = 1.0f;

// The friends' scores of a screen (results page, rival loader), as its routine:
//
//   StartRoutine(PostAndGetFriendScores(onLoggedIn, onScores));
//
// Looks every second until the player is logged in (onLoggedIn then), makes the social score
// post of the best score, looks every second until the network has answered it, then asks for
// the entries and hands them to onScores (an empty list when the request failed). Closing the
// screen stops the routine; an answer coming after that goes nowhere.
using OnFriendScores = std::function<void(std::vector<FacebookController::ScoreEntry>)>;
Routine PostAndGetFriendScores(std::function<void()> onLoggedIn, OnFriendScores onScores);

}  // namespace dashra
