#pragma once
// The form of every score server request the game sends (score post and the three boards): the
// address and the fields in the order they go out. Each form reads the player's values (hub and
// profile) when it is built, so a request carries what held at the moment it was sent.

#include <string>

#include "online/BoardAnswer.hpp"
#include "platform/services/HttpClient.hpp"

namespace dashra {

// The stored "CodeCountry" of the profile, or "Null" when the player has none yet.
std::string CountryField();

// The score post: the device, the social name and picture ("Null" when there is none), the best
// score rounded to the nearest integer, the country and the race tallies given.
HttpClient::Fields PostScoreFields(int win, int lose, int fail);

// The player's own row on a board, as the score post put it there: its picture address, made from
// the player's social id, is the player's alone; a player without one is the row that carries
// exactly what the post sends (the name, "Null" and the best score).
bool IsOwnRow(const BoardRow& row);

// The request of one board, and the hub address it goes to.
HttpClient::Fields BoardFields(BoardKind kind);
const std::string& BoardLink(BoardKind kind);

}  // namespace dashra
