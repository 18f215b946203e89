#pragma once
// The score store in a PostgreSQL database, through libpq. Each connection of the pool prepares
// the statements once. Nothing is kept in the process beyond the connections, so any number of
// server processes, on any number of machines, may share the database; each post is one
// statement, which PostgreSQL applies atomically against concurrent posts for the same player.
//
// How durable a kept post is follows the database's own settings (synchronous_commit).

#include <memory>
#include <string>

#include "ConnectionPool.hpp"
#include "ScoreStore.hpp"

namespace dashra::score {

class PostgresScoreStore : public ScoreStore {
 public:
  // `address` is a libpq connection URI (postgresql://user@host:port/database?options). A password
  // belongs in PGPASSWORD or a password file (PGPASSFILE, ~/.pgpass), not in the address, which is
  // visible to everyone on the machine in the process list.
  static std::unique_ptr<ScoreStore> Open(const std::string& address, const StoreOptions& options,
                                          std::string& error);
  ~PostgresScoreStore() override;

  // The address for a log line: a password in it is replaced by "***". Anything that is not a
  // PostgreSQL address comes back as it is.
  static std::string Redacted(const std::string& address);

  PostOutcome Post(const PlayerPost& post, std::string& error) override;
  bool ReadBoard(Board board, const std::string& country, int limit, std::vector<BoardRow>& rows,
                 std::string& error) override;
  bool Check(std::string& error) override;

 private:
  class Connection;

  PostgresScoreStore(std::string address, int connections);

  std::string address_;
  ConnectionPool<Connection> connections_;
};

}  // namespace dashra::score
