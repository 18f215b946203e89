#include "platform/services/SqlitePreferencesStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"
#include "platform/services/FileUtil.hpp"
#include "platform/services/MemoryPreferencesStore.hpp"

namespace dashra {

namespace {

constexpr const char* logOrigin = "preferences";
// Marks the file as ours ("DSHR"), so a foreign SQLite database is never mistaken for a profile.
constexpr int applicationId = 0x44534852;
constexpr int schemaVersion = 1;
constexpr int kindText = 0;
constexpr int kindInteger = 1;
constexpr const char* keepInMemory = "preferences are kept in memory and will not be saved this session";

// Codes that say the file's content is unusable, as opposed to busy, out of memory, disk trouble
// or permissions (which the open checks first).
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

// Why the store file or its -wal or -shm cannot be used as files at all ("" when they can): not a
// regular file (a folder in its place), or not readable and writable by this process. That is no
// damage to the profile, so nothing is moved.
std::string AccessProblem(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string file = path + suffix;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) return "'" + file + "' is not a regular file";
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return "cannot read and write '" + file + "': " + std::strerror(errno);
    ::close(fd);
  }
  return {};
}

// Runs a fixed statement and keeps the first column of its first row (if any) as text.
int QueryText(sqlite3* db, const char* sql, std::string* firstValue) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    if (firstValue) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *firstValue = text ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)))
                         : std::string();
    }
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, long long& value) {
  std::string text;
  int rc = QueryText(db, sql, &text);
  if (rc == SQLITE_OK) value = std::atoll(text.c_str());
  return rc;
}

// The table layout, as PRAGMA table_info reports it: name, declared type, primary-key position.
struct ColumnShape {
  std::string name;
  std::string type;
  int primaryKey;
  bool operator==(const ColumnShape&) const = default;
};

int ReadColumns(sqlite3* db, std::vector<ColumnShape>& columns) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(entries)", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const unsigned char* t = sqlite3_column_text(statement, column);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    columns.push_back({text(1), text(2), sqlite3_column_int(statement, 5)});
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Empty text when the integrity check passes, otherwise its first complaint.
int CheckIntegrity(sqlite3* db, std::string& complaint) {
  std::string first;
  int rc = QueryText(db, "PRAGMA integrity_check", &first);
  if (rc != SQLITE_OK) return rc;
  if (first == "ok") {
    complaint.clear();
    return SQLITE_OK;
  }
  // The report can list many problems, one per line, under "*** in database main ***" headings;
  // the first problem is enough for a one-line log.
  std::string problem;
  std::size_t lines = 0;
  for (std::size_t start = 0; start <= first.size();) {
    std::size_t end = std::min(first.find('\n', start), first.size());
    std::string line = first.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.rfind("***", 0) == 0) continue;
    if (lines++ == 0) problem = line.substr(0, 200);
  }
  complaint = "failed the integrity check: " + (problem.empty() ? first.substr(0, 200) : problem) +
              (lines > 1 ? " (and " + std::to_string(lines - 1) + " more problems)" : "");
  return SQLITE_OK;
}

std::string Timestamp(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// Moves the damaged file and its -wal/-shm to a fresh "<path>.corrupt-<time>[-n]" name, keeping
// the three together so the moved copy opens as it was. false when anything stayed behind.
bool MoveAside(const std::string& path, const Clock& clock, std::string& movedTo, std::string& error) {
  const std::string base = path + ".corrupt-" + Timestamp(clock.Now());
  std::string target;
  for (int n = 0; n < 1000 && target.empty(); ++n) {
    std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
    if (!PathExists(candidate) && !PathExists(candidate + "-wal") && !PathExists(candidate + "-shm"))
      target = candidate;
  }
  if (target.empty()) {
    error = "no free name beside it";
    return false;
  }
  if (!MoveWithoutReplacing(path, target, &error)) return false;
  movedTo = target;
  for (const char* suffix : {"-wal", "-shm"}) {
    if (PathExists(path + suffix) && !MoveWithoutReplacing(path + suffix, target + suffix, &error))
      return false;
  }
  return true;
}

bool Run(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

std::unique_ptr<PreferencesStore> SqlitePreferencesStore::Open(const std::string& path) {
  return Open(path, Options{});
}

std::unique_ptr<PreferencesStore> SqlitePreferencesStore::Open(const std::string& path,
                                                               const Options& options, OpenReport* report) {
  OpenReport local;
  OpenReport& result = report ? *report : local;
  result = OpenReport{};
  SystemClock systemClock;
  const Clock& clock = options.clock ? *options.clock : systemClock;

  auto fallback = [&](const std::string& message) -> std::unique_ptr<PreferencesStore> {
    result.outcome = OpenOutcome::memoryFallback;
    result.message = message;
    LogError(logOrigin, message);
    return std::make_unique<MemoryPreferencesStore>();
  };

  const std::string folder = ParentDirectory(path);
  std::string error;
  if (!EnsureDirectory(folder, &error))
    return fallback("cannot use the profile folder: " + error + "; " + keepInMemory);
  if (!IsWritableDirectory(folder))
    return fallback("the profile folder '" + folder + "' is not writable; " + keepInMemory);

  const std::string quoted = "'" + path + "'";
  if (std::string problem = AccessProblem(path); !problem.empty())
    return fallback("cannot use the preferences file " + quoted + " (" + problem +
                    "); it is left untouched and " + keepInMemory);

  bool damaged = false;
  bool created = false;
  std::string reason;
  std::unique_ptr<SqlitePreferencesStore> store = TryOpen(path, options, damaged, created, reason);
  if (store) {
    result.outcome = created ? OpenOutcome::created : OpenOutcome::opened;
    return store;
  }
  if (!damaged)
    return fallback("cannot open the preferences file " + quoted + " (" + reason +
                    "); it is left untouched and " + keepInMemory);

  std::string movedTo;
  if (!MoveAside(path, clock, movedTo, error)) {
    result.movedAsideTo = movedTo;
    return fallback("the preferences file " + quoted + " is damaged (" + reason +
                    ") and could not be moved aside (" + error + "); nothing was overwritten and " +
                    keepInMemory);
  }
  result.movedAsideTo = movedTo;
  std::string retryReason;
  store = TryOpen(path, options, damaged, created, retryReason);
  if (!store)
    return fallback("the preferences file " + quoted + " was damaged (" + reason + ") and was moved to '" +
                    movedTo + "', but a new one could not be created (" + retryReason + "); " + keepInMemory);
  result.outcome = OpenOutcome::recovered;
  result.message = "the preferences file " + quoted + " was damaged (" + reason + "); moved it to '" +
                   movedTo + "' and started an empty profile";
  LogError(logOrigin, result.message);
  return store;
}

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::TryOpen(const std::string& path,
                                                                        const Options& options, bool& damaged,
                                                                        bool& created, std::string& reason) {
  damaged = false;
  created = false;

  // A file that does not even start like a database is refused before SQLite opens it, so that
  // nothing of it or of its -wal/-shm is touched before it is moved aside.
  if (std::optional<std::string> head = ReadSmallFile(path, 16, nullptr);
      head && !head->empty() && *head != std::string("SQLite format 3\0", 16)) {
    damaged = true;
    reason = "it is not an SQLite database";
    return nullptr;
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Statements statements;
  auto fail = [&](int code, const std::string& why) -> std::unique_ptr<SqlitePreferencesStore> {
    damaged = IsDamage(code);
    reason = why;
    for (sqlite3_stmt* s : {statements.begin, statements.commit, statements.rollback, statements.upsert,
                            statements.deleteOne, statements.deleteAll})
      sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return nullptr;
  };
  auto failSql = [&](int code) { return fail(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)); };
  if (rc != SQLITE_OK) return failSql(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options.busyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint a foreign WAL into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Inspect before changing anything: the journal mode switch below rewrites the header.
  std::string complaint;
  if ((rc = CheckIntegrity(db, complaint)) != SQLITE_OK) return failSql(rc);
  if (!complaint.empty()) return fail(SQLITE_CORRUPT, complaint);
  long long objects = 0, appId = 0, version = 0;
  if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK ||
      (rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
      (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK)
    return failSql(rc);
  const bool fresh = objects == 0 && (appId == 0 || appId == applicationId) && version == 0;
  if (!fresh) {
    if (appId != applicationId || version != schemaVersion)
      return fail(SQLITE_NOTADB, "it is not a preferences file (application id " + std::to_string(appId) +
                                     ", version " + std::to_string(version) + ")");
    std::vector<ColumnShape> columns;
    if ((rc = ReadColumns(db, columns)) != SQLITE_OK) return failSql(rc);
    const std::vector<ColumnShape> expected = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
    if (columns != expected) return fail(SQLITE_NOTADB, "its entries table has the wrong layout");
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // Small pages for a new file: a typical commit (one value and its twin) then appends about
  // 2 KiB of WAL frames, mostly within one disk block, instead of 4 KiB + 24 B frames that straddle
  // blocks. The flush at every Save() is the whole cost of a commit, and this roughly halves it.
  // Must come before the first write; an existing file keeps its page size.
  if (fresh && (rc = QueryText(db, "PRAGMA page_size=1024", nullptr)) != SQLITE_OK) return failSql(rc);
  std::string mode;
  if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failSql(rc);
  if (mode != "wal") return fail(SQLITE_ERROR, "cannot switch to WAL mode (journal mode " + mode + ")");
  const char* synchronous =
      options.durability == Durability::powerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  if ((rc = QueryText(db, synchronous, nullptr)) != SQLITE_OK) return failSql(rc);

  if (fresh) {
    // IF NOT EXISTS: another process may be creating the same file at the same moment.
    static const char* const create[] = {
        "BEGIN IMMEDIATE",
        "PRAGMA application_id=1146308690",
        "PRAGMA user_version=1",
        "CREATE TABLE IF NOT EXISTS entries ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " kind INTEGER NOT NULL,"
        " value NOT NULL,"
        " CHECK ((kind = 0 AND typeof(value) = 'text') OR (kind = 1 AND typeof(value) = 'integer'))"
        ") WITHOUT ROWID",
        "COMMIT",
    };
    static_assert(applicationId == 1146308690, "the creation statement spells the application id out");
    for (const char* sql : create) {
      if ((rc = QueryText(db, sql, nullptr)) != SQLITE_OK) {
        int failed = rc;
        std::string why = sqlite3_errmsg(db);
        QueryText(db, "ROLLBACK", nullptr);
        return fail(failed, why);
      }
    }
    created = true;
  }

  auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    return rc == SQLITE_OK;
  };
  if (!prepare("BEGIN IMMEDIATE", &statements.begin) || !prepare("COMMIT", &statements.commit) ||
      !prepare("ROLLBACK", &statements.rollback) ||
      !prepare("INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
               &statements.upsert) ||
      !prepare("DELETE FROM entries WHERE key = ?1", &statements.deleteOne) ||
      !prepare("DELETE FROM entries", &statements.deleteAll))
    return failSql(rc);

  std::map<std::string, PreferencesBuffer::Value> entries;
  sqlite3_stmt* select = nullptr;
  if (!prepare("SELECT key, kind, value FROM entries", &select)) return failSql(rc);
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(select, 0);
    if (!keyText) continue;
    std::string key(reinterpret_cast<const char*>(keyText),
                    static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const int kind = sqlite3_column_int(select, 1);
    if (kind == kindText && sqlite3_column_type(select, 2) == SQLITE_TEXT) {
      const unsigned char* text = sqlite3_column_text(select, 2);
      entries[key] = std::string(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
    } else if (kind == kindInteger && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
      // Only the game writes this file, always 32-bit values; a wider one was put there by hand
      // and reads as missing (the row itself is left alone).
      const sqlite3_int64 value = sqlite3_column_int64(select, 2);
      if (value >= INT_MIN && value <= INT_MAX) entries[key] = static_cast<int>(value);
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return failSql(rc);

  std::unique_ptr<SqlitePreferencesStore> store(new SqlitePreferencesStore(path, db, statements, std::move(entries)));
  if (!options.journalPath.empty()) {
    store->journal_ = std::fopen(options.journalPath.c_str(), "a");
    if (!store->journal_) LogError(logOrigin, "cannot append to the store journal '" + options.journalPath + "'");
  }
  return store;
}

SqlitePreferencesStore::SqlitePreferencesStore(std::string path, sqlite3* db, Statements statements,
                                               std::map<std::string, PreferencesBuffer::Value> entries)
    : path_(std::move(path)), db_(db), statements_(statements) {
  buffer_.Reset(std::move(entries));
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
  for (sqlite3_stmt* s : {statements_.begin, statements_.commit, statements_.rollback, statements_.upsert,
                          statements_.deleteOne, statements_.deleteAll})
    sqlite3_finalize(s);
  sqlite3_close_v2(db_);
  if (journal_) std::fclose(journal_);
}

void SqlitePreferencesStore::Journal(const std::string& line) {
  if (!journal_) return;
  std::fputs((line + "\n").c_str(), journal_);
  std::fflush(journal_);
}

bool SqlitePreferencesStore::Save() {
  if (!buffer_.HasChanges()) return true;
  const std::string commit = std::to_string(++commits_);
  if (journal_) {
    nlohmann::json set = nlohmann::json::object();
    for (const auto& [key, value] : buffer_.Pending()) {
      if (!value) set[key] = nullptr;
      else if (const std::string* text = std::get_if<std::string>(&*value)) set[key] = *text;
      else set[key] = std::get<int>(*value);
    }
    nlohmann::json begin = {{"begin", commits_}, {"clear", buffer_.ClearFirst()}, {"set", set}};
    Journal(begin.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  std::string error;
  if (!Commit(error)) {
    Journal("{\"failed\": " + commit + "}");
    LogError(logOrigin, "cannot save the preferences to '" + path_ + "' (" + error +
                            "); the changes are kept for the next save");
    return false;
  }
  Journal("{\"done\": " + commit + "}");
  buffer_.MarkCommitted();
  return true;
}

bool SqlitePreferencesStore::Commit(std::string& error) {
  if (!Run(db_, statements_.begin, error)) return false;
  bool ok = true;
  if (buffer_.ClearFirst()) ok = Run(db_, statements_.deleteAll, error);
  for (const auto& [key, value] : buffer_.Pending()) {
    if (!ok) break;
    sqlite3_stmt* statement = value ? statements_.upsert : statements_.deleteOne;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const std::string* text = std::get_if<std::string>(&*value)) {
        sqlite3_bind_int(statement, 2, kindText);
        sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
      } else {
        sqlite3_bind_int(statement, 2, kindInteger);
        sqlite3_bind_int(statement, 3, std::get<int>(*value));
      }
    }
    ok = Run(db_, statement, error);
  }
  if (ok) ok = Run(db_, statements_.commit, error);
  if (!ok && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Run(db_, statements_.rollback, ignored);
  }
  return ok;
}

}  // namespace dashra
