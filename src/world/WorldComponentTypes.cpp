/*
 * Ties the component and field names used in content files to the C++ components they fill. A
 * Register call pairs a content name with a reader, which gets the component and a PrefabReader
 * and copies the fields over, with limits where a value needs them. Node references are merely
 * noted here and resolved once the whole template is built. Small helpers read the shapes that
 * need more than one reader call: node lists, board looks, sounds and lists of whole numbers. A
 * bad value goes to r.Error and reading carries on, so one pass can name several faults.
 */
#include "world/WorldComponentTypes.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameLayers.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "world/AddChangeMesh.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/BonusRoadDown.hpp"
#include "world/ChangeLightFence.hpp"
#include "world/ChangeMeshHoverboard.hpp"
#include "world/HighItemsController.hpp"
#include "world/ItemInformation.hpp"
#include "world/MagnetController.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

// A list of node paths of the same template, resolved once the template is built.
void NodeRefList(PrefabReader& r, const char* name, std::vector<Node*>& out) {
  // An absent field is no fault: the list stays as it was.
  const auto* raw = r.Raw(name);
  if (!raw) return;
  // The array test has to come first. A lone JSON string iterates as one element that is a string,
  // so all_of would accept "a/b" and the indexing below would then throw. An empty array passes
  // and gives an empty list.
  if (!raw->is_array() ||
      !std::all_of(raw->begin(), raw->end(), [](const auto& e) { return e.is_string(); })) {
    r.Error(name, "expected a list of node paths of this template");
    return;
  }
  // Sized once, so the slots stay put until the references are resolved.
  out.assign(raw->size(), nullptr);
  // A pending reference holds the address of its slot, the path and the field name for a later
  // message. For two paths, out is {nullptr, nullptr} and both slots are queued. Resizing or
  // replacing the vector before the references are resolved would leave those addresses dangling.
  for (size_t i = 0; i < raw->size(); ++i)
    r.PendingRefs().push_back({&out[i], (*raw)[i].get<std::string>(), name});
}

// listMesh: [{ "id", "mesh", "material" }, ...]: a board's code, its model and its tint.
void ReadBoardLooks(ChangeMeshHoverboard& c, PrefabReader& r) {
  // Without the field the board keeps its present looks; a value that is not a list is reported
  // once.
  const auto* list = r.Raw("listMesh");
  if (!list) return;
  if (!list->is_array()) return r.Error("listMesh", "expected a list of board looks");
  // Every entry gets a reader and a problem list of its own, so a faulty one is dropped while its
  // neighbours are kept. The entry label carries the index, as in "Board: listMesh[2]".
  for (size_t i = 0; i < list->size(); ++i) {
    std::vector<std::string> problems;
    PrefabReader entry((*list)[i], r.File(), r.Entry() + ": listMesh[" + std::to_string(i) + "]", problems,
                       r.Assets());
    SetupMeshHoverboard record;
    entry.Field("id", record.id);
    entry.Field("mesh", record.mesh);
    entry.Field("material", record.material);
    entry.Finish();
    // The material may stay empty; a look without an id or a mesh is refused.
    if (record.id.empty() || record.mesh.empty()) problems.push_back("needs 'id' and 'mesh'");
    // The problems went to the local list, so they are handed on to the outer reader here;
    // otherwise they would vanish with the loop step.
    for (const std::string& problem : problems) r.Error("listMesh", problem);
    // Positions in c.listMesh can differ from the file: if entry 1 of three is faulty, file entry
    // 2 lands at index 1.
    if (problems.empty()) c.listMesh.push_back(record);
  }
}

// Reads a sound's name and looks the clip up in the asset library. An absent or empty name leaves
// `out` alone; an unknown name is reported and leaves it null.
void Sound(PrefabReader& r, const char* name, std::shared_ptr<const AudioClip>& out) {
  std::string sound;
  r.Field(name, sound);
  if (sound.empty() || !r.Assets()) return;  // without a library only the text is checked
  out = r.Assets()->Sound(sound);
  if (!out) r.Error(name, "no sound named '" + sound + "'");
}

// Reads whole numbers within [min, max], both ends included. The list is emptied first, so an
// absent field gives an empty list and not the component's earlier one.
void ReadIntList(PrefabReader& r, const char* name, std::vector<int>& out, int min, int max) {
  std::vector<float> numbers;
  r.Field(name, numbers);
  out.clear();
  for (float f : numbers) {
    int i = static_cast<int>(f);
    // The round trip through int finds fractions: 3.0 becomes 3 and compares equal, 2.5 becomes 2
    // and does not.
    if (static_cast<float>(i) != f || i < min || i > max) {
      r.Error(name, "expected whole numbers from " + std::to_string(min) + " to " + std::to_string(max));
      // One bad number empties the whole list, so no half-read list reaches the component.
      out.clear();
      return;
    }
    out.push_back(i);
  }
}

}  // namespace

namespace {
void ReadHighItems(HighItemsController& c, PrefabReader& r) {
  r.Field("heighItems", c.heighItems, -1000.0f, 1000.0f);
  r.Field("farMaxItems", c.farMaxItems, 1.0f, 1000.0f);
  r.Field("rangeChange", c.rangeChange);
  // The pair is read without limits, so its order is checked here. [1, 2] passes; [3, 3] is
  // refused because the most must exceed the fewest.
  if (c.rangeChange.x < 1 || c.rangeChange.y <= c.rangeChange.x)
    r.Error("rangeChange", "expected [fewest, most] coins with 1 <= fewest < most");
  r.Field("percentItems", c.percentItems, 0, 100);
  r.Field("distance", c.distance, 0.5f, 1000.0f);
  NodeRefList(r, "listCoins", c.listCoins);
  NodeRefList(r, "listItems", c.listItems);
  // The content name and the member differ here: listParCoins fills parCoinNodes.
  NodeRefList(r, "listParCoins", c.parCoinNodes);
  NodeRefList(r, "listParEatCoins", c.listParEatCoins);
  NodeRefList(r, "listParEatItems", c.listParEatItems);
  Sound(r, "audioEatCoins", c.audioEatCoins);
  Sound(r, "audioEatItems", c.audioEatItems);
}
}  // namespace

// The quoted names are the keys that content files use, odd spellings included. A C++ member can
// be renamed freely, but changing a string means changing the content with it.
void RegisterWorldComponents(ComponentRegistry& registry) {
  registry.Register<TerrainInformation>("TerrainInformation", [](TerrainInformation& c, PrefabReader& r) {
    r.Field("codeTerrain", c.codeTerrain);
    r.Field("lengthTerrain", c.lengthTerrain, 0.5f, 1000.0f);
    r.Field("listTerrainRan", c.listTerrainRan);
    r.Field("percentRan", c.percentRan, 0, 100);
    r.Field("supportMenu", c.supportMenu);
    r.NodeRef("objectTwoSide", c.objectTwoSide);
    r.NodeRef("containDisplays", c.containDisplays);
    r.NodeRef("containInsteads", c.containInsteads);
    r.NodeRef("coinDisplays", c.coinDisplays);
    r.NodeRef("coinInsteads", c.coinInsteads);
    NodeRefList(r, "listObjectChilds", c.listObjectChilds);
    // At least 1, as a spread-out reset with no steps per frame would never get on.
    r.Field("handelPerTime", c.handelPerTime, 1, 1000);
  });
  registry.Register<BarrierController>("BarrierController", [](BarrierController& c, PrefabReader& r) {
    r.Field("lengthBarrier", c.lengthBarrier, 0.0f, 1000.0f);
    r.Field("percentShow", c.percentShow, 0, 100);
    r.Field("speedMove", c.speedMove, -5.0f, 5.0f);
    r.NodeRef("objectOther", c.objectOther);
    r.Field("farMoreHide", c.farMoreHide, 0.0f, 1000.0f);
    // A single node path in spite of the name; the true lists go through NodeRefList.
    r.NodeRef("listLights", c.listLights);
    Sound(r, "audioHorn", c.audioHorn);
    r.Field("percentPlay", c.percentPlay, 0, 100);
    r.Field("distancePlay", c.distancePlay, -1000.0f, 1000.0f);
  });
  registry.Register<BarrierInformation>(
      "BarrierInformation",
      [](BarrierInformation& c, PrefabReader& r) {
        r.Field("supportSkis", c.supportSkis);
        r.EnumField("typeBarrier", c.typeBarrier,
                    {{"normal", TypeBarrier::normal},
                     {"alwaysFall", TypeBarrier::alwaysFall},
                     {"neverFall", TypeBarrier::neverFall},
                     {"slowSpeed", TypeBarrier::slowSpeed}});
        r.EnumField("typeFalling", c.typeFalling,
                    {{"front", TypeFalling::front},
                     {"back", TypeFalling::back},
                     {"backScene", TypeFalling::backScene},
                     {"policeCatch", TypeFalling::policeCatch}});
        r.Field("isWallLeft", c.isWallLeft);
        r.Field("isWallRight", c.isWallRight);
        r.Field("neverDestroy", c.neverDestroy);
        r.NodeRef("parentBarrier", c.parentBarrier);
      },
      true);
  registry.Register<ItemInformation>("ItemInformation", [](ItemInformation& c, PrefabReader& r) {
    r.EnumField("typeItem", c.typeItem,
                {{"coin", TypeItems::coin},
                 {"key", TypeItems::key},
                 {"sneaker", TypeItems::sneaker},
                 {"magnet", TypeItems::magnet},
                 {"jetpack", TypeItems::jetpack},
                 {"trampoline", TypeItems::trampoline},
                 {"xpoint", TypeItems::xpoint},
                 {"hoverboard", TypeItems::hoverboard},
                 {"scoreBooster", TypeItems::scoreBooster},
                 {"headStart", TypeItems::headStart},
                 {"mysteryBox", TypeItems::mysteryBox},
                 {"hoverbike", TypeItems::hoverbike},
                 {"balloon", TypeItems::balloon},
                 {"missions", TypeItems::missions},
                 {"challenge", TypeItems::challenge},
                 {"nextGate", TypeItems::nextGate},
                 {"roadBonus", TypeItems::roadBonus},
                 {"boxBonus", TypeItems::boxBonus},
                 {"startTunner", TypeItems::startTunner},
                 {"endTunner", TypeItems::endTunner}});
    r.Field("percentShow", c.percentShow, 0, 100);
    r.NodeRef("objectOther", c.objectOther);
    r.NodeRef("pointFllow", c.pointFllow);
    r.NodeRef("meshShow", c.meshShow);
    r.Field("speedRotate", c.speedRotate, -3600.0f, 3600.0f);
    r.Field("heightItem", c.heightItem);
  });
  registry.Register<ChangeLightFence>("ChangeLightFence", [](ChangeLightFence& c, PrefabReader& r) {
    r.Field("lightRed", c.lightRed);
    r.Field("lightGreen", c.lightGreen);
    // Yellow is read into a local and assigned when the content names it, so a fence without the
    // field keeps the value it was built with.
    if (r.Has("lightYellow")) {
      Color yellow;
      r.Field("lightYellow", yellow);
      c.lightYellow = yellow;
    }
    r.Field("timeChange", c.timeChange);
    // Equal ends are allowed, unlike rangeChange above: [2, 2] is a fixed time, [2, 1] is refused.
    if (c.timeChange.x < 0.1f || c.timeChange.y < c.timeChange.x)
      r.Error("timeChange", "expected [shortest, longest] seconds with 0.1 <= shortest <= longest");
  });
  registry.Register<BonusRoadDown>("BonusRoadDown", [](BonusRoadDown& c, PrefabReader& r) {
    r.NodeRef("parentTran", c.parentTran);
    r.Field("timeFall", c.timeFall);
    // Zero is a legal time here, so [0, 0] passes.
    if (c.timeFall.x < 0 || c.timeFall.y < c.timeFall.x)
      r.Error("timeFall", "expected [shortest, longest] seconds with 0 <= shortest <= longest");
    r.Field("timeDownStart", c.timeDownStart, 0.0f, 60.0f);
    r.Field("timeDownEnd", c.timeDownEnd, 0.0f, 60.0f);
    r.Field("timeDownTrap", c.timeDownTrap, 0.0f, 60.0f);
    r.Field("speedDownStart", c.speedDownStart, 0.0f, 1000.0f);
    r.Field("speedDownEnd", c.speedDownEnd, 0.0f, 1000.0f);
    r.Field("speedDownTrap", c.speedDownTrap, 0.0f, 1000.0f);
    r.Field("percentPlay", c.percentPlay, 0, 100);
  });
  registry.Register<MagnetController>("MagnetController", [](MagnetController& c, PrefabReader& r) {
    r.Field("radiusMagnet", c.radiusMagnet, 0.0f, 1000.0f);
    r.Field("speedMove", c.speedMove, 0.0f, 100.0f);
    r.Field("radiusEnd", c.radiusEnd, 0.0f, 100.0f);
    r.EnumField("typeMagnet", c.typeMagnet,
                {{"magnet", TypeMagnet::magnet},
                 {"sneaker", TypeMagnet::sneaker},
                 {"hoverboard", TypeMagnet::hoverboard}});
  });
  registry.Register<HighItemsController>("HighItemsController", ReadHighItems);
  registry.Register<TerrainController>("TerrainController", [](TerrainController& c, PrefabReader& r) {
    // Scene numbers come in as JSON numbers and must be whole, from 0 to 1000.
    ReadIntList(r, "listIndexScenesNormal", c.listIndexScenesNormal, 0, 1000);
    ReadIntList(r, "listIndexScenesBonus", c.listIndexScenesBonus, 0, 1000);
    r.Field("maxShowTerrainFront", c.maxShowTerrainFront, 1, 50);
    r.Field("maxShowTerrainBack", c.maxShowTerrainBack, 1, 50);
    r.Field("numEditSpeed", c.numEditSpeed, 0.01f, 1000.0f);
    r.Field("pointBySpeed", c.pointBySpeed, 0.0f, 1000.0f);
    r.Field("timeChangeSpeed", c.timeChangeSpeed, 0.05f, 3600.0f);
    r.Field("stepSpeedMove", c.stepSpeedMove, 0.0f, 10.0f);
    r.Field("destanShowMore", c.destanShowMore, 0.0f, 1000.0f);
    r.NodeRef("effectAvatar", c.effectAvatar);
    r.NodeRef("containEffectAvatar", c.containEffectAvatar);
    r.Field("distanEffect", c.distanEffect, 0.0f, 100.0f);
    r.Field("speedEffect", c.speedEffect, 0.0f, 100.0f);
  });
  registry.Register<ChangeMeshHoverboard>("ChangeMeshHoverboard", ReadBoardLooks);
  registry.Register<AddChangeMesh>(
      "AddChangeMesh", [](AddChangeMesh& c, PrefabReader& r) { r.Field("objectCheck", c.nameObjectCheck); });
}

// Goes through RegisterWorldComponents, so a component added there is known to the catalogue check
// as well.
void RegisterCatalogueComponents(ComponentRegistry& registry) {
  RegisterEngineComponents(registry);
  RegisterWorldComponents(registry);
  GameLayers::Register(registry);
}

}  // namespace dashra
