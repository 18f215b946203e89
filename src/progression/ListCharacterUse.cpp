/*
 * Turns the catalogues' template names into template pointers and checks them for content
 * mistakes. Resolve runs the shared ResolveList once for each catalogue, and CodeOf picks the
 * component that carries the code. A problem is added to errors and the checks go on, so one load
 * can report many of them.
 */
#include "progression/ListCharacterUse.hpp"

#include <set>

#include "core/ItemAddHero.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "progression/ProfileKeys.hpp"
#include "progression/SkisInformation.hpp"

namespace dashra {

namespace {

// The code of a catalogue entry, or "" when the template is not one of its kind.
template <class Record>
std::string CodeOf(const Node& entry);
template <>
std::string CodeOf<HeroController>(const Node& entry) {
  const HeroController* hero = entry.GetComponent<HeroController>();
  return hero ? hero->idHero : "";
}
// A board without an ItemAddHero gives "" even when it has an idSkis, so it is reported as no
// catalogue entry.
template <>
std::string CodeOf<SkisInformation>(const Node& entry) {
  const SkisInformation* board = entry.GetComponent<SkisInformation>();
  return board && entry.GetComponent<ItemAddHero>() ? board->idSkis : "";
}

template <class Record>
bool ResolveList(const PrefabLoader& prefabs, const std::string& where, const char* field,
                 const std::vector<std::string>& names, size_t tiles, std::vector<Node*>& out,
                 std::vector<std::string>& errors) {
  // errors may already hold problems from earlier calls, so success means that the count has not
  // grown, not that the list is empty.
  const size_t before = errors.size();
  const std::string at = where + ": " + field;
  out.clear();
  std::set<std::string> codes;
  for (const std::string& name : names) {
    Node* entry = prefabs.Template(name);
    if (!entry) {
      errors.push_back(at + ": no template named '" + name + "'");
      // out then has fewer entries than names, so its positions can be matched to the tile colours
      // only when the result is true.
      continue;
    }
    const std::string code = CodeOf<Record>(*entry);
    if (!ProfileKeys::IsItemCode(code))
      errors.push_back(at + ": '" + name + "' is not a catalogue entry with a three-digit code");
    else if (!codes.insert(code).second)
      errors.push_back(at + ": code " + code + " is used twice");
    out.push_back(entry);
  }
  if (!codes.count("001")) errors.push_back(at + ": no entry with the starting code 001");
  if (tiles != names.size())
    errors.push_back(at + ": " + std::to_string(names.size()) + " entries but " + std::to_string(tiles) +
                     " tile colours");
  return errors.size() == before;
}

}  // namespace

bool ListCharacterUse::Resolve(const PrefabLoader& prefabs, const std::string& where,
                               std::vector<std::string>& errors) {
  // Both calls are made before the results are joined; with && between the calls, a bad hero list
  // would hide the board problems.
  bool heroes = ResolveList<HeroController>(prefabs, where, "listHeroUse", heroNames, tileHero.size(),
                                            listHeroUse, errors);
  bool boards = ResolveList<SkisInformation>(prefabs, where, "listSkisUse", skisNames, tileSkis.size(),
                                             listSkisUse, errors);
  return heroes && boards;
}

}  // namespace dashra
