#include "SqliteCheckpointer.hpp"

#include <sqlite3.h>

#include <chrono>

namespace dashra::score {

namespace {

// How often the checkpointer looks at the WAL when the writer has not called it.
constexpr auto lookEvery = std::chrono::seconds(1);
// How long a RESTART or TRUNCATE waits for the reads in progress (or another process's write).
constexpr auto waitAtMost = std::chrono::seconds(5);
constexpr auto waitStep = std::chrono::microseconds(100);

// Waits in short steps: the reads a restart waits for take well under a millisecond, and the
// posts are held meanwhile (SQLite's own busy timeout sleeps 1, 2, 5, 10 ms ...).
int WaitBriefly(void*, int tries) {
  if (tries * waitStep >= waitAtMost) return 0;
  std::this_thread::sleep_for(waitStep);
  return 1;
}

}  // namespace

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::Start(const std::string& path, Durability durability,
                                                              PostsHeld holdPosts, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    error = "opening " + path + " to copy its WAL back: " + sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_handler(db, WaitBriefly, nullptr);
  // A checkpoint writes the database file in place and then lets the WAL be written over: it
  // waits for the disk at either durability (as SQLite's own checkpoints do), so that the copied
  // posts are on the disk before the WAL holding them is overwritten.
  const char* synchronous =
      durability == Durability::powerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  char* message = nullptr;
  if (sqlite3_exec(db, synchronous, nullptr, nullptr, &message) != SQLITE_OK) {
    error = "preparing to copy the WAL of " + path + " back: " + (message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close_v2(db);
    return nullptr;
  }
  auto checkpointer = std::unique_ptr<SqliteCheckpointer>(new SqliteCheckpointer(db, std::move(holdPosts)));
  checkpointer->thread_ = std::thread([raw = checkpointer.get()] { raw->Run(); });
  return checkpointer;
}

SqliteCheckpointer::SqliteCheckpointer(sqlite3* db, PostsHeld holdPosts)
    : db_(db), holdPosts_(std::move(holdPosts)) {}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close_v2(db_);
}

void SqliteCheckpointer::Committed(int walPages) {
  std::lock_guard<std::mutex> lock(mutex_);
  walPages_ = walPages;
  ++commits_;
  // A WAL shorter than at the latest copy was started again from its beginning.
  if (walPages < copiedFrom_) copiedFrom_ = 0;
  if (!copyDue_ && walPages - copiedFrom_ >= copyPages) {
    copyDue_ = true;
    wake_.notify_one();
  }
}

void SqliteCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  long long commitsSeen = commits_;
  bool emptied = false;  // the WAL file is empty and no post came since
  while (!stopping_) {
    const bool due = wake_.wait_for(lock, lookEvery, [&] { return stopping_ || copyDue_; });
    if (stopping_) break;
    const bool posted = commits_ != commitsSeen;
    commitsSeen = commits_;
    copyDue_ = false;
    copiedFrom_ = walPages_;
    lock.unlock();
    if (due || posted) {
      emptied = false;
      if (Checkpoint(SQLITE_CHECKPOINT_PASSIVE) >= restartPages) {
        holdPosts_([&] { Checkpoint(SQLITE_CHECKPOINT_RESTART); });
      }
    } else if (!emptied) {
      holdPosts_([&] { emptied = Checkpoint(SQLITE_CHECKPOINT_TRUNCATE) == 0; });
    }
    lock.lock();
  }
}

int SqliteCheckpointer::Checkpoint(int mode) {
  int walPages = 0;
  int copied = 0;
  return sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &walPages, &copied) == SQLITE_OK ? walPages : -1;
}

}  // namespace dashra::score
