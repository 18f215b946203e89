#pragma once
// The mission and the challenge queries of the score server: a form post of "table" (the record
// kind) and "date" (the device's local day, "2018-1-9" without leading zeros) to the hub's link,
// then the wait every score-server request shares: polled every requestTime seconds while
// fewer than maxTime seconds have been counted, then waited for without a limit. Nothing is
// aborted or retried; a request that fails on the way (no connection, a server error) answers
// the empty text, as does a game without an HTTP client or without a server address.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/Clock.hpp"

namespace dashra {

class Component;

struct DailyRecordQuery {
  using Answer = std::function<void(const std::string& text)>;

  // The "date" field of a day: year "-" month "-" day as plain decimal numbers.
  static std::string DateText(const LocalDateTime& day);
  // Posts the query for today to `link` and hands the answer's text to onAnswer on the main
  // thread, as a waiting routine of `owner`: it ends with the owner (and then never answers).
  // Several queries may be pending at once; each answers for itself.
  static void Start(Component& owner, const std::string& link, std::string_view table, float requestTime,
                    float maxTime, Answer onAnswer);
};

}  // namespace dashra
