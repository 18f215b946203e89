#pragma once
// The score store in one SQLite file in WAL mode: posts go through one writing connection (SQLite
// has one writer at a time anyway), board reads through a pool of reading connections that run
// alongside the writer. Other processes may open the same file; they wait for each other's writes
// up to a busy timeout.
//
// Posts go to one writing thread; those that arrive while it writes are kept together in its next
// transaction (group commit): the cost of a commit is shared by all of them, and each is answered
// only once the transaction holding it has committed. The WAL is copied back into the database file beside the
// posts, on a connection of its own (SqliteCheckpointer).

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ConnectionPool.hpp"
#include "ScoreStore.hpp"
#include "SqliteCheckpointer.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace dashra::score {

class SqliteScoreStore : public ScoreStore {
 public:
  static std::unique_ptr<ScoreStore> Open(const std::string& path, const StoreOptions& options,
                                          std::string& error);
  ~SqliteScoreStore() override;

  PostOutcome Post(const PlayerPost& post, std::string& error) override;
  bool ReadBoard(Board board, const std::string& country, int limit, std::vector<BoardRow>& rows,
                 std::string& error) override;
  bool Check(std::string& error) override;

 private:
  // A connection with its statements prepared.
  class Connection;
  // A post waiting for its transaction, and how that went.
  struct Waiting {
    const PlayerPost* post;
    PostOutcome outcome;
    std::string error;
  };
  // The posts of one transaction wait for its end together, so that a commit wakes them with one
  // call and not the posts of the next transaction; they share it with the writing thread.
  struct Batch {
    std::mutex mutex;  // guards written (and the posts' outcomes, set before it)
    std::condition_variable done;
    bool written = false;
  };

  SqliteScoreStore(std::string path, std::unique_ptr<Connection> writer);
  // Runs `work` while no post is written; the posts arriving meanwhile wait for the next transaction.
  void HoldPosts(const std::function<void()>& work);
  // The writing thread: transactions of the posts waiting, and the holds, until stopping_.
  void WriteAll();

  std::string path_;
  std::mutex queueMutex_;                        // guards the four below
  std::vector<Waiting*> waiting_;                // posts for the next transaction
  std::shared_ptr<Batch> nextBatch_ = std::make_shared<Batch>();  // theirs
  const std::function<void()>* hold_ = nullptr;  // work to run between two transactions
  bool stopping_ = false;
  std::condition_variable queued_;  // for the writing thread
  std::condition_variable held_;    // hold_ ran
  std::unique_ptr<Connection> writer_;
  ConnectionPool<Connection> readers_;
  std::thread writerThread_;                          // the only one using writer_
  std::unique_ptr<SqliteCheckpointer> checkpointer_;  // last: it stops first
};

}  // namespace dashra::score
