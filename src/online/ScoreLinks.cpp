/*
 * Joins the server's base address with the fixed paths and stores the results in the hub. Trimming
 * comes before the joins, so a base made only of slashes counts as no server.
 */
#include "online/ScoreLinks.hpp"

#include <string_view>

#include "core/Modules.hpp"
#include "online/ScoreProtocol.hpp"

namespace dashra {

void SetScoreServerLinks(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  namespace P = ScoreProtocol;
  auto at = [&base](std::string_view path) {
    return base.empty() ? std::string() : base + std::string(path);
  };
  Modules::linkPost = at(P::pathPostScore);
  Modules::linkGetWorld = at(P::pathWorldBoard);
  Modules::linkGetCountry = at(P::pathCountryBoard);
  Modules::linkGetDataMultiplayer = at(P::pathRaceBoard);
  Modules::linkGetMissions = at(P::pathMissions);
  Modules::linkGetChallenge = at(P::pathChallenge);
  Modules::linkChange = at(P::pathChangeLink);
  Modules::linkStoreGame = std::string(P::storeRedirectQuery);
}

// linkStoreGame is set even without a server, so linkChange alone tells whether there is an
// address to build.
std::string StoreRedirectAddress() {
  return Modules::linkChange.empty() ? std::string() : Modules::linkChange + Modules::linkStoreGame;
}

}  // namespace dashra
