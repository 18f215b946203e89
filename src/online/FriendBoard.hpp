#pragma once
// The friends' scores from the social network as the rows of a board, like a server board's:
// rank = position in the network's order (1-based), the name up to its first space, the score as
// a whole number, and the network's picture address for the user at 128 x 128.

#include <string>
#include <vector>

#include "online/BoardAnswer.hpp"
#include "platform/FacebookController.hpp"

namespace dashra {

// Entries of the user `leaveOut` (the player's own id for the rival list: nobody is their own
// rival) are passed over; ranks still count them.
BoardAnswer FriendBoard(const std::vector<FacebookController::ScoreEntry>& entries,
                        const FacebookController& social, const std::string& leaveOut = "");

}  // namespace dashra
