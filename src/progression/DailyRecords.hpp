#pragma once
// The day's mission and challenge records as the score server sends them and the profile keeps
// them, verbatim: a mission is six ";"-separated fields (two the game does not read, the item
// index into the mission catalogue, the count to collect, the reward kind, the reward amount), a
// challenge five (two unread, the word, the reward kind, the reward range "a,b").

#include <string>
#include <utility>
#include <vector>

namespace dashra {

class DailyRecords {
 public:
  static constexpr size_t missionFields = 6, challengeFields = 5;
  static constexpr int rewardKinds = 5;  // coins, keys, hoverboards, head starts, score boosters

  // The ";"-separated fields of a record (an empty field stays an empty field).
  static std::vector<std::string> Fields(const std::string& record);
  // The letters of a word, one character each, in order.
  static std::vector<std::string> Letters(const std::string& word);
  // a and b of a reward range "a,b" (digits, parsed as stored integers are).
  static std::pair<int, int> RewardRange(const std::string& field);

  // Whether the game can use a record the server sent. Beyond the field count, a record the game
  // would misread is refused like an answer with no record: numbers that are not plain digits (a
  // sign or a letter parses to a meaningless value, which could take coins or keys away), an item
  // index outside the mission catalogue (no picture, no token on the track), a reward kind outside
  // 0..4 (nothing would be paid), an empty word (nothing to collect), a range whose b is below its a.
  static bool MissionUsable(const std::string& record);
  static bool ChallengeUsable(const std::string& record);
};

}  // namespace dashra
