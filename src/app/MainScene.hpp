#pragma once
// Builds the game's two scenes in the one engine scene of a launch, from the loaded content:
//   the loading scene — the start-up object (profile load), the terrain pool being built one
//   instance per fixed step, and the loading screen with its progress bar;
//   the main scene — the resource registry, the main page with its screens and boxes, the follow
//   camera, the track, the airborne layer, the weather and the adverts.
// SceneWiring connects what it builds; the destructor unwires it.
// The pool and the airborne layer outlive the loading scene, as the game expects.

#include <functional>
#include <string>

namespace dashra {

class GameContent;
class LocalAdvertService;
class Node;
class PageMainGame;
class Scene;

class MainScene {
 public:
  MainScene(Scene& scene, GameContent& content, LocalAdvertService* adverts)
      : scene_(scene), content_(content), adverts_(adverts) {}
  // Unwires the scene: no hook keeps pointing into it.
  ~MainScene();
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  // The loading scene; when the pool is built it replaces itself with the main scene.
  Node* BuildLoading();
  Node* BuildMain();
  Node* LoadingRoot() const { return loadingRoot_; }
  Node* MainRoot() const { return mainRoot_; }

 private:
  void PublishTemplates();
  // The main page's behaviour on the page's camera rig, with its stage templates.
  PageMainGame* CreatePage(Node* page);
  void ReplaceCamera(Node* page);
  Node* LoadingScreen(Node* root);

  Scene& scene_;
  GameContent& content_;
  LocalAdvertService* adverts_;
  Node* persistent_ = nullptr;  // pool and airborne layer
  Node* loadingRoot_ = nullptr;
  Node* mainRoot_ = nullptr;
};

}  // namespace dashra
