#pragma once
// The statements both databases run, prepared once per connection. Parameters are $1, $2, ...
// (PostgreSQL numbers them; SQLite binds them by those names), so one text serves both.

namespace dashra::score::ScoreQueries {

// $1 id, $2 name, $3 picture, $4 country, $5 score, $6 when the score was posted (microseconds
// since 1970), $7 wins, $8 losses, $9 abandoned races, $10 wins minus losses of this post.
inline constexpr const char* post =
    "INSERT INTO players (id_user, name, avatar, country, score, score_reached, wins, losses, fails, "
    "race_score) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
    "ON CONFLICT (id_user) DO UPDATE SET "
    "name = excluded.name, avatar = excluded.avatar, country = excluded.country, "
    "score_reached = CASE WHEN excluded.score > players.score THEN excluded.score_reached "
    "ELSE players.score_reached END, "
    "score = CASE WHEN excluded.score > players.score THEN excluded.score ELSE players.score END, "
    "wins = players.wins + excluded.wins, losses = players.losses + excluded.losses, "
    "fails = players.fails + excluded.fails, race_score = players.race_score + excluded.race_score";

// $1 rows.
inline constexpr const char* worldBoard =
    "SELECT name, avatar, score, country FROM players "
    "ORDER BY score DESC, score_reached, id_user LIMIT $1";

// $1 country, $2 rows.
inline constexpr const char* countryBoard =
    "SELECT name, avatar, score, country FROM players WHERE country = $1 "
    "ORDER BY score DESC, score_reached, id_user LIMIT $2";

// $1 rows. The condition is the race index's, so the index serves the query.
inline constexpr const char* raceBoard =
    "SELECT name, avatar, race_score, country FROM players WHERE wins + losses + fails > 0 "
    "ORDER BY race_score DESC, wins DESC, fails, id_user LIMIT $1";

// Reads the database itself, not only the connection.
inline constexpr const char* check = "SELECT MAX(version) FROM schema_version";

}  // namespace dashra::score::ScoreQueries
