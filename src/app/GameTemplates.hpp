/*
 * Gives one spelling to the content names that code looks up with GameContent::Template, and pairs
 * each with the folder and the wording needed to report it missing. The constants serve the code
 * that builds the scene, while the table serves a check over the whole set; both must change
 * together.
 */
#pragma once
// The templates of content/ that the main scene copies, by name. Loading refuses content that
// lacks any of them, naming the folder it belongs in.

namespace dashra {

// The values have to match the template names in the content exactly, and some differ from their
// constant: board is "Skis001" and cable is "Cable", described below as the hoverbike. Renaming a
// constant is harmless, but changing its text needs the content changed too.
struct GameTemplates {
  static constexpr const char* hero = "Hero";
  static constexpr const char* board = "Skis001";
  static constexpr const char* shoeLeft = "ShoeLeft";
  static constexpr const char* shoeRight = "ShoeRight";
  static constexpr const char* magnet = "Magnet";
  static constexpr const char* rocket = "Rocket";
  static constexpr const char* cable = "Cable";
  static constexpr const char* chaser = "Chaser";
  static constexpr const char* policeCar = "PoliceCar";
  static constexpr const char* camera = "MainCamera";
  static constexpr const char* weather = "Weather";
  static constexpr const char* heroEffects = "HeroEffects";
  static constexpr const char* panelEatItemsLeft = "panelShowEatItemsLeft";
  static constexpr const char* panelEatItemsRight = "panelShowEatItemsRight";
  static constexpr const char* panelAddPoint = "panelEffectAddPoint";
  static constexpr const char* buttonItemBuy = "ButtonItemBuy";
  static constexpr const char* countdownEffect = "effectTimeShow";
  static constexpr const char* effectAvatar = "effectAvatar";
  static constexpr const char* cast = "ListCharacterUse";
  static constexpr const char* dailyItems = "ListMissionsChallenge";

  // One row of the table. The three pointers refer to string literals, so they stay valid for the
  // whole program and nobody frees them.
  struct Required {
    const char* name;
    const char* folder;  // under the content folder
    const char* what;
  };
  // A constant added above is covered only once it has a row here; without one, a missing template
  // would first show up as a null pointer from Template.
  static constexpr Required all[] = {
      {hero, "prefabs", "the playing character"},
      {board, "prefabs", "the hoverboard"},
      {shoeLeft, "prefabs", "the left sneaker"},
      {shoeRight, "prefabs", "the right sneaker"},
      {magnet, "prefabs", "the worn magnet"},
      {rocket, "prefabs", "the worn jetpack"},
      {cable, "prefabs", "the hoverbike"},
      {chaser, "prefabs", "the chaser"},
      {policeCar, "prefabs", "the police car of the menu"},
      {camera, "prefabs", "the follow camera"},
      {weather, "prefabs", "the weather"},
      {heroEffects, "prefabs", "the hero's effects"},
      {panelEatItemsLeft, "ui", "the left power-up panel"},
      {panelEatItemsRight, "ui", "the right power-up panel"},
      {panelAddPoint, "ui", "the score pop-up"},
      {buttonItemBuy, "ui", "the in-run item button"},
      {countdownEffect, "ui", "the resume countdown's digit"},
      {effectAvatar, "ui", "the rival banner's passing effect"},
      {cast, "prefabs", "the catalogue of characters and boards"},
      {dailyItems, "prefabs", "the catalogues of mission items and challenge letters"},
  };
};

}  // namespace dashra
