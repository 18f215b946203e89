#pragma once
// The loading screen: builds the terrain pool while a progress bar fills and blends from its start
// colour to its end colour, then plays the closing effect and loads the next scene.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;
class Image;

class LoadController : public ComponentOf<LoadController> {
 public:
  std::string nameSceneLoad = "MainGame";
  Node* poolTerrains = nullptr;
  Node* poolOthers = nullptr;
  Image* imageProgress = nullptr;
  Color colorStart{1, 0.55f, 0.1f, 1};
  Color colorEnd{0.2f, 0.85f, 0.3f, 1};
  Node* panelEffect = nullptr;

  // The terrain pool's build: started once, then asked for its completion fraction (0..1).
  std::function<void()> startBuildPool;
  std::function<float()> poolCompletion;
  // Replaces the loading scene with the named one.
  std::function<void(const std::string&)> loadScene;

  void CallStart();
  void RemapReferences(const CloneMap& map) override;

 private:
  void UpdateProgress();
};

}  // namespace dashra
