#pragma once
// The game's configuration: addresses of our servers and pages, advert identifiers and timings,
// the location setting and the profile cipher's built-in key. A fixed list of known settings with
// types and defaults (pointing at the local servers), read from
// $XDG_CONFIG_HOME/dashra/config.json and overridable on the command line with --set name=value;
// a command-line value beats the file whatever the order of the calls.
//
// The file is one JSON object, e.g. { "relayPort": 6000, "locationEnabled": true }. Texts are JSON
// strings, integers JSON integers, numbers any JSON number, flags true/false. On the command line
// flags take true/false, yes/no, on/off or 1/0.
//
// Known settings (type, default):
//   scoreServerUrl          text     "http://127.0.0.1:8787"   score server address
//   scoreServerBasePath     text     "/VelmorDashra/Velmor/SQL" path of the score server's scripts
//   relayHost               text     "127.0.0.1"               race relay host
//   relayPort               integer  5055 (1 to 65535)         race relay UDP port
//   botRace                 flag     false                     the bot (--bot) races: ONLINE, then
//                                                              the find-opponent box
//   botRaceCrashSeconds     number   0 (0 or more)             seconds into a race after which the
//                                                              bot stops steering; 0: never
//   botLobbyRaceWith        text     ""                        the bot races this online name only,
//                                                              in a room of its own in the lobby
//   botTireSeconds          number   0 (0 or more)             seconds of solo play after which the
//                                                              bot stops steering; 0: never
//   botShop                 flag     false                     the bot buys one thing it can afford
//                                                              after each run
//   botRaceEvery            integer  0 (0 to 1000000)          every N-th game from the menu is a
//                                                              race; 0: as botRace says
//   reportMemory            flag     false                     the report's samples hold the
//                                                              resident memory too
//   storeJournal            text     ""                        file every store commit is appended
//                                                              to as JSON lines (crash checks)
//   privacyPolicyUrl        text     "http://127.0.0.1:8787/privacy"
//   storeUrl                text     "http://127.0.0.1:8787/store" the store page; the game
//                                                              reaches it through the score
//                                                              server's redirect, and
//                                                              scripts/play.sh gives it to the
//                                                              local server as --store-url
//   browserCommand          text     "xdg-open"                program given a web page to open
//   geocodingUrl            text     "https://maps.googleapis.com" reverse-geocoding service;
//                                                              asked only over https, and only
//                                                              while location is on
//   geocodingPlainHttpForTests flag  false                     tests only: the geocoding service
//                                                              may answer over plain http (a local
//                                                              fixture server)
//   locationEnabled         flag     false                     whether the device reports a location
//   locationLatitude        number   0 (-90 to 90)             degrees
//   locationLongitude       number   0 (-180 to 180)           degrees
//   advertsEnabled          flag     true                      false: no advert is ever loaded or
//                                                              shown; rewarded offers are disabled
//   advertInterstitialId    text     "local-interstitial"
//   advertRewardedId        text     "local-rewarded"
//   advertFillRate          number   1.0 (0 to 1)              share of advert loads that succeed
//   advertLoadDelaySeconds  number   1.0 (0 or more)           seconds an advert takes to load
//   advertShowSeconds       number   3.0 (0 or more)           seconds an advert stays on screen
//   analyticsMaxBytes       integer  1048576 (1024 to 2^30)    size cap of analytics.jsonl; the file
//                                                              before it is kept as analytics.1.jsonl
//   achievementMissionsId   text     "missions-completed"      achievement of completed missions
//   achievementChallengesId text     "challenges-completed"    achievement of completed challenges
//                                                              (identifiers: 1 to 48 of letters,
//                                                              digits, - _ .)
//   reminderMinutes         number   60 (0 or more)            a reminder notification once the
//                                                              window has been left this long; 0: none
//   videoRecording          flag     false                     the menu's record button records the
//                                                              game to a video in the profile folder
//                                                              (until the player turns it on or off
//                                                              in the settings box)
//   cipherInitialKey        text     "k7Qz2x"                  the profile cipher's key before the
//                                                              device's replaces it: six characters
//                                                              of digits, letters and ; - . , /
//
// Bad input never stops the game: an unknown name, a value of the wrong type or out of range gives
// one message naming the file (or the command line) and the setting, and the default stays.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dashra {

class Settings {
 public:
  enum class Type { text, integer, number, flag };
  using Value = std::variant<std::string, int, double, bool>;

  struct Definition {
    std::string name;
    Type type;
    Value defaultValue;
    std::string description;
    // Accepted range of integer and number settings.
    std::optional<double> minimum;
    std::optional<double> maximum;
    // Extra check of text settings: "" when the text is acceptable, else what is wrong.
    std::string (*checkText)(const std::string& text) = nullptr;
  };

  // Every setting starts at its default.
  Settings();

  static const std::vector<Definition>& Known();
  static std::vector<std::string> KnownNames();
  static const Definition* Find(const std::string& name);
  static const char* TypeName(Type type);
  // A value as the command line would take it ("true", "5055", "1.5", the text itself).
  static std::string ValueToText(const Value& value);

  // Reads the settings file, replacing values read from an earlier file. A missing file is not
  // an error. Returns the problems found, each also written to the log as one line; a file that
  // is not valid JSON gives a single message and leaves every setting at its default. The file
  // is never written.
  std::vector<std::string> LoadFile(const std::string& path);
  // Applies one "name=value" from --set. "" on success, else the reason (not logged: the caller
  // reports it as a usage error).
  std::string ApplyOverride(const std::string& assignment);

  // The effective value. Asking for an unknown name or with the wrong type is a programming error:
  // it is logged and gives "", 0, 0.0 or false.
  std::string GetText(const std::string& name) const;
  int GetInt(const std::string& name) const;
  double GetNumber(const std::string& name) const;
  bool GetFlag(const std::string& name) const;

 private:
  const Value* Effective(const std::string& name, Type type) const;

  std::map<std::string, Value> fileValues_;
  std::map<std::string, Value> overrides_;
};

}  // namespace dashra
