/*
 * Starts the services, publishes them through the static GameServices pointers, loads the texts
 * and then runs a scene holding a single LoadDataGame node. Start must succeed before Frame or
 * CurrentScene is used, as both dereference the scene it creates. ParseLocalDateTime serves the
 * --clock option and can be called on its own.
 */
#include "app/HeadlessGame.hpp"

#include <cstdio>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/services/CurlHttpClient.hpp"
#include "platform/services/Services.hpp"
#include "progression/LoadDataGame.hpp"
#include "progression/SaveLoadData.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {
// The folder is a macro, fixed when the program is built, and not taken from the command line.
std::string ContentPath(const std::string& relative) {
  return std::string(DASHRA_CONTENT_DIR) + "/" + relative;
}

std::string DateText(const LocalDateTime& t) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buffer;
}
}  // namespace

std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text) {
  LocalDateTime t;
  char tail = 0;
  // The final %c catches trailing text: "2024-05-01T10:20:30Z" fills seven fields and is refused.
  // A bare date fills three, and the length test keeps "2024-05-01x" from passing as one.
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                      &t.minute, &t.second, &tail);
  if (n != 6 && !(n == 3 && text.size() == 10)) return std::nullopt;
  // Ranges come first, so the calendar conversion below never sees a month 13.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59 || t.year < 1970 || t.hour < 0 || t.minute < 0 || t.second < 0)
    return std::nullopt;
  // Reject dates such as 31 February: the day must survive a round trip through the calendar.
  if (LocalDateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch()) != t) return std::nullopt;
  // For example, 2024-02-31 comes back from the round trip as 2 March, differs from the input and
  // does not get this far.
  return t;
}

HeadlessGame::HeadlessGame() = default;

HeadlessGame::~HeadlessGame() {
  // The scene ends before the pointers are cleared, so its components can still reach the services
  // while they are destroyed.
  scene_.reset();
  GameServices::store = nullptr;
  GameServices::clock = nullptr;
  GameServices::http = nullptr;
}

bool HeadlessGame::Start(const CommandLine& options, std::vector<std::string>& usageErrors,
                         std::vector<std::string>& startErrors) {
  Services::Options serviceOptions;
  serviceOptions.profile = options.profile;
  serviceOptions.settingOverrides = options.settings;
  if (options.clock) {
    std::optional<LocalDateTime> fixed = ParseLocalDateTime(*options.clock);
    if (!fixed) {
      usageErrors.push_back("--clock needs a local time YYYY-MM-DDTHH:MM:SS, not '" + *options.clock + "'");
      return false;
    }
    // Declared before services_ in the class, so it is destroyed after the services that borrow
    // it.
    fixedClock_ = std::make_unique<FixedClock>(*fixed);
    serviceOptions.clock = fixedClock_.get();
  }
  services_ = Services::Start(serviceOptions, usageErrors);
  if (!services_) return false;

  Random::Seed(
      options.seed.value_or(static_cast<unsigned long long>(services_->device.Now().SecondsSinceEpoch())));
  // Borrowed pointers: services_ and http_ keep ownership, and the destructor resets them.
  GameServices::store = services_->store.get();
  GameServices::clock = const_cast<Clock*>(&services_->device.LocalClock());
  GameServices::deviceIdentifier = services_->device.UniqueIdentifier();
  GameServices::systemLanguage = services_->device.SystemLanguage();
  GameServices::cipherInitialKey = services_->settings.GetText("cipherInitialKey");
  http_ = std::make_unique<CurlHttpClient>();
  GameServices::http = http_.get();
  SaveLoadData::khoaBiMat = GameServices::cipherInitialKey;

  // Texts are loaded before the scene exists, so its components find them ready; a failure leaves
  // scene_ empty.
  if (!AllLanguages::Load(ContentPath("text/texts.json"), startErrors)) return false;

  report_.today = DateText(services_->device.Now());
  Modules::ResetToDefaults();
  scene_ = std::make_unique<Scene>();
  scene_->CreateNode("LoadDataGame")->AddComponent<LoadDataGame>();
  return true;
}

void HeadlessGame::Frame(float deltaSeconds) {
  scene_->Frame(deltaSeconds);
  ++report_.framesRun;
}

}  // namespace dashra
