/*
 * Runs HTTP transfers on a worker thread and publishes each answer through a Request shared with
 * the caller. PostForm and Get build a Request, and Submit queues it under the mutex and wakes the
 * worker. Run moves the queue into curl's multi handle, drives the transfers and calls Finish on
 * each Request, which makes its results readable. The mutex guards pending_ and stopping_; the
 * results are guarded by the done flag alone. Shutdown sets stopping_, wakes and joins the worker,
 * and then frees the multi handle.
 */
#include "platform/services/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <atomic>
#include <map>

#include "platform/services/PictureDecode.hpp"

namespace dashra {

// One transfer, shared by the caller and the worker. Until IsDone() returns true the result fields
// belong to the worker, and reading them from another thread would be a data race; afterwards they
// no longer change.
class CurlHttpClient::Request : public HttpRequest {
 public:
  std::string url;
  std::string body;  // form body of a POST
  bool post = false;
  size_t maxBytes = 0;

  // The acquire pairs with the release in Finish: a thread that sees true also sees the status,
  // error, text, bytes and image written before it.
  bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  const std::string& Error() const override { return error_; }
  int StatusCode() const override { return status_; }
  const std::string& Text() const override { return text_; }
  const std::vector<unsigned char>& Bytes() const override { return bytes_; }
  std::shared_ptr<const Texture> Image() const override { return image_; }

  // Worker side: the answer arrives, then Finish() publishes it.
  void Append(const char* data, size_t n) { bytes_.insert(bytes_.end(), data, data + n); }
  size_t Received() const { return bytes_.size(); }
  void Finish(int status, std::string error) {
    status_ = status;
    error_ = std::move(error);
    // The body is kept for failures too, so the text of a 404 page can be read next to its error.
    text_.assign(bytes_.begin(), bytes_.end());
    // Decoding happens on the thread that calls Finish, normally the worker, so a large picture
    // does not hold up the main thread.
    image_ = error_.empty() ? DecodePicture(bytes_) : nullptr;
    // Must stay the last write: anything stored after it could be missed by a caller that already
    // saw IsDone().
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  int status_ = 0;
  std::string error_, text_;
  std::vector<unsigned char> bytes_;
  std::shared_ptr<const Texture> image_;
};

namespace {

constexpr long kMaxHostConnections = 8;  // connections open at once to one server

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(const Options& options) : options_(options) {
  // Built once, by the first client, and thread-safe as a function-local static. It is destroyed
  // at program exit.
  static CurlGlobal global;
  multi_ = curl_multi_init();
  // A board asks for a hundred pictures at once; more connections than this to one server wait
  // their turn instead of overrunning its queue of connections not yet accepted.
  if (multi_) curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
  // Started last, because Run uses multi_ and the options straight away.
  worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  // The join has to come before the cleanup, as the worker uses the multi handle until Run
  // returns.
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Builds a URL-encoded body. The field "a b" with the value "1&2" followed by "c" with "3" gives
// "a%20b=1%262&c=3"; escaping keeps a '&' or '=' inside a value from splitting it.
std::shared_ptr<HttpRequest> CurlHttpClient::PostForm(const std::string& url, const Fields& fields) {
  auto request = std::make_shared<Request>();
  request->url = url;
  request->post = true;
  CURL* escaper = curl_easy_init();
  for (size_t i = 0; i < fields.size(); ++i) {
    char* name = curl_easy_escape(escaper, fields[i].first.c_str(), static_cast<int>(fields[i].first.size()));
    char* value =
        curl_easy_escape(escaper, fields[i].second.c_str(), static_cast<int>(fields[i].second.size()));
    if (i) request->body += '&';
    request->body += std::string(name ? name : "") + "=" + (value ? value : "");
    curl_free(name);
    curl_free(value);
  }
  curl_easy_cleanup(escaper);
  return Submit(std::move(request));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url) {
  auto request = std::make_shared<Request>();
  request->url = url;
  return Submit(std::move(request));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Submit(std::shared_ptr<Request> request) {
  request->maxBytes = options_.maxAnswerBytes;
  {
    std::lock_guard lock(mutex_);
    // Checked under the same lock as the push, so a request is either queued where Run's final
    // sweep finds it or finished here. None is left waiting forever.
    if (stopping_) {
      request->Finish(0, "the HTTP client has stopped");
      return request;
    }
    pending_.push_back(request);
  }
  // Interrupts the worker's poll, so a new request need not wait out its one-second timeout.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

void CurlHttpClient::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  // Holds a reference to each active Request. The caller may drop its own, while curl still uses
  // the raw pointer given as write data and the body of a POST.
  std::map<CURL*, std::shared_ptr<Request>> running;
  for (;;) {
    std::deque<std::shared_ptr<Request>> starting;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      // Takes the whole queue in one step, so the lock is not held while the transfers are set up.
      starting.swap(pending_);
    }
    for (auto& request : starting) {
      CURL* easy = curl_easy_init();
      if (!easy) {
        request->Finish(0, "cannot start the request");
        continue;
      }
      curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT, options_.totalTimeoutSeconds);
      // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
      // several threads.
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
      if (request->post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->body.size()));
        // Curl does not copy this buffer; it has to stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.c_str());
      }
      curl_multi_add_handle(multi, easy);
      running[easy] = request;
    }

    int still = 0;
    curl_multi_perform(multi, &still);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      auto it = running.find(easy);
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      std::string error;
      if (message->data.result != CURLE_OK) {
        // OnBody causes a write error when the size cap is passed, so that code gets its own
        // message. The status may still be 200 then, so success is judged by the error text.
        error = message->data.result == CURLE_WRITE_ERROR ? "the answer is too large"
                                                          : curl_easy_strerror(message->data.result);
      } else if (status < 200 || status > 299) {
        error = "HTTP " + std::to_string(status);
      }
      // The message belongs to curl and is invalid after this call, so its result is read
      // beforehand.
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      if (it != running.end()) {
        it->second->Finish(static_cast<int>(status), error);
        running.erase(it);
      }
    }
    // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
    // before the poll begins makes it return at once, so it is not lost.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [easy, request] : running) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    request->Finish(0, "the HTTP client has stopped");
  }
  // Requests queued after the last swap were never given to curl, but their callers still poll
  // IsDone(), so they are finished here too.
  std::lock_guard lock(mutex_);
  for (auto& request : pending_) request->Finish(0, "the HTTP client has stopped");
  pending_.clear();
}

// Called by curl on the worker thread for each piece of the body. With the default cap of 8388608
// bytes, an answer of exactly that size passes and one byte more ends the transfer.
size_t CurlHttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  size_t n = size * count;
  // Returning less than given makes curl end the transfer with a write error.
  if (request->Received() + n > request->maxBytes) return 0;
  request->Append(data, n);
  return n;
}

}  // namespace dashra
