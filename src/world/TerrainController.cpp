/*
 * Picks pooled segments for the current scene, lays them end to end and slides them past the hero.
 * ResetTerrain, SetNewScene and SetBonusScene rebuild the train by calling AddNewTerrain in a
 * bounded loop; LateUpdate then moves it, drops the oldest segment and asks AddNewTerrain for one
 * more. The cursor runCodeTerrain and the direction runFront decide which slot comes next, and
 * PlaceTerrain advances the cursor. Distance moved feeds the score, which drives the target panel
 * and its avatar downloads. Start has to run before a rebuild, because the rebuilds restore the
 * window sizes it records.
 */
#include "world/TerrainController.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/TextureCut.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/HttpClient.hpp"
#include "screens/AllLanguages.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

constexpr float speedBackStep = 0.75f;    // game-speed rise per step of the reverse preview
constexpr float speedBackPeriod = 0.25f;  // seconds between two of those steps
constexpr float speedBackMax = 10.0f;
constexpr float effectAvatarGap = 0.2f;   // seconds between two passed-target effects
constexpr float effectAvatarLife = 1.0f;  // seconds a passed-target effect stays
constexpr float loadImageGap = 0.2f;      // seconds between two avatar downloads
constexpr float loadImagePoll = 0.1f;     // seconds between two looks at a download
constexpr int avatarMaxSize = 128;        // pixels of the avatar cut from a downloaded picture

void SetText(Node* node, const std::string& text) {
  if (!node) return;
  if (auto* label = node->GetComponent<Text>()) label->text = text;
}

std::string GetText(const Node* node) {
  auto* label = node ? node->GetComponent<Text>() : nullptr;
  return label ? label->text : std::string();
}

// The picture of a node: a downloaded texture, or a sprite.
void CopyPicture(const Node* from, Node* to) {
  // A raw image is cleared when the source has none, while a sprite is kept when the source has no
  // Image.
  if (!from || !to) return;
  if (auto* raw = to->GetComponent<RawImage>()) {
    auto* source = from->GetComponent<RawImage>();
    raw->texture = source ? source->texture : nullptr;
  }
  if (auto* image = to->GetComponent<Image>()) {
    if (auto* source = from->GetComponent<Image>()) image->sprite = source->sprite;
  }
}

void SetEmptyAvatar(Node* avatar) {
  if (!avatar) return;
  if (auto* raw = avatar->GetComponent<RawImage>()) raw->texture = nullptr;
  if (auto* image = avatar->GetComponent<Image>()) image->sprite = Modules::iconAvatarNull;
}

// Avatars come from the social network: only web addresses are fetched, never local files.
bool IsWebAddress(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

void TerrainController::RemapReferences(const CloneMap& map) {
  effectAvatar = map.Remap(effectAvatar);
  containEffectAvatar = map.Remap(containEffectAvatar);
}

void TerrainController::Awake() {
  current_ = this;
}

// Clears the pointer only while it still names this controller. If the next scene's controller
// awoke first, it stays registered.
void TerrainController::OnDestroy() {
  if (current_ == this) current_ = nullptr;
}

// Records the configured window sizes. The bonus road widens the working values by one, and later
// rebuilds return to these.
void TerrainController::Start() {
  EnsurePool();
  originMaxShowFront = maxShowTerrainFront;
  originMaxShowBack = maxShowTerrainBack;
}

// Looked up on demand, because the pool node may not be set yet when this controller starts. A
// lookup that finds nothing is repeated by the next caller.
void TerrainController::EnsurePool() {
  if (!poolTerrains && Modules::poolTerrains)
    poolTerrains = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
}

void TerrainController::ShowFakeCity(bool show) {
  if (Modules::panelFakeCity) Modules::panelFakeCity->SetActive(show);
}

// Instances belong to the pool, so they are switched off, not destroyed. Being inactive is also
// what lets AddNewTerrain pick them as substitutes again.
void TerrainController::HideAllShown() {
  for (TerrainInformation* shown : listShowTerrain) shown->GetNode().SetActive(false);
  listShowTerrain.clear();
}

// Rebuilds the train from the resume point in Modules. Both speed timers are cancelled first, so
// that a second reset does not leave two ramps running side by side.
void TerrainController::ResetTerrain() {
  EnsurePool();
  CancelInvoke("UpdateSpeedBack");
  CancelInvoke("UpdateSpeedMap");
  // Drops a pending return from the bonus road; otherwise the next SetNewScene would go back to
  // that scene and ignore its argument.
  oldIndexScenesNow = -1;
  ShowFakeCity(true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  indexScenesNow = Modules::indexTypeTerrain;
  runCodeTerrain = Modules::indexRunTerrain;
  pointCodeTerrain = Modules::pointRunTerrain;
  listCodeTerrain = Modules::listCodeTerrain;
  runFront = 1;
  // A resume point that no longer fits the catalogue starts the first normal scene afresh.
  int sceneCount = poolTerrains ? static_cast<int>(poolTerrains->listUseTerrain.size()) : 0;
  if (indexScenesNow < 0 || indexScenesNow >= sceneCount) {
    indexScenesNow = listIndexScenesNormal.empty() ? 0 : listIndexScenesNormal.front();
    runCodeTerrain = 0;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
  }
  // A negative cursor means "the reverse preview is finished" to AddNewTerrain and would set off
  // TurnForward here. GetPointRunTerrain can return slot -1, which therefore becomes 0.
  if (runCodeTerrain < 0) runCodeTerrain = 0;
  // Positions build on the previous segment's, so one NaN here would spread through the whole
  // train.
  if (!std::isfinite(pointCodeTerrain)) pointCodeTerrain = 0;
  HideAllShown();
  // Bounded: a scene whose places are all empty cannot fill the train.
  int attempts = 0;
  // Skipping an empty place costs one attempt. With a window of 4 and 10 places, 15 attempts are
  // allowed.
  int limit =
      maxShowTerrainFront +
      (sceneCount > 0 ? static_cast<int>(poolTerrains->listSceneTerrain[indexScenesNow].listTerrain.size())
                      : 0) +
      1;
  while (static_cast<int>(listShowTerrain.size()) < maxShowTerrainFront && attempts++ < limit)
    AddNewTerrain(!listShowTerrain.empty());
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

// Handles one slot per call: lays a segment, or only moves the cursor past an empty place. The
// rebuild loops therefore count shown segments rather than calls.
void TerrainController::AddNewTerrain(bool handleSafe) {
  EnsurePool();
  if (!poolTerrains || indexScenesNow < 0 ||
      indexScenesNow >= static_cast<int>(poolTerrains->listUseTerrain.size()))
    return;
  const auto& instances = poolTerrains->listUseTerrain[indexScenesNow].listTerrain;
  int n = static_cast<int>(instances.size());
  // A reference to the member, so the changes to c below move the real cursor.
  int& c = runCodeTerrain;
  // Past the last slot a normal scene starts again at 0. While the bonus is in use nothing is
  // added, so the bonus road runs out.
  if (c >= n) {
    if (Modules::useBonus) return;
    c = 0;
  }
  // The reverse preview has laid slot 0 and stepped below it: time to run forward.
  if (c < 0) {
    TurnForward(handleSafe);
    return;
  }
  if (n == 0) return;
  int window = maxShowTerrainFront;
  // The guided run repeats the first slots only: with a window of 4, slots 0 to 3.
  if (Modules::gameGuide == "YES" && c >= window) c = 0;
  TerrainInformation* own = instances[c];
  if (!own) {
    // An empty place (a code without a template) is skipped.
    c += runFront >= 1 ? 1 : -1;
    return;
  }
  // The reverse preview lays each slot's own segment, with no substitutes, so forced codes are not
  // used up.
  if (runFront < 1) {
    PlaceTerrain(own, handleSafe);
    return;
  }
  int choice = -1;
  // Replays a saved track, one code per slot: "A;B" uses A now and leaves "B". A code that is not
  // among this slot's alternatives falls back to the slot's own segment, without a random draw.
  if (!listCodeTerrain.empty()) {
    size_t cut = listCodeTerrain.find(';');
    std::string first = listCodeTerrain.substr(0, cut);
    listCodeTerrain = cut == std::string::npos ? std::string() : listCodeTerrain.substr(cut + 1);
    auto found = std::find(own->listTerrainRan.begin(), own->listTerrainRan.end(), first);
    if (found != own->listTerrainRan.end()) choice = static_cast<int>(found - own->listTerrainRan.begin());
  } else {
    int r = Random::Range(0, 100);
    if (!own->listTerrainRan.empty() && r < own->percentRan)
      choice = Random::Range(0, static_cast<int>(own->listTerrainRan.size()));
  }
  TerrainInformation* taken = own;
  if (choice >= 0) {
    const std::string& wanted = own->listTerrainRan[choice];
    // Each pool entry is a single instance, so an active one is already lying in the track and
    // cannot be used twice.
    auto usable = [&](int i) {
      TerrainInformation* candidate = instances[i];
      return candidate && candidate->codeTerrain == wanted && !candidate->GetNode().ActiveSelf();
    };
    TerrainInformation* found = nullptr;
    // Slots c to c + window - 1 are not searched, as the train needs them next. With c = 5 and a
    // window of 4, slots 0 to 4 and then 9 onwards are tried. If none fits, the slot's own segment
    // is laid.
    for (int i = 0; i < c && !found; ++i)
      if (usable(i)) found = instances[i];
    for (int i = c + window; i < n && !found; ++i)
      if (usable(i)) found = instances[i];
    if (found) taken = found;
  }
  PlaceTerrain(taken, handleSafe);
}

void TerrainController::PlaceTerrain(TerrainInformation* instance, bool handleSafe) {
  Node& node = instance->GetNode();
  float z = pointCodeTerrain;
  // Positions are segment centres, so neighbours lie half of each length apart. After a 20-unit
  // segment at z 40, a 30-unit one goes to 40 + 10 + 15 = 65 forward, or to 15 in reverse.
  if (!listShowTerrain.empty()) {
    TerrainInformation* last = listShowTerrain.back();
    z = last->GetNode().localPosition.z + runFront * 0.5f * last->lengthTerrain +
        runFront * 0.5f * instance->lengthTerrain;
  }
  // Position comes before Restart, because obstacles and pickups being set up judge the start zone
  // by their world z.
  node.localPosition = {0, 0, z};
  node.SetActive(true);
  instance->Restart(handleSafe);
  listShowTerrain.push_back(instance);
  // The cursor counts slots, so it moves by one even when a substitute was laid.
  runCodeTerrain += runFront >= 1 ? 1 : -1;
}

// Turns the reverse preview into the forward bonus road without rebuilding it. Shown slots 3, 2,
// 1, 0 become 0, 1, 2, 3 and the cursor becomes 4. The reversal must precede AddNewTerrain, since
// PlaceTerrain extends the train from its last entry.
void TerrainController::TurnForward(bool handleSafe) {
  runCodeTerrain = static_cast<int>(listShowTerrain.size());
  std::reverse(listShowTerrain.begin(), listShowTerrain.end());
  // Stops the preview's climb before the saved speed returns; a late step would otherwise be added
  // to it.
  CancelInvoke("UpdateSpeedBack");
  Modules::speedGame = oldSpeedGame;
  Modules::startBonusRoad = true;
  runFront = 1;
  AddNewTerrain(handleSafe);
  if (showMessageBonusRoad) showMessageBonusRoad(2);
}

// A scene saved by SetBonusScene takes precedence over the argument. A negative index asks for a
// random normal scene different from the present one.
void TerrainController::SetNewScene(int indexScene) {
  EnsurePool();
  int previous = indexScenesNow;
  ShowFakeCity(true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  runFront = 1;
  HideAllShown();
  if (oldIndexScenesNow != -1) {
    indexScenesNow = oldIndexScenesNow;
    oldIndexScenesNow = -1;
  } else {
    indexScenesNow = indexScene;
  }
  if (indexScenesNow < 0) {
    // With a single normal scene there is nothing else to draw: that scene stays.
    bool other = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                             [&](int s) { return s != previous; });
    if (listIndexScenesNormal.empty()) {
      indexScenesNow = std::max(previous, 0);
    } else if (!other) {
      indexScenesNow = listIndexScenesNormal.front();
    } else {
      // Ends because at least one listed scene was found to differ from the previous one.
      do {
        indexScenesNow =
            listIndexScenesNormal[Random::Range(0, static_cast<int>(listIndexScenesNormal.size()))];
      } while (indexScenesNow == previous);
    }
  }
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  int n = poolTerrains && indexScenesNow < static_cast<int>(poolTerrains->listUseTerrain.size())
              ? static_cast<int>(poolTerrains->listUseTerrain[indexScenesNow].listTerrain.size())
              : 0;
  // The segment under the hero is set up at once, as when the track is rebuilt: coming back from
  // the bonus road the run goes on in this very frame, and a spread-out set-up would come after
  // it, in play, where nothing keeps the landing clear.
  int attempts = 0;
  while (static_cast<int>(listShowTerrain.size()) < maxShowTerrainFront &&
         attempts++ < maxShowTerrainFront + n + 1)
    AddNewTerrain(!listShowTerrain.empty());
}

// Starts the reverse preview: slots are laid from the last one down, towards negative z, at speed
// 0 until UpdateSpeedBack begins the climb. Speed and scene are saved before being overwritten;
// TurnForward restores the speed and SetNewScene the scene.
void TerrainController::SetBonusScene() {
  EnsurePool();
  ShowFakeCity(false);
  maxShowTerrainFront = originMaxShowFront + 1;
  maxShowTerrainBack = originMaxShowBack + 1;
  oldSpeedGame = Modules::speedGame;
  Modules::speedGame = 0;
  runFront = -1;
  HideAllShown();
  oldIndexScenesNow = indexScenesNow;
  if (!listIndexScenesBonus.empty())
    indexScenesNow = listIndexScenesBonus[Random::Range(0, static_cast<int>(listIndexScenesBonus.size()))];
  int n = poolTerrains && indexScenesNow >= 0 &&
                  indexScenesNow < static_cast<int>(poolTerrains->listUseTerrain.size())
              ? static_cast<int>(poolTerrains->listUseTerrain[indexScenesNow].listTerrain.size())
              : 0;
  runCodeTerrain = n - 1;
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  int attempts = 0;
  // A scene shorter than the window turns forward while filling. With 3 places and a window of 5,
  // the fourth call does so, and the runFront test ends the loop.
  while (runFront < 1 && static_cast<int>(listShowTerrain.size()) < maxShowTerrainBack &&
         attempts++ < maxShowTerrainBack + n + 1)
    AddNewTerrain(true);
  Invoke("UpdateSpeedBack", Modules::timeShowChest, [this] { UpdateSpeedBack(); });
}

// Re-arms itself, also outside play, where the speed stays unchanged. Once the speed is found
// above the maximum it is cut back and the timer ends; ResetTerrain starts it again.
void TerrainController::UpdateSpeedMap() {
  if (Modules::statusGame == StatusGame::play) {
    if (Modules::maxSpeedGame < Modules::speedGame) {
      Modules::speedGame = Modules::maxSpeedGame;
      return;
    }
    Modules::speedGame += stepSpeedMove;
  }
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

// From 0, steps of 0.75 reach 9.75 after 13 calls, still below the limit, so the climb ends with
// the 14th at 10.5.
void TerrainController::UpdateSpeedBack() {
  Modules::speedGame += speedBackStep;
  if (Modules::speedGame < speedBackMax)
    Invoke("UpdateSpeedBack", speedBackPeriod, [this] { UpdateSpeedBack(); });
}

void TerrainController::LateUpdate() {
  StatusGame state = Modules::statusGame;
  if (state == StatusGame::over && !Modules::runGameOverEffect) {
    if (listShowTerrain.empty()) return;
    Node& oldest = listShowTerrain.front()->GetNode();
    // The flag latches the slide's starting point. It must be false when a slide begins, or
    // distance is measured from an old pointFirst.
    if (!Modules::getPointFirst) {
      Modules::getPointFirst = true;
      pointFirst = oldest.localPosition.z;
    }
    // Moves a fixed amount per frame, not per second. From 0 with the defaults, 12 frames give
    // exactly 3.0, and the 13th passes the limit and ends the slide.
    for (TerrainInformation* shown : listShowTerrain) shown->GetNode().localPosition.z += speedEffect;
    if (oldest.localPosition.z > pointFirst + distanEffect) Modules::runGameOverEffect = true;
    return;
  }
  if (state != StatusGame::play && state != StatusGame::bonusEffect) return;
  // The track waits while the bonus backdrop is up, until runAffterDownBonus is set.
  if (Modules::panelBGEffectBonus && Modules::panelBGEffectBonus->ActiveSelf() &&
      !Modules::runAffterDownBonus)
    return;
  if (listShowTerrain.empty()) return;
  float step = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * Time::deltaTime;
  float move = runFront == -1 ? step : -step;
  for (TerrainInformation* shown : listShowTerrain) shown->GetNode().localPosition.z += move;
  distanceRun += step;
  if (runFront >= 1) {
    TerrainInformation* oldest = listShowTerrain.front();
    // True once the segment's far end is the margin behind the origin: a 30-unit segment goes when
    // its centre reaches -30. It is hidden before AddNewTerrain runs, so it can be chosen again at
    // once.
    if (oldest->GetNode().localPosition.z <= -0.5f * oldest->lengthTerrain - destanShowMore) {
      oldest->GetNode().SetActive(false);
      listShowTerrain.erase(listShowTerrain.begin());
      AddNewTerrain(true);
    }
  } else if (runFront == -1) {
    // In reverse the train grows towards negative z, so the newest segment is watched: when its
    // centre comes up to -15 another is needed behind it.
    if (listShowTerrain.back()->GetNode().localPosition.z >= -destanShowMore) {
      listShowTerrain.front()->GetNode().SetActive(false);
      listShowTerrain.erase(listShowTerrain.begin());
      AddNewTerrain(true);
    }
  }
  // runFront is read after recycling, so the frame in which the road turns forward already scores
  // its step.
  if (Modules::gameGuide != "YES" && runFront >= 0) UpdateScore(step);
}

std::string TerrainController::UpperName(std::string name) {
  // toupper is undefined for negative values, and bytes of UTF-8 names can be negative as plain
  // char; hence the cast.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// 1234.4 gives "0001234"; longer numbers are not cut.
std::string TerrainController::FormatScore(float score) {
  std::string digits = std::to_string(RoundToInt(score));
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  return digits;
}

void TerrainController::UpdateScore(float step) {
  Modules::scorePlayer += step * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
  SetText(Modules::textScorePlay, FormatScore(Modules::scorePlayer));
  if (Modules::panelHighScoreNow && Modules::panelHighScoreNow->ActiveSelf()) UpdateHighScorePanel();
}

// The friend lists are used from the back: their last entry is the target now shown, with its
// score in totalScoreNow. One call passes at most one target, and a score equal to the target
// counts as passed.
void TerrainController::UpdateHighScorePanel() {
  Node* panel = Modules::panelHighScoreNow;
  Node* avatar = Modules::GetChildObject(panel, "Avatar");
  Node* label = Modules::GetChildObject(panel, "TextHighScore");
  auto& avatars = Modules::fbAvatarEnemy;
  auto& names = Modules::fbNameEnemy;
  auto& scores = Modules::fbHighScore;
  size_t friends = std::min({avatars.size(), names.size(), scores.size()});
  float target = Modules::totalScoreNow;
  float score = Modules::scorePlayer;
  if (target > score) {
    SetText(Modules::textHighScore, std::to_string(RoundToInt(target - score)));
    return;
  }
  if (friends == 0) {
    CreateEffectAvatar(avatar, AllLanguages::Get("playHighScore", Modules::indexLanguage));
    panel->SetActive(false);
    return;
  }
  // Must come before the panel is refilled, since the effect copies the picture and name of the
  // target just passed.
  CreateEffectAvatar(avatar, GetText(label));
  if (friends < 2) {
    panel->SetActive(false);
  } else {
    size_t next = friends - 2;
    // Cleared first, because LoadImage may skip or fail and would leave the old picture beside the
    // new name.
    SetEmptyAvatar(avatar);
    LoadImage(avatars[next]);
    SetText(label, UpperName(names[next]));
    Modules::totalScoreNow = scores[next];
  }
  // Drops the passed target from all three lists together to keep their entries aligned. Of 3
  // entries, index 2 goes and index 1, just shown, becomes the last.
  avatars.pop_back();
  names.pop_back();
  scores.pop_back();
}

// Calls closer together than the gap are dropped, not queued.
void TerrainController::CreateEffectAvatar(const Node* picture, const std::string& text) {
  float now = static_cast<float>(Time::time);
  if (now - oldTimeEffect < effectAvatarGap) return;
  oldTimeEffect = now;
  if (!effectAvatar || !containEffectAvatar) return;
  Node* copy = GetScene().Instantiate(*effectAvatar, containEffectAvatar);
  CopyPicture(picture, Modules::GetChildObject(copy, "Avatar"));
  SetText(Modules::GetChildObject(copy, "TextHighScore"), text);
  Destroy(copy, effectAvatarLife);
}

// A request within the gap is dropped too, and the avatar then stays empty.
void TerrainController::LoadImage(const std::string& address) {
  float now = static_cast<float>(Time::time);
  if (now - oldTimeLoad < loadImageGap) return;
  oldTimeLoad = now;
  HttpClient* client = httpClient ? httpClient : GameServices::http;
  if (!client || !IsWebAddress(address)) return;
  std::shared_ptr<HttpRequest> request = client->Get(address);
  if (request) StartRoutine(LoadImageRoutine(std::move(request), address));
}

// Both parameters are taken by value, so they live in the coroutine's frame after LoadImage has
// returned.
Routine TerrainController::LoadImageRoutine(std::shared_ptr<HttpRequest> request, std::string address) {
  while (!request->IsDone()) co_await WaitRealSeconds(loadImagePoll);
  if (!request->Error().empty() || address == "Null") co_return;
  std::shared_ptr<const Texture> picture = request->Image();
  if (!picture || !picture->Valid()) co_return;
  // Looked up after the wait, because the panel may have gone while the picture was loading.
  Node* avatar = Modules::GetChildObject(Modules::panelHighScoreNow, "Avatar");
  auto* raw = avatar ? avatar->GetComponent<RawImage>() : nullptr;
  if (raw) raw->texture = CutLowerLeft(*picture, avatarMaxSize);
}

// Appends to what is already there, so GetPointRunTerrain clears the string first. AddNewTerrain
// consumes the codes in this same order.
void TerrainController::GetListCodeTerrainNow() {
  for (TerrainInformation* shown : listShowTerrain) {
    if (!listCodeTerrain.empty()) listCodeTerrain += ';';
    listCodeTerrain += shown->codeTerrain;
  }
}

// Works out where ResetTerrain can resume the run. Scenes outside the normal list give all zeros,
// which leaves the forced codes untouched.
std::array<float, 4> TerrainController::GetPointRunTerrain() {
  EnsurePool();
  int s = indexScenesNow;
  if (std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), s) == listIndexScenesNormal.end())
    return {0, 0, 0, 0};
  int window = maxShowTerrainFront;
  bool tutorial = Modules::gameGuide == "YES";
  const std::vector<TerrainInformation*>* instances =
      poolTerrains && s >= 0 && s < static_cast<int>(poolTerrains->listUseTerrain.size())
          ? &poolTerrains->listUseTerrain[s].listTerrain
          : nullptr;
  int count = instances ? static_cast<int>(instances->size()) : 0;
  // The first shown slot lies one window behind the cursor: cursor 7 and window 4 give 3. A
  // negative result wraps: cursor 2 gives -2, which is slot 8 of 10, or slot 2 in the guided run,
  // where only the window repeats.
  float slot = static_cast<float>(runCodeTerrain - window);
  if (slot < 0) slot += static_cast<float>(tutorial ? window : count);
  listCodeTerrain.clear();
  float ground = GroundNear();
  const auto& shown = listShowTerrain;
  if (shown.size() >= 2) {
    TerrainInformation* first = shown[0];
    TerrainInformation* second = shown[1];
    // True when the second segment's near end is at least the margin ahead: from z 30 for a
    // 30-unit segment.
    bool secondFar = second->GetNode().localPosition.z >= 0.5f * second->lengthTerrain + destanShowMore;
    // The exact position is kept only if the first segment supports the menu and the second does
    // too or is far enough away. Otherwise the track resumes at z 0 with a suitable segment first.
    if (!(first->supportMenu && (second->supportMenu || secondFar))) {
      int k = static_cast<int>(RoundToInt(slot));
      if (first->supportMenu) {
        GetListCodeTerrainNow();
        return {static_cast<float>(s), static_cast<float>(k), 0, 0};
      }
      int found = -1;
      // Searches back for an earlier slot that supports the menu. The codes stay empty, so
      // alternatives are drawn afresh. Without a pool list count is 0 and the loop does not run,
      // which keeps the null pointer unread.
      for (int i = std::min(k, count) - 1; i >= 0; --i) {
        TerrainInformation* candidate = (*instances)[i];
        if (candidate && candidate->supportMenu) {
          found = i;
          break;
        }
      }
      return {static_cast<float>(s), static_cast<float>(found), 0, 0};
    }
  }
  // Exact resume: the first segment's position, the shown codes and the ground height are all
  // kept.
  float z = 0;
  if (!shown.empty()) {
    z = shown[0]->GetNode().localPosition.z;
    GetListCodeTerrainNow();
  }
  return {static_cast<float>(s), slot, z, ground};
}

float TerrainController::GroundNear() const {
  auto* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
  return hero ? hero->GetGroundNear() : 0;
}

}  // namespace dashra
