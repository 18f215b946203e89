#pragma once
// The platform services the game logic uses, chosen once by the program (app/) before the game
// starts. Game code reaches them here instead of constructing them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dashra {

class PreferencesStore;
class Clock;
class HttpClient;
class Browser;
class AnalyticsService;
class AchievementService;
class RealtimeClient;
class VideoRecorder;

struct GameServices {
  static inline PreferencesStore* store = nullptr;        // the profile's preferences
  static inline Clock* clock = nullptr;                   // the local calendar clock
  static inline HttpClient* http = nullptr;               // requests to our servers and pictures
  static inline Browser* browser = nullptr;               // web pages in the system browser
  static inline RealtimeClient* realtime = nullptr;       // the race relay (none in a replay)
  static inline std::string relayAddress;                 // "host:port" of the race relay (settings)
  // Draws this player's race view as width × height RGBA pixels (4 bytes each, rows from the
  // top) for the live stream to the opponent; false when there is nothing to draw. The window
  // reads its last frame; a headless launch draws a stand-in.
  static inline std::function<bool(int width, int height, std::vector<std::uint8_t>& rgba)> captureRaceView;
  static inline std::string privacyPolicyUrl;             // the privacy policy page (a setting)
  static inline std::string deviceIdentifier;             // unique per profile folder
  static inline std::string systemLanguage = "English";   // e.g. "Japanese"
  static inline std::string cipherInitialKey = "k7Qz2x";  // the profile cipher's built-in key (a setting)
  // Screens and events reported, and the games service's achievements.
  static inline AnalyticsService* analytics = nullptr;
  static inline AchievementService* achievements = nullptr;
  // The gameplay video recorder (its state machine works even where no frames come).
  static inline VideoRecorder* videoRecorder = nullptr;
  // The device's location (off unless the settings turn it on), degrees.
  static inline bool locationEnabled = false;
  static inline double latitude = 0, longitude = 0;
  // The reverse-geocoding service's base address (https), and the tests' plain-http override.
  static inline std::string geocodingUrl;
  static inline bool geocodingPlainHttpForTests = false;
  // Asks the program to end after the frame in progress (the settings box's quit button).
  static inline std::function<void()> quitApplication;
};

}  // namespace dashra
