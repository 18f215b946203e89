#pragma once
// A representative scene built in code, for the renderer's own checks, screenshots and benchmark:
// 300 units of three-lane track (ground tiles, crates, coin lines, ramps), a chase camera, fog,
// particles, a ground shadow, and a HUD canvas of about 30 widgets (score and coin counters,
// power-up panels with radial bars, buttons, a slider, one label per language).

#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

namespace DemoScene {
// Adds the models it uses to `models` (unless already there).
void AddModels(ModelLibrary& models);
// Builds the track and camera; returns the number of MeshRenderers.
int BuildWorld(Scene& scene);
// Builds the HUD; returns the number of widgets (graphics).
int BuildHud(Scene& scene);
// Moves what moves (the track scrolls, coins spin, the score counts), from the engine's Time:
// call once per frame after Scene::Frame.
void Animate(Scene& scene);
}  // namespace DemoScene

}  // namespace dashra
