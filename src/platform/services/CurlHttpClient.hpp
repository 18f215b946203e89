#pragma once
// The HTTP client on libcurl's multi interface: one worker thread runs every transfer; the main
// thread only starts requests and polls IsDone(). Answers are capped in size, only http and https
// addresses are followed, and every transfer has a time limit so that a dead server still ends
// the request (with an error) instead of leaving a waiting screen stuck forever.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/HttpClient.hpp"

namespace dashra {

class CurlHttpClient : public HttpClient {
 public:
  struct Options {
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    size_t maxAnswerBytes = 8 * 1024 * 1024;
  };

  CurlHttpClient();
  explicit CurlHttpClient(const Options& options);
  // Ends the worker; requests still running finish at once with an error.
  ~CurlHttpClient() override;

  std::shared_ptr<HttpRequest> PostForm(const std::string& url, const Fields& fields) override;
  std::shared_ptr<HttpRequest> Get(const std::string& url) override;

 private:
  class Request;
  std::shared_ptr<HttpRequest> Submit(std::shared_ptr<Request> request);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  void Run();

  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Request>> pending_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace dashra
