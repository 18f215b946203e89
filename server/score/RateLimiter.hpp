#pragma once
// Requests per client address, as a token bucket: an address may send `burst` requests at once
// and `perSecond` a second after that. Counted per server process; a fleet behind one address
// allows that many times more in total.

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "TokenBucket.hpp"

namespace dashra::score {

class RateLimiter {
 public:
  using Clock = TokenBucket::Clock;

  // perSecond 0 lets every request through.
  RateLimiter(double perSecond, double burst);

  // Whether a request from this address may go on now; counts it if so.
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  // Addresses are spread over shards so that request threads seldom wait for each other.
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, TokenBucket> buckets;
  };
  static constexpr std::size_t shardCount = 16;
  // A shard that grows to this forgets the addresses whose buckets have filled up again (they
  // would be allowed a full burst anyway), so the table stays bounded under many addresses.
  static constexpr std::size_t maxAddressesPerShard = 4096;

  double perSecond_;
  double burst_;
  std::array<Shard, shardCount> shards_;
};

}  // namespace dashra::score
