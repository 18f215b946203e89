#pragma once
// The device as the game sees it: a unique identifier (created once per profile and kept in the
// profile folder, so the profile's check entries stay bound to it), the system language named as
// the localization table names languages, the local clock, and a location that is off unless the
// settings turn it on.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/Clock.hpp"
#include "platform/services/Environment.hpp"
#include "platform/services/ProfilePaths.hpp"
#include "platform/services/Settings.hpp"

namespace dashra {

struct GeoLocation {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  bool operator==(const GeoLocation&) const = default;
};

class Device {
 public:
  static constexpr const char* unknownLanguage = "Unknown";

  // identifierFile: the "device-id" file of the profile; see LoadOrCreateIdentifier. The
  // location comes from the settings locationEnabled, locationLatitude and locationLongitude.
  static Device Open(const std::string& identifierFile, const Settings& settings,
                     const Environment& environment, const Clock& clock = DefaultClock());
  static Device Open(const ProfilePaths& paths, const Settings& settings, const Environment& environment,
                     const Clock& clock = DefaultClock());

  Device(std::string uniqueIdentifier, std::string systemLanguage, const Clock& clock,
         std::optional<GeoLocation> location = std::nullopt)
      : uniqueIdentifier_(std::move(uniqueIdentifier)),
        systemLanguage_(std::move(systemLanguage)),
        clock_(&clock),
        location_(location) {}

  // 32 lowercase hexadecimal characters for identifiers this game created.
  const std::string& UniqueIdentifier() const { return uniqueIdentifier_; }
  // One of LanguageNames(), or "Unknown".
  const std::string& SystemLanguage() const { return systemLanguage_; }
  const Clock& LocalClock() const { return *clock_; }
  LocalDateTime Now() const { return clock_->Now(); }
  // nullopt while location is switched off.
  const std::optional<GeoLocation>& Location() const { return location_; }

  // The process-wide system clock, the default of every device.
  static const Clock& DefaultClock();

  // The identifier kept in file: its first line without surrounding blanks. When the file is
  // missing, unreadable or empty, a new random identifier is written there atomically; when it
  // cannot be written, the new identifier is still returned (valid for this launch) and one error
  // line is logged.
  static std::string LoadOrCreateIdentifier(const std::string& file);
  // 32 random lowercase hexadecimal characters.
  static std::string NewIdentifier();

  // The language of the first non-empty of LC_ALL, LC_MESSAGES and LANG (the POSIX precedence),
  // or "Unknown" when all are empty.
  static std::string SystemLanguageFrom(const Environment& environment);
  // "ja_JP.UTF-8" -> "Japanese", "pt_BR" -> "Portuguese", "zh_TW" -> "Chinese". The C and POSIX
  // locales name no language (they are what a system without a configured locale runs in), so
  // they give "Unknown", as does any language the table does not list.
  static std::string LanguageOfLocale(const std::string& locale);
  // Every name LanguageOfLocale can give apart from "Unknown", in alphabetical order.
  static const std::vector<std::string>& LanguageNames();

 private:
  std::string uniqueIdentifier_;
  std::string systemLanguage_;
  const Clock* clock_;
  std::optional<GeoLocation> location_;
};

}  // namespace dashra
