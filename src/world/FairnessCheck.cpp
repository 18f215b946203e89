#include "world/FairnessCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>

#include "core/Modules.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/ItemInformation.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

constexpr float eps = 0.02f;
constexpr float groundSupport = 0.3f;  // a neverFall box starting this low is something to run up onto
constexpr size_t maxOutcomes = 64;     // ways one display may turn out (substitutes of substitutes)

struct Box {
  float x0, x1, y0, y1, z0, z1;
  bool support;  // a neverFall box standing on the ground: its top can be run on
};
using Boxes = std::vector<Box>;

// One way a display turns out on a reuse: the obstacles then standing, and what gave way.
struct Outcome {
  std::vector<const Node*> shown;
  std::string story;  // "'Train2' gives way to 'Bush2'"; empty when everything shows as placed
};

// A display that turns out in more than one way, with the boxes of each way.
struct Choice {
  std::vector<Outcome> outcomes;
  std::vector<Boxes> boxes;  // per outcome
  Boxes all;                 // every outcome's boxes together
  bool offersTop = false;    // some outcome has a box to run on
};

// Whether a node and its ancestors up to (not including) stop are active.
bool ActiveUpTo(const Node* node, const Node* stop) {
  for (const Node* n = node; n && n != stop; n = n->Parent())
    if (!n->ActiveSelf()) return false;
  return true;
}

const char* LaneName(int lane) {
  return lane < 0 ? "left" : lane > 0 ? "right" : "middle";
}

std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

std::string Quoted(const Node* node) {
  return "'" + node->name + "'";
}

// The ways a display (or a substitute being restarted) turns out, following the restart rules: an
// obstacle or pickup shows itself with its chance, otherwise its substitute is restarted in turn; a
// substitute that is neither is a group whose children are restarted as pickups.
class OutcomeTree {
 public:
  OutcomeTree(const std::string& code, std::vector<std::string>& problems)
      : code_(code), problems_(problems) {}

  std::vector<Outcome> Of(const Node* node) {
    if (!node) return {Outcome{}};
    if (std::find(path_.begin(), path_.end(), node) != path_.end()) {
      problems_.push_back(code_ + ": the substitutes of " + Quoted(path_.front()) + " come back to " +
                          Quoted(node) + " (a restart may follow them without end)");
      return {Outcome{}};
    }
    path_.push_back(node);
    std::vector<Outcome> result;
    auto* barrier = node->GetComponent<BarrierController>();
    auto* item = node->GetComponent<ItemInformation>();
    if (barrier || item) {
      int percent = barrier ? barrier->percentShow : item->percentShow;
      const Node* other = barrier ? barrier->objectOther : item->objectOther;
      if (percent > 0) result.push_back(barrier ? Outcome{{node}, ""} : Outcome{});
      if (percent < 100)
        for (Outcome o : Of(other)) {
          std::string gives = Quoted(node) + " gives way to " + (other ? Quoted(other) : "nothing");
          o.story = o.story.empty() ? gives : gives + ", " + o.story;
          result.push_back(std::move(o));
        }
    } else {
      result.push_back(Outcome{});
      for (const auto& child : node->Children()) {
        std::vector<Outcome> product;
        for (const Outcome& a : result)
          for (const Outcome& b : Of(child.get())) {
            Outcome both = a;
            both.shown.insert(both.shown.end(), b.shown.begin(), b.shown.end());
            both.story = a.story.empty() ? b.story : b.story.empty() ? a.story : a.story + ", " + b.story;
            product.push_back(std::move(both));
          }
        result = Distinct(std::move(product));
      }
    }
    result = Distinct(std::move(result));
    path_.pop_back();
    return result;
  }

 private:
  // Outcomes that stand the same obstacles are one for the search; the first story is kept.
  std::vector<Outcome> Distinct(std::vector<Outcome> outcomes) {
    std::vector<Outcome> kept;
    for (Outcome& o : outcomes) {
      std::sort(o.shown.begin(), o.shown.end());
      o.shown.erase(std::unique(o.shown.begin(), o.shown.end()), o.shown.end());
      if (std::none_of(kept.begin(), kept.end(), [&](const Outcome& k) { return k.shown == o.shown; }))
        kept.push_back(std::move(o));
    }
    if (kept.size() > maxOutcomes) {
      problems_.push_back(code_ + ": " + Quoted(path_.front()) + " may turn out in more than " +
                          std::to_string(maxOutcomes) + " ways through its substitutes");
      kept.resize(maxOutcomes);
    }
    return kept;
  }

  const std::string& code_;
  std::vector<std::string>& problems_;
  std::vector<const Node*> path_;
};

// The search of one segment from one entry lane.
class WaySearch {
 public:
  WaySearch(const HeroReach& reach, float speed, float length)
      : reach_(reach),
        cells_(std::max(1, static_cast<int>(std::ceil(length / FairnessCheck::cell)))),
        start_(-0.5f * length) {
    auto steps = [&](float seconds) {
      return std::max(1, static_cast<int>(std::ceil(seconds * speed / FairnessCheck::cell)));
    };
    nLane_ = steps(reach.laneChangeSeconds + reach.reactionSeconds);
    nJump_ = steps(reach.JumpSeconds());
    nRoll_ = steps(reach.rollSeconds);
    nLead_ = steps(reach.reactionSeconds);
    secondsPerCell_ = FairnessCheck::cell / speed;
    fallSeconds_ = reach.JumpFallSeconds();
  }

  // Whether the hero entering in `entry` gets through these boxes; `furthest` is the furthest cell
  // reached.
  bool Through(const std::vector<const Boxes*>& layers, int entry, int& furthest) {
    Build(layers);
    std::vector<std::vector<bool>> seen(3, std::vector<bool>(cells_ + 1, false));
    std::deque<std::pair<int, int>> open;
    furthest = 0;
    float landed;
    if (Fits(entry, 0, 0, reach_.heroHeight, landed)) {
      seen[entry + 1][0] = true;
      open.push_back({entry, 0});
    }
    auto reach = [&](int lane, int i) {
      i = std::min(i, cells_);
      if (seen[lane + 1][i]) return;
      seen[lane + 1][i] = true;
      open.push_back({lane, i});
    };
    while (!open.empty()) {
      auto [lane, i] = open.front();
      open.pop_front();
      furthest = std::max(furthest, i);
      if (i >= cells_) return true;
      float h = GroundAt(lane, i);
      // Run one cell.
      if (Fits(lane, i + 1, h, reach_.heroHeight, landed)) reach(lane, i + 1);
      // Roll: low for nRoll cells after a short lead.
      {
        bool ok = true;
        float feet = h;
        for (int k = 1; k <= nLead_ + nRoll_ && ok; ++k) {
          ok = Fits(lane, i + k, feet, k <= nLead_ ? reach_.heroHeight : reach_.rollHeight, landed);
          feet = landed;
        }
        if (ok) reach(lane, i + nLead_ + nRoll_);
      }
      // Jump, as the hero flies it; lands early on anything high enough on the way down.
      {
        bool ok = true;
        int landAt = i + nJump_;
        for (int k = 1; k <= nJump_ && ok; ++k) {
          float seconds = k * secondsPerCell_;
          float y = h + reach_.JumpFeetAt(seconds);
          int at = i + k;
          if (at >= cells_) break;
          const Cell& c = grid_[lane + 1][at];
          if (c.support > y + reach_.stepHeight + eps) {
            ok = false;
            break;
          }
          if (seconds >= fallSeconds_ && c.support >= y - eps) {
            ok = Fits(lane, at, c.support, reach_.heroHeight, landed);
            landAt = at;
            break;
          }
          float body = std::max(y, c.support);
          for (auto [bottom, top] : c.blocks)
            if (bottom < body + reach_.heroHeight - eps && top > body + eps) ok = false;
        }
        if (ok) reach(lane, landAt);
      }
      // Lane change: both lanes clear while the hero crosses.
      for (int side : {-1, 1}) {
        int other = lane + side;
        if (other < -1 || other > 1) continue;
        bool ok = true;
        float feetA = h, feetB = h;
        for (int k = 1; k <= nLane_ && ok; ++k) {
          ok = Fits(lane, i + k, feetA, reach_.heroHeight, landed);
          feetA = landed;
          if (ok) ok = Fits(other, i + k, feetB, reach_.heroHeight, landed);
          feetB = landed;
        }
        if (ok) reach(other, i + nLane_);
      }
    }
    return false;
  }

  float ZOf(int cellIndex) const { return start_ + cellIndex * FairnessCheck::cell; }
  float JumpLength() const { return nJump_ * FairnessCheck::cell; }

 private:
  // Per lane and cell: the height of what can be stood on, and the boxes in the way.
  struct Cell {
    float support = 0;
    std::vector<std::pair<float, float>> blocks;  // [bottom, top]
  };

  // Cell indices of a position along the track, rounded down or up, kept within [0, cells]
  // (positions far off the segment, even non-finite ones, included).
  int CellIndex(float z, bool up) const {
    float at = (z - start_) / FairnessCheck::cell;
    float f = up ? std::ceil(at) : std::floor(at);
    if (!(f >= 0)) return 0;
    return f >= static_cast<float>(cells_) ? cells_ : static_cast<int>(f);
  }

  void Build(const std::vector<const Boxes*>& layers) {
    grid_.assign(3, std::vector<Cell>(cells_));
    for (int lane = -1; lane <= 1; ++lane) {
      float x0 = lane * FairnessCheck::laneWidth - reach_.heroHalfWidth;
      float x1 = lane * FairnessCheck::laneWidth + reach_.heroHalfWidth;
      for (const Boxes* boxes : layers)
        for (const Box& b : *boxes) {
          if (b.x1 <= x0 + eps || b.x0 >= x1 - eps) continue;
          int end = CellIndex(b.z1, true);
          for (int i = CellIndex(b.z0, false); i < end; ++i) {
            Cell& c = grid_[lane + 1][i];
            if (b.support)
              c.support = std::max(c.support, b.y1);
            else
              c.blocks.push_back({b.y0, b.y1});
          }
        }
    }
  }

  // Whether the hero's body from feet height h, of height H, fits the cell; the new feet height.
  bool Fits(int lane, int i, float h, float H, float& landed) const {
    if (i >= cells_) {
      landed = 0;
      return true;
    }
    const Cell& c = grid_[lane + 1][i];
    if (c.support > h + reach_.stepHeight + eps) return false;
    // Up a step, or down off a top at once.
    float feet = c.support;
    for (auto [bottom, top] : c.blocks)
      if (bottom < feet + H - eps && top > feet + eps) return false;
    landed = feet;
    return true;
  }
  float GroundAt(int lane, int i) const { return i >= cells_ ? 0.0f : grid_[lane + 1][i].support; }

  const HeroReach& reach_;
  int cells_;
  float start_;
  int nLane_, nJump_, nRoll_, nLead_;
  float secondsPerCell_, fallSeconds_;
  std::vector<std::vector<Cell>> grid_;
};

// Every combination of the choices, searched as the header describes.
class CombinationSearch {
 public:
  CombinationSearch(WaySearch& way, const Boxes& fixed, const std::vector<Choice>& choices, int entry)
      : way_(way), fixed_(fixed), choices_(choices), entry_(entry), chosen_(choices.size(), -1) {}

  // False with the failing combination's story and furthest reach; `exhausted` when the budget ran out.
  bool Holds() {
    if (++searches_ > FairnessCheck::maxSearches) {
      exhausted = true;
      return true;
    }
    // A choice with a top to run on cannot be stood in for by its union: fix it first.
    for (size_t c = 0; c < choices_.size(); ++c)
      if (chosen_[c] < 0 && choices_[c].offersTop) return Branch(c);
    std::vector<const Boxes*> layers{&fixed_};
    for (size_t c = 0; c < choices_.size(); ++c)
      layers.push_back(chosen_[c] < 0 ? &choices_[c].all : &choices_[c].boxes[chosen_[c]]);
    int reached = 0;
    if (way_.Through(layers, entry_, reached)) return true;
    // The choice nearest to where the way ends is the likeliest culprit.
    float stuck = way_.ZOf(reached);
    size_t pick = choices_.size();
    float best = std::numeric_limits<float>::infinity();
    for (size_t c = 0; c < choices_.size(); ++c) {
      if (chosen_[c] >= 0) continue;
      for (const Box& b : choices_[c].all) {
        float distance = b.z1 < stuck ? stuck - b.z1 : std::max(0.0f, b.z0 - stuck - way_.JumpLength());
        if (distance < best) best = distance, pick = c;
      }
      if (pick == choices_.size()) pick = c;
    }
    if (pick == choices_.size()) {
      furthest = stuck;
      for (size_t c = 0; c < choices_.size(); ++c) {
        const std::string& s = choices_[c].outcomes[chosen_[c]].story;
        if (!s.empty()) story += (story.empty() ? "" : "; ") + s;
      }
      return false;
    }
    return Branch(pick);
  }

  bool exhausted = false;
  std::string story;
  float furthest = 0;

 private:
  bool Branch(size_t c) {
    for (size_t o = 0; o < choices_[c].outcomes.size(); ++o) {
      chosen_[c] = static_cast<int>(o);
      if (!Holds()) return false;
      if (exhausted) break;
    }
    chosen_[c] = -1;
    return true;
  }

  WaySearch& way_;
  const Boxes& fixed_;
  const std::vector<Choice>& choices_;
  int entry_;
  std::vector<int> chosen_;
  int searches_ = 0;
};

}  // namespace

std::vector<std::string> FairnessCheck::Check(TerrainInformation& segment) const {
  std::vector<std::string> problems;
  const Node& root = segment.GetNode();
  const float start = -0.5f * segment.lengthTerrain;
  const float v = topSpeed_;

  // The boxes an obstacle puts in the way, where the hero meets them.
  std::vector<const Node*> warned;
  auto boxesOf = [&](const Node* obstacle, Boxes& out) {
    std::function<float(float)> meet;
    auto* barrier = obstacle->GetComponent<BarrierController>();
    if (barrier && barrier->speedMove < 0) {
      // Driving towards the hero from rangeRunObj ahead: met where the two closing speeds say.
      float u = -barrier->speedMove * gameSpeed_ / Time::fixedDeltaTime;
      float nearEnd = obstacle->Position().z - root.Position().z - 0.5f * barrier->lengthBarrier;
      float range = Modules::rangeRunObj;
      meet = [=](float z) { return nearEnd - range + (z - nearEnd + range) * v / (v + u); };
      if (meet(nearEnd) < start - eps && std::find(warned.begin(), warned.end(), obstacle) == warned.end()) {
        warned.push_back(obstacle);
        problems.push_back(segment.codeTerrain + ": oncoming obstacle " + Quoted(obstacle) +
                           " reaches the hero before the segment begins at the highest speed (met at z = " +
                           Number(meet(nearEnd)) + ")");
      }
    }
    std::vector<BarrierInformation*> parts;
    obstacle->GetComponentsInChildren(parts, true);
    Vector3 origin = root.Position();
    for (BarrierInformation* part : parts) {
      Node& node = part->GetNode();
      if (!ActiveUpTo(&node, obstacle->Parent())) continue;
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
              centre.z - std::fabs(half.z),
              centre.z + std::fabs(half.z),
              false};
      box.support = part->typeBarrier == TypeBarrier::neverFall && box.y0 <= groundSupport;
      if (meet) {
        box.z0 = meet(box.z0);
        box.z1 = meet(box.z1);
      }
      out.push_back(box);
    }
  };

  Boxes fixed;
  std::vector<Choice> choices;
  OutcomeTree tree(segment.codeTerrain, problems);
  for (Node* display : segment.listDisplays) {
    if (!display) continue;
    std::vector<Outcome> outcomes = tree.Of(display);
    if (outcomes.size() == 1) {
      for (const Node* shown : outcomes.front().shown) boxesOf(shown, fixed);
      continue;
    }
    Choice choice;
    for (const Outcome& o : outcomes) {
      Boxes boxes;
      for (const Node* shown : o.shown) boxesOf(shown, boxes);
      choice.offersTop =
          choice.offersTop || std::any_of(boxes.begin(), boxes.end(), [](const Box& b) { return b.support; });
      choice.all.insert(choice.all.end(), boxes.begin(), boxes.end());
      choice.boxes.push_back(std::move(boxes));
    }
    choice.outcomes = std::move(outcomes);
    choices.push_back(std::move(choice));
  }

  WaySearch way(reach_, v, segment.lengthTerrain);
  for (int entry = -1; entry <= 1; ++entry) {
    CombinationSearch search(way, fixed, choices, entry);
    if (search.Holds() && !search.exhausted) continue;
    if (search.exhausted) {
      problems.push_back(segment.codeTerrain + ": from the " + LaneName(entry) +
                         " lane, the obstacles that may give way interfere in more combinations than " +
                         std::to_string(maxSearches) +
                         " searches can judge; fewer of them, or further apart");
      continue;
    }
    problems.push_back(segment.codeTerrain + ": no way through for a hero entering in the " +
                       LaneName(entry) + " lane at the highest speed (" + Number(v) + " units/s" +
                       (search.story.empty() ? "" : "; " + search.story) +
                       "): the furthest reach is z = " + Number(search.furthest));
  }
  return problems;
}

}  // namespace dashra
