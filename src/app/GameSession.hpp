#pragma once
// One launch of the game: the services of the profile, the content, the start-up scene and the
// main scene, run frame by frame with their inputs (a script, the bot, a replay or the window).
// The headless loop and the window loop both drive it. The local clock moves with the frames
// (real frame times in the window, fixed ones headless), so headless runs are reproducible.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.hpp"
#include "app/CommandLine.hpp"
#include "app/RunWatchdog.hpp"
#include "app/GameContent.hpp"
#include "app/MainScene.hpp"
#include "app/RunRecording.hpp"
#include "app/RunReport.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/ProfileLock.hpp"
#include "platform/services/Settings.hpp"

namespace dashra {

class Scene;
class Browser;
class HttpClient;
class PreferencesStore;
class LocalAdvertService;
class AnalyticsService;
class AchievementService;
class LocalSocialService;
class RealtimeClient;
class VideoRecorder;

class GameSession {
 public:
  GameSession();
  ~GameSession();

  // Wires services, content and the start-up scene. false with usage errors for a wrong command
  // line (exit code 2), or with start-up errors for unusable content or files (exit code 1).
  bool Start(const CommandLine& options, std::vector<std::string>& usageErrors,
             std::vector<std::string>& startErrors);
  // One frame: this frame's inputs, then the scene; the local clock follows the frames.
  void Frame(float deltaSeconds);
  // Writes the report and the recording asked for on the command line.
  bool Finish(std::vector<std::string>& errors);

  Scene& CurrentScene() { return *scene_; }
  const ModelLibrary& Models() const { return content_.models; }
  const AssetLibrary& Assets() const { return content_.assets; }
  LocalAdvertService* Adverts() const { return adverts_.get(); }
  AnalyticsService* Analytics() const { return analytics_.get(); }
  // The gameplay video recorder; the window hands it the frames it draws.
  VideoRecorder* Recorder() const { return recorder_.get(); }
  // The profile's folder ("" for a replay, which has none).
  const std::string& ProfileFolder() const { return profileFolder_; }
  double ReminderMinutes() const { return settings_.GetNumber("reminderMinutes"); }
  // The autopilot lets go: the player (a test) plays on from here.
  void StopBot() { bot_.reset(); }
  // Called with every scene the session creates (the window sets its render callback there).
  std::function<void(Scene&)> onSceneCreated;
  RunReport& Report() { return report_; }
  // Called with each stall the progress watchdog finds (tests fail on it).
  std::function<void(const nlohmann::json&)> onStall;
  // The player asked to quit (the frame loops end after this frame).
  bool QuitAsked() const { return quitAsked_; }
  // Frames the replayed run lasted; 0 when not replaying.
  long long ReplayFrames() const { return replayFrames_; }

 private:
  bool StartPlatform(const CommandLine& options, std::vector<std::string>& usageErrors,
                     std::vector<std::string>& startErrors);

  CommandLine options_;
  GameContent content_;
  std::unique_ptr<LocalAdvertService> adverts_;
  std::string socialFile_;  // the social provider file of the profile ("" for a replay)
  std::unique_ptr<LocalSocialService> social_;
  std::unique_ptr<MainScene> mainScene_;
  std::unique_ptr<FixedClock> clock_;
  double clockCarry_ = 0;  // seconds of frames not yet added to the clock
  Settings settings_;
  std::optional<ProfileLock> lock_;  // held while the store is open (none for a replay)
  std::unique_ptr<PreferencesStore> store_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Browser> browser_;
  std::string profileFolder_;  // none for a replay
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<AchievementService> achievements_;
  std::unique_ptr<RealtimeClient> realtime_;  // polled at the start of each frame
  std::unique_ptr<VideoRecorder> recorder_;
  std::unique_ptr<Scene> scene_;
  RunRecording recording_;  // what is being recorded, or the replay
  std::unique_ptr<Bot> bot_;
  std::vector<TimedInput> inputs_;
  size_t nextInput_ = 0;
  long long replayFrames_ = 0;
  bool quitAsked_ = false;
  RunReport report_;
  RunWatchdog watchdog_;
  // A stall fails the launch (debug builds, headless runs); otherwise it is only logged and reported.
  bool watchdogArmed_ = false;
};

}  // namespace dashra
