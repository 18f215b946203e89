#pragma once
// Database connections shared by the request threads: a request leases one, uses it alone and
// gives it back, so that each connection keeps its prepared statements for its whole life.
// Connections are opened on demand, up to a maximum; beyond it a lease waits for one to return.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dashra::score {

template <typename Connection>
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<Connection>(std::string& error)>;

  class Lease {
   public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
      if (pool_) pool_->Return(std::move(connection_));
    }
    Connection* operator->() const { return connection_.get(); }
    Connection& operator*() const { return *connection_; }
    // The connection is broken: it is closed instead of returning, and a new one opens on demand.
    void Discard() { connection_.reset(); }

   private:
    friend class ConnectionPool;
    Lease(ConnectionPool* pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ConnectionPool* pool_;
    std::unique_ptr<Connection> connection_;
  };

  ConnectionPool(Factory factory, std::size_t maxConnections)
      : factory_(std::move(factory)), maxConnections_(maxConnections) {}

  // A connection; nullptr, with the reason in `error`, when a new one cannot be opened.
  std::unique_ptr<Lease> Acquire(std::string& error) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
      std::unique_ptr<Connection> connection = std::move(idle_.back());
      idle_.pop_back();
      return std::unique_ptr<Lease>(new Lease(this, std::move(connection)));
    }
    ++open_;
    lock.unlock();
    std::unique_ptr<Connection> connection = factory_(error);
    if (!connection) {
      Return(nullptr);
      return nullptr;
    }
    return std::unique_ptr<Lease>(new Lease(this, std::move(connection)));
  }

 private:
  void Return(std::unique_ptr<Connection> connection) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (connection) {
        idle_.push_back(std::move(connection));
      } else {
        --open_;
      }
    }
    wake_.notify_one();
  }

  Factory factory_;
  std::size_t maxConnections_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t open_ = 0;
};

}  // namespace dashra::score
