#pragma once
// The preferences store of a profile: one SQLite file in WAL mode. Changes are buffered in memory
// and Save() commits all of them in one transaction, so a commit is applied entirely or not at all.
//
// Opening never fails from the caller's point of view: a damaged file (not a database, failing the
// integrity check, or not laid out as a preferences file) is moved aside to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (its -wal and -shm follow it, keeping it openable) and the store
// starts empty; a file this process may not read and write (or a folder in its place), or a
// folder that cannot be written, is left as it is and gives a store kept in memory for this
// launch, starting from defaults. Each of these writes exactly one error line to the log.
//
// Reads are served from memory: the file is read once, when opened. One store object per file and
// process is the intended use; another store opened on the same file sees what had been committed
// when it was opened.

#include <map>
#include <memory>
#include <cstdio>
#include <string>

#include "platform/services/Clock.hpp"
#include "platform/services/PreferencesBuffer.hpp"
#include "platform/services/PreferencesStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace dashra {

class SqlitePreferencesStore : public PreferencesStore {
 public:
  enum class Durability {
    // synchronous=FULL: each commit is flushed to the disk before Save() returns, so it survives
    // the process being killed, an operating-system crash and a power loss.
    powerLoss,
    // synchronous=NORMAL: a returned Save() survives the process being killed at any moment (the
    // commit is in the operating system's file cache); a power loss or system crash may roll back
    // the last commits, never half of one.
    processCrash,
  };

  struct Options {
    Durability durability = Durability::powerLoss;
    // How long a commit waits for another connection's write lock before failing.
    int busyTimeoutMs = 2000;
    // Names the moved-aside files; the system clock when null.
    const Clock* clock = nullptr;
    // When not empty, a file to which every commit is appended as JSON lines: one as it begins,
    // {"begin": N, "clear": true|false, "set": {key: value, or null for a deleted key}}, and
    // {"done": N} once it has committed (or {"failed": N}), each handed to the system before going
    // on. A process killed at any moment leaves the store holding the commits marked done, plus
    // possibly the one begun after them: what the crash-safety check compares it with.
    std::string journalPath;
  };

  enum class OpenOutcome {
    opened,          // an existing preferences file
    created,         // a new, empty file (none before, or an empty database adopted)
    recovered,       // the old file was damaged, moved aside; a new empty file is in use
    memoryFallback,  // nothing could be opened or created; values last for this launch only
  };

  struct OpenReport {
    OpenOutcome outcome = OpenOutcome::opened;
    std::string movedAsideTo;  // where the damaged file went (recovered, or moved but unusable)
    std::string message;       // the logged line; empty when nothing was wrong
  };

  // Opens or creates the store file; see the class comment for what happens on failure.
  static std::unique_ptr<PreferencesStore> Open(const std::string& path);
  static std::unique_ptr<PreferencesStore> Open(const std::string& path, const Options& options,
                                                OpenReport* report = nullptr);

  ~SqlitePreferencesStore() override;
  SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
  SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

  bool Save() override;

  const std::string& Path() const { return path_; }

 private:
  struct Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteOne = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
  };

  SqlitePreferencesStore(std::string path, sqlite3* db, Statements statements,
                         std::map<std::string, PreferencesBuffer::Value> entries);
  // One attempt at opening the file as it is. nullptr on failure, with damaged telling whether the
  // file itself is at fault (to be moved aside) rather than the circumstances (locked, I/O error).
  static std::unique_ptr<SqlitePreferencesStore> TryOpen(const std::string& path, const Options& options,
                                                         bool& damaged, bool& created, std::string& reason);
  bool Commit(std::string& error);
  void Journal(const std::string& line);

  std::string path_;
  sqlite3* db_;
  Statements statements_;
  std::FILE* journal_ = nullptr;
  long long commits_ = 0;  // begun by this store, for the journal
};

}  // namespace dashra
