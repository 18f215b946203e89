#include "RateLimiter.hpp"

#include <algorithm>
#include <functional>

namespace dashra::score {

RateLimiter::RateLimiter(double perSecond, double burst)
    : perSecond_(perSecond), burst_(std::max(burst, 1.0)) {}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  if (perSecond_ <= 0) return true;
  Shard& shard = shards_[std::hash<std::string>{}(address) % shardCount];
  std::lock_guard<std::mutex> lock(shard.mutex);
  if (shard.buckets.size() >= maxAddressesPerShard && !shard.buckets.contains(address)) {
    std::erase_if(shard.buckets, [&](const auto& entry) { return entry.second.Full(now); });
    // Still full: that many addresses are all busy at once. Forgetting them only ever lets more
    // requests through, and keeps the memory bounded.
    if (shard.buckets.size() >= maxAddressesPerShard) shard.buckets.clear();
  }
  return shard.buckets.try_emplace(address, perSecond_, burst_, now).first->second.Take(now);
}

}  // namespace dashra::score
