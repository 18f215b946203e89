/*
 * Chooses the database backend from the form of the address and hands back that backend's result
 * and error unchanged.
 */
#include "ScoreStore.hpp"

#include "PostgresScoreStore.hpp"
#include "SqliteScoreStore.hpp"

namespace dashra::score {

std::unique_ptr<ScoreStore> ScoreStore::Open(const std::string& database, const StoreOptions& options,
                                             std::string& error) {
  // The match is case-sensitive; anything without one of these prefixes is taken as a SQLite path.
  for (std::string_view scheme : {"postgresql://", "postgres://"}) {
    if (database.starts_with(scheme)) return PostgresScoreStore::Open(database, options, error);
  }
  return SqliteScoreStore::Open(database, options, error);
}

}  // namespace dashra::score
