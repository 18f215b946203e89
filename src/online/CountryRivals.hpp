#pragma once
// The rivals of the next-target banner from the country board: every line whose score is at least
// the player's best score (Modules::totalScore), in answer order (highest first), appended to the
// hub's parallel lists fbNameEnemy, fbHighScore and fbAvatarEnemy, except the player's own row
// (IsOwnRow).
//
//   StartRoutine(GetScoreCountry(AddCountryRivals));
//
// The friends' rows (FriendBoard) become rivals the same way.
//
// Lines whose score is not a whole decimal number ("12.5", "", "abc") are passed over like lower
// ones. An unusable answer leaves the lists as they are.

#include "online/BoardAnswer.hpp"

namespace dashra {

void AddCountryRivals(const BoardAnswer& answer);

}  // namespace dashra
