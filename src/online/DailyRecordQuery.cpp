/*
 * Posts a table name and the local date to the score server and hands back the answer as text.
 * Start sends the request at once and leaves the waiting to a routine of the owner; when there is
 * no request to wait for, it calls the handler itself.
 */
#include "online/DailyRecordQuery.hpp"

#include "core/GameServices.hpp"
#include "online/AnswerWait.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Component.hpp"
#include "platform/services/HttpClient.hpp"

namespace dashra {

namespace {

Routine AwaitRecord(std::shared_ptr<HttpRequest> request, float requestTime, float maxTime,
                    DailyRecordQuery::Answer onAnswer) {
  co_await WaitForAnswer(request, requestTime, maxTime);
  if (onAnswer) onAnswer(AnswerText(request.get()));
}

}  // namespace

std::string DailyRecordQuery::DateText(const LocalDateTime& day) {
  return std::to_string(day.year) + "-" + std::to_string(day.month) + "-" + std::to_string(day.day);
}

void DailyRecordQuery::Start(Component& owner, const std::string& link, std::string_view table,
                             float requestTime, float maxTime, Answer onAnswer) {
  std::shared_ptr<HttpRequest> request;
  if (GameServices::http && !link.empty()) {
    const LocalDateTime today = GameServices::clock ? GameServices::clock->Now() : LocalDateTime{};
    request =
        GameServices::http->PostForm(link, {{std::string(ScoreProtocol::fieldTable), std::string(table)},
                                            {std::string(ScoreProtocol::fieldDate), DateText(today)}});
  }
  // Here the handler runs before Start returns, so a caller must have its own state ready before
  // the call.
  if (!request) {
    if (onAnswer) onAnswer("");
    return;
  }
  owner.StartRoutine(AwaitRecord(std::move(request), requestTime, maxTime, std::move(onAnswer)));
}

}  // namespace dashra
