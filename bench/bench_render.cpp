// Frame cost of the desktop renderer on Mesa's software rasteriser at the default 540 x 960:
// the demo scene (about 300 MeshRenderers over 300 units of track, particles, a shadow, fog and
// the curved world) with a HUD of about 30 widgets. Reports median frames per second, the 99th
// percentile frame time and peak resident memory. Bars: >= 60 fps median, p99 < 20 ms, < 300 MB.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdl/DemoScene.hpp"
#include "platform/sdl/Renderer.hpp"
#include "platform/sdl/VirtualDisplay.hpp"
#include "platform/sdl/Window.hpp"

namespace {

using namespace dashra;

void RenderDemoScene(benchmark::State& state) {
  VirtualDisplay display;
  std::string error;
  if (!display.Ensure(error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  WindowOptions options;
  options.vsync = false;
  options.resizable = false;
  // Another size for comparisons, e.g. DASHRA_BENCH_SIZE=270x480 (the bars are for the default).
  if (const char* s = std::getenv("DASHRA_BENCH_SIZE"))
    WindowOptions::ParseSize(s, options.width, options.height);
  auto window = Window::Open(options, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  ModelLibrary models;
  DemoScene::AddModels(models);
  Scene scene;
  // Arguments: draw the world, draw the HUD (the split shows where the frame goes).
  if (state.range(0)) DemoScene::BuildWorld(scene);
  if (state.range(1)) DemoScene::BuildHud(scene);
  Renderer renderer(models);
  if (!renderer.Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int w = window->DrawableWidth(), h = window->DrawableHeight();
  auto frame = [&] {
    window->PumpEvents();
    scene.Frame(1 / 60.0f);
    DemoScene::Animate(scene);
    renderer.Render(scene, w, h);
    window->Swap();
    glFinish();  // count the rasteriser's work in this frame, not the next
  };
  for (int i = 0; i < 60; ++i) frame();  // warm caches: meshes, text pictures, the atlas

  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  double median = ms[ms.size() / 2];
  double p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["fps_median"] = 1000.0 / median;
  state.counters["p99_ms"] = p99;
  state.counters["median_ms"] = median;
  state.counters["rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["meshes"] = renderer.World().LastStats().instances;
  state.counters["draws"] = renderer.World().LastStats().drawCalls + renderer.Ui().LastStats().drawCalls;
  std::printf(
      "render %dx%d world %d hud %d: median %.2f ms (%.0f fps), p99 %.2f ms, peak RSS %.0f MB (bars: >= 60 "
      "fps, "
      "p99 < 20 ms, < 300 MB)\n",
      w, h, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), median, 1000.0 / median, p99,
      static_cast<double>(usage.ru_maxrss) / 1024.0);
}

BENCHMARK(RenderDemoScene)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"world", "hud"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
