// With the whole cast loaded (seven characters, ten boards): the time from launch to the menu
// headless, and the window's peak memory once the hero screen has shown every character and
// every board. Bars: start-up under 0.5 s, peak resident memory under 300 MB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/GameSession.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdl/DesktopClient.hpp"
#include "screens/PageMainGame.hpp"
#include "support/VirtualDisplay.hpp"

namespace {

using namespace dashra;

// A throw-away profile folder for one launch.
class ProfileFolder {
 public:
  // mkdtemp replaces the X's in place, so the pattern must be a writable array. The variables
  // apply to the whole process, so the folder has to be made before its session starts; declared
  // first, it is also removed only after the session is gone.
  ProfileFolder() {
    char pattern[] = "/tmp/dashra-bench-cast-XXXXXX";
    path_ = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", (path_ + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
  }
  ~ProfileFolder() { std::filesystem::remove_all(path_); }

 private:
  std::string path_;
};

// The fixed seed and clock give every launch the same starting conditions, so that timings can be
// compared.
CommandLine Options(bool headless) {
  CommandLine options;
  options.headless = headless;
  options.seed = 3;
  options.clock = "2026-12-23T10:00:00";
  return options;
}

// Runs the caller's frame step until the main page exists and the game is in its menu. The limit
// of 1200 frames, 20 seconds of game time at 1/60 s each, turns a launch that never gets there
// into a false result instead of an endless loop.
bool RunToMenu(const std::function<void()>& frame) {
  for (int i = 0; i < 1200; ++i) {
    if (PageMainGame::Instance && Modules::statusGame == StatusGame::menu) return true;
    frame();
  }
  return false;
}

// Linux gives ru_maxrss in kilobytes. It is the highest value of the whole process so far and
// never falls, so benchmarks that ran earlier in it count too.
double PeakMegabytes() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_maxrss) / 1024.0;
}

void StartUpToMenuHeadless(benchmark::State& state) {
  std::vector<double> seconds;
  for (auto _ : state) {
    ProfileFolder folder;
    auto start = std::chrono::steady_clock::now();
    GameSession session;
    std::vector<std::string> usage, errors;
    if (!session.Start(Options(true), usage, errors) || !RunToMenu([&] { session.Frame(1 / 60.0f); })) {
      state.SkipWithError("the menu never came up");
      return;
    }
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetIterationTime(seconds.back());  // tearing the session down is not start-up
  }
  std::sort(seconds.begin(), seconds.end());
  // Of five sorted times, index 2 is the median.
  const double median = seconds[seconds.size() / 2], worst = seconds.back();
  state.counters["median_s"] = median;
  std::printf(
      "start-up to the menu, headless, %zu characters and %zu boards: median %.3f s, worst %.3f s "
      "(bar: < 0.5 s)\n",
      Modules::listHeroUse.size(), Modules::listSkisUse.size(), median, worst);
}

BENCHMARK(StartUpToMenuHeadless)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The hero screen in the window, every tile tapped in turn on both tabs, each drawn.
void WindowPeakMemoryWithTheCast(benchmark::State& state) {
  VirtualDisplay display;
  std::string error;
  if (!display.Ensure(error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  ProfileFolder folder;
  GameSession session;
  DesktopClient client;
  // Set before Start, so that a scene created in there gets its render hook; the client opens
  // later because it needs the session's models.
  session.onSceneCreated = [&](Scene& scene) {
    scene.onRender = [&client, &scene] { client.Present(scene); };
  };
  std::vector<std::string> usage, errors;
  if (!session.Start(Options(false), usage, errors)) {
    state.SkipWithError("the game did not start");
    return;
  }
  DesktopOptions desktop;
  desktop.sound = false;
  desktop.window.vsync = false;
  if (!client.Open(desktop, session.Models(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      client.PumpEvents();
      session.Frame(1 / 60.0f);
    }
  };
  if (!RunToMenu([&] { frames(1); })) {
    state.SkipWithError("the menu never came up");
    return;
  }
  // A missing node, or one without a Button, is passed over without an error.
  auto click = [&](Node* from, const std::string& name) {
    Node* node = from ? from->Find(name) : nullptr;
    if (Button* button = node ? node->GetComponent<Button>() : nullptr) button->Click();
  };
  size_t shown = 0;
  for (auto _ : state) {
    click(Modules::containMainGame, "ButtonHero");
    frames(30);
    for (const char* tab : {"ButtonBuyHero", "ButtonBuySkis"}) {
      click(Modules::containHeroConstruct, tab);
      frames(30);
      // The std::string makes this a comparison of text; two plain character pointers would
      // compare addresses.
      const char* list = tab == std::string("ButtonBuyHero") ? "contentHero" : "contentSkis";
      Node* content = Modules::containHeroConstruct->Find(list)->Find("Content");
      for (size_t i = 0; i < content->ChildCount(); ++i) {
        if (Button* tile = content->Child(i)->GetComponent<Button>()) tile->Click();
        // Ten frames let the preview be drawn before the next tap replaces it.
        frames(10);
        ++shown;
      }
    }
    // Back to the main page, where the next iteration looks for ButtonHero again.
    click(Modules::containHeroConstruct, "ButtonGoHome");
    frames(30);
  }
  client.Close();
  state.counters["rss_MB"] = PeakMegabytes();
  std::printf("window 540x960 with the cast shown (%zu previews): peak RSS %.0f MB (bar: < 300 MB)\n", shown,
              PeakMegabytes());
}

// The count of previews runs on over both iterations: 17 tiles would be reported as 34.
BENCHMARK(WindowPeakMemoryWithTheCast)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
