/*
 * Fills the profile's country code, first from the system language and then, with location on,
 * from a reverse-geocoding query. Start stores the guess before it launches the routine, so the
 * profile already has a value while the query runs. The routine checks the address, builds the
 * link, waits for the answer and passes its text to ReadAnswer; a failure on the way ends it
 * without touching the stored code.
 */
#include "online/GetCountryPlayer.hpp"

#include <charconv>
#include <cstring>

#include <pugixml.hpp>

#include "core/GameServices.hpp"
#include "platform/engine/Log.hpp"
#include "platform/services/HttpClient.hpp"
#include "progression/ProfileValue.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

constexpr const char* logOrigin = "country";

// The address's scheme in lower case ("HTTPS://host" -> "https"); "" without one.
std::string SchemeOf(const std::string& address) {
  // Only "://" marks a scheme, so "localhost:80" has none.
  const size_t colon = address.find("://");
  if (colon == std::string::npos) return "";
  std::string scheme = address.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// The first element of this name in document order.
pugi::xml_node FirstElement(const pugi::xml_node& root, const char* name) {
  // find_node walks the whole tree below root, so the element is found at any depth, not only
  // among the direct children.
  return root.find_node([name](const pugi::xml_node& n) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
  });
}

}  // namespace

std::string GetCountryPlayer::ToCountryCode(const std::string& systemLanguage) {
  return AllLanguages::SystemLanguageToCode(systemLanguage);
}

std::string GetCountryPlayer::NumberText(float value) {
  char buffer[32];
  // to_chars ignores the locale. A decimal comma would be mistaken for the one that separates
  // latitude and longitude in the link.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string GetCountryPlayer::BuildLink(const std::string& serviceAddress, float lat, float lng) {
  std::string base = serviceAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/maps/api/geocode/xml?latlng=" + NumberText(lat) + "," + NumberText(lng) + "&sensor=true";
}

bool GetCountryPlayer::AllowedAddress(const std::string& serviceAddress, bool plainHttpForTests) {
  const std::string scheme = SchemeOf(serviceAddress);
  return scheme == "https" || (plainHttpForTests && scheme == "http");
}

void GetCountryPlayer::Start() {
  const std::string stored = ProfileValue::Read(ProfileKeys::codeCountry);
  if (stored.empty() || stored == "Null")
    ProfileValue::Write(ProfileKeys::codeCountry, ToCountryCode(GameServices::systemLanguage));
  if (GameServices::locationEnabled) StartRoutine(LocationRoutine());
}

Routine GetCountryPlayer::LocationRoutine() {
  // The desktop's location comes from the settings: the service is ready as soon as it starts.
  maximumWait = 20;
  latitude = static_cast<float>(GameServices::latitude);
  longitude = static_cast<float>(GameServices::longitude);
  const std::string& address = GameServices::geocodingUrl;
  if (!AllowedAddress(address, GameServices::geocodingPlainHttpForTests)) {
    LogError(logOrigin, "the geocoding address '" + address +
                            "' is not https: the location is not looked up (setting geocodingUrl)");
    co_return;
  }
  HttpClient* http = GameServices::http;
  if (!http) co_return;
  link = BuildLink(address, latitude, longitude);
  std::shared_ptr<HttpRequest> request = http->Get(link);
  if (!request) co_return;
  // Raised only once a request exists, so the early exits above never leave it set.
  asking = true;
  while (!request->IsDone()) co_await NextFrame();
  asking = false;  // what follows runs in this frame
  if (!request->Error().empty()) co_return;
  // The size is checked before any parsing. 1 << 20 is 1048576 bytes, and an answer of exactly
  // that size is still read.
  if (request->Text().size() > maxAnswerBytes) {
    LogError(logOrigin,
             "the geocoding answer is larger than " + std::to_string(maxAnswerBytes) + " bytes: not read");
    co_return;
  }
  if (std::optional<std::string> code = ReadAnswer(request->Text()))
    ProfileValue::Write(ProfileKeys::codeCountry, *code);
}

std::optional<std::string> GetCountryPlayer::ReadAnswer(const std::string& xml) {
  pugi::xml_document reverseGeocodeResult;
  if (!reverseGeocodeResult.load_buffer(xml.data(), xml.size())) return std::nullopt;
  pugi::xml_node status = FirstElement(reverseGeocodeResult, "status");
  // An empty status element is handled too: its missing child is a null node whose value is "",
  // which does not equal "OK".
  if (!status || std::strcmp(status.first_child().value(), "OK") != 0) return std::nullopt;
  // Cleared so that a find of an earlier call cannot pass as this one's.
  countryCode.reset();
  countryFound = false;
  pugi::xml_node result = FirstElement(reverseGeocodeResult, "result");
  for (pugi::xml_node component : result.children()) {
    if (std::strcmp(component.name(), "address_component") != 0) continue;
    for (pugi::xml_node part : component.children()) {
      if (std::strcmp(part.name(), "short_name") == 0 && part.first_child())
        countryCode = part.first_child().value();
      else if (std::strcmp(part.name(), "type") == 0 &&
               std::strcmp(part.first_child().value(), "country") == 0)
        countryFound = true;
    }
    // Checked only after all the component's children are read, since short_name may stand before
    // or after type. Each short_name overwrites the last: with "PAR" for a city and then "FR" for
    // the country, the loop ends holding "FR".
    if (countryFound) break;
  }
  // An empty short name would wipe the code stored: it counts as none.
  if (!countryFound || !countryCode || countryCode->empty()) return std::nullopt;
  return countryCode;
}

}  // namespace dashra
