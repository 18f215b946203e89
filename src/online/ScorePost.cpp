#include "online/ScorePost.hpp"

#include <algorithm>
#include <memory>
#include <vector>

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

// Carried by posts whose answer is not known yet.
Tallies held;

void Hold(const Tallies& t, int sign) {
  held.win += sign * t.win;
  held.lose += sign * t.lose;
  held.fail += sign * t.fail;
}

// The server has added them to the player's totals.
void Accept(const Tallies& t) {
  Modules::winNow = std::max(0, Modules::winNow - t.win);
  Modules::loseNow = std::max(0, Modules::loseNow - t.lose);
  Modules::failNow = std::max(0, Modules::failNow - t.fail);
}

bool IsDone(const HttpRequest* request) {
  return AnswerText(request) == ScoreProtocol::answerDone;
}

// Posts whose screen closed while they waited: the request still reaches the server, so their
// tallies stay held back until its answer shows whether the server added them.
struct Orphan {
  std::shared_ptr<HttpRequest> request;
  Tallies sent;
};
std::vector<Orphan> orphans;

void SettleOrphans() {
  std::erase_if(orphans, [](const Orphan& orphan) {
    if (!orphan.request->IsDone()) return false;
    Hold(orphan.sent, -1);
    if (IsDone(orphan.request.get())) Accept(orphan.sent);
    return true;
  });
}

// The tallies of one post: those no other post is carrying. The routine's frame holds this, so a
// post stopped with its screen leaves them to the orphans.
class PostTallies {
 public:
  PostTallies() {
    SettleOrphans();
    sent_ = {std::max(0, Modules::winNow - held.win), std::max(0, Modules::loseNow - held.lose),
             std::max(0, Modules::failNow - held.fail)};
    Hold(sent_, +1);
  }
  ~PostTallies() {
    if (settled_) return;
    if (request_ && !request_->IsDone()) {
      orphans.push_back({std::move(request_), sent_});
      return;
    }
    Settle();
  }
  PostTallies(const PostTallies&) = delete;
  PostTallies& operator=(const PostTallies&) = delete;

  const Tallies& Sent() const { return sent_; }
  void SentWith(std::shared_ptr<HttpRequest> request) { request_ = std::move(request); }
  const std::shared_ptr<HttpRequest>& Request() const { return request_; }
  // The answer is in: true when the server kept the post.
  bool Settle() {
    settled_ = true;
    Hold(sent_, -1);
    bool kept = IsDone(request_.get());
    if (kept) Accept(sent_);
    return kept;
  }

 private:
  Tallies sent_;
  std::shared_ptr<HttpRequest> request_;
  bool settled_ = false;
};

}  // namespace

Routine PostScore(bool& statusPost) {
  if (GameServices::deviceIdentifier == ScoreProtocol::noValue) {
    statusPost = true;
    co_return;
  }
  PostTallies tallies;
  if (HttpClient* client = GameServices::http) {
    const Tallies& sent = tallies.Sent();
    tallies.SentWith(client->PostForm(Modules::linkPost, PostScoreFields(sent.win, sent.lose, sent.fail)));
  }
  co_await WaitForAnswer(tallies.Request());
  statusPost = tallies.Settle();
}

}  // namespace dashra
