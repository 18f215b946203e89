#pragma once
// The player's choice in a catalogue of characters or boards (Modules::listHeroUse,
// Modules::listSkisUse), looked up by its code: a character's idHero, a board's idSkis.

#include <string>
#include <vector>

namespace dashra {

class Node;

// The code of a catalogue entry; "" for a node that is neither a character nor a board.
const std::string& CatalogueCode(const Node& entry);

// The entry whose code is `code`, its position in `index`; an unknown code (a saved choice no
// entry has) gets the first entry, position 0. Null for an empty catalogue.
Node* ChosenOrFirst(const std::vector<Node*>& catalogue, const std::string& code, int* index = nullptr);

}  // namespace dashra
