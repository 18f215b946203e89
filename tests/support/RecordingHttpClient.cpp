/*
 * Both request calls go through Record, which stores one shared object in requests_ and returns
 * that same object to the caller. An Answer or Fail made on an entry of Requests() is therefore
 * what the caller sees when it next polls its own pointer.
 */
#include "support/RecordingHttpClient.hpp"

#include <utility>

namespace dashra {

void RecordingHttpClient::Request::Answer(int status, const std::string& text,
                                          std::shared_ptr<const Texture> image) {
  status_ = status;
  // Both bounds count as success: 200 and 299 leave the error empty, while 404 gives "HTTP 404"
  // and still keeps its text and image.
  error_ = status >= 200 && status <= 299 ? "" : "HTTP " + std::to_string(status);
  text_ = text;
  bytes_.assign(text.begin(), text.end());
  image_ = std::move(image);
  done_ = true;
}

void RecordingHttpClient::Request::Fail(const std::string& error) {
  status_ = 0;
  error_ = error;
  done_ = true;
}

std::shared_ptr<HttpRequest> RecordingHttpClient::PostForm(const std::string& url, const Fields& fields) {
  return Record("POST", url, fields);
}

std::shared_ptr<HttpRequest> RecordingHttpClient::Get(const std::string& url) {
  return Record("GET", url, {});
}

std::vector<std::string> RecordingHttpClient::Urls() const {
  std::vector<std::string> urls;
  for (const auto& request : requests_) urls.push_back(request->url);
  return urls;
}

std::shared_ptr<HttpRequest> RecordingHttpClient::Record(std::string method, const std::string& url,
                                                         const Fields& fields) {
  auto request = std::make_shared<Request>();
  request->method = std::move(method);
  request->url = url;
  request->fields = fields;
  requests_.push_back(request);
  return request;
}

}  // namespace dashra
