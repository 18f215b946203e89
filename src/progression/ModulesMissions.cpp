// The hub's side of the day's mission and challenge: the records in use parsed into the hub, the
// in-run panels that show the progress, and the collection steps the hero runs on a token or a
// letter. The boxes that fetch, offer and take the records are screens/MissionsController and
// screens/ChallengeController.

#include <functional>

#include "core/Modules.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/Achievements.hpp"
#include "progression/DailyRecords.hpp"

namespace dashra {

namespace {

// Letters of the in-run row: collected ones in the standard yellow, the others in dark blue.
constexpr Color kLetterCollected{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kLetterAwaited{0, 40 / 255.0f, 70 / 255.0f, 1};

// Field i of a record as a stored integer; 0 when the record is shorter.
int NumberField(const std::vector<std::string>& fields, size_t i) {
  return i < fields.size() ? Modules::IntParseFast(fields[i]) : 0;
}

const std::string& TextField(const std::vector<std::string>& fields, size_t i) {
  static const std::string none;
  return i < fields.size() ? fields[i] : none;
}

void Show(Node* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

// A record of the day completed: kept as the last finished one, no longer in use (both stored),
// its panel hidden, its reward paid and the games service's achievement advanced.
struct Completion {
  bool& fresh;
  std::string &use, &old;
  void (*saveOld)();
  void (*save)();
  Node* panel;
  void (*advanceAchievement)();
};
void Complete(const Completion& c, int indexBonus, int valueBonus) {
  c.fresh = false;
  c.old = c.use;
  c.saveOld();
  c.use = "";
  c.save();
  Show(c.panel, false);
  Modules::BonusMissionsChallenge(indexBonus, "", valueBonus, Vector3::Zero());
  c.advanceAchievement();
}

}  // namespace

// ------------------------------------------------------------------ missions

void Modules::setValueMissions() {
  const std::vector<std::string> f = DailyRecords::Fields(dataMissionsUse);
  indexItemMissions = NumberField(f, 2);
  totalItemMissions = NumberField(f, 3);
  indexBonusMissions = NumberField(f, 4);
  totalBonusMissions = NumberField(f, 5);
}

void Modules::ResetMissions() {
  setValueMissions();
  runItemMissions = 0;
}

void Modules::UpdateValueMissions() {
  SaveDataMissionValueCurrent();
  if (!panelMissions) return;
  if (Node* icon = panelMissions->Find("IconMissions"))
    if (Image* image = icon->GetComponent<Image>();
        image && indexItemMissions >= 0 && indexItemMissions < static_cast<int>(listMissions.size()))
      image->sprite = listMissions[indexItemMissions].icon;
  // The progress label is the "TextMissions" inside the holder of the same name.
  Node* holder = panelMissions->Find("TextMissions");
  if (Node* label = holder ? holder->FindChild("TextMissions") : nullptr)
    if (Text* text = label->GetComponent<Text>())
      text->text = std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions);
}

void Modules::CollectMissions() {
  runItemMissions += 1;
  // Equality, not "at least": a required count of 0, or a count already past it, never completes.
  if (runItemMissions == totalItemMissions) {
    Complete({newMissions, dataMissionsUse, dataMissionsOld, &SaveDataMissionsOld, &SaveDataMissions,
              panelMissions, &Achievements::MissionCompleted},
             indexBonusMissions, totalBonusMissions);
  } else if (!dataMissionsUse.empty()) {
    UpdateValueMissions();
    Show(panelMissions, true);
  }
}

// ------------------------------------------------------------------ challenges

void Modules::setValueChallenge() {
  if (dataChallengeUse.empty()) return;
  const std::vector<std::string> f = DailyRecords::Fields(dataChallengeUse);
  listTextRequire = DailyRecords::Letters(TextField(f, 2));
  indexBonusChallenge = NumberField(f, 3);
  auto [a, b] = DailyRecords::RewardRange(TextField(f, 4));
  totalBonusChallenge = Random::Range(a, b);  // a itself when b is not above a
}

void Modules::ResetChallenge() {
  listTextColect.clear();
  setValueChallenge();
}

void Modules::UpdateValueChallenge() {
  SaveDataTextCollectChallenge();
  Node* content = panelChallenge ? panelChallenge->Find("Content") : nullptr;
  Node* first = content ? content->FindChild("Text") : nullptr;
  if (!first) return;
  // The copies of an earlier row go at the end of the frame, before it is drawn.
  for (auto& child : content->Children())
    if (child->name != "Text" && !child->IsDestroyed()) Destroy(child.get());

  // The row is centred in "Content"; a long word narrows the step so that it still fits.
  RectTransform* firstRect = first->GetComponent<RectTransform>();
  RectTransform* contentRect = content->GetComponent<RectTransform>();
  const size_t count = listTextRequire.size();
  float step = firstRect ? firstRect->sizeDelta.x : 0;
  if (contentRect && count > 0) step = std::min(step, contentRect->Size().x / static_cast<float>(count));
  const float left =
      contentRect && firstRect ? (contentRect->Size().x - step * static_cast<float>(count)) / 2 : 0;
  for (size_t i = 0; i < count; ++i) {
    Node* label = i == 0 ? first : content->GetScene().Instantiate(*first, content);
    if (i > 0) label->name = "Text" + std::to_string(i);
    if (RectTransform* rect = label->GetComponent<RectTransform>())
      rect->anchoredPosition.x = left + step * static_cast<float>(i);
    if (Text* text = label->GetComponent<Text>()) {
      text->text = listTextRequire[i];
      text->color = i < listTextColect.size() ? kLetterCollected : kLetterAwaited;
    }
  }
}

void Modules::CollectChallenge(const std::string& valueText, int indexText) {
  // A letter placed before the one collected since counts for nothing, and says nothing.
  if (indexText != static_cast<int>(listTextColect.size())) return;
  listTextColect.push_back(valueText);
  if (listTextColect.size() == listTextRequire.size()) {
    Complete({newChallenge, dataChallengeUse, dataChallengeOld, &SaveDataChallengeOld, &SaveDataChallenge,
              panelChallenge, &Achievements::ChallengeCompleted},
             indexBonusChallenge, totalBonusChallenge);
  } else if (!dataChallengeUse.empty()) {
    UpdateValueChallenge();
    Show(panelChallenge, true);
  }
}

}  // namespace dashra
