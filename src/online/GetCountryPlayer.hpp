#pragma once
// The player's two-letter country under the profile key "CodeCountry", which the score server
// files scores and the country board by. A first guess comes from the system language while no
// code is stored (or the stored one is "Null"); then, at every start with location on, the
// device's position is turned into a country by the geocoding service (reverse geocoding, XML),
// and a country found replaces the stored code. There is no retry: a failure leaves the code as
// it was until the next start.
//
// The service is asked over https only. An address of any other scheme sends nothing and logs
// why; the setting geocodingPlainHttpForTests (off by default) lets the tests' local fixture
// server answer over plain http.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"

namespace dashra {

class HttpRequest;

class GetCountryPlayer : public ComponentOf<GetCountryPlayer> {
 public:
  static inline const std::string nameVarCodeCountry = "CodeCountry";
  // Answers longer than this are not read (a reverse-geocoding answer is a few tens of kilobytes).
  static constexpr size_t maxAnswerBytes = 1 << 20;

  int maximumWait = 20;               // one-second looks while the location service starts
  float latitude = 0, longitude = 0;  // degrees, the last reading
  std::string link;                   // the query address
  std::optional<std::string> countryCode;
  bool countryFound = false;
  bool asking = false;  // the query is on its way: its answer has not been taken yet

  void Start() override;

  // The country code of a system language ("English" -> "US"); "Null" for one not listed.
  static std::string ToCountryCode(const std::string& systemLanguage);
  // The query address: the service's base address, the path and "latlng=LAT,LNG&sensor=true".
  static std::string BuildLink(const std::string& serviceAddress, float latitude, float longitude);
  // A single-precision number as the query writes it: at most seven significant digits, the
  // shortest form, a point, a leading minus below zero.
  static std::string NumberText(float value);
  // Whether the service may be asked at this address (https, or http with the test override).
  static bool AllowedAddress(const std::string& serviceAddress, bool plainHttpForTests);

  // The short name of the first address component of the first result whose types include
  // "country"; nothing when the status is not "OK", the XML is malformed, or no such component.
  std::optional<std::string> ReadAnswer(const std::string& xml);

 private:
  Routine LocationRoutine();
};

}  // namespace dashra
