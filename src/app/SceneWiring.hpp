#pragma once
// The one place that connects the subsystems at run time. Every hook that one subsystem calls in
// another — the hub's calls into the main page (Modules::hooks), the hero's into the run flow and
// the page (HeroController::hooks), the track's into the run flow, the page's touch area, keys and
// play animation, and every button and back key of the page's boxes and screens — is installed
// here when the main scene is built, and cleared by Clear when it is torn down. Hooks are
// std::function members, empty by default, so an unwired call does nothing.
//
// A control that nothing answers (a button whose behaviour belongs to a screen not built yet) is
// shown disabled rather than left to ignore the player.

namespace dashra {

class HighItemsController;
class ListCharacterUse;
class Node;
class PageMainGame;

class SceneWiring {
 public:
  // The hub's reset of the airborne pickup line; the layer outlives the loading scene.
  static void WireAirborneLayer(HighItemsController* layer);
  // The main page built from its layout, before it wakes: its boxes get their behaviours and
  // answers, its menu and screens their buttons, and the hub, hero and track their hooks into it.
  // countdownNumber is the template of the resume countdown's animated number; cast the
  // catalogue of characters and boards (their tile colours), or null.
  static void WireMainPage(Node& page, PageMainGame& main, Node* countdownNumber,
                           const ListCharacterUse* cast = nullptr);
  // Every hook installed here back to unset.
  static void Clear();
};

}  // namespace dashra
