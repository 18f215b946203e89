#pragma once
// How a routine waits for the score server's answer:
//
//   std::shared_ptr<HttpRequest> request = GameServices::http->PostForm(url, fields);
//   co_await WaitForAnswer(request);
//   std::string text = AnswerText(request.get());
//
// For the first maxTime seconds the request is looked at every requestTime seconds; after that
// budget it is looked at every frame, without any further limit. Nothing is aborted or retried:
// the budget only changes how the wait is done. Times are real seconds: a paused game (time scale
// 0) does not hold an answer back.

#include <memory>
#include <string>

#include "platform/engine/Routine.hpp"

namespace dashra {

class HttpRequest;

// Resumes once the request has finished (at once for a null request), looking at it as above.
routine_detail::WaitAwaiter WaitForAnswer(std::shared_ptr<HttpRequest> request, float requestTime,
                                          float maxTime);
// The same with the hub's Modules::requestTime and Modules::maxTime.
routine_detail::WaitAwaiter WaitForAnswer(std::shared_ptr<HttpRequest> request);

// The answer's text; "" for a request that failed (no connection, timeout, an HTTP error status)
// or is missing, so that a failure reads like an empty answer.
std::string AnswerText(const HttpRequest* request);

}  // namespace dashra
