/*
 * Turns the numbered SQL steps into an up-to-date database. Apply goes through the steps from
 * oldest to newest, and each one gets its own transaction in which the recorded version is read,
 * the statements run if that version is lower, and the step's number is stored. A failure rolls
 * back the current step, while steps committed before it remain, so a later call continues from
 * there.
 */
#include "SchemaMigrations.hpp"

namespace dashra::score {

namespace {

constexpr const char* versionTable = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";

// score_reached: when the best score was first posted (microseconds since 1970), which breaks ties.
// race_score: wins minus losses, kept in the row so that the race board has an index.
constexpr const char* version1[] = {
    "CREATE TABLE players ("
    " id_user TEXT PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " avatar TEXT NOT NULL,"
    " country TEXT NOT NULL,"
    " score BIGINT NOT NULL,"
    " score_reached BIGINT NOT NULL,"
    " wins BIGINT NOT NULL,"
    " losses BIGINT NOT NULL,"
    " fails BIGINT NOT NULL,"
    " race_score BIGINT NOT NULL)",
    "CREATE INDEX players_world ON players (score DESC, score_reached, id_user)",
    "CREATE INDEX players_country ON players (country, score DESC, score_reached, id_user)",
    "CREATE INDEX players_race ON players (race_score DESC, wins DESC, fails, id_user) "
    "WHERE wins + losses + fails > 0",
};

// Ascending order matters: Apply runs the entries as they stand and LatestVersion takes the last
// one.
constexpr Migration migrations[] = {
    {1, version1},
};

}  // namespace

std::span<const Migration> SchemaMigrations::All() {
  return migrations;
}

int SchemaMigrations::LatestVersion() {
  return migrations[std::size(migrations) - 1].version;
}

bool SchemaMigrations::Apply(MigrationTarget& target, std::string& error) {
  for (const Migration& migration : All()) {
    if (!target.Begin(error)) return false;
    int version = 0;
    // Read after Begin, so a process that had to wait sees the version another one has just
    // committed and skips the step.
    bool ok = target.Execute(versionTable, error) && target.QueryVersion(version, error);
    if (ok && version > LatestVersion()) {
      error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
              std::to_string(LatestVersion());
      ok = false;
    }
    if (ok && version < migration.version) {
      for (const char* statement : migration.statements) {
        // The first failure stops the rest, which keeps its message in error.
        ok = ok && target.Execute(statement, error);
      }
      ok = ok && target.Execute("INSERT INTO schema_version (version) VALUES (" +
                                    std::to_string(migration.version) + ")",
                                error);
    }
    if (!ok) {
      target.Rollback();
      return false;
    }
    if (!target.Commit(error)) return false;
  }
  return true;
}

}  // namespace dashra::score
