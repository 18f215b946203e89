#include "PostgresScoreStore.hpp"

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>

#include "SchemaMigrations.hpp"
#include "ScoreQueries.hpp"

namespace dashra::score {

namespace {

// Any fixed number: the advisory lock that lets one server process at a time run the migrations.
constexpr const char* migrationLock = "SELECT pg_advisory_xact_lock(7341020611)";

// PostgreSQL's error code for a full disk.
constexpr std::string_view diskFullState = "53100";

std::int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The first line of libpq's message.
std::string Message(PGconn* connection) {
  std::string message = PQerrorMessage(connection);
  std::size_t end = message.find('\n');
  return end == std::string::npos ? message : message.substr(0, end);
}

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

}  // namespace

class PostgresScoreStore::Connection : public MigrationTarget {
 public:
  static std::unique_ptr<Connection> Open(const std::string& address, bool migrate, std::string& error) {
    auto connection = std::unique_ptr<Connection>(new Connection(PQconnectdb(address.c_str())));
    if (!connection->connection_ || PQstatus(connection->connection_) != CONNECTION_OK) {
      error = "connecting to PostgreSQL: " +
              (connection->connection_ ? Message(connection->connection_) : std::string("out of memory"));
      return nullptr;
    }
    // "relation already exists, skipping" and the like are not worth a log line per connection.
    PQsetNoticeProcessor(
        connection->connection_, [](void*, const char*) {}, nullptr);
    // Fields are checked to be UTF-8 before they reach the database.
    if (PQsetClientEncoding(connection->connection_, "UTF8") != 0) {
      error = "setting the client encoding to UTF8: " + Message(connection->connection_);
      return nullptr;
    }
    if (migrate && !SchemaMigrations::Apply(*connection, error)) return nullptr;
    const std::pair<const char*, const char*> statements[] = {
        {"post", ScoreQueries::post},
        {"world", ScoreQueries::worldBoard},
        {"country", ScoreQueries::countryBoard},
        {"race", ScoreQueries::raceBoard},
        {"check", ScoreQueries::check},
    };
    for (const auto& [name, sql] : statements) {
      Result prepared(PQprepare(connection->connection_, name, sql, 0, nullptr));
      if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        error = std::string("preparing a statement: ") + Message(connection->connection_);
        return nullptr;
      }
    }
    return connection;
  }

  ~Connection() override { PQfinish(connection_); }

  // Whether the link to the database is still up after a failure.
  bool Usable() const { return PQstatus(connection_) == CONNECTION_OK; }

  PostOutcome Post(const PlayerPost& post, std::string& error) {
    const std::string numbers[] = {std::to_string(post.score), std::to_string(NowMicroseconds()),
                                   std::to_string(post.wins),  std::to_string(post.losses),
                                   std::to_string(post.fails), std::to_string(post.wins - post.losses)};
    const char* values[] = {post.idUser.c_str(),  post.name.c_str(),  post.avatar.c_str(),
                            post.country.c_str(), numbers[0].c_str(), numbers[1].c_str(),
                            numbers[2].c_str(),   numbers[3].c_str(), numbers[4].c_str(),
                            numbers[5].c_str()};
    Result result(PQexecPrepared(connection_, "post", 10, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
      error = "keeping a post: " + Message(connection_);
      const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
      return state && std::string_view(state) == diskFullState ? PostOutcome::diskFull : PostOutcome::failed;
    }
    return PostOutcome::kept;
  }

  bool ReadBoard(Board board, const std::string& country, int limit, std::vector<BoardRow>& rows,
                 std::string& error) {
    const std::string rowCount = std::to_string(limit);
    Result result;
    if (board == Board::country) {
      const char* values[] = {country.c_str(), rowCount.c_str()};
      result.reset(PQexecPrepared(connection_, "country", 2, values, nullptr, nullptr, 0));
    } else {
      const char* values[] = {rowCount.c_str()};
      result.reset(PQexecPrepared(connection_, board == Board::world ? "world" : "race", 1, values, nullptr,
                                  nullptr, 0));
    }
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      error = "reading a board: " + Message(connection_);
      return false;
    }
    int count = PQntuples(result.get());
    for (int i = 0; i < count; ++i) {
      BoardRow& row = rows.emplace_back();
      row.name.assign(PQgetvalue(result.get(), i, 0),
                      static_cast<std::size_t>(PQgetlength(result.get(), i, 0)));
      row.avatar.assign(PQgetvalue(result.get(), i, 1),
                        static_cast<std::size_t>(PQgetlength(result.get(), i, 1)));
      row.value = std::strtoll(PQgetvalue(result.get(), i, 2), nullptr, 10);
      row.country.assign(PQgetvalue(result.get(), i, 3),
                         static_cast<std::size_t>(PQgetlength(result.get(), i, 3)));
    }
    return true;
  }

  bool Check(std::string& error) {
    Result result(PQexecPrepared(connection_, "check", 0, nullptr, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      error = "checking the database: " + Message(connection_);
      return false;
    }
    return true;
  }

  bool Execute(const std::string& sql, std::string& error) override {
    Result result(PQexec(connection_, sql.c_str()));
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      error = "running \"" + sql + "\": " + Message(connection_);
      return false;
    }
    return true;
  }

  bool QueryVersion(int& version, std::string& error) override {
    Result result(PQexec(connection_, "SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) != 1) {
      error = "reading the schema version: " + Message(connection_);
      return false;
    }
    version = std::atoi(PQgetvalue(result.get(), 0, 0));
    return true;
  }

  bool Begin(std::string& error) override { return Execute("BEGIN", error) && Execute(migrationLock, error); }
  bool Commit(std::string& error) override { return Execute("COMMIT", error); }
  void Rollback() override {
    std::string ignored;
    Execute("ROLLBACK", ignored);
  }

 private:
  explicit Connection(PGconn* connection) : connection_(connection) {}

  PGconn* connection_;
};

std::unique_ptr<ScoreStore> PostgresScoreStore::Open(const std::string& address, const StoreOptions& options,
                                                     std::string& error) {
  // The first connection brings the schema up to date before any statement is prepared.
  auto first = Connection::Open(address, true, error);
  if (!first) return nullptr;
  first.reset();
  return std::unique_ptr<ScoreStore>(new PostgresScoreStore(address, options.connections));
}

PostgresScoreStore::PostgresScoreStore(std::string address, int connections)
    : address_(std::move(address)),
      connections_([this](std::string& error) { return Connection::Open(address_, false, error); },
                   static_cast<std::size_t>(connections < 1 ? 1 : connections)) {}

PostgresScoreStore::~PostgresScoreStore() = default;

std::string PostgresScoreStore::Redacted(const std::string& address) {
  std::size_t scheme = address.find("://");
  if (scheme == std::string::npos || !address.starts_with("postgres")) return address;
  std::string redacted = address;
  // postgresql://user:password@host/...
  std::size_t at = redacted.find('@', scheme + 3);
  std::size_t slash = redacted.find('/', scheme + 3);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
    std::size_t colon = redacted.find(':', scheme + 3);
    if (colon != std::string::npos && colon < at) redacted.replace(colon + 1, at - colon - 1, "***");
  }
  // ...?password=secret&...
  for (std::size_t key = redacted.find("password="); key != std::string::npos;
       key = redacted.find("password=", key + 1)) {
    std::size_t start = key + 9;
    std::size_t end = redacted.find('&', start);
    redacted.replace(start, (end == std::string::npos ? redacted.size() : end) - start, "***");
  }
  return redacted;
}

namespace {

// Runs one call on a leased connection; a connection that broke is closed, and the next lease
// opens a new one (the database may have restarted).
template <typename Pool, typename Call>
bool WithConnection(Pool& pool, std::string& error, Call call) {
  auto lease = pool.Acquire(error);
  if (!lease) return false;
  bool ok = call(**lease);
  if (!ok && !(*lease)->Usable()) lease->Discard();
  return ok;
}

}  // namespace

PostOutcome PostgresScoreStore::Post(const PlayerPost& post, std::string& error) {
  PostOutcome outcome = PostOutcome::failed;
  WithConnection(connections_, error, [&](Connection& c) {
    outcome = c.Post(post, error);
    return outcome == PostOutcome::kept;
  });
  return outcome;
}

bool PostgresScoreStore::ReadBoard(Board board, const std::string& country, int limit,
                                   std::vector<BoardRow>& rows, std::string& error) {
  return WithConnection(connections_, error,
                        [&](Connection& c) { return c.ReadBoard(board, country, limit, rows, error); });
}

bool PostgresScoreStore::Check(std::string& error) {
  return WithConnection(connections_, error, [&](Connection& c) { return c.Check(error); });
}

}  // namespace dashra::score
