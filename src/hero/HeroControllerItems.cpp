// The hero's worn power-up models.

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

// Strips the worn models by name, then, while useXPoint is set, takes numberXpoint back out of the
// multiplier: 10 with a share of 5 becomes 5, shown as "x5".
void HeroController::ResetItemUse() {
  for (const char* item : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable"})
    Modules::RemoveModelUseItem(NodePtr(), item);
  if (!Modules::useXPoint) return;
  Modules::xPointPlayer -= Modules::numberXpoint;
  if (Modules::textXPointPlay)
    if (Text* label = Modules::textXPointPlay->GetComponent<Text>()) label->text = "x" + std::to_string(Modules::xPointPlayer);
}

}  // namespace dashra
