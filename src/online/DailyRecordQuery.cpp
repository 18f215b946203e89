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
  owner.StartRoutine(Wait(std::move(request), requestTime, maxTime, std::move(onAnswer)));
}

Routine DailyRecordQuery::Wait(std::shared_ptr<HttpRequest> request, float requestTime, float maxTime,
                               Answer onAnswer) {
  // Real seconds: a pause of the game does not hold the answer back.
  float runTime = 0;
  while (!request->IsDone() && runTime < maxTime) {
    runTime += requestTime;
    co_await WaitRealSeconds(requestTime);
  }
  // Past the budget the answer is still awaited, looked for once a frame.
  while (!request->IsDone()) co_await NextFrame();
  if (onAnswer) onAnswer(request->Error().empty() ? request->Text() : std::string());
}

}  // namespace dashra
