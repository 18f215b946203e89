// The hub's own helpers: run reset, step counting, parsing, sounds, child search, worn models,
// renderers, pop-ups, the hoverbike permission and reward grants.

#include "core/Modules.hpp"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.hpp"
#include "core/ItemAddHero.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

// A missing node or a node without a Text is skipped silently, so callers can pass the result of a
// child lookup straight in.
void SetText(Node* node, const std::string& text) {
  if (!node) return;
  if (Text* t = node->GetComponent<Text>()) t->text = text;
}

void HideNode(Node* node) {
  if (node) node->SetActive(false);
}

}  // namespace

// Expands the shared field list into plain assignments, so scene pointers are only set to null and
// no node is destroyed. The hooks are declared outside that list and need their own reset.
void Modules::ResetToDefaults() {
#define DASHRA_RESET_FIELD(type, name, value) name = value;
  DASHRA_MODULES_FIELDS(DASHRA_RESET_FIELD)
#undef DASHRA_RESET_FIELD
  hooks = {};
}

// Prepares the hub for the next run. Its own assignments leave the saved balances and upgrade
// levels alone, and each panel, container and hook is tested first, so it also works with a scene
// only partly built.
void Modules::ResetGame() {
  statusGame = StatusGame::menu;
  startBonusRoad = false;
  speedGame = 0.78f;
  speedAddMoreUse = 1.0f;
  coinPlayer = 0;
  scorePlayer = 0;
  xPointPlayer = 1;
  numberXpoint = 1;

  useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus = false;
  allowUseHoverbike = true;
  distanceEnemy = 1;
  timeSaveMe = 0;
  totalMysteryBox = 0;
  pitchCoin = 0.95f;
  // Zero means no coin sound yet: the first coin of the run then starts at minPitchCoin, whatever
  // pitchCoin was set to above.
  oldTime = 0;
  showScorePlay = false;
  runGameOverEffect = false;
  getPointFirst = false;

  HideNode(panelCrackGlass);
  if (hooks.restartRivalLoader) hooks.restartRivalLoader();

  for (Node* panel : {panelHighScoreNow, panelViewEnemy, panelBonus, panelBGEffectBonus, panelTextEffectBonus,
                      panelTextEffectWinLose, parentResultOnline})
    HideNode(panel);

  if (gameGuide == "YES" && panelGameGuide) {
    stepGuide = 0;
    // This also reactivates IconItemBuy, which is why its Image is switched off separately below,
    // after the loop.
    for (auto& child : panelGameGuide->Children()) child->SetActive(true);
    SetText(panelGameGuide->FindChild("TextGuide"), "Swipe left");
    if (Node* arrow = panelGameGuide->FindChild("ArrowGuide")) arrow->SetLocalEulerAngles({0, 0, 0});
    if (Node* icon = panelGameGuide->FindChild("IconItemBuy"))
      if (Image* image = icon->GetComponent<Image>()) image->SetEnabled(false);
  }

  for (Node* container : {containButtonBuy, containMesItems}) {
    if (!container) continue;
    for (auto& child : container->Children()) Destroy(child.get());
  }

  // Must follow the reset of xPointPlayer above, since the label is built from its current value.
  SetText(textXPointPlay, "x" + std::to_string(xPointPlayer));
  if (hooks.resetAllItems) hooks.resetAllItems();
  startViewOnline = false;
}

int Modules::SecondsToTimePerFrame(int seconds) {
  // The fixed step is a float; round the quotient first so 3 / 0.02 is 150, not 150.00001 -> 151.
  double steps = seconds / static_cast<double>(Time::fixedDeltaTime);
  // A quotient within 0.0001 of a whole number counts as that number. Any other fraction rounds
  // up, so the wait is not cut short: 1 second at a step of 0.03 gives 33.33 and becomes 34 steps.
  double nearest = std::round(steps);
  if (std::fabs(steps - nearest) < 1e-4) return static_cast<int>(nearest);
  return static_cast<int>(std::ceil(steps));
}

// Expects decimal digits only, as characters are not checked. "42" goes 4, then 4 * 10 + 2; an
// empty string gives 0.
int Modules::IntParseFast(const std::string& value) {
  // Wraps like the 32-bit arithmetic it stands for instead of overflowing.
  unsigned int result = 0;
  for (char c : value) result = result * 10u + static_cast<unsigned int>(static_cast<int>(c) - '0');
  return static_cast<int>(result);
}

void Modules::AddSaturating(int& balance, int amount, int cap) {
  // A gain may not pull down a stock already over its cap: 12 with cap 10 and a gain of 3 has a
  // top of 12 and stays 12. The sum is taken in 64 bits so that it cannot overflow before it is
  // clamped.
  const long long top = amount > 0 ? std::max<long long>(cap, balance) : cap;
  balance = static_cast<int>(std::clamp(static_cast<long long>(balance) + amount, 0LL, top));
}

Vector2 Modules::GetTimeItemUse(TypeItems codeItem) {
  // The hoverboard's values are the starting point, so a code without a case below gets them too.
  Vector2 range = timeUseSkis;
  int level = levelUpgradeSkis;
  switch (codeItem) {
    case TypeItems::sneaker:
      range = timeUsePower, level = levelUpgradePower;
      break;
    case TypeItems::magnet:
      range = timeUseMagnet, level = levelUpgradeMagnet;
      break;
    case TypeItems::jetpack:
      range = timeUseRocket, level = levelUpgradeRocket;
      break;
    case TypeItems::xpoint:
      range = timeUseXPoint, level = levelUpgradeXPoint;
      break;
    case TypeItems::hoverbike:
      range = timeUseCable, level = levelUpgradeCable;
      break;
    default:
      break;
  }
  // Both ends move by the same amount, so upgrades lengthen the time without widening the range: a
  // jetpack at level 2 goes from 5..10 to 11..16 seconds.
  return {range.x + timeAddPerLevel * level, range.y + timeAddPerLevel * level};
}

void Modules::PlayAudioClipFree(const ClipRef& audio, bool typeCoin) {
  if (!audio || volumeAction < 1) return;
  float now = static_cast<float>(Time::time);
  if (typeCoin) {
    // Coins less than 0.1 seconds after the last coin sound are dropped before oldTime changes, so
    // they do not raise the pitch either.
    if (now - oldTimePlayCoin < 0.1f) return;
    // Coins in quick succession climb in pitch: 0.75, 0.79, 0.83 and so on up to 0.95. A gap of
    // half a second or more starts again at the bottom.
    if (oldTime != 0 && now - oldTime < 0.5f) {
      pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
    } else {
      pitchCoin = minPitchCoin;
    }
    oldTime = now;
  }
  // The first idle source of the pool takes the clip; when all are busy the sound is dropped
  // rather than cutting another one off.
  for (AudioSource* source : audioSource) {
    if (!source || source->IsPlaying()) continue;
    source->clip = audio;
    // Set on each play because coins and other sounds share the sources; otherwise a button click
    // could inherit a coin's pitch.
    source->pitch = typeCoin ? pitchCoin : 1.0f;
    if (typeCoin) oldTimePlayCoin = now;
    source->Play();
    return;
  }
}

// Reuses the node's own source, so a new loop replaces the clip that was there. With music off the
// loop still starts, at volume 0.
void Modules::PlayAudioClipLoop(const ClipRef& audio, Node* tran) {
  if (!tran) return;
  AudioSource* source = tran->GetComponent<AudioSource>();
  if (!source) source = tran->AddComponent<AudioSource>();
  source->clip = audio;
  source->volume = static_cast<float>(volumeBackground);
  source->loop = true;
  source->Play();
}

Node* Modules::GetChildObject(const Node* obj, const std::string& name) {
  return obj ? obj->Find(name) : nullptr;
}

void Modules::SetLayer(Node* parent, const std::string& layerName, bool includeChildren) {
  int layer = GameLayers::NameToLayer(layerName);
  // An unknown layer name changes nothing, instead of writing a negative layer.
  if (!parent || layer < 0) return;
  parent->layer = layer;
  if (!includeChildren) return;
  for (auto& child : parent->Children()) SetLayer(child.get(), layerName, true);
}

// itemAdd is both the template to copy and the carrier of the table that says where it sits on
// each body. Every check comes before the copy is made, so a null result leaves the scene
// unchanged.
Node* Modules::SetModelUseItem(Node* tran, const std::string& codeBody, const Node* itemAdd,
                               const std::string& nameItem, bool autoScale) {
  if (!tran || !itemAdd) return nullptr;
  const ItemAddHero* table = itemAdd->GetComponent<ItemAddHero>();
  if (!table) return nullptr;
  const SetupItemBody* setup = nullptr;
  for (const SetupItemBody& s : table->setupItem)
    if (s.codeBody == codeBody) {
      setup = &s;
      break;
    }
  if (!setup) return nullptr;
  Node* bone = GetChildObject(tran, setup->nameBoneAdd);
  if (!bone) return nullptr;
  Node* copy = tran->GetScene().Instantiate(*itemAdd, bone);
  // RemoveModelUseItem and HideModelUseItem find the copy again by this name.
  copy->name = nameItem;
  copy->localPosition = setup->localPoint;
  copy->SetLocalEulerAngles(setup->localAngle);
  // Multiplies the template's own scale by the table's instead of replacing it; without autoScale
  // the template's scale stays.
  if (autoScale) copy->localScale = Vector3::Scale(copy->localScale, setup->localScale);
  return copy;
}

void Modules::RemoveModelUseItem(Node* tran, const std::string& nameItem) {
  if (Node* found = GetChildObject(tran, nameItem)) Destroy(found);
}

// Returns the hidden node, or null when there is none, so the caller can show it again without
// another search.
Node* Modules::HideModelUseItem(Node* tran, const std::string& nameItem) {
  Node* found = GetChildObject(tran, nameItem);
  if (found) found->SetActive(false);
  return found;
}

void Modules::SetAllRenderer(Node* tran, const std::vector<std::string>& nameStop, bool status) {
  if (!tran) return;
  if (MeshRenderer* r = tran->GetComponent<MeshRenderer>()) r->SetEnabled(status);
  for (auto& child : tran->Children()) {
    // A listed name shields its whole subtree, because the recursion does not enter it. The
    // starting node's own name is not compared.
    if (std::find(nameStop.begin(), nameStop.end(), child->name) != nameStop.end()) continue;
    SetAllRenderer(child.get(), nameStop, status);
  }
}

void Modules::ShowPanelEffectAddPoint(int pointAdd, Vector3 location, Node* parent, float timeDestroy) {
  if (!panelEffectAddPoint || !parent) return;
  Node* copy = parent->GetScene().Instantiate(*panelEffectAddPoint, parent);
  copy->localPosition = location;
  SetText(GetChildObject(copy, "TextXPoint"), "+" + std::to_string(pointAdd));
  Destroy(copy, timeDestroy);
}

void Modules::SetAllowHoverbike(bool valueSet) {
  // An unchanged value leaves the buttons untouched, so this call cannot be used to refresh newly
  // created ones.
  if (valueSet == allowUseHoverbike) return;
  allowUseHoverbike = valueSet;
  if (!containButtonBuy) return;
  for (auto& button : containButtonBuy->Children()) {
    const ButtonItemBuy* item = button->GetComponent<ButtonItemBuy>();
    if (!item || item->codeItem != "headStart") continue;
    Node* lock = GetChildObject(button.get(), "IconLock");
    if (!lock) continue;
    if (Image* image = lock->GetComponent<Image>()) image->SetEnabled(!valueSet);
    for (auto& child : lock->Children()) child->SetActive(!valueSet);
  }
}

void Modules::ShowGuideText(const std::string& textKey) {
  Node* label = panelGameGuide ? panelGameGuide->FindChild("TextGuide") : nullptr;
  AllLanguages::Show(label ? label->GetComponent<Text>() : nullptr, textKey);
}

// Pays the reward and shows it. Payment does not depend on the panel: without one the balance is
// still raised and saved.
void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus, Vector3) {
  if (panelBonus) panelBonus->SetActive(true);
  // Parts are found by position, not name: child 1 of the panel holds the picture, the amount and
  // the title, in that order. Reordering the layout breaks this.
  Node* holder = panelBonus ? panelBonus->Child(1) : nullptr;
  Node* picture = holder ? holder->Child(0) : nullptr;
  Node* amount = holder ? holder->Child(1) : nullptr;
  Node* titleLabel = holder ? holder->Child(2) : nullptr;
  if (titleLabel) {
    if (title.empty()) {
      titleLabel->SetActive(false);
    } else {
      // The panel is reused, so a title hidden by an earlier untitled reward has to be switched on
      // again.
      titleLabel->SetActive(true);
      if (Text* t = titleLabel->GetComponent<Text>()) {
        t->text = title;
        t->fontLanguage = indexLanguage;
      }
    }
  }
  int shown = valueBonus;
  switch (indexBonus) {
    case 0:
      // Coins are paid in whole hundreds, at least 100: 50 becomes 100 and 340 becomes 300. The
      // panel shows the rounded figure.
      shown = static_cast<int>(RoundHalfEven(std::max(valueBonus, 100) / 100.0) * 100);
      AddSaturating(totalCoin, shown);
      SaveCoin();
      break;
    case 1:
      AddSaturating(totalKey, valueBonus);
      SaveKey();
      break;
    case 2:
      AddSaturating(totalSkis, valueBonus, maxHoverboard);
      SaveSkis();
      break;
    case 3:
      AddSaturating(totalHeadStart, valueBonus, maxHeadstart);
      SaveHeadStart();
      if (hooks.reCreateButtonItemBuys) hooks.reCreateButtonItemBuys();
      break;
    case 4:
      AddSaturating(totalScoreBooster, valueBonus, maxScorebooster);
      SaveScoreBooster();
      if (hooks.reCreateButtonItemBuys) hooks.reCreateButtonItemBuys();
      break;
    default:
      break;
  }
  // The icon list must follow the order of the cases above. An index outside it keeps the previous
  // picture.
  if (picture && indexBonus >= 0 && indexBonus < static_cast<int>(listIconBonus.size()))
    if (Image* image = picture->GetComponent<Image>()) image->sprite = listIconBonus[indexBonus];
  SetText(amount, "x" + std::to_string(shown));
}

}  // namespace dashra
