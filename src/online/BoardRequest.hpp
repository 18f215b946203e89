#pragma once
// The world, country and race board requests, as routines of the screen that shows the board:
//
//   StartRoutine(GetScoreWorld([this](const BoardAnswer& answer) { BuildWorldBoard(answer); }));
//
// The handler is called once, with the parsed answer (usable false for "null", an empty answer or
// a failed request), unless the screen is closed first (the routine stops with it).

#include <functional>

#include "online/BoardAnswer.hpp"
#include "platform/engine/Routine.hpp"

namespace dashra {

using BoardHandler = std::function<void(const BoardAnswer&)>;

Routine GetBoard(BoardKind kind, BoardHandler onAnswer);
Routine GetScoreWorld(BoardHandler onAnswer);
// The players of the profile's country ("Null" without one).
Routine GetScoreCountry(BoardHandler onAnswer);
Routine GetDataMultiplayer(BoardHandler onAnswer);

}  // namespace dashra
