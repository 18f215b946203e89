#pragma once
// The hero's last few contacts and pickup touches, oldest first: what a run that stopped making
// progress reports about how it got there. A fixed ring, so a long run keeps only the latest.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Math.hpp"

namespace dashra {

class HeroContactLog {
 public:
  struct Entry {
    double time = 0;    // game seconds
    std::string event;  // the contact's kind ("bottom", "left", ...), "exit" or "pickup"
    std::string other;  // the touched object's name
    Vector3 heroPosition;
  };
  static constexpr size_t kSize = 8;

  void Add(Entry entry) {
    ring_[next_] = std::move(entry);
    next_ = (next_ + 1) % kSize;
    if (count_ < kSize) ++count_;
  }
  std::vector<Entry> Entries() const {
    std::vector<Entry> out;
    for (size_t i = 0; i < count_; ++i) out.push_back(ring_[(next_ + kSize - count_ + i) % kSize]);
    return out;
  }

 private:
  std::array<Entry, kSize> ring_;
  size_t next_ = 0, count_ = 0;
};

}  // namespace dashra
