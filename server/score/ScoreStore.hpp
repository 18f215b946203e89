#pragma once
// Where players' scores live: one row per player (by the game's device identifier) with the best
// score, the latest name, picture address and country, and the race tallies. Every answer is read
// from the database, so several server processes on one PostgreSQL database answer alike.
//
// Race score: wins minus losses. A race the player abandoned counts as a loss as well (the game
// adds it to both tallies), so leaving a race costs as much as losing it. Ties rank more wins
// first, then fewer abandoned races. Only players with at least one race are on the race board.
//
// Ties on the world and country boards rank the player who reached the score first higher.
//
// Implementations are safe to call from many threads at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dashra::score {

struct PlayerPost {
  std::string idUser;
  std::string name;
  std::string avatar;
  std::string country;
  std::int64_t score = 0;
  // Races since the player's last accepted post, added to the stored totals.
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::int64_t fails = 0;
};

enum class Board { world, country, race };

struct BoardRow {
  std::string name;
  std::string avatar;
  std::int64_t value = 0;  // the score, or the race score on the race board
  std::string country;
};

enum class Durability {
  // A kept post survives the server being killed at any moment; an operating-system crash or a
  // power loss may roll back the last posts, never half of one (SQLite synchronous=NORMAL in WAL).
  processCrash,
  // Each kept post is on the disk before "Done" is sent (SQLite synchronous=FULL).
  powerLoss,
};

struct StoreOptions {
  Durability durability = Durability::processCrash;
  // Most database connections one server process opens to PostgreSQL; requests beyond wait.
  int connections = 16;
};

// What became of a post.
enum class PostOutcome {
  kept,
  failed,    // the database failed
  diskFull,  // the database has no room left for it
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // Keeps the post: the higher of the stored and the posted score, the posted name, picture and
  // country, and the tallies added. When it is not kept (the reason in `error`) nothing of it is.
  virtual PostOutcome Post(const PlayerPost& post, std::string& error) = 0;

  // The first `limit` rows of a board, best first; `country` selects the country board's players.
  virtual bool ReadBoard(Board board, const std::string& country, int limit, std::vector<BoardRow>& rows,
                         std::string& error) = 0;

  // Whether the database answers.
  virtual bool Check(std::string& error) = 0;

  // A SQLite file path, or a postgresql:// (or postgres://) address. The schema is created or
  // brought up to date. nullptr, with the reason in `error`, when that fails.
  static std::unique_ptr<ScoreStore> Open(const std::string& database, const StoreOptions& options,
                                          std::string& error);
};

}  // namespace dashra::score
