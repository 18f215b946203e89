/*
 * Copies the component's icon names and catalogues into the static fields of Modules, builds the
 * pool of one-shot sources and looks up the sound clips. The fields are overwritten on each Start,
 * so they follow the registry that started last. The catalogues have to be filled in before Start
 * runs, since the hub receives copies and later changes here would not reach it.
 */
#include "progression/ListResourcesGame.hpp"

#include "core/Modules.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

void ListResourcesGame::Start() {
  Modules::listIconItem = listIconItem;
  Modules::listIconBonus = listIconBonus;
  Modules::iconHeadStart = iconHeadStart;
  Modules::iconScoreBooster = iconScoreBooster;
  Modules::iconAvatarNull = iconAvatarNull;
  Modules::listMissions = listMissions;
  Modules::listChallenge = listChallenge;

  // Emptied first, so that a further Start replaces the pool instead of adding to the earlier
  // sources.
  Modules::audioSource.clear();
  for (int i = 0; i < audioSourceCount; ++i)
    Modules::audioSource.push_back(GetScene().CreateNode("OneShot", NodePtr())->AddComponent<AudioSource>());

  // Without a library the icons, catalogues and pool are still published; only the clips keep
  // their previous values.
  if (!assets) return;
  // Pairs the address of a hub field with its sound name, so a new clip needs just one more row.
  const std::pair<ClipRef*, const char*> clips[] = {
      {&Modules::audioBackgrond, "Background"},   {&Modules::audioRoadBonus, "RoadBonus"},
      {&Modules::audioButton, "Button"},          {&Modules::audioTapPlay, "TapPlay"},
      {&Modules::audioOpenBox, "OpenBox"},        {&Modules::audioSwipeMove, "SwipeMove"},
      {&Modules::audioSwipeUp, "SwipeUp"},        {&Modules::audioSwipeDown, "SwipeDown"},
      {&Modules::audioUpSkis, "UpSkis"},          {&Modules::audioCollider, "Collider"},
      {&Modules::audioColliderDie, "ColliderDie"}, {&Modules::audioSurprise, "Surprise"},
      {&Modules::audioShowMessage, "ShowMessage"}, {&Modules::audioRocket, "Rocket"},
      {&Modules::audioCable, "Cable"},            {&Modules::audioTrapoline, "Trapoline"},
      {&Modules::audioBrokenGlass, "BrokenGlass"}, {&Modules::audioParReborn, "ParReborn"},
      {&Modules::audioParColSkis, "ParColSkis"},  {&Modules::audioBonusText, "BonusText"},
      {&Modules::audioEatBonusBox, "EatBonusBox"}, {&Modules::audioPoStart, "PoStart"},
      {&Modules::audioPoNear, "PoNear"},          {&Modules::audioPoFar, "PoFar"},
  };
  // The pair is copied, but its pointer still leads to the hub field, which receives the clip.
  for (auto [field, name] : clips) *field = assets->Sound(name);
}

}  // namespace dashra
