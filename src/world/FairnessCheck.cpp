#include "world/FairnessCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>

#include "core/Modules.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

constexpr float eps = 0.02f;
constexpr float groundSupport = 0.3f;  // a neverFall box starting this low is something to run up onto

struct Box {
  float x0, x1, y0, y1, z0, z1;
  bool support;  // a neverFall box standing on the ground: its top can be run on
};

// Whether a node and its ancestors up to (not including) stop are active.
bool ActiveUpTo(const Node* node, const Node* stop) {
  for (const Node* n = node; n && n != stop; n = n->Parent())
    if (!n->ActiveSelf()) return false;
  return true;
}

void CollectParts(const Node& obstacle, const Node& segment, float zShift, std::function<float(float)> meet,
                  std::vector<Box>& out) {
  std::vector<BarrierInformation*> parts;
  obstacle.GetComponentsInChildren(parts, true);
  Vector3 origin = segment.Position();
  for (BarrierInformation* part : parts) {
    Node& node = part->GetNode();
    if (!ActiveUpTo(&node, obstacle.Parent())) continue;
    if (part->typeBarrier == TypeBarrier::slowSpeed) continue;
    auto* collider = node.GetComponent<BoxCollider>();
    if (!collider || collider->isTrigger || !collider->Enabled()) continue;
    Vector3 scale = node.LossyScale();
    Vector3 centre = node.Position() - origin + Vector3::Scale(collider->center, scale);
    Vector3 half = Vector3::Scale(collider->size, scale) * 0.5f;
    Box box{centre.x - std::fabs(half.x),
            centre.x + std::fabs(half.x),
            centre.y - std::fabs(half.y),
            centre.y + std::fabs(half.y),
            centre.z - std::fabs(half.z) + zShift,
            centre.z + std::fabs(half.z) + zShift,
            false};
    box.support = part->typeBarrier == TypeBarrier::neverFall && box.y0 <= groundSupport;
    if (meet) {
      box.z0 = meet(box.z0);
      box.z1 = meet(box.z1);
    }
    out.push_back(box);
  }
}

const char* LaneName(int lane) {
  return lane < 0 ? "left" : lane > 0 ? "right" : "middle";
}

std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

}  // namespace

std::vector<std::string> FairnessCheck::Check(TerrainInformation& segment) const {
  std::vector<std::string> problems;
  const Node& root = segment.GetNode();
  float length = segment.lengthTerrain;
  float start = -0.5f * length;
  int cells = std::max(1, static_cast<int>(std::ceil(length / cell)));
  float v = topSpeed_;
  auto steps = [&](float seconds) { return std::max(1, static_cast<int>(std::ceil(seconds * v / cell))); };
  int nLane = steps(reach_.laneChangeSeconds + reach_.reactionSeconds);
  int nJump = steps(reach_.jumpSeconds);
  int nRoll = steps(reach_.rollSeconds);
  int nLead = steps(reach_.reactionSeconds);

  for (int layout = 0; layout < 2; ++layout) {
    bool substitutes = layout == 1;
    bool anySubstitute = false;
    std::vector<Box> boxes;
    for (Node* display : segment.listDisplays) {
      if (!display) continue;
      auto* barrier = display->GetComponent<BarrierController>();
      if (!barrier) continue;  // pickups never block
      const Node* shown = display;
      if (substitutes && barrier->percentShow < 100) {
        anySubstitute = true;
        shown = barrier->objectOther;
        if (shown && !shown->GetComponent<BarrierController>()) shown = nullptr;
        if (!shown) continue;
        barrier = shown->GetComponent<BarrierController>();
      }
      if (!substitutes && barrier->percentShow == 0) continue;
      std::function<float(float)> meet;
      if (barrier->speedMove < 0) {
        // Driving towards the hero from rangeRunObj ahead: met where the two closing speeds say.
        float u = -barrier->speedMove * gameSpeed_ / Time::fixedDeltaTime;
        float nearEnd = shown->Position().z - root.Position().z - 0.5f * barrier->lengthBarrier;
        float range = Modules::rangeRunObj;
        meet = [=](float z) { return nearEnd - range + (z - nearEnd + range) * v / (v + u); };
        if (meet(nearEnd) < start - eps)
          problems.push_back(
              segment.codeTerrain + ": oncoming obstacle '" + shown->name +
              "' reaches the hero before the segment begins at the highest speed (met at z = " +
              Number(meet(nearEnd)) + ")");
      }
      CollectParts(*shown, root, 0, meet, boxes);
    }
    if (substitutes && !anySubstitute) break;

    // Per lane and cell: the height of what can be stood on, and the boxes in the way.
    struct Cell {
      float support = 0;
      std::vector<std::pair<float, float>> blocks;  // [bottom, top]
    };
    std::vector<std::vector<Cell>> grid(3, std::vector<Cell>(cells));
    for (int lane = -1; lane <= 1; ++lane) {
      float x0 = lane * laneWidth - reach_.heroHalfWidth, x1 = lane * laneWidth + reach_.heroHalfWidth;
      for (const Box& b : boxes) {
        if (b.x1 <= x0 + eps || b.x0 >= x1 - eps) continue;
        int first = std::max(0, static_cast<int>(std::floor((b.z0 - start) / cell)));
        int last = std::min(cells - 1, static_cast<int>(std::ceil((b.z1 - start) / cell)) - 1);
        for (int i = first; i <= last; ++i) {
          Cell& c = grid[lane + 1][i];
          if (b.support)
            c.support = std::max(c.support, b.y1);
          else
            c.blocks.push_back({b.y0, b.y1});
        }
      }
    }
    // Whether the hero's body from feet height h, of height H, fits the cell; the new feet height.
    auto fits = [&](int lane, int i, float h, float H, float& landed) {
      if (i >= cells) {
        landed = 0;
        return true;
      }
      const Cell& c = grid[lane + 1][i];
      if (c.support > h + reach_.stepHeight + eps) return false;
      // Up a step, or down off a top at once.
      float feet = c.support;
      for (auto [bottom, top] : c.blocks)
        if (bottom < feet + H - eps && top > feet + eps) return false;
      landed = feet;
      return true;
    };
    auto groundAt = [&](int lane, int i) { return i >= cells ? 0.0f : grid[lane + 1][i].support; };

    for (int entry = -1; entry <= 1; ++entry) {
      // Reached states: (lane, cell), the feet on what the cell offers.
      std::vector<std::vector<bool>> seen(3, std::vector<bool>(cells + 1, false));
      std::deque<std::pair<int, int>> open;
      float h0;
      int furthest = 0;
      if (fits(entry, 0, 0, reach_.heroHeight, h0)) {
        seen[entry + 1][0] = true;
        open.push_back({entry, 0});
      }
      bool through = false;
      auto reach = [&](int lane, int i) {
        i = std::min(i, cells);
        if (seen[lane + 1][i]) return;
        seen[lane + 1][i] = true;
        open.push_back({lane, i});
      };
      while (!open.empty() && !through) {
        auto [lane, i] = open.front();
        open.pop_front();
        furthest = std::max(furthest, i);
        if (i >= cells) {
          through = true;
          break;
        }
        float h = groundAt(lane, i);
        float landed;
        // Run one cell.
        if (fits(lane, i + 1, h, reach_.heroHeight, landed)) reach(lane, i + 1);
        // Roll: low for nRoll cells after a short lead.
        {
          bool ok = true;
          float feet = h;
          for (int k = 1; k <= nLead + nRoll && ok; ++k) {
            float H = k <= nLead ? reach_.heroHeight : reach_.heroHeight * 0.5f;
            ok = fits(lane, i + k, feet, H, landed);
            feet = landed;
          }
          if (ok) reach(lane, i + nLead + nRoll);
        }
        // Jump: rises quickly, hangs, falls; lands early on anything high enough.
        {
          bool ok = true;
          int landAt = i + nJump;
          for (int k = 1; k <= nJump && ok; ++k) {
            float u = static_cast<float>(k) / nJump;
            float rise = u < 0.375f   ? u / 0.375f
                         : u < 0.625f ? 1.0f
                                      : 1.0f - std::pow((u - 0.625f) / 0.375f, 2.0f);
            float y = h + reach_.jumpHeight * rise;
            int at = i + k;
            if (at >= cells) break;
            const Cell& c = grid[lane + 1][at];
            bool falling = u >= 0.625f;
            if (c.support > y + reach_.stepHeight + eps) {
              ok = false;
              break;
            }
            if (falling && c.support >= y - eps) {
              // Lands on a top on the way down.
              ok = fits(lane, at, c.support, reach_.heroHeight, landed);
              landAt = at;
              break;
            }
            for (auto [bottom, top] : c.blocks)
              if (bottom < std::max(y, c.support) + reach_.heroHeight - eps &&
                  top > std::max(y, c.support) + eps)
                ok = false;
          }
          if (ok) reach(lane, landAt);
        }
        // Lane change: both lanes clear while the hero crosses.
        for (int side : {-1, 1}) {
          int other = lane + side;
          if (other < -1 || other > 1) continue;
          bool ok = true;
          float feetA = h, feetB = h;
          for (int k = 1; k <= nLane && ok; ++k) {
            ok = fits(lane, i + k, feetA, reach_.heroHeight, landed);
            feetA = landed;
            if (ok) ok = fits(other, i + k, feetB, reach_.heroHeight, landed);
            feetB = landed;
          }
          if (ok) reach(other, i + nLane);
        }
      }
      if (!through) {
        problems.push_back(segment.codeTerrain + ": no way through for a hero entering in the " +
                           LaneName(entry) + " lane at the highest speed (" + Number(v) + " units/s" +
                           (substitutes ? ", substitutes shown" : "") +
                           "): the furthest reach is z = " + Number(start + furthest * cell));
      }
    }
  }
  return problems;
}

}  // namespace dashra
