#include "online/DailyRecordQuery.hpp"

#include "core/GameServices.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Component.hpp"
#include "platform/services/HttpClient.hpp"

namespace dashra {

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
  if (!request) {
    if (onAnswer) onAnswer("");
    return;
  }
  auto query =
      std::make_shared<DailyRecordQuery>(std::move(request), requestTime, maxTime, std::move(onAnswer));
  owner.StartRoutine(query->Wait(query));
}

Routine DailyRecordQuery::Wait(std::shared_ptr<DailyRecordQuery> self) {
  // Real seconds: a pause of the game does not hold the answer back. Past the budget the answer
  // is still awaited, looked for once a frame.
  const HttpRequest& request = *self->request_;
  float runTime = 0;
  while (!request.IsDone() && runTime < self->maxTime_) {
    runTime += self->requestTime_;
    co_await WaitRealSeconds(self->requestTime_);
  }
  while (!request.IsDone()) co_await NextFrame();
  if (self->onAnswer_) self->onAnswer_(request.Error().empty() ? request.Text() : std::string());
}

}  // namespace dashra
