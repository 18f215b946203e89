#pragma once
// The database schema, as numbered steps from an empty database. A database records the steps it
// has had in schema_version; opening it runs the missing ones, each in one transaction with its
// version row. A new step is appended here and never changes once shipped.

#include <span>
#include <string>

namespace dashra::score {

struct Migration {
  int version;
  // Statements of SQL that SQLite and PostgreSQL both accept, run in order.
  std::span<const char* const> statements;
};

// What the migrations need from a database connection.
class MigrationTarget {
 public:
  virtual ~MigrationTarget() = default;
  virtual bool Execute(const std::string& sql, std::string& error) = 0;
  // The highest recorded version, 0 for a new database.
  virtual bool QueryVersion(int& version, std::string& error) = 0;
  // Start and end the transaction of a step. Begin also makes other server processes that open
  // the same database at this moment wait, so that each step runs once.
  virtual bool Begin(std::string& error) = 0;
  virtual bool Commit(std::string& error) = 0;
  virtual void Rollback() = 0;
};

class SchemaMigrations {
 public:
  static std::span<const Migration> All();
  static int LatestVersion();
  // Brings the database up to LatestVersion(). False, with the reason in `error`, on a database
  // error or when the database is newer than this program.
  static bool Apply(MigrationTarget& target, std::string& error);
};

}  // namespace dashra::score
