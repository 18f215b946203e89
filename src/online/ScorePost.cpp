#include "online/ScorePost.hpp"

#include <algorithm>
#include <memory>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "online/AnswerWait.hpp"
#include "online/ScoreForms.hpp"
#include "online/ScoreProtocol.hpp"

namespace dashra {

namespace {

struct Tallies {
  int win = 0, lose = 0, fail = 0;
};

// Carried by posts still waiting for their answer.
Tallies inFlight;

// The tallies of one post, held back from other posts for as long as the post waits (the
// routine's frame holds this, so a post stopped with its screen releases them too).
class TalliesSent {
 public:
  TalliesSent()
      : sent_{std::max(0, Modules::winNow - inFlight.win), std::max(0, Modules::loseNow - inFlight.lose),
              std::max(0, Modules::failNow - inFlight.fail)} {
    Move(+1);
  }
  ~TalliesSent() { Move(-1); }
  TalliesSent(const TalliesSent&) = delete;
  TalliesSent& operator=(const TalliesSent&) = delete;

  const Tallies& Sent() const { return sent_; }
  // The server has added them to the player's totals.
  void Accepted() {
    Modules::winNow = std::max(0, Modules::winNow - sent_.win);
    Modules::loseNow = std::max(0, Modules::loseNow - sent_.lose);
    Modules::failNow = std::max(0, Modules::failNow - sent_.fail);
  }

 private:
  void Move(int sign) {
    inFlight.win += sign * sent_.win;
    inFlight.lose += sign * sent_.lose;
    inFlight.fail += sign * sent_.fail;
  }
  Tallies sent_;
};

}  // namespace

Routine PostScore(bool& statusPost) {
  if (GameServices::deviceIdentifier == ScoreProtocol::noValue) {
    statusPost = true;
    co_return;
  }
  TalliesSent tallies;
  HttpClient* client = GameServices::http;
  std::shared_ptr<HttpRequest> request;
  if (client) {
    const Tallies& sent = tallies.Sent();
    request = client->PostForm(Modules::linkPost, PostScoreFields(sent.win, sent.lose, sent.fail));
  }
  co_await WaitForAnswer(request);
  statusPost = AnswerText(request.get()) == ScoreProtocol::answerDone;
  if (statusPost) tallies.Accepted();
}

}  // namespace dashra
