/*
 * Collects intervals along z, one list per lane for the solid ground and one for the drawn road,
 * then sweeps each list for holes and overhangs. Two recursive walks fill the lists from the
 * segment's node tree, measuring relative to the segment's position and skipping inactive nodes
 * with everything below them. Findings gather in a local list first, so the caller's prefix and
 * the segment's length are added in one place.
 */
#include "world/FloorCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/GameLayers.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Node.hpp"
#include "world/FairnessCheck.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

constexpr float roadHeight = 0.05f;  // how far a ground top may lie from 0

using Spans = std::vector<std::pair<float, float>>;  // [z0, z1] relative to the segment

std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// Where the spans leave [-half, half] uncovered or reach past it, as " from a to b" phrases.
void Judge(Spans spans, float half, const std::string& what, std::vector<std::string>& problems) {
  // Returns early because front() below needs at least one span.
  if (spans.empty()) {
    problems.push_back(what + " is missing: nothing spans the segment");
    return;
  }
  // Sorted by start, the spans can be judged in one pass: covered is the furthest end so far, and
  // a short span inside a longer one cannot pull it back. With half 50 and spans [-50, -10] and
  // [-9, 50], the second starts beyond -10 + 0.5, so a hole from -10 to -9 is noted; a start at
  // -9.6 would pass.
  std::sort(spans.begin(), spans.end());
  float lowest = spans.front().first, highest = spans.front().second;
  float covered = -half;
  std::string holes;
  for (auto [z0, z1] : spans) {
    if (z0 > covered + FloorCheck::tolerance) holes += " z = " + Number(covered) + " to " + Number(z0) + ",";
    covered = std::max(covered, z1);
    highest = std::max(highest, z1);
  }
  if (covered < half - FloorCheck::tolerance)
    holes += " z = " + Number(covered) + " to " + Number(half) + ",";
  if (!holes.empty()) {
    // Drops the comma left after the last hole.
    holes.pop_back();
    problems.push_back(what + " has a hole at" + holes + " (the segment spans z = " + Number(-half) + " to " +
                       Number(half) + ")");
  }
  if (lowest < -half - FloorCheck::tolerance || highest > half + FloorCheck::tolerance)
    problems.push_back(what + " spans z = " + Number(lowest) + " to " + Number(highest) +
                       ", past the segment's ends at " + Number(-half) + " and " + Number(half));
}

void GroundSpans(const Node& node, const Node& segment, Spans (&lanes)[3]) {
  if (!node.ActiveSelf()) return;
  auto* box = node.GetComponent<BoxCollider>();
  if (box && node.layer == kLayerTerrain && box->Enabled() && !box->isTrigger) {
    Vector3 scale = node.LossyScale();
    Vector3 centre = node.Position() - segment.Position() + Vector3::Scale(box->center, scale);
    Vector3 half = Vector3::Scale(box->size, scale) * 0.5f;
    // A negative scale gives negative extents, which would put the top at the bottom face and make
    // the lane test below fail.
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    // The top face is centre plus half height, so a box centred at y = -0.5 and 1 high has its top
    // at 0. A box 15 wide centred on x = 0 has half.x 7.5 and serves all three lanes; one 5 wide
    // serves only the middle, since 5 is not below 2.5.
    if (std::fabs(centre.y + half.y) <= roadHeight)
      for (int lane = -1; lane <= 1; ++lane)
        if (std::fabs(lane * FairnessCheck::laneWidth - centre.x) < half.x)
          lanes[lane + 1].push_back({centre.z - half.z, centre.z + half.z});
  }
  for (const auto& child : node.Children()) GroundSpans(*child, segment, lanes);
}

void DrawnSpans(const Node& node, const Node& segment, const ModelLibrary& models, Spans& spans) {
  if (!node.ActiveSelf()) return;
  if (auto* renderer = node.GetComponent<MeshRenderer>())
    if (const ModelRecipe* recipe = models.Find(renderer->model))
      for (const ModelPart& part : recipe->parts) {
        // The part's box, turned as the part is, placed as the node is.
        float z0 = INFINITY, z1 = -INFINITY;
        Quaternion turn = Quaternion::Euler(part.rotation);
        // Any corner of a turned box may be the outermost along z, so all eight are tried. The
        // bits of corner pick the sides: 5 means +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
          Vector3 offset{(corner & 1 ? 0.5f : -0.5f) * part.size.x, (corner & 2 ? 0.5f : -0.5f) * part.size.y,
                         (corner & 4 ? 0.5f : -0.5f) * part.size.z};
          float z = node.TransformPoint(part.position + turn * offset).z - segment.Position().z;
          z0 = std::min(z0, z);
          z1 = std::max(z1, z);
        }
        spans.push_back({z0, z1});
      }
  for (const auto& child : node.Children()) DrawnSpans(*child, segment, models, spans);
}

}  // namespace

void FloorCheck::Check(const TerrainInformation& segment, const ModelLibrary& models,
                       const std::string& where, std::vector<std::string>& problems) {
  const Node& root = segment.GetNode();
  // The segment's position counts as the middle of its length: a lengthTerrain of 100 is checked
  // from -50 to 50.
  const float half = 0.5f * segment.lengthTerrain;
  std::vector<std::string> found;
  Spans lanes[3];
  GroundSpans(root, root, lanes);
  for (int lane = -1; lane <= 1; ++lane)
    Judge(lanes[lane + 1], half,
          std::string("the ground under the ") +
              (lane < 0   ? "left"
               : lane > 0 ? "right"
                          : "middle") +
              " lane",
          found);
  // With an empty library no recipe could be found, and each segment's road would be reported as
  // missing.
  if (models.Size() > 0) {
    if (const Node* floor = root.FindChild("Floor")) {
      Spans drawn;
      DrawnSpans(*floor, root, models, drawn);
      Judge(drawn, half, "the road drawn under 'Floor'", found);
    } else {
      found.push_back("no 'Floor' node draws the road");
    }
  }
  for (const std::string& f : found)
    problems.push_back(where + ": " + f + " (lengthTerrain " + Number(segment.lengthTerrain) + ")");
}

}  // namespace dashra
