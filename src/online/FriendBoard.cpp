#include "online/FriendBoard.hpp"

namespace dashra {

BoardAnswer FriendBoard(const std::vector<FacebookController::ScoreEntry>& entries,
                        const FacebookController& social, const std::string& leaveOut) {
  BoardAnswer board;
  board.usable = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    const FacebookController::ScoreEntry& entry = entries[i];
    if (!leaveOut.empty() && entry.userId == leaveOut) continue;
    BoardRow row;
    row.rank = static_cast<int>(i) + 1;
    row.name = entry.name.substr(0, entry.name.find(' '));
    row.pictureUrl = social.PictureAddress(entry.userId);
    row.score = std::to_string(entry.score);
    board.rows.push_back(std::move(row));
  }
  return board;
}

}  // namespace dashra
