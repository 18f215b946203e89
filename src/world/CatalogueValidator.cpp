/*
 * Judges a loaded catalogue and gathers its problems as lines of text instead of stopping at the
 * first. CheckLoaded maps codes to templates, tests the scenes' code lists against that map, then
 * goes through the templates one by one. A template within its size limits is copied into the
 * current scene, and the copy's obstacles, pickups, floor and fairness are tested before it is
 * destroyed. Check is the way in for a content folder alone: it loads the catalogue and the models
 * itself and puts the loader's problems first.
 */
#include "world/CatalogueValidator.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Modules.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/Catalogue.hpp"
#include "world/CatalogueBounds.hpp"
#include "world/FairnessCheck.hpp"
#include "world/FloorCheck.hpp"
#include "world/ItemInformation.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"
#include "world/WorldComponentTypes.hpp"

namespace dashra {

namespace {

constexpr float sideBound = 10.0f;  // the track's side bounds, x = ±10
constexpr float tolerance = 0.51f;

void CheckModels(const Node& node, const std::string& where, const ModelLibrary& models,
                 std::vector<std::string>& problems) {
  // A renderer with an empty model name is accepted; a name is a problem only when the library
  // does not know it.
  if (auto* renderer = node.GetComponent<MeshRenderer>())
    if (!renderer->model.empty() && !models.Find(renderer->model))
      problems.push_back(where + ": " + node.Path() + ": no model named '" + renderer->model + "'");
  for (auto& child : node.Children()) CheckModels(*child, where, models, problems);
}

bool IsListed(const std::vector<Node*>& list, const Node* node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

// The parts of an obstacle and their span along the running axis, relative to the obstacle.
bool PartSpan(const Node& obstacle, float& z0, float& z1) {
  std::vector<BarrierInformation*> parts;
  obstacle.GetComponentsInChildren(parts, true);
  bool any = false;
  float origin = obstacle.Position().z;
  for (BarrierInformation* part : parts) {
    auto* collider = part->GetNode().GetComponent<BoxCollider>();
    // A part without a box adds nothing to the span; CheckParts reports it.
    if (!collider) continue;
    Vector3 scale = part->GetNode().LossyScale();
    // World units along z, relative to the obstacle: a part 2 ahead of the origin with a centred
    // box of size 1 and scale 3 has centre 2 and half 1.5, so it spans 0.5 to 3.5.
    float centre = part->GetNode().Position().z - origin + collider->center.z * scale.z;
    // The absolute value keeps the half length positive under a negative scale, so the lower end
    // stays the lower one.
    float half = std::fabs(collider->size.z * scale.z) * 0.5f;
    // The first box sets both ends, so the caller's starting values never widen the span. When no
    // box is found they are left as they were and the result is false.
    z0 = any ? std::min(z0, centre - half) : centre - half;
    z1 = any ? std::max(z1, centre + half) : centre + half;
    any = true;
  }
  return any;
}

void CheckParts(const Node& segment, const std::string& code, std::vector<std::string>& problems) {
  std::vector<BarrierInformation*> parts;
  segment.GetComponentsInChildren(parts, true);
  for (BarrierInformation* part : parts) {
    const Node& node = part->GetNode();
    auto* collider = node.GetComponent<BoxCollider>();
    if (!collider) {
      problems.push_back(code + ": obstacle part '" + node.Path() + "' has no BoxCollider");
      // The tests below read the collider, so a part without one ends here.
      continue;
    }
    // The hero judges a touch from the part's position and height scale, so the box is the node.
    if (collider->center != Vector3::Zero() || collider->size != Vector3::One())
      problems.push_back(code + ": obstacle part '" + node.Path() +
                         "' must have a centred collider of size 1 (its scale gives its size)");
    if (part->isWallLeft && part->isWallRight)
      problems.push_back(code + ": obstacle part '" + node.Path() +
                         "' is marked as both a left and a right wall");
  }
}

// The checks of one segment copy whose lists are collected: parts, displays, insteads, floor, fairness.
void CheckSegment(TerrainInformation& info, const ModelLibrary& models, const FairnessCheck& fairness,
                  std::vector<std::string>& problems) {
  Node* copy = info.NodePtr();
  const std::string& code = info.codeTerrain;
  CheckParts(*copy, code, problems);
  // The segment's position is its middle: a length of 60 reaches from -30 to 30.
  float half = 0.5f * info.lengthTerrain;
  for (Node* display : info.listDisplays) {
    auto* barrier = display->GetComponent<BarrierController>();
    auto* item = display->GetComponent<ItemInformation>();
    std::string where = code + ": display '" + display->name + "'";
    if (!barrier && !item) {
      problems.push_back(where + " has neither an obstacle controller nor a pickup description");
      // From here on a display without an obstacle controller is known to have a pickup
      // description, which the next lines rely on.
      continue;
    }
    Node* other = barrier ? barrier->objectOther : item->objectOther;
    // A display may have no substitute, but one it names must be among the insteads collected from
    // the same copy.
    if (other && !IsListed(info.listInsteads, other))
      problems.push_back(where + ": its substitute '" + other->name +
                         "' is not among the segment's insteads");
    // Taken relative to the copy, so the result does not depend on where the copy stands in the
    // scene.
    Vector3 p = display->Position() - copy->Position();
    if (std::fabs(p.x) > sideBound)
      problems.push_back(where + " stands outside the track's side bounds (x = " + std::to_string(p.x) + ")");
    if (barrier) {
      float z0 = 0, z1 = 0;
      if (!PartSpan(*display, z0, z1)) {
        problems.push_back(where + ": the obstacle has no collidable part");
      } else {
        float span = z1 - z0;
        // The sum z0 + z1 is twice the offset of the parts' middle from the origin, hence the
        // doubled tolerance. Parts from -2 to 2 with lengthBarrier 4 fit exactly; parts from 0 to
        // 4 have the right span but a sum of 4, above 1.02, and are reported.
        if (std::fabs(span - barrier->lengthBarrier) > tolerance || std::fabs(z0 + z1) > 2 * tolerance)
          problems.push_back(where + ": lengthBarrier " + std::to_string(barrier->lengthBarrier) +
                             " does not match its parts, which span " + std::to_string(span) +
                             " units around its origin");
        // An obstacle with a negative speedMove is exempt from this test. For the others the
        // parts' ends count: with half 30, an obstacle at 29 whose parts reach 2 ahead ends at 31,
        // past the 30.51 allowed.
        if (barrier->speedMove >= 0 && (p.z + z0 < -half - tolerance || p.z + z1 > half + tolerance))
          problems.push_back(where + " reaches past the segment's ends");
      }
    } else if (p.z < -half - tolerance || p.z > half + tolerance) {
      // A pickup is judged by its position alone, without its extent.
      problems.push_back(where + " lies past the segment's ends");
    }
  }
  for (Node* instead : info.listInsteads) {
    // A group is recognised by a pickup on one of its direct children; deeper nodes are not
    // searched.
    if (!instead->GetComponent<BarrierController>() && !instead->GetComponent<ItemInformation>() &&
        std::none_of(instead->Children().begin(), instead->Children().end(),
                     [](auto& c) { return c->template GetComponent<ItemInformation>() != nullptr; }))
      problems.push_back(code + ": instead '" + instead->name +
                         "' is neither an obstacle, a pickup nor a group of pickups");
  }
  FloorCheck::Check(info, models, code, problems);
  std::vector<std::string> unfair = fairness.Check(info);
  problems.insert(problems.end(), unfair.begin(), unfair.end());
}

}  // namespace

std::vector<std::string> CatalogueValidator::Check(const std::string& contentDir) {
  std::vector<std::string> problems;
  Scene scene;
  ComponentRegistry registry;
  // The component types must be registered before Load, which is handed this registry.
  RegisterCatalogueComponents(registry);
  Catalogue catalogue;
  // The return value is not needed: the problems are already in the list, and the checks below run
  // on whatever was loaded.
  catalogue.Load(scene, registry, nullptr, contentDir, problems);
  ModelLibrary models;
  std::vector<std::string> modelErrors;  // the model files' own problems are not the catalogue's
  models.LoadDirectory(contentDir + "/models", modelErrors);
  std::vector<std::string> more = CheckLoaded(catalogue, contentDir, models);
  problems.insert(problems.end(), more.begin(), more.end());
  return problems;
}

std::vector<std::string> CatalogueValidator::CheckLoaded(const Catalogue& catalogue,
                                                         const std::string& contentDir,
                                                         const ModelLibrary& models) {
  std::vector<std::string> problems;
  const std::string mainFile =
      catalogue.mainFile.empty() ? contentDir + "/catalogue/catalogue.json" : catalogue.mainFile;
  auto fileOf = [&](const Node* t) {
    auto it = catalogue.fileOf.find(t);
    // A template without a recorded file is reported under the main file.
    return it == catalogue.fileOf.end() ? mainFile : it->second;
  };
  Scene* scene = Scene::Current();

  // Templates by code; the first one with a code is the template for it.
  std::map<std::string, const Node*> byCode;
  for (const Node* t : catalogue.templates) {
    // Each template must carry a TerrainInformation, as it is read here without a test.
    auto* info = t->GetComponent<TerrainInformation>();
    const std::string& code = info->codeTerrain;
    std::string where = fileOf(t) + ": " + t->name;
    if (code.empty() || code.find(';') != std::string::npos)
      problems.push_back(where + ": code '" + code + "' must be non-empty and free of ';'");
    if (byCode.count(code))
      problems.push_back(where + ": code '" + code + "' is already used by template '" + byCode[code]->name +
                         "'");
    else
      byCode[code] = t;
  }

  // These values stand in when the catalogue has no track template or the template has no
  // TerrainController.
  int front = 4, back = 4;
  float numEditSpeed = 0.75f;
  if (catalogue.trackTemplate)
    if (auto* track = catalogue.trackTemplate->GetComponent<TerrainController>()) {
      front = track->maxShowTerrainFront;
      back = track->maxShowTerrainBack;
      numEditSpeed = track->numEditSpeed;
      if (!track->listIndexScenesNormal.empty() || !track->listIndexScenesBonus.empty())
        problems.push_back(fileOf(catalogue.trackTemplate) +
                           ": track: the scene classes come from the scenes' kinds; do not set them");
    }

  // The result is not used, so scenes over the limits still get the checks below.
  CatalogueBounds::CheckScenes(catalogue.scenes, mainFile, problems);
  bool anyNormal = false, anyBonus = false;
  for (const CatalogueScene& s : catalogue.scenes) {
    std::string where = mainFile + ": scene '" + s.name + "'";
    anyNormal = anyNormal || !s.bonus;
    anyBonus = anyBonus || s.bonus;
    // A scene needs a spare slot beyond the shown ones, so that the slot taken is never on show
    // (the bonus road shows one more of each).
    size_t needed = static_cast<size_t>((s.bonus ? std::max(front, back) + 1 : front) + 1);
    if (s.codes.size() < needed)
      problems.push_back(where + ": has " + std::to_string(s.codes.size()) + " slots; at least " +
                         std::to_string(needed) + " are needed");
    // The counts are completed before alternatives are judged, since a slot may name an
    // alternative whose own slot comes later in the list.
    std::map<std::string, int> counts;
    for (size_t i = 0; i < s.codes.size(); ++i) {
      ++counts[s.codes[i]];
      if (!byCode.count(s.codes[i]))
        problems.push_back(where + ": slot " + std::to_string(i) + ": unknown code '" + s.codes[i] +
                           "' (no template has it)");
    }
    for (size_t i = 0; i < s.codes.size(); ++i) {
      auto it = byCode.find(s.codes[i]);
      // The loop above has already reported the unknown code.
      if (it == byCode.end()) continue;
      auto* info = it->second->GetComponent<TerrainInformation>();
      for (const std::string& alternative : info->listTerrainRan) {
        // Two different failures: the alternative's code has no template at all, or it has one but
        // this scene does not list it among its slots.
        if (!byCode.count(alternative))
          problems.push_back(where + ": slot " + std::to_string(i) + ": alternative '" + alternative +
                             "' of '" + s.codes[i] + "' has no template");
        else if (!counts.count(alternative))
          problems.push_back(where + ": slot " + std::to_string(i) + ": alternative '" + alternative +
                             "' of '" + s.codes[i] + "' can never appear (the scene owns no instance of it)");
      }
      if (!info->listTerrainRan.empty() && info->percentRan == 0)
        problems.push_back(where + ": slot " + std::to_string(i) + ": '" + s.codes[i] +
                           "' has alternatives but percentRan 0");
    }
  }
  // This also catches a catalogue with no scenes at all.
  if (!anyNormal) problems.push_back(mainFile + ": no normal scene");

  // A bonus-road entrance needs a bonus scene to take the hero to.
  auto checkEntrances = [&](const Node& tree, const std::string& where) {
    // One bonus scene anywhere is enough for entrances in all trees, so the search is skipped.
    if (anyBonus) return;
    for (ItemInformation* item : tree.GetComponentsInChildren<ItemInformation>(true))
      if (item->typeItem == TypeItems::roadBonus)
        problems.push_back(where + ": '" + item->GetNode().Path() +
                           "' is a bonus-road entrance, but no scene of the catalogue is a bonus scene");
  };
  if (const Node* airborne = catalogue.airborneTemplate) {
    std::string where = fileOf(airborne) + ": " + airborne->name;
    // The size check comes first because the entrance search walks the whole tree.
    if (CatalogueBounds::CheckTree(*airborne, where, problems)) checkEntrances(*airborne, where);
  }

  const bool haveModels = models.Size() > 0;  // a catalogue checked without its models folder
  // With the default 0.75 this is three quarters of maxSpeedGame.
  float topSpeed = numEditSpeed * Modules::maxSpeedGame;
  // One instance serves all segments, as the hero's reach and the speeds are the same for each.
  FairnessCheck fairness(catalogue.reach, topSpeed, Modules::maxSpeedGame);

  for (const Node* t : catalogue.templates) {
    auto* source = t->GetComponent<TerrainInformation>();
    const std::string code = source->codeTerrain;
    const std::string file = fileOf(t);
    // Nothing more is judged on a segment too big for a frame: copying and searching it would cost
    // what it would cost the game.
    if (!CatalogueBounds::CheckTree(*t, file + ": " + code, problems)) continue;
    checkEntrances(*t, file + ": " + code);
    std::vector<std::string> found;  // "<code>: ...", named with the file below
    if (haveModels) CheckModels(*t, code, models, found);
    // Without a current scene no copy can be made, and a template gets just the size, entrance and
    // model checks.
    if (scene) {
      // A private copy, so that collecting its lists leaves the template as authored.
      Node* copy = scene->CloneTemplate(*t);
      auto* info = copy->GetComponent<TerrainInformation>();
      // Emptied before GetStart so that entries copied from the template cannot be counted along
      // with the collected ones.
      info->listDisplays.clear();
      info->listInsteads.clear();
      info->listOriginPointDisplays.clear();
      info->listOriginPointInsteads.clear();
      info->GetStart();
      size_t objects = info->listDisplays.size() + info->listInsteads.size();
      // Too many objects end the matter for this segment: the costlier checks are left out, but
      // the copy is still destroyed below.
      if (objects > static_cast<size_t>(CatalogueBounds::maxObjects))
        found.push_back(code + ": " + std::to_string(objects) + " displays and insteads; at most " +
                        std::to_string(CatalogueBounds::maxObjects) + " fit a frame");
      else
        CheckSegment(*info, models, fairness, found);
      // Destroyed at once, so at most one of these copies exists at a time. The problems found are
      // plain strings and outlive it.
      scene->DestroyImmediate(copy);
    }
    for (std::string& f : found) problems.push_back(file + ": " + f);
  }
  return problems;
}

}  // namespace dashra
