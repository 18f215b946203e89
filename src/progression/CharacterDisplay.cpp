/*
 * Clones a model of the selected catalogue entry under the caller's parent, then poses it. The
 * kind picks the source node first; the clone's components then decide how it is animated: through
 * its HeroController when it has one, otherwise through a bare Animation. The catalogue's own node
 * is only read, so all changes of scale, angle and props land on the clone.
 */
#include "progression/CharacterDisplay.hpp"

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "progression/CatalogueChoice.hpp"

namespace dashra {

Node* CharacterDisplay::Create(TypeDisplay kind, Node* parent, float scale, Vector3 angle) {
  const Node* entry = ChosenOrFirst(Modules::listHeroUse, Modules::codeHeroUse);
  const HeroController* hero = entry ? entry->GetComponent<HeroController>() : nullptr;
  if (!hero || !parent) return nullptr;
  // Only the dazed kind falls back to the character itself; a missing win or lose model stays null
  // and ends the call below.
  const Node* model = kind == TypeDisplay::idelStun && hero->modelIdelStun ? hero->modelIdelStun
                      : kind == TypeDisplay::idelWin                       ? hero->modelIdelWin
                      : kind == TypeDisplay::idelLose                      ? hero->modelIdelLose
                                                                           : &hero->GetNode();
  if (!model) return nullptr;
  Scene& scene = hero->GetNode().GetScene();
  Node* shown = scene.Instantiate(*model, parent);
  shown->SetActive(true);
  shown->localPosition = {};
  shown->localScale = {scale, scale, scale};
  shown->SetLocalEulerAngles(angle);
  if (HeroController* controller = shown->GetComponent<HeroController>()) {
    controller->SetupShowMenu(2);
    for (Node* prop : controller->listObjectHide)
      if (prop) prop->SetActive(kind != TypeDisplay::run);
    const ClipPtr& clip = kind == TypeDisplay::run        ? controller->aniRunNormal
                          : kind == TypeDisplay::idelStun ? controller->aniOhNoMenu
                                                          : controller->aniIdleMenu;
    // A dazed clone that carries a HeroController gets its "oh no" clip here, whichever node it
    // was copied from.
    controller->CallAniMenu(clip, 1.0f, true);
  } else if (Animation* pose = shown->GetComponent<Animation>(); pose && !pose->clips.empty()) {
    pose->State(pose->clips.front()).wrapMode = WrapMode::loop;
    pose->Play(pose->clips.front());
  }
  return shown;
}

}  // namespace dashra
