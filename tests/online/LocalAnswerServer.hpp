#pragma once
// A tiny HTTP server on a free loopback port that gives the answers a test chooses, for answers
// the real score server never gives ("done", a board with blank or short lines, a picture). It
// keeps every request it got, and can hold the answers of a path until the test releases them.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dashra::testing {

class LocalAnswerServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
  };
  struct Received {
    std::string path;
    std::string body;
  };

  LocalAnswerServer() {
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      received_.push_back({request.path, request.body});
      arrived_.notify_all();
      auto held = held_.find(request.path);
      if (held != held_.end()) {
        size_t ticket = held->second.next++;
        arrived_.wait(lock, [&] { return stopping_ || held_[request.path].released.size() > ticket; });
        if (stopping_) return;
        Reply(held_[request.path].released[ticket], response);
        return;
      }
      auto fixed = answers_.find(request.path);
      if (fixed == answers_.end()) {
        response.status = 404;
        return;
      }
      Reply(fixed->second, response);
    };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    server_.set_keep_alive_max_count(1);  // stop() need not wait for idle connections
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalAnswerServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    arrived_.notify_all();
    server_.stop();
    thread_.join();
  }
  LocalAnswerServer(const LocalAnswerServer&) = delete;
  LocalAnswerServer& operator=(const LocalAnswerServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  bool Running() const { return port_ > 0; }

  // Every request to path gets this answer (a path without one gets 404).
  void Set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }
  // Requests to path wait, in the order they came, for Release.
  void Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_[path];
  }
  // Answers the oldest request to a held path that is still waiting (or the next one to come).
  void Release(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    held_[path].released.push_back(std::move(answer));
    arrived_.notify_all();
  }

  std::vector<Received> Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::vector<std::string> Bodies(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const Received& r : Requests())
      if (r.path == path) bodies.push_back(r.body);
    return bodies;
  }
  // Waits (real time, at most 30 s) until `count` requests to path have arrived.
  bool AwaitRequests(const std::string& path, size_t count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(30), [&] {
      size_t n = 0;
      for (const Received& r : received_) n += r.path == path;
      return n >= count;
    });
  }

 private:
  struct Held {
    size_t next = 0;  // tickets given to requests
    std::vector<Answer> released;
  };
  static void Reply(const Answer& answer, httplib::Response& response) {
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Received> received_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, Held> held_;
  bool stopping_ = false;
};

}  // namespace dashra::testing
