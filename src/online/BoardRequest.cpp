/*
 * Posts a board's form to the score server, waits for the answer and hands the parsed rows to the
 * handler.
 */
#include "online/BoardRequest.hpp"

#include <memory>

#include "core/GameServices.hpp"
#include "online/AnswerWait.hpp"
#include "online/ScoreForms.hpp"

namespace dashra {

Routine GetBoard(BoardKind kind, BoardHandler onAnswer) {
  HttpClient* client = GameServices::http;
  std::shared_ptr<HttpRequest> request =
      client ? client->PostForm(BoardLink(kind), BoardFields(kind)) : nullptr;
  co_await WaitForAnswer(request);
  // The kind that chose the form also parses the answer, as the world board needs four fields a
  // line and the others three.
  if (onAnswer) onAnswer(ParseBoardAnswer(AnswerText(request.get()), kind));
}

Routine GetScoreWorld(BoardHandler onAnswer) {
  return GetBoard(BoardKind::world, std::move(onAnswer));
}

Routine GetScoreCountry(BoardHandler onAnswer) {
  return GetBoard(BoardKind::country, std::move(onAnswer));
}

Routine GetDataMultiplayer(BoardHandler onAnswer) {
  return GetBoard(BoardKind::race, std::move(onAnswer));
}

}  // namespace dashra
