// dashra: the game. Opens a window by default; --headless runs the same game without one.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/CommandLine.hpp"
#include "app/GameContent.hpp"
#include "app/GameSession.hpp"
#include "app/StopSignal.hpp"
#include "app/WindowConventions.hpp"
#include "app/WindowMemory.hpp"
#include "app/TextsOnScreenCheck.hpp"
#include "core/GameServices.hpp"
#include "app/VideoFrameCapture.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdl/DesktopClient.hpp"
#include "platform/sdl/ErrorWindow.hpp"
#include "platform/services/LibnotifyNotifier.hpp"
#include "platform/sdl/RaceViewPicture.hpp"

using namespace dashra;

// Sanitizer builds: fontconfig (the content check measures texts) keeps its configuration until the
// process ends; that is the library's cache, not memory the game lost.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

namespace {

// Exit code 2 marks a bad command line; other failures in main return 1.
int UsageError(const std::string& reason) {
  std::fprintf(stderr, "dashra: %s\n%s", reason.c_str(), CommandLine::Usage().c_str());
  return 2;
}

// The first setting present wins: a frame count, then seconds, then the replay's length, then the
// caller's default. Seconds count as 60 frames each, so 2.5 gives 150 even in a window running
// slower than that.
long long FramesToRun(const CommandLine& options, const GameSession& session, long long otherwise) {
  if (options.frames) return *options.frames;
  if (options.seconds) return std::llround(*options.seconds * 60.0);
  if (!options.replayPath.empty()) return session.ReplayFrames();
  return otherwise;
}

// Fixed 1/60 s frames as fast as the machine goes, until the frames are run or a stop signal.
void RunHeadless(const CommandLine& options, GameSession& session) {
  constexpr float kFrame = 1.0f / 60.0f;
  // With nothing asked for, 600 frames make ten seconds of game time.
  long long frames = FramesToRun(options, session, 600);
  auto begin = std::chrono::steady_clock::now();
  long long run = 0;
  for (; run < frames && !StopSignal::Received() && !session.QuitAsked(); ++run) session.Frame(kFrame);
  // A stop signal takes precedence over a quit, should both have come.
  session.Report().endReason = StopSignal::Received() ? StopSignal::Received()
                               : session.QuitAsked()  ? "quit"
                                                      : "frames";
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (options.timedemo)
    std::printf("timedemo: %lld frames in %.3f s: %.0f frames per second\n", run, elapsed,
                elapsed > 0 ? run / elapsed : 0.0);
}

// Real frame times until the window closes (or the frame to capture), at most 60 frames per
// second: the game's target frame rate (faster frames only burn the battery).
bool RunWindow(const CommandLine& options, GameSession& session, DesktopClient& client,
               WindowConventions& conventions, std::string& error) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  // -1 stands for no limit: the loop below then ends only by one of its breaks.
  long long frames = FramesToRun(options, session, -1);
  auto next = Clock::now();
  std::string& endReason = session.Report().endReason;
  // Stands when the loop runs its full count; each early exit replaces it.
  endReason = "frames";
  for (long long i = 0; frames < 0 || i < frames; ++i) {
    std::this_thread::sleep_until(next);
    // The next start is one frame after the planned one, but not earlier than now, so a slow frame
    // is not followed by a burst of catching up. If a start planned for 100 ms is followed by a 40
    // ms frame, the loop is back at 140 ms; the next start becomes max(133.3, 140) = 140, not a
    // time already past.
    next = std::max(next + kFrame, Clock::now());
    if (const char* signal = StopSignal::Received()) {
      endReason = signal;
      break;
    }
    if (session.QuitAsked()) {
      endReason = "quit";
      break;
    }
    if (!client.PumpEvents()) {
      endReason = "window closed";
      break;
    }
    // The request goes in before the last frame runs, so that this frame is the one captured: with
    // 10 frames, at i = 9.
    if (!options.screenshotPath.empty() && i == frames - 1) client.RequestScreenshot(options.screenshotPath);
    const float seconds = client.FrameSeconds();
    // Focus is read after the events are pumped and handled before the frame, so a pause opened by
    // losing focus already holds in it. The cursor is set after the frame, from the state the
    // frame left.
    conventions.Frame(client.GetWindow()->HasFocus(), seconds);
    session.Frame(seconds);
    client.GetWindow()->SetCursorVisible(conventions.CursorShown());
  }
  if (!options.screenshotPath.empty() && !client.ScreenshotWritten()) {
    error = "the screenshot " + options.screenshotPath + " could not be written";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  StopSignal::Install();
  CommandLine options;
  if (auto error = CommandLine::Parse(argc, argv, options)) return UsageError(*error);
  if (options.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("dashra %s\n", DASHRA_VERSION);
    return 0;
  }
  // The check needs neither session nor window. Loading and measuring add to the same list, so its
  // size decides the exit code and the result of Run can be ignored.
  if (options.checkContent) {
    Scene scene;
    GameContent content;
    std::vector<std::string> problems;
    content.Load(scene, options.contentDir, problems);
    // The texts that loaded, measured in the layouts that loaded.
    TextsOnScreenCheck::Run(content, options.contentDir, problems);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    std::printf("%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                options.contentDir.c_str());
    return problems.empty() ? 0 : 1;
  }

  GameSession session;
  DesktopClient client;
  // Set before Start so that the callback is there when a scene is created. The client is captured
  // by reference because it is opened only later, after Start has succeeded.
  if (!options.headless)
    session.onSceneCreated = [&client](Scene& scene) {
      scene.onRender = [&client, &scene] { client.Present(scene); };
    };

  std::vector<std::string> usageErrors, errors;
  // Usage errors come first: only the first is printed, with the usage text. Other errors are all
  // logged, and a windowed launch also shows them in a box.
  if (!session.Start(options, usageErrors, errors)) {
    if (!usageErrors.empty()) return UsageError(usageErrors.front());
    std::string shown;  // the first few reasons: the box holds a few lines, the log holds them all
    constexpr size_t kShown = 4;
    for (size_t i = 0; i < errors.size(); ++i) {
      LogError("dashra", errors[i]);
      if (i < kShown) shown += (shown.empty() ? "" : "\n") + errors[i];
    }
    // With 7 errors the box lists four and ends with "... and 3 more in the log".
    if (errors.size() > kShown) shown += "\n... and " + std::to_string(errors.size() - kShown) + " more in the log";
    if (!options.headless) ShowErrorWindow("Velmor & Quix Dashra", shown, [] { return StopSignal::Received() != nullptr; });
    return 1;
  }

  if (options.headless) {
    RunHeadless(options, session);
  } else {
    // The window opens as it was left, unless --size says otherwise.
    const std::string windowFile = session.ProfileFolder() + "/window.json";
    // The size from the options serves as the default when no usable file exists.
    WindowMemory window = WindowMemory::Load(windowFile, WindowMemory{options.width, options.height, false});
    // A size given on the command line also drops a remembered fullscreen state.
    if (options.sizeGiven) window = {options.width, options.height, false};
    DesktopOptions desktop;
    desktop.window.width = window.width;
    desktop.window.height = window.height;
    desktop.window.fullscreen = window.fullscreen;
    std::string error;
    if (!client.Open(desktop, session.Models(), error)) {
      LogError("dashra", "no window: " + error + " (use --headless to play without one)");
      return 1;
    }
    std::unique_ptr<Notifier> notifier = LibnotifyNotifier::Open("Velmor & Quix Dashra");
    // The conventions hold a reference, so there must be a notifier object even when the desktop's
    // cannot be opened.
    if (!notifier) notifier = std::make_unique<NoNotifier>();
    WindowConventions conventions(*notifier, session.ReminderMinutes() * 60.0, session.Adverts());
    // The race streams what the race camera sees, drawn small off the window.
    GameServices::captureRaceView = [&client, &session](int width, int height,
                                                        std::vector<std::uint8_t>& rgba) {
      // Without a renderer the answer is false, which tells the caller there is no picture.
      return client.GetRenderer() &&
             DrawRaceViewPicture(*client.GetRenderer(), session.CurrentScene(), width, height, rgba);
    };
    client.onFrameDrawn = [&session, &client] {
      CaptureVideoFrame(*session.Recorder(), *client.GetRenderer());
    };
    bool ok = RunWindow(options, session, client, conventions, error);
    // The hook refers to the local client, so it is unset before the client closes.
    GameServices::captureRaceView = nullptr;
    Window& shown = *client.GetWindow();
    // Read while the window still exists. The windowed size is saved even from fullscreen, so
    // leaving fullscreen in a later launch has a size to return to. This happens whether or not
    // the run succeeded.
    WindowMemory{shown.WindowedWidth(), shown.WindowedHeight(), shown.Fullscreen()}.Save(windowFile);
    client.Close();
    if (!ok) {
      LogError("dashra", error);
      return 1;
    }
  }

  if (!session.Finish(errors)) {
    for (auto& e : errors) LogError("dashra", e);
    return 1;
  }
  return 0;
}
