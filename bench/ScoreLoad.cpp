/*
 * Measures how a server on loopback answers under load. RunLoad gives each connection its own
 * thread, which asks the plan for a request, sends it, reads the answer and times it until the
 * measured span is over. A thread keeps its own tallies and adds them to the shared result once,
 * under a mutex; the latencies are sorted after the last join, an order PercentileMs relies on.
 * The plan's request function is called from several threads at once, so it must allow that.
 */
#include "ScoreLoad.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

namespace dashra::bench {

namespace {

using Clock = std::chrono::steady_clock;

// One kept-alive connection; reconnects after the server closes it.
class Connection {
 public:
  explicit Connection(int port) : port_(port) {}
  ~Connection() { Close(); }

  // Sends the request and reads its answer; false when the connection broke.
  bool Exchange(const std::string& request, int& status, std::string& body) {
    // Opens on first use and after a close. A request lost to a broken connection is not sent
    // again; the next call reconnects.
    if (fd_ < 0 && !Open()) return false;
    if (!SendAll(request) || !ReadAnswer(status, body)) {
      Close();
      return false;
    }
    return true;
  }

 private:
  bool Open() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A server silent for ten seconds makes recv fail, so the request counts as failed instead of
    // blocking its thread for good.
    timeval wait{10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      Close();
      return false;
    }
    // Bytes left from the previous connection would otherwise be read as the start of the next
    // answer.
    buffer_.clear();
    return true;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  bool SendAll(const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
      // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a write to a
      // closed peer into an error return instead of a SIGPIPE that would end the process.
      ssize_t count = send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) return false;
      sent += static_cast<std::size_t>(count);
    }
    return true;
  }
  bool Fill() {
    char chunk[16384];
    ssize_t count = recv(fd_, chunk, sizeof chunk, 0);
    if (count <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(count));
    return true;
  }
  bool ReadAnswer(int& status, std::string& body) {
    std::size_t headersEnd;
    while ((headersEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!Fill()) return false;
    }
    const std::string headers = buffer_.substr(0, headersEnd);
    // Twelve characters are the version with its space, nine, plus a three-digit status: in
    // "HTTP/1.1 200 OK" atoi starts at offset 9 and stops after 200.
    if (headers.size() < 12 || headers.compare(0, 9, "HTTP/1.1 ") != 0) return false;
    status = std::atoi(headers.c_str() + 9);
    std::size_t length = 0;
    std::size_t at = 0;
    bool closing = false;
    while ((at = headers.find("\r\n", at)) != std::string::npos) {
      at += 2;
      if (strncasecmp(headers.c_str() + at, "Content-Length:", 15) == 0) {
        length = std::strtoul(headers.c_str() + at + 15, nullptr, 10);
      } else if (strncasecmp(headers.c_str() + at, "Connection: close", 17) == 0) {
        closing = true;
      }
    }
    // Headers ending at 100 with a Content-Length of 20 put the body at 104 and wait for 124
    // buffered bytes.
    const std::size_t bodyStart = headersEnd + 4;
    while (buffer_.size() < bodyStart + length) {
      if (!Fill()) return false;
    }
    body.assign(buffer_, bodyStart, length);
    buffer_.erase(0, bodyStart + length);
    if (closing) Close();
    return true;
  }

  int port_;
  int fd_ = -1;
  std::string buffer_;
};

std::string Request(const FormPost& post) {
  return "POST " + post.path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " +
         std::to_string(post.body.size()) + "\r\n\r\n" + post.body;
}

}  // namespace

double LoadResult::PercentileMs(double share) const {
  if (latenciesNs.empty()) return std::nan("");
  // Nearest rank: a share of 0.5 over 5 latencies gives 2.5, rounded up to rank 3, which is index
  // 2.
  auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(latenciesNs.size()))) - 1;
  return static_cast<double>(latenciesNs[std::min(index, latenciesNs.size() - 1)]) * 1e-6;
}

LoadResult RunLoad(const LoadPlan& plan) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point countFrom = start + plan.warmUp;
  const Clock::time_point end = countFrom + plan.measured;
  // Each connection's share of a paced rate: one request every `interval`, the connections'
  // first requests spread over one interval.
  const std::chrono::nanoseconds interval =
      plan.requestsPerSecond > 0
          ? std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 * plan.connections / plan.requestsPerSecond))
          : std::chrono::nanoseconds(0);

  LoadResult result;
  std::mutex merge;
  std::vector<std::thread> threads;
  for (int c = 0; c < plan.connections; ++c) {
    threads.emplace_back([&, c] {
      Connection connection(plan.port);
      std::vector<std::int64_t> latencies;
      latencies.reserve(1 << 16);
      std::uint64_t answered = 0;
      std::uint64_t failed = 0;
      // With 4 connections at 200 requests per second the interval is 20 ms, and the first
      // requests fall due at 0, 5, 10 and 15 ms.
      Clock::time_point due = start + interval * c / plan.connections;
      std::string body;
      for (std::uint64_t n = 0;; ++n) {
        if (interval.count() > 0) {
          // Returns at once when the due time has passed, so a late connection sends without pause
          // until it has caught up.
          std::this_thread::sleep_until(due);
        } else {
          due = Clock::now();
        }
        if (due >= end) break;
        const std::string request = Request(plan.next(c, n));
        int status = 0;
        bool ok = connection.Exchange(request, status, body) && status == 200 &&
                  (plan.expectedAnswer.empty() || body == plan.expectedAnswer);
        const Clock::time_point done = Clock::now();
        // The due time decides, so a request sent during warm-up stays uncounted even if its
        // answer arrives after it.
        if (due >= countFrom) {
          if (ok) {
            ++answered;
            latencies.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(done - due).count());
          } else {
            ++failed;
          }
        }
        if (interval.count() > 0) due += interval;
      }
      std::lock_guard<std::mutex> lock(merge);
      result.answered += answered;
      result.failed += failed;
      result.latenciesNs.insert(result.latenciesNs.end(), latencies.begin(), latencies.end());
    });
  }
  for (std::thread& thread : threads) thread.join();
  result.seconds = std::chrono::duration<double>(plan.measured).count();
  std::sort(result.latenciesNs.begin(), result.latenciesNs.end());
  return result;
}

}  // namespace dashra::bench
