/*
 * Builds the posed character copy for a result display. Create takes its source from Template,
 * copies either the hero's own node or its stunned model under the parent, and then poses the
 * copy, leaving the listed hero as it was.
 */
#include "online/ResultCharacter.hpp"

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

HeroController* ResultCharacter::Template() {
  HeroController* first = nullptr;
  for (Node* candidate : Modules::listHeroUse) {
    HeroController* hero = candidate ? candidate->GetComponent<HeroController>() : nullptr;
    if (!hero) continue;
    if (hero->idHero == Modules::codeHeroUse) return hero;
    if (!first) first = hero;
  }
  // With no match for codeHeroUse the first usable hero stands in; null only when the list holds
  // none.
  return first;
}

Node* ResultCharacter::Create(Node* parent, const Node& point, Vector3 eulerAngles, float scale, Pose pose) {
  HeroController* hero = Template();
  if (!hero || !parent) return nullptr;
  // The stunned model replaces the hero's node only when there is one; otherwise the switch below
  // supplies the daze.
  const Node* model = pose == Pose::stunned && hero->modelIdelStun ? hero->modelIdelStun : hero->NodePtr();
  Node* copy = parent->GetScene().Instantiate(*model, parent, point.Position());
  copy->name = "HeroResult";
  copy->SetEulerAngles(eulerAngles);
  // Multiplies the model's own scale, so 0.5 on a model scaled 2 gives 1.
  copy->localScale = copy->localScale * scale;
  HeroController* shown = copy->GetComponent<HeroController>();
  if (!shown) return copy;  // a display model plays its own pose
  shown->SetupShowMenu(2);
  // These props are hidden for the run and shown in the other poses.
  for (Node* prop : shown->listObjectHide)
    if (prop) prop->SetActive(pose != Pose::run);
  switch (pose) {
    case Pose::idleMenu:
      shown->CallAniMenu(shown->aniIdleMenu, 1.0f, true);
      break;
    // Without a stunned model of its own the character stands dazed in its "oh no" pose.
    case Pose::stunned:
      shown->CallAniMenu(shown->aniOhNoMenu, 1.0f, true);
      break;
    case Pose::run:
      shown->CallAniMenu(shown->aniRunNormal, 1.0f, true);
      break;
  }
  return copy;
}

}  // namespace dashra
