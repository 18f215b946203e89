/*
 * Runs the loading screen as a chain of timers: CallStart publishes the pools and waits a second,
 * StartBuild starts the pool build and polls it every 0.02 s, and a full bar triggers the closing
 * effect and loads the scene 1.2 s later. The pools reach the hub before startBuildPool is called.
 */
#include "progression/LoadController.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void LoadController::RemapReferences(const CloneMap& map) {
  poolTerrains = map.Remap(poolTerrains);
  poolOthers = map.Remap(poolOthers);
  imageProgress = map.Remap(imageProgress);
  panelEffect = map.Remap(panelEffect);
}

void LoadController::CallStart() {
  Modules::poolTerrains = poolTerrains;
  Modules::poolOthers = poolOthers;
  Invoke("StartBuild", 1.0f, [this] {
    if (startBuildPool) startBuildPool();
    InvokeRepeating("UpdateProgress", 0.02f, 0.02f, [this] { UpdateProgress(); });
  });
}

void LoadController::UpdateProgress() {
  // With no poolCompletion the build counts as done, so the first poll already fills the bar.
  float fraction = poolCompletion ? std::clamp(poolCompletion(), 0.0f, 1.0f) : 1.0f;
  if (imageProgress) {
    imageProgress->SetFillAmount(fraction);
    imageProgress->color = Color::Lerp(colorStart, colorEnd, fraction);
  }
  if (fraction < 1.0f) return;
  // Stops the poll; otherwise each later tick would schedule LoadScene again.
  CancelInvoke("UpdateProgress");
  if (panelEffect) {
    panelEffect->SetActive(true);
    if (Animator* a = panelEffect->GetComponent<Animator>()) a->SetTrigger("TriClose");
  }
  Invoke("LoadScene", 1.2f, [this] {
    CancelInvoke();
    if (loadScene) loadScene(nameSceneLoad);
  });
}

}  // namespace dashra
