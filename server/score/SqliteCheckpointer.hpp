#pragma once
// Copies a SQLite file's WAL back into the database on a connection and a thread of its own, so
// that the writer never copies it inside a post. The writer reports the WAL's length after each
// commit (Committed); the checkpointer then:
//
// - each `copyPages` the WAL grows, and at least once a second while posts come, copies what it can without
//   waiting for anyone (PASSIVE): posts and board reads go on meanwhile;
// - past `restartPages` (posts that never pause leave the writer no moment at which the WAL is
//   all copied, so it keeps growing), holds the posts for one more copy and the end of the
//   reads that began before it, so that the next post starts the WAL again from its beginning;
// - once a whole second passed without a post, empties the WAL file (TRUNCATE).
//
// Holding the posts is the caller's: `holdPosts` runs its argument while no post is written.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ScoreStore.hpp"

struct sqlite3;

namespace dashra::score {

class SqliteCheckpointer {
 public:
  using PostsHeld = std::function<void(const std::function<void()>& work)>;

  // nullptr, with the reason in `error`, when its connection cannot be opened.
  static std::unique_ptr<SqliteCheckpointer> Start(const std::string& path, Durability durability,
                                                   PostsHeld holdPosts, std::string& error);
  // Finishes the copy in progress and stops.
  ~SqliteCheckpointer();

  // The writer's WAL holds this many pages after a commit. Quick: called inside the commit.
  void Committed(int walPages);

  static constexpr int copyPages = 4096;  // 16 MB of 4 KiB pages
  // 512 MB. A restart holds the posts for about 10 ms (measured on an ext4 disk): at 10 000 posts
  // a second, at 128 MB it came often enough to delay one post in a hundred.
  static constexpr int restartPages = 131072;

 private:
  SqliteCheckpointer(sqlite3* db, PostsHeld holdPosts);
  void Run();
  // Runs a checkpoint of this SQLite mode; the WAL's pages after it, -1 when it failed.
  int Checkpoint(int mode);

  sqlite3* db_;
  PostsHeld holdPosts_;
  std::mutex mutex_;  // guards the five below
  std::condition_variable wake_;
  int walPages_ = 0;      // after the latest commit
  int copiedFrom_ = 0;    // walPages_ when the latest copy began
  long long commits_ = 0;
  bool copyDue_ = false;  // the WAL grew by copyPages since the latest copy began
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace dashra::score
