#include "online/AnswerWait.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/HttpClient.hpp"

namespace dashra {

namespace {

// The counted polling: runTime grows by requestTime at each look until it reaches maxTime.
struct AnswerPoll {
  std::shared_ptr<HttpRequest> request;
  float requestTime;
  float maxTime;
  float runTime = 0;
  double nextLook = 0;  // Time::realtimeSinceStartup of the next look while within the budget

  // Called once per frame; true resumes the routine.
  bool operator()() {
    if (!request) return true;
    if (runTime < maxTime) {
      if (Time::realtimeSinceStartup < nextLook) return false;  // between two looks
      if (request->IsDone()) return true;
      runTime += requestTime;
      nextLook = Time::realtimeSinceStartup + requestTime;
      return false;
    }
    return request->IsDone();  // past the budget: every frame
  }
};

}  // namespace

routine_detail::WaitAwaiter WaitForAnswer(std::shared_ptr<HttpRequest> request, float requestTime,
                                          float maxTime) {
  // The first look is due at once: the routine's first chance to resume (the next frame).
  AnswerPoll poll{std::move(request), requestTime, maxTime};
  poll.nextLook = Time::realtimeSinceStartup;
  return Until(std::move(poll));
}

routine_detail::WaitAwaiter WaitForAnswer(std::shared_ptr<HttpRequest> request) {
  return WaitForAnswer(std::move(request), Modules::requestTime, Modules::maxTime);
}

std::string AnswerText(const HttpRequest* request) {
  if (!request || !request->IsDone() || !request->Error().empty()) return {};
  return request->Text();
}

}  // namespace dashra
