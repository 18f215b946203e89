/*
 * Holds connections while their requests arrive and hands each over through ready_ once a request
 * is in whole. Admit and Return put connections in incoming_ under a mutex and wake the one epoll
 * thread, which works on waiting_ without a lock: it reads bytes, lets Frame judge them, and then
 * hands over, refuses or goes on waiting. A connection handed over has left waiting_ and belongs
 * to the receiver, which gives it back with Return to keep it open or with Close to end it. open_
 * counts connections from Admit to Close, those handed over included.
 */
#include "ConnectionGate.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace dashra::score {

namespace {

// How long a refused connection is drained before it is closed, and how much of it.
constexpr std::chrono::milliseconds lingerTime{1000};
constexpr std::size_t lingerBytes = 65536;
// How often the deadlines are looked at; a deadline is kept to within this.
constexpr int tickMs = 100;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts are needed since tolower is undefined for a negative char.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const char* StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    default:
      return "Service Unavailable";
  }
}

// The answer of a refusal, in the server's form: "null" and the reason in X-Refused.
std::string RefusalAnswer(int status, const std::string& reason) {
  // The reason goes into a header line as it is, so it must hold no line break. The length of 4 is
  // that of "null" and has to change with it.
  return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nX-Refused: " + reason +
         "\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnull";
}

// MSG_DONTWAIT keeps a full socket from holding up the caller; Admit relies on it, as its socket
// is not yet non-blocking when it refuses. MSG_NOSIGNAL turns a connection closed by the client
// into an error instead of a SIGPIPE.
void SendBestEffort(int fd, const std::string& data) {
  // The socket buffer of a connection is far larger than an answer of a few hundred bytes.
  [[maybe_unused]] ssize_t sent = send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void RemoteOf(int fd, std::string& address, int& port) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  // A client already gone leaves address and port as they were.
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return;
  char text[INET6_ADDRSTRLEN] = "";
  if (peer.ss_family == AF_INET) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&peer);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (peer.ss_family == AF_INET6) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&peer);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  address = text;
}

// What the bytes of a connection hold so far.
struct Framing {
  enum Kind { incomplete, whole, refused } kind = incomplete;
  bool headersIn = false;
  std::size_t bytes = 0;  // whole: the request's length
  int status = 0;         // refused
  std::string reason;
  bool expectsContinue = false;               // incomplete: the client waits for "100 Continue"
  std::size_t expectLine = 0, expectEnd = 0;  // where that header line is
};

// Parses from the first byte at each call, so no offsets have to survive between reads. For the
// lines "POST / HTTP/1.1" and "Content-Length: 3", the header starts at 17 and the blank line is
// found at 34, so the headers end at 38 and the request is whole at 41 bytes.
Framing Frame(const std::string& data, const ConnectionGate::Limits& limits) {
  Framing framing;
  std::size_t end = data.find("\r\n\r\n");
  if (end == std::string::npos || end + 4 > limits.maxHeaderBytes) {
    // A blank line that ends beyond the limit is refused here too, since data then holds more
    // bytes than the limit.
    if (data.size() >= limits.maxHeaderBytes) {
      framing.kind = Framing::refused;
      framing.status = 431;
      framing.reason = "the headers are longer than " + std::to_string(limits.maxHeaderBytes) + " bytes";
    }
    return framing;
  }
  const std::size_t headersEnd = end + 4;
  framing.headersIn = true;
  std::optional<std::size_t> length;
  // Starts after the request line. The bound end + 2 takes in the last header, whose line break is
  // the first half of the mark found above, so the search for next always succeeds.
  for (std::size_t line = data.find("\r\n") + 2; line < end + 2;) {
    std::size_t next = data.find("\r\n", line);
    std::string_view header(data.data() + line, next - line);
    std::size_t colon = header.find(':');
    std::string_view name = colon == std::string_view::npos ? header : header.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? "" : Trimmed(header.substr(colon + 1));
    if (SameName(name, "Transfer-Encoding")) {
      framing.kind = Framing::refused;
      framing.status = 411;
      framing.reason = "a body must come with its Content-Length";
      return framing;
    }
    if (SameName(name, "Content-Length") && !length) {
      // Checked before the conversion, because stoull would accept a sign and throw on text
      // without digits.
      bool digits = !value.empty() &&
                    std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!digits) {
        framing.kind = Framing::refused;
        framing.status = 400;
        framing.reason = "the Content-Length is not a number";
        return framing;
      }
      // Twenty digits or more is too large anyway.
      length = value.size() > 19 ? limits.maxBodyBytes + 1 : std::stoull(std::string(value));
    }
    if (SameName(name, "Expect") && SameName(value, "100-continue")) {
      framing.expectsContinue = true;
      framing.expectLine = line;
      // Takes in the line's own break, so that cutting the range out leaves the other headers
      // intact.
      framing.expectEnd = next + 2;
    }
    line = next + 2;
  }
  const std::size_t body = length.value_or(0);
  if (body > limits.maxBodyBytes) {
    framing.kind = Framing::refused;
    framing.status = 413;
    framing.reason = "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    return framing;
  }
  if (data.size() >= headersEnd + body) {
    framing.kind = Framing::whole;
    framing.bytes = headersEnd + body;
  }
  return framing;
}

}  // namespace

ConnectionGate::ConnectionGate(const Limits& limits, Ready ready, Refused refused, Receiving receiving)
    : limits_(limits),
      ready_(std::move(ready)),
      refused_(std::move(refused)),
      receiving_(std::move(receiving)) {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  // Started last, because Loop uses epoll_ and wake_ from its first turn.
  thread_ = std::thread([this] { Loop(); });
}

ConnectionGate::~ConnectionGate() {
  // The thread has to be joined before its descriptors are closed and its connections are walked
  // without a lock.
  Stop();
  for (auto& [fd, connection] : waiting_) close(fd);
  for (auto& connection : incoming_) close(connection->fd);
  close(wake_);
  close(epoll_);
}

void ConnectionGate::Admit(int fd) {
  auto connection = std::make_unique<Connection>();
  connection->fd = fd;
  connection->deadline = Clock::now() + limits_.requestTimeout;
  RemoteOf(fd, connection->remoteAddress, connection->remotePort);
  // fetch_add gives the count before this connection: with a limit of 2, the third sees 2 and is
  // refused. Counting and testing in one step keeps two simultaneous calls from both taking the
  // last place.
  if (open_.fetch_add(1) >= limits_.maxConnections) {
    const std::string reason =
        "the server is at its " + std::to_string(limits_.maxConnections) + " connections";
    SendBestEffort(fd, RefusalAnswer(503, reason));
    refused_(*connection, 503, reason);
    close(fd);
    --open_;
    return;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  Return(std::move(connection));
}

void ConnectionGate::Return(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard<std::mutex> lock(incomingMutex_);
    // Once the thread has ended, nothing would take the connection out of incoming_, so it is
    // closed below, outside the lock.
    if (!ended_) {
      incoming_.push_back(std::move(connection));
      connection = nullptr;
    }
  }
  if (connection) return Close(std::move(connection));
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(wake_, &one, sizeof one);
}

void ConnectionGate::Close(std::unique_ptr<Connection> connection) {
  close(connection->fd);
  --open_;
}

// Blocks until the thread ends, which can last until the deadlines of requests that have partly
// arrived. A second call, such as the destructor's, finds nothing to join.
void ConnectionGate::Stop() {
  {
    std::lock_guard<std::mutex> lock(incomingMutex_);
    stopping_ = true;
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(wake_, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
}

void ConnectionGate::Loop() {
  std::vector<epoll_event> events(1024);
  auto nextTick = Clock::now();
  while (true) {
    // The timeout lets deadlines run out even without traffic. A failed wait gives -1, which skips
    // the for loop.
    int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), tickMs);
    for (int i = 0; i < count; ++i) {
      const int fd = events[static_cast<std::size_t>(i)].data.fd;
      if (fd == wake_) continue;
      auto found = waiting_.find(fd);
      if (found == waiting_.end()) continue;
      Read(*found->second);
      Examine(fd);
    }
    TakeIncoming();
    const auto now = Clock::now();
    if (now >= nextTick) {
      Expire(now);
      nextTick = now + std::chrono::milliseconds(tickMs);
    }
    bool stopping;
    {
      std::lock_guard<std::mutex> lock(incomingMutex_);
      stopping = stopping_;
    }
    if (!stopping) continue;
    std::vector<int> idle;
    for (auto& [fd, connection] : waiting_) {
      // When stopping, a connection without request bytes is dropped, and so is a refused one,
      // whose buffer Refuse cleared. One with part of a request stays until it is whole, refused
      // or late. The descriptors are gathered first because Drop erases from waiting_.
      if (connection->buffered.empty()) idle.push_back(fd);
    }
    for (int fd : idle) Drop(fd);
    // This check and ended_ share the lock with Return: a connection either enters incoming_
    // before it and keeps the loop going, or finds ended_ set. Connections still handed over are
    // not waited for.
    std::lock_guard<std::mutex> lock(incomingMutex_);
    if (waiting_.empty() && incoming_.empty()) {
      ended_ = true;
      return;
    }
  }
}

void ConnectionGate::TakeIncoming() {
  std::uint64_t ignored;
  // Cleared before the swap, so that a connection added after the swap wakes the loop again. The
  // other order could swallow its wake and leave it until the next timeout.
  [[maybe_unused]] ssize_t got = read(wake_, &ignored, sizeof ignored);
  std::vector<std::unique_ptr<Connection>> incoming;
  {
    std::lock_guard<std::mutex> lock(incomingMutex_);
    incoming.swap(incoming_);
  }
  // Runs without the lock because Add can lead to ready_, and a receiver calling Return from there
  // needs the same mutex.
  for (auto& connection : incoming) Add(std::move(connection));
}

void ConnectionGate::Add(std::unique_ptr<Connection> connection) {
  const int fd = connection->fd;
  if (connection->requestBytes > 0) {
    // Back from its answer: what follows the answered request (a pipelined one) stays.
    connection->buffered.erase(0, connection->requestBytes);
    connection->requestBytes = 0;
    connection->continued = false;
    // If 60 bytes were buffered and the answered request took 41, the 19 left belong to a request
    // under way and get requestTimeout; with nothing left, idleTimeout applies.
    connection->deadline =
        Clock::now() + (connection->buffered.empty() ? limits_.idleTimeout : limits_.requestTimeout);
  }
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = fd;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  waiting_[fd] = std::move(connection);
  // Bytes already in the buffer raise no epoll event, so a pipelined request that is whole has to
  // be found here.
  Examine(fd);
}

void ConnectionGate::Read(Connection& connection) {
  char chunk[16384];
  // A whole request is at most its headers and body; what is beyond waits in the socket.
  const std::size_t room = limits_.maxHeaderBytes + limits_.maxBodyBytes;
  // With room bytes buffered, Frame can no longer answer incomplete, so a full buffer never waits
  // for more. The last chunk may go past room by up to 16383 bytes.
  while (connection.closing || connection.buffered.size() < room) {
    ssize_t got = recv(connection.fd, chunk, sizeof chunk, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      connection.ended = true;  // a request it sent whole is still answered
      return;
    }
    if (got < 0) return;
    if (connection.closing) {
      connection.drained += static_cast<std::size_t>(got);
      if (connection.drained > lingerBytes) {
        connection.ended = true;  // enough: a client still sending is not waited for
        return;
      }
      continue;
    }
    // The time runs from a request's first byte and later bytes do not extend it, so a slow sender
    // gains nothing.
    if (connection.buffered.empty()) connection.deadline = Clock::now() + limits_.requestTimeout;
    connection.buffered.append(chunk, static_cast<std::size_t>(got));
  }
}

void ConnectionGate::Examine(int fd) {
  Connection& connection = *waiting_.at(fd);
  if (connection.closing) {
    if (connection.ended) Drop(fd);
    return;
  }
  Framing framing = Frame(connection.buffered, limits_);
  // No more bytes will come, so a partial request can never become whole. This also ends a
  // returned connection once its pipelined requests are used up.
  if (connection.ended && framing.kind != Framing::whole) return Drop(fd);
  // The flag makes this +1 happen once per request and lets Abandon match it with exactly one -1.
  if (framing.headersIn && !connection.headersIn) {
    connection.headersIn = true;
    receiving_(+1);
  }
  switch (framing.kind) {
    case Framing::refused:
      return Refuse(connection, framing.status, framing.reason);
    case Framing::whole: {
      connection.requestBytes = framing.bytes;
      Abandon(connection);
      // Unread bytes in the socket would otherwise keep waking this thread while the receiver has
      // the connection. After ready_ the connection may be gone, so nothing here touches it again.
      epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
      auto handed = std::move(waiting_.at(fd));
      waiting_.erase(fd);
      ready_(std::move(handed));
      return;
    }
    case Framing::incomplete:
      if (framing.expectsContinue && !connection.continued) {
        // Answered here, where the body is waited for; the line goes, so that the request
        // thread does not answer it a second time.
        connection.continued = true;
        connection.buffered.erase(framing.expectLine, framing.expectEnd - framing.expectLine);
        SendBestEffort(fd, "HTTP/1.1 100 Continue\r\n\r\n");
      }
      return;
  }
}

// Shuts only the sending side and leaves Read to discard what still comes, since closing a socket
// with unread bytes can reset the connection and lose the answer. The new deadline limits this to
// lingerTime.
void ConnectionGate::Refuse(Connection& connection, int status, const std::string& reason) {
  Abandon(connection);
  SendBestEffort(connection.fd, RefusalAnswer(status, reason));
  refused_(connection, status, reason);
  shutdown(connection.fd, SHUT_WR);
  connection.closing = true;
  connection.buffered.clear();
  connection.deadline = Clock::now() + lingerTime;
}

void ConnectionGate::Expire(Clock::time_point now) {
  std::vector<int> late;
  for (auto& [fd, connection] : waiting_) {
    if (connection->deadline <= now) late.push_back(fd);
  }
  for (int fd : late) {
    Connection& connection = *waiting_.at(fd);
    // A refused connection gets here again when its linger deadline passes, and is then dropped
    // rather than answered twice.
    if (connection.closing || connection.buffered.empty()) {
      Drop(fd);
    } else {
      Refuse(connection, 408, "the request did not arrive whole in time");
    }
  }
}

void ConnectionGate::Abandon(Connection& connection) {
  if (!connection.headersIn) return;
  connection.headersIn = false;
  receiving_(-1);
}

void ConnectionGate::Drop(int fd) {
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  // Needs the entry still in waiting_, so it comes before the move.
  Abandon(*waiting_.at(fd));
  auto connection = std::move(waiting_.at(fd));
  waiting_.erase(fd);
  Close(std::move(connection));
}

}  // namespace dashra::score
