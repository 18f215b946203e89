#pragma once
// The attachment table of a model that can be worn by characters (power-up props, boards,
// outfits): per character code, the bone it hangs from and its placement there.

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

struct SetupItemBody {
  std::string codeBody;     // character code ("001")
  std::string nameBoneAdd;  // bone under the character
  Vector3 localPoint;
  Vector3 localAngle;       // degrees
  Vector3 localScale = Vector3::One();
};

class ItemAddHero : public ComponentOf<ItemAddHero> {
 public:
  std::vector<SetupItemBody> setupItem;
};

}  // namespace dashra
