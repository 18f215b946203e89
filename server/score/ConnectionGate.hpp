#pragma once
// Every open connection of the score server waits here, on one thread (epoll), until it holds a
// whole request: the headers and a body of the length they give. Only then does a request thread
// take it, so a client that sends a byte a second, or opens a connection and says nothing, holds
// its own socket and nothing else; the request threads never wait on a read.
//
// A request must arrive whole within the request timeout of its first byte; a new connection may
// stay silent for the request timeout before its first byte, a kept-alive one for the idle timeout
// between requests. Past any of these it is closed (a request half-sent is answered 408 first).
// Headers longer than maxHeaderBytes are refused 431 and a body longer than maxBodyBytes 413, as
// soon as the headers are in, without reading the body. A body without a length (chunked) is
// refused 411. Beyond maxConnections open connections a new one is answered 503 and closed.
//
// A stop closes the idle connections at once and lets those with a request begun finish it (the
// request is answered, its connection then closed) or run out of time.
//
// A refused connection is shut for writing and its input read and dropped for a moment before it
// is closed, so that the client reads the refusal instead of a reset.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace dashra::score {

class ConnectionGate {
 public:
  using Clock = std::chrono::steady_clock;

  struct Limits {
    std::size_t maxConnections = 20000;
    std::size_t maxHeaderBytes = 16384;
    std::size_t maxBodyBytes = 8192;
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds idleTimeout{2000};
  };

  // One client's socket and the bytes read from it that no request has used yet.
  struct Connection {
    int fd = -1;
    std::string remoteAddress;
    int remotePort = 0;
    std::string buffered;
    std::size_t requestBytes = 0;  // of buffered, the whole request handed over
    bool continued = false;        // its "100 Continue" is sent
    bool closing = false;          // refused: only drained until closed
    bool ended = false;            // the client closed its side, or the drain is over
    bool headersIn = false;        // its request's headers are in and it is not handed over yet
    std::size_t drained = 0;
    Clock::time_point deadline;
  };
  using Ready = std::function<void(std::unique_ptr<Connection>)>;
  // A refusal made here: the status, why, and to whom; for the log and the metrics.
  using Refused = std::function<void(const Connection&, int status, const std::string& reason)>;
  // +1 when a request's headers are in, -1 when it is handed over or abandoned: the requests
  // being received, for the requests in flight.
  using Receiving = std::function<void(int change)>;

  ConnectionGate(const Limits& limits, Ready ready, Refused refused, Receiving receiving);
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;
  // Stops and closes every connection still here.
  ~ConnectionGate();

  // Takes a newly accepted socket. Safe from any thread.
  void Admit(int fd);
  // Takes back a connection whose request was answered, for its next request; `requestBytes` of
  // its buffer are used. Safe from any thread; after Stop() it is closed.
  void Return(std::unique_ptr<Connection> connection);
  // Closes a connection that is done.
  void Close(std::unique_ptr<Connection> connection);
  // Closes the idle connections, waits for the requests begun to arrive or run out of time and
  // returns; connections returned from now on are closed.
  void Stop();

  std::size_t Open() const { return open_.load(); }
  const Limits& Limit() const { return limits_; }

 private:
  void Loop();
  void TakeIncoming();
  void Add(std::unique_ptr<Connection> connection);
  void Read(Connection& connection);
  // Hands the connection over when its request is whole, refuses it when it cannot be.
  void Examine(int fd);
  void Refuse(Connection& connection, int status, const std::string& reason);
  void Expire(Clock::time_point now);
  void Drop(int fd);
  void Abandon(Connection& connection);

  Limits limits_;
  Ready ready_;
  Refused refused_;
  Receiving receiving_;
  int epoll_ = -1;
  int wake_ = -1;  // eventfd: incoming connections or a stop
  std::atomic<std::size_t> open_{0};
  std::mutex incomingMutex_;  // guards the two below
  std::vector<std::unique_ptr<Connection>> incoming_;
  bool stopping_ = false;                                         // Stop() was called
  bool ended_ = false;                                            // the loop has ended
  std::unordered_map<int, std::unique_ptr<Connection>> waiting_;  // the loop's only
  std::thread thread_;
};

}  // namespace dashra::score
