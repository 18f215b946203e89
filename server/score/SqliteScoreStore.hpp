#pragma once
// The score store in one SQLite file in WAL mode: posts go through one writing connection (SQLite
// has one writer at a time anyway), board reads through a pool of reading connections that run
// alongside the writer. Other processes may open the same file; they wait for each other's writes
// up to a busy timeout.
//
// Posts that arrive while the writer is busy are kept together in its next transaction (group
// commit): the cost of a commit is shared by all of them, and each is answered only once the
// transaction holding it has committed.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "ConnectionPool.hpp"
#include "ScoreStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace dashra::score {

class SqliteScoreStore : public ScoreStore {
 public:
  static std::unique_ptr<ScoreStore> Open(const std::string& path, const StoreOptions& options,
                                          std::string& error);
  ~SqliteScoreStore() override;

  bool Post(const PlayerPost& post, std::string& error) override;
  bool ReadBoard(Board board, const std::string& country, int limit, std::vector<BoardRow>& rows,
                 std::string& error) override;
  bool Check(std::string& error) override;

 private:
  // A connection with its statements prepared.
  class Connection;
  // A post waiting for its transaction, and how that went.
  struct Waiting {
    const PlayerPost* post;
    bool written = false;
    bool kept = false;
    std::string error;
  };

  SqliteScoreStore(std::string path, std::unique_ptr<Connection> writer);

  std::string path_;
  std::mutex writerMutex_;          // guards the three below
  std::condition_variable written_;  // a transaction has ended
  std::vector<Waiting*> waiting_;   // posts for the next transaction
  bool writing_ = false;            // a request thread is writing a transaction
  std::unique_ptr<Connection> writer_;
  ConnectionPool<Connection> readers_;
};

}  // namespace dashra::score
