/*
 * Ties content names to the members of three record types, so the component registry can fill them
 * from prefab data. Each registration hands over a type name and a lambda that passes the reader
 * one content name and its member at a time. Tile colours take a detour: they are read as texts,
 * parsed here, and reported through the reader when malformed.
 */
#include "progression/ProgressionComponentTypes.hpp"

#include <algorithm>
#include <cctype>

#include "platform/engine/ComponentRegistry.hpp"
#include "progression/ListCharacterUse.hpp"
#include "progression/ListMissionsChallenge.hpp"
#include "progression/SkisInformation.hpp"

namespace dashra {

namespace {

// Accepts exactly "#" and six hex digits, in either case. `out` is written only after the whole
// text has passed, so a refused text leaves it untouched.
bool HexColour(const std::string& s, Color& out) {
  if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) {
        // isxdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        return std::isxdigit(static_cast<unsigned char>(c));
      }))
    return false;
  // "#ff8000" gives 255, 128 and 0, so 1, about 0.5 and 0.
  auto channel = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
  out = {channel(1), channel(3), channel(5), 1};
  return true;
}

// Tile colours: one "#face #stripe" text per catalogue entry.
void TileField(PrefabReader& r, const char* name, std::vector<ListCharacterUse::TileColours>& out) {
  std::vector<std::string> texts;
  r.Field(name, texts);
  out.clear();
  for (const std::string& text : texts) {
    ListCharacterUse::TileColours tile;
    const size_t space = text.find(' ');
    // The split is at the first space; a second one makes the stripe text too long and refuses the
    // entry.
    if (space == std::string::npos || !HexColour(text.substr(0, space), tile.face) ||
        !HexColour(text.substr(space + 1), tile.stripe)) {
      r.Error(name, "expected \"#rrggbb #rrggbb\" (face and stripe) per entry, not \"" + text + "\"");
      // The loop goes on, so one read reports every malformed entry.
      continue;
    }
    out.push_back(tile);
  }
}

}  // namespace

void RegisterProgressionComponents(ComponentRegistry& registry) {
  registry.Register<SkisInformation>("SkisInformation", [](SkisInformation& c, PrefabReader& r) {
    r.Field("idSkis", c.idSkis);
    r.Field("costSkis", c.costSkis, 0, 1e9f);
    r.Field("noteSkis", c.noteSkis, 0, 1000);
    r.Field("iconSale", c.iconSale);
  });
  registry.Register<ListCharacterUse>("ListCharacterUse", [](ListCharacterUse& c, PrefabReader& r) {
    r.Field("listHeroUse", c.heroNames);
    r.Field("listSkisUse", c.skisNames);
    TileField(r, "tileHero", c.tileHero);
    TileField(r, "tileSkis", c.tileSkis);
  });
  registry.Register<ListMissionsChallenge>("ListMissionsChallenge",
                                           [](ListMissionsChallenge& c, PrefabReader& r) {
                                             r.Field("missionIcons", c.missionIcons);
                                             r.Field("missionModels", c.missionModels);
                                             r.Field("letters", c.letters);
                                             r.Field("letterModels", c.letterModels);
                                           });
}

}  // namespace dashra
