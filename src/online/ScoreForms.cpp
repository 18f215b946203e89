/*
 * Builds the score server's requests from the hub and profile values, and recognises the player's
 * row in the answers. The post and IsOwnRow share the same "Null" substitution and the same
 * rounding, so a posted value and the row compared with it have identical text. Changing one side
 * alone would stop the player's row from being found.
 */
#include "online/ScoreForms.hpp"

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Rounding.hpp"
#include "progression/ProfileValue.hpp"

namespace dashra {

namespace P = ScoreProtocol;

namespace {

std::string OrNull(const std::string& value) {
  return value.empty() ? std::string(P::noValue) : value;
}

std::pair<std::string, std::string> Field(std::string_view name, std::string value) {
  return {std::string(name), std::move(value)};
}

}  // namespace

std::string CountryField() {
  return OrNull(ProfileValue::Read(ProfileKeys::codeCountry));
}

HttpClient::Fields PostScoreFields(int win, int lose, int fail) {
  return {Field(P::fieldTable, std::string(P::tableScores)),
          Field(P::fieldIdUser, GameServices::deviceIdentifier),
          Field(P::fieldName, Modules::fbName),
          Field(P::fieldAvatar, OrNull(Modules::fbLinkAvatar)),
          Field(P::fieldScore, std::to_string(RoundToInt(Modules::totalScore))),
          Field(P::fieldCountry, CountryField()),
          Field(P::fieldWin, std::to_string(win)),
          Field(P::fieldLose, std::to_string(lose)),
          Field(P::fieldFail, std::to_string(fail))};
}

// A matching real picture address is enough by itself. When both pictures are "Null", name and
// score decide too: a best of 1234.4 is posted as "1234", so only a row with that text and the
// player's name matches.
bool IsOwnRow(const BoardRow& row) {
  const std::string picture = OrNull(Modules::fbLinkAvatar);
  if (row.pictureUrl != picture) return false;
  return picture != P::noValue ||
         (row.name == Modules::fbName && row.score == std::to_string(RoundToInt(Modules::totalScore)));
}

HttpClient::Fields BoardFields(BoardKind kind) {
  HttpClient::Fields fields{Field(P::fieldTable, std::string(P::tableScores)),
                            Field(P::fieldLimit, std::to_string(P::boardRows))};
  // Only the country board is narrowed by a country, which may itself be "Null".
  if (kind == BoardKind::country) fields.push_back(Field(P::fieldCountry, CountryField()));
  return fields;
}

// Returns a reference to the hub's own string, so it follows later changes of the link.
const std::string& BoardLink(BoardKind kind) {
  switch (kind) {
    case BoardKind::world:
      return Modules::linkGetWorld;
    case BoardKind::country:
      return Modules::linkGetCountry;
    case BoardKind::race:
      break;
  }
  return Modules::linkGetDataMultiplayer;
}

}  // namespace dashra
