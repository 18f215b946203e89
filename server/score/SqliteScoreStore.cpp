#include "SqliteScoreStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <span>
#include <utility>

#include "SchemaMigrations.hpp"
#include "ScoreQueries.hpp"

namespace dashra::score {

namespace {

// How long a statement waits for another process's write lock on the file.
constexpr int busyTimeoutMs = 5000;
// Readers are leased per request; at most one per request thread is ever open.
constexpr std::size_t maxReaders = 1024;
// The pages each connection keeps in memory. SQLite's default of 2 MB holds the table and its
// four indexes for a few thousand players only; past that every post read its pages back from the
// operating system, several times slower.
constexpr const char* cacheSize = "PRAGMA cache_size=-65536";  // KiB: 64 MB
// The writer never copies the WAL back into the database itself (SqliteCheckpointer does, on its
// own connection): SQLite's automatic copy ran inside the post whose commit passed its length and
// held every post behind it for tens of milliseconds. The WAL file keeps its length when the WAL
// starts again from its beginning (no journal_size_limit): writing over the file's blocks is
// quicker than giving them back and taking new ones each time; it is emptied when posts pause.
constexpr const char* noCheckpoints = "PRAGMA wal_autocheckpoint=0";

std::string Problem(sqlite3* db, const std::string& what) {
  return what + ": " + sqlite3_errmsg(db);
}

// Why the last call on the connection failed: no room on the disk, or anything else. A write the
// file system refuses is taken for no room: it is what a full disk, a quota or the file-size
// limit give (SQLite reports only ENOSPC as full, and the cause of the others is lost). SQLite
// undoes the transaction either way.
PostOutcome Failure(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  return code == SQLITE_FULL || code == SQLITE_IOERR_WRITE ? PostOutcome::diskFull : PostOutcome::failed;
}

std::int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A prepared statement whose parameters are bound by their names "$1", "$2", ...
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement_); }

  bool Prepare(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK) {
      error = Problem(db, "preparing a statement");
      return false;
    }
    for (int number = 1;; ++number) {
      int index = sqlite3_bind_parameter_index(statement_, ("$" + std::to_string(number)).c_str());
      if (index == 0) break;
      indexes_.push_back(index);
    }
    return true;
  }

  void Bind(int number, const std::string& text) {
    sqlite3_bind_text(statement_, indexes_[number - 1], text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
  }
  void Bind(int number, std::int64_t value) { sqlite3_bind_int64(statement_, indexes_[number - 1], value); }

  sqlite3_stmt* Get() const { return statement_; }

  // Makes the statement ready for its next use and lets go of the bound texts.
  void Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
  std::vector<int> indexes_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

}  // namespace

class SqliteScoreStore::Connection : public MigrationTarget {
 public:
  enum class Role { writer, reader };

  static std::unique_ptr<Connection> Open(const std::string& path, Role role, Durability durability,
                                          std::string& error) {
    auto connection = std::unique_ptr<Connection>(new Connection());
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (role == Role::writer ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &connection->db_, flags, nullptr) != SQLITE_OK) {
      error = Problem(connection->db_, "opening " + path);
      return nullptr;
    }
    sqlite3_busy_timeout(connection->db_, busyTimeoutMs);
    sqlite3_extended_result_codes(connection->db_, 1);
    if (!connection->Execute(cacheSize, error)) return nullptr;
    if (role == Role::writer) {
      // WAL lets the readers go on while a post is written. NORMAL writes each commit to the WAL
      // without waiting for the disk, FULL waits (see Durability).
      const char* synchronous =
          durability == Durability::powerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
      std::string mode;
      if (!connection->QueryText("PRAGMA journal_mode=WAL", mode, error)) return nullptr;
      if (mode != "wal") {
        error = path + ": the file cannot be switched to WAL mode (it is in " + mode + " mode)";
        return nullptr;
      }
      if (!connection->Execute(synchronous, error) || !connection->Execute(noCheckpoints, error) ||
          !SchemaMigrations::Apply(*connection, error) ||
          !connection->post_.Prepare(connection->db_, ScoreQueries::post, error)) {
        return nullptr;
      }
    } else {
      if (!connection->Execute("PRAGMA query_only=ON", error) ||
          !connection->world_.Prepare(connection->db_, ScoreQueries::worldBoard, error) ||
          !connection->country_.Prepare(connection->db_, ScoreQueries::countryBoard, error) ||
          !connection->race_.Prepare(connection->db_, ScoreQueries::raceBoard, error) ||
          !connection->check_.Prepare(connection->db_, ScoreQueries::check, error)) {
        return nullptr;
      }
    }
    return connection;
  }

  // Tells the checkpointer the WAL's length after each commit of this connection.
  void ReportCommits(SqliteCheckpointer* checkpointer) {
    auto report = [](void* to, sqlite3*, const char*, int walPages) {
      static_cast<SqliteCheckpointer*>(to)->Committed(walPages);
      return SQLITE_OK;
    };
    sqlite3_wal_hook(db_, report, checkpointer);
  }

  // close_v2 waits for the statements, which the members' destructors finalize right after.
  ~Connection() override { sqlite3_close_v2(db_); }

  PostOutcome Post(const PlayerPost& post, std::string& error) {
    post_.Bind(1, post.idUser);
    post_.Bind(2, post.name);
    post_.Bind(3, post.avatar);
    post_.Bind(4, post.country);
    post_.Bind(5, post.score);
    post_.Bind(6, NowMicroseconds());
    post_.Bind(7, post.wins);
    post_.Bind(8, post.losses);
    post_.Bind(9, post.fails);
    post_.Bind(10, post.wins - post.losses);
    int rc = sqlite3_step(post_.Get());
    PostOutcome outcome = PostOutcome::kept;
    if (rc != SQLITE_DONE) {
      error = Problem(db_, "keeping a post");
      outcome = Failure(db_);
    }
    post_.Reset();
    return outcome;
  }

  // Keeps the posts in one transaction. A post whose statement fails is left out (SQLite undoes a
  // failed statement whole); when the transaction cannot begin or commit, or an error undid it,
  // none is kept.
  void PostTogether(std::span<Waiting* const> posts) {
    std::string error;
    if (!Begin(error)) {
      const PostOutcome failure = Failure(db_);
      for (Waiting* waiting : posts) {
        waiting->outcome = failure;
        waiting->error = error;
      }
      return;
    }
    PostOutcome failure = PostOutcome::failed;
    for (Waiting* waiting : posts) {
      waiting->outcome = Post(*waiting->post, waiting->error);
      if (waiting->outcome == PostOutcome::diskFull) failure = PostOutcome::diskFull;
    }
    bool undone = sqlite3_get_autocommit(db_) != 0;
    if (undone) error = "an error undid the transaction of " + std::to_string(posts.size()) + " posts";
    bool committed = !undone && Commit(error);
    if (!undone && !committed) {
      if (Failure(db_) == PostOutcome::diskFull) failure = PostOutcome::diskFull;
      Rollback();
    }
    if (!committed) {
      for (Waiting* waiting : posts) {
        // A post that went in shares the failure that undid the others.
        if (waiting->outcome == PostOutcome::kept) waiting->outcome = failure;
        if (waiting->error.empty()) waiting->error = error;
      }
    }
  }

  bool ReadBoard(Board board, const std::string& country, int limit, std::vector<BoardRow>& rows,
                 std::string& error) {
    Statement& statement = board == Board::world ? world_ : board == Board::country ? country_ : race_;
    if (board == Board::country) {
      statement.Bind(1, country);
      statement.Bind(2, std::int64_t{limit});
    } else {
      statement.Bind(1, std::int64_t{limit});
    }
    int rc;
    while ((rc = sqlite3_step(statement.Get())) == SQLITE_ROW) {
      BoardRow& row = rows.emplace_back();
      row.name = ColumnText(statement.Get(), 0);
      row.avatar = ColumnText(statement.Get(), 1);
      row.value = sqlite3_column_int64(statement.Get(), 2);
      row.country = ColumnText(statement.Get(), 3);
    }
    if (rc != SQLITE_DONE) error = Problem(db_, "reading a board");
    statement.Reset();
    return rc == SQLITE_DONE;
  }

  bool Check(std::string& error) {
    int rc;
    while ((rc = sqlite3_step(check_.Get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) error = Problem(db_, "checking the database");
    check_.Reset();
    return rc == SQLITE_DONE;
  }

  bool Execute(const std::string& sql, std::string& error) override {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      error = std::string("running \"") + sql + "\": " + (message ? message : sqlite3_errmsg(db_));
      sqlite3_free(message);
      return false;
    }
    return true;
  }

  bool QueryVersion(int& version, std::string& error) override {
    std::string text;
    if (!QueryText("SELECT COALESCE(MAX(version), 0) FROM schema_version", text, error)) return false;
    version = std::atoi(text.c_str());
    return true;
  }

  // IMMEDIATE takes the write lock at once, so a second process migrating waits here.
  bool Begin(std::string& error) override { return Execute("BEGIN IMMEDIATE", error); }
  bool Commit(std::string& error) override { return Execute("COMMIT", error); }
  void Rollback() override {
    std::string ignored;
    Execute("ROLLBACK", ignored);
  }

 private:
  Connection() = default;

  bool QueryText(const char* sql, std::string& value, std::string& error) {
    Statement statement;
    if (!statement.Prepare(db_, sql, error)) return false;
    int rc = sqlite3_step(statement.Get());
    if (rc == SQLITE_ROW) value = ColumnText(statement.Get(), 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      error = Problem(db_, std::string("running \"") + sql + "\"");
      return false;
    }
    return true;
  }

  sqlite3* db_ = nullptr;
  Statement post_;
  Statement world_;
  Statement country_;
  Statement race_;
  Statement check_;
};

std::unique_ptr<ScoreStore> SqliteScoreStore::Open(const std::string& path, const StoreOptions& options,
                                                   std::string& error) {
  auto writer = Connection::Open(path, Connection::Role::writer, options.durability, error);
  if (!writer) return nullptr;
  auto store = std::unique_ptr<SqliteScoreStore>(new SqliteScoreStore(path, std::move(writer)));
  store->checkpointer_ = SqliteCheckpointer::Start(
      path, options.durability, [raw = store.get()](const std::function<void()>& work) { raw->HoldPosts(work); },
      error);
  if (!store->checkpointer_) return nullptr;
  store->writer_->ReportCommits(store->checkpointer_.get());
  store->writerThread_ = std::thread([raw = store.get()] { raw->WriteAll(); });
  // Open one reader now, so that a file that cannot be read fails at start rather than per request.
  if (!store->Check(error)) return nullptr;
  return store;
}

SqliteScoreStore::SqliteScoreStore(std::string path, std::unique_ptr<Connection> writer)
    : path_(std::move(path)),
      writer_(std::move(writer)),
      readers_(
          [this](std::string& error) {
            return Connection::Open(path_, Connection::Role::reader, Durability::processCrash, error);
          },
          maxReaders) {}

SqliteScoreStore::~SqliteScoreStore() {
  checkpointer_.reset();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  if (writerThread_.joinable()) writerThread_.join();
}

PostOutcome SqliteScoreStore::Post(const PlayerPost& post, std::string& error) {
  Waiting mine{&post, PostOutcome::failed, {}};
  std::shared_ptr<Batch> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    waiting_.push_back(&mine);
    batch = nextBatch_;
  }
  queued_.notify_one();
  std::unique_lock<std::mutex> wait(batch->mutex);
  batch->done.wait(wait, [&] { return batch->written; });
  error = mine.error;
  return mine.outcome;
}

void SqliteScoreStore::HoldPosts(const std::function<void()>& work) {
  std::unique_lock<std::mutex> lock(queueMutex_);
  hold_ = &work;
  queued_.notify_one();
  held_.wait(lock, [&] { return hold_ == nullptr; });
}

void SqliteScoreStore::WriteAll() {
  std::vector<Waiting*> together;
  std::unique_lock<std::mutex> lock(queueMutex_);
  while (true) {
    queued_.wait(lock, [&] { return stopping_ || hold_ || !waiting_.empty(); });
    if (hold_) {
      lock.unlock();
      (*hold_)();
      lock.lock();
      hold_ = nullptr;
      held_.notify_all();
    } else if (!waiting_.empty()) {
      // Every post that came while the last transaction was written goes in this one.
      together.swap(waiting_);
      std::shared_ptr<Batch> batch = std::exchange(nextBatch_, std::make_shared<Batch>());
      lock.unlock();
      writer_->PostTogether(together);
      together.clear();
      {
        std::lock_guard<std::mutex> written(batch->mutex);
        batch->written = true;
      }
      batch->done.notify_all();
      lock.lock();
    } else {
      return;  // stopping, every post answered
    }
  }
}

bool SqliteScoreStore::ReadBoard(Board board, const std::string& country, int limit,
                                 std::vector<BoardRow>& rows, std::string& error) {
  auto reader = readers_.Acquire(error);
  return reader && (*reader)->ReadBoard(board, country, limit, rows, error);
}

bool SqliteScoreStore::Check(std::string& error) {
  auto reader = readers_.Acquire(error);
  return reader && (*reader)->Check(error);
}

}  // namespace dashra::score
