#pragma once
// HTTP requests for the game: form posts with ordered fields and GETs, run by libcurl's multi
// interface on one worker thread. The main thread starts a request and polls it; nothing blocks
// the game, and a request is never aborted or retried by the client itself.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Texture.hpp"

namespace dashra {

// One request. Shared by the caller and the worker; the caller reads it only once IsDone().
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool IsDone() const = 0;
  // "" on success (a 2xx answer); otherwise what went wrong (no connection, timeout, HTTP 404, ...).
  virtual const std::string& Error() const = 0;
  virtual int StatusCode() const = 0;  // 0 when no answer came
  virtual const std::string& Text() const = 0;
  virtual const std::vector<unsigned char>& Bytes() const = 0;
  // The answer decoded as a picture (PNG, JPEG, ...); nullptr when it is not one.
  virtual std::shared_ptr<const Texture> Image() const = 0;
};

class HttpClient {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;  // in the order they are sent
  virtual ~HttpClient() = default;
  // application/x-www-form-urlencoded POST.
  virtual std::shared_ptr<HttpRequest> PostForm(const std::string& url, const Fields& fields) = 0;
  virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
};

}  // namespace dashra
