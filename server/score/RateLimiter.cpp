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
  auto refilled = [&](const Bucket& bucket) {
    double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    return std::min(burst_, bucket.tokens + seconds * perSecond_);
  };
  if (shard.buckets.size() >= maxAddressesPerShard && !shard.buckets.contains(address)) {
    std::erase_if(shard.buckets, [&](const auto& entry) { return refilled(entry.second) >= burst_; });
    // Still full: that many addresses are all busy at once. Forgetting them only ever lets more
    // requests through, and keeps the memory bounded.
    if (shard.buckets.size() >= maxAddressesPerShard) shard.buckets.clear();
  }
  auto [entry, added] = shard.buckets.try_emplace(address, Bucket{burst_, now});
  Bucket& bucket = entry->second;
  bucket.tokens = refilled(bucket);
  bucket.updated = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace dashra::score
