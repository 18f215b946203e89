#pragma once
// The score store in one SQLite file in WAL mode: posts go through one writing connection in turn
// (SQLite has one writer at a time anyway), board reads through a pool of reading connections that
// run alongside the writer. Other processes may open the same file; they wait for each other's
// writes up to a busy timeout.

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

  SqliteScoreStore(std::string path, std::unique_ptr<Connection> writer);

  std::string path_;
  std::mutex writerMutex_;
  std::unique_ptr<Connection> writer_;
  ConnectionPool<Connection> readers_;
};

}  // namespace dashra::score
