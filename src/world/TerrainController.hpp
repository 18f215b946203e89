#pragma once
// The track: a short train of segments around the hero, moved towards the hero every frame at the
// game speed, recycled one at a time, with the speed ramp, the scene switches (a new theme after a
// balloon flight, the bonus road and its reverse preview), the crash slide, the distance score and
// the next-target panel.
//
// The pool keeps all instances under one node at the world origin, unrotated and unscaled, so a
// segment's local position along the running axis is its world position.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"

namespace dashra {

class Node;
class CreatePoolTerrains;
class TerrainInformation;
class HttpClient;
class HttpRequest;

class TerrainController : public ComponentOf<TerrainController> {
 public:
  int indexScenesNow = 0;
  std::vector<int> listIndexScenesNormal;
  std::vector<int> listIndexScenesBonus;
  int maxShowTerrainFront = 4;
  int maxShowTerrainBack = 4;
  int originMaxShowFront = 4;
  int originMaxShowBack = 4;
  int runFront = 1;                                  // 1 forward, -1 the reverse preview of the bonus road
  std::vector<TerrainInformation*> listShowTerrain;  // oldest first
  int runCodeTerrain = 0;                            // cursor: slot of the next segment to add
  float pointCodeTerrain = 0;                        // where the first segment of a rebuilt track goes
  std::string listCodeTerrain;                       // forced codes still to replay, ";"-joined
  float numEditSpeed = 0.75f;                        // world units per second at game speed 1
  float pointBySpeed = 1.0f;                         // score points per world unit
  float timeChangeSpeed = 3.0f;                      // seconds between two steps of the speed ramp
  float stepSpeedMove = 0.001f;                      // game-speed increase per ramp step
  float destanShowMore = 15.0f;                      // margin behind the hero before recycling
  Node* effectAvatar = nullptr;                      // template of the passed-target effect
  Node* containEffectAvatar = nullptr;
  CreatePoolTerrains* poolTerrains = nullptr;
  float oldSpeedGame = 1.0f;
  int oldIndexScenesNow = -1;
  float pointFirst = 0;
  float distanEffect = 3.0f;  // length of the crash slide
  float speedEffect = 0.25f;  // crash slide per frame, world units
  float oldTimeEffect = 0;
  float oldTimeLoad = 0;
  // World units the track has moved under the hero, either way, since the controller started:
  // the progress watchdog of a run reads it.
  double distanceRun = 0;
  // The avatar downloads; the game's HTTP client when unset.
  HttpClient* httpClient = nullptr;

  // The run flow's bonus-road banner (kind 2 when the road starts forward); installed with the main
  // scene (app/SceneWiring), unset does nothing.
  static inline std::function<void(int kind)> showMessageBonusRoad;

  // The track controller of the running scene, if any.
  static TerrainController* Current() { return current_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void ResetTerrain();
  void AddNewTerrain(bool handleSafe);
  void SetNewScene(int indexScene);
  void SetBonusScene();
  void UpdateSpeedMap();
  void UpdateSpeedBack();
  void CreateEffectAvatar(const Node* picture, const std::string& text);
  // The next-target banner: the distance left to its target, or the target passed. Runs each frame
  // after the score, and once as the banner comes up (the guided run counts no score).
  void UpdateHighScorePanel();
  void LoadImage(const std::string& address);
  void GetListCodeTerrainNow();
  // (scene, slot, position of the first shown segment, ground height under the hero).
  std::array<float, 4> GetPointRunTerrain();

  // The score counter's text: rounded, at least seven digits.
  static std::string FormatScore(float score);
  // A rival's name as the banner shows it: ASCII letters in upper case, other bytes as they are.
  static std::string UpperName(std::string name);

  void RemapReferences(const CloneMap& map) override;

 private:
  void EnsurePool();
  void HideAllShown();
  void PlaceTerrain(TerrainInformation* instance, bool handleSafe);
  void TurnForward(bool handleSafe);
  void UpdateScore(float step);
  void ShowFakeCity(bool show);
  float GroundNear() const;
  Routine LoadImageRoutine(std::shared_ptr<HttpRequest> request, std::string address);

  static inline TerrainController* current_ = nullptr;
};

}  // namespace dashra
