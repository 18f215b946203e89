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

#include <filesystem>

#include "app/GameSession.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdl/DesktopClient.hpp"
#include "platform/sdl/Renderer.hpp"
#include "platform/sdl/Window.hpp"
#include "screens/PageMainGame.hpp"
#include "support/DemoScene.hpp"
#include "support/VirtualDisplay.hpp"

namespace {

using namespace dashra;

// Peak resident memory since the last ResetPeakMemory (or the start), in megabytes. Each size's
// run reports its own peak, not that of the runs before it in this process.
void ResetPeakMemory() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

double PeakMemoryMb() {
  double kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    std::fclose(f);
  }
  if (kb > 0) return kb / 1024.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);  // no /proc: the peak of the whole process
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void RenderDemoScene(benchmark::State& state) {
  ResetPeakMemory();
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
  const double peakMb = PeakMemoryMb();
  state.counters["fps_median"] = 1000.0 / median;
  state.counters["p99_ms"] = p99;
  state.counters["median_ms"] = median;
  state.counters["rss_MB"] = peakMb;
  state.counters["meshes"] = renderer.World().LastStats().instances;
  state.counters["draws"] = renderer.World().LastStats().drawCalls + renderer.Ui().LastStats().drawCalls;
  std::printf(
      "render %dx%d world %d hud %d: median %.2f ms (%.0f fps), p99 %.2f ms, peak RSS %.0f MB (bars: >= 60 "
      "fps, "
      "p99 < 20 ms, < 300 MB)\n",
      w, h, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), median, 1000.0 / median, p99,
      peakMb);
}

BENCHMARK(RenderDemoScene)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"world", "hud"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The real game in its window, played by the bot: what a player's machine draws each frame, at the
// default size and at a phone's full-HD portrait (a desktop's fullscreen).
void RenderBotRun(benchmark::State& state) {
  ResetPeakMemory();
  VirtualDisplay display;
  std::string error;
  if (!display.Ensure(error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  char pattern[] = "/tmp/dashra-bench-window-XXXXXX";
  std::string folder = mkdtemp(pattern);
  setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  CommandLine options;
  options.bot = true;
  options.seed = 3;
  options.clock = "2026-12-23T10:00:00";
  GameSession session;
  DesktopClient client;
  double drawMs = 0;  // of the frame being measured
  session.onSceneCreated = [&](Scene& scene) {
    scene.onRender = [&client, &scene, &drawMs] {
      auto start = std::chrono::steady_clock::now();
      client.Present(scene);
      glFinish();
      drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
  };
  std::vector<std::string> usage, errors;
  if (!session.Start(options, usage, errors)) {
    state.SkipWithError("the game did not start");
    return;
  }
  DesktopOptions desktop;
  desktop.sound = false;
  desktop.window.vsync = false;
  desktop.window.resizable = false;
  desktop.window.width = static_cast<int>(state.range(0));
  desktop.window.height = static_cast<int>(state.range(1));
  if (!client.Open(desktop, session.Models(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto frame = [&] {
    client.PumpEvents();
    session.Frame(1 / 60.0f);
  };
  for (int i = 0; i < 1200 && !PageMainGame::Instance; ++i) frame();
  Modules::gameGuide = "NO";
  for (int i = 0; i < 1200 && Modules::statusGame != StatusGame::play; ++i) frame();

  // DASHRA_BENCH_PICTURES=DIR keeps a few frames of the run (fixed frame time and seed, so the same
  // frames every time) as DIR/bot-WxH-N.png, to compare the renderer's look before and after a change.
  const char* pictures = std::getenv("DASHRA_BENCH_PICTURES");
  std::vector<double> total, draw;
  for (auto _ : state) {
    const size_t n = total.size();
    if (pictures && n > 0 && n % 300 == 0)
      client.RequestScreenshot(std::string(pictures) + "/bot-" + std::to_string(state.range(0)) + "x" +
                               std::to_string(state.range(1)) + "-" + std::to_string(n) + ".png");
    auto start = std::chrono::steady_clock::now();
    frame();
    total.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    draw.push_back(drawMs);
  }
  client.Close();
  std::vector<double> sorted = total;
  std::sort(sorted.begin(), sorted.end());
  double median = sorted[sorted.size() / 2];
  double p99 =
      sorted[std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * 0.99))];
  double meanTotal = 0, meanDraw = 0;
  for (size_t i = 0; i < total.size(); ++i) meanTotal += total[i], meanDraw += draw[i];
  meanTotal /= static_cast<double>(total.size());
  meanDraw /= static_cast<double>(total.size());
  const double peakMb = PeakMemoryMb();
  state.counters["fps_median"] = 1000.0 / median;
  state.counters["p99_ms"] = p99;
  state.counters["rss_MB"] = peakMb;
  std::printf(
      "bot run in the window %dx%d: median %.2f ms (%.0f fps), p99 %.2f ms, peak RSS %.0f MB "
      "(bars: >= 60 fps, p99 < 20 ms, < 300 MB); per frame %.2f ms game logic and %.2f ms drawing; %s\n",
      static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), median, 1000.0 / median, p99,
      peakMb, meanTotal - meanDraw, meanDraw,
      Modules::statusGame == StatusGame::play ? "still playing" : "the run had ended");
  std::filesystem::remove_all(folder);
}

BENCHMARK(RenderBotRun)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->ArgNames({"width", "height"})
    ->Iterations(1800)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
