#pragma once
// An HTTP client for tests that must show which requests the game makes, or that it makes none:
// nothing is sent anywhere. Every request is recorded in the order made and stays pending until
// the test answers it, so the game's polling sees exactly the answer the test chose, when it chose.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/HttpClient.hpp"

namespace dashra {

class RecordingHttpClient : public HttpClient {
 public:
  class Request : public HttpRequest {
   public:
    std::string method;  // "GET" or "POST"
    std::string url;
    Fields fields;  // of a form post, in the order given

    // Finishes the request with this answer: error "" for a 2xx status, "HTTP <status>" otherwise.
    void Answer(int status, const std::string& text, std::shared_ptr<const Texture> image = nullptr);
    // Finishes the request without an answer (no connection, timeout, ...).
    void Fail(const std::string& error);

    bool IsDone() const override { return done_; }
    const std::string& Error() const override { return error_; }
    int StatusCode() const override { return status_; }
    const std::string& Text() const override { return text_; }
    const std::vector<unsigned char>& Bytes() const override { return bytes_; }
    std::shared_ptr<const Texture> Image() const override { return image_; }

   private:
    bool done_ = false;
    int status_ = 0;
    std::string error_, text_;
    std::vector<unsigned char> bytes_;
    std::shared_ptr<const Texture> image_;
  };

  std::shared_ptr<HttpRequest> PostForm(const std::string& url, const Fields& fields) override;
  std::shared_ptr<HttpRequest> Get(const std::string& url) override;

  // Every request made so far, oldest first.
  const std::vector<std::shared_ptr<Request>>& Requests() const { return requests_; }
  // The addresses asked for, oldest first.
  std::vector<std::string> Urls() const;

 private:
  std::shared_ptr<HttpRequest> Record(std::string method, const std::string& url, const Fields& fields);
  std::vector<std::shared_ptr<Request>> requests_;
};

}  // namespace dashra
