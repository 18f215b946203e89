/*
 * Reads and writes the remembered window as a small JSON object. Loading accepts the three values
 * together or falls back to the caller's defaults as a whole, never mixing the two.
 */
#include "app/WindowMemory.hpp"

#include <nlohmann/json.hpp>

#include "app/CommandLine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/services/FileUtil.hpp"

namespace dashra {

namespace {
constexpr std::size_t maxFileBytes = 4096;  // far more than the three values
}

WindowMemory WindowMemory::Load(const std::string& path, const WindowMemory& defaults) {
  if (!PathExists(path)) return defaults;
  std::string error;
  std::optional<std::string> text = ReadWholeFile(path, maxFileBytes, &error);
  // With exceptions off, broken JSON parses to a discarded value and a failed read gives null;
  // neither is an object, so both end in the unusable branch.
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  WindowMemory m;
  // Each contains test must come before its lookup. The sides are checked as long long, before
  // they are narrowed to int below.
  const bool usable = j.is_object() && j.contains("width") && j["width"].is_number_integer() &&
                      j.contains("height") && j["height"].is_number_integer() && j.contains("fullscreen") &&
                      j["fullscreen"].is_boolean() &&
                      CommandLine::IsScreenSize(j["width"].get<long long>(), j["height"].get<long long>());
  if (!usable) {
    LogInfo("window", path + ": not a window size and state; the default size is used" +
                          (error.empty() ? std::string() : " (" + error + ")"));
    return defaults;
  }
  m.width = static_cast<int>(j["width"].get<long long>());
  m.height = static_cast<int>(j["height"].get<long long>());
  m.fullscreen = j["fullscreen"].get<bool>();
  return m;
}

bool WindowMemory::Save(const std::string& path) const {
  nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  std::string error;
  if (WriteFileAtomically(path, j.dump() + "\n", true, &error)) return true;
  LogError("window", "cannot remember the window in " + path + ": " + error);
  return false;
}

}  // namespace dashra
