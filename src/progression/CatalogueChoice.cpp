/*
 * Finds the chosen entry by a linear scan that compares component codes, falling back to the front
 * of the list.
 */
#include "progression/CatalogueChoice.hpp"

#include "hero/HeroController.hpp"
#include "platform/engine/Node.hpp"
#include "progression/SkisInformation.hpp"

namespace dashra {

const std::string& CatalogueCode(const Node& entry) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (const HeroController* hero = entry.GetComponent<HeroController>()) return hero->idHero;
  if (const SkisInformation* board = entry.GetComponent<SkisInformation>()) return board->idSkis;
  return none;
}

Node* ChosenOrFirst(const std::vector<Node*>& catalogue, const std::string& code, int* index) {
  // Null entries are skipped here, yet the fallback below may still return a null first entry.
  for (size_t i = 0; i < catalogue.size(); ++i)
    if (catalogue[i] && CatalogueCode(*catalogue[i]) == code) {
      if (index) *index = static_cast<int>(i);
      return catalogue[i];
    }
  if (index) *index = 0;
  return catalogue.empty() ? nullptr : catalogue.front();
}

}  // namespace dashra
