#pragma once
// One launch of the game: the services of the profile, the start-up (loading) scene and the main
// scene, run frame by frame. The headless loop and the window loop both drive it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/RunReport.hpp"
#include "platform/services/Clock.hpp"

namespace dashra {

class Scene;
class Services;
class HttpClient;

class HeadlessGame {
 public:
  HeadlessGame();
  ~HeadlessGame();

  // Wires services, content and the start-up scene. false with usage errors for a wrong command
  // line (exit code 2), or with start-up errors for unusable content (exit code 1).
  bool Start(const CommandLine& options, std::vector<std::string>& usageErrors,
             std::vector<std::string>& startErrors);
  // One frame of the current scene.
  void Frame(float deltaSeconds);
  Scene& CurrentScene() { return *scene_; }
  RunReport& Report() { return report_; }

 private:
  std::unique_ptr<FixedClock> fixedClock_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Scene> scene_;
  RunReport report_;
};

// Parses a "YYYY-MM-DDTHH:MM:SS" (or "YYYY-MM-DD") local time.
std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text);

}  // namespace dashra
