/*
 * Builds one run of the game and drives it to its end. Start settles the run's inputs through
 * StartPlatform, from a recording or from a profile, then creates the services, publishes them as
 * raw pointers in static fields, loads the content and puts up the loading scene. Frame feeds
 * timed inputs to the scene, advances it and moves the local clock; Finish writes the report and
 * the recording after the last frame. The session owns what the static fields point to, so its
 * destructor has to clear them.
 */
#include "app/GameSession.hpp"

#include <cmath>
#include <cstdio>

#include "app/InputScript.hpp"
#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "app/RaceViewStandIn.hpp"
#include "online/PictureDownload.hpp"
#include "online/ScoreLinks.hpp"
#include "platform/ADSController.hpp"
#include "platform/FacebookController.hpp"
#include "platform/VideoAdsController.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/VideoRecorder.hpp"
#include "platform/services/CurlHttpClient.hpp"
#include "platform/services/JsonLinesAnalytics.hpp"
#include "platform/services/EnetRealtimeClient.hpp"
#include "platform/services/LocalAdvertService.hpp"
#include "platform/services/LocalSocialService.hpp"
#include "platform/services/MemoryAnalytics.hpp"
#include "platform/services/MemoryPreferencesStore.hpp"
#include "platform/services/Services.hpp"
#include "progression/Achievements.hpp"
#include "progression/ProfileAchievements.hpp"
#include "progression/SaveLoadData.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

// Zero-padded so that dates sort as text: 7 March 2024 gives "2024-03-07". Ten characters and the
// terminator fit the buffer, and snprintf would cut a longer result short instead of overrunning
// it.
std::string DateText(const LocalDateTime& t) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buffer;
}

// Every setting as "name=value", so a replay runs with exactly the recorded configuration.
std::vector<std::string> EffectiveSettings(const Settings& settings) {
  std::vector<std::string> out;
  for (const Settings::Definition& d : Settings::Known()) {
    Settings::Value v;
    // Each setting is read with the getter of its declared type, so ValueToText formats a typed
    // value. A new Settings::Type needs its own case here, or its settings would be recorded with
    // a default-constructed value.
    switch (d.type) {
      case Settings::Type::text:
        v = settings.GetText(d.name);
        break;
      case Settings::Type::integer:
        v = settings.GetInt(d.name);
        break;
      case Settings::Type::number:
        v = settings.GetNumber(d.name);
        break;
      case Settings::Type::flag:
        v = settings.GetFlag(d.name);
        break;
    }
    out.push_back(d.name + "=" + Settings::ValueToText(v));
  }
  return out;
}
}  // namespace

GameSession::GameSession() = default;

// The order is explicit because members are destroyed in reverse order of declaration, which would
// take scene_ before mainScene_, although the main scene was built on a reference to it. Both go
// while the static service pointers are still set, so code that runs during their teardown can
// still reach the services.
GameSession::~GameSession() {
  mainScene_.reset();
  scene_.reset();
  if (realtime_) realtime_->Disconnect();
  // The owning members are destroyed only after this body ends, so clearing the static pointers
  // here leaves none of them dangling when another session starts in the same process.
  GameServices::realtime = nullptr;
  GameServices::captureRaceView = nullptr;
  ADSController::service = nullptr;
  VideoAdsController::service = nullptr;
  FacebookController::service = nullptr;
  FacebookController::fetchPicture = nullptr;
  GameServices::store = nullptr;
  GameServices::clock = nullptr;
  GameServices::http = nullptr;
  GameServices::browser = nullptr;
  GameServices::analytics = nullptr;
  GameServices::achievements = nullptr;
  GameServices::videoRecorder = nullptr;
  GameServices::quitApplication = nullptr;
}

// Fills the settings, store, clock and inputs in one of two ways. A replay takes them all from the
// recording and returns early, leaving the profile folder, the social file and the lock unset;
// later steps test for the empty folder. Otherwise they come from the profile, and recording_ is
// filled with the same starting state so that the run can be saved.
bool GameSession::StartPlatform(const CommandLine& options, std::vector<std::string>& usageErrors,
                                std::vector<std::string>& startErrors) {
  if (!options.replayPath.empty()) {
    std::string error;
    std::optional<RunRecording> replay = RunRecording::Load(options.replayPath, error);
    if (!replay) {
      startErrors.push_back(error);
      return false;
    }
    recording_ = std::move(*replay);
    // Every recorded setting is tried before giving up, so one start reports all the bad ones; the
    // return at the end of this branch turns them into a failure.
    for (const std::string& s : recording_.settings) {
      if (std::string e = settings_.ApplyOverride(s); !e.empty())
        startErrors.push_back(options.replayPath + ": " + e);
    }
    // A throw-away copy of the recorded profile: a replay never touches a real one.
    auto store = std::make_unique<MemoryPreferencesStore>();
    for (auto& [key, value] : recording_.profile) {
      if (const std::string* text = std::get_if<std::string>(&value))
        store->SetString(key, *text);
      else
        store->SetInt(key, std::get<int>(value));
    }
    store->Save();
    store_ = std::move(store);
    clock_ = std::make_unique<FixedClock>(recording_.clockStart);
    inputs_ = recording_.events;
    replayFrames_ = recording_.frames;
    return startErrors.empty();
  }

  LocalDateTime start = SystemClock().Now();
  // A fixed start time also fixes the default seed further down, so two runs with the same --clock
  // and no --seed share both.
  if (options.clock) {
    std::optional<LocalDateTime> fixed = CommandLine::ParseClock(*options.clock);
    if (!fixed) {
      usageErrors.push_back("--clock needs a local time YYYY-MM-DDTHH:MM:SS, not '" + *options.clock + "'");
      return false;
    }
    start = *fixed;
  }
  // Headless time is frame time: the local clock starts here and moves with the frames.
  clock_ = std::make_unique<FixedClock>(start);
  Services::Options serviceOptions;
  serviceOptions.profile = options.profile;
  serviceOptions.settingOverrides = options.settings;
  // The services get a raw pointer to the clock, so clock_ has to be created before this and stay
  // owned by the session.
  serviceOptions.clock = clock_.get();
  std::unique_ptr<Services> services = Services::Start(serviceOptions, usageErrors, startErrors);
  if (!services) return false;
  settings_ = services->settings;
  // The services object dies when this function returns, so the lock is moved out to keep the
  // profile held for the whole session. lock_ is declared before store_, so the store is destroyed
  // first and the lock is released after it.
  lock_ = std::move(services->lock);
  socialFile_ = services->paths.Folder() + "/" + LocalSocialService::fileName;
  store_ = std::move(services->store);
  profileFolder_ = services->paths.Folder();
  recording_.seed = options.seed.value_or(static_cast<unsigned long long>(start.SecondsSinceEpoch()));
  recording_.clockStart = start;
  recording_.deviceIdentifier = services->device.UniqueIdentifier();
  recording_.systemLanguage = services->device.SystemLanguage();
  recording_.settings = EffectiveSettings(settings_);
  // The profile is copied before the game is built, so the recording holds the state the run began
  // with and not what play changed later.
  recording_.profile = store_->Entries();

  if (!options.scriptPath.empty()) {
    std::string error;
    auto script = InputScript::Load(options.scriptPath, Screen::width, Screen::height, error);
    if (!script) {
      startErrors.push_back(error);
      return false;
    }
    inputs_ = std::move(*script);
  }
  return true;
}

// Each stage relies on the one before: the platform gives the settings, the published services
// must stand before the scene is built, and the main scene needs the loaded content. A false
// return can leave the session half built; the destructor copes because it tests or resets what
// may be null.
bool GameSession::Start(const CommandLine& options, std::vector<std::string>& usageErrors,
                        std::vector<std::string>& startErrors) {
  options_ = options;
#ifdef NDEBUG
  watchdogArmed_ = options.headless;
#else
  watchdogArmed_ = true;
#endif
  Input::Reset();
  if (!StartPlatform(options, usageErrors, startErrors)) return false;
  Screen::width = recording_.screenWidth;
  Screen::height = recording_.screenHeight;

  // Seeded before the scene and the content are created, so random draws made while building them
  // repeat in a replay too.
  Random::Seed(recording_.seed);
  GameServices::store = store_.get();
  GameServices::clock = clock_.get();
  GameServices::deviceIdentifier = recording_.deviceIdentifier;
  GameServices::systemLanguage = recording_.systemLanguage;
  GameServices::cipherInitialKey = settings_.GetText("cipherInitialKey");
  SaveLoadData::khoaBiMat = GameServices::cipherInitialKey;
  http_ = std::make_unique<CurlHttpClient>();
  GameServices::http = http_.get();
  // A replay plays the recorded taps again but opens no web page.
  if (options.replayPath.empty()) browser_ = std::make_unique<Browser>(settings_.GetText("browserCommand"));
  GameServices::browser = browser_.get();
  GameServices::privacyPolicyUrl = settings_.GetText("privacyPolicyUrl");
  GameServices::locationEnabled = settings_.GetFlag("locationEnabled");
  GameServices::latitude = settings_.GetNumber("locationLatitude");
  GameServices::longitude = settings_.GetNumber("locationLongitude");
  GameServices::geocodingUrl = settings_.GetText("geocodingUrl");
  GameServices::geocodingPlainHttpForTests = settings_.GetFlag("geocodingPlainHttpForTests");
  SetScoreServerLinks(settings_.GetText("scoreServerUrl"));
  // The callback only raises a flag, so the current frame finishes before the loops act on
  // QuitAsked. It captures this, which is why the destructor clears it.
  GameServices::quitApplication = [this] { quitAsked_ = true; };
  // A player's analytics are kept in the profile folder; headless runs keep theirs in memory.
  if (options.headless || profileFolder_.empty())
    analytics_ = std::make_unique<MemoryAnalytics>();
  else
    analytics_ = std::make_unique<JsonLinesAnalytics>(profileFolder_ + "/analytics.jsonl",
                                                      settings_.GetInt("analyticsMaxBytes"), *clock_);
  GameServices::analytics = analytics_.get();
  achievements_ = std::make_unique<ProfileAchievements>();
  GameServices::achievements = achievements_.get();
  // Videos go to the profile's folder; a replay has none and records nothing.
  VideoRecorder::Options video;
  video.enabled = settings_.GetFlag("videoRecording") && !profileFolder_.empty();
  video.folder = profileFolder_.empty() ? "" : profileFolder_ + "/videos";
  recorder_ = std::make_unique<VideoRecorder>(video);
  GameServices::videoRecorder = recorder_.get();
  Achievements::missionsId = settings_.GetText("achievementMissionsId");
  Achievements::challengesId = settings_.GetText("achievementChallengesId");
  // A replay plays the recorded taps again but races nobody.
  if (options.replayPath.empty()) realtime_ = std::make_unique<EnetRealtimeClient>();
  GameServices::realtime = realtime_.get();
  // The address is joined as host:port, so a host "localhost" with port 7000 becomes
  // "localhost:7000".
  GameServices::relayAddress = settings_.GetText("relayHost") + ":" + std::to_string(settings_.GetInt("relayPort"));
  GameServices::captureRaceView = DrawRaceViewStandIn;  // the window replaces it with its own frames

  report_.today = DateText(clock_->Now());
  report_.sampleMemory = settings_.GetFlag("reportMemory");
  // The module state is static and would carry over from an earlier session in the same process,
  // so it is reset before the scene and the content can touch it.
  Modules::ResetToDefaults();
  scene_ = std::make_unique<Scene>();
  // Runs before the content is loaded, so the listener is attached by the time the first node
  // appears.
  if (onSceneCreated) onSceneCreated(*scene_);
  if (!content_.Load(*scene_, options.contentDir, startErrors)) return false;

  LocalAdvertService::Options advertOptions;
  advertOptions.fillRate = settings_.GetNumber("advertFillRate");
  advertOptions.loadDelaySeconds = settings_.GetNumber("advertLoadDelaySeconds");
  advertOptions.showSeconds = settings_.GetNumber("advertShowSeconds");
  // The advert seed follows the run's seed, so a replay draws the same advert outcomes. The cast
  // keeps only the low bits: with a 32-bit unsigned, 4294967301 becomes 5.
  advertOptions.seed = static_cast<unsigned>(recording_.seed);
  // Without adverts there is no service at all: nothing loads, nothing covers the screen.
  if (settings_.GetFlag("advertsEnabled")) adverts_ = std::make_unique<LocalAdvertService>(advertOptions);
  ADSController::service = adverts_.get();
  VideoAdsController::service = adverts_.get();
  social_ = std::make_unique<LocalSocialService>(socialFile_);
  if (!social_->Problem().empty()) LogInfo("social", social_->Problem());
  FacebookController::service = social_.get();
  FacebookController::fetchPicture = FetchPicture;

  if (options.bot) {
    Bot::Options botOptions;
    botOptions.lobbyRaceWith = settings_.GetText("botLobbyRaceWith");
    // Naming a lobby opponent switches racing on by itself, even when botRace is off.
    botOptions.race = settings_.GetFlag("botRace") || !botOptions.lobbyRaceWith.empty();
    botOptions.raceCrashSeconds = static_cast<float>(settings_.GetNumber("botRaceCrashSeconds"));
    botOptions.tireSeconds = static_cast<float>(settings_.GetNumber("botTireSeconds"));
    botOptions.shop = settings_.GetFlag("botShop");
    botOptions.raceEvery = settings_.GetInt("botRaceEvery");
    bot_ = std::make_unique<Bot>(botOptions);
  }
  // adverts_ may be null here, and the main scene then leaves out the advert overlay. BuildLoading
  // comes last because it starts components at once, and those expect the services above.
  mainScene_ = std::make_unique<MainScene>(*scene_, content_, adverts_.get());
  mainScene_->BuildLoading();
  return true;
}

void GameSession::Frame(float deltaSeconds) {
  // The index is taken before the counter goes up, so the first frame is 0 and inputs stamped 0
  // reach it.
  const long long frame = report_.framesRun;
  if (bot_)
    for (InputEvent& e : bot_->Decide(*scene_))
      inputs_.push_back({frame, std::move(e)});  // recorded as played
  // nextInput_ is a cursor into inputs_, which must be sorted by frame. With events at frames 0, 0
  // and 3, frame 0 queues two, frames 1 and 2 none, and frame 3 the last. Played events stay in
  // the list because Finish saves them.
  while (nextInput_ < inputs_.size() && inputs_[nextInput_].frame <= frame)
    Input::Queue(inputs_[nextInput_++].event);
  // The relay's callbacks run here, on the main thread, before the scene's frame.
  if (realtime_) realtime_->Poll();
  scene_->Frame(deltaSeconds);
  ++report_.framesRun;
  report_.CountFrame(Modules::statusGame, Time::deltaTime);
  report_.SampleEveryMinute(deltaSeconds, scene_->ComponentCount());
  if (std::optional<nlohmann::json> stall = watchdog_.Observe(Time::deltaTime)) {
    LogError("watchdog", "the run has stood still: " + stall->dump());
    // Only the first stall is kept for the report; later ones are still logged and passed to
    // onStall.
    if (report_.stuck.is_null()) report_.stuck = *stall;
    if (onStall) onStall(*stall);
  }
  // The clock moves in whole seconds, so the fraction is carried over. Four frames of 0.25 s add
  // up to 1.0, move the clock by one second and leave 0; a single frame of 2.5 s moves it by two
  // and leaves 0.5.
  clockCarry_ += deltaSeconds;
  if (clockCarry_ >= 1.0) {
    long long whole = static_cast<long long>(clockCarry_);
    clock_->AdvanceSeconds(whole);
    clockCarry_ -= static_cast<double>(whole);
  }
}

// Each step runs even if an earlier one failed, so a stalled run still gets its report and
// recording, and errors collects every problem.
bool GameSession::Finish(std::vector<std::string>& errors) {
  std::string error;
  if (watchdogArmed_ && !report_.stuck.is_null())
    errors.push_back("the run stood still: " + report_.stuck.dump());
  if (!options_.reportPath.empty() && !report_.Write(options_.reportPath, error)) errors.push_back(error);
  if (!options_.recordPath.empty()) {
    // The copy brings along the seed, clock, settings and profile from the start of the run; only
    // the events and the frame count are replaced.
    RunRecording out = recording_;
    out.events = inputs_;  // the script's (or the bot's) events as they were applied
    // Drops events whose frame never came: if the run stopped after 3 of 10 script events,
    // nextInput_ is 3 and only those three are saved.
    out.events.resize(nextInput_);
    out.frames = report_.framesRun;
    if (!out.Save(options_.recordPath, error)) errors.push_back(error);
  }
  return errors.empty();
}

}  // namespace dashra
